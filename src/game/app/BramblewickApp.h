#pragma once
// The game's application object: it owns the game-wide managers, one pointer
// per screen, the current profile and the adventure position, and answers
// the framework's hooks (start-up, shutdown, settings, the resource-loading
// thread, focus, screen mode, the per-update work).
//
// The whole class is declared here; each group of operations is defined in
// the source file of its topic (BramblewickApp*.cpp).
#include <array>
#include <cstdint>
#include <string>

#include "core/Buffer.h"
#include "framework/app/QuibApp.h"
#include "framework/app/ScriptHost.h"
#include "game/board/AimRule.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/controls/ControlsHost.h"
#include "game/controls/WidgetScroll.h"
#include "game/effects/FeverStarSource.h"
#include "game/kit/GameMode.h"
#include "game/kit/GameMusic.h"
#include "game/kit/GameMusicHost.h"
#include "game/player/GameStats.h"
#include "game/player/PlayerInfo.h"
#include "game/player/PlayerSession.h"
#include "game/player/UserDataFiles.h"
#include "game/playfield/BrickTextureSource.h"

namespace Quib {

class AdventureScreen;
class Board;
class ButtonWidget;
class CharacterMgr;
class CreditsScreen;
class HelpScreen;
class HighScoreMgr;
class Image;
class ImageMgr;
class IntroScreen;
class LevelInfo;
class LevelScreen;
class LoadingScreen;
class LoadTimer;
class MainMenu;
class MemoryImage;
class PlayerInfo;
class ProfileMgr;
class ProgressScreen;
class SoundMgr;
class StageMgr;
class StatsMgr;
class StoryScreen;
class TrophyMgr;
class TrophyScreen;
class Widget;
class WidgetMover;

class BramblewickApp : public QuibApp,
                       public BrickTextureSource,
                       public FeverStarSource,
                       public PlayerSession,
                       public GameMusicHost,
                       public CatalogueHost,
                       public ControlsHost,
                       public PlayerDataHost,
                       public ScriptHost {
public:
    static constexpr int kNumBrickTextures = BrickTextureSource::kTextureCount; // cels 0..7, then the glow (not owned)
    static constexpr int kNumFeverStarImages = FeverStarSource::kImageCount; // kind * 3 + size index
    static constexpr int kAppWidth = 800;
    static constexpr int kAppHeight = 600;
    // Window buttons.
    enum { BUTTON_CLOSE = 1, BUTTON_MINIMIZE = 2, BUTTON_UNMAXIMIZE = 3 };
    // Ids of the dialogs the application opens, closes or answers.
    enum DialogId : int32_t {
        DIALOG_CHARACTER = 1,
        DIALOG_DELETE_USER = 2,
        DIALOG_LEAVE_GAME = 4,
        DIALOG_QUIT = 5,
        DIALOG_RESTART_LEVEL = 6,
        DIALOG_NEW_CHALLENGE = 7,
        DIALOG_RESTART_ADVENTURE = 8,
        DIALOG_NEW_USER = 10,
        DIALOG_NEW_USER_ERROR = 11,
        DIALOG_DUEL_RULES = 13,
        DIALOG_TIP = 14,
        DIALOG_HIGH_SCORE_ENTRY = 16,
        DIALOG_OPTIONS = 19,
        DIALOG_RENAME_USER = 20,
        DIALOG_RENAME_USER_ERROR = 21,
        DIALOG_USER_LIST = 24,
        DIALOG_CONTINUE = 25,
        DIALOG_SAVE_GAME_ERROR = 26,
        DIALOG_REPLAY_MESSAGE = 34,
        DIALOG_STAGE = 39,
        DIALOG_LOCKED = 42,
        DIALOG_DOWNLOAD_LEVELS = 43,
        DIALOG_DOWNLOAD_OR_PLAY = 44,
        DIALOG_NEW_LEVELS = 45,
        DIALOG_OPEN_FOLDER_ERROR = 46,
    };

    BramblewickApp();
    ~BramblewickApp() override;

    // --- framework hooks ---
    void ButtonDepress(int32_t id) override;
    void UpdateFrames() override;
    void ShutdownHook() override;
    ScriptHost* GetScriptHost() override { return this; }
    void LoadingThreadProc() override;
    void WriteToRegistry() override;
    void ReadFromRegistry() override;
    // A game dialog, placed for its width; DoDialog registers it.
    Dialog* NewDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int32_t buttonMode) override;
    // Shutdown removes every screen, saving a game in progress.
    void Shutdown() override;
    // While a tip waits, what is let go is deleted only after the wait.
    void SafeDeleteWidget(Widget* widget) override;
    void Init() override;
    void SetMusicVolume(double volume) override;
    void GotFocus() override;
    void LostFocus() override;
    bool IsAltKeyUsed(int character) override;
    using QuibApp::SwitchScreenMode;
    // A window only when one is asked for, full screen is not forced and the
    // desktop is larger than the game in both directions.
    void SwitchScreenMode(bool wantWindowed, bool is3D, bool force) override;
    // The dialog hub: what a button of each dialog id means.
    void DialogButtonDepress(int32_t id, int32_t button) override;

