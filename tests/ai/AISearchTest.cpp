// The opponent's search on a board: the candidate angles, the choice, the
// turn of the launcher and the shot, and a real board left as it was.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "AIFixture.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/SoundMgr.h"
#include "core/OrvCommon.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/Poly.h"
#include "orv/DataSync.h"

namespace AITest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_POWERUP;
using Quib::PEG_SCORE;

constexpr float kPi = 3.14159265358979f;
// Multiplying degrees by kDeg gives radians; for example, 7 * kDeg is about 0.122, the right edge
// of the aim range checked below.
constexpr float kDeg = kPi / 180;

// Adds nothing to AIFixture; the separate name only groups these tests under one suite.
class Search : public AIFixture {};

// How far apart two directions are, in radians.
float Apart(float a, float b)
{
    // Canonicalising both angles first makes directions that differ by whole turns compare as
    // equal.
    const float d = std::fabs(Quib::GetCanonicalAngleRad(a) - Quib::GetCanonicalAngleRad(b));
    // Going the shorter way round means two directions on either side of the wrap count as close:
    // a raw difference of 2*pi - 0.02 gives 0.02.
    return std::min(d, 2 * kPi - d);
}

// The expected list is laid out in this order: a fan of angles for each orange peg, then one
// straight aim for each green peg, then a sweep across the range.
TEST_F(Search, CandidatesFollowTheOrangePegsLeftTheGreenPegsAndTheSkill)
{
    struct Case {
        const char* what;
        int orange;
        int green;
        int skill;
        // This is the expected number of angles per orange peg; 0 means the search makes no peg
        // angles at all.
        size_t perPeg; // angles per orange peg
        int sweep;
    };
    // At skill 5 the fan narrows as orange pegs grow: 1 gives 10 angles, 2 gives 4, 3 gives 2, 5
    // gives 1 and 12 gives 0. The sweep has 25 angles with five orange pegs and 30 otherwise. A
    // negative skill drops the sweep, yet still aims once at each of twelve pegs.
    const Case cases[] = {
        {"five orange", 5, 0, 5, 1, 25},
        {"one orange", 1, 0, 5, 10, 30},
        {"two orange", 2, 0, 5, 4, 30},
        {"three orange", 3, 0, 5, 2, 30},
        {"five orange and two green", 5, 2, 5, 1, 25},
        {"twelve orange", 12, 0, 5, 0, 30},
        {"twelve orange at a negative skill", 12, 0, -1, 1, 0},
        {"one orange at a negative skill", 1, 0, -1, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh board, so no pegs or search state carry over from the case
        // before.
        NewBoard();
        Driver::LevelBuilder level;
        // Orange pegs are added first, so the test relies on Peg(0..orange-1) being them and on
        // the green pegs following in insertion order.
        level.Walls().PegRow(60, 300, c.orange, 45, PEG_GOAL);
        for (int i = 0; i < c.green; ++i)
            level.Peg(100 + 200 * float(i), 450, PEG_POWERUP);
        Start(level, c.skill);
        // BeginThinking builds the candidate list at once, so the list can be checked before any
        // Update runs.
        Think();

        const std::vector<float>& angles = mAI->mCandidates;
        // For example, "two orange" expects 4 * 2 + 0 + 30 = 38 angles.
        ASSERT_EQ(angles.size(), c.perPeg * size_t(c.orange) + size_t(c.green) + size_t(c.sweep));
        // Outside the lightning search there is one simulated ball per candidate; the lightning
        // test below expects 11.
        EXPECT_EQ(mAI->mBalls.size(), angles.size());
        // At the fixture's budget of 10 frames a tick, 500 frames take kSearchTicks ticks.
        EXPECT_EQ(mAI->mFramesToSimulate, 500);
        size_t at = 0;
        // The perPeg guard skips the loop when a case expects no peg angles.
        for (int peg = 0; peg < c.orange && c.perPeg > 0; ++peg) {
            const float t = mAI->GetAngleForPeg(Peg(peg));
            // The first angle of each fan is the plain aim at its peg.
            EXPECT_LT(Apart(angles[at], t), 1e-5f);
            for (size_t k = 1; k < c.perPeg; ++k) {
                // t, then t + 0, then the fan out by 0.01 on either side.
                const int i = int(k / 2);
                // Here i is k/2, so k = 1, 2, 3, 4 give t + 0, t - 0.01, t + 0.01, t - 0.02; with
                // 10 angles the fan ends at t + 0.04 (k = 9).
                const float expected = k % 2 == 1 ? t + 0.01f * float(i) : t - 0.01f * float(i);
                EXPECT_LT(Apart(angles[at + k], expected), 1e-5f) << k;
            }
            at += c.perPeg;
        }
        for (int i = 0; i < c.green; ++i)
            EXPECT_NEAR(angles[at++], mAI->GetAngleForPeg(Peg(c.orange + i)), 1e-5f);
        // The sweep runs from 7 degrees above the horizontal on the right
        // down and round to the left, one angle per step with its jitter.
        const float step = 194.0f / float(std::max(c.sweep, 1));
        // With no sweep the loop does not run; the max(..., 1) in step only avoids dividing by
        // zero.
        for (int i = 0; i < c.sweep; ++i, ++at) {
            const float degrees = 7 - float(i) * step;
            // remainder folds the difference into one turn around zero, so sweep angles past the
            // left side compare without a full-turn offset.
            const float d = std::remainder(angles[at] - degrees * kDeg, 2 * kPi);
            // The jitter allows at most one degree above the nominal angle.
            EXPECT_LE(d, 1 * kDeg + 1e-5f) << i;
            // Below the nominal angle the jitter may reach a whole rounded-up step; with 30 angles
            // the step is 194/30 ≈ 6.47, which allows 7 degrees.
            EXPECT_GE(d, -std::ceil(step) * kDeg - 1e-5f) << i;
        }
        // Every candidate, jittered ones included, must already lie inside the range that
        // ClampAngle keeps.
        for (const float a : angles)
            EXPECT_LT(Apart(mAI->ClampAngle(a), a), 1e-5f) << a;
    }
}

TEST_F(Search, TheRangeRunsFromSevenDegreesAboveTheRightDownToSevenAboveTheLeft)
{
    Driver::LevelBuilder level;
    // One orange peg is enough for the search to start, which ClampAngle needs.
    level.Peg(300, 300, PEG_GOAL);
    Start(level, 5);
    Think();
    const float right = 7 * kDeg;
    const float left = 173 * kDeg;
    const struct {
        float angle;
        float clamped;
    } cases[] = {
        {0, 0},
        {0.5f, right},
        {kPi / 2, right},
        {kPi / 2 + 0.01f, left},
        {kPi, kPi},
        {-0.5f, -0.5f},
        {3 * kPi / 2, -kPi / 2},
        {3 * kPi / 2 - 0.01f, 3 * kPi / 2 - 0.01f},
        {2 * kPi + 0.05f, 0.05f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(mAI->ClampAngle(c.angle), c.clamped, 1e-5f) << c.angle;
}

TEST_F(Search, ALightningSearchSpreadsTheTopPegsOverTheBucketsPeriod)
{
    struct Case {
        const char* what;
        int rows; // of five pegs, 100 apart from the top
        bool bucket;
        int skill;
        size_t pegs;
        size_t perPeg;
        int spread;
    };
    // There are at most 15 target pegs (20 become 15). Angles per peg fall from 5 (five pegs) to 1
    // (ten or fifteen pegs), but a negative skill gives 3 for fifteen pegs. The extra frames are
    // 400 with a bucket and 2000 without one.
    const Case cases[] = {
        {"five pegs over the bucket", 1, true, 5, 5, 5, 400},
        {"fifteen of twenty pegs, no bucket", 4, false, 5, 15, 1, 2000},
        {"fifteen pegs at a negative skill", 3, true, -1, 15, 3, 400},
        {"ten pegs", 2, true, 5, 10, 1, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        Driver::LevelBuilder level;
        for (int row = 0; row < c.rows; ++row)
            level.PegRow(100, 400 - 100 * float(row), 5, 100, PEG_NORMAL);
        if (c.bucket)
            level.Bucket(325, 540);
        Start(level, c.skill);
        // Start left mPowerup at none, so this charge alone turns the search into its lightning
        // form.
        mLogic->mPowerupCharges[Quib::POWERUP_CHAINLIGHTNING][0] = 1;
        Think();

        ASSERT_EQ(mAI->mCandidates.size(), c.pegs * c.perPeg);
        // Top rows first; pegs of a row keep their list order.
        for (size_t i = 0; i < c.pegs; ++i) {
            // Row 0 is the lowest (y 400), so counting from the top reverses the rows; with 4
            // rows, i = 7 gives row 2 and peg index 2 * 5 + 2 = 12.
            const size_t row = size_t(c.rows) - 1 - i / 5;
            Quib::PhysObj* peg = Peg(int(row * 5 + i % 5));
            // Only the first angle of each peg's group is the plain aim checked here.
            EXPECT_NEAR(mAI->mCandidates[i * c.perPeg], mAI->GetAngleForPeg(peg), 1e-5f) << i;
        }
        EXPECT_EQ(mAI->mBalls.size(), mAI->mCandidates.size() * 11);
        // For example, the bucket cases expect 900 frames, which is 90 ticks at 10 frames a tick.
        EXPECT_EQ(mAI->mFramesToSimulate, 500 + c.spread);
    }
}

TEST_F(Search, WithNothingToScoreItAimsAtTheCrowdOfOrangePegsAndStillFires)
{
    // A floor across the field keeps every ball from the pegs below it.
    Driver::LevelBuilder level;
    // The floor sits at y 200 and the orange pegs below it are one lone peg at x 80 (Peg(0)) and a
    // crowd of three from x 480 (Peg(1) to Peg(3)).
    level.Walls().Line(0, 200, 650, 200).Peg(80, 450, PEG_GOAL).PegRow(480, 400, 3, 25, PEG_GOAL);
    Start(level, 5);
    Think();

    const int ticks = RunToShot();
    // That is 50 ticks of simulation plus the fire delay of 100 set in Think; with no best ball
    // there is no extra wait.
    EXPECT_EQ(ticks, kSearchTicks + 100) << "the simulation, then the fire delay";
    EXPECT_FALSE(mAI->mBestBall);
    EXPECT_EQ(mAI->mBestDelay, 0);
    // The 0.00011 tolerance covers the aim error at skill 5.
    EXPECT_NEAR(mAI->mAngle, mAI->GetAngleForPeg(Peg(1)), 0.00011f) << "the first of the crowd, with its aim error";
    EXPECT_EQ(mBoard->mGun->mAngle, mAI->mAngle);
    EXPECT_EQ(mLogic->mGunAngle, mAI->mAngle);
    EXPECT_TRUE(mLogic->mFireArmed);
}

TEST_F(Search, TheLauncherTurnsAFewTenthsATickAndTheShotWaitsForTheBestBallsDelay)
{
    Driver::LevelBuilder level;
    level.Walls().PegRow(100, 300, 5, 100, PEG_NORMAL).Peg(550, 450, PEG_GOAL).Bucket(325, 540);
    Start(level, 5);
    mLogic->mPowerupCharges[Quib::POWERUP_CHAINLIGHTNING][0] = 1;
    // The launcher starts at the left edge of the range, so the turn toward the target takes
    // several ticks that can each be measured.
    mBoard->mGun->SetAngle(173 * kDeg, true);
    Think();
    // This is the simulation's ticks rounded up; for example, 900 frames take 90 ticks and 905
    // take 91.
    const int simulation = (mAI->mFramesToSimulate + 9) / 10;

    std::vector<float> turns;
    int ticks = 0;
    // The cap of 2000 ticks ends the loop if the search never fires.
    while (mAI->mThinking && ticks < 2000) {
        const float before = mBoard->mGun->mAngle;
        mAI->Update();
        ++ticks;
        if (mBoard->mGun->mAngle != before)
            turns.push_back(mBoard->mGun->mAngle);
        if (ticks == simulation) {
            EXPECT_TRUE(turns.empty()) << "nothing turns before the evaluation";
            ASSERT_TRUE(mAI->mBestBall) << "an orange peg is in reach";
        }
    }
    const int delay = mAI->mBestDelay;
    // The wait is the simulation plus the fire delay of 100, plus the best ball's delay less a
    // tenth of it; for example, a delay of 30 adds 27 ticks.
    EXPECT_EQ(ticks, simulation + 100 + delay - delay / 10);
    ASSERT_FALSE(turns.empty());
    float previous = 173 * kDeg;
    for (const float angle : turns) {
        // Each change may move at most 0.4 radians from the angle before, starting from 173
        // degrees.
        EXPECT_LE(Apart(angle, previous), 0.4f + 1e-5f);
        previous = angle;
    }
    EXPECT_EQ(mBoard->mGun->mAngle, mAI->mAngle);
}

TEST_F(Search, ASnapshotThatCannotBeReadFiresAtTheCurrentAngle)
{
    Driver::LevelBuilder level;
    level.Walls().PegRow(100, 300, 5, 100, PEG_GOAL);
    Start(level, 5);
    // A NaN bounciness on one peg is what makes the snapshot fail here.
    Peg(2)->mBouncy = std::numeric_limits<float>::quiet_NaN();
    mBoard->mGun->SetAngle(-1.0f, true);
    Think();
    // The search still counts as thinking but simulates nothing: it holds no balls and no copied
    // objects.
    EXPECT_TRUE(mAI->mThinking);
    EXPECT_TRUE(mAI->mBalls.empty());
    EXPECT_TRUE(mAI->mObjects.empty());
    // It fires after exactly the fire delay of 100 set in Think, with no simulation ticks before.
    EXPECT_EQ(RunToShot(), 100);
    EXPECT_EQ(mBoard->mGun->mAngle, -1.0f);
    EXPECT_TRUE(mLogic->mFireArmed);
}

// Every real object's saved-game record, in list order.
std::vector<uint8_t> Records(Quib::Board& board)
{
    // The sync scope is held for the whole write of the object list.
    Quib::PhysObjSyncScope scope(0, true);
    Quib::DataSync sync;
    // 4096 is only the starting size of the memory buffer.
    Quib::DataWriter* writer = sync.StartWriteMemory(4096);
    sync.mVersion = 82;
    Quib::SyncObjectList(sync, board.mObjects);
    // The written bytes are copied out, so two snapshots compare byte for byte.
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

TEST_F(Search, TheRealBoardStaysAsItWasWhateverThePowers)
{
    using enum Quib::PowerupType;
    // The loop covers six powers, each on a fresh board with the full search field, including the
    // gate that the simulations copy.
    for (const Quib::PowerupType power : {POWERUP_MULTIBALL, POWERUP_SPACEBLAST, POWERUP_FLOWERPOWER, POWERUP_TIMEBOMB,
                                          POWERUP_FIREBALL, POWERUP_CHAINLIGHTNING}) {
        SCOPED_TRACE(power);
        NewBoard();
        Driver::LevelBuilder level;
        AddSearchField(level);
        Start(level, 10);
        // Marking one peg as crumbling puts that flag into the records compared below.
        Peg(5)->mPegInfo->mCrumble = true;
        mLogic->mPowerup[0] = power;
        // Only fireball and chain lightning get a charge; the other powers are set through
        // mPowerup alone.
        mLogic->mPowerupCharges[power][0] = power == POWERUP_FIREBALL || power == POWERUP_CHAINLIGHTNING ? 1 : 0;

        const std::vector<uint8_t> before = Records(*mBoard);
        const size_t goal = mLogic->mGoalPegs.size();
        const size_t sounds = mBoard->mSoundMgr->mLastPlayed.size();
        const size_t texts = mBoard->mFloatingTextMgr->mTexts.size();
        const size_t objects = mBoard->mObjects.size();
        Think();
        ASSERT_GT(RunToShot(2000), 0);
        ASSERT_TRUE(mAI->mBestBall);

        // Identical records show that the simulations changed only their own copies of the
        // objects.
        EXPECT_EQ(Records(*mBoard), before);
        EXPECT_EQ(mBoard->mObjects.size(), objects);
        // No real ball, goal peg, score, hit, sound or floating text may appear from the search.
        EXPECT_TRUE(mBoard->mBalls.empty());
        EXPECT_EQ(mLogic->mGoalPegs.size(), goal);
        EXPECT_EQ(mLogic->mShotScore, 0);
        EXPECT_EQ(mLogic->mScore[0], 0);
        EXPECT_TRUE(mLogic->mHitPegs.empty());
        EXPECT_EQ(mBoard->mSoundMgr->mLastPlayed.size(), sounds);
        EXPECT_EQ(mBoard->mFloatingTextMgr->mTexts.size(), texts);
    }
}

TEST_F(Search, TheEyesFollowTheAimOnceTheSimulationHasFinished)
{
    Driver::LevelBuilder level;
    level.Walls().PegRow(100, 300, 5, 100, PEG_GOAL);
    Start(level, 5);
    Quib::QuibVector2 eye;
    // Before any search has run, GetEyePos gives nothing.
    EXPECT_FALSE(mAI->GetEyePos(eye)) << "before any search";
    Think();
    // During the simulation ticks there is no eye position yet.
    for (int tick = 0; tick < kSearchTicks; ++tick) {
        EXPECT_FALSE(mAI->GetEyePos(eye)) << tick;
        mAI->Update();
    }
    EXPECT_FALSE(mAI->GetEyePos(eye)) << "the evaluation's tick";
    // Forty more updates are enough, in this test, for an eye position to exist.
    for (int tick = 0; tick < 40; ++tick)
        mAI->Update();
    ASSERT_TRUE(mAI->GetEyePos(eye));
    EXPECT_EQ(eye.x, mAI->mEyePos.x);
    EXPECT_EQ(eye.y, mAI->mEyePos.y);

    Quib::CharacterMgr* character = mBoard->mCharacterMgr;
    ASSERT_TRUE(character);
    for (const bool force : {false, true}) {
        character->mLookPos = Quib::QuibVector2(1, 1);
        character->CalcLookPos(mBoard, force);
        // The character looks at the eye position moved by the play rect's origin; force makes no
        // difference to the result.
        EXPECT_FLOAT_EQ(character->mLookPos.x, eye.x + float(mBoard->mPlayRect.mX)) << force;
        EXPECT_FLOAT_EQ(character->mLookPos.y, eye.y + float(mBoard->mPlayRect.mY)) << force;
    }
    RunToShot();
    // Once the shot is fired the eye position is gone again.
    EXPECT_FALSE(mAI->GetEyePos(eye)) << "after the shot";
}

} // namespace

} // namespace AITest
