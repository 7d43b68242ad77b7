// Construction, destruction, Init, Shutdown and the small framework hooks of
// the game's application object.
#include "game/app/BramblewickApp.h"

#include <thread>

#include "core/AtomicFile.h"
#include "core/Common.h"
#include "core/Win32Emulation.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/WidgetMover.h"
#include "game/effects/SoundMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/ImageMgr.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"
#include "game/playfield/BallPegImages.h"
#include "game/res/Res.h"
#include "game/screens/ReplayFiles.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"

namespace Quib {

namespace {

BramblewickApp* gBramblewickApp = nullptr;

// The window buttons stay above every screen and dialog.
constexpr int32_t kWinButtonZOrder = 1000;

} // namespace

BramblewickApp* GetBramblewickApp()
{
    return gBramblewickApp;
}

Board* GetBoard()
{
    return gBramblewickApp ? gBramblewickApp->mBoard : nullptr;
}

BramblewickApp::BramblewickApp()
{
    gBramblewickApp = this;
    SetAppTitle("");
    mProdName = "BramblewickTides";
    // The game captions its buttons in title case; a question that renames
    // one button of the framework's pair ("Leave") keeps the other in step.
    DIALOG_YES_STRING = "Yes";
    DIALOG_NO_STRING = "No";
    DIALOG_CANCEL_STRING = "Cancel";
    mAutoEnable3D = true;
    mDebugKeysEnabled = false;
    mRegKey = "Kestro\\WobbinTides";
    mWidth = kAppWidth;
    mHeight = kAppHeight;
    mFullscreenBits = 32;

    mCharacterMgr = new CharacterMgr();
    // A level table without a reference score of its own is scaled to the
    // ace score of the level being played.
    mHighScoreMgr = new HighScoreMgr([this] {
        LevelInfo* level = GetCurLevelInfo();
        return level ? int(level->mAceScore) : -1;
    });
    mImageMgr = new ImageMgr();
    SetImageMgr(mImageMgr);
    ImageMgr::SetLoader([this](const std::string& path) { return QuibAppBase::GetImage(path); });
    mProfileMgr = new ProfileMgr();
    // The stage files' challenge pages go to the challenge catalogue, so it
    // comes first.
    mTrophyMgr = new TrophyMgr(this);
    mStageMgr = new StageMgr(this, mTrophyMgr);
    mStatsMgr = new StatsMgr();
    mCheatStatsMgr = new StatsMgr();
    mWidgetMover = new WidgetMover();
    // It plays through the sound manager and music interface that Init makes.
    mSoundMgr = new SoundMgr(&mGameMusic);
    SetBrickTextureSource(this);
    SetFeverStarSource(this);
    SetControlsHost(this);
    SetPlayerDataHost(this);

    SOUND_PEGHIT = -1;
}

BramblewickApp::~BramblewickApp()
{
    // Also reached straight from a failure: nothing below may go while the
    // loading thread still fills it.
    Shutdown();
    // The screens go while the managers they use are still here (Shutdown
    // removed them already unless the flag was set without it).
    CleanupScreens(true);
    ProcessSafeDeleteList();

    SetBrickTextureSource(nullptr);
    SetFeverStarSource(nullptr);
    SetControlsHost(nullptr);
    SetPlayerDataHost(nullptr);
    SetImageMgr(nullptr);
    ImageMgr::SetLoader(nullptr);
    // The characters' images are the base's; they go while it is whole.
    delete mCharacterMgr;
    delete mHighScoreMgr;
    delete mImageMgr;
    delete mProfileMgr;
    delete mStageMgr;
    delete mStatsMgr;
    delete mCheatStatsMgr;
    delete mTrophyMgr;
    delete mWidgetMover;
    delete mSoundMgr;
    delete mCloseButton;
    delete mMinimizeButton;
    delete mUnmaximizeButton;
    // The last entry is the glow image, which the resource manager owns.
    for (int i = 0; i < kNumBrickTextures - 1; ++i)
        delete mBrickTextures[i];
    for (BlendedImage*& image : gBallPegImage) {
        delete image;
        image = nullptr;
    }
    for (MemoryImage* image : mFeverStarImages)
        delete image;
    // The globals point into the base's resource manager, which goes next; a
    // later application (or anything drawn after this one) must not find them.
    UnbindResources();
    gBramblewickApp = nullptr;
}

void BramblewickApp::Init()
{
    // A save killed half-way leaves the atomic writer's temporary file behind;
    // those go before the settings or any player file is read.
    RemoveAbandonedTempFiles(Platform::UserConfigFolder());
    QuibApp::Init();
    // A shutdown asked for during the framework's start-up leaves nothing to build on.
    if (!mInitialized)
        return;
    // Files handed to the program (command line, dropped on the window)
    // arrive as platform events and reach OpenDocument; there is nothing to
    // install and nothing that can fail here.
    LoadResourceManifest();
    LoadInitGroup("Init", ExtractInitResources);
    LoadInitGroup("Load", ExtractLoadResources);

    mGameMusic.LoadMusic(0, "music/feverfinale.ogg");
    mGameMusic.LoadMusic(1, "music/opening.ogg");
    mGameMusic.LoadMusic(2, "music/Menu_Amb_2.ogg");
    mGameMusic.LoadMusic(4, "music/progress.ogg");
    mGameMusic.LoadMusic(3, "music/menu.ogg");
    mGameMusic.LoadMusic(5, "music/credits.ogg");
    mGameMusic.mLevelMusicPending = true;

    SetCursorImages();
    RemoveAbandonedPlayerTempFiles();
    for (bool levelPack : {false, true})
        RemoveAbandonedTempFiles(GetAppDataFolder() + LevelThumbnail::GetFolder(levelPack));
    LoadPlayerData();
    SelectProfile(*mProfileMgr,
                  [this](const std::string& key, std::string* value) { return RegistryReadString(key, value); });
    NameStatistics(*mStatsMgr);
    PlaceWindowButtons();
    MergeProfilePosition();
    ShowLoadingScreen();
}

void BramblewickApp::SetCursorImages()
{
    const std::pair<int32_t, Image*> cursors[] = {{CURSOR_POINTER, IMAGE_CURSOR_POINTER},
                                                  {CURSOR_HAND, IMAGE_CURSOR_HAND},
                                                  {CURSOR_DRAGGING, IMAGE_CURSOR_DRAGGING},
                                                  {CURSOR_TEXT, IMAGE_CURSOR_TEXT}};
    for (const auto& [kind, image] : cursors)
        SetCursorImage(kind, dynamic_cast<MemoryImage*>(image));
}

void BramblewickApp::LoadPlayerData()
{
    // The challenges clear what the stage file's pages added, so only the
    // packs read after them add challenges of their own.
    mCharacterMgr->Load();
    mHighScoreMgr->Load();
    mProfileMgr->Load();
    mStageMgr->Load(nullptr);
    mStatsMgr->Load();
    mCheatStatsMgr->Load(StatsMgr::GetCheatFileName().c_str());
    mTrophyMgr->Load(nullptr);
    mStageMgr->LoadLevelPacks(true);
}

void BramblewickApp::LoadInitGroup(const char* group, bool (*extract)(ResourceManager*))
{
    if (!mResourceManager->LoadResources(group) || !extract(mResourceManager))
        ShowResourceError(true);
}

ButtonWidget* BramblewickApp::MakeWinButton(Image* image, int32_t id)
{
    auto* button = new ButtonWidget(id, this);
    button->mButtonImage = image;
    button->mWidth = image->GetWidth();
    button->mHeight = image->GetHeight();
    button->mZOrder = kWinButtonZOrder;
    return button;
}

void BramblewickApp::PlaceWindowButtons()
{
    mCloseButton = MakeWinButton(IMAGE_WIN_CLOSE, BUTTON_CLOSE);
    mMinimizeButton = MakeWinButton(IMAGE_WIN_MINIMIZE, BUTTON_MINIMIZE);
    mUnmaximizeButton = MakeWinButton(IMAGE_WIN_UNMAX, BUTTON_UNMAXIMIZE);
    mCloseButton->Move(kAppWidth - mCloseButton->mWidth, 0);
    mUnmaximizeButton->Layout(LAYOUT_LEFT_OF | LAYOUT_SAME_TOP, mCloseButton, 0, 0, 0, 0);
    mMinimizeButton->Layout(LAYOUT_LEFT_OF | LAYOUT_SAME_TOP, mUnmaximizeButton, 0, 0, 0, 0);
}

int BramblewickApp::GetAdventureStageCount(bool excludePacks)
{
    return mStageMgr->GetNumStages(excludePacks);
}

int BramblewickApp::GetStageLevelCount(int stage)
{
    StageInfo* info = mStageMgr->GetStageInfo(stage);
    return info ? int(info->mLevels.size()) : -1;
}

void BramblewickApp::ResetBoardAttempts()
{
    if (mBoard)
        mBoard->mLevelStarts = 0;
}

void BramblewickApp::ButtonDepress(int32_t id)
{
    if (id == BUTTON_CLOSE)
        Shutdown();
    else if (id == BUTTON_UNMAXIMIZE)
        SwitchScreenMode(true, Is3DAccelerated(), false);
}

void BramblewickApp::SwitchScreenMode(bool wantWindowed, bool is3D, bool force)
{
    Platform::DisplayMode desktop = Platform::GetDesktop().MainDisplayMode();
    bool windowed = wantWindowed && !mForceFullscreen && mWidth < desktop.width && mHeight < desktop.height;
    // Full screen draws in step with the display; a window shares it with others.
    mVSyncUpdates = !windowed;
    mWaitForVSync = !windowed;
    QuibApp::SwitchScreenMode(windowed, is3D, force);
    SyncOptionsFullscreen();
}

void BramblewickApp::Shutdown()
{
    if (mShutdown)
        return;
    QuibApp::Shutdown();
    // Off the main thread the base only asks the main loop to shut down.
    if (!mShutdown)
        return;
    CleanupScreens(true);
    JoinOpenFolderThread();
    mWidgetMover->Clear();
    for (ButtonWidget* button : {mCloseButton, mMinimizeButton, mUnmaximizeButton}) {
        if (button)
            mWidgetManager->RemoveWidget(button);
    }
}

void BramblewickApp::ShutdownHook()
{
    if (mSoundManager)
        mSoundManager->StopAllSounds();
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
    while (mLoadingThreadStarted && !mLoadingThreadCompleted.load(std::memory_order_acquire)) {
        Sleep(10);
        // Under a virtual clock the sleep returns at once; let the loader run.
        std::this_thread::yield();
    }
}

void BramblewickApp::GotFocus()
{
    QuibApp::GotFocus();
    mRefreshFileLists = true;
}

void BramblewickApp::LostFocus()
{
    QuibApp::LostFocus();
}

bool BramblewickApp::IsAltKeyUsed(int character)
{
    return QuibApp::IsAltKeyUsed(character);
}

void BramblewickApp::UpdateFrames()
{
    QuibApp::UpdateFrames();
    mWidgetMover->Update();
    mGameMusic.UpdateMusic();
}

} // namespace Quib
