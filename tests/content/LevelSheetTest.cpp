// One picture of every generated level as a player first sees it: the
// background, then the shared base layout and the level's objects drawn by
// the game's own software drawing in the board's layer order, and the
// level's display name. A row per stage, written into the build tree for
// people to look at; each level must visibly draw over its background.
#include "LevelPlay.h"
#include "ShowcaseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/playfield/PlayfieldStatics.h"
#include "game/res/Res.h"

namespace ContentTest {
namespace {

namespace fs = std::filesystem;

using Quib::PhysObj;
using Quib::SmartPtr;

constexpr int kFieldWidth = 650;
constexpr int kFieldHeight = 560;
// A background of the board's size sits with its centre here.
constexpr int kBackgroundX = 325;
constexpr int kBackgroundY = 284;
// Tiles are the field shrunk by kShrink (as a fraction kShrinkNum / kShrinkDen).
constexpr int kShrinkNum = 2;
constexpr int kShrinkDen = 5;
constexpr int kTileWidth = kFieldWidth * kShrinkNum / kShrinkDen;
constexpr int kTileHeight = kFieldHeight * kShrinkNum / kShrinkDen;
constexpr int kGap = 10;
constexpr int kLabelHeight = 22;
constexpr int kColumns = LevelTableData::kLevelsPerStage;
// Pixels the objects of a level must change at least.
constexpr int kMinChanged = 2000;

// The shared image cache of the play field, loading from the data folder
// (the working folder while the game's pictures are loaded).
class LevelPictures {
public:
    LevelPictures()
    {
        Quib::ImageMgr::SetLoader([this](const std::string& path) { return mHost.GetImage(path, true, nullptr); });
        Quib::SetImageMgr(&mCache);
    }
    ~LevelPictures()
    {
        Quib::SetImageMgr(nullptr);
        Quib::ImageMgr::SetLoader(nullptr);
        mCache.Clear();
    }

