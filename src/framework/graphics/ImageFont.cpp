/*
 * Draws text with a layered bitmap font. FontData is loaded from a descriptor and shared by
 * reference count among copies; it holds layers of glyph sheets. Each font picks the layers that
 * match its point size and tags as active layers, scaling their sheets when the size or scale
 * differs. Drawing queues one command per glyph per layer into a global pool linked into order
 * buckets, then replays the buckets lowest first under one lock, so higher orders draw on top.
 * Changing size, scale or tags only marks the active layers stale. Prepare rebuilds them before
 * measuring or drawing, and also after a shared layer is normalized.
 */
#include "framework/graphics/ImageFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Common.h"
#include "core/Debug.h"
#include "core/Saturate.h"
#include "framework/graphics/FontHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/MemoryImage.h"

namespace Quib {

// The pool and buckets are shared by every font and used only while gRenderCritSec is held in
// DrawStringEx.
RenderCommand gRenderCommandPool[RENDER_COMMAND_POOL_SIZE];
RenderCommand* gRenderHead[RENDER_ORDER_BUCKETS];
RenderCommand* gRenderTail[RENDER_ORDER_BUCKETS];
CritSect gRenderCritSec;

namespace {

// Glyph sheets made by the font itself. Geometry from a damaged descriptor
// could ask for any size: one generation of the active layers makes at most
// this many pixels, no side longer than this; a sheet beyond them is not
// made, and its glyphs draw nothing.
constexpr int64_t kMaxSheetSide = 1 << 14;
constexpr int64_t kSheetPixelBudget = int64_t(1) << 24;

// Takes the sheet's pixels from the budget when it may be made.
bool TakeSheet(int64_t width, int64_t height, int64_t& budget) {
    // Negative and over-long sides are rejected before multiplying, so the product stays at most
    // 2^28. A 4096 x 4096 sheet uses the whole 2^24 budget, and any later sheet fails.
    if (width < 0 || height < 0 || width > kMaxSheetSide || height > kMaxSheetSide || width * height > budget)
        return false;
    budget -= width * height;
    return true;
}

// One extent of a scaled cell: from floor(start) to ceil(end), less one pixel.
int64_t ScaledExtent(int offset, int size, double ratio) {
    // With offset 3, size 10 and ratio 1.5: floor(4.5) is 4, ceil(19.5) is 20, and the extent is
    // 15. NaN or non-positive gives 0; anything past the side limit gives one more than the limit,
    // so the caller's side check rejects it.
    double low = std::floor(double(offset) * ratio);
    double high = std::ceil((double(offset) + size) * ratio);
    double extent = high - low - 1;
    if (!(extent > 0))
        return 0;
    return extent > double(kMaxSheetSide) ? kMaxSheetSide + 1 : int64_t(extent);
}

// Text colour through the layer's multiplier and addend; a channel of 256 or
// more becomes 255.
int TintChannel(int text, int mult, int add) {
    // With text 200, mult 128 and add 100: 25600 / 255 is 100 in integers, giving 200. With mult
    // 255 and add 255, 255 becomes 510, which is held at 255.
    int64_t value = int64_t(text) * mult / 255 + add;
    return value >= 256 ? 255 : SaturateToInt32(value);
}

Color LayerColor(const Color& color, const FontLayer& layer) {
    const Color& m = layer.mColorMult;
    const Color& a = layer.mColorAdd;
    return Color(TintChannel(color.mRed, m.mRed, a.mRed), TintChannel(color.mGreen, m.mGreen, a.mGreen),
                 TintChannel(color.mBlue, m.mBlue, a.mBlue), TintChannel(color.mAlpha, m.mAlpha, a.mAlpha));
}

int Bucket(int64_t order) {
    // The order is shifted by 128 and clamped into the bucket range, so -128 goes to bucket 0 and
    // lower orders share it.
    return int(std::clamp<int64_t>(order + 128, 0, RENDER_ORDER_BUCKETS - 1));
}

// Puts the context's colour and colourise flag back however the draw ends.
class ContextColorGuard {
public:
    explicit ContextColorGuard(Graphics* g) : mG(g), mColor(g->GetColor()), mColorize(g->GetColorizeImages()) {}
    ~ContextColorGuard() {
        mG->SetColor(mColor);
        mG->SetColorizeImages(mColorize);
    }
    ContextColorGuard(const ContextColorGuard&) = delete;
    ContextColorGuard& operator=(const ContextColorGuard&) = delete;

private:
    Graphics* mG;
    Color mColor;
    bool mColorize;
};

// The cache record, in the machine's byte order.
class CacheRecord {
public:
    // Appends sizeof(T) bytes of the value exactly as it lies in memory.
    template <class T>
    void Raw(const T& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        mBytes.insert(mBytes.end(), bytes, bytes + sizeof(T));
    }
    // Writes an int32 length and then the characters, with no terminator.
    void Str(const std::string& text) {
        Raw(int32_t(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
    }
    void Strings(const std::vector<std::string>& texts) {
        Raw(int32_t(texts.size()));
        for (const std::string& text : texts)
            Str(text);
    }
    void Colour(const Color& color) {
        Raw(color.mRed);
        Raw(color.mGreen);
        Raw(color.mBlue);
        Raw(color.mAlpha);
    }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

// The order of these writes is the record's layout; changing it changes the cached format.
void WriteLayer(CacheRecord& record, const FontLayer& layer) {
    record.Str(layer.mName);
    record.Strings(layer.mRequiredTags);
    record.Strings(layer.mExcludedTags);
    record.Raw(int32_t(layer.mCharData.size()));
    for (const auto& [c, data] : layer.mCharData) {
        record.Raw(c);
        record.Raw(int32_t(data.mImageRect.mX));
        record.Raw(int32_t(data.mImageRect.mY));
        record.Raw(int32_t(data.mOffset.mX));
        record.Raw(int32_t(data.mKerning.size()));
        for (const auto& [next, kern] : data.mKerning) {
            record.Raw(next);
            record.Raw(int32_t(kern));
        }
        record.Raw(int32_t(data.mWidth));
        record.Raw(int32_t(data.mOrder));
    }
    record.Colour(layer.mColorMult);
    record.Colour(layer.mColorAdd);
    record.Str(layer.mImageFile);
    for (int value : {layer.mDrawMode, layer.mOffset.mX, layer.mSpacing, layer.mMinPointSize, layer.mMaxPointSize,
                      layer.mPointSize, layer.mAscent, layer.mAscentPadding, layer.mHeight, layer.mDefaultHeight,
                      layer.mLineSpacingOffset, layer.mBaseOrder})
        record.Raw(int32_t(value));
}

} // namespace

// ---------------------------------------------------------------- ActiveFontLayer

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseLayer(other.mBaseLayer),
      mScaledImage(other.mScaledImage),
      mOwnsImage(other.mOwnsImage),
      mScaledRects(other.mScaledRects) {
    // A borrowed sheet stays shared. An owned one is copied, by the host when there is one or else
    // by drawing it into a new MemoryImage, so each destructor deletes only its own.
    if (!mOwnsImage || !mScaledImage)
        return;
    FontHost* app = mBaseLayer->mFontData->mApp;
    if (app) {
        mScaledImage = app->CopyImage(other.mScaledImage);
    } else {
        auto* copy = new MemoryImage();
        DrawImageCopy(copy, other.mScaledImage, TRect<int>(0, 0, other.mScaledImage->mWidth,
                                                           other.mScaledImage->mHeight));
        mScaledImage = copy;
    }
}

ActiveFontLayer::~ActiveFontLayer() {
    if (mOwnsImage)
        delete mScaledImage;
}

// ---------------------------------------------------------------- ImageFont

ImageFont::ImageFont(FontHost* app, const std::string& descriptorFile) : mFontData(new FontData()) {
    // The constructing font holds the first reference.
    mFontData->mRefCount = 1;
    mFontData->Load(app, descriptorFile);
    mPointSize = mFontData->mDefaultPointSize;
    GenerateActiveFontLayers();
    mActiveValid = true;
}

ImageFont::ImageFont(Image* image, const std::string& widthsFile) : mFontData(new FontData()) {
    mFontData->mRefCount = 1;
    mFontData->LoadLegacy(image, widthsFile);
    mPointSize = mFontData->mDefaultPointSize;
    GenerateActiveFontLayers();
    mActiveValid = true;
}

// Copies share the font data and add a reference; stale active layers are not copied and are
// rebuilt by Prepare.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      mFontData(other.mFontData),
      mPointSize(other.mPointSize),
      mTags(other.mTags),
      mAllLayersActive(other.mAllLayersActive),
      mActiveValid(other.mActiveValid),
      mActiveLayers(other.mActiveValid ? other.mActiveLayers : std::list<ActiveFontLayer>()),
      mScale(other.mScale),
      mWhiteScaledGlyphs(other.mWhiteScaledGlyphs),
      mLayoutVersion(other.mLayoutVersion) {
    ++mFontData->mRefCount;
}

ImageFont::~ImageFont() {
    // The active layers point into the font data, so they go first.
    mActiveLayers.clear();
    // The last font using the data deletes it.
    if (--mFontData->mRefCount == 0)
        delete mFontData;
}

Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    // Only marks the layers stale; the rebuild waits for Prepare.
    mActiveValid = false;
}

int ImageFont::GetPointSize() {
    return mPointSize;
}

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mActiveValid = false;
}

int ImageFont::GetDefaultPointSize() {
    return mFontData->mDefaultPointSize;
}

bool ImageFont::AddTag(const std::string& tag) {
    if (HasTag(tag))
        return false;
    // Tags are stored upper-cased, and RemoveTag upper-cases its argument before searching.
    mTags.push_back(StringToUpper(tag));
    mActiveValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto it = std::find(mTags.begin(), mTags.end(), StringToUpper(tag));
    if (it == mTags.end())
        return false;
    mTags.erase(it);
    mActiveValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return std::find(mTags.begin(), mTags.end(), tag) != mTags.end();
}

std::string ImageFont::GetDefine(const std::string& name) {
    const DataElement* element = mFontData->Dereference(name);
    return element ? DescParser::DataElementToString(element, true) : std::string();
}

void ImageFont::Prepare() {
    // Rebuilds when the settings changed or when another font sharing this data normalized a layer
    // and raised its layout version.
    if (mActiveValid && mLayoutVersion == mFontData->mLayoutVersion)
        return;
    GenerateActiveFontLayers();
    mActiveValid = true;
}

char ImageFont::GetMappedChar(char c) {
    // Characters without an entry in the map pass through unchanged.
    auto it = mFontData->mCharMap.find(static_cast<signed char>(c));
    return it == mFontData->mCharMap.end() ? c : char(it->second);
}

bool ImageFont::LayerApplies(const FontLayer& layer) const {
    auto has = [this](const std::string& tag) { return std::find(mTags.begin(), mTags.end(), tag) != mTags.end(); };
    // With required {BOLD} and excluded {SHADOW}, tags {BOLD} apply, but {BOLD, SHADOW} do not.
    if (!std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), has))
        return false;
    return std::none_of(mTags.begin(), mTags.end(), [&](const std::string& tag) {
        return std::find(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), tag) != layer.mExcludedTags.end();
    });
}

