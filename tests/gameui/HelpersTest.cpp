/*
 * Checks free helpers of the game kit: style-shot scores in single and duel play, the stage and
 * character tables, the random float drawn from the shared generator, screen-to-board conversion
 * with and without board services, and case-insensitive ordering of bytes 128 and up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/MTRand.h"
#include "core/StringLessNoCase.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/BoardServices.h"

using namespace Quib;

namespace {

TEST(StyleShots, PointsInSingleAndDuelPlay)
{
    struct Case {
        int mKind;
        int mSingle;
        int mDuel;
    };
    // The unknown kinds -1 and 24 score nothing; a duel shot scores only in duel play, and the
    // others score less in duel play.
    const Case cases[] = {
        {-1, 0, 0},           {24, 0, 0},          {STYLE_DUELSHOT, 0, 2500}, {STYLE_LONGSHOT, 25000, 5000},
        {STYLE_SKILLSHOT, 5000, 2500}, {STYLE_FREEBALLFRENZY, 100000, 10000}, {STYLE_SHOCKITTOME, 25000, 5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetStyleShotScore(StyleShot(c.mKind), false), c.mSingle) << c.mKind;
        EXPECT_EQ(GetStyleShotScore(StyleShot(c.mKind), true), c.mDuel) << c.mKind;
    }
}

TEST(AdventureStages, StageAndCharacterTablesAreInverse)
{
    std::set<int> characters;
    for (int stage = 0; stage < 12; ++stage) {
        characters.insert(GetCharacterForStage(stage));
        EXPECT_EQ(GetStageForCharacter(GetCharacterForStage(stage)), stage);
    }
    EXPECT_EQ(characters.size(), 12u);
    EXPECT_EQ(GetCharacterForStage(2), 5);
    for (int outside : {-1, 12, 1000}) {
        EXPECT_EQ(GetCharacterForStage(outside), 0);
        EXPECT_EQ(GetStageForCharacter(outside), 0);
    }
}

TEST(RandFloat, OneDrawOfTheCommonGeneratorInSteps)
{
    // Seeding both generators alike gives the same sequence. Each value is (draw % 1000 - 500) /
    // 500, so the range is -1 to 0.998 in steps of 0.002. For example, 999 gives 499 / 500.
    SRand(1234);
    MTRand reference(1234);
    float lowest = 1;
    float highest = -1;
    for (int i = 0; i < 5000; ++i) {
        const float value = GetRandFloat();
        const int expected = int(reference.Next() % 1000) - 500;
        ASSERT_EQ(value, float(expected) / 500.0f) << i;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, -1.0f);
    EXPECT_EQ(highest, 0.998f);
    EXPECT_EQ(GetAngleConstraint(), 83.0f);
}

class OffsetBoard : public BoardServices {
public:
    int32_t GetDrawOffsetX() override { return 75; }
    int32_t GetDrawOffsetY() override { return 40; }
};

TEST(BoardCoordinates, OffsetByTheBoardOnlyWhileOneExists)
{
    // No board may be set before the test, and it is cleared at the end so later tests see none
    // again.
    ASSERT_EQ(GetBoardServices(), nullptr);
    EXPECT_EQ(ScreenToBoardX(100), 100);
    EXPECT_EQ(ScreenToBoardY(100), 100);
    OffsetBoard board;
    SetBoardServices(&board);
    // The offsets are subtracted: 100 - 75 = 25 and 100 - 40 = 60.
    EXPECT_EQ(ScreenToBoardX(100), 25);
    EXPECT_EQ(ScreenToBoardY(100), 60);
    EXPECT_EQ(ScreenToBoardX(0), -75);
    SetBoardServices(nullptr);
}

// Every byte as a one-character name, sorted: ASCII letters meet their other
// case, and the bytes of 128 and more come first, as signed values.
TEST(StringLessNoCase, LatinOneBytesSortAsSignedBeforeAscii)
{
    StringLessNoCase less;
    std::vector<std::string> names;
    for (int byte = 1; byte < 256; ++byte)
        names.push_back(std::string(1, char(byte)));
    // As signed chars, the 128 high bytes are negative, so they fill indexes 0 to 127, ending with
    // 0xFF as -1, and 0x01 comes at 128.
    std::stable_sort(names.begin(), names.end(), less);
    EXPECT_EQ(names.front(), "\x80");
    EXPECT_EQ(names[127], "\xFF");
    EXPECT_EQ(names[128], "\x01");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string high(1, char(byte));
        EXPECT_TRUE(less(high, "a")) << byte;
        EXPECT_FALSE(less("A", high)) << byte;
        // Latin-1 letters have no other case here: É and é stay two names.
        if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {
            EXPECT_TRUE(less(high, std::string(1, char(byte + 0x20)))) << byte;
        }
    }
    // Names equal apart from case are unordered, a shorter prefix sorts first, and an embedded
    // null still counts toward the length.
    EXPECT_FALSE(less("Name", "nAME"));
    EXPECT_FALSE(less("nAME", "Name"));
    EXPECT_TRUE(less("Nam", "name"));
    EXPECT_TRUE(less(std::string("a"), std::string("a\0b", 3)));
}

} // namespace
