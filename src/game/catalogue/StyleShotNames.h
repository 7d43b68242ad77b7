#pragma once
// The names of the style shots as the challenge file writes them, indexed by
// StyleShot; files name them in any case.
#include "game/kit/BrambleCommon.h"

namespace Quib {

extern const char* const styleshot_names[NUM_STYLESHOTS];

} // namespace Quib
