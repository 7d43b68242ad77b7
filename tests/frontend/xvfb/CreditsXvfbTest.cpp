// The credits screen in the game on a real SDL window under Xvfb with Mesa:
// the credits phase, with a page on the display and ticker tape falling, is
// presented through OpenGL and in software, read back, written as
// screenshots and compared.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "game/screens/CreditsScreen.h"

namespace {

// Well into the credits phase: the fifth page, the game's own, is on the
// display.
constexpr int kCreditsUpdates = 2400;

class CreditsXvfb : public FrontendXvfb::XvfbScreenTest {};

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
