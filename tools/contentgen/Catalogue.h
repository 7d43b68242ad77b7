#pragma once
// What the content set holds: the resource list of the checked-in id file
// (the same one the game's bindings are generated from), and the tool's tables that say how each resource is made and
// where it lies in the data folder.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ResourceIdList.h"

namespace Content {

class Canvas;

enum class ImageFormat {
    Png,
    Jpeg,          // colour only
    JpegWithAlpha, // colour as JPEG, alpha as a separate grey PNG named in the manifest
    AlphaGrid,     // PNG colour whose every cel takes the alpha of one grey cel image
};

struct ImageSpec {
    std::string mName;       // IMAGE_...
    std::string mFile;       // relative path without extension, e.g. "images/game/ball"
    int mWidth = 0;
    int mHeight = 0;
    int mCols = 1;
    int mRows = 1;
    std::string mAttributes; // further manifest attributes, written as they stand
    ImageFormat mFormat = ImageFormat::Png;
    std::function<void(Canvas&)> mDraw;

    ImageSpec& Cels(int cols, int rows)
    {
        mCols = cols;
        mRows = rows;
        return *this;
    }
    ImageSpec& Attr(const std::string& attributes)
    {
        mAttributes += (mAttributes.empty() ? "" : " ") + attributes;
        return *this;
    }
    ImageSpec& Format(ImageFormat format)
    {
        mFormat = format;
        return *this;
    }
};

class ImageCatalog {
public:
    // folder is below "images/"; file is the file name without extension.
    ImageSpec& Add(const std::string& name, const std::string& folder, const std::string& file, int width,
                   int height, std::function<void(Canvas&)> draw);
    const std::vector<ImageSpec>& Specs() const { return mSpecs; }
    const ImageSpec* Find(const std::string& name) const;

private:
    std::vector<ImageSpec> mSpecs;
};

struct SoundSpec {
    std::string mName;
    std::string mFile;  // relative path without extension
    std::string mExtension; // ".wav", ".ogg" or ".au"
    double mVolume = -1; // written when 0 or above
    int mPan = 0;        // written when not 0
};

struct FontSpec {
    std::string mName;
    std::string mDescriptor; // relative path of the descriptor
    std::string mTags;       // manifest tags, empty for none
};

// Writes properties/resources.xml text: every resource of ids in its order and
// group, made from the three tables. Throws when a resource has no entry in
// its table or a table entry has no resource.
std::string MakeManifest(const std::vector<ResGen::ResourceIdEntry>& ids, const ImageCatalog& images,
                         const std::vector<SoundSpec>& sounds, const std::vector<FontSpec>& fonts);

} // namespace Content
