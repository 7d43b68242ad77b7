// The stage dialog over the board: its header, which picture it shows for a
// level (the instruction pictures on the first three levels of the first
// stage, the speaking master's portrait elsewhere), its height from the
// text, and its Ok, which hands the game back to the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/StageDialog.h"
#include "support/ProbeImages.h"

namespace ScreenTest {
namespace {

// The character strip is a 4 x 3 grid of 64-pixel cels, 256 x 192 in all.
constexpr int kCelSize = 64;
constexpr int kCelColumns = 4;
constexpr int kCelRows = 3;
// The instruction pictures are 120 x 60 and are expected at (82, 72) in the dialog; the portrait
// cel is expected at (35, 80).
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 60;
constexpr int kPictureX = 82;
constexpr int kPictureY = 72;
constexpr int kPortraitX = 35;
constexpr int kPortraitY = 80;
// Matches the block font's line height below, so text heights can be given in lines.
constexpr int kLineHeight = 12;
constexpr const char* kShortText = "Aim well.";

// A character strip whose cel n is filled with probe colour n.
std::unique_ptr<Quib::MemoryImage> ColouredCels()
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(kCelSize * kCelColumns, kCelSize * kCelRows);
    image->mCelColumns = kCelColumns;
    image->mCelRows = kCelRows;
    // Cel n takes probe colour n, so the colour at the portrait's centre tells which cel was
    // drawn.
    for (int cel = 0; cel < kCelColumns * kCelRows; ++cel)
        image->FillRect(image->GetCelRect(cel), Quib::Color(TestSupport::ProbeColor(cel)), 0);
    return image;
}

class StageDialogTest : public ScreenFixture {
protected:
    // The global outline font is saved and pointed at the block font; the destructor puts it back.
    StageDialogTest() : mSavedFont(Quib::FONT_PLAINOUTLINE)
    {
        Quib::FONT_PLAINOUTLINE = &mFont;
        // Each instruction picture gets its own solid colour, kept in order, so mPictureColors[i]
        // identifies picture i.
        for (Quib::Image** picture : {&Quib::IMAGE_DLG_INSTRUCTIONS, &Quib::IMAGE_DLG_INSTRUCTIONS2,
                                      &Quib::IMAGE_DLG_INSTRUCTIONS3, &Quib::IMAGE_DLG_INSTRUCTIONS4})
            mPictureColors.push_back(mImages.BindSolid(*picture, kPictureWidth, kPictureHeight));
        mImages.Bind(Quib::IMAGE_CHR_CHARACTERS, ColouredCels());
        // The level is added to a new stage at the end of the stage manager, and the adventure is
        // pointed at that stage and its first level.
        mStage->mLevels.push_back(mLevel);
        Quib::StageMgr& stages = *mApp.mStageMgr;
        stages.mStages.push_back(mStage);
        mApp.mAdventureStage = int32_t(stages.mStages.size()) - 1;
        mApp.mAdventureLevel = 0;
        mLevel->mDialogText = kShortText;
    }
    ~StageDialogTest() override
    {
        // Teardown runs Clean first, then removes the stage added by the constructor and restores
        // the font, reversing the setup.
        Clean();
        mApp.mStageMgr->mStages.pop_back();
        Quib::FONT_PLAINOUTLINE = mSavedFont;
    }

    // The dialog drawn on its own, from its top left corner.
    std::unique_ptr<Quib::MemoryImage> DrawAlone(Quib::StageDialog& dialog)
    {
        auto image = std::make_unique<Quib::MemoryImage>();
        // The image is the dialog's own size, so dialog coordinates are image coordinates.
        image->Create(dialog.mWidth, dialog.mHeight);
        Quib::Graphics g(image.get());
        dialog.Draw(&g);
        return image;
    }

    Quib::StageDialog* OpenedDialog()
    {
        // nullptr when no dialog with that id is open or the dialog is not a StageDialog.
        return dynamic_cast<Quib::StageDialog*>(mGame.GetDialog(Quib::StageDialog::kDialogId));
    }

