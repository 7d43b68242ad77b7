/*
 * Builds two tables of drawing cases for effect kinds, one with an entry per typical small effect
 * and one with an entry per large animation. Each entry carries a plain setup function that fills
 * in the effect's fields after it has been placed and may put the objects it follows on the board.
 * Setup functions reach the board and an image keeper only through KindSetting; images they make
 * are handed to the keeper, which returns the pointer an object stores. The small cases share one
 * life and counter, while each large case carries its own counter. Both tables are function-local
 * statics, built on first use and shared by every caller.
 */
#pragma once
// One typical effect of every particle, sprite and object-bound kind, with
// the objects it follows put on the settable board around it, and whether it
// shows at counter 7 of a 60-tick life without and with 3-D drawing; and one
// of every large animation, each at a counter of its own, placed so that it
// shows about the middle of a small canvas. The drawing tests walk the
// tables in software and through OpenGL.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "game/effects/Effect.h"
#include "game/playfield/Ball.h"
#include "support/ProbeImages.h"
#include "support/StandInBoard.h"

namespace EffectDrawTest {

// Every case lives 60 ticks; the small cases are drawn at counter 7, and most large cases use that
// counter as well.
constexpr int32_t kCaseLife = 60;
constexpr int32_t kShownCounter = 7;

// What a case may use: the board to put objects on and a keeper for the
// pictures those objects carry.
struct KindSetting {
    // Held by reference, so setup functions change the test's own board, and the setting must not
    // outlive that board.
    TestSupport::StandInBoard& mBoard;
    // Takes ownership of an image a case made and returns a pointer that an object can store.
    std::function<Quib::MemoryImage*(std::unique_ptr<Quib::MemoryImage>)> mKeep;
};

struct KindCase {
    Quib::EffectType mType;
    const char* mName;
    // Whether the case is expected to draw something in software and with 3-D; false for both
    // marks a kind that draws nothing.
    bool mShownInSoftware;
    bool mShownIn3D;
    // Fills in the fields of an effect placed at (mX, mY) with the life and counter set.
    void (*mSetUp)(Quib::Effect& effect, KindSetting& setting);
};

// A physics object whose box has no size, so it stands exactly at the point.
inline Quib::PhysObj* PointObjAt(float x, float y)
{
    auto* obj = new Quib::PhysObj();
    obj->mBoxMinX = obj->mBoxMaxX = x;
    obj->mBoxMinY = obj->mBoxMaxY = y;
    return obj;
}

inline Quib::PhysObj* BucketFor(const Quib::Effect& effect, KindSetting& setting)
{
    // The bucket stands 40 pixels below the effect. It is added to the board's objects and set as
    // the board's bucket, so it can be found through the board as well as through the effect.
    Quib::PhysObj* bucket = PointObjAt(effect.mX, effect.mY + 40);
    setting.mBoard.mObjects.push_back(bucket);
    setting.mBoard.mBucket = bucket;
    return bucket;
}

inline Quib::Ball* BallFor(float x, float y, KindSetting& setting)
{
    // A ball built with false and with its sounds off. Its draw position is set equal to its
    // physics position so that it draws where it stands, and it joins both the object list and the
    // ball list.
    auto* ball = new Quib::Ball(false);
    ball->mPlaySounds = false;
    ball->SetAbsPos(x, y);
    ball->mDrawX = x;
    ball->mDrawY = y;
    setting.mBoard.mObjects.push_back(ball);
    setting.mBoard.mBalls.push_back(ball);
    return ball;
}

// The level's picture behind the field, as the board keeps it.
inline Quib::PhysObj* BackgroundFor(KindSetting& setting)
{
    // Flagged as background and given a solid 646 by 543 picture. It is not put on the board here,
    // so the caller adds it.
    auto* background = new Quib::PhysObj();
    background->mBackground = true;
    background->mImage = setting.mKeep(TestSupport::SolidImage(646, 543, 0xFF8090A0));
    return background;
}

inline const std::vector<KindCase>& KindCases()
{
    using namespace Quib;
    // Built on the first call and reused afterwards. The lambdas capture nothing, so each one
    // converts to the plain function pointer that mSetUp holds.
    static const std::vector<KindCase> cases = {
        {EFFECT_EXPLOSION, "explosion", true, true, [](Effect& e, KindSetting&) { e.mSize = 10; }},
        {EFFECT_SPARKLE_FEVER, "sparkle fever", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_FIREBALL_FIRE, "fireball fire", false, true, [](Effect& e, KindSetting&) { e.mSize = 30; }},
        {EFFECT_STREAK, "streak", true, true,
         [](Effect& e, KindSetting&) {
             e.mVX = 1.5f;
             e.mVY = 2;
         }},
        {EFFECT_STREAK, "coloured streak", true, true,
         [](Effect& e, KindSetting&) {
             e.mKind = 3;
             e.mColor = 0x994411;
             e.mVY = -1;
         }},
        {EFFECT_BUBBLE, "bubble", true, true, [](Effect& e, KindSetting&) { e.mSize = 1; }},
        {EFFECT_SPACE_HALO, "space halo", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SPACE_BURST, "space burst", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SPACE_BUBBLE, "space bubble", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SPACE_STAR, "space star", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_FLOWER_SPARKLE, "flower sparkle", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_FEVER_STAR, "glow star", true, true,
         [](Effect& e, KindSetting&) {
             e.mSize = 30;
             e.mColor = 0xFFFFFF;
             e.mSpin = 0.05f;
         }},
        {EFFECT_FEVER_STAR, "blue star", true, true,
         [](Effect& e, KindSetting&) {
             e.mKind = 3;
             e.mSize = 24;
         }},
        {EFFECT_FEVER_SPARK, "glimmering spark", true, true,
         [](Effect& e, KindSetting&) {
             e.mSize = 3;
             e.mKind = 5;
         }},
        {EFFECT_FEVER_SPARK, "steered spark", true, true,
         [](Effect& e, KindSetting&) {
             e.mMode = 1;
             e.mSize = 2;
             e.mColor = 0xFFFFFF;
             e.mVX = 2;
             e.mVY = 1;
         }},
        {EFFECT_FEVER_SPARK, "steered star spark", true, true,
         [](Effect& e, KindSetting&) {
             e.mMode = 12;
             e.mSize = 2;
             e.mColor = 0xFFFFFF;
             e.mVX = -1;
             e.mVY = 3;
         }},
        {EFFECT_FEVER_TRAIL, "fever trail", true, true, [](Effect& e, KindSetting&) { e.mColor = 0xFFFFFF; }},
        {EFFECT_FEVER_TRAIL, "star trail", true, true,
         [](Effect& e, KindSetting&) {
             e.mKind = 7;
             e.mSize = 5;
         }},
        {EFFECT_FEVER_CRACKLE, "fever crackle", true, true,
         [](Effect& e, KindSetting&) {
             e.mMode = 20;
             e.mColor = 0xFFFFFF;
         }},
        {EFFECT_LIGHTNING_CRACKLE, "lightning crackle", true, true,
         [](Effect& e, KindSetting&) { e.mColor = 0xFF88FF; }},
        {EFFECT_PYRAMID2, "pyramid ray", true, true,
         [](Effect& e, KindSetting& s) {
             // The ray's object sits 20 pixels right of and 50 above the effect, and is added to
             // the board.
             e.mObj1 = PointObjAt(e.mX + 20, e.mY - 50);
             s.mBoard.mObjects.push_back(e.mObj1);
         }},
        {EFFECT_CATCHER_GLOW, "catcher glow", true, true,
         [](Effect& e, KindSetting& s) {
             e.mObj1 = BucketFor(e, s);
             e.mKind = 1;
         }},
        {EFFECT_CATCHER_MOTE, "catcher mote", true, true,
         [](Effect& e, KindSetting& s) {
             e.mObj1 = BucketFor(e, s);
             // The bucket is placed from the original point first, and only then is the mote's own
             // position overwritten with (5, 30).
             e.mX = 5;
             e.mY = 30;
             e.mKind = 2;
             e.mMode = 10;
         }},
        {EFFECT_HAT, "hat", true, true, [](Effect& e, KindSetting&) { e.mVX = 1.5f; }},
        {EFFECT_BALL_HOLE, "ball in a hole", true, true,
         [](Effect& e, KindSetting& s) {
             // The ball wears a hat one pixel right and two pixels up, and the hole stands 3
             // pixels down and to the right of it.
             Ball* ball = BallFor(e.mX, e.mY, s);
             ball->mHasHat = true;
             ball->mHatX = e.mX + 1;
             ball->mHatY = e.mY - 2;
             e.mObj1 = ball;
             e.mObj2 = PointObjAt(e.mX + 3, e.mY + 3);
         }},
        {EFFECT_SPOOKY_POOF, "spooky poof", true, true, [](Effect& e, KindSetting&) { e.mKind = 1; }},
        {EFFECT_SPOOKY_GHOST, "spooky ghost", true, true, [](Effect& e, KindSetting&) { e.mAngle = 0.5f; }},
        {EFFECT_SPOOKY_EYES, "spooky eyes", true, true,
         [](Effect& e, KindSetting& s) { BallFor(e.mX, e.mY, s)->mWrapped = true; }},
        {EFFECT_SPOOKY_SPARKLE, "spooky sparkle", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SPOOKY_SPARKLE, "spooky star sparkle", true, true, [](Effect& e, KindSetting&) { e.mKind = 1; }},
        {EFFECT_EMBER, "ember", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SMOKE, "smoke", true, true, [](Effect&, KindSetting&) {}},
        {EFFECT_SMOKE, "smoke puff", true, true,
         [](Effect& e, KindSetting&) {
             e.mKind = 1;
             e.mColor = 0xFFFFFF;
         }},
        {EFFECT_FLECK, "fleck", true, true,
         [](Effect& e, KindSetting&) {
             e.mColor = 0xFFFFFF;
             e.mMode = 30;
         }},
        {EFFECT_XFEVER_BASE, "extreme-fever base", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_FIREBALL_EMBER, "fireball ember", true, true, [](Effect& e, KindSetting&) { e.mAngle = 1; }},
        {EFFECT_LEVEL_BUMPER, "level bumper", true, true,
         [](Effect& e, KindSetting& s) {
             // The bumper follows a point at its own position, and its second object carries a 16
             // by 12 white picture.
             e.mObj1 = PointObjAt(e.mX, e.mY);
             Quib::PhysObj* flash = new Quib::PhysObj();
             flash->mImage = s.mKeep(TestSupport::SolidImage(16, 12, 0xFFFFFFFF));
             e.mObj2 = flash;
         }},
        {EFFECT_STYLE_SPIN, "style spin", true, true,
         [](Effect& e, KindSetting&) {
             // Kind and mode are taken from the placed point, x less 20 and y, so the case follows
             // wherever the drawing test places the effect.
             e.mKind = int32_t(e.mX) - 20;
             e.mMode = int32_t(e.mY);
             e.mVX = 1;
             e.mVY = -2;
         }},
        {EFFECT_FEVER_BALL_FLAMES, "fever ball flames", true, true, [](Effect&, KindSetting&) {}},
        // Kinds no operation makes keep their numbers and draw nothing.
        {EFFECT_SPARKLE, "sparkle", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_PYRAMID, "pyramid", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_RAINBOW_SPARK, "rainbow spark", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_STREAMER, "streamer", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_FEVER_NUKE, "fever nuke", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_NUKE_RISER, "nuke riser", false, false, [](Effect&, KindSetting&) {}},
        {EFFECT_NUKE_SMOKE, "nuke smoke", false, false, [](Effect&, KindSetting&) {}},
    };
    return cases;
}

// A large animation reaches far beyond its point (the rainbow's foot stands
// 370 pixels from its centre, the banner hangs where the rules put it), so
// each is drawn on its own.
struct LargeKindCase {
    Quib::EffectType mType;
    const char* mName;
    bool mShownInSoftware;
    bool mShownIn3D;
    int32_t mCounter; // of a 60-tick life
    void (*mSetUp)(Quib::Effect& effect, KindSetting& setting);
};

// The same table form as the small cases, but each entry has its own counter; this table is also
// built once, on the first call.
inline const std::vector<LargeKindCase>& LargeKindCases()
{
    using namespace Quib;
    static const std::vector<LargeKindCase> cases = {
        {EFFECT_RIBBON, "ribbon", true, true, kShownCounter, [](Effect&, KindSetting&) {}},
        {EFFECT_MASTER_BADGE, "master badge", true, true, kShownCounter, [](Effect&, KindSetting&) {}},
        {EFFECT_COIN_FLIP, "coin flip", true, true, kShownCounter,
         [](Effect& e, KindSetting&) {
             // mSize holds the coin's angle, which is non-negative while the coin spins, so 30
             // shows the coin still spinning.
             e.mSize = 30;
             e.mColor = 1;
         }},
        {EFFECT_SPACE_CRACKS, "space cracks", false, true, kShownCounter,
         [](Effect&, KindSetting& s) {
             // The cracks are expected to show only with 3-D; this case puts the level's
             // background on the board.
             s.mBoard.mObjects.push_back(BackgroundFor(s));
         }},
        {EFFECT_FEVER_RAY, "fever ray", true, true, kShownCounter,
         [](Effect& e, KindSetting&) {
             e.mSize = 40;
             e.mKind = 1;
             e.mAngle = 0.2f;
             e.mSpin = 0.01f;
         }},
        // Hung straight at counter 30, reaching into the canvas from (100, 105).
        {EFFECT_FEVER_SCORE_TEXT, "fever score banner", true, true, 30, [](Effect&, KindSetting&) {}},
        {EFFECT_LIGHTNING_BOLT, "lightning bolt", true, true, kShownCounter,
         [](Effect& e, KindSetting&) {
             // The two objects stand 10 pixels left of and 30 above the effect, and 10 pixels
             // right of and 30 below it.
             e.mColor = 0x8060FF;
             e.mObj1 = PointObjAt(e.mX - 10, e.mY - 30);
             e.mObj2 = PointObjAt(e.mX + 10, e.mY + 30);
         }},
        // Its right foot about the middle.
        {EFFECT_FEVER_RAINBOW, "fever rainbow", false, true, kShownCounter,
         [](Effect& e, KindSetting&) { e.mX -= 370; }},
        // An "e" of "extreme", slid in, half its trail burnt away.
        {EFFECT_EXTREME_FEVER, "extreme-fever letter", true, true, 30,
         [](Effect& e, KindSetting&) {
             // Kind 5 is the glyph, as in the letter tests, and mode 2 is the mode the sound test
             // gives to the first letter of extreme.
             e.mKind = 5;
             e.mMode = 2;
             e.mSize = -500;
             e.mAngle = 20;
         }},
        {EFFECT_FENZO, "praise bubble", true, true, kShownCounter,
         [](Effect& e, KindSetting&) {
             e.mLayer = 2;
             e.mColor = 3;
         }},
    };
    return cases;
}

} // namespace EffectDrawTest
