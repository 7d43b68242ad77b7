// levels/stages.cfg and the level packs' stage files. Level names and
// display names come from the level table; everything the players see
// besides comes from the stage texts, keepsakes and credits.
#include "StageCatalogue.h"

#include "Canvas.h"
#include "CfgText.h"
#include "Challenges.h"
#include "Credits.h"
#include "Keepsakes.h"
#include "Output.h"
#include "Paint.h"
#include "Scenery.h"
#include "StageTexts.h"

#include "pak/PakWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

using LevelTableData::LevelRow;
using LevelTableData::LevelTable;
using LevelTableData::StageRow;

// Returns pointers into table.mLevels for one stage of one set, in slot order. They stay valid
// only while the table is alive and unchanged, and no match gives an empty list.
std::vector<const LevelRow*> LevelsOf(const LevelTable& table, const std::string& set, int32_t stage)
{
    std::vector<const LevelRow*> levels;
    for (const LevelRow& row : table.mLevels) {
        if (row.mSet == set && row.mStage == stage)
            levels.push_back(&row);
    }
    // The table's row order is not relied on. Sorting by mSlot makes the Level lines and
    // PackConfig's unlock list follow slot order, so slots 3, 1, 2 come out as 1, 2, 3.
    std::sort(levels.begin(), levels.end(), [](const LevelRow* a, const LevelRow* b) { return a->mSlot < b->mSlot; });
    return levels;
}

// Keeps the table's row order. StagesConfig gives the i-th adventure row found the texts and
// keepsakes of index i.
std::vector<const StageRow*> StagesOf(const LevelTable& table, const std::string& set)
{
    std::vector<const StageRow*> stages;
    for (const StageRow& row : table.mStages) {
        if (row.mSet == set)
            stages.push_back(&row);
    }
    return stages;
}

std::string LevelLine(const LevelRow& level)
{
    // One level entry of a stage file: file name, quoted display name and ace score. PackConfig
    // appends an unlock value after it.
    return "Level: " + level.mFileName + ", " + Quoted(level.mDisplayName) + ", " + std::to_string(level.mAceScore);
}

void WriteAdventureStage(std::ostringstream& cfg, const LevelTable& table, const StageRow& row, int index)
{
    // index is 0-based and picks the texts and keepsakes, while the comment written into the file
    // counts from 1.
    const StageText& text = AdventureStageText(index);
    cfg << "\n// Stage " << index + 1 << "\nStage\n{\n";
    cfg << "\tName: " << Quoted(row.mDisplayName) << "\n";
    cfg << "\tDesc: " << Quoted(text.mDesc) << "\n";
    const std::vector<const LevelRow*> levels = LevelsOf(table, row.mSet, row.mStage);
    // Every adventure stage must list exactly kLevelsPerStage levels. One stage that fails throws
    // out of the whole file, so no partial config is returned.
    if (levels.size() != size_t(LevelTableData::kLevelsPerStage))
        throw std::runtime_error("stage " + row.mDisplayName + " does not have five levels in the table");
    for (const LevelRow* level : levels)
        cfg << "\t" << LevelLine(*level) << "\n";
    // Stage one replaces its master's advice with the control lessons, one dialog per lesson
    // numbered from 1 to match its first levels. Its advice text is empty in the table.
    if (index == 0) {
        // The stage dialog draws the first levels' instruction picture over
        // the top of their text: seven empty lines of its font (21 pixels
        // each) start the lesson below the 130-pixel picture and its frame.
        const std::string leadIn = "\\n\\n\\n\\n\\n\\n\\n";
        const auto& lessons = ControlLessons();
        for (size_t i = 0; i < lessons.size(); ++i)
            cfg << "\tDialog: " << i + 1 << ", " << Quoted(leadIn + lessons[i].mText) << "\n";
    } else {
        cfg << "\tDialog: 1, " << Quoted(text.mAdvice);
        // An empty title, whose first character is the terminator, writes no title, so the dialog
        // keeps its own heading. mAdviceTitle must therefore never be null.
        if (*text.mAdviceTitle)
            cfg << ", " << Quoted(text.mAdviceTitle);
        cfg << "\n";
    }
    // Each of the stage's keepsakes becomes a decal line. WriteKeepsakePictures writes the
    // matching picture from the same Keepsake data.
    for (const Keepsake& keepsake : StageKeepsakes(index))
        cfg << "\t" << DecalLine(keepsake) << "\n";
    // The story page is written in StageText's layout: the heading with the first box's speaker,
    // the first box with the second box's speaker, then the second box.
    cfg << "\tStageDialog: 1, " << Quoted(text.mHeading) << ", " << text.mFirstSpeaker << "\n";
    cfg << "\tStageDialog: 2, " << Quoted(text.mFirstBox) << ", " << text.mSecondSpeaker << "\n";
    cfg << "\tStageDialog: 3, " << Quoted(text.mSecondBox) << "\n";
    cfg << "}\n";
}

