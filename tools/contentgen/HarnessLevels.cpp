#include "HarnessLevels.h"

#include "LevelBackgrounds.h"
#include "LevelBuilder.h"
#include "LevelTable.h"
#include "Output.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace Content {

namespace {

constexpr uint32_t kHarnessSeed = 57;
constexpr const char* kHarnessSet = "harness";
constexpr const char* kHarnessTheme = "shallows";

void Blue(Level& l, std::initializer_list<Pt> points)
{
    for (Pt at : points)
        l.Fixed(l.Peg(at), Quib::PEG_NORMAL);
}

// The only orange peg stands straight under the launcher: the first shot
// clears the level.
void OneBelow(Level& l)
{
    l.Fixed(l.Peg({325, 170}), Quib::PEG_GOAL);
    Blue(l, {{130, 260}, {210, 320}, {440, 320}, {520, 260}, {325, 400}});
}

// Three orange pegs apart from each other behind a row of blue ones.
void ThreeOrange(Level& l)
{
    for (Pt at : {Pt{180, 230}, Pt{325, 280}, Pt{470, 230}})
        l.Fixed(l.Peg(at), Quib::PEG_GOAL);
    for (Quib::Ball* peg : l.PegLine({110, 380}, {540, 380}, 8))
        l.Fixed(peg, Quib::PEG_NORMAL);
}

// An arc of pegs, every other one coloured by the rules: each game colours
// it anew.
void Arc(Level& l)
{
    const std::vector<Quib::Ball*> pegs = l.PegArc({325, 60}, 280, -150, -30, 13);
    for (size_t i = 0; i < pegs.size(); i += 2)
        l.Fixed(pegs[i], Quib::PEG_NORMAL);
}

struct HarnessLevel {
    const char* mFileName;
    void (*mDescribe)(Level&);
    const char* mDisplayName;
};

constexpr HarnessLevel kHarnessLevels[] = {
    {"harness_one_below", OneBelow, "One Below"},
    {"harness_three", ThreeOrange, "Three Oranges"},
    {"harness_arc", Arc, "Arc"},
};

} // namespace

void MakeHarnessLevels(Output& output)
{
    LevelTableData::LevelTable table;
    table.mStages.push_back({kHarnessSet, 1, kHarnessTheme, "still_pegs", "Harness"});
    int32_t slot = 0;
    for (const HarnessLevel& harness : kHarnessLevels) {
        Level level(kHarnessSeed);
        try {
            harness.mDescribe(level);
            output.WriteFile(std::string("levels/") + harness.mFileName + ".dat", level.Bytes());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(harness.mFileName) + ": " + e.what());
        }
        LevelTableData::LevelRow row;
        row.mSet = kHarnessSet;
        row.mStage = 1;
        row.mSlot = ++slot;
        row.mFileName = harness.mFileName;
        row.mAceScore = 1;
        row.mLayout = "harness";
        row.mDisplayName = harness.mDisplayName;
        table.mLevels.push_back(row);
    }
    WriteLevelBackgrounds(output, table);
}

} // namespace Content
