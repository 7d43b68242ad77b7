#pragma once
// The OpenGL form of one memory image: a grid of textures (pieces) whose
// sizes obey the texture limits of the current context, uploaded from the
// image's 32-bit pixels, re-uploaded when the pixels change, and drawn
// axis-aligned, through a matrix, or as textured triangles.
//
// The limits below are the drawing layer's (D3DInterface sets them once a
// context exists); they start at the values of a layer without a context.
#include <cstdint>
#include <vector>

#include "framework/graphics/QuibMatrix.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriVertex.h"

namespace Quib {

class MemoryImage;

extern int gMinTextureWidth;
extern int gMinTextureHeight;
extern int gMaxTextureWidth;
extern int gMaxTextureHeight;
extern int gMaxTextureAspectRatio; // longer side over shorter side of a piece
extern int gSupportedPixelFormats; // bit set of the pixel formats below
extern uint32_t sClamp;            // wrap mode of every texture
extern bool gRectTexture;          // rectangle textures: any size, coordinates in texels
extern uint32_t gTextureType;      // the texture target in use

// Pixel formats of a texture; only the 32-bit one is ever uploaded.
enum TexturePixelFormat { PIXELFORMAT_NONE = 0, PIXELFORMAT_A8R8G8B8 = 1, PIXELFORMAT_A4R4G4B4 = 2,
                          PIXELFORMAT_R5G6B5 = 4 };

// Texture hints an image carries in mTextureFlags.
enum TextureFlag { TEXTUREFLAG_FEW_SUBDIVISIONS = 1, TEXTUREFLAG_SMALL_PIECES = 2, TEXTUREFLAG_A4R4G4B4 = 4,
                   TEXTUREFLAG_A8R8G8B8 = 8 };

// The size of pieces that cut a side of `size` pixels so that the last piece
// is small or a power of two; size 0..1023.
int GoodTextureSize(int size);

// The piece size for an image (or a remainder) of width x height. edge asks
// for the smallest power of two that holds the whole remainder.
void GetBestTextureDimensions(int& width, int& height, bool edge, bool powerOfTwo, int textureFlags);

struct TextureDataPiece {
    uint32_t mTexture = 0; // 0: none
    int mWidth = 0;
    int mHeight = 0;
};

class TextureData {
public:
    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    ~TextureData();

    // Uploads when the image's size, pixels or texture hints changed.
    void CheckCreateTextures(MemoryImage* image);
    void CreateTextures(MemoryImage* image);
    // The grid for the image's size; no texture is made.
    void CreateTextureDimensions(MemoryImage* image);
    void ReleaseTextures();

    // The piece under image pixel (x, y); width and height shrink to what of
    // the asked rectangle that piece holds, and the texture coordinates of
    // that part come back in the last four arguments.
    uint32_t GetTexture(int x, int y, int& width, int& height, float& left, float& top, float& right,
                        float& bottom);

    // The drawing colour is packed red, green, blue, alpha from the top byte down.
    void Blt(float x, float y, const TRect<int>& srcRect, uint32_t color);
    void BltTransformed(const QuibMatrix3& matrix, const TRect<int>& srcRect, uint32_t color,
                        const TRect<int>* clipRect, float x, float y, bool center);
    void BltTriangles(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx, float ty,
                      const TRect<int>* clipRect);

    std::vector<TextureDataPiece> mPieces; // row by row
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 64;
    int mPieceHeight = 64;
    int32_t mUploadedChangeCount = 0;
    float mMaxU = 0; // the image's extent in piece units
    float mMaxV = 0;
    int mPixelFormat = PIXELFORMAT_NONE;
    int32_t mTextureFlags = 0;

private:
    // Writes the part of the image that the piece at (x, y) covers into its texture.
    void UploadPiece(const uint32_t* bits, int imageWidth, int imageHeight, int x, int y,
                     const TextureDataPiece& piece);
    void BltTrianglesOnePiece(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx,
                              float ty, const TRect<int>* clipRect);
    void BltTrianglesPieces(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx,
                            float ty);
};

} // namespace Quib
