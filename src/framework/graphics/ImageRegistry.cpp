/*
 * Keeps two indexes of images under the display lock handed in at construction. The shared-image
 * map is keyed on the upper-cased name and variant; FindOrInsert makes an entry under the lock,
 * and the caller fills a new entry's image after the lock is released. The memory-image pair maps
 * each registered image to a serial and each serial back to its image, so the walks follow
 * registration order. CleanSharedImages erases entries whose count is zero, but only after the
 * flag passed to each SharedImage has been raised.
 */
#include "framework/graphics/ImageRegistry.h"

#include <memory>

#include "core/Common.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib {

ImageRegistry::ImageRegistry(CritSect& displayLock, GraphicsHost* host) : mLock(displayLock), mHost(host) {}

ImageRegistry::~ImageRegistry() {
    AutoCrit lock(mLock);
    mSharedImageMap.clear();
}

SharedImageRef ImageRegistry::FindOrInsert(const std::string& fileName, const std::string& variant, bool* isNew) {
    // Upper-casing both parts makes "a.png" and "A.PNG" one entry.
    Key key(StringToUpper(fileName), StringToUpper(variant));
    AutoCrit lock(mLock);
    // try_emplace builds a SharedImage from the clean-up flag's address only when the key is
    // absent. A std::map node keeps its address until erased, so the pointer given to the handle
    // survives later inserts.
    auto [it, added] = mSharedImageMap.try_emplace(std::move(key), &mCleanupSharedImages);
    *isNew = added;
    return SharedImageRef(&it->second);
}

SharedImageRef ImageRegistry::GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew) {
    bool inserted = false;
    SharedImageRef ref = FindOrInsert(fileName, variant, &inserted);
    if (isNew)
        *isNew = inserted;
    // Only the request that created the entry loads. The load runs without the lock, so a slow
    // file read does not block other threads that take the display lock.
    if (inserted) {
        if (!fileName.empty() && fileName[0] == '!')
            ref.mSharedImage->mImage = NewDisplayImage();
        else
            ref.mSharedImage->mImage = GetImage(fileName, false);
    }
    return ref;
}

SharedImageRef ImageRegistry::SetSharedImage(const std::string& fileName, const std::string& variant,
                                             MemoryImage* image, bool* isNew) {
    bool inserted = false;
    SharedImageRef ref = FindOrInsert(fileName, variant, &inserted);
    if (isNew)
        *isNew = inserted;
    if (inserted)
        ref.mSharedImage->mImage = image;
    return ref;
}

void ImageRegistry::CleanSharedImages() {
    AutoCrit lock(mLock);
    // Cleared before the walk: a count that reaches zero during it raises the
    // flag again for the next clean-up instead of being forgotten.
    if (!mCleanupSharedImages.exchange(false))
        return;
    // erase returns the next iterator, so the walk continues safely after a removal.
    for (auto it = mSharedImageMap.begin(); it != mSharedImageMap.end();) {
        if (it->second.mRefCount.load() == 0)
            it = mSharedImageMap.erase(it);
        else
            ++it;
    }
}

MemoryImage* ImageRegistry::GetImage(const std::string& fileName, bool commitBits, const char* folder) {
    // The loaded image is freed on return, after SetBits has copied its pixels into the display
    // image.
    std::unique_ptr<ImageLib::Image> loaded(ImageLib::GetImage(fileName, true, folder));
    if (!loaded)
        return nullptr;
    MemoryImage* image = NewDisplayImage();
    image->mPath = fileName;
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight(), commitBits);
    return image;
}

void ImageRegistry::AddMemoryImage(MemoryImage* image) {
    AutoCrit lock(mLock);
    // A second registration of the same image keeps its first serial, and mNextSerial does not
    // advance.
    auto [it, added] = mMemoryImageSerials.try_emplace(image, mNextSerial);
    if (added)
        mMemoryImages.emplace(mNextSerial++, image);
}

void ImageRegistry::RemoveMemoryImage(MemoryImage* image) {
    AutoCrit lock(mLock);
    auto it = mMemoryImageSerials.find(image);
    if (it != mMemoryImageSerials.end()) {
        mMemoryImages.erase(it->second);
        mMemoryImageSerials.erase(it);
    }
    // Runs for unregistered images too, while the lock is still held.
    Remove3DData(image);
}

void ImageRegistry::Remove3DData(MemoryImage* image) {
    if (mHost)
        mHost->Remove3DData(image);
}

template <class Visit>
void ImageRegistry::ForEachMemoryImage(Visit visit) {
    // Takes no lock itself; each caller decides whether to hold mLock.
    for (auto& [serial, image] : mMemoryImages)
        visit(image);
}

void ImageRegistry::ReInitImages() {
    ForEachMemoryImage([](MemoryImage* image) { image->ReInit(); });
}

void ImageRegistry::DeleteNativeImageData() {
    ForEachMemoryImage([](MemoryImage* image) { image->DeleteNativeData(); });
}

void ImageRegistry::DeleteExtraImageData() {
    AutoCrit lock(mLock);
    ForEachMemoryImage([](MemoryImage* image) { image->DeleteExtraBuffers(); });
}

void DrawImageCopy(MemoryImage* copy, Image* image, const TRect<int>& rect) {
    copy->Create(rect.mWidth, rect.mHeight);
    Graphics g(copy);
    g.DrawImage(image, -rect.mX, -rect.mY);
    copy->CopyAttributes(image);
}

MemoryImage* ImageRegistry::CopyImage(Image* image, const TRect<int>& rect) {
    MemoryImage* copy = NewDisplayImage();
    DrawImageCopy(copy, image, rect);
    return copy;
}

MemoryImage* ImageRegistry::CopyImage(Image* image) {
    // The whole image: a rectangle at the origin with the image's own size.
    return CopyImage(image, TRect<int>(0, 0, image->mWidth, image->mHeight));
}

MemoryImage* ImageRegistry::NewDisplayImage() {
    // The MemoryImage constructor registers the new image with its host, falling back to the
    // global host when mHost is null.
    return new MemoryImage(mHost);
}

} // namespace Quib
