// The kinds' update steps: the draws each takes per tick, homing and
// steering about balls, the fever crackle's burst, the coin's turns and
// landings, the ribbon that splits, the praise character that leaves when a
// ball comes near, the style spin's circle and the spooky eyes' end.
#include <cmath>
#include <utility>

#include "EffectSimTestSupport.h"
#include "core/ColorSpace.h"
#include "game/effects/EffectKind.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace {

using EffectSimTest::PointObj;
using Quib::Effect;

class EffectStepTest : public EffectSimTest::EffectSimTest {
protected:
    // Places the effect through the manager with 0 as AddEffect's last argument, then overwrites
    // its life so each test chooses how many ticks it lasts; the default of 100 is longer than any
    // run of ticks in the tests that rely on it.
    Effect* Add(Quib::EffectType type, float x, float y, int32_t life = 100)
    {
        Effect* effect = mMgr.AddEffect(type, x, y, 0);
        effect->mLife = life;
        return effect;
    }
};

// Each kind is ticked three times and every tick must take the same count, so the count is a
// steady cost per tick rather than a one-off at the start.
TEST_F(EffectStepTest, KindsTakeTheirDrawsPerTick)
{
    struct Case {
        const char* name;
        Quib::EffectType type;
        int32_t mode;
        bool withBall;
        int draws;
    };
    // For the fever spark, mode 1 turns on steering. For the fever crackle, mode 50 puts its burst
    // tick outside the three ticks checked, so only its quiet ticks are counted; the crackle test
    // shows the burst falls on the tick equal to the mode.
    const Case cases[] = {
        {"sparkle fever: two for its trail", Quib::EFFECT_SPARKLE_FEVER, 0, true, 2},
        {"space star: one for its drift", Quib::EFFECT_SPACE_STAR, 0, false, 1},
        {"steering fever spark: one for its ball", Quib::EFFECT_FEVER_SPARK, 1, true, 1},
        {"steering fever spark without balls", Quib::EFFECT_FEVER_SPARK, 1, false, 0},
        {"fever spark without steering", Quib::EFFECT_FEVER_SPARK, 0, true, 0},
        {"fever crackle off its mode's tick", Quib::EFFECT_FEVER_CRACKLE, 50, false, 0},
        {"streak", Quib::EFFECT_STREAK, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the manager and the ball list between cases keeps one case's effects and balls
        // from adding draws to the next.
        mMgr.Clear();
        mBoard.mBalls.clear();
        if (c.withBall)
            AddBall(400, 400);
        Add(c.type, 100, 300)->mMode = c.mode;
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_EQ(DrawsTaken([&] { mMgr.Update(false); }), c.draws);
    }
}

TEST_F(EffectStepTest, SparkleFeverLeavesATrailAndHomesFromItsTwentiethTick)
{
    // The loop runs without a ball first and with one second. The trail checks after the loop read
    // only the second run's trails, because Clear removed the first run's.
    for (bool withBall : {false, true}) {
        SCOPED_TRACE(withBall ? "with a ball" : "without balls");
        mMgr.Clear();
        mBoard.mBalls.clear();
        if (withBall)
            AddBall(300, 100);
        Effect* sparkle = Add(Quib::EFFECT_SPARKLE_FEVER, 100, 100);
        sparkle->mVX = 1;
        // Nineteen ticks leave the velocity as set, so homing has not begun. The twentieth tick
        // changes it only when a ball exists, while a trail is laid on every tick either way,
        // giving 20 trails.
        for (int tick = 1; tick <= 19; ++tick)
            mMgr.Update(false);
        EXPECT_EQ(sparkle->mVX, 1);
        EXPECT_EQ(sparkle->mVY, 0);
        mMgr.Update(false);
        EXPECT_EQ(sparkle->mVX != 1, withBall);
        EXPECT_EQ(Count(Quib::EFFECT_FEVER_TRAIL), 20u);
    }
    // Trails start thick and thin out.
    std::vector<Effect*> trails = All(Quib::EFFECT_FEVER_TRAIL);
    // With integer division, 60 / 11 + 4 is 9 for the first trail and 60 / 30 + 4 is 6 for the
    // last, so later trails are thinner; the first trail is also expected to carry kind 7.
    EXPECT_EQ(trails.front()->mSize, 60 / 11 + 4);
    EXPECT_EQ(trails.front()->mKind, 7);
    EXPECT_EQ(trails.back()->mSize, 60 / 30 + 4);
}

TEST_F(EffectStepTest, HomingSparkleTakesItsBallByKindAndIsNeverSlow)
{
    AddBall(100, 400);
    AddBall(500, 100); // ball number 1
    // The sparkle shares ball 1's height, so a purely horizontal velocity proves that ball 1 was
    // chosen over the ball at (100, 400).
    Effect* sparkle = Add(Quib::EFFECT_SPARKLE_FEVER, 300, 100);
    sparkle->mKind = 3;
    sparkle->mVX = 0.01f;
    // A counter of 19 makes the coming tick the twentieth, the first on which homing acts.
    sparkle->mUpdateCnt = 19;
    mMgr.Update(false);
    EXPECT_GT(sparkle->mVX, 0); // towards ball 1, straight to the right
    EXPECT_NEAR(sparkle->mVY, 0, 1e-6);
    // A squared x speed above 6 means a speed above about 2.45, although the sparkle started at
    // 0.01.
    EXPECT_GT(sparkle->mVX * sparkle->mVX, 6);
}

struct SteerCase {
    const char* name;
    int32_t mode;
    bool withBall;
    float ballX; // the spark stands at (100, 100) moving (1, 0)
    // Whether the board holds the tick for slow motion; a held tick must leave the spark
    // untouched.
    bool heldTick;
    float vx;
    float vy;
};

TEST_F(EffectStepTest, FeverSparkSteersRoundANearBall)
{
    // With a ball 10 pixels away, the old velocity of length 1 is expected to be scaled to 0.8 and
    // turned by 0.04 radians; mode 1 and mode 2 give opposite signs for the y part. A ball at 40
    // pixels, or no ball, only scales the speed by 0.95. A ball 1 pixel away is treated as 2 away,
    // which gives a scale of 0.5.
    const float turned = 0.8f * std::cos(0.04f);
    const float sideways = 0.8f * std::sin(0.04f);
    const SteerCase cases[] = {
        {"no steering", 0, true, 110, false, 1, 0},
        {"no balls: slows", 1, false, 0, false, 0.95f, 0},
        {"a far ball: slows", 1, true, 140, false, 0.95f, 0},
        {"a near ball pushes and turns one way", 1, true, 110, false, turned, sideways},
        {"or the other", 2, true, 110, false, turned, -sideways},
        {"a ball on the spot: nothing", 1, true, 100, false, 1, 0},
        {"a very near ball counts as 2 away", 2, true, 101, false, 0.5f * std::cos(0.04f), -0.5f * std::sin(0.04f)},
        {"a tick held by slow motion: nothing", 1, true, 110, true, 1, 0},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mBoard.mBalls.clear();
        if (c.withBall)
            AddBall(c.ballX, 100);
        mBoard.mSlowMoHoldTick = c.heldTick;
        Effect* spark = Add(Quib::EFFECT_FEVER_SPARK, 100, 100);
        spark->mVX = 1;
        spark->mMode = c.mode;
        // The kind starts at 7 and every case, the untouched ones included, expects 8 afterwards,
        // so the kind advances once per tick whether or not the spark steers.
        spark->mKind = 7;
        mMgr.Update(false);
        EXPECT_NEAR(spark->mVX, c.vx, 1e-5);
        EXPECT_NEAR(spark->mVY, c.vy, 1e-5);
        EXPECT_EQ(spark->mKind, 8);
    }
}

TEST_F(EffectStepTest, FeverSparkSteersOnSlowMotionStepsOnly)
{
    AddBall(110, 100);
    Effect* spark = Add(Quib::EFFECT_FEVER_SPARK, 100, 100);
    spark->mVX = 1;
    spark->mMode = 1;
    // Update(true) must leave the steering spark alone and take no draws. One UpdateSlowMo step
    // takes one draw and applies the same turn as a normal tick with a ball 10 pixels away.
    EXPECT_EQ(DrawsTaken([&] { mMgr.Update(true); }), 0);
    EXPECT_EQ(spark->mVX, 1);
    EXPECT_EQ(DrawsTaken([&] { mMgr.UpdateSlowMo(0.25f); }), 1);
    EXPECT_NEAR(spark->mVX, 0.8f * std::cos(0.04f), 1e-5);
}

TEST_F(EffectStepTest, FeverCrackleBurstsOnItsModesTickWith3DOnceNoTargetIsLeft)
{
    struct Case {
        const char* name;
        bool is3D;
        int32_t pegsLeft;
        bool board;
        size_t trails;
    };
    // The crackle bursts only on the tick equal to its mode (3 here), only with 3-D drawing, only
    // when no goal pegs are left and only with a board installed. A burst makes five trails at
    // four draws each, so 20 draws fall on tick 3.
    const Case cases[] = {
        {"3-D, nothing left", true, 0, true, 5},
        {"without 3-D", false, 0, true, 0},
        {"orange pegs left", true, 2, true, 0},
        {"no board", true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mHost.mAccelerated = c.is3D;
        mBoard.mGoalPegsLeft = c.pegsLeft;
        // The no-board case uninstalls the fixture's board; every other case installs it again,
        // and TearDown clears it at the end.
        Quib::SetBoardServices(c.board ? &mBoard : nullptr);
        Effect* crackle = Add(Quib::EFFECT_FEVER_CRACKLE, 200, 300, 40);
        crackle->mMode = 3;
        // The kind of 100 matches the hue in the expected colour: HSL (100, 255, 128) converted to
        // RGB and masked to 24 bits. That colour is expected in every case, whether the crackle
        // bursts or not.
        crackle->mKind = 100;
        crackle->mGravity = 0.05f;
        std::vector<int> draws;
        for (int tick = 1; tick <= 5; ++tick)
            draws.push_back(DrawsTaken([&] { mMgr.Update(false); }));
        const int burst = int(c.trails) * 4;
        EXPECT_EQ(draws, (std::vector<int>{0, 0, burst, 0, 0}));
        EXPECT_EQ(Count(Quib::EFFECT_FEVER_TRAIL), c.trails);
        EXPECT_EQ(crackle->mColor, int32_t(Quib::HSLToRGB(100, 255, 128) & 0xFFFFFF));
        // Every burst trail is expected to be of kind 6 and size 4, and to copy the crackle's
        // gravity.
        for (Effect* trail : All(Quib::EFFECT_FEVER_TRAIL)) {
            EXPECT_EQ(trail->mKind, 6);
            EXPECT_EQ(trail->mGravity, 0.05f);
            EXPECT_EQ(trail->mSize, 4);
        }
    }
}

TEST_F(EffectStepTest, CoinTurnsPastItsEdgesAndLandsOnItsSide)
{
    struct Case {
        const char* name;
        bool heads;
        int32_t angle;
        // mSize holds the coin's angle in degrees while it spins, and a negative value once it has
        // landed.
        int32_t counter; // before the tick; the coin lives 250
        int32_t sizeAfter;
    };
    // The first three cases show that the step depends on the angle: 80 gains 13, 262 gains 11 and
    // 355 gains 9, wrapping 364 to 4. A coin may land only once its counter passes 99, when 150 of
    // its 250 ticks are left. Heads lands on crossing 360 and tails on reaching or crossing 180.
    // Landing stores minus the new counter, here -101.
    const Case cases[] = {
        {"80 turns to 93, not edge-on", true, 80, 0, 93},
        {"262 turns to 273", true, 262, 0, 273},
        {"355 turns to 4", true, 355, 0, 4},
        {"heads spins on while 150 ticks are left", true, 355, 99, 4},
        {"heads lands passing a full turn", true, 355, 100, -101},
        {"heads does not land at half a turn", true, 175, 100, 184},
        {"tails lands passing half a turn", false, 175, 100, -101},
        {"tails lands reaching half a turn", false, 171, 100, -101},
        {"tails does not land at a full turn", false, 355, 100, 4},
        {"a landed coin stays", true, -50, 120, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        Effect* coin = mMgr.AddCoinFlip(300, 300, c.heads);
        // Setting the angle and the counter directly puts the coin into the state each case tests,
        // without spinning it there first.
        coin->mSize = c.angle;
        coin->mUpdateCnt = c.counter;
        mMgr.Update(false);
        EXPECT_EQ(coin->mSize, c.sizeAfter);
    }
}

TEST_F(EffectStepTest, HeadsCoinSpinsAtLeast100TicksAndLandsOnce)
{
    // Runs the whole 250-tick life for both faces. The landing must come after tick 100 and within
    // one more full turn, and the value stored on landing, minus the landing tick, must still be
    // there at the end, so the coin never lands twice.
    for (bool heads : {true, false}) {
        SCOPED_TRACE(heads ? "heads" : "tails");
        mMgr.Clear();
        Effect* coin = mMgr.AddCoinFlip(300, 300, heads);
        int landedAt = -1;
        for (int tick = 1; tick <= 250; ++tick) {
            mMgr.Update(false);
            if (landedAt < 0 && coin->mSize < 0)
                landedAt = tick;
        }
        EXPECT_GT(landedAt, 100);
        EXPECT_LE(landedAt, 140); // a full turn at most
        EXPECT_EQ(coin->mSize, -landedAt);
    }
}

// A board whose rules show the blue ribbon as the second reward.
class RibbonBoard : public TestSupport::StandInBoard {
public:
    void AddEndReward(int32_t kind, bool second) override
    {
        // Records the reward as the base board does, then adds the small ribbon at (465, 280) that
        // the split test expects as the second ribbon.
        StandInBoard::AddEndReward(kind, second);
        mEffectMgr->AddRibbon(465, 280, 0, 0);
    }
};

TEST_F(EffectStepTest, AcedAndClearedRibbonSplitsAtTick81OrOnTheClick)
{
    // Left alone, a kind-2 ribbon splits on tick 81. Raising its life to 500 on tick 30 stands for
    // the click and makes it split on tick 31. Splitting turns it into kind 1 moving with mode 20
    // and a reset counter, and asks the board for end reward 2 as the second reward.
    for (bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "clicked at tick 30" : "left alone");
        mMgr.Clear();
        // A local board replaces the fixture's board for each pass. It is destroyed when the pass
        // ends, so the fixture's board is installed again before that.
        RibbonBoard board;
        board.mEffectMgr = &mMgr;
        Quib::SetBoardServices(&board);
        Effect* ribbon = mMgr.AddRibbon(325, 320, 2, 0);
        const int splitTick = clicked ? 31 : 81;
        for (int tick = 1; tick < splitTick; ++tick) {
            mMgr.Update(false);
            if (clicked && tick == 30)
                ribbon->mLife = 500;
        }
        EXPECT_EQ(ribbon->mKind, 2);
        EXPECT_TRUE(board.mEndRewards.empty());
        mMgr.Update(false);
        EXPECT_EQ(ribbon->mKind, 1);
        EXPECT_EQ(ribbon->mMode, 20); // moving to the corner
        EXPECT_EQ(ribbon->mUpdateCnt, 0);
        EXPECT_EQ(board.mEndRewards, (std::vector<std::pair<int32_t, bool>>{{2, true}}));
        std::vector<Effect*> ribbons = All(Quib::EFFECT_RIBBON);
        ASSERT_EQ(ribbons.size(), 2u);
        EXPECT_EQ(ribbons[1]->mMode, 254); // small
        EXPECT_EQ(ribbons[1]->mX, 465);
        // One more tick must leave two ribbons, so the split happens only once.
        mMgr.Update(false);
        EXPECT_EQ(All(Quib::EFFECT_RIBBON).size(), 2u); // no second split
        Quib::SetBoardServices(&mBoard);
    }
}

TEST_F(EffectStepTest, RibbonMarksTheLevelWhenItsLifeIsReached)
{
    // A ribbon with a life of 40 marks nothing through 39 ticks. On the 40th it marks the level
    // aced for kind 1 or cleared for kind 0. Each kind gets a fresh board so that earlier marks
    // cannot show.
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        TestSupport::StandInBoard board;
        Quib::SetBoardServices(&board);
        mMgr.Clear();
        Effect* ribbon = mMgr.AddRibbon(325, 320, kind, 0);
        ribbon->mLife = 40;
        Updates(39);
        EXPECT_FALSE(board.mLevelAcedBefore || board.mLevelClearedBefore);
        Updates(1);
        EXPECT_EQ(board.mLevelAcedBefore, kind == 1);
        EXPECT_EQ(board.mLevelClearedBefore, kind == 0);
        Quib::SetBoardServices(&mBoard);
    }
}

TEST_F(EffectStepTest, PraiseCharacterLeavesWhenABallCrossesItsCorner)
{
    TestSupport::StandInImages images;
    // A solid 110 by 130 picture stands for the character's image in these cases.
    images.BindSolid(Quib::IMAGE_FENZO, 110, 130);
    // Corner squares: left x 0..209, right x 440..649, each y 380..559.
    struct Case {
        const char* name;
        bool right;
        float ballX;
        float ballY;
        int32_t counter; // after the tick
        int32_t expected;
    };
    // A ball inside the corner square makes the counter jump: at tick 10 to 140, and at tick 126
    // to 130. In the last 20 ticks, from 131 on, the counter is left alone. The bounds are exact:
    // x 209 and 440 count as inside, 210 and 439 as outside, and y 379 is above the square.
    const Case cases[] = {
        {"left corner at tick 10", false, 50, 500, 10, 140},
        {"right of the left corner", false, 210, 500, 10, 10},
        {"right corner", true, 440, 500, 10, 140},
        {"left of the right corner", true, 439, 500, 10, 10},
        {"above the corner", false, 50, 379, 10, 10},
        {"late: sinks from where it is", false, 50, 500, 126, 130},
        {"in its last 20 ticks", false, 50, 500, 131, 131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mBoard.mBalls.clear();
        AddBall(c.ballX, c.ballY);
        Effect* fenzo = mMgr.AddFenzo(c.right, 3, 0);
        // Starting one below the case's counter makes the tick bring the counter to that value.
        fenzo->mUpdateCnt = c.counter - 1;
        mMgr.Update(false);
        EXPECT_EQ(fenzo->mUpdateCnt, c.expected);
    }
}

TEST_F(EffectStepTest, PraiseCharacterAsksForItsSoundOnItsFirstTick)
{
    mMgr.AddFenzo(false, 3, 0);
    // After three ticks the board holds two sound records. The first is the multiball power-up
    // sound with a repeat interval of 100.
    Updates(3);
    ASSERT_EQ(mBoard.mSounds.size(), 2u); // one per record; the sound front end lets one through
    EXPECT_EQ(mBoard.mSounds[0].mSound, Quib::SOUND_POWERUP_MULTIBALL);
    EXPECT_EQ(mBoard.mSounds[0].mRepeatInterval, 100);
}

TEST_F(EffectStepTest, StyleSpinCirclesItsCentreAStepBehind)
{
    mMgr.AddStyleSpin(300, 310);
    // The spin's points circle (300, 300). The sixth point is followed, and it must start more
    // than 5 pixels from the centre so that its angle is well defined.
    Effect* point = All(Quib::EFFECT_STYLE_SPIN)[5];
    const float radius = std::hypot(point->mX - 300, point->mY - 300);
    ASSERT_GT(radius, 5);
    float lastAngle = std::atan2(point->mY - 300, point->mX - 300);
    mMgr.Update(false); // the first tick only sets the velocity
    EXPECT_NEAR(std::atan2(point->mY - 300, point->mX - 300), lastAngle, 1e-5);
    for (int tick = 2; tick <= 40; ++tick) {
        SCOPED_TRACE(tick);
        mMgr.Update(false);
        // Each tick turns by the step of the tick before it: 0.295 radians while that earlier tick
        // is 18 or less, then 0.295 divided by how far past 18 it is. So stepTick 19 gives 0.295
        // and stepTick 20 gives 0.1475. std::remainder folds the difference into one turn, so
        // wrapping past pi is not counted as an error.
        const int32_t stepTick = tick - 1;
        const float step = stepTick <= 18 ? 0.295f : 0.295f / float(stepTick - 18);
        const float angle = std::atan2(point->mY - 300, point->mX - 300);
        EXPECT_NEAR(std::remainder(lastAngle - angle - step, 2 * 3.14159265f), 0, 1e-4);
        EXPECT_NEAR(std::hypot(point->mX - 300, point->mY - 300), radius, 1e-3);
        lastAngle = angle;
    }
}

TEST_F(EffectStepTest, SpookyEyesSparkleRoundSpookyBallsAndEndTwoUpdatesAfterTheLast)
{
    Quib::Ball* spooky = AddBall(200, 200);
    // A ball with a wrap pending and a wrapped ball both count as spooky. The third ball has
    // neither flag and is expected to add no draws.
    spooky->mWrapPending = true;
    Quib::Ball* wrapped = AddBall(400, 200);
    wrapped->mWrapped = true;
    AddBall(300, 300); // an ordinary ball
    mMgr.AddSpookyBall(200, 200, true);
    // The first tick takes 20 draws for each of the two spooky balls and none for the ordinary
    // one. It leaves eight sparkles within 7 pixels of y 200, all on layer 0.
    EXPECT_EQ(DrawsTaken([&] { mMgr.Update(false); }), 2 * 20 + 1 * 0);
    EXPECT_EQ(Count(Quib::EFFECT_SPOOKY_SPARKLE), 8u);
    for (Effect* sparkle : All(Quib::EFFECT_SPOOKY_SPARKLE)) {
        EXPECT_LT(std::fabs(sparkle->mY - 200), 7.0f);
        EXPECT_EQ(sparkle->mLayer, 0);
    }
    // Once neither ball is spooky, the eyes last through two more ticks and are gone on the third.
    spooky->mWrapPending = false;
    wrapped->mWrapped = false;
    mMgr.Update(false);
    mMgr.Update(false);
    EXPECT_EQ(Count(Quib::EFFECT_SPOOKY_EYES), 1u);
    mMgr.Update(false);
    EXPECT_EQ(Count(Quib::EFFECT_SPOOKY_EYES), 0u);
}

TEST_F(EffectStepTest, BallSinksIntoTheHoleCentreByItself)
{
    // The smart pointers keep both objects alive for the whole test while the effects point at
    // them.
    Quib::SmartPtr<Quib::PhysObj> hole = PointObj(300, 500);
    Quib::SmartPtr<Quib::PhysObj> ball = PointObj(280, 480);
    Effect* sinking = Add(Quib::EFFECT_BALL_HOLE, 280, 480, 40);
    sinking->mVX = 3;
    Effect* lost = Add(Quib::EFFECT_BALL_HOLE, 280, 480, 40);
    lost->mVX = 3;
    // Only the sinking effect gets a hole. After 30 ticks it is expected at the hole's point,
    // while the effect with a ball but no hole never moves despite its x speed of 3.
    sinking->mObj1 = ball;
    sinking->mObj2 = hole;
    lost->mObj1 = ball;
    Updates(30);
    EXPECT_NEAR(sinking->mX, 300, 0.1f);
    EXPECT_NEAR(sinking->mY, 500, 0.1f);
    EXPECT_EQ(lost->mX, 280); // never integrated
}

} // namespace
