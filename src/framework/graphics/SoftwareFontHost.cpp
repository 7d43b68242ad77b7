/*
 * Forwards image requests to the host's registry and keeps popup texts. One lock serves both: the
 * registry gets it at construction, and Popup and GetPopups take it around the list.
 */
#include "framework/graphics/SoftwareFontHost.h"

#include "core/Win32Emulation.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib {

// mLock is declared before mRegistry, so it is built before the registry receives it.
SoftwareFontHost::SoftwareFontHost() : mRegistry(mLock, GetGraphicsHost()) {}

SharedImageRef SoftwareFontHost::GetSharedImage(const std::string& fileName, const std::string& variant,
                                                bool* isNew) {
    return mRegistry.GetSharedImage(fileName, variant, isNew);
}

MemoryImage* SoftwareFontHost::CopyImage(Image* image, const TRect<int>& rect) {
    return mRegistry.CopyImage(image, rect);
}

void SoftwareFontHost::Popup(const std::string& text) {
    OutputDebugStringA((text + "\r\n").c_str());
    AutoCrit lock(mLock);
    mPopups.push_back(text);
}

std::vector<std::string> SoftwareFontHost::GetPopups() {
    AutoCrit lock(mLock);
    // A copy made under the lock, so the caller can read it while other threads append.
    return mPopups;
}

} // namespace Quib