// Levels left out of random choices that honour exclusions (duels and some
// challenges): the first stage teaches and the last level ends the story,
// but the first stage's last level is a fair duel.
void WriteRandomExclusions(std::ostringstream& cfg, const LevelTable& table)
{
    // These stage numbers are 1-based table values, unlike the 0-based index elsewhere. back() is
    // the level with the highest slot, so both lists must be non-empty.
    const std::vector<const LevelRow*> first = LevelsOf(table, LevelTableData::kAdventure, 1);
    const std::vector<const LevelRow*> last = LevelsOf(table, LevelTableData::kAdventure, kAdventureStages);
    cfg << "\n// Random choices that honour exclusions skip these.\n";
    // Excludes the whole first stage. The next line takes that stage's last level back in, and the
    // line after excludes only the last stage's last level.
    cfg << "ExcludeRandStages: 1\n";
    cfg << "IncludeRandLevels: " << first.back()->mFileName << "\n";
    cfg << "ExcludeRandLevels: " << last.back()->mFileName << "\n";
}

void WriteKeepsakePictures(Output& output, const std::vector<Keepsake>& keepsakes)
{
    // Each picture goes to the keepsake's mImage path plus .png, at the keepsake's own size.
    for (const Keepsake& keepsake : keepsakes)
        output.WritePng(keepsake.mImage + ".png", DrawKeepsake(keepsake), keepsake.mWidth, keepsake.mHeight);
}

// A map of the isles, shown for the pack's challenges instead of a level.
std::vector<uint32_t> IslesMap(int w, int h)
{
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x3A8AC8), Hex(0x1A4A7A), 0, h);
    cairo_fill(cr);
    // A fixed seed makes the island greens, and so the PNG, the same on every run.
    Rng rng(2024);
    // Each island is {x, y, radius}, all as fractions: x of the width, y of the height and the
    // radius of the width. At 200 by 177 the first island sits at (50, 53.1) with r = 28.
    const double islands[4][3] = {{0.25, 0.3, 0.14}, {0.68, 0.25, 0.1}, {0.5, 0.66, 0.18}, {0.84, 0.7, 0.08}};
    for (const auto& island : islands) {
        double cx = w * island[0], cy = h * island[1], r = w * island[2];
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Scaling y by 0.7 squashes the circle into an ellipse. Restoring before the fill keeps
        // the squashed path but leaves later drawing unscaled. The sand spans 1.15 r, and the
        // green of 0.8 r is drawn over it.
        cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, r * 1.15, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Hex(0xE8D8A0));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * M_PI);
        cairo_restore(cr);
        // Each island's green is a random mix of the two greens, with one draw per island in array
        // order.
        SetColor(cr, Mix(Palette::Leaf, Hex(0x6AA84A), rng.Uniform()));
        cairo_fill(cr);
    }
    // The route line uses dashes of 5 pixels with gaps of 4. The dash is cleared again before the
    // star, so later strokes are solid.
    cairo_set_dash(cr, std::vector<double>{5, 4}.data(), 2, 0);
    // The route passes through the four island centres in array order, with one waypoint at sea
    // between the second and third. It ends where the star is drawn.
    SmoothCurve(cr, {{w * 0.25, h * 0.3}, {w * 0.45, h * 0.2}, {w * 0.68, h * 0.25}, {w * 0.6, h * 0.5},
                     {w * 0.5, h * 0.66}, {w * 0.84, h * 0.7}});
    SetColor(cr, Palette::Red);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    StarPath(cr, w * 0.84, h * 0.7, 9, 3, 4, M_PI / 4);
    SetColor(cr, Palette::Red);
    cairo_fill(cr);
    BrassRim(cr, 1, 1, w - 2, h - 2, 6, 3);
    return canvas.StraightPixels();
}

