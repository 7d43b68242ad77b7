// The lucky spin: a green peg hit with the LuckySpin power shows the wheel;
// its stop books the prize (Triple Score, Magic Hat or a power of the
// characters reached) and the prize is granted once the wheel has left. The
// prizes travel with the shot's records, so a replayed shot grants the same
// prize at once, without the wheel.
#include <algorithm>
#include <vector>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kResultPower = 0;
constexpr int32_t kResultHat = 1;
constexpr int32_t kResultTriple = 2;
constexpr int32_t kResultHatRight = 3;
// The wheel gives powers of at most this many characters.
constexpr int32_t kMaxPrizeCharacters = 11;

bool IsHatResult(int32_t result)
{
    return result == kResultHat || result == kResultHatRight;
}

// The ball under a magic hat that rides on it.
Ball* WearerOf(Board& board, Ball* hat)
{
    if (!hat->mIsHat)
        return hat;
    for (const SmartPtr<PhysObj>& obj : board.mBalls) {
        Ball* ball = static_cast<Ball*>(obj.Get());
        if (ball->mHat.Get() == hat)
            return ball;
    }
    return hat;
}

} // namespace

int32_t& LogicMgr::SpinSlot()
{
    return mSpinResult[mPowerupPegsHitThisShot == 1 ? 0 : 1];
}

void LogicMgr::DoSlotMachine(Ball* ball, PhysObj* peg)
{
    if (!mReplaying && peg->mPegInfo)
        peg->mPegInfo->mFlashCnt = 0;
    ball = WearerOf(*mBoard, ball);
    if (!mReplaying) {
        mBoard->mSoundMgr->AddSound(SOUND_POWERUP_LUCKYSPIN, 0, 0, 0, 1, -1);
        mBoard->DoSlotMachineDialog(ball, peg);
        return;
    }
    const int32_t result = SpinSlot();
    if (result == -1)
        return;
    DoSlotMachineResult(result, ball);
    FinishSlotMachine(ball, peg);
}

void LogicMgr::DoSlotMachineResult(int32_t result, Ball*)
{
    const int32_t player = mCurPlayer;
    if (result == kResultPower) {
        if (!mReplaying)
            mBoard->mSoundMgr->AddSound(SOUND_TING, 0, 0, 0, 0, -1);
    } else if (IsHatResult(result)) {
        mMagicHatCharges[player] += mMagicHatActive ? 2 : 1;
        mMagicHatActive = true;
        CalcCornerDisplay();
        mBoard->mSoundMgr->AddSound(SOUND_FREEBALL, 0, 0, 0, 0, -1);
        result = kResultHat;
    } else if (result == kResultTriple) {
        mTripleScoreCharges[player] += mTripleScoreActive ? 2 : 1;
        mTripleScoreActive = true;
        CalcCornerDisplay();
        mBoard->mSoundMgr->AddSound(SOUND_AAH, 0, 0, 0, 0, -1);
    }
    SpinSlot() = result;
}

void LogicMgr::FinishSlotMachine(Ball* ball, PhysObj* peg)
{
    const int32_t result = SpinSlot();
    if (IsHatResult(result) && !ball->mHasHat)
        ball->SetHat(true, true);
    if (!IsHatResult(result) && result != kResultTriple) {
        DoPowerup(ball, peg, GetSlotMachinePowerup(), true);
        return;
    }
    const bool hat = IsHatResult(result);
    const int32_t charges = hat ? mMagicHatCharges[mCurPlayer] : mTripleScoreCharges[mCurPlayer];
    const QuibVector2 at = peg->GetCenter();
    AddStandardText(MakeNextTurnString(hat ? "Magic Hat!" : "Score Tripler", charges + 1, false), at.x, at.y, -1);
}

PowerupType LogicMgr::GetSlotMachinePowerup()
{
    std::vector<PowerupType> candidates;
    CharacterMgr* characters = mBoard->mCharacterMgr;
    const int32_t count = std::min(mMaxStage, kMaxPrizeCharacters - 1) + 1;
    for (int32_t i = 0; characters && i < count; ++i) {
        const CharacterInfo* info = characters->GetCharacterInfo(i);
        if (info && info->mPowerup != POWERUP_LUCKYSPIN)
            candidates.push_back(PowerupType(info->mPowerup));
    }
    if (candidates.empty())
        return POWERUP_GUIDE;
    // The shot's two numbers come from its record in a replay: taken
    // unsigned, a damaged one still picks a candidate.
    const uint32_t pick = uint32_t(mPowerupPegsHitThisShot == 1 ? mShotRand2 : mShotRand1);
    return candidates[pick % candidates.size()];
}

} // namespace Quib
