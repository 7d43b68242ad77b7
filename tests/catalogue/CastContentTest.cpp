// The generated cast as the catalogue reads it: twelve masters whose powers
// match the character dialog, a file that uses every key, eyes that sit in
// their sockets, and a contact sheet of every frame with its pupils looking
// about, written into the build tree for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "orv/ConfigParser.h"
#include "platform/Desktop.h"

namespace {

using Quib::CharacterImage;
using Quib::CharacterInfo;

// Reads the 32-bit pixel at (x, y) in row-major order from an image that must be a MemoryImage;
// callers take the top byte as alpha.
uint32_t Pixel(Quib::Image* image, int x, int y)
{
    auto* memory = dynamic_cast<Quib::MemoryImage*>(image);
    return memory->GetBits()[size_t(y) * size_t(memory->mWidth) + size_t(x)];
}

// Fixture that saves the working directory and enters the content directory so relative asset
// paths resolve, installs a headless desktop, routes image loading through a fresh app and loads
// the cast. TearDown undoes this in reverse order.
class CastContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        mOldCwd = cwd;
        ASSERT_EQ(chdir(CONTENT_DATA_DIR), 0);
        Platform::SetDesktop(&mDesktop);
        mApp = std::make_unique<Quib::QuibAppBase>();
        // The loader calls into mApp, so TearDown removes it before resetting mApp.
        Quib::ImageMgr::SetLoader([this](const std::string& path) { return mApp->GetImage(path); });
        mMgr = std::make_unique<Quib::CharacterMgr>();
        mMgr->Load();
    }
    void TearDown() override
    {
        mMgr.reset();
        Quib::ImageMgr::SetLoader(nullptr);
        mApp.reset();
        Platform::SetDesktop(nullptr);
        ASSERT_EQ(chdir(mOldCwd.c_str()), 0);
    }

    std::string mOldCwd;
    Platform::HeadlessDesktop mDesktop;
    std::unique_ptr<Quib::QuibAppBase> mApp;
    std::unique_ptr<Quib::CharacterMgr> mMgr;
};

TEST_F(CastContentTest, TwelveMastersWithTheDialogsPowers)
{
    // Loading must raise no desktop alert; the first alert's message is printed if one appears.
    ASSERT_TRUE(mDesktop.GetAlerts().empty()) << mDesktop.GetAlerts().front().message;
    ASSERT_EQ(mMgr->GetNumCharacters(), 12);
    // The character dialog names the power of characters 0 to 10 by id.
    const int dialogPowers[11] = {
        Quib::POWERUP_GUIDE,      Quib::POWERUP_MULTIBALL,  Quib::POWERUP_PYRAMID,    Quib::POWERUP_SPACEBLAST,
        Quib::POWERUP_FLIPPERS,   Quib::POWERUP_SPOOKYBALL, Quib::POWERUP_FLOWERPOWER, Quib::POWERUP_LUCKYSPIN,
        Quib::POWERUP_FIREBALL,   Quib::POWERUP_ZENBALL,    Quib::POWERUP_CHAINLIGHTNING,
    };
    std::set<std::string> names;
    // Only ids 0 to 10 are checked against the dialog's powers, and only ids 0 to 9 must have five
    // or more tips.
    for (int id = 0; id < 12; ++id) {
        const CharacterInfo& info = *mMgr->GetCharacterInfo(id);
        SCOPED_TRACE(info.mName);
        if (id < 11) {
            EXPECT_EQ(info.mPowerup, dialogPowers[id]);
        }
        // insert(...).second is false on a repeated name, so each name must be unique.
        EXPECT_TRUE(names.insert(info.mName).second);
        EXPECT_FALSE(info.mImages.empty());
        EXPECT_FALSE(info.mDesc.empty());
        EXPECT_FALSE(info.mTrophyWin.empty());
        EXPECT_FALSE(info.mTrophyIdle.empty());
        if (id < 10) {
            EXPECT_GE(info.mTips.size(), 5u);
        }
        // Every frame sits on the board's portrait window (352, 24, 91 x 88).
        for (const CharacterImage& frame : info.mImages) {
            // A frame's left edge is mPos.x less half its width, moved by its offset: with x 400,
            // width 100 and offset 4 it is 400 - 46 = 354, past 352, so that frame would fail.
            const float left = info.mPos.x - float(frame.mSrcRect.mWidth / 2 - frame.mCharOffX);
            const float top = info.mPos.y - float(frame.mSrcRect.mHeight / 2 - frame.mCharOffY);
            EXPECT_LE(left, 352.0f);
            EXPECT_LE(top, 24.0f);
            // The window spans x 352 to 443 (352 + 91) and y 24 to 112 (24 + 88).
            EXPECT_GE(left + float(frame.mSrcRect.mWidth), 443.0f);
            EXPECT_GE(top + float(frame.mSrcRect.mHeight), 112.0f);
        }
    }
    // Lookup by name at both ends of the cast.
    EXPECT_EQ(mMgr->GetCharacterIdByName("Sedge"), 0);
    EXPECT_EQ(mMgr->GetCharacterIdByName("Grandmother Tidewell"), 11);
}

