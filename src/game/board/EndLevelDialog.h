#pragma once
// The results box that slides in over the play field when a level is over:
// the adventure's stage progress and, at the very end, the adventure's
// totals; the level's statistics with the score counting up; the challenge
// verdict and its reason; the duel result; the quick-play high-score table
// with the new entry named in place; a tip; and up to three buttons that
// lead on. The board owns one, prepares it with Init at every level end,
// sizes it (GetPreferredHeight, Resize) and shows it.
//
// The two standard buttons are the left (1000) and the right (1001) one;
// the extra button (0, "Play New Level" or "New Challenge") is a child of
// the dialog and forms a row of its own below them.
//
// Defined in EndLevelDialog.cpp (Init, the count-up, input and the way on)
// and EndLevelDialogDraw.cpp (layout and drawing).
#include <cstdint>
#include <string>

#include "game/board/EndLevelMode.h"
#include "game/controls/BrambleDialog.h"
#include "game/player/HighScoreMgr.h"

namespace Quib {

class Board;
class BrambleButton;
class BramblewickApp;
class Graphics;
class PlayerInfo;

class EndLevelDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 12;
    static constexpr int32_t kExtraButtonId = 0;
    static constexpr int32_t kLeftButtonId = 1000;
    static constexpr int32_t kRightButtonId = 1001;

    explicit EndLevelDialog(Board* board);
    ~EndLevelDialog() override;

    // Prepares the dialog for one level end; highScores is the level's table
    // when it holds a new entry (quick play only), else null.
    void Init(EndLevelMode mode, HighScoreMgr::ScoreList* highScores);
    void ComputeStats();
    void InitTip();
    // One step of the count-up; runs once per update while the dialog shows.
    void UpdateStats();
    // The name typed for the new high-score entry.
    void FinishHighScoreEntryDialog(const std::string& name);

    void Update() override;
    void Draw(Graphics* g) override;
    void SetVisible(bool visible) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(KeyCode key) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using BrambleDialog::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int32_t id) override;

    // The sections; each starts at mDrawY and, but for the tip, moves it down.
    void DrawAdventureWin(Graphics* g);
    void DrawAdventureComplete(Graphics* g);
    void DrawStats(Graphics* g);
    int DrawChallengeResult(Graphics* g);
    int DrawTip(Graphics* g);
    void DrawTwoPlayerResult(Graphics* g);
    void DrawHighScores(Graphics* g);

    BramblewickApp* mApp;
    Board* mBoard;
    EndLevelMode mMode = ENDLEVEL_LEVEL_WON;
    BrambleButton* mPlayNewButton = nullptr;
    bool mShowExtraButtons = false;
    HighScoreMgr::ScoreList* mHighScores = nullptr; // the manager's
    bool mRightShown = true;
    bool mLeftShown = true;
    int32_t mEditRowY = 0;
    int32_t mDrawY = 0;
    int32_t mUpdateCount = 0;
    int32_t mStage = 0;
    int32_t mLevel = 0;
    int32_t mStagePanelBottom = 0;
    bool mShowStageProgress = false;
    bool mJustBeatAdventure = false;
    int32_t mCompleteTimer = 0;
    int32_t mTingTimer = 0;
    std::string mChallengeText;
    std::string mTipText;
    HighScoreEntry* mNewEntry = nullptr;
    bool mHandled = false;
    bool mNewTrophy = false;
    bool mNewMasterTrophy = false;
    int32_t mAceScore = 0;
    int32_t mTotal = 0;
    int32_t mShownTotal = 0;
    int32_t mLevelScore = 0;
    int32_t mShownLevelScore = 0;
    int32_t mReplayBonus = 0;
    int32_t mShownReplayBonus = 0;
    int32_t mFeverPoints = 0;
    int32_t mShownFeverPoints = 0;
    int32_t mStylePoints = 0;
    int32_t mShownStylePoints = 0;
    int32_t mShotPoints = 0;
    int32_t mShownShotPoints = 0;
    int32_t mFreeBalls = 0;
    int32_t mShots = 0;
    int32_t mPercentCleared = 0;
    int32_t mCountDelay = 0;
    int32_t mEfficiencyBonus = 0;
    int32_t mShownEfficiencyBonus = 0;
    int32_t mAdventureAttempts = 0;
    bool mDuelResults = false;
    bool mDuelNoChallenge = false;
    bool mShowStats = false;
    bool mShowHighScores = false;
    bool mPlayLook = false;
    // The character tip shown (0-9), -1 for a general tip or none; the board
    // counts it as seen once it resets or goes.
    int32_t mTipIndex = -1;
    float mCounterPitch = 0;

private:
    PlayerInfo* GetProfile() const;
    bool IsLevelBeaten() const;
    int32_t GetGameMode() const;
    void StepBackStage();
    void ApplyMode(const std::string& levelHeader);
    void SetPlayLook(bool on);
    std::string ChallengeFailureReason() const;
    bool CountStep();
    void PressExtraButton();
    void PressLeftButton();
    void PressRightButton();
    // Leaves for the progress screen when a trophy waits there; false when none does.
    bool ShowNewTrophy();
    bool IsInEditRow(int y) const;
};

// One row of the statistics: the label (colour tags honoured) and the value
// right-aligned to x2, underlined when asked.
void DrawBigStat(Graphics* g, int x1, int x2, int y, const std::string& label, int value, bool underline);
// One cell of the small statistics.
void DrawSmallStat(Graphics* g, int x1, int x2, int y, const std::string& label, int value);

} // namespace Quib
