/*
 * Holds the base widget behaviour: visibility, a colour table, disabling, geometry and layout,
 * focus and tab order, mapping click counts to buttons, text and digit-strip helpers, and the walk
 * that clears manager state when a subtree is removed. Changes to visibility, colours and geometry
 * mark the widget dirty so the container walk repaints it. Move and Layout both go through Resize,
 * so they share its dirty marking and its RehupMouse call on the manager. Most input and drawing
 * hooks are left empty for subclasses to override.
 */
#include "framework/widgets/Widget.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

bool Widget::mWriteColoredString = true;

namespace {

// Shared answer for colour indexes outside a widget's table.
const Color gFallbackColor = Color::Black;

} // namespace

// When the assert is compiled out, the manager and the parent still drop their pointers to this
// widget.
Widget::~Widget() {
    assert(mManager == nullptr && "a widget must be removed from the manager's tree before it is deleted");
    if (mManager)
        mManager->ForgetDyingWidget(this);
    if (mParent)
        mParent->UnlinkDyingChild(this);
}

void Widget::Update() {
    WidgetContainer::Update();
}

void Widget::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    mVisible = visible;
    // Showing needs only this widget repainted; hiding must also repaint whatever lies behind it,
    // hence the full mark.
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    if (mManager)
        mManager->RehupMouse();
}

void Widget::SetColors(const int (*colors)[3], int count) {
    // The table is rebuilt from scratch, so entries past count are dropped.
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2]));
    MarkDirty();
}

void Widget::SetColors(const int (*colors)[4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0)
        return;
    // Growing fills gaps with black; setting index 5 on an empty table makes six entries, with 0
    // to 4 black.
    if (size_t(index) >= mColors.size())
        mColors.resize(size_t(index) + 1, Color::Black);
    mColors[size_t(index)] = color;
    MarkDirty();
}

const Color& Widget::GetColor(int index) {
    // The reference points into mColors, so a later SetColor that grows the vector can leave it
    // dangling.
    if (index < 0 || size_t(index) >= mColors.size())
        return gFallbackColor;
    return mColors[size_t(index)];
}

Color Widget::GetColor(int index, const Color& defaultColor) {
    if (index < 0 || size_t(index) >= mColors.size())
        return defaultColor;
    return mColors[size_t(index)];
}

void Widget::SetDisabled(bool disabled) {
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    // Only disabling hands the widget to the manager's DisableWidget; re-enabling is handled
    // below.
    if (disabled && mManager)
        mManager->DisableWidget(this);
    MarkDirty();
    // Re-enabled under a still pointer: hover it without waiting for a move.
    if (!disabled && mManager && Contains(mManager->mLastMouseX, mManager->mLastMouseY))
        mManager->MousePosition(mManager->mLastMouseX, mManager->mLastMouseY);
}

void Widget::ShowFinger(bool on) {
    SetAppCursor(on ? CURSOR_HAND : CURSOR_POINTER);
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // The old area is marked fully before the fields change, so what it covered gets repainted;
    // the new area is marked afterwards.
    MarkDirtyFull();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
    if (mManager)
        mManager->RehupMouse();
}

