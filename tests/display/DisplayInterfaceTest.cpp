// The display on the headless window: where the buffer is shown, the
// acceleration test's effect, the screen image and software presentation.
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ThreeDTester.h"
#include "platform/Window.h"

#include "DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Quib;

// Each test starts from a fresh headless desktop, a window at the host's 800x600 buffer size and a
// display bound to the fake host. TearDown also clears the process environment the tests change.
class DisplayInterface : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop is installed first so that the mode set on the next line and the window
        // created after it belong to this test's desktop.
        Platform::SetDesktop(&mDesktop);
        SetDisplay(1024, 768);
        mWindow = Platform::CreateAppWindow("Test", 0, 0, mHost.mWidth, mHost.mHeight);
        ASSERT_TRUE(mWindow);
        // The display is given the host by pointer; mHost is declared before mDisplay and so
        // outlives it.
        mDisplay = std::make_unique<DDInterface>(GetGraphicsHost(), &mHost);
    }
    void TearDown() override {
        // The display is destroyed before the desktop is removed. The acceleration variable is
        // cleared so that a test which sets it cannot change the next test's Init.
        mDisplay.reset();
        Platform::SetDesktop(nullptr);
        unsetenv("BRAMBLEWICK_ACCELERATION");
    }

    // Every mode is 32 bits per pixel. A refresh of 0 is passed through as it is, and
    // RefreshRateGivesTheFrameTime relies on that.
    void SetDisplay(int width, int height, int refreshHz = 60) {
        mDesktop.SetMainDisplayMode({width, height, 32, refreshHz});
    }

    Platform::HeadlessDesktop mDesktop;
    DisplayTest::FakeDisplayHost mHost;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<DDInterface> mDisplay;
};

// Windowed, the output is the buffer itself. Full screen, the buffer keeps its shape and is
// centred. At 1280x800 the height fills 800, the width becomes 800*800/600=1066 after truncation
// and the bar is (1280-1066)/2=107. A display of the buffer's own shape is presented over the
// whole display. A 600x800 buffer on 800x600 gets width 600*600/800=450 and x=175.
TEST_F(DisplayInterface, OutputRectangleLetterBoxesInFullScreen) {
    const struct {
        int bufferWidth, bufferHeight, displayWidth, displayHeight;
        bool windowed;
        TRect<int> output;
        int outputWidth, outputHeight;
        Platform::PixelRect present;
    } cases[] = {
        {800, 600, 1440, 900, true, {0, 0, 800, 600}, 800, 600, {0, 0, 800, 600}},
        {800, 600, 1024, 768, false, {0, 0, 800, 600}, 800, 600, {0, 0, 1024, 768}},
        {800, 600, 1280, 800, false, {107, 0, 1066, 800}, 1280, 800, {107, 0, 1066, 800}},
        {800, 600, 1440, 900, false, {120, 0, 1200, 900}, 1440, 900, {120, 0, 1200, 900}},
        // Same shape but too large for the display.
        {1600, 1200, 800, 600, false, {0, 0, 800, 600}, 800, 600, {0, 0, 800, 600}},
        // Taller than the display's shape: the width is capped at the display's.
        {600, 800, 800, 600, false, {175, 0, 450, 600}, 800, 600, {175, 0, 450, 600}},
    };
    for (const auto& c : cases) {
        // The trace names the row, since one display object is initialised again for every case.
        SCOPED_TRACE(::testing::Message() << c.bufferWidth << "x" << c.bufferHeight << " on " << c.displayWidth
                                          << "x" << c.displayHeight << (c.windowed ? " windowed" : " full screen"));
        // Mode, host size and window size are all changed before each Init, whose results the row
        // then checks.
        SetDisplay(c.displayWidth, c.displayHeight);
        mHost.mWidth = c.bufferWidth;
        mHost.mHeight = c.bufferHeight;
        mWindow->SetContentSize(c.bufferWidth, c.bufferHeight);
        ASSERT_EQ(mDisplay->Init(mWindow.get(), c.windowed), DDInterface::RESULT_OK);
        EXPECT_EQ(mWindow->IsFullscreen(), !c.windowed);
        EXPECT_EQ(mDisplay->mOutputRect, c.output);
        EXPECT_EQ(mDisplay->mOutputWidth, c.outputWidth);
        EXPECT_EQ(mDisplay->mOutputHeight, c.outputHeight);
        Platform::PixelRect present = mDisplay->GetPresentRect();
        EXPECT_EQ(present.x, c.present.x);
        EXPECT_EQ(present.y, c.present.y);
        EXPECT_EQ(present.width, c.present.width);
        EXPECT_EQ(present.height, c.present.height);
        // The screen image stays at buffer size whatever the output, so drawing works in buffer
        // pixels in every row.
        EXPECT_EQ(mDisplay->GetScreenImage()->mWidth, c.bufferWidth);
    }
}

