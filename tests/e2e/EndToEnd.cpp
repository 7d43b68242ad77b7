/*
 * Runs the game binary as a child process, once per act, against a home folder whose data and
 * config folders reach it through the XDG variables. RunAct writes the act's script into the home,
 * deletes the snaps that script names and the "stuck" snap, then forks and runs the game headless.
 * It polls until the child exits, sends SIGTERM once a marker shows up in its output, or sends
 * SIGKILL when the timeout passes. Afterwards the PNG snaps are read back as frames, either to
 * check that they look lively and differ one from the next, or to tile them into a contact sheet.
 * Homes can be reset, or copied so that a later act starts from what an earlier act left behind.
 */
#include "EndToEnd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "framework/graphics/ImageLib.h"

namespace E2E {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The width of one snap on the contact sheet, and the sheet's columns.
constexpr int kTileWidth = 200;
constexpr int kSheetColumns = 4;
constexpr int kTileGap = 4;

} // namespace

Home SharedHome() { return Home{E2E_HOME_DIR}; }

Home HomeAfterAct1() { return Home{std::string(E2E_HOME_DIR) + "-act1"}; }

void ResetHome(const Home& home)
{
    // Everything under the root is deleted first, so no earlier run leaves state behind.
    fs::remove_all(home.mRoot);
    fs::create_directories(home.DataHome());
    fs::create_directories(home.ConfigHome());
}

void CopyHome(const Home& from, const Home& to)
{
    fs::remove_all(to.mRoot);
    fs::create_directories(to.mRoot);
    // The contents of the source root are copied into the fresh target root, and symbolic links
    // are copied as links.
    fs::copy(from.mRoot, to.mRoot, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

std::string ActScript(const std::string& name)
{
    const std::string path = std::string(E2E_ACTS_DIR) + "/" + name + ".script";
    // A missing script fails the test, but the act still goes on, with empty text.
    if (!fs::exists(path))
        ADD_FAILURE() << "no act script " << path;
    return ReadText(path);
}

ChildRun RunAct(const Home& home, const std::string& name, const std::string& script, const RunOptions& options)
{
    const std::string scriptPath = home.File(name + ".script");
    {
        std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
        out << script;
    }
    const std::string outPath = home.File(name + ".out");
    const std::string errPath = home.File(name + ".err");

    // Everything the child needs is made before the fork: it only sets its
    // environment, redirects its output and runs the program.
    std::vector<std::pair<std::string, std::string>> env = {
        {"BRAMBLEWICK_PLATFORM", "headless"},  {"BRAMBLEWICK_SCRIPT", scriptPath},
        {"BRAMBLEWICK_DATA", E2E_DATA_DIR},    {"BRAMBLEWICK_ARTEFACTS", E2E_ARTEFACTS_DIR},
        {"XDG_DATA_HOME", home.DataHome()},    {"XDG_CONFIG_HOME", home.ConfigHome()},
    };
    // The caller's entries come after the defaults, and the child sets them in order with
    // overwrite on, so a caller's entry replaces a default of the same name.
    env.insert(env.end(), options.mEnv.begin(), options.mEnv.end());
    std::vector<std::string> command = options.mWrapper;
    command.push_back(E2E_GAME_PATH);
    command.insert(command.end(), options.mArgs.begin(), options.mArgs.end());
    std::vector<char*> argv;
    // argv points into the strings of command, which stays in scope until execvp.
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The last BRAMBLEWICK_ARTEFACTS entry wins, as it does in the child, so stale snaps are
    // deleted from the folder the child will write to.
    std::string artefacts = E2E_ARTEFACTS_DIR;
    for (const auto& [key, value] : env)
        if (key == "BRAMBLEWICK_ARTEFACTS")
            artefacts = value;
    // With the old files gone, any snap found after the run was written by this run.
    for (const std::string& snap : SnapNames(script))
        fs::remove(SnapPath(snap, artefacts));
    fs::remove(SnapPath("stuck", artefacts));

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    // The child only sets its environment, redirects its output and execs; any failure exits with
    // 127.
    if (child == 0) {
        for (const auto& [key, value] : env)
            setenv(key.c_str(), value.c_str(), 1);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }

    ChildRun run;
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << E2E_GAME_PATH;
        return run;
    }
    int status = 0;
    bool ended = false;
    // With no marker to wait for, closed starts as true and SIGTERM is never sent.
    bool closed = options.mCloseAfter.empty();
    bool timedOut = false;
    while (!ended) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            ended = true;
            break;
        }
        // The output file is read again on every 50 ms poll; SIGTERM is sent only once, the first
        // time the marker appears.
        if (!closed && ReadText(outPath).find(options.mCloseAfter) != std::string::npos) {
            closed = true;
            kill(child, SIGTERM);
        }
        if (std::chrono::steady_clock::now() - start > options.mTimeout) {
            timedOut = true;
            kill(child, SIGKILL);
            // The killed child is waited for so it does not linger, and mStatus keeps its default.
            waitpid(child, &status, 0);
            break;
        }
        usleep(50000);
    }
    run.mSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!timedOut)
        run.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.mOut = ReadText(outPath);
    run.mErr = ReadText(errPath);
    if (timedOut)
        ADD_FAILURE() << name << " ran longer than " << options.mTimeout.count() << " s\n" << run.mErr;
    return run;
}

std::vector<std::string> SnapNames(const std::string& script)
{
    std::vector<std::string> names;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb;
        std::string name;
        // Only lines whose first word is "snap" and that have a second word count; a bare "snap"
        // line is skipped.
        if (words >> verb >> name && verb == "snap")
            names.push_back(name);
    }
    return names;
}

