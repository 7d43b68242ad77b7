/*
 * Draws one arrow button of a scroll bar, either as a cel of an image strip or, with no images
 * set, as a bevelled box holding a small triangle. GetArrowCel picks the cel from the arrow type,
 * or from the id and orientation when the type is ARROW_BY_ID. The pressed look shows only while
 * the button is held, the pointer is over it and it is enabled.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Quib {

ScrollbuttonWidget::ScrollbuttonWidget(int32_t id, ButtonListener* listener, int32_t arrowType)
    : ButtonWidget(id, listener), mArrowType(arrowType) {}

int ScrollbuttonWidget::GetArrowCel() {
    const bool wideStrip = mButtonImage && mButtonImage->mCelColumns > 2;
    if (mArrowType >= ARROW_UP && mArrowType <= ARROW_RIGHT) {
        int cel = mArrowType - 1;
        // Example: ARROW_LEFT (3) gives cel 2 on a strip of more than two columns, but 3 - 3 = 0,
        // the up cel, on a narrower strip; ARROW_RIGHT falls back to cel 1.
        return cel > 1 && !wideStrip ? mArrowType - 3 : cel;
    }
    // Id 0 takes the first cel of a pair and any other id the second; a horizontal button uses the
    // left and right pair (2, 3) only when the strip is wide enough.
    return (mHorizontal && wideStrip ? 2 : 0) + (mId == 1 ? 1 : 0);
}

void ScrollbuttonWidget::Draw(Graphics* g) {
    bool pressed = mIsDown && mIsOver && !mDisabled;
    if (mButtonImage || mDownImage) {
        // With any image set the bevel is never drawn, even when the image chosen for the current
        // state is null.
        Image* image = mButtonImage;
        if (pressed)
            image = mDownImage;
        else if (mDisabled && mDisabledImage)
            image = mDisabledImage;
        if (image)
            g->DrawImageCel(image, 0, 0, GetArrowCel());
        return;
    }
    DrawBevel(g, pressed);
    DrawArrow(g, pressed);
}

void ScrollbuttonWidget::DrawBevel(Graphics* g, bool pressed) {
    const int w = mWidth;
    const int h = mHeight;
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, w, h);
    // Pressed: a plain medium outline. Otherwise: light top and left edges, dark bottom and right
    // edges, and a medium line just inside them.
    if (pressed) {
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        g->DrawRect(0, 0, w - 1, h - 1);
        return;
    }
    g->SetColor(GetColor(COLOR_LIGHT_OUTLINE));
    g->FillRect(1, 1, w - 2, 1);
    g->FillRect(1, 1, 1, h - 2);
    g->SetColor(GetColor(COLOR_DARK_OUTLINE));
    g->FillRect(0, h - 1, w, 1);
    g->FillRect(w - 1, 0, 1, h);
    g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
    g->FillRect(1, h - 2, w - 2, 1);
    g->FillRect(w - 2, 1, 1, h - 2);
}

void ScrollbuttonWidget::DrawArrow(Graphics* g, bool pressed) {
    g->SetColor(GetColor(mDisabled ? COLOR_MEDIUM_OUTLINE : COLOR_DARK_OUTLINE));
    const int p = pressed ? 1 : 0;
    const bool horizontal = mHorizontal || mArrowType == ARROW_LEFT || mArrowType == ARROW_RIGHT;
    // Left or up: the arrow types say so, or by id when the type is left to it.
    const bool towardStart =
        mArrowType == ARROW_BY_ID ? mId == 0 : mArrowType == ARROW_UP || mArrowType == ARROW_LEFT;
    // Row i is 2i+1 pixels long, so the rows form a triangle 4 deep and 7 wide with its one-pixel
    // tip toward the pointing side; p shifts it one pixel right and down while pressed.
    for (int i = 0; i < 4; ++i) {
        const int length = 2 * i + 1;
        if (horizontal) {
            int x = towardStart ? (mWidth - 4) / 2 + i + p : (mWidth - 4) / 2 - i + p + 3;
            g->FillRect(x, mHeight / 2 - i + p - 1, 1, length);
        } else {
            int y = towardStart ? (mHeight - 4) / 2 + i + p : (mHeight - 4) / 2 - i + p + 3;
            g->FillRect(mWidth / 2 - i + p - 1, y, length, 1);
        }
    }
}

} // namespace Quib
