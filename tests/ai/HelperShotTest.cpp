// The search aiming a player's shot: the zen shot's verdict and moments, the
// stealth helper's thresholds and its search between click and shot, and a
// replayed zen shot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "core/OrvCommon.h"
#include "game/board/AIBall.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Gun.h"
#include "game/playfield/Mover.h"
#include "game/playfield/Poly.h"

namespace AITest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;

constexpr float kPi = 3.14159265358979f;
// In this angle system straight down is 3*pi/2, as the angles below use.
constexpr float kStraightDown = 3 * kPi / 2;

// A ball's account as the zen verdict reads it.
Quib::SmartPtr<Quib::AIBall> Account(int64_t score, int64_t plainPoints, int32_t orangeLeft)
{
    // Only the three fields the verdict reads are filled; everything else stays at AIBall's
    // defaults.
    Quib::SmartPtr<Quib::AIBall> ball = new Quib::AIBall();
    ball->mSimScore = score;
    ball->mPegValueSum = plainPoints;
    ball->mOrangeLeft = orangeLeft;
    return ball;
}

TEST(ZenVerdict, ComparesTheBestShotWithThePlayersOwnAim)
{
    struct Case {
        const char* what;
        bool best;
        int64_t bestScore, bestPoints;
        int32_t bestOrangeLeft;
        bool own;
        int64_t ownScore, ownPoints;
        int32_t ownOrangeLeft;
        bool clearMode;
        const char* text;
    };
    // In the table, an own aim that clears, or a missing best ball, gives "No Improvement!". A
    // best that scores no more gives "No Improvement!" as well, unless it clears outside clear
    // mode ("200%"). Otherwise the ratio of plain points sets the text: 2 times gives 100%, 1.01
    // gives 10%, 4.96 gives 400% and 5.91 or more gives the maximum. Own plain points of zero, a
    // best with no more plain points, or no own ball all give "Zen Achieved!".
    const Case cases[] = {
        {"own aim clears every orange peg", true, 90000, 6000, 0, true, 30000, 1000, 0, false, "No Improvement!"},
        {"no best ball", false, 0, 0, 0, true, 500, 100, 3, false, "No Improvement!"},
        {"best scores no more, orange left", true, 500, 300, 2, true, 500, 100, 3, false, "No Improvement!"},
        {"best scores no more in clear mode", true, 400, 300, 0, true, 500, 100, 3, true, "No Improvement!"},
        {"best scores no more but clears", true, 400, 300, 0, true, 500, 100, 3, false, "200% More Zen!"},
        {"twice the plain points", true, 900, 200, 2, true, 500, 100, 3, false, "100% More Zen!"},
        {"1.01 times", true, 900, 10100, 2, true, 500, 10000, 3, false, "10% More Zen!"},
        {"4.96 times is raised to 400", true, 900, 496, 2, true, 500, 100, 3, false, "400% More Zen!"},
        {"5.91 times is raised past 499", true, 900, 591, 2, true, 500, 100, 3, false, "MAXIMUM ZEN ACHIEVED!!"},
        {"six times", true, 900, 600, 2, true, 500, 100, 3, false, "MAXIMUM ZEN ACHIEVED!!"},
        {"own aim scores no plain points", true, 900, 600, 2, true, 0, 0, 3, false, "Zen Achieved!"},
        {"best has no more plain points", true, 900, 100, 2, true, 500, 100, 3, false, "Zen Achieved!"},
        {"no own ball", true, 900, 600, 2, false, 0, 0, 0, false, "Zen Achieved!"},
        {"no balls at all", false, 0, 0, 0, false, 0, 0, 0, false, "Zen Achieved!"},
    };
    for (const Case& c : cases) {
        const auto best = Account(c.bestScore, c.bestPoints, c.bestOrangeLeft);
        const auto own = Account(c.ownScore, c.ownPoints, c.ownOrangeLeft);
        // An absent ball is passed as null instead of its account.
        EXPECT_EQ(Quib::ZenResultText(c.best ? best.Get() : nullptr, c.own ? own.Get() : nullptr, c.clearMode), c.text)
            << c.what;
    }
}

