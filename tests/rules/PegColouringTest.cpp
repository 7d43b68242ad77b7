// The colours a level's pegs get at set-up and after shots.
#include <algorithm>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/MTRand.h"
#include "game/playfield/Ball.h"

namespace RulesTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::PEG_POWERUP;
using Quib::PEG_SCORE;
using Quib::PegType;
using Quib::PhysObj;
using Quib::SmartPtr;

// A peg whose colour the level fixes.
Quib::Ball* FixedPeg(float x, float y, PegType type)
{
    // Radius, position, peg flag and type are set, and mVariable is cleared. Set-up treats a
    // non-variable peg's type as given by the level.
    Quib::Ball* peg = new Quib::Ball(true);
    peg->SetRadius(Driver::LevelBuilder::kPegRadius);
    peg->SetPos(x, y);
    peg->SetIsPeg(true);
    peg->SetPegType(type);
    peg->mPegInfo->mVariable = false;
    return peg;
}

// count variable pegs in rows of ten, 60 apart, from the given height.
void VariablePegs(Driver::LevelBuilder& level, int count, float y)
{
    // Example: a count of 26 from y 400 puts pegs 0 to 9 at y 400, 10 to 19 at 440, and 20 to 25
    // at 480, with x running from 30 to 570.
    for (int i = 0; i < count; ++i)
        level.Peg(30 + 60 * float(i % 10), y + 40 * float(i / 10));
}

// Tally of one peg list by colour.
struct Colours {
    int mOrange = 0;
    int mPurple = 0;
    int mGreen = 0;
    int mBlue = 0;
};

Colours Count(const Quib::LogicMgr& logic)
{
    Colours colours;
    for (const SmartPtr<PhysObj>& peg : logic.mPegs) {
        switch (peg->mPegInfo->mType) {
        case PEG_GOAL: ++colours.mOrange; break;
        case PEG_SCORE: ++colours.mPurple; break;
        case PEG_POWERUP: ++colours.mGreen; break;
        // PEG_NORMAL and any other type count as blue.
        default: ++colours.mBlue; break;
        }
    }
    return colours;
}

// Types in mPegs order, so two lists compare peg by peg.
std::vector<int32_t> TypesOf(const Quib::LogicMgr& logic)
{
    std::vector<int32_t> types;
    for (const SmartPtr<PhysObj>& peg : logic.mPegs)
        types.push_back(peg->mPegInfo->mType);
    return types;
}

class PegColouring : public RulesFixture {};

