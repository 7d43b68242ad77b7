#pragma once
// The resource manager: reads the resource manifest (an XML file that names
// every image, sound and font with an id, a path and loading options, sorted
// into groups), loads the records of a group all at once or one per call, and
// answers lookups by id. Parsing only builds records; no file the manifest
// names is opened before its group is loaded.
//
// The manager has no lock: one thread at a time drives it (the loading thread
// during start-up, the main thread otherwise).
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/StringLessNoCase.h"
#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/SharedImage.h"

namespace Quib {

class Font;
class Image;
class MemoryImage;
class ResourceHost;
class XMLElement;
class XMLParser;

// Thrown by the Get*Throw lookups; mText is the manager's error text at the
// time of the throw.
class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(const std::string& text) : mText(text) {}

    std::string mText;
};

// A list of integers separated by ",": each item is read from its leading
// digits (none give 0), so an empty text gives one 0 and a trailing comma a final 0.
void ReadIntVector(const std::string& text, std::vector<int>& out);

class ResourceManager {
public:
    enum ResKind { RES_IMAGE = 0, RES_SOUND = 1, RES_FONT = 2 };

    class BaseRes {
    public:
        explicit BaseRes(int32_t kind) : mKind(kind) {}
        BaseRes(const BaseRes&) = delete;
        BaseRes& operator=(const BaseRes&) = delete;
        virtual ~BaseRes() = default;
        // Frees what loading produced; the record stays.
        virtual void DeleteResource() {}

        int32_t mKind;
        std::string mId;    // prefix included
        std::string mGroup; // as spelled in the declaring group
        std::string mPath;  // default path applied, or the "!" form
        bool mFromProgram = false; // "!program": the program supplies it
    };

    class ImageRes : public BaseRes {
    public:
        ImageRes() : BaseRes(RES_IMAGE) {}
        void DeleteResource() override;
        bool IsLoaded() const { return mImage.mSharedImage != nullptr; }
        bool HasImage() const { return static_cast<MemoryImage*>(mImage) != nullptr; }

        SharedImageRef mImage; // the loaded image, or one the program put in its place
        std::string mAlphaImagePath;
        std::string mAlphaGridPath;
        std::string mVariant;
        bool mPalettize = true;
        bool mUseA4R4G4B4 = false;
        bool mUseA8R8G8B8 = false;
        bool mKeepSurface = false;
        bool mPurgeBits = false;
        bool mFewSubdivisions = false;
        int32_t mRows = 1;
        int32_t mCols = 1;
        uint32_t mAlphaColor = 0xFFFFFF;
        AnimInfo mAnim;
    };

    class SoundRes : public BaseRes {
    public:
        // The slots are released in this manager.
        explicit SoundRes(ResourceManager* manager) : BaseRes(RES_SOUND), mManager(manager) {}
        void DeleteResource() override;

        int32_t mSoundId = -1; // -1: not loaded
        double mVolume = -1.0; // below 0: not given
        int32_t mPan = 0;

    private:
        ResourceManager* mManager;
    };

    class FontRes : public BaseRes {
    public:
        FontRes() : BaseRes(RES_FONT) {}
        ~FontRes() override;
        void DeleteResource() override;

        Font* mFont = nullptr;   // owned
        Image* mImage = nullptr; // the strip of an image-strip font, owned
        std::string mImagePath;
        std::string mTags;
    };

    using ResMap = std::map<std::string, std::unique_ptr<BaseRes>>;
    using ResList = std::vector<BaseRes*>;

    explicit ResourceManager(ResourceHost* app);
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    virtual ~ResourceManager();

    // Adds the manifest's groups and records; false when a failure was recorded.
    bool ParseResourcesFile(const std::string& path);
    bool HadError() const { return mFailed; }
    std::string GetErrorText() const { return mErrorText; }
    // Keeps the first failure since the last reset; while a manifest is being
    // read, its line and file are appended. Always false.
    bool Fail(const std::string& text);
    // Fail with the path that leaves the content folder.
    bool FailPath(const std::string& path);
    bool DoParseResources();

    virtual bool ParseCommonResource(XMLElement& element, std::unique_ptr<BaseRes> record, ResMap& kindMap);
    virtual bool ParseSoundResource(XMLElement& element);
    virtual bool ParseImageResource(XMLElement& element);
    virtual bool ParseFontResource(XMLElement& element);
    virtual bool ParseSetDefaults(XMLElement& element);
    virtual bool ParseResources();

    // Loading a group: LoadResources at once, or StartLoadResources followed
    // by LoadNextResource until it returns false, one record per call.
    virtual void StartLoadResources(const std::string& group);
    virtual bool LoadNextResource();
    virtual bool LoadResources(const std::string& group);
    // The records loading the group works through; every record for an empty name.
    int GetNumResources(const std::string& group);

    virtual bool DoLoadImage(ImageRes* record);
    virtual bool DoLoadFont(FontRes* record);
    virtual bool DoLoadSound(SoundRes* record);
    bool LoadAlphaImage(ImageRes* record, MemoryImage* image);
    bool LoadAlphaGridImage(ImageRes* record, MemoryImage* image);
    virtual void ResourceLoadedHook(BaseRes* record);

    // The loaded object of an id; a failure and a thrown
    // ResourceManagerException when there is none. Nothing is loaded here.
    virtual SharedImageRef GetImageThrow(const std::string& id);
    virtual int GetSoundThrow(const std::string& id);
    virtual Font* GetFontThrow(const std::string& id);
    // The image of an id, loaded now when needed; empty when the id is
    // unknown, supplied by the program, or fails to load.
    SharedImageRef LoadImage(const std::string& id);
    // Never loads.
    Font* GetFont(const std::string& id);
    // Puts a program-made image in place of the record's image; the record
    // owns it from then on. False (the image stays the caller's) for an unknown id.
    bool ReplaceImage(const std::string& id, MemoryImage* image);

    // Frees the loaded objects of a group's records (exact name; all groups
    // for an empty name). The records stay and can be loaded again.
    virtual void DeleteResources(const std::string& group);
    virtual void DeleteResources(ResMap& kindMap, const std::string& group);
    void DeleteMap(ResMap& kindMap);

    ResMap mImages;
    ResMap mSounds;
    ResMap mFonts;
    std::unique_ptr<XMLParser> mParser; // only while a manifest is read
    std::string mErrorText;
    bool mFailed = false;
    ResourceHost* mApp;
    std::string mCurrentGroup;
    std::string mDefaultPath;
    std::string mDefaultIdPrefix;
    std::map<std::string, ResList, StringLessNoCase> mGroups;
    ResList* mLoadGroup = nullptr;
    size_t mLoadCursor = 0;

private:
    ResList* mParseGroup = nullptr; // where parsed records go
    void ReleaseSound(int32_t soundId);
    bool ReadEntryEnd();
    // A new font of the record's kind, or null after a failure.
    Font* MakeFont(FontRes* record);
};

} // namespace Quib
