/*
 * Interface a Slider calls with its id and new value.
 */
#pragma once
#include <cstdint>

namespace Quib {

class SliderListener {
public:
    virtual ~SliderListener() = default;

    virtual void SliderVal(int32_t id, double value) = 0;
};

} // namespace Quib
