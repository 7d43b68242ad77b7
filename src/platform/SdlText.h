#pragma once
// The program's 8-bit text is Latin-1; SDL speaks UTF-8. These convert at
// that boundary only.
#include <string>

namespace Platform {

std::string Latin1ToUtf8(const std::string& text);
// Characters beyond Latin-1 have no 8-bit form: they become the
// replacement, or are dropped when it is 0. Malformed bytes are dropped.
std::string Utf8ToLatin1(const std::string& text, char replacement = '?');

} // namespace Platform
