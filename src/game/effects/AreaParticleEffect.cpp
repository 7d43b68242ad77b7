#include "game/effects/AreaParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr size_t kReservedParticles = 256;
constexpr double kTwoPi = 6.283185307179586;

double RandomUnit()
{
    return double(random()) / 2147483647.0;
}

bool RandomOdd()
{
    return random() % 2 == 1;
}

// A random offset inside a band; a band of 0 counts as 1, so that the
// remainder is defined.
long RandomIn(int32_t band)
{
    return random() % std::max(band, int32_t(1));
}

float RandomVelocity(int32_t spread)
{
    if (spread == 0)
        return 0;
    return float(double(random() % spread - spread / 2) * 0.001);
}

} // namespace

AreaParticleEffect::AreaParticleEffect()
{
    Reset();
}

void AreaParticleEffect::Reset()
{
    mParticles.clear();
    mParticles.reserve(kReservedParticles);
    mImageIds.clear();
    mEmitCurve.SetCurve("b+0,1,0,1,####J~###yyl4>        [####");
    mRingCurve.SetCurve("b+0,1,0,1,#3b;    n~###     3#@Tt");
    mSizeCurve.SetCurve("b+0,1,0.01,0.4,####    `i###     AM###");
    mAlphaCurve.SetCurve("b+0,1,0.01,0.4,f###    Y~###     G####");
    mDuration = 0;
    mUpdateCnt = 0;
    mRing = false;
    mCenterX = 0;
    mCenterY = 0;
    mSpreadX = 0;
    mSpreadY = 0;
    mSpawnAcc = 0;
    mDensity = 0.00012;
    mAdditive = false;
    mAlpha = 1.0f;
    mEdgeX = -1;
    mEdgeY = -1;
}

// Without images, an area or an emission time there is nothing to emit.
bool AreaParticleEffect::CanEmit() const
{
    return !mImageIds.empty() && mWidth > 0 && mHeight > 0 && mDuration > 0;
}

bool AreaParticleEffect::Update()
{
    const double t = mDuration > 0 ? double(mUpdateCnt) / double(mDuration) : HUGE_VAL;
    if (CanEmit()) {
        const double before = mSpawnAcc;
        const double k = mRing ? 1.5 : 1.0;
        mSpawnAcc += k * mWidth * mHeight * mDensity * mEmitCurve.GetOutVal(t);
        for (int i = int(before); i < int(mSpawnAcc); ++i)
            Emit();
    }
    Age();
    ++mUpdateCnt;
    return t < mEmitCurve.mInMax || !mParticles.empty();
}

void AreaParticleEffect::Emit()
{
    ParticleData particle;
    if (mRing)
        PlaceInRing(particle);
    else
        PlaceInRectangle(particle);
    particle.mImage = GetImageById(mImageIds[size_t(random()) % mImageIds.size()]);
    particle.mVelX = RandomVelocity(mSpreadX);
    particle.mVelY = RandomVelocity(mSpreadY);
    random(); // drawn and not used; the sequence of draws stays as it always was
    mParticles.push_back(particle);
}

// d may come out negative: the particle lands on the opposite side.
void AreaParticleEffect::PlaceInRing(ParticleData& particle)
{
    const double r = mRingCurve.GetOutVal(RandomUnit());
    const double a = RandomUnit() * kTwoPi;
    const double d = mWidth * r - mWidth / 2;
    particle.mX = float(mCenterX + std::cos(a) * d);
    particle.mY = float(mCenterY + std::sin(a) * d * mHeight / mWidth);
}

void AreaParticleEffect::PlaceInRectangle(ParticleData& particle)
{
    particle.mX = mCenterX + float(random() % mWidth) - float(mWidth) / 2;
    particle.mY = mCenterY + float(random() % mHeight) - float(mHeight) / 2;
    if (mEdgeX < 0 || mEdgeY < 0)
        return;
    if (RandomOdd()) {
        if (RandomOdd())
            particle.mY = mCenterY - float(mHeight / 2) + float(RandomIn(mEdgeY));
        else
            particle.mY = mCenterY + float(mHeight / 2) - float(RandomIn(mEdgeY));
    } else {
        if (RandomOdd())
            particle.mX = mCenterX - float(mWidth / 2) + float(RandomIn(mEdgeX));
        else
            particle.mX = mCenterX + float(mWidth / 2) - float(RandomIn(mEdgeX));
    }
}

// From the last particle to the first, so that a dead one can take the last
// one's place (the order is not kept).
void AreaParticleEffect::Age()
{
    // In single precision, as the curve keeps its range: a life of 0.7 lasts
    // 70 updates, not 69.
    const float life = float(mSizeCurve.mInMax);
    for (size_t i = mParticles.size(); i-- > 0;) {
        ParticleData& particle = mParticles[i];
        ++particle.mAge;
        if (float(particle.mAge) / 100.0f > life) {
            particle = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        particle.mVelY += particle.mAccelY;
        particle.mX += particle.mVelX;
        particle.mY += particle.mVelY;
    }
}

void AreaParticleEffect::Draw(Graphics*) {}

void AreaParticleEffect::DrawOverlay(Graphics* g)
{
    g->SetColorizeImages(true);
    if (mAdditive)
        g->SetDrawMode(DRAW_ADDITIVE);
    for (const ParticleData& particle : mParticles) {
        if (!particle.mImage)
            continue;
        const double age = particle.mAge / 100.0;
        const float scale = float(mSizeCurve.GetOutVal(age));
        const int alpha = std::clamp(int(mAlphaCurve.GetOutVal(age) * mAlpha * 255), 0, 255);
        g->SetColor(Color(int(particle.mColor), alpha));
        Transform transform;
        transform.Scale(scale, scale);
        g->DrawImageTransform(particle.mImage, transform, particle.mX, particle.mY);
    }
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColor(Color::White);
    g->SetColorizeImages(false);
}

} // namespace Quib
