#include "game/playfield/BoardServices.h"

namespace Quib {

namespace {
BoardServices* gBoardServices = nullptr;
}

void BoardServices::AddSound(int32_t, float, int32_t, int32_t, int32_t, float) {}

int32_t* BoardServices::AddBubble(float, float)
{
    return nullptr;
}

BoardServices* GetBoardServices()
{
    return gBoardServices;
}

void SetBoardServices(BoardServices* board)
{
    gBoardServices = board;
}

} // namespace Quib
