#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace TestSupport {

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

namespace {

// Every test program keeps the user's real folders out of reach: user data,
// settings and content all point into a private temporary folder.
class IsolatedFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        mRoot = std::make_unique<TempDir>();
        setenv("XDG_DATA_HOME", (mRoot->Path() + "/data-home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (mRoot->Path() + "/config-home").c_str(), 1);
        if (!std::getenv("BRAMBLEWICK_DATA"))
            setenv("BRAMBLEWICK_DATA", (mRoot->Path() + "/content").c_str(), 1);
    }
    void TearDown() override { mRoot.reset(); }

private:
    std::unique_ptr<TempDir> mRoot;
};

[[maybe_unused]] ::testing::Environment* const gIsolated =
    ::testing::AddGlobalTestEnvironment(new IsolatedFolders);

} // namespace

} // namespace TestSupport
