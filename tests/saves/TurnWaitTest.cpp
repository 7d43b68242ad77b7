// The wait between two turns: a saved game whose peg is still vanishing, for
// however long its record says, is refused or plays on to its next turn; and
// whatever the wait is held by, the game goes on at the rules' bound.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SavesTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/RecordSync.h"

namespace SavesTest {

namespace {

class TurnWait : public SavesFixture {
protected:
    // Updates from the bound to the next turn: the pops finished at once
    // vanish with the next tick.
    static constexpr int kPastTheBound = 5;

    bool AtTheNextTurn() const
    {
        return mLogic->mState == Quib::LOGIC_PRE_SHOT || mLogic->mState == Quib::LOGIC_LEVEL_DONE;
    }

    // Shoots until a shot leaves the rules waiting between two turns (one
    // that hit nothing may go straight on to the next).
    void ReachTheWaitBetweenTwoTurns()
    {
        for (int shot = 0; shot < 3; ++shot) {
            ASSERT_NO_FATAL_FAILURE(Shoot());
            ASSERT_TRUE(mGame.StepUntil(
                [this] { return mLogic->mState == Quib::LOGIC_POST_POST_SHOT || AtTheNextTurn(); }, kMaxShotUpdates));
            if (mLogic->mState == Quib::LOGIC_POST_POST_SHOT)
                return;
        }
        FAIL() << "no shot came to the wait between two turns";
    }

    Quib::PhysObj* PegOnTheField() const
    {
        for (const Quib::SmartPtr<Quib::PhysObj>& peg : mLogic->mPegs)
            if (peg->mVisible && peg->mDeactivateTicks == 0)
                return peg.Get();
        return nullptr;
    }
};

TEST_F(TurnWait, ASavedGameWithAPegVanishingForAnyTimeIsRefusedOrPlaysOnToItsNextTurn)
{
    struct Countdown {
        const char* mWhat;
        int32_t mTicks;
        bool mMustLoad;
    };
    const Countdown countdowns[] = {
        {"a pop's own", Quib::PhysObj::kVanishTicks, true},
        {"-1", -1, false},
        {"2^31-1", INT32_MAX, false},
        {"the records' count limit", Quib::kRecordCountLimit, false},
    };
    const std::pair<const char*, Quib::GameMode> modes[] = {
        {"adventure", Quib::GAMEMODE_ADVENTURE},
        {"quick play", Quib::GAMEMODE_QUICKPLAY},
        {"duel", Quib::GAMEMODE_DUEL},
        {"challenge", Quib::GAMEMODE_CHALLENGE},
    };
    for (const auto& [modeName, mode] : modes) {
        SCOPED_TRACE(modeName);
        ASSERT_NO_FATAL_FAILURE(StartGame(mode));
        ASSERT_NO_FATAL_FAILURE(ReachTheWaitBetweenTwoTurns());
        Quib::PhysObj* peg = PegOnTheField();
        ASSERT_NE(peg, nullptr);
        std::vector<Bytes> saved;
        for (const Countdown& countdown : countdowns) {
            peg->mDeactivateTicks = countdown.mTicks;
            saved.push_back(mBoard->GetSavedGame());
        }
        for (size_t i = 0; i < saved.size(); ++i) {
            const Countdown& countdown = countdowns[i];
            SCOPED_TRACE(countdown.mWhat);
            NewBoard();
            if (!Load(saved[i])) {
                EXPECT_FALSE(countdown.mMustLoad);
                EXPECT_TRUE(mBoard->mObjects.empty());
                EXPECT_TRUE(mLogic->mPegs.empty());
                continue;
            }
            EXPECT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
            EXPECT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); },
                                        Quib::LogicMgr::kTurnWaitLimit + kPastTheBound));
        }
    }
}

