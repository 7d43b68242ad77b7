#pragma once
// The speech bubble under test: its thirteen pieces bound as solid images of
// thirteen sizes and colours, a block font, and a headless application whose
// sound manager writes down what is played.
#include <gtest/gtest.h>

#include <memory>

#include "AppTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"
#include "support/RecordingSound.h"

namespace FrontendTest {

using Piece = Quib::SpeechBubble::EPiece;

struct Size {
    int mWidth;
    int mHeight;
};

// By piece (BR, BL, B, TL, T, TR, L, R, C, BP, LP, RP, TP). No two widths or
// heights are alike, so a formula that takes one piece for another lands
// somewhere else. The arrows are at least 23 pixels across and the corners
// tall enough for every arrow to fit into the image, also on a bubble
// without a middle row.
constexpr Size kPieceSizes[Quib::SpeechBubble::PIECE_COUNT] = {
    {23, 28}, {21, 15}, {6, 14}, {20, 18}, {5, 16}, {22, 19}, {17, 4},
    {19, 5},  {30, 3},  {27, 25}, {28, 26}, {29, 27}, {25, 24},
};

constexpr uint32_t kGround = 0xFF000000;
constexpr uint32_t kTextColor = 0xFF0A0B0C;
constexpr int kShowSound = 42;

class BubbleTest : public ::testing::Test {
protected:
    BubbleTest()
    {
        mSounds = new TestSupport::RecordingSoundManager();
        mApp.mSoundManager = mSounds; // the application owns it
        using namespace Quib;
        Image** globals[] = {&IMAGE_TROPHY_SPEECH_BR, &IMAGE_TROPHY_SPEECH_BL, &IMAGE_TROPHY_SPEECH_B,
                             &IMAGE_TROPHY_SPEECH_TL, &IMAGE_TROPHY_SPEECH_T,  &IMAGE_TROPHY_SPEECH_TR,
                             &IMAGE_TROPHY_SPEECH_L,  &IMAGE_TROPHY_SPEECH_R,  &IMAGE_TROPHY_SPEECH_C,
                             &IMAGE_TROPHY_SPEECH_BP, &IMAGE_TROPHY_SPEECH_LP, &IMAGE_TROPHY_SPEECH_RP,
                             &IMAGE_TROPHY_SPEECH_TP};
        for (int piece = 0; piece < SpeechBubble::PIECE_COUNT; ++piece)
            mColors[piece] =
                mImages.BindSolid(*globals[piece], kPieceSizes[piece].mWidth, kPieceSizes[piece].mHeight);
        ClearCanvas();
    }

    // A bubble without text whose middle area is width x height.
    std::unique_ptr<Quib::SpeechBubble> MakeBubble(int width, int height)
    {
        auto bubble = std::make_unique<Quib::SpeechBubble>();
        bubble->mMinWidth = width;
        bubble->mMinHeight = height;
        bubble->refreshTextBounds();
        return bubble;
    }

    // Shows the bubble and updates it until it is fully shown.
    void ShowFully(Quib::SpeechBubble& bubble)
    {
        bubble.Show(0);
        for (int i = 0; i < 1000 && bubble.mState != Quib::SpeechBubble::STATE_SHOWN; ++i)
            bubble.Update();
        ASSERT_EQ(bubble.mState, Quib::SpeechBubble::STATE_SHOWN);
    }

    void ClearCanvas() { mCanvas = TestSupport::SolidImage(kCanvasSize, kCanvasSize, kGround); }
    void DrawOnCanvas(Quib::SpeechBubble& bubble)
    {
        Quib::Graphics g(mCanvas.get());
        bubble.Draw(&g, 0, 0);
    }
    Quib::TRect<int> CanvasBoundsOf(Piece piece) { return TestSupport::BoundsOf(*mCanvas, mColors[piece]); }

    static constexpr int kCanvasSize = 300;

    AppTest::AppEnvironment mEnv;
    AppTest::TestApp mApp;
    TestSupport::RecordingSoundManager* mSounds;
    TestSupport::StandInImages mImages;
    uint32_t mColors[Quib::SpeechBubble::PIECE_COUNT] = {};
    TestSupport::BlockFont mFont;
    std::unique_ptr<Quib::MemoryImage> mCanvas;
};

} // namespace FrontendTest
