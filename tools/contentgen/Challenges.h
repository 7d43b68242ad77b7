#pragma once
// The challenges: levels/trophy.cfg in pages of five, and the page a level
// pack brings, with level names from the level table and characters by the
// cast's names.
#include "LevelTable.h"

#include <functional>
#include <string>

namespace Content {

// The picture the challenges on random levels show instead of a level's.
inline constexpr const char* kRandomThumbnail = "random_level";

// Whether a level's file has been generated.
using LevelExists = std::function<bool(const std::string& level)>;

// Challenges on levels that do not exist yet are left out.
std::string ChallengesConfig(const LevelTableData::LevelTable& table, const LevelExists& exists);
// A Page group of challenges on the pack's levels; thumbnail names the
// picture shown instead of a level's.
std::string PackChallengePage(const LevelTableData::LevelTable& table, const std::string& pack,
                              const std::string& thumbnail, const LevelExists& exists);

} // namespace Content
