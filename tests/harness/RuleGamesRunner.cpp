// rule_games [--mode quickplay|adventure|duel|challenge]... [--seeds FIRST COUNT]
//            [--shard INDEX COUNT] [--table FILE] [--max-updates N]
//
// Plays many whole levels headless and watches each with the player's
// rules (Harness::RuleWatch), its shots replayed after it: every level of
// the level table in quick play and in the adventure, a duel against the
// computer at each skill, and each level of each challenge (a "pick" plays
// a level of the table chosen by the seed), once from each seed. With
// --shard, only the games whose number in that order leaves INDEX when
// divided by COUNT, so that several processes share the work. Writes each
// break as it is found, then a table: games, shots and breaks by mode, and
// the games that broke a rule. Run by hand (it takes long), never by the
// build. Exit 1 when a rule broke.
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "Harness.h"
#include "LevelTable.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/catalogue/TrophyPage.h"

namespace {

using LevelTableData::LevelRow;

struct GameSpec {
    std::string mRow; // the table's row: the mode, and the duel's skill
    std::string mLevel;
    Quib::GameMode mMode = Quib::GAMEMODE_NONE;
    uint32_t mSeed = 0;
    Harness::Options mOptions;
};

struct Row {
    int64_t mGames = 0;
    int64_t mShots = 0;
    int64_t mBreaks = 0;
    int64_t mBrokenGames = 0;
};

int Usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "rule_games: %s\n"
                 "usage: rule_games [--mode quickplay|adventure|duel|challenge]... [--seeds FIRST COUNT]\n"
                 "                  [--shard INDEX COUNT] [--table FILE] [--max-updates N]\n",
                 problem.c_str());
    return 2;
}

// The levels of the table the catalogue holds: the adventure's.
std::vector<std::string> AdventureLevels(const std::string& tablePath)
{
    std::vector<std::string> levels;
    for (const LevelRow& level : LevelTableData::ReadLevelTable(tablePath).mLevels) {
        if (level.mSet == LevelTableData::kAdventure)
            levels.push_back(level.mFileName);
    }
    return levels;
}

struct Challenge {
    int32_t mId = 0;
    std::vector<std::string> mLevels;
};

// The challenges of the catalogue, as the application reads it.
std::vector<Challenge> Challenges()
{
    const Driver::GameDriver game({});
    std::vector<Challenge> challenges;
    for (const Quib::TrophyPage& page : game.mApp.mTrophyMgr->mPages)
        for (const Quib::SmartPtr<Quib::TrophyInfo>& trophy : page.mTrophies)
            challenges.push_back({trophy->mId, trophy->mLevels});
    if (challenges.empty())
        throw std::runtime_error("the catalogue holds no challenge");
    return challenges;
}

void AddGames(std::vector<GameSpec>& games, const std::string& mode, const std::vector<std::string>& levels,
              const std::vector<uint32_t>& seeds, int32_t maxUpdates)
{
    Harness::Options options;
    options.mMaxUpdates = maxUpdates;
    if (mode == "duel") {
        for (int32_t skill = Harness::kFirstComputerSkill; skill <= Harness::kLastComputerSkill; ++skill) {
            options.mComputerSkill = skill;
            for (uint32_t seed : seeds)
                for (const std::string& level : levels)
                    games.push_back({"duel " + std::string(Harness::ComputerSkillName(skill)), level,
                                     Quib::GAMEMODE_DUEL, seed, options});
        }
        return;
    }
    if (mode == "challenge") {
        const std::vector<Challenge> challenges = Challenges();
        for (uint32_t seed : seeds) {
            for (const Challenge& challenge : challenges) {
                options.mChallenge = challenge.mId;
                for (size_t index = 0; index < challenge.mLevels.size(); ++index) {
                    options.mChallengeLevel = int32_t(index);
                    const bool pick = challenge.mLevels[index] == "pick";
                    const std::string level = pick ? levels[seed % levels.size()] : std::string();
                    games.push_back({"challenge", level, Quib::GAMEMODE_CHALLENGE, seed, options});
                }
            }
        }
        return;
    }
    Quib::GameMode gameMode = Quib::GAMEMODE_NONE;
    Harness::ParseMode(mode, gameMode);
    for (uint32_t seed : seeds)
        for (const std::string& level : levels)
            games.push_back({mode, level, gameMode, seed, options});
}

