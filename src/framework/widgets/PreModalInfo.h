#pragma once
// One saved state on the widget manager's base-modal stack.
#include "framework/widgets/ModalFlags.h"

namespace Quib {

class Widget;

class PreModalInfo {
public:
    Widget* mBaseModalWidget = nullptr; // the widget made base-modal
    Widget* mPrevBaseModalWidget = nullptr;
    Widget* mPrevFocusWidget = nullptr;
    FlagsMod mPrevBelowModalFlagsMod;
};

} // namespace Quib
