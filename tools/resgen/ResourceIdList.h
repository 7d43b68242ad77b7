#pragma once
// The game's table of resources (src/game/res/ResourceIds.txt): one resource
// a line, "KIND NAME ID GROUP" separated by blanks, '#' starting a comment
// line, in manifest order. KIND is IMAGE, SOUND or FONT and starts the name.
#include <cstdint>
#include <string>
#include <vector>

namespace ResGen {

struct ResourceIdEntry {
    std::string mKind;
    std::string mName;
    int32_t mId = 0;
    std::string mGroup;
};

// The entries in file order. Throws std::runtime_error naming the file and
// line for a malformed line, an unknown kind, a name that does not start
// with its kind or is no identifier, a repeated name, or an id that does not
// exceed the one before it.
std::vector<ResourceIdEntry> ReadResourceIdList(const std::string& path);

} // namespace ResGen
