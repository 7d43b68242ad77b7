// Coverage of the triangle walk, the table's index rule and its dispatch.
#include <gtest/gtest.h>

#include "RasterTestSupport.h"
#include "framework/raster/SWFixed.h"

using namespace RasterTest;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// What an opaque Gouraud member paints of the triangle, on a 16 x 16 canvas.
Pixels Cover(SWVertex a, SWVertex b, SWVertex c, int index = 4)
{
    // The corners are copied so that alpha and red can be set to full (255 in 8.16) without
    // touching the caller's values. A full red channel makes any painted pixel differ from the
    // zero fill in every format, so Changed finds exactly the covered pixels.
    SWVertex v[3] = {a, b, c};
    for (SWVertex& corner : v) {
        corner.a = Ch(255);
        corner.r = Ch(255);
    }
    // The diffuse is passed by non-const reference, so it has to be a named value.
    SWDiffuse white{255, 255, 255, 255};
    // By the index rule tested below, index = format block * 32 + TEX 16 + TALPHA 8 + MOD 4 + GLOB
    // 2 + BLEND 1. Blocks 0 and 1 are 8888 and 0888, and blocks 2 and 3 are 565 and 555. So
    // indices of 64 and up write 16-bit pixels and need a 16-bit canvas.
    if (index >= 64) {
        Canvas<uint16_t> canvas(16, 16, 0);
        Quib::kDrawTriMembers[index](v, canvas.Bits(), canvas.Pitch(), nullptr, white);
        return Changed<uint16_t>(canvas, 0);
    }
    Canvas<uint32_t> canvas(16, 16, 0);
    Quib::kDrawTriMembers[index](v, canvas.Bits(), canvas.Pitch(), nullptr, white);
    return Changed<uint32_t>(canvas, 0);
}

// Expands (y, first x, last x) triples into a pixel set with both ends included: {1, 0, 2} gives
// (0,1), (1,1) and (2,1).
Pixels Rows(std::initializer_list<std::tuple<int, int, int>> rows)
{
    Pixels out;
    for (auto [y, x0, x1] : rows)
        for (int x = x0; x <= x1; ++x)
            out.insert({x, y});
    return out;
}

// Corners are in pixels and go through At into 16.16, so only multiples of 1/65536 stay exact.
struct CoverCase {
    const char* what;
    double x0, y0, x1, y1, x2, y2;
    Pixels expected;
};

class Coverage : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Coverage, CoversExactlyThesePixels)
{
    // Indices 36, 68 and 100 are index 4 moved into the 0888, 565 and 555 blocks (4 + 32, 64, 96):
    // the same opaque Gouraud kind in each other format.
    const CoverCase& c = GetParam();
    const Pixels expected = c.expected;
    // The expected sets follow rows [ceil(top), ceil(bottom)) and, in each row, columns [ceil(left
    // edge), ceil(right edge)). Rotating the corners keeps their winding, so it must give the same
    // set.
    EXPECT_EQ(expected, Cover(At(c.x0, c.y0), At(c.x1, c.y1), At(c.x2, c.y2))) << c.what;
    // Same corners, every order: the same pixels as long as no two share a y.
    EXPECT_EQ(expected, Cover(At(c.x2, c.y2), At(c.x0, c.y0), At(c.x1, c.y1))) << c.what;
    // Every format and kind of member walks the same pixels.
    for (int index : {36, 68, 100})
        EXPECT_EQ(expected, Cover(At(c.x0, c.y0), At(c.x1, c.y1), At(c.x2, c.y2), index)) << index;
}

