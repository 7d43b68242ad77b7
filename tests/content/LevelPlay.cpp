/*
 * Loads the generated levels for the content tests and plays shots through them. TheLevelTable
 * reads the level table once, GeneratedLevels keeps the rows whose .dat file exists, and
 * ReadLevelObjects decodes one such file. LevelPlay puts the _base objects and then one level's
 * objects into a single world, sets every peg unhit and active, and places a gun at the pivot.
 * Fire launches a ball and steps the world; after each step AfterStep passes peg hits to emitter
 * triggers, and CheckBallStop clears touched pegs once every ball has rested. AimAt chooses an
 * angle by simulating flights apart from the world.
 */
#include "LevelPlay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/board/LevelFile.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Emitter.h"

namespace ContentTest {

namespace {

namespace fs = std::filesystem;

using Quib::PhysObj;
using Quib::SmartPtr;

constexpr float kPi = 3.14159265f;
// Aiming: the angles tried are this far apart, and a free flight is
// followed at most this long.
constexpr float kAimStepDegrees = 0.5f;
constexpr int32_t kAimFlightTicks = 600;

const fs::path kLevels = fs::path(CONTENT_DATA_DIR) / "levels";

float Radians(float degrees)
{
    return degrees * kPi / 180;
}

// How close a free flight must come to a peg's position to count as over it.
float Reach(PhysObj* peg)
{
    // For a circle, the reach is the peg's radius plus the default ball radius, the distance at
    // which a ball centred there touches the peg. Other shapes use the default radius plus a fixed
    // 8.
    if (peg->mShape == Quib::SHAPE_CIRCLE)
        return static_cast<Quib::Ball*>(peg)->mRadius + Quib::Ball::mDefRadius;
    return Quib::Ball::mDefRadius + 8;
}

} // namespace

const LevelTableData::LevelTable& TheLevelTable()
{
    // A function-local static: the table is read on the first call and shared by every later one.
    static const LevelTableData::LevelTable table = LevelTableData::ReadLevelTable(CONTENT_LEVEL_TABLE);
    return table;
}

std::vector<LevelTableData::LevelRow> GeneratedLevels()
{
    std::vector<LevelTableData::LevelRow> levels;
    // Keeps the table's order and drops rows whose .dat is not a regular file.
    for (const LevelTableData::LevelRow& row : TheLevelTable().mLevels)
        if (fs::is_regular_file(kLevels / (row.mFileName + ".dat")))
            levels.push_back(row);
    return levels;
}

Quib::PhysObjList ReadLevelObjects(const std::string& fileName)
{
    // The open is not checked: an unreadable file gives zero bytes, and a zero-length read throws
    // DataReaderException, as the truncation test requires.
    std::ifstream in(kLevels / (fileName + ".dat"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Quib::PhysObjList objects;
    Quib::LevelFile::Read(bytes.data(), bytes.size(), objects);
    return objects;
}

float Degrees(float radians)
{
    return radians * 180 / kPi;
}

LevelPlay::LevelPlay(const std::string& fileName)
{
    // Base objects first, then the level's, each in file order.
    for (const SmartPtr<PhysObj>& obj : ReadLevelObjects("_base")) {
        // mBaseObj marks the _base objects; the hole and motion tests skip those when collecting
        // pegs and holes.
        obj->mBaseObj = true;
        mWorld.AddObj(obj.Get());
    }
    for (const SmartPtr<PhysObj>& obj : ReadLevelObjects(fileName)) {
        obj->mBaseObj = false;
        mWorld.AddObj(obj.Get());
    }
    // Runs after every object has been added, so base pegs are reset as well.
    for (const SmartPtr<PhysObj>& obj : mWorld.mObjects) {
        if (obj->mPegInfo) {
            obj->mPegInfo->mCrumbleCnt = 0;
            obj->mPegInfo->SetHit(false);
            obj->SetActive(true);
        }
    }
    mGun = new Quib::Gun();
    mGun->SetPos(kPivotX, kPivotY);
}

LevelPlay::~LevelPlay() = default;

LevelPlay::ShotResult LevelPlay::Fire(float angle, int32_t maxTicks)
{
    mGun->SetAngle(angle, true);
    mGun->Reload(new Quib::Ball(false));
    SmartPtr<Quib::Ball> ball = mGun->Fire(false);
    mWorld.AddFiredBall(ball.Get());

    ShotResult result;
    // Emptiness is checked before each step, so a shot that ends returns with mTicks equal to the
    // steps taken. The loop does not stop on a rest; once CheckBallStop removes the balls, the
    // next pass sees none and returns.
    for (; result.mTicks < maxTicks; ++result.mTicks) {
        if (mWorld.mBalls.empty()) {
            result.mEnded = true;
            return result;
        }
        mWorld.Step();
        AfterStep();
        if (!mWorld.mBalls.empty()) {
            result.mX = mWorld.mBalls.front()->mX;
            result.mY = mWorld.mBalls.front()->mY;
        }
        if (CheckBallStop(result))
            result.mRestedBare = true;
    }
    // When maxTicks runs out, mEnded still tells whether any ball remains.
    result.mEnded = mWorld.mBalls.empty();
    return result;
}

void LevelPlay::AfterStep()
{
    // Every plain contact adds crumble to a peg. Emitters are triggered only the first time this
    // LevelPlay sees a peg with an id touched, keyed by mSortId.
    for (const Quib::CollisionMgr::PlainContact& contact : mWorld.mCollisionMgr.mPlainCollisions) {
        PhysObj* peg = contact.mObj2;
        if (!peg->mPegInfo)
            continue;
        peg->mPegInfo->IncCrumble();
        if (peg->mId.empty() || !mTriggeredPegs.insert(peg->mSortId).second)
            continue;
        for (const SmartPtr<PhysObj>& obj : mWorld.mObjects) {
            if (obj->GetClass() != Quib::CLASS_EMITTER)
                continue;
            auto* emitter = static_cast<Quib::Emitter*>(obj.Get());
            if (emitter->mTriggerObj == peg->mId)
                emitter->Trigger();
        }
    }
}

// Waits until every ball has been stuck for kRestTicks, then zeroes the counters and pops the
// touched pegs. If any peg went, the ball may be freed, so it plays on and this returns false.
// Otherwise the ball rests on nothing popped: its position is recorded and all balls are removed.
bool LevelPlay::CheckBallStop(ShotResult& result)
{
    if (mWorld.mBalls.empty())
        return false;
    for (const SmartPtr<Quib::Ball>& ball : mWorld.mBalls)
        if (ball->mStuckCount < Quib::PhysWorld::kRestTicks)
            return false;
    for (const SmartPtr<Quib::Ball>& ball : mWorld.mBalls)
        ball->mStuckCount = 0;
    const size_t before = mWorld.mObjects.size();
    PopTouchedPegs();
    if (mWorld.mObjects.size() != before)
        return false;
    result.mX = mWorld.mBalls.front()->mX;
    result.mY = mWorld.mBalls.front()->mY;
    while (!mWorld.mBalls.empty())
        mWorld.RemoveObj(mWorld.mBalls.front().Get());
    return true;
}

void LevelPlay::PopTouchedPegs()
{
    std::vector<PhysObj*> touched;
    for (const SmartPtr<PhysObj>& obj : mWorld.mObjects)
        if (obj->mPegInfo && obj->mPegInfo->mHit)
            touched.push_back(obj.Get());
    for (PhysObj* peg : touched)
        mWorld.RemoveObj(peg);
}

// Counts pegs whose type is not PEG_NONE and that are not yet hit.
std::vector<PhysObj*> LevelPlay::RemainingPegs() const
{
    std::vector<PhysObj*> pegs;
    for (const SmartPtr<PhysObj>& obj : mWorld.mObjects)
        if (obj->mPegInfo && obj->mPegInfo->mType != Quib::PEG_NONE && !obj->mPegInfo->mHit)
            pegs.push_back(obj.Get());
    return pegs;
}

// Sweeps the aim range every half degree, following each flight under gravity alone, with no
// collisions, until it comes within reach, drops below the field or runs 600 ticks. It returns a
// random one of the angles that came over the peg; if none did, it returns a random angle in the
// range in thousandth steps.
float LevelPlay::AimAt(PhysObj* peg, Quib::MTRand& rand)
{
    const Quib::QuibVector2 target = peg->GetCenter();
    const float reach = Reach(peg);
    const float speed = mGun->mFireSpeed;
    std::vector<float> over;
    for (float degrees = kAimFromDegrees; degrees <= kAimToDegrees; degrees += kAimStepDegrees) {
        const float angle = Radians(degrees);
        // SetAngle is used to read where the gun places the ball for each angle; it leaves the gun
        // at the last angle tried, and Fire sets its own.
        mGun->SetAngle(angle, true);
        float x = mGun->mBallX;
        float y = mGun->mBallY;
        const float vx = speed * std::cos(angle);
        // Gravity is added to vy and the flight ends at kFieldHeight, so y grows downward and a
        // positive angle sends the ball upward.
        float vy = -speed * std::sin(angle);
        for (int32_t tick = 0; tick < kAimFlightTicks && y < Quib::PhysWorld::kFieldHeight; ++tick) {
            vy += PhysObj::mGravity;
            x += vx;
            y += vy;
            if (std::hypot(x - target.x, y - target.y) < reach) {
                over.push_back(angle);
                break;
            }
        }
    }
    if (over.empty())
        return Radians(kAimFromDegrees + float(rand.Next() % 1000) / 1000 * (kAimToDegrees - kAimFromDegrees));
    return over[rand.Next() % over.size()];
}

} // namespace ContentTest
