// The end of a shot on fixture boards stepped tick by tick: the stuck-ball
// rule, the pops, the ball paths, the texts and scoring, the prize bonuses,
// the no-orange penalty, Shot Extender and the total-miss coin.
#include <string>
#include <vector>

#include "ShotEndTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/player/PlayerInfo.h"

namespace ShotEndTest {

namespace {

using Quib::LogicMgr;

// The floor's height; StartResting lays the ball on it.
constexpr float kRestY = 400;
// Bit index of the coin tip in the profile's mTipsShown mask.
constexpr int kCoinTip = 2;

// Both starts build three blue pegs at indices 0–2 and one orange at index 3. So Hit({3, 0})
// scores (100 + 10) × 2 = 220, and Hit({3, 0, 1}) scores 120 × 3 = 360.
class ShotEnd : public ShotEndFixture {
protected:
    // A ball lying still on a floor, three blue pegs and one orange above.
    void StartResting()
    {
        Driver::LevelBuilder level;
        level.Line(100, kRestY, 500, kRestY).PegRow(100, 100, 3, 40).Peg(300, 100, Quib::PEG_GOAL);
        // The ball sits half a unit above touching the floor with no velocity, so it settles and
        // begins counting as stuck.
        StartShot(level, 300, kRestY - Quib::Ball::mDefRadius - 0.5f, 0, 0);
    }
    // A ball about to leave the field at the bottom, over the same pegs.
    void StartLeaving()
    {
        Driver::LevelBuilder level;
        level.PegRow(100, 100, 3, 40).Peg(300, 100, Quib::PEG_GOAL);
        // Moving down at 4 units a tick from y 550, the ball leaves the field within the 20-step
        // limits the tests allow, which ends the shot.
        StartShot(level, 300, 550, 0, 4);
    }
};

TEST_F(ShotEnd, ABallAtRestPopsTheHitPegsOrWithoutHitsEndsTheShot)
{
    for (const bool withHits : {true, false}) {
        SCOPED_TRACE(withHits ? "with hits" : "without hits");
        NewBoard();
        StartResting();
        if (withHits)
            Hit({0, 1, 2});
        int updates = 0;
        ASSERT_TRUE(mGame.StepUntil(
            [&] {
                ++updates;
                return mLogic->mPegsPopped > 0 || mBoard->mBalls.empty();
            },
            200));
        // The rest rule fires after about 50 still ticks: later than 50 updates and sooner than
        // 60.
        EXPECT_GT(updates, 50) << "the ball rested 50 ticks first";
        EXPECT_LT(updates, 60);
        if (withHits) {
            // Of the three hit pegs one popped, so the rest pops one peg at a time and leaves the
            // ball to rest again.
            EXPECT_EQ(mLogic->mHitPegs.size(), 2u);
            EXPECT_EQ(mBoard->mBalls.size(), 1u) << "the ball stays";
            EXPECT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
            EXPECT_LE(mBall->mStuckCount, 1) << "rests afresh";
        } else {
            // Without hits the ball is removed, and one more step moves the logic to post-shot.
            Step();
            EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_SHOT);
        }
    }
}

TEST_F(ShotEnd, AShotThatKeepsMovingIsForcedAtItsTimeAndAgainAfterItsPops)
{
    // The ball crosses the middle of the field for ever, without gravity,
    // touching nothing.
    for (const bool withHits : {false, true}) {
        SCOPED_TRACE(withHits ? "with hits" : "without hits");
        NewBoard();
        Driver::LevelBuilder level;
        level.PegRow(100, 100, 3, 40);
        StartShot(level, 100, 300, 1, 0);
        if (withHits)
            Hit({0, 1, 2});
        // Gravity is a static shared by every board, so it is restored right after the loop,
        // before any assertion can end the case.
        Quib::PhysObj::mGravity = 0;
        std::vector<int> pops;
        int gone = -1;
        for (int update = 1; update <= 2600 && gone < 0; ++update) {
            // Moving the ball back keeps it on the field and touching nothing, so only the shot's
            // timers can end it.
            if (mBall->mX > 500)
                mBall->SetAbsPos(100, 300);
            const int32_t popped = mLogic->mPegsPopped;
            Step();
            if (mLogic->mPegsPopped != popped)
                pops.push_back(update);
            if (mBoard->mBalls.empty())
                gone = update;
        }
        Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;
        if (!withHits) {
            EXPECT_TRUE(pops.empty());
            // Without hits the ball is removed exactly at update KILLBALL_TIME1.
            EXPECT_EQ(gone, LogicMgr::KILLBALL_TIME1);
            continue;
        }
        // With hits the forced pops come at update 1500 and then every five ticks.
        EXPECT_EQ(pops, (std::vector<int>{1500, 1505, 1510}));
        // Each pop puts the shot's counter back to KILLBALL_TIME3, and the
        // pop's own tick is the first of the thousand.
        EXPECT_EQ(gone, 1510 + LogicMgr::KILLBALL_TIME1 - LogicMgr::KILLBALL_TIME3 - 1);
    }
}

TEST_F(ShotEnd, ALongerQueuePopsFasterAndTheLastPegSchedulesNothing)
{
    struct Case {
        int queued;
        int32_t delay;
    };
    // The queue length picks the pause before the next pop: 1 leaves nothing to schedule (0), 40
    // gives 5, 45 gives 4 and 75 gives 1.
    for (const Case& c : {Case{1, 0}, Case{40, 5}, Case{45, 4}, Case{75, 1}}) {
        SCOPED_TRACE(c.queued);
        NewBoard();
        Driver::LevelBuilder level;
        // Four rows of 20 make 80 pegs, enough for the longest queue of 75.
        for (int row = 0; row < 4; ++row)
            level.PegRow(40, 60 + 50 * float(row), 20, 28);
        Driver::LoadLevel(*mBoard, level);
        for (int i = 0; i < c.queued; ++i)
            Hit({i});
        Quib::PhysObj* first = Peg(0);
        // A delay of 1 makes the very next step pop the first queued peg.
        mLogic->mRemovePegDelay = 1;
        Step();
        EXPECT_EQ(mLogic->mHitPegs.size(), size_t(c.queued - 1));
        EXPECT_EQ(mLogic->mRemovePegDelay, c.delay);
        // The pop records the peg's centre x and starts its deactivation, but the peg stays
        // visible for four more ticks.
        EXPECT_EQ(mLogic->mLastPopX, first->GetCenter().x);
        EXPECT_GT(first->mDeactivateTicks, 0);
        EXPECT_TRUE(first->mVisible);
        Step(4);
        EXPECT_FALSE(first->mVisible) << "the popped peg is gone four ticks later";
    }
}

TEST_F(ShotEnd, BallPathsAreRecordedUpTo30000SamplesAndTheShotGoesOn)
{
    StartLeaving();
    // The ball is moved to the top right, heading right, so it stays on the field during the four
    // steps.
    mBall->SetAbsPos(500, 100);
    mBall->SetVelocity(1, 0);
    // Starting two short of capacity, the first step fills one slot and the next fills the last.
    // Samples after that are dropped.
    mLogic->mBallPositions.resize(LogicMgr::kBallPositionCapacity - 2);

    const float x = mBall->mX;
    const float y = mBall->mY;
    const float vx = mBall->mVelX;
    const float vy = mBall->mVelY;
    Step();
    ASSERT_EQ(mLogic->mBallPositions.size(), LogicMgr::kBallPositionCapacity - 1);
    const LogicMgr::BallPosInfo& sample = mLogic->mBallPositions.back();
    EXPECT_EQ(sample.mTick, 1);
    EXPECT_EQ(sample.mBallId, 0);
    // The sample holds the ball's state from before the step's move, tagged tick 1 and ball 0, and
    // is not yet written.
    EXPECT_EQ(sample.mX, x);
    EXPECT_EQ(sample.mY, y);
    EXPECT_EQ(sample.mVX, vx);
    EXPECT_EQ(sample.mVY, vy);
    EXPECT_FALSE(sample.mWritten);

    Step(3);
    EXPECT_EQ(mLogic->mBallPositions.size(), LogicMgr::kBallPositionCapacity);
    EXPECT_EQ(mLogic->mBallPositions.back().mTick, 2) << "later samples are dropped";
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    EXPECT_EQ(mBoard->mBalls.size(), 1u);
}

TEST_F(ShotEnd, TrailsLayAMarkEveryFourUnitsWithTheirKindsSparks)
{
    struct Case {
        const char* name;
        void (*setUp)(Quib::LogicMgr&, Quib::Ball&);
        bool flames;
        int32_t sparkColor; // -1: any
    };
    // Each case turns on one kind of trail. Only fever adds flames, and a zen turn's sparks all
    // take the colour 0xFFFF88.
    const Case cases[] = {
        {"fever", [](Quib::LogicMgr& l, Quib::Ball&) { l.mFever = true; }, true, -1},
        {"slow motion before fever", [](Quib::LogicMgr& l, Quib::Ball&) { l.mFeverTrail = true; }, false, -1},
        {"zen turn", [](Quib::LogicMgr& l, Quib::Ball&) { l.mZenThisTurn = true; }, false, 0xFFFF88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        Driver::LevelBuilder level;
        // On an empty level the ball moves right at 4.5 units a tick, so ten steps cover 45 units.
        // Marks every 4 units span 40 of them, eleven marks in all.
        StartShot(level, 100, 300, 4.5f, 0);
        c.setUp(*mLogic, *mBall);
        Quib::PhysObj::mGravity = 0;
        Step(10);
        Quib::PhysObj::mGravity = Quib::PhysObj::mDefaultGravity;

        std::vector<Quib::Effect*> marks;
        mBoard->mEffectMgr->GetEffectsByType(marks, Quib::EFFECT_FEVER_TRAIL);
        ASSERT_EQ(marks.size(), 11u) << "45 units of path";
        for (size_t i = 1; i < marks.size(); ++i) {
            EXPECT_NEAR(marks[i]->mX - marks[i - 1]->mX, 4, 1e-3);
            EXPECT_EQ(marks[i]->mY, 300);
        }
        EXPECT_LT(marks.back()->mX, mBall->mX) << "behind the ball";
        std::vector<Quib::Effect*> flames;
        mBoard->mEffectMgr->GetEffectsByType(flames, Quib::EFFECT_FEVER_BALL_FLAMES);
        // Eight flame effects per mark, and only in fever.
        EXPECT_EQ(flames.size(), c.flames ? 8 * marks.size() : 0u);
        std::vector<Quib::Effect*> sparks;
        mBoard->mEffectMgr->GetEffectsByType(sparks, Quib::EFFECT_FEVER_SPARK);
        EXPECT_FALSE(sparks.empty());
        for (const Quib::Effect* spark : sparks) {
            if (c.sparkColor >= 0) {
                EXPECT_EQ(spark->mColor, c.sparkColor);
            }
        }
    }
}

TEST_F(ShotEnd, AShotEndsWithItsTextsScoresAndPopsItsPegs)
{
    StartLeaving();
    // An orange, then two blues: (100 + 10 + 10) × 3 = 360.
    Hit({3, 0, 1});
    ASSERT_EQ(mLogic->mShotScore, 360);
    ASSERT_TRUE(StepToState(Quib::LOGIC_POST_SHOT, 20));
    // With an orange hit the pops wait 50 ticks; the no-orange shots below wait 25.
    EXPECT_EQ(mLogic->mRemovePegDelay, 50);
    EXPECT_EQ(TextOf(mLogic->mPegScoreTextId), "120 x Pegs|");
    EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), "");

