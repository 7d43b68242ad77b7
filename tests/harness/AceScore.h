#pragma once
// A level's ace score, measured: the computer at the demo game's skill plays
// the level alone from each of a few fixed seeds, and the ace score is the
// middle of its scores, rounded down to a thousand. A score most players
// reach only on a good game, and one a good game does reach.
#include <cstdint>
#include <string>
#include <vector>

namespace Harness {

// The seeds a level is measured with when the table keeps none for it.
inline constexpr const char* kAceSeedsName = "first_ten";
std::vector<uint32_t> DefaultAceSeeds();

struct AceMeasurement {
    std::string mLevel;
    std::vector<uint32_t> mSeeds;
    std::vector<int32_t> mScores; // one a seed, in the seeds' order
    // One line for each game that did not reach the level's end.
    std::vector<std::string> mProblems;

    // ProposeAce of the scores.
    int32_t Proposal() const;
};

// The median of the scores (the mean of the middle two of an even count),
// rounded down to a thousand; 0 for none.
int32_t ProposeAce(std::vector<int32_t> scores);

// Plays the level of the catalogue as the demo game from each seed.
AceMeasurement MeasureAce(const std::string& level, const std::vector<uint32_t>& seeds, int32_t maxUpdates = 200000);

} // namespace Harness
