#pragma once
// The drawing state of a context: destination, translation, clip, colour,
// font, draw mode and flags. Saved and restored whole by the context's stack.
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Font;

class GraphicsState {
public:
    // Destination of contexts that only measure text: 0 x 0, so everything is clipped away.
    static Image mStaticImage;

    Image* mDestination; // never null, not owned
    float mTranslateX = 0;
    float mTranslateY = 0;
    // A scale about an origin, read only by DrawImage with a source rectangle.
    float mScaleX = 1;
    float mScaleY = 1;
    float mScaleOriginX = 0;
    float mScaleOriginY = 0;
    TRect<int> mClip; // destination pixels, translation already applied
    Color mColor;
    Font* mFont = nullptr; // not owned
    int mDrawMode = DRAW_NORMAL;
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mWriteColoredString = true;
    bool mLinearBlend = false;
    // Whether the destination draws through the hardware renderer, taken once
    // at construction; game code reads it to choose how to draw some effects.
    bool mIs3D = false;

    explicit GraphicsState(Image* destination);
    GraphicsState(const GraphicsState&) = default;
    GraphicsState& operator=(const GraphicsState&) = default;
};

} // namespace Quib
