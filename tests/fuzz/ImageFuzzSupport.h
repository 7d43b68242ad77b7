#pragma once
// Shared by the image reader fuzz targets: the readers open files by name, so
// each input is written to a scratch file with the reader's extension, read
// back, and the first and last pixel of a result are touched so that a
// buffer smaller than the size claimed shows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "framework/graphics/ImageLib.h"

namespace ImageFuzz {

using FuzzSupport::ScratchPath;
using FuzzSupport::WriteScratch;

using Reader = Quib::ImageLib::Image* (*)(const std::string&);

inline std::unique_ptr<Quib::ImageLib::Image> Decode(const uint8_t* data, size_t size, const std::string& extension,
                                                     Reader read) {
    const std::string path = ScratchPath("input" + extension);
    WriteScratch(path, data, size);
    std::unique_ptr<Quib::ImageLib::Image> image(read(path));
    if (image) {
        int width = image->GetWidth();
        int height = image->GetHeight();
        if (width <= 0 || height <= 0 || width > Quib::ImageLib::kMaxImageDimension ||
            height > Quib::ImageLib::kMaxImageDimension || !image->GetBits())
            std::abort();
        volatile uint32_t sum = image->GetBits()[0];
        sum = sum + image->GetBits()[size_t(width) * size_t(height) - 1];
    }
    return image;
}

} // namespace ImageFuzz
