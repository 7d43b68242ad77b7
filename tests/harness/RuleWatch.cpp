/*
 * Checks a game's rules against the board's public state, one call of Observe after each update.
 * Observe watches the logic state from one call to the next and runs each check on the edge it
 * needs: entering a shot counts it and checks it had a ball, leaving a shot checks its length
 * against ShotBound, and the first loaded pre-shot ticks of a turn check the field's pegs and then
 * the tube. Every observed tick also checks the resting score windows. Ball counting starts at the
 * first turn check. Finish and AddReplayDifferences add breaks from outside the update loop, and
 * every check reports through Break.
 */
#include "RuleWatch.h"

#include <algorithm>
#include <utility>

#include "Harness.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace Harness {

namespace {

using Quib::LogicMgr;

// A peg the player can see or hit.
bool OnField(const Quib::PhysObj& peg)
{
    // Pegs that are neither visible nor collidable are out of play, so the turn-start counts skip
    // them.
    return peg.mVisible || peg.mCollidable;
}

int32_t Players(const LogicMgr& logic)
{
    // Only one or two player slots are read, which matches the two-slot arrays mBallsLeft, mShown
    // and mScore.
    return logic.mDuel ? 2 : 1;
}

// The longest a shot may run: the stuck-ball rule forces the pops
// KILLBALL_TIME1 ticks in, or a period after the last reprieve; a first
// hit of a peg gives at most KILLBALL_TIME1 - KILLBALL_TIME2 ticks more, a
// pop or a flipper's bounce at most KILLBALL_TIME2, and a forcing at most
// KILLBALL_TIME2 before the next one finds no peg left and takes the balls.
int32_t ShotBound(const LogicMgr& logic)
{
    // With made-up values KILLBALL_TIME1 = 100, KILLBALL_TIME2 = 40, two hits and one bounce, the
    // bound is 100 + 2 * (60 + 40) + 3 * 40 + 1 * 40 = 460 ticks.
    const int32_t hits = int32_t(logic.mPegHits.size());
    const int32_t hitGrace = LogicMgr::KILLBALL_TIME1 - LogicMgr::KILLBALL_TIME2;
    const int32_t popGrace = LogicMgr::KILLBALL_TIME2;
    // Each hit can let one more forcing find a peg to pop, and the last forcing finds none, so
    // there is one more forcing than there are hits.
    const int32_t forcings = hits + 1;
    return LogicMgr::KILLBALL_TIME1 + hits * (hitGrace + popGrace) + forcings * LogicMgr::KILLBALL_TIME2 +
           logic.mFlipperBounceCount * popGrace;
}

} // namespace

std::string RuleReport::Text() const
{
    // The count comes first and covers every break, while the lines after it are only the ones
    // that were kept.
    std::string text = "rule-breaks " + std::to_string(mBreaks) + "\n";
    for (const std::string& line : mFirstBreaks)
        text += "rule-break " + line + "\n";
    return text;
}

RuleWatch::RuleWatch(std::string level, Quib::GameMode mode, uint32_t seed)
    : mWhere("level " + level + " mode " + ModeName(mode) + " seed " + std::to_string(seed))
{
}

void RuleWatch::Break(int32_t tick, const std::string& what)
{
    // Every break is counted, but only the first kKeptBreaks are kept as text, so a fault that
    // repeats on every tick still gives a short report.
    ++mReport.mBreaks;
    if (mReport.mFirstBreaks.size() < kKeptBreaks)
        mReport.mFirstBreaks.push_back("tick " + std::to_string(tick) + " " + mWhere + ": " + what);
}

