// The showcase scene on a real SDL window under Xvfb with Mesa: drawn
// through OpenGL and in software, read back from the presented frame,
// written as artefacts and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "DisplayTestSupport.h"
#include "XvfbFixture.h"
#include "ShowcaseScene.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "platform/Window.h"

namespace {

using namespace Quib;

// The drawing context learns from the application whether the screen draws
// through the renderer; the display's own answer stands in for it.
class ShowcaseHost : public DisplayTest::DisplayGraphicsHost {
public:
    bool DrawsToRenderer(const Image* image) override { return DDImage::Check3D(image); }
    bool Is3DAccelerated() override { return mDisplay && mDisplay->mIs3D; }
};

class ShowcaseXvfb : public XvfbFixture::WindowTest<> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        mWindow = Platform::CreateAppWindow("Bramblewick Tides showcase", 0, 0, 800, 600);
        ASSERT_TRUE(mWindow) << "no window on the X server";
        mWindow->Show();
        mHost.mTest3D = true;
        mDisplay = std::make_unique<DDInterface>(&mImages, &mHost);
        mImages.mDisplay = mDisplay.get();
    }
    void TearDown() override
    {
        mImages.mDisplay = nullptr;
        mDisplay.reset();
        mWindow.reset();
    }

    FrameCompare::Frame DrawAndCapture(bool accelerated, bool ribbon)
    {
        mDisplay->mIs3D = accelerated;
        EXPECT_EQ(mDisplay->Init(mWindow.get(), true), DDInterface::RESULT_OK) << mDisplay->mErrorText;
        EXPECT_EQ(mDisplay->mIs3D, accelerated);
        ShowcaseScene::Scene scene;
        scene.mShowRibbon = ribbon;
        FrameCompare::Frame frame;
        // Twice: the first present of a new context may still show the old one.
        for (int pass = 0; pass < 2; ++pass) {
            Graphics g(mDisplay->GetScreenImage());
            EXPECT_EQ(g.mIs3D, accelerated);
            scene.Draw(g);
            mDisplay->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
            EXPECT_TRUE(mDisplay->Redraw(nullptr));
        }
        return frame;
    }

    DisplayTest::FakeDisplayHost mHost;
    ShowcaseHost mImages;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<DDInterface> mDisplay;
};

TEST_F(ShowcaseXvfb, OpenGLAndSoftwareFramesOfEveryObjectKindAgree)
{
    ShowcaseScene::GamePictures pictures;
    ASSERT_EQ(pictures.Error(), "");
    FrameCompare::Save(DrawAndCapture(true, true), "showcase-opengl");
    FrameCompare::Save(DrawAndCapture(false, true), "showcase-software");
    // Compared without the ribbon, which each way draws in its own form.
    FrameCompare::Frame gl = DrawAndCapture(true, false);
    FrameCompare::Frame software = DrawAndCapture(false, false);
    ASSERT_EQ(gl.width, 800);
    ASSERT_EQ(software.width, 800);
    // The round hole is three tinted, stretched pictures: its fill shows alike.
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int(gl.At(565, 510) >> shift & 0xFF), int(software.At(565, 510) >> shift & 0xFF), 8)
            << "the round hole's fill";
    // Alike on average; few pixels differ by much, at the edges of the
    // small turned, scaled and sub-pixel pictures (swirls, sparks, petals,
    // guide dots) that the renderer filters at pixel centres and software
    // samples from pixel corners. Measured: 0.78 and 0.62 %.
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
    EXPECT_LT(total / (3.0 * double(gl.pixels.size())), 1.0) << "mean channel difference";
    EXPECT_LT(double(farOff) / double(gl.pixels.size()), 0.008) << farOff << " pixels differ by more than 48";
}

} // namespace
