#pragma once
// A stand-in application for the display: buffer size, acceleration-test
// flags and the hidden state, as tests set them.
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/GraphicsHost.h"

namespace DisplayTest {

class FakeDisplayHost : public Quib::DisplayHost {
public:
    int GetAppWidth() override { return mWidth; }
    int GetAppHeight() override { return mHeight; }
    bool GetTest3D() override { return mTest3D; }
    bool GetAutoEnable3D() override { return mAutoEnable3D; }
    uint32_t GetMinVidMemory3D() override { return 6; }
    uint32_t GetRecommendedVidMemory3D() override { return 14; }
    bool IsMinimized() override { return mMinimized; }

    int mWidth = 800;
    int mHeight = 600;
    bool mTest3D = false;
    bool mAutoEnable3D = false;
    bool mMinimized = false;
};

} // namespace DisplayTest