    Quib::MemoryImage* Get(const std::string& path)
    {
        bool found = false;
        return mCache.GetImage(path, &found, true);
    }

private:
    ContentHost mHost;
    Quib::ImageMgr mCache;
};

// The board's layers: backdrop objects, shadows, the main layer with the
// draw-sorted objects last by height, the foreground, the lights and the
// second foreground. (The launcher's picture belongs to the panels.)
void DrawObjects(Quib::Graphics& g, Quib::PhysObjList& objects)
{
    std::vector<PhysObj*> visible;
    for (const SmartPtr<PhysObj>& obj : objects)
        if (obj->mVisible)
            visible.push_back(obj.Get());
    for (PhysObj* obj : visible)
        if (obj->mBackground)
            obj->Draw(&g);
    for (PhysObj* obj : visible)
        if (!obj->mBackground)
            obj->DrawShadow(&g);
    std::vector<PhysObj*> sorted;
    for (PhysObj* obj : visible) {
        if (obj->mBackground || obj->mForeground)
            continue;
        if (obj->mDrawSort)
            sorted.push_back(obj);
        else
            obj->Draw(&g);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](PhysObj* a, PhysObj* b) { return a->GetYPos() < b->GetYPos(); });
    for (PhysObj* obj : sorted)
        obj->Draw(&g);
    for (PhysObj* obj : visible)
        if (obj->mForeground && !obj->mForeground2)
            obj->Draw(&g);
    for (const SmartPtr<PhysObj>& obj : objects)
        obj->DrawLight(&g);
    for (PhysObj* obj : visible)
        if (obj->mForeground && obj->mForeground2)
            obj->Draw(&g);
}

// Averages each tile pixel over the field pixels it covers.
void Shrink(const Quib::MemoryImage& field, Quib::MemoryImage& sheet, int left, int top)
{
    const uint32_t* from = const_cast<Quib::MemoryImage&>(field).GetBits();
    uint32_t* to = sheet.GetBits();
    for (int ty = 0; ty < kTileHeight; ++ty) {
        for (int tx = 0; tx < kTileWidth; ++tx) {
            const int x0 = tx * kShrinkDen / kShrinkNum;
            const int x1 = std::max(x0 + 1, (tx + 1) * kShrinkDen / kShrinkNum);
            const int y0 = ty * kShrinkDen / kShrinkNum;
            const int y1 = std::max(y0 + 1, (ty + 1) * kShrinkDen / kShrinkNum);
            uint32_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += from[y * kFieldWidth + x] >> (8 * c) & 0xFF;
            const uint32_t n = uint32_t((x1 - x0) * (y1 - y0));
            to[(top + ty) * sheet.mWidth + left + tx] = 0xFF000000 | (sum[2] / n) << 16 | (sum[1] / n) << 8 | sum[0] / n;
        }
    }
}

// The place of a level's tile: its stage's row, its slot's column.
Quib::TRect<int> TileOf(const LevelTableData::LevelRow& level)
{
    const std::vector<LevelTableData::StageRow>& stages = TheLevelTable().mStages;
    int row = 0;
    while (size_t(row) + 1 < stages.size() &&
           (stages[size_t(row)].mSet != level.mSet || stages[size_t(row)].mStage != level.mStage))
        ++row;
    return Quib::TRect<int>(kGap + (level.mSlot - 1) * (kTileWidth + kGap),
                            kGap + row * (kTileHeight + kLabelHeight + kGap), kTileWidth, kTileHeight);
}

TEST(LevelSheetTest, EveryLevelDrawsOverItsBackgroundOnTheContactSheet)
{
    const std::vector<LevelTableData::LevelRow> levels = GeneratedLevels();
    ASSERT_FALSE(levels.empty());
    ShowcaseScene::GamePictures game;
    ASSERT_EQ(game.Error(), "");
    LevelPictures pictures;
    ShowcaseScene::SceneBoard board;
    Quib::ResetPlayfieldStatics();
    Quib::SetBoardServices(&board);

    const int rows = int(TheLevelTable().mStages.size());
    Quib::MemoryImage sheet;
    sheet.Create(kColumns * (kTileWidth + kGap) + kGap, rows * (kTileHeight + kLabelHeight + kGap) + kGap);
    Quib::Graphics sheetGraphics(&sheet);
    sheetGraphics.SetColor(Quib::Color(0x18, 0x1C, 0x24));
    sheetGraphics.FillRect(0, 0, sheet.mWidth, sheet.mHeight);
    sheetGraphics.SetFont(Quib::FONT_OVERLOAD12);

    for (const LevelTableData::LevelRow& level : levels) {
        SCOPED_TRACE(level.mFileName);
        Quib::MemoryImage field;
        field.Create(kFieldWidth, kFieldHeight);
        Quib::Graphics g(&field);
        g.SetColor(Quib::Color(0, 0, 0));
        g.FillRect(0, 0, kFieldWidth, kFieldHeight);
        Quib::MemoryImage* background = pictures.Get("levels/" + level.mFileName);
        ASSERT_NE(background, nullptr);
        g.DrawImage(background, kBackgroundX - background->mWidth / 2, kBackgroundY - background->mHeight / 2);
        const std::vector<uint32_t> bare(field.GetBits(), field.GetBits() + kFieldWidth * kFieldHeight);

        Quib::PhysObjList objects = ReadLevelObjects("_base");
        for (const SmartPtr<PhysObj>& obj : ReadLevelObjects(level.mFileName))
            objects.push_back(obj);
        DrawObjects(g, objects);

        int changed = 0;
        for (int i = 0; i < kFieldWidth * kFieldHeight; ++i)
            changed += (field.GetBits()[i] & 0xFFFFFF) != (bare[size_t(i)] & 0xFFFFFF);
        EXPECT_GT(changed, kMinChanged);

        const Quib::TRect<int> tile = TileOf(level);
        Shrink(field, sheet, tile.mX, tile.mY);
    }
    // Every level of the table is named in its place, greyed while it is
    // not written; the file name follows when there is room.
    for (const LevelTableData::LevelRow& level : TheLevelTable().mLevels) {
        const bool written = fs::is_regular_file(fs::path(CONTENT_DATA_DIR) / "levels" / (level.mFileName + ".dat"));
        sheetGraphics.SetColor(written ? Quib::Color(0xF0, 0xE8, 0xD0) : Quib::Color(0x70, 0x70, 0x78));
        const Quib::TRect<int> tile = TileOf(level);
        std::string label = std::to_string(level.mStage) + "-" + std::to_string(level.mSlot) + "  " + level.mDisplayName;
        const std::string withFile = label + "  (" + level.mFileName + ")";
        if (Quib::FONT_OVERLOAD12->StringWidth(withFile) <= tile.mWidth - 4)
            label = withFile;
        sheetGraphics.DrawString(label, tile.mX + 2, tile.mY + tile.mHeight + 16);
    }
    sheet.BitsChanged();

    Quib::ImageLib::Image png;
    png.mWidth = sheet.mWidth;
    png.mHeight = sheet.mHeight;
    png.mBits.reset(new uint32_t[size_t(sheet.mWidth) * size_t(sheet.mHeight)]);
    for (int i = 0; i < sheet.mWidth * sheet.mHeight; ++i)
        png.mBits[size_t(i)] = sheet.GetBits()[i] | 0xFF000000;
    EXPECT_TRUE(Quib::ImageLib::WritePNGImage(LEVEL_SHEET_PATH, &png, 0));
    Quib::SetBoardServices(nullptr);
    Quib::ResetPlayfieldStatics();
}

} // namespace
} // namespace ContentTest
