/*
 * The display decides, per Init, the draw buffer's size, where it sits on the screen and whether
 * the screen image draws through OpenGL or in software, then presents each frame by the chosen
 * path. Init must run before Redraw: it runs the acceleration test, sets the output and present
 * rectangles, and only then rebuilds the screen image, so the image's renderer flag follows the
 * test's outcome. The present rectangle links the output area to the window's drawable and serves
 * both presenting and mouse mapping. A one-shot capture request set by CaptureNextFrame is filled
 * by whichever present runs next and then dropped. One lock, possibly the application's, guards
 * the image set, the screen image and initialisation.
 */
#include "framework/graphics/DDInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ThreeDTester.h"
#include "framework/graphics/gfxRendererOGL.h"

namespace Quib {

// mOwnLock is declared before mLock, so it is built before mLock binds to it when no lock is
// given.
DDInterface::DDInterface(GraphicsHost* images, DisplayHost* host, CritSect* lock)
    : mApp(images), mHost(host), m3DInterface(std::make_unique<D3DInterface>(this)), mLock(lock ? *lock : mOwnLock) {
    // Frames drawn in software are shown as 8-bit channels in 0xRRGGBB words.
    mRedMask = 0xFF0000;
    mGreenMask = 0x00FF00;
    mBlueMask = 0x0000FF;
    mRedBits = mGreenBits = mBlueBits = 8;
    mRedShift = 16;
    mGreenShift = 8;
    mBlueShift = 0;
}

DDInterface::~DDInterface() {
    Cleanup();
    // Deleting the screen image removes it from the set through its destructor, before the lock is
    // taken here.
    delete mScreen;
    mScreen = nullptr;
    AutoCrit lock(mLock);
    // Images that outlive the display draw on in software, bound to nothing.
    for (DDImage* image : mDisplayImages) {
        image->mDDInterface = nullptr;
        image->mDrawsToRenderer = false;
    }
    mDisplayImages.clear();
}

int DDInterface::Init(Platform::Window* window, bool windowed) {
    AutoCrit lock(mLock);
    mInitialized = false;
    // Initialisation starts from scratch: the renderer goes and the display stays uninitialised
    // until the end succeeds.
    Cleanup();
    Do3DTest(window);

    mWindow = window;
    mWidth = mHost->GetAppWidth();
    mHeight = mHost->GetAppHeight();
    mBufferAspect.Set(mWidth, mHeight);

    // Full screen is the desktop's: the window covers the display it is on.
    if (window)
        window->SetFullscreen(!windowed);
    Platform::DisplayMode display = window ? window->GetDisplayMode() : Platform::GetDesktop().MainDisplayMode();
    mMainDisplayWidth = display.width;
    mMainDisplayHeight = display.height;
    mMainDisplayAspect.Set(mMainDisplayWidth, mMainDisplayHeight);

    mOutputAspect = mBufferAspect;
    mOutputWidth = mWidth;
    mOutputHeight = mHeight;
    mOutputRect = TRect<int>(0, 0, mWidth, mHeight);

    mWindowed = windowed;
    // A mode reporting 0 Hz falls back to 60, which also keeps the frame length division below
    // from dividing by zero (1000 / 60 = 16 ms).
    mRefreshHz = display.refreshHz != 0 ? display.refreshHz : 60;

    // Both drawing paths letter-box alike, so a frame looks the same with
    // and without acceleration.
    if (!windowed && mMainDisplayWidth > 0 && mMainDisplayHeight > 0 &&
        (!(mBufferAspect == mMainDisplayAspect) || mOutputWidth > mMainDisplayWidth ||
         mOutputHeight > mMainDisplayHeight)) {
        mOutputWidth = mMainDisplayWidth;
        mOutputHeight = mMainDisplayHeight;
        mOutputAspect = mMainDisplayAspect;
        // For example a 800x600 buffer on a 1920x1080 display scales to 800*1080/600 = 1440 wide,
        // centred at x = (1920-1440)/2 = 240, giving (240,0,1440,1080); the 64-bit product avoids
        // overflow. A buffer wider than the display's shape is capped at the full width, so the
        // rectangle then fills the display.
        int scaledWidth = int(int64_t(mWidth) * mMainDisplayHeight / mHeight);
        int width = std::min(scaledWidth, mMainDisplayWidth);
        mOutputRect = TRect<int>((mMainDisplayWidth - width) / 2, 0, width, mMainDisplayHeight);
    }
    mFrameMillis = 1000 / mRefreshHz;
    ComputePresentRect();

    // This comes after the test and the output sizes so the new screen image gets the buffer size
    // and the current acceleration choice.
    SetVideoOnlyDraw(mScreenVideoOnly);

    if (mIs3D && !m3DInterface->InitFromDDInterface(this, true)) {
        mErrorText = "3D init error: " + D3DInterface::mErrorString;
        // mInitialized stays false, so Redraw presents nothing until a later Init succeeds.
        return RESULT_3D_FAIL;
    }
    mInitialized = true;
    return RESULT_OK;
}

void DDInterface::ComputePresentRect() {
    mDrawableWidth = mOutputWidth;
    mDrawableHeight = mOutputHeight;
    if (mWindow)
        mWindow->GetDrawableSize(&mDrawableWidth, &mDrawableHeight);
    if (mOutputWidth <= 0 || mOutputHeight <= 0) {
        mPresentRect = Platform::PixelRect{};
        return;
    }
    // The output area fills the drawable, as a display switched to the
    // output's mode would show it.
    const double scaleX = double(mDrawableWidth) / mOutputWidth;
    const double scaleY = double(mDrawableHeight) / mOutputHeight;
    // Edges are rounded separately and the size taken from them, so rounding never leaves a gap at
    // an edge. For example output (240,0,1440,1080) of 1920x1080 on a 3840x2160 drawable scales by
    // 2 to (480,0,2880,2160).
    const int left = int(std::lround(mOutputRect.mX * scaleX));
    const int top = int(std::lround(mOutputRect.mY * scaleY));
    const int right = int(std::lround((mOutputRect.mX + mOutputRect.mWidth) * scaleX));
    const int bottom = int(std::lround((mOutputRect.mY + mOutputRect.mHeight) * scaleY));
    mPresentRect = Platform::PixelRect{left, top, right - left, bottom - top};
}

bool DDInterface::RefreshPresentRect() {
    if (!mWindow)
        return false;
    int width = 0;
    int height = 0;
    mWindow->GetDrawableSize(&width, &height);
    // An unchanged drawable keeps the rectangle, so most calls skip the recomputation.
    if (width == mDrawableWidth && height == mDrawableHeight)
        return false;
    ComputePresentRect();
    return true;
}

void DDInterface::MapWindowToBuffer(int windowX, int windowY, int* x, int* y) const {
    // Without a present rectangle positions pass through unchanged.
    if (mPresentRect.width <= 0 || mPresentRect.height <= 0) {
        *x = windowX;
        *y = windowY;
        return;
    }
    *x = int(std::floor(double(windowX - mPresentRect.x) * mWidth / mPresentRect.width));
    *y = int(std::floor(double(windowY - mPresentRect.y) * mHeight / mPresentRect.height));
}

bool DDInterface::Do3DTest(Platform::Window* window) {
    // The tester's existence marks that the test already ran for this display.
    if (mAccelTester)
        return false;
    bool autoEnable = mHost->GetAutoEnable3D();
    if (!mHost->GetTest3D() && !autoEnable)
        return false;
    mAccelTester = std::make_unique<ThreeDTester>();
    mAccelTester->SetVidMemoryConstraints(mHost->GetMinVidMemory3D(), mHost->GetRecommendedVidMemory3D());
    mAccelTester->TestD3D(window);
    if (autoEnable && mAccelTester->Is3DRecommended())
        mIs3D = true;
    // Any failure text overrides auto-enable and an earlier setting; with neither test option set,
    // mIs3D is left as it was.
    if (!mAccelTester->mFailureText.empty())
        mIs3D = false;
    return true;
}

bool DDInterface::PresentsWaitForRefresh() const {
    return mIs3D && m3DInterface && m3DInterface->mRenderer && m3DInterface->mRenderer->waitsForRefresh();
}

bool DDInterface::Redraw(const TRect<int>*) {
    AutoCrit lock(mLock);
    if (!mInitialized)
        return false;
    // Once the OpenGL layer has reported an error, acceleration stays off and this frame is not
    // presented.
    if (!D3DInterface::mErrorString.empty()) {
        mIs3D = false;
        return false;
    }
    if (mIs3D) {
        m3DInterface->Flush(mCapture);
        if (mCapture) {
            *mCaptureWidth = mDrawableWidth;
            *mCaptureHeight = mDrawableHeight;
        }
    } else {
        PresentSoftware();
    }
    // The capture is one-shot: whether or not a present filled it, later frames are not read back.
    mCapture = nullptr;
    return true;
}

void DDInterface::PresentSoftware() {
    if (!mWindow || !mScreen || mHost->IsMinimized())
        return;
    RefreshPresentRect();
    // Nothing more happens when the present fails or no capture was asked for.
    if (!mWindow->PresentPixels(mScreen->GetBits(), mWidth, mHeight, mPresentRect, mCapture) || !mCapture)
        return;
    *mCaptureWidth = mDrawableWidth;
    *mCaptureHeight = mCapture->empty() ? 0 : int(mCapture->size() / size_t(std::max(mDrawableWidth, 1)));
}

void DDInterface::CaptureNextFrame(std::vector<uint32_t>* frame, int* width, int* height) {
    AutoCrit lock(mLock);
    // The outputs start empty and zero, so a frame that is never presented leaves them so.
    frame->clear();
    *width = 0;
    *height = 0;
    mCapture = frame;
    mCaptureWidth = width;
    mCaptureHeight = height;
}

void DDInterface::SetVideoOnlyDraw(bool videoOnly) {
    AutoCrit lock(mLock);
    mScreenVideoOnly = videoOnly;
    delete mScreen;
    mScreen = new DDImage(this);
    mScreen->mWidth = mWidth;
    mScreen->mHeight = mHeight;
    mScreen->SetImageMode(false, false);
    // Without acceleration the screen image draws into its own pixels.
    mScreen->mDrawsToRenderer = mIs3D;
}

void DDInterface::AddDDImage(DDImage* image) {
    AutoCrit lock(mLock);
    mDisplayImages.insert(image);
}

void DDInterface::RemoveDDImage(DDImage* image) {
    AutoCrit lock(mLock);
    mDisplayImages.erase(image);
}

void DDInterface::Remove3DData(MemoryImage* image) {
    m3DInterface->RemoveMemoryImage(image);
}

void DDInterface::Cleanup() {
    AutoCrit lock(mLock);
    // Marking the display uninitialised makes Redraw refuse to present until the next Init.
    mInitialized = false;
    m3DInterface->Cleanup();
}

std::string DDInterface::ResultToString(int result) {
    switch (result) {
    case RESULT_OK:
        return "RESULT_OK";
    case RESULT_FAIL:
        return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL:
        return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL:
        return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL:
        return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL:
        return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH:
        return "RESULT_INVALID_COLORDEPTH";
    default:
        return "RESULT_UNKNOWN";
    }
}

} // namespace Quib
