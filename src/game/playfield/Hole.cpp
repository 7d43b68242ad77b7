/*
 * Keeps a hole's centre, size and box in step, tests whether a ball's centre falls inside the
 * hole, and times its flash. SetSize rebuilds the box around mX, mY; SetPos goes through
 * Translate, which moves the centre and passes the same shift to PhysObj. CheckCollision starts
 * the flash countdown that Update runs down and IsFlashLit reads. The editor hook exposes size,
 * shape, score and delay.
 */
#include "game/playfield/Hole.h"

#include "framework/graphics/Graphics.h"

namespace Quib {

namespace {
constexpr int32_t kFlashPhaseTicks = 15;
constexpr float kOutlineGap = 3;
} // namespace

Hole::Hole()
{
    mShape = SHAPE_HOLE;
    // Builds the box from the default size around the starting centre.
    SetSize(mWidth, mHeight);
}

Hole::~Hole() = default;

int Hole::GetClass()
{
    return CLASS_HOLE;
}

void Hole::SetSize(int32_t width, int32_t height)
{
    mWidth = width;
    mHeight = height;
    const float hw = float(width) / 2;
    const float hh = float(height) / 2;
    // Example: width 100 and height 20 at (50, 40) give a box from (0, 30) to (100, 50).
    SetBox(mX - hw, mY - hh, mX + hw, mY + hh);
}

void Hole::Translate(float dx, float dy)
{
    mX += dx;
    mY += dy;
    PhysObj::Translate(dx, dy);
}

void Hole::SetPos(float x, float y)
{
    Translate(x - mX, y - mY);
}

void Hole::SetVelocity(float vx, float vy)
{
    mVelX = vx;
    mVelY = vy;
}

float Hole::GetXPos()
{
    return mX;
}

float Hole::GetYPos()
{
    return mY;
}

void Hole::Update()
{
    PhysObj::Update();
    if (mFlashTicks != 0)
        --mFlashTicks;
}

bool Hole::IsUpdateIdle()
{
    return PhysObj::IsUpdateIdle() && mFlashTicks == 0;
}

bool Hole::CheckCollision(PhysObj* ball)
{
    const float bx = ball->GetXPos();
    const float by = ball->GetYPos();
    const float hw = float(mWidth) * 0.5f;
    const float hh = float(mHeight) * 0.5f;
    if (!(mX - hw <= bx && bx <= mX + hw && mY - hh <= by && by <= mY + hh))
        return false;
    if (mCircular) {
        const float dx = bx - mX;
        const float dy = by - mY;
        // The centre is inside the inscribed ellipse when the normalised sum is at most 1. Half
        // sizes 50 and 10 with the ball at offset (40, 8) give 0.64 + 0.64 = 1.28, a miss.
        if (dx * dx / (hw * hw) + dy * dy / (hh * hh) > 1)
            return false;
    }
    // The aiming guide's simulations install no hook: no report, no flash.
    if (mNotifyCollisionFunc) {
        mNotifyCollisionFunc(ball, this);
        mFlashTicks = kFlashTicks;
    }
    return true;
}

bool Hole::IsFlashLit() const
{
    // The phase is the ticks left divided by 15. Ticks 100 down to 90 give 6, which is lit; 89
    // down to 75 give 5, which is dark.
    return mFlashTicks > 0 && (mFlashTicks / kFlashPhaseTicks) % 2 == 0;
}

void Hole::EditDrawOutline(Graphics* g)
{
    g->DrawRect(int(mBoxMinX - kOutlineGap), int(mBoxMinY - kOutlineGap),
                int(mBoxMaxX - mBoxMinX + 2 * kOutlineGap), int(mBoxMaxY - mBoxMinY + 2 * kOutlineGap));
    if (mOutObject)
        g->DrawLine(int(mX), int(mY), int(mOutObject->GetXPos()), int(mOutObject->GetYPos()));
}

bool Hole::EditGetSetValHook(const std::string& key, bool set)
{
    if (PhysObj::EditGetSetValHook(key, set))
        return true;
    if (key == "poly_width" || key == "poly_height") {
        EditValSyncNum(key == "poly_width" ? mWidth : mHeight, kMinSize, kMaxSize);
        // Both size keys share the same limits, and a set rebuilds the box so it matches the new
        // size.
        if (set && mEditVal)
            SetSize(mWidth, mHeight);
        return true;
    }
    if (key == "hole_circular")
        return EditValSyncBool(mCircular);
    if (key == "hole_score")
        return EditValSyncNum(mScore);
    if (key == "hole_outdelay")
        return EditValSyncNum(mOutDelay);
    return false;
}

} // namespace Quib
