// The main menu as the player meets it: mode locks by adventure progress,
// quick play by either mouse button, the bonus-level buttons and the
// "Extra Levels" question, the look for new level packs, the hidden tune
// that brings down the curtain, and the tips of the hovered buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "LoungeTestSupport.h"
#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/DownloadOrPlayDialog.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/SpeechBubble.h"
#include "pak/PakWriter.h"
#include "platform/Desktop.h"
#include "platform/Window.h"
#include "support/ProbeImages.h"
#include "support/RecordingSound.h"

namespace {

using Quib::MainMenu;
using Screens = std::set<std::string>;

// The address the download tests set as the level-download string; the site tests then expect the
// headless desktop's last opened address to equal this same text.
constexpr const char* kUrl = "https://levels.example/bramblewick";

// Catalogue text for a pack with one stage holding one level. writePack stores it as the pack's
// config beside a level file, so each written pack gives the stage manager something it can load.
const char* const kPackConfig = R"(
Stage
{
  Name: "Tide Pools"
  Level: tidepool, "The Tide Pool", 50000, 3
}
)";

// The application's catalogue answers, with level packs looked for in a
// folder of the test's own.
class PackFolderHost : public Quib::CatalogueHost {
public:
    // Every call but GetResourceFolder passes straight to the wrapped application host, so only
    // the folder searched for level packs changes. It holds a reference, so the application must
    // outlive it.
    PackFolderHost(Quib::CatalogueHost& app, std::string folder) : mApp(app), mFolder(std::move(folder)) {}
    void Popup(const std::string& text) override { mApp.Popup(text); }
    bool FileExists(const std::string& path) override { return mApp.FileExists(path); }
    int32_t GetCharacterIdByName(const std::string& name) override { return mApp.GetCharacterIdByName(name); }
    // Always succeeds with the test's folder; the pack test creates a "levelpacks" folder under
    // it, where written packs are put.
    bool GetResourceFolder(std::string* folder) override
    {
        *folder = mFolder;
        return true;
    }
    void ShowLevelPackError() override { mApp.ShowLevelPackError(); }

    Quib::CatalogueHost& mApp;
    std::string mFolder;
};

// One driver serves the whole suite, so each test must leave the application as it found it. The
// constructor saves the stage manager's stages, packs and host, and the destructor writes them
// back along with the player, address, stage choice and window state.
class MainMenuTest : public ::testing::Test {
protected:
    // Built once before the suite's first test and dropped in TearDownTestSuite, so every test of
    // this fixture shares its application, widget tree and profile.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Game", "Interface", "MainMenu", "LevelSelect", "Trophy"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    MainMenuTest() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        // As in the lounge fixture, only fonts still null get a block font 7 wide and 12 high;
        // StandInFont puts the old pointer back when mFonts is destroyed with the fixture.
        Quib::Font** fonts[] = {&Quib::FONT_PLAIN2, &Quib::FONT_PLAIN2BIG, &Quib::FONT_SMALL_DISP};
        for (size_t i = 0; i < std::size(fonts); ++i) {
            if (!*fonts[i])
                mFonts[i].emplace(*fonts[i], 7, 12);
        }
        mProfile.Reset(false);
        // Stage 0 and no game mode give every test the same starting point before the menu is
        // shown.
        mProfile.mStage = 0;
        mApp.mPlayerInfo = &mProfile;
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        mSavedStages = mApp.mStageMgr->mStages;
        mSavedPacks = mApp.mStageMgr->mLoadedPacks;
        mSavedHost = mApp.mStageMgr->mHost;
        // With an empty address both bonus buttons stay hidden, as the first bonus-button cases
        // show, unless a test sets an address itself.
        mApp.SetString("LevelDownloadUrl", L"");
    }
    ~MainMenuTest() override
    {
        // The hook goes first so it cannot fire during cleanup; then screens are removed, every
        // open dialog killed, slides finished and one step run so pending deletions happen before
        // the catalogue state is restored.
        mGame.AfterEachUpdate(nullptr);
        mApp.CleanupScreens(true);
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        mGame.FinishSlides();
        mGame.Step();
        mApp.mStageMgr->mStages = mSavedStages;
        mApp.mStageMgr->mLoadedPacks = mSavedPacks;
        mApp.mStageMgr->mHost = mSavedHost;
        // 12 is the stage the bonus-button test expects a pack with no address to open at, so
        // every test starts from that value.
        mApp.mStageSelectStage = 12;
        mApp.mPlayerInfo = &mProfile;
        mApp.SetString("LevelDownloadUrl", L"");
        // Opening the download site mutes, minimises and deactivates the application; these lines
        // undo all three for the next test, unmuting only when the mute count is positive.
        if (mApp.mMuteCount > 0)
            mApp.Unmute(true);
        mApp.mMinimized = false;
        mApp.mActive = true;
        if (mApp.mWindow)
            mApp.mWindow->Show();
        // The headless desktop never reports back; the next test may open the address again.
        mApp.mIsOpeningURL = false;
    }

    // The menu shown and at rest, the pointer away from every button.
    MainMenu& ShowMenu()
    {
        // The pointer is parked at (300, 300), away from every button, before the menu slides in,
        // so no hover tip or tune note fires on the way.
        mGame.MoveMouse(300, 300);
        mApp.ShowMainMenu();
        // EXPECT rather than ASSERT because the function returns a reference; the menu is still
        // returned when the slides did not finish.
        EXPECT_TRUE(mGame.FinishSlides());
        return *mApp.mMainMenu;
    }

    // Hovers the widget's centre: a 100 by 40 button at (495, 465) is hovered at (545, 485). This
    // uses the widget's own position as the screen position.
    void Hover(Quib::Widget* widget)
    {
        // The menu rests at the origin, so its buttons' places are the screen's.
        mGame.MoveMouse(widget->mX + widget->mWidth / 2, widget->mY + widget->mHeight / 2);
    }

    // Finds the menu button with this id in the driver's widget tree.
    Quib::BrambleButton* Button(int id) { return mGame.Find<Quib::BrambleButton>(id); }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    // Catalogue state captured by the constructor and written back by the destructor.
    std::vector<Quib::SmartPtr<Quib::StageInfo>> mSavedStages;
    std::vector<std::string> mSavedPacks;
    Quib::CatalogueHost* mSavedHost = nullptr;
    std::optional<LoungeTest::StandInFont> mFonts[3];
};

