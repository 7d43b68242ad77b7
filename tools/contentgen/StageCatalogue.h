#pragma once
// The catalogue files, named from the level table: levels/stages.cfg with
// the story, dialogs, keepsakes, tips, random exclusions and the credits;
// levels/trophy.cfg with the challenges; and each level pack's stage file,
// packed with its levels, backgrounds and pictures into
// levelpacks/<name>.pak.
#include "Challenges.h"
#include "LevelTable.h"

#include <string>

namespace Content {

class Output;

std::string StagesConfig(const LevelTableData::LevelTable& table);
// The stage file of a level pack, <pack>.cfg in the pack's root.
std::string PackConfig(const LevelTableData::LevelTable& table, const std::string& pack, const LevelExists& exists);

void MakeStageCatalogue(Output& output, const LevelTableData::LevelTable& table);
// Packs take their levels and backgrounds out of the loose folder: a pack's
// levels are found through the pack, as a downloaded one's would be. Level
// files not generated yet are left out of the pack.
void MakeLevelPacks(Output& output, const LevelTableData::LevelTable& table);

} // namespace Content
