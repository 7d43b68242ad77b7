#include "game/board/AIMgr.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/MTRand.h"
#include "core/OrvCommon.h"
#include "game/board/AIBall.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/CollisionRules.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Poly.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "orv/DataSync.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Quib {

namespace {

// AIBall::IsCollidableWith for a round peg, without the call in the common
// case: neither hat nor static nor fireball, outside multiball, a peg that
// does not crumble.
bool MeetsRoundPeg(AIBall& ball, PhysObj* peg)
{
    if (!ball.mIsHat && !ball.mIsStatic && !ball.mFireball && AIBall::mPowerup != POWERUP_MULTIBALL) {
        const PegInfo* info = peg->mPegInfo.Get();
        if (!info || !info->mCrumble)
            return ball.mCollidable && peg->mCollidable;
    }
    return ball.IsCollidableWith(peg);
}

// Which of four boxes, given side by side (min x, max x, min y, max y, four
// of each), the box (min x, max x, min y, max y) overlaps, touching edges
// counting: a bit for each.
uint32_t MeetLanes(const float* lanes, const float (&box)[4])
{
#if defined(__SSE__)
    const __m128 minX = _mm_loadu_ps(lanes);
    const __m128 maxX = _mm_loadu_ps(lanes + 4);
    const __m128 minY = _mm_loadu_ps(lanes + 8);
    const __m128 maxY = _mm_loadu_ps(lanes + 12);
    __m128 met = _mm_and_ps(_mm_cmpge_ps(maxX, _mm_set1_ps(box[0])), _mm_cmple_ps(minX, _mm_set1_ps(box[1])));
    met = _mm_and_ps(met, _mm_cmpge_ps(maxY, _mm_set1_ps(box[2])));
    met = _mm_and_ps(met, _mm_cmple_ps(minY, _mm_set1_ps(box[3])));
    return uint32_t(_mm_movemask_ps(met));
#else
    uint32_t met = 0;
    for (uint32_t i = 0; i < 4; ++i)
        met |= uint32_t(int(lanes[4 + i] >= box[0]) & int(box[1] >= lanes[i]) & int(lanes[12 + i] >= box[2]) &
                        int(box[3] >= lanes[8 + i]))
            << i;
    return met;
#endif
}

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kDegToRad = kPi / 180;
constexpr int32_t kRecordVersion = 82;
constexpr int32_t kSnapshotVariant = 3;
constexpr uint32_t kInitialWriteSize = 32;
// The sweep covers the launcher's range of 194 degrees from 7 degrees above
// the horizontal on the right.
constexpr float kSweepDegrees = 194;
constexpr float kSweepStartDeg = 7;
constexpr int32_t kSweepCount = 30;
constexpr int32_t kManyOrangePegs = 10;
constexpr size_t kMaxLightningPegs = 15;
constexpr float kLightningFanStep = 0.02f;
constexpr float kOrangeFanStep = 0.01f;
constexpr float kHelperStep = 0.001f;
constexpr int32_t kZenHelperFan = 120;
constexpr float kGravityAllowance = 1.3e-6f;
constexpr float kCrowdRadiusSq = 100 * 100;
constexpr float kEyeReach = 200;
constexpr float kEyeStep = 10;
constexpr float kTurnShare = 0.1f;
constexpr float kMinTurn = 0.02f;
constexpr float kMaxTurn = 0.4f;

bool IsMovingBall(const PhysObj& obj)
{
    return obj.mShape == SHAPE_BALL;
}

bool IsBucketPart(const PhysObj& obj)
{
    return obj.mId == "freeballcover" || obj.mId == "freeball" || obj.mId == "bumperhole";
}

std::vector<uint8_t> TakeBytes(const DataWriter* writer)
{
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

// The base paths above an object's own, nearest first.
template <class Visit>
void ForEachBaseMover(const PhysObj& obj, Visit visit)
{
    for (Mover* mover = obj.mMover ? obj.mMover->mBaseMover.Get() : nullptr; mover; mover = mover->mBaseMover.Get())
        visit(mover);
}

} // namespace

AIMgr::AIMgr(Board* board) : mBoard(board), mCollisionMgr(new CollisionMgr())
{
    mCollisionMgr->mPlainContacts = true;
    Clear(true);
}

AIMgr::~AIMgr()
{
    Clear(true);
    mPrevBestBall = nullptr;
    if (PhysObj::mNotifyCollisionData == mCollisionMgr)
        PhysObj::mNotifyCollisionData = nullptr;
    if (AIBall::mAIMgr == this)
        AIBall::mAIMgr = nullptr;
    delete mCollisionMgr;
}

void AIMgr::Draw(Graphics*) {}

void AIMgr::DrawDebug(Graphics*) {}

LogicMgr* AIMgr::Logic() const
{
    return mBoard->mLogicMgr;
}

void AIMgr::Clear(bool)
{
    mThinking = false;
    mResimulate = false;
    mFrameCount = 0;
    mTopBalls.clear();
    mBestDelay = 0;
    if (mBestBall)
        mPrevBestBall = mBestBall;
    mBestBall = nullptr;
    mBestPartner = nullptr;
    mOwnAngleBall = nullptr;
    // The manager lets go of the objects before they go.
    mCollisionMgr->Clear();
    mObjects.clear();
    mStaticObjects.clear();
    mBucketObjects.clear();
    mBalls.clear();
    mCandidates.clear();
    mCopyOf.clear();
    mOwnIndexOf.clear();
    mQueuedBytes.clear();
    mShared.clear();
    mQueued.clear();
    mMovingCopies.clear();
    mMovingBoxes.clear();
    for (std::vector<Box>& past : mPastMovingBoxes)
        past.clear();
    mReplayers.clear();
    mReplayerWidth = 0;
    mBallOrder.clear();
    mDueFrame.clear();
    mNearFrame.clear();
    mDroppedBalls = false;
    mOwnWalk = false;
    mStaticGrid = StillGrid();
    mStaticPairs.clear();
    mStaticBoxes.clear();
    mOddStatics.clear();
    mWalkBoxes.clear();
    mMovingLanes.clear();
    mStaticStamp.clear();
    mMovingPairs.clear();
    mWalkOrder.clear();
    mGathered.clear();
    mCheckObjs.clear();
}

bool AIMgr::GetEyePos(QuibVector2& pos)
{
    if (!mThinking || mFrameCount <= mFramesToSimulate)
        return false;
    pos = mEyePos;
    return true;
}

float AIMgr::ClampAngle(float angle) const
{
    float a = GetCanonicalAngleRad(angle);
    if (a <= kHalfPi || a >= 3 * kHalfPi) {
        if (a >= 3 * kHalfPi)
            a -= kTwoPi;
        return std::min(a, mMinAngle);
    }
    return std::max(a, mMaxAngle);
}

float AIMgr::AimAt(PhysObj* peg) const
{
    const Gun& gun = *mBoard->mGun;
    const QuibVector2 centre = peg->GetCenter();
    const float dx = centre.x - gun.mCenterX;
    const float dy = centre.y - gun.mCenterY;
    const float angle = std::atan2(-dy, dx);
    float allowance = std::min(std::fabs(std::atan2(dx, dy)) * (dx * dx + dy * dy) * kGravityAllowance, 1.0f);
    if (dx < 0)
        allowance = -allowance;
    return angle + allowance;
}

float AIMgr::GetAngleForPeg(PhysObj* peg)
{
    return ClampAngle(AimAt(peg));
}

void AIMgr::CalcDefAngle()
{
    LogicMgr& logic = *Logic();
    if (mHelperMode != kComputer) {
        mAngle = logic.mGunAngle;
        return;
    }
    PhysObj* crowded = nullptr;
    size_t most = 0;
    for (const SmartPtr<PhysObj>& peg : logic.mGoalPegs) {
        const QuibVector2 at = peg->GetCenter();
        const size_t near = size_t(std::count_if(logic.mGoalPegs.begin(), logic.mGoalPegs.end(),
            [&at](const SmartPtr<PhysObj>& other) {
                const QuibVector2 o = other->GetCenter();
                return (o.x - at.x) * (o.x - at.x) + (o.y - at.y) * (o.y - at.y) <= kCrowdRadiusSq;
            }));
        if (near > most) {
            most = near;
            crowded = peg.Get();
        }
    }
    if (crowded)
        mAngle = GetAngleForPeg(crowded);
}

void AIMgr::UpdateFreeBallRadius(int32_t ticks)
{
    const int32_t steps = ticks / 2 + ((mBoardTick & 1) != 0 ? 1 : 0);
    mBoardTick += ticks;
    if (steps <= 0)
        return;
    bool moved = false;
    for (const SmartPtr<PhysObj>& obj : mBucketObjects) {
        Mover* mover = obj->mMover.Get();
        if (!mover || mover->mRadius == mBucketRadiusTarget)
            continue;
        moved = true;
        const int32_t gap = mBucketRadiusTarget - mover->mRadius;
        mover->mRadius += std::clamp(gap, -steps, steps);
    }
    if (!moved)
        mBucketRadiusTarget = 0;
}

// --- starting a search ---

void AIMgr::BeginThinking(bool resimulate, float angle, int32_t helperMode, int32_t lookAhead)
{
    // Copies load no images; the snapshot variant leaves out what the
    // private world does not need.
    PhysObjSyncScope scope(kSnapshotVariant, true);
    mHelperMode = helperMode;
    BeginThinking2(resimulate, angle, lookAhead);
}

void AIMgr::BeginThinking2(bool resimulate, float angle, int32_t lookAhead)
{
    LogicMgr& logic = *Logic();
    mBoardTick = mBoard->mTickCount + 1;
    mBucketRadiusTarget = logic.mFreeBallRadiusTarget;
    float previousAngle = 0;
    if (resimulate) {
        const AIBall* previous = mBestBall ? mBestBall.Get() : mPrevBestBall.Get();
        if (!previous)
            return;
        previousAngle = previous->mLaunchAngle;
    }

    Clear(false);
    mThinking = true;
    mResimulate = resimulate;
    mFramesToSimulate = kFramesToSimulate;
    TakePlayerPowers();

    const float constraint = GetAngleConstraint();
    mMinAngleDeg = 90 - constraint;
    mMaxAngleDeg = 90 + constraint;
    mMinAngle = mMinAngleDeg * kDegToRad;
    mMaxAngle = mMaxAngleDeg * kDegToRad;
    // A search that cannot copy the field shoots where the launcher points.
    mAngle = mBoard->mGun->mAngle;

    if (!TakeSnapshot()) {
        mFramesToSimulate = 0;
        return;
    }
    const bool greenStands = std::any_of(logic.mOtherPegs.begin(), logic.mOtherPegs.end(),
        [](const SmartPtr<PhysObj>& peg) { return peg->mPegInfo->mType == PEG_POWERUP && !peg->mPegInfo->mHit; });
    if (mHasTimeBomb || (greenStands && AIBall::mPowerup == POWERUP_TIMEBOMB))
        mFramesToSimulate = kBombFramesToSimulate;

    const int32_t ahead = LookAhead(lookAhead, resimulate);
    SortCopies(ahead);
    for (const SmartPtr<PhysObj>& obj : mObjects)
        mMovingCopies.push_back(obj.Get());
    mOwnWalk = mOwnBroadPhase && AIBall::mPowerup != POWERUP_MULTIBALL && mQueuedBytes.empty();
    if (mOwnWalk)
        BuildStaticGrid();
    if (mBucketRadiusTarget != 0)
        UpdateFreeBallRadius(ahead);

    Launch launch = MakeLaunch(ahead);
    if (mHelperMode != kComputer)
        HelperCandidates(angle);
    else if (mHasLightning)
        LightningCandidates(launch);
    else if (resimulate)
        mCandidates.push_back(previousAngle);
    else
        OpponentCandidates();
    LaunchBalls(launch);
    mFramesToSimulate += launch.mSpread;
    // The manager walks the balls by sort id, then by creation.
    mWalkOrder = mBallOrder;
    std::sort(mWalkOrder.begin(), mWalkOrder.end(), [](const AIBall* a, const AIBall* b) {
        return a->mSortId != b->mSortId ? a->mSortId < b->mSortId : a->GetSerial() < b->GetSerial();
    });
}

void AIMgr::TakePlayerPowers()
{
    const LogicMgr& logic = *Logic();
    const int32_t p = logic.mCurPlayer == 1 ? 1 : 0;
    auto charged = [&logic, p](PowerupType power) { return logic.mPowerupCharges[power][p] > 0; };
    AIBall::mPowerup = logic.mPowerup[p];
    AIBall::mHadPowerup = AIBall::mPowerup > POWERUP_NONE && AIBall::mPowerup < POWERUP_COUNT &&
        charged(AIBall::mPowerup);
    mHasGuide = charged(POWERUP_GUIDE);
    mHasFireball = charged(POWERUP_FIREBALL);
    mHasLightning = charged(POWERUP_CHAINLIGHTNING);
    mHasTimeBomb = charged(POWERUP_TIMEBOMB);
    mSuperShots = logic.mSuperShotCharges[p];
}

// Writes the board's objects in the snapshot variant and reads them back as
// the private world's copies, numbered in stream order.
bool AIMgr::TakeSnapshot()
{
    DataSync writer;
    const DataWriter* out = writer.StartWriteMemory(kInitialWriteSize);
    writer.mVersion = kRecordVersion;
    SyncObjectList(writer, mBoard->mObjects);
    writer.SyncPointers();
    const std::vector<uint8_t> bytes = TakeBytes(out);

    DataSync reader;
    reader.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    reader.mVersion = kRecordVersion;
    try {
        SyncObjectList(reader, mObjects);
    } catch (const DataReaderException&) {
        mObjects.clear();
        return false;
    }
    if (mObjects.size() != mBoard->mObjects.size()) {
        mObjects.clear();
        return false;
    }
    auto real = mBoard->mObjects.begin();
    for (const SmartPtr<PhysObj>& copy : mObjects) {
        copy->mSimCopy = true;
        mCopyOf.emplace(real->Get(), copy.Get());
        ++real;
    }
    return true;
}

int32_t AIMgr::LookAhead(int32_t lookAhead, bool resimulate) const
{
    int32_t ahead = lookAhead >= 1 ? lookAhead : mFramesToSimulate / std::max(mFrameBudget, 1) + mFireDelay - 1;
    if (mFireDelay > 0)
        ++ahead;
    return ahead < 0 || resimulate ? 0 : ahead;
}

// The copies go where the private world needs them: those that react to
// hits are copied once per ball, still ones only collide, moving ones are
// advanced to the moment the ball will really be fired.
void AIMgr::SortCopies(int32_t lookAhead)
{
    std::unordered_set<const PhysObj*> handled;
    PhysObjList queued;
    std::vector<const PhysObj*> queuedReal;
    std::unordered_map<const PhysObj*, const PhysObj*> realOf;
    for (const auto& [real, copy] : mCopyOf)
        realOf.emplace(copy, real);

    for (auto it = mObjects.begin(); it != mObjects.end();) {
        PhysObj* obj = it->Get();
        if (IsMovingBall(*obj) || !handled.insert(obj).second) {
            it = mObjects.erase(it);
            continue;
        }
        if (!obj->mLogic.empty()) {
            queued.push_back(*it);
            queuedReal.push_back(realOf[obj]);
            it = mObjects.erase(it);
            continue;
        }
        if (!obj->mMover) {
            mStaticObjects.push_back(*it);
            mCollisionMgr->AddFixedObj(obj);
            it = mObjects.erase(it);
            continue;
        }
        if (IsBucketPart(*obj))
            mBucketObjects.push_back(*it);
        if (obj->mMoving && lookAhead > 0)
            obj->SetMoveUpdateCnt(obj->mMoveUpdateCnt + lookAhead);
        mCollisionMgr->AddObj(obj);
        ++it;
    }
    for (size_t i = 0; i < queuedReal.size(); ++i) {
        mCopyOf.erase(queuedReal[i]);
        mOwnIndexOf.emplace(queuedReal[i], int32_t(i));
    }
    if (!queued.empty())
        WriteQueued(queued);
}

void AIMgr::WriteQueued(PhysObjList& queued)
{
    DataSync writer;
    const DataWriter* out = writer.StartWriteMemory(kInitialWriteSize);
    writer.mVersion = kRecordVersion;
    // The per-ball copies share the paths their own paths move on.
    for (const SmartPtr<PhysObj>& obj : queued)
        ForEachBaseMover(*obj, [this, &writer](Mover* mover) {
            writer.AddRefCount(mover);
            mShared.push_back(mover);
        });
    SyncObjectList(writer, queued);
    writer.SyncPointers();
    mQueuedBytes = TakeBytes(out);
    mQueued = queued;
}

AIMgr::Launch AIMgr::MakeLaunch(int32_t lookAhead)
{
    const Gun& gun = *mBoard->mGun;
    Launch launch;
    launch.mSpeed = gun.mFireSpeed;
    launch.mRadius = gun.mBall ? gun.mBall->mRadius : Ball::mDefRadius;
    launch.mPivotX = gun.mCenterX;
    launch.mPivotY = gun.mCenterY;
    launch.mStartX = gun.mCenterX + gun.mBaseDist + gun.mBallGap + launch.mRadius;
    launch.mStartY = gun.mCenterY + 1;
    launch.mLookAhead = lookAhead;
    return launch;
}

void AIMgr::HelperCandidates(float angle)
{
    int32_t n = kZenHelperFan;
    if (mHelperMode == kStealthShot)
        n = mBoard->mGameMode == GAMEMODE_ADVENTURE && mBoard->GetAdventureStage() == 0 &&
                mBoard->GetAdventureLevel() <= 3
            ? 3
            : 2;
    for (int32_t i = -n; i <= n; ++i)
        AddCandidate(angle + float(i) * kHelperStep);
}

void AIMgr::LightningCandidates(Launch& launch)
{
    PhysObj* bucket = mBoard->GetBucket();
    const int32_t period = bucket && bucket->mMover ? bucket->mMover->mPeriod : kNoBucketSpread;
    launch.mSpread = std::max(period, 0);
    launch.mSpreadStep = std::max(launch.mSpread / 10, 1);

    std::vector<PhysObj*> pegs;
    for (const SmartPtr<PhysObj>& peg : Logic()->mPegs)
        if (peg->mShape == SHAPE_CIRCLE && !peg->mPegInfo->mHit)
            pegs.push_back(peg.Get());
    // Equal heights keep list order on every build.
    std::stable_sort(pegs.begin(), pegs.end(), [](PhysObj* a, PhysObj* b) { return a->GetYPos() < b->GetYPos(); });
    pegs.resize(std::min(pegs.size(), kMaxLightningPegs));

    const size_t count = pegs.size();
    int32_t fan = 3;
    if (count > 9)
        fan = mSkillLevel < 0 ? 1 : 0;
    else if (count >= 7)
        fan = 1;
    else if (count >= 4)
        fan = 2;
    for (PhysObj* peg : pegs) {
        const float t = AimAt(peg);
        if (ClampAngle(t) != GetCanonicalAngleRad(t) && ClampAngle(t) != GetCanonicalAngleRad(t) - kTwoPi)
            continue;
        AddCandidate(t);
        for (int32_t j = 1; j <= fan; ++j) {
            AddCandidate(t - kLightningFanStep * float(j));
            AddCandidate(t + kLightningFanStep * float(j));
        }
    }
}

void AIMgr::OpponentCandidates()
{
    const LogicMgr& logic = *Logic();
    const int32_t orangeLeft = int32_t(logic.mGoalPegs.size());
    int32_t sweep = kSweepCount;
    if (orangeLeft < kManyOrangePegs || mSkillLevel < 0) {
        const int32_t fan = orangeLeft == 1 ? 5 : orangeLeft == 2 ? 2 : orangeLeft == 3 ? 1 : 0;
        for (const SmartPtr<PhysObj>& peg : logic.mGoalPegs) {
            const float t = AimAt(peg.Get());
            mCandidates.push_back(t);
            for (int32_t i = 0; i < fan; ++i) {
                if (i >= 1)
                    AddCandidate(t - kOrangeFanStep * float(i));
                AddCandidate(t + kOrangeFanStep * float(i));
            }
        }
        sweep = fan > 0 ? kSweepCount : kSweepCount - orangeLeft;
    }
    for (const SmartPtr<PhysObj>& peg : logic.mOtherPegs)
        if (peg->mPegInfo->mType == PEG_POWERUP && !peg->mPegInfo->mHit)
            AddCandidate(AimAt(peg.Get()));
    if (mSkillLevel < 0 || sweep <= 0)
        return;
    const float step = kSweepDegrees / float(sweep);
    const uint32_t jitter = uint32_t(std::max(1.0f, std::ceil(step)));
    for (int32_t i = 0; i < sweep; ++i) {
        const uint32_t whole = Rand() % jitter;
        const uint32_t thousandths = Rand() % 1000;
        const float degrees = kSweepStartDeg - float(i) * step - float(whole) + float(thousandths) / 1000;
        AddCandidate(degrees * kDegToRad);
    }
}

void AIMgr::LaunchBalls(const Launch& launch)
{
    // A helper search's middle candidate is the player's own angle.
    const size_t own = mHelperMode != kComputer ? mCandidates.size() / 2 : mCandidates.size();
    for (size_t i = 0; i < mCandidates.size(); ++i) {
        for (int32_t delay = 0; delay <= launch.mSpread; delay += std::max(launch.mSpreadStep, 1)) {
            AIBall* ball = MakeBall(launch, mCandidates[i], delay);
            if (i == own && delay == 0)
                mOwnAngleBall = ball;
        }
    }
}

AIBall* AIMgr::MakeBall(const Launch& launch, float angle, int32_t delay)
{
    SmartPtr<AIBall> ball = new AIBall();
    float x = launch.mStartX;
    float y = launch.mStartY;
    RotateXY(x, y, launch.mPivotX, launch.mPivotY, angle);
    ball->SetAbsPos(x, y);
    ball->mLaunchAngle = angle;
    ball->mOrangeLeft = int32_t(Logic()->mGoalPegs.size());
    if (mHasLightning)
        ball->SetElectrified(true, 0);
    if (mHasFireball)
        ball->SetFireball(true);
    if (mSuperShots > 0)
        ball->SetSuperballState(mSuperShots);
    if (mHasTimeBomb)
        ball->mBombTick = 0;
    const float vx = launch.mSpeed * std::cos(angle);
    const float vy = -launch.mSpeed * std::sin(angle);
    if (delay == 0) {
        ball->SetVelocity(vx, vy);
    } else {
        ball->mStartVelX = vx;
        ball->mStartVelY = vy;
        ball->mStartDelay = delay;
    }
    mBalls.push_back(SmartPtr<Ball>(ball.Get()));
    AddToOrder(ball.Get());
    mObjects.push_back(SmartPtr<PhysObj>(ball.Get()));
    JoinBroadPhase(ball.Get());
    if (!mQueuedBytes.empty()) {
        ball->SyncObjects(mQueuedBytes, mShared);
        for (const SmartPtr<PhysObj>& own : ball->mOwnObjects)
            if (own->mMover && own->mMoving && launch.mLookAhead > 0)
                own->SetMoveUpdateCnt(own->mMoveUpdateCnt + launch.mLookAhead);
    }
    return ball.Get();
}

PhysObj* AIMgr::SharedCopyOf(const PhysObj* real) const
{
    const auto it = mCopyOf.find(real);
    return it == mCopyOf.end() ? nullptr : it->second;
}

int32_t AIMgr::OwnCopyIndex(const PhysObj* real) const
{
    const auto it = mOwnIndexOf.find(real);
    return it == mOwnIndexOf.end() ? -1 : it->second;
}

void AIMgr::AddSplitBall(AIBall* ball)
{
    mNewBalls.push_back(ball);
    mBalls.push_back(SmartPtr<Ball>(ball));
    AddToOrder(ball);
    mObjects.push_back(SmartPtr<PhysObj>(ball));
    mCollisionMgr->SortEndPoints();
    mCollisionMgr->AddObj(ball);
}

void AIMgr::DropBall(AIBall* ball)
{
    LeaveBroadPhase(ball);
    RemoveReplayer(ball);
    std::erase(mWalkOrder, ball);
    ball->mDoneState = AIBall::kDropped;
    mDroppedBalls = true;
    const auto it = std::find(mBalls.begin(), mBalls.end(), SmartPtr<Ball>(ball));
    if (it != mBalls.end())
        mBalls.erase(it);
    const auto at = std::find(mBallOrder.begin(), mBallOrder.end(), ball);
    if (at == mBallOrder.end())
        return;
    const size_t index = size_t(at - mBallOrder.begin());
    mBallOrder.erase(at);
    ball->mOrderIndex = -1;
    mDueFrame.erase(mDueFrame.begin() + std::ptrdiff_t(index));
    mNearFrame.erase(mNearFrame.begin() + std::ptrdiff_t(index));
    for (size_t i = index; i < mBallOrder.size(); ++i)
        mBallOrder[i]->mOrderIndex = int32_t(i);
}

void AIMgr::SetDueFrame(const AIBall& ball, int32_t frame)
{
    // A ball out of the order is never walked.
    const size_t index = size_t(ball.mOrderIndex);
    if (index < mBallOrder.size() && mBallOrder[index] == &ball)
        mDueFrame[index] = frame;
}

void AIMgr::AddToOrder(AIBall* ball)
{
    ball->mOrderIndex = int32_t(mBallOrder.size());
    mBallOrder.push_back(ball);
    mDueFrame.push_back(0);
    mNearFrame.push_back(-1);
}

// --- simulating ---

void AIMgr::UpdateOneFrame()
{
    ++mFrameCount;
    AIBall::mAIMgr = this;
    AIBall::mThinkCount = mFrameCount;
    ++AIBall::mFrameSerial;
    if (mBucketRadiusTarget != 0)
        UpdateFreeBallRadius(1);
    // The moving copies come first in mObjects, then the balls in the
    // order of mBalls: they are updated in that order from the vectors.
    if (mDroppedBalls) {
        mDroppedBalls = false;
        for (auto it = mObjects.begin(); it != mObjects.end();) {
            PhysObj* obj = it->Get();
            if (IsMovingBall(*obj) && static_cast<AIBall*>(obj)->mDoneState == AIBall::kDropped) {
                LeaveBroadPhase(static_cast<AIBall*>(obj));
                it = mObjects.erase(it);
                continue;
            }
            ++it;
        }
    }
    mMovingBoxes.clear();
    for (PhysObj* obj : mMovingCopies) {
        obj->Update();
        mMovingBoxes.push_back({obj->mBoxMinX, obj->mBoxMinY, obj->mBoxMaxX, obj->mBoxMaxY});
    }
    // A box without value meets nothing; the others by their left end.
    std::erase_if(mMovingBoxes, [](const Box& box) {
        return std::isnan(box.mMin[0]) || std::isnan(box.mMin[1]) || std::isnan(box.mMax[0]) || std::isnan(box.mMax[1]);
    });
    std::sort(mMovingBoxes.begin(), mMovingBoxes.end(), [](const Box& a, const Box& b) { return a.mMin[0] < b.mMin[0]; });
    mPastMovingBoxes[size_t(mFrameCount) & 7] = mMovingBoxes;
    MarkNearMoving();
    if (TakesWholeFrames()) {
        WholeFrames();
        return;
    }
    // The ranking may drop balls, so the walks of the frame go over a copy;
    // a dropped ball stays held by mObjects until the next frame. Without
    // the ranking, a frame leaves alone the balls out of the search and
    // those resting in their cycle far from everything moving, which are
    // left to their cycle without a call.
    const bool ranking = mHelperMode == kComputer && mHasLightning;
    mFrameBalls.clear();
    if (ranking) {
        for (AIBall* ball : mBallOrder) {
            if (!ball->RestsThisFrame())
                ball->Update();
            mFrameBalls.push_back(ball);
        }
    } else {
        // Most balls rest in their cycle, far from everything moving: the
        // walk reads only the two numbers beside each.
        const int32_t* due = mDueFrame.data();
        const int32_t* near = mNearFrame.data();
        for (size_t i = 0; i < mBallOrder.size(); ++i) {
            const bool rests = mFrameCount < due[i] && near[i] != mFrameCount;
            AIBall* ball = mBallOrder[i];
            assert(rests == ball->RestsThisFrame());
            if (rests)
                continue;
            ball->Update();
            if (ball->mDoneState == AIBall::kFlying || ball->mDoneState == AIBall::kFinished)
                mFrameBalls.push_back(ball);
        }
    }
    mCollisionMgr->Update(true);
    if (mOwnWalk)
        WalkOwnPairs();
    mNewBalls.clear();
    for (AIBall* ball : mFrameBalls) {
        if (ranking)
            RankForLightning(ball);
        RetireOrCoast(ball);
    }
    // The followers take their leaders' frames.
    mFollowingBalls.clear();
    for (AIBall* ball : mFrameBalls)
        if (ball->IsFollowing() && ball->CopyLeaderFrame())
            mFollowingBalls.push_back(ball);
    // A contact may split a ball, which adds to the manager but not to its
    // contacts. Every object met is held by the search or by a ball.
    TakeContacts(nullptr);
    // Each ball's account is its own, so the followers' turn comes after.
    for (AIBall* ball : mFollowingBalls)
        TakeLeaderContacts(ball);
    EndFrame();
}

void AIMgr::TakeContacts(AIBall* only)
{
    for (const CollisionMgr::PlainContact& contact : mCollisionMgr->mPlainCollisions) {
        AIBall* ball = static_cast<AIBall*>(contact.mBall);
        assert(!only || ball == only);
        (void)only;
        if (!ball->KnownQuiet(contact.mObj2))
            ball->NotifyCollision(contact.mObj2);
        if (ball->HasFollowers()) {
            if (ball->mFrameContactsTick != mFrameCount) {
                ball->mFrameContactsTick = mFrameCount;
                ball->mFrameContacts.clear();
            }
            ball->mFrameContacts.push_back(contact.mObj2);
        }
    }
}

void AIMgr::TakeLeaderContacts(AIBall* ball)
{
    const AIBall* leader = ball->Leader();
    if (leader->mFrameContactsTick == mFrameCount)
        for (PhysObj* obj : leader->mFrameContacts)
            if (!ball->KnownQuiet(obj))
                ball->NotifyCollision(obj);
}

void AIMgr::EndFrame()
{
    // The search's balls in their order: those of the frame still held,
    // then those split off during its contacts.
    if (!mSettleShortcuts)
        return;
    ClearSameFlight(mFrameBalls.size() + mNewBalls.size());
    for (AIBall* ball : mFrameBalls)
        EndBallFrame(ball);
    for (AIBall* ball : mNewBalls)
        EndBallFrame(ball);
}

void AIMgr::ClearSameFlight(size_t balls)
{
    mGrouping = AIBall::mPowerup != POWERUP_MULTIBALL;
    if (!mGrouping)
        return;
    // Only the slots the last frame filled are cleared. The table holds at
    // most one ball of each flight, so its size changes no answer.
    mSameFlightSlots = std::bit_ceil(std::max<size_t>(64, 2 * balls));
    if (mSameFlight.size() != mSameFlightSlots) {
        mSameFlight.assign(mSameFlightSlots, nullptr);
    } else {
        for (size_t slot : mSameFlightUsed)
            mSameFlight[slot] = nullptr;
    }
    mSameFlightUsed.clear();
}

void AIMgr::EndBallFrame(AIBall* ball)
{
    if (ball->mDoneState == AIBall::kDropped || ball->IsReplaying())
        return;
    // A leader comes before its followers, so it has ended its frame.
    if (ball->mDoneState == AIBall::kFlying)
        ball->EndFrame();
    ball->CheckLeader();
    // Balls in the same state: the later ones follow the first.
    if (!mGrouping || ball->mDoneState != AIBall::kFlying || ball->IsReplaying() || ball->IsFollowing() ||
        !InBroadPhase(*ball) || !ball->MayFollow())
        return;
    // The ball ended its frame just now (it flies and does not replay):
    // the key of its place and speed then is the one of its state now.
    assert(ball->mEndedFrame == AIBall::mThinkCount);
    const uint64_t hash = (ball->EndStateKey() * 0x9e3779b97f4a7c15ull) >> 32;
    const size_t mask = mSameFlightSlots - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        AIBall*& entry = mSameFlight[slot];
        if (!entry) {
            entry = ball;
            mSameFlightUsed.push_back(slot);
            return;
        }
        if (entry->SameFlight(*ball)) {
            if (!ball->HasFollowers())
                ball->Follow(entry);
            return;
        }
    }
}

