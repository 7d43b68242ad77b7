// Fever on a generated level: the start (slow motion, the bucket sent away,
// the score holes raised, the letters, the held sounds handed over), and the
// finale after the shot: the count-up and the ball bonus.
#include <algorithm>
#include <vector>

#include "support/RecordingSound.h"
#include "core/Common.h"
#include "ShotEndTestSupport.h"
#include "game/app/BramblewickApp.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Mover.h"

namespace ShotEndTest {

namespace {

// The fixture's helpers count effects and put the board straight into the finale that follows a
// fever shot.
class Fever : public ShotEndFixture {
protected:
    // Count gathers every effect of the type into a vector and returns how many there are.
    int Count(Quib::EffectType type)
    {
        std::vector<Quib::Effect*> effects;
        mBoard->mEffectMgr->GetEffectsByType(effects, type);
        return int(effects.size());
    }

    // The shot that cleared the level has ended and its pegs have popped.
    void EnterFinale(int32_t shotScore, int32_t tubeBalls)
    {
        EnterShot();
        mLogic->mFever = true;
        mLogic->mHitGoalThisShot = true;
        mLogic->mShotScore = shotScore;
        mLogic->SetState(Quib::LOGIC_POST_SHOT);
        mBoard->mInterfaceMgr->SetNumBalls(tubeBalls);
    }
};

// In a duel DoFever raises mDuelFevers[0] from 0 to 1. It records the state tick of 40 as the
// fever start and shows the fever letters.
TEST_F(Fever, FeverSendsTheBucketAwayRaisesTheHolesAndStartsOnce)
{
    LoadGeneratedLevel();
    EnterShot();
    mLogic->mDuel = true;
    mBoard->mApp->mDuelFevers[0] = 0;
    // The sound is static so it outlives the test, because mFadingSounds keeps its address.
    static TestSupport::RecordingInstance sigh(nullptr, 0);
    mLogic->mSighSound = &sigh;
    mLogic->mStateTick = 40;

    mLogic->DoFever();
    EXPECT_TRUE(mLogic->mFever);
    EXPECT_EQ(mLogic->mFeverStartTick, 40);
    EXPECT_EQ(mLogic->mSighSound, nullptr);
    const auto& fading = mBoard->mSoundMgr->mFadingSounds;
    // The held sigh is handed to the fading list exactly once, and mSighSound is cleared.
    EXPECT_EQ(std::count(fading.begin(), fading.end(), &sigh), 1) << "the sigh fades out";
    EXPECT_EQ(mBoard->mApp->mDuelFevers[0], 1);
    const int letters = Count(Quib::EFFECT_EXTREME_FEVER);
    EXPECT_GT(letters, 0);

    const std::vector<Quib::PhysObj*> holes = Objects("fever");
    ASSERT_FALSE(holes.empty());
    for (const Quib::PhysObj* hole : holes)
        EXPECT_TRUE(hole->mCollidable && hole->mVisible);
    // Parts with a mover that are not mForeground2 must get mover type -11, radius 100 and period
    // 20. At least four such parts must turn up across the three ids.
    int sentAway = 0;
    for (const char* id : {"freeball", "bumperhole", "freeballcover"}) {
        for (const Quib::PhysObj* part : Objects(id)) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(part->mCollidable);
            if (!part->mMover || part->mForeground2)
                continue;
            EXPECT_EQ(part->mMover->mType, -11);
            EXPECT_EQ(part->mMover->mRadius, 100);
            EXPECT_EQ(part->mMover->mPeriod, 20);
            ++sentAway;
        }
    }
    EXPECT_GT(sentAway, 3);

    // A second call changes nothing, wherever things stand by then.
    mLogic->mStateTick = 90;
    mBoard->mSlowMoRate = 300;
    Quib::PhysObj* bucket = Objects("freeball").front();
    bucket->mMoveUpdateCnt = 7;
    mLogic->DoFever();
    EXPECT_EQ(mLogic->mFeverStartTick, 40);
    EXPECT_EQ(mBoard->mApp->mDuelFevers[0], 1);
    EXPECT_EQ(mBoard->mSlowMoRate, 300);
    EXPECT_EQ(bucket->mMoveUpdateCnt, 7);
    EXPECT_EQ(Count(Quib::EFFECT_EXTREME_FEVER), letters);

