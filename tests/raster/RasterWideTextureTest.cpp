// Textures wider than 32767 texels take other index arithmetic in the
// four-pixel forms of the 32-bit members; they must still agree with the
// reference model bit for bit.
#include <gtest/gtest.h>

#include <random>

#include "RasterModel.h"
#include "RasterTestSupport.h"

using namespace RasterTest;

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 16;
constexpr int kTexWidth = 40000;
constexpr int kTexHeight = 3;

class WideTexture : public ::testing::TestWithParam<int> {};

TEST_P(WideTexture, AgreesWithModel)
{
    const int index = GetParam();
    std::mt19937 rnd{uint32_t(index)};
    Texture texture(kTexWidth, kTexHeight, 0);
    for (uint32_t& t : texture.texels)
        t = uint32_t(rnd());
    for (int round = 0; round < 20; ++round) {
        // Wide rows across the texture's whole width and past both ends of it.
        SWVertex v[3] = {At(0, 0), At(kWidth - 1, 1), At(2, kHeight - 1)};
        for (SWVertex& c : v) {
            c.a = Ch(int32_t(rnd() % 256));
            c.r = Ch(int32_t(rnd() % 256));
            c.g = Ch(int32_t(rnd() % 256));
            c.b = Ch(int32_t(rnd() % 256));
            // Whole parts of 32768 and more are negative as int32 values.
            c.u = int32_t(rnd() % (uint32_t(kTexWidth + 200) << 16) - (100u << 16));
            c.v = int32_t(rnd() % (uint32_t(kTexHeight + 2) << 16) - (1u << 16));
        }
        SWDiffuse global{int32_t(rnd() % 256), int32_t(rnd() % 256), int32_t(rnd() % 256),
                               int32_t(rnd() % 256)};
        Canvas<uint32_t> got(kWidth, kHeight, 0);
        for (uint32_t& p : got.pixels)
            p = round % 2 ? uint32_t(rnd()) | 0xFF000000u : uint32_t(rnd());
        Canvas<uint32_t> want = got;
        const SWVertex corners[3] = {v[0], v[1], v[2]};
        Quib::kDrawTriMembers[index](v, got.Bits(), got.Pitch(), &texture.info, global);
        RasterModel::Draw(index, corners, want.Bits(), want.Pitch(), &texture.info, global);
        ASSERT_EQ(got.pixels, want.pixels) << "member " << index << " round " << round;
    }
}

// The textured members of the two 32-bit formats.
INSTANTIATE_TEST_SUITE_P(Textured32, WideTexture,
                         ::testing::Values(16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 48, 49,
                                           50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63));

} // namespace
