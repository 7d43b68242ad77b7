#include "game/playfield/BoardServices.h"

#include "framework/sound/SoundInstance.h"

namespace Quib {

namespace {
BoardServices* gBoardServices = nullptr;
constexpr float kPlayAreaHeight = 560;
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

void BoardServices::PlaySample(int32_t) {}

int32_t BoardServices::GetLogicState()
{
    return 0;
}

int32_t BoardServices::GetShotTickCount()
{
    return 0;
}

int32_t BoardServices::GetGuideGrowthCount()
{
    return 0;
}

bool BoardServices::IsZenBallTurn()
{
    return false;
}

CollisionMgr* BoardServices::GetCollisionMgr()
{
    return nullptr;
}

float BoardServices::GetZoomAmount()
{
    return 0;
}

float BoardServices::GetPlayAreaHeight()
{
    return kPlayAreaHeight;
}

bool BoardServices::IsLightningBallActive()
{
    return false;
}

int32_t BoardServices::GetBoardTickCount()
{
    return 0;
}

bool BoardServices::IsDimmingPolys()
{
    return false;
}

bool BoardServices::IsTwoPlayerGame()
{
    return false;
}

EffectMgr* BoardServices::GetEffectMgr()
{
    return nullptr;
}

const PhysObjList& BoardServices::GetObjects()
{
    static const PhysObjList kNone;
    return kNone;
}

const PhysObjList& BoardServices::GetBalls()
{
    return GetObjects();
}

PhysObj* BoardServices::GetBucket()
{
    return nullptr;
}

bool BoardServices::IsSlowMoHoldTick()
{
    return false;
}

void BoardServices::SetShakeTicks(int32_t) {}

QuibVector2 BoardServices::GetZoomCenter()
{
    return {};
}

void BoardServices::SetLevelAcedBefore() {}

void BoardServices::SetLevelClearedBefore() {}

bool BoardServices::IsFever()
{
    return false;
}

int32_t BoardServices::GetGoalPegsLeft()
{
    return 0;
}

void BoardServices::AddEndReward(int32_t, bool) {}

bool BoardServices::GetLightningOrbPos(float&, float&)
{
    return false;
}

BoardServices* GetBoardServices()
{
    return gBoardServices;
}

void SetBoardServices(BoardServices* board)
{
    gBoardServices = board;
    SetBoardPlacement(board);
}

} // namespace Quib
