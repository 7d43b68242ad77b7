#pragma once
// The pixel layout of the screen, as the native form of a memory image needs
// it: per colour channel a mask, a bit count and a shift. The display
// interface derives from it and fills it in.
#include <cstdint>

namespace Quib {

class NativeDisplay {
public:
    virtual ~NativeDisplay() = default;

    int32_t mRedMask = 0;
    int32_t mGreenMask = 0;
    int32_t mBlueMask = 0;
    int32_t mRedBits = 0;
    int32_t mGreenBits = 0;
    int32_t mBlueBits = 0;
    int32_t mRedShift = 0;
    int32_t mGreenShift = 0;
    int32_t mBlueShift = 0;
};

} // namespace Quib
