// Peg hits and the score: peg values, the multiplier of the orange pegs
// left, the shot score, its free-ball thresholds and the players' scores.
#include <list>
#include <vector>
#include <string>

#include "ShotTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Hole.h"

namespace RulesTest {

namespace {

using Quib::LogicMgr;
using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_SCORE;

// Fixture for the scoring tests. Each level it builds puts its orange pegs first in object order,
// so Peg(i) for i below mOrange is orange, and the blue and purple pegs come right after them.
class Scoring : public ShotFixture {
protected:
    // count orange pegs in a row, then a blue and a purple peg.
    void StartWithOrange(int count)
    {
        Driver::LevelBuilder level;
        level.PegRow(30, 400, count, 20, PEG_GOAL).Peg(100, 200, PEG_NORMAL).Peg(300, 200, PEG_SCORE);
        StartShot(level);
        // The fever stage is set from the starting orange count in the same way CalcFeverLevel
        // gives it, so a hit's change of stage is measured from this level's count. With 16
        // oranges the stage starts at 2.
        mLogic->mFeverLevel = mLogic->CalcFeverLevel(count);
        mOrange = count;
    }
    Quib::PhysObj* Blue() { return Peg(mOrange); }
    Quib::PhysObj* Purple() { return Peg(mOrange + 1); }

    // Works like Played but also checks the pitch. Floats are compared exactly, which holds for
    // the whole-number pitches the tables use.
    bool PlayedAt(int32_t sound, float pitch) const
    {
        for (const auto& [desc, tick] : mBoard->mSoundMgr->mLastPlayed)
            if (desc.mSoundId == sound && desc.mPitch == pitch)
                return true;
        return false;
    }

