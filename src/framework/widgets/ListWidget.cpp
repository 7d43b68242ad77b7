/*
 * Keeps a text list's lines, colours and indices, and through Chain() applies insertions,
 * removals, colour changes, selection, hilite and sorting to every linked column at once so the
 * columns stay row-aligned. An attached scroll bar gets the line count as its maximum and the
 * visible rows as its page size; its value comes back through ScrollPosition, which moves every
 * later column too. The row hilited by MouseMove is the one a press reports.
 */
#include "framework/widgets/ListWidget.h"

#include <algorithm>
#include <utility>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

const int gInitialListWidgetColors[6][3] = {
    {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 192, 0}, {0, 0, 128}, {255, 255, 255},
};

namespace {

constexpr int kMargin = 4;
constexpr int kWheelStep = 5;
const char* const kPlaceholder = "-";

// The sign test comes before the cast, so -1 is rejected instead of wrapping to a huge size_t.
bool InRange(int line, size_t count) {
    return line >= 0 && size_t(line) < count;
}

// Reorders the first order.size() entries; a shorter vector is left alone.
template <class T>
void Rearrange(std::vector<T>& items, const std::vector<size_t>& order) {
    // order must hold indices below items.size(); e.g. items {a,b,c} with order {2,0,1} become
    // {c,a,b}, and entries past order.size() keep their places.
    if (items.size() < order.size())
        return;
    std::vector<T> sorted;
    sorted.reserve(order.size());
    for (size_t index : order)
        sorted.push_back(std::move(items[index]));
    std::move(sorted.begin(), sorted.end(), items.begin());
}

} // namespace

ListWidget::ListWidget(int32_t id, Font* font, ListListener* listener)
    : mId(id), mFont(font), mListener(listener), mItemHeight(font ? font->GetHeight() : -1) {
    SetColors(gInitialListWidgetColors, 6);
}

int ListWidget::RowHeight() {
    if (mItemHeight != -1)
        return mItemHeight;
    return mFont ? mFont->GetHeight() : 0;
}

// Walks to the head through mParentList, then collects columns through mChildList; the links must
// not form a cycle or a loop never ends.
std::vector<ListWidget*> ListWidget::Chain() {
    ListWidget* first = this;
    while (first->mParentList)
        first = first->mParentList;
    std::vector<ListWidget*> chain;
    for (ListWidget* column = first; column; column = column->mChildList)
        chain.push_back(column);
    return chain;
}

// Left-pads with '0' so digit strings compare by value: with mSortKeyDigits 3, "7" becomes "007"
// and sorts before "012". Each later column's key is joined on recursively, behind this one or,
// with mSortFromChild, in front.
std::string ListWidget::GetSortKey(int line) {
    std::string key = GetStringAt(line);
    if (int32_t(key.size()) < mSortKeyDigits)
        key.insert(0, size_t(mSortKeyDigits) - key.size(), '0');
    if (!mChildList)
        return key;
    std::string childKey = mChildList->GetSortKey(line);
    return mSortFromChild ? childKey + key : key + childKey;
}

// Keys cover this column and the ones after it, never earlier columns; the resulting permutation
// is applied to every column's lines and colours. mSelectIdx and mHiliteIdx are not remapped, so
// they keep pointing at positions.
void ListWidget::Sort(bool ascending) {
    const size_t count = mLines.size();
    std::vector<std::string> keys;
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i) {
        keys.push_back(GetSortKey(int(i)));
        order.push_back(i);
    }
    // A bubble sort, so equal keys keep their order.
    for (size_t pass = 1; pass < count; ++pass) {
        // Each pass settles the greatest remaining key (least when descending) at the end, so the
        // scanned range shrinks by one per pass.
        for (size_t j = 0; j + pass < count; ++j) {
            int compared = keys[j].compare(keys[j + 1]);
            if (ascending ? compared > 0 : compared < 0) {
                std::swap(keys[j], keys[j + 1]);
                std::swap(order[j], order[j + 1]);
            }
        }
    }
    for (ListWidget* column : Chain()) {
        Rearrange(column->mLines, order);
        Rearrange(column->mLineColors, order);
        column->MarkDirty();
    }
}

std::string ListWidget::GetStringAt(int line) {
    return InRange(line, mLines.size()) ? mLines[size_t(line)] : std::string();
}

