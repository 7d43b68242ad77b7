// Every member of the table against the reference model, bit for bit, on
// random triangles, textures, colours and destinations.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "RasterModel.h"
#include "RasterTestSupport.h"

using namespace RasterTest;

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 32;
constexpr int kExtraPixels = 3; // pitch longer than a row

class Random {
public:
    explicit Random(uint32_t seed) : mEngine(seed) {}
    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(mEngine); }
    uint32_t Word() { return uint32_t(mEngine()); }
    template <class T, size_t N>
    T Pick(const T (&values)[N])
    {
        return values[Below(N)];
    }
    // A channel value biased toward the thresholds of the pixel steps.
    uint32_t Channel()
    {
        static const uint32_t kEdges[] = {0, 1, 2, 7, 8, 9, 10, 127, 128, 238, 239, 240, 241, 242, 248, 249, 254, 255};
        return Below(3) == 0 ? Below(256) : Pick(kEdges);
    }
    // A 16.16 coordinate in [0, limit].
    int32_t Position(int limit) { return int32_t(Below(uint32_t(limit) * 65536u + 1u)); }

private:
    std::mt19937 mEngine;
};

SWVertex RandomCorner(Random& rnd, int texW, int texH)
{
    SWVertex v;
    v.x = rnd.Position(kWidth - 1);
    v.y = rnd.Position(kHeight - 1);
    v.a = Ch(int32_t(rnd.Channel()));
    v.r = Ch(int32_t(rnd.Channel()));
    v.g = Ch(int32_t(rnd.Channel()));
    v.b = Ch(int32_t(rnd.Channel()));
    // Texel coordinates reach a little past every edge of the texture.
    v.u = int32_t(rnd.Below(uint32_t(texW + 4) * 65536u)) - 2 * 65536;
    v.v = int32_t(rnd.Below(uint32_t(texH + 4) * 65536u)) - 2 * 65536;
    return v;
}

// Triangles of every kind the walk treats apart: general, flat top or bottom,
// slivers less than a pixel tall or wide, and corners shared in height.
void ShapeTriangle(Random& rnd, SWVertex* v)
{
    switch (rnd.Below(6)) {
    case 0:
        v[1].y = v[0].y;
        break;
    case 1:
        v[2].y = v[1].y;
        break;
    case 2: // edges far flatter than 32768 pixels per row
        v[1].y = v[0].y + int32_t(rnd.Below(40));
        v[2].y = v[0].y + int32_t(rnd.Below(40));
        break;
    case 3: // nearly collinear
        v[2].x = v[0].x + (v[1].x - v[0].x) / 2 + int32_t(rnd.Below(7)) - 3;
        v[2].y = v[0].y + (v[1].y - v[0].y) / 2 + int32_t(rnd.Below(7)) - 3;
        break;
    default:
        break;
    }
}

