/*
 * Builds a bitmap font's shared data from one of two sources: a descriptor script read by the
 * DescParser base, or an image strip with a text file of widths. Load sets the error header, host
 * and source path, then the parser passes each command to HandleCommand. HandleCommand matches the
 * command's name and parameter count against kCommands and calls its handler. Handlers find layers
 * by upper-cased name in mLayerMap and fill FontLayer and CharData entries, while mDefines owns
 * the values that Define and CreateHorzSpanRectList store. A layer must be created before any
 * command names it, and LayerSetImageMap needs the layer's sheet from an earlier LayerSetImage.
 * Every failure goes through Error, which returns false so that handlers can return it directly.
 */
#include "framework/graphics/FontData.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <memory>

#include "core/Common.h"
#include "core/Saturate.h"
#include "core/Win32Emulation.h"
#include "framework/graphics/FontHost.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib {

namespace {

// The downcast is chosen by the mIsList flag alone, and a list gives null, so callers must check
// the result before using it.
const SingleDataElement* AsSingle(const DataElement* element) {
    return element->mIsList ? nullptr : static_cast<const SingleDataElement*>(element);
}

// Only a string of exactly one byte qualifies, so "" or "AB" fails and leaves out unchanged.
bool OneChar(const std::string& text, signed char* out) {
    if (text.size() != 1)
        return false;
    *out = static_cast<signed char>(text[0]);
    return true;
}

// The items of a resolved list, each a plain number, exactly count of them.
bool ResolvedInts(const DataElement* element, size_t count, std::vector<int>* out) {
    // Cleared first so that values from an item checked earlier never carry over. On failure out
    // may still hold the leading values, which callers do not use.
    out->clear();
    if (!element->mIsList)
        return false;
    const auto& items = static_cast<const ListDataElement*>(element)->mElements;
    if (items.size() != count)
        return false;
    // Each item must be a single token that parses as an int, so a nested list in any position
    // fails the whole item.
    for (const DataElement* item : items) {
        const SingleDataElement* single = AsSingle(item);
        int value = 0;
        if (!single || !StringToInt(single->mToken, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

// Sheet names are relative to the descriptor and must stay beside it.
bool StaysInFolder(const std::string& name) {
    // Rejects an empty name, a leading slash or backslash, and a drive prefix such as "C:x.png".
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'))
        return false;
    // Splits on either separator and rejects any segment that is exactly "..". So "img/../x.png"
    // fails and "a..b.png" passes. Using <= lets the empty segment after a trailing separator be
    // checked too, and start then passes the size and ends the loop.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// The widths file of a legacy font read the way "%d" and "%1s" read it, except
// that a number that does not fit is a damaged entry rather than undefined.
class WidthsReader {
public:
    // Takes its own copy of the text and reads it forward. A read moves mPos only when it
    // succeeds.
    explicit WidthsReader(std::string text) : mText(std::move(text)) {}

    // Optional sign, then decimal digits; "-12" reads as 12 and is then negated. A sign with no
    // digits after it fails.
    bool ReadInt(int* out) {
        SkipBlanks();
        size_t pos = mPos;
        bool negative = false;
        if (pos < mText.size() && (mText[pos] == '-' || mText[pos] == '+'))
            negative = mText[pos++] == '-';
        int64_t value = 0;
        size_t digits = 0;
        while (pos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[pos]))) {
            value = value * 10 + (mText[pos++] - '0');
            // Stopping once the magnitude exceeds INT_MAX + 1 keeps the int64 from overflowing on
            // long digit runs. The extra one lets "-2147483648" through, while positive 2147483648
            // is rejected below.
            if (value > int64_t(std::numeric_limits<int>::max()) + 1)
                return false;
            ++digits;
        }
        if (digits == 0)
            return false;
        value = negative ? -value : value;
        if (value > std::numeric_limits<int>::max())
            return false;
        *out = int(value);
        // Committed only here, so a failed read leaves the position where it was.
        mPos = pos;
        return true;
    }

    // Blanks are skipped first, so whitespace can never be read as a key character.
    bool ReadChar(char* out) {
        SkipBlanks();
        if (mPos >= mText.size())
            return false;
        *out = mText[mPos++];
        return true;
    }

private:
    void SkipBlanks() {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
    }

    std::string mText;
    size_t mPos = 0;
};

// Appends to out rather than replacing it. Opened in text mode through fopen_mac, and false only
// when the file cannot be opened.
bool ReadWholeFile(const std::string& path, std::string* out) {
    FILE* file = fopen_mac(path, "r");
    if (!file)
        return false;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        out->append(buffer, count);
    std::fclose(file);
    return true;
}

} // namespace

// ---------------------------------------------------------------- FontLayer

FontLayer::FontLayer(const FontLayer& other)
    : mFontData(other.mFontData),
      mExInfo(other.mExInfo),
      mName(other.mName),
      mRequiredTags(other.mRequiredTags),
      mExcludedTags(other.mExcludedTags),
      mCharData(other.mCharData),
      mColorMult(other.mColorMult),
      mColorAdd(other.mColorAdd),
      mImage(other.mImage),
      mDrawMode(other.mDrawMode),
      mOffset(other.mOffset),
      mSpacing(other.mSpacing),
      mMinPointSize(other.mMinPointSize),
      mMaxPointSize(other.mMaxPointSize),
      mPointSize(other.mPointSize),
      mAscent(other.mAscent),
      mAscentPadding(other.mAscentPadding),
      mHeight(other.mHeight),
      mDefaultHeight(other.mDefaultHeight),
      mLineSpacingOffset(other.mLineSpacingOffset),
      mBaseOrder(other.mBaseOrder),
      mAlphaCorrection(other.mAlphaCorrection),
      mNormalized(other.mNormalized) {}

// map::operator[] inserts a default CharData for an unseen key. The signed cast puts bytes from
// 0x80 upward under negative keys, before the ASCII range.
CharData* FontLayer::GetCharData(char c) {
    return &mCharData[static_cast<signed char>(c)];
}

// ---------------------------------------------------------------- FontData

FontData::~FontData() {
    // mDefines owns its values. SetDefine and EraseDefine keep that ownership, so each value is
    // deleted exactly here or on replacement.
    for (auto& [name, element] : mDefines)
        delete element;
}

// A second call returns false without touching anything.
bool FontData::Load(FontHost* app, const std::string& fileName) {
    if (mLoaded)
        return false;
    // Set before parsing because Error reads mApp and mErrorHeader, and CmdLayerSetImage resolves
    // sheet names relative to mSourceFile's folder.
    mApp = app;
    mCommandText.clear();
    mErrorHeader = "Font Descriptor Error in " + fileName + "\r\n";
    mSourceFile = fileName;
    mLoaded = LoadDescriptor(fileName);
    return true;
}

// Needs no host: the strip comes in as an Image, and only a MemoryImage becomes the layer's sheet.
bool FontData::LoadLegacy(Image* image, const std::string& widthsFile) {
    if (mLoaded)
        return false;
    // The layer is added and registered before the widths file is read, so it stays in mLayers
    // even when the read fails.
    mLayers.emplace_back(this);
    FontLayer& layer = mLayers.back();
    layer.mName = "MAIN";
    if (!mLayerMap.emplace(layer.mName, &layer).second)
        return false;
    // A non-MemoryImage leaves mImage null, but its height is still taken as the glyph height.
    layer.mImage = dynamic_cast<MemoryImage*>(image);
    layer.mDefaultHeight = image ? image->mHeight : 0;
    layer.mAscent = layer.mDefaultHeight;

    std::string text;
    if (!ReadWholeFile(widthsFile, &text))
        return false;
    mSourceFile = widthsFile;
    WidthsReader reader(std::move(text));
    int spaceWidth = 0;
    int ascent = 0;
    // The file must begin with the space width and then the ascent. If either is missing the load
    // fails with mLoaded still false.
    if (!reader.ReadInt(&spaceWidth) || !reader.ReadInt(&ascent))
        return false;
    layer.GetCharData(' ')->mWidth = spaceWidth;
    layer.mAscent = ascent;

    // The glyphs lie in the strip in the order of the file. A damaged entry
    // (no number, a negative width, or a strip too wide to address) ends it.
    int x = 0;
    // Glyphs sit side by side in file order. For "a 5 b 7", a gets x 0 width 5 and b gets x 5
    // width 7, so x ends at 12. A repeated character replaces its earlier rectangle, but x still
    // moves past both.
    char c = 0;
    int width = 0;
    while (reader.ReadChar(&c) && reader.ReadInt(&width) && width >= 0 &&
           width <= std::numeric_limits<int>::max() - x) {
        CharData* data = layer.GetCharData(c);
        data->mImageRect = TRect<int>(x, 0, width, layer.mDefaultHeight);
        data->mWidth = width;
        x += width;
    }

    // Letters described in one case only are drawn with the other case's glyphs.
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        char lower = char(upper - 'A' + 'a');
        if (layer.GetCharData(upper)->mWidth == 0 && layer.GetCharData(lower)->mWidth != 0)
            mCharMap.emplace(static_cast<signed char>(upper), static_cast<signed char>(lower));
    }
    for (char lower = 'a'; lower <= 'z'; ++lower) {
        char upper = char(lower - 'a' + 'A');
        if (layer.GetCharData(lower)->mWidth == 0 && layer.GetCharData(upper)->mWidth != 0)
            mCharMap.emplace(static_cast<signed char>(lower), static_cast<signed char>(upper));
    }
    mLoaded = true;
    return true;
}

// The line number and command text are added only while the parser holds a current command.
bool FontData::Error(const std::string& text) {
    std::string message = mErrorHeader + text;
    if (!mCommandText.empty())
        message += " on Line " + StrFormat("%d:\r\n\r\n", mCommandLineNum) + WStringToString(mCommandText);
    // Without a host the message goes to the debugger output instead of a popup.
    if (mApp)
        mApp->Popup(message);
    else
        OutputDebugStringA((message + "\r\n").c_str());
    return false;
}

// A list element fails without any message. A name is upper-cased before lookup, so "main" finds
// layer "MAIN".
bool FontData::DataToLayer(const DataElement* element, FontLayer** out) {
    *out = nullptr;
    const SingleDataElement* single = AsSingle(element);
    if (!single)
        return false;
    auto it = mLayerMap.find(StringToUpper(single->mToken));
    if (it == mLayerMap.end())
        return Error("Undefined Layer");
    *out = it->second;
    return true;
}

// On any failure out keeps its old value, which CmdLayerColor relies on.
bool FontData::GetColorFromDataElement(const DataElement* element, Color& out) {
    if (const SingleDataElement* single = AsSingle(element)) {
        int packed = 0;
        if (!StringToInt(single->mToken, &packed))
            return false;
        out = Color(packed);
        return true;
    }
    std::vector<double> values;
    if (!DataToDoubleVector(element, &values) || values.size() != 4)
        return false;
    // Each fraction is scaled by 255, so 1.0 gives 255. SaturateToInt32 keeps out-of-range
    // fractions from overflowing the int conversion.
    out = Color(SaturateToInt32(values[0] * 255), SaturateToInt32(values[1] * 255), SaturateToInt32(values[2] * 255),
                SaturateToInt32(values[3] * 255));
    return true;
}

// ---------------------------------------------------------------- commands

const FontData::Command FontData::kCommands[] = {
    {"Define", 3, &FontData::CmdDefine},
    {"CreateHorzSpanRectList", 4, &FontData::CmdCreateHorzSpanRectList},
    {"SetDefaultPointSize", 2, &FontData::CmdSetDefaultPointSize},
    {"SetCharMap", 3, &FontData::CmdSetCharMap},
    {"CreateLayer", 2, &FontData::CmdCreateLayer},
    {"CreateLayerFrom", 3, &FontData::CmdCreateLayerFrom},
    {"LayerRequireTags", 3, &FontData::CmdLayerRequireTags},
    {"LayerExcludeTags", 3, &FontData::CmdLayerExcludeTags},
    {"LayerPointRange", 4, &FontData::CmdLayerPointRange},
    {"LayerSetPointSize", 3, &FontData::CmdLayerRawInt<&FontLayer::mPointSize>},
    {"LayerSetHeight", 3, &FontData::CmdLayerRawInt<&FontLayer::mHeight>},
    {"LayerSetImage", 3, &FontData::CmdLayerSetImage},
    {"LayerSetDrawMode", 3, &FontData::CmdLayerSetDrawMode},
    {"LayerSetColorMult", 3, &FontData::CmdLayerColor<&FontLayer::mColorMult>},
    {"LayerSetColorAdd", 3, &FontData::CmdLayerColor<&FontLayer::mColorAdd>},
    {"LayerSetAscent", 3, &FontData::CmdLayerRawInt<&FontLayer::mAscent>},
    {"LayerSetAscentPadding", 3, &FontData::CmdLayerRawInt<&FontLayer::mAscentPadding>},
    {"LayerSetLineSpacingOffset", 3, &FontData::CmdLayerRawInt<&FontLayer::mLineSpacingOffset>},
    {"LayerSetOffset", 3, &FontData::CmdLayerSetOffset},
    {"LayerSetCharWidths", 4, &FontData::CmdLayerSetCharWidths},
    {"LayerSetSpacing", 3, &FontData::CmdLayerRawInt<&FontLayer::mSpacing>},
    {"LayerSetImageMap", 4, &FontData::CmdLayerSetImageMap},
    {"LayerSetCharOffsets", 4, &FontData::CmdLayerSetCharOffsets},
    {"LayerSetKerningPairs", 4, &FontData::CmdLayerSetKerningPairs},
    {"LayerSetBaseOrder", 3, &FontData::CmdLayerRawInt<&FontLayer::mBaseOrder>},
    {"LayerSetCharOrders", 4, &FontData::CmdLayerSetCharOrders},
    {"LayerSetExInfo", 4, &FontData::CmdLayerSetExInfo},
    {"LayerSetAlphaCorrection", 3, &FontData::CmdLayerSetAlphaCorrection},
};

// The name is compared without regard to case, and the count includes the name itself.
// "LayerSetHeight Main 12" has 3 entries. The first matching entry decides.
bool FontData::HandleCommand(const ListDataElement& params) {
    const Params& p = params.mElements;
    const std::string& name = AsSingle(p[0])->mToken;
    for (const Command& command : kCommands) {
        if (Quib::strcasecmp(name.c_str(), command.mName) != 0)
            continue;
        if (p.size() != command.mCount)
            return Error("Invalid Number of Parameters");
        return (this->*command.mHandler)(p);
    }
    return Error("Unknown Command");
}

// Always false, so a read can end with "|| InvalidParam()" to report and fail in one expression.
bool FontData::InvalidParam() {
    return Error("Invalid Paramater Type");
}

// Fails for a list element or an unknown layer name; *out is null in both cases.
bool FontData::ReadLayer(const DataElement* element, FontLayer** out) {
    return DataToLayer(element, out) || InvalidParam();
}

// Parses the token itself; a list element or a non-number fails with a report.
bool FontData::ReadRawInt(const DataElement* element, int* out) {
    const SingleDataElement* single = AsSingle(element);
    return (single && StringToInt(single->mToken, out)) || InvalidParam();
}

// Upper-cased so that layer names match without regard to case.
bool FontData::ReadName(const DataElement* element, std::string* out) {
    const SingleDataElement* single = AsSingle(element);
    if (!single)
        return InvalidParam();
    *out = StringToUpper(single->mToken);
    return true;
}

// Deletes the owned value before dropping the key. A name not present is a no-op.
void FontData::EraseDefine(const std::string& name) {
    auto it = mDefines.find(name);
    if (it == mDefines.end())
        return;
    delete it->second;
    mDefines.erase(it);
}

// Takes ownership of value. Erasing first frees any value already stored under the name.
void FontData::SetDefine(const std::string& name, DataElement* value) {
    EraseDefine(name);
    mDefines[name] = value;
}

// Unequal sizes fail before any pair is applied. A Bad pair only clears allGood, so the good pairs
// around it are still applied. A Stop returns at once, because the callback has already reported
// the error.
template <class Value, class Apply>
bool FontData::WalkPairs(const std::vector<std::string>& keys, const std::vector<Value>& values, bool* allGood,
                         Apply apply) {
    if (keys.size() != values.size())
        return Error("List Size Mismatch");
    *allGood = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        Item result = apply(keys[i], values[i]);
        if (result == Item::Stop)
            return false;
        if (result == Item::Bad)
            *allGood = false;
    }
    return true;
}

// Parameters are the layer, the key strings and the value list. Any Bad pair is reported once,
// after all the good pairs have been applied.
template <class Value, class Apply>
bool FontData::LayerListCommand(const Params& p,
                                bool (FontData::*readValues)(const DataElement*, std::vector<Value>*), Apply apply) {
    FontLayer* layer = nullptr;
    std::vector<std::string> keys;
    std::vector<Value> values;
    if (!ReadLayer(p[1], &layer))
        return false;
    if (!DataToStringVector(p[2], &keys) || !(this->*readValues)(p[3], &values))
        return InvalidParam();
    bool allGood = true;
    if (!WalkPairs(keys, values, &allGood,
                   [&](const std::string& key, const Value& value) { return apply(layer, key, value); }))
        return false;
    return allGood || InvalidParam();
}

// The name must be a single token that IsImmediate rejects, upper-cased like layer names.
bool FontData::CmdDefine(const Params& p) {
    const SingleDataElement* nameElement = AsSingle(p[1]);
    if (!nameElement || IsImmediate(nameElement->mToken))
        return InvalidParam();
    std::string name = StringToUpper(nameElement->mToken);
    // Erasing before the value is resolved means the new definition cannot read the old one under
    // the same name. A list that fails to resolve leaves the name undefined.
    EraseDefine(name);
    if (p[2]->mIsList) {
        auto values = std::make_unique<ListDataElement>();
        if (!GetValues(static_cast<const ListDataElement*>(p[2]), values.get()))
            return false;
        SetDefine(name, values.release());
        return true;
    }
    // A token naming a define is replaced by a copy of that define's value; any other token is
    // copied as written. The copy belongs to mDefines and does not depend on the parameter list.
    const DataElement* definition = Dereference(AsSingle(p[2])->mToken);
    SetDefine(name, (definition ? definition : p[2])->Duplicate());
    return true;
}

// Rect is x, y, width, height, but its width is not used. Rect (10,20,0,16) with widths (5,7)
// stores [10,20,5,16] and [15,20,7,16] under the name.
bool FontData::CmdCreateHorzSpanRectList(const Params& p) {
    std::string name;
    std::vector<int> rect;
    std::vector<int> widths;
    if (!ReadName(p[1], &name))
        return false;
    if (!DataToIntVector(p[2], &rect) || rect.size() != 4 || !DataToIntVector(p[3], &widths))
        return InvalidParam();
    auto list = std::make_unique<ListDataElement>();
    // Wide sums: a span that leaves the int range is written as it is and
    // then fails to convert where it is used.
    int64_t x = rect[0];
    for (int width : widths) {
        auto* entry = new ListDataElement();
        list->mElements.push_back(entry);
        for (int64_t value : {x, int64_t(rect[1]), int64_t(width), int64_t(rect[3])})
            entry->mElements.push_back(new SingleDataElement(std::to_string(value)));
        x += width;
    }
    SetDefine(name, list.release());
    return true;
}

bool FontData::CmdSetDefaultPointSize(const Params& p) {
    return ReadRawInt(p[1], &mDefaultPointSize);
}

// Both lists hold one-character strings. emplace keeps the first mapping given for a character, so
// a later mapping for it is ignored.
bool FontData::CmdSetCharMap(const Params& p) {
    std::vector<std::string> from;
    std::vector<std::string> to;
    if (!DataToStringVector(p[1], &from) || !DataToStringVector(p[2], &to))
        return InvalidParam();
    bool allGood = true;
    if (!WalkPairs(from, to, &allGood, [&](const std::string& fromText, const std::string& toText) {
            signed char fromChar = 0;
            signed char toChar = 0;
            if (!OneChar(fromText, &fromChar) || !OneChar(toText, &toChar))
                return Item::Bad;
            mCharMap.emplace(fromChar, toChar);
            return Item::Good;
        }))
        return false;
    return allGood || InvalidParam();
}

// A copy shares the source's sheet and metrics but not its file name. Its base order is then
// overwritten with its position in the list, so the third layer gets 2.
void FontData::AppendLayer(const std::string& name, const FontLayer* from) {
    if (from)
        mLayers.emplace_back(*from);
    else
        mLayers.emplace_back(this);
    FontLayer& layer = mLayers.back();
    layer.mName = name;
    layer.mBaseOrder = SaturateToInt32(int64_t(mLayers.size()) - 1);
    // A clash is reported, but the layer stays in the list and loading goes on.
    if (!mLayerMap.emplace(name, &layer).second)
        Error("Layer Already Exists");
}

// Succeeds even on a name clash, since AppendLayer has already reported it.
bool FontData::CmdCreateLayer(const Params& p) {
    std::string name;
    if (!ReadName(p[1], &name))
        return false;
    AppendLayer(name, nullptr);
    return true;
}

bool FontData::CmdCreateLayerFrom(const Params& p) {
    std::string name;
    FontLayer* from = nullptr;
    if (!ReadName(p[1], &name) || !ReadLayer(p[2], &from))
        return false;
    AppendLayer(name, from);
    return true;
}

// Tags are added to those already there, so repeated commands accumulate.
bool FontData::AppendTags(const Params& p, std::vector<std::string> FontLayer::*tags) {
    FontLayer* layer = nullptr;
    std::vector<std::string> values;
    if (!ReadLayer(p[1], &layer))
        return false;
    if (!DataToStringVector(p[2], &values))
        return InvalidParam();
    for (const std::string& tag : values)
        (layer->*tags).push_back(StringToUpper(tag));
    return true;
}

bool FontData::CmdLayerRequireTags(const Params& p) {
    return AppendTags(p, &FontLayer::mRequiredTags);
}

bool FontData::CmdLayerExcludeTags(const Params& p) {
    return AppendTags(p, &FontLayer::mExcludedTags);
}

// Short-circuiting keeps layer from being used when lookup fails. If the maximum is invalid, the
// minimum has already been set.
bool FontData::CmdLayerPointRange(const Params& p) {
    FontLayer* layer = nullptr;
    return ReadLayer(p[1], &layer) && ReadRawInt(p[2], &layer->mMinPointSize) &&
           ReadRawInt(p[3], &layer->mMaxPointSize);
}

// One body serves every plain int field through the member pointer. No range is checked, so a
// negative height is accepted.
template <int FontLayer::*Field>
bool FontData::CmdLayerRawInt(const Params& p) {
    FontLayer* layer = nullptr;
    return ReadLayer(p[1], &layer) && ReadRawInt(p[2], &(layer->*Field));
}

bool FontData::CmdLayerSetImage(const Params& p) {
    FontLayer* layer = nullptr;
    std::string name;
    if (!ReadLayer(p[1], &layer))
        return false;
    if (!DataToString(p[2], &name))
        return InvalidParam();
    // The path is resolved against the descriptor's folder and recorded even if the sheet then
    // fails to load.
    std::string path = GetPathFrom(name, GetFileDir(mSourceFile, false));
    layer->mImageFile = path;
    bool isNew = false;
    SharedImageRef image;
    // The sheet is requested only with a host and a name that stays beside the descriptor;
    // otherwise image stays empty and the load error follows.
    if (mApp && StaysInFolder(name))
        image = mApp->GetSharedImage(path, "", &isNew);
    MemoryImage* sheet = image;
    if (!sheet)
        return Error("Failed to Load Image");
    // Only a sheet loaded for the first time is palletized, so a sheet already shared with other
    // users is not converted again.
    if (isNew)
        sheet->Palletize();
    layer->mImage = image;
    return true;
}

bool FontData::CmdLayerSetDrawMode(const Params& p) {
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!ReadLayer(p[1], &layer) || !ReadRawInt(p[2], &mode))
        return false;
    // Only DRAW_NORMAL or DRAW_ADDITIVE is accepted, so the -1 default cannot be set back by a
    // command.
    if (mode != DRAW_NORMAL && mode != DRAW_ADDITIVE)
        return InvalidParam();
    layer->mDrawMode = mode;
    return true;
}

