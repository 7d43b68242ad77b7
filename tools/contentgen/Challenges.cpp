// Every challenge is meant to be fair: score goals sit at or below the
// level's ace estimate, style goals ask for a few ordinary style shots, and
// the harder rules come with extra balls or powers. Challenge ids are keys of
// player data and never change.
#include "Challenges.h"

#include "Cast.h"
#include "CfgText.h"

#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

using LevelTableData::LevelRow;
using LevelTableData::LevelTable;

// Writes pages of challenges. A challenge that names a level not generated
// yet is left out, and so is a page left empty, so that the game never reads
// a challenge it cannot play.
class PageWriter {
public:
    // The writer keeps references to the stream, the table and the callback, so all three must
    // outlive it; only the set name is copied.
    PageWriter(std::ostringstream& cfg, const LevelTable& table, const std::string& set, const LevelExists& exists)
        : mCfg(cfg), mTable(table), mSet(set), mExists(exists)
    {
    }

    void Page(const std::string& title, const std::string& desc, const std::string& smallDesc)
    {
        // Starting a page first closes the previous one, so its last trophy and its trophies are
        // written before this header replaces the stored one.
        Close();
        mPageHeader = "\nPage " + Quoted(title) + "\n{\n\tDesc: " + Quoted(desc) + "\n\tSmallDesc: " +
                      Quoted(smallDesc) + "\n";
        mInPage = 0;
    }
    void Trophy(const std::string& title, int id, const std::string& desc)
    {
        // mInPage counts Trophy calls, not trophies kept, so a sixth call throws even when earlier
        // trophies on the page will be dropped for missing levels.
        if (mInPage == 5)
            throw std::runtime_error("a challenge page holds five challenges");
        // Ending the previous trophy here means every Key or Levels call between two Trophy calls
        // belongs to the earlier trophy.
        EndTrophy();
        mTrophy << "\tTrophy " << Quoted(title) << "\n\t{\n";
        mTrophy << "\t\tId: " << id << "\n";
        mTrophy << "\t\tDesc: " << Quoted(desc) << "\n";
        mTrophyOpen = true;
        // Playable is reset for each trophy and only Levels can clear it, so a trophy whose levels
        // are given by Key (such as "rand" or "pick") is always kept.
        mPlayable = true;
        ++mInPage;
    }
    // The value is written as given; callers quote text themselves. A Key before the first Trophy
    // of a page lands in the buffer and is discarded by the next EndTrophy.
    void Key(const std::string& key, const std::string& value) { mTrophy << "\t\t" << key << ": " << value << "\n"; }
    // The file name of a level by its place in the table.
    std::string Level(int stage, int slot) const
    {
        // The first row whose set, stage and slot all match wins. A place missing from the table
        // throws rather than being skipped, unlike a level whose file is missing.
        for (const LevelRow& row : mTable.mLevels) {
            if (row.mSet == mSet && row.mStage == stage && row.mSlot == slot)
                return row.mFileName;
        }
        throw std::runtime_error("no level " + std::to_string(stage) + "-" + std::to_string(slot) + " in " + mSet);
    }
    // Looks the level up twice: first its file name by place, then its row by that name, whose ace
    // score becomes the goal.
    int Ace(int stage, int slot) const { return mTable.FindLevel(Level(stage, slot))->mAceScore; }
    void Levels(const std::vector<std::pair<int, int>>& places)
    {
        std::string list;
        // For {{1, 3}, {1, 4}, {1, 5}} the list is the three file names joined by ", ", and one
        // missing file clears mPlayable for the whole trophy.
        for (auto [stage, slot] : places) {
            const std::string level = Level(stage, slot);
            mPlayable = mPlayable && mExists(level);
            list += (list.empty() ? "" : ", ") + level;
        }
        Key("Levels", list);
    }
    void Close()
    {
        // The page is written only if at least one trophy survived; both buffers are then cleared,
        // so a second Close writes nothing.
        EndTrophy();
        if (!mPageTrophies.empty())
            mCfg << mPageHeader << mPageTrophies << "}\n";
        mPageTrophies.clear();
        mPageHeader.clear();
    }

private:
    void EndTrophy()
    {
        // A trophy is kept only if it was started and all of its listed levels exist; its text is
        // discarded either way.
        if (mTrophyOpen && mPlayable)
            mPageTrophies += mTrophy.str() + "\t}\n";
        // Emptying the buffer keeps the next trophy from inheriting this one's lines.
        mTrophy.str("");
        mTrophyOpen = false;
    }

