/*
 * Keeps a name-to-image cache that owns its images, plus a list of other images to delete; Clear
 * and the destructor free both. A missing image is loaded on demand through one process-wide
 * loader set with SetLoader, and only for relative names without '..' components. The active
 * manager is reached through a global pointer set by SetImageMgr.
 */
#include "game/kit/ImageMgr.h"

#include <algorithm>

#include "framework/graphics/MemoryImage.h"

namespace Quib {

namespace {
ImageMgr* gImageMgr = nullptr;

ImageMgr::Loader& AppLoader()
{
    // A function-local static, so the loader exists on first use whatever the order of
    // initialisation.
    static ImageMgr::Loader loader;
    return loader;
}
} // namespace

ImageMgr::~ImageMgr()
{
    Clear();
}

void ImageMgr::Clear()
{
    for (auto& entry : mImages)
        delete entry.second;
    mImages.clear();
    for (Image* image : mDeleteList)
        delete image;
    mDeleteList.clear();
}

void ImageMgr::AddDeleteImage(Image* image)
{
    // Duplicates are ignored, so Clear never deletes the same image twice.
    if (image && std::find(mDeleteList.begin(), mDeleteList.end(), image) == mDeleteList.end())
        mDeleteList.push_back(image);
}

void ImageMgr::PutImage(const std::string& name, MemoryImage* image, bool deleteOld)
{
    MemoryImage*& slot = mImages[name];
    // When the same pointer is stored again it is not deleted, which would otherwise leave the
    // slot dangling.
    if (slot != image && deleteOld)
        delete slot;
    slot = image;
}

MemoryImage* ImageMgr::GetImage(const std::string& name, bool* found, bool load)
{
    // operator[] adds a null entry for an unknown name, so a failed lookup or load leaves the name
    // in the map.
    MemoryImage*& slot = mImages[name];
    if (found)
        *found = slot != nullptr;
    if (slot || !load)
        return slot;
    const Loader& loader = AppLoader();
    // A null result is stored too; a later call with load retries, because the slot is still null.
    slot = loader && IsSafeName(name) ? loader(name) : nullptr;
    return slot;
}

bool ImageMgr::IsSafeName(const std::string& name)
{
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    const bool drive = name.size() >= 2 && name[1] == ':';
    if (absolute || drive)
        return false;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        // Only a whole component equal to '..' is refused: 'a/../b' fails, while 'a..b' passes.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

void ImageMgr::SetLoader(Loader loader)
{
    AppLoader() = std::move(loader);
}

ImageMgr* GetImageMgr()
{
    return gImageMgr;
}

void SetImageMgr(ImageMgr* imageMgr)
{
    gImageMgr = imageMgr;
}

} // namespace Quib
