#pragma once
// Drawing tests of the effect kinds: a small canvas over an opaque black
// ground, stand-in pictures bound to every resource global the kinds and the
// lightning orb draw (white, each cel of a strip its own probe colour when
// asked), the application's twelve pre-scaled fever stars, and the settable
// board with the objects the kinds follow. The C library's generator is
// seeded, so the bubbles' wobble repeats.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/MTRand.h"
#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "framework/raster/SWRaster.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FeverStarSource.h"
#include "game/playfield/Ball.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/res/Res.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"
#include "support/StandInBoard.h"

namespace EffectDrawTest {

constexpr uint32_t kGround = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A strip of cels, columns by rows, each cel one colour from the list
// (repeated when the list is shorter).
inline std::unique_ptr<Quib::MemoryImage> CelStrip(int celWidth, int celHeight, int columns, int rows,
                                                   const std::vector<uint32_t>& colors)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(celWidth * columns, celHeight * rows);
    image->mCelColumns = columns;
    image->mCelRows = rows;
    for (int y = 0; y < celHeight * rows; ++y)
        for (int x = 0; x < celWidth * columns; ++x)
            image->GetBits()[y * celWidth * columns + x] =
                colors[size_t((y / celHeight) * columns + x / celWidth) % colors.size()];
    image->BitsChanged();
    return image;
}

// Probe colours first, first + 1, ... one per cel.
inline std::vector<uint32_t> ProbeColors(int first, int count)
{
    std::vector<uint32_t> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back(TestSupport::ProbeColor(first + i));
    return colors;
}

// Every pixel of the image's top half one colour, of the bottom half another.
inline std::unique_ptr<Quib::MemoryImage> TwoHalves(int width, int height, uint32_t top, uint32_t bottom)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->GetBits()[y * width + x] = y < height / 2 ? top : bottom;
    image->BitsChanged();
    return image;
}

// A canvas that writes down every picture drawn on it (which call, where,
// which part of the source, in what colour and mode) and then draws it.
class RecordingCanvas : public Quib::MemoryImage {
public:
    enum Call { BLT, BLT_F, BLT_ROTATED, STRETCH, MATRIX, MIRROR, STRETCH_MIRROR };
    struct Blit {
        Call mCall;
        Quib::Image* mImage;
        float mX; // the left edge, or the centre of a matrix blit
        float mY;
        Quib::TRect<int> mSource;
        Quib::Color mColor;
        int mDrawMode;
        int mWidth = 0; // a stretch's size
        int mHeight = 0;
        double mAngle = 0; // a turn, about the point of the source
        float mCentreX = 0;
        float mCentreY = 0;
    };
    // One call of textured triangles, translation added.
    struct Triangles {
        Quib::Image* mTexture;
        std::vector<std::array<Quib::TriVertex, 3>> mVertices;
        Quib::Color mColor;
        int mDrawMode;
    };

