#pragma once
// The level screens' pictures of every generated level, shipped with the
// content so that a level not yet played shows its picture too. The game's
// own board draws them on the content just written, headless, at the moment
// of level set-up when it would draw them for the player.
#include "LevelTable.h"
#include "Output.h"

namespace Content {

// Writes levels/cached_thumbnails/NAME.png for every generated level of the
// adventure and levelpacks/cached_thumbnails/NAME.png for every one of a
// level pack. Needs the resource manifest, the images and the levels in the
// output folder, read through a fresh main.pak. Throws std::runtime_error
// when the game cannot start on the content or a level does not load.
void WriteLevelThumbnails(Output& output, const LevelTableData::LevelTable& table);

} // namespace Content
