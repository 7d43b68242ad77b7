#pragma once
// The constants of the pack file format, shared by the reader and the writer
// so that the two cannot drift apart.
//
// Every stored byte is the plain byte XOR kKey. kSkipValue and kLineEndValue
// are compared against stored bytes: they are the stored forms of CR and LF,
// so that text read with p_fgetc or FGetS from a pack comes out with bare LF
// line ends whatever the file used. Binary data must be read with p_fread,
// which drops nothing.
#include <cstdint>

namespace PakFormat {

constexpr uint32_t kMagic = 0xBAC04AC0u;
constexpr uint32_t kVersion = 0;
constexpr uint8_t kKey = 0x6B;
constexpr uint8_t kSkipValue = uint8_t('\r' ^ kKey);
constexpr uint8_t kLineEndValue = uint8_t('\n' ^ kKey);

// Flags byte of a directory entry: this bit ends the directory.
constexpr uint8_t kEndOfDirectory = 0x80;
constexpr uint32_t kMaxNameLength = 255;
// Record sizes are signed 32-bit, so no entry may reach 2^31 bytes.
constexpr uint64_t kMaxEntrySize = 0x7FFFFFFFu;

// Plain bytes of the fixed part of a header and of one directory entry
// (after its flags, name length and name).
constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kEntryTailSize = 12;

} // namespace PakFormat
