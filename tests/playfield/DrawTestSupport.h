#pragma once
// Drawing tests render into a small memory image over an opaque black
// ground, with stand-in images bound to the resource globals: flat colours,
// one per cel, or a picture whose every pixel names its own coordinates.
// The fixture unbinds everything it bound.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "PlayfieldTestSupport.h"
#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWRaster.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/BoardServices.h"
#include "game/res/Res.h"

namespace PlayfieldTest {

constexpr uint32_t kGround = 0xFF000000;

// A strip of cels (columns x rows), each a flat colour; with a border, the
// outermost pixel ring of every cel takes that colour instead.
inline std::unique_ptr<Quib::MemoryImage> CelImage(int celW, int celH, int columns, int rows,
                                                    const std::vector<uint32_t>& colors, uint32_t border = 0)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(celW * columns, celH * rows);
    image->mCelColumns = columns;
    image->mCelRows = rows;
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < celH * rows; ++y) {
        for (int x = 0; x < celW * columns; ++x) {
            const int cx = x % celW;
            const int cy = y % celH;
            const bool edge = cx == 0 || cy == 0 || cx == celW - 1 || cy == celH - 1;
            const uint32_t cel = uint32_t((y / celH) * columns + x / celW);
            bits[y * celW * columns + x] = border && edge ? border : colors[cel % colors.size()];
        }
    }
    image->BitsChanged();
    return image;
}

inline std::unique_ptr<Quib::MemoryImage> FlatImage(int w, int h, uint32_t color)
{
    return CelImage(w, h, 1, 1, {color});
}

// Every pixel is opaque with red and green naming x and y (up to 63), so a
// drawn pixel tells which source pixel it came from, even through the
// blender's rounding.
inline uint32_t CoordColor(int x, int y)
{
    return 0xFF000000 | uint32_t(x * 4 + 2) << 16 | uint32_t(y * 4 + 2) << 8;
}
inline std::pair<int, int> CoordOf(uint32_t pixel)
{
    return {int(pixel >> 16 & 0xFF) / 4, int(pixel >> 8 & 0xFF) / 4};
}
inline std::unique_ptr<Quib::MemoryImage> CoordImage(int w, int h)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->GetBits()[y * w + x] = CoordColor(x, y);
    image->BitsChanged();
    return image;
}

// A font that draws nothing and records each string with its baseline
// position and colour.
class LogFont : public Quib::Font {
public:
    struct Entry {
        std::string mText;
        int mX;
        int mY;
        uint32_t mColor;
    };
    LogFont()
    {
        mAscent = 10;
        mHeight = 14;
    }
    int CharWidth(char) override { return 6; }
    int CharWidthKern(char c, char) override { return CharWidth(c); }
    int StringWidth(const std::string& text) override { return int(text.size()) * 6; }
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                    const Quib::TRect<int>&) override
    {
        mLog.push_back({text, x + int(g->mTranslateX), y + int(g->mTranslateY), color.ToInt()});
    }
    Quib::Font* Duplicate() override { return new LogFont(*this); }

    std::vector<Entry> mLog;
};

// A canvas that writes down its stretched and mirrored blits (which memory
// images leave to the display) and draws everything else.
class RecordingCanvas : public Quib::MemoryImage {
public:
    RecordingCanvas() { Create(200, 200); }
    void StretchBlt(Quib::Image*, const Quib::TRect<int>& dest, const Quib::TRect<int>&, const Quib::TRect<int>&,
                    const Quib::Color& color, int drawMode, bool) override
    {
        Record("stretch", dest.mX, dest.mY, std::to_string(dest.mWidth) + "x" + std::to_string(dest.mHeight), color,
               drawMode);
    }
    void BltMirror(Quib::Image*, int x, int y, const Quib::TRect<int>& src, const Quib::Color& color,
                   int drawMode) override
    {
        Record("mirror", x, y, std::to_string(src.mWidth) + "x" + std::to_string(src.mHeight), color, drawMode);
    }

