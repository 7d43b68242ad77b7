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

struct ImageRecipe {
    std::string mName;       // IMAGE_...
    std::string mFile;       // relative path without extension, e.g. "images/game/ball"
    int mWidth = 0;
    int mHeight = 0;
    int mCols = 1;
    int mRows = 1;
    std::string mAttributes; // further manifest attributes, written as they stand
    ImageFormat mFormat = ImageFormat::Png;
    std::function<void(Canvas&)> mDraw;

    ImageRecipe& Cels(int cols, int rows)
    {
        mCols = cols;
        mRows = rows;
        return *this;
    }
    ImageRecipe& Attr(const std::string& attributes)
    {
        mAttributes += (mAttributes.empty() ? "" : " ") + attributes;
        return *this;
    }
    ImageRecipe& Format(ImageFormat format)
    {
        mFormat = format;
        return *this;
    }
};

class ImageCatalog {
public:
    // folder is below "images/"; file is the file name without extension.
    ImageRecipe& Add(const std::string& name, const std::string& folder, const std::string& file, int width,
                   int height, std::function<void(Canvas&)> draw);
    const std::vector<ImageRecipe>& Recipes() const { return mRecipes; }
    const ImageRecipe* Find(const std::string& name) const;

private:
    std::vector<ImageRecipe> mRecipes;
};

struct SoundRecipe {
    std::string mName;
    std::string mFile;  // relative path without extension
    std::string mExtension; // ".wav", ".ogg" or ".au"
    double mVolume = -1; // written when 0 or above
    int mPan = 0;        // written when not 0
};

struct FontRecipe {
    std::string mName;
    std::string mDescriptor; // relative path of the descriptor
    std::string mTags;       // manifest tags, empty for none
};

// Writes properties/resources.xml text: every resource of ids in its order and
// group, made from the three tables. Throws when a resource has no entry in
// its table or a table entry has no resource.
std::string MakeManifest(const std::vector<ResGen::ResourceIdEntry>& ids, const ImageCatalog& images,
                         const std::vector<SoundRecipe>& sounds, const std::vector<FontRecipe>& fonts);

} // namespace Content
