// The board drawn in software on an 800 x 600 screen, read with pixel
// probes: the layer table, the black play area, the fade-in, the paused
// look, the shake, the balls under the top panel and the ribbons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace BoardTest {
namespace {

using TestSupport::IsNear;
using TestSupport::PixelAt;

// The screen every frame is drawn on.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The play area's offset on the screen: a point at (100, 100) of the field lands on screen pixel
// (175, 140).
constexpr int kFieldLeft = 75;
constexpr int kFieldTop = 40;
// An update count far past the fade-in, which ends by 70 updates in the fade test, so frames show
// the board at full brightness.
constexpr int kAfterFadeIn = 1000;
// Colours are ARGB, with alpha in the top byte.
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The grey left when black of the alpha lies over white.
uint32_t WhiteUnder(int alpha)
{
    // Worked example: alpha 128 gives c = 127, so 0xFF7F7F7F.
    const uint32_t c = uint32_t(255 - alpha);
    return 0xFF000000 | c << 16 | c << 8 | c;
}

// Each test draws the fixture's board with DrawFrame and reads single pixels or the bounds of a
// probe colour.
class BoardDrawTest : public BoardFixture {
protected:
    // Starts every test past the fade-in, so probes see undimmed colours unless a test resets the
    // count.
    BoardDrawTest() { mBoard.mUpdateCnt = kAfterFadeIn; }

    // The board's drawing and its overlay pass on a new, empty screen.
    Quib::MemoryImage& DrawFrame()
    {
        // A fresh screen each call, so nothing from an earlier frame shows through; the returned
        // reference stays valid only until the next call.
        mScreen = std::make_unique<Quib::MemoryImage>();
        mScreen->Create(kScreenWidth, kScreenHeight);
        Quib::Graphics g(mScreen.get());
        mBoard.Draw(&g);
        mBoard.DrawOverlay(&g);
        return *mScreen;
    }

    // A still picture of one colour centred at (x, y) of the play area.
    Quib::Ball* AddPicture(float x, float y, int width, int height, uint32_t color, bool background)
    {
        // Handed to the board by AddObj; the raw pointer is returned so a test can adjust it.
        Quib::Ball* picture = new Quib::Ball(true);
        picture->SetPos(x, y);
        picture->mDrawShadow = false;
        picture->mBackground = background;
        picture->mImage = mImages.Keep(TestSupport::SolidImage(width, height, color));
        mBoard.AddObj(picture);
        return picture;
    }

    // A level whose backdrop is white all over.
    void AddWhiteBackdrop()
    {
        // 650 x 560 centred at (325, 280) covers the field from (0, 0) to (650, 560), which is
        // screen 75..725 by 40..600, so the probe at (400, 400) falls on it.
        AddPicture(325, 280, 650, 560, kWhite, true);
        mBoard.mHasBackdrop = true;
    }

