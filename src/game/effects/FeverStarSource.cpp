/*
 * Keeps the one installed fever star source in a file-level pointer, which is null until set.
 */
#include "game/effects/FeverStarSource.h"

namespace Quib {

namespace {
FeverStarSource* gFeverStarSource = nullptr;
}

FeverStarSource* GetFeverStarSource()
{
    return gFeverStarSource;
}

void SetFeverStarSource(FeverStarSource* source)
{
    gFeverStarSource = source;
}

} // namespace Quib
