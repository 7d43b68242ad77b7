// The credits screen in the game on a real SDL window under Xvfb with Mesa:
// the credits phase, with a page on the display and ticker tape falling, is
// presented through OpenGL and in software, read back, written as
// screenshots and compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "FrameCompare.h"
#include "GameDriver.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/CreditsScreen.h"

namespace {

// Well into the credits phase: the fourth page is on the display.
constexpr int kCreditsUpdates = 1900;

FrameCompare::Frame Present(Quib::BramblewickApp& app)
{
    FrameCompare::Frame frame;
    // Twice: the first present after a switch may still show the old mode.
    for (int pass = 0; pass < 2; ++pass) {
        app.mWidgetManager->MarkAllDirty();
        app.mWidgetManager->DrawScreen();
        app.mDDInterface->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
        app.Redraw(nullptr);
    }
    return frame;
}

class CreditsXvfb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept loaded so that the leak suppressions recognise their allocations.
        for (const char* library : {"libdbus-1.so.3", "libGLX_mesa.so.0", BW_DRI_DIR "/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
    void SetUp() override
    {
        if (std::getenv("BRAMBLEWICK_XVFB_MISSING"))
            GTEST_SKIP() << "Xvfb is not installed: the OpenGL screenshot test needs it";
        setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
    }
};

TEST_F(CreditsXvfb, TheCreditsPhaseLooksAlikeThroughOpenGLAndInSoftware)
{
    Driver::GameDriver game({"Dialog", "LoadingThread", "Credits", "Trophy"});
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_NE(app.mDDInterface, nullptr) << "no display on the X server";
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    app.ShowCreditsScreen(Quib::TROPHY_ADVENTURE, 2, true);
    game.Step(kCreditsUpdates);
    ASSERT_NE(app.mCreditsScreen, nullptr);
    ASSERT_FALSE(app.mCreditsScreen->mScroller.mActiveActions.empty());
    ASSERT_FALSE(app.mCreditsScreen->mParticles.empty());

    const FrameCompare::Frame accelerated = Present(app);
    FrameCompare::Save(accelerated, "credits-opengl");
    app.SwitchScreenMode(true, false, true);
    ASSERT_FALSE(app.Is3DAccelerated());
    const FrameCompare::Frame software = Present(app);
    FrameCompare::Save(software, "credits-software");
    FrameCompare::ExpectAlike(accelerated, software);
}

} // namespace
