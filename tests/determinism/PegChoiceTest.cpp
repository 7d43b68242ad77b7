// The scripted player's choice: the unhit orange peg nearest the launcher,
// the first in list order among equally near ones; after turns that hit
// nothing, one peg further out for each.
#include <gtest/gtest.h>

#include <vector>

#include "LevelBuilder.h"
#include "game/board/AimRule.h"
#include "game/playfield/PegInfo.h"
#include "game/playfield/PhysObj.h"

namespace {

// The launcher point every case measures from: (300,200) lies 25 across and 170 down from it, so
// it beats (100,400) at 225 across and 370 down.
constexpr float kLauncherX = 325;
constexpr float kLauncherY = 30;

struct PegPlace {
    float mX;
    float mY;
    Quib::PegType mType;
    bool mHit;
};

struct Case {
    const char* mName;
    std::vector<PegPlace> mPegs;
    // mExpected is an index into mPegs, or -1 when no peg should be chosen.
    int mExpected; // index into mPegs, -1: none
    // mSkip is the number of turns that hit nothing; with two unhit orange pegs a skip of 3 wraps
    // to the second, since 3 mod 2 is 1.
    int mSkip = 0;
};

// In the skip case the unhit orange pegs in order of distance are index 0 (70 away), index 3 (170
// away) and index 2 (270 away), so one skip gives 3, and the hit peg at 150 is not counted. In the
// tie case both orange pegs are 100 across and 100 down; the nearer blue peg between them does not
// count.
const Case kCases[] = {
    {"nearest orange", {{100, 400, Quib::PEG_GOAL, false}, {300, 200, Quib::PEG_GOAL, false}}, 1},
    {"blue and green pegs are passed over",
     {{325, 100, Quib::PEG_NORMAL, false}, {325, 110, Quib::PEG_POWERUP, false}, {500, 400, Quib::PEG_GOAL, false}},
     2},
    {"hit pegs are passed over", {{325, 100, Quib::PEG_GOAL, true}, {500, 400, Quib::PEG_GOAL, false}}, 1},
    {"ties go to the first in the list",
     {{225, 130, Quib::PEG_GOAL, false}, {425, 130, Quib::PEG_GOAL, false}, {325, 130, Quib::PEG_NORMAL, false}}, 0},
    {"no orange peg left", {{325, 100, Quib::PEG_NORMAL, false}, {300, 300, Quib::PEG_GOAL, true}}, -1},
    {"no peg at all", {}, -1},
    {"a skip takes the next nearest, hit pegs passed over",
     {{325, 100, Quib::PEG_GOAL, false}, {325, 150, Quib::PEG_GOAL, true}, {325, 300, Quib::PEG_GOAL, false},
      {325, 200, Quib::PEG_GOAL, false}},
     3, 1},
    {"skips count round the pegs left", {{325, 100, Quib::PEG_GOAL, false}, {325, 300, Quib::PEG_GOAL, false}}, 1, 3},
    {"a skip with no orange peg left", {{325, 100, Quib::PEG_NORMAL, false}}, -1, 2},
};

TEST(PegChoice, NearestUnhitOrangePeg)
{
    for (const Case& c : kCases) {
        Driver::LevelBuilder level;
        std::vector<Quib::PhysObj*> pegs;
        for (const PegPlace& place : c.mPegs) {
            level.Peg(place.mX, place.mY, place.mType);
            // The peg just added is the level's last object, so its hit flag can be set before the
            // choice is made.
            Quib::PhysObj* peg = level.mObjects.back().Get();
            peg->mPegInfo->mHit = place.mHit;
            pegs.push_back(peg);
        }
        Quib::PhysObj* chosen = Quib::AimRule::NearestUnhitOrangePeg(level.mObjects, kLauncherX, kLauncherY, c.mSkip);
        // pegs keeps the order of mObjects, so an expected index maps straight to the object the
        // rule should return.
        EXPECT_EQ(chosen, c.mExpected < 0 ? nullptr : pegs[size_t(c.mExpected)]) << c.mName;
    }
}

} // namespace
