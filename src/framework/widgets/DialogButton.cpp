/*
 * Draws the dialog button from its component image as a nine-part box. Draw chooses whole-image
 * mode when mNormalRect has zero width, and otherwise rectangle mode, where DrawStateBox picks one
 * rectangle per state; it then centres the label. A pressed button draws shifted by the press
 * offset, which is undone before returning. Without an image, ButtonWidget's own drawing is used.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/graphics/Graphics.h"

namespace Quib {

const int gDialogButtonColors[6][3] = {
    {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

DialogButton::DialogButton(Image* componentImage, int32_t id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
    mShowFinger = true;
    SetColors(gDialogButtonColors, 6);
}

void DialogButton::Draw(Graphics* g) {
    if (mNoDraw)
        return;
    if (!mComponentImage) {
        ButtonWidget::Draw(g);
        return;
    }
    // A label with no font to draw it skips the whole button, box included, while an empty label
    // without a font still draws the box.
    if (!mFont && !mLabel.empty())
        return;
    bool down = IsButtonDown();
    if (mNormalRect.mWidth == 0) {
        // Whole-image mode: box and label move together.
        if (down)
            g->Translate(mPressOffsetX, mPressOffsetY);
        g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), mComponentImage);
    } else {
        // Rectangle mode: the box stays put and only the label moves.
        DrawStateBox(g, down);
        if (down)
            g->Translate(mPressOffsetX, mPressOffsetY);
    }
    if (mFont) {
        g->SetFont(mFont.get());
        int ascent = mFont->GetAscent();
        int x = (mWidth - mFont->StringWidth(mLabel)) / 2 + mTextOffsetX;
        // Baseline roughly centres the ascent; for example, height 30, ascent 18 and padding 2
        // give (30 + 18 - 2 - 3 - 1) / 2 = 21.
        int y = (mHeight + ascent - mFont->GetAscentPadding() - ascent / 6 - 1) / 2 + mTextOffsetY;
        DrawLabel(g, mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL, x, y);
    }
    if (down)
        g->Translate(-mPressOffsetX, -mPressOffsetY);
}

void DialogButton::DrawStateBox(Graphics* g, bool down) {
    const TRect<int> box(0, 0, mWidth, mHeight);
    // A disabled rectangle counts only with a positive size; otherwise a disabled button falls
    // through to the states below.
    if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0) {
        g->DrawImageBox(mDisabledRect, box, mComponentImage);
    } else if (down) {
        g->DrawImageBox(mDownRect, box, mComponentImage);
    } else if (mOverAlpha > 0) {
        // Below full strength the normal box goes under the tinted over box, so the over look
        // fades in on top of it.
        if (mOverAlpha < 1)
            g->DrawImageBox(mNormalRect, box, mComponentImage);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, OverAlphaByte()));
        g->DrawImageBox(mOverRect, box, mComponentImage);
        g->SetColorizeImages(false);
    } else if (mIsOver) {
        g->DrawImageBox(mOverRect, box, mComponentImage);
    } else {
        g->DrawImageBox(mNormalRect, box, mComponentImage);
    }
}

} // namespace Quib
