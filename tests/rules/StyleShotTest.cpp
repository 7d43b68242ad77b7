// Style shots: the long shots of the first hits, the wall shot, Orange
// Attack, the flipper and slide shots, the challenge's requirements, the
// stacking of shots at one spot and the texts of their points.
#include <string>
#include <vector>

#include "ShotTestSupport.h"
#include "game/playfield/Brick.h"
#include "game/playfield/Line.h"

namespace RulesTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_SCORE;
using Quib::StyleShot;

// Each board of the suite ends with ten orange filler pegs placed after the tested ones, so the
// tested pegs keep indices from 0 and the fillers take the last ten places in the rules' peg list.
class StyleShots : public ShotFixture {
protected:
    // Ten orange pegs far below the tested ones keep the level from ending.
    void StartWith(Driver::LevelBuilder& level)
    {
        // Added before StartShot so the row is loaded with the level, behind whatever pegs the
        // test already put in the builder.
        level.PegRow(30, 520, 10, 20, PEG_GOAL);
        StartShot(level);
    }
    // The fillers are the last ten entries of mPegs. With three tested pegs, for example,
    // Filler(0) is Peg(3); index must stay within 0 to 9.
    Quib::PhysObj* Filler(int index) { return Peg(int(mLogic->mPegs.size()) - 10 + index); }
};

// The cases bracket the distances: 199 gives nothing, 201 and 450 give a Long Shot, 451 an Extra
// Long Shot. A blue second peg at 500 gives nothing, so both first hits must be coloured.
TEST_F(StyleShots, TwoColouredFirstHitsFarApartAreALongShot)
{
    struct Case {
        float mDistance;
        Quib::PegType mSecond;
        int32_t mLong;
        int32_t mExtraLong;
    };
    const Case cases[] = {{199, PEG_SCORE, 0, 0}, {201, PEG_GOAL, 1, 0}, {450, PEG_SCORE, 1, 0},
                          {451, PEG_GOAL, 0, 1},  {500, PEG_NORMAL, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDistance);
        // A new board for each case, so style counts and texts from the case before do not carry
        // over.
        NewBoard();
        Driver::LevelBuilder level;
        level.Peg(60, 100, PEG_GOAL).Peg(60 + c.mDistance, 100, c.mSecond);
        StartWith(level);

        HitAt(Peg(0));
        Advance(30);
        HitAt(Peg(1));
        EXPECT_EQ(Count(Quib::STYLE_LONGSHOT), c.mLong);
        EXPECT_EQ(Count(Quib::STYLE_EXTRALONGSHOT), c.mExtraLong);
        // The flag is set when either kind of long shot is awarded.
        EXPECT_EQ(mLogic->mLongShotThisShot, c.mLong + c.mExtraLong > 0);
    }

    // The shot shows above the ball, with its points a little later.
    NewBoard();
    Driver::LevelBuilder level;
    level.Peg(60, 100, PEG_GOAL).Peg(300, 100, PEG_GOAL);
    StartWith(level);
    // Two orange pegs 240 apart, hit with no ticks between them, make one plain Long Shot.
    HitAt(Peg(0));
    HitAt(Peg(1));
    Quib::FloatingText* name = FindText("Long Shot!");
    ASSERT_TRUE(name);
    // The name sits at the second peg's x and 10 above its y (100 gives 90). The points text
    // starts at tick -15 rather than 0.
    EXPECT_EQ(name->mX, 300);
    EXPECT_EQ(name->mY, 90);
    EXPECT_EQ(name->mLifetime, 200);
    ASSERT_TRUE(FindText("+25,000"));
    EXPECT_EQ(FindText("+25,000")->mTick, -15);
    // The points go to the shot's style score and the kind is counted in the player's game stats.
    EXPECT_EQ(mLogic->mShotStyleScore, 25000);
    EXPECT_EQ(mLogic->mGameStats[0].mStyleShots[Quib::STYLE_LONGSHOT], 1);
    EXPECT_TRUE(Played(Quib::SOUND_SKILLSHOT));
}