    ButtonWidget* MakeWinButton(Image* image, int32_t id);

    // --- resource-loading work and generated images ---
    // Null until the loading thread has made the brick cels.
    Image* GetBrickTexture(int variant) override;
    void CopyBrickTextures();
    void CopyPegTextures();
    void MakeFeverStars();
    // Null until the loading thread has made the stars.
    Image* GetFeverStarImage(int index) override;

    // --- settings and volumes ---
    void SetFeverVolume(double volume);
    double GetFeverVolume() override;
    // False when the option already had that value.
    bool SetColorblind(bool colorblind);
    void ResetTwoPlayerStats();

    // --- what the player data asks of the application ---
    // The first failed save of a run is told to the player; later ones would
    // only repeat it.
    void PlayerFileNotSaved(const std::string& path) override;

    // --- what the stage and challenge catalogues ask of the application ---
    using QuibAppBase::Popup;
    void Popup(const std::string& text) override;
    // Loose in the content folder or in an added pack.
    bool FileExists(const std::string& path) override;
    int32_t GetCharacterIdByName(const std::string& name) override;
    bool GetResourceFolder(std::string* folder) override;
    // Tells the player while the main menu is up; at start-up the stage
    // catalogue's own alert has said it.
    void ShowLevelPackError() override;
    // What the master trophies measure against.
    PlayerInfo::CatalogueCounts GetCatalogueCounts();

    // --- what the game's controls ask of the application ---
    bool IsMainMenuShown() override;
    bool AreWidgetsMoving() override;

    // --- music: the operations are mGameMusic's ---
    MusicInterface* GetMusicInterface() override;
    void ApplyMusicVolume() override;
    bool IsMusicMuted() override;

    // --- screens ---
    // Takes the screen off at once, unless a slide is about to, and forgets it.
    template <class Screen>
    void CleanupScreen(Screen*& screen)
    {
        CleanupWidget(screen);
        screen = nullptr;
    }
    void CleanupWidget(Widget* widget);
    void CleanupScreens(bool withBoard);
    void RemoveBoard();
    void PauseBoard(bool pause);
    void ScrollOn(Widget* widget);
    void ScrollOn(Widget* widget, WidgetScroll scroll);
    void CheckScrollOff(Widget* widget, WidgetScroll scroll, bool remove);
    void BringDialogsToFront();
    void ShowLoadingScreen();
    void ShowMainMenu();
    void ShowLevelScreen(bool instant);
    void ShowTrophyScreen();
    void ShowHelpScreen(bool returnToBoard, bool fromGame);
    void EndHelpScreen();
    void ShowBoard(bool first, bool reset, bool dream);
    void ShowProgressScreen(int closeTo);
    void EndProgressScreen();
    void ShowCreditsScreen(int trophy, int count, bool instant);
    void EndCreditsScreen();
    void ShowStoryScreen(bool first, bool ending);
    void ShowIntroScreen();
    void ShowAdventureScreen();
    void StartAdventureGame();
    void StartStageSelect(int stage);
    LevelInfo* GetCurLevelInfo();

