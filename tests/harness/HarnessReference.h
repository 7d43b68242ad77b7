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
constexpr uint64_t kReferenceDigest = 0x1e9f63f3c43e7be8;

// The demo game from a fixed seed: the computer plays one whole level it
// picked itself.
constexpr uint32_t kDemoSeed = 1;
constexpr uint64_t kDemoDigest = 0x6bbc0cc7078ea6c2;

} // namespace Harness
