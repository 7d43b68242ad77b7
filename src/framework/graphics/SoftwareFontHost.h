#pragma once
// The font host of an application without a display: shared images and copies
// come from its own registry (under its own lock), and popups are written to
// the debug output and kept, newest last. It stands in until the application
// base exists and serves the headless tests and benchmarks.
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "framework/graphics/FontHost.h"
#include "framework/graphics/ImageRegistry.h"

namespace Quib {

class SoftwareFontHost : public FontHost {
public:
    SoftwareFontHost();

    SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew) override;
    MemoryImage* CopyImage(Image* image, const TRect<int>& rect) override;
    using FontHost::CopyImage;
    void Popup(const std::string& text) override;

    ImageRegistry& GetRegistry() { return mRegistry; }
    std::vector<std::string> GetPopups();

private:
    CritSect mLock;
    ImageRegistry mRegistry;
    std::vector<std::string> mPopups;
};

} // namespace Quib
