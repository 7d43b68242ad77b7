/*
 * Writes generated files under a root folder and records each one, with its path relative to the
 * root and its exact bytes, in mEntries for the pack. WriteFile writes atomically and then records
 * the bytes. WritePng lets the image library write the file and reads it back, so the record
 * matches the disk. WriteJpeg encodes in memory with libjpeg and then goes through WriteFile.
 * Adopt records files already on disk. Failures throw std::runtime_error, and every method records
 * an entry only after its file is on disk.
 */
#include "Output.h"

#include "core/AtomicFile.h"
#include "framework/graphics/ImageLib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

namespace Content {

namespace {

// Reads the file as raw bytes (binary mode, so no newline translation); an empty file gives an
// empty string.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read back " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void Output::WriteFile(const std::string& relative, const std::string& bytes)
{
    // The entry is pushed only after the write succeeds, so a throw leaves mEntries unchanged.
    if (!Quib::WriteFileAtomically(PathOf(relative), bytes.data(), bytes.size()))
        throw std::runtime_error("cannot write " + PathOf(relative));
    mEntries.push_back({relative, bytes});
}

void Output::Adopt(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // Iteration errors are caught through the error code and stop the loop instead of throwing;
    // they are checked after the loop.
    for (fs::recursive_directory_iterator it(PathOf(folder), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            names.push_back(fs::relative(it->path(), Root()).generic_string());
    if (error || names.empty())
        throw std::runtime_error("no files to take in " + PathOf(folder));
    // Directory iteration order is unspecified, so sorting keeps the entry order the same on every
    // run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        mEntries.push_back({name, ReadWholeFile(PathOf(name))});
}

void Output::WritePng(const std::string& relative, const std::vector<uint32_t>& pixels, int width, int height)
{
    Quib::ImageLib::Image image;
    image.mWidth = width;
    image.mHeight = height;
    // Image owns its own buffer, so the pixels are copied; pixels is taken to hold width*height
    // values, row by row.
    image.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::memcpy(image.mBits.get(), pixels.data(), pixels.size() * sizeof(uint32_t));
    std::string path = PathOf(relative);
    if (!Quib::ImageLib::WritePNGImage(path, &image, 0))
        throw std::runtime_error("cannot write " + path);
    // Reads the written file back so that the recorded bytes are exactly what the encoder
    // produced.
    mEntries.push_back({relative, ReadWholeFile(path)});
}

void Output::WriteJpeg(const std::string& relative, const std::vector<uint32_t>& pixels, int width, int height,
                       int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows buffer as it writes and sets size; the caller frees it
    // afterwards.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&info);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    // jpeg_write_scanlines advances next_scanline, so each pass writes the next row.
    while (info.next_scanline < info.image_height) {
        const uint32_t* source = pixels.data() + size_t(info.next_scanline) * width;
        for (int x = 0; x < width; ++x) {
            // Unpacks R, G and B from 0xAARRGGBB and drops alpha; for example, 0x80FF8000 becomes
            // 255, 128, 0.
            row[size_t(x) * 3] = (source[x] >> 16) & 0xFF;
            row[size_t(x) * 3 + 1] = (source[x] >> 8) & 0xFF;
            row[size_t(x) * 3 + 2] = source[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the library's buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    WriteFile(relative, bytes);
}

} // namespace Content
