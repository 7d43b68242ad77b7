// The flippers of the Flippers power: a press during the shot swings every
// flipper of the level up and the release swings it back. The first time
// they come on in a level, the pegs in the space they sweep go, and the
// orange ones among them are placed again elsewhere. The computer plays
// them too, pressing through the same mouse handling as a player.
#include <algorithm>
#include <vector>

#include "core/MTRand.h"
#include "framework/app/QuibAppBase.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/Poly.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The space the flippers sweep in the two bottom corners.
constexpr float kLeftSpace[][2] = {{0, 448}, {50, 460}, {92, 470}, {95, 523}, {0, 530}};
constexpr float kRightSpace[][2] = {{644, 450}, {600, 455}, {558, 460}, {555, 523}, {644, 530}};
constexpr float kSpaceTop = 400;
constexpr float kLeftSpaceEnd = 150;
constexpr float kRightSpaceStart = 500;
constexpr int32_t kAlwaysInSpace = 1;
constexpr int32_t kNeverInSpace = 2;

constexpr float kUpPhase = 0.5f;
constexpr float kRestPhase = 1.0f;

// The computer's flipper play: the band above the flippers, the pause
// between presses and how long a press is held.
constexpr float kZoneTop = 360;
constexpr float kZoneBottom = 510;
constexpr float kZoneLeft = 95;
constexpr float kZoneRight = 565;
constexpr float kFarLeft = 55;
constexpr float kFarRight = 605;
constexpr float kInwardSpeed = 0.2f;
constexpr int32_t kPressPause = 49;
constexpr int32_t kShortHold = 5;
constexpr int32_t kLongHold = 100;
constexpr int32_t kMediumHold = 50;
constexpr uint32_t kLongHoldChance = 9;
constexpr uint32_t kMediumHoldChance = 39;

struct PressChance {
    int32_t mAboveSpeed; // squared speed
    uint32_t mFirst;     // no press yet in this shot
    uint32_t mLater;
};
constexpr PressChance kPressChances[] = {{10, 40, 10}, {5, 20, 5}, {-1, 10, 2}};

SmartPtr<Poly> MakeSpace(const float (&points)[5][2])
{
    SmartPtr<Poly> space = new Poly();
    for (const auto& point : points)
        space->AddPoint(point[0], point[1]);
    space->Close();
    return space;
}

uint32_t PressChanceOf(const Ball& ball, bool pressedBefore)
{
    const int32_t speed = int32_t(ball.mVelX * ball.mVelX + ball.mVelY * ball.mVelY);
    for (const PressChance& chance : kPressChances)
        if (speed > chance.mAboveSpeed)
            return pressedBefore ? chance.mLater : chance.mFirst;
    return 0;
}

// The ball is not on its way into the field, so a longer press may catch it.
bool MayHoldLonger(const Ball& ball)
{
    if (ball.mX < kZoneLeft)
        return ball.mX < kFarLeft || ball.mVelX <= kInwardSpeed;
    return ball.mX > kFarRight || ball.mVelX >= -kInwardSpeed;
}

} // namespace

bool CheckFlipperOverlap(PhysObj* obj, Poly* left, Poly* right)
{
    if (obj->mFlipperFlags == kAlwaysInSpace)
        return true;
    if (obj->mFlipperFlags == kNeverInSpace)
        return false;
    const QuibVector2 at = obj->GetCenter();
    if (at.y < kSpaceTop)
        return false;
    return (at.x < kLeftSpaceEnd && left->PointInside(at.x, at.y)) ||
           (at.x > kRightSpaceStart && right->PointInside(at.x, at.y));
}

void LogicMgr::FlipperClick(bool up)
{
    bool moved = false;
    for (const SmartPtr<PhysObj>& obj : mBoard->mObjects) {
        const Mover* mover = obj->mMover.Get();
        if (obj->mId != "flipper" || !mover || mover->mPeriod < 1)
            continue;
        const int32_t period = mover->mPeriod;
        int32_t phase = obj->mMoveUpdateCnt % period;
        if (phase < 0)
            phase += period;
        if (up) {
            // On the falling half it turns round at the same angle.
            if (phase > period / 2)
                obj->mMoveUpdateCnt = period - phase;
            obj->SetMovingPercent(kUpPhase, false);
            moved = true;
        } else if (phase > 0) {
            obj->SetMovingPercent(kRestPhase, false);
            moved = true;
        }
    }
    if (moved)
        mBoard->mSoundMgr->AddSound(up ? SOUND_FLIPPERUP : SOUND_FLIPPERDOWN, 0, 0, 0, 0, -1);
}

