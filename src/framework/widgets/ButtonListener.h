#pragma once
// How buttons report to their owners; every call carries the button's id.
#include <cstdint>

namespace Quib {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    virtual void ButtonPress(int32_t id) { (void)id; }
    virtual void ButtonPress(int32_t id, int32_t clickCount) {
        (void)clickCount;
        ButtonPress(id);
    }
    // The click: released while the pointer is still over the button.
    virtual void ButtonDepress(int32_t id) { (void)id; }
    // Every update while the button is held and the pointer is over it.
    virtual void ButtonDownTick(int32_t id) { (void)id; }
    virtual void ButtonMouseEnter(int32_t id) { (void)id; }
    virtual void ButtonMouseLeave(int32_t id) { (void)id; }
    virtual void ButtonMouseMove(int32_t id, int32_t x, int32_t y) {
        (void)id;
        (void)x;
        (void)y;
    }
};

} // namespace Quib