    // Fever keeps the bucket away.
    mLogic->ActivateFreeBall(true);
    mLogic->ActivateFreeBallCover(true);
    for (const char* id : {"freeball", "freeballcover"})
        for (const Quib::PhysObj* part : Objects(id))
            EXPECT_FALSE(part->mCollidable) << id;
}

// When slow motion is allowed, fever sets the rate to 100, eases toward a target of 500 in steps
// of 1 after a ramp delay of 10000, and zooms in. When it is not allowed, neither slow motion nor
// zoom starts.
TEST_F(Fever, FeverSlowsAndZoomsOnlyWhenSlowMotionIsAllowed)
{
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "clicked during the shot");
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(300, 300, Quib::PEG_GOAL);
        StartShot(level, 300, 100, 0, 1);
        mLogic->mSlowMoAllowed = allowed;
        mLogic->DoFever();
        EXPECT_EQ(mBoard->mSlowMo, allowed);
        EXPECT_EQ(mBoard->mZoomIn, allowed);
        if (allowed) {
            EXPECT_EQ(mBoard->mSlowMoRate, 100);
            EXPECT_EQ(mBoard->mSlowMoTarget, 500);
            EXPECT_EQ(mBoard->mSlowMoStep, 1);
            EXPECT_EQ(mBoard->mSlowMoRampDelay, 10000);
        }
        // After 20 steps the zoom has grown and the rate has climbed above 100 toward 500.
        Step(20);
        EXPECT_EQ(mBoard->mZoom > 0, allowed);
        if (allowed) {
            EXPECT_GT(mBoard->mSlowMoRate, 100) << "easing towards half speed";
        }
    }
}

// The count-up step depends on what is left: 10 up to 100 left, 100 up to 1000, 200 up to 10000,
// 1000 up to 100000, and 5000 above that. Each step is capped at what remains. For a total of 250
// this gives 100, 200, 210, 220, 230, 240 and 250. For a total of 5 the count jumps straight to 5.
TEST_F(Fever, TheCountUpNeverPassesTheTotal)
{
    for (const int32_t total : {1234567, 250, 5}) {
        SCOPED_TRACE(total);
        NewBoard();
        EnterFinale(total, 0);
        std::vector<int32_t> shown;
        ASSERT_TRUE(mGame.StepUntil(
            [&] {
                // A value is recorded only when it changes, because the shown score can stay the
                // same across several steps.
                if (shown.empty() || shown.back() != mLogic->mShownShotScore)
                    shown.push_back(mLogic->mShownShotScore);
                return mLogic->mState != Quib::LOGIC_POST_SHOT;
            },
            1000));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), total);
        for (size_t i = 1; i < shown.size(); ++i) {
            const int32_t left = total - shown[i - 1];
            const int32_t step = left <= 100 ? 10 : left <= 1000 ? 100 : left <= 10000 ? 200 : left <= 100000 ? 1000 : 5000;
            EXPECT_EQ(shown[i] - shown[i - 1], std::min(step, left)) << "from " << shown[i - 1];
        }
        // At the end the text shows the total with thousands commas. The total goes to player 0's
        // score and to the best fever.
        EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), Quib::CommaSeperate(total));
        EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
        EXPECT_EQ(mLogic->mScore[0], total);
        EXPECT_EQ(mLogic->mGameStats[0].mBestFever, total);
    }
}