    // The step into post-post-shot credits the shot to the player's score, best shot and replay
    // score all at once.
    Step();
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
    EXPECT_EQ(mLogic->mScore[0], 360);
    EXPECT_EQ(mLogic->mGameStats[0].mBestShot, 360);
    EXPECT_EQ(mBoard->mReplayScore, 360);
    const Quib::FloatingText* total = Text(mLogic->mShotScoreTextId);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->mLifetime, 111) << "held 100 ticks, then 10 of flight, after the tick it has lived";
    EXPECT_GE(mBoard->mInterfaceMgr->mScoreUpdateDelay, 105) << "the panel's score waits for the text";

    // The total climbs with the pops.
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mPegsPopped == 1; }, 60));
    // After the first pop the total shows one peg's worth, 120 × 1; it reaches 360 with the third
    // pop.
    EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), "120");
    EXPECT_EQ(TextOf(mLogic->mPegScoreTextId), "120 x 1 Peg");
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mHitPegs.empty(); }, 20));
    EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), "360");
    EXPECT_EQ(TextOf(mLogic->mPegScoreTextId), "120 x 3 Pegs");
}

// Every peg the shot hit has popped and gone when the next turn begins,
// however long the queue and whatever the wait after the shot: a player's
// panels settle sooner than 30 pops, a duel's wait outlasts 21 only, and a
// duel shot without an orange peg starts its pops sooner.
TEST_F(ShotEnd, TheNextTurnBeginsOnceEveryPegOfTheShotHasPopped)
{
    struct Case {
        const char* name;
        bool duel;
        int pegs;
        bool orange;
    };
    const Case cases[] = {
        {"three pegs", false, 3, true},
        {"thirty pegs", false, 30, true},
        {"a duel shot of 25 pegs", true, 25, true},
        {"a duel shot without orange", true, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        Driver::LevelBuilder level;
        // Indices 0–15 and 16–31 are blue, and 32 and 33 are orange. Each case queues pegs − 1
        // blues, then orange 32 or one more blue.
        level.PegRow(60, 100, 16, 30).PegRow(60, 160, 16, 30).PegRow(300, 220, 2, 60, Quib::PEG_GOAL);
        StartShot(level, 300, 550, 0, 4);
        mLogic->mDuel = c.duel;
        // Player 1 is given the same balls as player 0, for the duel cases.
        mLogic->mBallsLeft[1] = kBallsLeft;
        for (int index = 0; index < c.pegs - 1; ++index)
            Hit({index});
        Hit({c.orange ? 32 : c.pegs - 1});
        ASSERT_TRUE(StepToState(Quib::LOGIC_POST_POST_SHOT, 100));
        ASSERT_TRUE(StepToState(Quib::LOGIC_PRE_SHOT, 1000));
        EXPECT_TRUE(mLogic->mHitPegs.empty());
        int lingering = 0;
        // A hit peg that is still visible or still collidable counts as lingering.
        for (const auto& peg : mLogic->mPegs)
            lingering += peg->mPegInfo->mHit && (peg->mVisible || peg->mCollidable);
        EXPECT_EQ(lingering, 0) << "hit pegs still on the field as the next turn begins";
    }
}

TEST_F(ShotEnd, ShotsWithoutAnOrangePegArePenalisedInADuelAndByAChallenge)
{
    struct Case {
        const char* name;
        bool duel;
        int32_t challengePenalty; // 0: none
        int32_t score;
        int32_t scoreAfter;
        const char* shown;
        int32_t sound;
    };
    // The scores pin the rounding: 1003 at +20% gives 1203 with the fraction dropped, and a duel
    // penalty from 0 leaves 0.
    const Case cases[] = {
        {"duel", true, 0, 990, 745, "-25%", Quib::SOUND_PENALTY_ID},
        {"challenge penalty", false, -50, 1000, 500, "-50%", Quib::SOUND_PENALTY_ID},
        {"challenge bonus", false, 20, 1003, 1203, "20%", Quib::SOUND_RAINBOW_ID},
        {"duel from nothing", true, 0, 0, 0, "-25%", Quib::SOUND_PENALTY_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        StartLeaving();
        mLogic->mDuel = c.duel;
        if (c.challengePenalty != 0)
            Challenge().mScorePenaltyForNoOrange = c.challengePenalty;
        mLogic->mScore[0] = c.score;
        Hit({0, 1});
        ASSERT_TRUE(StepToState(Quib::LOGIC_POST_SHOT, 20));
        EXPECT_EQ(TextOf(mLogic->mPegScoreTextId), "No Orange");
        EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), c.shown);
        // The percent text waits hidden, its tick below −100, until the next step applies the
        // penalty.
        EXPECT_LT(Text(mLogic->mShotScoreTextId)->mTick, -100) << "hidden until the penalty";
        EXPECT_EQ(mLogic->mRemovePegDelay, 25);

        Step();
        EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
        EXPECT_EQ(mLogic->mScore[0], c.scoreAfter);
        // The two blues' 40 points are not added: 1000 at −50% is exactly 500.
        EXPECT_EQ(mLogic->mShotScore, 0);
        EXPECT_EQ(Text(mLogic->mShotScoreTextId)->mTick, -29) << "shown 30 ticks after the penalty, one gone";
        bool queued = false;
        // The penalty or bonus sound goes into the delayed-sound queue rather than playing at
        // once.
        for (const auto& [due, desc] : mBoard->mSoundMgr->mDelayedSounds)
            queued |= desc.mSoundId == c.sound;
        EXPECT_TRUE(queued);
    }
}

