#pragma once
// What memory images and the software drawing code need of the application:
// registration, the texture layer's hooks, the screen's pixel layout and the
// additive saturation table. The application base implements it; until one
// is installed, a stand-in that behaves like a software-only application
// answers (see SoftwareGraphicsHost.h).
#include <cstdint>

namespace Quib {

class Image;
class MemoryImage;
class NativeDisplay;

class GraphicsHost {
public:
    virtual ~GraphicsHost() = default;

    // Every memory image registers for its whole life, from any thread.
    virtual void AddMemoryImage(MemoryImage* image) = 0;
    // Also drops the image's texture data.
    virtual void RemoveMemoryImage(MemoryImage* image) = 0;
    virtual bool Is3DAccelerated() = 0;
    virtual void Remove3DData(MemoryImage* image) = 0;
    // Asks the texture layer to read the image's pixels back from its texture;
    // false when it cannot.
    virtual bool RecoverBits(MemoryImage* image) = 0;
    // The screen's layout for an image's native form.
    virtual const NativeDisplay* GetNativeDisplay() = 0;
    // 512 entries: i for i <= 255, 255 above.
    virtual const uint8_t* GetAddSaturationTable() = 0;
    // Whether drawing into this image goes to the hardware renderer (the
    // accelerated screen image) rather than to its pixels.
    virtual bool DrawsToRenderer(const Image* image) = 0;
};

// The installed application, or the software stand-in when none is.
GraphicsHost* GetGraphicsHost();
// Null returns to the stand-in.
void SetGraphicsHost(GraphicsHost* host);

} // namespace Quib
