// The challenge catalogue's reader: keys, lists, messages and lookups.
#include <gtest/gtest.h>

#include "StageCatalogueSupport.h"
#include "game/kit/BrambleCommon.h"

using namespace Quib;
using CatalogueTest::Catalogues;

namespace {

// One page with one challenge of id 1 carrying the given keys.
std::string OneTrophy(const std::string& keys)
{
    // Builds a page "Main" holding one challenge titled "First One" with Id 1, then appends the
    // given keys before the closing braces, so each key must end in its own newline; OneTrophy("")
    // gives a challenge with only an Id.
    return "Page Main\n{\nTrophy \"First One\"\n{\nId: 1\n" + keys + "}\n}\n";
}

// The expected counts show that names match without regard to case ("multiball=10") and that
// repeated entries add up: two bare "Multiball" entries give 4, twice the 2 that one gives.
TEST(TrophyMgr, PowerupCounts)
{
    struct Case {
        const char* mEntry;
        int mMultiball, mMagicHats, mTripleScores;
    };
    const Case cases[] = {
        {"Multiball", 2, 0, 0},        {"Multiball=3", 4, 0, 0},  {"multiball=10", 17, 0, 0},
        {"Multiball, Multiball", 4, 0, 0}, {"MagicHat=3", 0, 3, 0}, {"MagicHat", 0, 1, 0},
        {"TripleScore=a", 0, 0, 10},
    };
    // A fresh Catalogues for each case, so counts read for an earlier case cannot add to the next.
    for (const Case& c : cases) {
        Catalogues cat;
        cat.ReadTrophies(OneTrophy(std::string("Powerups: ") + c.mEntry + "\n"));
        TrophyInfo* trophy = cat.mTrophies.GetTrophyInfoById(1);
        // Stops the test at the first case that fails to read, and shows the popup that explains
        // why.
        ASSERT_NE(trophy, nullptr) << c.mEntry << ": " << cat.LastPopup();
        EXPECT_EQ(trophy->mPowerups[POWERUP_MULTIBALL], c.mMultiball) << c.mEntry;
        EXPECT_EQ(trophy->mMagicHats, c.mMagicHats) << c.mEntry;
        EXPECT_EQ(trophy->mTripleScores, c.mTripleScores) << c.mEntry;
    }
}

// Each case first reads a good one-challenge catalogue and then a faulty text; the faulty text
// must leave no challenges and no pages behind, not the earlier ones either.
TEST(TrophyMgr, ErrorsNameMessageFileAndLineAndEmptyTheCatalogue)
{
    struct Case {
        const char* mText;
        const char* mMessage;
    };
    const Case cases[] = {
        {"Page P\n{\nTrophy T\n{\nPowerups: magichat\n}\n}\n", "Powerup not found: magichat (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nPowerups: Multiball=zz\n}\n}\n",
         "Powerup not found: Multiball=zz (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nStyleShots: LongShot, Bogus\n}\n}\n",
         "Style Shot not found: Bogus (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nLevels: rand, missing\n}\n}\n", "Level file not found: missing (trophy.cfg:5)"},
        // Known to the file check, but not a plain name.
        {"Page P\n{\nTrophy T\n{\nLevels: ../known\n}\n}\n", "Level file not found: ../known (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nCharacters: Wren, Nobody\n}\n}\n", "Character not found: Nobody (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nOpponents: Ghost\n}\n}\n", "Character not found: Ghost (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nOpponents: Wren\nOpponentDifficulty: 1, 2\n}\n}\n",
         "OpponentDifficulty must have same number of entries as the number of opponents.  And be specified second. "
         "(trophy.cfg:6)"},
        {"Page P\n{\nTrophy T\n{\nBalls: 3\n}\n}\n", "Must specifty trophy id. (trophy.cfg:6)"},
        {"Page P\n{\nTrophy A\n{\nId: 7\n}\nTrophy B\n{\nId: 7\n}\n}\n", "Id already exists: 7 (trophy.cfg:10)"},
        {"Page P\n{\nTrophy T\n{\nClearLevel: maybe\n}\n}\n", "Expecting Boolean (trophy.cfg:5)"},
        // Factors the board multiplies by must be numbers.
        {"Page P\n{\nTrophy T\n{\nGravityMod: 1.0e99\n}\n}\n", "Number out of range for GravityMod: inf (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nProjSpeedMod: -9.9e50\n}\n}\n",
         "Number out of range for ProjSpeedMod: -inf (trophy.cfg:5)"},
        {"Page P\n{\nTrophy T\n{\nColour: red\n}\n}\n", "Unexpected Key - Colour (trophy.cfg:5)"},
        {"Page P\n{\nColour: red\n}\n", "Unexpected Key - Colour (trophy.cfg:3)"},
        {"Page P\n{\nLevel L\n{\n}\n}\n", "Unexpected Group - Level (trophy.cfg:4)"},
        {"Stage\n{\n}\n", "Unexpected Group - Stage (trophy.cfg:2)"},
        {"Desc: stray\n", "Unexpected stuff (trophy.cfg:1)"},
    };
    for (const Case& c : cases) {
        Catalogues cat;
        // Levels are looked up as "levels/<name>.dat", so this entry makes "../known" exist as a
        // file; the case then shows that the name itself is refused.
        cat.mHost.mFiles.insert("levels/../known.dat");
        // Seeds one challenge so that the zero count checked afterwards proves the error emptied a
        // catalogue that was full.
        cat.ReadTrophies(OneTrophy(""));
        ASSERT_EQ(cat.mTrophies.GetNumTrophies(false), 1);
        cat.ReadTrophies(c.mText);
        EXPECT_EQ(cat.LastPopup(), std::string("Trophy error: ") + c.mMessage) << c.mText;
        EXPECT_EQ(cat.mTrophies.GetNumTrophies(false), 0) << c.mText;
        EXPECT_EQ(cat.mTrophies.GetTrophyPage(0), nullptr) << c.mText;
    }
}

TEST(TrophyMgr, KeysAndLists)
{
    Catalogues cat;
    cat.mHost.mFiles = {"levels/gone.dat", "levels/meadow.dat", "levelpacks/bonus.dat"};
    // The second Levels line replaces the first, so "gone" is dropped. "rand", "RAND2" and "pick"
    // pass without files, and "bonus" is found under levelpacks/. An unreadable ProjSpeedMod keeps
    // its default of 1 without a popup. Desc stops at the comma, and the quotes around
    // ThumbnailOverride are removed.
    cat.ReadTrophies(OneTrophy(R"(
Levels: gone
Levels: rand, RAND2, pick, meadow, bonus
Characters: None, Rand, moss
Opponents: Wren, Rand
OpponentDifficulty: 2, 3
StyleShots: longshot, LongShot, WallShot
ScoreReq: 0
ScoreCeil: 5000
GravityMod: 0.5
ProjSpeedMod: oops
NoGreens: y
Desc: Clear it all, quickly
ThumbnailOverride: "thumb pic"
)"));
    ASSERT_TRUE(cat.mHost.mPopups.empty()) << cat.LastPopup();
    TrophyInfo* trophy = cat.mTrophies.GetTrophyInfoById(1);
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->mTitle, "First One");
    EXPECT_EQ(trophy->mLevels, (std::vector<std::string>{"rand", "RAND2", "pick", "meadow", "bonus"}));
    // "None" reads as -2, "Rand" as 10, and a named character as its stage.
    EXPECT_EQ(trophy->mCharacters, (std::vector<int32_t>{-2, 10, GetStageForCharacter(2)}));
    ASSERT_EQ(trophy->mOpponents.size(), 2u);
    EXPECT_EQ(trophy->mOpponents[0].mCharacterStage, GetStageForCharacter(0));
    // "Rand" as an opponent becomes kRandom, and OpponentDifficulty, given after Opponents, sets
    // the difficulties in the same order.
    EXPECT_EQ(trophy->mOpponents[1].mCharacterStage, OpponentInfo::kRandom);
    EXPECT_EQ(trophy->mOpponents[1].mDifficulty, 3);
    // An index past the end gives the last opponent, and a negative one gives null.
    EXPECT_EQ(trophy->GetOpponentInfo(5), &trophy->mOpponents[1]);
    EXPECT_EQ(trophy->GetOpponentInfo(-1), nullptr);
    // "longshot" and "LongShot" both count toward the same style shot, so the three entries
    // require three shots in all.
    EXPECT_EQ(trophy->mStyleShots[STYLE_LONGSHOT], 2);
    EXPECT_EQ(trophy->GetRequiredStyleShots(), 3);
    EXPECT_EQ(trophy->mScoreCeil, 5000);
    EXPECT_FALSE(trophy->mScoreReset);
    EXPECT_FLOAT_EQ(trophy->mGravityMod, 0.5f);
    EXPECT_FLOAT_EQ(trophy->mProjSpeedMod, 1.0f);
    EXPECT_TRUE(trophy->mNoGreens);
    EXPECT_EQ(trophy->mDesc, "Clear it all");
    EXPECT_EQ(trophy->mThumbnailOverride, "thumb pic");

    TrophyInfo plain;
    EXPECT_EQ(plain.GetOpponentInfo(0), nullptr);
    EXPECT_TRUE(plain.mScoreReset);
}

TEST(TrophyMgr, PagesAndSmallDescInheritance)
{
    Catalogues cat;
    // A page's SmallDesc applies only to the challenges after it: A, read before it, keeps an
    // empty one, B takes it, and C's own SmallDesc wins. Ids may be negative.
    cat.ReadTrophies(R"(
Page "First Page"
{
  Desc: The first page
  Trophy A { Id: 1 }
  SmallDesc: Page summary
  Trophy B { Id: 2 }
  Trophy C
  {
    Id: 3
    SmallDesc: Own summary
  }
}
Page Second
{
  Trophy D { Id: -4 }
}
)");
    ASSERT_TRUE(cat.mHost.mPopups.empty()) << cat.LastPopup();
    TrophyPage* first = cat.mTrophies.GetTrophyPage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mTitle, "First Page");
    EXPECT_EQ(first->mDesc, "The first page");
    ASSERT_EQ(first->mTrophies.size(), 3u);
    EXPECT_EQ(cat.mTrophies.GetTrophyInfoById(1)->mSmallDesc, "");
    EXPECT_EQ(cat.mTrophies.GetTrophyInfoById(2)->mSmallDesc, "Page summary");
    EXPECT_EQ(cat.mTrophies.GetTrophyInfoById(3)->mSmallDesc, "Own summary");
    EXPECT_EQ(cat.mTrophies.GetTrophyPage(1)->mTrophies[0]->mId, -4);
    // Page indexes past either end give null instead of failing.
    EXPECT_EQ(cat.mTrophies.GetTrophyPage(2), nullptr);
    EXPECT_EQ(cat.mTrophies.GetTrophyPage(-1), nullptr);
    EXPECT_EQ(cat.mTrophies.GetTrophyInfoById(5), nullptr);
}

