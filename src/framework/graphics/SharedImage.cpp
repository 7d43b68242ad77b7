/*
 * Counts the users of shared image entries, and frees an entry's image with the entry. A handle
 * holds at most one entry plus an optional unshared image; assignments and the destructor all go
 * through Release, which drops both. Only the release that takes the count to zero raises the
 * entry's clean-up flag, leaving the deletion to the owning map.
 */
#include "framework/graphics/SharedImage.h"

#include "framework/graphics/MemoryImage.h"

namespace Quib {

SharedImage::~SharedImage() {
    delete mImage;
}

SharedImageRef::SharedImageRef(SharedImage* sharedImage) {
    Hold(sharedImage);
}

SharedImageRef::SharedImageRef(const SharedImageRef& other) : mUnsharedImage(other.mUnsharedImage) {
    Hold(other.mSharedImage);
}

SharedImageRef::~SharedImageRef() {
    Release();
}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    // Counting the new entry before releasing the old one keeps an entry that
    // both hold (or a self-assignment) from touching zero and being cleaned up.
    SharedImage* sharedImage = other.mSharedImage;
    if (sharedImage)
        sharedImage->mRefCount.fetch_add(1);
    Release();
    mSharedImage = sharedImage;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImage* sharedImage) {
    if (sharedImage)
        sharedImage->mRefCount.fetch_add(1);
    Release();
    mSharedImage = sharedImage;
    return *this;
}

// Release drops any shared entry first, so the handle now yields this image; mOwnsUnshared is left
// as it was and decides whether the next Release deletes it.
SharedImageRef& SharedImageRef::operator=(MemoryImage* unsharedImage) {
    Release();
    mUnsharedImage = unsharedImage;
    return *this;
}

void SharedImageRef::Hold(SharedImage* sharedImage) {
    mSharedImage = sharedImage;
    if (sharedImage)
        sharedImage->mRefCount.fetch_add(1);
}

void SharedImageRef::Release() {
    if (mOwnsUnshared)
        delete mUnsharedImage;
    mUnsharedImage = nullptr;
    // fetch_sub returns the count before the decrement, so only the handle that takes it from 1 to
    // 0 raises the flag; the entry itself is not deleted here.
    if (mSharedImage && mSharedImage->mRefCount.fetch_sub(1) == 1 && mSharedImage->mCleanupFlag)
        mSharedImage->mCleanupFlag->store(true);
    mSharedImage = nullptr;
}

SharedImageRef::operator MemoryImage*() const {
    if (mUnsharedImage)
        return mUnsharedImage;
    return mSharedImage ? mSharedImage->mImage : nullptr;
}

SharedImageRef::operator Image*() const {
    // Goes through the MemoryImage conversion, so the unshared image still comes first.
    return static_cast<MemoryImage*>(*this);
}

MemoryImage* SharedImageRef::operator->() const {
    return static_cast<MemoryImage*>(*this);
}

} // namespace Quib