void Widget::Resize(const TRect<int>& rect) {
    Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void Widget::Move(int x, int y) {
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus() {
    return mWantsFocus;
}

void Widget::DrawOverlay(Graphics*) {}

void Widget::DrawOverlay(Graphics* g, int) {
    DrawOverlay(g);
}

void Widget::GotFocus() {
    mHasFocus = true;
}

void Widget::LostFocus() {
    mHasFocus = false;
}

void Widget::KeyChar(char) {}

void Widget::KeyDown(KeyCode key) {
    if (key != KEYCODE_TAB || !mManager)
        return;
    // Shift held picks mTabPrev; a null target leaves the focus where it is.
    Widget* target = mManager->mKeyDown[KEYCODE_SHIFT] ? mTabPrev : mTabNext;
    if (target)
        mManager->SetFocus(target);
}

void Widget::KeyUp(KeyCode) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

namespace {

// Click counts name the button: 3 middle, negative right, anything else left.
void MapClickCount(int clickCount, int& button, int& clicks) {
    // Example: -2 becomes the right button with 2 clicks; 3 always means a single middle click.
    if (clickCount == 3) {
        button = 2;
        clicks = 1;
    } else if (clickCount < 0) {
        button = 1;
        clicks = -clickCount;
    } else {
        button = 0;
        clicks = clickCount;
    }
}

} // namespace

void Widget::MouseDown(int x, int y, int clickCount) {
    int button = 0;
    int clicks = 0;
    MapClickCount(clickCount, button, clicks);
    MouseDown(x, y, button, clicks);
}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseUp(int, int) {}

void Widget::MouseUp(int x, int y, int clickCount) {
    // The plain two-argument form runs first, then the button form, so an override of either sees
    // the release.
    MouseUp(x, y);
    int button = 0;
    int clicks = 0;
    MapClickCount(clickCount, button, clicks);
    MouseUp(x, y, button, clicks);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::IsPointVisible(int, int) {
    return true;
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::string& text) {
    Font* font = g ? g->GetFont() : nullptr;
    // With no context or no font nothing is drawn and an empty rectangle at the horizontal centre
    // is returned.
    if (!font)
        return TRect<int>(mWidth / 2, y, 0, 0);
    int width = font->StringWidth(text);
    // Example: width 200 and text 60 wide start it at x 70.
    int x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    return TRect<int>(x, y - font->GetAscent(), width, font->GetHeight());
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int y, const std::string& text, const Color& textColor,
                                     const Color& shadowColor, const TPoint<int>& shadowOffset) {
    const int offsetX = shadowOffset.mX;
    const int offsetY = shadowOffset.mY;
    Font* font = g ? g->GetFont() : nullptr;
    if (!font)
        return TRect<int>(mWidth / 2 + std::min(offsetX, 0), y + std::min(offsetY, 0), std::abs(offsetX),
                          std::abs(offsetY));
    int width = font->StringWidth(text);
    int x = (mWidth - width) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, x + offsetX, y + offsetY);
    g->SetColor(textColor);
    g->DrawString(text, x, y);
    // The rectangle covers both text and shadow; offset (2, -1) makes it 2 wider and 1 taller and
    // starts it one pixel higher.
    return TRect<int>(x + std::min(offsetX, 0), y - font->GetAscent() + std::min(offsetY, 0),
                      width + std::abs(offsetX), font->GetHeight() + std::abs(offsetY));
}

int Widget::WriteString(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                        bool drawString, int offset, int length) {
    // The class-wide setting applies only to this call; the context's own setting is put back
    // afterwards.
    bool saved = g->mWriteColoredString;
    g->mWriteColoredString = mWriteColoredString;
    int written = g->WriteString(text, x, y, width, justification, drawString, offset, length, -1);
    g->mWriteColoredString = saved;
    return written;
}

int Widget::WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing,
                             int justification) {
    bool saved = g->mWriteColoredString;
    g->mWriteColoredString = mWriteColoredString;
    int height = g->WriteWordWrapped(rect, text, lineSpacing, justification);
    g->mWriteColoredString = saved;
    return height;
}

int Widget::GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing) {
    return g->GetWordWrappedHeight(width, text, lineSpacing);
}

int Widget::GetNumDigits(int number) {
    // Widening to 64 bits keeps the negation of the smallest int from overflowing; the minus sign
    // is not counted.
    int64_t rest = number < 0 ? -int64_t(number) : int64_t(number);
    int digits = 1;
    while (rest >= 10) {
        rest /= 10;
        ++digits;
    }
    return digits;
}

void Widget::WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing) {
    if (!strip || number < 0)
        return;
    // The strip is ten equal cells, one per digit from 0 to 9.
    const int digitWidth = strip->GetWidth() / 10;
    const int digits = GetNumDigits(number);
    int divisor = 1;
    for (int i = 1; i < digits; ++i)
        divisor *= 10;
    // Example: 407 starts with divisor 100 and draws 4, 0, 7; each digit is clipped to one cell,
    // and the strip is shifted left so that digit's cell lands in it.
    for (int k = 0; k < digits; ++k, divisor /= 10) {
        int digit = number / divisor % 10;
        int digitX = x + k * (digitWidth + spacing);
        Graphics digitGraphics(*g);
        digitGraphics.ClipRect(digitX, y, digitWidth, strip->GetHeight());
        digitGraphics.DrawImage(strip, digitX - digit * digitWidth, y);
    }
}

bool Widget::Contains(int x, int y) {
    return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
}

TRect<int> Widget::GetInsetRect() {
    // Hit insets shrink the rectangle in the parent's coordinates from each side.
    return TRect<int>(mX + mHitInsets.mLeft, mY + mHitInsets.mTop, mWidth - mHitInsets.mLeft - mHitInsets.mRight,
                      mHeight - mHitInsets.mTop - mHitInsets.mBottom);
}

