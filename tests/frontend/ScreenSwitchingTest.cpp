// Screen switching: which slots each Show and End operation fills, how the
// old screens slide away and are deleted, and the start of an adventure.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "ScreenTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/BrambleDialog.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ProgressScreen.h"
#include "game/screens/StoryScreen.h"

namespace ScreenTest {

namespace {

using App = GameAppTest::TestGameApp;
using Screens = std::set<std::string>;

// An empty subclass that gives these tests their own suite over ScreenFixture, whose constructor
// cleans up and resets the profile before each test.
class ScreenSwitching : public ScreenFixture {};

// mBefore builds the starting screens, and mSwitch is the single Show or End call under test.
// mShown names the screens expected in the app's slots, both right after the call and after the
// slides end.
struct SwitchCase {
    const char* mName;
    std::function<void(App&)> mBefore;
    std::function<void(App&)> mSwitch;
    Screens mShown;
};

TEST_F(ScreenSwitching, EachShowAndEndLeavesExactlyItsScreensAndDeletesTheRest)
{
    // A row with an empty mBefore starts from the fixture's empty state. "help over the menu" and
    // both adventure rows expect two screens in the slots at once.
    const SwitchCase cases[] = {
        {"loading", [](App&) {}, [](App& app) { app.ShowLoadingScreen(); }, {"LoadingScreen"}},
        {"menu after loading", [](App& app) { app.ShowLoadingScreen(); }, [](App& app) { app.ShowMainMenu(); },
         {"MainMenu"}},
        {"menu after a game", [](App& app) { app.ShowBoard(false, true, false); },
         [](App& app) { app.ShowMainMenu(); }, {"MainMenu"}},
        {"menu after credits", [](App& app) { app.ShowCreditsScreen(0, 2, false); },
         [](App& app) { app.EndCreditsScreen(); }, {"MainMenu"}},
        {"level selection", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowLevelScreen(false); },
         {"LevelScreen"}},
        {"level selection at once", [](App& app) { app.ShowBoard(false, true, false); },
         [](App& app) { app.ShowLevelScreen(true); }, {"LevelScreen"}},
        {"challenges", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowTrophyScreen(); },
         {"TrophyScreen"}},
        {"help over the menu", [](App& app) { app.ShowMainMenu(); },
         [](App& app) { app.ShowHelpScreen(false, false); }, {"MainMenu", "HelpScreen"}},
        {"help ends",
         [](App& app) {
             app.ShowMainMenu();
             app.ShowHelpScreen(false, false);
         },
         [](App& app) { app.EndHelpScreen(); }, {"MainMenu"}},
        {"help ends into the board",
         [](App& app) {
             app.ShowBoard(false, true, false);
             app.ShowHelpScreen(true, true);
         },
         [](App& app) { app.EndHelpScreen(); }, {"Board"}},
        {"board", [](App& app) { app.ShowLevelScreen(false); }, [](App& app) { app.ShowBoard(false, true, false); },
         {"Board"}},
        {"board through the dream", [](App& app) { app.ShowStoryScreen(false, false); },
         [](App& app) { app.ShowBoard(true, true, true); }, {"Board"}},
        {"progress", [](App& app) { app.ShowBoard(false, true, false); },
         [](App& app) { app.ShowProgressScreen(1); }, {"ProgressScreen"}},
        {"progress ends", [](App& app) { app.ShowProgressScreen(1); }, [](App& app) { app.EndProgressScreen(); },
         {"StoryScreen"}},
        {"credits", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowCreditsScreen(0, 2, false); },
         {"CreditsScreen"}},
        {"credits at once", [](App& app) { app.ShowProgressScreen(4); },
         [](App& app) { app.ShowCreditsScreen(1, 3, true); }, {"CreditsScreen"}},
        {"story", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowStoryScreen(false, false); },
         {"StoryScreen"}},
        {"intro", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowIntroScreen(); }, {"IntroScreen"}},
        {"adventure", [](App& app) { app.ShowMainMenu(); }, [](App& app) { app.ShowAdventureScreen(); },
         {"ProgressScreen", "AdventureScreen"}},
        {"adventure again", [](App& app) { app.ShowAdventureScreen(); },
         [](App& app) { app.ShowAdventureScreen(); }, {"ProgressScreen", "AdventureScreen"}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The starting screens are brought to rest first, so the check after mSwitch sees only
        // what that one call changed.
        c.mBefore(mApp);
        ASSERT_TRUE(mGame.FinishSlides());
        c.mSwitch(mApp);
        // Checked before any update, so the slots must already hold the new screens while the old
        // ones are still sliding away.
        EXPECT_EQ(mGame.ShownScreens(), c.mShown);
        ASSERT_TRUE(mGame.FinishSlides());
        // The step after the slides lets deletions queued during them run, so the checks on the
        // tree and on mSafeDeleteList below see the result.
        mGame.Step();
        EXPECT_EQ(mGame.ShownScreens(), c.mShown);
        // Only the screens in the slots remain: the others were deleted.
        const std::multiset<std::string> inTree(c.mShown.begin(), c.mShown.end());
        // The tree is compared as a multiset, so a screen left twice in the tree fails, such as a
        // second AdventureScreen in "adventure again".
        EXPECT_EQ(mGame.ScreensInTree(), inTree);
        EXPECT_TRUE(mApp.mSafeDeleteList.empty());
        // Needed between rows, because the fixture constructor runs only once for the whole loop.
        Clean();
    }
}