// Three coloured first hits about 270 apart give a Double Long Shot. A blue middle peg 50 from the
// first, left 9 ticks before the third hit, gives an Extra Long Shot; 10 ticks gives nothing. A
// blue first peg gives nothing.
TEST_F(StyleShots, ThreeFirstHitsMakeADoubleLongShotOrPassABluePeg)
{
    struct Case {
        const char* mName;
        Quib::PegType mFirst;
        Quib::PegType mMiddle;
        int32_t mTicksToThird;
        int32_t mDoubleLong;
        int32_t mExtraLong;
    };
    const Case cases[] = {
        {"three far apart", PEG_GOAL, PEG_SCORE, 50, 1, 0},
        {"a blue peg passed on the way", PEG_GOAL, PEG_NORMAL, 9, 0, 1},
        {"a blue peg met too early", PEG_GOAL, PEG_NORMAL, 10, 0, 0},
        {"a blue start", PEG_NORMAL, PEG_GOAL, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        Driver::LevelBuilder level;
        // A blue middle peg stands close to the first one; a purple one stands halfway to the
        // third.
        const float middleX = c.mMiddle == PEG_NORMAL ? 110 : 330;
        level.Peg(60, 100, c.mFirst).Peg(middleX, 150, c.mMiddle).Peg(600, 100, PEG_GOAL);
        StartWith(level);

        HitAt(Peg(0));
        Advance(30);
        HitAt(Peg(1));
        Advance(c.mTicksToThird);
        HitAt(Peg(2));
        EXPECT_EQ(Count(Quib::STYLE_DOUBLELONGSHOT), c.mDoubleLong);
        EXPECT_EQ(Count(Quib::STYLE_EXTRALONGSHOT), c.mExtraLong);
        EXPECT_EQ(mLogic->mLongShotThisShot, c.mDoubleLong + c.mExtraLong > 0);
    }
}

// A coloured first hit more than 40 ticks after a wall touch is a wall shot: 41 counts and 40 does
// not. A blue peg, or no wall touch at all, gives none.
TEST_F(StyleShots, AColouredFirstHitLongAfterAWallIsOffTheWall)
{
    struct Case {
        bool mWall;
        int32_t mTicks;
        Quib::PegType mType;
        int32_t mWallShots;
    };
    const Case cases[] = {{true, 41, PEG_GOAL, 1}, {true, 40, PEG_GOAL, 0}, {true, 60, PEG_NORMAL, 0},
                          {false, 60, PEG_GOAL, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWall << " " << c.mTicks << " " << c.mType);
        NewBoard();
        Driver::LevelBuilder level;
        Quib::Line* wall = new Quib::Line(5, 0, 5, 560);
        wall->mId = "wall";
        level.Peg(300, 300, c.mType).Add(wall);
        StartWith(level);
        // The wall is looked up among the board's objects by its id, not taken from the builder's
        // pointer.
        Quib::PhysObj* levelWall = nullptr;
        for (const auto& obj : mBoard->mObjects)
            if (obj->mId == "wall")
                levelWall = obj.Get();
        ASSERT_TRUE(levelWall);

        if (c.mWall)
            Touch(levelWall);
        Advance(c.mTicks);
        HitAt(Peg(0));
        EXPECT_EQ(Count(Quib::STYLE_WALLSHOT), c.mWallShots);
    }
}

// Each case maps the orange count at the start to the hit number that brings Orange Attack. For
// example, 30 to 21 pegs award it on the tenth hit, 6 pegs on the fifth, and 4 pegs never.
TEST_F(StyleShots, OrangeAttackComesAtItsTarget)
{
    struct Case {
        int32_t mOrangeAtStart;
        int32_t mTarget; // 0: none
    };
    const Case cases[] = {{31, 15}, {30, 10}, {21, 10}, {20, 9}, {16, 9}, {15, 8}, {11, 8},
                          {10, 8},  {7, 5},   {6, 5},   {5, 4},  {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mOrangeAtStart);
        NewBoard();
        Driver::LevelBuilder level;
        // StartShot is called without the fillers, so the level holds exactly mOrangeAtStart
        // orange pegs. The blue peg follows them at index mOrangeAtStart.
        level.PegRow(20, 300, c.mOrangeAtStart, 20, PEG_GOAL).Peg(300, 100, PEG_NORMAL);
        StartShot(level);

        int32_t awardedAt = 0;
        // awardedAt keeps the first hit number after which the count became non-zero, or 0 if that
        // never happened.
        for (int32_t hit = 1; hit <= c.mOrangeAtStart; ++hit) {
            HitAt(Peg(hit - 1));
            if (awardedAt == 0 && Count(Quib::STYLE_ORANGEATTACK) > 0)
                awardedAt = hit;
        }
        EXPECT_EQ(awardedAt, c.mTarget);
        EXPECT_EQ(Count(Quib::STYLE_ORANGEATTACK), c.mTarget > 0 ? 1 : 0);
    }
}

// A flipper touch marks the ball, and the next peg hit clears the mark and counts one bounce. The
// fourth bounce awards Flipper Maniac once, and the fifth adds nothing.
TEST_F(StyleShots, TheFourthHitOffAFlipperIsFlipperManiac)
{
    Driver::LevelBuilder level;
    Quib::Line* flipper = new Quib::Line(100, 500, 200, 520);
    flipper->mId = "flipper";
    level.Add(flipper);
    StartWith(level);
    Quib::PhysObj* levelFlipper = nullptr;
    for (const auto& obj : mBoard->mObjects)
        if (obj->mId == "flipper")
            levelFlipper = obj.Get();
    ASSERT_TRUE(levelFlipper);
    // The timer starts at 900 so the later check shows the flipper hits leave it at
    // KILLBALL_TIME3.
    mLogic->mShotTicks = 900;

    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        Touch(levelFlipper);
        EXPECT_TRUE(mBall->mHitFlipper);
        HitAt(Filler(hit - 1));
        EXPECT_FALSE(mBall->mHitFlipper);
        EXPECT_EQ(Count(Quib::STYLE_FLIPPERMANIAC), hit >= 4 ? 1 : 0);
    }
    EXPECT_EQ(mLogic->mFlipperBounceCount, 5);
    EXPECT_EQ(mLogic->mShotTicks, Quib::LogicMgr::KILLBALL_TIME3);

    // A hit without the flipper's mark counts nothing.
    HitAt(Filler(5));
    EXPECT_EQ(mLogic->mFlipperBounceCount, 5);
}

