#pragma once
// A testing aid every board creates and feeds: it can let the tester drag
// balls with the mouse, force the Flippers power on, force the fever holes
// in, thin out the pegs of a level and mark the game as cheated so that its
// scores do not count. Every switch starts off and nothing in the game turns
// one on, so in normal play each hook returns without effect and the game
// is never marked as cheated; the board still calls the hooks in their
// places, and a developer sets the switches from a debugger or a test.
#include <cstdint>

#include "core/SmartPtr.h"
#include "game/playfield/Ball.h"

namespace Quib {

class Board;

class DebugMgr {
public:
    explicit DebugMgr(Board* board);
    virtual ~DebugMgr() = default;
    DebugMgr(const DebugMgr&) = delete;
    DebugMgr& operator=(const DebugMgr&) = delete;

    // The hooks the board calls.
    void InitLevel();
    void Update();
    void Clear();
    // Input: true when the aid took the event.
    bool MouseMove(int32_t x, int32_t y);
    bool MouseDrag(int32_t x, int32_t y);
    bool MouseWheel(int32_t delta);
    bool KeyChar(char c);
    bool MouseEnter();
    bool MouseLeave();
    bool MouseDown(int32_t x, int32_t y, int32_t clickCount);
    bool MouseUp(int32_t x, int32_t y, int32_t clickCount);

    // Among the board's balls that are not held, the nearest whose centre
    // lies within max(radius + 2, 20) of the board point; null when none.
    Ball* GetBallAt(float x, float y);
    void SetMouseBall(Ball* ball);
    void UpdateMouseBall();
    // Removes every ball that is not held; without removeAll the one highest
    // on the screen stays when there are two or more.
    void DeleteBalls(bool removeAll);
    void SyncFlipperState();
    void SyncFeverState();
    void SyncNumDebugPegs();

    Board* mBoard;
    bool mMouseBallMode = false;
    bool mFeverTest = false;
    bool mFlippersOn = false;
    ConstSmartPtr<Ball> mMouseBall;
    float mGrabOffsetX = 0;
    float mGrabOffsetY = 0;
    int32_t mKeepOtherPegs = -1; // -1: off
    int32_t mKeepGoalPegs = -1;  // -1: off
    int32_t mDeleteCountdown = 0;
    bool mCheated = false;
    bool mScoresAllowed = false;

    // Calls of SyncNumDebugPegs in this run; put back by ResetBoardStatics.
    static int32_t mSyncNumDebugPegsCount;

private:
    bool IsHeld(const Ball* ball) const { return mMouseBall.Get() == ball; }
};

} // namespace Quib