// --- the replaying balls near the moving copies ---

bool AIMgr::AddReplayer(AIBall* ball, const float (&box)[4])
{
    ball->mListedReplayer = false;
    if (std::any_of(std::begin(box), std::end(box), [](float v) { return std::isnan(v); }))
        return false;
    const auto at = std::upper_bound(mReplayers.begin(), mReplayers.end(), box[0],
        [](float x, const Replayer& replayer) { return x < replayer.mBox[0]; });
    mReplayers.insert(at, {{box[0], box[1], box[2], box[3]}, ball});
    mReplayerWidth = std::max(mReplayerWidth, box[2] - box[0]);
    ball->mListedReplayer = true;
    // Until the end of its flight is due, it is called only when a moving
    // copy comes near.
    SetDueFrame(*ball, ball->mStartDelay + AIBall::kMaxFlightTicks + 1);
    return true;
}

void AIMgr::RemoveReplayer(AIBall* ball)
{
    if (!std::exchange(ball->mListedReplayer, false))
        return;
    SetDueFrame(*ball, 0);
    std::erase_if(mReplayers, [ball](const Replayer& replayer) { return replayer.mBall == ball; });
}

void AIMgr::MarkNearMoving()
{
    if (mReplayers.empty())
        return;
    // Rounding may take a little off a box's width: the search starts well
    // to the left of the first box that may reach the moving one.
    const float reach = mReplayerWidth * 1.001f + 1;
    for (const Box& moving : mMovingBoxes) {
        const auto from = std::lower_bound(mReplayers.begin(), mReplayers.end(), moving.mMin[0] - reach,
            [](const Replayer& replayer, float x) { return replayer.mBox[0] < x; });
        for (auto it = from; it != mReplayers.end() && it->mBox[0] <= moving.mMax[0]; ++it) {
            const float* box = it->mBox;
            if (moving.mMax[0] >= box[0] && box[2] >= moving.mMin[0] && moving.mMax[1] >= box[1] &&
                box[3] >= moving.mMin[1]) {
                it->mBall->mMovingNearFrame = mFrameCount;
                mNearFrame[size_t(it->mBall->mOrderIndex)] = mFrameCount;
            }
        }
    }
}

