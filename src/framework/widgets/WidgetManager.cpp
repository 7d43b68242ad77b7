/*
 * Turns the application's mouse, keyboard and focus events into calls on widgets, and runs the
 * update and draw passes over the top-level children. Hit tests through GetEnabledWidgetAt decide
 * which widget is hovered. A press captures its target until every button it recorded is released.
 * Keyboard input goes to the focus widget. Role pointers (hovered, captured, focus, base modal,
 * popup, default tab) and the pre-modal stack are shared by all handlers, so a dying widget must
 * be cleared from them through ForgetDyingWidget. DrawScreen draws only the dirty children, then
 * the overlays they deferred, lowest priority first.
 */
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetHost.h"

namespace Quib {

namespace {

// Bits kept in mHeldButtons and mDownButtons, one per mouse button.
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;
constexpr uint32_t kMiddleButton = 4;

// A negative click count means the right button and 3 means the middle one; any other count (1 or
// 2 for single or double clicks) means the left, so clickCount 2 gives bit 1.
uint32_t ButtonBit(int clickCount) {
    if (clickCount < 0)
        return kRightButton;
    return clickCount == 3 ? kMiddleButton : kLeftButton;
}

// The number stored in mLastDownButton: -1 for right, 2 for middle, 1 for left, following the same
// click-count rule as ButtonBit.
int32_t DownButtonNumber(int clickCount) {
    if (clickCount < 0)
        return -1;
    return clickCount == 3 ? 2 : 1;
}

// Keys outside [0, kKeyCount) are still passed to widgets but are not recorded in mKeyDown.
bool IsRecordedKey(KeyCode key) {
    return key >= 0 && key < WidgetManager::kKeyCount;
}

// Clears mManager through a subtree without calling any hook.
void DetachSubtree(Widget* widget) {
    widget->mManager = nullptr;
    for (Widget* child : widget->mChildren)
        DetachSubtree(child);
}

} // namespace

// The root container's mManager is the manager itself, so code that reads mManager on any
// container, the root included, finds it.
WidgetManager::WidgetManager(WidgetHost* app) : mApp(app) {
    mManager = this;
}

// Children are neither deleted nor told through a hook; they only stop pointing at a manager that
// is going away.
WidgetManager::~WidgetManager() {
    for (Widget* child : mChildren)
        DetachSubtree(child);
}

// The manager spans the destination rectangle plus an equal margin on each side: a destination at
// x 80 with width 640 gives mWidth 800.
void WidgetManager::Resize(const TRect<int>& destRect, const TRect<int>& sourceRect) {
    mMouseDestRect = destRect;
    mMouseSourceRect = sourceRect;
    mWidth = destRect.mWidth + 2 * destRect.mX;
    mHeight = destRect.mHeight + 2 * destRect.mY;
}

// mIsOver starts true only when no base modal exists; the draw walk sets it at the base modal
// child. Without application focus the lost-focus mod is applied, and the under flags are the over
// flags with the below-modal mod applied on top.
void WidgetManager::InitModalFlags(ModalFlags* flags) {
    flags->mIsOver = mBaseModalWidget == nullptr;
    flags->mOverFlags = mHasFocus ? mWidgetFlags : mLostFocusFlagsMod.Apply(mWidgetFlags);
    flags->mUnderFlags = mBelowModalFlagsMod.Apply(flags->mOverFlags);
}

// The result tells the caller whether a redraw is wanted; mDirty is cleared only by DrawScreen.
bool WidgetManager::UpdateFrame() {
    ModalFlags flags;
    InitModalFlags(&flags);
    ++mUpdateCount;
    mLastManagerUpdate = mUpdateCount;
    UpdateAll(&flags);
    return mDirty;
}

// Unlike UpdateFrame, this leaves mUpdateCount unchanged, so input timestamps count whole updates
// only.
bool WidgetManager::UpdateFrameF(float fraction) {
    ModalFlags flags;
    InitModalFlags(&flags);
    UpdateFAll(&flags, fraction);
    return mDirty;
}

// The dirty check and the overlay reset happen even without a screen image; in that case mDirty
// stays set and false is returned.
bool WidgetManager::DrawScreen() {
    ModalFlags flags;
    InitModalFlags(&flags);
    bool anyDirty = std::any_of(mChildren.begin(), mChildren.end(), [](Widget* w) { return w->mDirty; });
    mDeferredOverlays.clear();
    mMinDeferredPriority = kNoOverlayPriority;
    if (!mScreenImage)
        return false;

    Graphics screen(mScreenImage);
    mCurrentGraphics = &screen;
    // UnlockSurface is called only when LockSurface reported that it is needed.
    bool locked = mApp && mApp->LockSurface(mScreenImage);
    bool drewAny = false;
    if (anyDirty) {
        Graphics placed(screen);
        placed.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
        bool is3D = mApp && mApp->Is3DAccelerated();
        for (Widget* child : mChildren) {
            // This check comes before the dirty skip, so children drawn after the base modal get
            // the over flags even when the base modal itself is clean.
            if (child == mBaseModalWidget)
                flags.mIsOver = true;
            if (!child->mDirty || !child->mVisible)
                continue;
            // Each child gets its own copy of the graphics, so translation and stretch settings do
            // not carry over to the next child.
            Graphics childGraphics(placed);
            childGraphics.SetFastStretch(!is3D);
            childGraphics.SetLinearBlend(is3D);
            childGraphics.Translate(child->mX, child->mY);
            child->DrawAll(&flags, &childGraphics);
            child->mDirty = false;
            drewAny = true;
        }
    }
    // kNoOverlayPriority as the limit draws every deferred overlay before the surface is unlocked.
    FlushDeferredOverlayWidgets(kNoOverlayPriority);
    if (locked)
        mApp->UnlockSurface(mScreenImage);
    mCurrentGraphics = nullptr;
    // The screen now shows everything that asked to be redrawn.
    mDirty = false;
    return drewAny;
}

// Draws every visible child whether dirty or not, leaves the dirty flags and mDirty alone, and
// does not lock any surface.
void WidgetManager::DrawWidgetsTo(Graphics* g) {
    mDeferredOverlays.clear();
    mMinDeferredPriority = kNoOverlayPriority;
    mCurrentGraphics = g;
    ModalFlags flags;
    InitModalFlags(&flags);
    for (Widget* child : mChildren) {
        if (child == mBaseModalWidget)
            flags.mIsOver = true;
        if (!child->mVisible)
            continue;
        Graphics childGraphics(*g);
        childGraphics.SetFastStretch(true);
        childGraphics.Translate(child->mX, child->mY);
        child->DrawAll(&flags, &childGraphics);
    }
    FlushDeferredOverlayWidgets(kNoOverlayPriority);
    mCurrentGraphics = nullptr;
}

// Tracking the smallest priority lets the flush start from the lowest one without sorting.
void WidgetManager::DeferOverlay(Widget* widget, int priority) {
    mDeferredOverlays.emplace_back(widget, priority);
    mMinDeferredPriority = std::min(mMinDeferredPriority, int32_t(priority));
}

// Each pass draws the entries at mMinDeferredPriority and nulls them so they are not drawn twice,
// while finding the next lowest priority among the rest. With priorities 2, 5, 2 and maxPriority
// 5, both 2s are drawn; the lowest left is then 5, which is not below 5, so the 5 stays for a
// later flush. Outside a draw pass nothing is drawn and the list is kept.
void WidgetManager::FlushDeferredOverlayWidgets(int maxPriority) {
    if (!mCurrentGraphics)
        return;
    for (;;) {
        int32_t lowest = kNoOverlayPriority;
        // By index: an overlay may ask for another one while it draws.
        for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
            Widget* widget = mDeferredOverlays[i].first;
            int32_t priority = mDeferredOverlays[i].second;
            if (!widget)
                continue;
            // Entries at other priorities are skipped here but counted toward the next pass.
            if (priority != mMinDeferredPriority) {
                lowest = std::min(lowest, priority);
                continue;
            }
            mDeferredOverlays[i].first = nullptr;
            Graphics overlay(*mCurrentGraphics);
            overlay.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
            overlay.Translate(widget->mX, widget->mY);
            overlay.SetFastStretch(!overlay.mIs3D);
            overlay.SetLinearBlend(overlay.mIs3D);
            widget->DrawOverlay(&overlay, priority);
        }
        mMinDeferredPriority = lowest;
        // Nothing left: the list is emptied, which also drops the nulled entries.
        if (lowest == kNoOverlayPriority) {
            mDeferredOverlays.clear();
            return;
        }
        if (lowest >= maxPriority)
            return;
    }
}

