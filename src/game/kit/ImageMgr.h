#pragma once
// A named cache of pictures that owns what it holds. The application keeps one
// shared cache for the play field (GetImageMgr); screens and catalogues may
// keep caches of their own. Names differing only in case are one entry, and
// an entry may hold null: a name looked up but not (or not yet) loaded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/StringLessNoCase.h"

namespace Quib {

class Image;
class MemoryImage;

class ImageMgr {
public:
    // Loads a picture file for a cache: a new image the cache then owns, or
    // null when the file is missing or damaged.
    using Loader = std::function<MemoryImage*(const std::string& path)>;

    ImageMgr() = default;
    ImageMgr(const ImageMgr&) = delete;
    ImageMgr& operator=(const ImageMgr&) = delete;
    virtual ~ImageMgr();

    // Deletes every image held by name or on the delete list.
    void Clear();
    // The cache deletes the image when it is cleared; null is ignored.
    void AddDeleteImage(Image* image);
    // Stores the image under the name; a different image stored there before
    // is deleted when deleteOld is set, otherwise only forgotten.
    void PutImage(const std::string& name, MemoryImage* image, bool deleteOld);
    // The image of the name. *found tells whether the cache already held one;
    // when it did not and load is set, the picture is loaded now (a failed
    // load stores null and is tried again by the next request). Names come
    // from level and configuration files: one that is absolute or has a ".."
    // part loads nothing, as a missing file.
    MemoryImage* GetImage(const std::string& name, bool* found, bool load);

    // Whether a name from a file may be loaded: relative and without "..".
    static bool IsSafeName(const std::string& name);

    // The application's picture loader, used by every cache; without one
    // (no application yet) nothing loads.
    static void SetLoader(Loader loader);

    std::map<std::string, MemoryImage*, StringLessNoCase> mImages;
    // In the order added, each image once.
    std::vector<Image*> mDeleteList;
};

// The application's shared cache; null while there is no application.
ImageMgr* GetImageMgr();
// The application installs its cache at construction and null when it goes.
void SetImageMgr(ImageMgr* imageMgr);

} // namespace Quib
