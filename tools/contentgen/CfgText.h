#pragma once
// Writing values of the configuration language, and curve strings for the
// animated values the catalogues carry.
#include <string>
#include <vector>

namespace Content {

// A value in double quotes; throws for a text that holds a quote or a line
// break, which the file cannot carry.
std::string Quoted(const std::string& text);
// A name as a word: quoted when it holds a blank or a comma.
std::string CfgWord(const std::string& text);

// A data curve over the input 0..1 through the heights (0..1, evenly
// spaced), mapped to outMin..outMax and stepped by increment per update.
// Looping curves end where they start.
std::string CurveString(double outMin, double outMax, double increment, const std::vector<double>& heights);

} // namespace Content
