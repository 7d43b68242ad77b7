#pragma once
// A game under test: a headless world with its own folders and virtual clock
// (AppTest::AppEnvironment), the game's application on the content set the
// build generates (GameAppTest::TestGameApp) with every resource group
// loaded as the loading thread loads them (or only the groups a test names,
// which is quicker: the sounds alone take a second or more under the
// sanitizers), a test profile, and the common generator seeded after Init.
// No screen is shown at first: a test shows the screens it needs through the
// application, or makes a board with MakeBoard and loads a tiny level
// (LevelBuilder.h).
//
// Time passes update by update, as the main loop runs them. Input goes
// through the widget manager, as the player's mouse and keyboard would: at a
// point, or on the centre of a widget found in the tree by its class and id.
// Inside a loop of the application's own (a dialog that waits for its
// answer), only events posted to the platform queue arrive; Post... puts
// them there.
//
// One at a time: it puts the play field's and the board's program-run state
// back when it starts.
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameAppTestSupport.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/Widget.h"

namespace Quib {
class Board;
class Dialog;
class MemoryImage;
class PlayerInfo;
} // namespace Quib

namespace Driver {

enum class Button { Left, Right };

class GameDriver {
public:
    static constexpr uint32_t kSeed = 1;
    static constexpr const char* kProfileName = "Tester";
    static constexpr int kAnyId = INT_MIN;
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    // Init, then every group of the loading thread and the generated images.
    GameDriver();
    // Init, then only these groups (the "Init" and "Load" groups come with Init).
    explicit GameDriver(std::initializer_list<const char*> groups);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Loads and binds more resource groups ("LoadingThread" holds the sounds).
    void LoadGroups(std::initializer_list<const char*> groups);

    // --- the board ---
    // A new board in the widget tree, sized to the screen, holding the focus,
    // with the level title skipped so that it ticks from the first update.
    // The application's board, if any, is removed and deleted first.
    Quib::Board& MakeBoard();
    // The same for a board the test made (a stand-in of its own class).
    Quib::Board& AdoptBoard(Quib::Board* board);
    void RemoveBoard();
    // The application's board; null when none is shown.
    Quib::Board* GetBoard() const;

    // --- time ---
    // Application updates as the main loop runs them: the widget tree's
    // update, then the deletion of the widgets it let go.
    void Step(int updates = 1);
    // Steps until done() holds, at most maxUpdates; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxUpdates);
    // The same, but giving up fails the test, naming what was awaited, and
    // writes the last frame to the artefacts folder.
    bool RunUntil(const std::function<bool()>& done, int maxUpdates, const std::string& what);
    // Steps until no screen or dialog slides any more.
    bool FinishSlides(int maxUpdates = 300);
    // Runs the action after every update from now on, also inside the
    // application's own loops (a dialog waiting for its answer); an empty
    // action ends it.
    void AfterEachUpdate(std::function<void()> action);
    // From now on answers the dialogs that open before a level's first turn,
    // as soon as they stand still: the stage dialog with Ok, the character
    // dialog with its own choice; takes the place of any other action after
    // each update.
    void AcceptCharacterDialogs();

    // --- input at a point, in screen coordinates ---
    void MoveMouse(int x, int y);
    // The pointer leaves the window and hovers over nothing, as before the
    // first move.
    void MoveMouseOut();
    // clicks: 1 a single click, 2 the second press of a double click.
    void Press(int x, int y, Button button, int clicks = 1);
    void Release(int x, int y, Button button, int clicks = 1);
    void Click(int x, int y, Button button, int clicks = 1);
    void PressLeft(int x, int y) { Press(x, y, Button::Left); }
    void ReleaseLeft(int x, int y) { Release(x, y, Button::Left); }
    void ClickLeft(int x, int y) { Click(x, y, Button::Left); }
    void PressRight(int x, int y) { Press(x, y, Button::Right); }
    void ReleaseRight(int x, int y) { Release(x, y, Button::Right); }

    // --- input on a widget's centre ---
    void Press(Quib::Widget* widget, Button button = Button::Left, int clicks = 1);
    void Release(Quib::Widget* widget, Button button = Button::Left, int clicks = 1);
    void Click(Quib::Widget* widget, Button button = Button::Left, int clicks = 1);
    // The front-most widget of class T in the tree, with that id when one is
    // given (buttons and dialogs have ids); null when there is none.
    template <class T>
    T* Find(int id = kAnyId) const
    {
        return dynamic_cast<T*>(FindWidget([id](Quib::Widget* widget) {
            auto* match = dynamic_cast<T*>(widget);
            if (!match)
                return false;
            if constexpr (requires { match->mId; })
                return id == kAnyId || match->mId == id;
            else
                return id == kAnyId;
        }));
    }
    // Clicks the widget Find gives; fails the test when there is none.
    template <class T>
    bool Click(int id = kAnyId, Button button = Button::Left, int clicks = 1)
    {
        T* widget = Find<T>(id);
        if (!widget)
            return MissingWidget(typeid(T).name(), id);
        Click(widget, button, clicks);
        return true;
    }

    // --- keys ---
    void KeyDown(Quib::KeyCode key);
    void KeyUp(Quib::KeyCode key);
    void PressKey(Quib::KeyCode key);
    void Type(char c);
    void Type(const std::string& text);

    // --- events for the application's own loops (they run no Step) ---
    void PostQuit();
    void PostKeyPress(Quib::KeyCode key);
    void PostClick(int x, int y, Button button);

    // --- what is shown ---
    // The screens of the eleven classes that are in the widget tree, by class
    // name, each as often as it is there (a screen sliding away counts).
    std::multiset<std::string> ScreensInTree() const;
    // The screen slots that hold a screen: "Board", "MainMenu", "LevelScreen",
    // "LoadingScreen", "TrophyScreen", "HelpScreen", "StoryScreen",
    // "IntroScreen", "ProgressScreen", "AdventureScreen", "CreditsScreen".
    std::set<std::string> ShownScreens() const;
    // The open dialog of an id (a dialog sliding away is no longer open).
    Quib::Dialog* GetDialog(int id) const;
    std::vector<int> OpenDialogIds() const;
    bool IsInTree(const Quib::Widget* widget) const;

    // --- pictures ---
    // The whole widget tree drawn into an 800 x 600 picture, black where no
    // widget draws.
    std::unique_ptr<Quib::MemoryImage> DrawScreen() const;
    // Draws the whole widget tree into an 800 x 600 picture and writes it as
    // PNG; a relative path lands in the artefacts folder of the build tree.
    bool WriteScreen(const std::string& path);
    // Where a relative path of WriteScreen lands.
    static std::string ArtefactPath(const std::string& path);

    AppTest::AppEnvironment mEnv;
    AppTest::ScopedEnv mData;
    GameAppTest::TestGameApp mApp;
    Quib::PlayerInfo* mProfile = nullptr;

private:
    void StartGame();
    Quib::Widget* FindWidget(const std::function<bool(Quib::Widget*)>& match) const;
    bool MissingWidget(const char* type, int id) const;
};

} // namespace Driver