TEST_F(ScreenSwitching, AScreenSlidesInBehindTheOneThatLeaves)
{
    mApp.ShowLoadingScreen();
    // Shown right after the loading screen, with no slide finished in between.
    mApp.ShowMainMenu();
    // The loading screen leaves to the left, so the menu comes from the right.
    EXPECT_EQ(mApp.mScrollDir, Quib::SCROLL_LEFT);
    // After one step the menu is still on its way in, with its mX above 0. Once the slides end it
    // rests at 0 and has focus.
    mGame.Step();
    EXPECT_GT(mApp.mMainMenu->mX, 0);
    ASSERT_TRUE(mGame.FinishSlides());
    EXPECT_EQ(mApp.mMainMenu->mX, 0);
    EXPECT_TRUE(mApp.mMainMenu->mHasFocus);

    mApp.ShowLevelScreen(false);
    ASSERT_TRUE(mGame.FinishSlides());
    // Kept so the leaving level screen's position can be read after ShowBoard.
    Quib::LevelScreen* levels = mApp.mLevelScreen;
    mApp.ShowBoard(false, true, false);
    mGame.Step();
    // One step into the switch, both screens are partly in the window: the level screen left of 0
    // and the board between 0 and kScreenWidth.
    EXPECT_LT(levels->mX, 0);
    EXPECT_GT(mApp.mBoard->mX, 0);
    EXPECT_LT(mApp.mBoard->mX, Driver::GameDriver::kScreenWidth);
    EXPECT_TRUE(mApp.mBoard->mHasFocus);
}

TEST_F(ScreenSwitching, TheMenuShownAgainStaysTheSameAndTheBoardSavesOnlyWhenItNeedsTo)
{
    // The same steps run for a board that needs saving and for one that does not; only the first
    // should receive one SaveGame call.
    for (bool needSave : {true, false}) {
        SCOPED_TRACE(needSave);
        mApp.ShowMainMenu();
        ASSERT_TRUE(mGame.FinishSlides());
        Quib::MainMenu* menu = mApp.mMainMenu;
        // MakeSavingBoard puts the board in the app's slot; the ShowMainMenu that follows must
        // keep the existing menu object rather than make a new one.
        SavingBoard& board = MakeSavingBoard(needSave);
        mApp.ShowMainMenu();
        EXPECT_EQ(mApp.mMainMenu, menu);
        EXPECT_EQ(mApp.mBoard, nullptr);
        // Read before the next update deletes the board.
        EXPECT_EQ(board.mSaves, needSave ? 1 : 0);
        // Taken out of the tree by the ShowMainMenu call itself, not by a later step.
        EXPECT_FALSE(mGame.IsInTree(&board));
        EXPECT_TRUE(menu->mHasFocus);
        mGame.Step();
        EXPECT_EQ(mGame.ScreensInTree(), std::multiset<std::string>{"MainMenu"});
        Clean();
    }
}

TEST_F(ScreenSwitching, TheInGameMenuDriftsAwayAndStaysOverTheNewMenu)
{
    // The two dialogs are opened over a board; the ids 19 and 42 are only passed through to
    // DoDialogScroll here.
    mGame.MakeBoard();
    auto* options = dynamic_cast<Quib::BrambleDialog*>(
        mApp.DoDialogScroll(19, true, "Options", "", "Ok", Quib::BUTTON_MODE_FOOTER));
    ASSERT_NE(options, nullptr);
    Quib::Dialog* notice = mApp.DoDialogScroll(42, true, "Locked", "Not yet.", "Ok", Quib::BUTTON_MODE_FOOTER);
    mApp.ShowMainMenu();
    // After ShowMainMenu, the options dialog has a horizontal scroll step of 40. It stays above
    // both the new menu and the notice opened after it.
    EXPECT_EQ(options->mScrollStepX, 40);
    EXPECT_TRUE(mApp.mWidgetManager->IsBelow(mApp.mMainMenu, options));
    EXPECT_TRUE(mApp.mWidgetManager->IsBelow(notice, options));
}

