/*
 * Draws the options slider: the groove picture and the label at fixed offsets outside the slider's
 * own bounds, then a clipped fill bar whose width follows the value, and last the framework's
 * thumb on top.
 */
#include "game/controls/BrambleSlider.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/kit/ButtonFontColor.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr ButtonFontColor kLabelColors = 19;
// Where the groove, the label and the fill bar lie from the slider's corner.
constexpr int kGrooveX = -170;
constexpr int kGrooveY = -2;
constexpr int kLabelX = -152;
constexpr int kLabelY = 29;
constexpr int kFillX = 2;
constexpr int kFillY = 8;

} // namespace

BrambleSlider::BrambleSlider(const std::string& label, int32_t id, SliderListener* listener)
    : Slider(nullptr, IMAGE_DLG_SLIDERORB, id, listener), mLabel(label)
{
    // The groove and label lie at negative offsets, so drawing must not be clipped to the slider's
    // rectangle.
    mClipToBounds = false;
}

int BrambleSlider::GetFillWidth()
{
    Image* bar = IMAGE_DLG_SLIDERHILIGHT;
    if (!bar)
        return 0;
    const int barWidth = bar->GetWidth();
    const int halfThumb = mThumbImage ? mThumbImage->GetWidth() / 2 : 0;
    // The fill runs from half a thumb to the bar width less half a thumb as mValue goes from 0 to
    // 1: a 200-pixel bar and a 20-pixel thumb give 10 at 0, 100 at 0.5 and 190 at 1.
    const int fill = int(double(barWidth - 2 * halfThumb) * mValue + halfThumb);
    return std::clamp(fill, 0, barWidth);
}

void BrambleSlider::Draw(Graphics* g)
{
    if (IMAGE_DLG_SLIDER)
        g->DrawImage(IMAGE_DLG_SLIDER, kGrooveX, kGrooveY);
    if (FONT_BUTTON) {
        g->SetFont(FONT_BUTTON);
        g->SetColor(Color::White);
        SetButtonFontColor(kLabelColors, 1.0f);
        g->DrawString(mLabel, kLabelX, kLabelY);
    }
    // Only the first GetFillWidth pixels of the bar picture are drawn, counted from its left edge.
    if (Image* bar = IMAGE_DLG_SLIDERHILIGHT)
        g->DrawImage(bar, kFillX, kFillY, TRect<int>(0, 0, GetFillWidth(), bar->GetHeight()));
    Slider::Draw(g);
}

} // namespace Quib
