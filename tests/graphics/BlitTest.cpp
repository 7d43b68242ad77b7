/*
 * Tests MemoryImage's blits pixel for pixel. A normal or additive blit takes one of several
 * members, chosen from the source's and destination's transparency flags, the tint and the draw
 * mode. Each case names the member it is meant to reach and pins that member's exact rounding,
 * once from a plain and once from a palettized source. Further tests cover run-length copies of
 * sub-rectangles, cutting rectangles at either image's edges, alphas outside 0–255, unknown modes
 * and foreign sources, and BltMirror, checked against a straight blit of a flipped sheet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GraphicsTestSupport.h"
#include "framework/graphics/MemoryImage.h"

using namespace Quib;
using namespace GraphicsTest;

namespace {

// D_ values are destination pixels and S_ values source pixels, written as ARGB with alphas 0xFF,
// 0x80, 0x00 and 0x80, 0x40, 0xFF.
constexpr uint32_t D_OPAQUE = 0xFF204060;
constexpr uint32_t D_HALF = 0x80402010;
constexpr uint32_t D_CLEAR = 0x00000000;
constexpr uint32_t S_HALF = 0x80C08040;
constexpr uint32_t S_QUARTER = 0x40FF8000;
constexpr uint32_t S_WHITE = 0xFFFFFFFF;

// The destination as the member selection sees it: flags from its last commit,
// or forced to say "opaque" or "has transparency".
enum class DestFlags { Committed, ForcedOpaque, ForcedTransparent };

// Makes a one-row destination; Committed keeps the flags the fill gave it, and the other two
// override them with SetImageMode.
std::unique_ptr<MemoryImage> Dest(uint32_t pixel, int width, DestFlags flags) {
    auto image = MakeFilled(width, 1, pixel);
    if (flags == DestFlags::ForcedOpaque)
        image->SetImageMode(false, false);
    else if (flags == DestFlags::ForcedTransparent)
        image->SetImageMode(true, false);
    return image;
}

// Blits a one-row source onto a destination of the same width filled with dest and returns the
// result. palettize turns the source into a colour-table image first, and sourceOpaqueFlags marks
// it as having no transparency.
std::vector<uint32_t> Blit(const std::vector<uint32_t>& source, uint32_t dest, DestFlags flags, const Color& color,
                           int drawMode, bool palettize = false, bool sourceOpaqueFlags = false) {
    auto src = MakeImage(int(source.size()), 1, source);
    if (sourceOpaqueFlags)
        src->SetImageMode(false, false);
    if (palettize) {
        EXPECT_TRUE(src->Palletize());
    }
    auto image = Dest(dest, int(source.size()), flags);
    image->Blt(src.get(), 0, 0, TRect<int>(0, 0, int(source.size()), 1), color, drawMode);
    if (palettize) {
        // The blit must read the palettized source without undoing that.
        EXPECT_NE(src->mColorTable, nullptr) << "the source stays palettized";
    }
    return Pixels(*image);
}

} // namespace

TEST(NormalBlt, EachMemberHasItsOwnRounding) {
    struct Case {
        const char* member;
        std::vector<uint32_t> source;
        uint32_t dest;
        DestFlags flags;
        Color color;
        std::vector<uint32_t> expected;
    };
    const Color grey(128, 128, 128, 200);
    const Color brightGrey(255, 255, 255, 128);
    const Color orange(200, 100, 50, 255);
    const Color fadedOrange(200, 100, 50, 180);
    // Worked examples: run-length with S_HALF over D_OPAQUE averages, red (0xC0 + 0x20) / 2 =
    // 0x70. The plain member onto D_CLEAR keeps alpha 0x80 but lands one below the source, 0xC0 →
    // 0xBF, and white onto black gives 0xFEFEFE where run-length gives 0xFFFFFF.
    const Case cases[] = {
        {"run-length", {0x00123456, 0xFFABCDEF, S_HALF}, D_OPAQUE, DestFlags::Committed, Color::White,
         {D_OPAQUE, 0xFFABCDEF, 0xFF706050}},
        {"run-length", {S_WHITE}, 0xFF000000, DestFlags::Committed, Color::White, {0xFFFFFFFF}},
        // It trusts the flags and writes alpha 255 where it blends.
        {"run-length", {S_HALF}, D_HALF, DestFlags::ForcedOpaque, Color::White, {0xFF805028}},
        {"plain", {S_HALF, S_QUARTER, 0x00123456}, D_OPAQUE, DestFlags::ForcedTransparent, Color::White,
         {0xFF706050, 0xFF575048, D_OPAQUE}},
        {"plain", {S_HALF, S_QUARTER}, D_HALF, DestFlags::Committed, Color::White, {0xBF955F2F, 0x9F8C4609}},
        {"plain", {S_HALF, S_QUARTER}, D_CLEAR, DestFlags::Committed, Color::White, {0x80BF7F3F, 0x40FE7F00}},
        {"plain", {S_WHITE}, 0xFF000000, DestFlags::ForcedTransparent, Color::White, {0xFFFEFEFE}},
        {"plain", {S_WHITE}, 0x00000000, DestFlags::Committed, Color::White, {0xFFFEFEFE}},
        {"plain", {S_WHITE}, 0xFFFFFFFF, DestFlags::ForcedTransparent, Color::White, {0xFFFFFFFE}},
        {"grey", {S_HALF, S_WHITE}, D_OPAQUE, DestFlags::Committed, grey, {0xFF394046, 0xFF6A7178}},
        {"grey", {S_HALF, S_WHITE}, D_HALF, DestFlags::Committed, grey, {0xB1523219, 0xE3777371}},
        {"grey", {S_HALF, S_WHITE}, D_CLEAR, DestFlags::Committed, grey, {0x645F3F1F, 0xC87E7F7E}},
        {"grey", {S_HALF}, D_OPAQUE, DestFlags::Committed, brightGrey, {0xFF474F57}},
        {"grey", {S_HALF}, D_HALF, DestFlags::Committed, brightGrey, {0x9F724622}},
        {"grey", {0x01FFFFFF}, D_HALF, DestFlags::Committed, grey, {D_HALF}}, // weight 0
        {"colour", {S_HALF}, D_OPAQUE, DestFlags::Committed, orange, {0xFF5B3936}},
        {"colour", {S_HALF}, D_HALF, DestFlags::Committed, orange, {0xBF792B0D}},
        {"colour", {S_HALF}, D_CLEAR, DestFlags::Committed, orange, {0x8095310C}},
        {"colour", {S_WHITE}, D_OPAQUE, DestFlags::Committed, fadedOrange, {0xFF95593F}},
        {"colour", {S_WHITE}, D_HALF, DestFlags::Committed, fadedOrange, {0xD9AF572B}},
        {"colour", {S_WHITE}, D_CLEAR, DestFlags::Committed, fadedOrange, {0xB4C66331}},
    };
    for (const Case& c : cases) {
        for (bool palettize : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (palettize ? " from a palettized source" : ""));
            // Both source kinds must give the same pixels for every member.
            EXPECT_EQ(Blit(c.source, c.dest, c.flags, c.color, DRAW_NORMAL, palettize), c.expected);
        }
    }
}

TEST(AdditiveBlt, EachMemberSaturatesAndKeepsTheDestinationAlpha) {
    struct Case {
        const char* member;
        bool sourceOpaqueFlags; // the members read the source's translucency flag as it stands
        Color color;
        uint32_t dest;
        uint32_t expected;
    };
    const Color orange(200, 100, 50, 255);
    const Color fadedOrange(200, 100, 50, 180);
    // Additive adds the source colour, scaled by its alpha only when its flags allow translucency,
    // and saturates at 0xFF. S_HALF onto D_OPAQUE adds 0xC0 + 0x20 = 0xE0 unscaled, but 0x60 +
    // 0x20 = 0x80 when halved by alpha 0x80. On D_HALF red saturates, 0x40 + 0xC0 → 0xFF, and
    // alpha stays 0x80.
    const Case cases[] = {
        {"plain, no translucency", true, Color::White, D_OPAQUE, 0xFFE0C0A0},
        {"plain, no translucency", true, Color::White, D_HALF, 0x80FFA050},
        {"plain, translucency", false, Color::White, D_OPAQUE, 0xFF808080},
        {"plain, translucency", false, Color::White, D_HALF, 0x80A06030},
        {"tinted, no translucency", true, orange, D_OPAQUE, 0xFFB6726C},
        {"tinted, no translucency", true, orange, D_HALF, 0x80D6521C},
        {"tinted, translucency", false, fadedOrange, D_OPAQUE, 0xFF545164},
        {"tinted, translucency", false, fadedOrange, D_HALF, 0x80743114},
    };
    for (const Case& c : cases) {
        for (bool palettize : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (palettize ? " from a palettized source" : ""));
            EXPECT_EQ(Blit({S_HALF}, c.dest, DestFlags::Committed, c.color, DRAW_ADDITIVE, palettize,
                           c.sourceOpaqueFlags),
                      std::vector<uint32_t>{c.expected});
        }
    }
    EXPECT_EQ(Blit({S_WHITE, S_WHITE}, D_HALF, DestFlags::Committed, Color::White, DRAW_ADDITIVE),
              (std::vector<uint32_t>{0x80FFFFFF, 0x80FFFFFF}));
    // Tints past 255 still saturate instead of reading outside the table.
    EXPECT_EQ(Blit({S_WHITE}, D_HALF, DestFlags::Committed, Color(5000, 0, 255, 255), DRAW_ADDITIVE),
              (std::vector<uint32_t>{0x80FF20FF}));
}

TEST(Blt, RunLengthCopyWalksRunsAcrossRowsOfASubRectangle) {
    std::vector<uint32_t> sheet;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            sheet.push_back(x < 2 || x == 5 ? 0x00000000 : 0xFF000000 | uint32_t(y * 16 + x));
    auto source = MakeImage(6, 3, sheet);
    auto dest = MakeFilled(4, 3, 0xFFFFFFFF);
    // Source columns 1 to 3 of rows 1 and 2 land at (1, 1): clear column 1 leaves the white, and
    // columns 2 and 3 give 0x12, 0x13 and 0x22, 0x23.
    dest->Blt(source.get(), 1, 1, TRect<int>(1, 1, 3, 2), Color::White, DRAW_NORMAL);
    const uint32_t w = 0xFFFFFFFF;
    EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{
                                 w, w, w, w,                   //
                                 w, w, 0xFF000012, 0xFF000013, //
                                 w, w, 0xFF000022, 0xFF000023, //
                             }));
}

TEST(Blt, UnknownModesAndForeignSourcesDrawNothing) {
    auto source = MakeFilled(2, 2, 0xFFFFFFFF);
    auto dest = MakeFilled(2, 2, 0xFF000000);
    int count = dest->mBitsChangedCount;
    // Mode 2 is the unknown mode here.
    dest->Blt(source.get(), 0, 0, TRect<int>(0, 0, 2, 2), Color::White, 2);
    RecordingImage foreign(2, 2);
    // The foreign source is tried in both draw modes.
    dest->Blt(&foreign, 0, 0, TRect<int>(0, 0, 2, 2), Color::White, DRAW_NORMAL);
    dest->Blt(&foreign, 0, 0, TRect<int>(0, 0, 2, 2), Color::White, DRAW_ADDITIVE);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(4, 0xFF000000));
    // The change count stays put, so nothing was even marked as changed.
    EXPECT_EQ(dest->mBitsChangedCount, count);
}

TEST(Blt, RectanglesOutsideEitherImageAreCut) {
    auto source = MakeImage(3, 1, {0xFF000001, 0xFF000002, 0xFF000003});
    for (int mode : {DRAW_NORMAL, DRAW_ADDITIVE}) {
        auto dest = MakeFilled(3, 2, 0xFF000000);
        // Drawn at x −1, source column 0 falls off the left and columns 1 and 2 land on 0 and 1.
        dest->Blt(source.get(), -1, 0, TRect<int>(0, 0, 3, 1), Color::White, mode);
        // Source column −1 lies outside the source and would land on x 0, so row 1 gets 1 and 2
        // from x 1; the extra source rows and columns are cut too.
        dest->Blt(source.get(), 0, 1, TRect<int>(-1, 0, 5, 3), Color::White, mode);
        EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{0xFF000002, 0xFF000003, 0xFF000000, 0xFF000000,
                                                        0xFF000001, 0xFF000002}))
            << mode;
    }
}

TEST(Blt, AlphasOutsideTheRangeCountAsTheNearestEnd) {
    // Fades computed by game code can overshoot; they must neither crash nor wrap.
    const Color tints[][2] = {
        {Color(128, 128, 128, -5), Color(128, 128, 128, 0)},
        {Color(128, 128, 128, 300), Color(128, 128, 128, 255)},
        {Color(200, 100, 50, -70000), Color(200, 100, 50, 0)},
        {Color(200, 100, 50, 1 << 30), Color(200, 100, 50, 255)},
    };
    for (const auto& pair : tints) {
        // A tint alpha outside 0–255 must give exactly the pixels of the nearest end.
        EXPECT_EQ(Blit({S_HALF, S_WHITE}, D_CLEAR, DestFlags::Committed, pair[0], DRAW_NORMAL),
                  Blit({S_HALF, S_WHITE}, D_CLEAR, DestFlags::Committed, pair[1], DRAW_NORMAL));
    }
    auto source = MakeFilled(4, 4, S_HALF);
    for (const auto& pair : tints) {
        auto a = MakeFilled(4, 4, D_CLEAR);
        auto b = MakeFilled(4, 4, D_CLEAR);
        // BltF and DrawLineAA take the same tints and must clamp them the same way.
        a->BltF(source.get(), 0, 0, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 4, 4), pair[0], DRAW_NORMAL);
        b->BltF(source.get(), 0, 0, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 4, 4), pair[1], DRAW_NORMAL);
        EXPECT_EQ(Pixels(*a), Pixels(*b));
        a->DrawLineAA(0.5, 0.5, 3.5, 2.5, pair[0], DRAW_NORMAL);
        b->DrawLineAA(0.5, 0.5, 3.5, 2.5, pair[1], DRAW_NORMAL);
        EXPECT_EQ(Pixels(*a), Pixels(*b));
    }
}

TEST(BltMirror, EveryMemberDrawsTheStraightBlitOfTheFlippedSource) {
    // Two rows of a three-row sheet, with transparent, translucent and
    // opaque runs, so that the run-length member's runs are flipped too.
    const std::vector<uint32_t> sheet = {
        0xFF000001, 0xFF000002, 0x00123456, S_HALF,     S_QUARTER,  0xFF000003, //
        S_WHITE,    0x00000000, 0x00000000, 0xFFABCDEF, S_HALF,     0xFF102030, //
        S_QUARTER,  0xFF405060, S_HALF,     0x00FFFFFF, 0xFF000004, S_WHITE,    //
    };
    std::vector<uint32_t> flipped;
    for (int y = 0; y < 3; ++y)
        for (int x = 5; x >= 0; --x)
            flipped.push_back(sheet[size_t(y * 6 + x)]);
    struct Case {
        const char* member;
        int drawMode;
        Color color;
        DestFlags flags;
        bool sourceOpaqueFlags;
    };
    const Case cases[] = {
        {"run-length", DRAW_NORMAL, Color::White, DestFlags::Committed, false},
        {"plain", DRAW_NORMAL, Color::White, DestFlags::ForcedTransparent, false},
        {"grey", DRAW_NORMAL, Color(128, 128, 128, 200), DestFlags::Committed, false},
        {"colour", DRAW_NORMAL, Color(200, 100, 50, 180), DestFlags::Committed, false},
        {"additive", DRAW_ADDITIVE, Color::White, DestFlags::Committed, false},
        {"additive, no translucency", DRAW_ADDITIVE, Color::White, DestFlags::Committed, true},
        {"additive tinted", DRAW_ADDITIVE, Color(200, 100, 50, 180), DestFlags::Committed, false},
        {"additive tinted, no translucency", DRAW_ADDITIVE, Color(200, 100, 50, 255), DestFlags::Committed, true},
    };
    for (const Case& c : cases) {
        for (bool palettize : {false, true}) {
            SCOPED_TRACE(std::string(c.member) + (palettize ? " from a palettized source" : ""));
            auto draw = [&](const std::vector<uint32_t>& pixels, bool mirror) {
                auto source = MakeImage(6, 3, pixels);
                if (c.sourceOpaqueFlags)
                    source->SetImageMode(true, false);
                if (palettize) {
                    EXPECT_TRUE(source->Palletize());
                }
                // Two spare columns on the left and one on the right show that nothing is drawn
                // outside the target.
                auto dest = MakeFilled(7, 3, D_OPAQUE);
                if (c.flags == DestFlags::ForcedTransparent)
                    dest->SetImageMode(true, false);
                // Rows 1 and 2 of columns 1 to 4, at (2, 1): the same columns of the flipped sheet.
                const TRect<int> part(1, 1, 4, 2);
                if (mirror)
                    dest->BltMirror(source.get(), 2, 1, part, c.color, c.drawMode);
                else
                    dest->Blt(source.get(), 2, 1, part, c.color, c.drawMode);
                return Pixels(*dest);
            };
            const std::vector<uint32_t> mirrored = draw(sheet, true);
            EXPECT_EQ(mirrored, draw(flipped, false));
            // Differing from the unflipped blit proves the sheet is not symmetric, so the
            // comparison above can fail.
            EXPECT_NE(mirrored, draw(sheet, false));
        }
    }
}

TEST(BltMirror, RectanglesOutsideEitherImageAreCutFromTheFlippedSide) {
    auto source = MakeImage(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    const uint32_t o = 0xFF000000;
    struct Case {
        const char* name;
        int x;
        TRect<int> part;
        std::vector<uint32_t> expected;
    };
    // Source 1 2 3 4 comes out as 4 3 2 1, and source column c of a part starting at px with width
    // w lands at x + px + w − 1 − c. Past both: columns −1 to 5 land at 6 down to 0, so columns 3,
    // 2 and 1 reach x 2, 3 and 4 and the rest fall outside. With rows −1 to 1, only row −1, which
    // does not exist, lands on the single destination row.
    const Case cases[] = {
        {"whole", 0, TRect<int>(0, 0, 4, 1), {0xFF000004, 0xFF000003, 0xFF000002, 0xFF000001, o}},
        // The destination's left cut takes the source's right end off.
        {"left of the image", -1, TRect<int>(0, 0, 4, 1), {0xFF000003, 0xFF000002, 0xFF000001, o, o}},
        {"right of the image", 3, TRect<int>(0, 0, 4, 1), {o, o, o, 0xFF000004, 0xFF000003}},
        // Source columns outside the image are cut where they would land.
        {"past the source's left", 0, TRect<int>(-2, 0, 4, 1), {0xFF000002, 0xFF000001, o, o, o}},
        {"past the source's right", 0, TRect<int>(2, 0, 4, 1), {o, o, 0xFF000004, 0xFF000003, o}},
        {"past both", 0, TRect<int>(-1, 0, 7, 1), {o, o, 0xFF000004, 0xFF000003, 0xFF000002}},
        {"rows past the source", 0, TRect<int>(0, -1, 4, 3), {o, o, o, o, o}},
        {"nothing left", 5, TRect<int>(0, 0, 4, 1), {o, o, o, o, o}},
    };
    for (const Case& c : cases) {
        for (int mode : {DRAW_NORMAL, DRAW_ADDITIVE}) {
            auto dest = MakeFilled(5, 1, o);
            dest->BltMirror(source.get(), c.x, 0, c.part, Color::White, mode);
            EXPECT_EQ(Pixels(*dest), c.expected) << c.name << ", mode " << mode;
        }
    }
    auto dest = MakeFilled(5, 1, o);
    int count = dest->mBitsChangedCount;
    // Mirroring refuses the unknown mode and a foreign source just as Blt does, without marking a
    // change.
    dest->BltMirror(source.get(), 0, 0, TRect<int>(0, 0, 4, 1), Color::White, 2);
    RecordingImage foreign(4, 1);
    dest->BltMirror(&foreign, 0, 0, TRect<int>(0, 0, 4, 1), Color::White, DRAW_NORMAL);
    EXPECT_EQ(Pixels(*dest), std::vector<uint32_t>(5, o)) << "unknown mode or foreign source";
    EXPECT_EQ(dest->mBitsChangedCount, count);
}
