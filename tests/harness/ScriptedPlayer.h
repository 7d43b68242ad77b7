#pragma once
// The scripted player of the game harness: plays like a person who aims at
// the orange peg nearest the launcher, and elsewhere after a shot that hit
// nothing (Quib::AimRule). Test code, not a feature of
// the game; it acts only through the widget manager's input, as a mouse
// would.
#include <cstdint>

#include "game/board/AimRule.h"
#include "game/playfield/LogicState.h"

namespace Quib {
class Board;
} // namespace Quib

namespace Driver {
class GameDriver;
}

namespace Harness {

class ScriptedPlayer {
public:
    static constexpr int32_t kAimUpdates = Quib::AimRule::kAimUpdates;
    // Updates an end-of-level reward is looked at before the click.
    static constexpr int32_t kRewardUpdates = 200;

    // One step after each update: goes on from the duel's rules, aims and
    // fires on its turns, clicks away an end-of-level reward.
    void Act(Driver::GameDriver& game, Quib::Board& board);

private:
    void Aim(Driver::GameDriver& game, Quib::Board& board);

    Quib::AimRule mAimRule;
    Quib::LogicState mLastState = Quib::LOGIC_IDLE;
    int32_t mAimUpdates = -1; // updates since the pointer moved; -1: not aiming
    int32_t mAimX = 0;
    int32_t mAimY = 0;
    int32_t mRewardUpdates = 0;
};

} // namespace Harness