// A brick touched with mTicksSinceHit at 0 and a gap of 19 ticks or less since the last brick hit
// starts a slide. The slide's length falls with speed: 12 at rest, 10 at 4, 7 at 12. A gap of 20
// or a nonzero mTicksSinceHit leaves the slide unset.
TEST_F(StyleShots, BricksHitCloseTogetherMakeTheBallSlideAndTheTwelfthSlideHitIsExtremeSlide)
{
    struct Case {
        int32_t mTicksSinceHit;
        int32_t mGap;
        float mSpeed;
        int32_t mSlide; // 0: unchanged
    };
    const Case cases[] = {{0, 19, 0, 12}, {0, 19, 4, 10}, {0, 5, 12, 7}, {0, 20, 0, 0}, {1, 19, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mTicksSinceHit << " " << c.mGap << " " << c.mSpeed);
        NewBoard();
        Driver::LevelBuilder level;
        StartWith(level);
        // The brick is added straight to the loaded board as a peg, after StartWith.
        Quib::Brick* brick = new Quib::Brick();
        brick->InitFromRect(300, 300, 40, 15);
        brick->SetIsPeg(true);
        mBoard->AddObj(brick);
        // The last brick hit is placed mGap ticks before the current state tick.
        const int32_t lastBrickTick = mLogic->mStateTick - c.mGap;
        mBall->mLastBrickHitTick = lastBrickTick;
        mBall->mTicksSinceHit = c.mTicksSinceHit;
        mBall->SetVelocity(c.mSpeed, 0);

        Touch(brick);
        EXPECT_EQ(mBall->mBrickRunTicks, c.mSlide);
        // The last brick hit tick moves to the current tick only when mTicksSinceHit is 0.
        EXPECT_EQ(mBall->mLastBrickHitTick, c.mTicksSinceHit == 0 ? mLogic->mStateTick : lastBrickTick);
        EXPECT_EQ(mBall->mBrickRunCount, c.mSlide > 0 ? 1 : 0) << "the brick's own hit slides";
    }

    NewBoard();
    Driver::LevelBuilder level;
    level.PegRow(30, 300, 13, 20, PEG_NORMAL);
    StartWith(level);
    // A slide already running, so every peg hit counts into mBrickRunCount; the twelfth awards
    // Extreme Slide once.
    mBall->mBrickRunTicks = 8;
    for (int hit = 1; hit <= 13; ++hit) {
        HitAt(Peg(hit - 1));
        EXPECT_EQ(Count(Quib::STYLE_EXTREMESLIDE), hit >= 12 ? 1 : 0) << hit;
    }
    EXPECT_EQ(mBall->mBrickRunCount, 13);
}

