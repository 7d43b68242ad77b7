#pragma once
// Image files to 32-bit pixels and back. GetImage finds a file by trying the
// known extensions (TGA, JPEG, PNG, GIF, in that order), and can merge a
// separate greyscale alpha image into it. Every read goes through the
// pack-aware file access, so an image may sit in a pack or on disk.
//
// Damaged or hostile files give no image, never a crash; images larger than
// kMaxImageDimension on either side are refused before any pixel is allocated.
#include <cstdint>
#include <memory>
#include <string>

namespace Quib::ImageLib {

constexpr int kMaxImageDimension = 16384;

// A decoded picture: width x height words 0xAARRGGBB, rows top to bottom.
class Image {
public:
    virtual ~Image() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t* GetBits() const { return mBits.get(); }

    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<uint32_t[]> mBits;
};

// Lets GetImage look for separate alpha images at all.
extern bool gAutoLoadAlpha;
// The colour (0xRRGGBB) of an image that exists only as an alpha image. Each
// thread has its own, so a loader can set it around one load and reset it
// afterwards while another thread does the same.
extern thread_local uint32_t gAlphaComposeColor;

// The image of name, or null. Without an extension every reader is tried
// in turn; with one, only the reader of that extension (compared without
// case). With lookForAlpha, "dir/_file" and then "base_" are looked for as
// alpha images: the blue channel of one becomes the colour image's alpha,
// or, without a colour image, the alpha of gAlphaComposeColor.
// The folder is accepted for callers that pass one and not consulted.
Image* GetImage(const std::string& name, bool lookForAlpha = true, const char* folder = nullptr);

// One reader each; the name carries its extension. Null when the file is
// missing, refused or damaged.
Image* GetTGAImage(const std::string& name);
Image* GetJPEGImage(const std::string& name);
Image* GetPNGImage(const std::string& name);
Image* GetGIFImage(const std::string& name);

// Writes the image as an 8-bit RGBA PNG through the atomic file writer, in
// the given folder when there is one. A dotsPerInch other than 0 records the
// resolution. False, with any old file left as it was, when it fails.
bool WritePNGImage(const std::string& name, const Image* image, int dotsPerInch, const char* folder = nullptr);

// There is no JPEG-2000 reader, so there is nothing to close.
void CloseJPEG2000();

} // namespace Quib::ImageLib
