#pragma once
// A game under test: a headless world with its own folders and virtual clock
// (AppTest::AppEnvironment), the game's application on the content set the
// build generates (GameAppTest::TestGameApp) with every resource group
// loaded as the loading thread loads them (or only the groups a test names,
// which is quicker: the sounds alone take a second or more under the
// sanitizers), a test profile, and the common generator seeded after Init. A test
// makes a board with MakeBoard, loads a tiny level (LevelBuilder.h), steps
// the application update by update and gives input through the widget
// manager, as the player's mouse and keyboard would.
//
// One at a time: it puts the play field's and the board's program-run state
// back when it starts.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "GameAppTestSupport.h"
#include "framework/widgets/KeyCode.h"

namespace Quib {
class Board;
class PlayerInfo;
} // namespace Quib

namespace Driver {

class GameDriver {
public:
    static constexpr uint32_t kSeed = 1;
    static constexpr const char* kProfileName = "Tester";

    // Init, then every group of the loading thread and the generated images.
    GameDriver();
    // Init, then only these groups (the "Init" and "Load" groups come with Init).
    explicit GameDriver(std::initializer_list<const char*> groups);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // A new board in the widget tree, sized to the screen, holding the focus,
    // with the level title skipped so that it ticks from the first update.
    // A board made before is removed and deleted first.
    Quib::Board& MakeBoard();
    void RemoveBoard();
    // Loads and binds more resource groups ("LoadingThread" holds the sounds).
    void LoadGroups(std::initializer_list<const char*> groups);

    // Application updates: each runs the widget tree's update, so the board's.
    void Step(int updates = 1);
    // Steps until done() holds, at most maxUpdates; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxUpdates);

    // Input in screen coordinates, as the window would deliver it.
    void MoveMouse(int x, int y);
    void PressLeft(int x, int y);
    void ReleaseLeft(int x, int y);
    void ClickLeft(int x, int y);
    void PressRight(int x, int y);
    void ReleaseRight(int x, int y);
    void KeyDown(Quib::KeyCode key);
    void KeyUp(Quib::KeyCode key);
    void Type(char c);

    AppTest::AppEnvironment mEnv;
    AppTest::ScopedEnv mData;
    GameAppTest::TestGameApp mApp;
    Quib::PlayerInfo* mProfile = nullptr;
    Quib::Board* mBoard = nullptr;

private:
    void StartGame();
};

} // namespace Driver
