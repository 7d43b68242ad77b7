// Parsing speed of the text formats on inputs the size of the game's largest:
// a resource manifest of about 600 entries and a large configuration file.
#include "core/Common.h"
#include "framework/markup/XMLParser.h"
#include "orv/ConfigParser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Inputs {
public:
    // Creates a fresh temporary folder from the XXXXXX template and writes both inputs into it,
    // aborting the program if either step fails, so any benchmark using the paths finds its files.
    Inputs()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "bw-bench-text-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        mDir = templ;
        Write(Manifest(), mManifestPath = mDir + "/resources.xml");
        Write(Config(), mConfigPath = mDir + "/stages.cfg");
    }
    // The error_code overload of remove_all reports a failed removal through ignored instead of
    // throwing while the program shuts down.
    ~Inputs()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    // 12 groups of 50 images, sounds and fonts, with defaults and comments.
    static std::string Manifest()
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
        for (int group = 0; group < 12; ++group) {
            xml += Quib::StrFormat("  <Resources id=\"Group%d\">\n", group);
            xml += "    <SetDefaults path=\"images\" idprefix=\"IMAGE_\"/>\n";
            xml += "    <!-- images of this group -->\n";
            for (int i = 0; i < 50; ++i) {
                // n numbers entries across groups, and the kind cycles with i % 3: for group 2 and
                // i = 7, n is 107 and the entry is the sound SOUND_HIT_107.
                int n = group * 50 + i;
                switch (i % 3) {
                case 0:
                    xml += Quib::StrFormat("    <Image id=\"PEG_%d\" path=\"pegs/peg_%d.png\" rows=\"2\" cols=\"4\" "
                                           "anim=\"loop\" framedelay=\"5\" alphacolor=\"0xFFFFFF\"/>\n", n, n);
                    break;
                case 1:
                    xml += Quib::StrFormat("    <Sound id=\"SOUND_HIT_%d\" path=\"sounds/hit_%d.ogg\" volume=\"0.8\"/>\n",
                                           n, n);
                    break;
                default:
                    // The tags value carries &quot; entities, so the parser also meets escaped
                    // quotes.
                    xml += Quib::StrFormat("    <Font id=\"FONT_%d\" path=\"fonts/font_%d.txt\" tags=\"&quot;bold&quot;\" />\n",
                                           n, n);
                }
            }
            xml += "  </Resources>\n";
        }
        return xml + "</ResourceManifest>\n";
    }

    // 40 stages of 15 levels, each with several keys, comments and a code block.
    static std::string Config()
    {
        std::string cfg = "// the stages\n";
        // There are 15 levels per stage, 600 in all. Their lines mix trailing comments, two keys
        // on one line split by a semicolon, a hex number, a backslash line continuation, a comma
        // list and a bracketed block spanning lines.
        for (int stage = 0; stage < 40; ++stage) {
            cfg += Quib::StrFormat("Stage \"Stage %d\" {\n  Character: char%d\n  Music: \"music/stage%d.ogg\"\n",
                                   stage, stage % 10, stage);
            for (int level = 0; level < 15; ++level) {
                cfg += Quib::StrFormat("  Level level_%d_%d {\n", stage, level);
                cfg += Quib::StrFormat("    Name: \"Level %d of stage %d\" // shown on the map\n", level, stage);
                // For level 4 this gives Score 4000 and Par 0xC354, which is 50004.
                cfg += Quib::StrFormat("    Score: %d; Par: 0x%X\n", 1000 * level, 50000 + level);
                cfg += "    Tip: Aim for the orange pegs. Use the bucket \\\n       for free balls.\n";
                cfg += "    Pegs: 1, 2, 3, 5, 8, 13, 21\n";
                cfg += "    Script: [if (x) { y(); }\n    ]\n\n  }\n";
            }
            cfg += "}\n";
        }
        return cfg;
    }

    // A path that cannot be opened stops the program instead of leaving a benchmark without its
    // input.
    static void Write(const std::string& text, const std::string& path)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            std::abort();
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    std::string mDir;
    std::string mManifestPath;
    std::string mConfigPath;
};

// The function-local static is built on the first call, so the files are written once, by the
// first benchmark that needs them, and the folder is removed when the program exits.
Inputs& GetInputs()
{
    static Inputs inputs;
    return inputs;
}

void BM_XMLManifestFile(benchmark::State& state)
{
    const std::string& path = GetInputs().mManifestPath;
    // elements counts across all iterations, so SetItemsProcessed reports the total number of
    // elements parsed.
    int64_t elements = 0;
    for (auto _ : state) {
        Quib::XMLParser parser;
        if (!parser.OpenFile(path))
            state.SkipWithError("cannot open the manifest");
        Quib::XMLElement element;
        while (parser.NextElement(&element))
            ++elements;
        if (parser.HasFailed())
            state.SkipWithError(parser.GetErrorText().c_str());
    }
    state.SetItemsProcessed(elements);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_XMLManifestFile)->Unit(benchmark::kMillisecond);

void BM_XMLManifestString(benchmark::State& state)
{
    // The text comes straight from Manifest without any file, so this row leaves out file reading;
    // the byte figure counts the wide string's characters.
    const std::wstring text = Quib::StringToWString(Inputs::Manifest());
    for (auto _ : state) {
        Quib::XMLParser parser;
        parser.SetStringSource(text);
        Quib::XMLElement element;
        while (parser.NextElement(&element)) {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_XMLManifestString)->Unit(benchmark::kMillisecond);

void BM_ConfigFile(benchmark::State& state)
{
    const std::string& path = GetInputs().mConfigPath;
    int64_t items = 0;
    for (auto _ : state) {
        Quib::ConfigParser parser;
        if (!parser.Open(path))
            state.SkipWithError("cannot open the configuration");
        // Every item is counted, but only the Score and Name keys have their values parsed, as an
        // integer and as a string, and DoNotOptimize keeps each result.
        while (parser.ReadNext()) {
            ++items;
            if (parser.mItemKind != Quib::ConfigParser::ITEM_KEY)
                continue;
            if (parser.KeyIs("Score"))
                benchmark::DoNotOptimize(parser.GetValParser().ReadInt());
            else if (parser.KeyIs("Name"))
                benchmark::DoNotOptimize(parser.GetValParser().ReadString());
        }
        if (!parser.GetError().empty())
            state.SkipWithError(parser.GetError().c_str());
    }
    state.SetItemsProcessed(items);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ConfigFile)->Unit(benchmark::kMillisecond);

} // namespace