TEST_F(ShotEnd, PrizeBonusesPayAtTheSeventyFifthTickOfTheirCounters)
{
    struct Case {
        const char* name;
        bool super;
        bool ultra;
        bool triple;
        std::vector<int32_t> scores; // after each payment
        const char* lastLine;
    };
    // With a shot of 220, super +25% gives 275, ultra +50% gives 330 and triple gives 660. Super
    // then triple gives 275, then 825.
    const Case cases[] = {
        {"super", true, false, false, {275}, "Super shot! +25%"},
        {"ultra", true, true, false, {330}, "Ultra shot! +50%"},
        {"triple", false, false, true, {660}, "Score Tripled!"},
        {"super, then triple", true, false, true, {275, 825}, "Score Tripled!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        StartLeaving();
        Hit({3, 0});
        ASSERT_EQ(mLogic->mShotScore, 220);
        mLogic->mSuperShot = c.super;
        mLogic->mUltraShot = c.ultra;
        mLogic->mTripleScoreActive = c.triple;
        ASSERT_TRUE(StepToState(Quib::LOGIC_POST_SHOT, 20));

        std::vector<int32_t> scores;
        std::vector<int32_t> counters;
        for (int update = 0; update < 300 && mLogic->mState == Quib::LOGIC_POST_SHOT; ++update) {
            const int32_t before = mLogic->mShotScore;
            Step();
            if (mLogic->mShotScore != before) {
                scores.push_back(mLogic->mShotScore);
                // While the super counter runs (1 to 124) a payment is put down to it, otherwise
                // to the triple counter. Each counter must read 75 when it pays.
                const bool superRuns = mLogic->mSuperShotTick >= 1 && mLogic->mSuperShotTick < 125;
                counters.push_back(superRuns ? mLogic->mSuperShotTick : mLogic->mTripleScoreTick);
            }
        }
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(counters, std::vector<int32_t>(c.scores.size(), 75));
        EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
        EXPECT_EQ(mLogic->mScore[0], c.scores.back());
        EXPECT_EQ(TextOf(mLogic->mPegScoreTextId), c.lastLine);
        EXPECT_EQ(TextOf(mLogic->mShotScoreTextId), std::to_string(c.scores.back()));
    }
}

TEST_F(ShotEnd, ShotExtenderGivesTheTurnBackOutsideFeverOnly)
{
    struct Case {
        const char* name;
        bool fever;
        int32_t ballsLeft;
        Quib::LogicState state;
        int32_t ballsAfter;
    };
    // Outside fever the extender hands the turn back and adds a ball only on the last one: 0
    // becomes 1 and 3 stays 3. In fever the shot ends as usual.
    const Case cases[] = {
        {"balls left", false, 3, Quib::LOGIC_WAIT_INTERFACE, 3},
        {"last ball", false, 0, Quib::LOGIC_WAIT_INTERFACE, 1},
        {"fever", true, 3, Quib::LOGIC_POST_SHOT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBoard();
        StartLeaving();
        Hit({3, 0});
        mLogic->mShotExtender = true;
        mLogic->mFever = c.fever;
        mLogic->mBallsLeft[0] = c.ballsLeft;
        ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState != Quib::LOGIC_SHOT; }, 20));
        EXPECT_EQ(mLogic->mState, c.state);
        EXPECT_EQ(mLogic->mBallsLeft[0], c.ballsAfter);
        if (c.fever)
            continue;
        EXPECT_EQ(mLogic->mShotScore, 220) << "the points wait for the extended turn";
        EXPECT_EQ(mLogic->mScore[0], 0);
        EXPECT_EQ(mLogic->mCornerText, "ShotExtender");
        EXPECT_FALSE(mLogic->mShotExtender);
        const Quib::FloatingText* text = FindText("Shot Extender!");
        ASSERT_NE(text, nullptr);
        EXPECT_GT(text->mBlink, 100);
    }
}

