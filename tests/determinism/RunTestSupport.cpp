/*
 * Helpers for tests that read the summaries earlier harness runs wrote, or that start the runner
 * themselves. Field reads the "key value" lines of a summary; ReadRun supplies summaries from
 * files, and RunRunner supplies them from a live run. RunRunner spawns HARNESS_RUNNER with the
 * arguments given, sends its standard output and error to files in a temporary folder, and reads
 * both back once the child has ended.
 */
#include "RunTestSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <sstream>

#include "support/TestSupport.h"

extern char** environ;

namespace DeterminismTest {

std::string ReadRun(const std::string& name)
{
    return TestSupport::ReadFile(std::string(HARNESS_RUNS_DIR) + "/" + name + ".txt");
}

std::string Field(const std::string& summary, const std::string& key)
{
    std::istringstream lines(summary);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind at position 0 is a prefix test, so a line such as "digest 1a" gives "1a". The
        // trailing space keeps "ending" from matching a line that starts "endings", and the first
        // matching line wins.
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

bool HasXvfb()
{
    // Only these two folders are checked; PATH is not searched.
    for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
        if (std::filesystem::exists(std::string(folder) + "/Xvfb"))
            return true;
    }
    return false;
}

RunResult RunRunner(const std::vector<std::string>& args)
{
    TestSupport::TempDir folder;
    const std::string out = folder.Path() + "/out.txt";
    const std::string err = folder.Path() + "/err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 of the child are replaced by these files, which are truncated and
    // readable only by the owner.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> command = {HARNESS_RUNNER};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings held by command, so command must outlive the spawn call.
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    RunResult result;
    pid_t child = 0;
    int status = 0;
    // mExitCode stays -1 when spawning fails, waiting fails or the child ends by a signal; the
    // output files are read in every case.
    if (posix_spawn(&child, HARNESS_RUNNER, &files, nullptr, argv.data(), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.mExitCode = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&files);
    result.mOutput = TestSupport::ReadFile(out);
    result.mErrors = TestSupport::ReadFile(err);
    return result;
}

} // namespace DeterminismTest
