#pragma once
// A scroll position between 0 and a maximum minus a page size, with two arrow
// buttons, a draggable thumb, paging by presses on the track and auto-repeat
// while a button or the track is held (counted in updates). Disabled, and
// optionally hidden, while nothing can scroll. Reports to a ScrollListener.
#include <cstdint>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Quib {

class Image;
class ScrollbuttonWidget;
class ScrollListener;

extern const int gScrollbarWidgetWidgetColors[6][3];

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    enum ColorIndex {
        COLOR_TRACK = 0,
        COLOR_PAGING_TRACK = 1,
        COLOR_THUMB = 2,
        COLOR_THUMB_DARK = 3,
        COLOR_THUMB_SHADOW = 4,
        COLOR_THUMB_LIGHT = 5,
    };
    enum PagingMode {
        PAGING_NONE = 0,
        PAGING_TOWARD_START = 1,
        PAGING_TOWARD_END = 2,
    };
    // Updates a held button or track waits before repeating.
    static constexpr int32_t kRepeatDelay = 24;
    // The paging counter restarts here, so later pages come every 5 updates.
    static constexpr int32_t kPagingRepeatRestart = 20;

    ScrollbuttonWidget* mUpButton;   // id 0, owned child
    ScrollbuttonWidget* mDownButton; // id 1, owned child
    bool mHideWhenNoScroll = false;
    int32_t mId;
    double mValue = 0;
    double mMaxValue = 0;
    double mPageSize = 0;
    bool mHorizontal = false;
    int32_t mButtonLength = 0; // 0 or less: the bar's thickness
    bool mThumbGrabbed = false;
    int32_t mGrabThumbPos = 0;
    int32_t mGrabX = 0;
    int32_t mGrabY = 0;
    int32_t mPagingMode = PAGING_NONE;
    int32_t mPagingTicks = 0;
    int32_t mButtonTicks = 0;
    int32_t mLastX = 0;
    int32_t mLastY = 0;
    ScrollListener* mListener;
    // Nine-part box images, not owned; null draws with the colour table.
    Image* mThumbImage = nullptr;
    Image* mBarImage = nullptr;
    Image* mPagingImage = nullptr;

    ScrollbarWidget(int32_t id, ScrollListener* listener);
    // Removes and deletes the arrow buttons.
    ~ScrollbarWidget() override;

    virtual void SetInvisIfNoScroll(bool hide);
    virtual void SetMaxValue(double maxValue);
    virtual void SetPageSize(double pageSize);
    // Clamps and always tells the listener (twice when the clamp changed it).
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    virtual void SetButtonImages(Image* buttonImage, Image* downImage, Image* disabledImage);
    virtual void SetThumbImage(Image* image);
    virtual void SetBarImages(Image* barImage, Image* pagingImage);
    virtual void SetButtonColors(const int (*colors)[3], int count);
    virtual void SetButtonColors(const int (*colors)[4], int count);
    virtual void SetButtonColor(int index, const Color& color);
    // Also places the arrow buttons at the two ends.
    virtual void ResizeScrollbarWidget(int x, int y, int width, int height);
    // Within 1 unit of the end.
    virtual bool AtBottom();
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics* g, int x, int y, int width, int height);
    virtual void DrawThumb(Graphics* g, const TRect<int>& rect);
    // The bar's length without the two arrow buttons.
    virtual int GetTrackSize();
    // 0 while the page exceeds the maximum; never below 8 pixels otherwise.
    virtual int GetThumbSize();
    // From the start of the track.
    virtual int GetThumbPosition();
    virtual void ClampValue();
    virtual void SetThumbPosition(int position);
    using ButtonListener::ButtonPress;
    void ButtonPress(int32_t id) override;
    void ButtonDepress(int32_t id) override;
    void ButtonDownTick(int32_t id) override;
    // -1 before the thumb, 1 after it, 0 on it; bar-local coordinates.
    virtual int ThumbCompare(int x, int y);
    void RemoveAllWidgets(bool doDelete = false, bool recursive = false) override;

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

private:
    int ButtonLength();
    int BarLength() const { return mHorizontal ? mWidth : mHeight; }
    void StepByButton(int32_t id);
    void PageBy(double pages);
    void DrawTrackPart(Graphics* g, const TRect<int>& rect, bool paging);
};

} // namespace Quib