// Uses the same over flags that InitModalFlags builds, so the hit test respects the focus state; x
// and y are in manager coordinates.
Widget* WidgetManager::GetAnyWidgetAt(int x, int y, int* localX, int* localY) {
    int32_t flags = mHasFocus ? mWidgetFlags : mLostFocusFlagsMod.Apply(mWidgetFlags);
    bool found = false;
    return GetWidgetAtHelper(x, y, flags, &found, localX, localY);
}

// A disabled widget hides whatever lies behind it: the result is null, with no search further
// back.
Widget* WidgetManager::GetEnabledWidgetAt(int x, int y, int* localX, int* localY) {
    Widget* widget = GetAnyWidgetAt(x, y, localX, localY);
    return widget && !widget->mDisabled ? widget : nullptr;
}

// mIsOver is set before the hook, so MouseEnter already sees the widget as hovered.
void WidgetManager::MouseEnter(Widget* widget) {
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mShowFinger)
        widget->ShowFinger(true);
}

void WidgetManager::MouseLeave(Widget* widget) {
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mShowFinger)
        widget->ShowFinger(false);
}

// The hover pointer is cleared before MouseLeave runs, so a hook that calls back into the manager
// sees no hovered widget. A newly hovered widget gets MouseEnter and then MouseMove in its own
// coordinates; the same widget gets MouseMove only when the position changed.
void WidgetManager::MousePosition(int x, int y) {
    int lastX = mLastMouseX;
    int lastY = mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int localX = 0;
    int localY = 0;
    Widget* widget = GetEnabledWidgetAt(x, y, &localX, &localY);
    if (widget != mOverWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        if (old)
            MouseLeave(old);
        mOverWidget = widget;
        if (widget) {
            MouseEnter(widget);
            widget->MouseMove(localX, localY);
        }
    } else if (widget && (x != lastX || y != lastY)) {
        widget->MouseMove(localX, localY);
    }
}