TEST_F(CastContentTest, TheFileUsesEveryKey)
{
    std::set<std::string> keys;
    size_t singles = 0, threes = 0, fives = 0;
    Quib::ConfigParser parser(false);
    ASSERT_TRUE(parser.Open(Quib::CharacterMgr::kConfigPath));
    bool topLevelPos = false;
    while (parser.ReadNext()) {
        if (parser.mItemKind != Quib::ConfigParser::ITEM_KEY)
            continue;
        std::string key = parser.GetKey();
        // Lowercased so that keys match regardless of case.
        std::transform(key.begin(), key.end(), key.begin(), ::tolower);
        keys.insert(key);
        // Records a pos key that stands outside every group.
        topLevelPos |= key == "pos" && parser.GetGroupDepth() == 0;
    }
    EXPECT_TRUE(topLevelPos);
    for (const char* key : {"image", "eyeimage", "eyes", "pos", "charoff", "deleteframe", "powerup", "tweenspeed",
                            "turnline", "desc", "trophywin", "trophyidle", "trophywinadventure", "trophywinace",
                            "trophywinallclear", "trophywinchallenge", "tip"})
        EXPECT_TRUE(keys.count(key)) << key;

    std::set<const Quib::Image*> pupils;
    bool oneEyed = false, sockets = false, spareDropped = false;
    for (const CharacterInfo& info : mMgr->mCharacters) {
        const size_t frames = info.mImages.size();
        // Counts of casts with one frame, three frames and five or more frames; each kind must
        // occur at least once.
        singles += frames == 1;
        threes += frames == 3;
        fives += frames >= 5;
        pupils.insert(info.mEyeImage1);
        pupils.insert(info.mEyeImage2);
        // True when the last frame ends above the bottom of its strip, leaving unused rows; for
        // example rows 0 to 87 of a strip 176 pixels high.
        spareDropped |= info.mImages.back().mSrcRect.mY + info.mImages.back().mSrcRect.mHeight <
                        info.mImages.back().mImage->mHeight;
        for (const CharacterImage& frame : info.mImages) {
            // An x below zero marks an eye that a frame lacks.
            oneEyed |= frame.mEye1.x < 0 || frame.mEye2.x < 0;
            // True once some frame uses a socket image separate from its cut-out.
            sockets |= frame.mSocketImage != frame.mCutImage;
        }
    }
    EXPECT_GE(singles, 1u);
    EXPECT_GE(threes, 1u);
    EXPECT_GE(fives, 1u);
    EXPECT_GE(pupils.size(), 2u);
    EXPECT_TRUE(oneEyed);
    EXPECT_TRUE(sockets);
    EXPECT_TRUE(spareDropped);
}