// A player's turn on a tiny level: a new board of the suite's game for each
// case, the level set up and the launcher loaded, ready to fire.
class HelperShot : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    HelperShot() : mGame(*sGame)
    {
        // These profile and app values are reset for every test, so adventure wins, attempts and
        // the level from earlier tests don't change the helper's thresholds.
        mGame.mProfile->mTipsShown = 0;
        mGame.mProfile->mAdventureWins = 0;
        mGame.mProfile->mLevelAttempts = 0;
        mGame.mApp.mAdventureStage = 0;
        mGame.mApp.mAdventureLevel = 0;
        mGame.AcceptCharacterDialogs();
    }
    ~HelperShot() override { mGame.RemoveBoard(); }

    void Start(Driver::LevelBuilder& level, Quib::GameMode mode = Quib::GAMEMODE_QUICKPLAY)
    {
        // The mode is set on the app before the board is made and again on the board itself.
        mGame.mApp.mGameMode = mode;
        mBoard = &mGame.MakeBoard();
        mBoard->mGameMode = mode;
        mLogic = mBoard->mLogicMgr;
        mAI = mBoard->mAIMgr;
        mGun = mBoard->mGun.Get();
        Driver::LoadLevel(*mBoard, level);
        mLogic->InitLevel(true, false, false);
        // The test waits until the rules are aiming, the load lock is clear and the launcher can
        // fire, so that Fire's click is taken.
        ASSERT_TRUE(mGame.StepUntil(
            [this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT && mLogic->mGunLoadLock == 0 && mGun->CanFire(); },
            2000));
    }

    // The player's aim and click, as the mouse would give them.
    void Fire(float angle)
    {
        mLogic->SetGunAngle(angle);
        // mAim is read back from the rules instead of taken from the argument, so comparisons use
        // the angle the rules stored.
        mAim = mLogic->mGunAngle;
        mLogic->MouseDown(0, 0, 1, false, false);
    }

    // Steps until the rules' state tick reaches the value in the state.
    void StepToStateTick(Quib::LogicState state, int32_t tick)
    {
        ASSERT_TRUE(mGame.StepUntil(
            [this, state, tick] { return mLogic->mState == state && mLogic->mStateTick >= tick; }, 1000));
        // StepUntil stops at the first tick at or past the target, so this check fails if the
        // state's tick jumped past it.
        ASSERT_EQ(mLogic->mStateTick, tick);
    }

    Quib::FloatingText* FindText(const std::string& line)
    {
        Quib::FloatingText* found = nullptr;
        // If several texts share the first line, the last one in the list is returned.
        for (Quib::FloatingText& text : mBoard->mFloatingTextMgr->mTexts)
            if (!text.mLines.empty() && text.mLines.front() == line)
                found = &text;
        return found;
    }

    // Whether a ball has left the launcher.
    bool BallFired() const { return !mBoard->mBalls.empty(); }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
    Quib::AIMgr* mAI = nullptr;
    Quib::Gun* mGun = nullptr;
    float mAim = 0;
};

TEST_F(HelperShot, AZenShotSearchesAtTick130AndFiresTheFoundAngleAt180)
{
    // Straight down misses the orange peg a little to the right.
    Driver::LevelBuilder level;
    // The peg sits at x 360, so the straight-down aim misses it, as the comment above says.
    level.Walls().Peg(360, 330, PEG_GOAL);
    Start(level);
    mLogic->mPowerupCharges[Quib::POWERUP_ZENBALL][0] = 1;
    Fire(kStraightDown);

    // On tick 1 the divining text appears with a lifetime of 120, layer 3 and fades of 10.
    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 1));
    const Quib::FloatingText* divining = FindText("Divining Best Shot...");
    ASSERT_TRUE(divining);
    EXPECT_EQ(divining->mLifetime, 120);
    EXPECT_EQ(divining->mLayer, 3);
    EXPECT_EQ(divining->mFadeIn, 10);
    EXPECT_EQ(divining->mFadeOut, 10);

    // Up to tick 129 nothing has been searched and the launcher still points where the player
    // aimed.
    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 129));
    EXPECT_FALSE(mAI->mThinking);
    EXPECT_FALSE(mAI->mBestBall) << "no search yet";
    EXPECT_EQ(mGun->mAngle, mAim);

    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 130));
    EXPECT_FALSE(mAI->mThinking) << "the search ended within the tick";
    EXPECT_GE(mAI->mFrameCount, mAI->mFramesToSimulate);
    // The whole search (241 candidates) runs within tick 130, so mThinking is already false.
    EXPECT_EQ(mAI->mCandidates.size(), 241u);
    ASSERT_TRUE(mAI->mBestBall);
    ASSERT_TRUE(mAI->mOwnAngleBall);
    // The player's own aim is simulated too, and it is the ball the verdict is compared with.
    EXPECT_FLOAT_EQ(Quib::GetCanonicalAngleRad(mAI->mOwnAngleBall->mLaunchAngle), mAim);
    EXPECT_EQ(mAI->mOwnAngleBall->mOrangeHits, 0) << "the level's premise";
    EXPECT_GE(mAI->mBestBall->mOrangeHits, 1);
    EXPECT_EQ(mLogic->mHelperAngle, mAI->mBestBall->mLaunchAngle);
    EXPECT_EQ(mGun->mAngle, mLogic->mHelperAngle) << "the launcher turns to the found angle";
    // The launcher shows the helper's angle, but the rules keep the player's angle separately.
    EXPECT_EQ(mLogic->mGunAngle, mAim) << "the player's own aim is kept";
    const Quib::FloatingText* verdict = FindText("Zen Achieved!");
    ASSERT_TRUE(verdict) << "the player's aim scored no plain points";
    EXPECT_EQ(verdict->mLayer, 3);
    EXPECT_EQ(verdict->mLifetime, 100);

    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 179));
    EXPECT_FALSE(BallFired());
    EXPECT_EQ(mGun->mAngle, mLogic->mHelperAngle);

    // The ball leaves within five steps of tick 179, that is, on tick 180 of the state.
    ASSERT_TRUE(mGame.StepUntil([this] { return BallFired(); }, 5));
    EXPECT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    EXPECT_EQ(mGun->mLastShotAngle, mLogic->mHelperAngle);
    // Firing clears the armed flag, so no second shot follows.
    EXPECT_FALSE(mLogic->mFireArmed);
    EXPECT_TRUE(mGame.StepUntil([this] { return mLogic->mGoalPegsHitThisShot >= 1; }, 300))
        << "the real ball meets the orange peg";
}

