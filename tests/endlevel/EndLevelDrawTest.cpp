// The end-of-level dialog's layout and drawing: the preferred height of
// each section, the buttons of a hidden partner and the extra row, the stage
// progress bar, the duel's count-up and the high-score table, probed in
// software; the high-score name typed in place; and pictures of the dialog
// in four modes and a duel for a look.
#include <memory>
#include <string>

#include "EndLevelTestSupport.h"
#include "support/ProbeImages.h"
#include "game/app/BramblewickApp.h"
#include "game/player/HighScoreMgr.h"
#include "game/res/Res.h"

namespace EndLevelTest {

namespace {

using Quib::EndLevelMode;
using Quib::GameMode;

// Pixels within the rectangle near the opaque colour.
int CountNear(Quib::MemoryImage& image, const Quib::TRect<int>& rect, uint32_t rgb, int tolerance = 3)
{
    int count = 0;
    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
        for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
            count += TestSupport::IsNear(TestSupport::PixelAt(image, x, y), 0xFF000000 | rgb, tolerance) ? 1 : 0;
    }
    // Returns how many pixels in the rectangle match the colour, forced fully opaque by the
    // 0xFF000000 mask, within the tolerance; the rows and columns run from mY and mX up to, but
    // not including, mY + mHeight and mX + mWidth.
    return count;
}

// Builds three scores stepping down by 10,000: Ann 30,000, Bob 20,000 and Cyd 10,000, with only
// Ann's marked new.
Quib::HighScoreMgr::ScoreList TableOfThree()
{
    Quib::HighScoreMgr::ScoreList table(3);
    const char* names[] = {"Ann", "Bob", "Cyd"};
    int score = 30'000;
    for (Quib::HighScoreEntry& entry : table) {
        // Picks the name by the entry's place in the list: the front takes index 0, the back takes
        // index 2 and the middle takes index 1.
        entry.mName = names[&entry == &table.front() ? 0 : &entry == &table.back() ? 2 : 1];
        entry.mScore = score;
        score -= 10'000;
    }
    table.front().mNew = true;
    return table;
}

} // namespace

TEST_F(EndLevelFixture, ThePreferredHeightAddsEachSectionShown)
{
    struct Case {
        const char* mName;
        GameMode mGame;
        bool mDuel;
        EndLevelMode mMode;
        bool mTable;
        int mSections;
    };
    // Each case's expected extra height is a sum of these section heights, added to the plain
    // dialog's height.
    constexpr int kExtraRow = 30, kAce = 30, kStats = 120, kTable = 210;
    const Case cases[] = {
        {"quick play", Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER, false, kExtraRow + kAce + kStats},
        {"quick play, new high score", Quib::GAMEMODE_QUICKPLAY, false, Quib::ENDLEVEL_LEVEL_OVER, true,
         kExtraRow + kAce + kStats + kTable},
        {"adventure level won, first run", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LEVEL_WON, false,
         16 + kAce + 60 + 200 + kStats},
        {"adventure level lost", Quib::GAMEMODE_ADVENTURE, false, Quib::ENDLEVEL_LOST, false, kAce + kStats},
        {"duel", Quib::GAMEMODE_DUEL, true, Quib::ENDLEVEL_LEVEL_OVER, false, kExtraRow + kAce + 50 + 160},
    };
    mApp.mPlayerInfo = nullptr; // no tip
    mApp.mAdventureStage = 1;
    mApp.mAdventureLevel = 3;
    Quib::HighScoreMgr::ScoreList table = TableOfThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Play(c.mGame, c.mDuel);
        // Clearing the goal pegs makes every case start from a level that was not lost; only the
        // lost case puts a peg back through LoseLevel.
        mLogic->mGoalPegs.clear();
        if (c.mMode == Quib::ENDLEVEL_LOST)
            LoseLevel();
        Quib::EndLevelDialog& dialog = Init(c.mMode, c.mTable ? &table : nullptr);
        // Every case adds kAce, so the level must have an ace score for that section to be
        // present.
        ASSERT_GT(dialog.mAceScore, 0) << "the catalogue's level";
        ASSERT_TRUE(dialog.mTipText.empty());
        // The qualified call skips the dialog's override and returns the base height, so the
        // difference left over is exactly the sections that were added.
        EXPECT_EQ(dialog.GetPreferredHeight(dialog.mWidth),
                  dialog.Dialog::GetPreferredHeight(dialog.mWidth) + c.mSections);
    }
}

