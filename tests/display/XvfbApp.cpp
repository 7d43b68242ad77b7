// The application on a real SDL window under Xvfb with Mesa: a widget tree
// drawn with acceleration forced on and then off, windowed and full screen
// through SwitchScreenMode both ways, read back from the presented frame.
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Window.h"
#include "support/TempDir.h"

#include "XvfbFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Quib;

// A 24 x 24 tile of diagonal stripes six pixels wide, alternating between the colour and the same
// RGB at alpha 0x60, so drawing it exercises both opaque and translucent blending.
std::unique_ptr<MemoryImage> MakeTile(uint32_t color) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(24, 24);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            bits[y * 24 + x] = (x + y) % 12 < 6 ? color : (color & 0x00FFFFFF) | 0x60000000;
    image->BitsChanged();
    return image;
}

// A play area: a gradient backdrop drawn from bands, sprites normal,
// additive, stretched and turned, and a polygon.
class Panel : public Widget {
public:
    explicit Panel(MemoryImage* sprite) : mSprite(sprite) {}
    void Draw(Graphics* g) override {
        // Bands 20 pixels tall, the blue growing down the panel, so any row the two renderers
        // place differently shows in the comparison.
        for (int band = 0; band < mHeight; band += 20) {
            g->SetColor(Color(20, 40 + band / 6, 70 + band / 5));
            g->FillRect(0, band, mWidth, 20);
        }
        g->DrawImage(mSprite, 40, 40);
        // The additive copy overlaps the first sprite by 52 - 40 = 12 pixels, so its blend with it
        // is visible.
        g->SetDrawMode(DRAW_ADDITIVE);
        g->DrawImage(mSprite, 52, 52);
        g->SetDrawMode(DRAW_NORMAL);
        // The whole 24 x 24 tile stretched to 96 x 96.
        g->DrawImage(mSprite, TRect<int>(120, 30, 96, 96), TRect<int>(0, 0, 24, 24));
        g->DrawImageRotated(mSprite, 300, 80, 0.7);
        g->SetColor(Color(250, 140, 30));
        // The hexagon spans 395 to 495 by 60 to 140, so the point 445, 100 checked at the end lies
        // inside it, and its colour 250, 140, 30 reads back as 0xFA8C1E.
        TPoint<int> hexagon[6] = {{420, 60}, {470, 60}, {495, 100}, {470, 140}, {420, 140}, {395, 100}};
        g->PolyFill(hexagon, 6, true);
    }

private:
    MemoryImage* mSprite;
};

class WidgetApp : public QuibAppBase {
public:
    // An 800 x 600 game whose loading thread is not started on its own, with 3D enabled as it
    // starts.
    WidgetApp() {
        mWidth = 800;
        mHeight = 600;
        mAutoStartLoadingThread = false;
        mAutoEnable3D = true;
        mTitle = "Bramblewick Tides display test";
    }
};

class XvfbApp : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is set here, before any application is built and initialised;
        // configuration, user data and game data all go under this test's temporary directory.
        if (std::getenv("BRAMBLEWICK_XVFB_MISSING"))
            GTEST_SKIP() << "Xvfb is not installed: the OpenGL display tests need it";
        setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
        setenv("XDG_CONFIG_HOME", (mRoot.Path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot.Path() + "/user").c_str(), 1);
        setenv("BRAMBLEWICK_DATA", mRoot.Path().c_str(), 1);
    }

    TestSupport::TempDir mRoot;
};

using XvfbFixture::Present;