TEST_F(HelperShot, AZenShotWhoseOwnAimClearsTheOrangePegsIsNoImprovement)
{
    Driver::LevelBuilder level;
    // The orange peg sits right under the straight-down aim, with a row of normal pegs near it, so
    // the player's own shot already clears the only orange peg.
    level.Walls().Peg(325, 330, PEG_GOAL).PegRow(200, 300, 3, 40, PEG_NORMAL);
    Start(level);
    mLogic->mPowerupCharges[Quib::POWERUP_ZENBALL][0] = 1;
    Fire(kStraightDown);
    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 130));
    ASSERT_TRUE(mAI->mOwnAngleBall);
    ASSERT_EQ(mAI->mOwnAngleBall->mOrangeLeft, 0) << "the level's premise";
    EXPECT_TRUE(FindText("No Improvement!"));
}

TEST_F(HelperShot, AReplayedZenShotUsesTheRecordedAngleWithoutSearching)
{
    Driver::LevelBuilder level;
    level.Walls().Peg(360, 330, PEG_GOAL);
    Start(level);
    mLogic->mPowerupCharges[Quib::POWERUP_ZENBALL][0] = 1;
    Fire(kStraightDown);
    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 1));
    const float recorded = kStraightDown + 0.05f;
    // The replay flag and the recorded angle are set after the state starts but before tick 130,
    // where the search would run.
    mLogic->mReplaying = true;
    mLogic->mHelperAngle = recorded;

    ASSERT_NO_FATAL_FAILURE(StepToStateTick(Quib::LOGIC_ZEN_SEARCH, 130));
    EXPECT_TRUE(FindText("Zen Achieved!"));
    EXPECT_FALSE(mAI->mThinking);
    // In a replay neither candidates nor simulated balls are made; the recorded angle is fired as
    // it is.
    EXPECT_TRUE(mAI->mCandidates.empty()) << "no search";
    EXPECT_TRUE(mAI->mBalls.empty());
    EXPECT_EQ(mGun->mAngle, recorded);
    ASSERT_TRUE(mGame.StepUntil([this] { return BallFired(); }, 60));
    EXPECT_EQ(mGun->mLastShotAngle, recorded);
}

