/*
 * Gives every board service a default body that returns a neutral value (null, zero, false or an
 * empty list or string) and keeps the current board in one file-level pointer. SetBoardServices
 * writes that pointer and hands the same board to the placement and portrait installers, so the
 * three change together. GetBoardServices only reads the pointer back.
 */
#include "game/playfield/BoardServices.h"

#include "framework/sound/SoundInstance.h"

namespace Quib {

namespace {
// Not owned. It stays null until SetBoardServices is first called, so GetBoardServices returns
// null before a board installs itself.
BoardServices* gBoardServices = nullptr;
// GetPlayAreaHeight returns this fixed 560. It is the one default here that is not null, zero,
// false or empty.
constexpr float kPlayAreaHeight = 560;
}

void BoardServices::AddSound(int32_t, float, int32_t, int32_t, int32_t, float) {}

// Callers must check for null before writing the start counter, since this default never adds a
// bubble.
int32_t* BoardServices::AddBubble(float, float)
{
    return nullptr;
}

SoundInstance* BoardServices::GetSoundInstance(int32_t)
{
    return nullptr;
}

// A null instance is ignored, so the possibly null result of GetSoundInstance can be passed
// straight in.
void BoardServices::AddFadeSound(SoundInstance* instance)
{
    if (instance)
        instance->Release();
}

void BoardServices::AddObj(PhysObj*) {}

void BoardServices::RemoveObj(PhysObj*) {}

void BoardServices::PlaySample(int32_t) {}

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

// A function-local static, so the returned reference stays valid for the rest of the program and
// is the same list on every call. Iterating it yields no objects.
const PhysObjList& BoardServices::GetObjects()
{
    static const PhysObjList kNone;
    return kNone;
}

// Shares the empty list of GetObjects rather than keeping a second one.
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

// The out parameters are left untouched, so callers must not read x and y after a false result.
bool BoardServices::GetLightningOrbPos(float&, float&)
{
    return false;
}

int32_t BoardServices::GetScore(int32_t)
{
    return 0;
}

int32_t BoardServices::GetBallsLeft(int32_t)
{
    return 0;
}

int32_t BoardServices::GetShotsFired(int32_t)
{
    return 0;
}

std::string BoardServices::GetPlayerName(int32_t)
{
    return std::string();
}

int32_t BoardServices::GetPlayerCharacter(int32_t)
{
    return 0;
}

int32_t BoardServices::GetLogicStateTick()
{
    return 0;
}

int32_t BoardServices::GetShotScore()
{
    return 0;
}

int32_t BoardServices::GetRequiredStyleShots()
{
    return 0;
}

int32_t BoardServices::GetUniqueStyleShots()
{
    return 0;
}

int32_t BoardServices::GetStyleScoreTotal()
{
    return 0;
}

void BoardServices::SetGunLoadLock(int32_t) {}

TrophyInfo* BoardServices::GetTrophy()
{
    return nullptr;
}

int32_t BoardServices::GetLives()
{
    return 0;
}

int32_t BoardServices::GetLevelIndex()
{
    return 0;
}

std::string BoardServices::GetLevelPath()
{
    return std::string();
}

BrambleButton* BoardServices::GetMenuButton()
{
    return nullptr;
}

BrambleButton* BoardServices::GetReplayButton()
{
    return nullptr;
}

bool BoardServices::IsEndLevelDialogShown()
{
    return false;
}

CharacterMgr* BoardServices::GetCharacterMgr()
{
    return nullptr;
}

PlayerInfo* BoardServices::GetPlayerInfo()
{
    return nullptr;
}

HighScoreMgr* BoardServices::GetHighScoreMgr()
{
    return nullptr;
}

StageMgr* BoardServices::GetStageMgr()
{
    return nullptr;
}

int32_t BoardServices::GetAdventureLevel()
{
    return 0;
}

BoardServices* GetBoardServices()
{
    return gBoardServices;
}

// The pointer is stored before the placement and portrait services are set. Passing null clears
// all three.
void SetBoardServices(BoardServices* board)
{
    gBoardServices = board;
    SetBoardPlacement(board);
    SetPortraitServices(board);
}

} // namespace Quib
