/*
 * Gives every portrait service a default body that answers as a board without rules, balls or
 * launcher would: zero counts, false flags, an empty position and no drawing. The one exception is
 * the decoration stage, which answers -1. The current board's services live in one file-local
 * pointer. SetPortraitServices overwrites that pointer and GetPortraitServices reads it, so
 * callers get null until a board installs its services.
 */
#include "game/catalogue/PortraitServices.h"

namespace Quib {

namespace {
// Starts null and is only ever assigned here, never deleted, so installing a new board does not
// free the previous one.
PortraitServices* gPortraitServices = nullptr;
}

int32_t PortraitServices::GetLogicState()
{
    return 0;
}

int32_t PortraitServices::GetShotTickCount()
{
    return 0;
}

int32_t PortraitServices::GetGuideGrowthCount()
{
    return 0;
}

int32_t PortraitServices::GetCurPlayer()
{
    return 0;
}

int32_t PortraitServices::GetGameMode()
{
    return 0;
}

int32_t PortraitServices::GetAdventureStage()
{
    return 0;
}

bool PortraitServices::GetFirstBallPos(QuibVector2&)
{
    return false;
}

QuibVector2 PortraitServices::GetLastBallPos()
{
    return QuibVector2();
}

bool PortraitServices::IsReplaying()
{
    return false;
}

bool PortraitServices::IsComputerPlayer(int32_t)
{
    return false;
}

bool PortraitServices::GetComputerEyePos(QuibVector2&)
{
    return false;
}

int32_t PortraitServices::GetPlayFieldOffsetX()
{
    return 0;
}

int32_t PortraitServices::GetPlayFieldOffsetY()
{
    return 0;
}

int32_t PortraitServices::GetPowerupType(int32_t)
{
    return 0;
}

int32_t PortraitServices::GetPowerupCount(int32_t, int32_t)
{
    return 0;
}

bool PortraitServices::IsGreenPegHitThisTurn()
{
    return false;
}

bool PortraitServices::HasCornerText()
{
    return false;
}

bool PortraitServices::IsStageDialogShown()
{
    return false;
}

bool PortraitServices::AreCharacterOptionsSet()
{
    return false;
}

int32_t PortraitServices::GetLevelStarts()
{
    return 0;
}

int32_t PortraitServices::GetUpdateCount()
{
    return 0;
}

// -1 rather than 0, because -1 is the value that means there are no interface panels.
int32_t PortraitServices::GetDecorationStage()
{
    return -1;
}

bool PortraitServices::IsFirePressed()
{
    return false;
}

int32_t PortraitServices::GetReplayStartDelay()
{
    return 0;
}

bool PortraitServices::GetLauncherView(LauncherView&)
{
    return false;
}

void PortraitServices::DrawLoadedBall(Graphics*) {}

void PortraitServices::SyncCharacterFlair(bool) {}

PortraitServices* GetPortraitServices()
{
    return gPortraitServices;
}

// Stores the pointer without any check; passing null makes GetPortraitServices report that there
// is no board.
void SetPortraitServices(PortraitServices* board)
{
    gPortraitServices = board;
}

} // namespace Quib
