#pragma once
// Key codes in the Windows virtual-key numbering that the platform layer
// translates every key into. Unscoped with a fixed type, so that any int
// (even one outside the named set) is a valid key code.
#include <cstdint>

namespace Quib {

enum KeyCode : int32_t {
    KEYCODE_UNKNOWN = 0,
    KEYCODE_BACK = 8,
    KEYCODE_TAB = 9,
    KEYCODE_RETURN = 13,
    KEYCODE_SHIFT = 16,
    KEYCODE_CONTROL = 17,
    KEYCODE_MENU = 18, // Option, the framework's Alt
    KEYCODE_CAPITAL = 20,
    KEYCODE_ESCAPE = 27,
    KEYCODE_SPACE = 32,
    KEYCODE_PRIOR = 33,
    KEYCODE_NEXT = 34,
    KEYCODE_END = 35,
    KEYCODE_HOME = 36,
    KEYCODE_LEFT = 37,
    KEYCODE_UP = 38,
    KEYCODE_RIGHT = 39,
    KEYCODE_DOWN = 40,
    KEYCODE_DELETE = 46,
    KEYCODE_ASCIIBEGIN = 48, // digits 48-57, then letters 65-90
    KEYCODE_ASCIIEND = 90,
    KEYCODE_COMMAND = 91,
    KEYCODE_F1 = 112,
    KEYCODE_F12 = 123,
    KEYCODE_NUMLOCK = 144,
};

} // namespace Quib
