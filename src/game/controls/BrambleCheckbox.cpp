/*
 * A Checkbox drawn from one image strip with a hover highlight. Its strength, mHoverAlpha, is set
 * by the mouse events, stepped in Update and read by Draw to blend the hover cell over the base
 * cell. Resize keeps the control at least LeastWidth wide, measured in the label font. The label's
 * colour set follows the style, checked, pressed and hover state, and the label is drawn last,
 * over the box.
 */
#include "game/controls/BrambleCheckbox.h"

#include <algorithm>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/kit/ButtonFontColor.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Label colour sets of the check boxes.
constexpr ButtonFontColor kLabelPlain = 19;
constexpr ButtonFontColor kLabelHover = 20;
constexpr ButtonFontColor kButtonActive = 21;
constexpr ButtonFontColor kButtonChecked = 22;

} // namespace

BrambleCheckbox::BrambleCheckbox(Image* uncheckedImage, Image* checkedImage, int32_t id, CheckboxListener* listener)
    : Checkbox(uncheckedImage, checkedImage, id, listener), mLabelFont(FONT_BUTTON)
{
}

int32_t BrambleCheckbox::LeastWidth() const
{
    if (!mLabelFont || mLabel.empty())
        return 0;
    const int32_t label = mLabelFont->StringWidth(mLabel);
    // Style 1 pads both sides, so a label 80 wide needs 100. Otherwise the label starts at
    // mLabelX: with mLabelX 30, the same label needs 120.
    return mStyle == 1 ? label + 2 * kLabelEndRoom : mLabelX + label + kLabelEndRoom;
}

void BrambleCheckbox::Resize(int x, int y, int width, int height)
{
    Checkbox::Resize(x, y, std::max(width, LeastWidth()), height);
}

void BrambleCheckbox::MouseDown(int x, int y, int clickCount)
{
    // A checked radio button skips the base press handling, so clicking cannot uncheck it, but the
    // click sound still plays.
    if (!mRadioMode || !mChecked)
        Checkbox::MouseDown(x, y, clickCount);
    if (mClickSound >= 0 && gQuibAppBase)
        gQuibAppBase->PlaySample(mClickSound);
}

void BrambleCheckbox::MouseUp(int x, int y, int clickCount)
{
    Checkbox::MouseUp(x, y, clickCount);
    MarkDirty();
}

void BrambleCheckbox::MouseEnter()
{
    Checkbox::MouseEnter();
    // With instant fade-in, any leftover highlight is dropped, so Draw shows the hover cell
    // through the mIsOver test rather than a half-faded blend.
    if (mHoverFadeInSpeed == 0 && mHoverAlpha > 0)
        mHoverAlpha = 0;
    MarkDirty();
}

void BrambleCheckbox::MouseLeave()
{
    Checkbox::MouseLeave();
    if (mHoverFadeOutSpeed == 0 && mHoverAlpha > 0)
        mHoverAlpha = 0;
    else if (mHoverFadeOutSpeed > 0 && mHoverAlpha == 0)
        mHoverAlpha = 1.0; // a full highlight that then fades out
    MarkDirty();
}

void BrambleCheckbox::Update()
{
    Checkbox::Update();
    // Fades out whenever the box is neither pressed nor hovered, and fades in only while hovered.
    // The strength stays within 0 to 1.
    if (!mIsDown && !mIsOver && mHoverAlpha > 0) {
        mHoverAlpha = std::max(0.0, mHoverAlpha - mHoverFadeOutSpeed);
        if (mHoverFadeOutSpeed == 0)
            mHoverAlpha = 0;
        MarkDirty();
    } else if (mIsOver && mHoverFadeInSpeed > 0 && mHoverAlpha < 1) {
        mHoverAlpha = std::min(1.0, mHoverAlpha + mHoverFadeInSpeed);
        MarkDirty();
    }
}

int BrambleCheckbox::LabelColorSet() const
{
    if (mStyle == 1) {
        // In the button-like style, checked or pressed under the pointer shows the checked set,
        // and pressed elsewhere or hovered shows the active set.
        if (mChecked || (mIsDown && mIsOver))
            return kButtonChecked;
        return mIsDown || mIsOver ? kButtonActive : kLabelPlain;
    }
    return mIsOver ? kLabelHover : kLabelPlain;
}

void BrambleCheckbox::Draw(Graphics* g)
{
    SetButtonFontColor(LabelColorSet(), mFontAlpha);
    const TRect<int>& base = mChecked ? mCheckedRect : mUncheckedRect;
    const TRect<int>& hover = mChecked ? mCheckedOverRect : mUncheckedOverRect;
    const TRect<int> box(0, 0, mWidth, mHeight);
    if (mUncheckedImage) {
        // A partial highlight draws the base cell, then the hover cell at that alpha; at full
        // strength only the hover cell is drawn. Both cells come from mUncheckedImage's strip.
        if (mHoverAlpha > 0 && hover.mWidth != 0) {
            if (mHoverAlpha < 1)
                g->DrawImageBox(base, box, mUncheckedImage);
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, int(255 * mHoverAlpha)));
            g->DrawImageBox(hover, box, mUncheckedImage);
            g->SetColorizeImages(false);
        } else {
            // With no highlight strength, hovering still shows the hover cell when the strip has
            // one.
            g->DrawImageBox(hover.mWidth != 0 && mIsOver ? hover : base, box, mUncheckedImage);
        }
    }
    DrawLabel(g);
}

void BrambleCheckbox::DrawLabel(Graphics* g)
{
    if (!mLabelFont)
        return;
    int x = mLabelX;
    if (mStyle == 1)
        x += (mWidth - mLabelFont->StringWidth(mLabel)) / 2;
    // Centres the text vertically by its baseline. Height 40, font height 20 and ascent 16 put the
    // baseline at 26, plus mLabelY.
    const int y = mLabelFont->GetAscent() + (mHeight - mLabelFont->GetHeight()) / 2 + mLabelY;
    g->SetFont(mLabelFont);
    g->SetColor(Color::White);
    g->DrawString(mLabel, x, y);
}

} // namespace Quib