TEST_F(PegColouring, OrangeCountFixedPegsAndProgressGateTheColours)
{
    struct Case {
        const char* mName;
        int mVariable;
        int mFixedOrange;
        int mWantedOrange; // 0: the default
        int mFurthestLevel;
        int mOrange;
        int mPurple;
        int mGreen;
    };
    // With 30 variable pegs, the default wanted count and furthest level 7, set-up gives 25
    // orange, 1 purple and 2 green. Twenty pegs are all orange. Three fixed orange pegs are topped
    // up to the same 25 of 33 pegs. Five fixed orange pegs stay orange though only 3 are wanted.
    // Furthest level 0 gives neither purple nor green, 1 gives green only, and 2 gives both.
    const Case cases[] = {
        {"thirty variable pegs", 30, 0, 0, 7, 25, 1, 2},
        {"twenty variable pegs", 20, 0, 0, 7, 20, 0, 0},
        {"fixed orange topped up", 30, 3, 0, 7, 25, 1, 2},
        {"more fixed orange than wanted", 10, 5, 3, 7, 5, 1, 2},
        {"first level", 30, 0, 0, 0, 25, 0, 0},
        {"second level", 30, 0, 0, 1, 25, 0, 2},
        {"third level", 30, 0, 0, 2, 25, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        Quib::LogicMgr& logic = *mLogic;
        // Progress is set before InitLevel, because that is where the colours are drawn.
        SetFurthestLevel(c.mFurthestLevel);
        Driver::LevelBuilder level;
        for (int i = 0; i < c.mFixedOrange; ++i)
            level.Add(FixedPeg(50 + 100 * float(i), 480, PEG_GOAL));
        VariablePegs(level, c.mVariable, 60);
        logic.mNumGoalPegs = c.mWantedOrange;
        Driver::LoadLevel(*mBoard, level);
        logic.InitLevel(true, true, false);

        const Colours colours = Count(logic);
        EXPECT_EQ(colours.mOrange, c.mOrange);
        EXPECT_EQ(colours.mPurple, c.mPurple);
        EXPECT_EQ(colours.mGreen, c.mGreen);
        // mGoalPegs holds exactly the orange pegs. Together with mOtherPegs it covers every fixed
        // and variable peg.
        EXPECT_EQ(int(logic.mGoalPegs.size()), c.mOrange);
        EXPECT_EQ(int(logic.mGoalPegs.size() + logic.mOtherPegs.size()), c.mVariable + c.mFixedOrange);
        for (const SmartPtr<PhysObj>& peg : logic.mPegs) {
            // A fixed peg is never recoloured, so each fixed one here stays orange.
            if (!peg->mPegInfo->mVariable) {
                EXPECT_EQ(peg->mPegInfo->mType, PEG_GOAL);
            }
        }
    }
}

TEST_F(PegColouring, GreensComeFromTheUpperFieldWhenItHasBluePegs)
{
    // Three fixed blue pegs high up, the rest low: only the high ones qualify.
    Driver::LevelBuilder level;
    // Three fixed blue pegs at y 100 and 26 variable pegs from y 400 to 480 make 29 pegs.
    for (int i = 0; i < 3; ++i)
        level.Add(FixedPeg(100 + 200 * float(i), 100, PEG_NORMAL));
    VariablePegs(level, 26, 400);
    SetUpLevel(level);
    int greens = 0;
    for (const SmartPtr<PhysObj>& peg : mLogic->mPegs) {
        if (peg->mPegInfo->mType != PEG_POWERUP)
            continue;
        ++greens;
        // The only pegs above 350 are the three fixed ones at y 100, so both greens must come from
        // them.
        EXPECT_LT(peg->GetYPos(), 350);
    }
    EXPECT_EQ(greens, 2);
}

TEST_F(PegColouring, WithoutBluePegsInTheUpperFieldGreensComeFromAnywhere)
{
    Driver::LevelBuilder level;
    // All 30 pegs lie at y 400 to 440, so nothing counts as upper field. Two greens still appear.
    VariablePegs(level, 30, 400);
    SetUpLevel(level);
    EXPECT_EQ(Count(*mLogic).mGreen, 2);
}

TEST_F(PegColouring, AHitOrOrangeScorePegKeepsItsColourAtTheNextTurn)
{
    struct Case {
        const char* mName;
        bool mHit;
        PegType mBecomes;
        PegType mOldColour;
    };
    // After the old score peg's hit flag and type are set, MakeScorePeg reverts an untouched
    // purple to blue, keeps a hit one purple, and keeps one turned orange as orange.
    const Case cases[] = {
        {"untouched", false, PEG_SCORE, PEG_NORMAL},
        {"hit", true, PEG_SCORE, PEG_SCORE},
        {"orange", false, PEG_GOAL, PEG_GOAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        NewBoard();
        Quib::LogicMgr& logic = *mLogic;
        Driver::LevelBuilder level;
        VariablePegs(level, 30, 60);
        Driver::LoadLevel(*mBoard, level);
        logic.InitLevel(true, true, false);
        // A copy of the pointer, so the old peg stays reachable after mScorePeg moves on.
        const SmartPtr<PhysObj> old = logic.mScorePeg;
        ASSERT_TRUE(old);
        old->mPegInfo->SetHit(c.mHit);
        old->SetPegType(c.mBecomes);

        logic.MakeScorePeg();
        EXPECT_EQ(old->mPegInfo->mType, c.mOldColour);
        ASSERT_TRUE(logic.mScorePeg);
        EXPECT_NE(logic.mScorePeg, old);
        EXPECT_EQ(logic.mScorePeg->mPegInfo->mType, PEG_SCORE);
    }
}

TEST_F(PegColouring, OneSeedGivesOneColouring)
{
    // Each call builds a fresh board with 40 pegs and seeds just before InitLevel, so InitLevel's
    // draws start from the seed.
    const auto colouring = [this](uint32_t seed) {
        NewBoard();
        Driver::LevelBuilder level;
        VariablePegs(level, 40, 60);
        Driver::LoadLevel(*mBoard, level);
        Quib::SRand(seed);
        mBoard->mLogicMgr->InitLevel(true, true, false);
        return TypesOf(*mLogic);
    };
    const std::vector<int32_t> first = colouring(11);
    EXPECT_EQ(colouring(11), first);
    // For this layout, seed 12 gives a colouring different from seed 11.
    EXPECT_NE(colouring(12), first);
}

TEST(ShufflePegs, MixesEveryEntryAndLeavesShortListsUndrawn)
{
    // A one-entry list is shuffled between seeding 5 and drawing. The draw matches the first draw
    // after reseeding with 5, which shows the shuffle took no numbers.
    std::vector<PhysObj*> one = {nullptr};
    Quib::SRand(5);
    Quib::ShufflePegs(one);
    const uint32_t next = Quib::Rand();
    Quib::SRand(5);
    EXPECT_EQ(Quib::Rand(), next);

    std::vector<SmartPtr<PhysObj>> owned;
    std::vector<PhysObj*> pegs;
    // The SmartPtrs in owned keep the eight balls alive while the raw pointers are shuffled.
    for (int i = 0; i < 8; ++i) {
        owned.push_back(new Quib::Ball(true));
        pegs.push_back(owned.back().Get());
    }
    std::vector<PhysObj*> shuffled = pegs;
    Quib::ShufflePegs(shuffled);
    // The generator state at this point follows from seed 5, so the changed order is the same on
    // every run.
    EXPECT_NE(shuffled, pegs);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), pegs.begin()));
}

} // namespace

} // namespace RulesTest
