// Reads the input as a .tga file: damaged data must give an image of the
// size it claims or none, and never a read or write outside memory.
#include "ImageFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageFuzz::Decode(data, size, ".tga", Quib::ImageLib::GetTGAImage);
    return 0;
}
