#pragma once
// A generated level played in the physics world without the board: the
// shared base layout and the level's objects added as the board adds them,
// the pegs set up as a new game sets them up, and a launcher at the pivot
// that fires balls at the game's launch speed. A shot follows the rules'
// end of shot: once every ball has rested 50 ticks the touched pegs pop, and
// a ball that rests with no touched peg is taken away. Contacts crumble
// crumbling pegs and fire the emitters waiting for a peg's id, as the rules'
// peg hits do.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "LevelTable.h"
#include "core/MTRand.h"
#include "game/playfield/Gun.h"
#include "sim/PhysWorld.h"

namespace ContentTest {

// The levels the table lists whose files were generated, in table order.
std::vector<LevelTableData::LevelRow> GeneratedLevels();
// Every level the table lists.
const LevelTableData::LevelTable& TheLevelTable();
// A level file's objects, read through the level-file unit.
Quib::PhysObjList ReadLevelObjects(const std::string& fileName);

// Degrees of the launcher's angle, counter-clockwise from the right.
float Degrees(float radians);

class LevelPlay {
public:
    static constexpr float kPivotX = 325;
    static constexpr float kPivotY = 30;
    // The aim sweeps from left of the pivot down through straight below to
    // right of it.
    static constexpr float kAimFromDegrees = 173;
    static constexpr float kAimToDegrees = 367;

    struct ShotResult {
        int32_t mTicks = 0;
        bool mEnded = false;      // no ball left
        bool mRestedBare = false; // a ball rested without a touched peg
        float mX = 0;             // where the ball was last (or rested)
        float mY = 0;
    };

    explicit LevelPlay(const std::string& fileName);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // Fires a ball at the angle (radians) and runs until no ball is left or
    // maxTicks have passed. Pegs touched during the shot stay until the
    // next PopTouchedPegs or until the balls rest.
    ShotResult Fire(float angle, int32_t maxTicks);
    void PopTouchedPegs();
    // The level's pegs neither touched nor popped yet, in list order.
    std::vector<Quib::PhysObj*> RemainingPegs() const;
    // An angle whose free flight from the barrel passes over the peg, drawn
    // by the generator among all such angles; a random angle of the aim's
    // range when none does.
    float AimAt(Quib::PhysObj* peg, Quib::MTRand& rand);

    Quib::PhysWorld mWorld;

private:
    void AfterStep();
    // The rules' check once all balls rest: pop the touched pegs, or end
    // the shot when none is touched. True when the balls were taken away.
    bool CheckBallStop(ShotResult& result);

    Quib::SmartPtr<Quib::Gun> mGun;
    std::set<int32_t> mTriggeredPegs; // sort ids of pegs whose emitters fired
};

} // namespace ContentTest
