/*
 * Exercises the product layer of the application against the headless environment. Each test
 * builds an AppEnvironment first, so the virtual clock, desktop and data folders exist before a
 * TestApp is constructed. It then drives the app and checks what the desktop recorded. The tests
 * cover partner properties, window choices driven by the display, command-line splitting,
 * crash-report text, fatal errors and alerts, and address opening with its watchdog. They also
 * cover spawning openers, the clipboard, file writes, mute counting, the rasteriser table, and the
 * links the lower libraries keep to the running application.
 */
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/Buffer.h"
#include "core/Common.h"
#include "framework/app/UpdateCounter.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWDrawShape.h"
#include "framework/raster/SWMembers.h"
#include "support/FileSizeLimit.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;

TEST(Product, PartnerPropertiesAreApplied)
{
    AppEnvironment env;
    // Init maps each property id here onto a field of the app. The empty LevelDownloadUrl checks
    // that an empty value is stored rather than replaced by the caller's default.
    env.WriteDataFile("properties/partner.xml", "<?xml version=\"1.0\"?>\n"
                                                "<Properties>\n"
                                                "  <String id=\"ProdName\">Bramblewick Tides</String>\n"
                                                "  <Boolean id=\"DefaultWindowed\">no</Boolean>\n"
                                                "  <String id=\"Title\">Tides</String>\n"
                                                "  <String id=\"PartnerName\">Bramble Folk</String>\n"
                                                "  <String id=\"ReferId\">fair</String>\n"
                                                "  <Boolean id=\"DisplayPartnerLogo\">On</Boolean>\n"
                                                "  <String id=\"LevelDownloadUrl\"></String>\n"
                                                "</Properties>\n");
    TestApp app;
    app.Init();
    EXPECT_EQ(app.mProdName, "Bramblewick Tides");
    EXPECT_FALSE(app.mIsWindowed);
    // The Title property is not used alone: the product version is appended after a space.
    EXPECT_EQ(app.mTitle, "Tides " + app.mProductVersion);
    EXPECT_EQ(app.mFullCompanyName, "Bramble Folk");
    // PartnerName fills only the full company name; the short company name keeps the application's
    // own value.
    EXPECT_EQ(app.mCompanyName, "Kestro");
    EXPECT_EQ(app.mReferId, "fair");
    // "On" is accepted as true, just as "no" above is read as false.
    EXPECT_TRUE(app.GetBoolean("DisplayPartnerLogo", false));
    EXPECT_EQ(app.GetString("LevelDownloadUrl", "default"), "");
    EXPECT_TRUE(env.mDesktop.GetAlerts().empty());
}

TEST(Product, ABrokenPropertiesFileShowsOneAlertAndStartUpGoesOn)
{
    AppEnvironment env;
    env.WriteDataFile("properties/partner.xml", "<Properties>\n"
                                                "  <String id=\"ProdName\">Kept</String>\n"
                                                "  <Boolean id=\"DefaultWindowed\">2</Boolean>\n"
                                                "  <String id=\"Title\">Never read</String>\n"
                                                "</Properties>\n");
    TestApp app;
    app.Init();
    EXPECT_TRUE(app.mInitialized);
    EXPECT_EQ(app.mProdName, "Kept");
    // Title keeps its default because the line that would set it comes after the error.
    EXPECT_EQ(app.mTitle, "QuibApp");
    auto alerts = env.mDesktop.GetAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "FATAL ERROR");
    // The alert names the bad value and its line, counting the first line of the file as 1.
    EXPECT_EQ(alerts[0].message, "Invalid Boolean Value: '2' on Line 3");
}

TEST(Product, PropertiesFilesThatCannotBeReadOrVerified)
{
    AppEnvironment env;
    env.WriteDataFile("properties/signed.xml", "<Properties/>");
    TestApp app;
    app.Init();
    // With the second argument false, a missing file is tolerated: true is returned and no alert
    // is raised. That is why only two alerts follow.
    EXPECT_TRUE(app.LoadProperties("properties/missing.xml", false, false));
    // With the second argument true, the same missing file fails and raises the first alert.
    EXPECT_FALSE(app.LoadProperties("properties/missing.xml", true, false));
    // The third argument asks for a signature check, which this unsigned file fails, raising the
    // second alert.
    EXPECT_FALSE(app.LoadProperties("properties/signed.xml", false, true));
    auto alerts = env.mDesktop.GetAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].message, "Unable to open properties file properties/missing.xml");
    EXPECT_EQ(alerts[1].message, "Signature check failed on properties/signed.xml'");
}

