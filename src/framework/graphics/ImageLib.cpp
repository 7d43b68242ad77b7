/*
 * Loads an image by name through the per-extension readers and can merge a separate alpha image
 * into it. ReadAnyFormat strips any extension, then calls each reader in table order on the base
 * name plus that reader's extension, returning the first image found. When the name carries an
 * extension, only the reader whose extension matches it is tried. GetImage then asks
 * FindAlphaImage for an alpha image and copies its low byte into the colour image's alpha byte.
 */
#include "framework/graphics/ImageLib.h"

#include <cstddef>

#include "core/Common.h"

namespace Quib::ImageLib {

bool gAutoLoadAlpha = true;
thread_local uint32_t gAlphaComposeColor = 0x00FFFFFF;

namespace {

using Reader = Image* (*)(const std::string&);

struct ReaderEntry {
    const char* mExtension;
    Reader mRead;
};

// The order in which readers are tried for a name without an extension.
constexpr ReaderEntry kReaders[] = {
    {".tga", GetTGAImage},
    {".jpg", GetJPEGImage},
    {".png", GetPNGImage},
    {".gif", GetGIFImage},
};

// The extension counts only when its '.' lies in the last path component.
void SplitExtension(const std::string& name, std::string* base, std::string* extension) {
    size_t dot = name.rfind('.');
    size_t separator = name.find_last_of("/\\");
    // A dot before the last separator, as in "dir.v2/file", belongs to a folder, so the whole name
    // is the base and there is no extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        *base = name;
        extension->clear();
        return;
    }
    *base = name.substr(0, dot);
    *extension = name.substr(dot);
}

Image* ReadAnyFormat(const std::string& name) {
    std::string base;
    std::string extension;
    SplitExtension(name, &base, &extension);
    for (const ReaderEntry& reader : kReaders) {
        if (!extension.empty() && Quib::strcasecmp(extension.c_str(), reader.mExtension) != 0)
            continue;
        if (Image* image = reader.mRead(base + reader.mExtension))
            return image;
    }
    return nullptr;
}

// "dir/_file" first, then "base_", each with any extension the name allows.
Image* FindAlphaImage(const std::string& name) {
    size_t separator = name.find_last_of("/\\");
    size_t fileStart = separator == std::string::npos ? 0 : separator + 1;
    // For "art/logo.png" this tries "art/_logo.png", then "art/logo_" with every reader, since
    // that second name has no extension.
    if (Image* alpha = ReadAnyFormat(name.substr(0, fileStart) + "_" + name.substr(fileStart)))
        return alpha;
    std::string base;
    std::string extension;
    SplitExtension(name, &base, &extension);
    return ReadAnyFormat(base + "_");
}

size_t PixelCount(const Image& image) {
    return size_t(image.mWidth) * size_t(image.mHeight);
}

} // namespace

Image* GetImage(const std::string& name, bool lookForAlpha, const char* /*folder*/) {
    std::unique_ptr<Image> image(ReadAnyFormat(name));
    if (!gAutoLoadAlpha || !lookForAlpha)
        return image.release();

    std::unique_ptr<Image> alpha(FindAlphaImage(name));
    if (!alpha)
        return image.release();

    uint32_t* alphaBits = alpha->GetBits();
    if (!image) {
        for (size_t i = 0; i < PixelCount(*alpha); ++i)
            alphaBits[i] = (alphaBits[i] & 0xFF) << 24 | gAlphaComposeColor;
        return alpha.release();
    }
    // Sizes that differ drop the alpha image and return the colour image unchanged.
    if (image->mWidth == alpha->mWidth && image->mHeight == alpha->mHeight) {
        uint32_t* bits = image->GetBits();
        for (size_t i = 0; i < PixelCount(*image); ++i)
            bits[i] = (bits[i] & 0x00FFFFFF) | (alphaBits[i] & 0xFF) << 24;
    }
    return image.release();
}

void CloseJPEG2000() {}

} // namespace Quib::ImageLib
