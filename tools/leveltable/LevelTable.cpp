#include "LevelTable.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace LevelTableData {

namespace {

bool ParseInt(const std::string& text, int32_t& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string RestOfLine(std::istringstream& fields)
{
    std::string rest;
    std::getline(fields, rest);
    const char* blanks = " \t\r";
    size_t first = rest.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return rest.substr(first, rest.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool IsTableWord(const std::string& word)
{
    if (word.empty() || word[0] < 'a' || word[0] > 'z')
        return false;
    for (char c : word) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

const StageRow* LevelTable::FindStage(const std::string& set, int32_t stage) const
{
    for (const StageRow& row : mStages) {
        if (row.mSet == set && row.mStage == stage)
            return &row;
    }
    return nullptr;
}

const LevelRow* LevelTable::FindLevel(const std::string& fileName) const
{
    for (const LevelRow& row : mLevels) {
        if (row.mFileName == fileName)
            return &row;
    }
    return nullptr;
}

std::vector<std::string> LevelTable::PackNames() const
{
    std::vector<std::string> names;
    for (const StageRow& row : mStages) {
        bool known = false;
        for (const std::string& name : names)
            known = known || name == row.mSet;
        if (row.mSet != kAdventure && !known)
            names.push_back(row.mSet);
    }
    return names;
}

LevelTable ReadLevelTable(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    LevelTable table;
    std::set<std::string> fileNames;
    std::set<std::pair<std::string, int32_t>> takenSlots; // set + stage * 100 + slot
    std::string line;
    for (int lineNum = 1; std::getline(file, line); ++lineNum) {
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(lineNum) + ": " + what);
        };
        auto word = [&](const std::string& text, const char* what) {
            if (!IsTableWord(text))
                fail(std::string("bad ") + what + " '" + text + "'");
        };
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind[0] == '#')
            continue;
        if (kind == "stage") {
            StageRow row;
            std::string stage;
            if (!(fields >> row.mSet >> stage >> row.mTheme >> row.mIdea))
                fail("expected stage SET STAGE THEME IDEA NAME");
            row.mDisplayName = RestOfLine(fields);
            word(row.mSet, "set");
            word(row.mTheme, "theme");
            word(row.mIdea, "idea");
            int32_t previous = 0;
            for (const StageRow& other : table.mStages) {
                if (other.mSet == row.mSet)
                    previous = other.mStage;
            }
            if (!ParseInt(stage, row.mStage) || row.mStage != previous + 1)
                fail("stage " + stage + " does not follow stage " + std::to_string(previous) + " of " + row.mSet);
            if (row.mDisplayName.empty())
                fail("stage without a name");
            table.mStages.push_back(std::move(row));
        } else if (kind == "level") {
            LevelRow row;
            std::string stage, slot, ace;
            if (!(fields >> row.mSet >> stage >> slot >> row.mFileName >> ace >> row.mLayout))
                fail("expected level SET STAGE SLOT FILE ACE LAYOUT NAME");
            row.mDisplayName = RestOfLine(fields);
            word(row.mSet, "set");
            word(row.mFileName, "file name");
            word(row.mLayout, "layout");
            if (!ParseInt(stage, row.mStage) || !table.FindStage(row.mSet, row.mStage))
                fail("unknown stage " + stage + " of " + row.mSet);
            if (!ParseInt(slot, row.mSlot) || row.mSlot < 1 || row.mSlot > kLevelsPerStage)
                fail("bad slot " + slot);
            if (!takenSlots.insert({row.mSet, row.mStage * 100 + row.mSlot}).second)
                fail("slot " + slot + " of stage " + stage + " taken twice");
            if (!ParseInt(ace, row.mAceScore) || row.mAceScore <= 0)
                fail("bad ace score " + ace);
            if (!fileNames.insert(row.mFileName).second)
                fail("repeated file name " + row.mFileName);
            if (row.mDisplayName.empty())
                fail("level without a display name");
            table.mLevels.push_back(std::move(row));
        } else {
            fail("unknown line kind " + kind);
        }
    }
    return table;
}

} // namespace LevelTableData
