// The window side of the application: the one window, its display, the
// switches between windowed and full screen and between hardware and
// software drawing, and what becomes of the acceleration choice at exit.
#include <algorithm>

#include "core/Win32Emulation.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ThreeDTester.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Desktop.h"
#include "platform/Window.h"

namespace Quib {

namespace {

// Keeps a window of this size on a display of that size, with a margin.
int PlaceOnDisplay(int preferred, int size, int displaySize)
{
    // The position is kept at least the margin from each edge. With preferred 1800, size 200 and
    // display 1920: 2000 >= 1916, so the position becomes 1716. A preferred 2 becomes 4. A window
    // larger than the display gets a negative position.
    constexpr int kMargin = 4;
    int position = std::max(preferred, kMargin);
    if (position + size >= displaySize - kMargin)
        position = displaySize - size - kMargin;
    return position;
}

} // namespace

void QuibAppBase::MakeWindow()
{
    // The interface is cleaned up and the widget manager's screen image is cleared before the old
    // window is released, so no pointer into the old window's drawing is left.
    if (mWindow) {
        if (mDDInterface)
            mDDInterface->Cleanup();
        mWidgetManager->mScreenImage = nullptr;
        mWindow = nullptr;
        mOwnedWindow.reset();
    }

    Platform::DisplayMode display = Platform::GetDesktop().MainDisplayMode();
    // The window is centred by default. A saved mPreferredX of -1 means there is no saved place.
    // Otherwise both coordinates come from the saved values, each kept on the display.
    int x = (display.width - mWidth) / 2;
    int y = (display.height - mHeight) / 2;
    if (mPreferredX != -1) {
        x = PlaceOnDisplay(mPreferredX, mWidth, display.width);
        y = PlaceOnDisplay(mPreferredY, mHeight, display.height);
    }
    // When the display mode has been changed, the window is made as a full-screen one even if
    // windowed is asked for.
    mIsPhysWindowed = mIsWindowed && !mDisplayModeChanged;

    mOwnedWindow = Platform::CreateAppWindow(mTitle, x, y, mWidth, mHeight);
    if (!mOwnedWindow) {
        Popup("The game window could not be opened: no display is available.");
        DoExit(1);
    }
    SetWindow(mOwnedWindow.get());

    // The interface is created only once. Later calls reuse it along with its current mIs3D.
    if (!mDDInterface) {
        mDDInterface = new DDInterface(this, this, &mDisplayLock);
        int stored = 0;
        // A stored Is3D choice overrides auto-enabling. If auto-enabling was on, it is turned off
        // and a 3D test is scheduled. A stored 1 also schedules the test. The stored value then
        // sets mIs3D.
        if (RegistryReadInteger("Is3D", &stored)) {
            if (mAutoEnable3D) {
                mAutoEnable3D = false;
                mTest3D = true;
            }
            if (stored != 0)
                mTest3D = true;
            mDDInterface->mIs3D = stored != 0;
        }
    }

    // On a 3D failure, Set3DAcclerated reinitialises without 3D and hands the screen to the
    // widgets itself. The restore steps and ReInitImages in the else branch are skipped on that
    // path.
    if (InitDDInterface() == DDInterface::RESULT_3D_FAIL) {
        Set3DAcclerated(false, true);
    } else {
        // Making the window again while minimized counts as a restore: the lost-focus mute is
        // undone and the focus state is refreshed.
        if (mMinimized) {
            if (mMuteOnLostFocus)
                Unmute(true);
            mMinimized = false;
            RehupFocus();
        }
        ReInitImages();
        GiveScreenToWidgets();
    }
    if (!mIsOpeningURL)
        mWindow->Show();
}

int QuibAppBase::InitDDInterface()
{
    PreDDInterfaceInitHook();
    DeleteNativeImageData();
    // On failure the code returns straight away, so PostDDInterfaceInitHook is not called and
    // mScreenBounds keeps its old value.
    int result = mDDInterface->Init(mWindow, mIsPhysWindowed);
    if (result != DDInterface::RESULT_OK)
        return result;
    mScreenBounds = TRect<int>(0, 0, mDDInterface->mWidth, mDDInterface->mHeight);
    mWidgetManager->Resize(mScreenBounds, mDDInterface->mOutputRect);
    PostDDInterfaceInitHook();
    return DDInterface::RESULT_OK;
}

void QuibAppBase::GiveScreenToWidgets()
{
    // This has to follow every Init, because the interface's screen image can change. Marking
    // everything dirty makes the whole screen redraw onto the new image.
    mWidgetManager->mScreenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
}

void QuibAppBase::SetWindow(Platform::Window* window)
{
    if (window == mWindow)
        return;
    mWindow = window;
}

void QuibAppBase::SetTitle(const std::string& title)
{
    mTitle = title;
    if (mWindow)
        mWindow->SetTitle(title);
}

void QuibAppBase::SwitchScreenMode()
{
    // Passing force reinitialises even when the mode is unchanged.
    SwitchScreenMode(mIsWindowed, Is3DAccelerated(), true);
}

void QuibAppBase::SwitchScreenMode(bool wantWindowed)
{
    SwitchScreenMode(wantWindowed, Is3DAccelerated(), false);
}

void QuibAppBase::SwitchScreenMode(bool wantWindowed, bool is3D, bool force)
{
    if (!mWindow || !mDDInterface)
        return;
    if (mForceFullscreen)
        wantWindowed = false;
    // When the mode is unchanged and not forced, only the 3D choice is applied, with a reinit, and
    // nothing else happens.
    if (wantWindowed == mIsWindowed && !force) {
        Set3DAcclerated(is3D, true);
        NoteFramePacing();
        return;
    }
    // The 3D flag is set without a reinit because the Init below already uses it.
    Set3DAcclerated(is3D, false);

    mIsWindowed = wantWindowed;
    mWindow->SetContentSize(mWidth, mHeight);
    mIsPhysWindowed = mIsWindowed;
    // Hardware drawing that cannot start on the new mode falls back as it
    // does when the window is made, rather than leaving nothing on screen.
    if (mDDInterface->Init(mWindow, mIsWindowed) == DDInterface::RESULT_3D_FAIL) {
        Set3DAcclerated(false, true);
    }

    // Both the screen and output rectangles are set to the plain window size, unlike
    // InitDDInterface, which takes them from the interface.
    TRect<int> bounds(0, 0, mWidth, mHeight);
    mWidgetManager->Resize(bounds, bounds);
    GiveScreenToWidgets();

    if (!mIsOpeningURL) {
        mWindow->Show();
        mWindow->Raise();
    }
    if (mSoundManager)
        mSoundManager->SetCooperativeWindow(mWindow, mIsWindowed);
    // The frame clock restarts from now.
    mLastTime = timeGetTime();
    NoteFramePacing();
}

void QuibAppBase::Set3DAcclerated(bool is3D, bool reinit)
{
    // Only a real change goes on, and any such change sets mUserChanged3DSetting. That includes
    // the fallback below, so StoreAccelerationChoice will see it.
    if (!mDDInterface || mDDInterface->mIs3D == is3D)
        return;
    mUserChanged3DSetting = true;
    mDDInterface->mIs3D = is3D;
    if (!reinit)
        return;
    PreDDInterfaceInitHook();
    DeleteExtraImageData();
    // If Init fails, the call repeats once with is3D false. If 3D is already off, that repeat
    // returns at the first check, so the recursion stops after one step.
    if (mDDInterface->Init(mWindow, mIsPhysWindowed) != DDInterface::RESULT_OK) {
        Set3DAcclerated(false, true);
        return;
    }
    GiveScreenToWidgets();
}

void QuibAppBase::SetAlphaDisabled(bool alphaDisabled)
{
    if (alphaDisabled == mAlphaDisabled)
        return;
    mAlphaDisabled = alphaDisabled;
    if (!mDDInterface)
        return;
    mDDInterface->SetVideoOnlyDraw(alphaDisabled);
    GiveScreenToWidgets();
}

// What is written depends on the case. If an Is3D value already exists, or the tester recommends
// 3D, the current choice is written. Otherwise turning 3D off writes nothing, and turning it on
// asks the user and stores 1 only when they keep it.
void QuibAppBase::StoreAccelerationChoice()
{
    if (!mUserChanged3DSetting || !mDDInterface)
        return;
    const bool is3D = mDDInterface->mIs3D;
    int stored = 0;
    if (RegistryReadInteger("Is3D", &stored) ||
        (mDDInterface->mAccelTester && mDDInterface->mAccelTester->Is3DRecommended())) {
        RegistryWriteInteger("Is3D", is3D ? 1 : 0);
        return;
    }
    if (!is3D)
        return;
    bool keep = Platform::GetDesktop().Alert(
        "FATAL ERROR",
        "Hardware Acceleration was switched on during this session.\r\n"
        "If this resulted in slower performance, it should be switched off.\r\n"
        "Would you like to keep Hardware Acceleration switched on?",
        "OK", "No");
    if (keep)
        RegistryWriteInteger("Is3D", 1);
}

} // namespace Quib
