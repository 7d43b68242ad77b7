#pragma once
// The ten level songs: tracker modules whose six orders are the six
// intensities of a song, each looping on itself until the game moves on.
namespace Content {

class Output;

void MakeLevelSongs(Output& output);

} // namespace Content
