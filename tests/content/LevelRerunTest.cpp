// The level part of the content tool, run twice at once into two folders,
// writes the same bytes both times, and the same bytes as the build's whole
// run: level files, their pictures and their backgrounds. So does the rest
// part, which with the media part makes up a whole run: everything but the
// fonts, sounds and music, drawn and packed over the build's media.
#include "LevelPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace ContentTest {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesBelow(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(LevelRerunTest, TwoRunsOfTheLevelPartWriteTheBytesOfTheBuild)
{
    TestSupport::TempDir temp;
    const std::string run = std::string("'") + CONTENTGEN_PATH + "' --part levels --out ";
    const std::string command =
        run + "'" + temp.File("first") + "' & first=$!; " + run + "'" + temp.File("second") + "' && wait $first";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::map<std::string, std::string> first = FilesBelow(temp.File("first"));
    const std::map<std::string, std::string> second = FilesBelow(temp.File("second"));
    int levelFiles = 0;
    for (const auto& [name, bytes] : first) {
        auto again = second.find(name);
        ASSERT_NE(again, second.end()) << name;
        EXPECT_TRUE(bytes == again->second) << name << " differs between the two runs";
        std::ifstream built(fs::path(CONTENT_DATA_DIR) / name, std::ios::binary);
        EXPECT_TRUE(bytes == std::string(std::istreambuf_iterator<char>(built), std::istreambuf_iterator<char>()))
            << name << " differs from the build's";
        levelFiles += fs::path(name).extension() == ".dat";
    }
    EXPECT_EQ(first.size(), second.size());
    // The base layout and every level the table lists that is written.
    EXPECT_EQ(levelFiles, int(GeneratedLevels().size()) + 1);
}

TEST(RestPartRerunTest, OverTheBuildsMediaItWritesTheBytesOfTheBuild)
{
    TestSupport::TempDir temp;
    const fs::path data = temp.File("data");
    const std::vector<std::string> media = {"fonts", "sounds", "music"};
    for (const std::string& folder : media) {
        fs::create_directories(data / folder);
        fs::copy(fs::path(CONTENT_DATA_DIR) / folder, data / folder, fs::copy_options::recursive);
    }
    const std::string command = std::string("'") + CONTENTGEN_PATH + "' --part rest --ids '" + CONTENT_ID_TABLE +
                                "' --out '" + data.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int written = 0;
    for (const auto& [name, bytes] : FilesBelow(data)) {
        if (std::find(media.begin(), media.end(), name.substr(0, name.find('/'))) != media.end())
            continue;
        ++written;
        std::ifstream built(fs::path(CONTENT_DATA_DIR) / name, std::ios::binary);
        ASSERT_TRUE(built.good()) << name << " is not in the build's set";
        EXPECT_TRUE(bytes == std::string(std::istreambuf_iterator<char>(built), std::istreambuf_iterator<char>()))
            << name << " differs from the build's";
    }
    EXPECT_GT(written, 600);
}

} // namespace
} // namespace ContentTest