std::string SanitizerReport(const std::string& err)
{
    // The marks are tried in this order, and the first one found wins even if another mark comes
    // earlier in the text; up to 2000 characters from it are returned.
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "}) {
        const size_t at = err.find(mark);
        if (at != std::string::npos)
            return err.substr(at, 2000);
    }
    return std::string();
}

std::string SnapPath(const std::string& name, const std::string& artefacts)
{
    return artefacts + "/e2e/" + name + ".png";
}

FrameCompare::Frame ReadSnap(const std::string& path)
{
    FrameCompare::Frame frame;
    std::unique_ptr<Quib::ImageLib::Image> image(Quib::ImageLib::GetPNGImage(path));
    // A missing or unreadable PNG gives a frame with no pixels, which the callers take to mean "no
    // snap".
    if (!image || !image->GetBits())
        return frame;
    frame.width = image->GetWidth();
    frame.height = image->GetHeight();
    const uint32_t* bits = image->GetBits();
    frame.pixels.assign(bits, bits + size_t(frame.width) * size_t(frame.height));
    return frame;
}

size_t DistinctColours(const FrameCompare::Frame& frame)
{
    std::unordered_set<uint32_t> colours;
    for (uint32_t pixel : frame.pixels)
        colours.insert(pixel & 0xFFFFFF);
    return colours.size();
}

void ExpectLiveSnaps(const std::vector<std::string>& paths)
{
    FrameCompare::Frame before;
    std::string beforePath;
    for (const std::string& path : paths) {
        const FrameCompare::Frame frame = ReadSnap(path);
        if (frame.pixels.empty()) {
            ADD_FAILURE() << "no snap " << path;
            continue;
        }
        EXPECT_GE(DistinctColours(frame), 64u) << path;
        // before is updated only with snaps that were found, so each snap is compared with the
        // last one read; the first is compared with an empty frame and cannot match it.
        EXPECT_FALSE(frame.pixels == before.pixels) << path << " shows the same as " << beforePath;
        before = frame;
        beforePath = path;
    }
}

bool WriteContactSheet(const std::vector<std::string>& paths, const std::string& sheetPath)
{
    std::vector<FrameCompare::Frame> frames;
    for (const std::string& path : paths) {
        FrameCompare::Frame frame = ReadSnap(path);
        if (!frame.pixels.empty())
            frames.push_back(std::move(frame));
    }
    if (frames.empty())
        return false;

    // Each snap shrinks by a whole factor, averaging the pixels of a block, to
    // a tile no wider than kTileWidth; rows are as tall as their tallest tile.
    int tileHeight = 1;
    for (const FrameCompare::Frame& frame : frames) {
        // The factor is the width divided by 200, rounded up: 800 wide gives 4 and a 200 x 150
        // tile, 1000 gives 5, and 150 gives 1, which leaves a 150-wide tile.
        const int factor = std::max(1, (frame.width + kTileWidth - 1) / kTileWidth);
        tileHeight = std::max(tileHeight, frame.height / factor);
    }
    // At most four columns; six frames give 4 columns and 2 rows, and a sheet 4 × 204 + 4 = 820
    // pixels wide.
    const int columns = std::min<int>(kSheetColumns, int(frames.size()));
    const int rows = (int(frames.size()) + columns - 1) / columns;
    Quib::ImageLib::Image sheet;
    sheet.mWidth = columns * (kTileWidth + kTileGap) + kTileGap;
    sheet.mHeight = rows * (tileHeight + kTileGap) + kTileGap;
    sheet.mBits = std::make_unique<uint32_t[]>(size_t(sheet.mWidth) * size_t(sheet.mHeight));
    std::fill_n(sheet.mBits.get(), size_t(sheet.mWidth) * size_t(sheet.mHeight), 0xFF202020u);

    for (size_t index = 0; index < frames.size(); ++index) {
        const FrameCompare::Frame& frame = frames[index];
        const int factor = std::max(1, (frame.width + kTileWidth - 1) / kTileWidth);
        const int left = kTileGap + int(index % size_t(columns)) * (kTileWidth + kTileGap);
        const int top = kTileGap + int(index / size_t(columns)) * (tileHeight + kTileGap);
        // The integer divisions drop the edge rows and columns that do not fill a whole block.
        for (int y = 0; y < frame.height / factor; ++y) {
            for (int x = 0; x < frame.width / factor; ++x) {
                uint32_t sum[3] = {0, 0, 0};
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const uint32_t pixel = frame.At(x * factor + dx, y * factor + dy);
                        sum[0] += (pixel >> 16) & 0xFF;
                        sum[1] += (pixel >> 8) & 0xFF;
                        sum[2] += pixel & 0xFF;
                    }
                // Each channel is the plain average over the factor × factor block, and alpha is
                // forced to opaque.
                const uint32_t count = uint32_t(factor * factor);
                sheet.mBits[size_t(top + y) * size_t(sheet.mWidth) + size_t(left + x)] =
                    0xFF000000u | (sum[0] / count) << 16 | (sum[1] / count) << 8 | (sum[2] / count);
            }
        }
    }
    // The sheet's folder is created first, so the PNG can be written to a folder that does not
    // exist yet.
    fs::create_directories(fs::path(sheetPath).parent_path());
    return Quib::ImageLib::WritePNGImage(sheetPath, &sheet, 0);
}

Listing ListFolder(const std::string& root)
{
    Listing listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Folders get a trailing slash and a size of 0, so a folder and a file of the same name do
        // not clash.
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_regular_file())
            listing[name] = {entry.file_size(), entry.last_write_time()};
        else
            listing[name + "/"] = {0, entry.last_write_time()};
    }
    return listing;
}

} // namespace E2E
