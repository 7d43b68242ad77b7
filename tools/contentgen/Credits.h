#pragma once
// The credits: a script of pages for the credits screen, and the small
// pictures its pages show.
#include <string>
#include <vector>

namespace Content {

class Output;

// Every "Credit" value in order; each page starts with "newPage".
std::vector<std::string> CreditLines();
void WriteCreditPictures(Output& output);

} // namespace Content
