#pragma once
// The lucky-spin wheel over the board: an arrow spins over four prizes ringed
// by 40 lights, brakes and stops; the quadrant under it is the prize. The
// board makes one at construction and shows it when a ball hits a green peg
// with the LuckySpin power; the board's tick stands still while it is up,
// and the wheel runs on the widget manager's updates.
//
// Angles are radians, 0 at the top light, growing counter-clockwise; the
// arrow turns clockwise (its angle falls). Light i sits 9i degrees
// counter-clockwise from the top; quadrant 0 is the top (Triple Score), 1
// the left and 3 the right (Magic Hat), 2 the bottom (a power).
#include <cstdint>

#include "core/SmartPtr.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class Ball;
class Board;
class BramblewickApp;
class DataSync;
class PhysObj;

class SlotMachineDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 23;
    static constexpr int32_t kNumLights = 40;
    static constexpr int32_t kLitGlow = 30;
    static constexpr int32_t kNumPrizeCels = 10;
    static constexpr float kStartSpeed = 0.15f;
    static constexpr int32_t kStartDelay = 40;
    static constexpr int32_t kFreeRunRange = 100;
    // Ticks after the stop: the wheel slides away, then leaves.
    static constexpr int32_t kSlideOutTick = 120;
    static constexpr int32_t kLeaveTick = 140;
    static constexpr float kTwoPi = 6.28318530718f;

    explicit SlotMachineDialog(Board* board);
    ~SlotMachineDialog() override;

    // Prepares a spin for the ball and the green peg: two draws of the
    // common generator (start angle, then free run).
    void Init(Ball* ball, PhysObj* peg);
    void Update() override;
    void Draw(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    using BrambleDialog::MouseDown;
    // Resumes a paused game; during the spin stops the arrow at once.
    void MouseDown(int x, int y, int clickCount) override;
    int GetPreferredHeight(int width) override;

    // One step of the arrow: start delay, turn, braking, the stop.
    void UpdatePointer();
    // The quadrant and the light under the arrow, and the lights' glow.
    void CalcCurLight();
    // The wheel's record inside the board's: reading refuses values the
    // wheel never holds (DataReaderException).
    void SyncState(DataSync& sync);

    // The light and the quadrant an angle covers.
    static int32_t LightAt(float angle);
    static int32_t QuadrantAt(float angle);
    // The prize of a quadrant: 2 Triple Score, 1 and 3 Magic Hat, 0 a power.
    static int32_t ResultOf(int32_t quadrant);

    Board* mBoard;
    BramblewickApp* mApp;
    SmartPtr<Ball> mBall;
    SmartPtr<PhysObj> mPeg;
    int32_t mQuadrant = 0;
    int32_t mResultTick = 0; // 0 while turning; from 1 at the stop
    float mAngle = 0;
    float mSpeed = kStartSpeed; // radians a tick
    int32_t mCurLight = 0;
    int32_t mLights[kNumLights] = {};
    int32_t mDingCount = 0;
    int32_t mPrizeCel = 0;
    int32_t mFreeRunTicks = 0; // before the braking starts
    int32_t mStartDelay = kStartDelay;

private:
    bool IsHighlightShown() const;
    void DrawLights(Graphics* g);
    void Stop();
};

} // namespace Quib
