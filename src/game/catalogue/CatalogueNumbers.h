#pragma once
// Numbers of the catalogue files that the catalogues go on to compute with:
// one outside what they can use is an error naming its key, like any other
// bad value, instead of reaching the arithmetic.
#include <cstdint>

namespace Quib {

class ConfigParser;
class StringParser;

// The next integer of values, the parser's value being read; below low it is
// the error "Number out of range for " + key + ": " + the number, and low is
// returned.
int32_t ReadIntAtLeast(ConfigParser& parser, StringParser& values, int32_t low);
// The next number of the value (defaultValue when there is none); infinity
// and NaN are the same error, and defaultValue is returned.
float ReadFiniteFloat(ConfigParser& parser, StringParser& values, float defaultValue);

} // namespace Quib
