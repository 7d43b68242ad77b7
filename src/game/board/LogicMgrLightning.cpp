// Chain lightning: an electrified ball's first peg sends lightning through
// the corridor towards the orb over the bucket, striking the pegs on the
// way; while the player aims such a ball, the pegs it would reach glow.
#include <algorithm>

#include "game/board/Board.h"
#include "game/board/LightningCorridor.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kShakeTicks = 40;
// The chain's bolts are spread over this many ticks; the bolt into the orb
// comes last.
constexpr int32_t kChainTicks = 30;
constexpr int32_t kSparkPitchOffset = 12;
// A chain longer than this earns its style shot.
constexpr size_t kShockChainLength = 11;
// The hint lights pegs up to this far beyond their radius.
constexpr float kHintReach = 15;
constexpr float kTargetGlow = PegInfo::kSparkGlow;

} // namespace

QuibVector2 LogicMgr::GetLightningOrbPos() const
{
    return QuibVector2(float(mLightningOrb->mX), mLightningOrb->mY);
}

void LogicMgr::DoChainLightning(Ball* ball, PhysObj* peg)
{
    mBoard->mSoundMgr->AddSound(SOUND_POWERUP_LIGHTNING_HIT, 0, 0, 0, 0, -1);
    const LightningCorridor corridor(peg->GetCenter(), GetLightningOrbPos());
    std::vector<HitPegInfo> chain = corridor.FindChain(mPegs, LightningCorridor::kRulesMargin, true);
    mBoard->mShakeTicks = std::max(mBoard->mShakeTicks, kShakeTicks);
    if (chain.empty())
        return;

    std::stable_sort(chain.begin(), chain.end(),
                     [](const HitPegInfo& a, const HitPegInfo& b) { return a.mDistSq < b.mDistSq; });
    // The struck pegs stay held while their hits may take them off the board.
    std::vector<SmartPtr<PhysObj>> held;
    for (const HitPegInfo& hit : chain)
        held.emplace_back(hit.mPeg);
    const int32_t count = int32_t(chain.size());
    PhysObj* previous = peg;
    for (int32_t j = 0; j < count; ++j) {
        const int32_t delay = kChainTicks * j / count;
        PhysObj* struck = chain[size_t(j)].mPeg;
        mBoard->mSoundMgr->AddSound(SOUND_PEGSPARK, float(mShotPegsHit - kSparkPitchOffset), 0, delay, 0, -1);
        PegHit(ball, struck, true);
        mBoard->mEffectMgr->AddLightningBolt(ball, previous, struck, delay, ball->mFireball, true);
        previous = struck;
    }
    mBoard->mEffectMgr->AddLightningBolt(ball, previous, nullptr, kChainTicks, ball->mFireball, true);
    if (chain.size() > kShockChainLength)
        DoStyleShot(ball->mX, ball->mY - kStyleShotRise, STYLE_SHOCKITTOME, nullptr);

    if (PhysObj* bucket = mBoard->GetBucket()) {
        mLightningOrb->mX = RecordFloatToInt(bucket->GetXPos());
        mLightningOrb->mState = LightningOrb::STATE_ZAPPING;
        mLightningOrb->mStateCnt = 0;
    }
}

void LogicMgr::getLightningHintPegs(PhysObj& target, std::vector<PhysObj*>& pegs, std::vector<float>& weights)
{
    if (!mBoard->GetBucket())
        return;
    const LightningCorridor corridor(target.GetCenter(), GetLightningOrbPos());
    for (const SmartPtr<PhysObj>& peg : mPegs) {
        if (!IsLightningCandidate(peg.Get()))
            continue;
        const QuibVector2 point = GetLightningTestPoint(peg.Get(), false);
        if (!corridor.InSlab(point))
            continue;
        const PegDistInfo info = corridor.Measure(point);
        const float reach = GetLightningPegRadius(peg.Get(), false) + kHintReach;
        if (info.mD1 > reach && info.mD2 > reach)
            continue;
        pegs.push_back(peg.Get());
        weights.push_back(1 - std::min(info.mD1, info.mD2) / reach);
    }
}

void LogicMgr::GlowLightningHint()
{
    for (const SmartPtr<PhysObj>& peg : mPegs)
        if (peg->mPegInfo)
            peg->mPegInfo->mGlowTarget = 0;
    if (!mLightningTarget || !mBoard->GetBucket())
        return;
    std::vector<PhysObj*> pegs;
    std::vector<float> weights;
    getLightningHintPegs(*mLightningTarget, pegs, weights);
    for (size_t i = 0; i < pegs.size(); ++i)
        pegs[i]->mPegInfo->mGlowTarget = weights[i];
    if (mLightningTarget->mPegInfo)
        mLightningTarget->mPegInfo->mGlowTarget = kTargetGlow;
}

} // namespace Quib