// Each case names a button, the furthest adventure stage, and either the lock notice text or the
// screen the click should show.
TEST_F(MainMenuTest, ModesAreLockedByTheFurthestAdventureStage)
{
    struct Case {
        // False runs the click with no player at all; in those cases every mode opens.
        bool mProfile;
        int mMaxStage;
        int mButton;
        std::string mLockText; // empty: the mode opens
        const char* mScreen;
    };
    // Built from the trophy count, so the expected text follows the catalogue rather than a fixed
    // number.
    const std::string challengeLock =
        "This mode presents " + std::to_string(mApp.mTrophyMgr->GetNumTrophies(true)) + " challenges";
    // Duel opens from stage 1, challenges only from stage 3, quick play at stage 0, and without a
    // profile neither duel nor challenges are locked.
    const Case cases[] = {
        {true, 0, MainMenu::DUEL_BUTTON, "DUEL MODE LOCKED!", ""},
        {true, 1, MainMenu::DUEL_BUTTON, "", "LevelScreen"},
        {true, 0, MainMenu::CHALLENGE_BUTTON, challengeLock, ""},
        {true, 1, MainMenu::CHALLENGE_BUTTON, challengeLock, ""},
        {true, 2, MainMenu::CHALLENGE_BUTTON, challengeLock, ""},
        {true, 3, MainMenu::CHALLENGE_BUTTON, "", "TrophyScreen"},
        {true, 0, MainMenu::QUICKPLAY_BUTTON, "", "LevelScreen"},
        {false, 0, MainMenu::DUEL_BUTTON, "", "LevelScreen"},
        {false, 0, MainMenu::CHALLENGE_BUTTON, "", "TrophyScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.mButton << " stage " << c.mMaxStage);
        // Every case resets the profile, shows a fresh menu and cleans it up at the end of the
        // loop, so one case's notice or screen cannot reach the next.
        mProfile.Reset(false);
        mProfile.mMaxStage = c.mMaxStage;
        ShowMenu();
        // The player is removed only after the menu is shown, so the menu is built with the
        // profile and only the click sees none; it is pointed back before cleanup.
        mApp.mPlayerInfo = c.mProfile ? &mProfile : nullptr;
        mGame.Click(Button(c.mButton));
        Quib::Dialog* locked = mGame.GetDialog(Quib::BramblewickApp::DIALOG_LOCKED);
        if (c.mLockText.empty()) {
            EXPECT_EQ(locked, nullptr);
            EXPECT_TRUE(mGame.ShownScreens().count(c.mScreen));
        } else {
            // An ASSERT here ends the whole test, skipping the cases that follow.
            ASSERT_NE(locked, nullptr);
            EXPECT_EQ(locked->mHeader, "Locked");
            EXPECT_NE(locked->mLines.find(c.mLockText), std::string::npos) << locked->mLines;
            // The lock notice hangs by a chain like the other dialogs of the game.
            EXPECT_TRUE(dynamic_cast<Quib::BrambleDialog*>(locked)->mShowChain);
            // A locked mode keeps the player on the menu: nothing but the menu is shown.
            EXPECT_EQ(mGame.ShownScreens(), Screens{"MainMenu"});
            mApp.KillDialog(Quib::BramblewickApp::DIALOG_LOCKED);
        }
        mApp.mPlayerInfo = &mProfile;
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }
}

// A bubble neither shows beside a dialog standing over it nor through the
// links of the chain it hangs from: the locked mode's notice hides the
// welcome and its link until it goes.
TEST_F(MainMenuTest, ABubbleUnderADialogStaysHiddenUntilTheDialogGoes)
{
    // Stage 0 keeps duel locked, so its click raises the lock notice.
    mProfile.mMaxStage = 0;
    MainMenu& menu = ShowMenu();
    // Waits up to 300 updates for the link and a bubble, then 60 more so the bubble has finished
    // appearing before its extents are read.
    ASSERT_TRUE(mGame.StepUntil([&] { return menu.mUserLink->mVisible && !menu.mSpeechBubbles.empty(); }, 300));
    mGame.Step(60);
    // Read once, so every check samples the same spot before, during and after the dialog.
    const Quib::TRect<int> bubble = menu.mSpeechBubbles.back()->GetExtents();
    // Draws only the menu into a fresh full-screen image, so a dialog never covers the spot; a
    // missing fill means the menu itself skipped the bubble. The pixel is on the bubble's middle
    // row, 8 pixels in: index y × width + x.
    auto bubbleDrawn = [&] {
        Quib::MemoryImage picture;
        picture.Create(Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight);
        Quib::Graphics g(&picture);
        menu.Draw(&g);
        // The bubble's cream fill, just inside its left edge.
        const uint32_t pixel = picture.GetBits()[(bubble.mY + bubble.mHeight / 2) * picture.GetWidth() + bubble.mX + 8];
        // Red and green at least 0xF0 and blue at least 0xE8, taken by shifting the packed pixel's
        // colour bytes.
        return (pixel >> 16 & 0xFF) >= 0xF0 && (pixel >> 8 & 0xFF) >= 0xF0 && (pixel & 0xFF) >= 0xE8;
    };
    EXPECT_TRUE(bubbleDrawn());

    mGame.Click(Button(MainMenu::DUEL_BUTTON));
    ASSERT_NE(mGame.GetDialog(Quib::BramblewickApp::DIALOG_LOCKED), nullptr);
    // Slides finished and one step run, so the menu has seen the dialog before drawing.
    mGame.FinishSlides();
    mGame.Step();
    EXPECT_FALSE(bubbleDrawn());
    EXPECT_FALSE(menu.mUserLink->mVisible);

    mApp.KillDialog(Quib::BramblewickApp::DIALOG_LOCKED);
    // Two updates after the notice goes are enough for both the bubble and the link to come back.
    mGame.Step(2);
    EXPECT_TRUE(bubbleDrawn());
    EXPECT_TRUE(menu.mUserLink->mVisible);
}

TEST_F(MainMenuTest, TheUnlockedBannerPlaysOncePerProfile)
{
    // Stage 2 is below the stage 3 that unlocks challenges, so no banner starts; raising it to 3
    // while the menu is shown starts the banner on the next update and marks the profile.
    mProfile.mMaxStage = 2;
    MainMenu* menu = &ShowMenu();
    mGame.Step();
    EXPECT_EQ(menu->mUnlockedCurve.mInVal, 0);
    EXPECT_FALSE(mProfile.IsChallengeUnlockAnnounced());

    mProfile.mMaxStage = 3;
    mGame.Step();
    EXPECT_GT(menu->mUnlockedCurve.mInVal, 0);
    EXPECT_TRUE(mProfile.IsChallengeUnlockAnnounced());
    // Up to 2000 updates for the banner's curve to run its course.
    ASSERT_TRUE(mGame.StepUntil([&] { return menu->mUnlockedCurve.HasBeenTriggered(); }, 2000));

    // A new menu, and the profile read back from its file: no second banner.
    ASSERT_TRUE(mProfile.SaveDetails());
    Quib::PlayerInfo reloaded;
    reloaded.mFileId = mProfile.mFileId;
    reloaded.LoadDetails();
    EXPECT_TRUE(reloaded.IsChallengeUnlockAnnounced());
    mApp.CleanupScreens(true);
    mGame.FinishSlides();
    // The reloaded profile drives a new menu; five updates without the curve starting show the
    // saved flag is honoured. It lives on the stack, so the player is pointed back before it goes
    // out of scope.
    mApp.mPlayerInfo = &reloaded;
    menu = &ShowMenu();
    mGame.Step(5);
    EXPECT_EQ(menu->mUnlockedCurve.mInVal, 0);
    mApp.CleanupScreens(true);
    mGame.FinishSlides();
    mApp.mPlayerInfo = &mProfile;
}

TEST_F(MainMenuTest, QuickPlayByTheRightButtonStartsARandomLevelByTheLeftOpensTheSelection)
{
    ShowMenu();
    // The left button shows the level screen in quick-play mode.
    mGame.Click(Button(MainMenu::QUICKPLAY_BUTTON), Driver::Button::Left);
    EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_QUICKPLAY);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"LevelScreen"});
    mApp.CleanupScreens(true);
    mGame.FinishSlides();

    MainMenu& menu = ShowMenu();
    // The right button skips the level screen: the random-level flag is set and a board is made
    // straight away.
    mGame.Click(Button(MainMenu::QUICKPLAY_BUTTON), Driver::Button::Right);
    EXPECT_TRUE(menu.mRandomLevel);
    EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_QUICKPLAY);
    EXPECT_NE(mApp.mBoard, nullptr);
    EXPECT_EQ(mApp.mLevelScreen, nullptr);
}

