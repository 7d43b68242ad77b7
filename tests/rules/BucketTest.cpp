// The free-ball bucket: which style shot a catch earns (or the plain free
// ball), the lucky window, the streak of skilled catches, duels and
// challenges without free balls.
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "ShotTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Hole.h"

namespace RulesTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::StyleShot;

// The bucket's fixed position, where StartAtBucket places it.
constexpr float kBucketX = 325;
constexpr float kBucketY = 540;
// Marks the plain "Free Ball!" outcome in the case tables; it is not a StyleShot value.
constexpr int32_t kPlain = -1;

class Bucket : public ShotFixture {
protected:
    // Five blue pegs to hit and ten orange ones that keep the level going.
    void StartAtBucket()
    {
        Driver::LevelBuilder level;
        // Only the first ball's blue hits are used by the tests; the orange row keeps the level
        // from ending when blues are hit.
        level.Bucket(kBucketX, kBucketY).PegRow(100, 200, 5, 100, PEG_NORMAL).PegRow(30, 400, 10, 20, PEG_GOAL);
        StartShot(level);
        Advance(200);
        mBucket = static_cast<Quib::Hole*>(mBoard->GetBucket());
        ASSERT_TRUE(mBucket);
    }
    // Blue pegs hit by the first ball, ticks apart.
    void HitBlue(int count, int32_t ticksApart = 30)
    {
        // The first peg is hit at once and each later one after ticksApart ticks, so HitBlue(2,
        // 19) hits Peg(0), advances 19 ticks, then hits Peg(1).
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                Advance(ticksApart);
            HitAt(Peg(i));
        }
    }
    void Catch(Quib::Ball* ball) { Touch(ball, mBucket); }
    void Catch() { Catch(mBall); }

    // Sums the counts of every style shot kind, so it is 0 when only a plain free ball was earned.
    int32_t StyleShotsScored() const
    {
        return std::accumulate(mLogic->mStyleShotCounts.begin(), mLogic->mStyleShotCounts.end(), 0);
    }
    bool OnBoard(Quib::Ball* ball) const
    {
        return std::find(mBoard->mBalls.begin(), mBoard->mBalls.end(), ball) != mBoard->mBalls.end();
    }

    Quib::Hole* mBucket = nullptr;
};

