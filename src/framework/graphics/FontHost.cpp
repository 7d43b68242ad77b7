/*
 * Copies a whole image by passing its full bounds to the rectangle overload.
 */
#include "framework/graphics/FontHost.h"

#include "framework/graphics/Image.h"

namespace Quib {

MemoryImage* FontHost::CopyImage(Image* image) {
    return CopyImage(image, TRect<int>(0, 0, image->mWidth, image->mHeight));
}

} // namespace Quib