// --- the search's own broad phase ---

namespace {

// How far around a ball's box the still copies are gathered at once.
constexpr float kNearMargin = 8;

// The contacts of the search's own walk, kept as the manager's hook keeps
// them. That hook also wakes what a contact touched, which changes nothing
// here: the still copies are fixed, and the manager puts none of the
// search's objects to sleep, as it never runs their updates.
//
// A contact of the ball walked that is known to change nothing, of a ball
// no other follows, would be passed over when the contacts are taken: it
// is not kept at all. Nothing between the walk and then gives the ball
// followers, and a contact once quiet stays quiet.
AIBall* gWalkBall = nullptr;

void NoteWalkContact(PhysObj* a, PhysObj* b)
{
    CollisionMgr* mgr = PhysObj::mNotifyCollisionData;
    if (!mgr || (!IsBall(a) && !IsBall(b)))
        return;
    Ball* ball = static_cast<Ball*>(IsBall(a) ? a : b);
    PhysObj* other = IsBall(a) ? b : a;
    if (ball == gWalkBall && !gWalkBall->HasFollowers() && gWalkBall->KnownQuiet(other))
        return;
    mgr->mPlainCollisions.push_back({ball, other});
}

} // namespace

void AIMgr::JoinBroadPhase(AIBall* ball)
{
    if (mOwnWalk)
        ball->mInOwnWalk = true;
    else
        mCollisionMgr->AddObj(ball);
}

