#pragma once
// In-place trimming of a set of characters, shared by the configuration and
// value-string readers.
#include <string>

namespace Quib {

void inlineLTrim(std::string& text, const char* characters = " \t\r\n");
void inlineRTrim(std::string& text, const char* characters = " \t\r\n");
void inlineTrim(std::string& text, const char* characters = " \t\r\n");

} // namespace Quib