    int mOrange = 0;
};

TEST_F(Scoring, TheShotScoresItsPegsTimesTheSumOfTheirValues)
{
    // With twenty oranges left the multiplier is x1, so the values are the bare ones: blue 10,
    // orange 100, purple 500. Shot score is pegs hit × value sum: 1 × 10 = 10, then 2 × 110 = 220,
    // then 3 × 610 = 1830.
    StartWithOrange(20);

    HitAt(Blue());
    EXPECT_EQ(mLogic->mShotScore, 10);
    HitAt(Peg(0));
    EXPECT_EQ(mLogic->mShotScore, 220);
    HitAt(Purple());
    EXPECT_EQ(mLogic->mShotScore, 1830);

    EXPECT_EQ(mLogic->mScoreMult, 1);
    EXPECT_EQ(mLogic->mShotPegValueSum, 610);
    EXPECT_EQ(mLogic->mShotPegsHit, 3);
    const std::list<Quib::SmartPtr<Quib::PhysObj>> hitOrder = {Blue(), Peg(0), Purple()};
    EXPECT_EQ(mLogic->mHitPegs, hitOrder);
    for (const auto& peg : hitOrder) {
        EXPECT_TRUE(peg->mPegInfo->mHit);
        EXPECT_EQ(mLogic->mOtherPegs.count(peg) + mLogic->mGoalPegs.count(peg), 0u);
    }
    // One of the twenty orange pegs was hit, so it has left the goal set.
    EXPECT_EQ(mLogic->mGoalPegs.size(), 19u);
    EXPECT_TRUE(mLogic->mHitGoalThisShot);
    EXPECT_EQ(mLogic->mGoalPegsHitThisShot, 1);
    ASSERT_EQ(mLogic->mPegHits.size(), 3u);
    EXPECT_EQ(mLogic->mPegHits[2].mPegType, PEG_SCORE);
    EXPECT_EQ(mLogic->mPegHits[2].mX, 300);
    EXPECT_EQ(mLogic->mShotTicks, 0);
    EXPECT_EQ(mLogic->mScore[0], 0) << "the shot is scored when it ends";

    // Each peg shows its value below its centre; the purple one boasts.
    Quib::FloatingText* purpleText = FindText("500");
    ASSERT_TRUE(purpleText);
    EXPECT_EQ(purpleText->mId, mLogic->mPegScoreTextId);
    EXPECT_EQ(purpleText->mY, 200 + Driver::LevelBuilder::kPegRadius);
    ASSERT_TRUE(FindText("Point Boost!"));
    EXPECT_EQ(FindText("Point Boost!")->mTick, -35);
    EXPECT_TRUE(Played(Quib::SOUND_POINTBOOST));
}

TEST_F(Scoring, APurplePegOnceNoOrangeIsLeftCountsAsOrangeAtTheTopMultiplier)
{
    // Without orange left, 10000 is the orange value 100 at x100. In clear mode, 5000 is the
    // purple value 500 at x10.
    for (const bool clearMode : {false, true}) {
        SCOPED_TRACE(clearMode);
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(100, 200, PEG_NORMAL).Peg(300, 200, PEG_SCORE);
        StartShot(level);
        mLogic->mClearMode = clearMode;

        HitAt(Peg(1));
        EXPECT_EQ(mLogic->mScoreMult, clearMode ? 10 : 100);
        EXPECT_EQ(mLogic->mShotScore, clearMode ? 5000 : 10000);
    }
}

TEST_F(Scoring, AHitOnAHitPegChangesNothing)
{
    StartWithOrange(20);
    // Peg(0) and the blue peg are hit once each. The counter snapshot taken next must then survive
    // repeated touches of Peg(0).
    HitAt(Peg(0));
    HitAt(Blue());
    const auto counters = [this] {
        return std::vector<int64_t>{mLogic->mShotScore,         mLogic->mShotPegsHit,     mLogic->mShotPegValueSum,
                                    int64_t(mLogic->mHitPegs.size()), int64_t(mLogic->mPegHits.size()),
                                    mLogic->mGoalPegsHitThisShot, int64_t(mLogic->mGoalPegs.size()),
                                    int64_t(mLogic->mOtherPegs.size()), mLogic->mPegScoreTextId};
    };
    const std::vector<int64_t> before = counters();

    // Touching it again keeps the ball from counting as resting only while
    // its hit is recent (its hit counter starts at 1).
    for (const int32_t hitTicks : {21, 20}) {
        SCOPED_TRACE(hitTicks);
        // A hit counter of 21 is past the recent window and 20 is at its edge. Only at 20 or less
        // does the touch reset the ball's stuck count from 30 to 0.
        Peg(0)->mPegInfo->mHitTicks = hitTicks;
        mBall->mStuckCount = 30;
        HitAt(Peg(0));
        EXPECT_EQ(mBall->mStuckCount, hitTicks <= 20 ? 0 : 30);
        EXPECT_EQ(counters(), before);
    }
    // Three touches in all: the first hit and the two loop touches, each crumbling the peg once
    // more.
    EXPECT_EQ(Peg(0)->mPegInfo->mCrumbleCnt, 3) << "every touch crumbles";
}

TEST_F(Scoring, TheMultiplierIsTheOneBeforeThePegGoesAndThePanelsBlinkTheNext)
{
    StartWithOrange(16);
    Quib::InterfaceMgr& panels = *mBoard->mInterfaceMgr;

    HitAt(Peg(0)); // 16 left before: x1; 15 after: x2
    EXPECT_EQ(mLogic->mScoreMult, 1);
    EXPECT_TRUE(FindText("100"));
    EXPECT_EQ(panels.mFeverMultBlink, 1);
    EXPECT_EQ(mLogic->mFeverLevel, 3);

    panels.mFeverMultBlink = 0;
    HitAt(Peg(1)); // 15 before: x2; 14 after: still x2
    EXPECT_EQ(mLogic->mScoreMult, 2);
    EXPECT_TRUE(FindText("200"));
    EXPECT_EQ(panels.mFeverMultBlink, 0);
    // The sum holds the multiplied values: 100 at x1 plus 100 at x2 makes 300, and two pegs give 2
    // × 300 = 600.
    EXPECT_EQ(mLogic->mShotPegValueSum, 300);
    EXPECT_EQ(mLogic->mShotScore, 600);
}

TEST_F(Scoring, MultiplierAndFeverStageAtTheirBounds)
{
    struct Case {
        int32_t mGoalPegsLeft;
        int32_t mMult;
        int32_t mStage;
    };
    // Multiplier bands by oranges left: 16 and more give x1, 15–11 give x2, 10–7 give x3, 6–4 give
    // x5, 3–1 give x10, and none gives x100. Fever stage: 21 gives 1, 20–16 give 2, then stages 3
    // to 6 follow the multiplier bands, with 0 still at 6.
    const Case cases[] = {{16, 1, 2}, {15, 2, 3}, {11, 2, 3}, {10, 3, 4}, {7, 3, 4},  {6, 5, 5},
                          {4, 5, 5},  {3, 10, 6}, {1, 10, 6}, {0, 100, 6}, {21, 1, 1}, {20, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGoalPegsLeft);
        mLogic->mClearMode = false;
        EXPECT_EQ(mLogic->CalcScoreMult(c.mGoalPegsLeft), c.mMult);
        EXPECT_EQ(mLogic->CalcFeverLevel(c.mGoalPegsLeft), c.mStage);
    }
    // Clear mode holds the top band at x10, whether no orange or one orange is left.
    mLogic->mClearMode = true;
    EXPECT_EQ(mLogic->CalcScoreMult(0), 10);
    EXPECT_EQ(mLogic->CalcScoreMult(1), 10);
}

TEST_F(Scoring, TheHitSoundRisesWithTheHitsAndChangesWithTheShotScore)
{
    struct Case {
        int32_t mScoreBefore;
        int32_t mHitsBefore;
        int32_t mSound;
        float mPitch;
    };
    // The score after the hit is before + 10 + 10 × hits before. That makes 24410 and 74640, which
    // stay under the marks, and 25010 and 75000, which reach them. The 25000 and 75000 marks
    // switch to the second and third sound. The pitch rises with the hits before: −11 at none, −8
    // at three, 17 at forty.
    const Case cases[] = {
        {0, 0, Quib::SOUND_PEGHIT, -11},      {24000, 40, Quib::SOUND_PEGHIT, 17},
        {24600, 40, Quib::SOUND_PEGHIT2, 17}, {74600, 3, Quib::SOUND_PEGHIT2, -8},
        {74990, 0, Quib::SOUND_PEGHIT3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mScoreBefore);
        NewBoard();
        StartWithOrange(20);
        mLogic->mShotScore = c.mScoreBefore;
        mLogic->mShotPegsHit = c.mHitsBefore;
        HitAt(Blue()); // adds 10 + 10 x the hits before
        EXPECT_TRUE(PlayedAt(c.mSound, c.mPitch));
    }
}

TEST_F(Scoring, ScoreThresholdsGiveFreeBalls)
{
    struct Case {
        const char* mName;
        bool mDuel;
        bool mCleared;
        bool mNoFreeballs;
        int32_t mBallsGiven;
        bool mSounds;
        int32_t mMegaShots;
    };
    // Reaching 25000, 75000 and 125000 gives one ball each, three in all with their sounds. A
    // cleared level or a challenge without free balls gives none. A duel gives no balls but shows
    // one mega-shot text per mark.
    const Case cases[] = {
        {"single", false, false, false, 3, true, 0},   {"level cleared", false, true, false, 0, false, 0},
        {"no free balls", false, false, true, 0, false, 0}, {"duel", true, false, false, 0, true, 3},
        {"duel, no free balls", true, false, true, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(100, 200, c.mCleared ? PEG_NORMAL : PEG_GOAL);
        StartShot(level);
        mLogic->mDuel = c.mDuel;
        Challenge().mNoFreeballs = c.mNoFreeballs;

        // 24999 is one short of the first mark, so the balls stay at five.
        mLogic->IncShotScore(24999);
        EXPECT_EQ(mLogic->mBallsLeft[0], 5);
        EXPECT_FALSE(mLogic->mScoreFreeBallThisShot);
        mLogic->IncShotScore(1); // 25,000
        mLogic->IncShotScore(100000); // 75,000 and 125,000 in one step

        EXPECT_EQ(mLogic->mShotScore, 125000);
        EXPECT_EQ(mLogic->mBallsLeft[0], 5 + c.mBallsGiven);
        EXPECT_EQ(Played(Quib::SOUND_EXTRABALL), c.mSounds);
        EXPECT_EQ(Played(Quib::SOUND_EXTRABALL2), c.mSounds);
        EXPECT_EQ(Played(Quib::SOUND_EXTRABALL3), c.mSounds);
        for (int32_t count : mLogic->mGameStats[0].mScoreFreeBalls)
            EXPECT_EQ(count, c.mSounds ? 1 : 0);
        EXPECT_EQ(mLogic->mScoreFreeBallThisShot, c.mSounds);
        EXPECT_EQ(Count(Quib::STYLE_MEGASHOT), c.mMegaShots);
        // The shot meter blinks once unless the level has no orange peg left to count.
        EXPECT_EQ(mBoard->mInterfaceMgr->mShotMeterBlink, c.mCleared ? 0 : 1);
    }
}

TEST_F(Scoring, TheScoreNeverFallsBelowZero)
{
    struct Case {
        int32_t mPlayer;
        int32_t mScore;
        int32_t mPoints;
        int32_t mResult;
        int32_t mRunningScore;
    };
    // IncScore clamps a player's score at zero, so 100 − 250 gives 0. The board's replay score
    // takes the raw points, and only for player 0; player 1's cases leave it at 0.
    const Case cases[] = {{0, 1000, 250, 1250, 250}, {0, 1000, -250, 750, -250}, {0, 100, -250, 0, -250},
                          {1, 100, -250, 0, 0},      {1, 0, 40, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mPlayer << " " << c.mScore << " " << c.mPoints);
        NewBoard();
        mLogic->mCurPlayer = c.mPlayer;
        mLogic->mScore[c.mPlayer] = c.mScore;
        mLogic->IncScore(c.mPoints, true);
        EXPECT_EQ(mLogic->mScore[c.mPlayer], c.mResult);
        EXPECT_EQ(mBoard->mReplayScore, c.mRunningScore);
        EXPECT_EQ(mBoard->mInterfaceMgr->mShownScore[c.mPlayer], c.mResult) << "settled";
    }
}

TEST_F(Scoring, TheLastOrangePegClearsTheLevelAndRaisesTheFeverHoles)
{
    Driver::LevelBuilder level;
    Quib::Hole* feverHole = new Quib::Hole();
    feverHole->mId = "fever";
    feverHole->mScore = 2500;
    // Peg(0) is the only orange and Peg(1) is blue. The hole carries the id that the loop below
    // finds it by.
    level.Peg(100, 200, PEG_GOAL).Peg(300, 200, PEG_NORMAL).AddBase(feverHole);
    StartShot(level);

    // Hitting the blue first makes the orange the last, clearing hit.
    HitAt(Peg(1));
    EXPECT_FALSE(mLogic->mAllPegsCleared);
    HitAt(Peg(0));
    EXPECT_TRUE(mLogic->mAllPegsCleared);
    // Both at x10, the multiplier of one orange peg left.
    EXPECT_EQ(mLogic->mShotScore, 2 * (100 + 1000));
    EXPECT_EQ(mBoard->mInterfaceMgr->mFeverMultBlink, 0) << "the top multiplier does not blink";
    EXPECT_EQ(Count(Quib::STYLE_COOLCLEAR), 1);
    // The clearing hit sends eight sparkles flying; the fever holes pay the most.
    std::vector<Quib::Effect*> sparkles;
    mBoard->mEffectMgr->GetEffectsByType(sparkles, Quib::EFFECT_SPARKLE_FEVER);
    ASSERT_EQ(sparkles.size(), 8u);
    EXPECT_GT(sparkles[0]->mVX, 0);
    EXPECT_EQ(sparkles[0]->mLife, 1000);
    // The fever hole's score is raised from the 2500 the level gave it.
    for (const auto& obj : mBoard->mObjects) {
        if (obj->mId == "fever") {
            EXPECT_EQ(static_cast<Quib::Hole*>(obj.Get())->mScore, 100000);
        }
    }
    // Five balls were left when the level was cleared.
    EXPECT_EQ(mLogic->mLevelStats.mBallsLeftAt[0], 5u);
}

} // namespace

} // namespace RulesTest