TEST(TrophyMgr, NameTables)
{
    // Lookups ignore case. An unknown name gives the table's count, NUM_STYLESHOTS or
    // POWERUP_COUNT. "MagicHat" is not in the powerup table and is read apart from it.
    EXPECT_EQ(TrophyMgr::GetStyleShotByName("longshot"), 0);
    EXPECT_EQ(TrophyMgr::GetStyleShotByName("SHOCKITTOME"), 23);
    EXPECT_EQ(TrophyMgr::GetStyleShotByName("Bogus"), NUM_STYLESHOTS);
    EXPECT_EQ(TrophyMgr::GetPowerupByName("chainlightning"), 14);
    EXPECT_EQ(TrophyMgr::GetPowerupByName("MagicHat"), POWERUP_COUNT);
}

TEST(TrophyMgr, StageFilePagesCountAsPackChallenges)
{
    Catalogues cat;
    cat.ReadTrophies(OneTrophy(""));
    // Pages inside a stage file join the challenge catalogue marked mIsLevelPack, and only those
    // count when GetNumTrophies is asked for pack challenges. A Tip after the page still goes to
    // the stages.
    ASSERT_TRUE(cat.ReadPack("Stage\n{\nLevel: extra\n}\nPage Extra\n{\nTrophy X\n{\nId: 50\n}\n}\nTip: after\n"));
    EXPECT_EQ(cat.mTrophies.GetNumTrophies(false), 2);
    EXPECT_EQ(cat.mTrophies.GetNumTrophies(true), 1);
    EXPECT_TRUE(cat.mTrophies.GetTrophyInfoById(50)->mIsLevelPack);
    EXPECT_EQ(cat.mStages.GetTip(0), "after");

    // A broken pack leaves both catalogues as they were.
    EXPECT_FALSE(cat.ReadPack("Stage\n{\nLevel: more\n}\nPage More\n{\nTrophy Y\n{\nId: 60\n}\n}\nTip: x\nBad: 1\n"));
    EXPECT_EQ(cat.LastPopup(), "Stage error: Unexpected Key - Bad (pack.cfg:13)");
    EXPECT_EQ(cat.mTrophies.GetNumTrophies(false), 2);
    EXPECT_EQ(cat.mTrophies.GetTrophyPage(2), nullptr);
    EXPECT_EQ(cat.mStages.GetNumStages(false), 1);
    EXPECT_EQ(cat.mStages.GetLevelInfoByName("more"), nullptr);
    EXPECT_EQ(cat.mStages.mTips, std::vector<std::string>{"after"});
}

} // namespace
