#pragma once
// The start of a saved game, the part that describes it without loading the
// whole board: the record's version and validity, where the game stands
// (level, score, balls, challenge) and, in a duel, the second player. The
// board writes these fields at the head of its state record.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quib {

class SavedGameHeader {
public:
    // The newest record this build reads, and the first with the second
    // player's part.
    static constexpr uint32_t kNewestVersion = 82;
    static constexpr uint32_t kTwoPlayersSince = 52;

    uint32_t mVersion = 0;
    bool mValid = false;
    int32_t mLevelIndex = 0; // within the challenge, from 0
    int32_t mInProgress = 0; // non-zero once a shot was fired
    int32_t mScore = 0;
    int32_t mBallsLeft = 0;
    int32_t mChallengeId = 0;
    std::string mLevelName;
    bool mTwoPlayers = false;
    int32_t mSecondScore = 0;
    std::string mFirstName;
    std::string mSecondName;

    // Reads the header from the start of the bytes. False for a record newer
    // than this build or marked invalid (the fields after those two are then
    // not read); throws DataReaderException when the bytes end early or a
    // score, the level index or the balls left is beyond what a game holds.
    bool Read(const uint8_t* data, size_t length);
};

} // namespace Quib
