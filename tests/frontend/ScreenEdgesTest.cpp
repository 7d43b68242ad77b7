// What the player can reach lies within the 800 x 600 window: on every
// screen and dialog, at rest after its slide, each shown button and check
// box is inside the window. Each scene is also written as a picture to the
// artefacts folder (edges-NAME.png) to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/player/PlayerInfo.h"

namespace {

using Quib::BramblewickApp;

// A shown control: itself and every container up to the manager visible.
bool IsShown(const Quib::Widget& widget)
{
    // Climbs from the control through each mParent until it reaches null. Containers that are not
    // Widgets, such as the manager, fail the cast and are passed over, so only the mVisible flags
    // of Widget ancestors can hide the control.
    for (const Quib::WidgetContainer* at = &widget; at; at = at->mParent) {
        const auto* w = dynamic_cast<const Quib::Widget*>(at);
        if (w && !w->mVisible)
            return false;
    }
    return true;
}

// Walks the tree depth first. For each shown ButtonWidget or Checkbox whose rectangle, in window
// coordinates, does not fit inside kScreenWidth by kScreenHeight, it appends one line of text.
void CollectOutside(const Quib::WidgetContainer& container, std::vector<std::string>& outside)
{
    for (Quib::Widget* child : container.mChildren) {
        // The recursion runs before the filter, so the children of hidden or non-control widgets
        // are still visited; IsShown then drops those that sit under a hidden ancestor.
        CollectOutside(*child, outside);
        const auto* button = dynamic_cast<Quib::ButtonWidget*>(child);
        const bool control = button || dynamic_cast<Quib::Checkbox*>(child);
        if (!control || !IsShown(*child))
            continue;
        // GetAbsPos adds up the offsets of the parents, so a button inside a dialog is judged
        // where it is drawn.
        const Quib::TPoint<int> at = child->GetAbsPos();
        // Touching an edge counts as inside: a 100-wide button at x 700 ends at 800 and passes,
        // while at x 701 it fails.
        if (at.mX >= 0 && at.mY >= 0 && at.mX + child->mWidth <= Driver::GameDriver::kScreenWidth &&
            at.mY + child->mHeight <= Driver::GameDriver::kScreenHeight)
            continue;
        std::ostringstream text;
        // typeid gives the concrete class in an implementation-defined form. Check boxes print an
        // empty label and buttons print their mLabel.
        text << typeid(*child).name() << " \"" << (button ? button->mLabel : std::string()) << "\" at (" << at.mX
             << ", " << at.mY << ") " << child->mWidth << " x " << child->mHeight;
        outside.push_back(text.str());
    }
}

class ScreenEdges : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    // Sets the shared profile's furthest stage to 11 and level to 4, and makes it the app's player
    // before any scene is shown.
    ScreenEdges() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        mProfile.mMaxStage = 11;
        mProfile.mMaxLevel = 4;
        mApp.mPlayerInfo = &mProfile;
    }
    ~ScreenEdges() override { Clean(); }

    // Kills open dialogs first and sets the board's logic to LOGIC_IDLE before removing the board.
    // It then clears the screens, ends the slides and takes one step, so the next scene starts
    // from an empty manager.
    void Clean()
    {
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        if (Quib::Board* board = mGame.GetBoard())
            board->mLogicMgr->mState = Quib::LOGIC_IDLE;
        mGame.RemoveBoard();
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }

    // A board of a mode over which the board's own dialogs open.
    Quib::Board& Board(Quib::GameMode mode)
    {
        // The mode goes on the app before MakeBoard and on the board afterwards, so both carry it.
        mApp.mGameMode = mode;
        Quib::Board& board = mGame.MakeBoard();
        board.mGameMode = mode;
        return board;
    }

    // The introduction of a level of the first stage, with its instruction picture.
    void StageDialog(int level)
    {
        // Stage 0 is the first stage; levels 0 to 2 give the scenes stage-1-1 to stage-1-3.
        mApp.mAdventureStage = 0;
        mApp.mAdventureLevel = level;
        Board(Quib::GAMEMODE_ADVENTURE).DoStageDialog(false);
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
};

TEST_F(ScreenEdges, EveryShownButtonLiesWithinTheWindow)
{
    // The name is used for the trace and the picture file; mShow opens the scene on the cleaned
    // app.
    struct Scene {
        const char* mName;
        std::function<void()> mShow;
    };
    const std::vector<Scene> scenes = {
        {"main-menu", [&] { mApp.ShowMainMenu(); }},
        {"quit", [&] { mApp.ShowMainMenu(); mApp.DoConfirmQuitDialog(); }},
        {"options", [&] { mApp.ShowMainMenu(); mApp.DoOptionsDialog(); }},
        {"users", [&] { mApp.ShowMainMenu(); mApp.DoUserDialog(); }},
        {"certificate", [&] { mApp.ShowMainMenu(); mApp.DoCreateUserDialog(); }},
        {"help", [&] { mApp.ShowHelpScreen(false, false); }},
        {"stats", [&] { mApp.ShowAdventureScreen(); }},
        {"quick-play", [&] { mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY; mApp.ShowLevelScreen(true); }},
        {"duel-picker", [&] { mApp.mGameMode = Quib::GAMEMODE_DUEL; mApp.ShowLevelScreen(true); }},
        {"challenges", [&] { mApp.mGameMode = Quib::GAMEMODE_CHALLENGE; mApp.ShowTrophyScreen(); }},
        {"credits", [&] { mApp.ShowCreditsScreen(0, 3, true); }},
        {"character-solo", [&] { Board(Quib::GAMEMODE_QUICKPLAY).DoCharacterDialog(false); }},
        {"character-duel",
         [&] {
             Quib::Board& board = Board(Quib::GAMEMODE_DUEL);
             // mDuel is set before the dialog opens, so the dialog is built over a duel board.
             board.mLogicMgr->mDuel = true;
             board.DoCharacterDialog(false);
         }},
        {"stage-1-1", [&] { StageDialog(0); }},
        {"stage-1-2", [&] { StageDialog(1); }},
        {"stage-1-3", [&] { StageDialog(2); }},
        {"in-game-menu", [&] { Board(Quib::GAMEMODE_QUICKPLAY); mApp.DoOptionsDialog(); }},
        {"restart-level",
         [&] { Board(Quib::GAMEMODE_ADVENTURE); mApp.DoOptionsDialog(); mApp.DoConfirmRestartLevelDialog(0); }},
        {"replay-browser", [&] { Board(Quib::GAMEMODE_QUICKPLAY).DoReplayFileDialog(false, -1, false); }},
    };
    // For each scene: open it, let its slides end so positions are at rest, save the picture,
    // collect the controls outside, then clean up so the next scene sees none of its widgets.
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.mName);
        scene.mShow();
        mGame.FinishSlides();
        mGame.WriteScreen(std::string("edges-") + scene.mName + ".png");
        std::vector<std::string> outside;
        CollectOutside(*mApp.mWidgetManager, outside);
        // On failure, each control outside is printed with its class, label, position and size.
        EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
        Clean();
    }
}

} // namespace
