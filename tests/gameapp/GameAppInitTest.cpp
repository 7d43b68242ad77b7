// Start-up and shutdown of the game's application: what Init loads and
// makes, a fatal resource failure, shutting down twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameAppTestSupport.h"
#include "core/Common.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"
#include "game/res/Res.h"
#include "platform/Cursor.h"
#include "platform/Environment.h"
#include "support/TestSupport.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;

namespace {

// Init loads only some resources itself. The rest waits for LoadingThreadProc, which TestGameApp
// does not start on its own.
TEST(GameAppInit, LoadsItsTwoGroupsOpensTheFixedTracksAndPlacesTheWindowButtons)
{
    AppEnvironment env;
    // Distinct sizes for the three window-button images let their widths and heights be traced
    // into the button rectangles below.
    WriteContent(env.DataFolder(), {{"IMAGE_WIN_CLOSE", ImageShape{24, 20, 1, {}}},
                                    {"IMAGE_WIN_UNMAX", ImageShape{22, 18, 1, {}}},
                                    {"IMAGE_WIN_MINIMIZE", ImageShape{21, 16, 1, {}}}});
    // Without this, pointers bound by an earlier test could make the non-null checks below pass.
    ClearResourceGlobals();
    TestGameApp app;
    app.Init();

    EXPECT_NE(Quib::IMAGE_SCREENFRAMELEFT, nullptr);
    EXPECT_NE(Quib::FONT_OVERLOAD16OUTLINE2, nullptr);
    EXPECT_NE(Quib::IMAGE_LOAD_BACK, nullptr);
    EXPECT_NE(Quib::IMAGE_PARTNER, nullptr);
    // Everything else waits for the loading thread.
    EXPECT_EQ(Quib::IMAGE_BALLPEG, nullptr);

    // The vector comparison checks order as well: track 4 is expected before track 3.
    const std::vector<std::pair<int, std::string>> tracks = {
        {0, "music/feverfinale.ogg"}, {1, "music/opening.ogg"}, {2, "music/Menu_Amb_2.ogg"},
        {4, "music/progress.ogg"},    {3, "music/menu.ogg"},    {5, "music/credits.ogg"}};
    ASSERT_NE(app.mMusic, nullptr);
    // Init creates the music through CreateMusicInterface, so every load it makes lands in mLoads.
    EXPECT_EQ(app.mMusic->mLoads, tracks);
    // The level music is still marked pending when Init returns.
    EXPECT_TRUE(app.mGameMusic.mLevelMusicPending.load());

    // The four cursors of the toolkit have pictures; the next kind has none.
    app.mMouseIn = true;
    // The mouse is marked as inside the window so that SetCursor's result shows in
    // Platform::GetShownCursor.
    app.EnableCustomCursors(true);
    for (int kind = 0; kind <= 4; ++kind) {
        app.SetCursor(kind);
        EXPECT_EQ(Platform::GetShownCursor().color != nullptr, kind < 4) << kind;
    }

    struct Button {
        Quib::ButtonWidget* widget;
        int id;
        int x;
        int width;
        int height;
    };
    // The buttons line up from the right: close at 800 − 24 = 776, un-maximise at 776 − 22 = 754,
    // minimise at 754 − 21 = 733.
    const Button buttons[] = {{app.mCloseButton, 1, 776, 24, 20},
                              {app.mUnmaximizeButton, 3, 754, 22, 18},
                              {app.mMinimizeButton, 2, 733, 21, 16}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.id);
        ASSERT_NE(b.widget, nullptr);
        EXPECT_EQ(b.widget->mId, b.id);
        EXPECT_EQ(b.widget->mListener, &app);
        // Each button's size is its own image's size from WriteContent above.
        EXPECT_EQ(b.widget->GetRect(), Quib::TRect<int>(b.x, 0, b.width, b.height));
        EXPECT_EQ(b.widget->mZOrder, 1000);
        // The application leaves placing them in the tree to whoever shows them.
        EXPECT_EQ(b.widget->mParent, nullptr);
    }
}