void RuleWatch::Observe(const Quib::Board& board)
{
    const LogicMgr& logic = *board.mLogicMgr;
    // Replayed ticks are skipped entirely, including the update of mLastState, so the state edges
    // are measured from the last live tick and a replay never counts as a shot.
    if (logic.mReplaying)
        return;
    const int32_t state = logic.mState;
    // This is the rising edge into a shot, and the shot count already includes this shot when
    // CheckBalls compares it.
    if (state == Quib::LOGIC_SHOT && mLastState != Quib::LOGIC_SHOT) {
        ++mReport.mShots;
        CheckBalls(board);
    }
    // This is the falling edge, so mShotTicks still holds the state tick from the shot's last
    // observed update.
    if (state != Quib::LOGIC_SHOT && mLastState == Quib::LOGIC_SHOT)
        CheckShotEnd(board);
    if (state == Quib::LOGIC_SHOT)
        mShotTicks = logic.mStateTick;
    // Where pre-shot was entered from is kept, because a return from LOGIC_WAIT_INTERFACE
    // continues the same shot and may still have hit pegs on the field.
    if (state == Quib::LOGIC_PRE_SHOT && mLastState != Quib::LOGIC_PRE_SHOT) {
        mStateBeforePreShot = mLastState;
        mTurnChecked = false;
        mTubeChecked = false;
    }
    // Both checks wait until the gun is loaded (lock 0). The turn check runs once, and the tube
    // check may retry on later ticks until the panels settle.
    if (state == Quib::LOGIC_PRE_SHOT && logic.mGunLoadLock == 0) {
        if (!mTurnChecked)
            CheckTurnStart(board, mStateBeforePreShot == Quib::LOGIC_WAIT_INTERFACE);
        if (!mTubeChecked)
            CheckTube(board);
    }
    // Any rise in a player's balls left since the last look counts as balls given, and falls from
    // balls being shot are ignored. Nothing is tracked while mBallsGiven is still -1.
    if (mBallsGiven >= 0) {
        for (int32_t player = 0; player < Players(logic); ++player) {
            mBallsGiven += std::max(0, logic.mBallsLeft[player] - mBallsLeft[player]);
            mBallsLeft[player] = logic.mBallsLeft[player];
        }
    }
    CheckScores(board);
    // This is updated last so that every edge test above compares against the previous
    // observation.
    mLastState = state;
}

void RuleWatch::CheckTurnStart(const Quib::Board& board, bool sameShot)
{
    // The check is marked done before it runs, so it happens once per turn whether or not it finds
    // a break.
    mTurnChecked = true;
    const LogicMgr& logic = *board.mLogicMgr;
    // The first turn seeds the count with the balls each player starts with; for example, 10 balls
    // in a single-player game sets mBallsGiven to 10.
    if (mBallsGiven < 0) {
        mBallsGiven = 0;
        for (int32_t player = 0; player < Players(logic); ++player) {
            mBallsGiven += logic.mBallsLeft[player];
            mBallsLeft[player] = logic.mBallsLeft[player];
        }
    }
    int32_t lingering = 0;
    int32_t orange = 0;
    for (const Quib::SmartPtr<Quib::PhysObj>& peg : logic.mPegs) {
        const Quib::PegInfo* info = peg->mPegInfo.Get();
        // Entries with no peg info or of type PEG_NONE are not counted.
        if (!info || info->mType == Quib::PEG_NONE || !OnField(*peg))
            continue;
        // A hit peg lingers whatever its type. In clear mode every unhit peg counts toward the
        // orange total, and otherwise only goal pegs do.
        if (info->mHit)
            ++lingering;
        else if (logic.mClearMode || info->mType == Quib::PEG_GOAL)
            ++orange;
    }
    // Hit pegs are allowed to remain when the turn continues the same shot.
    if (lingering > 0 && !sameShot)
        Break(board.mTickCount, std::to_string(lingering) + " pegs hit in an earlier shot are on the field as the turn begins");
    if (orange != logic.GetGoalPegsLeft())
        Break(board.mTickCount, "the panels count " + std::to_string(logic.GetGoalPegsLeft()) +
                                    " orange pegs left, the field holds " + std::to_string(orange));
}

