#pragma once
// Disk access of the pack layer. Pack lookups ignore case but the disk does
// not, and the game also runs from the loose data folder; resolving names
// without regard to case makes the two behave alike.
#include <cstdio>
#include <string>

// True for the modes that read only: "r", "rb" and "rt", in any case.
bool IsPakReadMode(const char* mode);

// The existing path whose components equal those of path ignoring ASCII
// case ('\\' counts as '/'); an exact match is preferred at every level and
// among several others the first by byte order wins. Empty when none exists.
std::string ResolvePathNoCase(const std::string& path);

// fopen_mac, and for the read modes a second try under the name resolved
// without regard to case when the name as given is missing.
FILE* OpenDiskFile(const std::string& name, const char* mode);
