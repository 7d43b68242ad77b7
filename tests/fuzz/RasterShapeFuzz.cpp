// Feeds arbitrary strips, clip rectangles, textures and flags to the
// rasteriser's entry point and checks that nothing outside the clip rectangle
// changes. The texture holds exactly its texels, so the sanitizers catch any
// read past it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/raster/SWDrawShape.h"

namespace {

// The destination is 40 by 32 pixels; the clip origin is taken modulo these sizes so it always
// starts inside.
constexpr int kW = 40;
constexpr int kH = 32;

// Bytes are consumed in order, and once the input runs out every read gives zero, so each field
// gets a value however short the input is.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // Little-endian: the bytes 01 02 03 04 give 0x04030201.
    uint32_t Word()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w |= uint32_t(Byte()) << (8 * i);
        return w;
    }
    // The word's bits are reinterpreted, so NaNs, infinities and denormals reach the rasteriser
    // too.
    float Float()
    {
        const uint32_t w = Word();
        float f;
        std::memcpy(&f, &w, sizeof f);
        return f;
    }
};

template <class P>
void Run(Reader& in, const Quib::SWHelper::SWClipRect& clip, int format, const Quib::SWHelper::SWTexture* texture,
         const Quib::SWHelper::SWDiffuse& colour, bool bilinear, bool vertexColours,
         const std::vector<Quib::SWHelper::XYZStruct>& strip)
{
    // Every pixel starts as the guard, which truncates to 0xA5A5 for 16-bit pixels; every seventh
    // pixel from index 0 is then overwritten from the input while bytes remain.
    constexpr P kGuard = P(0xA5A5A5A5u);
    std::vector<P> pixels(size_t(kW) * kH, kGuard);
    for (size_t i = 0; i < pixels.size() && in.at < in.size; i += 7)
        pixels[i] = P(in.Word());
    const std::vector<P> before = pixels;
    // The pitch is in bytes: 160 for 32-bit pixels, 80 for 16-bit.
    Quib::SWHelper::SWDrawShape(strip.data(), int(strip.size()), texture, colour, 0, clip, pixels.data(),
                                int(kW * sizeof(P)), format, bilinear, vertexColours);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The bounds are half-open, so a zero width or height leaves every pixel outside, and
            // then no pixel may change.
            const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
            const size_t i = size_t(y) * kW + size_t(x);
            if (!inside && pixels[i] != before[i])
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs the registration once per process.
    static const bool registered = (Quib::SWTri_AddAllDrawTriFuncs(), true);
    (void)registered;
    Reader in{data, size};

    // Bits 0 and 1 pick the format, bits 2 to 4 the drawing switches, and bits 5 and 6 go into the
    // texture.
    const uint8_t flags = in.Byte();
    const int formats[] = {0x8888, 0x888, 0x565, 0x555};
    const int format = formats[flags & 3];
    const bool bilinear = flags & 4;
    const bool vertexColours = flags & 8;
    const bool textured = flags & 16;

    // A clip rectangle inside the destination.
    Quib::SWHelper::SWClipRect clip;
    clip.x = in.Byte() % kW;
    clip.y = in.Byte() % kH;
    // The modulo keeps the rectangle inside: x = 35 allows widths 0 to 5, so x + width never
    // passes 40.
    clip.width = in.Byte() % (kW - clip.x + 1);
    clip.height = in.Byte() % (kH - clip.y + 1);

    const Quib::SWHelper::SWDiffuse colour{in.Byte(), in.Byte(), in.Byte(), in.Byte()};

    // Each side is 0 to 8; a zero side leaves no texels, and the texture then carries a null
    // pointer.
    const int texW = in.Byte() % 9;
    const int texH = in.Byte() % 9;
    std::vector<uint32_t> texels(size_t(texW) * size_t(texH));
    for (uint32_t& t : texels)
        t = in.Word();
    const Quib::SWHelper::SWTexture texture{texels.empty() ? nullptr : texels.data(), texW, texH, bool(flags & 32),
                                            bool(flags & 64)};

    // The strip holds 0 to 8 vertices, each built from four floats and a word.
    const int count = in.Byte() % 9;
    std::vector<Quib::SWHelper::XYZStruct> strip(static_cast<size_t>(count));
    for (auto& v : strip)
        v = {in.Float(), in.Float(), in.Float(), in.Float(), in.Word()};

    if (format == 0x8888 || format == 0x888)
        Run<uint32_t>(in, clip, format, textured ? &texture : nullptr, colour, bilinear, vertexColours, strip);
    else
        Run<uint16_t>(in, clip, format, textured ? &texture : nullptr, colour, bilinear, vertexColours, strip);
    return 0;
}
