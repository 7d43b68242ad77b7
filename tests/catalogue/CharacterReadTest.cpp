// Reading the character file: every error as the fatal alert shows it, and
// what the keys make of the characters.
#include <gtest/gtest.h>

#include <string>

#include "CatalogueTestSupport.h"

namespace CatalogueTest {
namespace {

using Quib::CharacterImage;
using Quib::CharacterInfo;

class CharacterReadTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Strip's third argument sets the frame count: this 40-wide picture holds three 100-high
        // frames, 300 rows in all, which the "image: face, 3" lines split at y = 0, 100 and 200.
        WritePicture("face", Strip(40, 100, 3));
        // Every "image: X" line also needs a picture named X with "mask" after it, as the nomask
        // case shows by failing on characters/nomaskmask.
        WritePicture("facemask", EyeMask(40, 100, 3, 8, 24, 30, 8, 6));
        WritePicture("tall", Strip(40, 100, 4));
        WritePicture("tallmask", EyeMask(40, 100, 4, 8, 24, 30, 8, 6));
        WritePicture("nomask", Strip(40, 100, 1));
        // Each of these pairs fails a different check: oddmask is 80 high against odd's 90,
        // twinmask2 is 30 wide against 40, and blankmask and sockmask2 are plain opaque white,
        // which the reader rejects as "messed".
        WritePicture("odd", Strip(40, 90, 1));
        WritePicture("oddmask", EyeMask(40, 80, 1, 8, 24, 30, 8, 6));
        WritePicture("twin", Strip(40, 100, 1));
        WritePicture("twinmask", EyeMask(40, 100, 1, 8, 24, 30, 8, 6));
        WritePicture("twinmask2", EyeMask(30, 100, 1, 8, 20, 30, 4, 4));
        WritePicture("blank", Strip(40, 100, 1));
        WritePicture("blankmask", Picture(40, 100, kOpaqueWhite));
        WritePicture("sock", Strip(40, 100, 1));
        WritePicture("sockmask", EyeMask(40, 100, 1, 8, 24, 30, 8, 6));
        WritePicture("sockmask2", Picture(40, 100, kOpaqueWhite));
        // Two pupils of different widths (6 and 4), so a test can tell from mWidth which one a
        // character holds.
        WritePicture("pupil", Picture(6, 6, 0xFF000000u));
        WritePicture("pupil2", Picture(4, 4, 0xFF102040u));
    }

    // The one default character that every failed read leaves.
    void ExpectDefaultOnly()
    {
        // The default is named "Name", has no frames, stands at (320, 40) and is the current
        // character.
        ASSERT_EQ(mMgr->GetNumCharacters(), 1);
        const CharacterInfo& info = Character(0);
        EXPECT_EQ(info.mName, "Name");
        EXPECT_TRUE(info.mImages.empty());
        EXPECT_EQ(info.mPos.x, 320.0f);
        EXPECT_EQ(info.mPos.y, 40.0f);
        EXPECT_EQ(mMgr->mCurCharacter, 0);
    }
};

// A config text to append after the good character, the message expected inside the alert, and the
// line of the fault counted from 1 within that text.
struct ErrorCase {
    const char* config;
    const char* alert;
    // Within the case's own text.
    int line;
};

