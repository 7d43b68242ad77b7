// The composers of the powers and of objects on the field: the spooky
// ball, the pyramid ray, the style spin, lightning, the bucket's glow, the
// level bumper's flash and the praise character.
#include "game/effects/EffectMgr.h"

#include <cmath>

#include "game/effects/EffectMath.h"
#include "game/kit/BrambleCommon.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

using namespace EffectMath;

namespace {

constexpr int32_t kGhosts = 3;
constexpr int32_t kStyleSpinPoints = 35;
constexpr int32_t kBoltCrackles = 10;
constexpr int32_t kBoltEmbers = 20;
constexpr int32_t kCatcherMotes = 20;
constexpr float kPlayAreaWidth = 650;
constexpr float kPlayAreaHeight = 560;
// Below this x a wrapping ghost turns the other way.
constexpr float kFieldMiddle = 325;

// The parts of a bolt's look that differ between the blue and the orange bolt: crackle colour,
// bolt colour and the bolt's life in ticks.
struct BoltLook {
    int32_t mCrackleColor;
    int32_t mBoltColor; // 0xAARRGGBB
    int32_t mLife;
};

// The blue bolt colour is written as an unsigned literal above INT32_MAX, so it is cast to fit the
// signed field; the orange bolt uses one value for crackles and bolt and lives 30 ticks against
// the blue's 45.
constexpr BoltLook kBlueBolt{0x8888FF, int32_t(0xFF6666FFu), 45};
constexpr BoltLook kOrangeBolt{0xFF6622, 0xFF6622, 30};

// The matching object that comes first, or last, in the board's list.
template <class Match>
PhysObj* FindObject(const PhysObjList& objects, bool last, Match match)
{
    // With last false the loop stops at the first match; with last true each later match
    // overwrites found, so the final one wins. An empty list or no match gives nullptr.
    PhysObj* found = nullptr;
    for (const SmartPtr<PhysObj>& obj : objects) {
        if (match(*obj)) {
            found = obj.Get();
            if (!last)
                break;
        }
    }
    return found;
}

} // namespace

Effect* EffectMgr::AddSpookyBall(float x, float y, bool withEyes)
{
    // One poof per axis direction at 0.3 per tick, each telling its direction by mKind.
    static constexpr float kPoofVelocities[4][2] = {{0, -0.3f}, {0, 0.3f}, {0.3f, 0}, {-0.3f, 0}};
    Effect* last = nullptr;
    for (int32_t i = 0; i < 4; ++i) {
        last = AddEffect(EFFECT_SPOOKY_POOF, x, y, 0);
        last->mKind = i;
        last->mLife = 40;
        last->mVX = kPoofVelocities[i][0];
        last->mVY = kPoofVelocities[i][1];
    }
    // One random draw turns all three ghosts, which stay 2π/3 apart: d % 360 = 45 gives 45°, 165°
    // and 285°.
    const int32_t d = R();
    for (int32_t i = 0; i < kGhosts; ++i) {
        last = AddEffect(EFFECT_SPOOKY_GHOST, x, y, 2);
        last->mLife = 100;
        last->mUpdateCnt = -5;
        last->mColor = 5; // the tick it appears
        last->mAngle = float(i) * 2 * kPi / kGhosts + Deg(float(d % 360));
    }
    if (withEyes) {
        last = AddEffect(EFFECT_SPOOKY_EYES, x, y, 2);
        last->mLife = 10000;
    }
    // The eyes when asked for, else the last ghost.
    return last;
}

Effect* EffectMgr::AddSpookyBallWrap(float x, float y, float, float)
{
    Effect* ghost = AddEffect(EFFECT_SPOOKY_GHOST, x, y, 2);
    ghost->mLife = 80;
    ghost->mAngle = kPi / 2;
    // mKind picks the turn: x = 100 lies left of 325 and gives 1, x = 400 gives 0.
    ghost->mKind = x < kFieldMiddle ? 1 : 0;
    return ghost;
}

void EffectMgr::AddPyramid(float x, float y, bool)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    // The ray attaches to the first object drawn with the "bumperc" image; with no board or no
    // such object nothing is added.
    PhysObj* pyramid = FindObject(board->GetObjects(), false,
                                  [](PhysObj& obj) { return obj.mImageName == "bumperc"; });
    if (!pyramid)
        return;
    Effect* ray = AddEffect(EFFECT_PYRAMID2, x, y, 2);
    ray->mLife = 120;
    ray->mObj1 = pyramid;
}

