#pragma once
// A stand-in application for the display: buffer size, acceleration-test
// flags and the hidden state, as tests set them.
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/SoftwareGraphicsHost.h"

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

// The software stand-in, with image deletions reaching the display's
// textures as the application's do. Installed while it lives.
class DisplayGraphicsHost : public Quib::SoftwareGraphicsHost {
public:
    DisplayGraphicsHost() { Quib::SetGraphicsHost(this); }
    ~DisplayGraphicsHost() override { Quib::SetGraphicsHost(nullptr); }

    void RemoveMemoryImage(Quib::MemoryImage* image) override {
        SoftwareGraphicsHost::RemoveMemoryImage(image);
        Remove3DData(image);
    }
    void Remove3DData(Quib::MemoryImage* image) override {
        if (mDisplay)
            mDisplay->Remove3DData(image);
    }

    Quib::DDInterface* mDisplay = nullptr;
};

} // namespace DisplayTest
