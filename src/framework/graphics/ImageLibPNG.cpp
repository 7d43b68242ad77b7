// PNG reading and writing through libpng.
//
// libpng reports errors by longjmp back to the setjmp in DecodePng and
// EncodePng. Those functions, and every callback libpng calls, hold no
// object with a destructor: the jump would skip it. Everything that needs
// cleaning up lives in the callers' frames, which the jump never crosses.
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>

#include "core/AtomicFile.h"
#include "core/Common.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/ImageLibSupport.h"

namespace Quib::ImageLib {

namespace {

constexpr float kInchesPerMetre = 39.37008f;

struct PngReadState {
    PFILE* mFile = nullptr;
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
    uint32_t* mBits = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

void png_pak_read_data(png_structp png, png_bytep data, size_t length) {
    PFILE* file = static_cast<PFILE*>(png_get_io_ptr(png));
    if (p_fread(data, 1, length, file) != length)
        png_error(png, "Read Error");
}

// Every form of PNG arrives as 8-bit blue, green, red, alpha: one pixel word.
void RequestPixelWords(png_structp png) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_palette_to_rgb(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
}

bool DecodePng(PngReadState* state) {
    png_structp png = state->mPng;
    png_infop info = state->mInfo;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, state->mFile, png_pak_read_data);
    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!IsAcceptedSize(width, height))
        return false;

    RequestPixelWords(png);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;

    state->mWidth = int(width);
    state->mHeight = int(height);
    state->mBits = AllocatePixels(state->mWidth, state->mHeight, false);
    if (!state->mBits)
        return false;
    // Each interlace pass fills in its own pixels of every row and leaves the rest.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(state->mBits + size_t(y) * width), nullptr);
    png_read_end(png, nullptr);
    return true;
}

struct PngWriteState {
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
    AtomicFileWriter* mWriter = nullptr;
    const Image* mImage = nullptr;
    int mDotsPerInch = 0;
};

void png_pak_write_data(png_structp png, png_bytep data, size_t length) {
    auto* writer = static_cast<AtomicFileWriter*>(png_get_io_ptr(png));
    if (!writer->Write(data, length))
        png_error(png, "Write Error");
}

void png_pak_flush(png_structp) {}

// Dots per metre in single precision as stored in the file; a negative
// resolution gives 0 and one beyond what the chunk can hold is capped.
png_uint_32 DotsPerMetre(int dotsPerInch) {
    float dots = float(dotsPerInch) * kInchesPerMetre;
    if (!(dots > 0.0f))
        return 0;
    if (dots >= float(PNG_UINT_31_MAX))
        return PNG_UINT_31_MAX;
    return png_uint_32(dots);
}

bool EncodePng(PngWriteState* state) {
    png_structp png = state->mPng;
    png_infop info = state->mInfo;
    const Image* image = state->mImage;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state->mWriter, png_pak_write_data, png_pak_flush);
    png_color_8 significant{};
    significant.red = significant.green = significant.blue = significant.alpha = 8;
    png_set_sBIT(png, info, &significant);
    png_set_bgr(png);
    png_set_IHDR(png, info, png_uint_32(image->mWidth), png_uint_32(image->mHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (state->mDotsPerInch != 0) {
        png_uint_32 dots = DotsPerMetre(state->mDotsPerInch);
        png_set_pHYs(png, info, dots, dots, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < image->mHeight; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image->GetBits() + size_t(y) * size_t(image->mWidth)));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

Image* GetPNGImage(const std::string& name) {
    PFilePtr file = OpenForReading(name);
    if (!file)
        return nullptr;
    PngReadState state;
    state.mFile = file.get();
    state.mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!state.mPng)
        return nullptr;
    state.mInfo = png_create_info_struct(state.mPng);
    bool decoded = state.mInfo && DecodePng(&state);
    png_destroy_read_struct(&state.mPng, state.mInfo ? &state.mInfo : nullptr, nullptr);
    if (!decoded) {
        delete[] state.mBits;
        return nullptr;
    }
    return MakeImage(state.mWidth, state.mHeight, state.mBits);
}

bool WritePNGImage(const std::string& name, const Image* image, int dotsPerInch, const char* folder) {
    if (!image || !image->GetBits() || image->mWidth <= 0 || image->mHeight <= 0)
        return false;
    std::string path = ConvertDOSToMacPath(folder ? GetPathFrom(name, folder) : name);
    AtomicFileWriter writer;
    if (!writer.Open(path))
        return false;
    PngWriteState state;
    state.mWriter = &writer;
    state.mImage = image;
    state.mDotsPerInch = dotsPerInch;
    state.mPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!state.mPng)
        return false;
    state.mInfo = png_create_info_struct(state.mPng);
    bool encoded = state.mInfo && EncodePng(&state);
    png_destroy_write_struct(&state.mPng, state.mInfo ? &state.mInfo : nullptr);
    return encoded && writer.Commit();
}

} // namespace Quib::ImageLib
