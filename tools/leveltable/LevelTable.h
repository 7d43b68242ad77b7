#pragma once
// The table of the original levels (tools/leveltable/LevelTable.txt): the
// stages of the adventure and of the level pack, and every level's file
// name, place, ace score (estimated, or measured from the computer's games
// with the seeds the table keeps), layout and display name. The content
// tool builds the levels and their backgrounds from it; the catalogue
// writers take the names for stages.cfg, trophy.cfg and the pack's cfg.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace LevelTableData {

inline constexpr const char* kAdventure = "adventure";
inline constexpr int kLevelsPerStage = 5;

struct StageRow {
    std::string mSet;   // "adventure" or a level pack's name
    int32_t mStage = 0; // from 1 within its set
    std::string mTheme; // the look of its backgrounds
    std::string mIdea;  // the play element the stage brings
    std::string mDisplayName;
};

// The seeds of a measurement, named so that levels can share them.
struct SeedsRow {
    std::string mName;
    std::vector<uint32_t> mSeeds;
};

struct LevelRow {
    std::string mSet;
    int32_t mStage = 0;
    int32_t mSlot = 0;     // 1 .. kLevelsPerStage
    std::string mFileName; // levels/<name>.dat
    int32_t mAceScore = 0;
    // Measured from the computer's games with these seeds, not estimated.
    bool mAceMeasured = false;
    std::string mAceSeedsName;
    std::vector<uint32_t> mAceSeeds;
    std::string mLayout; // the pattern its pegs make
    std::string mDisplayName;
};

struct LevelTable {
    std::vector<SeedsRow> mSeeds;
    std::vector<StageRow> mStages;
    std::vector<LevelRow> mLevels;

    const StageRow* FindStage(const std::string& set, int32_t stage) const;
    const LevelRow* FindLevel(const std::string& fileName) const;
    const SeedsRow* FindSeeds(const std::string& name) const;
    // The level packs' names in order of first appearance.
    std::vector<std::string> PackNames() const;
};

// File names and set, theme, idea and layout words: lower-case ASCII
// letters, digits and underscores, starting with a letter.
bool IsTableWord(const std::string& word);

// The table in file order. Throws std::runtime_error naming the file and line
// for a malformed line, a bad word, a stage listed twice or out of order, a
// level of an unknown stage, a slot outside 1..5 or taken twice, a repeated
// file name, an ace score that is not positive, a measured one of unknown
// seeds, seeds named twice or not numbers, or an empty display name.
LevelTable ReadLevelTable(const std::string& path);

// A level line's ACE field: the score, or the measured score and its seeds.
std::string AceField(int32_t aceScore, const std::string& seedsName = {});

// The table's text with the ACE fields of the levels named replaced
// (file name to field), and a seeds line added before the first level when
// one is given and the table has none of its name; everything else as it
// was. Throws std::runtime_error for a level the text does not hold.
std::string ReplaceAceFields(const std::string& text, const std::vector<std::pair<std::string, std::string>>& fields,
                             const SeedsRow& seeds = {});

} // namespace LevelTableData
