// The display on a real SDL window under Xvfb with Mesa: the same scene drawn
// through OpenGL and in software, windowed and full screen, read back from
// the presented frame and compared.
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TextureData.h"
#include "framework/graphics/Transform.h"
#include "framework/raster/SWRaster.h"
#include "platform/Window.h"

#include "DisplayTestSupport.h"
#include "FrameCompare.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

using namespace Quib;

// A picture with opaque, translucent and transparent parts.
std::unique_ptr<MemoryImage> MakeSprite() {
    auto sprite = std::make_unique<MemoryImage>();
    sprite->Create(96, 64);
    uint32_t* bits = sprite->GetBits();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            uint32_t alpha = x < 16 ? 0 : x < 48 ? uint32_t(x * 5) : 255;
            bits[y * 96 + x] = alpha << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 4) << 8 | 0x60;
        }
    }
    sprite->BitsChanged();
    return sprite;
}

// Wider than one texture piece may be: cut into a row of pieces.
std::unique_ptr<MemoryImage> MakeStrip() {
    auto strip = std::make_unique<MemoryImage>();
    strip->Create(600, 40);
    uint32_t* bits = strip->GetBits();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 600; ++x)
            bits[y * 600 + x] = 0xFF000000 | uint32_t(x * 255 / 599) << 16 | uint32_t(y * 6) << 8 | uint32_t(x % 50 * 5);
    strip->BitsChanged();
    return strip;
}

void DrawScene(Image* screen, MemoryImage* sprite, MemoryImage* strip) {
    Graphics g(screen);
    g.SetColor(Color(30, 60, 90));
    g.FillRect(0, 0, 800, 600);
    g.SetColor(Color(240, 200, 40));
    g.FillRect(40, 40, 300, 120);
    g.SetColor(Color(255, 255, 255, 128));
    g.FillRect(200, 100, 200, 200);
    g.DrawImage(sprite, 450, 60);
    g.SetDrawMode(DRAW_ADDITIVE);
    g.DrawImage(sprite, 470, 80);
    g.SetDrawMode(DRAW_NORMAL);
    g.DrawImage(sprite, TRect<int>(60, 300, 192, 128), TRect<int>(0, 0, 96, 64));
    g.DrawImageRotated(sprite, 500, 350, 0.5);
    g.SetColor(Color(200, 30, 30));
    TPoint<int> diamond[4] = {{650, 420}, {720, 490}, {650, 560}, {580, 490}};
    g.PolyFill(diamond, 4, true);
    g.DrawImage(strip, 100, 200);
    TriVertex triangles[2][3] = {{{100, 250, 0, 0}, {500, 250, 1, 0}, {100, 290, 0, 1}},
                                 {{500, 250, 1, 0}, {500, 290, 1, 1}, {100, 290, 0, 1}}};
    g.DrawTrianglesTex(strip, triangles, 2);
    g.SetColorizeImages(true);
    g.SetColor(Color(120, 255, 120));
    g.DrawImage(sprite, 300, 480);
}

class XvfbDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL and GLX load and unload D-Bus and the Mesa driver, whose
        // process-wide allocations would then show up as leaks of no known
        // library; keeping them loaded lets the leak suppressions recognise them.
        for (const char* library : {"libdbus-1.so.3", "libGLX_mesa.so.0", BW_DRI_DIR "/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        // The software rasterisers draw the triangles, as the application registers them.
        SWTri_AddAllDrawTriFuncs();
    }

    void SetUp() override {
        if (std::getenv("BRAMBLEWICK_XVFB_MISSING"))
            GTEST_SKIP() << "Xvfb is not installed: the OpenGL display tests need it";
        setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
        mWindow = Platform::CreateAppWindow("Bramblewick Tides display test", 0, 0, 800, 600);
        ASSERT_TRUE(mWindow) << "no window on the X server";
        mWindow->Show();
        mHost.mTest3D = true;
        mDisplay = std::make_unique<DDInterface>(&mImages, &mHost);
        mImages.mDisplay = mDisplay.get();
    }

    void TearDown() override {
        mImages.mDisplay = nullptr;
        mDisplay.reset();
        mWindow.reset();
    }

    // Initialises the display with or without acceleration, draws the scene
    // and returns the presented frame.
    FrameCompare::Frame DrawAndCapture(bool accelerated, bool windowed) {
        mDisplay->mIs3D = accelerated;
        EXPECT_EQ(mDisplay->Init(mWindow.get(), windowed), DDInterface::RESULT_OK) << mDisplay->mErrorText;
        EXPECT_EQ(mDisplay->mIs3D, accelerated);
        auto sprite = MakeSprite();
        auto strip = MakeStrip();
        FrameCompare::Frame frame;
        // Twice: the first present of a new context may still show the old one.
        for (int pass = 0; pass < 2; ++pass) {
            DrawScene(mDisplay->GetScreenImage(), sprite.get(), strip.get());
            mDisplay->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
            EXPECT_TRUE(mDisplay->Redraw(nullptr));
        }
        return frame;
    }

    DisplayTest::FakeDisplayHost mHost;
    DisplayTest::DisplayGraphicsHost mImages;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<DDInterface> mDisplay;
};

