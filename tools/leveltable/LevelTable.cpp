/*
 * Reads the level table line by line into seeds, stage and level rows, checking each line against
 * the rows read before it, and rewrites a table's text with new ACE fields. ReadLevelTable needs
 * seeds and stages listed before the levels that name them, since each level is checked with
 * FindSeeds and FindStage against what is already read. ReplaceAceFields works on the raw text
 * rather than on a parsed table, so comment lines, blank lines and spacing outside the replaced
 * fields are kept. ReplaceAceField finds the fields by runs of blanks and keeps the following
 * columns aligned where the new text fits. The Find methods scan their vector in order and return
 * the first match.
 */
#include "LevelTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace LevelTableData {

namespace {

// Succeeds only when the whole text is a number that fits Int: "12x", an empty string and a value
// out of range all fail, and from_chars takes no leading '+' or blanks, so neither does the table.
template <typename Int> bool ParseInt(const std::string& text, Int& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Takes whatever the stream has left after the fields read so far, trimmed of blanks at both ends;
// the '\r' among them drops the carriage return a CRLF file leaves on each line, so "  Big Hill
// \r" gives "Big Hill", and a rest of only blanks gives an empty string.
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

// The level line with its ACE field (the sixth) replaced when the level is
// one of the fields, the blanks after it shortened or lengthened so that the
// columns after it stay where they were while they can.
std::string ReplaceAceField(const std::string& line, const std::vector<std::pair<std::string, std::string>>& fields,
                            std::set<std::string>& pending)
{
    const char* blanks = " \t";
    size_t starts[7] = {};
    size_t ends[7] = {};
    size_t at = 0;
    // Finds the first seven blank-separated fields (kind, set, stage, slot, file, ace, layout); a
    // line with fewer is returned unchanged, so it never matches a level.
    for (int i = 0; i < 7; ++i) {
        starts[i] = line.find_first_not_of(blanks, at);
        ends[i] = std::min(line.find_first_of(blanks, starts[i]), line.size());
        if (starts[i] == std::string::npos)
            return line;
        at = ends[i];
    }
    const std::string fileName = line.substr(starts[4], ends[4] - starts[4]);
    for (const auto& [name, field] : fields) {
        if (name != fileName)
            continue;
        // Erasing marks the level as found; a later line with the same file name is replaced as
        // well.
        pending.erase(name);
        // column is the width from the ACE field's start to the layout's start. With ACE "1200"
        // and the layout 8 characters later, "3000" gets a gap of 4 and the layout stays put, a
        // 7-character field gets a gap of 1, and a field of 8 or more still gets one blank and
        // pushes the rest of the line right. The gap is always spaces, whatever blanks stood
        // there.
        const size_t column = starts[6] - starts[5];
        const size_t gap = field.size() + 1 > column ? 1 : column - field.size();
        return line.substr(0, starts[5]) + field + std::string(gap, ' ') + line.substr(starts[6]);
    }
    return line;
}

} // namespace

// Compares against ASCII ranges directly, so "meadow_2" passes while "Meadow", "2nd" and "" fail.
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

// Each Find method returns a pointer into its vector, valid only until that vector grows, or
// nullptr when no row matches.
const StageRow* LevelTable::FindStage(const std::string& set, int32_t stage) const
{
    for (const StageRow& row : mStages) {
        if (row.mSet == set && row.mStage == stage)
            return &row;
    }
    return nullptr;
}

const SeedsRow* LevelTable::FindSeeds(const std::string& name) const
{
    for (const SeedsRow& row : mSeeds) {
        if (row.mName == name)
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

// Skips the adventure's stages and keeps each other set once, found by scanning the names gathered
// so far; stages of adventure, hills, adventure, caves, hills give hills, caves.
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

// (1200, "run") gives "1200@run" and (1200) gives "1200", the two forms ReadLevelTable splits at
// '@'.
std::string AceField(int32_t aceScore, const std::string& seedsName)
{
    return std::to_string(aceScore) + (seedsName.empty() ? "" : "@" + seedsName);
}

std::string ReplaceAceFields(const std::string& text, const std::vector<std::pair<std::string, std::string>>& fields,
                             const SeedsRow& seeds)
{
    // pending holds the file names still to be found; whatever is left after the last line makes
    // the call throw, naming the one that sorts first.
    std::set<std::string> pending;
    for (const auto& field : fields)
        pending.insert(field.first);
    // With no seeds name there is nothing to add, so the seeds count as known from the start;
    // otherwise a "seeds" line of that name seen before the first level line means none is added.
    bool seedsKnown = seeds.mName.empty();
    std::istringstream lines(text);
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        seedsKnown = seedsKnown || (kind == "seeds" && name == seeds.mName);
        // The seeds line goes just before the first level line, ahead of any level that could
        // refer to it, and is followed by a blank line.
        if (kind == "level" && !seedsKnown) {
            out << "seeds " << seeds.mName;
            for (uint32_t seed : seeds.mSeeds)
                out << " " << seed;
            out << "\n\n";
            seedsKnown = true;
        }
        if (kind == "level")
            line = ReplaceAceField(line, fields, pending);
        out << line << "\n";
    }
    if (!pending.empty())
        throw std::runtime_error("no level " + *pending.begin() + " in the table");
    return out.str();
}

LevelTable ReadLevelTable(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    LevelTable table;
    // fileNames and takenSlots remember what earlier level lines used, so a duplicate fails at the
    // line that repeats it.
    std::set<std::string> fileNames;
    // Stage 3 slot 2 gives the key 302; slots stop at 5, so no two stage and slot pairs of a set
    // share a key.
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
        // Blank lines and lines whose first word starts with '#' are skipped; kind cannot be empty
        // here, since reading it succeeded.
        if (!(fields >> kind) || kind[0] == '#')
            continue;
        if (kind == "seeds") {
            SeedsRow row;
            if (!(fields >> row.mName))
                fail("expected seeds NAME SEED...");
            word(row.mName, "seeds name");
            if (table.FindSeeds(row.mName))
                fail("seeds " + row.mName + " named twice");
            // Every remaining word on the line is a seed and must parse as a uint32_t.
            for (std::string seed; fields >> seed;) {
                uint32_t value = 0;
                if (!ParseInt(seed, value))
                    fail("bad seed " + seed);
                row.mSeeds.push_back(value);
            }
            if (row.mSeeds.empty())
                fail("seeds " + row.mName + " without a seed");
            table.mSeeds.push_back(std::move(row));
        } else if (kind == "stage") {
            StageRow row;
            std::string stage;
            if (!(fields >> row.mSet >> stage >> row.mTheme >> row.mIdea))
                fail("expected stage SET STAGE THEME IDEA NAME");
            row.mDisplayName = RestOfLine(fields);
            word(row.mSet, "set");
            word(row.mTheme, "theme");
            word(row.mIdea, "idea");
            // Stages must count 1, 2, 3 within their set, though sets may interleave: previous
            // ends as the stage number of the last row of this set read so far, or 0 if none, so
            // the first must be 1 and a repeated or skipped number fails.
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
            // Only stages on earlier lines can be found, so a level must follow its stage.
            if (!ParseInt(stage, row.mStage) || !table.FindStage(row.mSet, row.mStage))
                fail("unknown stage " + stage + " of " + row.mSet);
            if (!ParseInt(slot, row.mSlot) || row.mSlot < 1 || row.mSlot > kLevelsPerStage)
                fail("bad slot " + slot);
            if (!takenSlots.insert({row.mSet, row.mStage * 100 + row.mSlot}).second)
                fail("slot " + slot + " of stage " + stage + " taken twice");
            // Without '@', at is npos and substr(0, npos) is the whole field; "1200@run" gives the
            // score 1200 and the seeds "run", which must be named on an earlier line.
            const size_t at = ace.find('@');
            if (!ParseInt(ace.substr(0, at), row.mAceScore) || row.mAceScore <= 0)
                fail("bad ace score " + ace);
            if (at != std::string::npos) {
                const SeedsRow* seeds = table.FindSeeds(ace.substr(at + 1));
                if (!seeds)
                    fail("ace score " + ace + " of unknown seeds");
                // The seeds are copied into the row, so the level carries them without needing the
                // seeds row.
                row.mAceMeasured = true;
                row.mAceSeedsName = seeds->mName;
                row.mAceSeeds = seeds->mSeeds;
            }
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
