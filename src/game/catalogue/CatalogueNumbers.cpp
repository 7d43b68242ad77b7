#include "game/catalogue/CatalogueNumbers.h"

#include <cmath>

#include "core/Common.h"
#include "orv/ConfigParser.h"

namespace Quib {

namespace {

void OutOfRange(ConfigParser& parser, const std::string& number)
{
    parser.Error("Number out of range for " + parser.GetKey() + ": " + number);
}

} // namespace

int32_t ReadIntAtLeast(ConfigParser& parser, StringParser& values, int32_t low)
{
    const int32_t value = values.ReadInt();
    if (value >= low)
        return value;
    // A parser that does not throw goes on with a number that is safe to use.
    OutOfRange(parser, StrFormat("%d", value));
    return low;
}

float ReadFiniteFloat(ConfigParser& parser, StringParser& values, float defaultValue)
{
    const float value = values.ReadFloat(defaultValue);
    if (std::isfinite(value))
        return value;
    OutOfRange(parser, StrFormat("%g", double(value)));
    return defaultValue;
}

} // namespace Quib