TEST_F(MainMenuTest, BonusButtonsFollowTheDownloadAddressAndTheLoadedPacks)
{
    struct Case {
        const wchar_t* mUrl;
        bool mPack;
        bool mPlayShown;
        bool mDownloadShown;
    };
    // Play shows only with both an address and a loaded pack, download only with an address and no
    // pack; with no address both are hidden.
    const Case cases[] = {
        {L"", false, false, false},
        {L"", true, false, false},
        {L"https://levels.example/", false, false, true},
        {L"https://levels.example/", true, true, false},
    };
    MainMenu& menu = ShowMenu();
    for (const Case& c : cases) {
        mApp.SetString("LevelDownloadUrl", c.mUrl);
        mApp.mStageMgr->mLoadedPacks = c.mPack ? std::vector<std::string>{"extra.pak"} : std::vector<std::string>{};
        // One update lets the menu read the new address and packs. The checked positions stay at x
        // 495 and y 465 in every case, shown or hidden.
        mGame.Step();
        EXPECT_EQ(menu.mPlayBonusLevelsButton->mVisible, c.mPlayShown);
        EXPECT_EQ(menu.mDownloadLevelsButton->mVisible, c.mDownloadShown);
        EXPECT_EQ(menu.mPlayBonusLevelsButton->mX, 495);
        EXPECT_EQ(menu.mDownloadLevelsButton->mY, 465);
    }

    // Without an address the extra levels open at once at the first pack stage.
    mApp.SetString("LevelDownloadUrl", L"");
    // Pressed through ButtonDepress, since the play button is hidden without an address; no
    // question is asked and the level screen opens at stage 12.
    menu.ButtonDepress(MainMenu::PLAY_BONUS_LEVELS_BUTTON);
    EXPECT_EQ(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId), nullptr);
    ASSERT_NE(mApp.mLevelScreen, nullptr);
    EXPECT_EQ(mApp.mLevelScreen->mStage, 12);
}

