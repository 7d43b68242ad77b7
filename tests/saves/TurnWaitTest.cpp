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
#include "game/effects/InterfaceMgr.h"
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

// The wait held for ever in ways no record refuses (made in memory, or in
// the ball tube): it goes on until the bound and right after it the next
// turn begins, the pops finished. The wait is counted by the rules' tick,
// which a saved game keeps: saved shortly before the bound, it ends there.
TEST_F(TurnWait, AWaitThatCannotEndByItselfEndsAtTheBound)
{
    using Board = Quib::Board;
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
    struct Case {
        const char* mWhat;
        Quib::LogicState mWaitingIn;
        std::function<void(Board&)> mHold;
        bool mSaveAndLoad;
        bool mHeld;
    };
    const Case cases[] = {
        {"nothing held", Quib::LOGIC_POST_POST_SHOT, [](Board&) {}, false, false},
        {"a peg's vanish countdown that never runs out", Quib::LOGIC_POST_POST_SHOT,
         [&](Board& b) { visiblePegs(b).at(0)->mDeactivateTicks = INT32_MAX; }, false, true},
        {"pops queued behind a delay that never runs out", Quib::LOGIC_POST_POST_SHOT,
         [&](Board& b) {
             for (Quib::PhysObj* peg : {visiblePegs(b).at(0), visiblePegs(b).at(1)}) {
                 peg->mPegInfo->SetHit(true);
                 b.mLogicMgr->mHitPegs.push_back(peg);
             }
             b.mLogicMgr->mRemovePegDelay = INT32_MAX;
         },
         false, true},
        {"a ball tube that never comes to rest", Quib::LOGIC_POST_POST_SHOT, neverSettles, false, true},
        {"the same, saved and loaded again", Quib::LOGIC_POST_POST_SHOT, neverSettles, true, true},
        {"a Shot Extender's wait for that tube", Quib::LOGIC_WAIT_INTERFACE, neverSettles, true, true},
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
        if (!c.mHeld) {
            EXPECT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kBefore)) << "the turn comes by itself";
            continue;
        }
        ASSERT_TRUE(mGame.StepUntil(
            [this] { return AtTheNextTurn() || mLogic->mStateTick == Quib::LogicMgr::kTurnWaitLimit - kBefore; },
            Quib::LogicMgr::kTurnWaitLimit));
        ASSERT_FALSE(AtTheNextTurn());
        if (c.mSaveAndLoad) {
            const Bytes saved = mBoard->GetSavedGame();
            NewBoard();
            ASSERT_TRUE(Load(saved));
        }
        EXPECT_FALSE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kBefore)) << "still waiting";
        EXPECT_TRUE(mGame.StepUntil([this] { return AtTheNextTurn(); }, kPastTheBound));
        for (const Quib::SmartPtr<Quib::PhysObj>& peg : mLogic->mPegs)
            EXPECT_FALSE(peg->mVisible && (peg->mPegInfo->mHit || peg->mDeactivateTicks != 0)) << "a peg left lit";
    }
}

} // namespace

} // namespace SavesTest
