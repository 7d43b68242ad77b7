#pragma once
// The texts of the thirteen pages of "How to Play": pages 1 to 8 explain the
// game in four entries of one or two lines; pages 9 to 13 list the style
// shots, each with its name, its points and a line or two of description.
#include <array>
#include <cstdint>

namespace Quib {

struct HelpEntry {
    const char* mName;   // style-shot pages only
    const char* mPoints; // style-shot pages only
    const char* mLine1;
    const char* mLine2;  // empty for a one-line entry
};

struct HelpPage {
    const char* mTitle;
    const char* mSummary1;
    const char* mSummary2; // may be empty
    int32_t mIconColumn;   // column of the icon grid; -1 for the modes picture
    std::array<HelpEntry, 4> mEntries;
};

constexpr int32_t kHelpPageCount = 13;
constexpr int32_t kLastRulesPage = 8;

// Pages 1 to kHelpPageCount; any other number gives page 1.
const HelpPage& GetHelpPage(int32_t page);

} // namespace Quib
