#pragma once
// The real program as a child process, driven by a script: the shared part of
// the end-to-end tests. The acts of one player's run share a home folder (the
// XDG data and configuration folders) in the build tree: act 1 starts it
// afresh, later acts go on from where the one before left it, and a copy of
// the folder as act 1 left it stays for comparisons.
//
// The build passes the places in: E2E_GAME_PATH (the bramblewick program),
// E2E_DATA_DIR (the generated content), E2E_ARTEFACTS_DIR (snaps land in its
// e2e folder), E2E_ACTS_DIR (the act scripts), E2E_HOME_DIR.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/FrameCompare.h"

namespace E2E {

// A player's folders: what XDG_DATA_HOME and XDG_CONFIG_HOME point at, and
// the program's own folders inside them.
struct Home {
    std::string mRoot;

    std::string DataHome() const { return mRoot + "/data"; }
    std::string ConfigHome() const { return mRoot + "/config"; }
    // The game's application-data folder (profiles, user data, replays).
    std::string AppData() const { return DataHome() + "/bramblewick"; }
    // The game's configuration folder (settings.txt).
    std::string AppConfig() const { return ConfigHome() + "/bramblewick"; }
    std::string File(const std::string& name) const { return mRoot + "/" + name; }
};

// The home the acts share, E2E_HOME_DIR.
Home SharedHome();
// The copy of the shared home taken when act 1 has passed its checks.
Home HomeAfterAct1();
// Removes everything in the home and makes its folders again.
void ResetHome(const Home& home);
// Replaces to's contents with a copy of from's.
void CopyHome(const Home& from, const Home& to);

// The text of tests/e2e/acts/NAME.script.
std::string ActScript(const std::string& name);

struct RunOptions {
    // Arguments after the program's path (a replay file to open, say).
    std::vector<std::string> mArgs;
    // Set in the child after the defaults, so they may override them
    // (BRAMBLEWICK_PLATFORM=sdl for a window, BRAMBLEWICK_ARTEFACTS...).
    std::vector<std::pair<std::string, std::string>> mEnv;
    // A command the program is started through (tests/display/with-xvfb.sh).
    std::vector<std::string> mWrapper;
    // Once standard output holds this text, the program is sent SIGTERM.
    std::string mCloseAfter;
    // A run that takes longer is killed and reported with status -1.
    std::chrono::seconds mTimeout{900};
};

struct ChildRun {
    int mStatus = -1; // exit status, 128 + signal when killed by one, -1 on a time-out
    std::string mOut;
    std::string mErr;
    double mSeconds = 0;
};

// Writes the script into the home, starts the program on it with
// BRAMBLEWICK_PLATFORM=headless, the generated data, the artefacts folder and
// the home's XDG folders, and waits for it to end. Snaps the script names
// are removed first, so none is left from an earlier run.
ChildRun RunAct(const Home& home, const std::string& name, const std::string& script, const RunOptions& options = {});

// The names of the script's `snap` steps, in order.
std::vector<std::string> SnapNames(const std::string& script);
// Sanitizer reports (memory errors, undefined behaviour, leaks) in a run's
// standard error; empty when there are none.
std::string SanitizerReport(const std::string& err);

// Where `snap NAME` puts its picture.
std::string SnapPath(const std::string& name, const std::string& artefacts = E2E_ARTEFACTS_DIR);
// The snap as pixels; an empty frame when it is missing or unreadable.
FrameCompare::Frame ReadSnap(const std::string& path);
size_t DistinctColours(const FrameCompare::Frame& frame);
// Every snap exists, holds at least 64 colours (a real screen, not a blank
// or a half-drawn one) and differs from the one before it on the road.
void ExpectLiveSnaps(const std::vector<std::string>& paths);
// Tiles the snaps, shrunk, into one PNG; false when none could be read or the
// sheet could not be written.
bool WriteContactSheet(const std::vector<std::string>& paths, const std::string& sheetPath);

// Every file under root with its size and modification time, by relative path.
using Listing = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;
Listing ListFolder(const std::string& root);

} // namespace E2E
