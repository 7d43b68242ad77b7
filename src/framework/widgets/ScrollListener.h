/*
 * Receives a scroll bar's new value, tagged with the bar's id.
 */
#pragma once
#include <cstdint>

namespace Quib {

class ScrollListener {
public:
    virtual ~ScrollListener() = default;

    virtual void ScrollPosition(int32_t id, double position) = 0;
};

} // namespace Quib
