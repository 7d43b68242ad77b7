/*
 * Measures a level's ace score by playing it as the demo game with the nearest-orange script from
 * each seed and keeping the first player's score. The proposal is the median of those scores cut
 * to a multiple of kAceStep. Games that end other than by the demo restart are listed as problems,
 * but their scores still count.
 */
#include "AceScore.h"

#include <algorithm>

#include "Harness.h"

namespace Harness {

namespace {

constexpr int32_t kAceStep = 1000;
constexpr uint32_t kDefaultAceGames = 10;

} // namespace

std::vector<uint32_t> DefaultAceSeeds()
{
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= kDefaultAceGames; ++seed)
        seeds.push_back(seed);
    return seeds;
}

int32_t ProposeAce(std::vector<int32_t> scores)
{
    if (scores.empty())
        return 0;
    std::sort(scores.begin(), scores.end());
    const size_t middle = scores.size() / 2;
    // The sum is widened to 64 bits so that two large scores cannot overflow; for example, 3200
    // 4700 5100 9000 gives (4700+5100)/2 = 4900.
    const int64_t median = scores.size() % 2 ? scores[middle] : (int64_t(scores[middle - 1]) + scores[middle]) / 2;
    // Integer division truncates toward zero, so 4900 becomes 4000, while a negative median moves
    // up toward zero.
    return int32_t(median / kAceStep * kAceStep);
}

int32_t AceMeasurement::Proposal() const
{
    return ProposeAce(mScores);
}

AceMeasurement MeasureAce(const std::string& level, const std::vector<uint32_t>& seeds, int32_t maxUpdates)
{
    AceMeasurement measurement;
    measurement.mLevel = level;
    measurement.mSeeds = seeds;
    Options options;
    options.mMaxUpdates = maxUpdates;
    for (uint32_t seed : seeds) {
        const Summary summary = Play(level, Quib::GAMEMODE_DEMO, seed, Script::NearestOrange, options);
        measurement.mScores.push_back(summary.mScore[0]);
        if (summary.mEnding != Ending::DemoRestart)
            measurement.mProblems.push_back("seed " + std::to_string(seed) + ": " + EndingName(summary.mEnding) +
                                            " after " + std::to_string(summary.mUpdates) + " updates, " +
                                            std::to_string(summary.mShots.size()) + " shots");
    }
    return measurement;
}

} // namespace Harness