template <Color FontLayer::*Field>
bool FontData::CmdLayerColor(const Params& p) {
    FontLayer* layer = nullptr;
    if (!ReadLayer(p[1], &layer))
        return false;
    return GetColorFromDataElement(p[2], layer->*Field) || InvalidParam();
}

bool FontData::CmdLayerSetOffset(const Params& p) {
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (!ReadLayer(p[1], &layer))
        return false;
    // Exactly two numbers, x then y.
    if (!DataToIntVector(p[2], &offset) || offset.size() != 2)
        return InvalidParam();
    layer->mOffset = TPoint<int>(offset[0], offset[1]);
    return true;
}

// Each key must be one character; its width is the advance.
bool FontData::CmdLayerSetCharWidths(const Params& p) {
    return LayerListCommand<int>(p, &FontData::DataToIntVector,
                                 [](FontLayer* layer, const std::string& key, int width) {
                                     signed char c = 0;
                                     if (!OneChar(key, &c))
                                         return Item::Bad;
                                     layer->GetCharData(char(c))->mWidth = width;
                                     return Item::Good;
                                 });
}

// Parameters are the layer, the characters, and a list of x, y, width, height rectangles.
bool FontData::CmdLayerSetImageMap(const Params& p) {
    FontLayer* layer = nullptr;
    std::vector<std::string> keys;
    std::vector<const DataElement*> rects;
    if (!ReadLayer(p[1], &layer))
        return false;
    // The resolved elements live in owner, and rects points into them, so owner must outlive the
    // walk.
    ListDataElement owner; // keeps the resolved rectangles alive
    if (!DataToStringVector(p[2], &keys) || !DataToList(p[3], &owner))
        return InvalidParam();
    rects.assign(owner.mElements.begin(), owner.mElements.end());
    if (keys.size() != rects.size())
        return Error("List Size Mismatch");
    // The sheet's size is needed for the bounds check, so LayerSetImage must come first.
    MemoryImage* sheet = layer->mImage;
    if (!sheet)
        return Error("Layer image not set");
    bool allGood = true;
    if (!WalkPairs(keys, rects, &allGood, [&](const std::string& key, const DataElement* item) {
            signed char c = 0;
            std::vector<int> r;
            if (!OneChar(key, &c) || !ResolvedInts(item, 4, &r))
                return Item::Bad;
            // A negative size is as far outside the sheet as a negative position.
            if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || int64_t(r[0]) + r[2] > sheet->mWidth ||
                int64_t(r[1]) + r[3] > sheet->mHeight) {
                Error("Image rectangle out of bounds");
                return Item::Stop;
            }
            layer->GetCharData(char(c))->mImageRect = TRect<int>(r[0], r[1], r[2], r[3]);
            return Item::Good;
        }))
        return false;
    // The height is the largest rectangle height plus vertical offset across every character of
    // the layer, including earlier commands. A 12-high rectangle with offset y 3 gives 15. Offsets
    // set by a later LayerSetCharOffsets do not change it.
    int64_t defaultHeight = 0;
    for (const auto& [c, data] : layer->mCharData)
        defaultHeight = std::max(defaultHeight, int64_t(data.mImageRect.mHeight) + data.mOffset.mY);
    layer->mDefaultHeight = SaturateToInt32(defaultHeight);
    return allGood || InvalidParam();
}

