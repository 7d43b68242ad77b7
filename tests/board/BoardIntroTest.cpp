// The level's title: its picture from the level's record, its way in, its
// end at once, its stay while a dialog is open, and when the stage dialog
// of a level is due.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace BoardTest {
namespace {

// Width of each character of the block font. A title picture is chars * 8 + 20 wide, for example
// "Twelve Tides" (12 chars) gives 116.
constexpr int kAdvance = 8;
// The picture is this font height plus 6, that is 36 pixels high.
constexpr int kFontHeight = 30;
// Low enough that the text lies inside the picture, whose baseline is 16
// above the bottom of the font's height.
constexpr int kFontAscent = 10;
// Id of the dialog that OpenDialog opens. The destructor kills it, so no test leaves a dialog
// open.
constexpr int32_t kDialogId = 42;

class BoardIntroTest : public BoardFixture {
protected:
    // Saves the global FONT_LEVEL_TITLE so the destructor can put it back, then points it at the
    // block font with a small ascent.
    BoardIntroTest() : mSavedFont(Quib::FONT_LEVEL_TITLE)
    {
        mFont.mAscent = kFontAscent;
        Quib::FONT_LEVEL_TITLE = &mFont;
    }
    ~BoardIntroTest() override
    {
        mGame.mApp.KillDialog(kDialogId);
        Quib::FONT_LEVEL_TITLE = mSavedFont;
    }

    // A new title for the first adventure level, coming in from the start.
    void StartTitle()
    {
        mBoard.mGameMode = Quib::GAMEMODE_ADVENTURE;
        mGame.mApp.mAdventureStage = 0;
        mGame.mApp.mAdventureLevel = 0;
        // The random intro text is reset before the pictures are built, so each title starts from
        // the same state.
        mBoard.ResetRandIntroText();
        mBoard.InitLevelIntroTextImages();
        ASSERT_NE(mBoard.mIntroTextImage, nullptr);
    }

