#pragma once
// The display: per initialisation it decides the draw buffer's size, where
// the buffer sits on the screen (letter-boxed in full screen when the
// shapes differ or the buffer does not fit), and whether the screen image
// draws through OpenGL (D3DInterface) or in software. It owns the screen
// image, presents each finished frame, keeps the set of live display images
// and holds the lock the application also uses for its image registries.
//
// Without acceleration the screen image draws in software and each frame is
// presented as one picture, through the same output rectangle as the
// OpenGL path; full screen is the desktop's, so the output area is scaled
// onto the whole display. Mouse positions map back through the same
// rectangle (MapWindowToBuffer).
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "core/Debug.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"
#include "platform/Window.h"

namespace Quib {

class D3DInterface;
class DDImage;
class GraphicsHost;
class MemoryImage;
class ThreeDTester;

// What the display needs of the application.
class DisplayHost {
public:
    virtual ~DisplayHost() = default;
    // The draw buffer: the application area in pixels.
    virtual int GetAppWidth() = 0;
    virtual int GetAppHeight() = 0;
    // The acceleration test runs when either is set; auto-enable lets a
    // recommended result switch acceleration on.
    virtual bool GetTest3D() = 0;
    virtual bool GetAutoEnable3D() = 0;
    virtual uint32_t GetMinVidMemory3D() = 0;
    virtual uint32_t GetRecommendedVidMemory3D() = 0;
    // Nothing is drawn while the window is hidden.
    virtual bool IsMinimized() = 0;
};

class DDInterface : public NativeDisplay {
public:
    enum Result {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
        RESULT_3D_FAIL = 7,
    };

    // images: the graphics host display images register with. lock: the
    // lock of the application's image registries, which the display then
    // shares (registering an image and making the screen image take both,
    // so one lock keeps their order from mattering); null for a lock of its own.
    DDInterface(GraphicsHost* images, DisplayHost* host, CritSect* lock = nullptr);
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;
    ~DDInterface() override;

    // RESULT_OK, or RESULT_3D_FAIL when acceleration is on and OpenGL could
    // not start (the screen image exists; the caller decides what next).
    int Init(Platform::Window* window, bool windowed);
    // Runs the acceleration test, once per display; true when it ran.
    bool Do3DTest(Platform::Window* window);
    // Presents the frame; false when not initialised.
    bool Redraw(const TRect<int>* rect);
    // True when a present waits for the display's refresh: only OpenGL full
    // screen whose driver accepted vertical sync. Frames presented in
    // software never wait.
    bool PresentsWaitForRefresh() const;
    // A new screen image of the buffer size.
    void SetVideoOnlyDraw(bool videoOnly);
    DDImage* GetScreenImage() { return mScreen; }
    void AddDDImage(DDImage* image);
    void RemoveDDImage(DDImage* image);
    void Remove3DData(MemoryImage* image);
    void Cleanup();
    static std::string ResultToString(int result);

    // Where the buffer is shown in the window's drawable, in drawable pixels.
    Platform::PixelRect GetPresentRect() const { return mPresentRect; }
    int GetDrawableHeight() const { return mDrawableHeight; }
    // Follows a change of the drawable's size (the window system may resize
    // the window after a switch); true when the rectangle moved. Main thread only.
    bool RefreshPresentRect();
    // A position in the window's drawable as a buffer position (truncated).
    void MapWindowToBuffer(int windowX, int windowY, int* x, int* y) const;
    // The next present reads the shown frame back into frame: 0xAARRGGBB,
    // top row first, width x height of the drawable.
    void CaptureNextFrame(std::vector<uint32_t>* frame, int* width, int* height);

private:
    CritSect mOwnLock; // before mLock, which may refer to it

public:
    GraphicsHost* mApp;
    DisplayHost* mHost;
    std::unique_ptr<D3DInterface> m3DInterface;
    std::unique_ptr<ThreeDTester> mAccelTester;
    bool mIs3D = false;
    CritSect& mLock;
    int mWidth = 0;
    int mHeight = 0;
    Ratio mBufferAspect;
    int mMainDisplayWidth = 0;
    int mMainDisplayHeight = 0;
    Ratio mMainDisplayAspect;
    int mOutputWidth = 0;
    int mOutputHeight = 0;
    Ratio mOutputAspect;
    TRect<int> mOutputRect;
    int mRefreshHz = 60;
    int mFrameMillis = 16;
    bool mInitialized = false;
    Platform::Window* mWindow = nullptr;
    bool mWindowed = false;
    DDImage* mScreen = nullptr;
    std::unordered_set<DDImage*> mDisplayImages;
    bool mScreenVideoOnly = false;
    std::string mErrorText;

private:
    void ComputePresentRect();
    void PresentSoftware();

    Platform::PixelRect mPresentRect;
    int mDrawableWidth = 0;
    int mDrawableHeight = 0;
    std::vector<uint32_t>* mCapture = nullptr;
    int* mCaptureWidth = nullptr;
    int* mCaptureHeight = nullptr;
};

} // namespace Quib
