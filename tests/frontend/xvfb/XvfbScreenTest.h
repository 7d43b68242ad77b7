#pragma once
// The fixture of the front end's tests on a real SDL window under a private
// Xvfb, drawn through OpenGL by Mesa, and in software where a test asks.
#include <string>

#include "XvfbFixture.h"
#include "game/app/BramblewickApp.h"

namespace FrontendXvfb {

class XvfbScreenTest : public XvfbFixture::WindowTest<> {
protected:
    static FrameCompare::Frame Present(Quib::BramblewickApp& app) { return XvfbFixture::Present(app); }

    // The frame of one drawing path; the display switches to it first when
    // it draws the other way.
    static FrameCompare::Frame PresentIn(Quib::BramblewickApp& app, bool accelerated)
    {
        if (app.Is3DAccelerated() != accelerated)
            app.SwitchScreenMode(true, accelerated, true);
        return Present(app);
    }

    // NAME-opengl and NAME-software in the artefacts folder; the display
    // draws through OpenGL again afterwards.
    static void SaveBothPaths(Quib::BramblewickApp& app, const std::string& name)
    {
        FrameCompare::Save(PresentIn(app, true), name + "-opengl");
        FrameCompare::Save(PresentIn(app, false), name + "-software");
        app.SwitchScreenMode(true, true, true);
    }
};

} // namespace FrontendXvfb