TEST_F(EndLevelFixture, AHiddenButtonsPartnerTakesTheRowAndTheExtraButtonTheRowBelow)
{
    // Both standard buttons and nothing else: where they stand.
    Play(Quib::GAMEMODE_CHALLENGE);
    Init(Quib::ENDLEVEL_CHALLENGE_NEXT);
    Show();
    // Records, relative to the dialog, where the row of two standard buttons starts and ends and
    // how far its top sits above the dialog's bottom; every case below is measured against these
    // values.
    const int rowLeft = Left().mX - mDialog->mX;
    const int rowRight = Right().mX + Right().mWidth - mDialog->mX;
    const int fromBottom = mDialog->mY + mDialog->mHeight - Left().mY;
    const int height = Left().mHeight;
    // Taking the dialog off the screen lets the next Show place it again from scratch.
    mApp.mWidgetManager->RemoveWidget(mDialog);

    struct Case {
        const char* mName;
        GameMode mGame;
        EndLevelMode mMode;
        // A value of -1 leaves that inner edge unchecked, because both checks below need a
        // positive value.
        int mLeftX, mLeftRight; // 0, 0: hidden
        int mRightX, mRightRight;
        bool mExtraRow;
    };
    const Case cases[] = {
        {"left hidden", Quib::GAMEMODE_ADVENTURE, Quib::ENDLEVEL_LOST, 0, 0, rowLeft, rowRight, false},
        {"left hidden, play look", Quib::GAMEMODE_ADVENTURE, Quib::ENDLEVEL_LEVEL_WON, 0, 0, rowLeft + 32, rowRight - 32,
         false},
        {"right hidden", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN, rowLeft, rowRight, 0, 0, false},
        {"extra row", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER, rowLeft, -1, -1, rowRight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Play(c.mGame);
        mLogic->mGoalPegs.clear();
        if (c.mMode == Quib::ENDLEVEL_LOST)
            LoseLevel();
        Init(c.mMode);
        Show();
        const int bottom = mDialog->mY + mDialog->mHeight;
        if (c.mLeftX != 0) {
            EXPECT_EQ(Left().mX - mDialog->mX, c.mLeftX);
            if (c.mLeftRight > 0) {
                EXPECT_EQ(Left().mX + Left().mWidth - mDialog->mX, c.mLeftRight);
            }
        }
        if (c.mRightRight != 0) {
            if (c.mRightX > 0) {
                EXPECT_EQ(Right().mX - mDialog->mX, c.mRightX);
            }
            EXPECT_EQ(Right().mX + Right().mWidth - mDialog->mX, c.mRightRight);
        }
        // With an extra row, the standard row moves up by one button height plus a 5-pixel gap,
        // and the extra button takes the place the standard row had.
        const int standardFromBottom = c.mExtraRow ? fromBottom + height + 5 : fromBottom;
        for (Quib::BrambleButton* button : {&Left(), &Right()}) {
            if (button->mVisible) {
                EXPECT_EQ(bottom - button->mY, standardFromBottom);
            }
        }
        if (c.mExtraRow) {
            const Quib::BrambleButton& extra = Extra();
            // rowLeft is already relative to the dialog, so matching it directly shows that the
            // extra button's position is held in the dialog's coordinates.
            EXPECT_EQ(extra.mX, rowLeft) << "in the dialog's coordinates";
            EXPECT_EQ(extra.mWidth, rowRight - rowLeft);
            EXPECT_EQ(mDialog->mHeight - extra.mY, fromBottom);
            EXPECT_EQ(extra.mHeight, height);
        }
        mApp.mWidgetManager->RemoveWidget(mDialog);
    }
}

TEST_F(EndLevelFixture, TheThirdLevelsBarBlinksItsNewestSegmentForEightHundredUpdates)
{
    TestSupport::StandInImages images;
    // The progress bar is drawn as one solid 200 by 16 image, so the bounds of its colour on the
    // screen give the width shown.
    const uint32_t bar = images.BindSolid(Quib::IMAGE_DLG_MASTERSTAGEPROGBAR, 200, 16);
    Play(Quib::GAMEMODE_ADVENTURE);
    mApp.mAdventureStage = 4;
    mApp.mAdventureLevel = 3;
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_WON);
    ASSERT_TRUE(dialog.mShowStageProgress);
    ASSERT_EQ(dialog.mLevel, 2);
    Show();
    // The newest segment adds 111 - 74 = 37 pixels and switches every 40 updates: 0 and 39 show it
    // hidden, 40 shows it, 80 hides it again. At 799 (19 × 40 is 760, an odd step) it shows. At
    // 800 (an even step) it still shows, so the blinking has stopped.
    const std::pair<int, int> widthAt[] = {{0, 74},    {39, 74},   {40, 111},  {80, 74},
                                           {799, 111}, {800, 111}, {840, 111}, {5000, 111}};
    for (const auto& [updates, width] : widthAt) {
        dialog.mUpdateCount = updates;
        auto screen = DrawDialog();
        EXPECT_EQ(TestSupport::BoundsOf(*screen, bar).mWidth, width) << "after " << updates << " updates";
    }
}

TEST_F(EndLevelFixture, ADuelCountsBothScoresUpTogetherAndNamesTheWinnerOnceTheyMeet)
{
    constexpr uint32_t kTitle = 0x88FF88;
    constexpr uint32_t kSeriesLabel = 0xED90FE;
    constexpr uint32_t kColumn = 0xFFFF88;
    Play(Quib::GAMEMODE_DUEL, true);
    mLogic->mScore[0] = 30'000;
    mLogic->mScore[1] = 20'000;
    mLogic->mPlayerName[0] = "Ann";
    mLogic->mPlayerName[1] = "Bob";
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_OVER);
    Show();
    // Each player's column is looked for in its own half of the dialog: Ann's in the left half and
    // Bob's in the right half.
    const Quib::TRect<int> whole(0, 0, Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight);
    const Quib::TRect<int> leftHalf(mDialog->mX, 0, mDialog->mWidth / 2, Driver::GameDriver::kScreenHeight);
    const Quib::TRect<int> rightHalf(mDialog->mX + mDialog->mWidth / 2, 0, mDialog->mWidth / 2,
                                     Driver::GameDriver::kScreenHeight);

    dialog.mUpdateCount = 100; // both at 15,000
    auto screen = DrawDialog();
    EXPECT_EQ(CountNear(*screen, whole, kTitle), 0) << "no winner while counting";
    EXPECT_EQ(CountNear(*screen, whole, kSeriesLabel), 0);
    EXPECT_GT(CountNear(*screen, leftHalf, kColumn), 0);
    // If the count rises by the 150 a step that update 100 implies, update 133 reaches 19,950,
    // short of Bob's 20,000, and update 134 reaches 20,100. The winner's title should appear only
    // at 134.
    dialog.mUpdateCount = 133;
    screen = DrawDialog();
    EXPECT_EQ(CountNear(*screen, whole, kTitle), 0);
    dialog.mUpdateCount = 134;
    screen = DrawDialog();
    EXPECT_GT(CountNear(*screen, whole, kTitle), 0) << "the winner";
    EXPECT_GT(CountNear(*screen, leftHalf, kSeriesLabel), 0) << "the series";
    EXPECT_GT(CountNear(*screen, rightHalf, kSeriesLabel), 0);
    dialog.mUpdateCount = 200;
    screen = DrawDialog();
    EXPECT_GT(CountNear(*screen, whole, kTitle), 0);
}

TEST_F(EndLevelFixture, AShortTableShowsTheRanksBeyondItsEntriesBare)
{
    Play(Quib::GAMEMODE_QUICKPLAY);
    Quib::HighScoreMgr::ScoreList table = TableOfThree();
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_OVER, &table);
    Show();
    auto screen = DrawDialog();
    // The new entry is Ann's, the first of the three rows, which is the row being edited.
    ASSERT_EQ(dialog.mNewEntry, &table.front());
    Quib::Font* font = Quib::FONT_OVERLOAD12OUTLINE;
    const int rowStep = font->GetHeight();
    // mEditRowY is treated as the middle of the first row, so half a row up plus the ascent gives
    // that row's baseline.
    const int firstBaseline = dialog.mEditRowY - rowStep / 2 + font->GetAscent();
    // This is the content's left edge on the screen: the dialog's position plus its background and
    // content insets.
    const int c = mDialog->mX + mDialog->mBackgroundInsets.mLeft + mDialog->mContentInsets.mLeft;
    // Rank 1 is skipped because it is the new row, drawn in a changing hue and not in white.
    for (int rank = 2; rank <= 10; ++rank) {
        SCOPED_TRACE(rank);
        const int top = mDialog->mY + firstBaseline + (rank - 1) * rowStep - font->GetAscent();
        // The rank number lies from 30 to 65 pixels past the content edge; the rest of the row,
        // from 68 for 260 pixels, is empty for ranks 4 to 10, where the table has no entries.
        const int rankWhite = CountNear(*screen, Quib::TRect<int>(c + 30, top, 35, rowStep), 0xFFFFFF);
        const int restWhite = CountNear(*screen, Quib::TRect<int>(c + 68, top, 260, rowStep), 0xFFFFFF);
        EXPECT_GT(rankWhite, 0);
        if (rank <= 3) {
            EXPECT_GT(restWhite, 0);
        } else {
            EXPECT_EQ(restWhite, 0);
        }
    }
}