// With 800x600 letterboxed on 1440x900, the picture spans x 120..1319 at a scale of 1.5. A window
// point maps back as ((x-120)/1.5, y/1.5) truncated toward zero: 1319 gives 799.33, which becomes
// 799. A point in the left bar, 60, gives -40, so results outside the buffer are not clamped.
TEST_F(DisplayInterface, MousePositionsMapBackThroughThePresentation) {
    SetDisplay(1440, 900);
    ASSERT_EQ(mDisplay->Init(mWindow.get(), false), DDInterface::RESULT_OK);
    const struct {
        int windowX, windowY, x, y;
    } cases[] = {{120, 0, 0, 0}, {1319, 899, 799, 599}, {720, 450, 400, 300}, {60, 10, -40, 6}};
    for (const auto& c : cases) {
        int x = 0, y = 0;
        mDisplay->MapWindowToBuffer(c.windowX, c.windowY, &x, &y);
        EXPECT_EQ(x, c.x) << c.windowX;
        EXPECT_EQ(y, c.y) << c.windowY;
    }
}

// A reported rate of 0 falls back to 60 Hz. The frame time is 1000 divided by the rate in whole
// milliseconds: 1000/60=16, 1000/75=13 and 1000/144=6.
TEST_F(DisplayInterface, RefreshRateGivesTheFrameTime) {
    const struct {
        int hz, refresh, millis;
    } cases[] = {{0, 60, 16}, {75, 75, 13}, {144, 144, 6}};
    for (const auto& c : cases) {
        SetDisplay(1024, 768, c.hz);
        ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
        EXPECT_EQ(mDisplay->mRefreshHz, c.refresh);
        EXPECT_EQ(mDisplay->mFrameMillis, c.millis);
    }
}

// Headless, asking for acceleration with auto-enable on makes Init return RESULT_3D_FAIL. mIs3D
// stays set, and the error text has nothing after its prefix.
TEST_F(DisplayInterface, AccelerationWithoutAContextFailsOnceAndTheTestRunsOnce) {
    setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
    mHost.mAutoEnable3D = true;
    EXPECT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_3D_FAIL);
    EXPECT_TRUE(mDisplay->mIs3D);
    EXPECT_EQ(mDisplay->mErrorText, "3D init error: ");
    // Presenting fails while the failed 3D state stands.
    EXPECT_FALSE(mDisplay->Redraw(nullptr));
    // The tester has run and left both its failure and warning texts empty, so it recommends 3D.
    ASSERT_TRUE(mDisplay->mAccelTester);
    EXPECT_TRUE(mDisplay->mAccelTester->Is3DRecommended());
    // The screen image of the failed attempt still exists and would draw through OpenGL.
    EXPECT_TRUE(DDImage::Check3D(mDisplay->GetScreenImage()));

    // What the application does next: acceleration off, initialise again.
    setenv("BRAMBLEWICK_ACCELERATION", "off", 1);
    // The flag is cleared by hand before the second Init, as the application does when it falls
    // back.
    mDisplay->mIs3D = false;
    EXPECT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    // With acceleration off, the second Init neither runs the tester again nor turns 3D back on,
    // and its new screen image draws in software.
    EXPECT_FALSE(mDisplay->mIs3D) << "the test does not run again";
    EXPECT_TRUE(mDisplay->mAccelTester->mFailureText.empty());
    EXPECT_FALSE(DDImage::Check3D(mDisplay->GetScreenImage()));
}

// The host asks for the test while 3D is already chosen. Init still returns RESULT_OK, but the
// tester records that it found no acceleration, and mIs3D is turned off.
TEST_F(DisplayInterface, AFailedTestTurnsAStoredChoiceOff) {
    mHost.mTest3D = true;
    mDisplay->mIs3D = true;
    EXPECT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    EXPECT_FALSE(mDisplay->mIs3D);
    EXPECT_EQ(mDisplay->mAccelTester->mFailureText, "No OpenGL Acceleration");
}

