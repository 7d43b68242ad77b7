/*
 * Gives the abstract image its default drawing behaviour. Most operations do nothing, and
 * PolyFill3D declines so that callers fill polygons themselves. Outlines and scan lines are built
 * from FillRect, so a subclass that overrides only FillRect gets both. Also works out cel
 * rectangles from the cel grid and copies the grid and animation from one image to another.
 */
#include "framework/graphics/Image.h"

namespace Quib {

Image::~Image() = default;

bool Image::PolyFill3D(const TPoint<int>*, int, const TRect<int>*, const Color&, int, int, int, bool) {
    return false;
}

void Image::FillRect(const TRect<int>&, const Color&, int) {}

// Four fills, with the side edges one shorter so corners are not filled twice. For (10, 20, 5, 3):
// top (10, 20, 6, 1), bottom (10, 23, 6, 1), left (10, 21, 1, 2), right (15, 21, 1, 2).
void Image::DrawRect(const TRect<int>& rect, const Color& color, int drawMode) {
    FillRect(TRect<int>(rect.mX, rect.mY, rect.mWidth + 1, 1), color, drawMode);
    FillRect(TRect<int>(rect.mX, rect.mY + rect.mHeight, rect.mWidth + 1, 1), color, drawMode);
    FillRect(TRect<int>(rect.mX, rect.mY + 1, 1, rect.mHeight - 1), color, drawMode);
    FillRect(TRect<int>(rect.mX + rect.mWidth, rect.mY + 1, 1, rect.mHeight - 1), color, drawMode);
}

void Image::ClearRect(const TRect<int>&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::DrawLineAA(double, double, double, double, const Color&, int) {}

void Image::FillScanLines(const Span* spans, int count, const Color& color, int drawMode) {
    // Each span becomes a one-pixel-high FillRect.
    for (int i = 0; i < count; ++i)
        FillRect(TRect<int>(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, drawMode);
}

void Image::FillScanLinesWithCoverage(const Span*, int, const Color&, int, const unsigned char*, int, int, int,
                                      int) {}

void Image::Blt(Image*, int, int, const TRect<int>&, const Color&, int) {}

void Image::BltF(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int) {}

void Image::BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int, double, float,
                       float) {}

void Image::StretchBlt(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int, bool) {}

void Image::BltMatrix(Image*, float, float, const QuibMatrix3&, const TRect<int>&, const Color&, int,
                      const TRect<int>&, bool) {}

void Image::BltTrianglesTex(Image*, const TriVertex (*)[3], int, const TRect<int>&, const Color&, int, float, float,
                            bool) {}

void Image::BltMirror(Image*, int, int, const TRect<int>&, const Color&, int) {}

void Image::StretchBltMirror(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int,
                             bool) {}

TRect<int> Image::GetCelRect(int cel) const {
    int celWidth = GetCelWidth();
    int celHeight = GetCelHeight();
    // Cel 7 with 3 columns is column 1, row 2. Cel sizes are truncated, so a width of 100 split
    // into 3 columns gives cels 33 wide.
    return TRect<int>(celWidth * (cel % mCelColumns), celHeight * (cel / mCelColumns), celWidth, celHeight);
}

TRect<int> Image::GetCelRect(int column, int row) const {
    int celWidth = GetCelWidth();
    int celHeight = GetCelHeight();
    return TRect<int>(column * celWidth, row * celHeight, celWidth, celHeight);
}

int Image::GetAnimCel(int time) const {
    // Without animation info every time maps to cel 0.
    return mAnimInfo ? mAnimInfo->GetCel(time) : 0;
}

void Image::CopyAttributes(const Image* from) {
    // Copying from itself would reset the animation before reading it.
    if (from == this)
        return;
    mCelColumns = from->mCelColumns;
    mCelRows = from->mCelRows;
    // The animation is deep-copied so each image owns its own; a source without one leaves none.
    mAnimInfo.reset();
    if (from->mAnimInfo)
        mAnimInfo = std::make_unique<AnimInfo>(*from->mAnimInfo);
}

} // namespace Quib
