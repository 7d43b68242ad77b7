// A fever shot on level 1-2 drawn by the game on a real SDL window under
// Xvfb with Mesa, through OpenGL and in software: the ball's rainbow trail,
// its glimmers, steered sparks and flames only ever add light, in both
// ways of drawing, and about as much in each. The frames with the trail and
// without it land in the artefacts folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "XvfbFixture.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"

namespace {

constexpr const char* kLevelPath = "levels/shell_spiral.dat";
constexpr int32_t kAfterFadeIn = 1000;
constexpr int kTrailUpdates = 60;

class FeverShotXvfb : public XvfbFixture::WindowTest<> {
protected:
    // The frame as the window shows it once the application has drawn it
    // in the mode asked for.
    static FrameCompare::Frame Present(Quib::BramblewickApp& app, bool accelerated)
    {
        app.SwitchScreenMode(true, accelerated, true);
        EXPECT_EQ(Quib::DDImage::Check3D(app.mWidgetManager->mScreenImage), accelerated);
        return XvfbFixture::Present(app);
    }

    struct Light {
        size_t mDarkened = 0;  // pixels the trail made darker in some channel
        double mAdded = 0;     // the channel values it added, all together
    };

    // What the trail did to the frame without it.
    static Light Compare(const FrameCompare::Frame& trail, const FrameCompare::Frame& bare)
    {
        Light light;
        EXPECT_EQ(trail.pixels.size(), bare.pixels.size());
        for (size_t i = 0; i < trail.pixels.size() && i < bare.pixels.size(); ++i) {
            bool darker = false;
            for (int shift : {16, 8, 0}) {
                const int d = int(trail.pixels[i] >> shift & 0xFF) - int(bare.pixels[i] >> shift & 0xFF);
                darker |= d < -2;
                light.mAdded += d > 0 ? d : 0;
            }
            light.mDarkened += darker ? 1 : 0;
        }
        return light;
    }
};

TEST_F(FeverShotXvfb, AFeverTrailAddsLightInSoftwareAsThroughOpenGL)
{
    Driver::GameDriver game;
    ASSERT_NE(game.mApp.mWindow, nullptr);
    ASSERT_TRUE(game.mApp.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    Quib::Board& board = game.MakeBoard();
    ASSERT_TRUE(board.LoadLevel2(kLevelPath));
    Quib::LogicMgr& logic = *board.mLogicMgr;
    // Every peg shown at once, as a click during the level's introduction does.
    logic.SpeedTransition();
    board.mUpdateCnt = kAfterFadeIn;
    // The shot is played in software, where the trail's marks live as long
    // as software drawing gives them.
    game.mApp.SwitchScreenMode(true, false, true);
    logic.SetState(Quib::LOGIC_SHOT);
    logic.mBallsLeft[0] = 5;
    Driver::AddBall(board, 120, 60, 3, 1);
    logic.DoFever();
    game.Step(kTrailUpdates);
    std::vector<Quib::Effect*> sparks;
    board.mEffectMgr->GetEffectsByType(sparks, Quib::EFFECT_FEVER_SPARK);
    ASSERT_GT(sparks.size(), 50u) << "the ball leaves a trail of sparks";
    // The fever's big letters would hide most of the trail.
    board.mEffectMgr->EraseAllOfType(Quib::EFFECT_EXTREME_FEVER);

    const FrameCompare::Frame gl = Present(game.mApp, true);
    const FrameCompare::Frame software = Present(game.mApp, false);
    for (Quib::EffectType kind : {Quib::EFFECT_FEVER_TRAIL, Quib::EFFECT_FEVER_SPARK, Quib::EFFECT_FEVER_BALL_FLAMES})
        board.mEffectMgr->EraseAllOfType(kind);
    const FrameCompare::Frame glBare = Present(game.mApp, true);
    const FrameCompare::Frame softwareBare = Present(game.mApp, false);
    FrameCompare::Save(gl, "fever-shot-opengl");
    FrameCompare::Save(software, "fever-shot-software");
    FrameCompare::Save(glBare, "fever-shot-opengl-bare");
    FrameCompare::Save(softwareBare, "fever-shot-software-bare");
    ASSERT_EQ(gl.width, 800);
    ASSERT_EQ(software.width, 800);

    const Light throughGL = Compare(gl, glBare);
    const Light inSoftware = Compare(software, softwareBare);
    EXPECT_EQ(throughGL.mDarkened, 0u) << "pixels the trail darkened through OpenGL";
    EXPECT_EQ(inSoftware.mDarkened, 0u) << "pixels the trail darkened in software";
    EXPECT_GT(throughGL.mAdded, 0);
    EXPECT_GT(inSoftware.mAdded, throughGL.mAdded / 2) << "through OpenGL the trail adds " << throughGL.mAdded;
    EXPECT_LT(inSoftware.mAdded, throughGL.mAdded * 2) << "through OpenGL the trail adds " << throughGL.mAdded;
}

} // namespace
