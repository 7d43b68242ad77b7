#pragma once
// Images loaded by file name are kept once per (name, variant) in the
// application's shared-image map; SharedImageRef handles count their users.
// An entry whose count has fallen to zero is deleted by the next clean-up at
// the end of an update, so a release followed by a new request in the same
// update gets the same image back.
//
// Handles are made, copied and released on the loading thread as well as on
// the main thread while the main thread cleans up, so the counts and the
// clean-up flag are atomic.
#include <atomic>
#include <cstdint>

namespace Quib {

class Image;
class MemoryImage;

class SharedImage {
public:
    // cleanupFlag: raised when the count reaches zero; the map that owns the entry reads it.
    explicit SharedImage(std::atomic<bool>* cleanupFlag) : mCleanupFlag(cleanupFlag) {}
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;
    ~SharedImage();

    MemoryImage* mImage = nullptr; // owned; null until filled, or when loading failed
    std::atomic<int32_t> mRefCount{0};
    std::atomic<bool>* mCleanupFlag;
};

class SharedImageRef {
public:
    SharedImageRef() = default;
    explicit SharedImageRef(SharedImage* sharedImage);
    // Shares the other's entry; its unshared image is held too, but never owned.
    SharedImageRef(const SharedImageRef& other);
    ~SharedImageRef();

    // The other's unshared image is not taken over.
    SharedImageRef& operator=(const SharedImageRef& other);
    SharedImageRef& operator=(SharedImage* sharedImage);
    SharedImageRef& operator=(MemoryImage* unsharedImage);

    void Release();

    // The unshared image when there is one, else the shared entry's image, else null.
    operator MemoryImage*() const;
    operator Image*() const;
    MemoryImage* operator->() const;

    SharedImage* mSharedImage = nullptr;
    MemoryImage* mUnsharedImage = nullptr;
    bool mOwnsUnshared = false;

private:
    void Hold(SharedImage* sharedImage);
};

} // namespace Quib
