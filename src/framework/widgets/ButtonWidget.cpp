/*
 * Draws and drives a push button. Update steps the over-highlight fade and sends ButtonDownTick
 * while the button is held with the pointer over it. Draw uses the image look when a normal or
 * down image is set and the drawn bevel otherwise. The four-argument MouseDown and MouseUp report
 * presses and clicks to the listener. mOverAlpha is shared: MouseEnter and MouseLeave reset or
 * seed it, Update steps it, and DrawImageLook uses it as the over image's alpha.
 */
#include "framework/widgets/ButtonWidget.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Quib {

// One row per ColorIndex value, in that order.
const int gButtonWidgetColors[6][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

namespace {

// Repeated steps of 0.1 and the like miss 1 and 0 by a rounding error; a fade
// of n steps must end after n updates.
constexpr double kFadeSnap = 1e-9;

} // namespace

ButtonWidget::ButtonWidget(int32_t id, ButtonListener* listener) : mId(id), mListener(listener) {
    mHasAlpha = true;
    SetColors(gButtonWidgetColors, 6);
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const TRect<int>& srcRect, int x, int y) {
    // A zero-width rectangle draws the whole state image, and a null image draws nothing.
    if (srcRect.mWidth == 0) {
        if (image)
            g->DrawImage(image, x, y);
        return;
    }
    Image* sheet = mButtonImage ? mButtonImage : image;
    if (sheet)
        g->DrawImage(sheet, x, y, srcRect);
}

void ButtonWidget::SetFont(Font* font) {
    // font is dereferenced without a check, so it must not be null; reset deletes the duplicate
    // held before.
    mFont.reset(font->Duplicate());
}

bool ButtonWidget::IsButtonDown() {
    // Counts as down only while the pointer stays over it, so dragging off a held button shows it
    // released.
    return mIsDown && mIsOver && !mDisabled;
}

void ButtonWidget::Update() {
    Widget::Update();
    // Ticks pause while a held button has the pointer off it and resume when the pointer returns.
    if (mIsDown && mIsOver && mListener)
        mListener->ButtonDownTick(mId);
    // Fade-out runs while the button is neither held nor hovered; with speed 0.1, ten updates take
    // 1 down to a rounding residue that the snap turns into 0.
    if (!mIsDown && !mIsOver && mOverAlpha > 0) {
        if (mOverAlphaFadeOutSpeed > 0) {
            mOverAlpha -= mOverAlphaFadeOutSpeed;
            if (mOverAlpha < kFadeSnap)
                mOverAlpha = 0;
        } else {
            // With no fade-out speed, the highlight drops at once.
            mOverAlpha = 0;
        }
        MarkDirty();
    } else if (mIsOver && mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1) {
        mOverAlpha += mOverAlphaFadeInSpeed;
        if (mOverAlpha > 1 - kFadeSnap)
            mOverAlpha = 1;
        MarkDirty();
    }
}

void ButtonWidget::DrawLabel(Graphics* g, int colorIndex, int x, int y) {
    if (!mFont || mLabel.empty())
        return;
    g->SetColor(GetColor(colorIndex));
    WriteString(g, mLabel, x, y);
}

void ButtonWidget::Draw(Graphics* g) {
    if (mNoDraw)
        return;
    // A label without a font skips the whole button, images and frame included.
    if (!mFont && !mLabel.empty())
        return;
    int labelX = 0;
    int labelY = 0;
    if (mFont) {
        int labelWidth = mFont->StringWidth(mLabel);
        // Width 100 and label 60 give x 20 when centred and 40 when right-aligned; any other
        // justify value leaves x at 0.
        if (mLabelJustify == 0)
            labelX = (mWidth - labelWidth) / 2;
        else if (mLabelJustify == 1)
            labelX = mWidth - labelWidth;
        int ascent = mFont->GetAscent();
        // Height 30 and ascent 18 give baseline (30 + 18 − 3 − 1) / 2 = 22.
        labelY = (mHeight + ascent - ascent / 6 - 1) / 2;
    }
    g->SetFont(mFont.get());
    // mInverted makes a button that is not held look pressed, and a held one look released.
    bool pressed = (mIsDown && mIsOver && !mDisabled) != mInverted;
    // Rectangles alone do not select the image look; a normal or down image must be set.
    if (mButtonImage || mDownImage)
        DrawImageLook(g, pressed, labelX, labelY);
    else
        DrawBevelLook(g, pressed, labelX, labelY);
}

void ButtonWidget::DrawImageLook(Graphics* g, bool pressed, int labelX, int labelY) {
    // The down image is drawn in place; the over or normal image stands in for it shifted one
    // pixel right and down, and the label shifts with it.
    if (pressed) {
        if (HasDown())
            DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
        else if (HasOver())
            DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
        else if (HasNormal())
            DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
        DrawLabel(g, COLOR_LABEL_HILITE, labelX + 1, labelY + 1);
        return;
    }
    // The disabled image wins over the highlight; without one, a disabled button draws like an
    // enabled one.
    if (mDisabled && HasDisabled()) {
        DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0 && HasOver()) {
        // During a fade the normal image lies underneath so the over image blends onto it; at full
        // strength it is skipped.
        if (mOverAlpha < 1 && HasNormal())
            DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        g->SetColorizeImages(true);
        // mOverAlpha 0.5 gives alpha 127; colourizing is switched off again so later draws are
        // untinted.
        g->SetColor(Color(255, 255, 255, OverAlphaByte()));
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
        g->SetColorizeImages(false);
    } else if ((mIsOver || mIsDown) && HasOver()) {
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    } else if (HasNormal()) {
        DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    }
    DrawLabel(g, mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL, labelX, labelY);
}

void ButtonWidget::DrawBevelLook(Graphics* g, bool pressed, int labelX, int labelY) {
    const int w = mWidth;
    const int h = mHeight;
    if (!mNoFrame) {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(0, 0, w, h);
        // Light on the top and left edges when raised, on the bottom and right when sunk.
        g->SetColor(GetColor(pressed ? COLOR_DARK_OUTLINE : COLOR_LIGHT_OUTLINE));
        g->FillRect(0, 0, w - 1, 1);
        g->FillRect(0, 0, 1, h - 1);
        g->SetColor(GetColor(pressed ? COLOR_LIGHT_OUTLINE : COLOR_DARK_OUTLINE));
        g->FillRect(0, h - 1, w, 1);
        g->FillRect(w - 1, 0, 1, h);
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        if (pressed) {
            // The inner shadow runs along the top and left when sunk, and along the bottom and
            // right when raised.
            g->FillRect(1, 1, w - 3, 1);
            g->FillRect(1, 1, 1, h - 3);
        } else {
            g->FillRect(1, h - 2, w - 2, 1);
            g->FillRect(w - 2, 1, 1, h - 2);
        }
    }
    // The label moves one pixel down and right with the sunk face.
    int shift = pressed ? 1 : 0;
    DrawLabel(g, mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL, labelX + shift, labelY + shift);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (HasDisabled())
        MarkDirty();
}

void ButtonWidget::MouseEnter() {
    Widget::MouseEnter();
    // Without a fade-in, an unfinished fade-out is cleared so the full over image shows at once.
    if (mOverAlphaFadeInSpeed == 0 && mOverAlpha > 0)
        mOverAlpha = 0;
    // Redraws only when hovering changes the look: the button is held, it has an over image, or
    // the highlight label colour differs.
    if (mIsDown || HasOver() || GetColor(COLOR_LABEL) != GetColor(COLOR_LABEL_HILITE))
        MarkDirty();
    if (mListener)
        mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    Widget::MouseLeave();
    if (mOverAlphaFadeOutSpeed == 0 && mOverAlpha > 0)
        mOverAlpha = 0;
    // Without a fade-in the highlight was at full strength; fade out from there.
    if (mOverAlphaFadeOutSpeed > 0 && mOverAlpha == 0)
        mOverAlpha = 1;
    if (mIsDown || HasOver() || GetColor(COLOR_LABEL) != GetColor(COLOR_LABEL_HILITE))
        MarkDirty();
    if (mListener)
        mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    if (mListener)
        mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int x, int y, int clickCount) {
    Widget::MouseDown(x, y, clickCount);
}

void ButtonWidget::MouseDown(int, int, int, int clickCount) {
    // Any mouse button reports a press; the listener's default two-argument form drops the click
    // count.
    if (mListener)
        mListener->ButtonPress(mId, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUp(int x, int y) {
    Widget::MouseUp(x, y);
}

void ButtonWidget::MouseUp(int x, int y, int clickCount) {
    Widget::MouseUp(x, y, clickCount);
}

void ButtonWidget::MouseUp(int, int, int, int) {
    // A release off the button, or while the window is in the background, is no click.
    if (mIsOver && mManager && mManager->mHasFocus && mListener)
        mListener->ButtonDepress(mId);
    // Marked dirty even when no click is reported, so the released look is drawn.
    MarkDirty();
}

} // namespace Quib