TEST_F(MainMenuTest, EveryHundredthUpdateLooksForNewPacksAndAnnouncesEachFind)
{
    // The pack folder lives under the test's data folder; the stage manager's host is pointed at
    // it and the destructor restores the saved host.
    const std::filesystem::path folder = mGame.mEnv.DataFolder() + "/menu-content";
    std::filesystem::create_directories(folder / "levelpacks");
    PackFolderHost host(mApp, folder.string());
    mApp.mStageMgr->mHost = &host;
    mApp.mStageMgr->mLoadedPacks.clear();
    // An ASSERT inside the lambda returns only from the lambda, so the test runs on after a failed
    // write, with the error text streamed to the report.
    auto writePack = [&](const std::string& name) {
        std::string error;
        ASSERT_TRUE(::WritePakFile((folder / "levelpacks" / (name + ".pak")).string(),
                                       {{name + ".cfg", kPackConfig}, {"levels/tidepool.dat", "level"}}, &error))
            << error;
    };

    // The pack exists before the menu shows yet is not loaded on the first update. The look comes
    // once mTick reaches 100: at 99 nothing is loaded, one step later the pack is.
    writePack("early");
    mApp.ShowMainMenu();
    MainMenu& menu = *mApp.mMainMenu;
    mGame.Step();
    ASSERT_EQ(menu.mTick, 1);
    EXPECT_TRUE(mApp.mStageMgr->mLoadedPacks.empty()) << "never on the first update";
    ASSERT_TRUE(mGame.StepUntil([&] { return menu.mTick == 99; }, 100));
    EXPECT_TRUE(mApp.mStageMgr->mLoadedPacks.empty());
    mGame.Step();
    EXPECT_EQ(mApp.mStageMgr->mLoadedPacks.size(), 1u);
    Quib::Dialog* found = mGame.GetDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mHeader, "New Levels");

    // The next look finds nothing new and asks nothing more.
    mApp.KillDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS);
    // A full 100 updates span the next look; the pack already loaded is not announced again.
    mGame.Step(100);
    EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS), nullptr);

    // A second pack is found by the look after it is written: two packs loaded and a new dialog
    // raised.
    writePack("later");
    mGame.Step(100);
    ASSERT_EQ(mApp.mStageMgr->mLoadedPacks.size(), 2u);
    ASSERT_NE(mGame.GetDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS), nullptr);
    // The menu's new-levels sign waits for the dialog's answer: only after accepting does the flag
    // turn on and the curve start within 50 updates.
    EXPECT_FALSE(menu.mShowNewLevels);
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Click(mGame.GetDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS)->mAcceptButton);
    EXPECT_TRUE(menu.mShowNewLevels);
    EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_NEW_LEVELS), nullptr);
    mGame.Step(50);
    EXPECT_GT(menu.mNewLevelsCurve.mInVal, 0);
}