    // --- dialogs ---
    Dialog* DoDialogScroll(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                           const std::string& footer, int32_t buttonMode);
    void DoScrollOff(int32_t id);
    void DoConfirmQuitDialog();
    void FinishConfirmQuitDialog(bool accepted);
    void DoConfirmMainMenuDialog();
    void FinishConfirmMainMenuDialog(bool accepted);
    void DoToMenu();
    void DoConfirmRestartLevelDialog(int y);
    void FinishConfirmRestartLevelDialog(bool accepted);
    void DoConfirmNewChallengeDialog();
    void FinishConfirmNewChallengeDialog(bool accepted);
    void DoConfirmRestartAdventureDialog();
    void FinishConfirmRestartAdventureDialog(bool accepted);
    // A one-time tip: waits, running the application's updates, until it is
    // answered, closed or the program quits. The button released, or
    // Dialog::kNoResult without an answer or without a tip to show.
    int DoTipDialog(int tip);
    void FinishTipDialog();
    void DoOptionsDialog();
    void FinishOptionsDialog(bool apply, bool slide);
    // An open options dialog's full-screen box shows the mode now in force.
    void SyncOptionsFullscreen();
    void DoDownloadOrPlayDialog();
    void FinishConfirmDownloadLevelsDialog(bool accepted);
    void FinishConfirmDownloadOrPlayLevelsDialog(bool download, bool play);
    // Steps aside for the browser: the board paused when asked, every widget
    // to be drawn again, sound muted and the window minimised.
    void HideApp(bool pauseBoard);
    void DoUserDialog();
    void FinishUserDialog(bool accepted);
    // Virtual, like ShowReplay, so that tests can see the screens ask for them.
    virtual void DoCreateUserDialog();
    void FinishCreateUserDialog(bool accepted);
    void DoRenameUserDialog(const std::string& name);
    void FinishRenameUserDialog(bool accepted);
    void FinishNameErrorDialog(int id);
    void DoConfirmDeleteUserDialog(const std::string& name);
    void FinishConfirmDeleteUserDialog(bool accepted);
    void FinishHighScoreEntryDialog(bool accepted);

    // --- saved games, replays and level files ---
    bool CheckSaveGame(bool askInAdventure);
    void FinishContinueDialog(bool continueGame);
    // A replay file handed to the program: kept in mReplayFilePath and shown
    // when the game can switch to it now, else by the loading screen at its end.
    void OpenDocument(const std::string& path) override;
    virtual void ShowReplay(bool fromFinder, Buffer* buffer);
    // Any file of the replay folder ending in ".wobt" in any letter case.
    bool DoReplaysExist();
    void ViewReplays();
    void ViewLevels();

