// The board as the play field sees it (BoardServices): sounds and bubbles go
// to the board's own managers, and the launcher, the guide and drawing read
// the rules and the board through it.
#include "framework/sound/SoundManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/effects/SoundMgr.h"

namespace Quib {

namespace {

// Players are 0 and 1; any other index asks for the first.
int32_t Player(int32_t player)
{
    return player == 1 ? 1 : 0;
}

} // namespace

// Sounds and bubbles go unchanged to the board's sound and effect managers.
void Board::AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval, float volume)
{
    mSoundMgr->AddSound(sound, pitch, pan, delay, repeatInterval, volume);
}

int32_t* Board::AddBubble(float x, float y)
{
    return mEffectMgr->AddBubble(x, y);
}

// Null when there is no app or no sound manager; the id is passed on as unsigned.
SoundInstance* Board::GetSoundInstance(int32_t sound)
{
    SoundManager* sounds = mApp ? mApp->mSoundManager : nullptr;
    return sounds ? sounds->GetSoundInstance(uint32_t(sound)) : nullptr;
}

void Board::AddFadeSound(SoundInstance* instance)
{
    mSoundMgr->AddFadeSound(instance);
}

// Plays nothing without an app.
void Board::PlaySample(int32_t sound)
{
    if (mApp)
        mApp->PlaySample(sound);
}

int32_t Board::GetLogicState()
{
    return mLogicMgr->mState;
}

int32_t Board::GetShotTickCount()
{
    return mLogicMgr->mShotTicks;
}

// Reports mGunLoadLock, the same field SetGunLoadLock writes.
int32_t Board::GetGuideGrowthCount()
{
    return mLogicMgr->mGunLoadLock;
}

bool Board::IsZenBallTurn()
{
    return mLogicMgr->mZenThisTurn;
}

CollisionMgr* Board::GetCollisionMgr()
{
    return mCollisionMgr;
}

float Board::GetZoomAmount()
{
    return mZoom;
}

float Board::GetPlayAreaHeight()
{
    return float(mPlayRect.mHeight);
}

int32_t Board::GetBoardTickCount()
{
    return mTickCount;
}

bool Board::IsTwoPlayerGame()
{
    return mLogicMgr->mDuel;
}

int32_t Board::GetDrawOffsetX()
{
    return mDrawOffsetX;
}

int32_t Board::GetDrawOffsetY()
{
    return mDrawOffsetY;
}

EffectMgr* Board::GetEffectMgr()
{
    return mEffectMgr;
}

const PhysObjList& Board::GetObjects()
{
    return mObjects;
}

const PhysObjList& Board::GetBalls()
{
    return mBalls;
}

// True on ticks that slow motion holds back, when objects get only their slow-motion fraction.
bool Board::IsSlowMoHoldTick()
{
    return mSlowMoHoldTick;
}

void Board::SetShakeTicks(int32_t ticks)
{
    mShakeTicks = ticks;
}

// The centre UpdateZoom last set, with ball heights past 400 pushed down toward the 610 cap.
QuibVector2 Board::GetZoomCenter()
{
    return QuibVector2(mZoomX, mZoomY);
}

void Board::SetLevelAcedBefore()
{
    mLevelAcedBefore = true;
}

void Board::SetLevelClearedBefore()
{
    mLevelClearedBefore = true;
}

bool Board::IsFever()
{
    return mLogicMgr->mFever;
}

int32_t Board::GetGoalPegsLeft()
{
    return mLogicMgr->GetGoalPegsLeft();
}

void Board::AddEndReward(int32_t kind, bool second)
{
    mLogicMgr->AddEndReward(kind, second);
}

// Without an orb this returns false and leaves x and y as they were; x comes from the orb's draw
// position, y from its physical one.
bool Board::GetLightningOrbPos(float& x, float& y)
{
    const LightningOrb* orb = mLogicMgr->mLightningOrb;
    if (!orb)
        return false;
    x = float(orb->mDrawX);
    y = orb->mY;
    return true;
}

// An out-of-range player index reads player 0's entry, here and in the per-player getters below.
int32_t Board::GetScore(int32_t player)
{
    return mLogicMgr->mScore[Player(player)];
}

int32_t Board::GetBallsLeft(int32_t player)
{
    return mLogicMgr->mBallsLeft[Player(player)];
}

int32_t Board::GetShotsFired(int32_t player)
{
    return mLogicMgr->mGameStats[Player(player)].mShots;
}

// Returns a copy of the name.
std::string Board::GetPlayerName(int32_t player)
{
    return mLogicMgr->mPlayerName[Player(player)];
}

int32_t Board::GetPlayerCharacter(int32_t player)
{
    return mLogicMgr->mCharacter[Player(player)];
}

int32_t Board::GetCurPlayer()
{
    return mLogicMgr->mCurPlayer;
}

int32_t Board::GetLogicStateTick()
{
    return mLogicMgr->mStateTick;
}

int32_t Board::GetShotScore()
{
    return mLogicMgr->mShotScore;
}

int32_t Board::GetRequiredStyleShots()
{
    return mLogicMgr->GetRequiredStyleShots();
}

int32_t Board::GetUniqueStyleShots()
{
    return mLogicMgr->GetUniqueStyleShots();
}

int32_t Board::GetStyleScoreTotal()
{
    return mLogicMgr->mStyleScoreTotal;
}

void Board::SetGunLoadLock(int32_t lock)
{
    mLogicMgr->mGunLoadLock = lock;
}

int32_t Board::GetGameMode()
{
    return mGameMode;
}

TrophyInfo* Board::GetTrophy()
{
    return mTrophy;
}

int32_t Board::GetLives()
{
    return mLives;
}

int32_t Board::GetLevelIndex()
{
    return mLevelIndex;
}

std::string Board::GetLevelPath()
{
    return mLevelPath;
}

BrambleButton* Board::GetMenuButton()
{
    return mMenuButton;
}

BrambleButton* Board::GetReplayButton()
{
    return mReplayButton;
}

// Unlike the const overload, this counts the dialog as shown whenever it has a parent, visible or
// not.
bool Board::IsEndLevelDialogShown()
{
    return mEndLevelDialog->mParent != nullptr;
}

CharacterMgr* Board::GetCharacterMgr()
{
    return mCharacterMgr;
}

// These app lookups give null, or 0 for the adventure numbers, when the board has no app.
PlayerInfo* Board::GetPlayerInfo()
{
    return mApp ? mApp->mPlayerInfo : nullptr;
}

HighScoreMgr* Board::GetHighScoreMgr()
{
    return mApp ? mApp->mHighScoreMgr : nullptr;
}

StageMgr* Board::GetStageMgr()
{
    return mApp ? mApp->mStageMgr : nullptr;
}

int32_t Board::GetAdventureStage()
{
    return mApp ? mApp->mAdventureStage : 0;
}

int32_t Board::GetAdventureLevel()
{
    return mApp ? mApp->mAdventureLevel : 0;
}

} // namespace Quib
