/*
 * Reads the resource manifest with an XMLParser and turns each entry into a record owned by its
 * kind's map (mImages, mSounds, mFonts) and listed, by raw pointer, in its group's list in
 * mGroups. ParseResourcesFile opens the file and checks the root tag, DoParseResources walks the
 * Resources sections, and ParseResources hands each entry to a per-kind parser. Each of those
 * first calls ParseCommonResource for path, id and group, then reads its own attributes.
 * SetDefaults entries change mDefaultPath and mDefaultIdPrefix for the entries parsed after them.
 * Fail keeps only the first error, and every step returns false on it so the whole walk unwinds.
 */
#include "framework/resources/ResourceManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/Common.h"
#include "framework/markup/XMLElement.h"
#include "framework/markup/XMLParser.h"
#include "framework/resources/ResourceHost.h"

namespace Quib {

namespace {

// The value of the leading digits (optional blanks and sign first), 0 when
// there are none; out-of-range values stop at the int limits.
int LeadingInt(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    return int(std::clamp(value, long(INT_MIN), long(INT_MAX)));
}

// Points into the element's attribute map, so the result is valid only while that element lives
// unchanged; null when the attribute is absent.
const std::string* FindAttribute(const XMLElement& element, const char* name) {
    auto it = element.mTagAttributes.find(name);
    return it == element.mTagAttributes.end() ? nullptr : &it->second;
}

bool HasAttribute(const XMLElement& element, const char* name) { return FindAttribute(element, name) != nullptr; }

std::string AttributeOrEmpty(const XMLElement& element, const char* name) {
    const std::string* value = FindAttribute(element, name);
    return value ? *value : std::string();
}

// Unlike ScanInt, an attribute that is present but has no leading digits sets out to 0: rows="x"
// gives 0 rows, while an absent attribute leaves out as it was.
void ReadInt(const XMLElement& element, const char* name, int32_t& out) {
    if (const std::string* value = FindAttribute(element, name))
        out = LeadingInt(value->c_str());
}

// The value when the attribute scans as a number; out stays as it was otherwise.
void ScanInt(const XMLElement& element, const char* name, int32_t& out) {
    const std::string* value = FindAttribute(element, name);
    if (!value)
        return;
    char* end = nullptr;
    long parsed = std::strtol(value->c_str(), &end, 10);
    if (end != value->c_str())
        out = int32_t(std::clamp(parsed, long(INT_MIN), long(INT_MAX)));
}

void ScanDouble(const XMLElement& element, const char* name, double& out) {
    const std::string* value = FindAttribute(element, name);
    if (!value)
        return;
    char* end = nullptr;
    double parsed = std::strtod(value->c_str(), &end);
    if (end != value->c_str())
        out = parsed;
}

// Base 16 through strtoul, so a leading "0x" is also accepted; the cast keeps the low 32 bits of
// what was parsed. An absent or unreadable attribute keeps the caller's default.
void ScanHex(const XMLElement& element, const char* name, uint32_t& out) {
    const std::string* value = FindAttribute(element, name);
    if (!value)
        return;
    char* end = nullptr;
    unsigned long parsed = std::strtoul(value->c_str(), &end, 16);
    if (end != value->c_str())
        out = uint32_t(parsed);
}

// Matches the word against the four names without regard to case ("Loop" gives ANIM_LOOP); on no
// match type is left untouched and false tells the caller to fail.
bool ReadAnimType(const std::string& word, int& type) {
    static const std::pair<const char*, int> kTypes[] = {
        {"none", ANIM_NONE}, {"once", ANIM_ONCE}, {"loop", ANIM_LOOP}, {"pingpong", ANIM_PINGPONG}};
    for (const auto& [name, value] : kTypes) {
        if (Quib::strcasecmp(word.c_str(), name) == 0) {
            type = value;
            return true;
        }
    }
    return false;
}

// A name the manifest gives stays inside the content folder: it is neither
// absolute (nor names a drive) nor has a ".." component.
bool StaysInContent(const std::string& path, bool mayBeAbsolute) {
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    // A second character of ':' counts as a drive, as in "C:x".
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (!mayBeAbsolute && (absolute || drive))
        return false;
    // Components are split on both "/" and "\"; the loop runs while start <= size so the last
    // component, even an empty one after a trailing slash, is checked too. Only a component equal
    // to ".." fails: "a/../b" is refused, "a/..b" and "a/.b" pass.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// Each item is read starting right after the previous comma, and strtol skips leading blanks, so
// "3, 5,,7" gives 3, 5, 0, 7.
void ReadIntVector(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t pos = 0;
    for (;;) {
        out.push_back(LeadingInt(text.c_str() + pos));
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
}

ResourceManager::ResourceManager(ResourceHost* app) : mApp(app) {}

ResourceManager::~ResourceManager() {
    DeleteMap(mImages);
    DeleteMap(mSounds);
    DeleteMap(mFonts);
}

// Later calls change nothing once a failure is kept, so the text names the earliest problem. The
// line is appended only when positive and the file only when named. Returning false lets callers
// write return Fail(...).
bool ResourceManager::Fail(const std::string& text) {
    if (mFailed)
        return false;
    mFailed = true;
    mErrorText = text;
    if (mParser) {
        int line = mParser->GetCurrentLineNum();
        if (line > 0)
            mErrorText += StrFormat(" on Line %d", line);
        if (!mParser->GetFileName().empty())
            mErrorText += " in File '" + mParser->GetFileName() + "'";
    }
    return false;
}

bool ResourceManager::FailPath(const std::string& path) {
    return Fail("Path outside the content folder: " + path);
}

bool ResourceManager::ParseResourcesFile(const std::string& path) {
    // A new parser per manifest; it is released on every exit path, since Fail appends a parser
    // position only while mParser is set.
    mParser = std::make_unique<XMLParser>();
    if (!mParser->OpenFile(path))
        Fail("Resource file not found: " + path);

    if (!mParser->HasFailed()) {
        XMLElement element;
        bool found = false;
        // Elements before the first start tag, such as a declaration or text, are skipped; the
        // first start tag must be the manifest root.
        while (!found && mParser->NextElement(&element))
            found = element.mType == XMLElement::TYPE_START;
        if (!found)
            Fail(mParser->HasFailed() ? mParser->GetErrorText() : "Expecting ResourceManifest tag");
        else if (element.mValue != "ResourceManifest")
            Fail("Expecting ResourceManifest tag");
    }
    // Parsing stops at the first failure; DoParseResources lets the reader go.
    if (mFailed) {
        // mFailed also reflects a failure recorded before this call, which likewise ends it here.
        mParser.reset();
        return false;
    }
    return DoParseResources();
}

bool ResourceManager::DoParseResources() {
    XMLElement element;
    // Only start and text elements at manifest level are checked; the manifest's own end tag and
    // other element kinds fall through, and the loop ends when the parser has nothing left.
    while (!mParser->HasFailed() && mParser->NextElement(&element)) {
        if (element.mType == XMLElement::TYPE_START) {
            if (element.mValue != "Resources") {
                Fail("Invalid Section '" + element.mValue + "'");
                break;
            }
            mCurrentGroup = AttributeOrEmpty(element, "id");
            if (mCurrentGroup.empty()) {
                Fail("No id specified.");
                break;
            }
            // operator[] creates the group's list on first use and reuses it when a later section
            // has the same id, so such sections add to one list; the pointer stays valid because
            // std::map does not move its values on insert.
            mParseGroup = &mGroups[mCurrentGroup];
            if (!ParseResources())
                break;
        } else if (element.mType == XMLElement::TYPE_TEXT) {
            Fail("Element Not Expected '" + element.mValue + "'");
            break;
        }
    }
    // A parser error is recorded here, so its text, with position, becomes the failure when
    // nothing was recorded before.
    if (mParser->HasFailed())
        Fail(mParser->GetErrorText());
    // Released before returning so later Fail calls carry no stale line or file.
    mParser.reset();
    mParseGroup = nullptr;
    return !mFailed;
}

bool ResourceManager::ParseResources() {
    XMLElement element;
    // Reads up to the section's end tag; returns false when elements run out first or an entry
    // fails.
    while (mParser->NextElement(&element)) {
        switch (element.mType) {
        case XMLElement::TYPE_START: {
            const std::string& name = element.mValue;
            bool parsed;
            if (name == "Image")
                parsed = ParseImageResource(element);
            else if (name == "Sound")
                parsed = ParseSoundResource(element);
            else if (name == "Font")
                parsed = ParseFontResource(element);
            else if (name == "SetDefaults")
                parsed = ParseSetDefaults(element);
            else
                return Fail("Invalid Section '" + name + "'");
            // Entries must be empty: each start tag is followed directly by its end tag, which
            // ReadEntryEnd consumes so it is not taken as the section's end.
            if (!parsed || !ReadEntryEnd())
                return false;
            break;
        }
        case XMLElement::TYPE_TEXT:
            return Fail("Element Not Expected '" + element.mValue + "'");
        case XMLElement::TYPE_END:
            return true;
        // Any other element type is skipped.
        default:
            break;
        }
    }
    return false;
}

// Entries have no content: the element after an entry's start tag closes it.
bool ResourceManager::ReadEntryEnd() {
    XMLElement element;
    // Running out of elements returns false without recording a failure here; a parser error is
    // recorded by DoParseResources.
    if (!mParser->NextElement(&element))
        return false;
    if (element.mType != XMLElement::TYPE_END)
        return Fail("Unexpected element found.");
    return true;
}

bool ResourceManager::ParseCommonResource(XMLElement& element, std::unique_ptr<BaseRes> record, ResMap& kindMap) {
    std::string path = AttributeOrEmpty(element, "path");
    if (path.empty())
        return Fail("No path specified.");

    record->mFromProgram = false;
    // Names starting with '!' are taken as written: they skip the content check and the default
    // path. "!program" marks a record the program supplies; the "!sys:" form is handled by the
    // font parser.
    if (path[0] != '!' && !StaysInContent(path, false))
        return FailPath(path);
    if (path[0] == '!') {
        record->mPath = path;
        record->mFromProgram = path == "!program";
    } else {
        record->mPath = mDefaultPath + path;
    }
    const std::string* id = FindAttribute(element, "id");
    // The prefix applies to given and derived ids alike: with idprefix="IMAGE_" and id="LOGO" the
    // id is "IMAGE_LOGO".
    record->mId = mDefaultIdPrefix + (id ? *id : GetFileName(record->mPath, true));
    record->mGroup = mCurrentGroup;

    BaseRes* added = record.get();
    // try_emplace moves the record only when the id is new; on a duplicate the record stays in the
    // parameter and is destroyed on return, and the first record keeps the id. Ids are unique per
    // kind only, since each kind has its own map.
    auto [it, inserted] = kindMap.try_emplace(added->mId, std::move(record));
    if (!inserted)
        return Fail("Resource already defined.");
    // The group list holds a raw pointer; the map keeps ownership.
    mParseGroup->push_back(added);
    return true;
}

bool ResourceManager::ParseImageResource(XMLElement& element) {
    // res stays usable after the move because the record lives on in mImages, but only when
    // ParseCommonResource succeeds; on failure it may already be destroyed.
    auto owned = std::make_unique<ImageRes>();
    ImageRes* res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mImages))
        return false;

    res->mPalettize = !HasAttribute(element, "nopal");
    res->mUseA4R4G4B4 = HasAttribute(element, "a4r4g4b4");
    res->mKeepSurface = HasAttribute(element, "ddsurface");
    // nobits wins over the mode-specific forms; otherwise only the form matching Is3DAccelerated
    // counts.
    if (HasAttribute(element, "nobits"))
        res->mPurgeBits = true;
    else if (mApp->Is3DAccelerated())
        res->mPurgeBits = HasAttribute(element, "nobits3d");
    else
        res->mPurgeBits = HasAttribute(element, "nobits2d");
    res->mUseA8R8G8B8 = HasAttribute(element, "a8r8g8b8");
    res->mFewSubdivisions = HasAttribute(element, "minsubdivide");
    // "noalpha" is accepted and means nothing.
    if (const std::string* alphaImage = FindAttribute(element, "alphaimage")) {
        // The record is already in its map and group, so a failure from here on leaves it
        // registered.
        if (!StaysInContent(*alphaImage, false))
            return FailPath(*alphaImage);
        res->mAlphaImagePath = mDefaultPath + *alphaImage;
    }
    // Reset before ScanHex so an absent or unreadable alphacolor gives 0xFFFFFF.
    res->mAlphaColor = 0xFFFFFF;
    ScanHex(element, "alphacolor", res->mAlphaColor);
    res->mVariant = AttributeOrEmpty(element, "variant");
    if (const std::string* alphaGrid = FindAttribute(element, "alphagrid")) {
        if (!StaysInContent(*alphaGrid, false))
            return FailPath(*alphaGrid);
        res->mAlphaGridPath = mDefaultPath + *alphaGrid;
    }
    ReadInt(element, "rows", res->mRows);
    ReadInt(element, "cols", res->mCols);

    const std::string* anim = FindAttribute(element, "anim");
    int animType = ANIM_NONE;
    if (anim && !ReadAnimType(*anim, animType))
        return Fail("Invalid animation type.");
    res->mAnim.mAnimType = animType;
    // Without an animation type the delay and frame attributes are not read.
    if (animType == ANIM_NONE)
        return true;

    int32_t beginDelay = 0;
    int32_t endDelay = 0;
    ReadInt(element, "framedelay", res->mAnim.mFrameDelay);
    ReadInt(element, "begindelay", beginDelay);
    ReadInt(element, "enddelay", endDelay);
    if (const std::string* delays = FindAttribute(element, "perframedelay"))
        ReadIntVector(*delays, res->mAnim.mPerFrameDelay);
    if (const std::string* frames = FindAttribute(element, "framemap"))
        ReadIntVector(*frames, res->mAnim.mFrameMap);
    // The larger of rows and cols is passed as the frame count: rows=1 cols=8 passes 8.
    res->mAnim.Compute(std::max(res->mRows, res->mCols), beginDelay, endDelay);
    return true;
}

bool ResourceManager::ParseSoundResource(XMLElement& element) {
    auto owned = std::make_unique<SoundRes>(this);
    SoundRes* res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mSounds))
        return false;
    // Values that do not scan leave the defaults, a volume of -1 (not given) and a pan of 0.
    ScanDouble(element, "volume", res->mVolume);
    ScanInt(element, "pan", res->mPan);
    return true;
}

