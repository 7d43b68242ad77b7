#pragma once
// File names the player types or sees ignore letter case ("replay3" and
// "Replay3" are one replay to them), while this file system keeps the two
// apart. Every step from such a name to a file goes through these, so that
// renaming, deleting, overwriting and opening find the file the player
// means, under its own name.
#include <string>

namespace Quib {

// The name of the entry of folder whose name equals name ignoring case: the
// exact name when it exists, else the first such entry in byte order; ""
// when there is none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
// folder + the entry FindFileNoCase finds, or folder + name when none does.
std::string GetPathNoCase(const std::string& folder, const std::string& name);
// A shell pattern that matches every letter in either case, for the
// find-file calls ("*.wobt" becomes "*.[wW][oO][bB][tT]").
std::string PatternNoCase(const std::string& pattern);

} // namespace Quib
