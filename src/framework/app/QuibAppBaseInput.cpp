// The input side of the application: events of the platform queue reach the
// widget manager, after the keys that belong to the application (the
// full-screen switches, Escape, the debug-key switch), the focus logic that
// mutes the sound while nobody looks, and the acquired mouse.
#include "framework/app/MouseListener.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Cursor.h"
#include "platform/Events.h"

namespace Quib {

namespace {

// True when any bit of modifier is set in the event.
bool Held(const Platform::Event& event, uint32_t modifier)
{
    return (event.modifiers & modifier) != 0;
}

} // namespace

// Every event of the platform queue is dispatched here, one at a time, by DrainPlatformEvents.
void QuibAppBase::HandlePlatformEvent(const Platform::Event& event)
{
    using Platform::EventType;
    switch (event.type) {
    case EventType::Quit:
        Shutdown();
        break;
    case EventType::MouseMove:
    case EventType::MouseDrag:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseEnter:
    case EventType::MouseExit:
        HandlePointer(event);
        break;
    case EventType::MouseWheel:
        mWidgetManager->MouseWheel(event.wheelDelta);
        break;
    case EventType::KeyDown:
        HandleKeyDown(event);
        break;
    case EventType::KeyRepeat:
        HandleKeyRepeat(event);
        break;
    case EventType::KeyUp:
        // Input time is stamped with the last timer tick, not the current clock.
        mLastUserInputTick = mLastTimerTime;
        // Keys that have no code reach no widget.
        if (event.keyCode != 0)
            mWidgetManager->KeyUp(KeyCode(event.keyCode));
        break;
    case EventType::KeyChar:
        mLastUserInputTick = mLastTimerTime;
        mWidgetManager->KeyChar(event.character);
        break;
    case EventType::GotFocus:
        AppActivated();
        break;
    case EventType::LostFocus:
        AppDeactivated();
        break;
    case EventType::WindowHidden:
        WindowHidden();
        break;
    case EventType::WindowShown:
        WindowShown();
        break;
    case EventType::AcquiredMouseMove:
    case EventType::AcquiredMouseDown:
    case EventType::AcquiredMouseUp:
        HandleAcquiredMouse(event);
        break;
    case EventType::OpenDocument:
        OpenDocument(event.path);
        break;
    }
}

void QuibAppBase::HandleKeyDown(const Platform::Event& event)
{
    mLastUserInputTick = mLastTimerTime;
    const int32_t key = event.keyCode;
    if (key == 0)
        return;
    const bool command = Held(event, Platform::MODIFIER_COMMAND);
    const bool option = Held(event, Platform::MODIFIER_OPTION);
    const bool control = Held(event, Platform::MODIFIER_CONTROL);

    // The toggle does not return: the D press goes on to DebugKeyDown under the new setting and,
    // unless that handles it, to the widgets.
    if (option && control && key == 'D') {
        mDebugKeysEnabled = !mDebugKeysEnabled;
    } else if ((option && key == KEYCODE_RETURN) || (command && key == 'F')) {
        SwitchScreenMode(!mIsWindowed);
        return;
    } else if (key == KEYCODE_ESCAPE) {
        // Escape only ever leaves full screen; nothing else sees it.
        if (!mIsWindowed)
            SwitchScreenMode(true);
        return;
    } else if (command && key == KEYCODE_TAB) {
        // The desktop switches to the next program itself; a full-screen
        // window must not stay over it.
        if (!mIsWindowed)
            SwitchScreenMode(true);
        return;
    }
    // With debug keys on, a key DebugKeyDown handles never reaches the widgets.
    if (mDebugKeysEnabled && DebugKeyDown(key))
        return;
    mWidgetManager->KeyDown(KeyCode(key));
}

void QuibAppBase::HandleKeyRepeat(const Platform::Event& event)
{
    mLastUserInputTick = mLastTimerTime;
    if (event.keyCode == 0)
        return;
    if (mDebugKeysEnabled && DebugKeyDown(event.keyCode))
        return;
    mWidgetManager->KeyDown(KeyCode(event.keyCode));
}

void QuibAppBase::HandlePointer(const Platform::Event& event)
{
    // While a listener holds the mouse, pointer events are dropped; its input comes from the
    // acquired events.
    if (mMouseListener)
        return;
    int x = event.x;
    int y = event.y;
    // Window coordinates become drawing-buffer coordinates before any widget sees them.
    if (mDDInterface)
        mDDInterface->MapWindowToBuffer(event.x, event.y, &x, &y);
    switch (event.type) {
    case Platform::EventType::MouseMove:
        HandleMouse(x, y);
        mWidgetManager->MouseMove(x, y);
        break;
    case Platform::EventType::MouseDrag:
        HandleMouse(x, y);
        mWidgetManager->MouseDrag(x, y);
        break;
    case Platform::EventType::MouseDown:
        mWidgetManager->MouseDown(x, y, event.clickCount);
        break;
    case Platform::EventType::MouseUp:
        mWidgetManager->MouseUp(x, y, event.clickCount);
        break;
    case Platform::EventType::MouseEnter:
        HandleMouse(x, y);
        break;
    // Only MouseExit reaches here.
    default:
        if (mMouseIn) {
            mMouseIn = false;
            EnforceCursor();
        }
        mWidgetManager->MouseExit(x, y);
        break;
    }
}

void QuibAppBase::HandleMouse(int x, int y)
{
    // Bounds are inclusive: in an 800-wide window x=800 is inside, x=801 outside.
    const bool inside = x >= 0 && x <= mWidth && y >= 0 && y <= mHeight;
    // Only a change of inside or outside updates the cursor.
    if (inside == mMouseIn)
        return;
    mMouseIn = inside;
    EnforceCursor();
    if (!inside)
        mWidgetManager->MouseExit(x, y);
}

void QuibAppBase::AppActivated()
{
    mActive = true;
    EnforceCursor();
    // During shutdown only the flag and cursor change.
    if (mShutdown)
        return;
    RehupFocus();
    // Full screen redraws everything on return.
    if (!mIsWindowed)
        mWidgetManager->MarkAllDirty();
}

void QuibAppBase::AppDeactivated()
{
    mActive = false;
    if (mShutdown)
        return;
    RehupFocus();
    // The opened address came to the front: the open worked.
    if (mIsOpeningURL)
        URLOpenSucceeded(mOpeningURL);
}

void QuibAppBase::WindowHidden()
{
    // A hidden full-screen window gives the display back to the desktop.
    if (!mIsWindowed && mDDInterface)
        mDDInterface->m3DInterface->KillRenderer();
    mMinimized = true;
    RehupFocus();
}

void QuibAppBase::WindowShown()
{
    // Only a full-screen 3D window whose renderer was killed is rebuilt; if 3D fails to start, it
    // falls back without acceleration.
    if (!mIsWindowed && mDDInterface && mDDInterface->mIs3D && !mDDInterface->m3DInterface->mRenderer) {
        if (mDDInterface->Init(mWindow, false) == DDInterface::RESULT_3D_FAIL)
            Set3DAcclerated(false, true);
        ReInitImages();
        GiveScreenToWidgets();
    }
    mMinimized = false;
    RehupFocus();
}

void QuibAppBase::RehupFocus()
{
    // Focus means active and not minimized; only a change runs the handlers.
    const bool wantsFocus = mActive && !mMinimized;
    if (wantsFocus == mHasFocus)
        return;
    mHasFocus = wantsFocus;
    if (wantsFocus) {
        // The mute is counted as automatic, so it pairs with the Mute(true) made when focus went.
        if (mMuteOnLostFocus)
            Unmute(true);
        mWidgetManager->GotFocus();
        GotFocus();
    } else {
        if (mMuteOnLostFocus)
            Mute(true);
        mWidgetManager->LostFocus();
        LostFocus();
        mWidgetManager->DoMouseUps();
    }
}

bool QuibAppBase::AcquireMouse(MouseListener* listener)
{
    // Only one listener at a time, and only if relative mouse mode turns on.
    if (mMouseListener || !Platform::SetRelativeMouseMode(true))
        return false;
    mMouseListener = listener;
    return true;
}

bool QuibAppBase::UnacquireMouse(MouseListener* listener)
{
    // Only the listener that holds the mouse can release it.
    if (!listener || listener != mMouseListener)
        return false;
    Platform::SetRelativeMouseMode(false);
    mMouseListener = nullptr;
    return true;
}

void QuibAppBase::HandleAcquiredMouse(const Platform::Event& event)
{
    if (!mMouseListener)
        return;
    switch (event.type) {
    case Platform::EventType::AcquiredMouseMove:
        // Motion adds up and reaches the listener once per update through DeliverAcquiredMotion.
        mAcquiredMouseDX += event.dx;
        mAcquiredMouseDY += event.dy;
        break;
    case Platform::EventType::AcquiredMouseDown:
        mMouseListener->AcquiredMouseDown(event.button);
        break;
    default:
        mMouseListener->AcquiredMouseUp(event.button);
        break;
    }
}

void QuibAppBase::DeliverAcquiredMotion()
{
    // The totals are cleared even without a listener, so motion left from before never reaches
    // one.
    if (mMouseListener && (mAcquiredMouseDX != 0 || mAcquiredMouseDY != 0))
        mMouseListener->AcquiredMouseMove(int(mAcquiredMouseDX), int(mAcquiredMouseDY));
    mAcquiredMouseDX = 0;
    mAcquiredMouseDY = 0;
}

} // namespace Quib