TEST_F(HelperShot, TheStealthHelperAidsTheLastBallsByEarlierAttempts)
{
    struct Case {
        const char* what;
        Quib::GameMode mode;
        int32_t stage;
        int32_t level;
        int32_t attempts;
        int32_t ballsLeft;
        bool help;
    };
    using enum Quib::GameMode;
    // From the table: on the first level, the first attempt is helped with 6 balls left but not
    // with 7, even after 9 attempts. On a later stage, 3, 4 and 5 attempts help with up to 1, 2
    // and 3 balls left. On the first stage past its first level, 2, 3 and 4 attempts do the same.
    // Quick play gets no help here.
    const Case cases[] = {
        {"first level, first attempt, 6 balls", GAMEMODE_ADVENTURE, 0, 0, 0, 6, true},
        {"first level, first attempt, 7 balls", GAMEMODE_ADVENTURE, 0, 0, 0, 7, false},
        {"first level, 9 attempts, 7 balls", GAMEMODE_ADVENTURE, 0, 0, 9, 7, false},
        {"later stage, 2 attempts, last ball", GAMEMODE_ADVENTURE, 3, 2, 2, 1, false},
        {"later stage, 3 attempts, last ball", GAMEMODE_ADVENTURE, 3, 2, 3, 1, true},
        {"later stage, 3 attempts, 2 balls", GAMEMODE_ADVENTURE, 3, 2, 3, 2, false},
        {"later stage, 4 attempts, 2 balls", GAMEMODE_ADVENTURE, 3, 0, 4, 2, true},
        {"later stage, 4 attempts, 3 balls", GAMEMODE_ADVENTURE, 3, 0, 4, 3, false},
        {"later stage, 5 attempts, 3 balls", GAMEMODE_ADVENTURE, 1, 4, 5, 3, true},
        {"later stage, 9 attempts, 4 balls", GAMEMODE_ADVENTURE, 1, 4, 9, 4, false},
        {"first stage, 1 attempt, last ball", GAMEMODE_ADVENTURE, 0, 2, 1, 1, false},
        {"first stage, 2 attempts, last ball", GAMEMODE_ADVENTURE, 0, 2, 2, 1, true},
        {"first stage, 2 attempts, 2 balls", GAMEMODE_ADVENTURE, 0, 2, 2, 2, false},
        {"first stage, 3 attempts, 2 balls", GAMEMODE_ADVENTURE, 0, 1, 3, 2, true},
        {"first stage, 3 attempts, 3 balls", GAMEMODE_ADVENTURE, 0, 1, 3, 3, false},
        {"first stage, 4 attempts, 3 balls", GAMEMODE_ADVENTURE, 0, 3, 4, 3, true},
        {"first stage, 9 attempts, 4 balls", GAMEMODE_ADVENTURE, 0, 3, 9, 4, false},
        {"quick play", GAMEMODE_QUICKPLAY, 0, 0, 9, 1, false},
    };
    Driver::LevelBuilder level;
    level.Walls().PegRow(100, 300, 5, 100, PEG_GOAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGame.mApp.mAdventureStage = c.stage;
        mGame.mApp.mAdventureLevel = c.level;
        // Attempts are set on the profile before Start; the assert below checks that the rules
        // took them over.
        mGame.mProfile->mLevelAttempts = c.attempts;
        ASSERT_NO_FATAL_FAILURE(Start(level, c.mode));
        ASSERT_EQ(mLogic->mLevelAttempts, c.attempts);
        // Balls left are set after Start, which loaded the level.
        mLogic->mBallsLeft[0] = c.ballsLeft;
        Fire(kStraightDown);
        // One step after the click is enough for the rules to decide and for the search to begin.
        mGame.Step();
        // The fire delay of 8 is the same whether or not the helper acts.
        EXPECT_EQ(mLogic->mFireDelay, 8);
        EXPECT_EQ(mLogic->mStealthHelperShot, c.help);
        EXPECT_EQ(mAI->mThinking, c.help);
        if (c.help) {
            EXPECT_EQ(mAI->mHelperMode, Quib::AIMgr::kStealthShot);
            // Stage 0 levels up to 3 get 7 candidates; any other level gets 5.
            EXPECT_EQ(mAI->mCandidates.size(), c.stage == 0 && c.level <= 3 ? 7u : 5u);
        }
    }
}

