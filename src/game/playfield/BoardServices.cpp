#include "game/playfield/BoardServices.h"

#include "framework/sound/SoundInstance.h"

namespace Quib {

namespace {
BoardServices* gBoardServices = nullptr;
}

void BoardServices::AddSound(int32_t, float, int32_t, int32_t, int32_t, float) {}

int32_t* BoardServices::AddBubble(float, float)
{
    return nullptr;
}

SoundInstance* BoardServices::GetSoundInstance(int32_t)
{
    return nullptr;
}

void BoardServices::AddFadeSound(SoundInstance* instance)
{
    if (instance)
        instance->Release();
}

void BoardServices::AddObj(PhysObj*) {}

void BoardServices::RemoveObj(PhysObj*) {}

BoardServices* GetBoardServices()
{
    return gBoardServices;
}

void SetBoardServices(BoardServices* board)
{
    gBoardServices = board;
}

} // namespace Quib
