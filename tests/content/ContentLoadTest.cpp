// The generated set loads through the resource manager group by group, from
// the loose folder and from main.pak, binds every global, and has the sizes,
// cels and font layers the game's code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "ContentTestSupport.h"
#include "ResourceIdList.h"
#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"

namespace {

using namespace ContentTest;
using Quib::Image;

const std::vector<ResGen::ResourceIdEntry>& IdList()
{
    static const std::vector<ResGen::ResourceIdEntry> entries = ResGen::ReadResourceIdList(CONTENT_ID_TABLE);
    return entries;
}

void LoadEverything(LoadedContent& content)
{
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    for (const std::string& group : GroupsInLoadOrder())
        EXPECT_EQ(content.LoadAndBind(group), "");
    EXPECT_TRUE(content.mHost.mPopups.empty()) << content.mHost.mPopups.front();
}

TEST(ContentManifestTest, ListsEveryResourceInItsGroupAndOrder)
{
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    ASSERT_EQ(IdList().size(), 542u);
    std::map<std::string, size_t> nextInGroup;
    for (const ResGen::ResourceIdEntry& entry : IdList()) {
        auto& map = entry.mKind == "IMAGE"   ? content.mManager->mImages
                    : entry.mKind == "SOUND" ? content.mManager->mSounds
                                             : content.mManager->mFonts;
        auto found = map.find(entry.mName);
        ASSERT_NE(found, map.end()) << entry.mName;
        EXPECT_EQ(found->second->mGroup, entry.mGroup) << entry.mName;
        // Groups list their records in the id list's order.
        const auto& list = content.mManager->mGroups[entry.mGroup];
        size_t& at = nextInGroup[entry.mGroup];
        ASSERT_LT(at, list.size()) << entry.mName;
        EXPECT_EQ(list[at++], found->second.get()) << entry.mName;
    }
    EXPECT_EQ(content.mManager->mImages.size() + content.mManager->mSounds.size() + content.mManager->mFonts.size(),
              542u);
}

TEST(ContentLoadTest, EveryGroupLoadsAndBindsFromTheFolder)
{
    LoadedContent content(false);
    LoadEverything(content);
    for (const ResGen::ResourceIdEntry& entry : IdList()) {
        if (entry.mKind == "IMAGE") {
            EXPECT_NE(Quib::GetImageById(entry.mId), nullptr) << entry.mName;
        } else if (entry.mKind == "FONT") {
            EXPECT_NE(Quib::GetFontById(entry.mId), nullptr) << entry.mName;
        }
    }
}

TEST(ContentLoadTest, EveryGroupLoadsFromThePackAlone)
{
    LoadedContent content(true);
    LoadEverything(content);
}

// Cel layout of one image: the grid, or lower bounds where the code only
// needs enough cels or room.
struct Layout {
    Image** mImage;
    const char* mName;
    int mCols;    // 0: any
    int mRows;    // 0: any
    int mMinCels; // 0: no bound
    int mWidth;   // 0: any; negative: at least that much
    int mHeight;
};

void CheckLayout(const Layout& l)
{
    SCOPED_TRACE(l.mName);
    Image* image = *l.mImage;
    ASSERT_NE(image, nullptr);
    if (l.mCols) {
        EXPECT_EQ(image->mCelColumns, l.mCols);
    }
    if (l.mRows) {
        EXPECT_EQ(image->mCelRows, l.mRows);
    }
    EXPECT_GE(image->mCelColumns * image->mCelRows, l.mMinCels);
    if (l.mWidth > 0) {
        EXPECT_EQ(image->GetWidth(), l.mWidth);
    } else if (l.mWidth < 0) {
        EXPECT_GE(image->GetWidth(), -l.mWidth);
    }
    if (l.mHeight > 0) {
        EXPECT_EQ(image->GetHeight(), l.mHeight);
    } else if (l.mHeight < 0) {
        EXPECT_GE(image->GetHeight(), -l.mHeight);
    }
}

#define L(name, ...) Layout{&Quib::name, #name, __VA_ARGS__}

TEST(ContentLoadTest, ImagesHaveTheSizesAndCelsTheGameUses)
{
    LoadedContent content(false);
    LoadEverything(content);
    const Layout layouts[] = {
        L(IMAGE_BALLPEG, 1, 8, 0, 20, 160), L(IMAGE_BALLPEGCB, 1, 8, 0, 20, 160),
        L(IMAGE_BRICK, 1, 8, 0, 0, 0), L(IMAGE_BRICKCB, 1, 8, 0, 0, 0),
        L(IMAGE_IP_SHOOTERBACK, 0, 0, 10, 0, 0), L(IMAGE_IP_ORBGLOW, 0, 0, 10, 0, 0),
        L(IMAGE_IP_SEAMS, 0, 0, 11, 0, 0), L(IMAGE_IP_SHOOTER, 1, 3, 0, 0, 0),
        L(IMAGE_IP_POWERUPBANNER, 2, 11, 0, 0, 0),
        L(IMAGE_IP_TLC, 0, 0, 12, 0, 0), L(IMAGE_IP_TL1, 0, 0, 12, 0, 0), L(IMAGE_IP_TL2, 0, 0, 12, 0, 0),
        L(IMAGE_IP_TR2, 0, 0, 12, 0, 0), L(IMAGE_IP_TR1, 0, 0, 12, 0, 0), L(IMAGE_IP_TRC, 0, 0, 12, 0, 0),
        L(IMAGE_IP_L1, 0, 0, 12, 0, 0), L(IMAGE_IP_L2, 0, 0, 12, 0, 0), L(IMAGE_IP_R1, 0, 0, 12, 0, 0),
        L(IMAGE_IP_R2, 0, 0, 12, 0, 0), L(IMAGE_IP_BLC, 0, 0, 12, 0, 0), L(IMAGE_IP_B, 0, 0, 12, 0, 0),
        L(IMAGE_IP_BRC, 0, 0, 12, 0, 0),
        L(IMAGE_DLG_BUTTON3, 1, 3, 0, 0, 0), L(IMAGE_DLG_PURPLEBUTTON, 1, 3, 0, 0, 0),
        L(IMAGE_DLG_BUTTON2, 1, 3, 0, 0, 0), L(IMAGE_DLG_BUTTON1, 1, 4, 0, 0, 0),
        L(IMAGE_DLG_PLAYBUTTON1, 1, 2, 0, 0, 0), L(IMAGE_DLG_PLAYBUTTON2, 1, 2, 0, 0, 0),
        L(IMAGE_LOAD_PLAYNOW, 1, 2, 0, 0, 0),
        L(IMAGE_SMOKE, 0, 1, 20, 0, 0), L(IMAGE_BUBBLES, 0, 0, 4, 0, 0), L(IMAGE_FLECK, 0, 0, 4, 0, 0),
        L(IMAGE_SPOOKYPOOF1, 0, 0, 2, 0, 0), L(IMAGE_SPOOKYPOOF2, 0, 0, 2, 0, 0),
        L(IMAGE_COINHILIGHT, 0, 0, 2, 0, 0), L(IMAGE_TIPARROW, 0, 0, 2, 0, 0),
        L(IMAGE_LIGHTNING_BALLSPARK, 0, 1, 2, 0, 0), L(IMAGE_LIGHTNING_SPARK, 0, 0, 4, 0, 0),
        L(IMAGE_XFEVER, 0, 0, 10, 0, 0), L(IMAGE_XFEVERGLOW, 0, 0, 7, 0, 0),
        L(IMAGE_FEVERRAINBOW, 0, 0, 0, 50, 0), L(IMAGE_FEVERSCORE, 0, 0, 0, -450, -840),
        L(IMAGE_INT_FEVERBARS, 0, 0, 4, 0, 0), L(IMAGE_INT_FEVERBARLITES, 0, 0, 4, 0, 0),
        L(IMAGE_INT_FBFREEBALL, 2, 3, 0, 0, 0), L(IMAGE_INT_FBPOINTS, 2, 3, 0, 0, 0),
        L(IMAGE_INT_FBLIGHTUP, 0, 0, 3, 0, 0), L(IMAGE_INT_FREEBALLMETER, 3, 1, 0, 0, 0),
        L(IMAGE_INT_FREEBALLMETERTOP, 3, 1, 0, 0, 0), L(IMAGE_INT_BACKSHADOW, 0, 0, 0, -616, -109),
        L(IMAGE_BBUCKET, 1, 2, 0, 0, 0), L(IMAGE_GBUCKET, 1, 2, 0, 0, 0), L(IMAGE_RBUCKET, 1, 2, 0, 0, 0),
        L(IMAGE_BONUS5000, 1, 2, 0, 0, 0), L(IMAGE_BONUS10000, 1, 2, 0, 0, 0), L(IMAGE_BONUS25000, 1, 2, 0, 0, 0),
        L(IMAGE_BONUS50000, 1, 2, 0, 0, 0), L(IMAGE_BONUS100000, 1, 2, 0, 0, 0),
        L(IMAGE_SPIN_SPINNER, 0, 0, 0, 326, 326), L(IMAGE_SPIN_RANDOMTEXT, 0, 0, 10, 0, 0),
        L(IMAGE_SPIN_RANDOMTEXTON, 0, 0, 10, 0, 0), L(IMAGE_SPIN_RIMLIGHT2, 0, 0, 2, 0, 0),
        L(IMAGE_LOAD_LIGHTS, 0, 0, 5, 0, 0),
        L(IMAGE_MM_ADVENTURE, 0, 0, 2, 0, 0), L(IMAGE_MM_SOLO, 0, 0, 2, 0, 0), L(IMAGE_MM_DUEL, 0, 0, 2, 0, 0),
        L(IMAGE_MM_CHALLENGE, 0, 0, 2, 0, 0), L(IMAGE_HELP_ICONS, 12, 4, 0, 0, 0),
        L(IMAGE_LS_RANDOMLEVEL, 0, 0, 7, 0, 0), L(IMAGE_CHR_CHARACTERS, 0, 0, 12, 0, 0),
        L(IMAGE_CHR_CHARACTERSHADOWS, 0, 0, 12, 0, 0), L(IMAGE_CREDITS_TICKER1, 7, 1, 0, 0, 0),
        L(IMAGE_CREDITS_TICKER2, 7, 1, 0, 0, 0), L(IMAGE_MM_BACKGROUND, 0, 0, 0, 800, 600),
        L(IMAGE_TROPHY_TROPHYROOM_SCREEN, 0, 0, 0, 800, 600), L(IMAGE_TROPHY_CURTAIN, 0, 0, 0, 0, -635),
        L(IMAGE_SCREENFRAMELEFT, 0, 0, 0, 0, 600),
    };
    for (const Layout& layout : layouts)
        CheckLayout(layout);

    // The lightning spark's cel count divides its 40-tick life; the master
    // stage bar's cel holds its widest cut.
    EXPECT_EQ(40 % Quib::IMAGE_LIGHTNING_BALLSPARK->mCelColumns, 0);
    // An ember hides once its counter reaches the animation's frame count,
    // so each of its 8 frames shows for one tick.
    const Quib::AnimInfo* ember = Quib::IMAGE_EMBER->mAnimInfo.get();
    ASSERT_NE(ember, nullptr);
    EXPECT_EQ(ember->mNumCels, 8);
    for (int tick = 0; tick < 8; ++tick)
        EXPECT_EQ(Quib::IMAGE_EMBER->GetAnimCel(tick), tick) << "tick " << tick;
    EXPECT_GE(Quib::IMAGE_DLG_MASTERSTAGEPROGBAR->GetCelWidth(), 148);
    EXPECT_EQ(Quib::IMAGE_SCREENFRAMELEFT->GetWidth() + Quib::IMAGE_SCREENFRAMETOP->GetWidth() +
                  Quib::IMAGE_SCREENFRAMERIGHT->GetWidth(),
              800);
    // The speech bubble's columns and rows meet: corners and edges line up.
    auto w = [](Image* i) { return i->GetWidth(); };
    auto h = [](Image* i) { return i->GetHeight(); };
    using namespace Quib;
    EXPECT_EQ(w(IMAGE_TROPHY_SPEECH_TL) + w(IMAGE_TROPHY_SPEECH_TR), w(IMAGE_TROPHY_SPEECH_L) + w(IMAGE_TROPHY_SPEECH_R));
    EXPECT_EQ(w(IMAGE_TROPHY_SPEECH_BL) + w(IMAGE_TROPHY_SPEECH_BR), w(IMAGE_TROPHY_SPEECH_L) + w(IMAGE_TROPHY_SPEECH_R));
    EXPECT_EQ(h(IMAGE_TROPHY_SPEECH_TL), h(IMAGE_TROPHY_SPEECH_TR));
    EXPECT_EQ(h(IMAGE_TROPHY_SPEECH_TL), h(IMAGE_TROPHY_SPEECH_T));
    EXPECT_EQ(h(IMAGE_TROPHY_SPEECH_BL), h(IMAGE_TROPHY_SPEECH_B));
    EXPECT_EQ(h(IMAGE_TROPHY_SPEECH_BR), h(IMAGE_TROPHY_SPEECH_B));
}

#undef L

TEST(ContentLoadTest, PixelsTheCodeReadsStayAndTheFeverLettersHaveRealAlpha)
{
    LoadedContent content(false);
    LoadEverything(content);
    for (const char* id : {"IMAGE_XFEVER", "IMAGE_BALLPEG", "IMAGE_BALLPEGCB", "IMAGE_BRICK", "IMAGE_BRICKCB",
                           "IMAGE_INT_BALLOMASKBL", "IMAGE_INT_BALLOMASKBR", "IMAGE_INT_BALLOMASKTL",
                           "IMAGE_INT_BALLOMASKTR"}) {
        auto* record = static_cast<Quib::ResourceManager::ImageRes*>(content.mManager->mImages.at(id).get());
        EXPECT_FALSE(record->mPurgeBits) << id;
        EXPECT_FALSE(record->mKeepSurface) << id;
    }
    auto* letters = static_cast<Quib::MemoryImage*>(Quib::IMAGE_XFEVER);
    const uint32_t* bits = letters->GetBits();
    ASSERT_NE(bits, nullptr);
    for (int cel = 0; cel < 10; ++cel) {
        Quib::TRect<int> r = letters->GetCelRect(cel);
        int clear = 0, solid = 0;
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
                uint32_t alpha = bits[y * letters->GetWidth() + x] >> 24;
                clear += alpha == 0;
                solid += alpha == 255;
            }
        EXPECT_GT(clear, 0) << "letter " << cel;
        EXPECT_GT(solid, 50) << "letter " << cel;
    }
}

