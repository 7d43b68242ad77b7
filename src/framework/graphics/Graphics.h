#pragma once
// The drawing context through which all framework and game code draws. It
// applies its state (translation, clip, colour, draw mode, flags) to each call
// and forwards it to a drawing operation of its destination image; it never
// touches pixels itself.
//
// Integer coordinates get the float translation added and are truncated
// toward zero, stopping at the ends of the int range; float coordinates are
// passed on as float sums. Images are drawn
// in the image tint: the colour when colorize-images is on, else white.
#include <string>
#include <vector>

#include "core/Saturate.h"
#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/QuibMatrix.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/TriVertex.h"

namespace Quib {

class Graphics : public GraphicsState {
public:
    // A null destination gives a context that only measures text.
    explicit Graphics(Image* destination = nullptr);
    // Same state, empty state stack: clip the copy to draw a clipped part.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A heap copy of this context, owned by the caller.
    Graphics* Create() const;

    void PushState();
    // Does nothing when nothing was pushed.
    void PopState();

    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetDrawMode(int drawMode) { mDrawMode = drawMode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorizeImages) { mColorizeImages = colorizeImages; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fastStretch) { mFastStretch = fastStretch; }
    void SetLinearBlend(bool linearBlend) { mLinearBlend = linearBlend; }

    void Translate(int dx, int dy);
    // Replaces the clip, kept inside the destination.
    void SetClipRect(int x, int y, int width, int height);
    void SetClipRect(const TRect<int>& rect);
    // Intersects the clip; it can only shrink.
    void ClipRect(int x, int y, int width, int height);
    void ClipRect(const TRect<int>& rect);
    void ClearClipRect();

    void FillRect(int x, int y, int width, int height);
    void FillRect(const TRect<int>& rect);
    // An outline of (width + 1) x (height + 1) pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const TRect<int>& rect);
    void DrawLine(int startX, int startY, int endX, int endY);
    // Fills the pixels whose centres lie inside the polygon, in context coordinates.
    void PolyFill(const TPoint<int>* points, int count, bool convex = false);

    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const TRect<int>& srcRect);
    void DrawImage(Image* image, int x, int y, int width, int height);
    void DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const TRect<int>& srcRect);
    void DrawImageMirror(Image* image, int x, int y, bool mirror = true);
    void DrawImageMirror(Image* image, int x, int y, const TRect<int>& srcRect, bool mirror = true);
    void DrawImageMirror(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, bool mirror = true);
    // (rotCenterX, rotCenterY) is relative to the drawn rectangle's top-left; angles in radians.
    void DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                           const TRect<int>* srcRect = nullptr);
    void DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                          const TRect<int>* srcRect = nullptr);
    // Turned about the centre of the drawn rectangle.
    void DrawImageRotatedF(Image* image, float x, float y, double rot, const TRect<int>* srcRect = nullptr);
    void DrawImageRotated(Image* image, int x, int y, double rot, const TRect<int>* srcRect = nullptr);
    void DrawImageMatrix(Image* image, const QuibMatrix3& matrix, float x, float y);
    void DrawImageMatrix(Image* image, const QuibMatrix3& matrix, const TRect<int>& srcRect, float x, float y);
    // The image (or srcRect) centred at (x, y) under the transform, on whole pixels.
    void DrawImageTransform(Image* image, const Transform& transform, float x, float y);
    void DrawImageTransform(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                            float y);
    // The same with sub-pixel placement.
    void DrawImageTransformF(Image* image, const Transform& transform, float x, float y);
    void DrawImageTransformF(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                             float y);
    // Vertices are untranslated; the destination adds the translation.
    void DrawTriangleTex(Image* texture, const TriVertex& v1, const TriVertex& v2, const TriVertex& v3);
    void DrawTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int numTriangles);
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int celCol, int celRow);
    void DrawImageCel(Image* image, const TRect<int>& destRect, int cel);
    void DrawImageCel(Image* image, const TRect<int>& destRect, int celCol, int celRow);
    // A nine-part box: corners as they are, edges and centre tiled, never stretched.
    void DrawImageBox(const TRect<int>& destRect, Image* componentImage);
    void DrawImageBox(const TRect<int>& srcRect, const TRect<int>& destRect, Image* componentImage);

    // Text (GraphicsText.cpp). y is the baseline. Colour tags ("^RRGGBB^",
    // "^oldclr^", "^^" for a caret) are read only by the Write operations and
    // only while mWriteColoredString is set. Measuring needs a font.
    void DrawString(const std::string& text, int x, int y);
    int StringWidth(const std::string& text);
    // Draws (or only measures) [offset, offset + length) justified in width
    // (-1 left, 0 centre, 1 right); returns its width. length < 0: to the end;
    // oldColor -1: the colour at the call.
    int WriteString(const std::string& text, int x, int y, int width = -1, int justification = -1,
                    bool drawString = true, int offset = 0, int length = -1, int oldColor = -1);
    int DrawStringColor(const std::string& text, int x, int y, int oldColor = -1);
    // Returns the height used. lineSpacing -1: the font's; maxChars < 0: all
    // characters are drawn, else only the first maxChars while the layout
    // goes on. The context's colour is the same afterwards.
    int WriteWordWrapped(const TRect<int>& rect, const std::string& text, int lineSpacing = -1,
                         int justification = -1, int* maxWidth = nullptr, int maxChars = -1,
                         int* lastWidth = nullptr, Color* lastColor = nullptr);
    int GetWordWrappedHeight(int width, const std::string& text, int lineSpacing = -1, int* maxWidth = nullptr);

private:
    int TransX(int x) const { return SaturateToInt32(double(float(x) + mTranslateX)); }
    int TransY(int y) const { return SaturateToInt32(double(float(y) + mTranslateY)); }
    const Color& ImageTint() const { return mColorizeImages ? mColor : Color::White; }
    void DrawImageTransformHelper(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                  float y, bool subPixel);
    bool CelRect(const Image* image, int celCol, int celRow, TRect<int>& celRect) const;

    std::vector<GraphicsState> mStateStack;
};

} // namespace Quib
