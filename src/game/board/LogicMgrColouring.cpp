// Peg colouring: which variable pegs of a level become the orange goal pegs,
// which one the purple score peg and which the green power-up pegs. The
// special colours come with the profile's progress through the adventure.
#include <utility>

#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/playfield/PegInfo.h"

namespace Quib {

namespace {

// ShufflePegs swaps two Rand()-chosen positions this many times.
constexpr int32_t kShuffleSwaps = 1000;
// Used when mNumGoalPegs is 0.
constexpr int32_t kDefaultGoalPegs = 25;
// The score peg needs the profile's furthest level to be at least 2, and the green pegs at least
// 1.
constexpr int32_t kScorePegMaxLevel = 2;
constexpr int32_t kPowerupPegMaxLevel = 1;
constexpr int32_t kDuelGreens = 1;
constexpr int32_t kSingleGreens = 2;
// Greens are first sought in the upper part of the field, apart from each other.
constexpr float kUpperFieldY = 350;
// In the first pass, greens stand at least 150 apart; the distance is compared squared.
constexpr float kGreenSpacingSquared = 150 * 150;
// With no green yet the reference sits at (-1000, -1000), so the first candidate passes the
// spacing test.
constexpr float kNoGreenPos = -1000;
constexpr int kNewColourFlash = 2;

int32_t TypeOf(const SmartPtr<PhysObj>& peg)
{
    return peg->mPegInfo->mType;
}

} // namespace

void ShufflePegs(std::vector<PhysObj*>& pegs)
{
    const size_t count = pegs.size();
    // Fewer than two pegs are left as they are.
    if (count < 2)
        return;
    for (int32_t i = 0; i < kShuffleSwaps; ++i) {
        const uint32_t first = Rand();
        const uint32_t second = Rand();
        std::swap(pegs[second % count], pegs[first % count]);
    }
}

void LogicMgr::MakeGoalPegs()
{
    std::vector<PhysObj*> candidates;
    // Every peg object has its hit state reset and is sorted. Variable pegs become normal
    // candidates, fixed goal pegs count as goals, and the rest become other pegs.
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        PegInfo* info = obj->mPegInfo.Get();
        if (!info || info->mType == PEG_NONE)
            continue;
        info->mCrumbleCnt = 0;
        info->SetHit(false);
        obj->SetActive(true);
        mPegs.push_back(obj);
        if (info->mVariable) {
            obj->SetPegType(PEG_NORMAL);
            candidates.push_back(obj.Get());
        } else if (info->mType == PEG_GOAL) {
            mGoalPegs.insert(obj);
        } else {
            mOtherPegs.insert(obj);
        }
    }

    ShufflePegs(candidates);
    const size_t wanted = size_t(mNumGoalPegs != 0 ? mNumGoalPegs : kDefaultGoalPegs);
    // Fixed goal pegs count toward the quota. With 3 fixed, 25 wanted and 40 candidates, 22 are
    // taken and 18 stay other pegs; if the fixed ones already meet the quota, none are taken.
    while (mGoalPegs.size() < wanted && !candidates.empty()) {
        mGoalPegs.insert(candidates.back());
        candidates.pop_back();
    }
    for (PhysObj* peg : candidates)
        mOtherPegs.insert(peg);

    // Other pegs keep a colour set in the level only on the furthest level.
    if (!mBoard->mApp || !mBoard->mApp->OnMaxLevel()) {
        for (const SmartPtr<PhysObj>& peg : mOtherPegs)
            if (TypeOf(peg) != PEG_NORMAL)
                peg->SetPegType(PEG_NORMAL);
    }
    for (const SmartPtr<PhysObj>& peg : mGoalPegs)
        peg->SetPegType(PEG_GOAL);
}

void LogicMgr::MakeScorePeg()
{
    if (!mBoard->mApp || mBoard->mApp->GetMaxLevel() < kScorePegMaxLevel)
        return;
    std::vector<PhysObj*> candidates;
    for (const SmartPtr<PhysObj>& peg : mOtherPegs) {
        // A score peg already coloured, other than the current one, is adopted as it is. The
        // current score peg is skipped, so each call otherwise moves it to a new random normal
        // peg.
        if (TypeOf(peg) == PEG_SCORE && peg != mScorePeg) {
            mScorePeg = peg;
            return;
        }
        if (TypeOf(peg) == PEG_NORMAL)
            candidates.push_back(peg.Get());
    }
    if (candidates.empty())
        return;
    if (mScorePeg) {
        const PegInfo& old = *mScorePeg->mPegInfo;
        // The old score peg turns normal unless it is a goal or already hit.
        if (old.mType != PEG_GOAL && !old.mHit)
            mScorePeg->SetPegType(PEG_NORMAL);
        mScorePeg = nullptr;
    }
    mScorePeg = candidates[Rand() % candidates.size()];
    mScorePeg->SetPegType(PEG_SCORE);
    // Outside the idle state the new colour flashes, so a re-pick during play shows.
    if (mState != LOGIC_IDLE)
        mScorePeg->mPegInfo->DoFlash(kNewColourFlash);
}

void LogicMgr::MakePowerupPeg()
{
    if (!mBoard->mApp || mBoard->mApp->GetMaxLevel() < kPowerupPegMaxLevel)
        return;
    // One green in a duel, two otherwise. Greens already there count toward it, and the last one
    // found is the spacing reference.
    const int32_t wanted = mDuel ? kDuelGreens : kSingleGreens;
    int32_t greens = 0;
    float refX = kNoGreenPos;
    float refY = kNoGreenPos;
    std::vector<PhysObj*> candidates;
    for (const SmartPtr<PhysObj>& peg : mOtherPegs) {
        if (TypeOf(peg) == PEG_POWERUP) {
            ++greens;
            refX = peg->GetXPos();
            refY = peg->GetYPos();
        } else if (TypeOf(peg) == PEG_NORMAL && peg->GetYPos() < kUpperFieldY) {
            candidates.push_back(peg.Get());
        }
    }
    int32_t need = wanted - greens;
    if (need <= 0)
        return;
    // With no normal peg above y 350, any normal variable peg is a candidate.
    if (candidates.empty()) {
        for (const SmartPtr<PhysObj>& peg : mOtherPegs)
            if (TypeOf(peg) == PEG_NORMAL && peg->mPegInfo->mVariable)
                candidates.push_back(peg.Get());
    }
    if (candidates.empty())
        return;

    ShufflePegs(candidates);
    // The first pass keeps the greens apart; the second takes what is left.
    for (int32_t pass = 0; pass < 2 && need > 0; ++pass) {
        for (PhysObj* peg : candidates) {
            if (need == 0)
                break;
            // Skips pegs that turned green in the first pass.
            if (peg->mPegInfo->mType == PEG_POWERUP)
                continue;
            if (pass == 0) {
                const float dx = peg->GetXPos() - refX;
                const float dy = peg->GetYPos() - refY;
                if (dx * dx + dy * dy < kGreenSpacingSquared)
                    continue;
                refX = peg->GetXPos();
                refY = peg->GetYPos();
            }
            peg->SetPegType(PEG_POWERUP);
            if (mState != LOGIC_IDLE)
                peg->mPegInfo->DoFlash(kNewColourFlash);
            --need;
        }
    }
}

} // namespace Quib