void AIMgr::LeaveBroadPhase(AIBall* ball)
{
    ball->mInOwnWalk = false;
    if (ball->mCollisionMgr)
        mCollisionMgr->RemoveObj(ball);
}

bool AIMgr::InBroadPhase(const AIBall& ball) const
{
    return ball.mInOwnWalk || ball.mCollisionMgr == mCollisionMgr;
}

void AIMgr::RetireOrCoast(AIBall* ball)
{
    if (ball->mDoneState == AIBall::kFinished) {
        LeaveBroadPhase(ball);
        ball->mDoneState = AIBall::kRetired;
    } else if (ball->mDoneState == AIBall::kFlying && !ball->mMovedThisTick && !ball->IsReplaying() &&
               !ball->IsFollowing()) {
        ball->DoNonCollideUpdate();
    }
}

AIMgr::WalkPair AIMgr::MakeWalkPair(PhysObj* obj)
{
    return {(uint64_t(CollisionPairSet::Order(obj->mShape)) << 32) | CollisionPairSet::Order(obj->mSortId),
        obj->GetSerial(), obj};
}

void AIMgr::BuildStaticGrid()
{
    // The still copies never move: one grid serves the whole search.
    std::vector<StillGrid::Entry> entries;
    float area[4] = {0, 0, 0, 0};
    for (const SmartPtr<PhysObj>& copy : mStaticObjects) {
        PhysObj* obj = copy.Get();
        const float box[4] = {obj->mBoxMinX, obj->mBoxMaxX, obj->mBoxMinY, obj->mBoxMaxY};
        const bool placed = obj->mShape != SHAPE_POLY ||
            !(static_cast<const Poly*>(obj)->mRotationPending || static_cast<const Poly*>(obj)->mMovePending);
        if (!placed || !std::all_of(std::begin(box), std::end(box), [](float v) { return std::isfinite(v); })) {
            mOddStatics.push_back(obj);
            continue;
        }
        StillGrid::Entry entry{};
        std::copy(std::begin(box), std::end(box), entry.mBox);
        entry.mId = int32_t(entries.size());
        entry.mShape = obj->mShape;
        entry.mSortId = obj->mSortId;
        entry.mObj = obj;
        if (entries.empty()) {
            std::copy(std::begin(box), std::end(box), area);
        } else {
            area[0] = std::min({area[0], box[0], box[1]});
            area[1] = std::max({area[1], box[0], box[1]});
            area[2] = std::min({area[2], box[2], box[3]});
            area[3] = std::max({area[3], box[2], box[3]});
        }
        entries.push_back(entry);
        mStaticPairs.push_back(MakeWalkPair(obj));
        mStaticBoxes.push_back({{box[0], box[1], box[2], box[3]}});
    }
    mStaticGrid.Reset(std::min(area[0], area[1]), std::max(area[0], area[1]), std::min(area[2], area[3]),
        std::max(area[2], area[3]));
    std::vector<uint32_t> entryOf(entries.size());
    mStaticGrid.Build(entries, entryOf);
    mStaticStamp.assign(entries.size(), 0);
    mStamp = 0;
    for (PhysObj* obj : mMovingCopies)
        mMovingPairs.push_back(MakeWalkPair(obj));
}

