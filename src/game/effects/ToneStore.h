#pragma once
// A store of note lists, three of them and any number by name (names
// compared regardless of case). The game keeps one but fills nothing in.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/StringLessNoCase.h"
#include "game/effects/Tone.h"

namespace Quib {

class ToneStore {
public:
    std::array<std::vector<Tone>, 3> mTones;
    std::map<std::string, std::vector<Tone>, StringLessNoCase> mNamed;
};

} // namespace Quib