// Plays one game and its replays; the rules' report.
Harness::RuleReport PlayGame(const GameSpec& planned)
{
    Harness::Game game(planned.mLevel, planned.mMode, planned.mSeed, Harness::Script::NearestOrange,
                       planned.mOptions);
    game.PlayToTheEnd();
    game.ReplayCheck();
    return game.RuleCheck();
}

void PrintTable(const std::map<std::string, Row>& rows, int64_t brokenGames)
{
    std::printf("%-16s %8s %9s %7s\n", "mode", "games", "shots", "breaks");
    for (const auto& [name, row] : rows)
        std::printf("%-16s %8lld %9lld %7lld\n", name.c_str(), (long long)row.mGames, (long long)row.mShots,
                    (long long)row.mBreaks);
    std::printf("games with a break: %lld\n", (long long)brokenGames);
}

bool ParseCount(const char* text, int64_t& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text && value >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string tablePath = ACE_LEVEL_TABLE;
    std::vector<std::string> modes;
    int64_t firstSeed = 1;
    int64_t seedCount = 1;
    int64_t shard = 0;
    int64_t shards = 1;
    int64_t maxUpdates = 200000;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        const int values = key == "--seeds" || key == "--shard" ? 2 : 1;
        if (i + values >= argc)
            return Usage(key + " needs a value");
        if (key == "--mode") {
            modes.push_back(argv[i + 1]);
        } else if (key == "--table") {
            tablePath = argv[i + 1];
        } else if (key == "--max-updates") {
            if (!ParseCount(argv[i + 1], maxUpdates) || maxUpdates == 0 || maxUpdates > INT32_MAX)
                return Usage("--max-updates is a positive number");
        } else if (key == "--seeds") {
            if (!ParseCount(argv[i + 1], firstSeed) || !ParseCount(argv[i + 2], seedCount) || firstSeed > UINT32_MAX ||
                firstSeed + seedCount - 1 > UINT32_MAX)
                return Usage("--seeds takes the first seed and a count");
        } else if (key == "--shard") {
            if (!ParseCount(argv[i + 1], shard) || !ParseCount(argv[i + 2], shards) || shards == 0 || shard >= shards)
                return Usage("--shard takes an index below a count");
        } else {
            return Usage("unknown option " + key);
        }
        i += values;
    }
    if (modes.empty())
        modes = {"quickplay", "adventure", "duel", "challenge"};
    setenv("BRAMBLEWICK_PLATFORM", "headless", 1);
    try {
        const std::vector<std::string> levels = AdventureLevels(tablePath);
        std::vector<uint32_t> seeds;
        for (int64_t seed = firstSeed; seed < firstSeed + seedCount; ++seed)
            seeds.push_back(uint32_t(seed));
        std::vector<GameSpec> games;
        for (const std::string& mode : modes) {
            Quib::GameMode parsed = Quib::GAMEMODE_NONE;
            if (!Harness::ParseMode(mode, parsed) || parsed == Quib::GAMEMODE_DEMO)
                return Usage("unknown mode " + mode);
            AddGames(games, mode, levels, seeds, int32_t(maxUpdates));
        }
        std::map<std::string, Row> rows;
        int64_t brokenGames = 0;
        for (size_t index = size_t(shard); index < games.size(); index += size_t(shards)) {
            const GameSpec& planned = games[index];
            Harness::RuleReport report;
            try {
                report = PlayGame(planned);
            } catch (const std::exception& error) {
                report.mBreaks = 1;
                report.mFirstBreaks.push_back(
                    planned.mRow + " " + planned.mLevel + " seed " + std::to_string(planned.mSeed) + " challenge " +
                    std::to_string(planned.mOptions.mChallenge) + "/" +
                    std::to_string(planned.mOptions.mChallengeLevel) + ": " + error.what());
            }
            Row& row = rows[planned.mRow];
            ++row.mGames;
            row.mShots += report.mShots;
            row.mBreaks += report.mBreaks;
            if (!report.Passed()) {
                ++brokenGames;
                std::fputs((planned.mRow + ": " + report.Text()).c_str(), stdout);
                std::fflush(stdout);
            }
        }
        PrintTable(rows, brokenGames);
        return brokenGames == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rule_games: %s\n", error.what());
        return 1;
    }
}