void AIMgr::GatherPairs(AIBall& ball)
{
    const float box[4] = {ball.mBoxMinX, ball.mBoxMaxX, ball.mBoxMinY, ball.mBoxMaxY};
    float* near = ball.mNearBox;
    // A box without value is inside none and overlaps nothing.
    if (!(box[0] >= near[0] && box[1] <= near[1] && box[2] >= near[2] && box[3] <= near[3])) {
        near[0] = box[0] - kNearMargin;
        near[1] = box[1] + kNearMargin;
        near[2] = box[2] - kNearMargin;
        near[3] = box[3] + kNearMargin;
        if (++mStamp == 0) {
            std::fill(mStaticStamp.begin(), mStaticStamp.end(), 0);
            mStamp = 1;
        }
        std::vector<uint32_t>& statics = ball.mNearStatics;
        statics.clear();
        // A box overlapping several cells comes once for each.
        for (const StillGrid::Entry* entry : mStaticGrid.Query(near[0], near[1], near[2], near[3])) {
            uint32_t& stamp = mStaticStamp[size_t(entry->mId)];
            if (stamp == mStamp)
                continue;
            stamp = mStamp;
            statics.push_back(uint32_t(entry->mId));
        }
        std::sort(statics.begin(), statics.end(), [this](uint32_t a, uint32_t b) {
            const WalkPair& pa = mStaticPairs[a];
            const WalkPair& pb = mStaticPairs[b];
            return pa.mKey != pb.mKey ? pa.mKey < pb.mKey : pa.mSerial < pb.mSerial;
        });
        ball.mNear.resize(statics.size());
        for (size_t i = 0; i < statics.size(); ++i) {
            const float* from = mStaticBoxes[statics[i]].mBox;
            std::copy(from, from + 4, ball.mNear[i].mBox);
            ball.mNear[i].mObj = mStaticPairs[statics[i]].mObj;
        }
    }
    // Touching edges count, as for the manager's pairs. All four sides
    // are compared, without a branch on each: whether a box meets the
    // ball's follows no pattern.
    auto overlaps = [&box](const float* other) {
        return bool(int(other[1] >= box[0]) & int(box[1] >= other[0]) & int(other[3] >= box[2]) &
                    int(box[3] >= other[2]));
    };
    const AIBall::NearStatic* nearList = ball.mNear.data();
    const size_t nearCount = ball.mNear.size();
    mGathered.clear();
    const StaticBox* walkBoxes = mWalkBoxes.data();
    const size_t odd = mOddStatics.size();
    for (size_t i = 0; i < odd; ++i)
        if (overlaps(walkBoxes[i].mBox))
            mGathered.push_back(MakeWalkPair(mOddStatics[i]));
    const WalkPair* movingPairs = mMovingPairs.data();
    const float* lanes = mMovingLanes.data();
    const size_t groups = mMovingLanes.size() / 16;
    for (size_t group = 0; group < groups; ++group) {
        for (uint32_t met = MeetLanes(lanes + 16 * group, box); met != 0; met &= met - 1)
            mGathered.push_back(movingPairs[4 * group + size_t(std::countr_zero(met))]);
    }
    std::vector<PhysObj*>& walk = ball.mWalkPairs;
    if (mGathered.empty()) {
        // Only near still copies: they are written in their order, each
        // kept when its box meets the ball's.
        if (walk.size() < nearCount)
            walk.resize(nearCount);
        PhysObj** out = walk.data();
        size_t count = 0;
        for (size_t i = 0; i < nearCount; ++i) {
            out[count] = nearList[i].mObj;
            count += size_t(overlaps(nearList[i].mBox));
        }
        ball.mWalkCount = count;
        return;
    }
    mPicked.clear();
    for (size_t i = 0; i < nearCount; ++i)
        if (overlaps(nearList[i].mBox))
            mPicked.push_back(uint32_t(i));
    const size_t count = mPicked.size() + mGathered.size();
    if (walk.size() < count)
        walk.resize(count);
    ball.mWalkCount = count;
    // The still copies came in order; the few others are put in order by
    // insertion, then the two run together, a still copy first on a tie.
    auto before = [](const WalkPair& a, const WalkPair& b) {
        return a.mKey < b.mKey || (a.mKey == b.mKey && a.mSerial < b.mSerial);
    };
    for (size_t i = 1; i < mGathered.size(); ++i) {
        const WalkPair pair = mGathered[i];
        size_t j = i;
        for (; j > 0 && before(pair, mGathered[j - 1]); --j)
            mGathered[j] = mGathered[j - 1];
        mGathered[j] = pair;
    }
    size_t still = 0;
    size_t other = 0;
    for (size_t i = 0; i < count; ++i) {
        if (other == mGathered.size() ||
            (still < mPicked.size() &&
                !before(mGathered[other], mStaticPairs[ball.mNearStatics[mPicked[still]]]))) {
            walk[i] = nearList[mPicked[still++]].mObj;
        } else {
            walk[i] = mGathered[other++].mObj;
        }
    }
}

