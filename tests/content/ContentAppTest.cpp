// The generated set as the game meets it: a headless application reads its
// properties, opens main.pak beside the loose folder, parses the manifest
// and loads and binds every group through its own resource manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ContentTestSupport.h"
#include "framework/app/QuibApp.h"
#include "framework/resources/ResourceManager.h"
#include "game/res/Res.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "support/TempDir.h"

namespace {

using Platform::ScopedEnv;

// Sets the settings key and the 800 by 600 screen in the constructor, before the test calls Init.
class HeadlessApp : public Quib::QuibApp {
public:
    HeadlessApp()
    {
        mRegKey = "Bramblewick";
        mWidth = 800;
        mHeight = 600;
    }
};

TEST(ContentAppTest, AHeadlessApplicationLoadsAndBindsEveryGroup)
{
    TestSupport::TempDir home;
    // Settings and user data go to the temporary folder, and the game data comes from the
    // generated set.
    ScopedEnv config("XDG_CONFIG_HOME", home.File("config"));
    ScopedEnv user("XDG_DATA_HOME", home.File("user"));
    ScopedEnv data("BRAMBLEWICK_DATA", CONTENT_DATA_DIR);
    Platform::VirtualClock clock(1000000000ull);
    Platform::HeadlessDesktop desktop;
    Platform::SetClock(&clock);
    Platform::SetDesktop(&desktop);
    // The working directory is saved here and restored afterwards, so later tests start from the
    // same place.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    {
        HeadlessApp app;
        app.Init();
        app.LoadResourceManifest();
        ASSERT_FALSE(app.mResourceManager->HadError()) << app.mResourceManager->GetErrorText();
        // Each group is loaded and then bound to its globals, in the order ContentTest gives; a
        // failure shows the manager's error text.
        for (const std::string& group : ContentTest::GroupsInLoadOrder()) {
            EXPECT_TRUE(app.mResourceManager->LoadResources(group)) << app.mResourceManager->GetErrorText();
            EXPECT_TRUE(Quib::ExtractResourcesByName(app.mResourceManager, group.c_str()))
                << app.mResourceManager->GetErrorText();
        }
        // Spot-checks one image, one font and one sound bound from different groups.
        EXPECT_NE(Quib::IMAGE_LOAD_LOGO, nullptr);
        EXPECT_NE(Quib::FONT_BUTTON, nullptr);
        EXPECT_GE(Quib::SOUND_TROPHY_CURTAINS, 0);
        EXPECT_TRUE(desktop.GetAlerts().empty()) << desktop.GetAlerts().front().message;
        app.Shutdown();
    }
    EXPECT_EQ(chdir(cwd), 0);
    // Unsets the desktop and then the clock, the reverse of the order they were set.
    Platform::SetDesktop(nullptr);
    Platform::SetClock(nullptr);
}

} // namespace
