// Loading the records of a group, lookups by id and freeing.
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceHost.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceSounds.h"

namespace Quib {

namespace {

// The texture hints the layer below reads.
constexpr int32_t kTextureFewSubdivisions = 1;
constexpr int32_t kTextureA4R4G4B4 = 4;
constexpr int32_t kTextureA8R8G8B8 = 8;

// Space, comma, carriage return, newline and tab; SplitTags treats any run of them as one break.
constexpr const char* kTagSeparators = ", \r\n\t";

// Sets the colour of alpha-only images for the loads of this thread while it lives.
class AlphaComposeColor {
public:
    explicit AlphaComposeColor(uint32_t color) { ImageLib::gAlphaComposeColor = color; }
    // The colour goes back to 0xFFFFFF when the scope ends, even when the load fails. The previous
    // value is not saved, so nesting two of these resets it to 0xFFFFFF, not to the outer colour.
    ~AlphaComposeColor() { ImageLib::gAlphaComposeColor = 0xFFFFFF; }
};

// The alpha byte of each pixel of width x height, starting at dest, becomes
// the low byte of the alpha image's pixel at the same place.
void MergeAlpha(uint32_t* dest, int destPitch, const uint32_t* alpha, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // destPitch counts pixels, not bytes, while the alpha rows are packed at width pixels. The
        // size_t products keep large offsets from overflowing int.
        uint32_t* row = dest + size_t(y) * size_t(destPitch);
        const uint32_t* alphaRow = alpha + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFF) | (alphaRow[x] << 24);
    }
}