    void Blt(Quib::Image* image, int x, int y, const Quib::TRect<int>& src, const Quib::Color& color,
             int drawMode) override
    {
        mBlits.push_back({BLT, image, float(x), float(y), src, color, drawMode});
        MemoryImage::Blt(image, x, y, src, color, drawMode);
    }
    void BltF(Quib::Image* image, float x, float y, const Quib::TRect<int>& src, const Quib::TRect<int>& clip,
              const Quib::Color& color, int drawMode) override
    {
        mBlits.push_back({BLT_F, image, x, y, src, color, drawMode});
        MemoryImage::BltF(image, x, y, src, clip, color, drawMode);
    }
    void BltRotated(Quib::Image* image, float x, float y, const Quib::TRect<int>& src, const Quib::TRect<int>& clip,
                    const Quib::Color& color, int drawMode, double rot, float cx, float cy) override
    {
        mBlits.push_back({BLT_ROTATED, image, x, y, src, color, drawMode, 0, 0, rot, cx, cy});
        MemoryImage::BltRotated(image, x, y, src, clip, color, drawMode, rot, cx, cy);
    }
    void StretchBlt(Quib::Image* image, const Quib::TRect<int>& dest, const Quib::TRect<int>& src,
                    const Quib::TRect<int>& clip, const Quib::Color& color, int drawMode, bool fast) override
    {
        mBlits.push_back(
            {STRETCH, image, float(dest.mX), float(dest.mY), src, color, drawMode, dest.mWidth, dest.mHeight});
        MemoryImage::StretchBlt(image, dest, src, clip, color, drawMode, fast);
    }
    void BltMatrix(Quib::Image* image, float x, float y, const Quib::QuibMatrix3& matrix,
                   const Quib::TRect<int>& clip, const Quib::Color& color, int drawMode,
                   const Quib::TRect<int>& src, bool blend) override
    {
        mBlits.push_back({MATRIX, image, x, y, src, color, drawMode});
        MemoryImage::BltMatrix(image, x, y, matrix, clip, color, drawMode, src, blend);
    }
    void BltMirror(Quib::Image* image, int x, int y, const Quib::TRect<int>& src, const Quib::Color& color,
                   int drawMode) override
    {
        mBlits.push_back({MIRROR, image, float(x), float(y), src, color, drawMode});
        MemoryImage::BltMirror(image, x, y, src, color, drawMode);
    }
    void StretchBltMirror(Quib::Image* image, const Quib::TRect<int>& dest, const Quib::TRect<int>& src,
                          const Quib::TRect<int>& clip, const Quib::Color& color, int drawMode, bool fast) override
    {
        mBlits.push_back({STRETCH_MIRROR, image, float(dest.mX), float(dest.mY), src, color, drawMode, dest.mWidth,
                          dest.mHeight});
        MemoryImage::StretchBltMirror(image, dest, src, clip, color, drawMode, fast);
    }
    void BltTrianglesTex(Quib::Image* texture, const Quib::TriVertex (*vertices)[3], int numTriangles,
                         const Quib::TRect<int>& clip, const Quib::Color& color, int drawMode, float tx, float ty,
                         bool blend) override
    {
        Triangles call{texture, {}, color, drawMode};
        for (int t = 0; t < numTriangles; ++t) {
            std::array<Quib::TriVertex, 3> triangle;
            for (int i = 0; i < 3; ++i) {
                triangle[size_t(i)] = vertices[t][i];
                triangle[size_t(i)].x += tx;
                triangle[size_t(i)].y += ty;
            }
            call.mVertices.push_back(triangle);
        }
        mTriangles.push_back(call);
        MemoryImage::BltTrianglesTex(texture, vertices, numTriangles, clip, color, drawMode, tx, ty, blend);
    }

    std::vector<Blit> mBlits;
    std::vector<Triangles> mTriangles;
};

// A software application that says the canvas goes to the renderer when
// asked to: contexts on it then have the 3-D flag, and sub-pixel drawing
// takes the renderer's matrix form, drawn in software all the same.
class ChosenRendererHost : public Quib::SoftwareGraphicsHost {
public:
    bool DrawsToRenderer(const Quib::Image* image) override { return mRendered && image == mCanvas; }
    bool Is3DAccelerated() override { return mRendered; }

    bool mRendered = false;
    const Quib::Image* mCanvas = nullptr;
};

// An object that stands at a point (its box has no size).
inline Quib::PhysObj* PointObj(float x, float y)
{
    auto* obj = new Quib::PhysObj();
    obj->mBoxMinX = obj->mBoxMaxX = x;
    obj->mBoxMinY = obj->mBoxMaxY = y;
    return obj;
}

// The application's twelve stars: each a solid square of its own probe
// colour and its size.
class StandInStars : public Quib::FeverStarSource {
public:
    static constexpr int kSizes[kSizeCount] = {20, 30, 40};
    static constexpr int kFirstColor = 200;

    StandInStars()
    {
        for (int i = 0; i < kImageCount; ++i)
            mImages.push_back(TestSupport::SolidImage(kSizes[i % kSizeCount], kSizes[i % kSizeCount], Color(i)));
    }
    static uint32_t Color(int index) { return TestSupport::ProbeColor(kFirstColor + index); }
    Quib::Image* GetFeverStarImage(int index) override
    {
        return index >= 0 && index < kImageCount ? mImages[size_t(index)].get() : nullptr;
    }

    std::vector<std::unique_ptr<Quib::MemoryImage>> mImages;
};