// An image made on a software display never reports 3D, and neither does a null image.
// FillRect(2,1,3,2) covers columns 2..4 of rows 1..2, so index 1*8+2 holds colour 10,20,30 as
// opaque 0xAARRGGBB. Index 0 keeps its zero. PolyFill3D reports false here.
TEST_F(DisplayInterface, OffScreenDisplayImagesDrawInSoftware) {
    ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    DDImage image(mDisplay.get());
    image.Create(8, 4);
    EXPECT_FALSE(DDImage::Check3D(&image));
    EXPECT_FALSE(DDImage::Check3D(nullptr));
    Graphics g(&image);
    g.SetColor(Color(10, 20, 30));
    g.FillRect(2, 1, 3, 2);
    EXPECT_EQ(image.GetBits()[1 * 8 + 2], 0xFF0A141Eu);
    EXPECT_EQ(image.GetBits()[0], 0u);
    TPoint<int> triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_FALSE(image.PolyFill3D(triangle, 3, nullptr, Color::White, DRAW_NORMAL, 0, 0, true));
}

// 800x600 letterboxed on 1440x900 is presented at x 120..1319. Column 119 is the black bar,
// columns 120 and 1319 are the picture's first and last, and column 1320 is bar again. The capture
// is requested before Redraw, which fills it at the display's full size.
TEST_F(DisplayInterface, SoftwareFramesArePresentedThroughTheOutputRectangle) {
    SetDisplay(1440, 900);
    ASSERT_EQ(mDisplay->Init(mWindow.get(), false), DDInterface::RESULT_OK);
    Graphics g(mDisplay->GetScreenImage());
    g.SetColor(Color(255, 0, 0));
    g.FillRect(0, 0, 800, 600);

    std::vector<uint32_t> frame;
    int width = 0, height = 0;
    mDisplay->CaptureNextFrame(&frame, &width, &height);
    ASSERT_TRUE(mDisplay->Redraw(nullptr));
    ASSERT_EQ(width, 1440);
    ASSERT_EQ(height, 900);
    ASSERT_EQ(frame.size(), size_t(1440 * 900));
    EXPECT_EQ(frame[450 * 1440 + 119], 0xFF000000u) << "black bar";
    EXPECT_EQ(frame[450 * 1440 + 120], 0xFFFF0000u);
    EXPECT_EQ(frame[899 * 1440 + 1319], 0xFFFF0000u);
    EXPECT_EQ(frame[0 * 1440 + 1320], 0xFF000000u);

    // Nothing is shown while the window is hidden; a present without a
    // capture request leaves the last capture alone.
    mHost.mMinimized = true;
    // While the host reports itself minimized, Redraw still returns true, but the requested
    // capture comes back empty.
    mDisplay->CaptureNextFrame(&frame, &width, &height);
    EXPECT_TRUE(mDisplay->Redraw(nullptr));
    EXPECT_TRUE(frame.empty());
}