// Worked example, half-pixel corners: rows run from ceil(0.5) = 1 to before ceil(3.5) = 4. Row 1
// spans columns [ceil(0.5), ceil(3)) = 1..2, row 2 spans [1, 2) = 1, and row 3 spans [1, 1), which
// is empty.
const CoverCase kCoverCases[] = {
    {"right angle at the origin", 0, 0, 4, 0, 0, 4, Rows({{0, 0, 3}, {1, 0, 2}, {2, 0, 1}, {3, 0, 0}})},
    {"long edge on the left", 0, 0, 4, 4, 4, 0, Rows({{0, 0, 3}, {1, 1, 3}, {2, 2, 3}, {3, 3, 3}})},
    {"long edge on the right", 4, 0, 0, 2, 4, 4, Rows({{1, 2, 3}, {2, 0, 3}, {3, 2, 3}})},
    {"one pixel", 2, 1, 1, 3, 3, 3, Rows({{2, 2, 2}})},
    {"half-pixel corners", 0.5, 0.5, 3.5, 0.5, 0.5, 3.5, Rows({{1, 1, 2}, {2, 1, 1}})},
    {"top edge on a row", 0, 1, 4, 1, 2, 1.25, Rows({{1, 0, 3}})},
    {"no whole row", 0, 1.25, 4, 2, 2, 1.5, {}},
    {"collinear", 1, 1, 3, 2, 5, 3, {}},
    {"sliver above the line", 1, 1, 3, 2, 5, 3 - 1.0 / 65536, Rows({{2, 3, 3}})},
    {"sliver below the line", 1, 1, 3, 2, 5, 3 + 1.0 / 65536, {}},
    {"rows 1 to 3", 0, 1, 6, 1, 0, 4, Rows({{1, 0, 5}, {2, 0, 3}, {3, 0, 1}})},
    {"rows 2 and 3", 0, 1.25, 6, 1.25, 0, 4, Rows({{2, 0, 4}, {3, 0, 2}})},
    {"flat bottom", 3, 0, 0, 3, 6, 3, Rows({{1, 2, 3}, {2, 1, 4}})},
    {"short edge starts row 1", 2.875, 3.75, 10, 6.25, 10.75, 0.5,
     Rows({{1, 10, 10}, {2, 8, 10}, {3, 5, 10}, {4, 4, 10}, {5, 7, 10}, {6, 10, 10}})},
};

// CaseName puts the case's index first and turns every non-alphanumeric character into an
// underscore, since gtest names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, Coverage, ::testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return CaseName(info.index, info.param.what); });

// Two triangles of a rectangle: rows [ceil(top), ceil(bottom)) and columns
// [ceil(left), ceil(right)), each pixel once.
TEST(Coverage, RectangleSpans)
{
    // left and right are the rectangle's sides in pixels; first and last are the columns expected
    // to be painted.
    struct Span {
        double left, right;
        int first, last;
    };
    // With left 2.25 the first column is ceil(2.25) = 3. With right 5.25 the last is ceil(5.25) -
    // 1 = 5. Right 5.0 ends at column 4 because the right side is excluded.
    for (const Span& s : {Span{2.0, 5.0, 2, 4}, Span{2.25, 5.0, 3, 4}, Span{2.0, 5.25, 2, 5}}) {
        Canvas<uint32_t> canvas(8, 8, 0);
        SWDiffuse white{255, 255, 255, 255};
        // y from 1 to 4 gives painted rows 1, 2 and 3.
        SWVertex quad[4] = {At(s.left, 1), At(s.right, 1), At(s.left, 4), At(s.right, 4)};
        for (SWVertex& v : quad) {
            v.a = Ch(128);
            v.r = Ch(255);
        }
        // Half-alpha red over black: a pixel covered twice would be redder.
        SWVertex first[3] = {quad[0], quad[1], quad[2]};
        // The second triangle shares the diagonal from quad[1] to quad[2] with the first, so
        // pixels on that diagonal show whether exactly one of them draws the shared edge.
        SWVertex second[3] = {quad[1], quad[3], quad[2]};
        Quib::DrawTriangle_0888_TEX0_TALPHA0_MOD1_GLOB0_BLEND0(first, canvas.Bits(), canvas.Pitch(), nullptr, white);
        Quib::DrawTriangle_0888_TEX0_TALPHA0_MOD1_GLOB0_BLEND0(second, canvas.Bits(), canvas.Pitch(), nullptr, white);
        Pixels expected;
        for (int y = 1; y <= 3; ++y)
            for (int x = s.first; x <= s.last; ++x) {
                expected.insert({x, y});
                // A pixel blended once reads a full alpha byte and red 127; a second half-alpha
                // blend over it would give another value.
                EXPECT_EQ(Argb(255, 127, 0, 0), canvas.At(x, y)) << x << "," << y;
            }
        // Changed also proves that nothing outside the expected rows and columns was touched.
        EXPECT_EQ(expected, Changed<uint32_t>(canvas, 0));
    }
}

