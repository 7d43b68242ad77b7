#pragma once
// Fixed games whose summary digests are recorded: the determinism tests
// (sanitizer build) and the board benchmarks (Release build) both play them
// and expect these values, so that every build plays the same games.
#include <cstdint>

#include "Harness.h"

namespace Harness {

// A generated adventure level without a stage dialog (the first stage's
// fourth).
constexpr const char* kReferenceLevel = "sandcastle";
constexpr Quib::GameMode kReferenceMode = Quib::GAMEMODE_ADVENTURE;
constexpr uint32_t kReferenceSeed = 1;
constexpr Script kReferenceScript = Script::NearestOrange;
constexpr uint64_t kReferenceDigest = 0x9e32aff0a162ad08;

// The demo game from a fixed seed: the computer plays one whole level it
// picked itself.
constexpr uint32_t kDemoSeed = 1;
constexpr uint64_t kDemoDigest = 0x5c329c65e3f2ffa8;

} // namespace Harness
