#pragma once
// Builds pack files that PakInterface reads: main.pak and the level packs.
// The output depends only on the entries given: they are sorted by their
// directory key and all carry the same fixed file time.
#include "core/Win32Emulation.h"

#include <string>
#include <vector>

struct PakWriterEntry {
    std::string mName; // relative path with '/' separators
    std::string mData; // the plain bytes
};

// The file time of every written entry: 1 January 2000, 00:00 UTC.
constexpr FILETIME kPakWriterFileTime{0x256D4000u, 0x01BF53EBu};

// Writes the entries as a pack at path through an atomic file writer. False,
// with the reason in *error and any old file at path untouched, when a name
// is empty, longer than 255 bytes, not a plain relative path that finds its
// entry again (no leading separator, no '\\', no "//", no ".."), equal to
// another ignoring case, or when an entry holds 2^31 bytes or more, or the
// file cannot be written.
bool WritePakFile(const std::string& path, std::vector<PakWriterEntry> entries, std::string* error);

// Reads every regular file below folder as an entry named by its path
// relative to folder. False, with the reason in *error, when the folder or a
// file cannot be read.
bool CollectPakEntries(const std::string& folder, std::vector<PakWriterEntry>* entries, std::string* error);