// The waits of the rules held for ever in ways no record refuses (made in
// memory): each goes on until the bound and right after it the game goes
// on, the pops finished. The wait is counted by the rules' tick, which a
// saved game keeps: saved shortly before the bound (and held again), it ends
// there. Waits that only a damaged record can hold end at once.
TEST_F(TurnWait, AWaitThatCannotEndByItselfEndsAtTheBound)
{
    using Board = Quib::Board;
    using Predicate = std::function<bool(Board&)>;
    const auto neverSettles = [](Board& b) {
        b.mInterfaceMgr->mBallsSettled = false;
        b.mInterfaceMgr->mPendingBottomBall = -1;
    };
    const auto visiblePegs = [](Board& b) {
        std::vector<Quib::PhysObj*> pegs;
        for (const Quib::SmartPtr<Quib::PhysObj>& peg : b.mLogicMgr->mPegs)
            if (peg->mVisible)
                pegs.push_back(peg.Get());
        return pegs;
    };
    const auto queueTwoPegs = [&](Board& b) {
        for (Quib::PhysObj* peg : {visiblePegs(b).at(0), visiblePegs(b).at(1)}) {
            peg->mPegInfo->SetHit(true);
            b.mLogicMgr->mHitPegs.push_back(peg);
        }
    };
    const auto leaves = [](Quib::LogicState state) {
        return [state](Board& b) { return b.mLogicMgr->mState != state; };
    };
    const Predicate nextTurn = [](Board& b) {
        return b.mLogicMgr->mState == Quib::LOGIC_PRE_SHOT || b.mLogicMgr->mState == Quib::LOGIC_LEVEL_DONE;
    };
    struct Case {
        const char* mWhat;
        Quib::LogicState mWaitingIn;
        std::function<void(Board&)> mHold;
        bool mSaveAndLoad;
        bool mHeld;
        Predicate mOver;
    };
    const Case cases[] = {
        {"nothing held", Quib::LOGIC_POST_POST_SHOT, [](Board&) {}, false, false, nextTurn},
        {"a peg's vanish countdown that never runs out", Quib::LOGIC_POST_POST_SHOT,
         [&](Board& b) { visiblePegs(b).at(0)->mDeactivateTicks = INT32_MAX; }, false, true, nextTurn},
        {"pops queued behind a delay that never runs out", Quib::LOGIC_POST_POST_SHOT,
         [&](Board& b) {
             queueTwoPegs(b);
             b.mLogicMgr->mRemovePegDelay = INT32_MAX;
         },
         false, true, nextTurn},
        {"a ball tube that never comes to rest", Quib::LOGIC_POST_POST_SHOT, neverSettles, false, true, nextTurn},
        {"the same, saved and loaded again", Quib::LOGIC_POST_POST_SHOT, neverSettles, true, true, nextTurn},
        {"a Shot Extender's wait for that tube", Quib::LOGIC_WAIT_INTERFACE, neverSettles, true, true, nextTurn},
        {"the level's first turn waiting for that tube", Quib::LOGIC_CHARACTER_DIALOG, neverSettles, false, true,
         nextTurn},
        {"a total-miss coin that never lands", Quib::LOGIC_TOTAL_MISS,
         [](Board& b) { b.mEffectMgr->AddCoinFlip(325, 280, true)->mLife = INT32_MAX; }, false, true,
         leaves(Quib::LOGIC_TOTAL_MISS)},
        {"a fever's count pausing for ever", Quib::LOGIC_POST_SHOT,
         [](Board& b) {
             b.mLogicMgr->mFever = true;
             b.mLogicMgr->mScoreCountDelay = INT32_MAX;
             b.mInterfaceMgr->SetNumBalls(0);
         },
         false, true, leaves(Quib::LOGIC_POST_SHOT)},
        {"a score window that never catches up before the level's results", Quib::LOGIC_LEVEL_DONE,
         [](Board& b) {
             b.mLogicMgr->DoLevelDone();
             b.mInterfaceMgr->mShownScore[0] = b.mLogicMgr->mScore[0] + 10;
             b.mInterfaceMgr->mScoreUpdateDelay = INT32_MAX;
         },
         false, true, [](Board& b) { return b.IsEndLevelDialogShown(); }},
        // Only damaged records hold these.
        {"a fever's pops queued with none scheduled, saved", Quib::LOGIC_POST_SHOT,
         [&](Board& b) {
             b.mLogicMgr->mFever = true;
             queueTwoPegs(b);
         },
         true, false, [](Board& b) { return b.mLogicMgr->mHitPegs.empty(); }},
        {"a zen search past the tick its shot leaves, saved", Quib::LOGIC_ZEN_SEARCH,
         [](Board& b) {
             b.Reload();
             b.mLogicMgr->mStateTick = 1000;
         },
         true, false, [](Board& b) { return b.mLogicMgr->mState == Quib::LOGIC_SHOT; }},
    };
    constexpr int32_t kBefore = 20;
    ASSERT_NO_FATAL_FAILURE(StartGame(Quib::GAMEMODE_QUICKPLAY));
    ASSERT_NO_FATAL_FAILURE(ReachTheWaitBetweenTwoTurns());
    // The shot's pops over, the tube kept from settling meanwhile; then it
    // may settle by itself again.
    neverSettles(*mBoard);
    ASSERT_TRUE(mGame.StepUntil(
        [this] {
            return mLogic->mHitPegs.empty() && mLogic->mRemovePegDelay == 0 && mLogic->mPendingPops == 0 &&
                   std::none_of(mLogic->mPegs.begin(), mLogic->mPegs.end(),
                                [](const auto& peg) { return peg->mDeactivateTicks != 0; });
        },
        kMaxShotUpdates));
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_POST_POST_SHOT);
    mBoard->mInterfaceMgr->mPendingBottomBall = 0;
    const Bytes waiting = mBoard->GetSavedGame();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        NewBoard();
        ASSERT_TRUE(Load(waiting));
        if (c.mWaitingIn != mLogic->mState)
            mLogic->SetState(c.mWaitingIn);
        c.mHold(*mBoard);
        const auto over = [this, &c] { return c.mOver(*mBoard); };
        if (!c.mHeld) {
            if (c.mSaveAndLoad) {
                const Bytes saved = mBoard->GetSavedGame();
                NewBoard();
                ASSERT_TRUE(Load(saved));
            }
            EXPECT_TRUE(mGame.StepUntil(over, kBefore)) << "it goes on by itself";
            continue;
        }
        ASSERT_TRUE(mGame.StepUntil(
            [this, &over] { return over() || mLogic->mStateTick == Quib::LogicMgr::kTurnWaitLimit - kBefore; },
            Quib::LogicMgr::kTurnWaitLimit));
        ASSERT_FALSE(over());
        if (c.mSaveAndLoad) {
            // A record keeps no wait of the tube beyond what the tube
            // reaches: saved without it, and held again once loaded.
            mBoard->mInterfaceMgr->mPendingBottomBall = 0;
            const Bytes saved = mBoard->GetSavedGame();
            NewBoard();
            ASSERT_TRUE(Load(saved));
            c.mHold(*mBoard);
        }
        EXPECT_FALSE(mGame.StepUntil(over, kBefore)) << "still waiting";
        EXPECT_TRUE(mGame.StepUntil(over, kPastTheBound));
        for (const Quib::SmartPtr<Quib::PhysObj>& peg : mLogic->mPegs)
            EXPECT_FALSE(peg->mVisible && (peg->mPegInfo->mHit || peg->mDeactivateTicks != 0)) << "a peg left lit";
    }
}