TEST_F(MainMenuTest, TheTuneBringsDownTheCurtainAndTheCredits)
{
    // A recording sound manager replaces the real one for the test and is swapped back and deleted
    // at its end.
    auto* sounds = new TestSupport::RecordingSoundManager();
    Quib::SoundManager* realSounds = mApp.mSoundManager;
    mApp.mSoundManager = sounds;
    // The applause global gets its id so the recorded sound names can be matched against it; the
    // earlier value is put back at the end.
    const int32_t unloadedApplause = Quib::SOUND_APPLAUSE_LONG;
    Quib::SOUND_APPLAUSE_LONG = Quib::SOUND_APPLAUSE_LONG_ID;

    MainMenu& menu = ShowMenu();
    Quib::BrambleButton* options = Button(MainMenu::OPTIONS_BUTTON);
    // The options button is hovered after each note, so buttons between notes are shown not to
    // count or reset the tune.
    auto hoverNote = [&](int id) {
        Hover(Button(id));
        // Other buttons between the notes neither count nor spoil the tune.
        Hover(options);
    };
    // Two hovers of 102 move the index from 0 to 1 to 2, so 102 opens the tune; a third 102 at
    // index 2 is wrong and resets to 0, not to 1.
    hoverNote(102);
    hoverNote(102);
    EXPECT_EQ(menu.mNoteIndex, 2);
    // A wrong note starts over, and does not count as the first one.
    hoverNote(102);
    EXPECT_EQ(menu.mNoteIndex, 0);
    // All notes but the last reach index kNoteCount - 1; hovering 100 there resets to 0 and the
    // curtain stays up.
    for (int note = 0; note + 1 < MainMenu::kNoteCount; ++note)
        hoverNote(MainMenu::sNoteList[note]);
    EXPECT_EQ(menu.mNoteIndex, MainMenu::kNoteCount - 1);
    hoverNote(100);
    EXPECT_EQ(menu.mNoteIndex, 0);
    EXPECT_FALSE(menu.mCurtainDown);
    // Take empties the recorded list, so the later check sees only the sounds of the whole tune.
    sounds->Take();

    // The whole tune, with quit hovered between notes, brings the curtain down; recorded sounds
    // are decimal ids, compared as text.
    for (int note = 0; note < MainMenu::kNoteCount; ++note) {
        Hover(Button(MainMenu::sNoteList[note]));
        if (note + 1 < MainMenu::kNoteCount)
            Hover(Button(MainMenu::QUIT_BUTTON));
    }
    EXPECT_TRUE(menu.mCurtainDown);
    const std::vector<std::string> played = sounds->Take();
    EXPECT_NE(std::find(played.begin(), played.end(), std::to_string(Quib::SOUND_APPLAUSE_LONG)), played.end());

    // Input is ignored from now on.
    mGame.Click(Button(MainMenu::QUICKPLAY_BUTTON));
    EXPECT_EQ(mApp.mLevelScreen, nullptr);
    ASSERT_TRUE(mGame.RunUntil([&] { return mApp.mCreditsScreen != nullptr; }, 1000, "the credits"));
    EXPECT_EQ(int(mApp.mCreditsScreen->mTrophy), 4);
    EXPECT_EQ(mApp.mCreditsScreen->mTrophyCount, 5);

    mApp.mSoundManager = realSounds;
    delete sounds;
    Quib::SOUND_APPLAUSE_LONG = unloadedApplause;
}