TEST_F(StyleShots, RequirementsCountDownAndTheLongerShotsServeTheLongShot)
{
    mLogic->mStyleShotsRequired[Quib::STYLE_LONGSHOT] = 2;
    mLogic->mStyleShotsRequired[Quib::STYLE_EXTRALONGSHOT] = 1;
    mLogic->mStyleShotsRequired[Quib::STYLE_WALLSHOT] = -1;
    // A requirement of -1 is left out of the total, which gives 2 + 1 = 3.
    EXPECT_EQ(mLogic->GetRequiredStyleShots(), 3);

    mLogic->DoStyleShot(300, 300, Quib::STYLE_EXTRALONGSHOT, nullptr);
    EXPECT_EQ(mLogic->mStyleShotsRequired[Quib::STYLE_EXTRALONGSHOT], 0);
    // An Extra Long Shot first pays off its own requirement and leaves the Long Shot's untouched.
    EXPECT_EQ(mLogic->mStyleShotsRequired[Quib::STYLE_LONGSHOT], 2);
    mLogic->DoStyleShot(300, 300, Quib::STYLE_EXTRALONGSHOT, nullptr);
    mLogic->DoStyleShot(300, 300, Quib::STYLE_DOUBLELONGSHOT, nullptr);
    // With its own requirement done, the second Extra Long Shot and then the Double Long Shot each
    // take one from the Long Shot's 2.
    EXPECT_EQ(mLogic->mStyleShotsRequired[Quib::STYLE_LONGSHOT], 0);
    mLogic->DoStyleShot(300, 300, Quib::STYLE_DOUBLELONGSHOT, nullptr);
    mLogic->DoStyleShot(300, 300, Quib::STYLE_WALLSHOT, nullptr);
    // Further long shots leave the requirement at 0, and a Wall Shot leaves its -1 as it is.
    EXPECT_EQ(mLogic->mStyleShotsRequired[Quib::STYLE_LONGSHOT], 0);
    EXPECT_EQ(mLogic->mStyleShotsRequired[Quib::STYLE_WALLSHOT], -1);
    EXPECT_EQ(mLogic->GetRequiredStyleShots(), 0);

    EXPECT_EQ(Count(Quib::STYLE_EXTRALONGSHOT), 2);
    EXPECT_EQ(Count(Quib::STYLE_DOUBLELONGSHOT), 2);
    // The unique count is three kinds: Extra Long, Double Long and Wall.
    EXPECT_EQ(mLogic->GetUniqueStyleShots(), 3);

    // A kind outside the table is no style shot.
    mLogic->DoStyleShot(300, 300, StyleShot(Quib::NUM_STYLESHOTS), nullptr);
    mLogic->DoStyleShot(300, 300, StyleShot(-1), nullptr);
    EXPECT_EQ(mLogic->GetUniqueStyleShots(), 3);
}