// Each case writes profiles with one application, then checks what a second application chooses
// from them.
TEST(GameAppInit, ChoosesTheProfileTakesItsFurthestPositionAndNamesItAtExit)
{
    struct Case {
        const char* name;
        std::vector<std::string> profiles;
        const char* curUser; // null: no setting
        const char* chosen;  // null: no profile
        int maxStage;
        int maxLevel;
    };
    // Profile "Bo" reached stage 3 level 2, "Ann" stage 1 level 2.
    const Case cases[] = {
        {"FirstStart", {}, nullptr, nullptr, 1, 5},
        {"StoredUser", {"Ann", "Bo"}, "Bo", "Bo", 3, 2},
        {"DeletedUserFallsBackToAny", {"Ann", "Bo"}, "Gone", "Ann", 1, 5},
    };
    // Each case gets a fresh environment, so profiles and registry values never carry over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppEnvironment env;
        WriteContent(env.DataFolder());
        {
            // Its Init fixes the application-data folder the profiles go to.
            TestGameApp earlier;
            earlier.Init();
            if (c.curUser)
                earlier.RegistryWriteString("CurUser", c.curUser);
            // SaveDetails stores each profile's progress, and Save writes the list of profiles the
            // next Init reads.
            Quib::ProfileMgr profiles;
            for (const std::string& name : c.profiles) {
                Quib::PlayerInfo* profile = profiles.AddProfile(name);
                profile->mMaxStage = name == "Bo" ? 3 : 1;
                profile->mMaxLevel = 2;
                profile->SaveDetails();
            }
            profiles.Save();
        }
        // Created after the earlier application is destroyed, so this Init reads only what was
        // saved above.
        TestGameApp app;
        app.Init();
        ASSERT_EQ(app.mPlayerInfo != nullptr, c.chosen != nullptr);
        // Stage 1 level 5 is the default. Ann's stage 1 level 2 does not lower it, because at the
        // same stage the higher level is kept.
        EXPECT_EQ(app.mMaxStage, c.maxStage);
        EXPECT_EQ(app.mMaxLevel, c.maxLevel);
        // With no profile, the stats manager's name stays empty.
        EXPECT_EQ(app.mStatsMgr->mName, c.chosen ? c.chosen : "");
        // The close button exists whether or not there is a profile.
        EXPECT_NE(app.mCloseButton, nullptr);

        app.WriteToRegistry();
        std::string stored;
        // CurUser is expected to be present after the write when a profile was chosen or a setting
        // was written earlier, even a stale one.
        EXPECT_EQ(app.RegistryReadString("CurUser", &stored), c.chosen != nullptr || c.curUser != nullptr);
        if (c.chosen) {
            EXPECT_EQ(stored, c.chosen);
        }
    }
}

// Names made of a dot, a settings or data file name, a dot and six characters are expected to be
// deleted. A five-character suffix or a name without the leading dot is expected to stay.
TEST(GameAppInit, LeftoversOfKilledSavesGoBeforeAnythingIsRead)
{
    AppEnvironment env;
    WriteContent(env.DataFolder());
    // The settings folder is the settings file's parent.
    const std::string config = std::filesystem::path(env.SettingsFile()).parent_path().string();
    const std::string userData = Platform::UserDataFolder() + "/userdata";
    const std::string gone[] = {config + "/.settings.txt.Q1w2E3", userData + "/.users.dat.a1B2c3",
                                userData + "/.highscores.dat.zzzzzz"};
    const std::string kept[] = {config + "/.settings.txt.Q1w2E", userData + "/notes.a1B2c3"};
    for (const std::string& path : gone)
        TestSupport::WriteFile(path, "half");
    for (const std::string& path : kept)
        TestSupport::WriteFile(path, "mine");

    TestGameApp app;
    app.Init();
    for (const std::string& path : gone)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// Three writes go into the blocked folder, yet exactly one "could not be saved" alert is expected.
TEST(GameAppInit, AFailedSaveOfPlayerDataIsToldOnce)
{
    AppEnvironment env;
    WriteContent(env.DataFolder());
    TestGameApp app;
    app.Init();
    // A file where the folder should be: nothing can be written there.
    const std::string userData = Quib::GetAppDataFolder() + "userdata";
    // Removing the folder and writing a file in its place means no file can be created below that
    // path.
    std::filesystem::remove_all(userData);
    TestSupport::WriteFile(userData, "in the way");
    app.mPlayerInfo = app.mProfileMgr->AddProfile("Ann");

    app.WriteToRegistry();
    EXPECT_FALSE(app.mProfileMgr->Save());
    EXPECT_FALSE(app.mPlayerInfo->SaveDetails());
    std::vector<std::string> told;
    for (const auto& alert : env.mDesktop.GetAlerts()) {
        if (alert.message.find("could not be saved") != std::string::npos)
            told.push_back(alert.message);
    }
    ASSERT_EQ(told.size(), 1u);
    // The single alert names the first profile's file, user1.dat, inside the blocked path.
    EXPECT_NE(told[0].find(userData + "/user1.dat"), std::string::npos) << told[0];
}

TEST(GameAppInitDeathTest, AMissingImageOfTheInitGroupsEndsTheProgramWithAFailure)
{
    // The threadsafe style re-runs the test binary for the statement instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any output, so only the exit code 1 is checked.
    EXPECT_EXIT(
        {
            AppEnvironment env;
            WriteContent(env.DataFolder(), {}, {"IMAGE_LOAD_LOGO"});
            TestGameApp app;
            app.Init();
        },
        ::testing::ExitedWithCode(1), "");
}

// A window needs a desktop larger than 800 x 600 in both directions: 801 x 601 gets one, while 800
// x 600 and 1024 x 600 do not. Forced full screen always wins.
TEST(GameAppWindow, AWindowOnlyWhenTheDesktopIsLargerInBothDirections)
{
    struct Case {
        bool want;
        int desktopWidth;
        int desktopHeight;
        bool forceFullscreen;
        bool windowed;
    };
    const Case cases[] = {
        {true, 1024, 768, false, true},   {true, 801, 601, false, true},    {true, 800, 600, false, false},
        {true, 1024, 600, false, false},  {true, 800, 1024, false, false},  {true, 1920, 1080, true, false},
        {false, 1920, 1080, false, false},
    };
    AppEnvironment env;
    WriteContent(env.DataFolder());
    TestGameApp app;
    app.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.want << " " << c.desktopWidth << "x" << c.desktopHeight << " "
                                        << c.forceFullscreen);
        env.mDesktop.SetMainDisplayMode({c.desktopWidth, c.desktopHeight, 32, 60});
        app.mForceFullscreen = c.forceFullscreen;
        // The first argument is the wish for full screen; false asks for a window.
        app.SwitchScreenMode(c.want, false, true);
        EXPECT_EQ(app.mIsWindowed, c.windowed);
        // Full screen draws in step with the display.
        EXPECT_EQ(app.mVSyncUpdates, !c.windowed);
        EXPECT_EQ(app.mWaitForVSync, !c.windowed);
    }

    // The un-maximise button asks for a window.
    app.mForceFullscreen = false;
    env.mDesktop.SetMainDisplayMode({1024, 768, 32, 60});
    // Starts in full screen, so the window that follows comes from the button alone.
    app.SwitchScreenMode(false, false, true);
    app.ButtonDepress(Quib::BramblewickApp::BUTTON_UNMAXIMIZE);
    EXPECT_TRUE(app.mIsWindowed);
}

