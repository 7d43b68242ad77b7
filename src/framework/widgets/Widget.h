#pragma once
// The base of every control, screen and dialog: per-widget state, a colour
// table, the input and drawing hooks (all doing nothing by default), layout
// and a few text helpers.
//
// Coordinates: mX, mY are relative to the parent; mouse coordinates given to
// the hooks are relative to the widget's own top-left corner, and Draw gets a
// context translated to that corner.
//
// A widget must leave the manager's tree (RemoveWidget) before it is deleted.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Insets.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/WidgetContainer.h"

namespace Quib {

class Image;
class WidgetHost;

enum LayoutFlags : int32_t {
    LAYOUT_SAME_WIDTH = 0x1,
    LAYOUT_SAME_HEIGHT = 0x2,
    LAYOUT_SET_X = 0x10,
    LAYOUT_SET_Y = 0x20,
    LAYOUT_SET_WIDTH = 0x40,
    LAYOUT_SET_HEIGHT = 0x80,
    LAYOUT_ABOVE = 0x100,
    LAYOUT_BELOW = 0x200,
    LAYOUT_RIGHT_OF = 0x400,
    LAYOUT_LEFT_OF = 0x800,
    LAYOUT_SAME_LEFT = 0x1000,
    LAYOUT_SAME_RIGHT = 0x2000,
    LAYOUT_SAME_TOP = 0x4000,
    LAYOUT_SAME_BOTTOM = 0x8000,
    LAYOUT_GROW_TO_RIGHT = 0x10000,
    LAYOUT_GROW_TO_LEFT = 0x20000,
    LAYOUT_GROW_TO_TOP = 0x40000,
    LAYOUT_GROW_TO_BOTTOM = 0x80000,
    LAYOUT_CENTER_HORIZONTAL = 0x100000,
    LAYOUT_CENTER_VERTICAL = 0x200000,
};

class Widget : public WidgetContainer {
public:
    // The colour-tag setting that the text helpers impose on the context.
    static bool mWriteColoredString;

    bool mVisible = true;
    bool mTakesMouse = true; // the widget itself can be hit; its children are searched regardless
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mPartlyTransparent = false; // never an opaque cover in the dirty walk
    std::vector<Color> mColors;
    Insets mHitInsets;
    bool mShowFinger = false;
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;

    Widget() = default;
    // Deleting a widget that is still in the manager's tree breaks the
    // contract (asserted in debug builds); even then it leaves no pointer to
    // itself behind in the manager or in its parent.
    ~Widget() override;

    void Update() override;

    // Called after BringToFront or PutInfront moved the widget.
    virtual void OrderInManagerChanged() {}
    virtual void SetVisible(bool visible);
    virtual void SetColors(const int (*colors)[3], int count);
    virtual void SetColors(const int (*colors)[4], int count);
    // A negative index is ignored.
    virtual void SetColor(int index, const Color& color);
    // Opaque black outside the table.
    virtual const Color& GetColor(int index);
    virtual Color GetColor(int index, const Color& defaultColor);
    virtual void SetDisabled(bool disabled);
    virtual void ShowFinger(bool on);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Resize(const TRect<int>& rect);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics* g);
    virtual void DrawOverlay(Graphics* g, int priority);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char c);
    // Tab moves the focus to mTabNext, Shift+Tab to mTabPrev.
    virtual void KeyDown(KeyCode key);
    virtual void KeyUp(KeyCode key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    // clickCount: 3 middle, negative right (button 1), else left (button 0).
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseDown(int x, int y, int button, int clickCount);
    virtual void MouseUp(int x, int y);
    virtual void MouseUp(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y, int button, int clickCount);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    // Widget-local; false lets the hit test fall through to what is behind.
    virtual bool IsPointVisible(int x, int y);
    // y is the baseline; returns the rectangle covered.
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::string& text);
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::string& text, const Color& textColor,
                                         const Color& shadowColor, const TPoint<int>& shadowOffset);
    virtual int WriteString(Graphics* g, const std::string& text, int x, int y, int width = -1,
                            int justification = -1, bool drawString = true, int offset = 0, int length = -1);
    virtual int WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing = -1,
                                 int justification = -1);
    virtual int GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing = -1);
    virtual int GetNumDigits(int number);
    // The strip holds the digits 0-9 side by side; negative numbers draw nothing.
    virtual void WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing);
    // (x, y) in the parent's coordinates.
    virtual bool Contains(int x, int y);
    virtual TRect<int> GetInsetRect();

    // reference's position counts as (0, 0) when it is the parent.
    void Layout(int32_t layoutFlags, WidgetContainer* reference, int x, int y, int width, int height);
    // Only while in a manager: DrawOverlay(g, priority) runs once the widgets
    // of lower overlay priority are drawn.
    void DeferOverlay(int priority = 0);
    // Ends hover, capture, focus and modality of the subtree, bottom up.
    void WidgetRemovedHelper();
    // The application of the manager this widget is in; null outside one.
    WidgetHost* GetApp() const;
    // Does nothing outside a manager.
    void SetAppCursor(int32_t cursorKind) const;
};

} // namespace Quib
