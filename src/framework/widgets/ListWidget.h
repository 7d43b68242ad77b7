#pragma once
// A list of text lines in one font with per-line colours, a hilited line (the
// one under the pointer) and a selected line. Lists can be chained side by
// side as the columns of one table: the chain shares selection, hilite, line
// colours, insertion, removal and sorting. An attached scroll bar drives the
// first visible line. Reports to a ListListener.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class Font;
class ListListener;
class ScrollbarWidget;

extern const int gInitialListWidgetColors[6][3];

class ListWidget : public Widget, public ScrollListener {
public:
    enum ColorIndex {
        COLOR_BKG = 0,
        COLOR_OUTLINE = 1,
        COLOR_TEXT = 2, // given to newly added lines
        COLOR_HILITE = 3,
        COLOR_SELECT = 4,
        COLOR_SELECT_TEXT = 5,
    };

    int32_t mId;
    Font* mFont; // not owned
    ScrollbarWidget* mScrollbar = nullptr;
    int32_t mJustify = 0; // 0 left, 1 centred, else right-aligned
    std::vector<std::string> mLines;
    std::vector<Color> mLineColors;
    double mPosition = 0; // first visible line, fractional while scrolled
    double mPageSize = 0; // lines that fit
    int32_t mHiliteIdx = -1;
    int32_t mSelectIdx = -1;
    ListListener* mListener;
    ListWidget* mParentList = nullptr;
    ListWidget* mChildList = nullptr;
    bool mSortFromChild = false; // the next column's key sorts first
    bool mDrawOutline = true;
    int32_t mSortKeyDigits = 0;
    int32_t mItemHeight; // -1: the font's height
    bool mDrawSelectWhenHilited = false;
    bool mFingerWhenHilited = true;

    ListWidget(int32_t id, Font* font, ListListener* listener);

    virtual std::string GetSortKey(int line);
    virtual void Sort(bool ascending);
    // Empty outside the list.
    virtual std::string GetStringAt(int line);
    // Returns the new line's index; the other columns get a "-" there.
    virtual int AddLine(const std::string& text, bool sorted);
    // Ignored outside the list.
    virtual void SetLine(int line, const std::string& text);
    virtual int GetLineCount();
    // -1 when no line equals text.
    virtual int GetLineIdx(const std::string& text);
    virtual void SetColor(const std::string& text, const Color& color);
    virtual void SetLineColor(int line, const Color& color);
    virtual void RemoveLine(int line);
    virtual void RemoveAll();
    virtual int GetOptimalWidth();
    virtual int GetOptimalHeight();
    void ScrollPosition(int32_t id, double position) override;
    virtual void SetSelect(int line);

    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseWheel(int delta) override;

private:
    int RowHeight();
    // The columns of this list's chain, first to last.
    std::vector<ListWidget*> Chain();
    void SetHiliteInChain(int line);
    void UpdateScrollMaximum(double maximum);
};

} // namespace Quib
