#pragma once
// The image that owns its pixels. The picture lives in one or more storage
// forms built from each other on demand: 32-bit 0xAARRGGBB pixels, an 8-bit
// palettized form, the screen's native layout (premultiplied), run-length
// tables that speed up software blits, and the texture layer's textures.
// Every change to the pixels drops the derived forms (BitsChanged).
//
// The software drawing operations (fills, lines, blits, stretched and rotated
// blits) draw into the 32-bit form; rectangles handed to them are expected to
// be clipped already by the drawing context, but they never touch memory
// outside either image whatever they are given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Image.h"

namespace Quib {

class GraphicsHost;
class NativeDisplay;
class TextureData;

// Value of the word after the last pixel, which lets drawing code read one
// word past the end without leaving the allocation.
constexpr uint32_t MEMORYIMAGE_GUARD = 0x4beefade;

class MemoryImage : public Image {
public:
    std::unique_ptr<uint32_t[]> mBits;
    int32_t mBitsChangedCount = 0;
    TextureData* mTextureData = nullptr; // owned by the texture layer
    int32_t mTextureFlags = 0;           // hints only the texture layer reads
    std::unique_ptr<uint32_t[]> mColorTable;     // 256 entries, with mColorIndices
    std::unique_ptr<uint8_t[]> mColorIndices;
    bool mForcedMode = false;
    bool mHasTransparency = false; // some pixel has alpha 0
    bool mHasTranslucency = false; // some pixel has alpha strictly between 0 and 255
    bool mIsVolatile = false;
    bool mPurgeBits = false;
    bool mWantPal = false;
    std::unique_ptr<uint32_t[]> mNativeData;
    std::unique_ptr<uint8_t[]> mRLAlphaData;
    std::unique_ptr<uint8_t[]> mRLAdditiveData;
    bool mBitsChanged = false;
    GraphicsHost* mApp;

    // A filtered scaled copy of part of the image, ready to compose: the
    // last small one drawn, kept until the pixels change, since many objects
    // draw one picture at one size.
    struct ScaledCopy {
        TRect<double> mSource;
        int mWidth = 0;
        int mHeight = 0;
        std::vector<uint32_t> mPixels; // 0xAARRGGBB, unpremultiplied, rows top first
    };
    std::unique_ptr<ScaledCopy> mScaledCopy;

    // Registers with the given application, or with the installed one.
    MemoryImage();
    explicit MemoryImage(GraphicsHost* app);
    ~MemoryImage() override;

    virtual uint32_t* GetNativeAlphaData(const NativeDisplay* display);
    // One byte per pixel: how many pixels from it to the end of its run of the
    // same alpha class (transparent, opaque, translucent) in its row, capped at 255.
    virtual uint8_t* GetRLAlphaData();
    // The same encoding by black and non-black native colour.
    virtual uint8_t* GetRLAdditiveData(const NativeDisplay* display);
    virtual void PurgeBits();
    virtual void DeleteSWBuffers();
    virtual void Delete3DBuffers();
    virtual void DeleteExtraBuffers();
    // Returns the image to its chosen storage after the display was rebuilt.
    virtual void ReInit();
    virtual void BitsChanged();
    // Recomputes the transparency flags after a change, unless they were forced.
    virtual void CommitBits();
    virtual void DeleteNativeData();
    virtual void Clear();
    virtual void SetBits(const uint32_t* bits, int width, int height, bool commitBits = true);
    virtual void Create(int width, int height);
    // The 32-bit pixels, rebuilt from whichever form holds the picture; a
    // palettized image stops being palettized.
    virtual uint32_t* GetBits();
    virtual void SetImageMode(bool hasTransparency, bool hasTranslucency);
    virtual void SetVolatile(bool isVolatile);
    // Exact palettizing: fails, keeping the 32-bit pixels, beyond 256 colours.
    virtual bool Palletize();

    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void ClearRect(const TRect<int>& rect) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int drawMode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                    int drawMode) override;
    void FillScanLinesWithCoverage(const Span* spans, int count, const Color& color, int drawMode,
                                   const unsigned char* coverage, int coverageX, int coverageY,
                                   int coverageRowLength, int coverageRows) override;
    void Blt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
              const Color& color, int drawMode) override;
    void BltRotated(Image* image, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    void StretchBlt(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Image* image, float x, float y, const QuibMatrix3& matrix, const TRect<int>& clipRect,
                   const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles,
                         const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                         bool blend) override;
    void BltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color,
                   int drawMode) override;

    void NormalBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color);
    void AdditiveBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color);
    // The same blits flipped left to right: the source rectangle's right
    // column lands at x.
    void NormalBltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color);
    void AdditiveBltMirror(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color);
    void NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    void AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    void NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);

    bool StretchBltClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect, const TRect<int>& destRect,
                              TRect<double>& srcRectOut, TRect<int>& destRectOut);
    void FastStretchBlt(Image* image, const TRect<int>& destRect, const TRect<double>& srcRect, const Color& color,
                        int drawMode);
    void SlowStretchBlt(Image* image, const TRect<int>& destRect, const TRect<double>& srcRect, const Color& color,
                        int drawMode);
    // The slow stretch's filter: this image's part srcRect resampled to
    // width x height pixels, from the kept copy when it matches, else built
    // (and kept when small, or left in unkept). Empty when the part holds no
    // whole pixel of the image.
    const std::vector<uint32_t>& FilteredCopy(const TRect<double>& srcRect, int width, int height,
                                              std::vector<uint32_t>& unkept);
    bool BltRotatedClipHelper(float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect, double rot,
                              TRect<double>& destRect, float rotCenterX, float rotCenterY);
    // The matrix and triangle blits' work through the software triangle
    // rasteriser, into the given 32-bit pixels.
    void BltMatrixHelper(MemoryImage* texture, float x, float y, const QuibMatrix3& matrix,
                         const TRect<int>& clipRect, const Color& color, int drawMode, const TRect<int>& srcRect,
                         bool blend, void* bits, int pitch, int pixelFormat);
    void BltTrianglesTexHelper(MemoryImage* texture, const TriVertex (*vertices)[3], int numTriangles,
                               const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                               bool blend, void* bits, int pitch, int pixelFormat);

protected:
    // Width x height, or 0 for a degenerate size.
    size_t PixelCount() const;
    // The drawable part of the image, for clipping what callers hand in.
    TRect<int> Bounds() const { return TRect<int>(0, 0, mWidth, mHeight); }

private:
    void AllocateBits();
    template <bool Mirror>
    void CopyBlt(Image* image, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode);
    // Horizontal and vertical lines are fills with the line's colour and
    // draw mode; false for any other line.
    bool FillStraightLine(double startX, double startY, double endX, double endY, const Color& color,
                          int drawMode);
    // 0x888 when the image was forced to be fully opaque, else 0x8888.
    int RasterPixelFormat() const;
    // Frees the palettized pair and a native table that was built from it.
    void DeletePalette();
    // True when the native form holds one word per colour-table entry.
    bool mNativeFromTable = false;
};

} // namespace Quib
