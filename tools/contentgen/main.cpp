// contentgen --ids FILE --out FOLDER [--contact-sheet FILE]
// contentgen --part levels --out FOLDER
// contentgen --part harness --out FOLDER
// contentgen --part media --out FOLDER
// contentgen --part rest --ids FILE --out FOLDER
//
// Makes the game's whole data folder from code: images drawn with cairo,
// bitmap fonts rendered from DejaVu through FreeType, synthesised sounds and
// music, the level files and their backgrounds (named by the checked-in
// level table), the stage and challenge catalogues with the credits, the
// level packs, the resource manifest (in the order of the checked-in id
// file), the partner properties, the level pictures the game's own board
// draws on that content, and main.pak. The same sources give the
// same bytes. The levels part writes only the level files, their pictures
// and backgrounds, the same as the whole run does, in a fraction of its time.
// The harness part writes the game harness's small levels (HarnessLevels.h).
// A whole run is the media part (fonts, sounds and music) and then the rest
// part, which packs and draws over the media it finds in the folder: the two
// alone write the same bytes as the whole run, each in about half its time.
#include "Catalogue.h"
#include "CharacterSet.h"
#include "ContactSheet.h"
#include "Fonts.h"
#include "HarnessLevels.h"
#include "Images.h"
#include "LevelBackgrounds.h"
#include "Levels.h"
#include "Music.h"
#include "Output.h"
#include "Paint.h"
#include "Sounds.h"
#include "StageCatalogue.h"
#include "Thumbnails.h"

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
    std::fprintf(stderr, "usage: contentgen --ids FILE --out FOLDER [--contact-sheet FILE]\n"
                         "       contentgen --part levels|harness|media --out FOLDER\n"
                         "       contentgen --part rest --ids FILE --out FOLDER\n");
    return 2;
}

LevelTableData::LevelTable GenerateLevels(Content::Output& output)
{
    LevelTableData::LevelTable levelTable = LevelTableData::ReadLevelTable(CONTENTGEN_LEVEL_TABLE);
    Content::MakeLevels(output, levelTable);
    Content::WriteLevelBackgrounds(output, levelTable);
    return levelTable;
}

void WriteMainPak(const Content::Output& output)
{
    std::string error;
    if (!WritePakFile(output.PathOf("main.pak"), output.Entries(), &error))
        throw std::runtime_error("main.pak: " + error);
}

struct MediaRecipes {
    std::vector<Content::FontRecipe> mFonts;
    std::vector<Content::SoundRecipe> mSounds;
};

MediaRecipes GenerateMedia(Content::Output& output)
{
    MediaRecipes recipes;
    recipes.mFonts = Content::MakeFonts(output);
    recipes.mSounds = Content::MakeSounds(output);
    Content::MakeMusic(output);
    return recipes;
}

// Everything after the media: pictures, levels, catalogues, the manifest and
// the pack.
void GenerateRest(Content::Output& output, const MediaRecipes& media, const std::map<std::string, std::string>& options)
{
    using namespace Content;
    std::vector<ResGen::ResourceIdEntry> ids = ResGen::ReadResourceIdList(options.at("--ids"));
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

    // The catalogues leave out challenges on levels not generated, so they
    // come after the levels.
    const LevelTableData::LevelTable levelTable = GenerateLevels(output);
    MakeStageCatalogue(output, levelTable);
    MakeLevelPacks(output, levelTable);

    output.WriteFile("properties/resources.xml", MakeManifest(ids, images, media.mSounds, media.mFonts));
    output.WriteFile("properties/partner.xml", kPartnerProperties);

    // The game draws the level pictures on this run's content: a main.pak
    // left by an earlier run would give it that run's files instead.
    WriteMainPak(output);
    WriteLevelThumbnails(output, levelTable);
    WriteMainPak(output);
}

void Generate(const std::map<std::string, std::string>& options)
{
    Content::Output output(options.at("--out"));
    const MediaRecipes media = GenerateMedia(output);
    GenerateRest(output, media, options);
    Content::ShutdownPaint();
}

// The rest part over the media an earlier run left in the folder.
void GenerateRestOverMedia(const std::map<std::string, std::string>& options)
{
    Content::Output output(options.at("--out"));
    for (const char* folder : {"fonts", "sounds", "music"})
        output.Adopt(folder);
    GenerateRest(output, {Content::FontRecipes(), Content::SoundRecipes()}, options);
    Content::ShutdownPaint();
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; i += 2) {
        std::string key = argv[i];
        if (i + 1 >= argc || (key != "--ids" && key != "--out" && key != "--contact-sheet" && key != "--part"))
            return Usage();
        options[key] = argv[i + 1];
    }
    auto part = options.find("--part");
    const bool whole = part == options.end();
    const std::string partName = whole ? "" : part->second;
    const bool needsIds = whole || partName == "rest";
    const bool knownPart =
        whole || partName == "levels" || partName == "harness" || partName == "media" || partName == "rest";
    if (!options.count("--out") || !knownPart || (needsIds && !options.count("--ids")))
        return Usage();
    try {
        if (whole) {
            Generate(options);
        } else if (partName == "rest") {
            GenerateRestOverMedia(options);
        } else {
            Content::Output output(options.at("--out"));
            if (partName == "harness")
                Content::MakeHarnessLevels(output);
            else if (partName == "media")
                GenerateMedia(output);
            else
                GenerateLevels(output);
            Content::ShutdownPaint();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
