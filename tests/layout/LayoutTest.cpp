// The architecture in one table: every folder under src/ has a layer, and a
// file may include files of its own layer or of layers below it, never above.
// A folder missing from the table is reported too, so a new folder has to be
// placed in the order before it can hold code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* mFolder; // relative to src/; "" is the entry file beside the folders
    int mRank;           // folders of one rank may include each other
};

// Bottom to top.
constexpr Layer kLayers[] = {
    {"platform", 0},
    {"core", 1},
    {"pak", 2},
    {"orv", 3},
    {"framework/raster", 4},
    {"framework/markup", 5},
    {"framework/graphics", 6},
    {"framework/resources", 7},
    {"framework/sound", 8},
    {"framework/widgets", 9},
    {"framework/app", 10},
    {"game/res", 11},
    {"game/kit", 12},
    {"game/controls", 13},
    // The catalogue reads the player's level stamps to pick random levels.
    {"game/player", 14},
    {"game/catalogue", 15},
    {"game/playfield", 16},
    {"game/effects", 17},
    // The board, the screens and the application object call each other.
    {"game/board", 18},
    {"game/screens", 18},
    {"game/app", 18},
    // The physics world stepped without the board, for tests and tools.
    {"sim", 19},
    {"", 20},
};

// The layer of a path relative to src/: the longest folder of the table that
// holds it.
const Layer* LayerOf(const std::string& path)
{
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& layer : kLayers) {
        const std::string folder = layer.mFolder;
        const bool inside = folder.empty() ? path.find('/') == std::string::npos
                                           : path.compare(0, folder.size() + 1, folder + "/") == 0;
        if (inside && (best == nullptr || folder.size() > bestLength)) {
            best = &layer;
            bestLength = folder.size();
        }
    }
    return best;
}

std::optional<std::string> QuotedInclude(const std::string& line)
{
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos || line[pos] != '#')
        return std::nullopt;
    pos = line.find_first_not_of(" \t", pos + 1);
    if (pos == std::string::npos || line.compare(pos, 7, "include") != 0)
        return std::nullopt;
    const size_t open = line.find('"', pos + 7);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

std::string Describe(const Layer* layer)
{
    return layer->mFolder[0] ? layer->mFolder : "src";
}

// One message per include that reaches above its file's layer, and per file
// or included path outside every layer.
std::vector<std::string> CheckTree(const fs::path& root)
{
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".c"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, root).generic_string();
        const Layer* own = LayerOf(name);
        if (own == nullptr) {
            faults.push_back(name + ": folder has no layer in the table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<std::string> included = QuotedInclude(line);
            if (!included)
                continue;
            const Layer* target = LayerOf(*included);
            const std::string where = name + ":" + std::to_string(number) + ": includes \"" + *included + "\"";
            if (target == nullptr)
                faults.push_back(where + ", which has no layer in the table");
            else if (target->mRank > own->mRank)
                faults.push_back(where + ": " + Describe(own) + " may not include " + Describe(target) +
                                 ", which lies above it");
        }
    }
    return faults;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(LayoutTest, SourceTreeIncludesOnlyDownward)
{
    const std::vector<std::string> faults = CheckTree(BRAMBLEWICK_SOURCE_TREE);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(LayoutTest, PlantedFaultsAreNamed)
{
    const fs::path root = fs::path(testing::TempDir()) / "layout_fixture";
    fs::remove_all(root);
    WriteFile(root / "game/kit/Helper.h", "#pragma once\n#include \"core/Common.h\"\n");
    WriteFile(root / "game/board/Board.h", "#pragma once\n#include \"game/screens/Screen.h\"\n");
    WriteFile(root / "game/screens/Screen.h", "#pragma once\n#include \"game/app/App.h\"\n");
    WriteFile(root / "game/playfield/Peg.cpp",
              "#include \"game/kit/Helper.h\"\n"
              "  #  include \"game/board/Board.h\"\n"
              "#include <vector>\n");
    WriteFile(root / "framework/graphics/Image.cpp", "#include \"framework/app/QuibApp.h\"\n");
    WriteFile(root / "game/toys/Toy.h", "#pragma once\n");
    WriteFile(root / "core/Thing.cpp", "#include \"nowhere/Thing.h\"\n");

    const std::vector<std::string> expected = {
        "core/Thing.cpp:1: includes \"nowhere/Thing.h\", which has no layer in the table",
        "framework/graphics/Image.cpp:1: includes \"framework/app/QuibApp.h\": framework/graphics may not "
        "include framework/app, which lies above it",
        "game/playfield/Peg.cpp:2: includes \"game/board/Board.h\": game/playfield may not include game/board, "
        "which lies above it",
        "game/toys/Toy.h: folder has no layer in the table",
    };
    EXPECT_EQ(CheckTree(root), expected);
    fs::remove_all(root);
}

} // namespace