// A shot within 19 ticks and 19 pixels of the one before is shown 50 up and 50 toward the middle
// from it, left on the right half and right on the left half. A third close shot moves another
// step, as in 300,200.
TEST_F(StyleShots, ShotsCloseInTimeAndPlaceStackUpAwayFromTheNearerSide)
{
    struct Shot {
        int32_t mTicksLater;
        float mX;
        float mY;
        float mShownX;
        float mShownY;
    };
    struct Case {
        const char* mName;
        std::vector<Shot> mShots;
    };
    const Case cases[] = {
        {"right half", {{0, 400, 300, 400, 300}, {10, 405, 305, 355, 255}, {9, 400, 300, 300, 200}}},
        {"left half", {{0, 200, 300, 200, 300}, {1, 200, 300, 250, 250}}},
        {"twenty ticks apart", {{0, 400, 300, 400, 300}, {19, 400, 300, 350, 250}, {20, 400, 300, 400, 300}}},
        {"twenty apart", {{0, 400, 300, 400, 300}, {1, 420, 300, 420, 300}, {1, 420, 319, 370, 269}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        // A known start tick, so each Advance gives the shots their spacing in time.
        mLogic->mStateTick = 100;
        for (const Shot& shot : c.mShots) {
            Advance(shot.mTicksLater);
            mLogic->DoStyleShot(shot.mX, shot.mY, Quib::STYLE_SKILLSHOT, nullptr);
            Quib::FloatingText* text = FindText("Free Ball Skills!");
            ASSERT_TRUE(text);
            EXPECT_EQ(text->mX, shot.mShownX);
            EXPECT_EQ(text->mY, shot.mShownY);
        }
    }
}

TEST_F(StyleShots, PointsShowWithSeparatorsFromTenThousand)
{
    struct Case {
        const char* mName;
        StyleShot mKind;
        bool mDuel;
        Quib::PowerupType mPower;
        const char* mNameLine; // empty: none
        const char* mPointsLine; // empty: none
        int32_t mPoints;
    };
    const Case cases[] = {
        {"single", Quib::STYLE_LONGSHOT, false, Quib::POWERUP_GUIDE, "Long Shot!", "+25,000", 25000},
        {"duel", Quib::STYLE_LONGSHOT, true, Quib::POWERUP_GUIDE, "Long Shot!", "+5000", 5000},
        {"third bucket bonus", Quib::STYLE_DUELSHOT, true, Quib::POWERUP_GUIDE, "Bucket Bonus!", "+7500", 7500},
        {"no duel, no bucket bonus", Quib::STYLE_DUELSHOT, false, Quib::POWERUP_GUIDE, "Bucket Bonus!", "", 0},
        {"the bonus alone", Quib::STYLE_DUELSHOTBONUS, true, Quib::POWERUP_GUIDE, "", "", 0},
        {"named power", Quib::STYLE_DOUBLEPOWERUP, false, Quib::POWERUP_FIREBALL, "Great Balls of Fire!", "+25,000",
         25000},
        {"unnamed power", Quib::STYLE_DOUBLEPOWERUP, false, Quib::POWERUP_NUDGE, "", "+25,000", 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        mLogic->mDuel = c.mDuel;
        mLogic->mPowerup[0] = c.mPower;
        // Two bucket bonuses so far, so a duel shot here is the third.
        mLogic->mDuelShotCount = 2;
        mLogic->DoStyleShot(300, 300, c.mKind, nullptr);

        std::vector<std::string> lines;
        // The first line of each floating text, in the order the manager holds them.
        for (const Quib::FloatingText& text : mBoard->mFloatingTextMgr->mTexts)
            lines.push_back(text.mLines.front());
        std::vector<std::string> expected;
        // An empty line in a case means no text is expected for it.
        for (const char* line : {c.mNameLine, c.mPointsLine})
            if (*line)
                expected.push_back(line);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(mLogic->mShotStyleScore, c.mPoints);
        const bool bucketBonus = c.mDuel && c.mKind == Quib::STYLE_DUELSHOT;
        // Only a duel shot made in a duel raises the bucket count, from 2 to 3.
        EXPECT_EQ(mLogic->mDuelShotCount, bucketBonus ? 3 : 2);
        if (bucketBonus) {
            EXPECT_EQ(mLogic->mGameStats[0].mStyleShots[Quib::STYLE_DUELSHOTBONUS], 2);
        }
    }
}

} // namespace

} // namespace RulesTest
