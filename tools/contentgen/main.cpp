// contentgen --ids FILE --out FOLDER [--contact-sheet FILE]
//
// Makes the game's whole data folder from code: images drawn with cairo,
// bitmap fonts rendered from DejaVu through FreeType, synthesised sounds and
// music, the level files and their backgrounds (named by the checked-in
// level table), the stage and challenge catalogues with the credits, the
// level packs, the resource manifest (in the order of the checked-in id
// file), the partner properties and main.pak. The same sources give the
// same bytes.
#include "Catalogue.h"
#include "CharacterSet.h"
#include "ContactSheet.h"
#include "Fonts.h"
#include "Images.h"
#include "LevelBackgrounds.h"
#include "Levels.h"
#include "Music.h"
#include "Output.h"
#include "Paint.h"
#include "Sounds.h"
#include "StageCatalogue.h"

#include "pak/PakWriter.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

namespace {

const char* kPartnerProperties = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Written by contentgen. The game names its own settings root, so no key for it is given here. -->
<Properties>
  <String id="LevelDownloadUrl"></String>
  <Boolean id="DisplayPartnerLogo">false</Boolean>
</Properties>
)";

int Usage()
{
    std::fprintf(stderr, "usage: contentgen --ids FILE --out FOLDER [--contact-sheet FILE]\n");
    return 2;
}

void Generate(const std::map<std::string, std::string>& options)
{
    using namespace Content;
    std::vector<ResGen::ResourceIdEntry> ids = ResGen::ReadResourceIdList(options.at("--ids"));
    Output output(options.at("--out"));

    std::vector<FontRecipe> fonts = MakeFonts(output);
    std::vector<SoundRecipe> sounds = MakeSounds(output);
    MakeMusic(output);
    MakeCharacters(output);

    ImageCatalog images;
    AddAllImages(images);
    auto sheetPath = options.find("--contact-sheet");
    std::unique_ptr<ContactSheet> sheet;
    if (sheetPath != options.end())
        sheet = std::make_unique<ContactSheet>(int(images.Recipes().size()));
    WriteImages(output, images, sheet.get());
    if (sheet)
        sheet->Write(sheetPath->second);

    const LevelTableData::LevelTable levelTable = LevelTableData::ReadLevelTable(CONTENTGEN_LEVEL_TABLE);
    MakeLevels(output, levelTable);
    WriteLevelBackgrounds(output, levelTable);
    MakeStageCatalogue(output, levelTable);
    MakeLevelPacks(output, levelTable);

    output.WriteFile("properties/resources.xml", MakeManifest(ids, images, sounds, fonts));
    output.WriteFile("properties/partner.xml", kPartnerProperties);

    std::string error;
    if (!WritePakFile(output.PathOf("main.pak"), output.Entries(), &error))
        throw std::runtime_error("main.pak: " + error);
    ShutdownPaint();
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; i += 2) {
        std::string key = argv[i];
        if (i + 1 >= argc || (key != "--ids" && key != "--out" && key != "--contact-sheet"))
            return Usage();
        options[key] = argv[i + 1];
    }
    if (!options.count("--ids") || !options.count("--out"))
        return Usage();
    try {
        Generate(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