// The words of a tag list; any run of separators splits, so no word is empty.
std::vector<std::string> SplitTags(const std::string& tags) {
    std::vector<std::string> words;
    size_t pos = 0;
    // For "a, b": 'a' is found at 0 and end is 1, so "a" is pushed. The next search skips ", " to
    // 'b', where end is npos, so substr takes the rest. A search from npos then returns npos and
    // ends the loop.
    while ((pos = tags.find_first_not_of(kTagSeparators, pos)) != std::string::npos) {
        size_t end = tags.find_first_of(kTagSeparators, pos);
        words.push_back(tags.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

} // namespace

void ResourceManager::ImageRes::DeleteResource() {
    mImage.Release();
    // The flag is cleared after Release, so an emptied record carries no ownership mark;
    // ReplaceImage sets it again.
    mImage.mOwnsUnshared = false;
}

void ResourceManager::SoundRes::DeleteResource() {
    // Ids below zero mean nothing is loaded. Every path leaves -1, the value LoadNextResource and
    // GetSoundThrow test for.
    if (mSoundId >= 0)
        mManager->ReleaseSound(mSoundId);
    mSoundId = -1;
}

ResourceManager::FontRes::~FontRes() {
    // The qualified call is not virtual; it frees this record's font and strip image.
    FontRes::DeleteResource();
}

void ResourceManager::FontRes::DeleteResource() {
    delete mFont;
    // Both pointers are nulled, so a second call, such as this destructor after DeleteResources,
    // deletes nothing twice.
    mFont = nullptr;
    delete mImage;
    mImage = nullptr;
}

void ResourceManager::ReleaseSound(int32_t soundId) {
    // With no sound manager nothing is released, though SoundRes::DeleteResource still resets the
    // id to -1.
    if (ResourceSounds* sounds = mApp->GetResourceSounds())
        sounds->ReleaseSound(unsigned(soundId));
}

void ResourceManager::StartLoadResources(const std::string& group) {
    mErrorText.clear();
    mFailed = false;
    mCurrentGroup = group;
    // mGroups[group] creates an empty group for an unknown name, so the walk that follows finds
    // nothing and returns false at once.
    mLoadGroup = &mGroups[group];
    // Restarting a group revisits every record; loaded ones are skipped, not reloaded.
    mLoadCursor = 0;
}

bool ResourceManager::LoadNextResource() {
    // After a failure every call returns false until StartLoadResources clears mFailed.
    if (mFailed || !mLoadGroup)
        return false;
    while (mLoadCursor < mLoadGroup->size()) {
        // The cursor moves past a record before it is loaded, so the next call never retries one
        // that failed.
        BaseRes* record = (*mLoadGroup)[mLoadCursor++];
        // Records the program supplied itself are never loaded from files.
        if (record->mFromProgram)
            continue;
        switch (record->mKind) {
        case RES_IMAGE: {
            auto* image = static_cast<ImageRes*>(record);
            if (!image->IsLoaded())
                return DoLoadImage(image);
            break;
        }
        case RES_SOUND: {
            auto* sound = static_cast<SoundRes*>(record);
            // While there is no sound manager, sound records are passed over unloaded rather than
            // failed.
            if (sound->mSoundId == -1 && mApp->GetResourceSounds())
                return DoLoadSound(sound);
            break;
        }
        case RES_FONT: {
            auto* font = static_cast<FontRes*>(record);
            if (!font->mFont)
                return DoLoadFont(font);
            break;
        }
        default:
            break;
        }
    }
    // Reached only at the end of the group; on a failure the call returns false from the load
    // itself, and mFailed tells the two apart.
    return false;
}

bool ResourceManager::LoadResources(const std::string& group) {
    mErrorText.clear();
    mFailed = false;
    StartLoadResources(group);
    // Runs until the group ends or the first failure, leaving the records after a failed one
    // unloaded.
    while (LoadNextResource()) {
    }
    return !mFailed;
}

int ResourceManager::GetNumResources(const std::string& group) {
    int count = 0;
    for (ResMap* kindMap : {&mImages, &mSounds, &mFonts}) {
        for (const auto& [id, record] : *kindMap) {
            // An empty group counts every record, program-supplied ones included; a named group
            // counts only records loaded from files.
            if (group.empty() || (record->mGroup == group && !record->mFromProgram))
                ++count;
        }
    }
    return count;
}

bool ResourceManager::DoLoadImage(ImageRes* record) {
    // A grid without cells would leave every cel size a division by zero.
    if (record->mRows < 1 || record->mCols < 1)
        return Fail(StrFormat("Image needs at least one row and one column (rows %d, cols %d): %s", record->mRows,
                              record->mCols, record->mPath.c_str()));

    bool isNew = false;
    SharedImageRef ref;
    {
        AlphaComposeColor color(record->mAlphaColor);
        // The colour scope closes right after this call, so only this load sees mAlphaColor.
        ref = mApp->GetSharedImage(record->mPath, record->mVariant, &isNew);
    }
    MemoryImage* image = ref;
    if (!image)
        return Fail(StrFormat("Failed to load image: %s", record->mPath.c_str()));

    // An image already shared was merged by whoever loaded it first.
    if (isNew) {
        if (!record->mAlphaImagePath.empty() && !LoadAlphaImage(record, image))
            return false;
        if (!record->mAlphaGridPath.empty() && !LoadAlphaGridImage(record, image))
            return false;
    }

    image->CommitBits();
    // The record's old image is dropped only once the new one is in hand, so a failed reload
    // returns early and leaves the old image in place.
    record->DeleteResource();
    record->mImage = ref;
    image->mPurgeBits = record->mPurgeBits;
    // With mKeepSurface, an image without translucency has its bits purged even when the record
    // asked to keep them; a translucent image keeps the record's choice.
    if (record->mKeepSurface) {
        image->CommitBits();
        if (!image->mHasTranslucency)
            image->mPurgeBits = true;
    }
    if (record->mPalettize)
        image->Palletize();
    // The flags are OR-ed in, so hints already set on a shared image stay.
    if (record->mUseA4R4G4B4)
        image->mTextureFlags |= kTextureA4R4G4B4;
    if (record->mUseA8R8G8B8)
        image->mTextureFlags |= kTextureA8R8G8B8;
    if (record->mFewSubdivisions)
        image->mTextureFlags |= kTextureFewSubdivisions;
    if (record->mAnim.mAnimType != ANIM_NONE)
        image->mAnimInfo = std::make_unique<AnimInfo>(record->mAnim);
    // Both counts were checked at the top to be at least 1.
    image->mCelRows = record->mRows;
    image->mCelColumns = record->mCols;
    // Purging comes after every step above that touches the image.
    if (image->mPurgeBits)
        image->PurgeBits();

    ResourceLoadedHook(record);
    return true;
}

bool ResourceManager::LoadAlphaImage(ImageRes* record, MemoryImage* image) {
    std::unique_ptr<ImageLib::Image> alpha(ImageLib::GetImage(record->mAlphaImagePath, true));
    if (!alpha)
        return Fail(StrFormat("Failed to load image: %s", record->mAlphaImagePath.c_str()));
    // The sizes must match exactly, since MergeAlpha walks the alpha image with the colour image's
    // width as pitch.
    if (alpha->GetWidth() != image->mWidth || alpha->GetHeight() != image->mHeight)
        return Fail(StrFormat("AlphaImage size mismatch between %s and %s", record->mPath.c_str(),
                              record->mAlphaImagePath.c_str()));
    MergeAlpha(image->GetBits(), image->mWidth, alpha->GetBits(), alpha->GetWidth(), alpha->GetHeight());
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* record, MemoryImage* image) {
    std::unique_ptr<ImageLib::Image> alpha(ImageLib::GetImage(record->mAlphaGridPath, true));
    if (!alpha)
        return Fail(StrFormat("Failed to load image: %s", record->mAlphaGridPath.c_str()));
    // Integer division: 100 pixels across in 3 columns gives cels 33 wide, and the last pixel
    // column lies in no cel.
    int celWidth = image->mWidth / record->mCols;
    int celHeight = image->mHeight / record->mRows;
    if (alpha->GetWidth() != celWidth || alpha->GetHeight() != celHeight)
        return Fail(StrFormat("GridAlphaImage size mismatch between %s and %s", record->mPath.c_str(),
                              record->mAlphaGridPath.c_str()));
    uint32_t* bits = image->GetBits();
    for (int row = 0; row < record->mRows; ++row) {
        for (int col = 0; col < record->mCols; ++col) {
            // Cel (row, col) starts row * celHeight rows down and col * celWidth pixels across.
            // The one alpha image is merged into every cel.
            uint32_t* cel = bits + size_t(row) * size_t(celHeight) * size_t(image->mWidth) +
                            size_t(col) * size_t(celWidth);
            MergeAlpha(cel, image->mWidth, alpha->GetBits(), celWidth, celHeight);
        }
    }
    image->BitsChanged();
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* record) {
    ResourceSounds* sounds = mApp->GetResourceSounds();
    // The id is stored in the record only on success; a failed load does not release it here.
    int id = sounds->GetFreeSoundId();
    if (id < 0)
        return Fail("Out of free sound ids");
    if (!sounds->LoadSound(unsigned(id), record->mPath))
        return Fail(StrFormat("Failed to load sound: %s", record->mPath.c_str()));
    // A negative volume keeps the default, and a pan of 0 is not set.
    if (record->mVolume >= 0.0)
        sounds->SetBaseVolume(unsigned(id), record->mVolume);
    if (record->mPan != 0)
        sounds->SetBasePan(unsigned(id), record->mPan);
    record->mSoundId = id;
    ResourceLoadedHook(record);
    return true;
}

Font* ResourceManager::MakeFont(FontRes* record) {
    if (!record->mImagePath.empty()) {
        // A strip path builds the font from a display image that the record then holds and frees
        // in FontRes::DeleteResource.
        MemoryImage* strip = mApp->GetImage(record->mImagePath, true, nullptr);
        if (!strip) {
            Fail(StrFormat("Failed to load image: %s", record->mImagePath.c_str()));
            return nullptr;
        }
        record->mImage = strip;
        return new ImageFont(strip, record->mPath);
    }
    // "!ref:name" duplicates another record's font. That record must already be loaded, since
    // GetFont gives null for an unloaded one.
    if (record->mPath.compare(0, 5, "!ref:") == 0) {
        std::string refId = record->mPath.substr(5);
        Font* original = GetFont(refId);
        if (!original) {
            Fail("Ref font not found: " + refId);
            return nullptr;
        }
        return original->Duplicate();
    }
    // Otherwise the path names a font loaded through the application's font services.
    return new ImageFont(mApp, record->mPath);
}

bool ResourceManager::DoLoadFont(FontRes* record) {
    // The unique_ptr frees the font on every failing return; release hands it to the record only
    // on success.
    std::unique_ptr<Font> font(MakeFont(record));
    if (!font)
        return false;
    // Only image fonts are checked; a duplicate of any other font type is taken as it is.
    if (auto* imageFont = dynamic_cast<ImageFont*>(font.get())) {
        if (!imageFont->mFontData || !imageFont->mFontData->mLoaded)
            return Fail(StrFormat("Failed to load font: %s", record->mPath.c_str()));
        if (!record->mTags.empty()) {
            for (const std::string& tag : SplitTags(record->mTags))
                imageFont->AddTag(tag);
            // Prepare runs once, after every tag is added, and not at all when there are no tags.
            imageFont->Prepare();
        }
    }
    record->mFont = font.release();
    ResourceLoadedHook(record);
    return true;
}

// Called after every successful load of an image, sound or font; here it does nothing.
void ResourceManager::ResourceLoadedHook(BaseRes*) {}

SharedImageRef ResourceManager::GetImageThrow(const std::string& id) {
    auto it = mImages.find(id);
    if (it != mImages.end()) {
        auto* record = static_cast<ImageRes*>(it->second.get());
        if (record->HasImage())
            return record->mImage;
    }
    // A record that exists but is not loaded is reported as not found. The exception carries
    // mErrorText as Fail left it.
    Fail(StrFormat("Image resource not found: %s", id.c_str()));
    throw ResourceManagerException(mErrorText);
}

int ResourceManager::GetSoundThrow(const std::string& id) {
    auto it = mSounds.find(id);
    if (it != mSounds.end()) {
        auto* record = static_cast<SoundRes*>(it->second.get());
        if (record->mSoundId != -1)
            return record->mSoundId;
    }
    Fail(StrFormat("Sound resource not found: %s", id.c_str()));
    throw ResourceManagerException(mErrorText);
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    auto it = mFonts.find(id);
    if (it != mFonts.end()) {
        auto* record = static_cast<FontRes*>(it->second.get());
        if (record->mFont)
            return record->mFont;
    }
    Fail(StrFormat("Font resource not found: %s", id.c_str()));
    throw ResourceManagerException(mErrorText);
}

SharedImageRef ResourceManager::LoadImage(const std::string& id) {
    auto it = mImages.find(id);
    if (it == mImages.end())
        return SharedImageRef();
    auto* record = static_cast<ImageRes*>(it->second.get());
    // Loads on demand, outside any group walk. An unknown id, a program-supplied record or a
    // failed load gives an empty reference.
    if (record->IsLoaded())
        return record->mImage;
    if (record->mFromProgram || !DoLoadImage(record))
        return SharedImageRef();
    return record->mImage;
}

Font* ResourceManager::GetFont(const std::string& id) {
    auto it = mFonts.find(id);
    // Null both for an unknown id and for a known font not yet loaded.
    return it == mFonts.end() ? nullptr : static_cast<FontRes*>(it->second.get())->mFont;
}

bool ResourceManager::ReplaceImage(const std::string& id, MemoryImage* image) {
    auto it = mImages.find(id);
    if (it == mImages.end())
        return false;
    auto* record = static_cast<ImageRes*>(it->second.get());
    // The old image is freed first. The new one is marked as the record's own, a mark that
    // ImageRes::DeleteResource clears.
    record->DeleteResource();
    record->mImage = image;
    record->mImage.mOwnsUnshared = true;
    return true;
}

void ResourceManager::DeleteResources(const std::string& group) {
    DeleteResources(mImages, group);
    DeleteResources(mSounds, group);
    DeleteResources(mFonts, group);
}

void ResourceManager::DeleteResources(ResMap& kindMap, const std::string& group) {
    for (auto& [id, record] : kindMap) {
        // An empty group frees every record. Records stay in the map unloaded, so a later load can
        // fill them again; DeleteMap also removes them.
        if (group.empty() || record->mGroup == group)
            record->DeleteResource();
    }
}

void ResourceManager::DeleteMap(ResMap& kindMap) {
    for (auto& [id, record] : kindMap)
        record->DeleteResource();
    // clear destroys the records themselves, after each has freed what it held.
    kindMap.clear();
}

} // namespace Quib