TEST_F(CharacterReadTest, EveryErrorReachesTheFatalAlertAndLeavesOneDefaultCharacter)
{
    // A valid four-line character comes first in every file, so each fault sits 4 lines further
    // down, and the default-only check shows that the failed read keeps not even this character.
    const std::string first = "Character First\n{\n    image: face, 3\n}\n";
    const ErrorCase cases[] = {
        {"Character\n{\n}\n", "Need name for character", 2},
        {"Stage One\n{\n}\n", "Unexpected Group - Stage", 2},
        {"Character A\n{\n    Character B\n    {\n    }\n}\n", "Unexpected Group - Character", 4},
        {"Character A\n{\n    colour: red\n}\n", "Unexpected Key - colour", 3},
        {"Character A\n{\n    image: nothing\n}\n", "Image not found: characters/nothing", 3},
        {"Character A\n{\n    image: nomask\n}\n", "Image not found: characters/nomaskmask", 3},
        {"Character A\n{\n    image: odd\n}\n", "Mask size must be the same as image size", 3},
        {"Character A\n{\n    image: twin\n}\n", "Mask2 size must be the same as image size", 3},
        {"Character A\n{\n    image: face, 0\n}\n", "Invalid number of frames", 3},
        {"Character A\n{\n    image: face, -3\n}\n", "Invalid number of frames", 3},
        {"Character A\n{\n    image: face, 7\n}\n",
         "Image height not divisble by number of frames", 3},
        {"Character A\n{\n    image: blank\n}\n", "characters/blankmask messed.", 3},
        {"Character A\n{\n    image: sock\n}\n", "characters/sockmask2 messed.", 3},
        {"Character A\n{\n    eyes: 1, 2, 3, 4\n}\n", "You need to specify an image first.", 3},
        // Before its first "eyes" line a strip's "charoff" addresses the frame before it.
        {"Character A\n{\n    image: face, 3\n    charoff: 1, 2\n}\n",
         "You need to specify an image first.", 4},
        {"eyes: 1, 2, 3, 4\n", "You need to specify an image first.", 1},
        {"Character A\n{\n    Powerup: Lightning\n}\n", "Unknown powerup type", 3},
        {"Powerup: \"Multi ball\"\n", "Unknown powerup type", 1},
        {"Character A\n{\n    image: face\n    eyes: 1, 2 3, 4\n}\n", "Expecting ,", 4},
        {"Character A\n{\n    pos: x, 3\n}\n", "Expecting Integer", 3},
        {"Character A\n{\n    tweenspeed: fast\n}\n", "Expecting Integer", 3},
        {"Character A\n{\n    eyeimage: nopupil\n}\n", "Image not found: characters/nopupil", 3},
        {"Character A\n{\n    eyeimage: pupil, nopupil\n}\n",
         "Image not found: characters/nopupil", 3},
        // Words from the file never reach outside the characters folder.
        {"Character A\n{\n    image: ../characters/face\n}\n",
         "Image not found: characters/../characters/face", 3},
        {"Character A\n{\n    image: \"/face\"\n}\n", "Image not found: characters//face", 3},
        {"Character A\n{\n    eyeimage: pupil, ../characters/pupil\n}\n",
         "Image not found: characters/../characters/pupil", 3},
        {"Character A\n{\n    image: \"\"\n}\n", "Image not found: characters/", 3},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.config);
        // Alerts build up across the loop and are never cleared, so each case counts only the
        // growth: exactly one new alert per failed read.
        const size_t before = FatalAlerts().size();
        // A fresh manager for each case, so no earlier load's characters can satisfy the
        // default-only check.
        mMgr = std::make_unique<Quib::CharacterMgr>();
        Load(first + c.config);
        const std::vector<std::string> alerts = FatalAlerts();
        ASSERT_EQ(alerts.size(), before + 1);
        const int line = c.line + 4;
        EXPECT_EQ(alerts.back(),
                  std::string("Character error: ") + c.alert + " (characters.cfg:" + std::to_string(line) + ")");
        ExpectDefaultOnly();
    }
}

TEST_F(CharacterReadTest, AMissingFileIsAnErrorAndAnEmptyOneStillLeavesACharacter)
{
    mMgr->Load();
    ASSERT_EQ(FatalAlerts().size(), 1u);
    EXPECT_EQ(FatalAlerts()[0], "Character error: Unable to open file: characters/characters.cfg (characters.cfg:1)");
    ExpectDefaultOnly();

    mMgr = std::make_unique<Quib::CharacterMgr>();
    // A file with no Character group raises no alert, and its top-level "pos" does not move the
    // default, which stays at (320, 40).
    Load("// nobody here yet\npos: 1, 2\n");
    // Still the one alert from the missing file, so the second load added none.
    EXPECT_EQ(FatalAlerts().size(), 1u);
    ExpectDefaultOnly();
}

