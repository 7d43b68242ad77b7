#pragma once
// A bitmap font as its descriptor describes it: named layers, each with a
// glyph sheet, per-character metrics and the point sizes and tags for which it
// takes part. Read from a descriptor script, or from the older pair of an
// image strip and a text file of widths. Shared by an ImageFont and all its
// duplicates; only read once loaded.
//
// Characters are keyed as signed bytes, so glyphs are walked in that order.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/SharedImage.h"
#include "framework/markup/DescParser.h"

namespace Quib {

class FontData;
class FontHost;
class Image;

class CharData {
public:
    TRect<int> mImageRect; // in the layer's sheet
    // Where the rectangle is drawn from the pen position, y downward from the
    // top of the layer's ascent.
    TPoint<int> mOffset;
    // Extra advance when the keyed character follows this one.
    std::map<signed char, int> mKerning;
    int mWidth = 0; // the advance
    int mOrder = 0; // added to the layer's base order
};

class FontLayer {
public:
    explicit FontLayer(FontData* fontData) : mFontData(fontData) {}
    // Shares the sheet; the file name is not copied.
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;

    // Creates an all-zero entry for a character never described, which then stays.
    CharData* GetCharData(char c);

    FontData* mFontData;
    std::map<std::string, std::string> mExInfo; // free data nothing in the framework reads
    std::string mName;                          // upper-cased
    std::vector<std::string> mRequiredTags;     // upper-cased
    std::vector<std::string> mExcludedTags;     // upper-cased
    std::map<signed char, CharData> mCharData;
    Color mColorMult = Color::White;
    Color mColorAdd = Color(0, 0, 0, 0);
    SharedImageRef mImage;  // the glyph sheet
    std::string mImageFile; // its full path
    int mDrawMode = -1;     // -1: the context's mode
    TPoint<int> mOffset;
    int mSpacing = 0; // extra advance after each character that has a successor
    int mMinPointSize = -1;
    int mMaxPointSize = -1; // -1: no upper bound
    int mPointSize = 0;     // the size the metrics were made for; 0: not scaled by point size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0; // 0: mDefaultHeight stands in
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
    bool mAlphaCorrection = true;
    // Rebuilt into cells of one height for scaling; done at most once.
    bool mNormalized = false;
};

class FontData : public DescParser {
public:
    FontData() = default;
    ~FontData() override;

    // False only when already loaded; whether the descriptor loaded is mLoaded.
    bool Load(FontHost* app, const std::string& fileName);
    // One layer "MAIN" from a strip of glyphs side by side and a text file of
    // the space width, the ascent and then each character with its width.
    bool LoadLegacy(Image* image, const std::string& widthsFile);

    bool HandleCommand(const ListDataElement& params) override;
    // Shows the message through the application's popup; always false.
    bool Error(const std::string& text) override;

    bool DataToLayer(const DataElement* element, FontLayer** out);
    // A list of four fractions (red, green, blue, alpha) or a packed 0xAARRGGBB
    // number; out is left alone on failure.
    bool GetColorFromDataElement(const DataElement* element, Color& out);

    bool mLoaded = false;
    int mRefCount = 0; // ImageFonts sharing this data
    FontHost* mApp = nullptr;
    int mDefaultPointSize = 0;
    // Characters drawn with another character's glyphs.
    std::map<signed char, signed char> mCharMap;
    std::list<FontLayer> mLayers; // never moved once made: mLayerMap points into it
    std::map<std::string, FontLayer*> mLayerMap;
    std::string mSourceFile;
    std::string mErrorHeader;
    // Raised whenever a layer's sheet and glyph geometry are rebuilt, so that
    // every font sharing the data regenerates its active layers before it
    // draws again instead of using the replaced sheet.
    uint32_t mLayoutVersion = 0;

private:
    using Params = std::vector<DataElement*>;
    using Handler = bool (FontData::*)(const Params&);
    struct Command {
        const char* mName;
        size_t mCount; // with the command name
        Handler mHandler;
    };
    enum class Item { Good, Bad, Stop };
    static const Command kCommands[];

    bool InvalidParam();
    bool ReadLayer(const DataElement* element, FontLayer** out);
    bool ReadRawInt(const DataElement* element, int* out);
    bool ReadName(const DataElement* element, std::string* out);
    void SetDefine(const std::string& name, DataElement* value);
    void EraseDefine(const std::string& name);
    void AppendLayer(const std::string& name, const FontLayer* from);
    template <class Value, class Apply>
    bool WalkPairs(const std::vector<std::string>& keys, const std::vector<Value>& values, bool* allGood,
                   Apply apply);
    template <class Value, class Apply>
    bool LayerListCommand(const Params& p, bool (FontData::*readValues)(const DataElement*, std::vector<Value>*),
                          Apply apply);

    bool CmdDefine(const Params& p);
    bool CmdCreateHorzSpanRectList(const Params& p);
    bool CmdSetDefaultPointSize(const Params& p);
    bool CmdSetCharMap(const Params& p);
    bool CmdCreateLayer(const Params& p);
    bool CmdCreateLayerFrom(const Params& p);
    bool CmdLayerRequireTags(const Params& p);
    bool CmdLayerExcludeTags(const Params& p);
    bool CmdLayerPointRange(const Params& p);
    template <int FontLayer::*Field>
    bool CmdLayerRawInt(const Params& p);
    bool CmdLayerSetImage(const Params& p);
    bool CmdLayerSetDrawMode(const Params& p);
    template <Color FontLayer::*Field>
    bool CmdLayerColor(const Params& p);
    bool CmdLayerSetOffset(const Params& p);
    bool CmdLayerSetCharWidths(const Params& p);
    bool CmdLayerSetImageMap(const Params& p);
    bool CmdLayerSetCharOffsets(const Params& p);
    bool CmdLayerSetKerningPairs(const Params& p);
    bool CmdLayerSetCharOrders(const Params& p);
    bool CmdLayerSetExInfo(const Params& p);
    bool CmdLayerSetAlphaCorrection(const Params& p);
    bool AppendTags(const Params& p, std::vector<std::string> FontLayer::*tags);
};

} // namespace Quib