// Same shape as the image map, with a pair of x, y numbers for each character.
bool FontData::CmdLayerSetCharOffsets(const Params& p) {
    FontLayer* layer = nullptr;
    std::vector<std::string> keys;
    if (!ReadLayer(p[1], &layer))
        return false;
    ListDataElement owner;
    if (!DataToStringVector(p[2], &keys) || !DataToList(p[3], &owner))
        return InvalidParam();
    std::vector<const DataElement*> offsets(owner.mElements.begin(), owner.mElements.end());
    bool allGood = true;
    if (!WalkPairs(keys, offsets, &allGood, [&](const std::string& key, const DataElement* item) {
            signed char c = 0;
            std::vector<int> offset;
            if (!OneChar(key, &c) || !ResolvedInts(item, 2, &offset))
                return Item::Bad;
            layer->GetCharData(char(c))->mOffset = TPoint<int>(offset[0], offset[1]);
            return Item::Good;
        }))
        return false;
    return allGood || InvalidParam();
}

// "AV" with -2 stores -2 under 'V' in 'A''s kerning table. Only two-byte keys count, and emplace
// keeps the first value given for a pair.
bool FontData::CmdLayerSetKerningPairs(const Params& p) {
    return LayerListCommand<int>(p, &FontData::DataToIntVector,
                                 [](FontLayer* layer, const std::string& pair, int offset) {
                                     if (pair.size() != 2)
                                         return Item::Bad;
                                     layer->GetCharData(pair[0])->mKerning.emplace(
                                         static_cast<signed char>(pair[1]), offset);
                                     return Item::Good;
                                 });
}

// Each order is added to the layer's base order, as CharData notes.
bool FontData::CmdLayerSetCharOrders(const Params& p) {
    return LayerListCommand<int>(p, &FontData::DataToIntVector,
                                 [](FontLayer* layer, const std::string& key, int order) {
                                     signed char c = 0;
                                     if (!OneChar(key, &c))
                                         return Item::Bad;
                                     layer->GetCharData(char(c))->mOrder = order;
                                     return Item::Good;
                                 });
}

// Keys may be any string. emplace keeps the first value given for a key.
bool FontData::CmdLayerSetExInfo(const Params& p) {
    return LayerListCommand<std::string>(p, &FontData::DataToStringVector,
                                         [](FontLayer* layer, const std::string& key, const std::string& value) {
                                             layer->mExInfo.emplace(key, value);
                                             return Item::Good;
                                         });
}

// Any nonzero number turns correction on, and 0 turns it off.
bool FontData::CmdLayerSetAlphaCorrection(const Params& p) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayer(p[1], &layer))
        return false;
    if (!DataToInt(p[2], &value))
        return InvalidParam();
    layer->mAlphaCorrection = value != 0;
    return true;
}

} // namespace Quib