TEST_F(MainMenuTest, TipsWaitForTheMouseAfterAResizeAndQuitSaddensTheScene)
{
    MainMenu& menu = ShowMenu();
    // A resize starts a quiet spell: moves within it leave mMouseMoved false, and the welcome tip
    // stays even with duel hovered for 40 updates.
    menu.Resize(0, 0, 800, 600);
    // Moves during the quiet spell after the resize do not wake the tips.
    mGame.MoveMouse(310, 310);
    Hover(Button(MainMenu::DUEL_BUTTON));
    mGame.Step(40);
    EXPECT_FALSE(menu.mMouseMoved);
    EXPECT_EQ(menu.mCurBubbleType, Quib::InstituteLounge::TIP_WELCOME);

    // A move after the spell sets the flag at once, and hovering duel then brings its tip within
    // 40 updates.
    mGame.MoveMouse(300, 300);
    EXPECT_TRUE(menu.mMouseMoved);
    Hover(Button(MainMenu::DUEL_BUTTON));
    ASSERT_TRUE(mGame.StepUntil([&] { return menu.mCurBubbleType == Quib::InstituteLounge::TIP_DUEL; }, 40));

    Hover(Button(MainMenu::QUIT_BUTTON));
    ASSERT_TRUE(mGame.StepUntil([&] { return menu.mCurBubbleType == Quib::InstituteLounge::TIP_QUIT; }, 40));
    // Staying on the quit tip for 100 updates starts the sad timer and brings the sad alpha to
    // full.
    mGame.Step(100);
    EXPECT_GT(menu.mSadTimer, 0);
    EXPECT_FLOAT_EQ(menu.mSadAlpha, 1.0f);
}

TEST_F(MainMenuTest, TheFooterButtonsOpenTheirScreensAndDialogs)
{
    ShowMenu();
    // Quit asks first, through its dialog, while stats opens the adventure screen.
    mGame.Click(Button(MainMenu::QUIT_BUTTON));
    EXPECT_NE(mGame.GetDialog(Quib::BramblewickApp::DIALOG_QUIT), nullptr);
    mApp.KillDialog(Quib::BramblewickApp::DIALOG_QUIT);

    mGame.Click(Button(MainMenu::STATS_BUTTON));
    EXPECT_TRUE(mGame.ShownScreens().count("AdventureScreen"));
}

TEST_F(MainMenuTest, TheBonusQuestionGoesToTheSiteOrCancels)
{
    // An address and no loaded packs make the download button the one shown.
    mApp.SetString("LevelDownloadUrl", Quib::StringToWString(kUrl));
    mApp.mStageMgr->mLoadedPacks.clear();
    MainMenu& menu = ShowMenu();
    mGame.Step();
    ASSERT_TRUE(menu.mDownloadLevelsButton->mVisible);

    mGame.Click(menu.mDownloadLevelsButton);
    Quib::Dialog* question = mGame.GetDialog(Quib::BramblewickApp::DIALOG_DOWNLOAD_LEVELS);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->mHeader, "BONUS LEVELS");
    EXPECT_EQ(question->mAcceptButton->mLabel, "GO TO SITE");
    EXPECT_EQ(question->mDeclineButton->mLabel, "CANCEL");
    ASSERT_TRUE(mGame.FinishSlides());
    // Declining closes the question and leaves the window as it was.
    mGame.Click(question->mDeclineButton);
    EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_DOWNLOAD_LEVELS), nullptr);
    EXPECT_FALSE(mApp.mMinimized);
    ASSERT_TRUE(mGame.FinishSlides());

    // The desktop is taken as the headless one; its opened-address list is counted before the
    // click, so openings by earlier tests do not matter.
    auto& desktop = static_cast<Platform::HeadlessDesktop&>(Platform::GetDesktop());
    const size_t opened = desktop.GetOpenedURLs().size();
    mGame.Click(menu.mDownloadLevelsButton);
    ASSERT_TRUE(mGame.FinishSlides());
    // Accepting opens the address once, then minimises, deactivates and mutes the application.
    mGame.Click(mGame.GetDialog(Quib::BramblewickApp::DIALOG_DOWNLOAD_LEVELS)->mAcceptButton);
    ASSERT_EQ(desktop.GetOpenedURLs().size(), opened + 1);
    EXPECT_EQ(desktop.GetOpenedURLs().back(), kUrl);
    EXPECT_TRUE(mApp.mMinimized);
    EXPECT_FALSE(mApp.mActive);
    EXPECT_TRUE(mApp.IsMuted());
    ASSERT_NE(mApp.mWindow, nullptr);
    EXPECT_TRUE(mApp.mWindow->IsMinimized());
}

