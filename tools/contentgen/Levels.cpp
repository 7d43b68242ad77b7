/*
 * Writes the base layout with a fixed seed, then refuses any description the level table lacks
 * before writing anything else. Levels are then written in table order; a row with no description
 * is skipped. The pictures come last.
 */
#include "Levels.h"

#include "LevelBuilder.h"
#include "LevelDescriptions.h"
#include "LevelImages.h"
#include "Output.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Content {

namespace {

constexpr uint32_t kBaseSeed = 1;

// File names never change, so neither do the seeds taken from them.
uint32_t LevelSeed(const std::string& fileName)
{
    // Each byte is XORed in, then the 32-bit hash is multiplied, wrapping on overflow.
    uint32_t hash = 2166136261u;
    for (char c : fileName)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

void WriteLevel(Output& output, const std::string& fileName, uint32_t seed, DescribeLevel describe)
{
    Level level(seed);
    describe(level);
    output.WriteFile("levels/" + fileName + ".dat", level.Bytes());
}

} // namespace

void MakeLevels(Output& output, const LevelTableData::LevelTable& table)
{
    WriteLevel(output, "_base", kBaseSeed, DescribeBaseLevel);
    // This check runs before any level is written, so a stray description stops the run with only
    // _base written.
    for (const auto& [fileName, describe] : AllLevelDescriptions()) {
        if (!table.FindLevel(fileName))
            throw std::runtime_error("the level " + fileName + " is not in the level table");
    }
    for (const LevelTableData::LevelRow& row : table.mLevels) {
        auto description = AllLevelDescriptions().find(row.mFileName);
        if (description != AllLevelDescriptions().end())
            WriteLevel(output, row.mFileName, LevelSeed(row.mFileName), description->second);
    }
    WriteLevelImages(output);
}

} // namespace Content
