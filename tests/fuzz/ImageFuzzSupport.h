#pragma once
// Shared by the image reader fuzz targets: the readers open files by name, so
// each input is written to one scratch file with the reader's extension, read
// back, and the first and last pixel of a result are touched so that a
// buffer smaller than the size claimed shows.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "framework/graphics/ImageLib.h"

namespace ImageFuzz {

class ScratchFile {
public:
    explicit ScratchFile(const std::string& extension) {
        std::string templ = "/tmp/bramblewick-image-fuzz-XXXXXX" + extension;
        int fd = mkstemps(templ.data(), int(extension.size()));
        if (fd < 0)
            std::abort();
        close(fd);
        mPath = templ;
    }
    ~ScratchFile() { unlink(mPath.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    void Write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen(mPath.c_str(), "wb");
        if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

using Reader = Quib::ImageLib::Image* (*)(const std::string&);

inline std::unique_ptr<Quib::ImageLib::Image> Decode(const uint8_t* data, size_t size, const char* extension,
                                                     Reader read) {
    static const ScratchFile scratch(extension);
    scratch.Write(data, size);
    std::unique_ptr<Quib::ImageLib::Image> image(read(scratch.Path()));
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
