/*
 * Keeps a value from 0 to 1 and shows it as a thumb image over a track cut from three equal slices
 * of another image, with the middle slice tiled. A press on the thumb starts a drag that remembers
 * the grab offset. MouseDrag then turns the pointer into a new value and reports it, and MouseUp
 * ends the drag and reports again. A press elsewhere jumps the value to the pointer without
 * reporting it. The cursor shape follows hovering and dragging through the host application.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/WidgetHost.h"

namespace Quib {

namespace {

// A missing image counts as zero size, so placement and hit tests still work without it.
int CelWidth(Image* image) {
    return image ? image->GetCelWidth() : 0;
}

int CelHeight(Image* image) {
    return image ? image->GetCelHeight() : 0;
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int32_t id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage) {}

void Slider::SetValue(double value) {
    mValue = Clamp01(value);
    MarkDirtyFull();
}

bool Slider::HasTransparencies() {
    return true;
}

TPoint<int> Slider::ThumbPosition() {
    const int celWidth = CelWidth(mThumbImage);
    const int celHeight = CelHeight(mThumbImage);
    if (mHorizontal)
        return TPoint<int>(int((mWidth - celWidth) * mValue), (mHeight - celHeight) / 2);
    return TPoint<int>((mWidth - celWidth) / 2, int((mHeight - celHeight) * mValue));
}

bool Slider::IsOverThumb(int x, int y) {
    const TPoint<int> thumb = ThumbPosition();
    return x >= thumb.mX && x < thumb.mX + CelWidth(mThumbImage) && y >= thumb.mY &&
           y < thumb.mY + CelHeight(mThumbImage);
}

void Slider::DrawTrack(Graphics* g) {
    const int imageWidth = mTrackImage->GetWidth();
    const int imageHeight = mTrackImage->GetHeight();
    if (mHorizontal) {
        // The image is split into thirds along the bar; with an image 31 wide, part is 10 and its
        // last column is never drawn.
        const int part = imageWidth / 3;
        const int y = (mHeight - imageHeight) / 2;
        g->DrawImage(mTrackImage, 0, y, TRect<int>(0, 0, part, imageHeight));
        const int middle = mWidth - 2 * part;
        if (part > 0 && middle > 0) {
            Graphics clipped(*g);
            clipped.ClipRect(part, y, middle, imageHeight);
            // Ceiling division: middle 25 with part 10 needs 3 tiles, and the clip cuts the third
            // down to 5 pixels so it stops at the end cap.
            const int tiles = (middle + part - 1) / part;
            for (int i = 0; i < tiles; ++i)
                clipped.DrawImage(mTrackImage, part * (i + 1), y, TRect<int>(part, 0, part, imageHeight));
        }
        g->DrawImage(mTrackImage, mWidth - part, y, TRect<int>(2 * part, 0, part, imageHeight));
        return;
    }
    const int part = imageHeight / 3;
    g->DrawImage(mTrackImage, 0, 0, TRect<int>(0, 0, imageWidth, part));
    const int middle = mHeight - 2 * part;
    if (part > 0 && middle > 0) {
        Graphics clipped(*g);
        clipped.ClipRect(0, part, imageWidth, middle);
        const int tiles = (middle + part - 1) / part;
        for (int i = 0; i < tiles; ++i)
            clipped.DrawImage(mTrackImage, 0, part * (i + 1), TRect<int>(0, part, imageWidth, part));
    }
    g->DrawImage(mTrackImage, 0, mHeight - part, TRect<int>(0, 2 * part, imageWidth, part));
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage)
        DrawTrack(g);
    if (mThumbImage) {
        const TPoint<int> thumb = ThumbPosition();
        g->DrawImage(mThumbImage, thumb.mX, thumb.mY);
    }
}

void Slider::Report() {
    if (mListener)
        mListener->SliderVal(mId, mValue);
}

void Slider::MouseDown(int x, int y, int) {
    // The press test uses the whole thumb image, the drawing only its cel.
    const int thumbLength = mThumbImage ? (mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight()) : 0;
    const int length = mHorizontal ? mWidth : mHeight;
    const int pointer = mHorizontal ? x : y;
    const int thumb = int((length - thumbLength) * mValue);
    if (pointer >= thumb && pointer < thumb + thumbLength) {
        SetAppCursor(CURSOR_DRAGGING);
        mDragging = true;
        (mHorizontal ? mGrabX : mGrabY) = pointer - thumb;
        return;
    }
    if (length > 0)
        SetValue(double(pointer) / length);
}

void Slider::MouseDrag(int x, int y) {
    if (!mDragging)
        return;
    const int travel = mHorizontal ? mWidth - CelWidth(mThumbImage) : mHeight - CelHeight(mThumbImage);
    // A thumb that fills the track has nowhere to go.
    if (travel <= 0)
        return;
    const int offset = mHorizontal ? x - mGrabX : y - mGrabY;
    // Example: width 200, cel 20, grab offset 5, pointer at x 95: (95 - 5) / 180 = 0.5.
    const double value = Clamp01(double(offset) / travel);
    // An unchanged value is neither reported nor redrawn.
    if (value == mValue)
        return;
    mValue = value;
    Report();
    MarkDirtyFull();
}

void Slider::MouseUp(int, int) {
    mDragging = false;
    SetAppCursor(CURSOR_POINTER);
    // Every release reports, even after a press that did not change the value.
    Report();
}

void Slider::MouseMove(int x, int y) {
    SetAppCursor(IsOverThumb(x, y) ? CURSOR_DRAGGING : CURSOR_POINTER);
}

void Slider::MouseLeave() {
    // During a drag the cursor keeps its dragging shape after leaving the widget.
    if (!mDragging)
        SetAppCursor(CURSOR_POINTER);
}

} // namespace Quib
