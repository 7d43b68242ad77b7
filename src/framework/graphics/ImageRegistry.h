#pragma once
// The application's two image registries: the shared-image map (images
// loaded by file name, kept once per name and variant and counted by
// SharedImageRef handles) and the set of live memory images, whose derived
// data the application drops or rebuilds when the display changes. Both are
// guarded by the display lock, which the application hands in. The
// application base owns one and forwards its image operations to it.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/CritSect.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/SharedImage.h"

namespace Quib {

class GraphicsHost;
class Image;
class MemoryImage;

// Gives copy the rectangle's size and draws that part of the image into it,
// then takes over the image's cel grid and animation.
void DrawImageCopy(MemoryImage* copy, Image* image, const TRect<int>& rect);

class ImageRegistry {
public:
    // host makes the images bound to the display and drops their textures.
    ImageRegistry(CritSect& displayLock, GraphicsHost* host);
    ImageRegistry(const ImageRegistry&) = delete;
    ImageRegistry& operator=(const ImageRegistry&) = delete;
    virtual ~ImageRegistry();

    // The entry of the name and variant (letter case ignored), made and filled
    // on first request: a name beginning with '!' gets an empty display image
    // for the caller to fill, any other name is loaded; a failed load leaves
    // the entry without an image and is not retried while the entry lives.
    SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew = nullptr);
    // For a new entry the image is stored (and owned); an existing entry keeps
    // its image and the given one stays the caller's.
    SharedImageRef SetSharedImage(const std::string& fileName, const std::string& variant, MemoryImage* image,
                                  bool* isNew = nullptr);
    // Deletes the entries nobody holds; run at the end of every update.
    void CleanSharedImages();
    // A new display image with the file's pixels, owned by the caller, or null.
    // The folder is passed on to the image library.
    virtual MemoryImage* GetImage(const std::string& fileName, bool commitBits = true, const char* folder = nullptr);

    void AddMemoryImage(MemoryImage* image);
    // Also drops the image's texture data.
    void RemoveMemoryImage(MemoryImage* image);
    void Remove3DData(MemoryImage* image);
    // These two walk without the lock: only while no other thread makes images.
    void ReInitImages();
    void DeleteNativeImageData();
    void DeleteExtraImageData();

    // A new display image holding that part of the image, owned by the caller.
    MemoryImage* CopyImage(Image* image, const TRect<int>& rect);
    MemoryImage* CopyImage(Image* image);

protected:
    // An empty image bound to the display.
    virtual MemoryImage* NewDisplayImage();

private:
    using Key = std::pair<std::string, std::string>;

    SharedImageRef FindOrInsert(const std::string& fileName, const std::string& variant, bool* isNew);
    template <class Visit>
    void ForEachMemoryImage(Visit visit);

    CritSect& mLock;
    GraphicsHost* mHost;
    std::map<Key, SharedImage> mSharedImageMap;
    std::atomic<bool> mCleanupSharedImages{false};
    // Walked in registration order, so the walks never depend on addresses.
    std::map<uint64_t, MemoryImage*> mMemoryImages;
    std::unordered_map<MemoryImage*, uint64_t> mMemoryImageSerials;
    uint64_t mNextSerial = 0;
};

} // namespace Quib
