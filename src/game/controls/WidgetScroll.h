#pragma once
// The edges screens and dialogs slide across; see WidgetMover for what each
// direction means when a widget slides on and when it slides off.
#include <cstdint>

namespace Quib {

enum WidgetScroll : int32_t {
    SCROLL_NONE = 0,
    SCROLL_LEFT = 1,
    SCROLL_RIGHT = 2,
    SCROLL_DOWN = 3,
    SCROLL_UP = 4,
    SCROLL_HOLD_FRONT = 5,
};

} // namespace Quib