void ImageFont::GenerateActiveFontLayers() {
    // With unloaded data the earlier layers and metrics are kept.
    if (!mFontData->mLoaded)
        return;
    mActiveLayers.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    bool first = true;
    // One budget covers every sheet made during this generation.
    int64_t budget = kSheetPixelBudget;
    for (FontLayer& layer : mFontData->mLayers) {
        // A maximum of -1 means no upper bound.
        if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
            continue;
        // mAllLayersActive bypasses the tag test but not the point-size range.
        if (!LayerApplies(layer) && !mAllLayersActive)
            continue;
        ActiveFontLayer& active = mActiveLayers.emplace_back();
        active.mBaseLayer = &layer;

        double ratio = 1.0;
        // At its own size, or as a size-free layer (point size 0) at scale 1, the layer's sheet is
        // used directly and is not owned.
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            active.mScaledImage = static_cast<MemoryImage*>(layer.mImage);
            for (const auto& [c, data] : layer.mCharData)
                active.mScaledRects[c] = data.mImageRect;
        } else {
            // A layer at 12 points drawn at 18 with scale 1 gets a ratio of 1.5; a size-free layer
            // gets mScale.
            double layerSize = layer.mPointSize == 0 ? 1.0 : double(float(layer.mPointSize));
            double targetSize = layer.mPointSize == 0 ? mScale : mPointSize * mScale;
            ratio = targetSize / layerSize;
            NormalizeLayer(layer, budget);
            BuildScaledSheet(layer, ratio, active, budget);
        }

        // Metrics are scaled, so an ascent of 10 at ratio 1.5 becomes 15. Ascent and height take
        // the largest over the layers, padding the smallest and the line-spacing offset the
        // largest, and the first layer seeds the last two.
        int ascent = RoundToInt32(double(layer.mAscent) * ratio);
        int height = RoundToInt32(double(layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight) * ratio);
        int padding = RoundToInt32(double(layer.mAscentPadding) * ratio);
        int lineSpacingOffset = RoundToInt32(double(layer.mLineSpacingOffset) * ratio);
        mAscent = std::max(mAscent, ascent);
        mHeight = std::max(mHeight, height);
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
        first = false;
    }
    mLayoutVersion = mFontData->mLayoutVersion;
}

