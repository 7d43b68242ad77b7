#pragma once
// characters/: the masters' board strips, masks, pupils and characters.cfg.

namespace Content {

class Output;

void MakeCharacters(Output& output);

} // namespace Content
