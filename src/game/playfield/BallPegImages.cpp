/*
 * Storage for the peg image table; every entry starts null.
 */
#include "game/playfield/BallPegImages.h"

namespace Quib {

BlendedImage* gBallPegImage[kNumBallPegImages] = {};

} // namespace Quib
