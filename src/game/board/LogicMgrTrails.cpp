// What balls leave behind them during a shot: fire or embers behind a
// fireball, the rainbow of fever, the pale trail of a zen turn, the green and
// red trails of the super-ball states, and streaks off a ball sliding along
// bricks. They draw from the common generator like every other rule, so
// their draws are part of the game.
#include <algorithm>
#include <cmath>

#include "core/ColorSpace.h"
#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/playfield/Ball.h"

namespace Quib {

namespace {

// Adds the particle effects that follow a moving ball, and AddBallTrail picks exactly one kind of
// trail per call. A fireball leaves fire or timed embers. The rainbow, zen, super and ultra trails
// lay a mark every 4 units of travel, with sparks around each mark. A ball running along bricks
// throws streaks. Every random value comes from Rand, directly or through Fraction and RandBelow,
// so the number and order of draws on each path decide every later draw.
constexpr float kPi = 3.1415927f;

enum TrailKind : int32_t { TRAIL_RAINBOW = 0, TRAIL_ZEN = 1, TRAIL_SUPER = 2, TRAIL_ULTRA = 3 };

// Fireballs.
constexpr int32_t kFireLife = 60;
constexpr int32_t kEmberLife = 100;
constexpr float kEmberGravity = 0.5f;
constexpr int32_t kEmberPeriodSlow = 30;
constexpr int32_t kEmberPeriodMedium = 12;
constexpr int32_t kEmberPeriodFast = 6;
constexpr float kEmberSlowSpeedSq = 1;
constexpr float kEmberMediumSpeedSq = 4;

// Trail marks every four units along the path, with sparks around them.
constexpr float kMarkSpacing = 4;
constexpr float kHighMarkY = 150;
constexpr int32_t kHighLayer = 2;
constexpr int32_t kLowLayer = 0;
constexpr int32_t kMarkLife = 75;
constexpr int32_t kMarkLife3D = 150;
// The marks are drawn as small stars of this half size.
constexpr int32_t kMarkSize = 4;
constexpr int32_t kMarkStar = 4;      // drawn as a star
constexpr int32_t kMarkRainbow = 2;   // rainbow sparks and marks
constexpr int32_t kSparkExtraLife = 25;
constexpr int32_t kSparkSpread = 9;   // offsets -4 .. 4
constexpr int32_t kMaxStillSparks = 5;
constexpr int32_t kMaxMovingSparks = 10;
constexpr int32_t kZenSparkColor = 0xFFFF88;
constexpr int32_t kSuperHueBase = 130;
constexpr int32_t kSparkHueRange = 40;
constexpr int32_t kSparkLightness = 128;
constexpr int32_t kSteeringModes = 2;
constexpr int32_t kSuperSparkMode = 5;
constexpr int32_t kSparkStarBit = 8;
constexpr float kSparkTurn = 0.3f;
constexpr int32_t kMovingSparkLife = 80;
constexpr int32_t kSuperSparkLifeDivisor = 3;

// Flames around the fever ball.
constexpr int32_t kFlamesPerMark = 8;
constexpr int32_t kFlameLayer = 1;
constexpr int32_t kFlameLife = 20;
constexpr float kFlameLead = 3;
constexpr int32_t kFlameSpread = 12;
constexpr float kFlameSpeed = 3;

// Streaks off a sliding ball.
constexpr int32_t kManySlideHits = 12;
constexpr float kStreakMinSpeedSq = 2.5f;
constexpr int32_t kStreakLife = 25;
constexpr float kStreakGravity = 0.25f;
constexpr float kStreakKick = 0.55f;
constexpr float kStreakMaxSpeedSq = 3;
constexpr float kStreakLift = 4.5f;

// A fraction 0 .. 0.999 from one draw.
float Fraction()
{
    // One Rand call, in steps of 0.001.
    return float(Rand() % 1000) / 1000;
}

int32_t RandBelow(int32_t range)
{
    // range must be positive; the result is 0 to range - 1, so RandBelow(9) - 4 spans -4 to 4.
    return int32_t(Rand() % uint32_t(range));
}

int32_t Hue(int32_t hue)
{
    // Full saturation at lightness 128, with the result masked to its low 24 bits.
    return int32_t(HSLToRGB(hue, 255, kSparkLightness) & 0xFFFFFF);
}

bool Is3D(const Board& board)
{
    // Without an app the board counts as not accelerated.
    return board.mApp && board.mApp->Is3DAccelerated();
}

} // namespace

void LogicMgr::AddBallTrail(Ball* ball)
{
    // The order decides the trail: fireball, then fever or the fever trail as rainbow, then zen,
    // ultra (state 2) and super (state 1). The slide streak comes only when none of these applies.
    if (ball->mFireball)
        AddFireballTrail(ball);
    else if (mFever || mFeverTrail)
        AddTrailSparks(ball, TRAIL_RAINBOW);
    else if (mZenThisTurn)
        AddTrailSparks(ball, TRAIL_ZEN);
    else if (ball->mSuperballState == 2)
        AddTrailSparks(ball, TRAIL_ULTRA);
    else if (ball->mSuperballState == 1)
        AddTrailSparks(ball, TRAIL_SUPER);
    else
        AddSlideStreak(ball);
}

void LogicMgr::AddFireballTrail(Ball* ball)
{
    EffectMgr& effects = *mBoard->mEffectMgr;
    // With acceleration, a fire effect is added on every call, drawing a random mSize of 0 to 359
    // each time.
    if (Is3D(*mBoard)) {
        Effect* fire = effects.AddEffect(EFFECT_FIREBALL_FIRE, ball->mX, ball->mY, kLowLayer);
        fire->mLife = kFireLife;
        fire->mSize = RandBelow(360);
        return;
    }
    const float speedSq = ball->mVelX * ball->mVelX + ball->mVelY * ball->mVelY;
    // Slower balls drop embers less often: a squared speed below 1 gives one every 30 ticks, below
    // 4 every 12, otherwise every 6. A velocity of (1.5, 0) has 2.25, so an ember drops on each
    // tick divisible by 12.
    const int32_t period = speedSq < kEmberSlowSpeedSq     ? kEmberPeriodSlow
                           : speedSq < kEmberMediumSpeedSq ? kEmberPeriodMedium
                                                           : kEmberPeriodFast;
    if (mStateTick % period != 0)
        return;
    Effect* ember = effects.AddEffect(EFFECT_FIREBALL_EMBER, ball->mX, ball->mY, kLowLayer);
    ember->mLife = kEmberLife;
    // Scaled from the shared gravity, so a challenge's gravity factor reaches the embers too.
    ember->mGravity = kEmberGravity * PhysObj::mGravity;
    // The angle is the ball's heading with y negated, turned by a quarter turn.
    ember->mAngle = std::atan2(-ball->mVelY, ball->mVelX) + kPi / 2;
}

void LogicMgr::AddSlideStreak(Ball* ball)
{
    const int32_t hits = ball->mBrickRunCount;
    // Streaks need a brick run that is still going, more than one hit in it, and a hit on this
    // very tick.
    if (ball->mBrickRunTicks <= 0 || hits <= 1 || ball->mTicksSinceHit != 0)
        return;
    // More hits give more frequent streaks: 2 or 3 hits give one every 3 ticks, 4 to 7 every 2
    // ticks, and 8 or more every tick.
    const int32_t period = hits < kManySlideHits ? 3 - hits / 4 : 1;
    const float vx = ball->mVelX;
    const float vy = ball->mVelY;
    const float speedSq = vx * vx + vy * vy;
    if (mStateTick % period != 0 || speedSq <= kStreakMinSpeedSq)
        return;

    Effect* streak = mBoard->mEffectMgr->AddEffect(EFFECT_STREAK, ball->mX, ball->mY, kLowLayer);
    streak->mLife = kStreakLife;
    streak->mGravity = kStreakGravity * PhysObj::mGravity;
    const float speed = std::sqrt(speedSq);
    // Three draws per streak, in a fixed order: the kick fraction, then one jitter for x, then one
    // for y.
    const float kick = Fraction() * kStreakKick;
    const float nx = ball->mLastNormal.x;
    const float ny = ball->mLastNormal.y;
    // Each component sums the ball's reversed velocity, a jitter of up to about ±0.3, and a kick
    // along the last contact normal of up to 0.55 times the speed, all taken at a quarter.
    streak->mVX = 0.25f * ((1 - float(Rand() % 1000) / 500) * 0.3f - vx + speed * nx * kick);
    streak->mVY = 0.25f * ((1 - float(Rand() % 1000) / 500) * 0.3f - vy + speed * ny * kick);
    const float q = streak->mVX * streak->mVX + streak->mVY * streak->mVY;
    if (q > kStreakMaxSpeedSq) {
        streak->mVX *= kStreakMaxSpeedSq / q;
        streak->mVY *= kStreakMaxSpeedSq / q;
    }
    // The streak starts two of its own steps ahead and 4.5 units back against the normal.
    streak->mX += 2 * streak->mVX - kStreakLift * nx;
    streak->mY += 2 * streak->mVY - kStreakLift * ny;
}

void LogicMgr::AddTrailSparks(Ball* ball, int32_t kind)
{
    const float vx = ball->mVelX;
    const float vy = ball->mVelY;
    const float speed = std::sqrt(vx * vx + vy * vy);
    // A ball of a damaged record may move too fast for a float: its trail
    // would never end.
    if (!(speed > 0) || !std::isfinite(speed))
        return;
    // mTrailDist carries the leftover distance between calls, so marks stay 4 units apart across
    // ticks.
    ball->mTrailDist += speed;
    const float dx = vx / speed;
    const float dy = vy / speed;
    // Marks are laid from the oldest point forward. With 1 left over and a speed of 10 the total
    // is 11, so marks land 11 and 7 units behind the ball and 3 carries to the next call.
    float x = ball->mX - ball->mTrailDist * dx;
    float y = ball->mY - ball->mTrailDist * dy;
    const int32_t markLife = Is3D(*mBoard) ? kMarkLife3D : kMarkLife;
    EffectMgr& effects = *mBoard->mEffectMgr;

    while (ball->mTrailDist >= kMarkSpacing) {
        ball->mTrailDist -= kMarkSpacing;
        // Marks above y 150 go on layer 2 and the rest on layer 0; a mark's sparks share its
        // layer.
        const int32_t layer = y < kHighMarkY ? kHighLayer : kLowLayer;
        Effect* mark = effects.AddEffect(EFFECT_FEVER_TRAIL, x, y, layer);
        mark->mLife = markLife;
        mark->mSize = kMarkSize;
        mark->mKind = kMarkStar;
        mark->mUpdateCnt = -1;
        if (kind == TRAIL_RAINBOW) {
            mark->mKind |= kMarkRainbow;
            // Rainbow marks cycle through hue 0 to 254 with the state tick.
            mark->mColor = Hue(mStateTick % 255);
        }

        // Only rainbow marks get still sparks, 1 to 5 of them; every kind gets 0 to 9 moving ones.
        // Each spark draws several values, so these counts shift all later draws.
        const int32_t still = kind == TRAIL_RAINBOW ? int32_t(Fraction() * kMaxStillSparks + 1) : 0;
        const int32_t moving = int32_t(Fraction() * kMaxMovingSparks);
        for (int32_t i = 0; i < still + moving; ++i) {
            const float sx = x + float(RandBelow(kSparkSpread) - kSparkSpread / 2);
            const float sy = y + float(RandBelow(kSparkSpread) - kSparkSpread / 2);
            Effect* spark = effects.AddEffect(EFFECT_FEVER_SPARK, sx, sy, layer);
            spark->mLife = markLife + kSparkExtraLife;
            spark->mSize = 1;
            spark->mAngle = float(RandBelow(360)) * kPi / 180;
            spark->mUpdateCnt = -1;
            switch (kind) {
            case TRAIL_RAINBOW:
                spark->mColor = RandBelow(0xFFFFFF);
                spark->mKind |= kMarkRainbow;
                break;
            case TRAIL_ZEN:
                spark->mColor = kZenSparkColor;
                spark->mMode = RandBelow(kSteeringModes) + 1;
                break;
            default:
                // Super sparks take hues 130 to 169 and ultra sparks 0 to 39; one draw in two adds
                // the star bit.
                spark->mColor = Hue(RandBelow(kSparkHueRange) + (kind == TRAIL_SUPER ? kSuperHueBase : 0));
                spark->mMode = RandBelow(kSteeringModes) + kSuperSparkMode;
                if (RandBelow(2) != 0)
                    spark->mMode |= kSparkStarBit;
                break;
            }
            if (i < still)
                continue;
            // Moving sparks fly back along the path, a little to one side.
            const float sparkSpeed = Fraction();
            // Each moving spark heads opposite the ball's direction, turned 0.3 radians to one
            // side, at a speed below 1.
            const float turn = RandBelow(2) != 0 ? kSparkTurn : -kSparkTurn;
            const float heading = std::atan2(-dy, -dx) + turn;
            spark->mVX = sparkSpeed * std::cos(heading);
            spark->mVY = sparkSpeed * std::sin(heading);
            // A moving spark's life, set from the mark above, is replaced by 80 to 159 ticks, and
            // a third of that for super and ultra.
            spark->mLife = RandBelow(kMovingSparkLife) + kMovingSparkLife;
            if (kind == TRAIL_SUPER || kind == TRAIL_ULTRA)
                spark->mLife /= kSuperSparkLifeDivisor;
        }

        // Flames come only with fever itself, not with the fever trail: 8 per mark, placed 3
        // velocity steps ahead, spread -6 to 5, with speeds of up to about ±1.5.
        if (mFever) {
            for (int32_t i = 0; i < kFlamesPerMark; ++i) {
                const float fx = x + kFlameLead * vx + float(RandBelow(kFlameSpread) - kFlameSpread / 2);
                const float fy = y + kFlameLead * vy + float(RandBelow(kFlameSpread) - kFlameSpread / 2);
                Effect* flame = effects.AddEffect(EFFECT_FEVER_BALL_FLAMES, fx, fy, kFlameLayer);
                flame->mLife = kFlameLife;
                flame->mVX = (0.5f - Fraction()) * kFlameSpeed;
                flame->mVY = (0.5f - Fraction()) * kFlameSpeed;
            }
        }
        x += kMarkSpacing * dx;
        y += kMarkSpacing * dy;
    }
}

} // namespace Quib
