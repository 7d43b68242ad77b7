/*
 * Spawns and moves cosmetic particles for a level object and answers the level tool's emitter
 * keys. Each tick, Update pays any fast-forward still owed and then runs updateSingle. That step
 * turns the rate curve into new particles through a running accumulator, places each one through
 * PlaceParticle, and advances the live ones. The particle pool is allocated up front, and its live
 * members are kept packed at its front through mLastLive. CreateParticle, updateParticles and
 * SetMaxParticles all rely on that packing. Position changes go through Translate, so the
 * emitter's own centre and its base object's box move together.
 */
#include "game/playfield/Emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"

namespace Quib {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A circular area emits this many times the rate curve's count per tick. At a rate of 0.1, that is
// 0.133 particles a tick.
constexpr double kCircularRateFactor = 1.33;
constexpr float kStartX = 300;
constexpr float kStartY = 200;
// Bare image names are looked up in this folder. Names that already contain a slash are used as
// they are.
const char kLevelImageFolder[] = "images/levels/";

// A uniform draw in 0..1 from the C library's generator.
double R01()
{
    // random() yields 0..2^31-1, so both 0 and 1 can come out.
    return double(random()) / 2147483647.0;
}

// Particle times are given in seconds and counted in ticks.
int32_t SecondsToTicks(float seconds)
{
    // A tick is a hundredth of a second: 0.75 s gives 75 ticks.
    return SaturateToInt32(double(seconds * 100));
}

// Each table entry ties a key to a member pointer. The constructor and the edit hook both walk the
// same tables, so adding a row both gives the field its default and exposes it to the tool.
struct CurveKey {
    const char* mKey;
    CurvedVal Emitter::*mCurve;
    double mConstant; // the constructor's value
};
struct FloatKey {
    const char* mKey;
    float Emitter::*mField;
};
struct BoolKey {
    const char* mKey;
    bool Emitter::*mField;
};

// The rate curve's constant goes through float, so the default matches a rate stored as 0.1f.
const CurveKey kCurveKeys[] = {
    {"emitter_rate", &Emitter::mRateCurve, double(0.1f)},
    {"emitter_distrib", &Emitter::mDistribCurve, 1},
    {"emitter_scale", &Emitter::mScaleCurve, 1},
    {"emitter_scalevel", &Emitter::mScaleVelCurve, 0},
    {"emitter_alpha", &Emitter::mEmitAlphaCurve, 1},
    {"emitter_colorr", &Emitter::mColorRCurve, 1},
    {"emitter_colorg", &Emitter::mColorGCurve, 1},
    {"emitter_colorb", &Emitter::mColorBCurve, 1},
    {"emitter_rotation", &Emitter::mRotationCurve, 0},
    {"emitter_rotationvel", &Emitter::mRotationVelCurve, 0},
    {"emitter_posx", &Emitter::mPosXCurve, 0},
    {"emitter_posy", &Emitter::mPosYCurve, 0},
    {"emitter_velx", &Emitter::mVelXCurve, 0},
    {"emitter_vely", &Emitter::mVelYCurve, 0},
};
const FloatKey kFloatKeys[] = {
    {"emitter_randrate", &Emitter::mRandRate},
    {"emitter_scalerand", &Emitter::mScaleRand},
    {"emitter_alphafadeat", &Emitter::mAlphaFadeAt},
    {"emitter_alphainto", &Emitter::mAlphaInto},
    {"emitter_duration", &Emitter::mDuration},
    {"emitter_gravity", &Emitter::mEmitGravity},
    {"emitter_rotationrand", &Emitter::mRotationRand},
    {"emitter_polarvel", &Emitter::mPolarVel},
    {"emitter_polarvelrand", &Emitter::mPolarVelRand},
    {"emitter_polaracc", &Emitter::mPolarAcc},
    {"emitter_velrot", &Emitter::mVelRot},
    {"emitter_velrotrand", &Emitter::mVelRotRand},
    {"emitter_velxrand", &Emitter::mVelXRand},
    {"emitter_velyrand", &Emitter::mVelYRand},
    {"emitter_accx", &Emitter::mAccX},
    {"emitter_spiralcount", &Emitter::mSpiralCount},
    {"emitter_softwarerate", &Emitter::mSoftwareRate},
    {"emitter_hardwarerate", &Emitter::mHardwareRate},
};
const BoolKey kBoolKeys[] = {
    {"emitter_circular", &Emitter::mEmitCircular},
    {"emitter_randomstart", &Emitter::mRandomStart},
    {"emitter_attached", &Emitter::mEmitAttached},
    {"emitter_additive", &Emitter::mAdditive},
    {"emitter_orientrottovel", &Emitter::mOrientRotToVel},
};

} // namespace

