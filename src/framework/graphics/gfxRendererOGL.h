#pragma once
// The renderer: owner of the OpenGL context that the drawing layer draws
// into, and of the 2-D render state (an orthographic frame of the draw
// buffer's size, y growing downwards, one unit per buffer pixel, shown in
// the viewport rectangle of the window's drawable). gfxRendererOGL is the
// context-neutral part; gfxRendererOGLWindow makes its context on a
// platform window.
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Window.h"

namespace Quib {

// Diagnostics of the renderer, printed to standard error whatever the level
// (3 errors, 6 information).
void VantorLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs a pending OpenGL error under the operation's name; drawing goes on.
void LogOGLStatus(const char* name);

class gfxRendererOGL {
public:
    gfxRendererOGL() = default;
    gfxRendererOGL(const gfxRendererOGL&) = delete;
    gfxRendererOGL& operator=(const gfxRendererOGL&) = delete;
    virtual ~gfxRendererOGL() = default;

    virtual bool isHardwareAccelerated() = 0;
    virtual bool initialize(int width, int height, Platform::Window* window, bool flag) = 0;
    virtual bool shutdown() = 0;
    virtual bool displayChanged(Platform::Window* window, int width, int height, int depth) = 0;
    virtual bool extDisplayChanged() = 0;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual bool renderFrame() = 0;
    // The word's top three bytes are red, green and blue.
    virtual void clearFrame(uint32_t color);
    virtual void moveWindow(Platform::Window*) {}
    virtual void drawLine(int x1, int y1, int x2, int y2, float width, const uint8_t color[4]);
    virtual void drawPoint(int x, int y, float size, const uint8_t color[4]);
    // The frame as RGB bytes, bottom row first; the buffer holds width x height x 3 bytes.
    virtual void getScreen(uint8_t* buffer);
    virtual bool LockMutex() { return false; }
    virtual void UnlockMutex(bool) {}

    void updateRenderer(int width, int height);
    void _initializeRenderState();
    // Where the frame is shown in the window's drawable (letter-boxing and
    // scaling); the whole buffer size at (0, 0) until set. Applied by the
    // render-state set-up, or at once by ApplyViewport.
    void SetViewport(const Platform::PixelRect& viewport, int drawableHeight);
    void ApplyViewport();

    int mWidth = 0;
    int mHeight = 0;

protected:
    Platform::PixelRect mViewport;
    int mDrawableHeight = 0;
    bool mViewportSet = false;
};

class gfxRendererOGLWindow : public gfxRendererOGL {
public:
    // windowed keeps the context's default swap interval; full screen waits
    // for the display's refresh at every present.
    gfxRendererOGLWindow(Platform::Window* window, bool windowed);
    ~gfxRendererOGLWindow() override;

    bool isHardwareAccelerated() override { return true; }
    // False when window is not the constructor's or no context can be made.
    bool initialize(int width, int height, Platform::Window* window, bool flag) override;
    bool shutdown() override;
    bool displayChanged(Platform::Window* window, int width, int height, int depth) override;
    bool extDisplayChanged() override;
    bool renderFrame() override;
    bool LockMutex() override;
    void UnlockMutex(bool locked) override;
    // Lets another thread use the context; presenting then takes the mutex.
    void registerThread(const char* name);
    void unregisterThread(const char* name);
    // True when a present waits for the display's refresh: full screen, with
    // a driver that accepted the swap interval.
    bool waitsForRefresh() const { return mWaitsForRefresh; }

    int mBitsPerPixel = 32;

private:
    Platform::Window* mWindow;
    bool mWindowed;
    std::unique_ptr<Platform::GLContext> mContext;
    int mThreadCount = 0;
    bool mWaitsForRefresh = false;
    std::mutex mMutex;
};

} // namespace Quib