    std::ostringstream& mCfg;
    const LevelTable& mTable;
    std::string mSet;
    const LevelExists& mExists;
    // The header is held back until Close so that a page with no kept trophies leaves no empty
    // group in the file.
    std::string mPageHeader;
    std::string mPageTrophies;
    std::ostringstream mTrophy;
    bool mTrophyOpen = false;
    bool mPlayable = true;
    int mInPage = 0;
};

std::string Name(int castId)
{
    return CfgWord(Cast(castId).mName);
}

// The values are the ids passed to Cast, so Name(kTumble) is the name of cast member 1.
enum CastId { kSedge = 0, kTumble = 1, kCairn = 2, kLumen = 3, kFlumm = 4, kGloaming = 5, kThistledown = 6,
              kGlint = 7, kCinderwick = 8, kDrift = 9, kSparrel = 10, kTidewell = 11 };

// Ids 1 to 5; each Trophy call is followed by its own keys until the next Trophy call.
void FirstPage(PageWriter& p)
{
    p.Page("Tidepool Trials", "Gentle trials for new masters of the tide.", "A first taste of the trials.");
    p.Trophy("Ace the Ripples", 1, "Beat the ace score of First Ripples.");
    p.Levels({{1, 1}});
    // The score goal is read from the table, so it equals the level's ace estimate rather than a
    // fixed number.
    p.Key("ScoreReq", std::to_string(p.Ace(1, 1)));
    p.Key("Characters", Name(kSedge));
    p.Key("InGameDesc", Quoted("Beat the ace score!"));
    p.Trophy("Clean Sweep", 2, "Clear every peg of Shell Spiral, with five extra balls.");
    p.Levels({{1, 2}});
    p.Key("ClearLevel", "true");
    p.Key("Balls", "15");
    p.Trophy("Three Tides", 3, "Score 150,000 over three levels in a row. Your score carries over.");
    p.Levels({{1, 3}, {1, 4}, {1, 5}});
    p.Key("ScoreReset", "false");
    p.Key("ScoreReq", "150000");
    p.Key("SmallDesc", Quoted("Three levels, one score."));
    // No Levels call, so the exists callback never sees this trophy and it is always written.
    p.Trophy("Lucky Dip", 4, "Clear a random level with a random master.");
    p.Key("Levels", "rand");
    p.Key("Characters", "Rand");
    p.Key("ThumbnailOverride", kRandomThumbnail);
    p.Trophy("Your Choice", 5, "Pick any level you have reached and clear it with four multiballs to spare.");
    p.Key("Levels", "pick");
    p.Key("Powerups", "Multiball=3");
}

void SecondPage(PageWriter& p)
{
    p.Page("Masters' Trials", "Each master sets a trial of their own.", "Trials set by the masters.");
    p.Trophy("Tumble's Duel", 6, "Beat Tumble in a duel on Harbour Wall.");
    p.Levels({{2, 1}});
    p.Key("Characters", Name(kSedge));
    p.Key("Opponents", Name(kTumble));
    p.Key("OpponentDifficulty", "1");
    p.Trophy("Spooky Mill", 7, "Clear the Waterwheel with Gloaming and eleven spooky balls.");
    p.Levels({{3, 2}});
    p.Key("Characters", Name(kGloaming));
    p.Key("Powerups", "SpookyBall=a");
    p.Trophy("Just You and the Lamp", 8, "Clear Beacon without any master and without green pegs.");
    p.Levels({{4, 5}});
    p.Key("Characters", "None");
    p.Key("NoGreens", "y");
    p.Key("Balls", "13");
    p.Trophy("Hat Trick", 9, "Score a hat trick on Blossom. Three magic hats and two triple scores help.");
    p.Levels({{5, 1}});
    p.Key("Powerups", "MagicHat=3, TripleScore=2, Guide");
    p.Key("StyleShots", "HatTrick");
    p.Trophy("Heavy Weather", 10, "Clear The Old Apple Tree under heavy gravity with a fast launcher.");
    p.Levels({{5, 2}});
    p.Key("GravityMod", "1.3");
    p.Key("ProjSpeedMod", "1.2");
    p.Key("Balls", "12");
}

void ThirdPage(PageWriter& p)
{
    p.Page("Style Trials", "Trials of skill and flair.", "Show some style.");
    p.Trophy("Long Shots", 11, "Make two long shots on Lamp Room.");
    p.Levels({{4, 1}});
    p.Key("StyleShots", "LongShot, longshot");
    p.Key("SmallDesc", Quoted("Two long shots."));
    p.Trophy("Stylish", 12, "Earn 50,000 style points on Keeper's Clock.");
    p.Levels({{4, 3}});
    p.Key("StyleScoreReq", "50000");
    p.Key("ScoreReset", "n");
    p.Trophy("Three Kinds", 13, "Make three different style shots on Foghorn.");
    p.Levels({{4, 2}});
    p.Key("UniqueStyleShotsReq", "3");
    p.Key("Powerups", "Flippers=2");
    p.Trophy("No Safety Net", 14, "Clear Beehive with the bucket covered and no free balls, but with fifteen balls.");
    p.Levels({{5, 4}});
    p.Key("NoFreeballs", "true");
    p.Key("FreeballCovered", "true");
    p.Key("Balls", "15");
    p.Trophy("Orange Rush", 15, "Only fifteen orange pegs on Smugglers' Door, but a shot that misses them all costs half your score.");
    p.Levels({{6, 1}});
    p.Key("NumOrange", "15");
    p.Key("ScorePenaltyForNoOrange", "-50");
}

