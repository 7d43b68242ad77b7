#pragma once
// One particle of the loading screen: a firefly's glow or a speck of the
// falling ball's trail.
namespace Quib {

struct TrailParticle {
    float mX = 0;
    float mY = 0;
    int mLife = 255; // counts down; also its alpha
    float mVX = 0;
    float mVY = 0;
    bool mRightSide = false; // of the ball's path
    float mAngle = 0;        // radians, the ball's heading at birth
};

} // namespace Quib
