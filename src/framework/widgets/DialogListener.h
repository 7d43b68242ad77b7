/*
 * Receives a dialog's button events as (dialog id, button id); both do nothing by default, so a
 * listener overrides only what it needs.
 */
#pragma once
#include <cstdint>

namespace Quib {

class DialogListener {
public:
    virtual ~DialogListener() = default;

    virtual void DialogButtonPress(int32_t dialogId, int32_t buttonId) {
        (void)dialogId;
        (void)buttonId;
    }
    virtual void DialogButtonDepress(int32_t dialogId, int32_t buttonId) {
        (void)dialogId;
        (void)buttonId;
    }
};

} // namespace Quib
