// Reads the input as a .png file: damaged data must give an image of the
// size it claims or none, and never a read or write outside memory. A decoded
// image is written back and must read back unchanged.
#include "ImageFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = ImageFuzz::Decode(data, size, ".png", Quib::ImageLib::GetPNGImage);
    if (!image || size_t(image->GetWidth()) * size_t(image->GetHeight()) > 65536)
        return 0;
    const std::string copy = ImageFuzz::ScratchPath("copy.png");
    if (!Quib::ImageLib::WritePNGImage(copy, image.get(), 72))
        std::abort();
    std::unique_ptr<Quib::ImageLib::Image> back(Quib::ImageLib::GetPNGImage(copy));
    size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    if (!back || back->GetWidth() != image->GetWidth() || back->GetHeight() != image->GetHeight() ||
        !std::equal(image->GetBits(), image->GetBits() + count, back->GetBits()))
        std::abort();
    return 0;
}
