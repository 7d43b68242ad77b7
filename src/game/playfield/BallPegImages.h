#pragma once
// The quarter-pixel images of the pegs, made by the application once its
// resources have loaded and again when the colour-blind option changes:
// entries 0..7 are the eight cels of the ball-and-peg image, entry 8 the peg
// shadow. Null until made; the application owns them.
#include "game/playfield/BlendedImage.h"

namespace Quib {

constexpr int kNumBallPegImages = 9;
constexpr int kPegShadowImage = 8;

extern BlendedImage* gBallPegImage[kNumBallPegImages];

} // namespace Quib
