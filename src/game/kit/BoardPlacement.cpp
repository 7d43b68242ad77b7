/*
 * Keeps the installed placement in one global; the base placement reports a zero offset, so screen
 * and board positions coincide.
 */
#include "game/kit/BoardPlacement.h"

namespace Quib {

namespace {
BoardPlacement* gBoardPlacement = nullptr;
}

int32_t BoardPlacement::GetDrawOffsetX()
{
    return 0;
}

int32_t BoardPlacement::GetDrawOffsetY()
{
    return 0;
}

BoardPlacement* GetBoardPlacement()
{
    return gBoardPlacement;
}

void SetBoardPlacement(BoardPlacement* placement)
{
    gBoardPlacement = placement;
}

} // namespace Quib