TEST_F(CharacterReadTest, StripsSplitIntoFramesAndEyeLinesStepThroughThem)
{
    Load("Character Three\n{\n    image: face, 3\n}\n"
         "Character Four\n{\n    image: tall, 4\n"
         "    eyes: 10, 30, 26, 31\n    eyes: 11, 130, 27, 131\n    eyes: 12, 230, 28, 231\n"
         "    eyes: 13, 330, -1, 331\n    charoff: 2, -3\n"
         // Past the strip's frames a line changes the last frame as it stands.
         "    eyes: 14, 35, 29, 36\n}\n"
         "Character One\n{\n    image: face\n    eyes: 5, 6, 7, 8\n    image: tall\n    eyes: 1, 2, 3, 4\n}\n");
    EXPECT_TRUE(FatalAlerts().empty());
    ASSERT_EQ(mMgr->GetNumCharacters(), 3);

    const CharacterInfo& three = Character(0);
    ASSERT_EQ(three.mImages.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three.mImages[size_t(i)].mSrcRect, Quib::TRect<int>(0, 100 * i, 40, 100));

    const CharacterInfo& four = Character(1);
    ASSERT_EQ(four.mImages.size(), 4u);
    const float eyes[4][4] = {{10, 30, 26, 31}, {11, 30, 27, 31}, {12, 30, 28, 31}, {14, 35, 29, 36}};
    for (int i = 0; i < 4; ++i) {
        const CharacterImage& frame = four.mImages[size_t(i)];
        EXPECT_EQ(frame.mEye1.x, eyes[i][0]);
        EXPECT_EQ(frame.mEye1.y, eyes[i][1]);
        EXPECT_EQ(frame.mEye2.x, eyes[i][2]);
        EXPECT_EQ(frame.mEye2.y, eyes[i][3]);
        // "charoff" follows the fourth eye line, so it lands on frame 3 alone; the other frames
        // keep offset 0.
        EXPECT_EQ(frame.mCharOffX, i == 3 ? 2 : 0);
        EXPECT_EQ(frame.mCharOffY, i == 3 ? -3 : 0);
    }

    // Single-frame lines: every eye line goes to the newest frame unchanged.
    const CharacterInfo& one = Character(2);
    ASSERT_EQ(one.mImages.size(), 2u);
    EXPECT_EQ(one.mImages[0].mEye1.y, 6.0f);
    EXPECT_EQ(one.mImages[1].mEye1.y, 2.0f);
    // Without a frame count, tall stays one frame covering the whole 40 x 400 picture.
    EXPECT_EQ(one.mImages[1].mSrcRect, Quib::TRect<int>(0, 0, 40, 400));
}

TEST_F(CharacterReadTest, TopLevelKeysAreDefaultsForTheCharactersAfterThem)
{
    // Before sits ahead of every top-level key, Plain after them with nothing of its own, Own with
    // its own keys, and Shouting with key and value in capitals.
    Load("Character Before\n{\n}\n"
         "Powerup: Flippers\npos: 5, 6\ntweenspeed: 9\nturnline: 70\n"
         "Character Plain\n{\n}\n"
         "Character Own\n{\n    Powerup: multiball\n    pos: 5, 6\n}\n"
         "Character Shouting\n{\n    POWERUP: CHAINLIGHTNING\n}\n");
    EXPECT_TRUE(FatalAlerts().empty());
    ASSERT_EQ(mMgr->GetNumCharacters(), 4);
    EXPECT_EQ(Character(0).mPowerup, Quib::POWERUP_GUIDE);
    // With no position key a group character stands at (400, 70).
    EXPECT_EQ(Character(0).mPos.x, 400.0f);
    EXPECT_EQ(Character(0).mPos.y, 70.0f);
    EXPECT_EQ(Character(1).mPowerup, Quib::POWERUP_FLIPPERS);
    EXPECT_EQ(Character(1).mTweenSpeed, 9);
    EXPECT_EQ(Character(1).mTurnLine, 70);
    // A default position is offset once by its key and once more by each group.
    EXPECT_EQ(Character(1).mPos.x, 805.0f);
    EXPECT_EQ(Character(1).mPos.y, 146.0f);
    EXPECT_EQ(Character(2).mPowerup, Quib::POWERUP_MULTIBALL);
    // A "pos" inside the group starts from (400, 70) rather than from the default, so 5, 6 gives
    // (405, 76).
    EXPECT_EQ(Character(2).mPos.x, 405.0f);
    EXPECT_EQ(Character(2).mPos.y, 76.0f);
    // Both key and value match regardless of case: "multiball" and "POWERUP: CHAINLIGHTNING" each
    // pick their powerup.
    EXPECT_EQ(Character(3).mPowerup, Quib::POWERUP_CHAINLIGHTNING);
}