// Builds a 150 by 150 area at (300, 200) with a pool of 100 particles and a looping rate curve.
Emitter::Emitter()
{
    mShape = SHAPE_EMITTER;
    for (const CurveKey& entry : kCurveKeys) {
        CurvedVal& curve = this->*entry.mCurve;
        // Records store curves by their strings.
        curve.mKeepString = true;
        // Each curve starts as a constant; these constants match the defaults that records treat
        // as absent groups.
        curve.SetConstant(entry.mConstant);
    }
    mRateCurve.SetMode(CurvedVal::MODE_WRAP);
    SetMaxParticles(100);
    // SetSize runs while the centre is still at the origin, so the box spans -75..75. The
    // Translate below then shifts the box and the centre together.
    SetSize(mEmitWidth, mEmitHeight);
    Translate(kStartX, kStartY);
}

Emitter::~Emitter()
{
    // The pool owns every particle, live or not.
    for (GameParticle* particle : mParticles)
        delete particle;
}

int Emitter::GetClass()
{
    return CLASS_EMITTER;
}

bool Emitter::IsConstantCurve(const CurvedVal& curve, double value)
{
    // The comparison is exact, so a constant of 0.99999 is not taken as 1.
    return curve.IsLinear() && curve.mOutMin == value;
}

void Emitter::EditDrawOutline(Graphics* g)
{
    // The outline sits 3 pixels outside the box on every side.
    const int left = int(mBoxMinX) - 3;
    const int top = int(mBoxMinY) - 3;
    g->DrawRect(left, top, int(mBoxMaxX) + 3 - left, int(mBoxMaxY) + 3 - top);
}

void Emitter::SetSize(int w, int h)
{
    // Integer halves are used: a width of 151 gives a box from x-75 to x+75, which is 150 wide.
    mEmitWidth = std::clamp(w, kMinArea, kMaxArea);
    mEmitHeight = std::clamp(h, kMinArea, kMaxArea);
    SetBox(mEmitX - float(mEmitWidth / 2), mEmitY - float(mEmitHeight / 2), mEmitX + float(mEmitWidth / 2),
           mEmitY + float(mEmitHeight / 2));
}

void Emitter::SetPos(float x, float y)
{
    // Position is set as a move so that the base object's box follows.
    Translate(x - mEmitX, y - mEmitY);
}

void Emitter::Translate(float dx, float dy)
{
    mEmitX += dx;
    mEmitY += dy;
    // The base class moves its own position and box by the same delta.
    PhysObj::Translate(dx, dy);
}

void Emitter::SetVelocity(float vx, float vy)
{
    // Only the emitter's own velocity fields change. Records store them in their velocity group.
    mEmitVelX = vx;
    mEmitVelY = vy;
}

float Emitter::GetXPos()
{
    return mEmitX;
}

float Emitter::GetYPos()
{
    return mEmitY;
}

void Emitter::SetMaxParticles(int n)
{
    // An unchanged size returns early. With no change, mMaxParticles keeps its value.
    n = std::clamp(n, 0, kMaxPoolSize);
    if (n == int(mParticles.size()))
        return;
    while (int(mParticles.size()) < n)
        mParticles.push_back(new GameParticle(this));
    // Shrinking deletes from the back of the pool, which is where the newest live particles are,
    // as well as the idle ones.
    while (int(mParticles.size()) > n) {
        delete mParticles.back();
        mParticles.pop_back();
    }
    mMaxParticles = n;
    // This keeps the live range inside the new pool. A size of 0 gives -1, meaning no live
    // particles.
    mLastLive = std::min(mLastLive, n - 1);
}

