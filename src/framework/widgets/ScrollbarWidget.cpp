/*
 * Implements a scroll bar of a track, a thumb and two child step buttons, whose value ClampValue
 * keeps between 0 and max minus page while enabling, disabling or hiding the parts. Held buttons
 * step by one with repeat; a track press pages and Update keeps paging until the thumb reaches the
 * pointer; a thumb drag maps pixels back to a value. Value changes reach the ScrollListener as
 * ScrollPosition.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"

namespace Quib {

const int gScrollbarWidgetWidgetColors[6][3] = {
    {232, 232, 232}, {48, 48, 48}, {212, 212, 212}, {0, 0, 0}, {132, 132, 132}, {255, 255, 255},
};

namespace {

// Thumb length floor in pixels, so a tiny page share still leaves something to grab.
constexpr int kMinThumbSize = 8;

} // namespace

// The bar is the buttons' listener; id 0 steps back and id 1 forward in StepByButton. Everything
// starts disabled until ClampValue finds room to scroll.
ScrollbarWidget::ScrollbarWidget(int32_t id, ScrollListener* listener) : mId(id), mListener(listener) {
    SetDisabled(true);
    mUpButton = new ScrollbuttonWidget(0, this);
    mUpButton->SetDisabled(true);
    mDownButton = new ScrollbuttonWidget(1, this);
    mDownButton->SetDisabled(true);
    AddWidget(mUpButton);
    AddWidget(mDownButton);
    SetColors(gScrollbarWidgetWidgetColors, 6);
}

// Pointers are null after RemoveAllWidgets deleted the buttons, so they are not deleted twice.
ScrollbarWidget::~ScrollbarWidget() {
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (!button)
            continue;
        RemoveWidget(button);
        delete button;
    }
}

// Hides at once; the next ClampValue shows the parts again if scrolling is possible. Passing false
// leaves visibility as it is.
void ScrollbarWidget::SetInvisIfNoScroll(bool hide) {
    mHideWhenNoScroll = hide;
    if (!hide)
        return;
    SetVisible(false);
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->SetVisible(false);
    }
}

void ScrollbarWidget::SetMaxValue(double maxValue) {
    mMaxValue = maxValue;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    mPageSize = pageSize;
    ClampValue();
    MarkDirty();
}

// The listener may hear the result twice: with max 10 and page 4, SetValue(9) is clamped to 6,
// ClampValue reports 6 because it differs from 9, then 6 is reported again here.
void ScrollbarWidget::SetValue(double value) {
    mValue = value;
    ClampValue();
    if (mListener)
        mListener->ScrollPosition(mId, mValue);
    MarkDirty();
}

void ScrollbarWidget::SetHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->mHorizontal = horizontal;
    }
}

void ScrollbarWidget::SetButtonImages(Image* buttonImage, Image* downImage, Image* disabledImage) {
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (!button)
            continue;
        button->mButtonImage = buttonImage;
        button->mDownImage = downImage;
        button->mDisabledImage = disabledImage;
    }
}

void ScrollbarWidget::SetThumbImage(Image* image) {
    mThumbImage = image;
}

void ScrollbarWidget::SetBarImages(Image* barImage, Image* pagingImage) {
    mBarImage = barImage;
    mPagingImage = pagingImage;
}

void ScrollbarWidget::SetButtonColors(const int (*colors)[3], int count) {
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->SetColors(colors, count);
    }
}

void ScrollbarWidget::SetButtonColors(const int (*colors)[4], int count) {
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->SetColors(colors, count);
    }
}

void ScrollbarWidget::SetButtonColor(int index, const Color& color) {
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->SetColor(index, color);
    }
}

// Buttons are square across the bar unless mButtonLength is set: a vertical bar 16 wide and 200
// tall gets 16x16 buttons at 0 and 184.
void ScrollbarWidget::ResizeScrollbarWidget(int x, int y, int width, int height) {
    Resize(x, y, width, height);
    if (!mUpButton || !mDownButton)
        return;
    if (mHorizontal) {
        const int length = mButtonLength > 0 ? mButtonLength : height;
        mUpButton->Resize(0, 0, length, height);
        mDownButton->Resize(width - length, 0, length, height);
    } else {
        const int length = mButtonLength > 0 ? mButtonLength : width;
        mUpButton->Resize(0, 0, width, length);
        mDownButton->Resize(0, height - length, width, length);
    }
}

// Within one unit of the end: max 100, page 20 and value 79.5 leave 0.5, so true.
bool ScrollbarWidget::AtBottom() {
    return mMaxValue - mPageSize - mValue <= 1;
}

void ScrollbarWidget::GoToBottom() {
    mValue = mMaxValue - mPageSize;
    ClampValue();
    SetValue(mValue);
}

void ScrollbarWidget::DrawThumb(Graphics* g, int x, int y, int width, int height) {
    if (mThumbImage) {
        g->DrawImageBox(TRect<int>(x, y, width, height), mThumbImage);
        return;
    }
    g->SetColor(GetColor(COLOR_THUMB));
    g->FillRect(x, y, width, height);
    g->SetColor(GetColor(COLOR_THUMB_LIGHT));
    g->FillRect(x + 1, y + 1, width - 2, 1);
    g->FillRect(x + 1, y + 1, 1, height - 2);
    g->SetColor(GetColor(COLOR_THUMB_DARK));
    g->FillRect(x, y + height - 1, width, 1);
    g->FillRect(x + width - 1, y, 1, height);
    g->SetColor(GetColor(COLOR_THUMB_SHADOW));
    g->FillRect(x + 1, y + height - 2, width - 2, 1);
    g->FillRect(x + width - 2, y + 1, 1, height - 2);
}

void ScrollbarWidget::DrawThumb(Graphics* g, const TRect<int>& rect) {
    DrawThumb(g, rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

// Falls back to the up button's width, which equals its length in either orientation when the
// buttons are square.
int ScrollbarWidget::ButtonLength() {
    if (mButtonLength > 0)
        return mButtonLength;
    return mUpButton ? mUpButton->mWidth : 0;
}

int ScrollbarWidget::GetTrackSize() {
    return BarLength() - 2 * ButtonLength();
}

// Proportional share of the track, rounded: track 168, page 10 and max 40 give 42. A page larger
// than the range gives 0, so Draw shows no thumb.
int ScrollbarWidget::GetThumbSize() {
    // A maximum of 0 or less leaves nothing to show a share of.
    if (mPageSize > mMaxValue || mMaxValue <= 0)
        return 0;
    const int size = int(GetTrackSize() * mPageSize / mMaxValue + 0.5);
    return size < kMinThumbSize ? kMinThumbSize : size;
}

// Pixel offset of the thumb within the track: continuing that example with value 15,
// (168-42)*15/30 rounds to 63.
int ScrollbarWidget::GetThumbPosition() {
    if (mPageSize >= mMaxValue)
        return 0;
    return int((GetTrackSize() - GetThumbSize()) * mValue / (mMaxValue - mPageSize) + 0.5);
}

// The upper bound is applied first, so when the page exceeds the range the value ends at 0, not
// negative. The listener is told only if clamping changed the value.
void ScrollbarWidget::ClampValue() {
    const double old = mValue;
    if (mValue > mMaxValue - mPageSize)
        mValue = mMaxValue - mPageSize;
    if (mValue < 0)
        mValue = 0;
    const bool canScroll = mMaxValue > mPageSize;
    SetDisabled(!canScroll);
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (button)
            button->SetDisabled(!canScroll);
    }
    if (mHideWhenNoScroll) {
        SetVisible(canScroll);
        for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
            if (button)
                button->SetVisible(canScroll);
        }
    }
    if (mValue != old && mListener)
        mListener->ScrollPosition(mId, mValue);
}

// Inverse of GetThumbPosition: 63 pixels on a 126-pixel travel with a range of 30 gives 15;
// SetValue clamps positions past either end.
void ScrollbarWidget::SetThumbPosition(int position) {
    const int travel = GetTrackSize() - GetThumbSize();
    // A thumb that fills the track cannot be moved along it.
    if (travel <= 0)
        return;
    SetValue((mMaxValue - mPageSize) * position / travel);
}

void ScrollbarWidget::StepByButton(int32_t id) {
    SetValue(id == 0 ? mValue - 1 : mValue + 1);
}

void ScrollbarWidget::ButtonPress(int32_t id) {
    mButtonTicks = 0;
    StepByButton(id);
}

void ScrollbarWidget::ButtonDepress(int32_t) {}

// Steps only after more than kRepeatDelay ticks of holding; pinning the counter at kRepeatDelay
// then makes every further tick step.
void ScrollbarWidget::ButtonDownTick(int32_t id) {
    if (++mButtonTicks > kRepeatDelay) {
        StepByButton(id);
        mButtonTicks = kRepeatDelay;
    }
}

// Shifts the pointer into track coordinates by the track's start. With no thumb the result is
// never 0, so a press cannot grab it.
int ScrollbarWidget::ThumbCompare(int x, int y) {
    const int position = (mHorizontal ? x : y) - (BarLength() - GetTrackSize()) / 2;
    const int thumb = GetThumbPosition();
    if (position < thumb)
        return -1;
    if (position >= thumb + GetThumbSize())
        return 1;
    return 0;
}

void ScrollbarWidget::RemoveAllWidgets(bool doDelete, bool recursive) {
    Widget::RemoveAllWidgets(doDelete, recursive);
    if (doDelete) {
        mUpButton = nullptr;
        mDownButton = nullptr;
    }
}

void ScrollbarWidget::PageBy(double pages) {
    SetValue(mValue + pages * mPageSize);
}

// While a track press is held, pages toward the pointer and stops once the thumb covers it, using
// the position saved by MouseDown and MouseDrag. After the first delay the counter restarts from
// kPagingRepeatRestart, not 0.
void ScrollbarWidget::Update() {
    Widget::Update();
    if (mPagingMode == PAGING_NONE)
        return;
    const int wanted = mPagingMode == PAGING_TOWARD_START ? -1 : 1;
    if (ThumbCompare(mLastX, mLastY) != wanted) {
        // The thumb has reached the pointer.
        mPagingMode = PAGING_NONE;
        MarkDirty();
        return;
    }
    if (++mPagingTicks > kRepeatDelay) {
        PageBy(wanted);
        mPagingTicks = kPagingRepeatRestart;
    }
}

void ScrollbarWidget::DrawTrackPart(Graphics* g, const TRect<int>& rect, bool paging) {
    Image* image = paging ? mPagingImage : mBarImage;
    if (image) {
        g->DrawImageBox(rect, image);
        return;
    }
    g->SetColor(GetColor(paging ? COLOR_PAGING_TRACK : COLOR_TRACK));
    g->FillRect(rect);
}

// Buttons draw themselves as children; only track and thumb are painted here. E.g. vertical, start
// 16, thumb at 63 sized 42: the parts cover 16 to 100 and 100 to 184.
void ScrollbarWidget::Draw(Graphics* g) {
    const int track = GetTrackSize();
    const int thumbSize = GetThumbSize();
    const int start = (BarLength() - track) / 2;
    const int thumb = GetThumbPosition();
    // The two track parts meet under the middle of the thumb.
    const int half = thumbSize / 2;
    TRect<int> before;
    TRect<int> after;
    TRect<int> thumbRect;
    if (mHorizontal) {
        before = TRect<int>(start, 0, thumb + half, mHeight);
        after = TRect<int>(start + thumb + half, 0, track - thumb - half, mHeight);
        thumbRect = TRect<int>(start + thumb, 0, thumbSize, mHeight);
    } else {
        before = TRect<int>(0, start, mWidth, thumb + half);
        after = TRect<int>(0, start + thumb + half, mWidth, track - thumb - half);
        thumbRect = TRect<int>(0, start + thumb, mWidth, thumbSize);
    }
    DrawTrackPart(g, before, mPagingMode == PAGING_TOWARD_START);
    DrawTrackPart(g, after, mPagingMode == PAGING_TOWARD_END);
    if (thumbSize > 0)
        DrawThumb(g, thumbRect);
}

// Even a disabled bar records the pointer for Update and MouseDrag.
void ScrollbarWidget::MouseDown(int x, int y, int, int) {
    if (!mDisabled) {
        switch (ThumbCompare(x, y)) {
        case 0:
            mThumbGrabbed = true;
            mGrabThumbPos = GetThumbPosition();
            mGrabX = x;
            mGrabY = y;
            break;
        case 1:
            PageBy(1);
            mPagingMode = PAGING_TOWARD_END;
            mPagingTicks = 0;
            break;
        default:
            PageBy(-1);
            mPagingMode = PAGING_TOWARD_START;
            mPagingTicks = 0;
            break;
        }
    }
    mLastX = x;
    mLastY = y;
}

// The thumb follows the pointer's movement along the bar from where it was grabbed; the other axis
// is ignored.
void ScrollbarWidget::MouseDrag(int x, int y) {
    if (mThumbGrabbed)
        SetThumbPosition(mGrabThumbPos + (mHorizontal ? x - mGrabX : y - mGrabY));
    mLastX = x;
    mLastY = y;
}

void ScrollbarWidget::MouseUp(int, int, int, int) {
    mPagingMode = PAGING_NONE;
    mThumbGrabbed = false;
    MarkDirty();
}

} // namespace Quib
