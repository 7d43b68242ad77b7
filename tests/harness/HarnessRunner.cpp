// harness_runner --level NAME|FILE.dat [--mode adventure|quickplay|duel]
//                [--seed N] [--script nearest-orange|person] [--out FILE]
//                [--screenshots FOLDER] [--max-updates N] [--character N]
//                [--computer easy|normal|hard|master [--computer-character N]]
// harness_runner --mode demo [--level NAME] [--seed N] [--out FILE] ...
//
// Plays one level of the game and writes the game's summary as text (to
// FILE, or to standard output). --computer makes the duel's second player
// the computer, with the character --computer-character chooses; the demo
// game, which the computer plays alone, picks its level from the seed unless
// --level names one of the catalogue.
// Headless unless BRAMBLEWICK_PLATFORM=sdl opens a window; with --script
// person a person plays it there with the mouse until the window is closed.
// A scripted game's shots are then replayed (Harness::Game::ReplayCheck)
// and the summary ends with how that went and with what the player's rules
// watch found (Harness::RuleWatch).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "Harness.h"

namespace {

constexpr uint64_t kLastCharacter = 11;
constexpr const char* kOptions[] = {"--level", "--mode", "--seed", "--script", "--out", "--screenshots",
                                    "--max-updates", "--character", "--computer", "--computer-character"};

int Usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "harness_runner: %s\n"
                 "usage: harness_runner --level NAME|FILE.dat [--mode adventure|quickplay|duel] [--seed N]\n"
                 "       [--script nearest-orange|person] [--out FILE] [--screenshots FOLDER] [--max-updates N]\n"
                 "       [--character 0..11] [--computer easy|normal|hard|master [--computer-character 0..11]]\n"
                 "       harness_runner --mode demo [--level NAME] [--seed N] [--out FILE] [--screenshots FOLDER] [--max-updates N]\n",
                 problem.c_str());
    return 2;
}

// A whole decimal number from 0 to max, nothing else.
bool ParseNumber(const std::string& text, uint64_t max, uint64_t& value)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return value <= max;
}

// In a window the GL libraries stay loaded to the end, so that the leak
// checker of the test build recognises the allocations its suppressions
// name.
void KeepGlLibrariesLoaded()
{
    const char* platform = std::getenv("BRAMBLEWICK_PLATFORM");
    if (!platform || std::string(platform) != "sdl")
        return;
    for (const char* library : {"libdbus-1.so.3", "libGLX_mesa.so.0", BW_DRI_DIR "/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

bool IsOption(const std::string& key)
{
    for (const char* option : kOptions) {
        if (key == option)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options = {
        {"--mode", "adventure"}, {"--seed", "1"}, {"--script", "nearest-orange"}, {"--max-updates", "200000"}};
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (!IsOption(key))
            return Usage("unknown option " + key);
        if (i + 1 >= argc)
            return Usage(key + " needs a value");
        options[key] = argv[i + 1];
    }
    Quib::GameMode mode = Quib::GAMEMODE_NONE;
    // A challenge needs its id and level, which only rule_games chooses.
    if (!Harness::ParseMode(options["--mode"], mode) || mode == Quib::GAMEMODE_CHALLENGE)
        return Usage("unknown mode " + options["--mode"]);
    const bool demo = mode == Quib::GAMEMODE_DEMO;
    if (!demo && (!options.count("--level") || options["--level"].empty()))
        return Usage("--level is missing");
    Harness::Script script = Harness::Script::NearestOrange;
    if (!Harness::ParseScript(options["--script"], script))
        return Usage("unknown script " + options["--script"]);
    uint64_t seed = 0;
    if (!ParseNumber(options["--seed"], UINT32_MAX, seed))
        return Usage("the seed is a number from 0 to 4294967295");
    uint64_t maxUpdates = 0;
    if (!ParseNumber(options["--max-updates"], INT32_MAX, maxUpdates) || maxUpdates == 0)
        return Usage("--max-updates is a number from 1 to 2147483647");

    uint64_t character = 0;
    const bool chooseCharacter = options.count("--character") != 0;
    if (chooseCharacter && !ParseNumber(options["--character"], kLastCharacter, character))
        return Usage("--character is a number from 0 to 11");
    std::optional<int32_t> computerSkill;
    if (options.count("--computer")) {
        int32_t skill = 0;
        if (!Harness::ParseComputerSkill(options["--computer"], skill))
            return Usage("--computer is one of easy, normal, hard and master");
        if (mode != Quib::GAMEMODE_DUEL)
            return Usage("--computer plays a duel's second player: it needs --mode duel");
        computerSkill = skill;
    }
    uint64_t computerCharacter = 0;
    const bool chooseComputerCharacter = options.count("--computer-character") != 0;
    if (chooseComputerCharacter && !ParseNumber(options["--computer-character"], kLastCharacter, computerCharacter))
        return Usage("--computer-character is a number from 0 to 11");
    if (chooseComputerCharacter && !computerSkill)
        return Usage("--computer-character needs --computer");

    // Headless unless a window was asked for.
    setenv("BRAMBLEWICK_PLATFORM", "headless", 0);
    Harness::Options playOptions;
    playOptions.mMaxUpdates = int32_t(maxUpdates);
    playOptions.mScreenshotFolder = options.count("--screenshots") ? options["--screenshots"] : std::string();
    playOptions.mCharacter = chooseCharacter ? int32_t(character) : -1;
    playOptions.mComputerSkill = computerSkill;
    playOptions.mComputerCharacter = chooseComputerCharacter ? int32_t(computerCharacter) : -1;
    KeepGlLibrariesLoaded();
    std::string report;
    try {
        if (!playOptions.mScreenshotFolder.empty())
            std::filesystem::create_directories(playOptions.mScreenshotFolder);
        Harness::Game game(options["--level"], mode, uint32_t(seed), script, playOptions);
        report = game.PlayToTheEnd().Report();
        // Every scripted game's shots are replayed after it; a person's
        // window has closed by then.
        if (script == Harness::Script::NearestOrange) {
            const Harness::ReplayReport replays = game.ReplayCheck();
            report += replays.Text();
            if (!replays.Passed())
                std::fputs(("harness_runner: the replays differ\n" + replays.Text()).c_str(), stderr);
            const Harness::RuleReport& rules = game.RuleCheck();
            report += rules.Text();
            if (!rules.Passed())
                std::fputs(("harness_runner: the game broke the player's rules\n" + rules.Text()).c_str(), stderr);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "harness_runner: %s\n", error.what());
        return 1;
    }

    if (!options.count("--out")) {
        std::fputs(report.c_str(), stdout);
        return 0;
    }
    std::ofstream out(options["--out"], std::ios::binary | std::ios::trunc);
    if (!(out << report) || !out.flush()) {
        std::fprintf(stderr, "harness_runner: cannot write %s\n", options["--out"].c_str());
        return 1;
    }
    return 0;
}