// A mesh of triangles with jittered, shared corners covers every pixel of
// its interior exactly once.
TEST(Coverage, SharedEdgesCoveredOnce)
{
    // Six by six cells of five pixels make a 30 x 30 canvas.
    constexpr int kCells = 6, kCell = 5, kSize = kCells * kCell;
    uint32_t seed = 1;
    // A fixed-seed linear congruential generator keeps the run repeatable. Each call gives -20000
    // to 19999; doubled below, that stays under 40000/65536, about 0.61 pixel, so jittered corners
    // stay well inside their 5-pixel cells.
    auto jitter = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % 40000u) - 20000;
    };
    SWVertex grid[kCells + 1][kCells + 1];
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            // Border corners stay on whole coordinates 0 and 30, so the mesh's outline is the
            // canvas edge and every pixel in rows and columns 0 to 29 must be covered.
            const bool inner = i > 0 && j > 0 && i < kCells && j < kCells;
            grid[j][i] = At(i * kCell, j * kCell);
            if (inner) {
                grid[j][i].x += jitter() * 2;
                grid[j][i].y += jitter() * 2;
            }
        }
    std::vector<int> count(kSize * kSize, 0);
    SWDiffuse white{255, 255, 255, 255};
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const SWVertex& a = grid[j][i];
            const SWVertex& b = grid[j][i + 1];
            const SWVertex& c = grid[j + 1][i];
            const SWVertex& d = grid[j + 1][i + 1];
            // Alternating the diagonal from cell to cell tests shared edges running both ways.
            const bool flip = (i + j) % 2;
            // Both triangles of a cell include the diagonal's two corners. Edges between cells are
            // shared through the same grid entries, with identical jittered values.
            SWVertex tris[2][3] = {{a, b, flip ? d : c}, {flip ? a : b, d, c}};
            for (auto& tri : tris) {
                for (SWVertex& v : tri)
                    v.a = Ch(255), v.r = Ch(255);
                // A fresh canvas per triangle lets each triangle add at most one to a pixel's
                // count, so a count of 2 means two triangles overlapped and a count of 0 means a
                // gap.
                Canvas<uint32_t> canvas(kSize, kSize, 0);
                Quib::DrawTriangle_8888_TEX0_TALPHA0_MOD1_GLOB0_BLEND0(tri, canvas.Bits(), canvas.Pitch(), nullptr,
                                                                       white);
                for (auto [x, y] : Changed<uint32_t>(canvas, 0))
                    ++count[size_t(y * kSize + x)];
            }
        }
    // ASSERT stops at the first wrong pixel instead of reporting many.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(1, count[size_t(y * kSize + x)]) << x << "," << y;
}

