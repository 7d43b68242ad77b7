#pragma once
// One story text of a stage and the stage whose character speaks it.
#include <cstdint>
#include <string>

namespace Quib {

struct StoryData {
    std::string mText;
    // -1: the story's own stage.
    int32_t mStage = -1;
};

} // namespace Quib