void LogicMgr::ClearFlipperSpace()
{
    if (mFlipperSpaceCleared)
        return;
    // During the intro the pegs are still coming in: clear again later.
    if (mState != LOGIC_LEVEL_INTRO)
        mFlipperSpaceCleared = true;
    const SmartPtr<Poly> left = MakeSpace(kLeftSpace);
    const SmartPtr<Poly> right = MakeSpace(kRightSpace);

    size_t lostGoals = 0;
    for (const SmartPtr<PhysObj>& peg : mPegs) {
        if (!peg->mVisible || !CheckFlipperOverlap(peg.Get(), left.Get(), right.Get()))
            continue;
        peg->SetActive(false);
        mOtherPegs.erase(peg);
        lostGoals += mGoalPegs.erase(peg);
    }
    for (const SmartPtr<PhysObj>& peg : mPegs) {
        if (lostGoals <= mOtherPegs.size())
            break;
        if (peg->mVisible || !peg->mPegInfo || !peg->mPegInfo->mVariable || CheckFlipperOverlap(peg.Get(), left.Get(), right.Get()))
            continue;
        peg->SetPegType(PEG_NORMAL);
        peg->mPegInfo->SetHit(false);
        peg->SetActive(true);
        mOtherPegs.insert(peg);
    }

    std::vector<PhysObj*> others;
    for (const SmartPtr<PhysObj>& peg : mOtherPegs)
        others.push_back(peg.Get());
    ShufflePegs(others);
    const size_t goals = std::min(lostGoals, others.size());
    for (size_t i = 0; i < goals; ++i) {
        const SmartPtr<PhysObj> peg = others[i];
        peg->SetPegType(PEG_GOAL);
        mOtherPegs.erase(peg);
        mGoalPegs.insert(peg);
    }
    if (gQuibAppBase)
        gQuibAppBase->ClearUpdateBacklog(false);
}

void LogicMgr::CheckDoFlippers()
{
    if (mComputerFlipperRelease >= 0) {
        if (mComputerFlipperRelease > mStateTick)
            return;
        MouseUp(0, 0, 1, true);
        // Recorded a tick early, like the computer's press, so that a replay,
        // which plays clicks before the tick, releases in the same tick.
        if (!mClicks.empty() && mClicks.back().mUp && mClicks.back().mTick == mStateTick)
            mClicks.back().mTick = mStateTick - 1;
        mComputerFlipperRelease = -1;
        mComputerFlipperTick = mStateTick;
        return;
    }
    if (mStateTick - mComputerFlipperTick <= kPressPause)
        return;
    const bool pressedBefore = mComputerFlipperTick >= 0;
    for (const SmartPtr<PhysObj>& obj : mBoard->mBalls) {
        const Ball& ball = *static_cast<const Ball*>(obj.Get());
        const bool inBand = ball.mY > kZoneTop && ball.mY < kZoneBottom;
        if (!inBand || (ball.mX >= kZoneLeft && ball.mX <= kZoneRight))
            continue;
        if (Rand() % 100 > PressChanceOf(ball, pressedBefore))
            continue;
        const bool holdLonger = MayHoldLonger(ball);
        mComputerFlipperTick = mStateTick;
        MouseDown(0, 0, 1, false, true);
        mComputerFlipperRelease = mStateTick + kShortHold;
        if (holdLonger) {
            const uint32_t draw = Rand() % 100;
            if (draw <= kLongHoldChance)
                mComputerFlipperRelease += kLongHold;
            else if (draw <= kMediumHoldChance)
                mComputerFlipperRelease += kMediumHold;
        }
        return;
    }
}

} // namespace Quib
