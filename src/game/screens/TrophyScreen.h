#pragma once
// The challenge screen: the challenges, page by page, five to a page, each
// with a picture made from its level thumbnails, its name and, once the
// profile has completed it, its badge. A challenge completed since the last
// visit is announced by its badge growing in, a sound, a short shake and
// applause. The pages after the first open once the adventure is done. The
// shake draws from random(), never from the game's generator.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/screens/LevelSlots.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class Image;
class ImageMgr;
class MemoryImage;
class PlayerInfo;
class TrophyInfo;
class TrophyMgr;
struct TrophyPage;

// The image stretched into the rectangle with a grey 1-pixel outline.
void DrawImageAndRect(Graphics* g, Image* image, int x, int y, int w, int h);

class TrophyScreen : public Widget, public ButtonListener {
public:
    enum ButtonId : int32_t {
        MENU_BUTTON = 100,
        NEXT_BUTTON = 101,
        BACK_BUTTON = 102,
    };
    static constexpr int32_t kLockedDialogId = 42;
    static constexpr int32_t kAwardUpdates = 100;
    static constexpr int32_t kShakeUpdates = 10;

    struct TrophyButton {
        BrambleButton* mButton = nullptr; // a child widget
        Image* mImage = nullptr;          // owned by mImageMgr
        TrophyInfo* mTrophy = nullptr;    // null when the page has fewer challenges
        bool mUnused = false;
        bool mCompleted = false;
        bool mNew = false; // completed since the last visit
        int32_t mBestScore = 0;
    };

    explicit TrophyScreen(BramblewickApp* app);
    ~TrophyScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;
    void ButtonMouseEnter(int32_t id) override;
    void ButtonMouseLeave(int32_t id) override;

    // Brings mPage into range and shows that page's challenges.
    void SyncPageNum();
    // A level's thumbnail for the challenge pictures; null when it has none.
    MemoryImage* GetLevelImage(const std::string& levelName);
    // Starts the challenge whose slot is under the mouse.
    void DoPlay();
    void DrawTrophyInfo(Graphics* g, int slot);
    void DrawBadge(Graphics* g, int slot);
    bool CanSelectTrophy(int slot) const;

    BramblewickApp* mApp;
    std::unique_ptr<ImageMgr> mImageMgr;
    TrophyMgr* mTrophyMgr;
    TrophyPage* mPageInfo = nullptr;
    PlayerInfo* mPlayerInfo; // may be null
    int32_t mPage = 0;
    int32_t mHoverSlot = -1;
    int32_t mHoverHold = 0;
    int32_t mAwardTimer = 0;
    int32_t mApplauseTimer = 0;
    int32_t mShakeX = 0;
    int32_t mShakeY = 0;
    std::array<TrophyButton, LevelSlots::kNumSlots> mSlots;
    BrambleButton* mNextButton = nullptr;
    BrambleButton* mBackButton = nullptr;
    BrambleButton* mMenuButton = nullptr;

private:
    void LoadPicture(TrophyButton& slot);
    // The cel of the random-level picture for a count of levels; null for a
    // count it has no cel for.
    MemoryImage* GetRandomImage(int count);
    MemoryImage* GetThreeLevelImage(const TrophyInfo& trophy);
    void ChangePage(int step);
    void DrawSlots(Graphics* g);
    void DrawNames(Graphics* g);
    void DrawTotals(Graphics* g);
};

} // namespace Quib
