/*
 * Sets up and draws with fixed-function OpenGL in 2-D. _initializeRenderState picks the texture
 * target, turns off depth, fog and lighting, and loads an orthographic projection whose origin is
 * the top-left pixel; the drawing calls expect that target to stay enabled between them.
 * gfxRendererOGLWindow makes the context on its window in initialize and then runs the same
 * set-up, and updateRenderer runs it again after a size change. SetViewport only stores the
 * rectangle until ApplyViewport or the set-up uses it. Presenting takes the mutex only once some
 * thread has been registered.
 */
#include "framework/graphics/gfxRendererOGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdarg>
#include <cstdio>

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/TextureData.h"

namespace Quib {

namespace {

const char* GLErrorName(GLenum code) {
    switch (code) {
    case GL_INVALID_ENUM:
        return "invalid enumerant";
    case GL_INVALID_VALUE:
        return "invalid value";
    case GL_INVALID_OPERATION:
        return "invalid operation";
    case GL_STACK_OVERFLOW:
        return "stack overflow";
    case GL_STACK_UNDERFLOW:
        return "stack underflow";
    case GL_OUT_OF_MEMORY:
        return "out of memory";
    default:
        return "unknown error";
    }
}

} // namespace

// The level is ignored; every message goes to standard error.
void VantorLog(int, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// glGetError hands back one recorded flag per call, so one error is reported even when several are
// pending.
void LogOGLStatus(const char* name) {
    GLenum code = glGetError();
    if (code != GL_NO_ERROR)
        VantorLog(3, "%s: glGetError() = %s\f", name, GLErrorName(code));
}

void gfxRendererOGL::updateRenderer(int width, int height) {
    mWidth = width;
    mHeight = height;
    _initializeRenderState();
}

void gfxRendererOGL::SetViewport(const Platform::PixelRect& viewport, int drawableHeight) {
    mViewport = viewport;
    mDrawableHeight = drawableHeight;
    mViewportSet = true;
}

// Example: a 600-row viewport 100 rows below the top of an 800-row drawable starts 800 - 100 - 600
// = 100 rows above the bottom.
void gfxRendererOGL::ApplyViewport() {
    // OpenGL counts viewport rows from the bottom of the drawable.
    if (mViewportSet)
        glViewport(mViewport.x, mDrawableHeight - mViewport.y - mViewport.height, mViewport.width, mViewport.height);
    else
        glViewport(0, 0, mWidth, mHeight);
}

void gfxRendererOGL::_initializeRenderState() {
    // gTextureType decides which target is enabled here, and which is disabled and re-enabled
    // around untextured drawing.
    gRectTexture = D3DInterface::ExtensionSupported("GL_EXT_texture_rectangle");
    gTextureType = gRectTexture ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;

    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);

    ApplyViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped so y grows downwards: (0, 0) is the buffer's top-left pixel and
    // (mWidth, mHeight) its bottom-right corner.
    glOrtho(0, mWidth, mHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);

    // Rows are read and written with no padding, so getScreen's buffer needs exactly width x
    // height x 3 bytes even when width x 3 is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    glEnable(gTextureType);
    // Only one texture target stays enabled, so textured drawing cannot pick up the other.
    glDisable(gTextureType == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D);
    clearFrame(0);
}

void gfxRendererOGL::clearFrame(uint32_t color) {
    // Top byte is red: 0x336699xx clears to (0.2, 0.4, 0.6). The low byte is dropped and alpha is
    // cleared to 0.
    glClearColor(float((color >> 24) & 0xFF) / 255.0f, float((color >> 16) & 0xFF) / 255.0f,
                 float((color >> 8) & 0xFF) / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void gfxRendererOGL::drawLine(int x1, int y1, int x2, int y2, float width, const uint8_t color[4]) {
    // Texturing is off so the line takes the flat colour, and it is turned back on because the
    // other drawing expects gTextureType enabled.
    glDisable(gTextureType);
    glColor4ubv(color);
    glLineWidth(width);
    glBegin(GL_LINES);
    glVertex2f(float(x1), float(y1));
    glVertex2f(float(x2), float(y2));
    glEnd();
    glEnable(gTextureType);
}

void gfxRendererOGL::drawPoint(int x, int y, float size, const uint8_t color[4]) {
    glDisable(gTextureType);
    glColor4ubv(color);
    glPointSize(size);
    glBegin(GL_POINTS);
    glVertex2i(x, y);
    glEnd();
    glEnable(gTextureType);
}

void gfxRendererOGL::getScreen(uint8_t* buffer) {
    if (!buffer)
        return;
    glReadPixels(0, 0, mWidth, mHeight, GL_RGB, GL_UNSIGNED_BYTE, buffer);
    LogOGLStatus("gfxRendererOGL::getScreen(): ");
}

gfxRendererOGLWindow::gfxRendererOGLWindow(Platform::Window* window, bool windowed)
    : mWindow(window), mWindowed(windowed) {}

gfxRendererOGLWindow::~gfxRendererOGLWindow() {
    shutdown();
}

bool gfxRendererOGLWindow::initialize(int width, int height, Platform::Window* window, bool) {
    // Refuses a null window or any window other than the one given to the constructor.
    if (window != mWindow || !window)
        return false;
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = Platform::GetDesktop().MainDisplayMode().bitsPerPixel;
    mContext = window->CreateGLContext();
    if (!mContext) {
        VantorLog(3, "Error: no OpenGL context for the window.\n");
        return false;
    }
    // A driver may decline to wait for the refresh; the application then
    // paces full screen by its clock (QuibAppBase::PresentsWaitForRefresh).
    mWaitsForRefresh = !mWindowed && mContext->SetSwapInterval(1);
    _initializeRenderState();
    return true;
}

bool gfxRendererOGLWindow::shutdown() {
    // Destroying the context is the whole shutdown; the destructor runs it too, and a second reset
    // of an empty pointer does nothing.
    mContext.reset();
    return true;
}

// Reports that a display change is not handled.
bool gfxRendererOGLWindow::displayChanged(Platform::Window*, int, int, int) {
    return false;
}

bool gfxRendererOGLWindow::extDisplayChanged() {
    return false;
}

bool gfxRendererOGLWindow::renderFrame() {
    // LockMutex is false while no thread is registered, and UnlockMutex then leaves the mutex
    // alone.
    bool locked = LockMutex();
    if (mContext)
        mContext->SwapBuffers();
    UnlockMutex(locked);
    return true;
}

bool gfxRendererOGLWindow::LockMutex() {
    if (mThreadCount == 0)
        return false;
    mMutex.lock();
    return true;
}

void gfxRendererOGLWindow::UnlockMutex(bool locked) {
    if (locked)
        mMutex.unlock();
}

// Counts the thread under the mutex and makes the context current on the calling thread.
void gfxRendererOGLWindow::registerThread(const char*) {
    std::lock_guard<std::mutex> lock(mMutex);
    ++mThreadCount;
    if (mContext)
        mContext->MakeCurrent();
}

// Only the count drops; the context is not released from the thread.
void gfxRendererOGLWindow::unregisterThread(const char*) {
    std::lock_guard<std::mutex> lock(mMutex);
    --mThreadCount;
}

} // namespace Quib