// Re-evaluates hover at the last pointer position after the widget tree changes. While a widget is
// captured, hover can only be dropped, never given to another widget.
void WidgetManager::RehupMouse() {
    if (mCapturedWidget) {
        if (mOverWidget && GetEnabledWidgetAt(mLastMouseX, mLastMouseY) != mCapturedWidget) {
            Widget* old = mOverWidget;
            mOverWidget = nullptr;
            MouseLeave(old);
        }
    } else if (mMouseIn) {
        MousePosition(mLastMouseX, mLastMouseY);
    }
}

// mDownButtons also holds presses that hit no widget, so such moves count as drags too.
bool WidgetManager::MouseMove(int x, int y) {
    mLastInputUpdate = mUpdateCount;
    if (mDownButtons)
        return MouseDrag(x, y);
    mMouseIn = true;
    MousePosition(x, y);
    return true;
}

bool WidgetManager::MouseDrag(int x, int y) {
    mMouseIn = true;
    mLastInputUpdate = mUpdateCount;
    mLastMouseX = x;
    mLastMouseY = y;
    // Any hovered widget other than the captured one loses hover for the whole drag.
    if (mOverWidget && mOverWidget != mCapturedWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    if (!mCapturedWidget)
        return true;
    TPoint<int> abs = mCapturedWidget->GetAbsPos();
    // Coordinates are relative to the captured widget and may lie outside it, negative included.
    mCapturedWidget->MouseDrag(x - abs.mX, y - abs.mY);
    // While captured, only the captured widget can be hovered.
    Widget* under = GetEnabledWidgetAt(x, y);
    // Capture is checked again because the drag hook may have released it.
    if (mCapturedWidget && under == mCapturedWidget && !mOverWidget) {
        mOverWidget = under;
        MouseEnter(under);
    } else if (under != mCapturedWidget && mOverWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    return true;
}

// Hover is updated first, then a popup is dismissed (removed from its parent, not deleted) when
// the click falls outside it; the target is found afterwards, so the click never reaches a removed
// popup. An existing capture takes every later press: a right press while left is held goes to the
// captured widget.
bool WidgetManager::MouseDown(int x, int y, int clickCount) {
    mLastInputUpdate = mUpdateCount;
    uint32_t bit = ButtonBit(clickCount);
    mHeldButtons |= bit;
    MousePosition(x, y);
    if (mPopupWidget && !mPopupWidget->Contains(x, y)) {
        Widget* popup = mPopupWidget;
        mPopupWidget = nullptr;
        if (popup->mParent)
            popup->mParent->RemoveWidget(popup);
    }
    Widget* under = GetEnabledWidgetAt(x, y);
    // Recorded even without a target, so that the release balances it.
    mDownButtons |= bit;
    mLastDownButton = DownButtonNumber(clickCount);
    Widget* target = mCapturedWidget ? mCapturedWidget : under;
    mCapturedWidget = target;
    if (!target)
        return true;
    if (target->WantsFocus())
        SetFocus(target);
    target->mIsDown = true;
    TPoint<int> abs = target->GetAbsPos();
    target->MouseDown(x - abs.mX, y - abs.mY, clickCount);
    return true;
}

// A release reaches the captured widget only when that button was recorded as down; capture ends
// with the last recorded button. After left down, right down and left up, the widget stays
// captured until right up. Hover is refreshed afterwards, since the capture may have held it back.
bool WidgetManager::MouseUp(int x, int y, int clickCount) {
    mLastInputUpdate = mUpdateCount;
    uint32_t bit = ButtonBit(clickCount);
    mHeldButtons &= ~bit;
    if (mCapturedWidget && (mDownButtons & bit)) {
        mDownButtons &= ~bit;
        Widget* widget = mCapturedWidget;
        if (!mDownButtons)
            mCapturedWidget = nullptr;
        widget->mIsDown = false;
        TPoint<int> abs = widget->GetAbsPos();
        widget->MouseUp(x - abs.mX, y - abs.mY, clickCount);
    } else {
        mDownButtons &= ~bit;
    }
    MousePosition(x, y);
    return true;
}

// Capture and the recorded buttons are kept; only hover is dropped.
bool WidgetManager::MouseExit(int, int) {
    mMouseIn = false;
    mLastInputUpdate = mUpdateCount;
    if (mOverWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    return true;
}

// The wheel goes to the focus widget, not to the widget under the pointer.
void WidgetManager::MouseWheel(int delta) {
    mLastInputUpdate = mUpdateCount;
    if (mFocusWidget)
        mFocusWidget->MouseWheel(delta);
}

bool WidgetManager::KeyDown(KeyCode key) {
    mLastInputUpdate = mUpdateCount;
    if (IsRecordedKey(key))
        mKeyDown[size_t(key)] = true;
    if (mFocusWidget)
        mFocusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(KeyCode key) {
    mLastInputUpdate = mUpdateCount;
    if (IsRecordedKey(key))
        mKeyDown[size_t(key)] = false;
    // A Tab released with Control held is kept from the focus widget, matching KeyChar, which
    // sends Ctrl+Tab to mDefaultTab.
    if (mFocusWidget && !(key == KEYCODE_TAB && mKeyDown[KEYCODE_CONTROL]))
        mFocusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::KeyChar(char c) {
    mLastInputUpdate = mUpdateCount;
    // Ctrl+Tab never reaches the focus widget, even when no default tab widget is set.
    if (c == '\t' && mKeyDown[KEYCODE_CONTROL]) {
        if (mDefaultTab)
            mDefaultTab->KeyChar(c);
    } else if (mFocusWidget) {
        mFocusWidget->KeyChar(c);
    }
    return true;
}

void WidgetManager::GotFocus() {
    if (mHasFocus)
        return;
    mHasFocus = true;
    if (mFocusWidget)
        mFocusWidget->GotFocus();
}

// Held buttons are forgotten and a KeyUp is sent for each recorded key, so no widget keeps a key
// stuck down; capture and mDownButtons are left as they are. mHasFocus turns false only
// afterwards, which switches the flags to the lost-focus mod.
void WidgetManager::LostFocus() {
    if (!mHasFocus)
        return;
    mHeldButtons = 0;
    for (int key = 0; key < kKeyCount; ++key) {
        if (mKeyDown[size_t(key)])
            KeyUp(KeyCode(key));
    }
    mHasFocus = false;
    if (mFocusWidget)
        mFocusWidget->LostFocus();
}

// The old widget loses focus first. A widget of another manager is refused, leaving no focus at
// all. GotFocus is delayed while the application is unfocused; the manager's GotFocus delivers it
// later.
void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget)
        return;
    Widget* old = mFocusWidget;
    mFocusWidget = nullptr;
    if (old)
        old->LostFocus();
    if (widget && widget->mManager == this) {
        mFocusWidget = widget;
        if (mHasFocus)
            widget->GotFocus();
    }
}

// Ends capture before any hook runs, so a MouseUp handler sees no captured widget.
void WidgetManager::DoMouseUps() {
    Widget* widget = mCapturedWidget;
    uint32_t buttons = mDownButtons;
    mCapturedWidget = nullptr;
    // Also forgets buttons pressed where no widget was, so that moves stop
    // counting as drags.
    mDownButtons = 0;
    if (widget)
        DoMouseUps(widget, buttons);
}

// Releases go out in a fixed order, left, right, middle, at the last pointer position; their click
// counts 1, -1 and 3 map back through ButtonBit to the same bits.
void WidgetManager::DoMouseUps(Widget* widget, uint32_t buttons) {
    static constexpr struct {
        uint32_t mBit;
        int mClickCount;
    } kReleases[] = {{kLeftButton, 1}, {kRightButton, -1}, {kMiddleButton, 3}};
    for (const auto& release : kReleases) {
        if (!(buttons & release.mBit))
            continue;
        widget->mIsDown = false;
        TPoint<int> abs = widget->GetAbsPos();
        widget->MouseUp(mLastMouseX - abs.mX, mLastMouseY - abs.mY, release.mClickCount);
    }
}

void WidgetManager::AddBaseModal(Widget* widget) {
    AddBaseModal(widget, mDefaultBelowModalFlagsMod);
}

// The previous state is pushed before SetBaseModal, so it can be restored from the stack even if
// hooks run during the switch.
void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod) {
    PreModalInfo info;
    info.mBaseModalWidget = widget;
    info.mPrevBaseModalWidget = mBaseModalWidget;
    info.mPrevFocusWidget = mFocusWidget;
    info.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
    mPreModalStack.push_back(info);
    SetBaseModal(widget, belowModalFlagsMod);
}

// Does nothing unless widget is the top entry on the stack. Each pop restores the previous base
// modal and its below-modal mod; saved focus comes back only when no widget holds focus now.
void WidgetManager::RemoveBaseModal(Widget* widget) {
    bool first = true;
    while (!mPreModalStack.empty()) {
        PreModalInfo info = mPreModalStack.back();
        if (first && info.mBaseModalWidget != widget)
            return;
        first = false;
        mPreModalStack.pop_back();
        SetBaseModal(info.mPrevBaseModalWidget, info.mPrevBelowModalFlagsMod);
        if (!mFocusWidget) {
            mFocusWidget = info.mPrevFocusWidget;
            if (mFocusWidget)
                mFocusWidget->GotFocus();
        }
        // Entries whose widgets left out of order unwind together until a
        // live modal state is back.
        if (info.mPrevBaseModalWidget || mPreModalStack.empty())
            return;
    }
}

// When the mod removes mouse or keyboard flags, hover, capture (with its releases) and focus are
// taken from the modal widget's own subtree and from everything below it, through IsBelow.
void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod) {
    mBaseModalWidget = widget;
    mBelowModalFlagsMod = belowModalFlagsMod;
    if (!widget)
        return;
    // IsBelow counts the widget as below itself, so it loses these too.
    if ((belowModalFlagsMod.mRemove & WF_MOUSE) && mOverWidget && IsBelow(mOverWidget, widget)) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    if ((belowModalFlagsMod.mRemove & WF_MOUSE) && mCapturedWidget && IsBelow(mCapturedWidget, widget)) {
        Widget* captured = mCapturedWidget;
        uint32_t buttons = mDownButtons;
        mCapturedWidget = nullptr;
        mDownButtons = 0;
        DoMouseUps(captured, buttons);
    }
    if ((belowModalFlagsMod.mRemove & WF_KEYBOARD) && mFocusWidget && IsBelow(mFocusWidget, widget)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->LostFocus();
    }
}

// Removes the widget from each live role, with the matching hooks; the pre-modal stack, popup and
// default tab are left unchanged.
void WidgetManager::DisableWidget(Widget* widget) {
    if (mOverWidget == widget) {
        mOverWidget = nullptr;
        MouseLeave(widget);
    }
    if (mCapturedWidget == widget) {
        uint32_t buttons = mDownButtons;
        mCapturedWidget = nullptr;
        mDownButtons = 0;
        DoMouseUps(widget, buttons);
    }
    if (mFocusWidget == widget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (mBaseModalWidget == widget)
        mBaseModalWidget = nullptr;
}

// Clears every role and saved pointer for the whole subtree with no hooks, then detaches each
// widget from the manager.
void WidgetManager::ForgetDyingWidget(Widget* widget) {
    ForgetWidgetPointers(widget);
    for (Widget* child : widget->mChildren)
        ForgetDyingWidget(child);
    widget->mManager = nullptr;
}

void WidgetManager::ForgetWidgetPointers(Widget* widget) {
    for (Widget** role : {&mOverWidget, &mCapturedWidget, &mFocusWidget, &mBaseModalWidget, &mPopupWidget,
                          &mDefaultTab}) {
        if (*role == widget)
            *role = nullptr;
    }
    for (PreModalInfo& info : mPreModalStack) {
        for (Widget** saved : {&info.mBaseModalWidget, &info.mPrevBaseModalWidget, &info.mPrevFocusWidget}) {
            if (*saved == widget)
                *saved = nullptr;
        }
    }
    // Nulled entries are skipped by the flush and dropped when it empties the list.
    for (auto& overlay : mDeferredOverlays) {
        if (overlay.first == widget)
            overlay.first = nullptr;
    }
}

} // namespace Quib