TEST(Walk, SixteenBitRowsUseThePitchRoundedDownToPixels)
{
    Canvas<uint16_t> canvas(4, 3, 0);
    // Three rows of 8 bytes plus 2 spare bytes at the end, which must stay zero.
    std::vector<uint8_t> bytes(4 * 2 * 3 + 2, 0);
    SWVertex v[3] = {At(0, 0), At(3, 0), At(0, 3)};
    for (SWVertex& c : v)
        c.a = Ch(255), c.r = Ch(255), c.g = Ch(255), c.b = Ch(255);
    SWDiffuse white{255, 255, 255, 255};
    // Pitch 2 * 4 + 1 bytes: rows lie 8 bytes apart.
    Quib::DrawTriangle_0565_TEX0_TALPHA0_MOD1_GLOB0_BLEND0(v, bytes.data(), 9, nullptr, white);
    // Rows 0, 1 and 2 cover columns 0-2, 0-1 and 0 (edge x + y = 3, right side excluded). So bytes
    // 0-5, 8-11 and 16-17 hold white 565 (0xFFFF); with a 9-byte step the third row would start at
    // byte 18 instead.
    const uint8_t expected[26] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                                  0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(expected, expected + 26), bytes);
}

// An edge flatter than 32768 pixels per row has no 16.16 slope; its row must
// still stay inside the triangle's own columns.
TEST(Walk, FlatEdgesStayInsideTheTriangle)
{
    // 4, 36, 68 and 100 are the untextured MOD member of each format block. 16, 25, 80 and 89 are
    // textured members (TEX, or TEX with TALPHA and BLEND) of the 8888 and 565 blocks. A 1 x 1
    // white texture is passed to all of them.
    for (int index : {4, 36, 68, 100, 16, 25, 80, 89}) {
        for (int32_t dy : {1, 2, 3, 7, 100}) {
            Canvas<uint32_t> wide(64, 4, 0);
            Canvas<uint16_t> narrow(64, 4, 0);
            SWVertex v[3] = {At(20, 1), At(30, 1), At(25, 1)};
            // dy is 1 to 100 units of 1/65536, so the edge from (20, 1) to (30, 1 + dy/65536)
            // crosses ten pixels within a tiny fraction of a row.
            v[1].y += dy; // far flatter than 32768 pixels per row
            // The third corner sits at y 1.5, so only row 1 lies in [ceil(1), ceil(1.5)). Every
            // painted pixel must therefore be in row 1, between columns 20 and 29.
            v[2].y += 0x8000;
            for (SWVertex& c : v)
                c.a = Ch(255), c.r = Ch(255);
            Texture texture(1, 1, 0xFFFFFFFFu);
            SWDiffuse white{255, 255, 255, 255};
            const bool is32 = index < 64;
            if (is32)
                Quib::kDrawTriMembers[index](v, wide.Bits(), wide.Pitch(), &texture.info, white);
            else
                Quib::kDrawTriMembers[index](v, narrow.Bits(), narrow.Pitch(), &texture.info, white);
            // The same split at 64 picks the canvas the member wrote to.
            const Pixels drawn = is32 ? Changed<uint32_t>(wide, 0) : Changed<uint16_t>(narrow, 0);
            for (auto [x, y] : drawn) {
                EXPECT_GE(x, 20) << index << " dy " << dy;
                EXPECT_LT(x, 30) << index << " dy " << dy;
                EXPECT_EQ(y, 1);
            }
        }
    }
}

// FixMul multiplies 16.16 values and floors: 0.5 times -3 units is -1.5, which gives -2. CeilWhole
// rounds a 16.16 value up to an integer, and CeilFixed rounds it up to a whole 16.16 value, so one
// unit over 1.0 gives 2.0.
TEST(Walk, FixedPointHelpers)
{
    using namespace Quib::SWFixed;
    EXPECT_EQ(-2, FixMul(0x8000, -3)); // toward minus infinity, not zero
    EXPECT_EQ(1, FixMul(0x8000, 3));
    EXPECT_EQ(2, CeilWhole(Fx(1.25)));
    EXPECT_EQ(1, CeilWhole(Fx(1.0)));
    EXPECT_EQ(0, CeilWhole(Fx(-0.5)));
    EXPECT_EQ(Fx(2), CeilFixed(Fx(1.0) + 1));
    EXPECT_EQ(int64_t(1) << 46, Reciprocal(4));
    EXPECT_EQ(-(int64_t(1) << 46), Reciprocal(-4));
    // The product wraps at 64 bits before its high half is taken.
    EXPECT_EQ(int32_t(0x80000000u), HighProduct(int64_t(1) << 62, 2));
    // 2^62 times 2 wraps to -2^63, whose bits 32 to 63 read 0x80000000; 2^62 times 4 wraps to 0.
    EXPECT_EQ(0, HighProduct(int64_t(1) << 62, 4));
}