void EffectMgr::AddStyleSpin(float x, float y)
{
    if (!GetBoardServices())
        return;
    // The points ring an ellipse centred 10 above y, reaching 90 sideways and 30 up and down, each
    // pulled inward by k = 1 − f² for a random fraction f: f = 0.5 gives k = 0.75 and a sideways
    // reach of 67.5.
    const float top = y - 10;
    // The centre is kept as whole numbers in mKind and mMode; the spin step turns each point about
    // it.
    const int32_t centreX = RecordFloatToInt(x);
    const int32_t centreY = RecordFloatToInt(top);
    for (int32_t i = 0; i < kStyleSpinPoints; ++i) {
        const int32_t d = R();
        const float theta = float(i) * 2 * kPi / kStyleSpinPoints;
        const float f = float(d % 1000) / 1000;
        const float k = 1 - f * f;
        Effect* point =
            AddEffect(EFFECT_STYLE_SPIN, x + 90 * k * std::sin(theta), top + 30 * k * std::cos(theta), 0);
        point->mLife = 40;
        point->mKind = centreX;
        point->mMode = centreY;
        point->mIgnoreSlowMo = true;
    }
}

Effect* EffectMgr::AddLightningBolt(PhysObj* sourceBall, PhysObj* from, PhysObj* to, int32_t delay, bool orange,
                                    bool withCrackles)
{
    QuibVector2 end;
    if (to) {
        end = {to->GetXPos(), to->GetYPos()};
    } else if (BoardServices* board = GetBoardServices()) {
        board->GetLightningOrbPos(end.x, end.y);
    }
    const BoltLook& look = orange ? kOrangeBolt : kBlueBolt;
    if (withCrackles) {
        for (int32_t i = 0; i < kBoltCrackles; ++i) {
            // Somewhere on the way from the source to the end.
            const float k = std::fabs(GetRandFloat());
            const QuibVector2 start{from->GetXPos(), from->GetYPos()};
            const float a = Deg(float(R() % 360));
            const int32_t h = R();
            Effect* crackle = AddEffect(EFFECT_LIGHTNING_CRACKLE, k * start.x + (1 - k) * end.x + 20 * std::cos(a),
                                        (1 - k) * end.y + k * start.y + 20 * std::sin(a), 0);
            // Blue crackles wait delay ticks through a negative counter; orange ones start at
            // once.
            crackle->mUpdateCnt = orange ? 0 : -delay;
            crackle->mColor = look.mCrackleColor;
            // Speed starts at 0.4 along a, with 0.1 taken off the y speed: h % 1000 = 500 gives
            // 1.15.
            const float m = float(h % 1000) / 1000 * 1.5f + 0.4f;
            crackle->mVX = m * std::cos(a);
            crackle->mVY = m * std::sin(a) - 0.1f;
            crackle->mLife = 130;
            crackle->mGravity = 0.001f;
        }
    }
    // from must not be null: the crackles and the bolt read its position.
    Effect* bolt = AddEffect(EFFECT_LIGHTNING_BOLT, from->GetXPos(), from->GetYPos(), 0);
    bolt->mUpdateCnt = 0;
    bolt->mColor = look.mBoltColor;
    bolt->mLife = look.mLife;
    bolt->mKind = 1;
    bolt->mMode = to ? 0 : 1; // to the orb
    bolt->mObj1 = from;
    bolt->mObj2 = to;
    bolt->mObj3 = sourceBall;
    if (orange) {
        // Only orange bolts scatter embers within 10 pixels of the end, each with its own negative
        // y speed of magnitude below 1 and a start held back by R() % 35 ticks.
        for (int32_t i = 0; i < kBoltEmbers; ++i) {
            const float a = Deg(float(R() % 360));
            const float r = float(R() % 10000) * 0.001f;
            Effect* ember = AddEffect(EFFECT_EMBER, end.x + r * std::cos(a), end.y + r * std::sin(a), 0);
            const int32_t h = R();
            ember->mLife = 35;
            ember->mVY = -float(h % 1000) / 1000;
            ember->mUpdateCnt = -(R() % 35);
        }
    }
    return bolt;
}