TEST(Product, AWindowAsLargeAsTheDisplayStartsFullScreen)
{
    struct Case {
        int width, height;
        bool fullScreen;
    };
    // The window is 800 x 600. A display that matches it in either dimension forces full screen,
    // while 801 x 601, larger in both, leaves a window.
    const Case cases[] = {{800, 600, true}, {801, 601, false}, {1920, 600, true}, {800, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        AppEnvironment env;
        env.mDesktop.SetMainDisplayMode({c.width, c.height, 24});
        TestApp app;
        app.Init();
        EXPECT_EQ(app.mIsWindowed, !c.fullScreen);
        EXPECT_EQ(app.mForceFullscreen, c.fullScreen);
        EXPECT_EQ(app.mDisplayBitDepth, 24);
    }
}

TEST(Product, OnlyA16Or32BitDesktopAllowsAWindow)
{
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        AppEnvironment env;
        env.mDesktop.SetMainDisplayMode({1920, 1080, bits});
        TestApp app;
        app.Init();
        // Only 16 and 32 bits allow a window; 8 and 24 set the no-windowed-mode flag.
        EXPECT_EQ(app.mNoWindowedMode, bits != 16 && bits != 32);
    }
}

TEST(Product, CommandLineSplitsIntoKeysAndValues)
{
    struct Recorder : TestApp {
        // Records every key and value pair in call order, so each case's expected string shows how
        // the line was split.
        void HandleCmdLineParam(const std::string& key, const std::string& value) override
        {
            mPairs += "(" + key + "," + value + ")";
        }
        std::string mPairs;
    };
    struct Case {
        const char* line;
        const char* pairs;
    };
    // Tokens split on spaces outside quotes and at an equals sign. A token with no equals sign,
    // such as x, gives an empty value, and quotes are dropped from a quoted value.
    const Case cases[] = {
        {"-changedir=/tmp x", "(-changedir,/tmp)(x,)"},
        {"-x=\"a b\"", "(-x,a b)"},
        {"\"a b\"=c", "(a b,)"},
        {"=v k", ""}, // a token without a key keeps its value for the next one
        {"", ""},
    };
    AppEnvironment env;
    for (const Case& c : cases) {
        Recorder app;
        app.ParseCmdLine(c.line);
        EXPECT_EQ(app.mPairs, c.pairs) << c.line;
    }
    Recorder app;
    // Called directly, the built-in handler turns -changedir into the directory to change to.
    app.InternalHandleCmdLineParam("-changedir", "/tmp");
    EXPECT_EQ(app.mChangeDirTo, "/tmp");
}

TEST(Product, CrashReportNamesProductBuildAndTimeLoaded)
{
    AppEnvironment env;
    TestApp app;
    app.mProdName = "Tides";
    app.mReferId = "fair";
    // 3725 s plus 999 ms is 1 h 2 min 5 s 999 ms; the milliseconds are dropped, so the report
    // reads 01:02:05.
    env.AdvanceMillis(3725 * 1000 + 999);
    std::string info = app.GetGameSEHInfo();
    // Each field is looked up as its own CR LF terminated line, so the order of the lines is not
    // checked.
    for (const char* line : {"Product: Tides\r\n", "Version: 1.0\r\n", "Time Loaded: 01:02:05\r\n",
                             "Fullscreen: No\r\n", "Build Num: 0\r\n", "Build Date: \r\n", "ReferId: fair\r\n"})
        EXPECT_NE(info.find(line), std::string::npos) << line;
}

TEST(Product, AFatalResourceErrorEndsTheProcessWithAFailureCode)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    // EXPECT_EXIT runs the call in a child process, which must exit with code 1 after writing this
    // message to standard error. Nothing the child does reaches this process's desktop.
    EXPECT_EXIT(app.LoadResourceManifest(), testing::ExitedWithCode(1),
                "FATAL ERROR: Resource file not found: properties/resources.xml");
    // Once an empty manifest exists, loading returns normally and raises no alert.
    env.WriteDataFile("properties/resources.xml", "<ResourceManifest></ResourceManifest>");
    app.LoadResourceManifest();
    EXPECT_TRUE(env.mDesktop.GetAlerts().empty());
}