void Emitter::Trigger()
{
    // With mTriggerSleep set, the trigger puts a running emitter to sleep. Otherwise it wakes a
    // waiting one.
    mAsleep = mTriggerSleep;
    if (!mAsleep)
        mRateCurve.SetInVal(0);
}

float Emitter::GetRateMultiplier()
{
    // In software rendering, the default rate of 0 makes the emitter emit nothing.
    return GetGraphicsHost()->Is3DAccelerated() ? mHardwareRate : mSoftwareRate;
}

void Emitter::Update()
{
    PhysObj::Update();
    // The fast-forward is paid only while awake, so an emitter waiting for its trigger keeps it
    // owed. For example, 100 owed ticks at a multiplier of 1 run 100 extra steps before the normal
    // one, and the cap keeps huge values bounded.
    if (!mAsleep && mFastForwardLeft > 0) {
        const int32_t steps = SaturateToInt32(double(float(mFastForwardLeft) * GetRateMultiplier()));
        for (int32_t step = 0; step < std::min(steps, kMaxFastForwardSteps); ++step)
            updateSingle();
        // Clearing this makes the fast-forward happen once per load.
        mFastForwardLeft = 0;
    }
    updateSingle();
}

bool Emitter::IsUpdateIdle()
{
    return false;
}

void Emitter::updateSingle()
{
    if (mAsleep) {
        updateParticles();
        return;
    }
    // Particles are created for each whole number the accumulator crosses. With an accumulator of
    // 0.95 and a count of 0.1, it moves from 0 to 1 in whole terms, and one particle is made.
    const int32_t before = SaturateToInt32(double(mEmitAccum));
    double count = mRateCurve.GetOutVal() + R01() * mRandRate;
    if (mEmitCircular)
        count *= kCircularRateFactor;
    // The rate curve is read before it advances, so the first step uses its value at 0.
    mRateCurve.IncInVal();
    mEmitAccum = float(double(mEmitAccum) + double(GetRateMultiplier()) * count);
    const int32_t after = SaturateToInt32(double(mEmitAccum));
    // The loop counter is 64-bit so that an after value of INT32_MAX cannot overflow it.
    for (int64_t k = before; k < after; ++k) {
        GameParticle* particle = CreateParticle();
        // A full pool or a missing image ends the loop. The accumulator has already moved, so the
        // skipped particles are never made up.
        if (!particle)
            break;
        PlaceParticle(particle);
    }
    updateParticles();
    ++mEmitUpdateCnt;
}

void Emitter::PlaceParticle(GameParticle* particle)
{
    float x = 0;
    float y = 0;
    // Circular start: t runs from -w/2 to w/2 and the angle is random. For a 150 by 150 area,
    // points land within 75 of the centre.
    if (mRandomStart && mEmitCircular) {
        double spread;
        // A flat distribution of exactly 1 skips the curve and spreads uniformly.
        if (IsConstantCurve(mDistribCurve, 1)) {
            spread = R01();
        } else {
            const double lo = mDistribCurve.mOutMin;
            const double hi = mDistribCurve.mOutMax;
            spread = lo + (hi - lo) * mDistribCurve.GetOutVal(R01());
        }
        const float w = float(mEmitWidth);
        const float h = float(mEmitHeight);
        const float t = float(spread * w - w / 2);
        const float theta = float(R01() * 2 * kPi);
        x = std::cos(theta) * t * w / h;
        y = t * std::sin(theta) * h / w;
    } else if (mRandomStart) {
        // Rectangular start: the offsets before scaling run over -halfW..w-1-halfW, for example
        // -75..74 for a width of 150, and are then multiplied by the distribution scale.
        const double scale = IsConstantCurve(mDistribCurve, 1) ? 1.0 : mDistribCurve.GetOutVal(R01());
        const int32_t halfW = mEmitWidth / 2;
        const int32_t halfH = mEmitHeight / 2;
        x = float(double(random() % mEmitWidth - halfW) * scale + halfW);
        y = float(double(random() % mEmitHeight - halfH) * scale + halfH);
        // Adding halfW and then subtracting it again leaves the scaled offset around the centre.
        x -= float(halfW);
        y -= float(halfH);
    } else if (!mEmitAttached) {
        particle->mPartX = GetXPos();
        particle->mPartY = GetYPos();
        return;
    }
    // Attached particles keep positions relative to the emitter. Draw adds the emitter's position
    // when it paints them.
    if (!mEmitAttached) {
        x += GetXPos();
        y += GetYPos();
    }
    particle->mPartX = x;
    particle->mPartY = y;
}