// Rebuilds a layer whose glyphs differ in top or bottom into cells of one
// height with a transparent column on each side, so that stretching never
// pulls in a neighbour. The font data keeps the result.
void ImageFont::NormalizeLayer(FontLayer& layer, int64_t& budget) {
    // Runs at most once per layer, since the layer lives in the shared data.
    if (layer.mNormalized)
        return;
    int64_t top = 0;
    int64_t bottom = 0;
    int64_t totalWidth = 0;
    bool uneven = false;
    for (const auto& [c, data] : layer.mCharData) {
        // The extremes start at 0; a glyph is uneven when its top or bottom differs from the
        // extremes after folding it in.
        int64_t glyphTop = data.mOffset.mY;
        int64_t glyphBottom = glyphTop + data.mImageRect.mHeight;
        top = std::min(top, glyphTop);
        bottom = std::max(bottom, glyphBottom);
        // Zero-width glyphs take no cell; the others get two extra columns.
        if (data.mImageRect.mWidth != 0)
            totalWidth += int64_t(data.mImageRect.mWidth) + 2;
        if (glyphTop != top || glyphBottom != bottom)
            uneven = true;
    }
    int64_t height = bottom - top;
    // Even layers, and layers whose new sheet does not fit the budget, keep their sheet.
    if (!uneven || !TakeSheet(totalWidth, height, budget))
        return;

    MemoryImage* oldSheet = layer.mImage;
    auto* sheet = new MemoryImage();
    sheet->Create(int(totalWidth), int(height));
    sheet->SetImageMode(true, true);
    Graphics g(sheet);
    int x = 0;
    for (auto& [c, data] : layer.mCharData) {
        // One column in, so the glyph keeps its place once its offset moves one left.
        if (oldSheet)
            g.DrawImage(oldSheet, x + 1, int(data.mOffset.mY - top), data.mImageRect);
        // The offset moves one left and up to the common top, so drawing the new cell at the new
        // offset puts the glyph's pixels where they were.
        data.mOffset = TPoint<int>(SaturateToInt32(int64_t(data.mOffset.mX) - 1), int(top));
        if (data.mImageRect.mWidth != 0) {
            int cellWidth = data.mImageRect.mWidth + 2;
            data.mImageRect = TRect<int>(x, 0, cellWidth, int(height));
            x += cellWidth;
        }
    }
    layer.mImage = sheet;
    layer.mImage.mOwnsUnshared = true;
    layer.mNormalized = true;
    // Raising the version makes every font sharing this data rebuild its active layers in Prepare.
    ++mFontData->mLayoutVersion;
}