TEST_F(ScreenSwitching, TheMenuBanksTheFirefliesCaughtWhileLoading)
{
    // Seven fireflies caught plus three already captured: the profile must hold 10 afterwards, the
    // caught count goes back to 0, and the profile's user file exists on disk.
    mApp.mFirefliesCaught = 7;
    mProfile.mFaeriesCaptured = 3;
    mApp.ShowMainMenu();
    EXPECT_EQ(mProfile.mFaeriesCaptured, 10);
    EXPECT_EQ(mApp.mFirefliesCaught, 0);
    EXPECT_TRUE(std::filesystem::exists(mProfile.GetUserFileName()));
}

TEST_F(ScreenSwitching, LevelSelectionAtOnceSlidesNothing)
{
    mApp.ShowMainMenu();
    ASSERT_TRUE(mGame.FinishSlides());
    // With true, the level screen is placed at 0 and nothing moves; after one step the menu is
    // already gone from the tree.
    mApp.ShowLevelScreen(true);
    EXPECT_FALSE(mApp.mWidgetMover->IsMoving());
    EXPECT_EQ(mApp.mLevelScreen->mX, 0);
    mGame.Step();
    EXPECT_EQ(mGame.ScreensInTree(), std::multiset<std::string>{"LevelScreen"});

    mApp.ShowMainMenu();
    ASSERT_TRUE(mGame.FinishSlides());
    Quib::MainMenu* menu = mApp.mMainMenu;
    // With false, the level screen slides in and the mover keeps the old menu until its removal.
    mApp.ShowLevelScreen(false);
    EXPECT_TRUE(mApp.mWidgetMover->IsMoving(mApp.mLevelScreen));
    EXPECT_TRUE(mApp.mWidgetMover->WillRemove(menu));
}

TEST_F(ScreenSwitching, TheProgressScreenShownAgainOnlyRemovesTheScreensOverIt)
{
    // The progress screen is set to close to the main menu; the adventure screen is then opened
    // over it without replacing it.
    mApp.ShowProgressScreen(Quib::ProgressScreen::CLOSE_TO_MAIN_MENU);
    Quib::ProgressScreen* progress = mApp.mProgressScreen;
    mApp.ShowAdventureScreen();
    ASSERT_TRUE(mGame.FinishSlides());
    ASSERT_EQ(mApp.mProgressScreen, progress);

    // Showing it again keeps the same object and its first mCloseTo but empties the adventure
    // slot. After the slides and one step, only the progress screen is left.
    mApp.ShowProgressScreen(Quib::ProgressScreen::CLOSE_TO_ADVENTURE);
    EXPECT_EQ(mApp.mProgressScreen, progress);
    EXPECT_EQ(progress->mCloseTo, Quib::ProgressScreen::CLOSE_TO_MAIN_MENU);
    EXPECT_EQ(mApp.mAdventureScreen, nullptr);
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Step();
    EXPECT_EQ(mGame.ScreensInTree(), std::multiset<std::string>{"ProgressScreen"});
    EXPECT_TRUE(mGame.IsInTree(progress));
}

TEST_F(ScreenSwitching, HelpShownTwiceIsOneScreenAndItsEndShowsWhatWasUnderIt)
{
    mApp.ShowMainMenu();
    // The menu and a board that needs no save lie under the help screen.
    MakeSavingBoard(false);
    mApp.ShowHelpScreen(false, false);
    Quib::HelpScreen* help = mApp.mHelpScreen;
    // The second show keeps the first screen and the first call's choice not to return to the
    // board.
    mApp.ShowHelpScreen(true, true);
    EXPECT_EQ(mApp.mHelpScreen, help);
    EXPECT_FALSE(mApp.mHelpReturnsToBoard);
    ASSERT_TRUE(mGame.FinishSlides());
    EXPECT_EQ(mGame.ScreensInTree().count("HelpScreen"), 1u);
    // Both are hidden so the test can see EndHelpScreen make them visible again.
    mApp.mBoard->SetVisible(false);
    mApp.mMainMenu->SetVisible(false);

    // Ending help shows both screens beneath it, gives the menu focus, empties the slot and hands
    // the help screen to the mover for removal.
    mApp.EndHelpScreen();
    EXPECT_TRUE(mApp.mBoard->mVisible);
    EXPECT_TRUE(mApp.mMainMenu->mVisible);
    EXPECT_TRUE(mApp.mMainMenu->mHasFocus);
    EXPECT_EQ(mApp.mHelpScreen, nullptr);
    EXPECT_TRUE(mApp.mWidgetMover->WillRemove(help));
    mGame.Step();
    EXPECT_LT(help->mX, 0) << "it leaves to the left";
    ASSERT_TRUE(mGame.FinishSlides());
    mGame.Step();
    // After its slide and one more step, the help screen is gone from the tree.
    EXPECT_EQ(mGame.ScreensInTree().count("HelpScreen"), 0u);
}

