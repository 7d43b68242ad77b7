#include "game/playfield/BoardServices.h"

namespace Quib {

namespace {
BoardServices* gBoardServices = nullptr;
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
