// The kinds through OpenGL on a real SDL window under Xvfb with Mesa: every
// kind, the large animations included, switches its modes off and shows or
// draws nothing as its rules say when the destination is the renderer, a
// fever star is scaled to its size, and a field of every kind and a fever
// finale are drawn through OpenGL and in software, both written as
// screenshots.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DisplayTestSupport.h"
#include "EffectDrawTestSupport.h"
#include "EffectScene.h"
#include "KindCases.h"
#include "XvfbFixture.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/Window.h"

namespace {

using namespace Quib;
using EffectDrawTest::KindCase;
using EffectDrawTest::KindCases;
using EffectDrawTest::LargeKindCase;
using EffectDrawTest::LargeKindCases;

// Each kind of the table gets a 100-pixel square cell, eight to a row, so a row fills the
// 800-pixel screen. The six rows asserted below fill the 600-pixel height.
constexpr int kCell = 100;
constexpr int kColumns = 8;
// A large animation gets a tile of its own, clipped, the size of the
// software tests' canvas.
constexpr int kTileWidth = 160;
// Five 160-pixel tiles fill the 800-pixel width, and the four rows asserted below make 600 pixels.
// Tile 7, for example, has its top-left corner at (320, 150).
constexpr int kTileHeight = 150;
constexpr int kTileColumns = 5;

// The drawing context learns from the application whether the screen draws
// through the renderer; the display's own answer stands in for it.
class EffectHost : public DisplayTest::DisplayGraphicsHost {
public:
    // The answer comes from the screen image itself, so an effect sees the renderer exactly when
    // the display was initialised accelerated. Before a display is attached there is no
    // acceleration at all.
    bool DrawsToRenderer(const Image* image) override { return DDImage::Check3D(image); }
    bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
};

// Draws three values from a copy of the shared generator, so the real one does not advance. Two
// equal results taken around a draw mean the draw took no numbers from it.
std::array<uint32_t, 3> GeneratorState()
{
    MTRand copy = gCommonMTRand;
    return {copy.Next(), copy.Next(), copy.Next()};
}

// Centre of a cell. Cell 11 sits in column 3, giving 50 + 300 = 350.
float CellX(int cell)
{
    return float(kCell / 2 + kCell * (cell % kColumns));
}

// Cell 11 sits in row 1, giving 50 + 100 = 150.
float CellY(int cell)
{
    return float(kCell / 2 + kCell * (cell / kColumns));
}

class EffectXvfb : public XvfbFixture::WindowTest<> {
protected:
    // The base set-up may skip the test when there is no X server, and then nothing here may run.
    // The fixed seeds and the reset statics make every run draw the same frames. The board gets
    // the manager before it is installed as the board services.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        mWindow = Platform::CreateAppWindow("Bramblewick Tides effects", 0, 0, 800, 600);
        ASSERT_TRUE(mWindow) << "no window on the X server";
        mWindow->Show();
        mHost.mTest3D = true;
        mDisplay = std::make_unique<DDInterface>(&mImages, &mHost);
        mImages.mDisplay = mDisplay.get();
        ResetPlayfieldStatics();
        SRand(4242);
        srandom(7);
        mBoard.mEffectMgr = &mMgr;
        SetBoardServices(&mBoard);
    }
    // Uninstalls the board services and the star source first, so later tests reach none of this
    // fixture's members. The display is cut loose from the host before it is destroyed, and the
    // window goes last.
    void TearDown() override
    {
        SetBoardServices(nullptr);
        SetFeverStarSource(nullptr);
        mMgr.Clear();
        mImages.mDisplay = nullptr;
        mDisplay.reset();
        mWindow.reset();
    }