TEST(Product, AlertsGoToTheDesktopAndPopupsStopAtShutdown)
{
    AppEnvironment env;
    TestApp app;
    // The headless desktop records the box under its title and answers 0.
    EXPECT_EQ(app.MsgBox("Saved.", "Replay"), 0);
    // A popup becomes a FATAL ERROR alert, and the wide text arrives as the plain message checked
    // below.
    app.Popup(std::wstring(L"Out of pegs"));
    app.Shutdown();
    // After Shutdown, popups are dropped, so only two alerts are recorded.
    app.Popup("after shutdown");
    auto alerts = env.mDesktop.GetAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title, "Replay");
    EXPECT_EQ(alerts[0].message, "Saved.");
    EXPECT_EQ(alerts[1].title, "FATAL ERROR");
    EXPECT_EQ(alerts[1].message, "Out of pegs");
}

TEST(Product, OpeningAnAddressIsSettledByFocusOrTheWatchdog)
{
    struct Recorder : TestApp {
        void URLOpenFailed(const std::string& url) override
        {
            // Each outcome is stored before the base handler runs, so the test sees which one
            // settled the open.
            mOutcome = "failed " + url;
            TestApp::URLOpenFailed(url);
        }
        void URLOpenSucceeded(const std::string& url) override
        {
            mOutcome = "opened " + url;
            TestApp::URLOpenSucceeded(url);
        }
        std::string mOutcome;
    };
    struct Case {
        bool active;       // the browser never came to the front
        uint32_t stallAt;  // a 600 ms timer stall this many ms after the open, 0 for none
        const char* outcome;
        uint32_t settledAfter; // ms after the open, to the timer tick
    };
    // While the app stays active, the watchdog fails the open 12100 ms after it. Losing focus
    // reports it opened at 8100 ms. A 600 ms stall at 9000 ms moves the failure to 14700 ms.
    const Case cases[] = {
        {true, 0, "failed http://tides.example/", 12100},
        {false, 0, "opened http://tides.example/", 8100},
        {true, 9000, "failed http://tides.example/", 14700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        AppEnvironment env;
        Recorder app;
        app.mRunning = true;
        // The timer is driven by hand from a known last tick, and one tick 6000 ms later runs
        // before the open.
        app.mLastTimerTime = env.NowMillis();
        env.AdvanceMillis(6000);
        app.TimerHandler();
        ASSERT_TRUE(app.OpenURL("http://tides.example/"));
        // A second open while the first is pending still returns true, but the desktop records
        // only one opening.
        EXPECT_TRUE(app.OpenURL("http://tides.example/")); // already pending: not opened again
        uint32_t opened = env.NowMillis();
        app.mActive = c.active;
        // Ticks every 100 ms until the open settles. The 20000 ms cap ends the loop for a case
        // that never settles.
        while (app.mIsOpeningURL && env.NowMillis() - opened < 20000) {
            // The stall replaces one 100 ms step with a 600 ms step at the chosen moment.
            bool stall = c.stallAt && env.NowMillis() - opened == c.stallAt;
            env.AdvanceMillis(stall ? 600 : 100);
            app.TimerHandler();
        }
        EXPECT_EQ(app.mOutcome, c.outcome);
        EXPECT_EQ(env.NowMillis() - opened, c.settledAfter);
        EXPECT_EQ(env.mDesktop.GetOpenedURLs(), std::vector<std::string>{"http://tides.example/"});
    }
}

TEST(Product, AnOpenedAddressThatAsksForShutdownEndsTheRun)
{
    AppEnvironment env;
    TestApp app;
    // At update 2 the address is opened with the flag asking to end the run. The lost focus pushed
    // at update 4 settles the open, which shuts the app down and lets Start return.
    app.mOnUpdate = [&] {
        if (app.mUpdateCount == 2)
            app.OpenURL("http://tides.example/more", true);
        if (app.mUpdateCount == 4)
            Platform::GetEventQueue().Push(Platform::Event{Platform::EventType::LostFocus});
    };
    app.Init();
    app.Start();
    EXPECT_TRUE(app.mShutdown);
    EXPECT_TRUE(app.mURLOpenedForExit);
    EXPECT_FALSE(app.mIsOpeningURL);
}

TEST(Product, SpawningAnOpenerNeverTakesAnOptionOrAShell)
{
    // An argument starting with a dash, or an empty one, is refused before anything runs. So is a
    // program that cannot be found.
    EXPECT_FALSE(Platform::SpawnDetached("true", "--help"));
    EXPECT_FALSE(Platform::SpawnDetached("true", ""));
    EXPECT_FALSE(Platform::SpawnDetached("bramblewick-no-such-opener", "http://x/"));
    // With no shell, everything after the semicolon stays part of the one argument the program
    // receives. So the spawn succeeds and nothing else runs.
    EXPECT_TRUE(Platform::SpawnDetached("true", "http://x/; rm -rf /"));
}

TEST(Product, AWatchedOpenerAnswersWithHowItEnded)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* mProgram;
        const char* mArgument;
        bool mOpened;
    };
    // Each opener gets 100 ms. Exit status 0 means opened. Any other status, a missing program or
    // an option-like argument means not opened. sleep 1 is still running at the deadline and
    // counts as opened.
    const Case cases[] = {
        {"true", "/tmp", true},
        {"false", "/tmp", false},
        {"bramblewick-no-such-opener", "/tmp", false},
        {"true", "-x", false},
        // Still running when patience ends: an opener that stays with what it opened.
        {"sleep", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mProgram);
        EXPECT_EQ(Platform::SpawnAndWatch(c.mProgram, c.mArgument, 100ms), c.mOpened);
    }
}

