#pragma once
// Level selection for quick play, duels and challenges with a free level
// choice: one stage at a time, five levels with their pictures, lock marks
// and badges, a panel about the stage or the level under the mouse (with the
// level's top scores in quick play), previous and next stage, a random level
// and the way back. The random level draws from the game's generator.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/player/HighScoreMgr.h"
#include "game/screens/LevelSlots.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class Image;
class ImageMgr;
class LevelInfo;
class PlayerInfo;
class StageInfo;
class StageMgr;
class TrophyInfo;

class LevelScreen : public Widget, public ButtonListener {
public:
    enum ButtonId : int32_t {
        MENU_BUTTON = 100,
        NEXT_BUTTON = 101,
        BACK_BUTTON = 102,
        RANDOM_BUTTON = 103,
    };

    struct LevelButton {
        BrambleButton* mButton = nullptr; // a child widget
        Image* mImage = nullptr;          // owned by mImageMgr
        Image* mOverImage = nullptr;      // always null
        HighScoreMgr::ScoreList* mScores = nullptr; // the manager's, null until read
        LevelInfo* mLevel = nullptr;
        bool mCleared = false;
        bool mAced = false;
        bool mScoresNotLoaded = true;
    };

    explicit LevelScreen(BramblewickApp* app);
    ~LevelScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonMouseEnter(int32_t id) override;
    void ButtonMouseLeave(int32_t id) override;
    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;

    // Brings mStage into range and shows that stage's levels.
    void SyncStageNum();
    // Whether the level of slot 0-4 may be played.
    bool CanSelectLevel(int slot) const;
    // Starts the level of a slot, or a random level for any other slot.
    void DoPlay(int slot);
    // The panel about the level of a slot, or about the stage.
    void DrawLevelInfo(Graphics* g, int slot, int alpha);
    // What a locked level's panel says, by the adventure stage that unlocks
    // it (-1: the level itself).
    static std::string GetLockText(int unlockStage);

    BramblewickApp* mApp;
    std::unique_ptr<ImageMgr> mImageMgr;
    HighScoreMgr* mHighScoreMgr;
    StageMgr* mStageMgr;
    PlayerInfo* mPlayerInfo; // may be null
    StageInfo* mStageInfo = nullptr;
    TrophyInfo* mTrophyInfo = nullptr; // in challenge mode
    int32_t mStage = 0;                // the stage shown
    int32_t mHoverLevel = -1;
    int32_t mHoverHold = 0;
    std::array<LevelButton, LevelSlots::kNumSlots> mLevels;
    BrambleButton* mNextButton = nullptr;
    BrambleButton* mBackButton = nullptr;
    BrambleButton* mRandomButton = nullptr;
    BrambleButton* mMenuButton = nullptr;

private:
    bool IsChallenge() const;
    bool IsDuel() const;
    bool IsQuickPlay() const;
    void LoadSlot(int slot);
    void DrawSlots(Graphics* g);
    void DrawNames(Graphics* g);
    void DrawTitle(Graphics* g);
    void DrawTotals(Graphics* g);
    void DrawLevelPanel(Graphics* g, LevelButton& level, bool duelOrChallenge, int alpha);
    void DrawScores(Graphics* g, const HighScoreMgr::ScoreList& scores, int alpha);
    void DrawStagePanel(Graphics* g, bool duelOrChallenge, int alpha);
};

} // namespace Quib