void AIMgr::PrepareWalk()
{
    // A contact may bring a polygon's edges up to date and with them its
    // box: the walk pairs with the boxes as they stand now.
    mWalkBoxes.clear();
    for (const std::vector<PhysObj*>* list : {&mOddStatics, &mMovingCopies})
        for (const PhysObj* obj : *list)
            mWalkBoxes.push_back({{obj->mBoxMinX, obj->mBoxMaxX, obj->mBoxMinY, obj->mBoxMaxY}});
    // The moving copies' boxes side by side, four to a group, each side in
    // a row of its own. The order among the pairs gathered is set by their
    // kinds, not by this; a box without value, or a place no copy fills,
    // overlaps nothing.
    const size_t odd = mOddStatics.size();
    const size_t moving = mMovingCopies.size();
    mMovingLanes.assign((moving + 3) / 4 * 16, std::numeric_limits<float>::quiet_NaN());
    for (size_t i = 0; i < moving; ++i) {
        float* lane = &mMovingLanes[i / 4 * 16 + i % 4];
        for (size_t k = 0; k < 4; ++k)
            lane[4 * k] = mWalkBoxes[odd + i].mBox[k];
    }
}

void AIMgr::WalkOwnPairs()
{
    PrepareWalk();
    PhysObj::mNotifyCollisionFunc = NoteWalkContact;
    PhysObj::mNotifyCollisionData = mCollisionMgr;
    for (AIBall* ball : mWalkOrder)
        if (ball->mInOwnWalk)
            WalkBall(ball);
    PhysObj::mNotifyCollisionFunc = nullptr;
}

