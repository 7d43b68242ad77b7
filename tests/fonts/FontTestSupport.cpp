/*
 * Test helpers for the font tests. MakeSheet and MakeCanvas build MemoryImages from row-major
 * pixel vectors, WritePNG saves one through ImageLib, and Coverage and Shapes turn drawn pixels
 * into rows of characters that tests compare. FontFixture writes descriptors into its TempDir and
 * places sheets in the host's shared images under paths resolved against that folder. It then
 * loads ImageFonts through the host and returns only popups not yet taken, using a running count.
 */
#include "FontTestSupport.h"

#include <algorithm>
#include <stdexcept>

#include "core/Common.h"
#include "framework/graphics/ImageLib.h"
#include "support/TestSupport.h"

namespace FontTest {

using Quib::MemoryImage;
using Quib::TRect;

std::unique_ptr<MemoryImage> MakeSheet(int width, int height, const std::vector<TRect<int>>& cells) {
    // Pixels start at 0, which is fully transparent. Each cell is filled with opaque white, and a
    // cell's pixels are indexed directly inside width x height.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    for (const TRect<int>& cell : cells)
        for (int y = cell.mY; y < cell.mY + cell.mHeight; ++y)
            for (int x = cell.mX; x < cell.mX + cell.mWidth; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = kWhite;
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

void WritePNG(const std::string& path, MemoryImage& image) {
    Quib::ImageLib::Image file;
    file.mWidth = image.mWidth;
    file.mHeight = image.mHeight;
    // The pixel count is computed in size_t so that width * height cannot overflow int.
    size_t count = size_t(image.mWidth) * size_t(image.mHeight);
    file.mBits.reset(new uint32_t[count]);
    std::copy(image.GetBits(), image.GetBits() + count, file.mBits.get());
    // Failure to write throws, so a test stops instead of loading a missing PNG.
    if (!Quib::ImageLib::WritePNGImage(path, &file, 0))
        throw std::runtime_error("cannot write " + path);
}

std::unique_ptr<MemoryImage> MakeCanvas(int width, int height, uint32_t pixel) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), pixel);
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

std::vector<std::string> Coverage(MemoryImage& image) {
    std::vector<std::string> rows;
    const uint32_t* bits = image.GetBits();
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x) {
            // Alpha is the top byte of each 0xAARRGGBB pixel.
            uint32_t alpha = bits[size_t(y) * size_t(image.mWidth) + size_t(x)] >> 24;
            row += alpha == 0 ? ' ' : alpha == 255 ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Shapes(MemoryImage& image) {
    std::vector<std::string> rows;
    const uint32_t* bits = image.GetBits();
    // Each channel maps to 1 at or above 0xF0, 0 below 0x10, and -1 in between. For example,
    // 0xFFF8F8F8 reads as white ('.'), while any channel near 0x80 gives '?'.
    auto level = [](uint32_t channel) { return channel >= 0xF0 ? 1 : channel < 0x10 ? 0 : -1; };
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x) {
            uint32_t pixel = bits[size_t(y) * size_t(image.mWidth) + size_t(x)];
            int r = level((pixel >> 16) & 0xFF);
            int g = level((pixel >> 8) & 0xFF);
            int b = level(pixel & 0xFF);
            char c = '?';
            // Any pixel that is not fully opaque is '?', whatever its colour.
            if (pixel >> 24 != 0xFF)
                c = '?';
            else if (r == 1 && g == 1 && b == 1)
                c = '.';
            else if (r == 1 && g == 0 && b == 0)
                c = 'R';
            else if (r == 0 && g == 1 && b == 0)
                c = 'G';
            else if (r == 0 && g == 0 && b == 0)
                c = 'K';
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string FontFixture::WriteDescriptor(const std::string& name, const std::string& text) {
    std::string path = mDir.File(name);
    TestSupport::WriteFile(path, text);
    return path;
}

void FontFixture::AddSheet(const std::string& fileName, std::unique_ptr<MemoryImage> sheet) {
    // A relative file name resolves against the temporary folder, which is where a descriptor's
    // own folder points for LayerSetImage.
    std::string path = Quib::GetPathFrom(fileName, mDir.Path());
    bool isNew = false;
    mHost.GetRegistry().SetSharedImage(path, "", sheet.get(), &isNew);
    // An existing entry keeps its image and leaves this one to us.
    if (isNew)
        sheet.release();
}

std::unique_ptr<Quib::ImageFont> FontFixture::Load(const std::string& name, const std::string& text) {
    return std::make_unique<Quib::ImageFont>(&mHost, WriteDescriptor(name, text));
}

std::vector<std::string> FontFixture::TakePopups() {
    // The count assumes the host's popup list only grows between calls.
    std::vector<std::string> all = mHost.GetPopups();
    std::vector<std::string> fresh(all.begin() + long(mPopupsSeen), all.end());
    mPopupsSeen = all.size();
    return fresh;
}

std::unique_ptr<MemoryImage> LetterSheet() {
    // Cell widths 2 + 3 + 1 + 2 fill the 8 columns with no gap, at x 0, 2, 5 and 6.
    return MakeSheet(8, 4, {TRect<int>(0, 0, 2, 4), TRect<int>(2, 0, 3, 4), TRect<int>(5, 0, 1, 4),
                            TRect<int>(6, 0, 2, 4)});
}

} // namespace FontTest