bool ResourceManager::ParseFontResource(XMLElement& element) {
    auto owned = std::make_unique<FontRes>();
    FontRes* res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mFonts))
        return false;
    // Taken as written, like the default path: it may name a folder of the
    // program's own, but never climbs out of one.
    res->mImagePath = AttributeOrEmpty(element, "image");
    // An absolute image path is allowed; an empty one passes, since its only component is empty.
    if (!StaysInContent(res->mImagePath, true))
        return FailPath(res->mImagePath);
    res->mTags = AttributeOrEmpty(element, "tags");

    // System fonts have no loader of their own: the face name is loaded as a
    // font path like any other; "bold" and the other styles mean nothing.
    if (res->mPath.compare(0, 5, "!sys:") == 0) {
        // The "!sys:" path skipped the content check in ParseCommonResource, so the face name left
        // after removing the prefix is checked here.
        res->mPath.erase(0, 5);
        if (!StaysInContent(res->mPath, true))
            return FailPath(res->mPath);
        int32_t size = 0;
        ReadInt(element, "size", size);
        // An absent, unreadable or non-positive size fails: size="0" and size="x" both leave 0.
        if (size <= 0)
            return Fail("SysFont needs point size");
    }
    return true;
}

bool ResourceManager::ParseSetDefaults(XMLElement& element) {
    // The program may name the content folder itself; it is never climbed out of.
    if (const std::string* path = FindAttribute(element, "path")) {
        if (!StaysInContent(*path, true))
            return FailPath(*path);
        // One '/' is appended so entry paths join by concatenation; the value holds for every
        // entry parsed after this one, in later sections too, and this file never resets it.
        mDefaultPath = RemoveTrailingSlash(*path) + "/";
    }
    if (const std::string* prefix = FindAttribute(element, "idprefix"))
        mDefaultIdPrefix = RemoveTrailingSlash(*prefix);
    return true;
}

} // namespace Quib