TEST_F(MainMenuTest, TheExtraLevelsDialogAnswersWithItsThreeButtons)
{
    struct Case {
        int mButton;
        bool mOpensSite;
        bool mPlays;
    };
    // mButton doubles as an index into buttons[], ordered download, play, cancel, so the lookup
    // relies on those three ids being 0, 1 and 2 in that order.
    const Case cases[] = {
        {Quib::DownloadOrPlayDialog::PLAY_BUTTON, false, true},
        {Quib::DownloadOrPlayDialog::DOWNLOAD_BUTTON, true, false},
        {Quib::DownloadOrPlayDialog::CANCEL_BUTTON, false, false},
    };
    auto& desktop = static_cast<Platform::HeadlessDesktop&>(Platform::GetDesktop());
    mApp.SetString("LevelDownloadUrl", Quib::StringToWString(kUrl));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mButton);
        // Stage 5 is the stage the play answer should open.
        mApp.mStageSelectStage = 5;
        mApp.mStageMgr->mLoadedPacks = {"extra.pak"};
        MainMenu& menu = ShowMenu();
        mGame.Step();
        ASSERT_TRUE(menu.mPlayBonusLevelsButton->mVisible);
        mGame.Click(menu.mPlayBonusLevelsButton);
        auto* dialog = dynamic_cast<Quib::DownloadOrPlayDialog*>(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mHeader, "Extra Levels");
        // The dialog is 290 high, at least 440 wide and hangs by its chain.
        EXPECT_EQ(dialog->mHeight, 290);
        EXPECT_GE(dialog->mWidth, 440);
        EXPECT_TRUE(dialog->mShowChain);
        ASSERT_TRUE(mGame.FinishSlides());

        const size_t opened = desktop.GetOpenedURLs().size();
        Quib::BrambleButton* buttons[] = {dialog->mDownloadButton, dialog->mPlayButton, dialog->mCancelButton};
        mGame.Click(buttons[c.mButton]);
        EXPECT_EQ(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId), nullptr);
        EXPECT_EQ(desktop.GetOpenedURLs().size(), opened + (c.mOpensSite ? 1 : 0));
        EXPECT_EQ(mApp.mMinimized, c.mOpensSite);
        EXPECT_EQ(mApp.IsMuted(), c.mOpensSite);
        ASSERT_EQ(mApp.mLevelScreen != nullptr, c.mPlays);
        if (c.mPlays) {
            EXPECT_EQ(mApp.mLevelScreen->mStage, 5);
        }

        // Each case undoes mute, minimise and screens, so the next case starts from the menu
        // again.
        if (mApp.IsMuted())
            mApp.Unmute(true);
        mApp.mMinimized = false;
        mApp.mActive = true;
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }
}

TEST_F(MainMenuTest, WithoutAnAddressDownloadLeavesTheGameAsItWas)
{
    mApp.SetString("LevelDownloadUrl", Quib::StringToWString(kUrl));
    ShowMenu();
    // Opened directly, then the address is cleared while it is shown: download closes the dialog
    // but opens nothing and leaves window and sound alone, so the address is read at the click.
    mApp.DoDownloadOrPlayDialog();
    ASSERT_TRUE(mGame.FinishSlides());
    auto* dialog = dynamic_cast<Quib::DownloadOrPlayDialog*>(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId));
    ASSERT_NE(dialog, nullptr);
    mApp.SetString("LevelDownloadUrl", L"");
    auto& desktop = static_cast<Platform::HeadlessDesktop&>(Platform::GetDesktop());
    const size_t opened = desktop.GetOpenedURLs().size();
    mGame.Click(dialog->mDownloadButton);
    EXPECT_EQ(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId), nullptr);
    EXPECT_EQ(desktop.GetOpenedURLs().size(), opened);
    EXPECT_FALSE(mApp.mMinimized);
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_FALSE(mApp.mWindow->IsMinimized());
}