// Where the pupil of an eye goes when it looks along (dx, dy): the walk of
// the board's eyes from the centre to the socket's edge, less half the pupil.
Quib::QuibVector2 PupilPos(const CharacterImage& frame, const Quib::QuibVector2& eye, const Quib::Image* pupil,
                           float dx, float dy)
{
    // Normalises the direction; looks never holds a zero vector.
    const float length = std::sqrt(dx * dx + dy * dy);
    dx /= length;
    dy /= length;
    // Moves the eye from frame coordinates into the socket image: minus the socket's offset, plus
    // its rectangle's origin.
    const float sx = eye.x - float(frame.mSocketOffset.mX) + float(frame.mSocketRect.mX);
    const float sy = eye.y - float(frame.mSocketOffset.mY) + float(frame.mSocketRect.mY);
    const Quib::TRect<int>& r = frame.mSocketRect;
    int n = 0;
    // Steps one pixel at a time along the direction until it leaves the socket rectangle or
    // reaches a pixel with alpha of 100 or more; n is the number of steps taken.
    for (;; ++n) {
        const int x = int(sx + float(n) * dx), y = int(sy + float(n) * dy);
        if (x < r.mX || y < r.mY || x >= r.mX + r.mWidth || y >= r.mY + r.mHeight)
            break;
        if ((Pixel(frame.mSocketImage, x, y) >> 24) >= 100)
            break;
    }
    // Backs off by half the pupil's width plus one, never below zero: 12 steps with a 6-pixel
    // pupil give 12 - 3 - 1 = 8.
    n = std::max(n - pupil->mWidth / 2 - 1, 0);
    return Quib::QuibVector2(eye.x + float(n) * dx, eye.y + float(n) * dy);
}

// Each eye centre, mapped into its socket as PupilPos maps it, must fall inside the socket
// rectangle on a pixel with alpha under 100, and every frame must have at least one eye.
TEST_F(CastContentTest, EveryEyeCentreLiesInItsSocket)
{
    for (const CharacterInfo& info : mMgr->mCharacters) {
        SCOPED_TRACE(info.mName);
        int frameIndex = 0;
        for (const CharacterImage& frame : info.mImages) {
            SCOPED_TRACE(frameIndex++);
            int eyes = 0;
            for (const Quib::QuibVector2& eye : {frame.mEye1, frame.mEye2}) {
                if (eye.x < 0)
                    continue;
                ++eyes;
                const int x = int(eye.x) - frame.mSocketOffset.mX + frame.mSocketRect.mX;
                const int y = int(eye.y) - frame.mSocketOffset.mY + frame.mSocketRect.mY;
                ASSERT_GE(x, frame.mSocketRect.mX);
                ASSERT_GE(y, frame.mSocketRect.mY);
                ASSERT_LT(x, frame.mSocketRect.mX + frame.mSocketRect.mWidth);
                ASSERT_LT(y, frame.mSocketRect.mY + frame.mSocketRect.mHeight);
                EXPECT_LT(Pixel(frame.mSocketImage, x, y) >> 24, 100u) << x << "," << y;
            }
            EXPECT_GE(eyes, 1);
        }
    }
}

// ---- the contact sheet ------------------------------------------------

constexpr int kScale = 2;

// Blends src over dst channel by channel by src's alpha and returns an opaque pixel; for alpha 128
// a full channel over 0 gives 255 * 128 / 255 = 128, and alpha 0 leaves dst as it was.
uint32_t Over(uint32_t dst, uint32_t src)
{
    const uint32_t a = src >> 24;
    if (a == 0)
        return dst;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a)) / 255) << shift;
    }
    return out;
}

struct Sheet {
    // Starts the whole sheet as one opaque dark colour.
    Sheet(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * size_t(height), 0xFF202028u)
    {
    }
    // Draws src's rectangle (sx, sy, w, h) with its top-left at (x, y) of a
    // tile, clipped to the tile's clip.
    void Draw(Quib::Image* src, int sx, int sy, int w, int h, float x, float y, int tileX, int tileY,
              const Quib::TRect<int>& clip)
    {
        // Each source pixel lands at the floored (x, y) plus its column and row, is skipped
        // outside the clip in unscaled tile coordinates, and is then blended into a kScale by
        // kScale block.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const int fx = int(std::floor(x)) + col, fy = int(std::floor(y)) + row;
                if (fx < clip.mX || fy < clip.mY || fx >= clip.mX + clip.mWidth || fy >= clip.mY + clip.mHeight)
                    continue;
                const uint32_t p = Pixel(src, sx + col, sy + row);
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx) {
                        const int px = tileX + fx * kScale + dx, py = tileY + fy * kScale + dy;
                        // Frame offsets can push a tile past the sheet's edges, so each block
                        // pixel is bounds-checked.
                        if (px >= 0 && py >= 0 && px < mWidth && py < mHeight)
                            At(px, py) = Over(At(px, py), p);
                    }
            }
    }
    uint32_t& At(int x, int y) { return mPixels[size_t(y) * size_t(mWidth) + size_t(x)]; }
    // Copies the pixels into an ImageLib image and writes it as PNG, returning whether the write
    // succeeded.
    bool Write(const std::string& path)
    {
        Quib::ImageLib::Image image;
        image.mWidth = mWidth;
        image.mHeight = mHeight;
        image.mBits = std::make_unique<uint32_t[]>(mPixels.size());
        std::memcpy(image.mBits.get(), mPixels.data(), mPixels.size() * sizeof(uint32_t));
        return Quib::ImageLib::WritePNGImage(path, &image, 0);
    }
    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
};

