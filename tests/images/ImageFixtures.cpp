/*
 * Builds image file bytes for the tests from fixtures: PNG and JPEG go through libpng and libjpeg
 * into in-memory outputs, while GIF and TGA are assembled byte by byte. A GIF goes through
 * EncodeGif, which reorders interlaced rows, then EncodeGifData, an LZW encoder that packs codes
 * least significant bit first through BitWriter and splits them into sub-blocks, then WrapGifData,
 * which puts the header, tables and extension blocks around the data. NoiseBytes gives repeatable
 * pseudo-random input, and Pixels copies a decoded image's words for comparison.
 */
#include "ImageFixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace ImageTest {

namespace {

// Writes a 16-bit field low byte first, as GIF and TGA headers store them: 0x1234 becomes 0x34,
// 0x12.
void Append16(std::string* out, uint32_t v) {
    *out += char(v & 0xFF);
    *out += char((v >> 8) & 0xFF);
}

// --- PNG ---

int Channels(int colorType) {
    // Grey and palette images, the default case, have one sample per pixel.
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// The samples of one row packed as the file stores them.
std::string PackRow(const PngFixture& f, int y) {
    int channels = Channels(f.mColorType);
    size_t first = size_t(y) * size_t(f.mWidth) * size_t(channels);
    size_t count = size_t(f.mWidth) * size_t(channels);
    std::string row;
    // Depths below 8 put several samples in a byte, the first in the high bits, and the row length
    // rounds up: five 2-bit samples take 2 bytes.
    if (f.mBitDepth < 8) {
        int perByte = 8 / f.mBitDepth;
        row.assign((count + size_t(perByte) - 1) / size_t(perByte), '\0');
        for (size_t i = 0; i < count; ++i) {
            // At depth 2, samples 0 to 3 of a byte get shifts 6, 4, 2 and 0.
            int shift = 8 - f.mBitDepth * int(i % size_t(perByte) + 1);
            row[i / size_t(perByte)] = char(uint8_t(row[i / size_t(perByte)]) | f.mSamples[first + i] << shift);
        }
        return row;
    }
    for (size_t i = 0; i < count; ++i) {
        uint16_t v = f.mSamples[first + i];
        // 16-bit samples go out high byte first.
        if (f.mBitDepth == 16)
            row += char(v >> 8);
        row += char(v & 0xFF);
    }
    return row;
}

void AppendToString(png_structp png, png_bytep data, size_t length) {
    // The io pointer is the std::string that EncodePng passes to png_set_write_fn, so the written
    // bytes collect there.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

uint32_t Big32(const std::string& bytes, size_t pos) {
    // Big-endian, as PNG chunk lengths and pHYs values are stored.
    return uint32_t(uint8_t(bytes[pos])) << 24 | uint32_t(uint8_t(bytes[pos + 1])) << 16 |
           uint32_t(uint8_t(bytes[pos + 2])) << 8 | uint32_t(uint8_t(bytes[pos + 3]));
}

// --- GIF ---

class BitWriter {
public:
    void Put(int code, int width) {
        // New code bits go above the mCount pending ones and whole bytes leave from the bottom, so
        // codes are packed least significant bit first. At most 7 pending bits plus a 12-bit code
        // fit in the 32-bit buffer.
        mBuffer |= uint32_t(code) << mCount;
        mCount += width;
        while (mCount >= 8) {
            mBytes += char(mBuffer & 0xFF);
            mBuffer >>= 8;
            mCount -= 8;
        }
    }
    std::string Finish() {
        // After the shifts, the bits above mCount are zero, so the last byte is padded with zeros.
        if (mCount > 0)
            mBytes += char(mBuffer & 0xFF);
        return mBytes;
    }

private:
    std::string mBytes;
    uint32_t mBuffer = 0;
    int mCount = 0;
};

std::string SubBlocks(const std::string& data) {
    std::string out;
    // Blocks of at most 255 bytes, each after its length byte, then a zero terminator: 600 bytes
    // give blocks of 255, 255 and 90, and empty data gives the terminator alone.
    for (size_t pos = 0; pos < data.size(); pos += 255) {
        std::string chunk = data.substr(pos, 255);
        out += char(chunk.size());
        out += chunk;
    }
    out += '\0';
    return out;
}

// Table bits of a colour table: its size is 1 << bits.
int TableBits(size_t size) {
    // The smallest bits, starting from 1, with 1 << bits >= size: 16 gives 4, 5 gives 3, and 0, 1
    // or 2 give 1.
    int bits = 1;
    while ((size_t(1) << bits) < size)
        ++bits;
    return bits;
}

void AppendTable(std::string* out, const std::vector<uint32_t>& table) {
    // Entries past the table's own size are written as black up to the power of two, so a
    // five-colour table writes eight.
    size_t size = size_t(1) << TableBits(table.size());
    for (size_t i = 0; i < size; ++i) {
        uint32_t c = i < table.size() ? table[i] : 0;
        *out += char(c >> 16);
        *out += char(c >> 8);
        *out += char(c);
    }
}

// Display-order rows rearranged into the order of the four interlace passes.
std::vector<uint8_t> InterlaceRows(const std::vector<uint8_t>& indices, int width, int height) {
    std::vector<uint8_t> out;
    // The passes take every eighth row from 0, every eighth from 4, every fourth from 2 and every
    // second from 1. The indices must cover width times height, which EncodeGif checks.
    const int start[] = {0, 4, 2, 1};
    const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            out.insert(out.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
    return out;
}

} // namespace

std::string EncodePng(const PngFixture& f) {
    std::vector<std::string> rows;
    // The packed rows stay alive in rows while png_write_image runs, because rowPointers point
    // into their data.
    for (int y = 0; y < f.mHeight; ++y)
        rows.push_back(PackRow(f, y));
    std::vector<png_bytep> rowPointers;
    for (std::string& row : rows)
        rowPointers.push_back(reinterpret_cast<png_bytep>(row.data()));

    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToString, NoFlush);
    png_set_IHDR(png, info, png_uint_32(f.mWidth), png_uint_32(f.mHeight), f.mBitDepth, f.mColorType,
                 f.mInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (uint32_t c : f.mPalette)
        palette.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // tRNS is written only for the fields the fixture sets: palette alphas, or a grey value when
    // mTransparentGray is 0 or more.
    if (!f.mPaletteAlpha.empty())
        png_set_tRNS(png, info, f.mPaletteAlpha.data(), int(f.mPaletteAlpha.size()), nullptr);
    if (f.mTransparentGray >= 0) {
        png_color_16 gray{};
        gray.gray = png_uint_16(f.mTransparentGray);
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    png_write_info(png, info);
    // Calling this after png_write_info lets png_write_image take the full rows and write every
    // Adam7 pass from them.
    if (f.mInterlaced)
        png_set_interlace_handling(png);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool ReadPngResolution(const std::string& bytes, uint32_t* x, uint32_t* y, int* unit) {
    // Chunks start after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, its
    // data and a 4-byte CRC, hence the step of 12 plus the length.
    for (size_t pos = 8; pos + 12 <= bytes.size();) {
        uint32_t length = Big32(bytes, pos);
        // pHYs data is 9 bytes: x, y, then the unit byte at pos + 16, which the check pos + 17 <=
        // size keeps inside the bytes.
        if (bytes.compare(pos + 4, 4, "pHYs") == 0 && length == 9 && pos + 17 <= bytes.size()) {
            *x = Big32(bytes, pos + 8);
            *y = Big32(bytes, pos + 12);
            *unit = uint8_t(bytes[pos + 16]);
            return true;
        }
        pos += 12 + size_t(length);
    }
    return false;
}

std::string EncodeJpeg(int width, int height, int components, const std::vector<uint32_t>& pixels, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates buffer; it is copied into out and released with std::free at the
    // end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour, so that decoded pixels stay close to the originals.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    while (info.next_scanline < info.image_height) {
        const uint32_t* source = pixels.data() + size_t(info.next_scanline) * size_t(width);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) {
                // Grey takes bits 0 to 7; RGB takes shifts 16, 8 and 0 for components 0 to 2; CMYK
                // takes 24, 16, 8 and 0.
                int shift = components == 1 ? 0 : 8 * (components == 3 ? 2 - c : 3 - c);
                row[size_t(x) * size_t(components) + size_t(c)] = JSAMPLE((source[x] >> shift) & 0xFF);
            }
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string EncodeGifData(const std::vector<uint8_t>& indices, int minimumCodeSize, bool deferredClear) {
    // With minimum code size 2, clear is 4, end is 5, the first free code is 6, and codes start 3
    // bits wide.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    BitWriter bits;
    // Maps the code of a string plus the next index to the code of the longer string.
    std::map<std::pair<int, int>, int> table;
    int nextFree = clear + 2;
    int width = minimumCodeSize + 1;
    // Emits a code at the current width, then widens. Once two entries have made nextFree 8, the
    // next code still goes out at 3 bits and the ones after it at 4.
    auto output = [&](int code) {
        bits.Put(code, width);
        // The decoder learns of each entry one code later, so the width
        // grows once the entry at 1 << width has been reached.
        if (nextFree >= (1 << width) && width < 12)
            ++width;
    };
    bits.Put(clear, width);
    if (!indices.empty()) {
        int current = indices[0];
        for (size_t i = 1; i < indices.size(); ++i) {
            int c = indices[i];
            auto found = table.find({current, c});
            // When current followed by c is already a string, the string is extended and reading
            // goes on.
            if (found != table.end()) {
                current = found->second;
                continue;
            }
            output(current);
            if (nextFree < 4096)
                table[{current, c}] = nextFree++;
            // In the usual mode a full table is cleared: a clear code goes out at the current
            // width, then the table, next code and width start over. With deferredClear the table
            // stays full, and later codes use only its existing entries.
            if (nextFree == 4096 && !deferredClear) {
                bits.Put(clear, width);
                table.clear();
                nextFree = clear + 2;
                width = minimumCodeSize + 1;
            }
            current = c;
        }
        // The last pending string is written before the end code; empty indices give only a clear
        // code and an end code.
        output(current);
    }
    bits.Put(end, width);
    return SubBlocks(bits.Finish());
}

std::string WrapGifData(const GifFixture& f, const std::string& data) {
    std::string out = "GIF" + f.mVersion;
    Append16(&out, uint32_t(f.mWidth));
    Append16(&out, uint32_t(f.mHeight));
    // In the packed byte, 0x80 marks a global table, 0x70 sets the colour resolution bits, and the
    // low three bits hold TableBits - 1, e.g. 0xF3 for sixteen colours.
    out += char(f.mGlobalTable.empty() ? 0 : 0x80 | 0x70 | (TableBits(f.mGlobalTable.size()) - 1));
    out += '\0';
    out += '\0';
    if (!f.mGlobalTable.empty())
        AppendTable(&out, f.mGlobalTable);
    if (f.mComment) {
        // A comment extension (0x21 0xFE), then an application extension (0x21 0xFF) whose data
        // starts with NETSCAPE2.0.
        out += "\x21\xFE";
        out += SubBlocks("made by the image tests");
        out += "\x21\xFF";
        out += SubBlocks(std::string("NETSCAPE2.0") + std::string("\x01\x00\x00", 3));
    }
    if (f.mTransparentIndex >= 0) {
        // Graphic control extension: 4 data bytes (flags with the transparency bit set, a zero
        // delay and the transparent index), then a zero terminator.
        out += "\x21\xF9\x04\x01";
        out += std::string("\x00\x00", 2);
        out += char(f.mTransparentIndex);
        out += '\0';
    }
    // Image descriptor at position 0, 0 with the full size; flag 0x40 marks interlacing, and 0x80
    // plus the size bits marks a local table.
    out += ',';
    Append16(&out, 0);
    Append16(&out, 0);
    Append16(&out, uint32_t(f.mWidth));
    Append16(&out, uint32_t(f.mHeight));
    uint8_t flags = f.mInterlaced ? 0x40 : 0;
    if (!f.mLocalTable.empty())
        flags |= uint8_t(0x80 | (TableBits(f.mLocalTable.size()) - 1));
    out += char(flags);
    if (!f.mLocalTable.empty())
        AppendTable(&out, f.mLocalTable);
    out += char(f.mMinimumCodeSize);
    // The data is inserted unchanged, so tests can wrap damaged streams; ';' is the trailer.
    out += data;
    out += ';';
    return out;
}

std::string EncodeGif(const GifFixture& f) {
    // Rows are interlaced only when there are exactly width times height indices; any other count
    // goes out in the given order.
    bool wholeImage = f.mIndices.size() == size_t(f.mWidth) * size_t(f.mHeight);
    std::vector<uint8_t> order =
        f.mInterlaced && wholeImage ? InterlaceRows(f.mIndices, f.mWidth, f.mHeight) : f.mIndices;
    return WrapGifData(f, EncodeGifData(order, f.mMinimumCodeSize, f.mDeferredClear));
}

std::string EncodeTga(const TgaFixture& f) {
    std::string out;
    // An 18-byte header: id length, colour map type, image type, five colour map bytes, origin,
    // size, depth and descriptor.
    out += char(f.mId.size());
    out += char(f.mColorMapType);
    out += char(f.mImageType);
    out += std::string(5, '\0'); // colour map origin, length, depth
    Append16(&out, 0);           // x origin
    Append16(&out, 0);           // y origin
    Append16(&out, uint32_t(f.mWidth));
    Append16(&out, uint32_t(f.mHeight));
    out += char(f.mPixelDepth);
    out += char(f.mDescriptor);
    out += f.mId;
    // Each pixel goes out as a little-endian 32-bit word, so 0xAARRGGBB is written as B, G, R, A.
    for (uint32_t p : f.mPixels) {
        Append16(&out, p & 0xFFFF);
        Append16(&out, p >> 16);
    }
    return out;
}

std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    // xorshift with shifts 13, 17 and 5, where each byte is the top 8 bits of the state. A zero
    // seed becomes 1, since a zero state would stay zero.
    uint32_t state = seed ? seed : 1;
    for (uint8_t& b : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = uint8_t(state >> 24);
    }
    return out;
}

std::vector<uint32_t> Pixels(const Quib::ImageLib::Image& image) {
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + size_t(image.GetWidth()) * size_t(image.GetHeight()));
}

} // namespace ImageTest