    Buffer mSaveGameBuffer;
    WidgetScroll mScrollDir = SCROLL_NONE;
    int32_t mTrophyId = 0;
    bool mHelpReturnsToBoard = false;
    // The fixed tracks, the level songs and the song playing.
    GameMusic mGameMusic{this};
    double mFeverVolume = 0.85;
    bool mToldSaveFailure = false;
    bool mRefreshFileLists = false;
    bool mStageSelectPending = false;
    int32_t mFirefliesCaught = 0;
    // The update depth a tip's wait was begun from; -1 while none waits.
    int32_t mTipWaitDepth = -1;
    std::string mReplayFilePath;
    Board* mBoard = nullptr;
    HelpScreen* mHelpScreen = nullptr;
    LevelScreen* mLevelScreen = nullptr;
    LoadingScreen* mLoadingScreen = nullptr;
    MainMenu* mMainMenu = nullptr;
    TrophyScreen* mTrophyScreen = nullptr;
    IntroScreen* mIntroScreen = nullptr;
    StoryScreen* mStoryScreen = nullptr;
    ProgressScreen* mProgressScreen = nullptr;
    AdventureScreen* mAdventureScreen = nullptr;
    CreditsScreen* mCreditsScreen = nullptr;
    std::array<Image*, kNumBrickTextures> mBrickTextures{};
    std::array<MemoryImage*, kNumFeverStarImages> mFeverStarImages{};
    CharacterMgr* mCharacterMgr = nullptr;
    HighScoreMgr* mHighScoreMgr = nullptr;
    ImageMgr* mImageMgr = nullptr;
    ProfileMgr* mProfileMgr = nullptr;
    StageMgr* mStageMgr = nullptr;
    StatsMgr* mStatsMgr = nullptr;
    StatsMgr* mCheatStatsMgr = nullptr;
    TrophyMgr* mTrophyMgr = nullptr;
    WidgetMover* mWidgetMover = nullptr;
    SoundMgr* mSoundMgr = nullptr;
    ButtonWidget* mCloseButton = nullptr;
    ButtonWidget* mMinimizeButton = nullptr;
    ButtonWidget* mUnmaximizeButton = nullptr;
    int32_t mDuelWins[2] = {};
    int32_t mDuelTotalScore[2] = {};
    int32_t mDuelLastWinner = -1;
    int32_t mDuelStreak = 0;
    // Fevers each player reached in the duel series; the rules count them.
    int32_t mDuelFevers[2] = {};
    GameStats mDuelGameStats[2];
    int32_t mStageSelectStage = 12;

    // --- a scripted run's game steps: fire, turn, play, settle, report ---
    bool IsResting() override;
    bool IsGameStep(const std::string& verb) const override;
    ScriptStepState RunGameStep(const std::string& verb, int32_t updates) override;

protected:
    // What the player session asks of the catalogues and of the board.
    int GetAdventureStageCount(bool excludePacks) override;
    int GetStageLevelCount(int stage) override;
    void ResetBoardAttempts() override;

private:
    // A scripted shot: aims by the plain player's rule, clicks once the aim is held.
    ScriptStepState ScriptFire(int32_t updates);
    AimRule mScriptAimRule;
    bool mScriptTurnBegun = false; // the step's shot has been aimed once
    int32_t mScriptAimedAt = -1; // the step's update the pointer moved on; -1: not aiming
    int32_t mScriptAimX = 0;
    int32_t mScriptAimY = 0;

    // One loading-thread group, stamping each resource on the timer; false
    // when loading stopped in it.
    bool LoadGroupOnLoadingThread(const char* group, LoadTimer& timer);
    // The Init steps that load a group on the main thread; failure is fatal.
    void LoadInitGroup(const char* group, bool (*extract)(ResourceManager*));
    void PlaceWindowButtons();
    void FinishReplayMessageDialog();
    // ShowReplay's steps: whether the game may switch now, the replay
    // browser closed (false when another dialog is open), and the board the
    // replay plays on (false when none may be made).
    bool CanSwitchToReplay();
    bool CloseReplayBrowser();
    bool ChooseReplayBoard(bool fromFinder);
    // A new board of the mode in the slot, in the tree and reset-ready; the
    // old one, if any, goes first.
    void MakeModeBoard(GameMode mode, bool visible);
    void LoadPlayerData();
    void SetCursorImages();
};

// The one application object; null while there is none.
BramblewickApp* GetBramblewickApp();
// The game screen; null when no game is shown.
Board* GetBoard();
// Posts the files named on the command line as documents for the
// application to open, each made absolute against the current folder first
// (Init moves into the content folder).
void PostCommandLineDocuments(int argc, char** argv);

} // namespace Quib