void Emitter::updateParticles()
{
    int32_t i = 0;
    // When a particle dies, the last live particle is swapped into slot i, and i is not advanced.
    // The swapped-in particle is still updated in this same pass, and the live range stays packed.
    while (i <= mLastLive) {
        if (mParticles[i]->Update()) {
            ++i;
        } else {
            std::swap(mParticles[i], mParticles[mLastLive]);
            --mLastLive;
        }
    }
}

bool Emitter::LoadParticleImage()
{
    ImageMgr* imageMgr = GetImageMgr();
    // Level files name the image; a name reaching outside the content
    // folder loads nothing.
    if (!imageMgr || !IsSafeImageName(mParticleImageName))
        return false;
    // A name with either kind of slash is taken as a full path. For example, "spark" becomes
    // "images/levels/spark".
    const bool hasFolder = mParticleImageName.find_first_of("/\\") != std::string::npos;
    const std::string path = hasFolder ? mParticleImageName : kLevelImageFolder + mParticleImageName;
    bool found = false;
    mParticleImage = imageMgr->GetImage(path, &found, true);
    // A failed load leaves the image null, so every later emission attempt tries the load again.
    return mParticleImage != nullptr;
}

GameParticle* Emitter::CreateParticle()
{
    // The comparison is done in 64 bits so that mLastLive + 1 cannot overflow. The pool is full
    // when every slot is live.
    if (int64_t(mLastLive) + 1 >= int64_t(mParticles.size()))
        return nullptr;
    if (!mParticleImage && !LoadParticleImage())
        return nullptr;
    // The first idle slot sits just past the live range. Claiming it extends the range by one.
    GameParticle* particle = mParticles[mLastLive + 1];
    ++mLastLive;
    mPeakLive = std::max(mPeakLive, mLastLive);

    // Using the defaults of 0.5, 0.1 and 0.75 s, fading starts at tick 50, fading in takes 10
    // ticks, and the particle lives 75 ticks.
    particle->mFadeOutTick = SecondsToTicks(mAlphaFadeAt);
    particle->mFadeInTicks = SecondsToTicks(mAlphaInto);
    particle->mLifetime = SecondsToTicks(mDuration);
    particle->mOrientToVel = mOrientRotToVel;
    particle->mAge = 0;
    // The random scale and rotation are offsets. Draw adds the scale and rotation curves to them.
    particle->mPartScale = float(R01() * mScaleRand);
    // Degrees are converted to radians.
    particle->mPartRotation = float(R01() * mRotationRand / 180 * kPi);
    particle->mPartSpiral = mSpiralCount;
    if (mSpiralCount != 0) {
        // The radius is half the mean side: 150 + 150 gives 75.
        particle->mSpiralRadius = (mEmitWidth + mEmitHeight) / 4;
        particle->mSpiralPhase = float(R01());
    }
    particle->mPartVelX = float(R01() * mVelXRand);
    particle->mPartVelY = float(R01() * mVelYRand);
    particle->mAccelX = mAccX;
    particle->mAccelY = mEmitGravity;
    // Polar motion is added on top of the random Cartesian velocity. The acceleration points along
    // the same angle as the velocity.
    if (mPolarVel != 0 || mPolarVelRand != 0 || mPolarAcc != 0) {
        const double speed = mPolarVel + R01() * mPolarVelRand;
        const double angle = (mVelRot + R01() * mVelRotRand) / 180 * kPi;
        // y grows downwards: 90 degrees moves down.
        particle->mPartVelX = float(particle->mPartVelX + speed * std::cos(angle));
        particle->mPartVelY = float(particle->mPartVelY + speed * std::sin(angle));
        particle->mAccelX = float(particle->mAccelX + mPolarAcc * std::cos(angle));
        particle->mAccelY = float(particle->mAccelY + mPolarAcc * std::sin(angle));
    }
    particle->mPartImage = mParticleImage;
    return particle;
}