// A ball held in a hole for as long as a record may say (the levels' holes
// hold one 90 ticks at most) makes no wait of its own: the shot's bound for
// balls that do not come to rest ends the shot, and the next turn begins.
TEST_F(TurnWait, ABallHeldInAHoleForAnyTimeEndsItsShotWithinTheShotsBound)
{
    ASSERT_NO_FATAL_FAILURE(StartGame(Quib::GAMEMODE_QUICKPLAY));
    ASSERT_NO_FATAL_FAILURE(Shoot());
    Step(10);
    ASSERT_EQ(mLogic->mState, Quib::LOGIC_SHOT);
    auto* ball = static_cast<Quib::Ball*>(mBoard->mBalls.front().Get());
    ball->SetActive(false);
    ball->mHoleOutTicks = Quib::kRecordCountLimit;
    const Bytes saved = mBoard->GetSavedGame();
    NewBoard();
    ASSERT_TRUE(Load(saved));
    EXPECT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kMaxShotUpdates));
}

// Between its shots only a replay rests idle, and a game is saved with its
// replay ended; a record that rests idle anyway, in any mode, goes on to its
// next turn instead of waiting for one that never comes.
TEST_F(TurnWait, ASavedGameRestingIdlePlaysOnToItsNextTurn)
{
    for (const Quib::GameMode mode : {Quib::GAMEMODE_ADVENTURE, Quib::GAMEMODE_QUICKPLAY, Quib::GAMEMODE_DUEL,
                                      Quib::GAMEMODE_CHALLENGE}) {
        SCOPED_TRACE(int(mode));
        ASSERT_NO_FATAL_FAILURE(StartGame(mode));
        ASSERT_NO_FATAL_FAILURE(Shoot());
        ASSERT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kMaxShotUpdates));
        mLogic->SetState(Quib::LOGIC_IDLE);
        const Bytes saved = mBoard->GetSavedGame();
        NewBoard();
        ASSERT_TRUE(Load(saved));
        EXPECT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kPastTheBound));
    }
}

} // namespace

} // namespace SavesTest