// Each multiplier tag of the fever meter reads inside its plate, with plain
// plate on both sides of the lettering, and its lit form, drawn 12 pixels
// further right, lands on the same plate without being cut by its picture.
TEST(ContentLoadTest, TheFeverTagsSitInsideTheirPlates)
{
    constexpr int kLitesOffset = 12; // the game draws the lit tags this far right of the bars
    constexpr int kRoom = 2;
    LoadedContent content(false);
    LoadEverything(content);
    auto* bars = static_cast<Quib::MemoryImage*>(Quib::IMAGE_INT_FEVERBARS);
    auto* lites = static_cast<Quib::MemoryImage*>(Quib::IMAGE_INT_FEVERBARLITES);
    ASSERT_NE(bars->GetBits(), nullptr);
    ASSERT_NE(lites->GetBits(), nullptr);
    auto pixel = [](Quib::MemoryImage* image, int x, int y) { return image->GetBits()[y * image->GetWidth() + x]; };
    auto green = [](uint32_t argb) { return int((argb >> 8) & 0xFF); };
    for (int cel = 0; cel < 4; ++cel) {
        SCOPED_TRACE(testing::Message() << "tag " << cel);
        const Quib::TRect<int> r = bars->GetCelRect(cel);
        const int middle = r.mY + r.mHeight / 2;
        int right = -1; // the plate's last column
        for (int x = 0; x < r.mWidth; ++x)
            if (pixel(bars, x, middle) >> 24 != 0)
                right = x;
        const int plateGreen = green(pixel(bars, right - 1, middle));
        auto isLetter = [&](int x, int y) { return std::abs(green(pixel(bars, x, y)) - plateGreen) > 30; };
        int first = r.mWidth, last = -1;
        for (int y = r.mY + 3; y < r.mY + r.mHeight - 3; ++y)
            for (int x = right; x > 0 && (pixel(bars, x, y) >> 24) == 255; --x)
                if (isLetter(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LT(first, last) << "lettering on the plate";
        int left = first; // the plate's first column, where plain plate left of the lettering ends
        while (left > 0 && (pixel(bars, left - 1, middle) >> 24) == 255 && !isLetter(left - 1, middle) &&
               std::abs(green(pixel(bars, left - 1, middle)) - plateGreen) <= 30)
            --left;
        EXPECT_GE(first - left, kRoom) << "plate " << left << ".." << right << ", lettering " << first << ".." << last;
        EXPECT_GE(right - last, kRoom) << "plate " << left << ".." << right << ", lettering " << first << ".." << last;

        const Quib::TRect<int> lit = lites->GetCelRect(cel);
        int litFirst = lit.mWidth, litLast = -1;
        for (int y = lit.mY; y < lit.mY + lit.mHeight; ++y)
            for (int x = 0; x < lit.mWidth; ++x)
                if (pixel(lites, x, y) >> 24 == 255) {
                    litFirst = std::min(litFirst, x);
                    litLast = std::max(litLast, x);
                }
        ASSERT_LT(litFirst, litLast) << "lit lettering";
        EXPECT_LT(litLast, lit.mWidth - 1) << "the lit tag is cut by its picture's edge";
        EXPECT_GE(litFirst + kLitesOffset, left);
        EXPECT_LE(litLast + kLitesOffset, right);
    }
}

// The ball tube's window in the left housing shows only what the ball back
// covers: nothing else is drawn beneath it each frame, so a see-through pixel
// beside or above the back would show the glass piled up over old frames.
TEST(ContentLoadTest, TheBallTubesWindowShowsOnlyTheBallBack)
{
    constexpr int kHousingX = 0, kHousingY = 62;  // where the game draws the housing
    constexpr int kBackX = 24, kBackY = 180;     // and the ball back
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    ASSERT_EQ(content.LoadAndBind("Interface"), "");
    ASSERT_EQ(content.LoadAndBind("IP"), "");
    auto* housing = static_cast<Quib::MemoryImage*>(Quib::IMAGE_IP_BALLOTRON);
    Quib::Image* back = Quib::IMAGE_INT_BALLBACK;
    ASSERT_NE(housing->GetBits(), nullptr);
    const auto covered = [&](int x, int y) {
        return x >= kBackX && x < kBackX + back->GetWidth() && y >= kBackY && y < kBackY + back->GetHeight();
    };
    int window = 0;
    // Inside the housing's rim, away from its rounded outer corners.
    for (int y = 20; y < housing->GetHeight() - 20; ++y)
        for (int x = 10; x < housing->GetWidth() - 12; ++x) {
            if (housing->GetBits()[y * housing->GetWidth() + x] >> 24 == 255)
                continue;
            ++window;
            EXPECT_TRUE(covered(kHousingX + x, kHousingY + y)) << x + kHousingX << ", " << y + kHousingY;
        }
    EXPECT_GT(window, 1000);
}

// The game shows a lit quadrant of the lucky-spin wheel over the wheel at a
// fixed place, with a picture smaller than the quadrant: along the picture's
// edges the wheel must look as it does unlit (the label, drawn in both, may
// cross them), or the edge would cut a straight line across the wheel.
TEST(ContentLoadTest, TheSpinWheelsQuadrantLightsFadeOutInsideTheirPictures)
{
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    ASSERT_EQ(content.LoadAndBind("LuckySpin"), "");
    auto* wheel = static_cast<Quib::MemoryImage*>(Quib::IMAGE_SPIN_SPINNER);
    ASSERT_NE(wheel->GetBits(), nullptr);
    const struct {
        const char* mName;
        Quib::Image* mImage;
        int mX;
        int mY;
    } lights[] = {{"triple", Quib::IMAGE_SPIN_TRIPLEON, 75, 19},
                  {"hat", Quib::IMAGE_SPIN_HATON, 19, 76},
                  {"power", Quib::IMAGE_SPIN_RANDOMON, 72, 212},
                  {"extra ball", Quib::IMAGE_SPIN_EXTRAON, 206, 76}};
    for (const auto& light : lights) {
        auto* lit = static_cast<Quib::MemoryImage*>(light.mImage);
        ASSERT_NE(lit->GetBits(), nullptr);
        const int w = lit->GetWidth();
        const int h = lit->GetHeight();
        // The largest change a channel of the wheel shows under the picture's pixel.
        const auto change = [&](int x, int y) {
            const uint32_t top = lit->GetBits()[y * w + x];
            const int alpha = int(top >> 24);
            const int wx = light.mX + x;
            const int wy = light.mY + y;
            if (wx >= wheel->GetWidth() || wy >= wheel->GetHeight())
                return alpha;
            const uint32_t under = wheel->GetBits()[wy * wheel->GetWidth() + wx];
            int most = 0;
            for (int shift : {0, 8, 16}) {
                const int below = int(under >> shift & 0xFF);
                const int shown = (int(top >> shift & 0xFF) * alpha + below * (255 - alpha)) / 255;
                most = std::max(most, std::abs(shown - below));
            }
            return most;
        };
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                EXPECT_LE(change(x, y), 12) << light.mName << " at " << x << ", " << y;
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                EXPECT_LE(change(x, y), 12) << light.mName << " at " << x << ", " << y;
        int bright = 0;
        for (int i = 0; i < w * h; ++i)
            bright += lit->GetBits()[i] >> 24 >= 128;
        EXPECT_GT(bright, w * h / 5) << light.mName;
    }
}

// The level screen's MENU button rests painted into the background at
// (3, 539); a challenge puts its purple Back button at (6, 541) instead, over
// the same background, and the totals plate lies at (15, 524) in both. The
// plaque (its hover look has its shape) lies wholly under the Back button and
// clear of the plate.
TEST(ContentLoadTest, TheLevelScreensMenuPlaqueHidesUnderTheBackButtonAndKeepsOffThePlate)
{
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    ASSERT_EQ(content.LoadAndBind("LevelSelect"), "");
    ASSERT_EQ(content.LoadAndBind("Dialog"), "");
    struct Placed {
        Quib::MemoryImage* mImage;
        Quib::TRect<int> mCel;
        int mX;
        int mY;

        int Alpha(int x, int y) const
        {
            const int cx = x - mX;
            const int cy = y - mY;
            if (cx < 0 || cy < 0 || cx >= mCel.mWidth || cy >= mCel.mHeight)
                return 0;
            return int(mImage->GetBits()[(mCel.mY + cy) * mImage->GetWidth() + mCel.mX + cx] >> 24);
        }
    };
    auto* menu = static_cast<Quib::MemoryImage*>(Quib::IMAGE_LS_MAINMENUBUTTON);
    auto* back = static_cast<Quib::MemoryImage*>(Quib::IMAGE_DLG_PURPLEBUTTON);
    auto* plate = static_cast<Quib::MemoryImage*>(Quib::IMAGE_LS_LEVELSCREENLEFT);
    ASSERT_NE(menu->GetBits(), nullptr);
    ASSERT_NE(back->GetBits(), nullptr);
    ASSERT_NE(plate->GetBits(), nullptr);
    const Placed plaque{menu, Quib::TRect<int>(0, 0, menu->GetWidth(), menu->GetHeight() / 2), 3, 539};
    const Placed button{back, back->GetCelRect(0), 6, 541};
    const Placed totals{plate, Quib::TRect<int>(0, 0, plate->GetWidth(), plate->GetHeight()), 15, 524};
    int shown = 0;
    for (int y = 520; y < 600; ++y)
        for (int x = 0; x < 240; ++x) {
            if (plaque.Alpha(x, y) == 0)
                continue;
            ++shown;
            EXPECT_EQ(button.Alpha(x, y), 255) << "not under the Back button at " << x << ", " << y;
            EXPECT_EQ(totals.Alpha(x, y), 0) << "under the totals plate at " << x << ", " << y;
        }
    EXPECT_GT(shown, 1000);
}

TEST(ContentLoadTest, EveryFontMeasuresTextAndTheButtonFontHasThreeLayers)
{
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest());
    ASSERT_EQ(content.LoadAndBind("Init"), "");
    ASSERT_EQ(content.LoadAndBind("LoadingThread"), "");
    for (const ResGen::ResourceIdEntry& entry : IdList()) {
        if (entry.mKind != "FONT")
            continue;
        SCOPED_TRACE(entry.mName);
        Quib::Font* font = Quib::GetFontById(entry.mId);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->GetHeight(), 0);
        EXPECT_GT(font->GetAscent(), 0);
        int plain = font->StringWidth("Bramblewick Tides 125,000");
        EXPECT_GT(plain, 60);
        // Latin-1 letters of profile names have glyphs too.
        EXPECT_GT(font->StringWidth("\xC9lo\xEFse \xD8yvind"), font->StringWidth("lo se yvind"));
    }
    auto* button = dynamic_cast<Quib::ImageFont*>(Quib::FONT_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mFontData->mLayers.size(), 3u);
}

} // namespace
