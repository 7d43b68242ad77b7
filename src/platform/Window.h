#pragma once
// The application window and what is shown in it: an OpenGL context for the
// hardware drawing layer, or finished frames of pixels for the software one.
// Full screen is the desktop's full screen: the window covers the display in
// the display's own mode, and whoever draws places the picture inside it.
//
// Back ends: `sdl` opens a real window; `headless` keeps only the state a
// window would have (size, title, full screen) and has no OpenGL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace Platform {

class GLContext {
public:
    virtual ~GLContext() = default;
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    virtual bool MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    // 1 waits for the display's refresh at every swap, 0 does not.
    virtual bool SetSwapInterval(int interval) = 0;

protected:
    GLContext() = default;
};

// A rectangle of the window's drawable, in pixels, top-left origin.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Latin-1 text.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetContentSize(int width, int height) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Brings the window to the front and gives it the keyboard.
    virtual void Raise() = 0;
    // Down to the desktop's task bar; showing or raising it brings it back.
    virtual void Minimize() = 0;
    virtual bool IsMinimized() const = 0;
    // Size of what can be drawn, in pixels.
    virtual void GetDrawableSize(int* width, int* height) = 0;
    // Where the content area lies on the desktop.
    virtual PixelRect GetContentBounds() = 0;
    // The mode of the display the window is on; a headless window is on the
    // desktop's main display.
    virtual DisplayMode GetDisplayMode() = 0;

    // A new OpenGL compatibility context, current on the calling thread;
    // null when none can be made. At most one exists per window at a time,
    // and none while frames of pixels are being presented.
    virtual std::unique_ptr<GLContext> CreateGLContext() = 0;
    // Shows a frame of 0xAARRGGBB pixels scaled into dest, black around it.
    // When capture is not null, it receives the presented drawable as
    // 0xAARRGGBB rows, top row first. False when nothing could be shown.
    virtual bool PresentPixels(const uint32_t* pixels, int width, int height, const PixelRect& dest,
                               std::vector<uint32_t>* capture) = 0;
    // Releases what presenting pixels holds, before an OpenGL context is made.
    virtual void ReleasePresenter() = 0;

    // An opaque number that identifies the window in its back end's events.
    virtual uint32_t GetId() const = 0;

protected:
    Window() = default;
};

// A hidden window of the given content size at (x, y) on the desktop, on the
// back end BRAMBLEWICK_PLATFORM selects; null when the window system refuses.
std::unique_ptr<Window> CreateAppWindow(const std::string& title, int x, int y, int width, int height);

// Address of an OpenGL entry point of the current context's library; null when unknown.
void* GetGLProcAddress(const char* name);

} // namespace Platform
