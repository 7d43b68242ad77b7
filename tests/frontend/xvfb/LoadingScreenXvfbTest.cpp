// The loading screen of the game on the generated content, in a real SDL
// window under Xvfb with Mesa: the live scene through OpenGL (acceleration
// forced on) and the pre-rendered night in software, each read back from the
// presented frame and written as a screenshot.
#include <gtest/gtest.h>


#include <cstdlib>
#include <string>

#include "XvfbFixture.h"
#include "GameAppTestSupport.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/LoadTimer.h"
#include "game/screens/LoadingScreen.h"
#include "support/TempDir.h"

namespace {

using Quib::LoadingScreen;

// Resources loaded by then in a load that is still going on.
constexpr int kResourcesLoaded = 300;
// Frames drawn before the one that is kept, as a running game draws them.
constexpr int kDrawnUpdates = 60;

struct SceneCase {
    const char* mName;
    bool mAccelerated;
    int mUpdate;
    int mPhase;
};

class LoadingScreenXvfb : public ::testing::TestWithParam<SceneCase> {
protected:
    static void SetUpTestSuite() { XvfbFixture::KeepGlLibrariesLoaded(); }

    void SetUp() override
    {
        if (XvfbFixture::IsXvfbMissing())
            GTEST_SKIP() << "Xvfb is not installed: the window tests need it";
        setenv("BRAMBLEWICK_ACCELERATION", GetParam().mAccelerated ? "on" : "off", 1);
        setenv("XDG_CONFIG_HOME", (mRoot.Path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot.Path() + "/user").c_str(), 1);
        setenv("BRAMBLEWICK_DATA", CONTENT_DATA_DIR, 1);
    }

    TestSupport::TempDir mRoot;
};

using XvfbFixture::Present;

int Brightness(uint32_t pixel)
{
    return int((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}

TEST_P(LoadingScreenXvfb, DrawsTheSceneIntoTheWindow)
{
    const SceneCase& scene = GetParam();
    GameAppTest::TestGameApp app;
    app.Init();
    ASSERT_NE(app.mWindow, nullptr);
    ASSERT_EQ(app.Is3DAccelerated(), scene.mAccelerated);
    app.LoadingThreadProc();
    ASSERT_FALSE(app.mCloseRequest.load()) << "the generated content failed to load";
    // The screen shows a load that is two thirds done.
    app.mCompletedLoadingThreadTasks = kResourcesLoaded;
    app.mGameMusic.mLevelMusicPending = false;
    srandom(7);

    LoadingScreen* screen = app.mLoadingScreen;
    ASSERT_NE(screen, nullptr);
    while (screen->mUpdateCount < scene.mUpdate) {
        app.UpdateFrames();
        if (screen->mUpdateCount > scene.mUpdate - kDrawnUpdates)
            Present(app);
    }
    ASSERT_EQ(screen->mPhase, scene.mPhase);
    FrameCompare::Frame frame = Present(app);
    FrameCompare::Save(frame, std::string("loading-screen-") + scene.mName);

    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    // Lights up to the table's share of the row, none beyond.
    const int lit = int(25 * Quib::GetLoadTime(kResourcesLoaded));
    EXPECT_EQ(screen->mLitLights, lit);
    EXPECT_GT(Brightness(frame.At(287 + 9 * (lit - 2) + 4, 514)), 200) << "a lit light";
    EXPECT_LT(Brightness(frame.At(287 + 9 * (lit + 2) + 4, 514)), 200) << "a dark light";
    // The night sky above the hills is neither black nor white.
    const int sky = Brightness(frame.At(60, 60));
    EXPECT_GT(sky, 20);
    EXPECT_LT(sky, 600);
}

INSTANTIATE_TEST_SUITE_P(Phases, LoadingScreenXvfb,
                         ::testing::Values(SceneCase{"phase4-opengl", true, 1330, LoadingScreen::PHASE_LIVE},
                                           SceneCase{"phase9-software", false, 1200, LoadingScreen::PHASE_MOON},
                                           // The title with its trademark sign faded in.
                                           SceneCase{"title-opengl", true, 1460, LoadingScreen::PHASE_LIVE},
                                           SceneCase{"title-software", false, 1460, LoadingScreen::PHASE_GLOW}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.mAccelerated ? "Accelerated" : "Software") +
                                    std::to_string(info.param.mUpdate);
                         });

} // namespace
