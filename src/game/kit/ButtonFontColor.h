#pragma once
// The text colour sets of the game's buttons, check boxes and sliders. They
// all draw their labels with the one layered button font, recoloured from
// this table right before each label is drawn: a set gives layers 0 and 1
// their multiplying colour and layer 2 its added colour. A control uses its
// base set plain, base + 1 hovered or pressed and base + 2 both.
#include <cstdint>

namespace Quib {

// 0 to 22; BUTTON_FONT_COLOR_NONE leaves the font's colours as they are.
using ButtonFontColor = int32_t;
constexpr ButtonFontColor BUTTON_FONT_COLOR_NONE = 23;

// Applies the set to the button font, alpha scaling the table's alphas. The
// change stays in the shared font until the next call.
void SetButtonFontColor(ButtonFontColor set, float alpha);

} // namespace Quib
