#pragma once
// One line of a high-score table.
#include <cstdint>
#include <string>

namespace Quib {

class DataSync;

class HighScoreEntry {
public:
    // The name and the score; the new mark is never stored.
    void SyncState(DataSync& sync);

    std::string mName;
    int32_t mScore = 0;
    // Set on the entry that the latest accepted submission to its table added.
    bool mNew = false;
};

} // namespace Quib
