#pragma once
// The fixture of the front end's tests on a real SDL window under a private
// Xvfb, drawn through OpenGL by Mesa.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

#include "FrameCompare.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"

namespace FrontendXvfb {

class XvfbScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept loaded so that the leak suppressions recognise their allocations.
        for (const char* library : {"libdbus-1.so.3", "libGLX_mesa.so.0", BW_DRI_DIR "/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }

    void SetUp() override
    {
        if (std::getenv("BRAMBLEWICK_XVFB_MISSING"))
            GTEST_SKIP() << "Xvfb is not installed: the OpenGL drawing test needs it";
        setenv("BRAMBLEWICK_ACCELERATION", "on", 1);
    }

    // The frame as the window shows it once the application has drawn it.
    static FrameCompare::Frame Present(Quib::BramblewickApp& app)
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
};

} // namespace FrontendXvfb