void Widget::Layout(int32_t layoutFlags, WidgetContainer* reference, int x, int y, int width, int height) {
    TRect<int> r = reference ? reference->GetRect() : TRect<int>();
    // Child positions are relative to the parent, so a parent reference is taken as the origin.
    if (reference == mParent) {
        r.mX = 0;
        r.mY = 0;
    }
    int ownX = mX;
    int ownY = mY;
    int ownWidth = mWidth;
    int ownHeight = mHeight;
    // Flags run in increasing bit order and later ones see earlier results: with LAYOUT_SET_WIDTH
    // and LAYOUT_LEFT_OF, width 50 and a sibling reference at x 100, x -10 gives width 50 and then
    // x 40.
    for (int32_t bit = 1; bit <= LAYOUT_CENTER_VERTICAL; bit <<= 1) {
        if (!(layoutFlags & bit))
            continue;
        switch (bit) {
        // These two treat width and height as amounts added to the reference's size.
        case LAYOUT_SAME_WIDTH: ownWidth = width + r.mWidth; break;
        case LAYOUT_SAME_HEIGHT: ownHeight = height + r.mHeight; break;
        case LAYOUT_SET_X: ownX = x; break;
        case LAYOUT_SET_Y: ownY = y; break;
        case LAYOUT_SET_WIDTH: ownWidth = width; break;
        case LAYOUT_SET_HEIGHT: ownHeight = height; break;
        case LAYOUT_ABOVE: ownY = r.mY + y - ownHeight; break;
        case LAYOUT_BELOW: ownY = r.mY + r.mHeight + y; break;
        case LAYOUT_RIGHT_OF: ownX = r.mX + r.mWidth + x; break;
        case LAYOUT_LEFT_OF: ownX = r.mX + x - ownWidth; break;
        case LAYOUT_SAME_LEFT: ownX = r.mX + x; break;
        case LAYOUT_SAME_RIGHT: ownX = r.mX + r.mWidth + x - ownWidth; break;
        case LAYOUT_SAME_TOP: ownY = r.mY + y; break;
        case LAYOUT_SAME_BOTTOM: ownY = r.mY + r.mHeight + y - ownHeight; break;
        // The grow cases keep the current position and stretch the size so the far edge lands
        // relative to the reference.
        case LAYOUT_GROW_TO_RIGHT: ownWidth = r.mX + r.mWidth + width - ownX; break;
        case LAYOUT_GROW_TO_LEFT: ownWidth = r.mX + width - ownX; break;
        case LAYOUT_GROW_TO_TOP: ownHeight = r.mY + height - ownY; break;
        case LAYOUT_GROW_TO_BOTTOM: ownHeight = r.mY + r.mHeight + height - ownY; break;
        case LAYOUT_CENTER_HORIZONTAL: ownX = r.mX + x + (r.mWidth - ownWidth) / 2; break;
        case LAYOUT_CENTER_VERTICAL: ownY = r.mY + y + (r.mHeight - ownHeight) / 2; break;
        default: break;
        }
    }
    Resize(ownX, ownY, ownWidth, ownHeight);
}

void Widget::DeferOverlay(int priority) {
    if (mManager)
        mManager->DeferOverlay(this, priority);
}

void Widget::WidgetRemovedHelper() {
    if (!mManager)
        return;
    // A copy: the hooks below may rearrange the list.
    WidgetList children = mChildren;
    // Children are handled before this widget, so the subtree is cleared bottom up.
    for (Widget* child : children)
        child->WidgetRemovedHelper();
    WidgetManager* manager = mManager;
    manager->DisableWidget(this);
    // Saved modal state must not keep a pointer to a widget leaving the tree.
    for (PreModalInfo& info : manager->mPreModalStack) {
        if (info.mPrevBaseModalWidget == this)
            info.mPrevBaseModalWidget = nullptr;
        if (info.mPrevFocusWidget == this)
            info.mPrevFocusWidget = nullptr;
    }
    RemovedFromManager(manager);
    // Still in the parent's list, so the area it covered gets repainted.
    MarkDirtyFull(this);
    // The manager is cleared last so the hooks above still see it.
    mManager = nullptr;
}

WidgetHost* Widget::GetApp() const {
    return mManager ? mManager->mApp : nullptr;
}

void Widget::SetAppCursor(int32_t cursorKind) const {
    if (WidgetHost* app = GetApp())
        app->SetCursor(cursorKind);
}

} // namespace Quib