    std::vector<std::string> mCalls;

private:
    void Record(const char* what, int x, int y, const std::string& size, const Quib::Color& color, int drawMode)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s %d,%d %s %x%s", what, x, y, size.c_str(), color.ToInt(),
                      drawMode == Quib::DRAW_ADDITIVE ? " additive" : "");
        mCalls.push_back(text);
    }
};

// A board that answers what drawing asks.
class DrawBoard : public Quib::BoardServices {
public:
    int32_t GetBoardTickCount() override { return mTick; }
    bool IsDimmingPolys() override { return mDimming; }
    bool IsTwoPlayerGame() override { return mTwoPlayer; }

    int32_t mTick = 0;
    bool mDimming = false;
    bool mTwoPlayer = false;
};

class DrawTest : public PlayfieldTest {
protected:
    static constexpr int kSize = 200;

    void SetUp() override
    {
        PlayfieldTest::SetUp();
        Quib::SWTri_AddAllDrawTriFuncs();
        mCanvas.Create(kSize, kSize);
        Clear();
        mGraphics = std::make_unique<Quib::Graphics>(&mCanvas);
        Quib::FONT_PLAIN = &mFont;
    }
    void TearDown() override
    {
        for (auto& entry : Quib::gBallPegImage)
            entry = nullptr;
        Quib::SetBoardServices(nullptr);
        Quib::FONT_PLAIN = nullptr;
        PlayfieldTest::TearDown();
    }

    // Binds a stand-in to a resource global for the test's length.
    Quib::Image* Bind(Quib::Image*& global, std::unique_ptr<Quib::MemoryImage> image)
    {
        return mStandIns.Bind(global, std::move(image));
    }
    Quib::MemoryImage* Keep(std::unique_ptr<Quib::MemoryImage> image) { return mStandIns.Keep(std::move(image)); }
    void UseBoard() { Quib::SetBoardServices(&mBoard); }

    void Clear(uint32_t ground = kGround)
    {
        mGround = ground;
        for (int i = 0; i < kSize * kSize; ++i)
            mCanvas.GetBits()[i] = ground;
        mCanvas.BitsChanged();
    }
    uint32_t At(int x, int y) { return mCanvas.GetBits()[y * kSize + x]; }
    // The smallest rectangle holding every pixel that is not the ground;
    // empty when nothing was drawn.
    Quib::TRect<int> DrawnBounds()
    {
        return BoundsWhere([this](uint32_t p) { return p != mGround; });
    }
    Quib::TRect<int> BoundsOf(uint32_t color) { return BoundsWhere([color](uint32_t p) { return p == color; }); }
    template <class Pred>
    Quib::TRect<int> BoundsWhere(Pred pred)
    {
        return TestSupport::BoundsWhere(mCanvas, [&pred](uint32_t p) { return bool(pred(p)); });
    }

    // For looking at a failing test's canvas.
    void SaveCanvas(const std::string& path)
    {
        Quib::ImageLib::Image image;
        image.mWidth = kSize;
        image.mHeight = kSize;
        image.mBits.reset(new uint32_t[kSize * kSize]);
        std::copy(mCanvas.GetBits(), mCanvas.GetBits() + kSize * kSize, image.mBits.get());
        Quib::ImageLib::WritePNGImage(path, &image, 0);
    }

    Quib::MemoryImage mCanvas;
    uint32_t mGround = kGround;
    std::unique_ptr<Quib::Graphics> mGraphics;
    LogFont mFont;
    DrawBoard mBoard;
    TestSupport::StandInImages mStandIns;
};

inline int Red(uint32_t p)
{
    return int(p >> 16 & 0xFF);
}
inline int Green(uint32_t p)
{
    return int(p >> 8 & 0xFF);
}
inline int Blue(uint32_t p)
{
    return int(p & 0xFF);
}

inline bool Inside(const Quib::TRect<int>& inner, const Quib::TRect<int>& outer)
{
    return inner.mWidth > 0 && inner.Intersection(outer) == inner;
}

// Channel by channel within tolerance: the blender rounds down a little.
inline ::testing::AssertionResult NearColor(uint32_t actual, uint32_t expected, int tolerance = 3)
{
    for (int shift : {24, 16, 8, 0}) {
        const int a = int(actual >> shift & 0xFF);
        const int e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace PlayfieldTest
