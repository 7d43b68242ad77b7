#pragma once
// A rectangular or elliptic catch area: a ball whose centre enters it is
// caught. Buckets, free-ball and fever holes, bumper holes and teleports
// are all holes; the hole only detects the catch, reports it through the
// contact hook and flashes, and the rules decide what it means from mId,
// mScore and the out object.
#include <cstdint>
#include <string>

#include "core/SmartPtr.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class Hole : public PhysObj {
public:
    static constexpr int32_t kMinSize = 1;
    static constexpr int32_t kMaxSize = 100000;
    static constexpr int32_t kFlashTicks = 100;

    Hole();
    ~Hole() override;

    // The base keys, then poly_width, poly_height, hole_circular,
    // hole_score and hole_outdelay.
    bool EditGetSetValHook(const std::string& key, bool set) override;
    // The hole record; a hole on a Mover takes its centre from the Mover.
    void SyncState(DataSync& sync) override;
    int GetClass() override;
    void EditDrawOutline(Graphics* g) override;
    void SetPos(float x, float y) override;
    void Translate(float dx, float dy) override;
    void SetVelocity(float vx, float vy) override;
    void Update() override;
    bool IsUpdateIdle() override;
    // Without an image the plain hole; with one, a fever bucket (its
    // bucket and bonus label by score) and the image, and the bucket's glow
    // while it flashes.
    void Draw(Graphics* g) override;
    float GetXPos() override;
    float GetYPos() override;
    // Stores the size and rebuilds the box around the centre.
    virtual void SetSize(int32_t width, int32_t height);

    // Whether the ball's centre lies in the catch area, edges included; a
    // catch is reported and flashes only while a contact hook is installed.
    // The ball's radius plays no part.
    bool CheckCollision(PhysObj* ball);
    // Lit while flashing: 15 ticks on, 15 off, starting lit.
    bool IsFlashLit() const;
    // The plain hole: filled box or ellipse with a frame (the colours change
    // places while lit) and the score above 0 as text.
    void DrawHole(Graphics* g, int fillColor, int frameColor);

    SmartPtr<PhysObj> mOutObject; // where a caught ball reappears
    int32_t mOutDelay = 0;        // ticks the ball is held before it reappears
    int32_t mFlashTicks = 0;
    int32_t mScore = 0;
    float mX = 0;
    float mY = 0;
    float mVelX = 0;
    float mVelY = 0;
    int32_t mWidth = 100;
    int32_t mHeight = 20;
    bool mCircular = false; // the ellipse inscribed in the box

private:
    // The bucket of a fever hole; false when the hole is none.
    bool DrawFeverBucket(Graphics* g);
    void SyncOutObject(DataSync& sync);
};

} // namespace Quib