    TestSupport::StandInImages mImages;
    // Kept so the frame returned by DrawFrame outlives that call.
    std::unique_ptr<Quib::MemoryImage> mScreen;
};

TEST_F(BoardDrawTest, EveryObjectLandsInItsLayers)
{
    // Bit i stands for layers[i] in the table built below, so the two orders must match.
    enum Layer { BACKDROP = 1, SHADOW = 2, MAIN = 4, FORE = 8, FORE2 = 16, LIGHT = 32 };
    struct Case {
        const char* mName;
        std::function<Quib::PhysObj*()> mMake;
        int mLayers;
    };
    // Returns a factory rather than an object, so each case builds a fresh peg when it is run.
    auto peg = [](std::function<void(Quib::PhysObj&)> setUp) {
        return [setUp] {
            Quib::Ball* obj = new Quib::Ball(true);
            obj->SetIsPeg(true);
            setUp(*obj);
            return static_cast<Quib::PhysObj*>(obj);
        };
    };
    auto plain = [](std::function<void(Quib::PhysObj&)> setUp) {
        return [setUp] {
            Quib::PhysObj* obj = new Quib::PhysObj();
            setUp(*obj);
            return obj;
        };
    };
    // Background wins over foreground, an invisible plain object lands in no layer, and lit,
    // flashing, purple and green pegs stay in the light layer even when hidden.
    const Case cases[] = {
        {"plain", plain([](Quib::PhysObj&) {}), SHADOW | MAIN},
        {"invisible", plain([](Quib::PhysObj& o) { o.mVisible = false; }), 0},
        {"background", plain([](Quib::PhysObj& o) { o.mBackground = true; }), BACKDROP},
        {"background and foreground", plain([](Quib::PhysObj& o) { o.mBackground = o.mForeground = true; }),
         BACKDROP},
        {"foreground", plain([](Quib::PhysObj& o) { o.mForeground = true; }), SHADOW | FORE},
        {"second foreground", plain([](Quib::PhysObj& o) { o.mForeground = o.mForeground2 = true; }),
         SHADOW | FORE2},
        {"draw-sorted", plain([](Quib::PhysObj& o) { o.mDrawSort = true; }), SHADOW | MAIN},
        {"moving ball", [] { return static_cast<Quib::PhysObj*>(new Quib::Ball(false)); }, SHADOW},
        {"hat rider",
         [] {
             Quib::Ball* hat = new Quib::Ball(false);
             hat->mIsHat = true;
             return static_cast<Quib::PhysObj*>(hat);
         },
         SHADOW | MAIN},
        {"blue peg", peg([](Quib::PhysObj&) {}), SHADOW | MAIN},
        {"lit blue peg", peg([](Quib::PhysObj& o) { o.mPegInfo->SetHit(true); }), SHADOW | MAIN | LIGHT},
        {"flashing hidden peg",
         peg([](Quib::PhysObj& o) {
             o.mPegInfo->DoFlash(1);
             o.mVisible = false;
         }),
         LIGHT},
        {"purple peg", peg([](Quib::PhysObj& o) { o.SetPegType(Quib::PEG_SCORE); }), SHADOW | MAIN | LIGHT},
        {"hidden green peg",
         peg([](Quib::PhysObj& o) {
             o.SetPegType(Quib::PEG_POWERUP);
             o.mVisible = false;
         }),
         LIGHT},
        {"orange background peg",
         peg([](Quib::PhysObj& o) {
             o.SetPegType(Quib::PEG_GOAL);
             o.mBackground = true;
         }),
         BACKDROP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Only this case's object is in the list when the layers are rebuilt.
        mBoard.mObjects.clear();
        Quib::PhysObj* obj = c.mMake();
        mBoard.mObjects.push_back(obj);
        mBoard.CreateLayers();
        const std::vector<Quib::PhysObj*>* layers[] = {&mBoard.mBackdropLayer, &mBoard.mShadowLayer,
                                                       &mBoard.mMainLayer,     &mBoard.mForegroundLayer,
                                                       &mBoard.mForeground2Layer, &mBoard.mLightLayer};
        for (int i = 0; i < 6; ++i) {
            // Shift binds tighter than &, so this tests bit i of mLayers.
            const std::vector<Quib::PhysObj*> expected =
                c.mLayers & 1 << i ? std::vector<Quib::PhysObj*>{obj} : std::vector<Quib::PhysObj*>{};
            EXPECT_EQ(*layers[i], expected) << "layer " << i;
        }
    }
    mBoard.mObjects.clear();
}

// Worked order: the unsorted objects come first in list order (y 100, then y 10), then the sorted
// ones by rising y, 50, 50, 200, 300, with the two at 50 kept in list order.
TEST_F(BoardDrawTest, DrawSortedObjectsFollowTheOthersByHeightInListOrderOnTies)
{
    std::vector<Quib::PhysObj*> made;
    const struct {
        float mY;
        bool mSorted;
    } objects[] = {{300, true}, {100, false}, {50, true}, {200, true}, {50, true}, {10, false}};
    for (const auto& wanted : objects) {
        Quib::Ball* obj = new Quib::Ball(true);
        obj->SetPos(100, wanted.mY);
        obj->mDrawSort = wanted.mSorted;
        mBoard.mObjects.push_back(obj);
        made.push_back(obj);
    }
    mBoard.CreateLayers();
    EXPECT_EQ(mBoard.mMainLayer, (std::vector<Quib::PhysObj*>{made[1], made[5], made[2], made[4], made[3], made[0]}));
    mBoard.mObjects.clear();
}

// Without a backdrop the empty field is filled black; with one it stays untouched (0), unless the
// outline mode is 2. The picture at (100, 100) shows in all three cases.
TEST_F(BoardDrawTest, OnlyALevelWithoutBackdropGetsABlackPlayArea)
{
    const uint32_t probe = TestSupport::ProbeColor(1);
    AddPicture(100, 100, 40, 40, probe, true);
    struct Case {
        bool mHasBackdrop;
        int32_t mOutlineMode;
        uint32_t mEmptyPart; // of the play area, away from the picture
    };
    for (const Case& c : {Case{false, 0, kOpaqueBlack}, Case{true, 0, 0u}, Case{true, 2, kOpaqueBlack}}) {
        SCOPED_TRACE(testing::Message() << "backdrop " << c.mHasBackdrop << ", outline mode " << c.mOutlineMode);
        mBoard.mHasBackdrop = c.mHasBackdrop;
        Quib::PhysObj::mOutlineMode = c.mOutlineMode;
        Quib::MemoryImage& screen = DrawFrame();
        EXPECT_EQ(PixelAt(screen, 400, 400), c.mEmptyPart);
        EXPECT_TRUE(IsNear(PixelAt(screen, kFieldLeft + 100, kFieldTop + 100), probe));
    }
    // mOutlineMode is static, so it is reset here to keep it from reaching later tests.
    Quib::PhysObj::mOutlineMode = 0;
}

TEST_F(BoardDrawTest, AGeneratedLevelShowsItsBackdropWithTheFrameShadowBakedIn)
{
    const std::string name = "levels/beacon";
    ASSERT_TRUE(mBoard.LoadLevel2(name + ".dat"));
    EXPECT_TRUE(mBoard.mHasBackdrop);
    // Set again after loading, so the frame drawn below is past the fade-in.
    mBoard.mUpdateCnt = kAfterFadeIn;
    Quib::PhysObj* backdrop = nullptr;
    // Keeps the last background object and hides everything else, so only the backdrop is drawn.
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : mBoard.mObjects) {
        if (obj->mBackground)
            backdrop = obj.Get();
        else
            obj->mVisible = false;
    }
    ASSERT_NE(backdrop, nullptr);

    // The picture as read differs from the file only along its bottom,
    // where the frame's shadow falls.
    auto& picture = static_cast<Quib::MemoryImage&>(*backdrop->mImage);
    std::unique_ptr<Quib::MemoryImage> file(mGame.mApp.GetImage(name));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->mWidth, picture.mWidth);
    // Starting at the height means "no row changed", which the first check below rules out.
    int firstChangedRow = picture.mHeight;
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x)
            if (PixelAt(picture, x, y) != PixelAt(*file, x, y))
                firstChangedRow = std::min(firstChangedRow, y);
    EXPECT_LT(firstChangedRow, picture.mHeight);
    // Every changed row lies in the bottom 40 rows of the picture.
    EXPECT_GE(firstChangedRow, picture.mHeight - 40);

    // Nothing is filled over it.
    Quib::MemoryImage alone;
    alone.Create(kScreenWidth, kScreenHeight);
    Quib::Graphics field(&alone);
    // The reference draw applies the same field offset as the board, so pixels can be compared one
    // to one.
    field.Translate(kFieldLeft, kFieldTop);
    backdrop->Draw(&field);
    Quib::MemoryImage& screen = DrawFrame();
    for (const auto& [x, y] : {std::pair{400, 300}, std::pair{200, 400}, std::pair{600, 450}})
        EXPECT_EQ(PixelAt(screen, x, y), PixelAt(alone, x, y)) << x << ", " << y;
}

