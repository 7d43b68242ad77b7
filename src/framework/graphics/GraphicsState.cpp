/*
 * Builds a state whose clip starts as the whole destination, using the shared 0 x 0 image when no
 * destination is given.
 */
#include "framework/graphics/GraphicsState.h"

#include "framework/graphics/GraphicsHost.h"

namespace Quib {

Image GraphicsState::mStaticImage;

GraphicsState::GraphicsState(Image* destination)
    : mDestination(destination ? destination : &mStaticImage),
      mClip(0, 0, mDestination->mWidth, mDestination->mHeight),
      mIs3D(destination != nullptr && GetGraphicsHost()->DrawsToRenderer(destination)) {}

} // namespace Quib
