#pragma once
// The root of the widget tree, one per application. It turns window input
// into widget calls (hover, capture, focus, the held-key table), keeps the
// base-modal state that decides which part of the tree takes input, runs the
// frame updates and redraws dirty top-level widgets with deferred overlays.
//
// Mouse click counts: 1 left, negative right, 3 middle. Button bits in
// mDownButtons and mHeldButtons: 1 left, 2 right, 4 middle.
#include <array>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/PreModalInfo.h"
#include "framework/widgets/WidgetContainer.h"

namespace Quib {

class Graphics;
class MemoryImage;
class Widget;
class WidgetHost;

class WidgetManager : public WidgetContainer {
public:
    static constexpr int32_t kNoOverlayPriority = INT32_MAX;
    static constexpr int kKeyCount = 255; // held state is kept for key codes 0-254

    Widget* mDefaultTab = nullptr; // gets the Tab character typed with Control held
    Graphics* mCurrentGraphics = nullptr; // only while a drawing pass runs
    WidgetHost* mApp;
    MemoryImage* mScreenImage = nullptr; // set by the application
    Widget* mPopupWidget = nullptr;      // a press outside it removes it
    std::vector<std::pair<Widget*, int32_t>> mDeferredOverlays;
    int32_t mMinDeferredPriority = kNoOverlayPriority;
    bool mHasFocus = true; // the window's keyboard focus
    Widget* mFocusWidget = nullptr;
    Widget* mCapturedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    FlagsMod mLostFocusFlagsMod;
    FlagsMod mBelowModalFlagsMod;
    FlagsMod mDefaultBelowModalFlagsMod{0, WF_MOUSE | WF_KEYBOARD};
    std::list<PreModalInfo> mPreModalStack; // most recent last
    TRect<int> mMouseDestRect;
    TRect<int> mMouseSourceRect;
    bool mMouseIn = false;
    int32_t mLastMouseX = 0;
    int32_t mLastMouseY = 0;
    uint32_t mDownButtons = 0; // pressed on the captured widget, not yet released
    uint32_t mHeldButtons = 0; // physically held
    int32_t mLastInputUpdate = 0;
    std::array<bool, kKeyCount> mKeyDown{};
    int32_t mLastDownButton = 0; // 1 left, -1 right, 2 middle
    int32_t mWidgetFlags = WF_UPDATE | WF_DRAW | WF_CLIP | WF_MOUSE | WF_KEYBOARD;

    explicit WidgetManager(WidgetHost* app);
    // Leaves the remaining widgets detached, so that deleting them later
    // reaches no freed manager.
    ~WidgetManager() override;

    // The widget area is dest grown by its offset on both sides.
    void Resize(const TRect<int>& destRect, const TRect<int>& sourceRect);
    // Both return whether something asked for redrawing since the last DrawScreen.
    bool UpdateFrame();
    bool UpdateFrameF(float fraction);
    // Redraws the dirty top-level widgets into mScreenImage; true when any was drawn.
    bool DrawScreen();
    // Draws every visible top-level widget, dirty or not, and the overlays they ask for.
    void DrawWidgetsTo(Graphics* g);

    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool MouseDown(int x, int y, int clickCount);
    bool MouseUp(int x, int y, int clickCount);
    bool MouseExit(int x, int y);
    void MouseWheel(int delta);
    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);
    bool KeyChar(char c);
    void GotFocus();
    // Releases every held key to the focus widget, then tells it.
    void LostFocus();
    void SetFocus(Widget* widget);
    void DoMouseUps();
    void DoMouseUps(Widget* widget, uint32_t buttons);

    // The one-argument form takes mouse and keyboard from everything below.
    void AddBaseModal(Widget* widget);
    void AddBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod);
    void RemoveBaseModal(Widget* widget);
    void SetBaseModal(Widget* widget, const FlagsMod& belowModalFlagsMod);

    // Drops a widget as hovered, captured, focus and base-modal widget.
    void DisableWidget(Widget* widget);
    void RehupMouse();
    void MousePosition(int x, int y);
    Widget* GetAnyWidgetAt(int x, int y, int* localX, int* localY);
    void InitModalFlags(ModalFlags* flags);
    void DeferOverlay(Widget* widget, int priority);
    void FlushDeferredOverlayWidgets(int maxPriority);
    void MouseEnter(Widget* widget);
    void MouseLeave(Widget* widget);
    bool IsLeftButtonDown() const { return (mHeldButtons & 1) != 0; }
    bool IsRightButtonDown() const { return (mHeldButtons & 2) != 0; }

    // For a widget being destroyed while still in the tree: clears every
    // pointer to it and to its subtree, calling no hook.
    void ForgetDyingWidget(Widget* widget);

private:
    // The hit test with disabled widgets counted as none.
    Widget* GetEnabledWidgetAt(int x, int y, int* localX = nullptr, int* localY = nullptr);
    void ForgetWidgetPointers(Widget* widget);
};

} // namespace Quib
