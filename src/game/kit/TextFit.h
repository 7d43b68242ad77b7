#pragma once

#include <string>

namespace Quib {

class Font;

// The mark a text cut short ends in.
inline constexpr const char* kCutMark = "...";

// Drops whole characters from the end of text (a UTF-8 character's trailing
// bytes with it), and any spaces left at the end, until the rest followed by
// the dots satisfies fits; text that fits as it is comes back whole. A text
// with no room even for the dots comes back empty.
template <typename Fits>
std::string CutToFit(const std::string& text, const Fits& fits)
{
    if (fits(text))
        return text;
    std::string cut = text;
    while (!cut.empty() && !fits(cut + kCutMark)) {
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty())
            cut.pop_back();
    }
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    if (cut.empty() && !fits(std::string(kCutMark)))
        return std::string();
    return cut + kCutMark;
}

// The text as wide as room at most in font, cut short with dots if need be.
// Without a font the text comes back whole.
std::string CutToWidth(Font* font, const std::string& text, int room);

} // namespace Quib