// ---- the table ---------------------------------------------------------

TEST(Table, RegistrationStoresEachMemberAtTheIndexItsNameSpells)
{
    // Registration copies kDrawTriMembers into the global gDrawTriFunc. The spot checks match the
    // index rule, e.g. 81 = 64 (565 block) + 16 (TEX) + 1 (BLEND).
    Quib::SWTri_AddAllDrawTriFuncs();
    for (int i = 0; i < Quib::kDrawTriFuncCount; ++i)
        EXPECT_EQ(Quib::gDrawTriFunc[i], Quib::kDrawTriMembers[i]) << i;
    EXPECT_EQ(Quib::gDrawTriFunc[25], &Quib::DrawTriangle_8888_TEX1_TALPHA1_MOD0_GLOB0_BLEND1);
    EXPECT_EQ(Quib::gDrawTriFunc[31], &Quib::DrawTriangle_8888_TEX1_TALPHA1_MOD1_GLOB1_BLEND1);
    EXPECT_EQ(Quib::gDrawTriFunc[32], &Quib::DrawTriangle_0888_TEX0_TALPHA0_MOD0_GLOB0_BLEND0);
    EXPECT_EQ(Quib::gDrawTriFunc[64], &Quib::DrawTriangle_0565_TEX0_TALPHA0_MOD0_GLOB0_BLEND0);
    EXPECT_EQ(Quib::gDrawTriFunc[81], &Quib::DrawTriangle_0565_TEX1_TALPHA0_MOD0_GLOB0_BLEND1);
    EXPECT_EQ(Quib::gDrawTriFunc[96], &Quib::DrawTriangle_0555_TEX0_TALPHA0_MOD0_GLOB0_BLEND0);
    EXPECT_EQ(Quib::gDrawTriFunc[127], &Quib::DrawTriangle_0555_TEX1_TALPHA1_MOD1_GLOB1_BLEND1);
}