    // Where the title lands on an empty screen, drawn through the
    // renderer's path or in software; empty when it is not drawn.
    Quib::TRect<int> DrawTitle(bool accelerated)
    {
        // A blank 800x600 image: any pixel with a nonzero RGB value afterwards counts as part of
        // the title.
        Quib::MemoryImage screen;
        screen.Create(800, 600);
        Quib::Graphics g(&screen);
        g.mIs3D = accelerated;
        // field is g moved to the play area's origin (75, 40). drawIntroAnim is given both the
        // screen and the field graphics.
        Quib::Graphics field(g);
        field.Translate(75, 40);
        mBoard.drawIntroAnim(&g, field);
        // Alpha is masked off, so only colour counts. With nothing drawn the result is an empty
        // rect.
        return TestSupport::BoundsWhere(screen, [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    }

    void OpenDialog() { mGame.mApp.DoDialog(kDialogId, false, "Locked", "", "", 0); }

    Quib::Font* mSavedFont;
    TestSupport::BlockFont mFont{kAdvance, kFontHeight};
};

TEST_F(BoardIntroTest, TheTitleIsTheLevelRecordsNameAndNeedsARecord)
{
    Quib::StageMgr& stages = *mGame.mApp.mStageMgr;
    // The first level of stage 0 supplies the expected display name and level file name.
    const Quib::LevelInfo& first = *stages.GetStageInfo(0)->GetLevelInfo(0);
    Quib::TrophyInfo trophy;
    trophy.mTitle = "Twelve Tides";
    struct Case {
        const char* mName;
        Quib::GameMode mMode;
        int mStage;
        int mLevel;
        std::string mPath;
        Quib::TrophyInfo* mTrophy;
        std::string mTitle; // the picture holds it
        bool mHasPicture;
    };
    // Adventure looks up the stage and level records, and 99 is out of range. Quick play finds the
    // record from the file path. A duel with an unknown file gets no picture. Challenge uses the
    // trophy's title, and with no trophy it still gets a picture, 20 wide for the empty text.
    const Case cases[] = {
        {"adventure level", Quib::GAMEMODE_ADVENTURE, 0, 0, "", nullptr, first.mDisplayName, true},
        {"stage without record", Quib::GAMEMODE_ADVENTURE, 99, 0, "", nullptr, "", false},
        {"level without record", Quib::GAMEMODE_ADVENTURE, 0, 99, "", nullptr, "", false},
        {"quick play by file", Quib::GAMEMODE_QUICKPLAY, 99, 0, "levels/" + first.mFileName + ".dat", nullptr,
         first.mDisplayName, true},
        {"file without record", Quib::GAMEMODE_DUEL, 0, 0, "levels/nosuchlevel.dat", nullptr, "", false},
        {"challenge", Quib::GAMEMODE_CHALLENGE, 99, 99, "", &trophy, trophy.mTitle, true},
        {"challenge without one", Quib::GAMEMODE_CHALLENGE, 99, 99, "", nullptr, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A picture of an earlier level never stays.
        StartTitle();
        mBoard.mGameMode = c.mMode;
        mGame.mApp.mAdventureStage = c.mStage;
        mGame.mApp.mAdventureLevel = c.mLevel;
        mBoard.mLevelPath = c.mPath;
        mBoard.mTrophy = c.mTrophy;
        // The second build must drop the picture StartTitle made, so cases with no record really
        // end up with nullptr.
        mBoard.InitLevelIntroTextImages();
        ASSERT_EQ(mBoard.mIntroTextImage != nullptr, c.mHasPicture);
        if (!c.mHasPicture)
            continue;
        EXPECT_EQ(mBoard.mIntroTextImage->GetWidth(), int(c.mTitle.size()) * kAdvance + 20);
        EXPECT_EQ(mBoard.mIntroTextImage->GetHeight(), kFontHeight + 6);
    }
    // mTrophy points at a local object, so it is cleared before the test ends.
    mBoard.mTrophy = nullptr;
}

TEST_F(BoardIntroTest, FinishingTheWayInHidesTheTitleAndTheRulesNeedNotWait)
{
    StartTitle();
    EXPECT_TRUE(mBoard.IsInIntroInAnim());
    // After 40 updates the title is still on its way in.
    mGame.Step(40);
    EXPECT_TRUE(mBoard.IsInIntroInAnim());
    // Centred in the play area, its picture's top 140 - h / 2 above the middle.
    auto& picture = static_cast<Quib::MemoryImage&>(*mBoard.mIntroTextImage);
    // The text is drawn as opaque white, so BoundsOf finds where it lies inside the picture.
    const Quib::TRect<int> text = TestSupport::BoundsOf(picture, 0xFFFFFFFF);
    ASSERT_GT(text.mWidth, 0);
    // The picture's left edge sits at 325 - w / 2 in field coordinates, which centres it on x =
    // 325 of the field. The field's (75, 40) offset is then added.
    const Quib::TRect<int> expected(75 + 325 - picture.mWidth / 2 + text.mX, 40 + 140 + picture.mHeight / 2 + text.mY,
                                    text.mWidth, text.mHeight);
    // The software and accelerated paths must put the text in the same place.
    EXPECT_EQ(DrawTitle(false), expected);
    EXPECT_EQ(DrawTitle(true), expected);

    // Finishing the way-in at once hides the title on both paths, and opening a dialog does not
    // bring it back.
    mBoard.FinishLevelTextAnim();
    EXPECT_FALSE(mBoard.IsInIntroInAnim());
    EXPECT_EQ(DrawTitle(true), Quib::TRect<int>());
    EXPECT_EQ(DrawTitle(false), Quib::TRect<int>());
    OpenDialog();
    EXPECT_EQ(DrawTitle(true), Quib::TRect<int>());
}

TEST_F(BoardIntroTest, WhileADialogIsOpenTheTitleShowsButDoesNotLeave)
{
    StartTitle();
    // After 80 updates the way-in is over.
    mGame.Step(80);
    EXPECT_FALSE(mBoard.IsInIntroInAnim());
    // Starts the way-out directly by setting mIntroOut.
    mBoard.mIntroOut = true;
    OpenDialog();
    // For 200 updates with the dialog open, the way-out curve does not advance, but the title is
    // still drawn.
    mGame.Step(200);
    EXPECT_EQ(mBoard.mOutroXCurve.GetInVal(), 0);
    EXPECT_GT(DrawTitle(true).mWidth, 0);

    mGame.mApp.KillDialog(kDialogId);
    // Once the dialog is gone the curve moves. After 60 more updates the title has left and its
    // picture is freed.
    mGame.Step(40);
    EXPECT_GT(mBoard.mOutroXCurve.GetInVal(), 0);
    EXPECT_GT(DrawTitle(false).mWidth, 0);
    mGame.Step(60);
    EXPECT_EQ(DrawTitle(false), Quib::TRect<int>());
    EXPECT_EQ(mBoard.mIntroTextImage, nullptr);
}

TEST_F(BoardIntroTest, AStageDialogIsDueOnAFirstStartOrOnEveryStartOfALevelPackLevel)
{
    Quib::StageMgr& stages = *mGame.mApp.mStageMgr;
    // Appends a new stage with a single level, so the test controls that level's text and pack
    // flag. The stage is removed at the end.
    Quib::SmartPtr<Quib::StageInfo> stage = new Quib::StageInfo();
    Quib::SmartPtr<Quib::LevelInfo> level = new Quib::LevelInfo();
    stage->mLevels.push_back(level);
    stages.mStages.push_back(stage);
    mGame.mApp.mAdventureStage = int32_t(stages.mStages.size()) - 1;
    mGame.mApp.mAdventureLevel = 0;
    struct Case {
        const char* mText;
        bool mPack;
        int32_t mStarts;
        bool mDue;
    };
    // A level outside a pack is due only on its first start, a pack level on every start, and
    // empty text is never due.
    const Case cases[] = {
        {"Welcome to the marsh.", false, 1, true}, {"Welcome to the marsh.", false, 2, false},
        {"Welcome to the marsh.", true, 1, true},  {"Welcome to the marsh.", true, 3, true},
        {"", false, 1, false},                     {"", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.mText << "\" pack " << c.mPack << " start " << c.mStarts);
        level->mDialogText = c.mText;
        level->mIsLevelPack = c.mPack;
        mBoard.mLevelStarts = c.mStarts;
        EXPECT_EQ(mBoard.GetDueStageDialogLevel(), c.mDue ? level.Get() : nullptr);
        // A dialog that is not due leaves the rules going on.
        mBoard.mCharacterDialogUp = false;
        // DoStageDialog(true) returns whether it opened the dialog. DIALOG_STAGE exists only when
        // it did, and it is killed before the next case.
        EXPECT_EQ(mBoard.DoStageDialog(true), c.mDue);
        EXPECT_EQ(mBoard.mCharacterDialogUp, c.mDue);
        EXPECT_EQ(mGame.mApp.GetDialog(Quib::BramblewickApp::DIALOG_STAGE) != nullptr, c.mDue);
        mGame.mApp.KillDialog(Quib::BramblewickApp::DIALOG_STAGE);
    }
    // Level 99 has no record in the new stage, so nothing is due.
    mGame.mApp.mAdventureLevel = 99;
    EXPECT_EQ(mBoard.GetDueStageDialogLevel(), nullptr);
    stages.mStages.pop_back();
}

} // namespace
} // namespace BoardTest