TEST_F(XvfbApp, WidgetTreeLooksAlikeWithAndWithoutAccelerationInBothModes) {
    WidgetApp app;
    app.Init();
    ASSERT_NE(app.mWindow, nullptr);
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    EXPECT_TRUE(app.mIsWindowed);

    auto sprite = MakeTile(0xFFE04060);
    auto unchecked = MakeTile(0xFF808080);
    auto checked = MakeTile(0xFF30D030);
    // These widgets live on this stack frame yet join the application's tree below, so they are
    // taken out of it again at the end, before they are destroyed.
    Panel panel(sprite.get());
    panel.Resize(0, 0, 800, 600);
    ButtonWidget button(1, nullptr);
    button.Resize(560, 420, 160, 48);
    Checkbox box(unchecked.get(), checked.get(), 2, nullptr);
    box.Resize(600, 500, 24, 24);
    box.mChecked = true;
    app.mWidgetManager->AddWidget(&panel);
    panel.AddWidget(&button);
    panel.AddWidget(&box);

    struct Step {
        const char* name;
        bool is3D;
        bool windowed;
    };
    // Each step changes one thing from the one before, screen mode or acceleration, so a failure
    // points at the switch that broke it.
    const Step steps[] = {{"opengl-windowed", true, true},
                          {"opengl-fullscreen", true, false},
                          {"software-fullscreen", false, false},
                          {"software-windowed", false, true}};
    std::map<std::string, FrameCompare::Frame> frames;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        app.SwitchScreenMode(step.windowed, step.is3D, true);
        EXPECT_EQ(app.Is3DAccelerated(), step.is3D);
        EXPECT_EQ(app.mIsWindowed, step.windowed);
        EXPECT_EQ(app.mWindow->IsFullscreen(), !step.windowed);
        // The screen image itself has to follow the switch, not only the application's flag.
        EXPECT_EQ(DDImage::Check3D(app.mWidgetManager->mScreenImage), step.is3D);
        FrameCompare::Frame frame = Present(app);
        FrameCompare::Save(frame, std::string("app-") + step.name);
        // Full screen is expected at 1024 x 768 whatever the 800 x 600 game size, so the
        // full-screen frames are scaled presentations.
        EXPECT_EQ(frame.width, step.windowed ? 800 : 1024);
        EXPECT_EQ(frame.height, step.windowed ? 600 : 768);
        frames[step.name] = std::move(frame);
    }
    FrameCompare::ExpectAlike(frames["opengl-windowed"], frames["software-windowed"]);
    FrameCompare::ExpectAlike(frames["opengl-fullscreen"], frames["software-fullscreen"]);
    // The orange hexagon, scaled with the full-screen presentation.
    EXPECT_EQ(frames["opengl-windowed"].At(445, 100) & 0xFFFFFF, 0xFA8C1Eu);
    // The same point scaled: 445 * 1024 / 800 = 569 and 100 * 768 / 600 = 128 in integer division.
    EXPECT_EQ(frames["software-fullscreen"].At(445 * 1024 / 800, 100 * 768 / 600) & 0xFFFFFF, 0xFA8C1Eu);

    // Children leave the panel before the panel leaves the manager, all while the application
    // still exists.
    panel.RemoveWidget(&box);
    panel.RemoveWidget(&button);
    app.mWidgetManager->RemoveWidget(&panel);
}

// Where the driver declines vertical sync (Mesa under Xvfb does), full screen
// through OpenGL keeps time by the clock: the log says so in one note a run,
// however often the screen mode changes, and reports no error.
TEST_F(XvfbApp, ADeclinedVerticalSyncIsNotedOnceARun) {
    WidgetApp app;
    app.Init();
    ASSERT_TRUE(app.Is3DAccelerated());
    // As the game asks of full screen.
    app.mVSyncUpdates = true;
    // Stderr is captured before the first switch, so every note the switches log is counted.
    testing::internal::CaptureStderr();
    bool waits = false;
    // Five switches, three of them into full screen, to show that repeated mode changes still log
    // at most one note.
    for (bool windowed : {false, true, false, true, false}) {
        app.SwitchScreenMode(windowed, true, true);
        // Once a present has been seen to wait, the || stops asking; waits ends true if any switch
        // left presents waiting for the refresh.
        waits = waits || app.PresentsWaitForRefresh();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("SetSwapInterval"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    size_t notes = 0;
    for (size_t at = log.find("declined vertical sync"); at != std::string::npos;
         at = log.find("declined vertical sync", at + 1))
        ++notes;
    // No note is expected when some mode's presents waited for the refresh, and exactly one when
    // none did.
    EXPECT_EQ(notes, waits ? 0u : 1u) << log;
}

} // namespace
