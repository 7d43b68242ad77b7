/*
 * Splits a memory image into a grid of OpenGL textures that fit the context's limits, uploads the
 * image's 32-bit pixels into them and draws from them. CreateTextureDimensions picks the piece
 * sizes through GetBestTextureDimensions and lays the grid out row by row in mPieces, with
 * remainder pieces down the right column and along the bottom row. CreateTextures makes a texture
 * name for each piece and fills it through UploadPiece. The drawing calls map image positions onto
 * pieces through GetTexture, or map 0..1 coordinates through mMaxU and mMaxV. CheckCreateTextures
 * or CreateTextures has to run before Blt or BltTransformed, which index mPieces without checking
 * that it is filled.
 */
#include "framework/graphics/TextureData.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/PolyClip.h"
#include "framework/graphics/gfxRendererOGL.h"

namespace Quib {

int gMinTextureWidth = 64;
int gMinTextureHeight = 64;
int gMaxTextureWidth = 64;
int gMaxTextureHeight = 64;
int gMaxTextureAspectRatio = 1;
int gSupportedPixelFormats = PIXELFORMAT_A8R8G8B8;
uint32_t sClamp = GL_CLAMP_TO_EDGE;
bool gRectTexture = false;
uint32_t gTextureType = GL_TEXTURE_2D;

namespace {

constexpr int kGoodSizeCount = 1024;
constexpr int kTriangleBatch = 100;

// Returns the smallest power of two that is not below value; any value of 1 or less gives 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Built once, on first use. For each size i below 1024 it holds the piece size that cuts i so the
// last piece is under 64 pixels or a power of two. Tracing 300: the next power, 512, wastes 212
// texels, which is 65 or more, so d halves. 300 % 512 = 300 fits neither rule, but 300 % 256 = 44
// is under 64, so the entry is 256. A size within 64 of its next power keeps that power, so 200
// gives 256.
const std::array<int, kGoodSizeCount>& GoodTextureSizes() {
    static const std::array<int, kGoodSizeCount> table = [] {
        std::array<int, kGoodSizeCount> sizes{};
        for (int i = 0; i < kGoodSizeCount; ++i) {
            int ceiling = NextPowerOfTwo(i);
            int d = ceiling;
            if (ceiling - i >= 65) {
                // The halving ends at d = 1 at the latest, since i % 1 is 0.
                while (!(i % d < 64 || IsPowerOfTwo(i % d)))
                    d /= 2;
            }
            sizes[size_t(i)] = d;
        }
        return sizes;
    }();
    return table;
}

// Integer ceiling of value / divisor for a positive divisor; for example, CeilDiv(300, 256) = 2.
int CeilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// Texture coordinates for the target in use: texels for rectangle textures,
// fractions of the piece otherwise.
float TexCoord(float texels, int pieceSize) {
    // Example: texel 44 on a 64-wide piece gives 44 for a rectangle texture and 0.6875 otherwise.
    return gRectTexture ? texels : texels / float(pieceSize);
}

void SetColor(uint32_t color) {
    glColor4ub(GLubyte(color >> 24), GLubyte(color >> 16), GLubyte(color >> 8), GLubyte(color));
}

// A vertex colour of a triangle is 0xAARRGGBB, as the software rasteriser reads it.
uint32_t PackedVertexColor(uint32_t argb) {
    // Moves the top byte to the bottom, so 0xAARRGGBB becomes 0xRRGGBBAA, the order SetColor
    // reads; for example, 0x80FF0000 becomes 0xFF000080.
    return argb << 8 | argb >> 24;
}

} // namespace

int GoodTextureSize(int size) {
    // Outside the table's range the plain next power of two is used, and negative sizes count as
    // 1.
    if (size < 0 || size >= kGoodSizeCount)
        return NextPowerOfTwo(std::max(size, 1));
    return GoodTextureSizes()[size_t(size)];
}

void GetBestTextureDimensions(int& width, int& height, bool edge, bool powerOfTwo, int textureFlags) {
    // Small-piece images always get 64 x 64 and return before the limits below are applied.
    if (textureFlags & TEXTUREFLAG_SMALL_PIECES) {
        width = 64;
        height = 64;
        return;
    }
    int tw;
    int th;
    // Rectangle textures take the side as it is, capped only at the maximum.
    if (!powerOfTwo) {
        tw = std::min(width, gMaxTextureWidth);
        th = std::min(height, gMaxTextureHeight);
    } else if (edge || (textureFlags & TEXTUREFLAG_FEW_SUBDIVISIONS)) {
        tw = width >= gMaxTextureWidth ? gMaxTextureWidth : NextPowerOfTwo(width);
        th = height >= gMaxTextureHeight ? gMaxTextureHeight : NextPowerOfTwo(height);
    } else {
        tw = width >= gMaxTextureWidth ? gMaxTextureWidth : GoodTextureSize(width);
        th = height >= gMaxTextureHeight ? gMaxTextureHeight : GoodTextureSize(height);
    }
    tw = std::max(tw, gMinTextureWidth);
    th = std::max(th, gMinTextureHeight);
    // The ratio is 64-bit so that ratio * side cannot overflow int. Each loop doubles the shorter
    // side until the longer side is at most ratio times the shorter; for example, with ratio 2,
    // 512 x 64 grows to 512 x 256.
    int64_t ratio = gMaxTextureAspectRatio;
    while (tw > ratio * th)
        th *= 2;
    while (th > ratio * tw)
        tw *= 2;
    // When square pieces would still cut the image, one square of the larger power of two replaces
    // them if it has the same area as the grid. Example with limits of at least 512: a 300 x 300
    // image gets 256 x 256 pieces in a 2 x 2 grid, 262144 texels in all. That equals 512 x 512, so
    // one 512 piece is chosen.
    if (gMaxTextureAspectRatio == 1 && tw < width) {
        int side = std::max(NextPowerOfTwo(width), NextPowerOfTwo(height));
        int64_t gridArea = int64_t(tw) * th * CeilDiv(width, tw) * CeilDiv(height, th);
        if (int64_t(side) * side == gridArea) {
            tw = side;
            th = side;
        }
    }
    width = tw;
    height = th;
}

TextureData::~TextureData() {
    ReleaseTextures();
}

// Deletes each texture name that was made, skipping 0, and empties the grid. mColumns and mRows
// keep their values until the next layout.
void TextureData::ReleaseTextures() {
    for (const TextureDataPiece& piece : mPieces) {
        if (piece.mTexture != 0) {
            GLuint name = piece.mTexture;
            glDeleteTextures(1, &name);
        }
    }
    mPieces.clear();
}

// Lays the grid out for the image's size without any GL call.
void TextureData::CreateTextureDimensions(MemoryImage* image) {
    const int w = image->mWidth;
    const int h = image->mHeight;
    const bool powerOfTwo = gTextureType != GL_TEXTURE_RECTANGLE_ARB;
    const int flags = image->mTextureFlags;
    mPieceWidth = w;
    mPieceHeight = h;
    GetBestTextureDimensions(mPieceWidth, mPieceHeight, false, powerOfTwo, flags);

    int rightWidth = mPieceWidth;
    int rightHeight = mPieceHeight;
    // A remainder column exists only when the width does not divide evenly; otherwise the right
    // column keeps the full piece width. For example, a 300-wide image on 256-wide pieces leaves
    // 44 columns, which the edge rule rounds to at least 64.
    if (w % mPieceWidth > 0) {
        rightWidth = w % mPieceWidth;
        GetBestTextureDimensions(rightWidth, rightHeight, true, powerOfTwo, flags);
    }
    int bottomWidth = mPieceWidth;
    int bottomHeight = mPieceHeight;
    if (h % mPieceHeight > 0) {
        bottomHeight = h % mPieceHeight;
        GetBestTextureDimensions(bottomWidth, bottomHeight, true, powerOfTwo, flags);
    }
    // The corner piece combines the right column's width with the bottom row's height.
    int cornerWidth = rightWidth;
    int cornerHeight = bottomHeight;
    GetBestTextureDimensions(cornerWidth, cornerHeight, true, powerOfTwo, flags);

    // An image with a zero side gives zero columns or rows and an empty grid.
    mColumns = CeilDiv(w, mPieceWidth);
    mRows = CeilDiv(h, mPieceHeight);
    // Every piece starts at the full size. The right column, then the bottom row, then the last
    // piece overwrite that, so the corner ends up holding both remainders. The index is column +
    // row * mColumns.
    mPieces.assign(size_t(mColumns) * size_t(mRows), TextureDataPiece{0, mPieceWidth, mPieceHeight});
    if (!mPieces.empty()) {
        for (int row = 0; row < mRows; ++row)
            mPieces[size_t(mColumns - 1 + row * mColumns)] = {0, rightWidth, rightHeight};
        for (int column = 0; column < mColumns; ++column)
            mPieces[size_t(column + (mRows - 1) * mColumns)] = {0, bottomWidth, bottomHeight};
        mPieces.back() = {0, cornerWidth, cornerHeight};
    }
    // The image's extent in piece units, for example 300 / 256 ≈ 1.17. A value above 1 means more
    // than one piece in that direction, which BltTriangles uses to choose its path.
    mMaxU = float(w) / float(mPieceWidth);
    mMaxV = float(h) / float(mPieceHeight);
}

void TextureData::CheckCreateTextures(MemoryImage* image) {
    // Skips the upload while a format exists and the size, change count and flags all match what
    // was last uploaded.
    if (mPixelFormat != PIXELFORMAT_NONE && image->mWidth == mWidth && image->mHeight == mHeight &&
        image->mBitsChangedCount == mUploadedChangeCount && image->mTextureFlags == mTextureFlags)
        return;
    CreateTextures(image);
}

void TextureData::CreateTextures(MemoryImage* image) {
    image->DeleteSWBuffers();
    image->CommitBits();

    // Opaque images drop to R5G6B5 when that format is supported and 32 bits is not forced.
    // Otherwise A4R4G4B4 is used when asked for and supported, or when 32 bits is unsupported.
    int format = PIXELFORMAT_A8R8G8B8;
    if (!image->mHasTransparency && !image->mHasTranslucency && (gSupportedPixelFormats & PIXELFORMAT_R5G6B5) &&
        !(image->mTextureFlags & TEXTUREFLAG_A8R8G8B8))
        format = PIXELFORMAT_R5G6B5;
    if (format == PIXELFORMAT_A8R8G8B8 &&
        (((image->mTextureFlags & TEXTUREFLAG_A4R4G4B4) && (gSupportedPixelFormats & PIXELFORMAT_A4R4G4B4)) ||
         !(gSupportedPixelFormats & PIXELFORMAT_A8R8G8B8)))
        format = PIXELFORMAT_A4R4G4B4;

    // The grid and its texture names are rebuilt only when the layout or format would differ. A
    // pixel change alone reuses the names and only re-uploads.
    if (image->mWidth != mWidth || image->mHeight != mHeight || format != mPixelFormat ||
        image->mTextureFlags != mTextureFlags || mPieces.empty()) {
        ReleaseTextures();
        mPixelFormat = format;
        mTextureFlags = image->mTextureFlags;
        CreateTextureDimensions(image);
        for (TextureDataPiece& piece : mPieces) {
            GLuint name = 0;
            glGenTextures(1, &name);
            piece.mTexture = name;
        }
    }

    const uint32_t* bits = image->GetBits();
    for (int row = 0; row < mRows; ++row) {
        for (int column = 0; column < mColumns; ++column) {
            const TextureDataPiece& piece = mPieces[size_t(column + row * mColumns)];
            // Only 32-bit pieces are filled here. Each piece covers the image from (column *
            // mPieceWidth, row * mPieceHeight).
            if (piece.mTexture != 0 && format == PIXELFORMAT_A8R8G8B8)
                UploadPiece(bits, image->mWidth, image->mHeight, column * mPieceWidth, row * mPieceHeight, piece);
        }
    }
    mWidth = image->mWidth;
    mHeight = image->mHeight;
    // Recording the change count makes later CheckCreateTextures calls skip until the pixels
    // change again.
    mUploadedChangeCount = image->mBitsChangedCount;
    mPixelFormat = format;
    LogOGLStatus("CreateTextures");
}

void TextureData::UploadPiece(const uint32_t* bits, int imageWidth, int imageHeight, int x, int y,
                              const TextureDataPiece& piece) {
    // The covered part is what of the image lies inside this piece. Remainder pieces are rounded
    // up, so they can overhang the image on the right or at the bottom.
    const int coveredWidth = std::min(imageWidth - x, piece.mWidth);
    const int coveredHeight = std::min(imageHeight - y, piece.mHeight);
    if (coveredWidth <= 0 || coveredHeight <= 0)
        return;

    std::unique_ptr<uint32_t[]> padded;
    const uint32_t* source = bits + size_t(y) * size_t(imageWidth) + size_t(x);
    // For a piece wholly inside the image, GL reads straight from the image, using its width as
    // the row stride.
    if (coveredWidth == piece.mWidth && coveredHeight == piece.mHeight) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, imageWidth);
    } else {
        // The repeated column and row make linear filtering at the image's
        // edge see the edge pixels rather than whatever lies beyond them.
        padded.reset(new (std::nothrow) uint32_t[size_t(piece.mWidth) * size_t(piece.mHeight)]);
        if (!padded)
            return;
        const size_t pitch = size_t(piece.mWidth);
        for (int row = 0; row < coveredHeight; ++row) {
            const uint32_t* from = source + size_t(row) * size_t(imageWidth);
            uint32_t* to = padded.get() + size_t(row) * pitch;
            std::copy(from, from + coveredWidth, to);
            // Example: with 44 covered columns in a 64-wide piece, columns 0..43 are copied and
            // column 44 repeats column 43.
            if (coveredWidth < piece.mWidth)
                to[coveredWidth] = from[coveredWidth - 1];
        }
        // The row under the covered area repeats the last covered row, including its repeated
        // column.
        if (coveredHeight < piece.mHeight) {
            const uint32_t* last = padded.get() + size_t(coveredHeight - 1) * pitch;
            int copyWidth = std::min(coveredWidth + 1, piece.mWidth);
            std::copy(last, last + copyWidth, padded.get() + size_t(coveredHeight) * pitch);
        }
        source = padded.get();
        // The padded rows are tightly packed, so the row length goes back to 0, which means rows
        // are the texture's width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    glBindTexture(gTextureType, piece.mTexture);
    // Wrap mode and linear filtering are set on each texture at every upload.
    glTexParameteri(gTextureType, GL_TEXTURE_WRAP_S, GLint(sClamp));
    glTexParameteri(gTextureType, GL_TEXTURE_WRAP_T, GLint(sClamp));
    glTexParameteri(gTextureType, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(gTextureType, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV reads each 32-bit pixel as 0xAARRGGBB, whatever the
    // byte order.
    glTexImage2D(gTextureType, 0, GL_RGBA8, piece.mWidth, piece.mHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 source);
    // Restores the default row length so later uploads read tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Precondition: (x, y) lies inside the grid, because the index is not checked. Trace with 256-wide
// pieces and a 64-wide right piece: x = 300 and width 100 give column 1 and l = 44. Then r =
// min(144, 64) = 64, so width becomes 20 and left/right are 0.6875 and 1 (44 and 64 for rectangle
// textures).
uint32_t TextureData::GetTexture(int x, int y, int& width, int& height, float& left, float& top, float& right,
                                 float& bottom) {
    const int column = x / mPieceWidth;
    const int row = y / mPieceHeight;
    const TextureDataPiece& piece = mPieces[size_t(column + row * mColumns)];
    const int l = x % mPieceWidth;
    const int t = y % mPieceHeight;
    const int r = std::min(l + width, piece.mWidth);
    const int b = std::min(t + height, piece.mHeight);
    width = r - l;
    height = b - t;
    left = TexCoord(float(l), piece.mWidth);
    top = TexCoord(float(t), piece.mHeight);
    right = TexCoord(float(r), piece.mWidth);
    bottom = TexCoord(float(b), piece.mHeight);
    return piece.mTexture;
}

namespace {

struct PieceCorner {
    float x;
    float y;
    float u;
    float v;
};

void StripVertex(const PieceCorner& corner) {
    glTexCoord2f(corner.u, corner.v);
    glVertex2f(corner.x, corner.y);
}

bool InsideClip(const PieceCorner& corner, const TRect<int>& clip) {
    return float(clip.mX) <= corner.x && corner.x < float(clip.mX + clip.mWidth) && float(clip.mY) <= corner.y &&
           corner.y < float(clip.mY + clip.mHeight);
}

} // namespace

// Walks srcRect piece by piece, left to right and then band by band, handing draw the destination
// corners and texture coordinates of each piece's part. The destination advances by the same pixel
// counts as the source, so drawing is 1:1 before any matrix is applied.
template <class Draw>
static void WalkPieces(TextureData& data, const TRect<int>& srcRect, float startX, float startY, Draw draw) {
    float dy = startY;
    for (int sy = srcRect.mY; sy < srcRect.mY + srcRect.mHeight;) {
        float dx = startX;
        int bandHeight = 0;
        for (int sx = srcRect.mX; sx < srcRect.mX + srcRect.mWidth;) {
            int w = srcRect.mX + srcRect.mWidth - sx;
            int h = srcRect.mY + srcRect.mHeight - sy;
            float left, top, right, bottom;
            uint32_t texture = data.GetTexture(sx, sy, w, h, left, top, right, bottom);
            // A piece that holds nothing of the remaining rectangle ends the whole walk.
            if (w <= 0 || h <= 0)
                return;
            // The texture is bound here, so draw only has to issue vertices.
            glBindTexture(gTextureType, texture);
            draw(PieceCorner{dx, dy, left, top}, PieceCorner{dx, dy + float(h), left, bottom},
                 PieceCorner{dx + float(w), dy, right, top}, PieceCorner{dx + float(w), dy + float(h), right, bottom});
            sx += w;
            dx += float(w);
            // Each band advances by the height of the last piece drawn in that row.
            bandHeight = h;
        }
        sy += bandHeight;
        dy += float(bandHeight);
    }
}

void TextureData::Blt(float x, float y, const TRect<int>& srcRect, uint32_t color) {
    // The colour is set before the empty check, so it stays current even when nothing is drawn.
    SetColor(color);
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0)
        return;
    WalkPieces(*this, srcRect, x, y,
               [](const PieceCorner& tl, const PieceCorner& bl, const PieceCorner& tr, const PieceCorner& br) {
                   // The strip order tl, bl, tr, br forms the quad's two triangles.
                   glBegin(GL_TRIANGLE_STRIP);
                   StripVertex(tl);
                   StripVertex(bl);
                   StripVertex(tr);
                   StripVertex(br);
                   glEnd();
               });
    LogOGLStatus("Blt");
}

void TextureData::BltTransformed(const QuibMatrix3& matrix, const TRect<int>& srcRect, uint32_t color,
                                 const TRect<int>* clipRect, float x, float y, bool center) {
    SetColor(color);
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0)
        return;
    // With center, the rectangle's middle sits at the matrix origin; for example, a 100-wide
    // rectangle starts at -50. The matrix then turns about the middle, and (x, y) places the
    // middle.
    float startX = center ? -float(srcRect.mWidth) / 2 : 0.0f;
    float startY = center ? -float(srcRect.mHeight) / 2 : 0.0f;
    // Passes a corner's position through the matrix and then shifts it by (x, y); its texture
    // coordinates stay unchanged.
    auto place = [&](PieceCorner c) {
        QuibVector2 p = matrix * QuibVector2(c.x, c.y);
        c.x = p.x + x;
        c.y = p.y + y;
        return c;
    };
    WalkPieces(*this, srcRect, startX, startY,
               [&](const PieceCorner& tl0, const PieceCorner& bl0, const PieceCorner& tr0, const PieceCorner& br0) {
                   PieceCorner tl = place(tl0), bl = place(bl0), tr = place(tr0), br = place(br0);
                   // With no clip rectangle, or with all four corners inside it (right and bottom
                   // edges exclusive), the quad is drawn directly, skipping the polygon clipper.
                   if (!clipRect || (InsideClip(tl, *clipRect) && InsideClip(bl, *clipRect) &&
                                     InsideClip(tr, *clipRect) && InsideClip(br, *clipRect))) {
                       glBegin(GL_TRIANGLE_STRIP);
                       StripVertex(tl);
                       StripVertex(bl);
                       StripVertex(tr);
                       StripVertex(br);
                       glEnd();
                       return;
                   }
                   VertexList list;
                   // The clipper gets the corners around the perimeter (tl, bl, br, tr), not in
                   // strip order.
                   for (const PieceCorner& c : {tl, bl, br, tr}) {
                       D3DTLVERTEX vertex;
                       vertex.x = c.x;
                       vertex.y = c.y;
                       vertex.u = c.u;
                       vertex.v = c.v;
                       vertex.color = color;
                       list.push_back(vertex);
                   }
                   DrawPolyClipped(clipRect, list);
               });
    LogOGLStatus("BltTransformed");
}

namespace {

// For rectangle textures the scales turn 0..1 coordinates into texels. Each vertex sets its own
// colour.
void ColoredVertex(const D3DTLVERTEX& vertex, float uScale, float vScale) {
    SetColor(vertex.color);
    glTexCoord2f(vertex.u * uScale, vertex.v * vScale);
    glVertex2f(vertex.x, vertex.y);
}

} // namespace

void TextureData::BltTriangles(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx,
                               float ty, const TRect<int>* clipRect) {
    if (mPieces.empty())
        return;
    // The image fits in mPieces[0] when its extent is at most 1 in both directions. That path
    // binds once and draws in batches.
    if (mMaxU <= 1 && mMaxV <= 1)
        BltTrianglesOnePiece(vertices, numTriangles, color, tx, ty, clipRect);
    else
        BltTrianglesPieces(vertices, numTriangles, color, tx, ty);
    LogOGLStatus("BltTriangles");
}

namespace {

// TriVertex u and v span the image as 0..1, and multiplying by maxU gives piece units; for
// example, u = 1 on a 300-wide image with 256-wide pieces becomes 1.17. A vertex colour of 0 takes
// the call's colour.
D3DTLVERTEX ToVertex(const TriVertex& in, uint32_t color, float tx, float ty, float maxU, float maxV) {
    D3DTLVERTEX vertex;
    vertex.x = tx + in.x;
    vertex.y = ty + in.y;
    vertex.color = in.color != 0 ? PackedVertexColor(in.color) : color;
    vertex.u = in.u * maxU;
    vertex.v = in.v * maxV;
    return vertex;
}

} // namespace

void TextureData::BltTrianglesOnePiece(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx,
                                       float ty, const TRect<int>* clipRect) {
    glBindTexture(gTextureType, mPieces[0].mTexture);
    // Here mMaxU and mMaxV are at most 1, so coordinates are already fractions of piece 0; only
    // rectangle textures need them in texels.
    const float uScale = gRectTexture ? float(mPieceWidth) : 1.0f;
    const float vScale = gRectTexture ? float(mPieceHeight) : 1.0f;
    VertexList batch;
    int batchTriangles = 0;
    // Draws the pending vertices in one glBegin/glEnd block, then empties the batch.
    auto flush = [&] {
        if (batch.size() > 0) {
            glBegin(GL_TRIANGLES);
            for (int i = 0; i < batch.size(); ++i)
                ColoredVertex(batch[i], uScale, vScale);
            glEnd();
        }
        batch.clear();
        batchTriangles = 0;
    };
    for (int i = 0; i < numTriangles; ++i) {
        VertexList triangle;
        for (int corner = 0; corner < 3; ++corner)
            triangle.push_back(ToVertex(vertices[i][corner], color, tx, ty, mMaxU, mMaxV));
        if (clipRect) {
            VertexList clipped;
            // The clipper's output is read in threes as a triangle list; a triangle wholly outside
            // the clip adds nothing.
            BuildClippedPrimitive(PRIMITIVE_TRIANGLELIST, *clipRect, triangle, clipped);
            for (int v = 0; v < clipped.size(); v += 3) {
                for (int corner = 0; corner < 3; ++corner)
                    batch.push_back(clipped[v + corner]);
                // Flushing every 100 triangles keeps one glBegin block to at most 300 vertices.
                if (++batchTriangles == kTriangleBatch)
                    flush();
            }
        } else {
            for (int corner = 0; corner < 3; ++corner)
                batch.push_back(triangle[corner]);
            if (++batchTriangles == kTriangleBatch)
                flush();
        }
    }
    // Draws the final, partly filled batch.
    flush();
}

void TextureData::BltTrianglesPieces(const TriVertex (*vertices)[3], int numTriangles, uint32_t color, float tx,
                                     float ty) {
    const TextureDataPiece& first = mPieces[0];
    // Each triangle is drawn once for every piece its bounds overlap, cut to that piece.
    for (int i = 0; i < numTriangles; ++i) {
        D3DTLVERTEX corners[3];
        float minU = 0, maxU = 0, minV = 0, maxV = 0;
        for (int c = 0; c < 3; ++c) {
            corners[c] = ToVertex(vertices[i][c], color, tx, ty, mMaxU, mMaxV);
            minU = c == 0 ? corners[c].u : std::min(minU, corners[c].u);
            maxU = c == 0 ? corners[c].u : std::max(maxU, corners[c].u);
            minV = c == 0 ? corners[c].v : std::min(minV, corners[c].v);
            maxV = c == 0 ? corners[c].v : std::max(maxV, corners[c].v);
        }
        // The triangle's bounds in piece units pick the overlapped columns and rows, clamped to
        // the grid; for example, u from 0.5 to 1.3 gives columns 0 and 1.
        const int firstColumn = std::max(int(std::floor(minU)), 0);
        const int lastColumn = std::min(int(std::ceil(maxU)), mColumns);
        const int firstRow = std::max(int(std::floor(minV)), 0);
        const int lastRow = std::min(int(std::ceil(maxV)), mRows);
        for (int row = firstRow; row < lastRow; ++row) {
            for (int column = firstColumn; column < lastColumn; ++column) {
                const TextureDataPiece& piece = mPieces[size_t(column + row * mColumns)];
                VertexList polygon;
                for (D3DTLVERTEX corner : corners) {
                    // Shifts the corner into piece-local units, where 0..1 spans one full-size
                    // piece.
                    corner.u -= float(column);
                    corner.v -= float(row);
                    // Pieces in the last row or column have their own size, so local coordinates
                    // are rescaled from full-piece units to that texture. For example, 0.17 in
                    // 256-wide units on a 64-wide edge piece becomes 0.17 * 256 / 64 ≈ 0.69.
                    if (row == mRows - 1)
                        corner.v *= float(first.mHeight) / float(piece.mHeight);
                    if (column == mColumns - 1)
                        corner.u *= float(first.mWidth) / float(piece.mWidth);
                    polygon.push_back(corner);
                }
                VertexList a, b;
                // Cuts the polygon at 0 and 1 in both u and v, keeping the part that falls on this
                // piece; the output alternates between a and b.
                LessClipper::ClipPoints(CLIP_U, 0, polygon, a);
                LessClipper::ClipPoints(CLIP_V, 0, a, b);
                a.clear();
                GreaterEqualClipper::ClipPoints(CLIP_U, 1, b, a);
                b.clear();
                GreaterEqualClipper::ClipPoints(CLIP_V, 1, a, b);
                // Fewer than three vertices left means the triangle has no area on this piece.
                if (b.size() <= 2)
                    continue;
                const float uScale = gRectTexture ? float(piece.mWidth) : 1.0f;
                const float vScale = gRectTexture ? float(piece.mHeight) : 1.0f;
                glBindTexture(gTextureType, piece.mTexture);
                // A fan draws the convex clipped polygon.
                glBegin(GL_TRIANGLE_FAN);
                for (int v = 0; v < b.size(); ++v)
                    ColoredVertex(b[v], uScale, vScale);
                glEnd();
            }
        }
    }
}

} // namespace Quib