// White stand-ins for every picture the kinds and the lightning orb draw,
// strips cut into cels where the kinds pick cels, the ember animated over
// its 8 cels. The fever banner is as wide as the game's, so that it reaches
// into a small canvas from where it hangs.
inline void BindEffectPictures(TestSupport::StandInImages& standIns)
{
    using namespace Quib;
    const std::vector<uint32_t> white{kWhite};
    struct Solid {
        Image*& global;
        int width;
        int height;
    };
    const Solid solids[] = {
        {IMAGE_CIRCLE, 16, 16},       {IMAGE_STREAK, 6, 20},          {IMAGE_SPACEHALO, 20, 20},
        {IMAGE_SPACEBURST, 20, 20},   {IMAGE_SPACEBUBBLE, 20, 20},    {IMAGE_SPACESTAR, 10, 10},
        {IMAGE_FEVERTRAIL, 8, 8},     {IMAGE_CURVE, 8, 16},           {IMAGE_FEVERGLOWSTAR, 50, 50},
        {IMAGE_FEVERSTAR_RED, 50, 50}, {IMAGE_FEVERSTAR_GREEN, 50, 50}, {IMAGE_FEVERSTAR_BLUE, 50, 50},
        {IMAGE_PYRAMIDRAY, 6, 30},    {IMAGE_CATCHERGLOW, 30, 20},    {IMAGE_PYRAMIDBALL, 10, 10},
        {IMAGE_HAT, 14, 10},          {IMAGE_MAGICHAT, 14, 10},       {IMAGE_BALL, 10, 10},
        {IMAGE_FIREBALL, 12, 12},     {IMAGE_SPOOKYGHOST, 10, 14},    {IMAGE_SPOOKYEYES, 10, 6},
        {IMAGE_SPOOKYTRAIL, 6, 6},    {IMAGE_LIGHTNING_ROD, 10, 20},  {IMAGE_LIGHTNING_ROD_ZAP, 10, 20},
        {IMAGE_LIGHTNING_ROD_ON, 10, 20}, {IMAGE_LIGHTNING_ROD_RING_BACK, 30, 10},
        {IMAGE_LIGHTNING_ROD_RING_FRONT, 30, 10},
        {IMAGE_BLUERIBBON, 40, 40},   {IMAGE_ACEDRIBBON, 40, 40},     {IMAGE_MASTERBADGE, 30, 30},
        {IMAGE_COINHEADS, 20, 20},    {IMAGE_COINTAILS, 20, 20},      {IMAGE_FEVERRAY, 10, 20},
        {IMAGE_FEVERSCORE, 450, 80},  {IMAGE_FEVERSCORETOP, 450, 80}, {IMAGE_LIGHTNING_BACK, 6, 16},
        {IMAGE_FEVERRAINBOW, 50, 8},  {IMAGE_STAR_STREAK, 6, 16},     {IMAGE_FLAMETRAIL, 40, 10},
        {IMAGE_FENZO, 30, 40},        {IMAGE_FENZOSPEECH, 40, 16},
    };
    for (const Solid& solid : solids)
        standIns.Bind(solid.global, TestSupport::SolidImage(solid.width, solid.height, kWhite));
    standIns.Bind(IMAGE_FIREBALLFIRE, CelStrip(8, 8, 1, 16, white));
    standIns.Bind(IMAGE_BUBBLES, CelStrip(10, 10, 4, 1, white));
    standIns.Bind(IMAGE_SMOKE, CelStrip(16, 16, 20, 1, white));
    standIns.Bind(IMAGE_FLECK, CelStrip(12, 12, 4, 1, white));
    standIns.Bind(IMAGE_SPOOKYPOOF1, CelStrip(12, 12, 2, 1, white));
    standIns.Bind(IMAGE_SPOOKYPOOF2, CelStrip(12, 12, 2, 1, white));
    standIns.Bind(IMAGE_LIGHTNING_BALLSPARK, CelStrip(8, 8, 4, 1, white));
    standIns.Bind(IMAGE_COINHILIGHT, CelStrip(16, 6, 2, 1, white));
    standIns.Bind(IMAGE_LIGHTNING_FRONT, CelStrip(10, 20, 4, 1, white));
    standIns.Bind(IMAGE_LIGHTNING_FRONT_SMALL, CelStrip(10, 8, 4, 1, white));
    standIns.Bind(IMAGE_XFEVER, CelStrip(16, 16, 10, 1, white));
    standIns.Bind(IMAGE_XFEVERGLOW, CelStrip(20, 20, 7, 1, white));
    Image* ember = standIns.Bind(IMAGE_EMBER, CelStrip(8, 8, 8, 1, white));
    ember->mAnimInfo = std::make_unique<AnimInfo>();
    ember->mAnimInfo->mAnimType = ANIM_ONCE;
    ember->mAnimInfo->Compute(8, 0, 0);
}


