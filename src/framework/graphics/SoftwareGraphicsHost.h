#pragma once
// The graphics host of an application without hardware drawing: no textures,
// an 8-bit-per-channel 0xRRGGBB screen, and a plain registry of images. It
// stands in until the application base exists and serves the headless tests.
#include <array>
#include <cstddef>
#include <unordered_set>

#include "core/CritSect.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/NativeDisplay.h"

namespace Quib {

class SoftwareGraphicsHost : public GraphicsHost {
public:
    SoftwareGraphicsHost();

    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    bool Is3DAccelerated() override { return false; }
    void Remove3DData(MemoryImage*) override {}
    bool RecoverBits(MemoryImage*) override { return false; }
    const NativeDisplay* GetNativeDisplay() override { return &mDisplay; }
    const uint8_t* GetAddSaturationTable() override { return mAddSaturationTable.data(); }
    bool DrawsToRenderer(const Image*) override { return false; }

    bool IsRegistered(MemoryImage* image);
    size_t GetRegisteredCount();

private:
    NativeDisplay mDisplay;
    std::array<uint8_t, 512> mAddSaturationTable;
    CritSect mCritSect;
    std::unordered_set<MemoryImage*> mImages;
};

} // namespace Quib