TEST(Product, ClipboardHoldsTextUpToItsFirstNul)
{
    AppEnvironment env;
    TestApp app;
    EXPECT_EQ(app.GetClipboard(), "");
    // The byte 0xE9 comes back unchanged, so clipboard text is not re-encoded.
    app.CopyToClipboard("Tilly \xE9");
    EXPECT_EQ(app.GetClipboard(), "Tilly \xE9");
    // The explicit length 12 keeps the embedded NUL and what follows it; reading stops at the NUL.
    env.mDesktop.SetClipboardText(std::string("before\0after", 12));
    EXPECT_EQ(app.GetClipboard(), "before");
}

TEST(Product, FilesAreWrittenAtomicallyAndReadThroughThePacks)
{
    AppEnvironment env;
    TestApp app;
    // Backslashes in the written path act as separators, and the missing saves/deep folders are
    // created, as the read through the slash form shows.
    const std::string path = env.DataFolder() + "\\saves\\deep\\slot1.dat";
    const std::string disk = env.DataFolder() + "/saves/deep/slot1.dat";
    ASSERT_TRUE(app.WriteBytesToFile(path, "first", 5));
    EXPECT_EQ(TestSupport::ReadFile(disk), "first");
    EXPECT_TRUE(app.FileExists(disk));
    {
        // The 2-byte limit makes the 6-byte write fail. The old content survives, so the file is
        // replaced only by a complete write.
        TestSupport::FileSizeLimit limit(2);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(app.WriteBytesToFile(path, "second", 6));
    }
    EXPECT_EQ(TestSupport::ReadFile(disk), "first");

    Quib::Buffer buffer;
    // WriteLine ends the line with CR LF, as the read-back text shows.
    buffer.WriteLine("line");
    ASSERT_TRUE(app.WriteBufferToFile(disk, buffer));
    Quib::Buffer read;
    ASSERT_TRUE(app.ReadBufferFromFile(disk, &read));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.GetDataPtr()), read.GetDataLen()), "line\r\n");

    EXPECT_TRUE(app.EraseFile(disk));
    EXPECT_FALSE(app.FileExists(disk));
    EXPECT_FALSE(app.ReadBufferFromFile(disk, &read));
    EXPECT_FALSE(app.EraseFile(disk));
}