void AIMgr::WalkBall(AIBall* ball)
{
    GatherPairs(*ball);
    if (ball->mWalkCount == 0)
        return;
    mCheckObjs.clear();
    // Whether every object listed is a round peg.
    bool round = true;
    for (PhysObj* other : ball->WalkPairs()) {
        // Meeting a round peg only lists it.
        if (other->mShape == SHAPE_CIRCLE) {
            if (MeetsRoundPeg(*ball, other))
                mCheckObjs.push_back(other);
            continue;
        }
        // It lists only the object itself, which is not a round peg.
        const size_t listed = mCheckObjs.size();
        CollisionMgr::MeetPair(ball, other, mCheckObjs);
        round = round && mCheckObjs.size() == listed;
    }
    assert(round == std::all_of(mCheckObjs.begin(), mCheckObjs.end(),
                        [](const PhysObj* obj) { return obj->mShape == SHAPE_CIRCLE; }));
    // Among round pegs only, the contacts are listed here as the hook
    // would list them.
    if (round && ball->TakesRoundBodyPass()) {
        Ball::RoundContacts met;
        ball->CollideAmongRoundBodies(mCheckObjs, met);
        if (!mCollisionMgr)
            return;
        const bool followed = ball->HasFollowers();
        std::vector<CollisionMgr::PlainContact>& contacts = mCollisionMgr->mPlainCollisions;
        for (int32_t i = 0; i < met.mCount; ++i)
            if (followed || !ball->KnownQuiet(met.mMet[i]))
                contacts.push_back({ball, met.mMet[i]});
        return;
    }
    // The manager keeps the passes of balls stuck for a while only; a
    // search ball is never judged stuck.
    gWalkBall = ball;
    ball->DoCollideUpdate(mCheckObjs, nullptr);
    gWalkBall = nullptr;
}

bool AIMgr::TakesWholeFrames() const
{
    // The walk's boxes are taken as the frame begins. A moving polygon
    // whose edges a contact places keeps its box (the edges end at the
    // corners its box was made from); a still copy tested one by one may
    // not.
    return mWholeFrames && mOwnWalk && mSettleShortcuts && mOddStatics.empty() &&
        !(mHelperMode == kComputer && mHasLightning);
}

void AIMgr::WholeFrames()
{
    // No ball of the walk is in the manager, which pairs balls only: its
    // update would sort the moving copies for nothing.
    PrepareWalk();
    std::vector<CollisionMgr::PlainContact>& contacts = mCollisionMgr->mPlainCollisions;
    contacts.clear();
    mFrameBalls.clear();
    mNewBalls.clear();
    ClearSameFlight(mBallOrder.size());
    PhysObj::mNotifyCollisionData = mCollisionMgr;
    // Most balls rest in their cycle, far from everything moving: the two
    // numbers beside each pick the others, without a branch. A ball's
    // numbers change only in its own turn.
    mAwake.resize(mBallOrder.size());
    size_t awake = 0;
    for (size_t i = 0; i < mBallOrder.size(); ++i) {
        const bool rests = mFrameCount < mDueFrame[i] && mNearFrame[i] != mFrameCount;
        assert(rests == mBallOrder[i]->RestsThisFrame());
        mAwake[awake] = uint32_t(i);
        awake += size_t(!rests);
    }
    for (size_t k = 0; k < awake; ++k) {
        AIBall* ball = mBallOrder[mAwake[k]];
        ball->Update();
        if (ball->mDoneState != AIBall::kFlying && ball->mDoneState != AIBall::kFinished)
            continue;
        if (ball->mInOwnWalk) {
            PhysObj::mNotifyCollisionFunc = NoteWalkContact;
            WalkBall(ball);
            PhysObj::mNotifyCollisionFunc = nullptr;
        }
        RetireOrCoast(ball);
        // The leader came before, its frame whole.
        const bool copied = ball->IsFollowing() && ball->CopyLeaderFrame();
        if (!contacts.empty()) {
            TakeContacts(ball);
            contacts.clear();
        }
        if (copied)
            TakeLeaderContacts(ball);
        EndBallFrame(ball);
    }
#ifndef NDEBUG
    const size_t odd = mOddStatics.size();
    for (size_t i = 0; i < mMovingCopies.size(); ++i) {
        const PhysObj* obj = mMovingCopies[i];
        const float now[4] = {obj->mBoxMinX, obj->mBoxMaxX, obj->mBoxMinY, obj->mBoxMaxY};
        for (int k = 0; k < 4; ++k)
            assert(now[k] == mWalkBoxes[odd + i].mBox[k] || (std::isnan(now[k]) && std::isnan(mWalkBoxes[odd + i].mBox[k])));
    }
#endif
}

// During a lightning search only the balls whose first discharge is worth
// a place among the best kept go on flying.
void AIMgr::RankForLightning(AIBall* ball)
{
    if (mHelperMode != kComputer || !mHasLightning || ball->mDoneState == AIBall::kDropped)
        return;
    if (ball->mPegTicks[0] < 0 || ball->mLightningScore != -1)
        return;
    ball->mLightningScore = ball->mSimScore;
    size_t place = mTopBalls.size();
    while (place > 0 && mTopBalls[place - 1]->mLightningScore <= ball->mLightningScore)
        --place;
    if (place == mTopBalls.size() && !mTopBalls.empty()) {
        DropBall(ball);
        return;
    }
    if (mTopBalls.size() >= kMaxTopBalls) {
        DropBall(mTopBalls.back().Get());
        mTopBalls.pop_back();
    }
    mTopBalls.insert(mTopBalls.begin() + std::ptrdiff_t(place), SmartPtr<AIBall>(ball));
}

void AIMgr::Update()
{
    if (!mThinking)
        return;
    if (mFrameCount < mFramesToSimulate) {
        const int32_t remaining = mFramesToSimulate - mFrameCount;
        const int32_t frames = mResimulate ? remaining : std::min(remaining, std::max(mFrameBudget, 1));
        for (int32_t i = 0; i < frames; ++i)
            UpdateOneFrame();
        // The replaying balls take the frame they have come to.
        for (AIBall* ball : mBallOrder)
            ball->CatchUp(mFrameCount);
    } else {
        if (mBoard->mSlowMoHoldTick)
            return;
        ++mFrameCount;
    }
    if (mFrameCount == mFramesToSimulate)
        Evaluate();
    if (mFrameCount >= mFramesToSimulate + kTurnStartTicks)
        Turn();
    if (mFrameCount >= mFramesToSimulate + mFireDelay + mBestDelay - mBestDelay / 10)
        Fire();
}

// --- evaluating and choosing ---

void AIMgr::Evaluate()
{
    AIBall* best = nullptr;
    int64_t bestScore = 0;
    std::vector<AIBall*> pool;
    for (const SmartPtr<Ball>& held : mBalls) {
        AIBall& ball = *static_cast<AIBall*>(held.Get());
        if (ball.mIsSecondary)
            continue;
        const int64_t score = Score(ball, best, bestScore);
        if (mSkillLevel < 0 && ball.mOrangeFirst && ball.mPegFirst && score > 500)
            pool.push_back(&ball);
        if (score > bestScore) {
            bestScore = score;
            best = &ball;
        }
    }
    Choose(best, pool);
}

