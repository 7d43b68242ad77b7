#pragma once
// One animation frame of a character: where it lies in its strip, the
// cut-out piece of the face around the eyes that is drawn over the pupils,
// the socket shape that bounds the pupils, and the eye centres.
#include <cstdint>

#include "framework/graphics/Point.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"

namespace Quib {

class Image;
class MemoryImage;

struct CharacterImage {
    // All three belong to the character manager's image cache. The socket
    // is a memory image: the pupils' walk reads its pixels.
    Image* mImage = nullptr;
    MemoryImage* mCutImage = nullptr;
    MemoryImage* mSocketImage = nullptr;
    TRect<int> mSrcRect;
    TRect<int> mCutRect;
    TRect<int> mSocketRect;
    // The eye window: the frame's not fully opaque mask pixels, in strip coordinates.
    TRect<int> mMaskRect;
    TPoint<int32_t> mCutOffset;
    TPoint<int32_t> mSocketOffset;
    // Frame coordinates; an eye whose x is negative does not exist.
    QuibVector2 mEye1;
    QuibVector2 mEye2;
    int32_t mCharOffX = 0;
    int32_t mCharOffY = 0;
};

} // namespace Quib
