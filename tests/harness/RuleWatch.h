#pragma once
// What a player relies on between two shots, watched over a whole game
// through the board's public state after every update:
// - when a turn begins (the launcher may aim), no peg hit in an earlier
//   shot is still on the field, lit or not (a Shot Extender's second ball
//   goes on with the same shot, whose pegs wait for its end);
// - the orange pegs left that the panels show (and the texts read out) are
//   the orange pegs on the field;
// - once the tube is at rest on a turn, it holds the balls the player has
//   left besides the one in the launcher;
// - once a score window has come to rest, it shows the player's score;
// - no shot is fired without a ball the level gave, and a shot ends within
//   the stuck-ball rule's bound;
// - the level ends within the updates allowed, and every shot's instant
//   replay ends as the live shot did (the harness's replay check).
// A break is told with the board's tick, the level, the mode and the seed.
#include <cstdint>
#include <string>
#include <vector>

#include "game/kit/GameMode.h"

namespace Quib {
class Board;
} // namespace Quib

namespace Harness {

struct RuleReport {
    int32_t mShots = 0;
    int32_t mBreaks = 0;
    // The first breaks, one line each.
    std::vector<std::string> mFirstBreaks;

    bool Passed() const { return mBreaks == 0; }
    // "rule-breaks N\n", then "rule-break LINE\n" for each kept line.
    std::string Text() const;
};

class RuleWatch {
public:
    // Lines kept of the breaks; all are counted.
    static constexpr size_t kKeptBreaks = 5;
    // Board ticks a score window and the score must stand still before
    // they must agree.
    static constexpr int32_t kScoreRestTicks = 3;

    RuleWatch(std::string level, Quib::GameMode mode, uint32_t seed);

    void Observe(const Quib::Board& board);
    // The game is over: it did not end when ended is false.
    void Finish(const Quib::Board& board, bool ended);
    void AddReplayDifferences(const std::vector<std::string>& differences);

    const RuleReport& GetReport() const { return mReport; }

private:
    void Break(int32_t tick, const std::string& what);
    void CheckTurnStart(const Quib::Board& board, bool sameShot);
    void CheckTube(const Quib::Board& board);
    void CheckScores(const Quib::Board& board);
    void CheckBalls(const Quib::Board& board);
    void CheckShotEnd(const Quib::Board& board);

    std::string mWhere;
    RuleReport mReport;
    int32_t mLastState = -1;
    int32_t mStateBeforePreShot = -1;
    bool mTurnChecked = false;
    bool mTubeChecked = false;
    int32_t mShotTicks = 0;
    // Balls the level gave (at the first turn and since), and each
    // player's balls left as last seen; -1 before the first turn.
    int32_t mBallsGiven = -1;
    int32_t mBallsLeft[2] = {};
    // The score windows and scores as last seen, and for how many ticks
    // they have stood still.
    int32_t mLastTick = -1;
    int32_t mShown[2] = {};
    int32_t mScore[2] = {};
    int32_t mRestTicks = 0;
};

} // namespace Harness
