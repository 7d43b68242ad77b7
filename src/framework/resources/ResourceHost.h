#pragma once
// What the resource manager needs of the application: shared images and
// display images, the font services layered fonts load their sheets through,
// whether the display draws with 3-D acceleration, and the sound slots. The
// application base implements it.
#include <string>

#include "framework/graphics/FontHost.h"

namespace Quib {

class MemoryImage;
class ResourceSounds;

class ResourceHost : public FontHost {
public:
    // A new display image with the file's pixels, owned by the caller, or null.
    virtual MemoryImage* GetImage(const std::string& fileName, bool commitBits, const char* folder) = 0;
    virtual bool Is3DAccelerated() = 0;
    // Null while the application has no sound manager; sound records then
    // stay unloaded.
    virtual ResourceSounds* GetResourceSounds() = 0;
};

} // namespace Quib
