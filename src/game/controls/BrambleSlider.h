#pragma once
// The options slider: a thumb over a groove picture that lies to the left of
// and around the slider, a label on the groove and a fill bar that follows
// the value.
#include <cstdint>
#include <string>

#include "framework/widgets/Slider.h"

namespace Quib {

class BrambleSlider : public Slider {
public:
    std::string mLabel;

    BrambleSlider(const std::string& label, int32_t id, SliderListener* listener);

    void Draw(Graphics* g) override;

    // Pixels of the fill bar shown at the value, 0 to the bar picture's width.
    int GetFillWidth();
};

} // namespace Quib
