// ace_scores [--table FILE] [--level NAME]... [--write] [--max-updates N]
//
// Measures the ace scores of the level table's levels (all of them, or the
// ones named): the computer plays each level alone as in the demo game, once
// from each of its seeds (the table's, or the first ten for a level with an
// estimate), headless. Writes one line a level: its table value, the
// proposal (the median score rounded down to a thousand), "moved" where the
// two differ, and the scores. --write puts the proposals into the table,
// marked measured with their seeds, level by level; several runs on parts
// of the table may write at once. Exit 1 when a game did not reach its level's end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "AceScore.h"
#include "LevelTable.h"

namespace {

using LevelTableData::LevelRow;
using LevelTableData::LevelTable;

int Usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "ace_scores: %s\n"
                 "usage: ace_scores [--table FILE] [--level NAME]... [--write] [--max-updates N]\n",
                 problem.c_str());
    return 2;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!(text << file.rdbuf()))
        throw std::runtime_error(path + ": cannot be read");
    return text.str();
}

// Others may measure other levels of the table at the same time: each
// rewrites it under one lock (outside the source tree), from the text as it
// is then, through a temporary file renamed over it.
void WriteProposals(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
                    const LevelTableData::SeedsRow& seeds)
{
    const std::string lockPath = (std::filesystem::temp_directory_path() / "ace_scores.lock").string();
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        throw std::runtime_error(lockPath + ": cannot be locked");
    try {
        const std::string text = LevelTableData::ReplaceAceFields(ReadAll(path), fields, seeds);
        const std::string temporary = path + ".new";
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush())
            throw std::runtime_error(temporary + ": cannot be written");
        out.close();
        LevelTableData::ReadLevelTable(temporary);
        std::filesystem::rename(temporary, path);
    } catch (...) {
        close(lock);
        throw;
    }
    close(lock);
}

std::string Line(const LevelRow& level, const Harness::AceMeasurement& measurement)
{
    const int32_t proposal = measurement.Proposal();
    std::ostringstream line;
    line << level.mFileName << " table " << level.mAceScore << (level.mAceMeasured ? " measured" : " estimated")
         << " proposal " << proposal << (proposal != level.mAceScore ? " moved" : "") << " scores";
    for (int32_t score : measurement.mScores)
        line << " " << score;
    line << "\n";
    return line.str();
}

} // namespace

int main(int argc, char** argv)
{
    std::string tablePath = ACE_LEVEL_TABLE;
    std::vector<std::string> names;
    bool write = false;
    int32_t maxUpdates = 200000;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--write") {
            write = true;
            continue;
        }
        if (key != "--table" && key != "--level" && key != "--max-updates")
            return Usage("unknown option " + key);
        if (++i >= argc)
            return Usage(key + " needs a value");
        const std::string value = argv[i];
        if (key == "--table")
            tablePath = value;
        else if (key == "--level")
            names.push_back(value);
        else if ((maxUpdates = std::atoi(value.c_str())) <= 0)
            return Usage("--max-updates is a positive number");
    }
    setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
    try {
        const LevelTable table = LevelTableData::ReadLevelTable(tablePath);
        std::vector<const LevelRow*> levels;
        for (const LevelRow& level : table.mLevels)
            levels.push_back(&level);
        if (!names.empty()) {
            levels.clear();
            for (const std::string& name : names) {
                const LevelRow* level = table.FindLevel(name);
                if (!level)
                    return Usage("no level " + name + " in " + tablePath);
                levels.push_back(level);
            }
        }
        const LevelTableData::SeedsRow defaults{Harness::kAceSeedsName, Harness::DefaultAceSeeds()};
        bool allEnded = true;
        for (const LevelRow* level : levels) {
            const bool own = level->mAceMeasured;
            const Harness::AceMeasurement measurement =
                Harness::MeasureAce(level->mFileName, own ? level->mAceSeeds : defaults.mSeeds, maxUpdates);
            std::fputs(Line(*level, measurement).c_str(), stdout);
            for (const std::string& problem : measurement.mProblems)
                std::fprintf(stdout, "%s problem %s\n", level->mFileName.c_str(), problem.c_str());
            std::fflush(stdout);
            allEnded = allEnded && measurement.mProblems.empty();
            // Each level is written as soon as it is measured, so that a long
            // run that stops keeps what it measured.
            if (write && measurement.mProblems.empty() && measurement.Proposal() > 0)
                WriteProposals(tablePath,
                               {{level->mFileName, LevelTableData::AceField(measurement.Proposal(),
                                                                            own ? level->mAceSeedsName : defaults.mName)}},
                               defaults);
        }
        return allEnded ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ace_scores: %s\n", error.what());
        return 1;
    }
}
