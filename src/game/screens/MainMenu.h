#pragma once
// The hub screen of the game, drawn over the lounge: the four mode buttons
// (duel and challenge locked until the adventure opens them), replays,
// options, statistics and quit, the bonus-level buttons, the tips of the
// hovered buttons, the check for newly installed level packs, the "UNLOCKED"
// banner of the challenges, and a tune played by hovering the mode buttons
// that brings the curtain down and the credits up.
#include <cstdint>
#include <string>

#include "framework/app/CurvedVal.h"
#include "game/screens/InstituteLounge.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;

class MainMenu : public InstituteLounge {
public:
    enum ButtonId : int32_t {
        ADVENTURE_BUTTON = 100,
        QUICKPLAY_BUTTON = 101,
        DUEL_BUTTON = 102,
        CHALLENGE_BUTTON = 103,
        REPLAYS_BUTTON = 104,
        OPTIONS_BUTTON = 106,
        STATS_BUTTON = 108,
        QUIT_BUTTON = 109,
        PLAY_BONUS_LEVELS_BUTTON = 111,
        DOWNLOAD_LEVELS_BUTTON = 112,
    };
    // The button ids to hover in turn.
    static constexpr int kNoteCount = 15;
    static const int32_t sNoteList[kNoteCount];
    // Updates between two looks for new level packs.
    static constexpr int kLevelPackCheckPeriod = 100;

    explicit MainMenu(BramblewickApp* app);
    ~MainMenu() override;

    // Takes the adventure position of the current profile and shows its decals.
    void SyncPlayerInfo();
    // Starts the mode held in the application's game mode.
    void StartGame();
    // The "New Levels" notice was answered: the labels come on.
    void FinishNewLevelsDetectedDialog();

    using InstituteLounge::Update;
    using InstituteLounge::Draw;
    using InstituteLounge::DrawOverlay;
    using InstituteLounge::MouseDown;
    using InstituteLounge::Resize;
    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;
    void KeyChar(char c) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int32_t id) override;
    void ButtonMouseEnter(int32_t id) override;
    // The tip of the hovered button, else the lounge's own.
    void UpdateSpeech();

    BrambleButton* mAdventureButton = nullptr;
    BrambleButton* mQuickPlayButton = nullptr;
    BrambleButton* mDuelButton = nullptr;
    BrambleButton* mChallengeButton = nullptr;
    BrambleButton* mReplaysButton = nullptr;
    BrambleButton* mOptionsButton = nullptr;
    BrambleButton* mQuitButton = nullptr;
    BrambleButton* mDownloadLevelsButton = nullptr;
    BrambleButton* mPlayBonusLevelsButton = nullptr;
    BrambleButton* mStatsButton = nullptr;
    int32_t mStage = 0;
    int32_t mLevel = 0;
    // The last quick-play or duel press was released with the right button.
    bool mRandomLevel = false;
    // The pointer moved after the quiet spell that follows a resize.
    bool mMouseMoved = false;
    // The tune was played: the curtain falls and input is ignored.
    bool mCurtainDown = false;
    CurvedVal mCurtainSideCurve;
    CurvedVal mCurtainDropCurve;
    int32_t mMouseQuietCount = 0;
    int32_t mNoteIndex = 0;
    bool mShowNewLevels = false;
    CurvedVal mNewLevelsCurve;
    CurvedVal mUnlockedCurve;

private:
    BrambleButton* GetButton(int32_t id) const;
    void PlaceButtons();
    void UpdateBonusButtons();
    void CheckForNewLevels();
    void UpdateChallengeUnlock();
    void UpdateCurtain();
    void StartOrContinue();
    void StartQuickPlayOrDuel();
    void DoNotYet(const std::string& text);
    void DoDownloadOrPlayDlg();
    void DoDownloadDlg();
    void DrawLabels(Graphics* g);
    void DrawCurtain(Graphics* g);
};

} // namespace Quib
