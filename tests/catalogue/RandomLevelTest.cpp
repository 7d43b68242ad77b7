// The random level choice: bounds, exclusions, use stamps and the common generator.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "StageCatalogueSupport.h"
#include "core/MTRand.h"
#include "game/player/PlayerInfo.h"

using namespace Quib;
using CatalogueTest::Catalogues;

namespace {

// stages x levels, named s<stage>l<level>.
std::string Grid(int stages, int levels)
{
    // Each stage group lists its levels one per line as s<stage>l<level>, so Grid(2, 3) gives
    // s0l0..s0l2 in the first stage and s1l0..s1l2 in the second.
    std::string text;
    for (int s = 0; s < stages; ++s) {
        text += "Stage\n{\n";
        for (int l = 0; l < levels; ++l)
            text += "Level: s" + std::to_string(s) + "l" + std::to_string(l) + "\n";
        text += "}\n";
    }
    return text;
}

using Choice = std::pair<int, int>;

// GetRandomLevel writes its pick into the pair's members, so the returned pair is the new stage
// and level. When nothing qualifies it leaves them alone, and the incoming pair comes back
// unchanged.
Choice Choose(StageMgr& stages, int maxStage, int maxLevel, Choice from, bool exclusions, int minAge, bool retry)
{
    stages.GetRandomLevel(maxStage, maxLevel, from.first, from.second, exclusions, minAge, retry);
    return from;
}

TEST(RandomLevel, DrawsFromTheCommonGeneratorInWalkingOrder)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(Grid(3, 5)));
    // The first seeding only learns what the first draw will be. Reseeding makes GetRandomLevel
    // see that same draw.
    SRand(4357);
    const uint32_t r = Rand();
    SRand(4357);
    // Candidates: all 15 but the incoming (0, 0).
    const int index = int(r % 14) + 1;
    EXPECT_EQ(Choose(cat.mStages, 2, 4, {0, 0}, false, 0, true), Choice(index / 5, index % 5));
}

TEST(RandomLevel, StaysWithinBoundsAndNeverReturnsTheIncomingLevel)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(Grid(3, 5)));
    SRand(4357);
    std::set<Choice> seen;
    // Bounds of stage 0 and levels 0..2, with (0, 1) coming in, leave only (0, 0) and (0, 2). Two
    // hundred draws make it very unlikely that either one is never seen.
    for (int i = 0; i < 200; ++i)
        seen.insert(Choose(cat.mStages, 0, 2, {0, 1}, false, 0, true));
    EXPECT_EQ(seen, (std::set<Choice>{{0, 0}, {0, 2}}));
    // With no minimum age nothing is stamped.
    EXPECT_EQ(cat.mStages.mLastUseCount, 0);

    // The incoming level as the only eligible one: nothing, even after the retry.
    EXPECT_EQ(Choose(cat.mStages, 0, 0, {0, 0}, false, 10, true), Choice(0, 0));
    // A maximum stage of -1 leaves no stage at all, so (7, 7) is returned untouched even though it
    // is outside the catalogue.
    EXPECT_EQ(Choose(cat.mStages, -1, 4, {7, 7}, false, 0, true), Choice(7, 7));
}

TEST(RandomLevel, HonoursExclusionsOnlyWhenAsked)
{
    Catalogues cat;
    // The exclusions mark s0l0 and s0l2, so with them honoured only s0l1 is left. An incoming (-1,
    // -1) matches no level, so nothing is skipped as incoming.
    ASSERT_TRUE(cat.ReadStages(Grid(1, 3) + "ExcludeRandLevels: s0l0, s0l2\n"));
    SRand(4357);
    std::set<Choice> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(Choose(cat.mStages, 0, 4, {-1, -1}, true, 0, true));
    EXPECT_EQ(seen, (std::set<Choice>{{0, 1}}));
    // These draws add to the same set, and with exclusions ignored the two marked levels appear as
    // well.
    for (int i = 0; i < 50; ++i)
        seen.insert(Choose(cat.mStages, 0, 4, {-1, -1}, false, 0, true));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomLevel, MinimumAgeKeepsAChoiceOutForTenChoices)
{
    Catalogues cat;
    // Each pick is stamped, and with no retry a stamped level stays out until it is old enough.
    // Eleven picks from eleven levels must therefore all differ.
    ASSERT_TRUE(cat.ReadStages(Grid(1, 11)));
    SRand(4357);
    std::vector<Choice> order;
    std::set<Choice> distinct;
    for (int i = 0; i < 11; ++i) {
        order.push_back(Choose(cat.mStages, 0, 10, {-1, -1}, false, 10, false));
        distinct.insert(order.back());
    }
    EXPECT_EQ(distinct.size(), 11u);
    // The first choice is now of age 10 and the only one old enough.
    EXPECT_EQ(Choose(cat.mStages, 0, 10, {-1, -1}, false, 10, false), order[0]);
    // The use counter rises by one for each stamped pick, so twelve picks leave it at 12.
    EXPECT_EQ(cat.mStages.mLastUseCount, 12);
}

TEST(RandomLevel, RetryResetsTheStampsWhenNothingIsOldEnough)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(Grid(1, 2)));
    SRand(4357);
    // Two picks use up both levels, so the third finds none old enough and returns the incoming
    // pair.
    Choose(cat.mStages, 0, 1, {-1, -1}, false, 10, false);
    Choose(cat.mStages, 0, 1, {-1, -1}, false, 10, false);
    EXPECT_EQ(Choose(cat.mStages, 0, 1, {-1, -1}, false, 10, false), Choice(-1, -1));
    // With retry on, the stamps are reset and the draw is repeated. The counter then reads 1: it
    // is reset to 0, then the new pick is stamped.
    const Choice retried = Choose(cat.mStages, 0, 1, {-1, -1}, false, 10, true);
    EXPECT_NE(retried, Choice(-1, -1));
    EXPECT_EQ(cat.mStages.mLastUseCount, 1);

    // Every level goes back to kNeverUsed and the counter goes back to 0.
    cat.mStages.ResetLastUseTimes();
    for (int l = 0; l < 2; ++l)
        EXPECT_EQ(cat.mStages.GetStageInfo(0)->GetLevelInfo(l)->mLastUseTime, LevelInfo::kNeverUsed);
    EXPECT_EQ(cat.mStages.mLastUseCount, 0);
}

TEST(RandomLevel, PlayerFormsUseTheFurthestPosition)
{
    Catalogues cat;
    ASSERT_TRUE(cat.ReadStages(Grid(2, 5)));
    PlayerInfo player;
    // This form bounds the draw by the player's furthest stage and level. With 0 and 0 only s0l0
    // qualifies, and there is no incoming level to skip.
    player.mMaxStage = 0;
    player.mMaxLevel = 0;
    SRand(4357);
    LevelInfo* only = cat.mStages.GetRandomLevel(&player, false, 0);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->mFileName, "s0l0");
    player.mMaxStage = -1;
    // A furthest stage of -1 leaves nothing to draw, so the result is null.
    EXPECT_EQ(cat.mStages.GetRandomLevel(&player, false, 0), nullptr);
}

} // namespace
