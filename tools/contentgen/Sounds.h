#pragma once
// The 95 sound effects, synthesised: mostly WAV, a few Ogg Vorbis and one AU.
#include "Catalogue.h"

#include <vector>

namespace Content {

class Output;

std::vector<SoundRecipe> MakeSounds(Output& output);
// What MakeSounds returns, without synthesising anything.
std::vector<SoundRecipe> SoundRecipes();

} // namespace Content