class EffectDrawTest : public ::testing::Test {
protected:
    static constexpr int kSize = 160;
    static constexpr float kMid = 80;

    void SetUp() override
    {
        Quib::SetGraphicsHost(&mHost);
        mHost.mCanvas = &mCanvas;
        Quib::ResetPlayfieldStatics();
        Quib::SWTri_AddAllDrawTriFuncs();
        Quib::SRand(4242);
        srandom(7);
        mCanvas.Create(kSize, kSize);
        Clear();
        mGraphics = std::make_unique<Quib::Graphics>(&mCanvas);
        BindEffectPictures(mStandIns);
        Quib::SetFeverStarSource(&mStars);
        mBoard.mEffectMgr = &mMgr;
        Quib::SetBoardServices(&mBoard);
    }
    void TearDown() override
    {
        Quib::SetBoardServices(nullptr);
        Quib::SetFeverStarSource(nullptr);
        Quib::ResetPlayfieldStatics();
        Quib::SetGraphicsHost(nullptr);
    }

    Quib::Image* Bind(Quib::Image*& global, std::unique_ptr<Quib::MemoryImage> image)
    {
        return mStandIns.Bind(global, std::move(image));
    }
    Quib::MemoryImage* Keep(std::unique_ptr<Quib::MemoryImage> image) { return mStandIns.Keep(std::move(image)); }

    // The ground everywhere, and nothing recorded.
    void Clear(uint32_t ground = kGround)
    {
        mGround = ground;
        mCanvas.mBlits.clear();
        mCanvas.mTriangles.clear();
        std::fill(mCanvas.GetBits(), mCanvas.GetBits() + kSize * kSize, ground);
        mCanvas.BitsChanged();
    }
    uint32_t At(int x, int y) { return TestSupport::PixelAt(mCanvas, x, y); }
    Quib::TRect<int> DrawnBounds()
    {
        return TestSupport::BoundsWhere(mCanvas, [this](uint32_t p) { return p != mGround; });
    }
    Quib::TRect<int> BoundsOf(uint32_t color, int tolerance = 3)
    {
        return TestSupport::BoundsOf(mCanvas, color, tolerance);
    }
    bool NothingDrawn() { return DrawnBounds().mWidth == 0; }

    // A fresh context, in normal mode and untinted, drawing as though
    // through the renderer when asked.
    Quib::Graphics& Context(bool is3D)
    {
        mHost.mRendered = is3D;
        mGraphics = std::make_unique<Quib::Graphics>(&mCanvas);
        return *mGraphics;
    }

    // An effect of the kind at the middle of the canvas.
    static Quib::Effect MakeEffect(Quib::EffectType type, int32_t counter, int32_t life)
    {
        Quib::Effect effect;
        effect.mType = type;
        effect.mX = kMid;
        effect.mY = kMid;
        effect.mUpdateCnt = counter;
        effect.mLife = life;
        return effect;
    }

    // Nothing on the board.
    void ClearBoard()
    {
        mBoard.mObjects.clear();
        mBoard.mBalls.clear();
        mBoard.mBucket = nullptr;
    }
    // The free-ball bucket at the point, on the board.
    Quib::PhysObj* AddBucket(float x, float y)
    {
        Quib::PhysObj* bucket = PointObj(x, y);
        mBoard.mObjects.push_back(bucket);
        mBoard.mBucket = bucket;
        return bucket;
    }
    // A ball in play at the point, drawn there.
    Quib::Ball* AddBall(float x, float y)
    {
        auto* ball = new Quib::Ball(false);
        ball->mPlaySounds = false;
        ball->SetAbsPos(x, y);
        ball->mDrawX = x;
        ball->mDrawY = y;
        mBoard.mObjects.push_back(ball);
        mBoard.mBalls.push_back(ball);
        return ball;
    }

    ChosenRendererHost mHost;
    RecordingCanvas mCanvas;
    uint32_t mGround = kGround;
    std::unique_ptr<Quib::Graphics> mGraphics;
    TestSupport::StandInImages mStandIns;
    StandInStars mStars;
    Quib::EffectMgr mMgr;
    TestSupport::StandInBoard mBoard;
};

} // namespace EffectDrawTest