void CheckMember(int index, uint32_t seed, int rounds)
{
    Random rnd(seed);
    const bool wide = (index >> 5) < 2;
    for (int round = 0; round < rounds; ++round) {
        const int texW = 1 + int(rnd.Below(9));
        const int texH = 1 + int(rnd.Below(9));
        Texture texture(texW, texH, 0);
        for (uint32_t& t : texture.texels)
            t = rnd.Channel() << 24 | (rnd.Word() & 0xFFFFFF);
        if (rnd.Below(20) == 0)
            texture.info.size = 0; // every texel reads as transparent black

        SWVertex v[3] = {RandomCorner(rnd, texW, texH), RandomCorner(rnd, texW, texH), RandomCorner(rnd, texW, texH)};
        ShapeTriangle(rnd, v);
        // Interpolated channels step a little outside 0..255 when a corner is
        // at 0 or 255; now and then give whole garbage too.
        if (rnd.Below(10) == 0)
            v[rnd.Below(3)].a = int32_t(rnd.Word());
        if (rnd.Below(10) == 0) {
            SWVertex& corner = v[rnd.Below(3)];
            int32_t* colour[] = {&corner.r, &corner.g, &corner.b};
            *colour[rnd.Below(3)] = int32_t(rnd.Word());
        }
        SWDiffuse global{int32_t(rnd.Channel()), int32_t(rnd.Channel()), int32_t(rnd.Channel()),
                         int32_t(rnd.Channel())};
        const SWVertex before[3] = {v[0], v[1], v[2]};

        if (wide) {
            Canvas<uint32_t> got(kWidth, kHeight, 0, kExtraPixels);
            for (uint32_t& p : got.pixels)
                p = rnd.Channel() << 24 | (rnd.Word() & 0xFFFFFF);
            Canvas<uint32_t> want = got;
            Quib::kDrawTriMembers[index](v, got.Bits(), got.Pitch(), &texture.info, global);
            RasterModel::Draw(index, before, want.Bits(), want.Pitch(), &texture.info, global);
            ASSERT_EQ(got.pixels, want.pixels) << "member " << index << " round " << round;
        } else {
            Canvas<uint16_t> got(kWidth, kHeight, 0, kExtraPixels);
            for (uint16_t& p : got.pixels)
                p = uint16_t(rnd.Word());
            Canvas<uint16_t> want = got;
            Quib::kDrawTriMembers[index](v, got.Bits(), got.Pitch(), &texture.info, global);
            RasterModel::Draw(index, before, want.Bits(), want.Pitch(), &texture.info, global);
            ASSERT_EQ(got.pixels, want.pixels) << "member " << index << " round " << round;
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(0, std::memcmp(&before[i], &v[i], sizeof(SWVertex))) << "member " << index << " changed a corner";
    }
}

class EveryMember : public ::testing::TestWithParam<int> {};

TEST_P(EveryMember, AgreesWithModel) { CheckMember(GetParam(), 0x5EED0000u + uint32_t(GetParam()), 400); }

INSTANTIATE_TEST_SUITE_P(Table, EveryMember, ::testing::Range(0, Quib::kDrawTriFuncCount));

// The walk alone: the model's coverage of random triangles is what an opaque
// Gouraud member paints, so the closed form and the stepping agree on rows,
// spans and values.
TEST(ModelWalk, MatchesOpaqueMemberCoverage)
{
    Random rnd(77);
    for (int round = 0; round < 500; ++round) {
        SWVertex v[3] = {RandomCorner(rnd, 1, 1), RandomCorner(rnd, 1, 1), RandomCorner(rnd, 1, 1)};
        ShapeTriangle(rnd, v);
        for (SWVertex& c : v)
            c.a = Ch(255);
        Canvas<uint32_t> canvas(kWidth, kHeight, 0);
        SWDiffuse none{};
        Quib::DrawTriangle_8888_TEX0_TALPHA0_MOD1_GLOB0_BLEND0(v, canvas.Bits(), canvas.Pitch(), nullptr, none);
        std::set<std::pair<int, int>> modelled;
        for (const RasterModel::Visit& p : RasterModel::Walk(v, true, false))
            ASSERT_TRUE(modelled.insert({p.x, p.y}).second) << "a pixel visited twice";
        ASSERT_EQ(Changed<uint32_t>(canvas, 0), modelled) << "round " << round;
    }
}

} // namespace

#include "framework/raster/SWPixel32.h"

namespace {

// The filter has a vector form and the plain one it falls back to; both must
// give the same word for any coordinates and texels.
TEST(Filter, VectorAndPlainFormsAgree)
{
    std::mt19937 rnd(31);
    std::vector<uint32_t> texels(35);
    for (int round = 0; round < 200000; ++round) {
        if (round % 64 == 0)
            for (uint32_t& t : texels)
                t = uint32_t(rnd());
        const uint32_t u = uint32_t(rnd()) % (9u << 16) - (2u << 16);
        const uint32_t v = uint32_t(rnd()) % (9u << 16) - (2u << 16);
        const uint32_t size = round % 17 == 0 ? 0u : 35u;
        ASSERT_EQ(Quib::SWPixel32::BilinearFetchScalar(texels.data(), 7, size, u, v),
                  Quib::SWPixel32::BilinearFetch(texels.data(), 7, size, u, v));
    }
}

// Division by the coverage as a multiply is exact for every numerator the
// blends form.
TEST(Filter, CoverageDivisionIsExact)
{
    for (uint32_t l = 1; l <= 256; ++l) {
        for (uint32_t n = 0; n < (1u << 17); ++n)
            ASSERT_EQ(n / l, Quib::SWPixel32::DivideByCoverage(n, l)) << n << " / " << l;
        for (uint32_t n = (1u << 25) - 4096; n < (1u << 25); ++n)
            ASSERT_EQ(n / l, Quib::SWPixel32::DivideByCoverage(n, l)) << n << " / " << l;
    }
}

} // namespace