// Every frame as the board shows it: the strip, the pupils looking towards
// a corner that changes from frame to frame, the cut-out over them.
TEST_F(CastContentTest, WritesAContactSheetOfTheCast)
{
    // Tiles of 100 by 92 unscaled, six columns by twelve rows, doubled: 1200 by 2208 pixels.
    constexpr int kTileW = 100, kTileH = 92, kColumns = 6;
    Sheet sheet(kColumns * kTileW * kScale, 12 * kTileH * kScale);
    // One look direction per column, so frame f looks along looks[f]; frames past the sixth are
    // not drawn.
    const float looks[kColumns][2] = {{-1, 0.3f}, {-1, -0.4f}, {0, 1}, {1, -0.4f}, {1, 0.3f}, {0.2f, 1}};
    for (int id = 0; id < mMgr->GetNumCharacters(); ++id) {
        const CharacterInfo& info = mMgr->mCharacters[size_t(id)];
        for (size_t f = 0; f < info.mImages.size() && f < size_t(kColumns); ++f) {
            const CharacterImage& frame = info.mImages[f];
            // The frame's own offset moves the whole tile, as it moves the portrait.
            const int tileX = (int(f) * kTileW + frame.mCharOffX) * kScale;
            const int tileY = (id * kTileH + frame.mCharOffY) * kScale;
            // The whole frame, drawn at the tile's origin.
            const Quib::TRect<int> all(0, 0, frame.mSrcRect.mWidth, frame.mSrcRect.mHeight);
            sheet.Draw(frame.mImage, frame.mSrcRect.mX, frame.mSrcRect.mY, all.mWidth, all.mHeight, 0, 0, tileX,
                       tileY, all);
            // Where the cut-out sits in the frame; pupils and cut-out are clipped to it.
            const Quib::TRect<int> window(frame.mCutOffset.mX, frame.mCutOffset.mY, frame.mCutRect.mWidth,
                                          frame.mCutRect.mHeight);
            const Quib::Image* pupils[2] = {info.mEyeImage1, info.mEyeImage2};
            const Quib::QuibVector2 eyes[2] = {frame.mEye1, frame.mEye2};
            for (int e = 0; e < 2; ++e) {
                if (eyes[e].x < 0)
                    continue;
                const Quib::QuibVector2 at = PupilPos(frame, eyes[e], pupils[e], looks[f][0], looks[f][1]);
                Quib::Image* pupil = const_cast<Quib::Image*>(pupils[e]);
                // Centres each pupil on the point PupilPos returns.
                sheet.Draw(pupil, 0, 0, pupil->mWidth, pupil->mHeight, at.x - float(pupil->mWidth) / 2,
                           at.y - float(pupil->mHeight) / 2, tileX, tileY, window);
            }
            // The cut-out is drawn last, over the pupils.
            sheet.Draw(frame.mCutImage, frame.mCutRect.mX, frame.mCutRect.mY, frame.mCutRect.mWidth,
                       frame.mCutRect.mHeight, float(frame.mCutOffset.mX), float(frame.mCutOffset.mY), tileX, tileY,
                       window);
        }
    }
    // CAST_CONTACT_SHEET is a path in the build tree supplied at build time.
    EXPECT_TRUE(sheet.Write(CAST_CONTACT_SHEET));
}

} // namespace
