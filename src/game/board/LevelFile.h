#pragma once
// The level file: a version, the record variant byte and the counted list of
// play-field objects, each framed with its class id at its first appearance.
// The game only reads levels; the content tool writes them through the same
// records, so the two cannot drift apart.
//
// A list that names no object, or names one object twice, is damaged data:
// the board would add a null object, or one object twice to its list and to
// its collision manager. An entry that refers to an object first stored
// inside another record (a hole's exit) is an object's only entry and fine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/playfield/RecordSync.h"

namespace Quib {

class LevelFile {
public:
    // What this build writes, and the newest version it reads.
    static constexpr uint32_t kVersion = 82;
    // The record variant of files whose header byte is set.
    static constexpr int32_t kLevelSyncType = 1;
    static constexpr const char* kTooNewText = "Save game version is too new.";

    // Reads a whole file's bytes into objects, replacing them. Throws
    // DataReaderException for a version above kVersion (with kTooNewText),
    // damaged or truncated data, or a damaged object list; objects is then
    // left empty. The record variant is the header's for the length of the
    // read and the previous one afterwards.
    static void Read(const void* data, size_t length, PhysObjList& objects);

    // The file's bytes for the objects, in version kVersion and the level
    // variant. False (and bytes untouched) for a list with a null entry or
    // an object listed twice, or a record that cannot be written.
    static bool Write(PhysObjList& objects, std::vector<uint8_t>& bytes);
    // Write, then the bytes through the atomic writer: the file at path is
    // replaced only when everything succeeded.
    static bool WriteFile(const std::string& path, PhysObjList& objects);

    // Whether every entry names an object and no object is named twice.
    static bool IsSoundList(const PhysObjList& objects);
};

} // namespace Quib
