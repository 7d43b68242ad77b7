// The headless back end of the window, and the choice of back end.
#include "platform/Window.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/SdlWindow.h"

namespace Platform {

namespace {

// A window that lives only in memory. Bounds, title and the full-screen and minimized flags are
// stored and read back, and PresentPixels draws only into a requested capture.
class HeadlessWindow final : public Window {
public:
    HeadlessWindow(int x, int y, int width, int height)
        : mBounds{x, y, width, height}
    {
    }

    void SetTitle(const std::string& title) override { mTitle = title; }
    void SetPosition(int x, int y) override
    {
        mBounds.x = x;
        mBounds.y = y;
    }
    void SetContentSize(int width, int height) override
    {
        mBounds.width = width;
        mBounds.height = height;
    }
    void SetFullscreen(bool fullscreen) override { mFullscreen = fullscreen; }
    bool IsFullscreen() const override { return mFullscreen; }
    // Show and Raise clear the minimized flag, while Hide leaves every flag as it is.
    void Show() override { mMinimized = false; }
    void Hide() override {}
    void Raise() override { mMinimized = false; }
    void Minimize() override { mMinimized = true; }
    bool IsMinimized() const override { return mMinimized; }
    void GetDrawableSize(int* width, int* height) override
    {
        PixelRect bounds = GetContentBounds();
        *width = bounds.width;
        *height = bounds.height;
    }
    PixelRect GetContentBounds() override
    {
        // While full screen, the stored bounds stay untouched for the return to windowed mode, and
        // the content spans the main display from 0,0.
        if (!mFullscreen)
            return mBounds;
        DisplayMode display = GetDesktop().MainDisplayMode();
        return PixelRect{0, 0, display.width, display.height};
    }
    DisplayMode GetDisplayMode() override { return GetDesktop().MainDisplayMode(); }
    std::unique_ptr<GLContext> CreateGLContext() override { return nullptr; }

    // Nearest-pixel scaling: enough to see where a frame went.
    bool PresentPixels(const uint32_t* pixels, int width, int height, const PixelRect& dest,
                       std::vector<uint32_t>* capture) override
    {
        if (width <= 0 || height <= 0)
            return false;
        // Without a capture there is nothing to draw into, so any positive frame size succeeds.
        if (!capture)
            return true;
        int outWidth = 0;
        int outHeight = 0;
        GetDrawableSize(&outWidth, &outHeight);
        // Pixels outside dest stay opaque black, which leaves bars around a letter-boxed frame.
        capture->assign(size_t(std::max(outWidth, 0)) * size_t(std::max(outHeight, 0)), 0xFF000000);
        for (int y = std::max(dest.y, 0); y < std::min(dest.y + dest.height, outHeight); ++y) {
            // The source row is the nearest pixel, computed in 64 bits so the product cannot
            // overflow. With dest.height 200 and height 100, row 51 of dest reads source row 25.
            int sy = int(int64_t(y - dest.y) * height / dest.height);
            for (int x = std::max(dest.x, 0); x < std::min(dest.x + dest.width, outWidth); ++x) {
                // The source column is found the same way, and each copied pixel is given full
                // alpha.
                int sx = int(int64_t(x - dest.x) * width / dest.width);
                (*capture)[size_t(y) * size_t(outWidth) + size_t(x)] =
                    pixels[size_t(sy) * size_t(width) + size_t(sx)] | 0xFF000000;
            }
        }
        return true;
    }
    void ReleasePresenter() override {}
    uint32_t GetId() const override { return 0; }

private:
    PixelRect mBounds;
    std::string mTitle;
    bool mFullscreen = false;
    bool mMinimized = false;
};

} // namespace

std::unique_ptr<Window> CreateAppWindow(const std::string& title, int x, int y, int width, int height)
{
    // IsHeadless selects the in-memory window; otherwise SdlWindow::Create returns null when video
    // setup or window creation fails.
    if (IsHeadless())
        return std::make_unique<HeadlessWindow>(x, y, width, height);
    return SdlWindow::Create(title, x, y, width, height);
}

void* GetGLProcAddress(const char* name)
{
    // Headless runs have no GL, so every name resolves to null.
    return IsHeadless() ? nullptr : GetSdlGLProcAddress(name);
}

} // namespace Platform