void RuleWatch::CheckTube(const Quib::Board& board)
{
    const Quib::InterfaceMgr& panels = *board.mInterfaceMgr;
    // While the tube's balls are still moving or a bottom ball is pending, mTubeChecked stays
    // false and the next loaded pre-shot tick tries again.
    if (!panels.mBallsSettled || panels.mPendingBottomBall != 0)
        return;
    mTubeChecked = true;
    const LogicMgr& logic = *board.mLogicMgr;
    // The launcher holds one ball, so the tube shows one fewer. The max keeps the expectation at 0
    // rather than -1 when no balls are left.
    const int32_t expected = std::max(0, logic.mBallsLeft[logic.mCurPlayer] - 1);
    const int32_t shown = int32_t(panels.mBalls.size());
    if (shown != expected)
        Break(board.mTickCount, "the tube holds " + std::to_string(shown) + " balls besides the launcher's, the player has " +
                                    std::to_string(expected));
}

void RuleWatch::CheckScores(const Quib::Board& board)
{
    // Repeated Observe calls within one board tick count as a single tick of rest.
    if (board.mTickCount == mLastTick)
        return;
    mLastTick = board.mTickCount;
    const LogicMgr& logic = *board.mLogicMgr;
    const Quib::InterfaceMgr& panels = *board.mInterfaceMgr;
    const bool still = std::equal(std::begin(mShown), std::end(mShown), std::begin(panels.mShownScore)) &&
                       std::equal(std::begin(mScore), std::end(mScore), std::begin(logic.mScore));
    // A pending score update delay or any change resets the count; otherwise it climbs 1, 2, 3 on
    // successive still ticks.
    mRestTicks = still && panels.mScoreUpdateDelay == 0 ? mRestTicks + 1 : 0;
    std::copy(std::begin(panels.mShownScore), std::end(panels.mShownScore), std::begin(mShown));
    std::copy(std::begin(logic.mScore), std::end(logic.mScore), std::begin(mScore));
    // The comparison runs only on the exact tick the rest reaches kScoreRestTicks, so a window
    // that stays wrong is reported once rather than on every tick.
    if (mRestTicks != kScoreRestTicks)
        return;
    for (int32_t player = 0; player < Players(logic); ++player) {
        if (mShown[player] != mScore[player])
            Break(board.mTickCount, "player " + std::to_string(player) + "'s score window rests at " +
                                        std::to_string(mShown[player]) + ", the score is " +
                                        std::to_string(mScore[player]));
    }
}

void RuleWatch::CheckBalls(const Quib::Board& board)
{
    // The shot count was raised before this call, so the 11th shot in a level that gave 10 balls
    // is a break. The check is skipped until the first turn has seeded mBallsGiven.
    if (mBallsGiven >= 0 && mReport.mShots > mBallsGiven)
        Break(board.mTickCount, "shot " + std::to_string(mReport.mShots) + " fired; the level gave " +
                                    std::to_string(mBallsGiven) + " balls");
}

void RuleWatch::CheckShotEnd(const Quib::Board& board)
{
    // The bound uses the hit and bounce counts the logic holds when the shot is seen ending.
    const int32_t bound = ShotBound(*board.mLogicMgr);
    if (mShotTicks > bound)
        Break(board.mTickCount, "shot " + std::to_string(mReport.mShots) + " ran " + std::to_string(mShotTicks) +
                                    " ticks, the stuck-ball rule allows " + std::to_string(bound));
}

void RuleWatch::Finish(const Quib::Board& board, bool ended)
{
    if (!ended)
        Break(board.mTickCount, "the level did not end");
}

void RuleWatch::AddReplayDifferences(const std::vector<std::string>& differences)
{
    // A tick of -1 marks these breaks as tied to no board tick, and each difference counts as its
    // own break.
    for (const std::string& difference : differences)
        Break(-1, "replay " + difference);
}

} // namespace Harness