TEST_F(DisplayInterface, SoftwareScreenDrawsMirroredAndTintedScaledPictures) {
    ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    ASSERT_FALSE(mDisplay->mIs3D);
    DDImage* screen = mDisplay->GetScreenImage();
    MemoryImage picture;
    const uint32_t pixels[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    picture.SetBits(pixels, 4, 1);
    // at() indexes with an 800-pixel row, the host's default buffer width.
    auto at = [screen](int x, int y) { return screen->GetBits()[y * 800 + x]; };
    Graphics g(screen);
    g.SetColor(Color::Black);
    g.FillRect(0, 0, 800, 600);
    // A 4x1 picture drawn mirrored lands reversed: column 10+i holds pixel 3-i.
    g.DrawImageMirror(&picture, 10, 10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at(10 + i, 10), pixels[3 - i]) << "mirrored column " << i;

    // The shape of a round hole or a fading particle: a picture tinted and
    // stretched, in both draw modes, nearest or filtered.
    struct Case {
        int drawMode;
        bool fast;
        uint32_t expected; // the stretch's first pixel over black
    };
    const Case cases[] = {
        {DRAW_NORMAL, true, 0xFF070000},
        {DRAW_NORMAL, false, 0xFF070000},
        {DRAW_ADDITIVE, true, 0xFF080000},
        {DRAW_ADDITIVE, false, 0xFF070000},
    };
    // Each case draws 4 rows below the last, so every 8x2 stretch lands on black. The tint is pure
    // red, so green and blue become zero: the stretch's last pixel masked to alpha, green and blue
    // is opaque black, yet the pixel itself is not black. Only additive with nearest sampling
    // gives red 0x08 at the first pixel; the other cases give 0x07.
    int y = 20;
    for (const Case& c : cases) {
        g.SetColorizeImages(true);
        g.SetColor(Color(128, 0, 0));
        g.SetDrawMode(c.drawMode);
        g.SetFastStretch(c.fast);
        g.DrawImage(&picture, TRect<int>(20, y, 8, 2), TRect<int>(0, 0, 4, 1));
        EXPECT_EQ(at(20, y), c.expected) << "mode " << c.drawMode << (c.fast ? ", nearest" : ", filtered");
        EXPECT_EQ(at(27, y + 1) & 0xFF00FFFF, 0xFF000000u) << "red only";
        EXPECT_NE(at(27, y + 1), 0xFF000000u);
        y += 4;
    }
}

// Destroying the display detaches its images: mDDInterface becomes null, and the image still draws
// in software. FillRect with the default colour leaves the last of the four pixels opaque black.
TEST_F(DisplayInterface, DisplayImagesOutliveTheirDisplay) {
    ASSERT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK);
    auto image = std::make_unique<DDImage>(mDisplay.get());
    image->Create(2, 2);
    mDisplay.reset();
    EXPECT_EQ(image->mDDInterface, nullptr);
    Graphics g(image.get());
    g.FillRect(0, 0, 2, 2);
    EXPECT_EQ(image->GetBits()[3], 0xFF000000u);
}

// Codes 0 to 6 have names; 7 and -1 both become RESULT_UNKNOWN.
TEST(DisplayResult, Texts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{0, "RESULT_OK"},          {1, "RESULT_FAIL"},           {2, "RESULT_DD_CREATE_FAIL"},
                 {3, "RESULT_SURFACE_FAIL"}, {4, "RESULT_EXCLUSIVE_FAIL"}, {5, "RESULT_DISPCHANGE_FAIL"},
                 {6, "RESULT_INVALID_COLORDEPTH"}, {7, "RESULT_UNKNOWN"}, {-1, "RESULT_UNKNOWN"}};
    for (const auto& c : cases)
        EXPECT_EQ(DDInterface::ResultToString(c.code), c.text);
}

// With limits of 6 and 14 MB, 4 MB fails, while 8 MB and 14 MB less one byte pass with a warning.
// That last row shows the limit is not rounded to whole megabytes. 32 MB passes cleanly. Unknown
// memory passes without a warning, and an unaccelerated renderer fails whatever its memory. 3D is
// recommended only when neither text is set.
TEST(ThreeDTester, JudgesAcceleratedRenderersByVideoMemory) {
    constexpr uint64_t MB = 1048576;
    const struct {
        bool accelerated;
        uint64_t memory;
        bool known;
        bool result;
        const char* failure;
        const char* warning;
    } cases[] = {
        {true, 32 * MB, true, true, "", ""},
        {true, 8 * MB, true, true, "", "Low video memory."},
        {true, 14 * MB - 1, true, true, "", "Low video memory."},
        {true, 4 * MB, true, false, "Not enough video memory.", ""},
        {true, 0, false, true, "", ""},
        {false, 256 * MB, true, false, "No OpenGL Acceleration", ""},
    };
    for (const auto& c : cases) {
        ThreeDTester tester;
        tester.SetVidMemoryConstraints(6, 14);
        EXPECT_EQ(tester.Judge(c.accelerated, c.memory, c.known), c.result) << c.memory;
        EXPECT_EQ(tester.mFailureText, c.failure);
        EXPECT_EQ(tester.mWarningText, c.warning);
        EXPECT_EQ(tester.Is3DRecommended(), !*c.failure && !*c.warning);
    }
}

// Software rasterizer names count as software. A hardware renderer whose name mentions LLVM does
// not, and neither does an empty name.
TEST(ThreeDTester, MesaSoftwareRenderersAreNotAcceleration) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

} // namespace