TEST_F(BoardDrawTest, ALevelFadesInFromBlackAfterTenUpdates)
{
    mBoard.mUpdateCnt = 0;
    AddWhiteBackdrop();
    struct Case {
        int mUpdates;
        int mAlpha;
    };
    int stepped = 0;
    // Black up to 10 updates, about half at 40, nearly gone at 69 and clear from 70 on.
    for (const Case& c : {Case{0, 255}, Case{10, 255}, Case{40, 128}, Case{69, 5}, Case{70, 0}, Case{71, 0}}) {
        SCOPED_TRACE(testing::Message() << "after " << c.mUpdates << " updates");
        // Steps only the difference, so updates add up across cases.
        mGame.Step(c.mUpdates - stepped);
        stepped = c.mUpdates;
        EXPECT_TRUE(IsNear(PixelAt(DrawFrame(), 400, 400), WhiteUnder(c.mAlpha)));
    }
    // A replayed shot shows at once.
    mBoard.mUpdateCnt = 0;
    // Even at update 0, a replay is drawn without the black cover.
    mLogic.mReplaying = true;
    EXPECT_TRUE(IsNear(PixelAt(DrawFrame(), 400, 400), kWhite));
    mLogic.mReplaying = false;
}

TEST_F(BoardDrawTest, ThePauseDimsTheBoardAndShowsThePausedPictureOverTenUpdates)
{
    AddWhiteBackdrop();
    // Binds a solid 100 x 40 picture to IMAGE_PAUSED and gives back its colour for BoundsOf.
    const uint32_t paused = mImages.BindSolid(Quib::IMAGE_PAUSED, 100, 40);
    mBoard.Pause(true);
    struct Case {
        int mUpdates;
        int mDim;
        bool mPictureOpaque;
    };
    int stepped = 0;
    // After 5 updates the board is half dimmed and the picture is not yet opaque enough to be
    // found; from 10 on it sits at (350, 280), centred on the 800 x 600 screen.
    for (const Case& c : {Case{5, 50, false}, Case{10, 100, true}, Case{15, 100, true}}) {
        SCOPED_TRACE(testing::Message() << "after " << c.mUpdates << " paused updates");
        mGame.Step(c.mUpdates - stepped);
        stepped = c.mUpdates;
        Quib::MemoryImage& screen = DrawFrame();
        EXPECT_TRUE(IsNear(PixelAt(screen, 400, 400), WhiteUnder(c.mDim)));
        EXPECT_EQ(TestSupport::BoundsOf(screen, paused),
                  c.mPictureOpaque ? Quib::TRect<int>(350, 280, 100, 40) : Quib::TRect<int>());
    }
    mBoard.Pause(false);
    // Ten updates after unpausing, the dimming is gone.
    mGame.Step(10);
    EXPECT_TRUE(IsNear(PixelAt(DrawFrame(), 400, 400), kWhite));
}

