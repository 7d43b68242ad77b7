/*
 * Builds the content folder and the recording music the game-application tests rely on.
 * WriteContent writes one shared WAV, a two-letter font, a shared 4 x 4 PNG, a one-character cast
 * and empty catalogues. It then turns the resource-id table into properties/resources.xml, one
 * Resources element per group, in table order. RecordingMusic only records what the application
 * asks of it. Tests call ClearResourceGlobals before Init so that no global still points at
 * resources bound by an earlier test.
 */
#include "GameAppTestSupport.h"

#include <filesystem>
#include <stdexcept>

#include "ResourceIdList.h"
#include "core/Common.h"
#include "framework/graphics/ImageLib.h"
#include "game/res/Res.h"
#include "support/TestSupport.h"

namespace GameAppTest {

namespace {

// The twelve groups LoadingThreadResourceCount adds up; Init itself loads other groups.
const char* const kLoadingThreadGroups[] = {"LoadingThread", "Game",   "MainMenu",  "LevelSelect",
                                            "Help",          "Interface", "IP",     "Dialog",
                                            "Trophy",        "Character", "LuckySpin", "Credits"};

const std::vector<ResGen::ResourceIdEntry>& Table()
{
    // A function-local static, so the table is parsed once, on the first call, and the
    // initialisation is thread-safe under C++11.
    static const std::vector<ResGen::ResourceIdEntry> entries = ResGen::ReadResourceIdList(RESOURCE_ID_TABLE);
    return entries;
}

// Row y takes band y * bands / height, so 160 rows in 8 bands give band 0 to rows 0–19 and band 1
// to rows 20–39.
void WritePng(const std::string& path, const ImageShape& shape)
{
    Quib::ImageLib::Image file;
    file.mWidth = shape.mWidth;
    file.mHeight = shape.mHeight;
    // The pixel count is computed in size_t, so width times height is not multiplied in int.
    file.mBits.reset(new uint32_t[size_t(shape.mWidth) * shape.mHeight]);
    int bands = shape.mBands.empty() ? 1 : int(shape.mBands.size());
    for (int y = 0; y < shape.mHeight; ++y) {
        uint32_t pixel = shape.mBands.empty() ? 0xFFFFFFFF : shape.mBands[size_t(y * bands / shape.mHeight)];
        for (int x = 0; x < shape.mWidth; ++x)
            file.mBits[size_t(y) * shape.mWidth + x] = pixel;
    }
    // Creates missing parent folders, so nested paths such as fonts/letters.png can be written
    // into a fresh data folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Throwing stops the test's setup here, before the application fails later on a missing file.
    if (!Quib::ImageLib::WritePNGImage(path, &file, 0))
        throw std::runtime_error("cannot write " + path);
}

// A mono 16-bit WAV of a few samples.
std::string ShortWav()
{
    const int16_t samples[] = {0, 8000, 0, -8000, 0, 8000, 0, -8000};
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data(reinterpret_cast<const char*>(samples), sizeof(samples));
    // The RIFF WAVE fmt chunk: PCM, one channel, 22050 samples a second, 44100 bytes a second
    // (22050 × 2), 2-byte frames and 16 bits a sample.
    std::string fmt = le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
    std::string body = "WAVEfmt " + le32(uint32_t(fmt.size())) + fmt + "data" + le32(uint32_t(data.size())) + data;
    // The RIFF size counts everything after its own field, that is "WAVE" plus both chunks.
    return "RIFF" + le32(uint32_t(body.size())) + body;
}

// The image map's two rectangles fit the 5 x 4 letters.png that WriteContent writes next to this
// descriptor.
constexpr const char* kFontDescriptor = R"(SetDefaultPointSize 10;
CreateLayer Main;
LayerSetImage Main 'letters.png';
LayerSetImageMap Main ('a' 'b') ((0 0 2 4) (2 0 3 4));
LayerSetCharWidths Main ('a' 'b') (3 4);
LayerSetAscent Main 4;
)";

// One character without pictures: the cast's art is not needed here.
constexpr const char* kCharacters = R"(Character Tester
{
	desc: "A character of the test content."
	Powerup: Guide
}
)";

} // namespace

// Succeeds for every id, so Init never fails on music, and each call stays in mLoads in call
// order.
bool RecordingMusic::LoadMusic(int id, const std::string& file)
{
    mLoads.emplace_back(id, file);
    return true;
}

void RecordingMusic::StopAllMusic()
{
    ++mStopAllCalls;
}

void RecordingMusic::SetVolume(double volume)
{
    mVolumes.push_back(volume);
}

