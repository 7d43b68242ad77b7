#pragma once
// A self-contained particle emitter over a rectangle (or its edge bands) or
// an elliptic ring, for the front-end screens. Its owner sets the public
// fields after construction or Reset, updates it once per update and draws
// it over the screen. Purely cosmetic: it draws from the C library's
// random(), never from the game's generator.
#include <cstdint>
#include <vector>

#include "framework/app/CurvedVal.h"
#include "game/effects/ParticleData.h"

namespace Quib {

class Graphics;

class AreaParticleEffect {
public:
    AreaParticleEffect();

    void Reset();
    // Emits, ages and moves; false once emission is over and the last
    // particle has died.
    bool Update();
    void Draw(Graphics* g);
    void DrawOverlay(Graphics* g);

    std::vector<ParticleData> mParticles;
    float mCenterX = 0;
    float mCenterY = 0;
    bool mRing = false;
    bool mAdditive = false;
    // Emission length in updates: the emission curve is read at updates so
    // far / mDuration.
    int32_t mDuration = 0;
    // The area; Reset leaves it alone.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // Widths of the rectangle's edge bands; -1 (either) emits over all of it.
    int32_t mEdgeX = -1;
    int32_t mEdgeY = -1;
    // Random velocity spreads in thousandths of a pixel per update.
    int32_t mSpreadX = 0;
    int32_t mSpreadY = 0;
    double mDensity = 0.00012; // particles per square pixel per update
    float mAlpha = 1.0f;
    CurvedVal mEmitCurve;
    CurvedVal mRingCurve; // radial distribution over the ring
    // Scale over a particle's age; the end of its input range x 100 is the
    // particle's life in updates.
    CurvedVal mSizeCurve;
    CurvedVal mAlphaCurve;
    std::vector<int32_t> mImageIds;
    double mSpawnAcc = 0;
    int32_t mUpdateCnt = 0;

private:
    bool CanEmit() const;
    void Emit();
    void PlaceInRing(ParticleData& particle);
    void PlaceInRectangle(ParticleData& particle);
    void Age();
};

} // namespace Quib
