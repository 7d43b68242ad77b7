// The files of the set beyond the manifest: the music decodes to music and
// the level songs sort first, the partner properties keep the settings store
// on, and the tool's media part writes the same bytes every time.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Decoded {
    double mSeconds = 0;
    double mPeak = 0;
};

Decoded DecodeOgg(const std::string& path)
{
    Decoded result;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return result;
    vorbis_info* info = ov_info(&file, -1);
    long frames = 0;
    int section = 0;
    float** pcm = nullptr;
    long got;
    while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        for (int c = 0; c < info->channels; ++c)
            for (long i = 0; i < got; ++i)
                result.mPeak = std::max(result.mPeak, double(std::fabs(pcm[c][i])));
        frames += got;
    }
    result.mSeconds = double(frames) / info->rate;
    ov_clear(&file);
    return result;
}

TEST(ContentFilesTest, FixedMusicTracksDecodeToMusic)
{
    const fs::path music = fs::path(CONTENT_DATA_DIR) / "music";
    for (const char* track : {"feverfinale.ogg", "opening.ogg", "Menu_Amb_2.ogg", "menu.ogg", "progress.ogg",
                              "credits.ogg"}) {
        Decoded decoded = DecodeOgg((music / track).string());
        EXPECT_GT(decoded.mSeconds, 10) << track;
        EXPECT_GT(decoded.mPeak, 0.3) << track;
    }
}

TEST(ContentFilesTest, PartnerPropertiesLeaveTheSettingsRootToTheGame)
{
    std::string partner = ReadFile(fs::path(CONTENT_DATA_DIR) / "properties" / "partner.xml");
    EXPECT_NE(partner.find("id=\"LevelDownloadUrl\""), std::string::npos);
    EXPECT_NE(partner.find("id=\"DisplayPartnerLogo\""), std::string::npos);
    EXPECT_EQ(partner.find("RegistryKey"), std::string::npos);
}

std::map<std::string, std::string> FilesBelow(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadFile(entry.path());
    return files;
}

// A whole run of the tool is its media part and then its rest part; each
// run again alone writes the bytes the build's whole run did. The rest part
// is checked beside the level part (LevelRerunTest.cpp).
TEST(ContentFilesTest, TheMediaPartRunAgainWritesTheBytesOfTheBuild)
{
    TestSupport::TempDir again;
    std::string command = std::string("'") + CONTENTGEN_PATH + "' --part media --out '" + again.File("data") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> built;
    for (auto& [name, bytes] : FilesBelow(CONTENT_DATA_DIR))
        for (const char* folder : {"fonts/", "sounds/", "music/"})
            if (name.rfind(folder, 0) == 0)
                built[name] = std::move(bytes);
    std::map<std::string, std::string> rerun = FilesBelow(again.File("data"));
    for (const auto& [name, bytes] : rerun) {
        auto other = built.find(name);
        ASSERT_NE(other, built.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    // The fonts, sounds and music, every one of them.
    EXPECT_EQ(rerun.size(), built.size());
    EXPECT_GT(rerun.size(), 150u);
}

TEST(ContentFilesTest, LevelSongsComeFirstAndPlayEveryEntryPoint)
{
    const fs::path music = fs::path(CONTENT_DATA_DIR) / "music";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(music))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 16u);
    for (size_t i = 0; i < 10; ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        // Ten modules named "NN_<name>.xm" with one dot, sorting before the fixed tracks.
        EXPECT_EQ(name.substr(0, 3), (i < 9 ? "0" : "") + std::to_string(i + 1) + "_");
        EXPECT_EQ(std::count(name.begin(), name.end(), '.'), 1);
        EXPECT_EQ(name.substr(name.size() - 3), ".xm");
        std::string bytes = ReadFile(music / name);
        openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr,
                                                                     nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(module, nullptr);
        ASSERT_GE(openmpt_module_get_num_orders(module), 6);
        for (int order = 0; order < 6; ++order) {
            EXPECT_GE(openmpt_module_get_pattern_num_rows(module, openmpt_module_get_order_pattern(module, order)), 32);
            // Every entry point plays sound.
            openmpt_module_set_position_order_row(module, order, 0);
            std::vector<float> left(44100 * 3), right(44100 * 3);
            size_t frames = openmpt_module_read_float_stereo(module, 44100, left.size(), left.data(), right.data());
            EXPECT_EQ(frames, left.size()) << "order " << order;
            float peak = 0;
            for (size_t i2 = 0; i2 < frames; ++i2)
                peak = std::max({peak, std::fabs(left[i2]), std::fabs(right[i2])});
            EXPECT_GT(peak, 0.05f) << "order " << order;
        }
        openmpt_module_destroy(module);
    }
}

} // namespace