// Lays the scaled cells side by side in one row. On any early return the active layer has no
// image, and its glyphs are queued with a null image, which DrawStringEx skips.
void ImageFont::BuildScaledSheet(FontLayer& layer, double ratio, ActiveFontLayer& active, int64_t& budget) {
    int64_t totalWidth = 0;
    int64_t maxHeight = 0;
    std::map<signed char, TRect<int>> cells;
    for (const auto& [c, data] : layer.mCharData) {
        int64_t w = ScaledExtent(data.mOffset.mX, data.mImageRect.mWidth, ratio);
        int64_t h = ScaledExtent(data.mOffset.mY, data.mImageRect.mHeight, ratio);
        if (totalWidth + w > kMaxSheetSide || h > kMaxSheetSide)
            return;
        cells[c] = TRect<int>(int(totalWidth), 0, int(w), int(h));
        totalWidth += w;
        maxHeight = std::max(maxHeight, h);
    }
    if (!TakeSheet(totalWidth, maxHeight, budget))
        return;
    active.mScaledRects = std::move(cells);

    auto* image = new MemoryImage();
    image->Create(int(totalWidth), int(maxHeight));
    MemoryImage* sheet = layer.mImage;
    if (sheet) {
        Graphics g(image);
        for (const auto& [c, data] : layer.mCharData)
            g.DrawImage(sheet, active.mScaledRects[c], data.mImageRect);
    }
    // Sets the low 24 bits of every pixel and keeps the top byte.
    if (mWhiteScaledGlyphs) {
        uint32_t* bits = image->GetBits();
        for (int64_t i = 0; i < totalWidth * maxHeight; ++i)
            bits[i] |= 0x00FFFFFF;
        image->BitsChanged();
    }
    image->Palletize();
    active.mScaledImage = image;
    active.mOwnsImage = true;
}

