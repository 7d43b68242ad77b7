/*
 * Turns text and sampled heights into configuration-language values. Quoted refuses text it cannot
 * carry rather than escaping it, and CfgWord quotes only when needed. CurveString writes a fixed
 * header, then one digit per height with spacer runs between them that encode the even spacing.
 */
#include "CfgText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Content {

std::string Quoted(const std::string& text)
{
    if (text.find_first_of("\"\r\n") != std::string::npos)
        throw std::runtime_error("a configuration text cannot hold quotes or line breaks: " + text);
    return "\"" + text + "\"";
}

std::string CfgWord(const std::string& text)
{
    // An empty word is quoted too, since a bare empty word would vanish: "" becomes a pair of
    // quotes, and "Old Cairn" becomes "\"Old Cairn\"".
    return text.find_first_of(" ,") == std::string::npos && !text.empty() ? text : Quoted(text);
}

namespace {

// The curve digits run from '#' (0) to '~' (90), skipping the backslash.
char CurveDigit(int value)
{
    if (value < 0 || value > 90)
        throw std::runtime_error("curve digit out of range");
    const int code = value + 35;
    // 0 maps to '#' (35). Codes up to '[' (value 56) are used as they stand. From value 57 on, one
    // is added to step over the backslash (92), so 57 gives ']' and 90 gives '~'.
    return char(code <= '[' ? code : code + 1);
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

} // namespace

std::string CurveString(double outMin, double outMax, double increment, const std::vector<double>& heights)
{
    if (heights.size() < 2)
        throw std::runtime_error("a curve needs two points");
    // Version 1 without flags: a sampled table over the in range 0..1.
    std::string curve = "b#" + Number(outMin) + "," + Number(outMax) + "," + Number(increment) + ",1,";
    const double step = 1.0 / double(heights.size() - 1);
    // With four heights, step is 1/3, blanks is 3, and rest is lround((0.3333 - 0.3) / 0.1 * 90) =
    // 30, giving digit 'A'. The 1e-9 keeps step 0.5 at 5 blanks.
    const int blanks = int(std::floor(step * 10 + 1e-9));
    const int rest = int(std::lround((step - blanks * 0.1) / 0.1 * 90));
    for (size_t i = 0; i < heights.size(); ++i) {
        curve += CurveDigit(int(std::lround(std::clamp(heights[i], 0.0, 1.0) * 90)));
        if (i + 1 < heights.size())
            curve += std::string(size_t(blanks), ' ') + CurveDigit(rest);
    }
    return curve;
}

} // namespace Content
