/*
 * Describes a fixed 0xRRGGBB screen and fills an add-saturation table, and tracks registered
 * memory images in a set guarded by one critical section.
 */
#include "framework/graphics/SoftwareGraphicsHost.h"

namespace Quib {

SoftwareGraphicsHost::SoftwareGraphicsHost() {
    mDisplay.mRedMask = 0xFF0000;
    mDisplay.mGreenMask = 0x00FF00;
    mDisplay.mBlueMask = 0x0000FF;
    mDisplay.mRedBits = 8;
    mDisplay.mGreenBits = 8;
    mDisplay.mBlueBits = 8;
    mDisplay.mRedShift = 16;
    mDisplay.mGreenShift = 8;
    mDisplay.mBlueShift = 0;
    // Entry i is min(i, 255) over all 512 entries, so the sum of two channel bytes (at most 510)
    // indexes it directly: 200 + 100 reads 255.
    for (size_t i = 0; i < mAddSaturationTable.size(); ++i)
        mAddSaturationTable[i] = uint8_t(i < 255 ? i : 255);
}

void SoftwareGraphicsHost::AddMemoryImage(MemoryImage* image) {
    AutoCrit lock(mCritSect);
    // A set: registering an image twice keeps one entry, and a single removal unregisters it.
    mImages.insert(image);
}

void SoftwareGraphicsHost::RemoveMemoryImage(MemoryImage* image) {
    AutoCrit lock(mCritSect);
    mImages.erase(image);
}

bool SoftwareGraphicsHost::IsRegistered(MemoryImage* image) {
    AutoCrit lock(mCritSect);
    return mImages.count(image) != 0;
}

size_t SoftwareGraphicsHost::GetRegisteredCount() {
    AutoCrit lock(mCritSect);
    return mImages.size();
}

} // namespace Quib