// Where the challenge screen looks for a thumbnail override.
constexpr const char* kThumbnailFolder = "levels/cached_thumbnails/";
// Both thumbnails drawn here, the random level's picture and each pack's map, use this size of 200
// by 177 pixels.
constexpr int kThumbWidth = 200;
constexpr int kThumbHeight = 177;

// A level yet to be drawn from the bay: a question mark over the water.
std::vector<uint32_t> RandomLevelPicture(int w, int h)
{
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    NightSky(cr, w, h, 0.6);
    StarField(cr, 0, 0, w, h * 0.5, 25, 91);
    Sea(cr, 0, h * 0.6, w, h * 0.4, Hex(0x1A3A6A), Hex(0x0A1430), w / 2, Hex(0xBFD4FF), 92);
    TextStyle style;
    style.mFace = Face::SerifBold;
    style.mSize = 90;
    style.mTop = Palette::Gold;
    style.mBottom = Palette::PegOrange;
    style.mOutlineWidth = 4;
    // A large outlined question mark is centred across the width at 72% of the height, inside the
    // sea that starts at 60%.
    DrawText(cr, "?", w / 2.0, h * 0.72, Align::Centre, style);
    BrassRim(cr, 1, 1, w - 2, h - 2, 6, 3);
    return canvas.StraightPixels();
}

LevelExists GeneratedLevels(const Output& output)
{
    // The lambda holds a reference to output, so the Output must outlive every use of the returned
    // LevelExists. It tests for levels/<name>.dat at the moment it is called.
    return [&output](const std::string& level) {
        return std::filesystem::is_regular_file(output.PathOf("levels/" + level + ".dat"));
    };
}

