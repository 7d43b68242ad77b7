#pragma once
// The layered bitmap font all text is drawn with. From its point size, scale
// and tags it picks the descriptor layers that apply (the active layers),
// scaling their glyph sheets when needed; changes take effect at the next use.
//
// Drawing queues one render command per glyph and layer into a process-wide
// pool, sorts them into 256 order buckets and draws bucket by bucket, so a
// shadow layer lies under the face of the whole string. The pool is guarded
// by gRenderCritSec; measuring takes no lock, so a font must not be measured
// or changed on one thread while another uses it.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/FontData.h"

namespace Quib {

class FontHost;
class Image;

class ActiveFontLayer {
public:
    ActiveFontLayer() = default;
    // A copy of an owned sheet gets its own image.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    FontLayer* mBaseLayer = nullptr;
    Image* mScaledImage = nullptr; // the layer's own sheet, or a scaled copy
    bool mOwnsImage = false;       // true for a scaled copy
    std::map<signed char, TRect<int>> mScaledRects;
};

// One queued glyph draw.
class RenderCommand {
public:
    Image* mImage = nullptr;
    int mX = 0; // context coordinates of the glyph's top-left
    int mY = 0;
    TRect<int> mSrcRect;
    int mDrawMode = -1; // -1: the context's mode
    Color mColor;
    bool mAlphaCorrection = false; // carried along; no drawing step reads it
    RenderCommand* mNext = nullptr; // the next command of the same bucket
};

constexpr int RENDER_COMMAND_POOL_SIZE = 4096;
constexpr int RENDER_ORDER_BUCKETS = 256;

extern RenderCommand gRenderCommandPool[RENDER_COMMAND_POOL_SIZE];
extern RenderCommand* gRenderHead[RENDER_ORDER_BUCKETS];
extern RenderCommand* gRenderTail[RENDER_ORDER_BUCKETS];
extern CritSect gRenderCritSec;

class ImageFont : public Font {
public:
    // Whether the descriptor loaded is mFontData->mLoaded.
    ImageFont(FontHost* app, const std::string& descriptorFile);
    // The older form: an image strip and a widths file. The image stays the caller's.
    ImageFont(Image* image, const std::string& widthsFile);
    // Shares the font data.
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    int CharWidthKern(char c, char prev) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clip) override;
    Font* Duplicate() override;

    virtual void GenerateActiveFontLayers();
    // The clip is not used: clipping is the context's. drawnAreas receives the
    // rectangle of every queued glyph, width the advance of the whole string.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                              const TRect<int>* clip, std::list<TRect<int>>* drawnAreas, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    // Stored upper-cased; false when HasTag already answers true.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    // Compares with the stored (upper-case) tags exactly as given.
    virtual bool HasTag(const std::string& tag);
    // The descriptor's definition of the name as text; empty when undefined.
    virtual std::string GetDefine(const std::string& name);
    virtual void Prepare();
    // Writes nothing unless the data cache is connected, which it never is here.
    virtual void WriteToCache(const std::string& file, const std::string& key);

    char GetMappedChar(char c);

    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTags;
    bool mAllLayersActive = false;
    bool mActiveValid = false;
    std::list<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;
    bool mWhiteScaledGlyphs = false;
    // The font data's layout version the active layers were made from.
    uint32_t mLayoutVersion = 0;

private:
    bool LayerApplies(const FontLayer& layer) const;
    void NormalizeLayer(FontLayer& layer, int64_t& budget);
    void BuildScaledSheet(FontLayer& layer, double ratio, ActiveFontLayer& active, int64_t& budget);
    void QueueGlyphs(int x, int y, const std::string& text, const Color& color,
                     std::list<TRect<int>>* drawnAreas, int* width);
};

} // namespace Quib
