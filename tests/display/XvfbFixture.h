#pragma once
// What the tests on a real SDL window under Xvfb with Mesa share: the
// libraries the leak suppressions name kept loaded, the skip when Xvfb is
// missing, OpenGL asked for, and the frame the window shows once an
// application has drawn it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "FrameCompare.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"

namespace XvfbFixture {

// Kept loaded so that the leak suppressions recognise their allocations.
inline void KeepGlLibrariesLoaded()
{
    for (const char* library : {"libdbus-1.so.3", "libGLX_mesa.so.0", BW_DRI_DIR "/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

// with-xvfb.sh says so when it found no Xvfb to start.
inline bool IsXvfbMissing()
{
    return std::getenv("BRAMBLEWICK_XVFB_MISSING") != nullptr;
}

// A test drawing through OpenGL on the window; skipped without Xvfb. A
// fixture that sets up more calls this SetUp first and stops when skipped.
template <class Base = ::testing::Test>
class WindowTest : public Base {
protected:
    static void SetUpTestSuite() { KeepGlLibrariesLoaded(); }

    void SetUp() override
    {
        if (IsXvfbMissing())
            GTEST_SKIP() << "Xvfb is not installed: the window tests need it";
        setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
    }
};

// The frame as the window shows it once the application has drawn it
// (twice: the first present after a switch may still show the old mode).
inline FrameCompare::Frame Present(Quib::QuibAppBase& app)
{
    FrameCompare::Frame frame;
    for (int pass = 0; pass < 2; ++pass) {
        app.mWidgetManager->MarkAllDirty();
        app.mWidgetManager->DrawScreen();
        app.mDDInterface->CaptureNextFrame(&frame.pixels, &frame.width, &frame.height);
        app.Redraw(nullptr);
    }
    return frame;
}

} // namespace XvfbFixture
