#pragma once
// The 36 bitmap fonts: glyph sheets rendered from DejaVu through FreeType,
// one sheet per layer (shadow, outline, face, shine), and a descriptor per
// font in the framework's descriptor language.
#include "Catalogue.h"

#include <vector>

namespace Content {

class Output;

std::vector<FontRecipe> MakeFonts(Output& output);
// What MakeFonts returns, without rendering anything.
std::vector<FontRecipe> FontRecipes();

} // namespace Content
