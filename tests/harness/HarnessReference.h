#pragma once
// One fixed game whose summary digest is recorded: the determinism tests
// (sanitizer build) and the board benchmark (Release build) both play it
// and expect this value, so that every build plays the same game.
#include <cstdint>

#include "Harness.h"

namespace Harness {

// A generated adventure level without a stage dialog (the first stage's
// fourth).
constexpr const char* kReferenceLevel = "sandcastle";
constexpr Quib::GameMode kReferenceMode = Quib::GAMEMODE_ADVENTURE;
constexpr uint32_t kReferenceSeed = 1;
constexpr Script kReferenceScript = Script::NearestOrange;
constexpr uint64_t kReferenceDigest = 0x5cd69cd973f47d7c;

} // namespace Harness
