#pragma once
// The summaries the harness runner wrote in the test runs (see
// CMakeLists.txt), and the runner started by a test.
#include <map>
#include <string>
#include <vector>

namespace DeterminismTest {

// The runner's summary of a run, or "" when the run wrote none.
std::string ReadRun(const std::string& name);
// The value of a summary's "key value" line, or "" without one.
std::string Field(const std::string& summary, const std::string& key);
// Xvfb is there for the windowed runs.
bool HasXvfb();

struct RunResult {
    int mExitCode = -1; // -1: it did not end by itself (a signal, a crash)
    std::string mOutput;
    std::string mErrors;
};
// Runs the runner headless with the arguments.
RunResult RunRunner(const std::vector<std::string>& args);

} // namespace DeterminismTest
