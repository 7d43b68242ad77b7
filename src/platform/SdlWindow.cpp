// The sdl back end of the window: an SDL window that can carry an OpenGL
// compatibility context, or an SDL renderer with one streaming texture for
// frames drawn in software. Never both at once.
#include "platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLEWICK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMBLEWICK_LEAK_CHECKED 1
#endif
#endif
#ifdef BRAMBLEWICK_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/Desktop.h"
#include "platform/SdlCursor.h"

namespace Platform {

namespace {

class SdlGLContext final : public GLContext {
public:
    SdlGLContext(SDL_Window* window, SDL_GLContext context)
        : mWindow(window)
        , mContext(context)
    {
    }

    ~SdlGLContext() override
    {
        if (SDL_GL_GetCurrentContext() == mContext)
            SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
    }

    bool MakeCurrent() override { return SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(mWindow); }
    bool SetSwapInterval(int interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }

private:
    SDL_Window* mWindow;
    SDL_GLContext mContext;
};

void RequestCompatibilityContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

DisplayMode FromSdlMode(const SDL_DisplayMode& mode)
{
    DisplayMode info;
    info.width = mode.w;
    info.height = mode.h;
    info.refreshHz = mode.refresh_rate;
    info.bitsPerPixel = int(SDL_BITSPERPIXEL(mode.format));
    // Packed 24-bit layouts in 32-bit words count as 32 bits, as the display reports them.
    if (info.bitsPerPixel == 24 && SDL_BYTESPERPIXEL(mode.format) == 4)
        info.bitsPerPixel = 32;
    return info;
}

// SDL falls back to its offscreen or dummy driver when it cannot reach the
// window system (a display server slow to accept a client on a busy
// machine): those have no visible window and a drawable that never resizes.
// Unless asked for by name, such a driver is retried for a while and then refused.
bool InitWindowSystemVideo()
{
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        bool windowless = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (!windowless || (requested && *requested))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(250);
    }
    SDL_SetError("no window system reachable");
    return false;
}

// In a build checked for leaks, every library loaded so far stays loaded to
// the end of the process. The GL driver keeps a few blocks of its own for the
// life of the display and unloads itself when the display closes; the leak
// report at exit could no longer tell its blocks from ours, nor could the
// suppressions of the window tests name them.
void KeepLoadedLibraries()
{
#ifdef BRAMBLEWICK_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

SdlWindow::SdlWindow(SDL_Window* window)
    : mWindow(window)
{
}

SdlWindow::~SdlWindow()
{
    KeepLoadedLibraries();
    ReleasePresenter();
    ReleaseSdlSystemCursors();
    SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int x, int y, int width, int height)
{
    if (!InitWindowSystemVideo())
        return nullptr;
    RequestCompatibilityContext();
    std::string utf8 = Latin1ToUTF8(title);
    SDL_Window* window = SDL_CreateWindow(utf8.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Without an OpenGL visual the window can still show frames drawn in software.
    if (!window)
        window = SDL_CreateWindow(utf8.c_str(), x, y, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

void SdlWindow::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(mWindow, Latin1ToUTF8(title).c_str());
}

void SdlWindow::SetPosition(int x, int y)
{
    SDL_SetWindowPosition(mWindow, x, y);
}

void SdlWindow::SetContentSize(int width, int height)
{
    if (!IsFullscreen())
        SDL_SetWindowSize(mWindow, width, height);
}

void SdlWindow::SetFullscreen(bool fullscreen)
{
    if (fullscreen == IsFullscreen())
        return;
    // The window is also given the display's bounds (and back its own) by
    // hand: without a window manager nobody else resizes it.
    int width = 0;
    int height = 0;
    if (fullscreen) {
        SDL_GetWindowPosition(mWindow, &mWindowedBounds.x, &mWindowedBounds.y);
        SDL_GetWindowSize(mWindow, &mWindowedBounds.width, &mWindowedBounds.height);
        SDL_Rect display{};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(mWindow), 0), &display);
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, display.x, display.y);
        SDL_SetWindowSize(mWindow, display.w, display.h);
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        width = display.w;
        height = display.h;
    } else {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        SDL_SetWindowSize(mWindow, mWindowedBounds.width, mWindowedBounds.height);
        SDL_SetWindowPosition(mWindow, mWindowedBounds.x, mWindowedBounds.y);
        width = mWindowedBounds.width;
        height = mWindowedBounds.height;
    }
    // The window system resizes the window later; whoever draws next must
    // already see the new size. The events stay queued for the event loop.
    for (int wait = 0; wait < 100; ++wait) {
        SDL_PumpEvents();
        int nowWidth = 0;
        int nowHeight = 0;
        SDL_GetWindowSize(mWindow, &nowWidth, &nowHeight);
        if (nowWidth == width && nowHeight == height)
            return;
        SDL_Delay(5);
    }
}

bool SdlWindow::IsFullscreen() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Show()
{
    SDL_ShowWindow(mWindow);
}

void SdlWindow::Hide()
{
    SDL_HideWindow(mWindow);
}

void SdlWindow::Raise()
{
    SDL_RaiseWindow(mWindow);
}

void SdlWindow::Minimize()
{
    SDL_MinimizeWindow(mWindow);
}

bool SdlWindow::IsMinimized() const
{
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::GetDrawableSize(int* width, int* height)
{
    if (mRenderer)
        SDL_GetRendererOutputSize(mRenderer, width, height);
    else if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_OPENGL)
        SDL_GL_GetDrawableSize(mWindow, width, height);
    else
        SDL_GetWindowSize(mWindow, width, height);
}

PixelRect SdlWindow::GetContentBounds()
{
    PixelRect bounds;
    SDL_GetWindowPosition(mWindow, &bounds.x, &bounds.y);
    SDL_GetWindowSize(mWindow, &bounds.width, &bounds.height);
    return bounds;
}

DisplayMode SdlWindow::GetDisplayMode()
{
    int index = SDL_GetWindowDisplayIndex(mWindow);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0)
        return DisplayMode{};
    return FromSdlMode(mode);
}