// Call before the application's Init, since Init reads the manifest and the files written here.
void WriteContent(const std::string& dataFolder, const std::map<std::string, ImageShape>& images,
                  const std::set<std::string>& missing)
{
    TestSupport::WriteFile(dataFolder + "/sounds/tone.wav", ShortWav());
    TestSupport::WriteFile(dataFolder + "/fonts/main.txt", kFontDescriptor);
    WritePng(dataFolder + "/fonts/letters.png", ImageShape{5, 4, 1, {}});
    // The default shape: 4 x 4, one row, all white.
    WritePng(dataFolder + "/images/plain.png", ImageShape{});
    TestSupport::WriteFile(dataFolder + "/characters/characters.cfg", kCharacters);
    // Catalogues without stages or challenges: tests that need some write their own.
    TestSupport::WriteFile(dataFolder + "/levels/stages.cfg", "// No stages.\n");
    TestSupport::WriteFile(dataFolder + "/levels/trophy.cfg", "// No challenges.\n");

    // A new Resources element opens whenever the group changes, so a group whose entries are not
    // contiguous in the table would appear twice.
    std::string manifest = "<ResourceManifest>\n";
    std::string group;
    for (const ResGen::ResourceIdEntry& entry : Table()) {
        if (entry.mGroup != group) {
            if (!group.empty())
                manifest += "</Resources>\n";
            group = entry.mGroup;
            manifest += "<Resources id=\"" + group + "\">\n";
        }
        if (entry.mKind == "SOUND") {
            manifest += "  <Sound id=\"" + entry.mName + "\" path=\"sounds/tone\"/>\n";
        } else if (entry.mKind == "FONT") {
            manifest += "  <Font id=\"" + entry.mName + "\" path=\"fonts/main.txt\"/>\n";
        } else {
            // Images without a shape of their own share one small file.
            auto shape = images.find(entry.mName);
            // An image gets its own path when it has a shape or is listed as missing.
            // IMAGE_LOAD_LOGO in missing gets images/IMAGE_LOAD_LOGO.png with rows 1, but no file
            // is written.
            bool own = shape != images.end() || missing.count(entry.mName);
            ImageShape image = shape == images.end() ? ImageShape{} : shape->second;
            std::string path = own ? "images/" + entry.mName + ".png" : "images/plain.png";
            if (own && !missing.count(entry.mName))
                WritePng(dataFolder + "/" + path, image);
            // rows comes from the shape, so the default gives 1 and an eight-cel strip gives 8.
            manifest += "  <Image id=\"" + entry.mName + "\" path=\"" + path + "\" rows=\"" +
                        std::to_string(image.mRows) + "\"/>\n";
        }
    }
    manifest += "</Resources>\n</ResourceManifest>\n";
    TestSupport::WriteFile(dataFolder + "/properties/resources.xml", manifest);
}

// Each strip's height divides evenly by its cels: 160 / 8 gives 20-pixel cels, and 48 / 8 gives
// 6-pixel brick cels. Each cel is one band of its own colour.
std::map<std::string, ImageShape> PegAndBrickImages()
{
    const std::vector<uint32_t> pegCels = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFF00,
                                           0xFF00FFFF, 0xFFFF00FF, 0xFF808080, 0xFFFFFFFF};
    const std::vector<uint32_t> colorblindCels = {0xFF000080, 0xFF008000, 0xFF800000, 0xFF808000,
                                                  0xFF008080, 0xFF800080, 0xFF404040, 0xFF202020};
    return {
        {"IMAGE_BALLPEG", ImageShape{20, 160, 8, pegCels}},
        {"IMAGE_BALLPEGCB", ImageShape{20, 160, 8, colorblindCels}},
        {"IMAGE_PEGSHADOW", ImageShape{22, 22, 1, {}}},
        {"IMAGE_BRICK", ImageShape{12, 48, 8, pegCels}},
        {"IMAGE_BRICKCB", ImageShape{12, 48, 8, colorblindCels}},
        {"IMAGE_BRICKGLOW", ImageShape{16, 8, 1, {}}},
        {"IMAGE_FEVERGLOWSTAR", ImageShape{16, 16, 1, {}}},
        {"IMAGE_FEVERSTAR_RED", ImageShape{16, 16, 1, {0xFFFF0000}}},
        {"IMAGE_FEVERSTAR_GREEN", ImageShape{16, 16, 1, {0xFF00FF00}}},
        {"IMAGE_FEVERSTAR_BLUE", ImageShape{16, 16, 1, {0xFF0000FF}}},
    };
}

void ClearResourceGlobals()
{
    Quib::UnbindResources();
}

// Group names in the list differ, so each table entry adds at most one.
int LoadingThreadResourceCount()
{
    int count = 0;
    for (const ResGen::ResourceIdEntry& entry : Table()) {
        for (const char* group : kLoadingThreadGroups)
            count += entry.mGroup == group;
    }
    return count;
}

} // namespace GameAppTest