    // The frame the drawing makes, drawn on a black screen.
    FrameCompare::Frame DrawAndCapture(bool accelerated, const std::function<void(Graphics&)>& draw)
    {
        // The mode is chosen before Init, and Init is expected to keep it.
        mDisplay->mIs3D = accelerated;
        EXPECT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK) << mDisplay->mErrorText;
        EXPECT_EQ(mDisplay->mIs3D, accelerated);
        FrameCompare::Frame frame;
        // Twice: the first present of a new context may still show the old one.
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass starts from a fresh context on the screen image and a black screen. The
            // capture is armed before Redraw presents, so the second pass's frame replaces the
            // first's.
            Graphics g(mDisplay->GetScreenImage());
            EXPECT_EQ(g.mIs3D, accelerated);
            g.SetColor(Color::Black);
            g.FillRect(0, 0, 800, 600);
            draw(g);
            mDisplay->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
            EXPECT_TRUE(mDisplay->Redraw(nullptr));
        }
        return frame;
    }

    // Clears the board's objects, balls and bucket, so that what one kind's set-up added cannot
    // reach the next kind. The effect is centred in its cell, and the update count places it in
    // its life. Images the set-up makes are handed to mStandIns to keep alive.
    Effect CaseEffect(const KindCase& kind, int cell, int32_t counter)
    {
        mBoard.mObjects.clear();
        mBoard.mBalls.clear();
        mBoard.mBucket = nullptr;
        Effect effect;
        effect.mType = kind.mType;
        effect.mX = CellX(cell);
        effect.mY = CellY(cell);
        effect.mUpdateCnt = counter;
        effect.mLife = EffectDrawTest::kCaseLife;
        EffectDrawTest::KindSetting setting{mBoard, [this](std::unique_ptr<MemoryImage> image) {
                                                return mStandIns.Keep(std::move(image));
                                            }};
        kind.mSetUp(effect, setting);
        return effect;
    }

    // Same as CaseEffect, but the position is tile-relative: x is 80 and y is 80. The caller draws
    // it through a context translated to the tile.
    Effect LargeCaseEffect(const LargeKindCase& kind)
    {
        mBoard.mObjects.clear();
        mBoard.mBalls.clear();
        mBoard.mBucket = nullptr;
        Effect effect;
        effect.mType = kind.mType;
        effect.mX = float(kTileWidth / 2);
        effect.mY = 80;
        effect.mUpdateCnt = kind.mCounter;
        effect.mLife = EffectDrawTest::kCaseLife;
        EffectDrawTest::KindSetting setting{mBoard, [this](std::unique_ptr<MemoryImage> image) {
                                                return mStandIns.Keep(std::move(image));
                                            }};
        kind.mSetUp(effect, setting);
        return effect;
    }

    // Whether anything but the black ground shows in the rectangle.
    static bool Shows(const FrameCompare::Frame& frame, int left, int top, int width, int height)
    {
        // Masks off the top byte, so only the colour channels count against the black ground.
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if ((frame.At(x, y) & 0xFFFFFF) != 0)
                    return true;
        return false;
    }
    static bool CellShows(const FrameCompare::Frame& frame, int cell)
    {
        // Cell 9 covers x 100 to 199 and y 100 to 199.
        return Shows(frame, kCell * (cell % kColumns), kCell * (cell / kColumns), kCell, kCell);
    }
    static bool TileShows(const FrameCompare::Frame& frame, int tile)
    {
        return Shows(frame, kTileWidth * (tile % kTileColumns), kTileHeight * (tile / kTileColumns), kTileWidth,
                     kTileHeight);
    }

    // mImages points at mDisplay once SetUp has run, and TearDown clears that pointer before the
    // display goes.
    DisplayTest::FakeDisplayHost mHost;
    EffectHost mImages;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<DDInterface> mDisplay;
    TestSupport::StandInImages mStandIns;
    EffectDrawTest::StandInStars mStars;
    EffectMgr mMgr;
    TestSupport::StandInBoard mBoard;
};