TEST_F(XvfbDisplay, OpenGLAndSoftwareFramesAgreeWindowedAndFullScreen) {
    const struct {
        const char* name;
        int bufferWidth;
        bool windowed;
        int frameWidth, frameHeight;
        Platform::PixelRect present;
    } cases[] = {
        {"windowed", 800, true, 800, 600, {0, 0, 800, 600}},
        {"fullscreen", 800, false, 1024, 768, {0, 0, 1024, 768}},
        // Narrower than the display's shape: black bars left and right.
        {"letterboxed", 640, false, 1024, 768, {102, 0, 819, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mHost.mWidth = c.bufferWidth;
        if (c.windowed)
            mWindow->SetContentSize(c.bufferWidth, 600);
        FrameCompare::Frame gl = DrawAndCapture(true, c.windowed);
        FrameCompare::Frame software = DrawAndCapture(false, c.windowed);
        FrameCompare::Save(gl, std::string("display-opengl-") + c.name);
        FrameCompare::Save(software, std::string("display-software-") + c.name);

        Platform::PixelRect present = mDisplay->GetPresentRect();
        EXPECT_EQ(present.x, c.present.x);
        EXPECT_EQ(present.width, c.present.width);
        ASSERT_EQ(gl.width, c.frameWidth);
        ASSERT_EQ(gl.height, c.frameHeight);
        ASSERT_EQ(software.width, c.frameWidth);
        ASSERT_EQ(software.height, c.frameHeight);
        FrameCompare::ExpectAlike(gl, software);
        // The yellow rectangle sits where the presentation puts it, the bars stay black.
        double scale = double(c.present.width) / c.bufferWidth;
        for (const FrameCompare::Frame* frame : {&gl, &software}) {
            EXPECT_EQ(frame->At(c.present.x + int(100 * scale), int(60 * scale)) & 0xFFFFFF, 0xF0C828u);
            if (c.present.x > 0) {
                EXPECT_EQ(frame->At(c.present.x - 1, 300) & 0xFFFFFF, 0u);
            }
        }
    }
}

// The board's zoom pushes a transform on the renderer: a context's clip is in
// the coordinates the transform carries to the screen, so the clipped part
// grows with the picture, whichever way the picture is drawn.
TEST_F(XvfbDisplay, ClipsScaleWithTheRenderersTransform) {
    mDisplay->mIs3D = true;
    ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    auto solid = std::make_unique<MemoryImage>();
    solid->Create(300, 300);
    std::fill_n(solid->GetBits(), 300 * 300, 0xFFFF0000u);
    solid->BitsChanged();
    const TPoint<int> square[4] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    const TriVertex halves[2][3] = {{{0, 0, 0, 0}, {300, 0, 1, 0}, {0, 300, 0, 1}},
                                    {{300, 0, 1, 0}, {300, 300, 1, 1}, {0, 300, 0, 1}}};
    const struct {
        const char* name;
        std::function<void(Graphics&)> draw;
    } cases[] = {
        {"plain", [&](Graphics& g) { g.DrawImage(solid.get(), 0, 0); }},
        {"transformed", [&](Graphics& g) { g.DrawImageTransformF(solid.get(), Transform(), 150, 150); }},
        {"polygon", [&](Graphics& g) { g.PolyFill(square, 4, true); }},
        {"triangles", [&](Graphics& g) { g.DrawTrianglesTex(solid.get(), halves, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameCompare::Frame frame;
        for (int pass = 0; pass < 2; ++pass) {
            Graphics g(mDisplay->GetScreenImage());
            g.SetColor(Color(0, 0, 0));
            g.FillRect(0, 0, 800, 600);
            QuibTransform2D zoom;
            zoom.Scale(2, 2);
            mDisplay->m3DInterface->PushTransform(zoom);
            g.ClipRect(100, 100, 100, 100);
            g.SetColor(Color(255, 0, 0));
            c.draw(g);
            mDisplay->m3DInterface->PopTransform();
            mDisplay->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
            ASSERT_TRUE(mDisplay->Redraw(nullptr));
        }
        ASSERT_EQ(frame.width, 800);
        // Inside the clip's zoomed place (200..400), and outside it: inside
        // the clip as given, and beyond both.
        for (const auto [x, y] : {std::pair{210, 210}, {300, 300}, {390, 390}})
            EXPECT_EQ(frame.At(x, y) & 0xFFFFFF, 0xFF0000u) << x << ", " << y;
        for (const auto [x, y] : {std::pair{150, 150}, {190, 300}, {410, 300}, {300, 450}})
            EXPECT_EQ(frame.At(x, y) & 0xFFFFFF, 0u) << x << ", " << y;
    }
}

TEST_F(XvfbDisplay, TexturesOfImagesDeletedOnAnotherThreadGoOnTheDrawingThread) {
    mDisplay->mIs3D = true;
    ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    MemoryImage* sprite = MakeSprite().release();
    Graphics g(mDisplay->GetScreenImage());
    g.DrawImage(sprite, 10, 10);
    ASSERT_NE(sprite->mTextureData, nullptr);
    const GLuint texture = sprite->mTextureData->mPieces[0].mTexture;
    ASSERT_TRUE(glIsTexture(texture));

    std::thread([sprite] { delete sprite; }).join();
    EXPECT_TRUE(mDisplay->m3DInterface->mTexturedImages.empty());
    EXPECT_TRUE(glIsTexture(texture)) << "no OpenGL call off the drawing thread";
    g.FillRect(0, 0, 4, 4);
    EXPECT_FALSE(glIsTexture(texture)) << "deleted at the next draw";
}

} // namespace
