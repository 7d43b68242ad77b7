/*
 * Draws an image as horizontal strips, each made of two textured triangles and shifted sideways
 * along a sine wave, so the picture ripples. The amplitude and phase come from two curves sampled
 * at t and multiplied by their scales. Every strip is stretched by the amplitude on both sides, so
 * the full texture width covers the wider strip. All triangles go to the graphics in a single
 * DrawTrianglesTex call.
 */
#include "game/effects/MiscEffectUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/app/CurvedVal.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/TriVertex.h"

namespace Quib::MiscEffectUtil {

namespace {

constexpr int kMaxStrips = 1024;
constexpr double kPi = 3.141592653589793;

TriVertex Corner(double x, double y, float u, float v)
{
    TriVertex vertex;
    vertex.x = float(x);
    vertex.y = float(y);
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

void DrawDreamImage(Graphics* g, Image* image, double phaseScale, double ampScale, double t, int x, int y,
                    CurvedVal& ampCurve, CurvedVal& phaseCurve, int stripHeight, float waves)
{
    if (!image || stripHeight < 1)
        return;
    const int width = image->mWidth;
    const int height = image->mHeight;
    // Rows below the last full strip are never drawn: a height of 100 with stripHeight 30 gives 3
    // strips covering rows 0 to 89.
    const int strips = std::min(height / stripHeight, kMaxStrips);
    if (strips <= 0)
        return;
    const double phase = phaseCurve.GetOutVal(t) * phaseScale;
    const double amp = ampCurve.GetOutVal(t) * ampScale;

    // Two triangles per strip, freed when the function returns.
    std::unique_ptr<TriVertex[][3]> triangles(new TriVertex[size_t(strips) * 2][3]);
    for (int i = 0; i < strips; ++i) {
        const int row = i * stripHeight;
        // Spreads waves full turns across all strips, then adds the phase; with waves 2 and 8
        // strips, strip 2 sits at angle pi plus phase.
        const double s = std::sin(double(waves) * kPi * 2 * i / strips + phase);
        const int ox = x + int(s * amp);
        const double left = ox - amp;
        const double right = ox + width + amp;
        const double top = y + row;
        const double bottom = y + row + stripHeight;
        // Texture v is measured against the whole image height, so strips that stop short of the
        // bottom never sample the uncovered rows.
        const float vTop = float(row) / float(height);
        const float vBottom = float(row + stripHeight) / float(height);
        const TriVertex topLeft = Corner(left, top, 0, vTop);
        const TriVertex topRight = Corner(right, top, 1, vTop);
        const TriVertex bottomLeft = Corner(left, bottom, 0, vBottom);
        const TriVertex bottomRight = Corner(right, bottom, 1, vBottom);
        TriVertex* first = triangles[size_t(i) * 2];
        first[0] = topLeft;
        first[1] = topRight;
        first[2] = bottomLeft;
        TriVertex* second = triangles[size_t(i) * 2 + 1];
        second[0] = topRight;
        second[1] = bottomRight;
        second[2] = bottomLeft;
    }
    g->DrawTrianglesTex(image, triangles.get(), strips * 2);
}

} // namespace Quib::MiscEffectUtil