int ListWidget::AddLine(const std::string& text, bool sorted) {
    size_t index = mLines.size();
    if (sorted) {
        // Inserts before the first line that compares greater byte by byte, so after any equal
        // ones: adding "b" to {"a","c"} gives index 1.
        auto greater = std::find_if(mLines.begin(), mLines.end(), [&](const std::string& line) { return line > text; });
        index = size_t(greater - mLines.begin());
    }
    const Color color = GetColor(COLOR_TEXT);
    for (ListWidget* column : Chain()) {
        // A shorter column gets its placeholder at its end.
        const size_t at = std::min(index, column->mLines.size());
        column->mLines.insert(column->mLines.begin() + std::ptrdiff_t(at), column == this ? text : kPlaceholder);
        const size_t colorAt = std::min(index, column->mLineColors.size());
        column->mLineColors.insert(column->mLineColors.begin() + std::ptrdiff_t(colorAt), color);
        column->MarkDirty();
    }
    // Only this column's scroll bar learns the new count.
    UpdateScrollMaximum(double(mLines.size()));
    return int(index);
}

void ListWidget::SetLine(int line, const std::string& text) {
    if (!InRange(line, mLines.size()))
        return;
    mLines[size_t(line)] = text;
    MarkDirty();
}

int ListWidget::GetLineCount() {
    return int(mLines.size());
}

int ListWidget::GetLineIdx(const std::string& text) {
    auto it = std::find(mLines.begin(), mLines.end(), text);
    return it == mLines.end() ? -1 : int(it - mLines.begin());
}

void ListWidget::SetColor(const std::string& text, const Color& color) {
    SetLineColor(GetLineIdx(text), color);
}

void ListWidget::SetLineColor(int line, const Color& color) {
    if (!InRange(line, mLines.size()))
        return;
    for (ListWidget* column : Chain()) {
        if (InRange(line, column->mLineColors.size()))
            column->mLineColors[size_t(line)] = color;
        column->MarkDirty();
    }
}

void ListWidget::RemoveLine(int line) {
    // Other out-of-range values are filtered per column below; the selected and hilited indices
    // are not shifted after a removal.
    if (line == -1)
        return;
    for (ListWidget* column : Chain()) {
        if (InRange(line, column->mLines.size()))
            column->mLines.erase(column->mLines.begin() + line);
        if (InRange(line, column->mLineColors.size()))
            column->mLineColors.erase(column->mLineColors.begin() + line);
        column->MarkDirty();
    }
    UpdateScrollMaximum(double(mLines.size()));
}

void ListWidget::RemoveAll() {
    for (ListWidget* column : Chain()) {
        column->mLines.clear();
        column->mLineColors.clear();
        column->mSelectIdx = -1;
        column->mHiliteIdx = -1;
        column->MarkDirty();
    }
    UpdateScrollMaximum(0);
}

void ListWidget::UpdateScrollMaximum(double maximum) {
    if (mScrollbar)
        mScrollbar->SetMaxValue(maximum);
}

int ListWidget::GetOptimalWidth() {
    int widest = 0;
    if (mFont) {
        for (const std::string& line : mLines)
            widest = std::max(widest, mFont->StringWidth(line));
    }
    return widest + 16;
}

int ListWidget::GetOptimalHeight() {
    return RowHeight() * GetLineCount() + 2 * kMargin;
}

void ListWidget::ScrollPosition(int32_t id, double position) {
    // Forwarding first lets one scroll bar move this column and every column after it in the
    // chain.
    if (mChildList)
        mChildList->ScrollPosition(id, position);
    mPosition = position;
    MarkDirty();
}

void ListWidget::SetSelect(int line) {
    for (ListWidget* column : Chain()) {
        column->mSelectIdx = line;
        column->MarkDirty();
    }
}

void ListWidget::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mListener)
        mListener->ListClosed(mId);
}

void ListWidget::OrderInManagerChanged() {
    Widget::OrderInManagerChanged();
    if (!mManager)
        return;
    if (mChildList)
        mManager->PutInfront(mChildList, this);
    if (mScrollbar)
        mManager->PutInfront(mScrollbar, this);
}

// Overridden so the string overload declared alongside does not hide Widget's index-based SetColor
// from ListWidget callers.
void ListWidget::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
}

void ListWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int row = RowHeight();
    // Fractional count of rows between the margins, e.g. height 108 with rows of 20 gives
    // (108-8)/20 = 5; too short for one row, or rows of 0, gives 1.
    mPageSize = mHeight > row + 2 * kMargin && row > 0 ? double(mHeight - 2 * kMargin) / row : 1;
    if (mScrollbar)
        mScrollbar->SetPageSize(mPageSize);
}

void ListWidget::Draw(Graphics* g) {
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, mWidth, mHeight);

    // Two copies of the context: text is clipped inside the margin on all sides, while row bars
    // reach both side edges.
    Graphics text(*g);
    text.ClipRect(kMargin, kMargin, mWidth - 2 * kMargin, mHeight - 2 * kMargin);
    text.SetFont(mFont);
    Graphics rows(*g);
    rows.ClipRect(0, kMargin, mWidth, mHeight - 2 * kMargin);

    const int row = RowHeight();
    // Centres the font in a taller fixed row: item height 20 and font height 14 put the text 3
    // pixels down.
    const int textOffset = mItemHeight != -1 && mFont ? (mItemHeight - mFont->GetHeight()) / 2 : 0;
    const int first = int(mPosition);
    const int last = std::min(first + int(mPageSize) + 1, GetLineCount() - 1);
    for (int i = std::max(first, 0); i <= last; ++i) {
        const int top = int((i - mPosition) * row) + kMargin;
        if (i == mSelectIdx || (i == mHiliteIdx && mDrawSelectWhenHilited)) {
            rows.SetColor(GetColor(COLOR_SELECT));
            rows.FillRect(0, top, mWidth, row);
        }
        // The hilite colour wins over the selected-text colour, which is used only once a sixth
        // colour exists.
        if (i == mHiliteIdx)
            text.SetColor(GetColor(COLOR_HILITE));
        else if (i == mSelectIdx && mColors.size() > 5)
            text.SetColor(GetColor(COLOR_SELECT_TEXT));
        else
            text.SetColor(InRange(i, mLineColors.size()) ? mLineColors[size_t(i)] : GetColor(COLOR_TEXT));
        if (!mFont)
            continue;
        const std::string& line = mLines[size_t(i)];
        int x = kMargin;
        if (mJustify == 1)
            x = (mWidth - mFont->StringWidth(line)) / 2;
        else if (mJustify != 0)
            x = mWidth - mFont->StringWidth(line) - kMargin;
        text.DrawString(line, x, top + mFont->GetAscent() + textOffset);
    }

    if (mDrawOutline) {
        g->SetColor(GetColor(COLOR_OUTLINE));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

void ListWidget::SetHiliteInChain(int line) {
    for (ListWidget* column : Chain()) {
        const int old = column->mHiliteIdx;
        column->mHiliteIdx = line;
        // Each column reports to its own listener with its own id, and only when its index
        // changed.
        if (old != line && column->mListener)
            column->mListener->ListHiliteChanged(column->mId, old, line);
        column->MarkDirty();
    }
}

void ListWidget::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    const int row = RowHeight();
    int line = -1;
    if (row > 0) {
        // Truncated toward zero, so a point just above the first row still counts as row 0.
        line = int(double(y - kMargin) / row + mPosition);
        if (line < 0 || line >= GetLineCount())
            line = -1;
    }
    if (line == mHiliteIdx)
        return;
    SetHiliteInChain(line);
    SetAppCursor(line != -1 && mFingerWhenHilited ? CURSOR_HAND : CURSOR_POINTER);
}

void ListWidget::MouseLeave() {
    Widget::MouseLeave();
    SetHiliteInChain(-1);
    SetAppCursor(CURSOR_POINTER);
}

void ListWidget::MouseDown(int, int, int, int clickCount) {
    // Reports the row hilited by the last MouseMove, not one computed from the press point; a
    // press over no line reports nothing.
    if (mHiliteIdx != -1 && mListener)
        mListener->ListClicked(mId, mHiliteIdx, clickCount);
}

void ListWidget::MouseWheel(int delta) {
    if (!mScrollbar || delta == 0)
        return;
    // Each wheel event moves 5 lines whatever its size, positive toward the start; the scroll bar
    // clamps the value and calls back into ScrollPosition.
    mScrollbar->SetValue(mScrollbar->mValue + (delta > 0 ? -kWheelStep : kWheelStep));
}

} // namespace Quib
