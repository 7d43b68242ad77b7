#pragma once
// The fixture of the front end's tests on a real SDL window under a private
// Xvfb, drawn through OpenGL by Mesa.
#include "XvfbFixture.h"
#include "game/app/BramblewickApp.h"

namespace FrontendXvfb {

class XvfbScreenTest : public XvfbFixture::WindowTest<> {
protected:
    static FrameCompare::Frame Present(Quib::BramblewickApp& app) { return XvfbFixture::Present(app); }
};

} // namespace FrontendXvfb