TEST_F(ScreenSwitching, TheDreamHoldsTheStoryInFrontAndDelaysTheBoard)
{
    mApp.ShowStoryScreen(false, false);
    ASSERT_TRUE(mGame.FinishSlides());
    Quib::StoryScreen* story = mApp.mStoryScreen;
    // With these flags the story slot is emptied but the story keeps focus. The new board gets a
    // start delay of 50 and does not slide in.
    mApp.ShowBoard(true, true, true);
    EXPECT_EQ(mApp.mStoryScreen, nullptr);
    EXPECT_TRUE(story->mHasFocus);
    EXPECT_EQ(mApp.mBoard->mStartDelay, 50);
    EXPECT_EQ(mApp.mBoard->mX, 0) << "the board does not slide";
    mGame.Step(10);
    // Ten steps later the story is still the manager's last child and still at x 0.
    EXPECT_EQ(mApp.mWidgetManager->mChildren.back(), story);
    EXPECT_EQ(story->mX, 0);
}

// The first four fields are the profile input: stage, level, whether the stage introduction is
// pending, and adventure wins. The last two are the single screen and the app stage expected.
struct AdventureCase {
    int mStage;
    int mLevel;
    bool mIntroPending;
    int mWins;
    const char* mShown;
    int mAdventureStage;
};

TEST_F(ScreenSwitching, AnAdventureStartsWithTheStoryTheIntroductionOrTheBoard)
{
    // Traced rows: stage 3, level 0 with the introduction pending, shows the story. Stage 0 shows
    // the introduction, and so does stage -1, which comes out as stage 0. One win turns stage 0
    // into the story. Level 2, or no pending introduction, gives the board. Stage 14 comes out as
    // stage 11.
    const AdventureCase cases[] = {
        {3, 0, true, 0, "StoryScreen", 3},   {0, 0, true, 0, "IntroScreen", 0},
        {-1, 0, true, 0, "IntroScreen", 0},  {0, 0, true, 1, "StoryScreen", 0},
        {3, 2, true, 0, "Board", 3},         {3, 0, false, 0, "Board", 3},
        {14, 9, false, 0, "Board", 11},
    };
    for (const AdventureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.mStage << " level " << c.mLevel);
        // Each row sets all four profile fields the table varies, because the Clean between rows
        // does not reset the profile.
        mProfile.mStage = c.mStage;
        mProfile.mLevel = c.mLevel;
        mProfile.mShowStageIntro = c.mIntroPending;
        mProfile.mAdventureWins = c.mWins;
        mApp.StartAdventureGame();
        EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_ADVENTURE);
        EXPECT_EQ(mApp.mAdventureStage, c.mAdventureStage);
        // Each row expects exactly one screen in the slots.
        EXPECT_EQ(mGame.ShownScreens(), Screens{c.mShown});
        // A page of the story or the introduction is shown only once.
        if (std::string(c.mShown) != "Board") {
            EXPECT_FALSE(mProfile.mShowStageIntro);
        }
        Clean();
    }
}

TEST_F(ScreenSwitching, AnAdventureJustWonStartsAgainAtTheFirstStory)
{
    // Stage 12 with one win and no introduction pending must restart the profile at stage 0 and
    // show the story.
    mProfile.mStage = 12;
    mProfile.mLevel = 0;
    mProfile.mAdventureWins = 1;
    mProfile.mShowStageIntro = false;
    mApp.StartAdventureGame();
    EXPECT_EQ(mProfile.mStage, 0);
    EXPECT_EQ(mApp.mAdventureStage, 0);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"StoryScreen"});
}

TEST_F(ScreenSwitching, AStageSelectionShowsLevelSelectionAtThatStage)
{
    // Stage 4 must open level selection in quick play at that stage and clear mStageSelectPending.
    mApp.StartStageSelect(4);
    EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_QUICKPLAY);
    EXPECT_FALSE(mApp.mStageSelectPending);
    ASSERT_NE(mApp.mLevelScreen, nullptr);
    EXPECT_EQ(mApp.mLevelScreen->mStage, 4);
}

} // namespace

} // namespace ScreenTest
