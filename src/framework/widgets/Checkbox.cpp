/*
 * Draws a check box from two rectangles of one sheet, from two images, or as an outlined square
 * with a cross when checked. SetChecked and a mouse press both change mChecked, tell the listener
 * and mark the box for redraw.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/CheckboxListener.h"

namespace Quib {

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int32_t id, CheckboxListener* listener)
    : mListener(listener), mId(id), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mShowFinger = true;
}

void Checkbox::SetChecked(bool checked, bool tellListener) {
    mChecked = checked;
    if (tellListener && mListener)
        mListener->CheckboxChecked(mId, checked);
    MarkDirty();
}

bool Checkbox::IsChecked() {
    return mChecked;
}

void Checkbox::MouseDown(int, int, int, int) {
    // Any button and any click count flips it on the press; no release is needed.
    mChecked = !mChecked;
    if (mListener)
        mListener->CheckboxChecked(mId, mChecked);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
    // With a checked rectangle, both states come from the unchecked image used as a sheet; a null
    // image draws nothing.
    if (mCheckedRect.mWidth != 0) {
        if (mUncheckedImage)
            g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
        return;
    }
    if (mUncheckedImage || mCheckedImage) {
        // Both images are needed; with only one set, nothing is drawn.
        if (mUncheckedImage && mCheckedImage)
            g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
        return;
    }
    g->SetColor(mOutlineColor);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(mBkgColor);
    g->FillRect(1, 1, mWidth - 2, mHeight - 2);
    if (mChecked) {
        g->SetColor(mCheckColor);
        // The two diagonals run corner to corner inside the one-pixel outline.
        g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
        g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
    }
}

} // namespace Quib