void EffectMgr::AddCatcherGlow(int32_t delay, bool withPyramidBalls)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return;
    PhysObj* bucket = FindObject(board->GetObjects(), false,
                                 [](PhysObj& obj) { return obj.mShape == SHAPE_HOLE && obj.mId == "freeball"; });
    if (!bucket)
        return;
    Effect* glow = AddEffect(EFFECT_CATCHER_GLOW, bucket->GetXPos(), bucket->GetYPos(), 0);
    glow->mUpdateCnt = -delay;
    glow->mLife = 90;
    glow->mObj1 = bucket;
    glow->mKind = withPyramidBalls ? 1 : 0;
    for (int32_t i = 0; i < kCatcherMotes; ++i) {
        const int32_t c = R();
        const int32_t d = R();
        // A sideways offset truncated to whole pixels: c % 1000 = 100 gives (0.5 − 0.1) × 60 = 24.
        const float e = float(int32_t((0.5f - float(c % 1000) / 1000) * 60));
        // Its position is an offset from the bucket.
        Effect* mote = AddEffect(EFFECT_CATCHER_MOTE, e, float(20 - d % 40), 0);
        // The sideways speed grows with e, so motes further from the middle drift out faster: e =
        // 24 moves 0.24 per tick.
        mote->mVX = 0.01f * e;
        mote->mVY = float(R() % 50 + 50) * 0.01f;
        mote->mUpdateCnt = -delay;
        mote->mLife = R() % 50 + 70;
        mote->mObj1 = bucket;
        mote->mKind = R() % 3 + 1; // its size
        mote->mMode = R() % 100;   // the seed of its orbit
    }
}

Effect* EffectMgr::AddLevelBumper(PhysObj* struck)
{
    BoardServices* board = GetBoardServices();
    if (!board)
        return nullptr;
    // An existing flash for the same bumper in list 0 is restarted in place instead of a second
    // one being added; its sound repeats only once its counter has passed 35.
    for (Effect& effect : ListOf(0)) {
        if (effect.mType == EFFECT_LEVEL_BUMPER && effect.mObj1.Get() == struck) {
            // A flash struck again soon after it began stays quiet.
            if (effect.mUpdateCnt > 35)
                board->AddSound(SOUND_SCORECOUNTER, 0, 0, 0, 1, -1);
            effect.mUpdateCnt = 0;
            return &effect;
        }
    }
    const PhysObjList& objects = board->GetObjects();
    auto flashObject = [](bool subId) {
        return [subId](PhysObj& obj) {
            return obj.mId == "lbump" && !obj.mImageName.empty() && (obj.mSubId != 0) == subId;
        };
    };
    // struck must not be null: its centre places the flash.
    const QuibVector2 centre = struck->GetCenter();
    Effect* flash = AddEffect(EFFECT_LEVEL_BUMPER, centre.x, centre.y, 0);
    flash->mLife = 40;
    flash->mObj1 = struck;
    // mObj2 takes the last "lbump" object with an image and subId 0, mObj3 the last with a nonzero
    // subId; either stays null when none fits.
    flash->mObj2 = FindObject(objects, true, flashObject(false));
    flash->mObj3 = FindObject(objects, true, flashObject(true));
    flash->mKind = struck->mSubId;
    board->AddSound(SOUND_SCORECOUNTER, 0, 0, 0, 1, -1);
    flash->mUpdateCnt = 0;
    return flash;
}

Effect* EffectMgr::AddFenzo(bool rightCorner, int32_t word, int32_t delay)
{
    if (!GetBoardServices())
        return nullptr;
    const float width = IMAGE_FENZO ? float(IMAGE_FENZO->GetWidth()) : 0;
    // The right corner puts x at 610; the left puts the image's right edge 40 pixels in, so a
    // width of 100 gives −60. A missing image counts as width 0.
    const float x = rightCorner ? kPlayAreaWidth - 40 : 40 - width;
    const float y = kPlayAreaHeight - 3;
    // A negative word draws one at random; mColor keeps word % 255, which the drawing wraps over
    // its list of words.
    if (word < 0)
        word = R();
    Effect* fenzo = nullptr;
    // One record behind the field and one in front, drawn as one character.
    for (const int32_t layer : {-1, 2}) {
        fenzo = AddEffect(EFFECT_FENZO, x, y, layer);
        fenzo->mKind = rightCorner ? 1 : 0;
        fenzo->mLife = 150;
        fenzo->mColor = word % 255;
        fenzo->mIgnoreSlowMo = true;
        fenzo->mUpdateCnt = -delay;
    }
    // The returned record is the front one, on layer 2.
    return fenzo;
}

} // namespace Quib