TEST_F(HelperShot, TheStealthHelperWaitsForAFinishedAdventureTheGuideAndSuperShots)
{
    struct Case {
        const char* what;
        Quib::GameMode mode;
        int32_t adventureWins;
        bool guide;
        bool superShot;
        bool ultraShot;
        bool help;
    };
    using enum Quib::GameMode;
    // A finished adventure or a showing guide blocks the helper in adventure mode. In quick play a
    // super or ultra shot brings it back, unless the guide is showing.
    const Case cases[] = {
        {"a finished adventure", GAMEMODE_ADVENTURE, 1, false, false, false, false},
        {"the guide showing", GAMEMODE_ADVENTURE, 0, true, false, false, false},
        {"a super shot in quick play", GAMEMODE_QUICKPLAY, 1, false, true, false, true},
        {"an ultra shot in quick play", GAMEMODE_QUICKPLAY, 1, false, false, true, true},
        {"a super shot with the guide showing", GAMEMODE_QUICKPLAY, 1, true, true, false, false},
    };
    Driver::LevelBuilder level;
    level.Walls().PegRow(100, 300, 5, 100, PEG_GOAL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGame.mProfile->mAdventureWins = c.adventureWins;
        ASSERT_NO_FATAL_FAILURE(Start(level, c.mode));
        mLogic->mBallsLeft[0] = 1;
        // An ultra shot sets the super-shot flag as well, as the rules would see it.
        mLogic->mSuperShot = c.superShot || c.ultraShot;
        mLogic->mUltraShot = c.ultraShot;
        mGun->SetDoBouncyGuide(c.guide);
        Fire(kStraightDown);
        mGame.Step();
        EXPECT_EQ(mLogic->mStealthHelperShot, c.help);
        EXPECT_EQ(mAI->mThinking, c.help);
    }
}

// The search's world is the field as the ball will find it, and the search
// ends before the ball leaves, even when a time bomb doubles its frames; the
// ball leaves at its angle and no further shot is armed.
TEST_F(HelperShot, TheStealthSearchEndsBeforeTheBallLeavesAtItsAngle)
{
    for (const bool timeBomb : {false, true}) {
        SCOPED_TRACE(timeBomb ? "time bomb" : "plain");
        Driver::LevelBuilder level;
        // An orange peg below the launcher, beyond the guide's reach.
        level.Walls().Peg(325, 480, PEG_GOAL);
        // A bar swinging out of the ball's way.
        Quib::Poly* bar = new Quib::Poly();
        bar->InitFromRect(500, 470, 60, 10);
        bar->mMover = new Quib::Mover();
        bar->mMover->mType = 2;
        bar->mMover->mPeriod = 200;
        bar->mMover->mRadius = 30;
        bar->mMover->SetPos(500, 470);
        // The bar's move counter starts at 0, so the counts compared below begin from a known
        // value.
        bar->SetMoveUpdateCnt(0);
        level.Add(bar);
        ASSERT_NO_FATAL_FAILURE(Start(level, Quib::GAMEMODE_ADVENTURE));
        mLogic->mPowerupCharges[Quib::POWERUP_TIMEBOMB][0] = timeBomb ? 1 : 0;
        mLogic->mBallsLeft[0] = 3;
        Fire(kStraightDown);
        mGame.Step();
        ASSERT_TRUE(mLogic->mStealthHelperShot);
        ASSERT_TRUE(mAI->mThinking);
        // A time bomb doubles the simulated frames, from 500 to 1000.
        EXPECT_EQ(mAI->mFramesToSimulate, timeBomb ? 1000 : 500);
        const Quib::PhysObj* moving = nullptr;
        // The bar is the only object with a mover in this level.
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : mBoard->mObjects)
            if (obj->mMover)
                moving = obj.Get();
        ASSERT_TRUE(moving);
        // SharedCopyOf gives the search's own copy of the bar.
        const Quib::PhysObj* copy = mAI->SharedCopyOf(moving);
        ASSERT_TRUE(copy);
        // The copy's move counter is read right after the search begins, before any further step.
        const int32_t lookedAhead = copy->mMoveUpdateCnt;

        int ticks = 0;
        // The ball must leave within 20 steps; the check below expects exactly 8, the rules' fire
        // delay.
        while (!BallFired() && ticks < 20) {
            mGame.Step();
            ++ticks;
        }
        ASSERT_TRUE(BallFired());
        EXPECT_EQ(ticks, 8);
        // After the launch, the real bar is one update past the count the search's copy held.
        EXPECT_EQ(moving->mMoveUpdateCnt, lookedAhead + 1) << "the search's world was the one the ball met";
        EXPECT_FALSE(mAI->mThinking) << "the search ended before the shot";
        ASSERT_TRUE(mAI->mBestBall);
        // The shot leaves at the best ball's angle, and the stored helper angle is back at 0.
        EXPECT_EQ(mGun->mLastShotAngle, mAI->mBestBall->mLaunchAngle);
        EXPECT_EQ(mLogic->mHelperAngle, 0);
        // Twenty more steps show that no second shot is left armed.
        for (int tick = 0; tick < 20; ++tick)
            mGame.Step();
        EXPECT_FALSE(mLogic->mFireArmed) << "no second shot waits";
    }
}

} // namespace

} // namespace AITest