// Returns the widest advance over the active layers. Width 10 in a 12-point layer at 18 points
// becomes 15; with spacing 1 and a kerning pair of -2, scaled by 1.5 to -3, the advance is 15 - 2
// = 13. With no previous character there is no spacing; with no pair there is spacing alone.
int ImageFont::CharWidthKern(char c, char prev) {
    Prepare();
    double size = mPointSize * mScale;
    c = GetMappedChar(c);
    if (prev != 0)
        prev = GetMappedChar(prev);
    int64_t widest = 0;
    for (ActiveFontLayer& active : mActiveLayers) {
        FontLayer& layer = *active.mBaseLayer;
        int width = layer.GetCharData(c)->mWidth;
        int w = layer.mPointSize == 0 ? RoundToInt32(width * mScale) : RoundToInt32(width * size / layer.mPointSize);
        int64_t k = 0;
        if (prev != 0) {
            double factor = layer.mPointSize == 0 ? mScale : size / layer.mPointSize;
            const auto& kerning = layer.GetCharData(prev)->mKerning;
            auto it = kerning.find(static_cast<signed char>(c));
            k = it == kerning.end() ? layer.mSpacing : SaturateToInt32(layer.mSpacing + it->second * factor);
        }
        widest = std::max(widest, w + k);
    }
    return SaturateToInt32(widest);
}

int ImageFont::CharWidth(char c) {
    return CharWidthKern(c, 0);
}