// After the count each ball left in the tube pays 10000, or 5000 in a duel. A challenge that spans
// several levels and has its own balls pays nothing, and so does an empty tube.
TEST_F(Fever, EachBallLeftInTheTubePaysABonusAfterTheCount)
{
    struct Case {
        const char* name;
        bool duel;
        bool multiLevelChallenge;
        int32_t tubeBalls;
        int32_t bonus; // per ball; 0: none paid
    };
    const Case cases[] = {
        {"three balls", false, false, 3, 10000},
        {"duel", true, false, 3, 5000},
        {"challenge with its own balls", false, true, 3, 0},
        {"empty tube", false, false, 0, 0},
    };
    // The shot score of 1000 is small, so the count finishes in a few updates before any bonus.
    constexpr int32_t kShot = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        EnterFinale(kShot, c.tubeBalls);
        mLogic->mDuel = c.duel;
        if (c.multiLevelChallenge) {
            Challenge().mLevels = {"one", "two"};
            Challenge().mBalls = 5;
        }
        int update = 0;
        int counted = -1;
        std::vector<int> paid;
        while (mLogic->mState == Quib::LOGIC_POST_SHOT && update < 1000) {
            const int32_t before = mLogic->mShotScore;
            Step();
            ++update;
            // counted holds the first update on which the shown score reaches the shot score; the
            // payment times are measured from it.
            if (counted < 0 && mLogic->mShownShotScore == kShot)
                counted = update;
            // Any change in mShotScore during one step is one ball's bonus, so each change must
            // equal the per-ball amount.
            if (mLogic->mShotScore != before) {
                EXPECT_EQ(mLogic->mShotScore - before, c.bonus);
                paid.push_back(update - counted);
            }
        }
        const int32_t payments = c.bonus == 0 ? 0 : c.tubeBalls;
        ASSERT_EQ(int32_t(paid.size()), payments);
        if (payments > 0)
            EXPECT_EQ(paid, (std::vector<int>{21, 32, 43})) << "a pause of 20 ticks, then 10 between";
        else
            EXPECT_EQ(update, counted + 1) << "the finale ends with the count";
        EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
        EXPECT_EQ(mLogic->mScore[0], kShot + payments * c.bonus);
        // Each payment takes one ball from the tube. Three balls and three payments leave none,
        // and zero payments leave the tube as it was.
        EXPECT_EQ(mBoard->mInterfaceMgr->mBalls.size(), size_t(c.tubeBalls - payments));
    }
}

// Three pegs, of which only the one at (300, 300) is orange, lie below the ball's start at (300,
// 200).
TEST_F(Fever, TheLastOrangePegInThePathSlowsTheShotAndItsHitStartsFever)
{
    Driver::LevelBuilder level;
    level.Peg(300, 300, Quib::PEG_GOAL).Peg(200, 300).Peg(400, 300);
    StartShot(level, 300, 200, 0, 2);

    // Slow motion starts while the ball is still heading for the last orange peg: rate 100, ramp
    // delay 100, zoom in and the fever trail.
    ASSERT_TRUE(mGame.StepUntil([this] { return mBoard->mSlowMo; }, 100));
    EXPECT_FALSE(mLogic->mFever) << "slowed before the hit";
    EXPECT_EQ(mBoard->mSlowMoRate, 100);
    EXPECT_EQ(mBoard->mSlowMoRampDelay, 100);
    EXPECT_TRUE(mBoard->mZoomIn);
    EXPECT_TRUE(mLogic->mFeverTrail);

    // The hit on that peg starts fever with exactly one peg hit. The ramp delay becomes 10000, the
    // target becomes 500, and the fever holes collide.
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mFever; }, 500));
    EXPECT_EQ(mLogic->mHitPegs.size(), 1u);
    EXPECT_TRUE(mBoard->mSlowMo);
    EXPECT_EQ(mBoard->mSlowMoTarget, 500) << "fever eases the world to half speed";
    EXPECT_EQ(mBoard->mSlowMoRampDelay, 10000);
    EXPECT_GT(mBoard->mZoom, 0);
    for (const Quib::PhysObj* hole : Objects("fever"))
        EXPECT_TRUE(hole->mCollidable);

    // The ball falls out, the finale runs and the level is over.
    ASSERT_TRUE(StepToState(Quib::LOGIC_POST_SHOT, 5000));
    EXPECT_FALSE(mBoard->mSlowMo) << "slow motion ends with the shot";
    ASSERT_TRUE(StepToState(Quib::LOGIC_LEVEL_DONE, 2000));
    EXPECT_EQ(mLogic->mScore[0], mLogic->mShotScore);
    EXPECT_GT(mLogic->mScore[0], 0);
}

} // namespace

} // namespace ShotEndTest