// Each kind is drawn at counters 0, kShownCounter and 45. At every counter the draw must restore
// the normal mode, leave colourising off and take nothing from the generator. Only the frame at
// kShownCounter is checked for which cells show.
TEST_F(EffectXvfb, EveryKindThroughOpenGLTurnsItsModesOffLeavesTheGeneratorAndShowsAsItsRulesSay)
{
    EffectDrawTest::BindEffectPictures(mStandIns);
    SetFeverStarSource(&mStars);
    // More kinds than six rows of eight would run off the 600-pixel screen.
    ASSERT_LE(KindCases().size(), size_t(kColumns * 6));
    for (int32_t counter : {0, EffectDrawTest::kShownCounter, 45}) {
        const FrameCompare::Frame frame = DrawAndCapture(true, [&](Graphics& g) {
            int cell = 0;
            for (const KindCase& kind : KindCases()) {
                Effect effect = CaseEffect(kind, cell++, counter);
                const auto generator = GeneratorState();
                effect.Draw(&g);
                EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL) << kind.mName << " at " << counter;
                EXPECT_FALSE(g.GetColorizeImages()) << kind.mName << " at " << counter;
                EXPECT_EQ(GeneratorState(), generator) << kind.mName << " at " << counter;
            }
        });
        // The capture must have filled a full-width frame before CellShows indexes into it.
        ASSERT_EQ(frame.width, 800);
        if (counter != EffectDrawTest::kShownCounter)
            continue;
        int cell = 0;
        for (const KindCase& kind : KindCases())
            EXPECT_EQ(CellShows(frame, cell++), kind.mShownIn3D) << kind.mName;
    }
}

TEST_F(EffectXvfb, EveryLargeKindThroughOpenGLTurnsItsModesOffLeavesTheGeneratorAndShowsAsItsRulesSay)
{
    EffectDrawTest::BindEffectPictures(mStandIns);
    ASSERT_LE(LargeKindCases().size(), size_t(kTileColumns * 4));
    const FrameCompare::Frame frame = DrawAndCapture(true, [&](Graphics& g) {
        int tile = 0;
        for (const LargeKindCase& kind : LargeKindCases()) {
            Effect effect = LargeCaseEffect(kind);
            // A copy of the context, clipped and translated to the tile, keeps a large animation
            // from spilling into its neighbours.
            Graphics inTile(g);
            const int left = kTileWidth * (tile % kTileColumns);
            const int top = kTileHeight * (tile / kTileColumns);
            inTile.ClipRect(left, top, kTileWidth, kTileHeight);
            inTile.Translate(left, top);
            const auto generator = GeneratorState();
            effect.Draw(&inTile);
            EXPECT_EQ(inTile.GetDrawMode(), DRAW_NORMAL) << kind.mName;
            EXPECT_FALSE(inTile.GetColorizeImages()) << kind.mName;
            EXPECT_EQ(GeneratorState(), generator) << kind.mName;
            ++tile;
        }
    });
    FrameCompare::Save(frame, "large-effects-opengl");
    int tile = 0;
    for (const LargeKindCase& kind : LargeKindCases())
        EXPECT_EQ(TileShows(frame, tile++), kind.mShownIn3D) << kind.mName;
}