TEST(Product, MutingIsCountedAndReappliesBothVolumes)
{
    struct Recorder : TestApp {
        void SetMusicVolume(double volume) override
        {
            mApplied += Quib::StrFormat("m%.2f%s ", volume, IsMuted() ? "x" : "");
            TestApp::SetMusicVolume(volume);
        }
        void SetSfxVolume(double volume) override
        {
            mApplied += Quib::StrFormat("s%.2f%s ", volume, IsMuted() ? "x" : "");
            TestApp::SetSfxVolume(volume);
        }
        std::string mApplied;
    };
    struct Step {
        char op; // 'M' user mute, 'A' automatic mute, 'u' user unmute, 'a' automatic unmute
        int muteCount;
        int autoCount;
    };
    // Each step lists the counts expected after it. A user mute and an automatic mute both add to
    // mMuteCount, but only the automatic one adds to mAutoMuteCount. Unmuting at zero leaves both
    // counts at zero instead of going negative.
    const Step steps[] = {{'M', 1, 0}, {'A', 2, 1}, {'a', 1, 0}, {'u', 0, 0}, {'u', 0, 0}, {'a', 0, 0}};
    AppEnvironment env;
    Recorder app;
    for (const Step& step : steps) {
        if (step.op == 'M' || step.op == 'A')
            app.Mute(step.op == 'A');
        else
            app.Unmute(step.op == 'a');
        EXPECT_EQ(app.mMuteCount, step.muteCount) << step.op;
        EXPECT_EQ(app.mAutoMuteCount, step.autoCount) << step.op;
        EXPECT_EQ(app.IsMuted(), step.muteCount > 0);
    }
    app.mApplied.clear();
    // Muting reapplies both stored volumes, 0.85, with the muted flag set. A volume set while
    // muted is applied muted and stored. Unmuting reapplies both unmuted, with music at the new
    // 0.50.
    app.Mute(false);
    app.SetMusicVolume(0.5);
    app.Unmute(false);
    EXPECT_EQ(app.mApplied, "m0.85x s0.85x m0.50x m0.50 s0.85 ");
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.85);
}

TEST(Product, TheApplicationFillsTheRasteriserTableAndDrawsATriangleThroughIt)
{
    using namespace Quib;
    // The table is cleared first, so the loop below shows that constructing the app, before Init,
    // fills every entry.
    std::fill(std::begin(gDrawTriFunc), std::end(gDrawTriFunc), nullptr);
    AppEnvironment env;
    TestApp app;
    for (int i = 0; i < kDrawTriFuncCount; ++i)
        EXPECT_NE(gDrawTriFunc[i], nullptr) << i;
    // Init refills an entry cleared after construction with the expected triangle routine.
    gDrawTriFunc[25] = nullptr;
    app.Init();
    EXPECT_EQ(gDrawTriFunc[25], &DrawTriangle_8888_TEX1_TALPHA1_MOD0_GLOB0_BLEND1);

    uint32_t pixels[16 * 16] = {};
    // A right triangle over the upper-left half of the 16 x 16 buffer. Pixel (1,1) lies inside and
    // takes the vertex colour; pixel (15,15) lies outside and stays 0.
    const SWHelper::XYZStruct triangle[] = {
        {0, 0, 0, 0, 0xFFFF0000}, {16, 0, 0, 0, 0xFFFF0000}, {0, 16, 0, 0, 0xFFFF0000}};
    SWHelper::SWDiffuse white{255, 255, 255, 255};
    SWHelper::SWDrawShape(triangle, 3, nullptr, white, 0, {0, 0, 16, 16}, pixels, 16 * 4, 0x8888, false, true);
    EXPECT_EQ(pixels[1 * 16 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[15 * 16 + 15], 0u);
}

TEST(Product, TheLowerLibrariesReachTheApplication)
{
    AppEnvironment env;
    env.WriteDataFile("fonts/bad.txt", "Bogus 1;");
    {
        TestApp app;
        // Constructing the app registers it as the graphics host the lower libraries call back
        // into.
        EXPECT_EQ(Quib::GetGraphicsHost(), static_cast<Quib::GraphicsHost*>(&app));
        app.Init();
        app.RunUpdates(3);
        EXPECT_EQ(Quib::GetUpdateCount(), 3);

        Quib::FontData font;
        // The font loader reports its parse error through the app, which shows it as a FATAL ERROR
        // alert.
        font.Load(&app, env.DataFolder() + "/fonts/bad.txt");
        auto alerts = env.mDesktop.GetAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "FATAL ERROR");
        EXPECT_NE(alerts[0].message.find("Unknown Command"), std::string::npos);

        bool isNew = false;
        // A name not yet shared creates a new image, reported through isNew, and the reference
        // holds a memory image.
        Quib::SharedImageRef glyphs = app.GetSharedImage("!glyphs", "", &isNew);
        EXPECT_TRUE(isNew);
        EXPECT_NE(static_cast<Quib::MemoryImage*>(glyphs), nullptr);
    }
    // Destroying the app removes the update count but leaves a graphics host registered.
    EXPECT_FALSE(Quib::HasUpdateCount());
    EXPECT_NE(Quib::GetGraphicsHost(), nullptr);
}
