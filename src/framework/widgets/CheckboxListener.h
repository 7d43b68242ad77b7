/*
 * Gets the box's id and new state on each flip, and on each SetChecked that tells the listener.
 */
#pragma once
#include <cstdint>

namespace Quib {

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;

    virtual void CheckboxChecked(int32_t id, bool checked) {
        (void)id;
        (void)checked;
    }
};

} // namespace Quib