TEST_F(MainMenuTest, TheExtraLevelsDialogIsAsHighForEveryWidthAndHoldsItsButtons)
{
    mApp.SetString("LevelDownloadUrl", Quib::StringToWString(kUrl));
    ShowMenu();
    mApp.DoDownloadOrPlayDialog();
    ASSERT_TRUE(mGame.FinishSlides());
    auto* dialog = dynamic_cast<Quib::DownloadOrPlayDialog*>(mGame.GetDialog(Quib::DownloadOrPlayDialog::kDialogId));
    ASSERT_NE(dialog, nullptr);
    // The preferred height is 290 for every width tried, zero included.
    for (int width : {0, 300, 440, 1000})
        EXPECT_EQ(dialog->GetPreferredHeight(width), 290) << width;

    // As shown, over the menu: the dialog draws its whole place and nothing
    // beyond it but the chains it hangs from, and its three buttons stand
    // inside it, apart.
    const std::unique_ptr<Quib::MemoryImage> shown = mGame.DrawScreen();
    // The screen is drawn with and without the dialog; the difference's bounds cover every pixel
    // the dialog changed.
    dialog->SetVisible(false);
    const TestSupport::Difference drawn = TestSupport::Compare(*shown, *mGame.DrawScreen());
    dialog->SetVisible(true);
    const Quib::TPoint<int> corner = dialog->GetAbsPos();
    const Quib::TRect<int> place(corner.mX, corner.mY, dialog->mWidth, dialog->mHeight);
    // The dialog's column from the top of the screen down to its bottom edge, leaving room for the
    // chains above it: a dialog at (180, 155), 440 by 290, gives (180, 0, 440, 445).
    const Quib::TRect<int> hanging(place.mX, 0, place.mWidth, place.mY + place.mHeight);
    EXPECT_EQ(drawn.mBounds.Intersection(hanging), drawn.mBounds);
    // More than half the dialog's area must change, so it draws its place rather than a frame.
    EXPECT_GT(drawn.mCount, place.mWidth * place.mHeight / 2);
    std::vector<Quib::TRect<int>> buttons;
    // Each button must lie inside the dialog, and each is checked against those before it for
    // overlap of positive area: three pair checks for three buttons.
    for (Quib::BrambleButton* button : {dialog->mDownloadButton, dialog->mPlayButton, dialog->mCancelButton}) {
        const Quib::TPoint<int> at = button->GetAbsPos();
        const Quib::TRect<int> rect(at.mX, at.mY, button->mWidth, button->mHeight);
        EXPECT_EQ(rect.Intersection(place), rect) << button->mLabel;
        for (const Quib::TRect<int>& other : buttons) {
            const Quib::TRect<int> overlap = rect.Intersection(other);
            EXPECT_TRUE(overlap.mWidth == 0 || overlap.mHeight == 0) << button->mLabel;
        }
        buttons.push_back(rect);
    }
}

// The program closes while the Replays tip waits for its answer, in a loop
// of the application's own beneath the press of the menu's button: by the
// window (an event the loop takes), by another thread's request, or from an
// update (a scripted run that stops). The menu goes, but only once the press
// is over, and no replay browser opens after the close. Each case quits, so
// each has a game of its own.
TEST(MainMenuQuit, ClosingWhileTheReplaysTipWaitsDeletesTheMenuOnlyAfterThePress)
{
    struct Close {
        const char* mName;
        std::function<void(Driver::GameDriver&)> mAsk;
    };
    // The three ways of closing: a window event the loop takes, a flag set as if by another
    // thread, and a shutdown called from an update.
    const Close closes[] = {
        {"window", [](Driver::GameDriver& game) { game.PostQuit(); }},
        {"other thread", [](Driver::GameDriver& game) { game.mApp.mCloseRequest = true; }},
        {"update", [](Driver::GameDriver& game) { game.mApp.Shutdown(); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.mName);
        // Every case shuts the game down, so each gets a fresh driver.
        Driver::GameDriver game({"Dialog", "Game", "Interface", "MainMenu"});
        // A replay file makes DoReplaysExist true, so the replays button raises the tip dialog.
        const std::string replays = Quib::GetAppDataFolder() + "userdata/replays";
        std::filesystem::create_directories(replays);
        std::ofstream(replays + "/great shot.wobt") << "replay";
        ASSERT_TRUE(game.mApp.DoReplaysExist());
        game.mApp.ShowMainMenu();
        ASSERT_TRUE(game.FinishSlides());
        bool asked = false;
        // Runs after each update; the first time the tip dialog is seen it asks for the close
        // once, guarded by asked.
        game.AfterEachUpdate([&] {
            if (!asked && game.GetDialog(Quib::BramblewickApp::DIALOG_TIP)) {
                asked = true;
                close.mAsk(game);
            }
        });
        // The click returns only after the press and the loop beneath it end; the hook is then
        // removed.
        game.Click(game.Find<Quib::BrambleButton>(MainMenu::REPLAYS_BUTTON));
        game.AfterEachUpdate(nullptr);
        EXPECT_TRUE(asked);
        // Right after the press the game is shut down and no screen is shown, yet the menu is only
        // deleted by the following step, which empties the tree and the safe-delete list.
        EXPECT_TRUE(game.mApp.mShutdown.load());
        EXPECT_TRUE(game.ShownScreens().empty());
        game.Step();
        EXPECT_TRUE(game.ScreensInTree().empty());
        EXPECT_TRUE(game.mApp.mSafeDeleteList.empty());
    }
}

} // namespace