TEST_F(ShotEnd, TheCoinGivesAFreeBallByTheShotsNumberOrBeforeTheTipWasSeen)
{
    struct Case {
        const char* name;
        bool tipSeen;
        bool duel;
        int32_t ballsLeft;
        int32_t rand2;
        bool free;
    };
    // Edges of the roll: on the last ball 180 wins and 81 loses; with balls left 60 wins and 261
    // loses. Before the tip is seen the coin is free, except in a duel.
    const Case cases[] = {
        {"last ball, 80", true, false, 0, 180, true},
        {"last ball, 81", true, false, 0, 81, false},
        {"balls left, 60", true, false, 3, 60, true},
        {"balls left, 61", true, false, 3, 261, false},
        {"tip not seen", false, false, 3, 99, true},
        {"tip not seen in a duel", false, true, 3, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the coin tip's bit marks the tip as seen.
        mGame.mProfile->mTipsShown = c.tipSeen ? 1u << kCoinTip : 0;
        mLogic->mDuel = c.duel;
        mLogic->mBallsLeft[0] = c.ballsLeft;
        mLogic->mShotRand2 = c.rand2;
        EXPECT_EQ(mLogic->GetTotalMissIsFreeBall(), c.free);
    }
    // The profile belongs to the suite-wide game and outlives each board, so its tips are cleared
    // for the other tests.
    mGame.mProfile->mTipsShown = 0;
    mLogic->mIsComputer[0] = true;
    EXPECT_FALSE(mLogic->GetTotalMissIsFreeBall()) << "a computer player is never told about the coin";
}

TEST_F(ShotEnd, ATotalMissFlipsTheCoinAndItsLandingSettlesTheBall)
{
    for (const bool free : {true, false}) {
        SCOPED_TRACE(free ? "heads" : "tails");
        NewBoard();
        mGame.mProfile->mTipsShown = 1u << kCoinTip;
        StartLeaving();
        // With balls left, 60 lands heads and 61 tails, as in the table above.
        mLogic->mShotRand2 = free ? 60 : 61;
        ASSERT_TRUE(StepToState(Quib::LOGIC_TOTAL_MISS, 20));
        EXPECT_TRUE(mLogic->mCoinFlipThisShot);
        EXPECT_TRUE(Played(Quib::SOUND_COINSPIN_ID));
        const Quib::Effect* coin = mBoard->mEffectMgr->GetEffectByType(Quib::EFFECT_COIN_FLIP);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->mColor != 0, free) << "the coin shows the outcome it lands on";

        int spin = 0;
        ASSERT_TRUE(mGame.StepUntil(
            [&] {
                ++spin;
                return mLogic->mState != Quib::LOGIC_TOTAL_MISS;
            },
            400));
        EXPECT_GT(spin, 90) << "the coin spun first";
        EXPECT_EQ(Played(Quib::SOUND_FREEBALL_ID), free);
        EXPECT_EQ(Played(Quib::SOUND_COINSPIN_NO_ID), !free);
        // Heads adds one ball to kBallsLeft and goes straight to post-post-shot.
        EXPECT_EQ(mLogic->mBallsLeft[0], free ? kBallsLeft + 1 : kBallsLeft);
        if (free) {
            EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
        }
    }
    mGame.mProfile->mTipsShown = 0;
}

} // namespace

} // namespace ShotEndTest
