#include "Levels.h"

#include "LevelBuilder.h"
#include "LevelImages.h"
#include "Output.h"

#include <cstdint>
#include <string>

namespace Content {

namespace {

struct LevelEntry {
    const char* mName; // the file is levels/<name>.dat
    uint32_t mSeed;    // of the level's own generator
    void (*mDescribe)(Level& level);
};

const LevelEntry kLevels[] = {
    {"_base", 1, DescribeBaseLevel},
};

} // namespace

void MakeLevels(Output& output)
{
    for (const LevelEntry& entry : kLevels) {
        Level level(entry.mSeed);
        entry.mDescribe(level);
        output.WriteFile(std::string("levels/") + entry.mName + ".dat", level.Bytes());
    }
    WriteLevelImages(output);
}

} // namespace Content