bool Emitter::EditGetSetValHook(const std::string& key, bool set)
{
    // The base keys are tried first, so its handling wins for any name both classes know.
    if (PhysObj::EditGetSetValHook(key, set))
        return true;
    // The handlers run in order, and the first one that knows the key ends the search.
    return EditCurveKey(key) || EditFieldKey(key) || EditSideEffectKey(key, set);
}

bool Emitter::EditCurveKey(const std::string& key)
{
    for (const CurveKey& entry : kCurveKeys) {
        if (key != entry.mKey)
            continue;
        // With no value given, the hook only reports that the key is known.
        if (!mEditVal)
            return true;
        CurvedVal& curve = this->*entry.mCurve;
        if (!mEditSet) {
            // A curve of any other kind is returned as its stored string, which mKeepString keeps.
            if (!curve.IsLinear()) {
                *mEditVal = EditVal(curve.mCurveString);
                return true;
            }
            char text[64];
            // A constant is written with five decimals: 0.1f gives "0.10000".
            std::snprintf(text, sizeof(text), "%.5f", curve.mOutMin);
            *mEditVal = EditVal(std::string(text));
            return true;
        }
        const std::string text = mEditVal->ToString();
        // A comma marks a curve description. Anything else is read as a constant.
        if (text.find(',') != std::string::npos) {
            curve.SetCurve(text);
        } else {
            double value = 0;
            // Text that does not parse leaves 0, so the curve becomes the constant 0.
            std::sscanf(text.c_str(), "%lf", &value);
            curve.SetConstant(value);
        }
        return true;
    }
    return false;
}

bool Emitter::EditFieldKey(const std::string& key)
{
    // The sync helpers also return true when there is no value, which is how unknown-value queries
    // are answered.
    for (const FloatKey& entry : kFloatKeys)
        if (key == entry.mKey)
            return EditValSyncNum(this->*entry.mField);
    for (const BoolKey& entry : kBoolKeys)
        if (key == entry.mKey)
            return EditValSyncBool(this->*entry.mField);
    if (key == "emitter_triggerobj")
        return EditValSyncString(mTriggerObj);
    if (key == "emitter_fastforward")
        return EditValSyncNum(mFastForward);
    return false;
}

bool Emitter::EditSideEffectKey(const std::string& key, bool set)
{
    // The value is clamped on the way in. Only a set rebuilds the box around the centre.
    if (key == "poly_width" || key == "poly_height") {
        int32_t& field = key == "poly_width" ? mEmitWidth : mEmitHeight;
        EditValSyncNum(field, kMinArea, kMaxArea);
        if (set)
            SetSize(mEmitWidth, mEmitHeight);
        return true;
    }
    if (key == "emitter_image") {
        // The cached image is dropped on a get as well as a set. The next emission then fetches it
        // again by name.
        EditValSyncString(mParticleImageName);
        mParticleImage = nullptr;
        return true;
    }
    if (key == "emitter_rateislooping") {
        EditValSyncBool(mRateIsLooping);
        // A looping rate curve wraps its input. A non-looping one holds its last value.
        mRateCurve.SetMode(mRateIsLooping ? CurvedVal::MODE_WRAP : CurvedVal::MODE_CLAMP);
        return true;
    }
    if (key == "emitter_triggersleep") {
        EditValSyncBool(mTriggerSleep);
        // A trigger-sleeping emitter runs until its trigger fires. Otherwise it starts asleep and
        // waits.
        mAsleep = !mTriggerSleep;
        return true;
    }
    if (key == "emitter_max") {
        // The size is edited through a copy, so a get never resizes the pool.
        int32_t size = mMaxParticles;
        EditValSyncNum(size, 0, kMaxPoolSize);
        if (set)
            SetMaxParticles(size);
        return true;
    }
    return false;
}

} // namespace Quib