int64_t AIMgr::Score(AIBall& ball, const AIBall* best, int64_t bestScore)
{
    const LogicMgr& logic = *Logic();
    const int32_t c1 = ball.mFirstContactTick;
    const int32_t p1 = ball.mPegTicks[0];
    const int32_t p2 = ball.mPegTicks[1];
    const int32_t p3 = ball.mPegTicks[2];
    const int32_t o1 = ball.mFirstOrangeTick;
    const int32_t g1 = ball.mFirstGreenTick;
    int64_t score = ball.mSimScore;

    // Without an orange hit none of the orange flags holds.
    const bool orange = o1 >= 0;
    bool notPegFirst = p1 != c1;
    bool orangeFirst = orange && p1 == o1;
    bool orangeEarly = orange && o1 <= p2 && o1 < p1 + 25;
    const bool greenEarly = g1 >= 0 && g1 <= p2 && g1 < p1 + 20;
    const bool orangeSoon = orange && o1 - p1 <= 149 && !(p3 != -1 && o1 > p3 + 25);

    if ((mHasFireball && orange && o1 - c1 <= 200) || logic.mHitGoalThisShot ||
        (AIBall::mPowerup == POWERUP_SHOTEXTENDER && greenEarly)) {
        ball.mOrangeHits = 1;
        orangeFirst = true;
        orangeEarly = true;
    }
    if (mHasGuide) {
        notPegFirst = false;
        if (orange && o1 <= p2 && o1 < p1 + 50)
            orangeFirst = true;
    }
    if (ball.mBombBestScore > score) {
        score = ball.mBombBestScore;
        ball.mOrangeLeft = ball.mBombOrangeLeft;
        ball.mOrangeHits = std::max(ball.mOrangeHits, 1);
    } else {
        ball.mBombTick = -1;
    }

    if (ball.mOrangeLeft <= 0 && ball.mOrangeHits > 0 && !logic.mClearMode) {
        const int32_t me = logic.mCurPlayer == 1 ? 1 : 0;
        int64_t bonus = logic.mDuel && logic.mScore[1 - me] - logic.mScore[me] < 10000 ? 100000 : 25000;
        if (mSkillLevel <= 9 && !(orangeFirst || orangeEarly || (orangeSoon && mSkillLevel != 0)))
            bonus /= 20;
        score += bonus;
    } else if (!logic.mDuel && best && mSkillLevel >= 10 && ball.mOrangeHits < best->mOrangeHits &&
               !((score > 7999 && double(score) >= 1.5 * double(bestScore)) || score > 24999)) {
        score = 0;
    }

    if (mSkillLevel <= 9) {
        bool multiplied = true;
        if (orangeFirst)
            score *= 20;
        else if (orangeEarly)
            score *= 10;
        else if (orangeSoon)
            score *= 3;
        else
            multiplied = false;
        if (multiplied && !notPegFirst)
            score *= 2;
        if (mSkillLevel < 0) {
            if (!multiplied || notPegFirst)
                score /= 5;
            if (orangeFirst)
                score *= 10;
        }
    }
    if (logic.mDuel && ball.mOrangeHits == 0)
        score = 0;
    if (mHelperMode == kStealthShot)
        StealthCheck(ball, score);

    ball.mOrangeFirst = orangeFirst;
    ball.mOrangeEarly = orangeEarly;
    ball.mOrangeSoon = orangeSoon;
    ball.mPegFirst = !notPegFirst;
    return score;
}

// The stealth helper shot must look like the shot the player sees along
// the guide.
void AIMgr::StealthCheck(AIBall& ball, int64_t& score)
{
    Gun& gun = *mBoard->mGun;
    const int32_t length = gun.GetMaxGuideLength();
    const int32_t guideHit = gun.mGuideHitStep < 0 ? length + 1 : gun.mGuideHitStep;
    const int32_t c1 = ball.mFirstContactTick;
    if (guideHit > length && c1 <= length) {
        if (!ball.mFirstContactMoving)
            score = 0;
    } else if (guideHit <= length && std::abs(c1 - guideHit) > 5) {
        if (gun.mGuideHitMoving) {
            if (!ball.mFirstContactMoving && c1 < guideHit)
                score = 0;
        } else if (!(ball.mFirstContactMoving && c1 <= guideHit)) {
            score = 0;
        }
    }
    if (std::abs(ball.mFirstHoleTick - gun.mGuideHoleStep) > 5 && ball.mFirstHoleTick <= guideHit)
        score = 0;
}

void AIMgr::Choose(AIBall* best, std::vector<AIBall*>& pool)
{
    LogicMgr& logic = *Logic();
    if (mSkillLevel < 0 && !pool.empty()) {
        Rand();
        best = pool[Rand() % pool.size()];
    }
    if (best) {
        mAngle = best->mLaunchAngle;
        mBestBall = best;
        mBestPartner = best->mPartner;
        mBestDelay = best->mStartDelay;
        if (best->mBombTick > 0)
            logic.mComputerClickTick = best->mBombTick;
    } else {
        mBestBall = nullptr;
        mBestPartner = nullptr;
        mBestDelay = 0;
        CalcDefAngle();
    }
    AddAimError(best);

    const CharacterMgr* character = mBoard->mCharacterMgr;
    mEyePos = character ? QuibVector2(character->mLookPos.x - float(mBoard->mPlayRect.mX),
                                      character->mLookPos.y - float(mBoard->mPlayRect.mY))
                        : QuibVector2(0, 0);
    const Gun& gun = *mBoard->mGun;
    mEyeTarget = QuibVector2(gun.mCenterX + kEyeReach * std::cos(mAngle), gun.mCenterY - kEyeReach * std::sin(mAngle));
}

void AIMgr::AddAimError(const AIBall* best)
{
    const bool flagged = best && (best->mOrangeFirst || best->mOrangeEarly || best->mOrangeSoon);
    const bool bomb = best && best->mBombTick > 0;
    // The draw happens only when the first two tests fail.
    if (!((mSkillLevel <= 9 && !flagged) || (mSkillLevel <= 0 && !bomb) ||
          (!mHasGuide && mSkillLevel <= 9 && Rand() % 100 <= 24)))
        return;
    float error = mSkillLevel < 0 ? 0.001f : 0.0001f;
    if ((Rand() & 1) != 0)
        error = -error;
    if (mHasGuide && Rand() % 100 <= 69)
        error = 0;
    mAngle += error;
}

// --- aiming and firing ---

void AIMgr::Turn()
{
    Gun& gun = *mBoard->mGun;
    if (gun.mAngle != mAngle) {
        // Both on one turn of the circle from straight up.
        auto unwrap = [](float a) {
            float c = GetCanonicalAngleRad(a);
            return c < kHalfPi ? c + kTwoPi : c;
        };
        const float from = unwrap(gun.mAngle);
        const float to = unwrap(mAngle);
        const float gap = to - from;
        const float step = std::clamp(std::fabs(gap) * kTurnShare, kMinTurn, kMaxTurn);
        const float next = std::fabs(gap) <= step ? mAngle : GetCanonicalAngleRad(from + (gap > 0 ? step : -step));
        gun.SetAngle(next, true);
        Logic()->mGunAngle = next;
    }
    auto approach = [](float& value, float target) {
        value += std::clamp(target - value, -kEyeStep, kEyeStep);
    };
    approach(mEyePos.x, mEyeTarget.x);
    approach(mEyePos.y, mEyeTarget.y);
}

void AIMgr::Fire()
{
    LogicMgr& logic = *Logic();
    mBoard->mGun->SetAngle(mAngle, true);
    logic.mGunAngle = mAngle;
    mThinking = false;
    if (logic.mState != LOGIC_ZEN_SEARCH)
        logic.mFireArmed = true;
}

} // namespace Quib
