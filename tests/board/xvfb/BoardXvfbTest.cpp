// The game on a real SDL window under Xvfb with Mesa: a board holding a
// crowded level drawn by the application through OpenGL and in software,
// read back from the presented frame, written as screenshots and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "DenseBoard.h"
#include "GameDriver.h"
#include "XvfbFixture.h"
#include "core/MTRand.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"

namespace {

constexpr int kUpdatesBeforeFrame = 30;
constexpr size_t kBallsInFlight = 5;

class BoardXvfb : public XvfbFixture::WindowTest<> {
protected:
    // The frame as the window shows it once the application has drawn it
    // in the mode asked for.
    static FrameCompare::Frame Present(Quib::BramblewickApp& app, bool accelerated)
    {
        app.SwitchScreenMode(true, accelerated, true);
        EXPECT_EQ(app.Is3DAccelerated(), accelerated);
        EXPECT_EQ(Quib::DDImage::Check3D(app.mWidgetManager->mScreenImage), accelerated);
        return XvfbFixture::Present(app);
    }
};

TEST_F(BoardXvfb, ACrowdedLevelLooksAlikeThroughOpenGLAndInSoftware)
{
    Driver::GameDriver game;
    ASSERT_NE(game.mApp.mWindow, nullptr);
    ASSERT_TRUE(game.mApp.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    Quib::Board& board = game.MakeBoard();
    ASSERT_TRUE(DenseBoard::Build(board));
    Quib::MTRand random(7);
    for (int update = 0; update < kUpdatesBeforeFrame; ++update) {
        DenseBoard::KeepBalls(board, kBallsInFlight, random);
        game.Step();
    }

    const FrameCompare::Frame gl = Present(game.mApp, true);
    const FrameCompare::Frame software = Present(game.mApp, false);
    FrameCompare::Save(gl, "board-opengl");
    FrameCompare::Save(software, "board-software");
    ASSERT_EQ(gl.width, 800);
    ASSERT_EQ(gl.height, 600);
    // Alike on average; the pixels that differ by much lie along the edges
    // of the hundreds of curved bricks, turned polygons and pegs, which the
    // renderer filters at pixel centres and software samples from pixel
    // corners. Measured: a mean channel difference of 1.6, and 0.73 % of
    // the pixels off by more than 48.
    double total = 0;
    size_t farOff = 0;
    for (size_t i = 0; i < gl.pixels.size(); ++i) {
        int worst = 0;
        for (int shift : {16, 8, 0}) {
            const int d = std::abs(int(gl.pixels[i] >> shift & 0xFF) - int(software.pixels[i] >> shift & 0xFF));
            total += d;
            worst = std::max(worst, d);
        }
        farOff += worst > 48 ? 1 : 0;
    }
    EXPECT_LT(total / (3.0 * double(gl.pixels.size())), 2.0) << "mean channel difference";
    EXPECT_LT(double(farOff) / double(gl.pixels.size()), 0.01) << farOff << " pixels differ by more than 48";
}

} // namespace