// SetAppTitle appends " - " and the given text to the fixed title; Init is not needed for this.
TEST(GameAppWindow, TheTitleNamesTheProductAndThenWhatIsShown)
{
    AppEnvironment env;
    TestGameApp app;
    EXPECT_EQ(app.mTitle, "Bramblewick Tides 1.0.2");
    Quib::SetAppTitle("Level 3");
    EXPECT_EQ(app.mTitle, "Bramblewick Tides 1.0.2 - Level 3");
}

TEST(GameAppRun, ShutdownTwiceDoesItsWorkOnce)
{
    AppEnvironment env;
    WriteContent(env.DataFolder());
    TestGameApp app;
    app.Init();
    app.Shutdown();
    ASSERT_EQ(app.mShutdownHookCalls, 1);
    // Compared with the count after the first call, so a second shutdown that stops music again
    // would show.
    int stops = app.mMusic->mStopAllCalls;
    app.Shutdown();
    EXPECT_EQ(app.mShutdownHookCalls, 1);
    EXPECT_EQ(app.mMusic->mStopAllCalls, stops);
}

// Entry 8 of the brick images is the resources' glow image, not a copy.
class WatchedImage : public Quib::MemoryImage {
public:
    explicit WatchedImage(bool* deleted) : mDeleted(deleted) {}
    // Sets the flag the test reads after the application is destroyed, so the flag must outlive
    // the image.
    ~WatchedImage() override { *mDeleted = true; }
    bool* mDeleted;
};

// Entry 0 holds a copy the application owns, while entry 8 holds the glow image, which it must
// leave alone.
TEST(GameAppRun, TheDestructorDeletesTheBrickCopiesButNotTheGlowImage)
{
    AppEnvironment env;
    bool copyDeleted = false;
    bool glowDeleted = false;
    // Allocated outside the application's scope, so it can be checked and freed after the
    // destructor has run.
    auto* glow = new WatchedImage(&glowDeleted);
    {
        TestGameApp app;
        app.mBrickTextures[0] = new WatchedImage(&copyDeleted);
        app.mBrickTextures[8] = glow;
    }
    EXPECT_TRUE(copyDeleted);
    EXPECT_FALSE(glowDeleted);
    // The application did not free it, so the test does.
    delete glow;
}

} // namespace