TEST_F(EndLevelFixture, ClickingTheNewRowAsksForANameThatEveryNewEntryTakesAndKeeps)
{
    Play(Quib::GAMEMODE_QUICKPLAY);
    // The table is kept by reference inside the manager under its key, so the name typed in is
    // both saved with the scores and seen here.
    Quib::HighScoreMgr::ScoreList& table = mApp.mHighScoreMgr->mTables["endlevel_names"];
    table = TableOfThree();
    Quib::EndLevelDialog& dialog = Init(Quib::ENDLEVEL_LEVEL_OVER, &table);
    Show();
    DrawDialog();
    ASSERT_NE(dialog.mNewEntry, nullptr);
    // The click lands inside the edited row, 14 pixels below mEditRowY, and should open the dialog
    // the test expects under id 16.
    mGame.ClickLeft(mDialog->mX + 40, mDialog->mY + dialog.mEditRowY + 14);
    EXPECT_NE(mGame.GetDialog(16), nullptr) << "the name entry";

    mBoard->FinishHighScoreEntryDialog("Zed");
    // A separate manager loads the scores from storage, which shows that the name was written out
    // and not only changed in memory.
    Quib::HighScoreMgr reloaded;
    ASSERT_TRUE(reloaded.Load());
    const Quib::HighScoreMgr::ScoreList* saved = reloaded.GetScores("endlevel_names", false);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->front().mName, "Zed");
    EXPECT_EQ(std::next(saved->begin())->mName, "Bob");
    EXPECT_TRUE(table.front().mNew) << "the row can be named again";

    // Pressing the left button is what clears the new mark, so the row can no longer be renamed
    // after that.
    mDialog->ButtonDepress(Quib::EndLevelDialog::kLeftButtonId);
    EXPECT_FALSE(table.front().mNew);
}

TEST_F(EndLevelFixture, PicturesOfTheModes)
{
    struct Case {
        const char* mFile;
        GameMode mGame;
        EndLevelMode mMode;
        bool mTable = false;
    };
    const Case cases[] = {
        {"endlevel-mode0-level-won.png", Quib::GAMEMODE_ADVENTURE, Quib::ENDLEVEL_LEVEL_WON},
        {"endlevel-mode1-quickplay.png", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER, true},
        {"endlevel-mode1-tip.png", Quib::GAMEMODE_QUICKPLAY, Quib::ENDLEVEL_LEVEL_OVER},
        {"endlevel-mode2-challenge-failed.png", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_LOST},
        {"endlevel-mode6-challenge-beaten.png", Quib::GAMEMODE_CHALLENGE, Quib::ENDLEVEL_CHALLENGE_BEATEN},
        {"endlevel-duel.png", Quib::GAMEMODE_DUEL, Quib::ENDLEVEL_LEVEL_OVER},
    };
    mApp.mAdventureStage = 2;
    mApp.mAdventureLevel = 3;
    mProfile.mAdventureScore = 623'450;
    mLogic->mScore[0] = 123'450;
    mLogic->mScore[1] = 98'760;
    mLogic->mPlayerName[1] = "Computer";
    mLogic->mGameStats[0].mShots = 9;
    mLogic->mGameStats[0].mBestFever = 40'000;
    mTrophy->mScoreReq = 200'000;
    Quib::HighScoreMgr::ScoreList table = TableOfThree();
    // Keeps the previous mode's picture so that each mode can be checked against the one before
    // it.
    std::unique_ptr<Quib::MemoryImage> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        Play(c.mGame, c.mGame == Quib::GAMEMODE_DUEL);
        // Only the beaten challenge is drawn with a new trophy.
        mDialog->mNewTrophy = c.mMode == Quib::ENDLEVEL_CHALLENGE_BEATEN;
        Init(c.mMode, c.mTable ? &table : nullptr);
        Show();
        // Past every count-up, and with the new high-score row at its
        // bluest hue, the hardest to read on the navy.
        for (int update = 0; update < 681; ++update)
            mDialog->Update();
        EXPECT_TRUE(mGame.WriteScreen(c.mFile));
        std::unique_ptr<Quib::MemoryImage> shown = mGame.DrawScreen();
        mApp.mWidgetManager->RemoveWidget(mDialog);
        // The dialog covers its place over the board and draws nowhere else
        // but on the chains it hangs from, and no two modes look alike there.
        const Quib::TRect<int> place(mDialog->mX, mDialog->mY, mDialog->mWidth, mDialog->mHeight);
        // Covers the dialog's width from the top of the screen down to the dialog's bottom edge,
        // so the chains above the dialog are included.
        const Quib::TRect<int> hanging(place.mX, 0, place.mWidth, place.mY + place.mHeight);
        // The board drawn again without the dialog shows exactly which pixels the dialog changed.
        const TestSupport::Difference drawn = TestSupport::Compare(*shown, *mGame.DrawScreen());
        // Every changed pixel falls inside the hanging area.
        EXPECT_EQ(drawn.mBounds.Intersection(hanging), drawn.mBounds);
        // More than half of the dialog's area must differ from the bare board.
        EXPECT_GT(drawn.mCount, place.mWidth * place.mHeight / 2);
        if (before)
            EXPECT_GT(TestSupport::Compare(*shown, *before).mCount, 0);
        before = std::move(shown);
    }
}

} // namespace EndLevelTest