std::unique_ptr<GLContext> SdlWindow::CreateGLContext()
{
    if (!(SDL_GetWindowFlags(mWindow) & SDL_WINDOW_OPENGL))
        return nullptr;
    ReleasePresenter();
    RequestCompatibilityContext();
    SDL_GLContext context = SDL_GL_CreateContext(mWindow);
    if (!context)
        return nullptr;
    KeepLoadedLibraries();
    return std::make_unique<SdlGLContext>(mWindow, context);
}

void SdlWindow::ReleasePresenter()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    mTextureWidth = mTextureHeight = 0;
}

bool SdlWindow::EnsurePresenter(int width, int height)
{
    if (!mRenderer) {
        // A frame drawn in software goes to the window as it is, through the
        // window system's shared image. SDL's other renderers, and its own
        // window surface unless told otherwise, draw through OpenGL, which
        // without a GPU (Mesa's llvmpipe) spent more of the processor on
        // showing each frame than the game did on drawing it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        if (!mRenderer)
            mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
        if (!mRenderer)
            return false;
        KeepLoadedLibraries();
    }
    if (mTexture && mTextureWidth == width && mTextureHeight == height)
        return true;
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Where the window's pixels are ours without their alpha, every frame
    // is copied as it is instead of converted pixel by pixel.
    const Uint32 format =
        SDL_GetWindowPixelFormat(mWindow) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    mTexture = SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!mTexture)
        return false;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    mTextureWidth = width;
    mTextureHeight = height;
    return true;
}

bool SdlWindow::PresentPixels(const uint32_t* pixels, int width, int height, const PixelRect& dest,
                              std::vector<uint32_t>* capture)
{
    if (width <= 0 || height <= 0 || !EnsurePresenter(width, height))
        return false;
    if (SDL_UpdateTexture(mTexture, nullptr, pixels, width * 4) != 0)
        return false;
    int outWidth = 0;
    int outHeight = 0;
    SDL_GetRendererOutputSize(mRenderer, &outWidth, &outHeight);
    // Only a letter-boxed frame leaves bars to clear.
    if (dest.x > 0 || dest.y > 0 || dest.x + dest.width < outWidth || dest.y + dest.height < outHeight) {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }
    SDL_Rect target{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopy(mRenderer, mTexture, nullptr, &target);
    if (capture) {
        capture->assign(size_t(outWidth) * size_t(outHeight), 0);
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, capture->data(), outWidth * 4) != 0)
            capture->clear();
    }
    SDL_RenderPresent(mRenderer);
    return true;
}

uint32_t SdlWindow::GetId() const
{
    return SDL_GetWindowID(mWindow);
}

DisplayMode GetSdlMainDisplayMode()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return DisplayMode{};
    SDL_DisplayMode mode{};
    DisplayMode info;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0)
        info = FromSdlMode(mode);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return info;
}

void* GetSdlGLProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

} // namespace Platform