int ImageFont::StringWidth(const std::string& text) {
    int64_t width = 0;
    char prev = 0;
    for (char c : text) {
        // Kerning is taken between each character and the one before it; the first character has
        // none.
        width += CharWidthKern(c, prev);
        prev = c;
    }
    return SaturateToInt32(width);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const TRect<int>& clip) {
    DrawStringEx(g, x, y, text, color, &clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                             const TRect<int>*, std::list<TRect<int>>* drawnAreas, int* width) {
    // The lock is held through queueing and replay because the pool and buckets are global; the
    // buckets are emptied on each call.
    AutoCrit lock(gRenderCritSec);
    std::fill(std::begin(gRenderHead), std::end(gRenderHead), nullptr);
    std::fill(std::begin(gRenderTail), std::end(gRenderTail), nullptr);
    if (drawnAreas)
        drawnAreas->clear();
    // Unloaded data draws nothing and reports a width of 0.
    if (!mFontData->mLoaded) {
        if (width)
            *width = 0;
        return;
    }
    Prepare();
    ContextColorGuard guard(g);
    // Colourising makes each glyph take its command's colour; the guard restores both settings
    // after the replay.
    g->SetColorizeImages(true);
    QueueGlyphs(x, y, text, color, drawnAreas, width);

    // Buckets are replayed in index order, and glyphs within a bucket in the order they were
    // queued.
    for (RenderCommand* bucket : gRenderHead) {
        for (RenderCommand* command = bucket; command; command = command->mNext) {
            // A layer draw mode of -1 keeps the context's mode, which is restored after each
            // command.
            int drawMode = g->GetDrawMode();
            if (command->mDrawMode != -1)
                g->SetDrawMode(command->mDrawMode);
            g->SetColor(command->mColor);
            if (command->mImage)
                g->DrawImage(command->mImage, command->mX, command->mY, command->mSrcRect);
            g->SetDrawMode(drawMode);
        }
    }
}

// Fills the pool and the buckets; glyphs beyond the pool are neither queued
// nor counted in the width.
void ImageFont::QueueGlyphs(int x, int y, const std::string& text, const Color& color,
                            std::list<TRect<int>>* drawnAreas, int* width) {
    int used = 0;
    bool full = false;
    int64_t pen = x;
    for (size_t j = 0; j < text.size() && !full; ++j) {
        signed char c = static_cast<signed char>(GetMappedChar(text[j]));
        // The last character has no successor, so no spacing or kerning follows it.
        signed char next = j + 1 < text.size() ? static_cast<signed char>(GetMappedChar(text[j + 1])) : 0;
        // The pen moves by the largest advance over the layers.
        int64_t advance = pen;
        for (ActiveFontLayer& active : mActiveLayers) {
            FontLayer& layer = *active.mBaseLayer;
            const CharData& data = *layer.GetCharData(char(c));
            double s = mScale;
            if (layer.mPointSize != 0)
                s = s * mPointSize / layer.mPointSize;
            auto kerning = data.mKerning.find(next);
            bool kerned = next != 0 && kerning != data.mKerning.end();
            int64_t glyphX;
            int64_t glyphY;
            int64_t w;
            int64_t k = next != 0 ? layer.mSpacing : 0;
            // At scale 1 offsets are exact; otherwise they are scaled and floored. The glyph top
            // is the baseline y less (ascent - layer offset - glyph offset), so y 100, ascent 20
            // and glyph offset 3 give 83.
            if (s == 1.0) {
                glyphX = pen + layer.mOffset.mX + data.mOffset.mX;
                glyphY = y - (int64_t(layer.mAscent) - layer.mOffset.mY - data.mOffset.mY);
                w = data.mWidth;
                if (kerned)
                    k += kerning->second;
            } else {
                glyphX = pen + SaturateToInt32(std::floor((double(layer.mOffset.mX) + data.mOffset.mX) * s));
                glyphY = y - int64_t(SaturateToInt32(
                                 std::floor((double(layer.mAscent) - layer.mOffset.mY - data.mOffset.mY) * s)));
                w = SaturateToInt32(data.mWidth * s);
                if (kerned)
                    k += SaturateToInt32(kerning->second * s);
            }
            // When the pool is full, the rest of this glyph's layers and the rest of the text are
            // dropped, and the pen does not move for this glyph.
            if (used == RENDER_COMMAND_POOL_SIZE) {
                full = true;
                break;
            }
            RenderCommand& command = gRenderCommandPool[used++];
            command.mImage = active.mScaledImage;
            command.mX = SaturateToInt32(glyphX);
            command.mY = SaturateToInt32(glyphY);
            // A character with no scaled cell gets an empty rectangle, which is added to the map.
            command.mSrcRect = active.mScaledRects[c];
            command.mDrawMode = layer.mDrawMode;
            command.mColor = LayerColor(color, layer);
            command.mAlphaCorrection = layer.mAlphaCorrection;
            command.mNext = nullptr;
            int bucket = Bucket(int64_t(layer.mBaseOrder) + data.mOrder);
            // Appending at the tail keeps queue order within a bucket.
            if (gRenderTail[bucket])
                gRenderTail[bucket]->mNext = &command;
            else
                gRenderHead[bucket] = &command;
            gRenderTail[bucket] = &command;
            if (drawnAreas)
                drawnAreas->push_back(
                    TRect<int>(command.mX, command.mY, command.mSrcRect.mWidth, command.mSrcRect.mHeight));
            advance = std::max(advance, pen + w + k);
        }
        pen = advance;
    }
    if (width)
        *width = SaturateToInt32(pen - x);
}

// Writes the metrics, the char map, every layer and this font's settings into one record. The
// record is stored under "ImageFontAscii:" + key, and the descriptor file is recorded as a
// dependency under "ImageFont2:" + key. Nothing happens when the cache is not connected.
void ImageFont::WriteToCache(const std::string& file, const std::string& key) {
    if (!gQuibCache.Connected())
        return;
    CacheRecord record;
    for (int metric : {mAscent, mAscentPadding, mHeight, mLineSpacingOffset})
        record.Raw(int32_t(metric));
    record.Raw(uint8_t(mFontData->mLoaded));
    record.Raw(int32_t(mFontData->mDefaultPointSize));
    record.Raw(int32_t(mFontData->mCharMap.size()));
    for (const auto& [from, to] : mFontData->mCharMap) {
        record.Raw(from);
        record.Raw(to);
    }
    record.Raw(int32_t(mFontData->mLayers.size()));
    for (const FontLayer& layer : mFontData->mLayers)
        WriteLayer(record, layer);
    record.Str(mFontData->mSourceFile);
    record.Str(mFontData->mErrorHeader);
    record.Raw(int32_t(mPointSize));
    record.Strings(mTags);
    record.Raw(mScale);
    record.Raw(uint8_t(mWhiteScaledGlyphs));
    record.Raw(uint8_t(mAllLayersActive));

    const std::vector<uint8_t>& bytes = record.Bytes();
    void* block = gQuibCache.AllocSetData(file, "ImageFontAscii:" + key, int(bytes.size()));
    // If no block can be allocated, nothing is stored and no dependency is recorded.
    if (!block)
        return;
    std::memcpy(block, bytes.data(), bytes.size());
    gQuibCache.SetData(block);
    gQuibCache.FreeSetData(block);
    gQuibCache.SetFileDeps(file, "ImageFont2:" + key, file);
}

} // namespace Quib