    Quib::Font* mSavedFont;
    TestSupport::BlockFont mFont{8, kLineHeight};
    TestSupport::StandInImages mImages;
    std::vector<uint32_t> mPictureColors;
    // Each fixture owns a fresh stage and level; the stage holds the level in its level list.
    Quib::SmartPtr<Quib::StageInfo> mStage = new Quib::StageInfo();
    Quib::SmartPtr<Quib::LevelInfo> mLevel = new Quib::LevelInfo();
};

TEST_F(StageDialogTest, ASecondDialogValueReplacesTheHeader)
{
    Quib::Board& board = mGame.MakeBoard();
    // An empty title gives the default header; any other title becomes the header.
    for (const char* title : {"", "A Message for You"}) {
        mLevel->mDialogTitle = title;
        Quib::StageDialog dialog(&board, -1, false);
        EXPECT_EQ(dialog.mHeader, *title ? title : "Wobbin Wisdom");
    }
}

TEST_F(StageDialogTest, TheFirstThreeLevelsOfTheFirstStageShowTheirPictureAndOthersTheMaster)
{
    Quib::Board& board = mGame.MakeBoard();
    struct Case {
        int32_t mStageNum;
        int32_t mLevelNum;
        int32_t mDialogStage; // the stage whose master speaks, -1 the adventure's
        int mPicture;         // instruction picture shown, -1 the portrait
    };
    const Case cases[] = {
        {0, 0, -1, 0}, {0, 1, -1, 1}, {0, 2, -1, 2}, {0, 3, -1, -1}, {4, 0, -1, -1}, {4, 1, 7, -1}, {12, 0, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.mStageNum << " level " << c.mLevelNum << " speaker "
                                        << c.mDialogStage);
        mLevel->mStageNum = c.mStageNum;
        mLevel->mLevelNum = c.mLevelNum;
        // Every case points the adventure at the fixture's stage again before building the dialog.
        mApp.mAdventureStage = int32_t(mApp.mStageMgr->mStages.size()) - 1;
        Quib::StageDialog dialog(&board, c.mDialogStage, false);
        std::unique_ptr<Quib::MemoryImage> image = DrawAlone(dialog);
        const uint32_t atPicture =
            TestSupport::PixelAt(*image, kPictureX + kPictureWidth / 2, kPictureY + kPictureHeight / 2);
        const uint32_t atPortrait = TestSupport::PixelAt(*image, kPortraitX + kCelSize / 2, kPortraitY + kCelSize / 2);
        if (c.mPicture >= 0) {
            EXPECT_TRUE(TestSupport::IsNear(atPicture, mPictureColors[size_t(c.mPicture)]));
            EXPECT_FALSE(TestSupport::IsNear(atPortrait, TestSupport::ProbeColor(0)));
        } else {
            // The speaker is the stage given to the dialog, or the adventure's stage for -1, and
            // GetCharacterForStage gives its cel.
            const int32_t speaker = c.mDialogStage >= 0 ? c.mDialogStage : mApp.mAdventureStage;
            const int cel = Quib::GetCharacterForStage(speaker);
            EXPECT_TRUE(TestSupport::IsNear(atPortrait, TestSupport::ProbeColor(cel))) << "cel " << cel;
            // With the portrait shown, no instruction picture's colour may appear where a picture
            // would be.
            for (uint32_t color : mPictureColors)
                EXPECT_FALSE(TestSupport::IsNear(atPicture, color));
        }
    }
}

TEST_F(StageDialogTest, TheHeightFollowsALongTextAndKeepsAMinimum)
{
    Quib::Board& board = mGame.MakeBoard();
    std::string longText;
    // 120 words of "tide ", 600 characters, enough to wrap over more than ten lines.
    for (int word = 0; word < 120; ++word)
        longText += "tide ";
    struct Case {
        std::string mText;
        int32_t mLevelNum; // 0: centred over the picture, 3: beside the portrait
    };
    const Case cases[] = {{kShortText, 0}, {kShortText, 3}, {longText, 0}, {longText, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mText.size() << " characters, level " << c.mLevelNum);
        mLevel->mDialogText = c.mText;
        mLevel->mStageNum = 0;
        mLevel->mLevelNum = c.mLevelNum;
        Quib::StageDialog dialog(&board, -1, false);
        // The preferred height at the dialog's own width must equal the height it took.
        EXPECT_EQ(dialog.GetPreferredHeight(dialog.mWidth), dialog.mHeight);
        if (c.mText == kShortText) {
            EXPECT_EQ(dialog.mHeight, Quib::StageDialog::kMinHeight);
        } else {
            EXPECT_GT(dialog.mTextHeight, 10 * kLineHeight);
            // A long text sets the height: the text's height plus 160 for the rest of the dialog.
            EXPECT_EQ(dialog.mHeight, dialog.mTextHeight + 160);
        }
    }
}

TEST_F(StageDialogTest, OkHandsTheGameBackToTheBoardAndALevelPackLevelOpensTheCharacterChoice)
{
    for (bool pack : {false, true}) {
        SCOPED_TRACE(pack ? "level-pack level" : "adventure level");
        mLevel->mIsLevelPack = pack;
        // A level-pack level names stage 5 as its speaker; -1 lets the dialog use the adventure's
        // stage.
        mLevel->mDialogStage = pack ? 5 : -1;
        Quib::Board& board = mGame.MakeBoard();
        board.mLevelStarts = 1;
        ASSERT_TRUE(board.DoStageDialog(true));
        EXPECT_TRUE(board.mCharacterDialogUp);
        Quib::StageDialog* dialog = OpenedDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mStage, pack ? 5 : mApp.mAdventureStage);
        // Centred on the 800-pixel-wide screen.
        EXPECT_EQ(dialog->mX, (800 - Quib::StageDialog::kWidth) / 2);
        EXPECT_TRUE(dialog->mHasFocus);
        // The slide-in must finish before the dialog stands at its final y of 100.
        ASSERT_TRUE(mGame.FinishSlides());
        EXPECT_EQ(dialog->mY, 100);

        // Typed characters do nothing; Return presses Ok.
        mGame.Type('x');
        EXPECT_EQ(OpenedDialog(), dialog);
        // Return closes the dialog at once: it is no longer found by id, yet it is still scrolling
        // off.
        mGame.PressKey(Quib::KEYCODE_RETURN);
        EXPECT_EQ(OpenedDialog(), nullptr);
        EXPECT_TRUE(dialog->mScrollingOff);
        EXPECT_EQ(board.mStageDialogDelay, Quib::StageDialog::kDelayAfterOk);
        // The character choice opens only for a level-pack level.
        EXPECT_EQ(mGame.GetDialog(Quib::BramblewickApp::DIALOG_CHARACTER) != nullptr, pack);
        EXPECT_EQ(board.mCharacterDialogUp, pack) << "the character choice is a dialog of the board too";
        if (!pack) {
            // On an adventure level, focus goes back to the board.
            EXPECT_TRUE(board.mHasFocus);
        }
        ASSERT_TRUE(mGame.FinishSlides());
        // Once the slide-out has finished, one step takes the dialog out of the widget tree.
        mGame.Step();
        EXPECT_FALSE(mGame.IsInTree(dialog));
    }
}

} // namespace
} // namespace ScreenTest