TEST_F(EffectXvfb, ThroughOpenGLNothingIsDrawnWhereTheRulesSaySo)
{
    EffectDrawTest::BindEffectPictures(mStandIns);
    const FrameCompare::Frame frame = DrawAndCapture(true, [&](Graphics& g) {
        // Falls back to the first kind when no name matches.
        auto find = [](const std::string& name) -> const KindCase& {
            for (const KindCase& kind : KindCases())
                if (name == kind.mName)
                    return kind;
            return KindCases().front();
        };
        // A flame at its 20th tick leaves even an additive, tinted context alone.
        Effect flame = CaseEffect(find("fever ball flames"), 0, 20);
        g.SetDrawMode(DRAW_ADDITIVE);
        g.SetColorizeImages(true);
        flame.Draw(&g);
        EXPECT_EQ(g.GetDrawMode(), DRAW_ADDITIVE);
        EXPECT_TRUE(g.GetColorizeImages());
        g.SetDrawMode(DRAW_NORMAL);
        g.SetColorizeImages(false);
        // The same flame at its 7th tick shows.
        CaseEffect(find("fever ball flames"), 1, 7).Draw(&g);
        CaseEffect(find("fireball fire"), 2, 32).Draw(&g);
        // With mObj1 cleared the glow has no bucket to follow.
        Effect glow = CaseEffect(find("catcher glow"), 3, 7);
        glow.mObj1 = nullptr;
        glow.Draw(&g);
        // In its start delay the manager passes it by.
        Effect* delayed = mMgr.AddEffect(EFFECT_STREAK, CellX(4), CellY(4), 0);
        delayed->mUpdateCnt = -5;
        mMgr.Draw(&g, 0);
    });
    EXPECT_FALSE(CellShows(frame, 0)) << "a fever-ball flame at its 20th tick";
    EXPECT_TRUE(CellShows(frame, 1)) << "a fever-ball flame at its 7th tick";
    EXPECT_FALSE(CellShows(frame, 2)) << "fireball fire past its rows";
    EXPECT_FALSE(CellShows(frame, 3)) << "a catcher glow without its bucket";
    EXPECT_FALSE(CellShows(frame, 4)) << "a streak in its start delay";
}

// The star of size 35 is drawn at the screen centre. The 100-pixel window around it is scanned for
// pixels whose lowest byte is at least 0x80, and their bounding box must be 35 pixels each way,
// give or take one.
TEST_F(EffectXvfb, AFeverStarOfSize35IsScaledTo35PixelsThroughOpenGL)
{
    EffectDrawTest::BindEffectPictures(mStandIns);
    const FrameCompare::Frame frame = DrawAndCapture(true, [&](Graphics& g) {
        Effect star;
        star.mType = EFFECT_FEVER_STAR;
        star.mKind = 2;
        star.mSize = 35;
        star.mLife = 100;
        star.mX = 400;
        star.mY = 300;
        star.Draw(&g);
    });
    int left = 800, right = -1, top = 600, bottom = -1;
    for (int y = 250; y < 350; ++y) {
        for (int x = 350; x < 450; ++x) {
            if ((frame.At(x, y) & 0xFF) < 0x80)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_NEAR(right - left + 1, 35, 1);
    EXPECT_NEAR(bottom - top + 1, 35, 1);
}

// The screenshots: every kind with the orb, and a fever finale, through
// OpenGL and in software.
TEST_F(EffectXvfb, ScenesOfEveryKindAndOfFeverAreDrawnBothWays)
{
    // The scenes need the real pictures, so a load error stops the test. Shown counts the pixels
    // that differ from the scene's backdrop colour 0x0C1022.
    EffectScene::EffectPictures pictures;
    ASSERT_EQ(pictures.Error(), "");
    auto shown = [](const FrameCompare::Frame& frame) {
        size_t count = 0;
        for (uint32_t pixel : frame.pixels)
            count += (pixel & 0xFFFFFF) != 0x0C1022 ? 1 : 0;
        return count;
    };
    {
        // The kind scene lives in its own block and is destroyed, uninstalling its board, before
        // the fever scene installs another.
        EffectScene::KindScene scene;
        for (bool accelerated : {true, false}) {
            const FrameCompare::Frame frame = DrawAndCapture(accelerated, [&](Graphics& g) { scene.Draw(g); });
            FrameCompare::Save(frame, accelerated ? "effects-opengl" : "effects-software");
            EXPECT_GT(shown(frame), 10000u) << (accelerated ? "through OpenGL" : "in software");
        }
    }
    EffectScene::FeverScene fever;
    for (bool accelerated : {true, false}) {
        const FrameCompare::Frame frame = DrawAndCapture(accelerated, [&](Graphics& g) { fever.Draw(g); });
        FrameCompare::Save(frame, accelerated ? "fever-effects-opengl" : "fever-effects-software");
        EXPECT_GT(shown(frame), 10000u) << (accelerated ? "through OpenGL" : "in software");
    }
}

} // namespace