// The table fixes the priority among catch rewards. Three pegs with a hat beat the frenzy, and the
// frenzy beats the lucky bounce. A skill shot needs one peg, or two hits at most 19 ticks apart
// caught within 49 ticks. The tenth skilled catch outranks the hat.
TEST_F(Bucket, ACatchEarnsTheFirstStyleShotThatAppliesOrAPlainFreeBall)
{
    struct Case {
        const char* mName;
        std::function<void()> mSetUp;
        int32_t mKind; // kPlain: "Free Ball!"
    };
    const Case cases[] = {
        {"nothing hit", [] {}, kPlain},
        {"three pegs", [this] { HitBlue(3); }, kPlain},
        {"hat trick",
         [this] {
             HitBlue(3);
             mBall->mHasHat = true;
         },
         Quib::STYLE_HATTRICK},
        {"hat without pegs", [this] { mBall->mHasHat = true; }, kPlain},
        {"hat before frenzy",
         [this] {
             HitBlue(3);
             mBall->mHasHat = true;
             mLogic->mFreeBallThisShot = true;
         },
         Quib::STYLE_HATTRICK},
        {"hot stuff",
         [this] {
             mBall->mBrokeCover = true;
             mLogic->mPowerupCharges[Quib::POWERUP_FIREBALL][0] = 1;
         },
         Quib::STYLE_HOTSTUFF},
        {"burned cover without fireball turns", [this] { mBall->mBrokeCover = true; }, kPlain},
        {"frenzy before lucky bounce",
         [this] {
             HitBlue(3);
             mLogic->mFreeBallThisShot = true;
             // A rim touch 200 ticks back is well past the 150-tick lucky window tested below.
             mBall->mBucketTick = mLogic->mStateTick - 200;
         },
         Quib::STYLE_FREEBALLFRENZY},
        {"lucky bounce",
         [this] {
             HitBlue(3);
             mBall->mBucketTick = mLogic->mStateTick - 200;
         },
         Quib::STYLE_LUCKYBOUNCE},
        {"lucky bounce needs pegs", [this] { mBall->mBucketTick = mLogic->mStateTick - 200; }, kPlain},
        {"skill shot", [this] { HitBlue(1); }, Quib::STYLE_SKILLSHOT},
        {"two quick hits", [this] { HitBlue(2, 19), Advance(49); }, Quib::STYLE_SKILLSHOT},
        {"two hits too far apart", [this] { HitBlue(2, 20); }, kPlain},
        {"two quick hits too long ago", [this] { HitBlue(2, 19), Advance(50); }, kPlain},
        {"fifth skilled catch",
         [this] {
             // A streak of -4 before a skilled catch yields the fifth-catch reward; -9 yields the
             // tenth.
             mLogic->mBucketStreak = -4;
             HitBlue(1);
         },
         Quib::STYLE_MADSKILLS},
        {"tenth skilled catch beats the hat",
         [this] {
             mLogic->mBucketStreak = -9;
             HitBlue(1);
             mBall->mHasHat = true;
         },
         Quib::STYLE_CRAZYMADSKILLS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartAtBucket();
        c.mSetUp();
        Quib::Ball* ball = mBall;

        Catch();
        if (c.mKind == kPlain) {
            EXPECT_EQ(StyleShotsScored(), 0);
            Quib::FloatingText* text = FindText("Free Ball!");
            ASSERT_TRUE(text);
            EXPECT_EQ(text->mId, mLogic->mFreeBallTextId);
            EXPECT_EQ(text->mRefObj.Get(), mBucket);
            EXPECT_EQ(text->mLayer, -1);
            EXPECT_EQ(text->mLifetime, 100);
            EXPECT_TRUE(Played(Quib::SOUND_FREEBALL));
        } else {
            EXPECT_EQ(StyleShotsScored(), 1);
            EXPECT_EQ(Count(StyleShot(c.mKind)), 1);
            EXPECT_FALSE(FindText("Free Ball!"));
        }
        // Shots start with 5 balls, so the free ball brings the count to 6.
        EXPECT_EQ(mLogic->mBallsLeft[0], 6);
        EXPECT_TRUE(mLogic->mFreeBallThisShot);
        EXPECT_EQ(mLogic->mGameStats[0].mBucketFreeBalls, 1);
        EXPECT_FALSE(OnBoard(ball));
        // The ball tracker jumps to 40 units above the bucket.
        EXPECT_EQ(mLogic->mBallTrackX, mBucket->GetXPos());
        EXPECT_EQ(mLogic->mBallTrackY, mBucket->GetYPos() - 40);
    }
}

// A catch is lucky only when more ticks than the window have passed since the rim. The window is
// 150 ticks plainly and 50 after one rim bounce. A ball that climbed to y 434 or higher gets 60,
// and two bounces from y 400 get 20. At y 435 even 61 ticks are not lucky.
TEST_F(Bucket, TheLuckyWindowIsShorterAfterARimBounceAndAHighBall)
{
    struct Case {
        int32_t mRimBounces;
        int32_t mHighestY;
        int32_t mTicksSinceRim;
        bool mLucky;
    };
    const Case cases[] = {{0, 10000, 151, true}, {0, 10000, 150, false}, {1, 10000, 51, true}, {1, 10000, 50, false},
                          {0, 434, 61, true},    {0, 434, 60, false},    {0, 435, 61, false}, {2, 400, 21, true},
                          {2, 400, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mRimBounces << " " << c.mHighestY << " " << c.mTicksSinceRim);
        NewBoard();
        StartAtBucket();
        HitBlue(3);
        mBall->mBucketCount = c.mRimBounces;
        mBall->mMinY = c.mHighestY;
        mBall->mBucketTick = mLogic->mStateTick - c.mTicksSinceRim;
        Catch();
        EXPECT_EQ(Count(Quib::STYLE_LUCKYBOUNCE), c.mLucky ? 1 : 0);
    }
}

// Only the first ball's catches touch the streak. The table lists each expected value: -3 becomes
// 4 after a skilled catch, 6 becomes 7 after three pegs, and nothing hit leaves it at -3.
TEST_F(Bucket, TheStreakGoesOnWithTheFirstBallsHitsOnly)
{
    struct Case {
        const char* mName;
        int32_t mStreakBefore;
        bool mSecondBall;
        int mHits;
        int32_t mStreakAfter;
    };
    const Case cases[] = {
        {"skilled after a skilled turn", -3, false, 1, 4},
        {"pegs hit, not skilled", 6, false, 3, 7},
        {"nothing hit", -3, false, 0, -3},
        {"a second ball's skill", -3, true, 1, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartAtBucket();
        mLogic->mBucketStreak = c.mStreakBefore;
        Quib::Ball* catcher = mBall;
        if (c.mSecondBall) {
            // Hits are made with Touch on the second ball, so they belong to ball index 1 and not
            // to the first ball.
            catcher = Driver::AddBall(*mBoard, 300, 300, 0, 1);
            ASSERT_EQ(catcher->mBallIndex, 1);
            for (int i = 0; i < c.mHits; ++i)
                Touch(catcher, Peg(i));
        } else {
            HitBlue(c.mHits);
        }
        Catch(catcher);
        EXPECT_EQ(mLogic->mBucketStreak, c.mStreakAfter);
        EXPECT_EQ(Count(Quib::STYLE_SKILLSHOT), c.mHits == 1 && !c.mSecondBall ? 1 : 0);
    }
}

// In a duel or a challenge without free balls, the catch gives no ball back. The table fixes which
// style shots, catch texts and free-ball counts still appear.
TEST_F(Bucket, DuelsAndChallengesWithoutFreeBalls)
{
    struct Case {
        const char* mName;
        bool mDuel;
        bool mNoFreeballs;
        int mHits;
        std::vector<StyleShot> mShots;
        const char* mText; // empty: none
        bool mFreeBall;    // counted as a free ball of the shot
    };
    const Case cases[] = {
        {"duel, total miss", true, false, 0, {}, "Total Miss", false},
        {"duel, one peg", true, false, 1, {Quib::STYLE_SKILLSHOT, Quib::STYLE_DUELSHOT}, "", true},
        {"duel, three pegs", true, false, 3, {Quib::STYLE_DUELSHOT}, "Free Ball!", true},
        {"no free balls, one peg", false, true, 1, {Quib::STYLE_SKILLSHOT}, "", false},
        {"no free balls, nothing hit", false, true, 0, {}, "", false},
        {"duel without free balls, nothing hit", true, true, 0, {Quib::STYLE_DUELSHOT}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartAtBucket();
        mLogic->mDuel = c.mDuel;
        Challenge().mNoFreeballs = c.mNoFreeballs;
        HitBlue(c.mHits);
        Quib::Ball* ball = mBall;

        Catch();
        EXPECT_EQ(mLogic->mBallsLeft[0], 5) << "no ball is given";
        EXPECT_FALSE(OnBoard(ball));
        EXPECT_EQ(StyleShotsScored(), int32_t(c.mShots.size()));
        for (StyleShot kind : c.mShots)
            EXPECT_EQ(Count(kind), 1) << kind;
        std::vector<std::string> catchTexts;
        for (const char* line : {"Total Miss", "Free Ball!"})
            if (FindText(line))
                catchTexts.push_back(line);
        // An empty mText means neither catch text may appear.
        EXPECT_EQ(catchTexts, *c.mText ? std::vector<std::string>{c.mText} : std::vector<std::string>{});
        EXPECT_EQ(mLogic->mFreeBallThisShot, c.mFreeBall);
        EXPECT_EQ(mLogic->mGameStats[0].mBucketFreeBalls, c.mFreeBall ? 1 : 0);
    }
    // The total miss shows above the bucket and stays where it is.
    NewBoard();
    StartAtBucket();
    mLogic->mDuel = true;
    Catch();
    Quib::FloatingText* miss = FindText("Total Miss");
    ASSERT_TRUE(miss);
    EXPECT_EQ(miss->mLines.size(), 2u);
    EXPECT_EQ(miss->mY, mBucket->GetYPos() - 20);
    EXPECT_FALSE(miss->mRefObj);
}

TEST_F(Bucket, ThePyramidsShotsComeWithTheCatch)
{
    struct Case {
        const char* mName;
        bool mThroughPyramid;
        bool mPyramidTurns;
        int mHits;
        StyleShot mShot;
    };
    const Case cases[] = {
        {"through the pyramid", true, true, 0, Quib::STYLE_PYRAMIDSHOT},
        {"pyramid turns and pegs", false, true, 3, Quib::STYLE_PYRAMIDEYESHOT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        StartAtBucket();
        mBall->mHitBumperHole = c.mThroughPyramid;
        // Two pyramid charges stand for pyramid turns left; zero for none.
        mLogic->mPowerupCharges[Quib::POWERUP_PYRAMID][0] = c.mPyramidTurns ? 2 : 0;
        HitBlue(c.mHits);
        Catch();
        EXPECT_EQ(StyleShotsScored(), 1);
        EXPECT_EQ(Count(c.mShot), 1);
        EXPECT_TRUE(FindText("Free Ball!")) << "the catch itself is plain";
    }
}

// The first catch starts the glow at update count -10; the second restarts it at 0. The second
// catch also earns the frenzy, brings the count to 7 balls, and adds a second bucket free ball to
// the stats.
TEST_F(Bucket, ASecondCatchRestartsTheGlowAtOnce)
{
    StartAtBucket();
    Quib::Ball* second = Driver::AddBall(*mBoard, 300, 300, 0, 1);
    Catch();
    std::vector<Quib::Effect*> glows;
    mBoard->mEffectMgr->GetEffectsByType(glows, Quib::EFFECT_CATCHER_GLOW);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->mUpdateCnt, -10);

    Catch(second);
    glows.clear();
    mBoard->mEffectMgr->GetEffectsByType(glows, Quib::EFFECT_CATCHER_GLOW);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->mUpdateCnt, 0);
    EXPECT_EQ(Count(Quib::STYLE_FREEBALLFRENZY), 1);
    EXPECT_EQ(mLogic->mBallsLeft[0], 7);
    EXPECT_EQ(mLogic->mGameStats[0].mBucketFreeBalls, 2);
}

} // namespace

} // namespace RulesTest