TEST_F(CharacterReadTest, DeleteFrameDropsOnlyAFrameThatExists)
{
    // Frames 9 and -1 lie outside A's three frames and raise no alert; B drops its middle frame.
    Load("Character A\n{\n    image: face, 3\n    deleteframe: 9\n    deleteframe: -1\n}\n"
         "Character B\n{\n    image: face, 3\n    deleteframe: 1\n}\n");
    EXPECT_TRUE(FatalAlerts().empty());
    EXPECT_EQ(Character(0).mImages.size(), 3u);
    ASSERT_EQ(Character(1).mImages.size(), 2u);
    // The frame after the deleted one moves into slot 1 but keeps its own source, row 200.
    EXPECT_EQ(Character(1).mImages[1].mSrcRect.mY, 200);
}

TEST_F(CharacterReadTest, TextsAndPupilsLandInTheirFields)
{
    // Repeated keys show which fields are lists: desc and the trophy texts keep the last value,
    // while tip and TrophyIdle collect every line in order.
    Load("Character \"Old One\"\n{\n    desc: \"Stacks stones, slowly.\"\n    desc: Counts waves, all day\n"
         "    tip: \"First, aim.\"\n    tip: Then wait\n    TrophyWin: \"Well done.\"\n"
         "    TrophyIdle: Hmm\n    TrophyIdle: \"Hmm, hmm.\"\n    TrophyWinAdventure: \"Every corner.\"\n"
         "    TrophyWinAce: Aced\n    TrophyWinAllClear: Clear\n    TrophyWinChallenge: Challenged\n"
         "    eyeimage: pupil\n}\n"
         "Character Odd\n{\n    eyeimage: pupil, pupil2\n}\n"
         "Character Bare\n{\n}\n");
    EXPECT_TRUE(FatalAlerts().empty());
    ASSERT_EQ(mMgr->GetNumCharacters(), 3);
    const CharacterInfo& old = Character(0);
    EXPECT_EQ(old.mName, "Old One");
    // The later desc wins, and an unquoted value stops at the first comma: "Counts waves, all day"
    // becomes "Counts waves".
    EXPECT_EQ(old.mDesc, "Counts waves");
    EXPECT_EQ(old.mTips, (std::vector<std::string>{"First, aim.", "Then wait"}));
    EXPECT_EQ(old.mTrophyWin, "Well done.");
    EXPECT_EQ(old.mTrophyIdle, (std::vector<std::string>{"Hmm", "Hmm, hmm."}));
    EXPECT_EQ(old.mTrophyWinAdventure, "Every corner.");
    EXPECT_EQ(old.mTrophyWinAce, "Aced");
    EXPECT_EQ(old.mTrophyWinAllClear, "Clear");
    EXPECT_EQ(old.mTrophyWinChallenge, "Challenged");
    ASSERT_NE(old.mEyeImage1, nullptr);
    // One name on "eyeimage" serves both pupils.
    EXPECT_EQ(old.mEyeImage1, old.mEyeImage2);
    EXPECT_EQ(old.mEyeImage1->mWidth, 6);

    const CharacterInfo& odd = Character(1);
    // Odd names pupil again and gets the very pointer Old One holds, so both characters share the
    // one picture.
    EXPECT_EQ(odd.mEyeImage1, old.mEyeImage1);
    ASSERT_NE(odd.mEyeImage2, nullptr);
    EXPECT_EQ(odd.mEyeImage2->mWidth, 4);

    // Without pupils of its own a character gets the 4 x 4 black square.
    const CharacterInfo& bare = Character(2);
    ASSERT_EQ(bare.mEyeImage1, static_cast<Quib::Image*>(mMgr->mDefaultEyeImage.get()));
    EXPECT_EQ(bare.mEyeImage2, bare.mEyeImage1);
    EXPECT_EQ(bare.mEyeImage1->mWidth, 4);
    // Index 15 is the last of the square's 16 pixels.
    EXPECT_EQ(mMgr->mDefaultEyeImage->GetBits()[15], 0xFF000000u);
}

} // namespace
} // namespace CatalogueTest
