/*
 * Animates and draws glowing dot trails that rise while circling x 400. Update runs a random spawn
 * countdown, appends particles with random life, phase and direction, and ages every particle,
 * compacting the vector in place so survivors keep their order. Draw switches to additive,
 * colorized drawing, hands each particle to DrawTrail for the requested side, then restores normal
 * drawing.
 */
#include "game/screens/HelixEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr int kMaxTrailDots = 55;
constexpr int kDotColor = 0xAAAA00;

// One particle's trail, its head first: older positions hang below it,
// shrinking and fading dot by dot. The trail ends at its first dot on the
// other side of the trophy; the other pass draws that part.
void DrawTrail(Graphics* g, Image* dot, const HelixEffect::ParticleInfo& particle, bool front)
{
    float w = 0.22f * float(dot->mWidth);
    float h = 0.22f * float(dot->mHeight);
    float a = float(particle.mAge);
    // Fades out over the last 60 updates of life: life 120 at age 90 gives 0.5, drawn at colour
    // alpha 100.
    float alpha = std::min((float(particle.mLife) - a) / 60.0f, 1.0f);
    for (int i = 0; i < kMaxTrailDots; ++i) {
        // Rises 150 pixels per period: age 0 is at y 366, age 100 at y 216.
        const float y = a / float(particle.mPeriod) * -150.0f + 366.0f;
        const float d = float((float(particle.mPhase) + a) / (particle.mPeriod * -0.66) + 1);
        // Counts half-pi steps of the angle d*pi; adding 100 keeps the value positive before the
        // modulo, since d drops below zero. Phase 0 at age 0 gives d 1 and quarter 2, in front; at
        // age 34 d is about 0.485 and quarter 0, behind.
        const int quarter = int((d + 100.0f) * 2.0f) % 4;
        const bool inFront = quarter == 1 || quarter == 2;
        if (inFront != front)
            return;
        const float phi = d * kPi;
        float x;
        float dy;
        // Both branches give the same x; the flip only reverses the vertical wobble.
        if (particle.mFlip) {
            x = std::cos(phi + kHalfPi) * -80.0f + 400.0f;
            dy = std::sin(phi + kHalfPi) * 10.0f;
        } else {
            x = std::sin(phi) * 80.0f + 400.0f;
            dy = std::cos(phi) * -10.0f;
        }
        g->SetColor(Color(kDotColor, int(alpha * 200)));
        g->DrawImage(dot, int(x - 0.5 * w), int(y + dy - 0.5 * h), int(w), int(h));
        // Each older dot is 0.8 updates earlier, 0.02 fainter and 0.15 pixels smaller.
        alpha -= 0.02f;
        w -= 0.15f;
        h -= 0.15f;
        a -= 0.8f;
        if (a < 0 || alpha <= 0 || w <= 0)
            return;
    }
}

} // namespace

void HelixEffect::Update(bool spawn)
{
    // The countdown runs whether or not spawning is allowed, and it is reset to 5 to 14 either
    // way.
    if (--mSpawnCountdown <= 0) {
        if (spawn) {
            ParticleInfo particle;
            particle.mLife = int32_t(random() % 50 + 100);
            particle.mPhase = int32_t(random() % 100);
            particle.mPeriod = 100;
            particle.mFlip = (random() & 1) == 0;
            mParticles.push_back(particle);
        }
        mSpawnCountdown = int32_t(random() % 10 + 5);
    }
    size_t kept = 0;
    for (ParticleInfo& particle : mParticles) {
        // A particle reaches mLife in the increment below and is dropped on the following call.
        if (particle.mAge >= particle.mLife)
            continue;
        ++particle.mAge;
        mParticles[kept++] = particle;
    }
    mParticles.resize(kept);
}

void HelixEffect::Draw(Graphics* g, bool front)
{
    Image* dot = IMAGE_TROPHY_PARTICLE_WHITE_MED_ROUND;
    if (!dot)
        return;
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColorizeImages(true);
    for (const ParticleInfo& particle : mParticles)
        DrawTrail(g, dot, particle, front);
    g->SetColorizeImages(false);
    g->SetDrawMode(DRAW_NORMAL);
}

} // namespace Quib