TEST_F(BoardDrawTest, AShakeMovesTheFieldByOneOrTwoPixels)
{
    // Set so no black fill is drawn over the field while the probe is found.
    mBoard.mHasBackdrop = true;
    const uint32_t probe = TestSupport::ProbeColor(2);
    // The 20 x 20 picture centred at field (300, 300) sits at screen (365, 330) to (385, 350).
    AddPicture(300, 300, 20, 20, probe, true);
    const Quib::TRect<int> still = TestSupport::BoundsOf(DrawFrame(), probe);
    ASSERT_EQ(still.mWidth, 20);
    for (const bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft" : "hard");
        const int reach = soft ? 1 : 2;
        // The same seed for each pass makes the 30 frames' offsets repeat.
        srandom(1);
        int maxDx = 0;
        int maxDy = 0;
        for (int frame = 0; frame < 30; ++frame) {
            // Set again every frame, since drawing can change the shake state.
            mBoard.mShakeTicks = 5;
            mBoard.mShakeSoft = soft;
            Quib::MemoryImage& screen = DrawFrame();
            // The picture's left and top edges, looked for through its middle.
            auto firstFrom = [&](int x, int y, int stepX, int stepY) {
                for (int i = -3; i <= 3; ++i)
                    if (IsNear(PixelAt(screen, x + i * stepX, y + i * stepY), probe))
                        return i;
                return 99;
            };
            const int dx = firstFrom(still.mX, still.mY + 10, 1, 0);
            const int dy = firstFrom(still.mX + 10, still.mY, 0, 1);
            maxDx = std::max(maxDx, std::abs(dx));
            maxDy = std::max(maxDy, std::abs(dy));
        }
        // Over 30 frames a soft shake reaches exactly 1 pixel and a hard one exactly 2.
        EXPECT_EQ(maxDx, reach);
        EXPECT_EQ(maxDy, reach);
    }
    // Once the shake is over the field stands still and the next one is hard.
    mBoard.mShakeTicks = 0;
    EXPECT_EQ(TestSupport::BoundsOf(DrawFrame(), probe), still);
    EXPECT_FALSE(mBoard.mShakeSoft);
}

TEST_F(BoardDrawTest, ABallUnderTheTopPanelShowsAboveItAndOthersAreDrawnOnce)
{
    // The probe colour at half alpha, so the pixel depends on what lies under it and shows how
    // many times the ball was drawn.
    const uint32_t ballColor = (TestSupport::ProbeColor(3) & 0x00FFFFFF) | 0x80000000;
    mImages.Bind(Quib::IMAGE_BALL, TestSupport::SolidImage(12, 12, ballColor));
    // A fully transparent shadow leaves the pixels unchanged.
    mImages.Bind(Quib::IMAGE_BALLSHADOW, TestSupport::SolidImage(12, 12, 0));
    const uint32_t panel = TestSupport::ProbeColor(4);
    Quib::MemoryImage& centre = *mBoard.mInterfaceMgr->mCenterImage;
    {
        Quib::Graphics paint(&centre);
        // Only the RGB part of the probe is passed.
        paint.SetColor(Quib::Color(int(panel & 0xFFFFFF)));
        paint.FillRect(0, 0, centre.mWidth, centre.mHeight);
    }
    // The ball drawn once over each ground, for comparison.
    auto once = [&](uint32_t ground) {
        // A 12 x 12 patch of the ground with the ball drawn on it once; its centre is the expected
        // pixel.
        std::unique_ptr<Quib::MemoryImage> patch = TestSupport::SolidImage(12, 12, ground);
        Quib::Graphics(patch.get()).DrawImage(Quib::IMAGE_BALL, 0, 0);
        return PixelAt(*patch, 6, 6);
    };
    Driver::AddBall(mBoard, 325, 60, 0, 0);  // at (400, 100): under the centre panel
    Driver::AddBall(mBoard, 325, 300, 0, 0); // at (400, 340): in the open field
    Quib::MemoryImage& screen = DrawFrame();
    EXPECT_TRUE(IsNear(PixelAt(screen, 400, 100), once(panel)));
    EXPECT_TRUE(IsNear(PixelAt(screen, 400, 340), once(kOpaqueBlack)));
    // The ball spans roughly 94..106 vertically, so 120 shows the bare panel.
    EXPECT_TRUE(IsNear(PixelAt(screen, 400, 120), panel));
}

