#pragma once
// The music: six fixed tracks synthesised and encoded as Ogg Vorbis (loose
// files opened by path), and the ten level songs as tracker modules.
namespace Content {

class Output;

void MakeMusic(Output& output);

} // namespace Content
