/*
 * Measures each candidate cut by its pixel width in the font and passes it to CutToFit.
 */
#include "game/kit/TextFit.h"

#include "framework/graphics/Font.h"

namespace Quib {

std::string CutToWidth(Font* font, const std::string& text, int room)
{
    if (!font)
        return text;
    return CutToFit(text, [&](const std::string& candidate) { return font->StringWidth(candidate) <= room; });
}

} // namespace Quib