std::string ReadAll(const std::string& path)
{
    // Reads the whole file in binary mode, so bytes come through unchanged. The callers check that
    // the file exists first.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string StagesConfig(const LevelTable& table)
{
    std::ostringstream cfg;
    cfg << "// The adventure: twelve stages of five levels, each with its master's\n"
           "// story, advice and keepsakes; then the tips, the random exclusions and\n"
           "// the credits. Written by contentgen; level names are keys of player data\n"
           "// and never change.\n";
    const std::vector<const StageRow*> stages = StagesOf(table, LevelTableData::kAdventure);
    // Exactly kAdventureStages adventure stages are required. Any other count throws before any
    // stage is written.
    if (stages.size() != size_t(kAdventureStages))
        throw std::runtime_error("the level table must list twelve adventure stages");
    for (size_t i = 0; i < stages.size(); ++i)
        WriteAdventureStage(cfg, table, *stages[i], int(i));
    cfg << "\n// Shown after a level.\n";
    // Tips come out in GeneralTips order, one Tip line each.
    for (const char* tip : GeneralTips())
        cfg << "Tip: " << Quoted(tip) << "\n";
    WriteRandomExclusions(cfg, table);
    cfg << "\n// The credits script, one line per value.\n";
    // One Credit line for each credits line, in order. MakeStageCatalogue writes their pictures.
    for (const std::string& line : CreditLines())
        cfg << "Credit: " << Quoted(line) << "\n";
    return cfg.str();
}

std::string PackConfig(const LevelTable& table, const std::string& pack, const LevelExists& exists)
{
    const std::vector<const StageRow*> stages = StagesOf(table, pack);
    // A pack holds exactly one stage row, and that row's stage number, whatever it is, selects the
    // pack's levels.
    if (stages.size() != 1)
        throw std::runtime_error("the level pack " + pack + " must have one stage");
    const std::vector<const LevelRow*> levels = LevelsOf(table, pack, stages[0]->mStage);
    if (levels.size() != size_t(LevelTableData::kLevelsPerStage))
        throw std::runtime_error("the level pack " + pack + " must have five levels");
    // Level selection opens the first two once stage four is reached, the
    // next two with the adventure's own unlocking of a thirteenth stage (the
    // adventure's end), and the last after the adventure is complete.
    const int unlock[5] = {3, 3, -1, -1, 12};
    std::ostringstream cfg;
    cfg << "// A level pack: one stage of five levels with dialogs by two masters, a\n"
           "// keepsake in the lounge and a page of challenges. Written by contentgen.\n";
    cfg << "Stage\n{\n";
    cfg << "\tName: " << Quoted(stages[0]->mDisplayName) << "\n";
    cfg << "\tDesc: " << Quoted("Islands of driftwood, far out in the bay.") << "\n";
    // Level i, in slot order, gets unlock[i] appended, so the first two levels end with 3.
    for (size_t i = 0; i < levels.size(); ++i)
        cfg << "\t" << LevelLine(*levels[i]) << ", " << unlock[i] << "\n";
    // Speakers are 1-based stages: Flumm (6) knows the isles, Glint (9)
    // found the bottle.
    cfg << "\tDialog: 1, " << Quoted("The isles drift a little every tide. Watch how the pegs sit on the driftwood "
                                     "before you shoot, and choose your own master for this trip!")
        << ", " << Quoted("Flumm's Island Guide") << ", 6\n";
    cfg << "\tDialog: 3, " << Quoted("I found this bottle on the beach. The message inside says: aim for the neck, "
                                     "and the rest will follow.")
        << ", " << Quoted("A Message for You") << ", 9\n";
    // The pack-name prefix puts the keepsake picture inside the pack. MakeLevelPacks draws the
    // picture from the same PackKeepsake call, so this path and that file agree.
    cfg << "\t" << DecalLine(PackKeepsake(pack + "/")) << "\n";
    cfg << "}\n";
    // The challenge page names <pack>_map as its thumbnail. MakeLevelPacks writes the isles map
    // under that name in the thumbnail folder.
    cfg << PackChallengePage(table, pack, pack + "_map", exists);
    return cfg.str();
}

void MakeStageCatalogue(Output& output, const LevelTable& table)
{
    // StagesConfig throws on a bad table before any catalogue file is written.
    output.WriteFile("levels/stages.cfg", StagesConfig(table));
    // Writes the keepsake pictures of every adventure stage, indices 0 to 11, to match the decal
    // lines in stages.cfg.
    for (int stage = 0; stage < kAdventureStages; ++stage)
        WriteKeepsakePictures(output, StageKeepsakes(stage));
    WriteCreditPictures(output);
    // The challenges get a test for the level files the output holds when the test runs. Levels
    // must therefore be generated before this call to count.
    output.WriteFile("levels/trophy.cfg", ChallengesConfig(table, GeneratedLevels(output)));
    output.WritePng(std::string(kThumbnailFolder) + kRandomThumbnail + ".png",
                    RandomLevelPicture(kThumbWidth, kThumbHeight), kThumbWidth, kThumbHeight);
}

void MakeLevelPacks(Output& output, const LevelTable& table)
{
    for (const std::string& pack : table.PackNames()) {
        // The pack's own files are staged beside the data folder, so that
        // neither the folder nor main.pak holds them.
        Output staging(output.Root() + ".levelpacks/" + pack);
        staging.WriteFile(pack + ".cfg", PackConfig(table, pack, GeneratedLevels(output)));
        const Keepsake bottle = PackKeepsake(pack + "/");
        staging.WritePng(bottle.mImage + ".png", DrawKeepsake(bottle), bottle.mWidth, bottle.mHeight);
        staging.WritePng(std::string(kThumbnailFolder) + pack + "_map.png", IslesMap(kThumbWidth, kThumbHeight),
                         kThumbWidth, kThumbHeight);
        // Copies the files of the levels listed for this pack at stage 1. Each file is read from
        // the loose folder and written under the same relative name in staging.
        for (const LevelRow* level : LevelsOf(table, pack, 1)) {
            // A level may have any of its data, background or picture files. Those not generated
            // yet are skipped.
            for (const char* extension : {".dat", ".jpg", ".png"}) {
                const std::string name = "levels/" + level->mFileName + extension;
                if (std::filesystem::is_regular_file(output.PathOf(name)))
                    staging.WriteFile(name, ReadAll(output.PathOf(name)));
            }
        }
        std::string error;
        // The pak is built from every file the staging Output wrote and is placed in the main
        // output's levelpacks folder. A failure throws with the pak's path and the writer's error
        // text.
        if (!WritePakFile(output.PathOf("levelpacks/" + pack + ".pak"), staging.Entries(), &error))
            throw std::runtime_error("levelpacks/" + pack + ".pak: " + error);
    }
}

} // namespace Content
