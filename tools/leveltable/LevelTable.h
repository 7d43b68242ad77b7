#pragma once
// The table of the original levels (tools/leveltable/LevelTable.txt): the
// stages of the adventure and of the level pack, and every level's file
// name, place, estimated ace score, layout and display name. The content
// tool builds the levels and their backgrounds from it; the catalogue
// writers take the names for stages.cfg, trophy.cfg and the pack's cfg.
#include <cstdint>
#include <string>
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

struct LevelRow {
    std::string mSet;
    int32_t mStage = 0;
    int32_t mSlot = 0;     // 1 .. kLevelsPerStage
    std::string mFileName; // levels/<name>.dat
    int32_t mAceScore = 0;
    std::string mLayout; // the pattern its pegs make
    std::string mDisplayName;
};

struct LevelTable {
    std::vector<StageRow> mStages;
    std::vector<LevelRow> mLevels;

    const StageRow* FindStage(const std::string& set, int32_t stage) const;
    const LevelRow* FindLevel(const std::string& fileName) const;
    // The level packs' names in order of first appearance.
    std::vector<std::string> PackNames() const;
};

// File names and set, theme, idea and layout words: lower-case ASCII
// letters, digits and underscores, starting with a letter.
bool IsTableWord(const std::string& word);

// The table in file order. Throws std::runtime_error naming the file and line
// for a malformed line, a bad word, a stage listed twice or out of order, a
// level of an unknown stage, a slot outside 1..5 or taken twice, a repeated
// file name, an ace score that is not positive, or an empty display name.
LevelTable ReadLevelTable(const std::string& path);

} // namespace LevelTableData