TEST(Table, IndexRule)
{
    struct Case {
        bool tex, talpha, mod, glob;
        int format;
        bool blend;
        int index;
    };
    // 0x8888, 0x1234 and 0 all fall into block 0, 0x888 into block 1, 0x565 into block 2 and 0x555
    // into block 3. For example, TEX, TALPHA, GLOB and BLEND with 0x565 give 64 + 16 + 8 + 2 + 1 =
    // 91.
    const Case cases[] = {
        {true, true, false, true, 0x1234, true, 27}, {true, true, false, true, 0x565, true, 91},
        {true, true, false, true, 0x555, true, 123}, {true, true, false, true, 0x888, true, 59},
        {true, true, false, true, 0x8888, true, 27}, {false, false, false, false, 0, false, 0},
        {false, false, true, false, 0x888, false, 36}, {true, true, true, true, 0x555, true, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, Quib::SWTri_Index(c.tex, c.talpha, c.mod, c.glob, c.format, c.blend)) << c.index;
}

int gCalledIndex = -1;
template <int I>
void Recorder(SWVertex*, void*, unsigned int, const SWTextureInfo*, SWDiffuse&)
{
    gCalledIndex = I;
}

TEST(Table, DispatchCallsTheEntryOfTheFlagsAndFormat)
{
    // The pixel-format argument of registration comes before BLEND.
    Quib::SWTri_AddDrawTriFunc(true, true, false, true, 0x1234, true, &Recorder<27>);
    Quib::SWTri_AddDrawTriFunc(true, true, false, true, 0x565, true, &Recorder<91>);
    Quib::SWTri_AddDrawTriFunc(true, true, false, true, 0x555, true, &Recorder<123>);
    Quib::SWTri_AddDrawTriFunc(false, false, true, false, 0x888, false, &Recorder<36>);
    // Entry 27 now holds the recorder, so registration used the same index rule as SWTri_Index.
    EXPECT_EQ(&Recorder<27>, Quib::gDrawTriFunc[27]);

    SWVertex v[3] = {};
    SWDiffuse d{};
    struct Call {
        bool tex, talpha, mod, glob;
        int format;
        bool blend;
        int index;
    };
    for (const Call& c : {Call{true, true, false, true, 0x1234, true, 27}, Call{true, true, false, true, 0x565, true, 91},
                          Call{true, true, false, true, 0x555, true, 123}, Call{false, false, true, false, 0x888, false, 36}}) {
        gCalledIndex = -1;
        // Recorder ignores its arguments, so null pixels and a zero pitch are enough here.
        // SWDrawTriangle takes the format and blend flag after the draw arguments.
        Quib::SWHelper::SWDrawTriangle(c.tex, c.talpha, c.mod, c.glob, v, nullptr, 0, nullptr, d, c.format, c.blend);
        EXPECT_EQ(c.index, gCalledIndex);
    }
    // The table is global and shared by every test, so the real members are put back.
    Quib::SWTri_AddAllDrawTriFuncs();
}

TEST(Table, EmptyEntryDrawsNothing)
{
    // An earlier test may have left entries changed, so the table is rebuilt first.
    Quib::SWTri_AddAllDrawTriFuncs();
    // Clears entry 4, the 8888 MOD member that the call below asks for.
    Quib::SWTri_AddDrawTriFunc(false, false, true, false, 0x8888, false, nullptr);
    Canvas<uint32_t> canvas(4, 4, 0);
    SWVertex v[3] = {At(0, 0), At(4, 0), At(0, 4)};
    for (SWVertex& c : v)
        c.a = Ch(255);
    SWDiffuse white{255, 255, 255, 255};
    Quib::SWHelper::SWDrawTriangle(false, false, true, false, v, static_cast<unsigned int*>(canvas.Bits()),
                                   canvas.Pitch(), nullptr, white, 0x8888, false);
    EXPECT_TRUE(Changed<uint32_t>(canvas, 0).empty());
    Quib::SWTri_AddAllDrawTriFuncs();
    Quib::SWHelper::SWDrawTriangle(false, false, true, false, v, static_cast<unsigned int*>(canvas.Bits()),
                                   canvas.Pitch(), nullptr, white, 0x8888, false);
    // With the entry restored, the triangle paints rows of 4, 3, 2 and 1 pixels, 10 in all.
    EXPECT_EQ(10u, Changed<uint32_t>(canvas, 0).size());
}

TEST(Table, MembersWithoutTextureOrColourDrawNothing)
{
    // Offsets 0-3 and 8-11 are the members with neither TEX (16) nor MOD (4) set. With a null
    // texture, each of them in all four format blocks must leave the canvas unchanged, whatever
    // the diffuse.
    for (int format = 0; format < 4; ++format)
        for (int offset : {0, 1, 2, 3, 8, 9, 10, 11}) {
            // A nonzero fill also exposes a member that writes zeros; the 4 x 4 32-bit canvas
            // holds anything a 16-bit member of the same size could write.
            Canvas<uint32_t> canvas(4, 4, 0x12345678u);
            SWVertex v[3] = {At(0, 0), At(4, 0), At(0, 4)};
            for (SWVertex& c : v)
                c.a = c.r = c.g = c.b = Ch(255);
            SWDiffuse anything{3, 4, 5, 6};
            Quib::kDrawTriMembers[format * 32 + offset](v, canvas.Bits(), canvas.Pitch(), nullptr, anything);
            EXPECT_TRUE(Changed<uint32_t>(canvas, 0x12345678u).empty()) << format * 32 + offset;
        }
}

} // namespace
