#pragma once
#include <cstdint>

namespace Quib {

// A corner of a textured triangle: destination pixels, texture coordinates
// 0..1 across the whole image, and a packed 0xAARRGGBB colour where 0 means
// "no colour of its own".
struct TriVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    uint32_t color = 0;
};

} // namespace Quib