TEST_F(BoardDrawTest, TheZoomScalesOnlyTheRenderersViewAroundItsCentre)
{
    Quib::D3DInterface* renderer = mGame.mApp.mDDInterface->m3DInterface.get();
    ASSERT_NE(renderer, nullptr);
    const size_t depth = renderer->mTransformStack.size();
    mBoard.mZoom = 0.5f;
    mBoard.mZoomX = 400;
    mBoard.mZoomY = 300;
    Quib::MemoryImage screen;
    screen.Create(kScreenWidth, kScreenHeight);
    Quib::Graphics software(&screen);
    Quib::Graphics accelerated(&screen);
    accelerated.mIs3D = true;

    // Only the accelerated graphics get a zoom; the software path returns false and pushes
    // nothing.
    EXPECT_FALSE(mBoard.DoZoom(&software));
    ASSERT_TRUE(mBoard.DoZoom(&accelerated));
    ASSERT_EQ(renderer->mTransformStack.size(), depth + 1);
    const Quib::QuibMatrix3 zoom = renderer->mTransformStack.back();
    // The centre stays put, and the offset (100, -100) from it becomes (150, -150): a factor of
    // 1.5 here.
    for (const auto& [from, to] : {std::pair{Quib::QuibVector2(400, 300), Quib::QuibVector2(400, 300)},
                                   std::pair{Quib::QuibVector2(500, 200), Quib::QuibVector2(550, 150)}}) {
        const Quib::QuibVector2 moved = zoom * from;
        EXPECT_FLOAT_EQ(moved.x, to.x);
        EXPECT_FLOAT_EQ(moved.y, to.y);
    }
    // Popped so the stack is back at its first depth before the full frame below.
    renderer->PopTransform();
    mBoard.mZoomEnabled = false;
    EXPECT_FALSE(mBoard.DoZoom(&accelerated));
    mBoard.mZoomEnabled = true;

    // A whole frame, fever frame and all, leaves the renderer as it was.
    mBoard.mButtonFade = 5;
    mBoard.Draw(&accelerated);
    mBoard.DrawOverlay(&accelerated);
    // Everything the frame pushes is popped again.
    EXPECT_EQ(renderer->mTransformStack.size(), depth);
}

TEST_F(BoardDrawTest, TheTinyRibbonsShowWhatTheLevelGaveBeforeOutsideChallenges)
{
    const uint32_t blue = mImages.BindSolid(Quib::IMAGE_TINYBLUERIBBON, 16, 16);
    const uint32_t aced = mImages.BindSolid(Quib::IMAGE_TINYACED, 16, 16);
    struct Case {
        Quib::GameMode mMode;
        bool mCleared;
        bool mAced;
    };
    const Case cases[] = {
        {Quib::GAMEMODE_ADVENTURE, false, false}, {Quib::GAMEMODE_ADVENTURE, true, false},
        {Quib::GAMEMODE_QUICKPLAY, false, true},  {Quib::GAMEMODE_DUEL, true, true},
        {Quib::GAMEMODE_CHALLENGE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << " cleared " << c.mCleared << " aced " << c.mAced);
        mBoard.mGameMode = c.mMode;
        mBoard.mLevelClearedBefore = c.mCleared;
        mBoard.mLevelAcedBefore = c.mAced;
        // Ribbons show in every mode but challenge: blue in the top right corner when the level
        // was cleared before, aced in the top left when it was aced before.
        const bool shown = c.mMode != Quib::GAMEMODE_CHALLENGE;
        Quib::MemoryImage& screen = DrawFrame();
        EXPECT_EQ(IsNear(PixelAt(screen, 748, 12), blue), shown && c.mCleared);
        EXPECT_EQ(IsNear(PixelAt(screen, 30, 12), aced), shown && c.mAced);
    }
}

} // namespace
} // namespace BoardTest