void FourthPage(PageWriter& p)
{
    p.Page("Champions' Trials", "The longest trials, for true masters of the tide.", "For champions.");
    p.Trophy("Feather Touch", 16, "Clear First Ripples without reaching 30,000 points.");
    p.Levels({{1, 1}});
    p.Key("ScoreCeil", "30000");
    p.Key("InGameDesc", Quoted("Gently now: stay under 30,000!"));
    p.Trophy("Keep Going", 17, "Reach 60,000 on Rock Pools. Clearing the orange pegs does not end the level.");
    p.Levels({{1, 5}});
    p.Key("NoForceWin", "true");
    p.Key("NoEndOnWin", "true");
    p.Key("ScoreReq", "60000");
    // Levels come only from Key, so this trophy is kept whatever files exist.
    p.Trophy("Three Lives", 18, "Clear three random levels. You have three lives.");
    p.Key("Levels", "rand2, rand2, rand2");
    p.Key("Lives", "3");
    p.Key("ThumbnailOverride", kRandomThumbnail);
    p.Trophy("Grand Tour", 19,
             "Beat Sparrel and then Grandmother Tidewell across ten levels, with a random master of your own.");
    // Ten places across ten stages: any one missing from the table throws, and any one missing on
    // disk drops the trophy.
    p.Levels({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}});
    p.Key("Characters", "rand");
    p.Key("Opponents", Name(kSparrel) + ", " + Name(kTidewell));
    p.Key("OpponentDifficulty", "-1, 2");
    p.Trophy("Moonlit Duel", 20, "Beat Grandmother Tidewell at her best on Moonrise, with Drift at your side.");
    p.Levels({{12, 1}});
    p.Key("Characters", Name(kDrift));
    p.Key("Opponents", Name(kTidewell));
    p.Key("OpponentDifficulty", "2");
    // This level is looked up only through Level, so it must be in the table, but its file is not
    // passed to the exists callback.
    p.Key("BackgroundOverride", "levels/" + p.Level(12, 5));
}

} // namespace

// The four pages go out in order; the final Close is needed because each Page call flushes only
// the page before it, so without it the last page would be lost.
std::string ChallengesConfig(const LevelTable& table, const LevelExists& exists)
{
    std::ostringstream cfg;
    cfg << "// The challenges, in pages of five. Written by contentgen; challenge ids\n"
           "// are keys of player data and never change.\n";
    // Only rows of the adventure set match, so stage and slot numbers here refer to that set
    // alone.
    PageWriter p(cfg, table, LevelTableData::kAdventure, exists);
    FirstPage(p);
    SecondPage(p);
    ThirdPage(p);
    FourthPage(p);
    p.Close();
    return cfg.str();
}

// Ids start at 101, clear of the adventure's 1 to 20. If none of the three trophies has all its
// levels, Close writes nothing and the result is an empty string.
std::string PackChallengePage(const LevelTable& table, const std::string& pack, const std::string& thumbnail,
                              const LevelExists& exists)
{
    std::ostringstream cfg;
    PageWriter p(cfg, table, pack, exists);
    p.Page("Driftwood Trials", "Trials out among the Driftwood Isles.", "Trials of the isles.");
    p.Trophy("Island Hopping", 101, "Clear all five isles in a row, with a lighter launcher.");
    p.Levels({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
    p.Key("ProjSpeedMod", "0.9");
    p.Key("ThumbnailOverride", thumbnail);
    p.Trophy("Castaway's Duel", 102, "Beat Flumm on Castaway with Cinderwick's fire.");
    p.Levels({{1, 5}});
    p.Key("Characters", Name(kCinderwick));
    p.Key("Opponents", Name(kFlumm));
    p.Key("OpponentDifficulty", "1");
    p.Trophy("Bottle Shot", 103, "Score a wall shot on Message in a Bottle.");
    p.Levels({{1, 3}});
    p.Key("StyleShots", "WallShot");
    p.Key("Powerups", "Nudge=2");
    p.Close();
    return cfg.str();
}

} // namespace Content
