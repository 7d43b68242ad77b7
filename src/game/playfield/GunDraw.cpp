/*
 * Draws the launcher's aiming guides from state that the guide simulation fills in (mGuidePath,
 * mGuideHitStep, the hit point and angle, mGuideMissesHole). DrawGuide decides from the board's
 * guide growth count and logic state what to show. DoDrawGuide places dots along the launch
 * parabola, or along the simulated path where it has one, and ends them in an arrow or a hit
 * marker. DrawBouncyGuide draws the rest of the simulated path as a textured ribbon on 3D
 * graphics, or as points otherwise.
 */
#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/TriVertex.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/Gun.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Board logic states compared with GetLogicState(): before the shot, while a shot flies, and the
// zen search.
constexpr int32_t kLogicPreShot = 1;
constexpr int32_t kLogicShot = 2;
constexpr int32_t kLogicZenSearch = 10;
// After a reload the guide is hidden for ten counts, then grows by a dot
// every count.
constexpr int32_t kGrowthHidden = 10;
// The dot loop starts at tick 2 and steps by 4 before drawing, so dots fall on ticks 6, 10, 14 and
// so on.
constexpr int32_t kDotSpacing = 4;
constexpr int32_t kFirstDotTick = 2;
// While a shot flies its dots vanish from the launcher end, six ticks behind
// the ball, and are gone after 105 ticks.
constexpr int32_t kLastShotTicks = 105;
constexpr int32_t kLastShotLag = 6;
constexpr int32_t kRibbonShotLag = 10;
constexpr float kRibbonHalfWidth = 7;
constexpr int32_t kRibbonTaper = 5;
constexpr float kMarkerTurn = 4.712389f; // three quarters of a turn
constexpr float kZoomFade = 500;

// Checked in priority order: fireball first, then an active lightning ball, then zen, and the
// default colour otherwise.
int DotColor(const Gun& gun, BoardServices* board)
{
    if (gun.mFireballGuide)
        return 0x903010;
    if (board && board->IsLightningBallActive())
        return 0x8C389A;
    if (gun.mZenGuide || (board && board->IsZenBallTurn()))
        return 0xAAAA60;
    return 0x109090;
}

} // namespace

void Gun::DrawGuide(Graphics* g, bool dotted)
{
    BoardServices* board = GetBoardServices();
    const int32_t maxLen = GetMaxGuideLength();
    const int32_t growth = board ? board->GetGuideGrowthCount() : 0;
    if (dotted) {
        if (growth > kGrowthHidden) {
            // For example, with a growth count of 13 the guide is min(maxLen, 4*3) = 12 ticks
            // long. The arrow appears only once the full length is reached. Counts from 1 to 10
            // draw nothing.
            const int32_t len = std::min(maxLen, kDotSpacing * (growth - kGrowthHidden));
            DoDrawGuide(g, mBallX, mBallY, mAngle, mFireSpeed, mGuideHitStep, len, kFirstDotTick, len == maxLen);
        } else if (growth == 0) {
            DoDrawGuide(g, mBallX, mBallY, mAngle, mFireSpeed, mGuideHitStep, maxLen, kFirstDotTick, true);
        }
    }
    // The bouncing guide's parts are drawn only when the growth count is 0.
    if (!mBouncyGuide || growth != 0)
        return;
    const int32_t shotTicks = board ? board->GetShotTickCount() : 0;
    // The fired shot's dots stay only while the shot state lasts, for at most 105 ticks, and only
    // when the simulated ball missed every hole.
    if (board && board->GetLogicState() == kLogicShot && shotTicks <= kLastShotTicks && mGuideMissesHole) {
        int32_t len = maxLen;
        bool arrow = true;
        // A contact inside the guide cuts the dots off there, with a hit marker instead of an
        // arrow.
        if (mGuideHitStep >= 0 && mGuideHitStep < maxLen) {
            len = mGuideHitStep;
            arrow = false;
        }
        // For example, 20 ticks into the shot, start is 14, so the dots before tick 14 are gone.
        const int32_t start = std::max(shotTicks - kLastShotLag, 0);
        if (start < len && mLastShotSpeed != 0)
            DoDrawGuide(g, mLastShotX, mLastShotY, mLastShotAngle, mLastShotSpeed, mGuideHitStep, len, start, arrow);
    }
    DrawBouncyGuide(g);
}

void Gun::DoDrawGuide(Graphics* g, float x, float y, float angle, float speed, int32_t hitStep, int32_t length,
                      int32_t start, bool arrow)
{
    const float vx = speed * std::cos(angle);
    const float vy = -speed * std::sin(angle);
    const float gravity = PhysObj::mGravity;
    // The position after t ticks under constant gravity: x + vx t, y + vy t + g t^2 / 2.
    auto pointAt = [&](float t) { return QuibVector2(x + vx * t, y + vy * t + gravity * t * t / 2); };
    g->SetDrawMode(DRAW_ADDITIVE);
    g->SetColorizeImages(true);
    g->SetColor(Color(DotColor(*this, GetBoardServices())));
    start = std::max(start, 1);
    // A hit step of -1 means no contact, so the hit marker is never drawn.
    bool passed = hitStep == -1;
    bool stop = false;
    QuibVector2 prev = pointAt(float(kFirstDotTick));
    for (int32_t i = kFirstDotTick; i < length;) {
        i += kDotSpacing;
        const QuibVector2 cur = pointAt(float(i));
        // The dots follow the simulated path where there is one.
        const size_t pathIndex = size_t(i - 3);
        const QuibVector2 dot = pathIndex < mGuidePath.size() ? mGuidePath[pathIndex] : cur;
        const bool last = i >= length;
        // On the last dot with an arrow, the contact counts as two ticks later. With a length of
        // 40 the last dot is tick 42, so a hit at step 40 or 41 still shows the arrow.
        const int32_t h = last && arrow ? hitStep + 2 : hitStep;
        if (!passed && h < i)
            passed = stop = true;
        if (i >= start) {
            // The heading from the previous parabola point to this one, with y negated to match
            // the barrel's angle convention.
            const float turn = std::atan2(prev.y - cur.y, cur.x - prev.x);
            if (stop) {
                DrawHitMarker(g, turn);
                break;
            }
            Transform transform;
            transform.RotateRad(turn);
            // An image that failed to load is simply skipped.
            if (last && arrow && IMAGE_GUIDEARROW)
                g->DrawImageTransform(IMAGE_GUIDEARROW, transform, dot.x, dot.y);
            else if (!(last && arrow) && IMAGE_GUIDERECT)
                g->DrawImageTransformF(IMAGE_GUIDERECT, transform, dot.x, dot.y);
        }
        prev = cur;
    }
    // Restores the draw mode and colorizing that were set above for the dots.
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColorizeImages(false);
}

void Gun::DrawHitMarker(Graphics* g, float turn)
{
    Transform transform;
    // Without a simulated path, the hit image is drawn twice, normal and then additive. With a
    // path, the alpha ball image is drawn twice additively.
    if (!mBouncyGuide || mGuidePath.empty()) {
        if (!IMAGE_GUIDEHIT)
            return;
        transform.RotateRad(turn);
        g->SetDrawMode(DRAW_NORMAL);
        g->DrawImageTransformF(IMAGE_GUIDEHIT, transform, mGuideHitX, mGuideHitY);
        g->SetDrawMode(DRAW_ADDITIVE);
        g->DrawImageTransformF(IMAGE_GUIDEHIT, transform, mGuideHitX, mGuideHitY);
        return;
    }
    if (!IMAGE_ALPHABALL)
        return;
    // mGuideHitAngle is atan2 of the contact velocity in screen coordinates.
    transform.RotateRad(kMarkerTurn - mGuideHitAngle);
    g->SetDrawMode(DRAW_ADDITIVE);
    for (int pass = 0; pass < 2; ++pass)
        g->DrawImageTransformF(IMAGE_ALPHABALL, transform, mGuideHitX, mGuideHitY);
}

void Gun::DrawBouncyGuide(Graphics* g)
{
    if (mGuidePath.empty())
        return;
    BoardServices* board = GetBoardServices();
    const int32_t n = int32_t(mGuidePath.size());
    const int32_t maxLen = GetMaxGuideLength();
    // skip is the first path point the ribbon draws. No contact gives maxLen + 1 (81 with the
    // bouncing guide). A hit at 0 or 1 gives 1. A hit at step 30 gives 30, where the dots stop.
    int32_t skip = mGuideHitStep < 0 ? maxLen + 1 : mGuideHitStep <= 1 ? 1 : std::min(mGuideHitStep, maxLen + 1);
    const int32_t state = board ? board->GetLogicState() : 0;
    const int32_t shotTicks = board ? board->GetShotTickCount() : 0;
    if (state == kLogicShot) {
        if (!mGuideMissesHole || mLastShotSpeed == 0)
            return;
        // During a shot the ribbon trails ten ticks behind the ball: at 50 shot ticks it starts at
        // point 40 or later.
        skip = std::max(skip, shotTicks - kRibbonShotLag);
    } else if (state != kLogicPreShot && state != kLogicZenSearch) {
        return;
    }
    if (skip >= n)
        return;
    Color color;
    if (mFireballGuide) {
        color = Color(0xAA4020);
    } else if (mZenGuide || (board && board->IsZenBallTurn())) {
        if (state == kLogicShot && shotTicks > kRibbonShotLag)
            return;
        color = Color(0xFFFF60);
    } else {
        const float zoom = board ? board->GetZoomAmount() : 0;
        // The alpha fades with zoom: at a zoom of 0.2 it is 255 - 100 = 155, and at about 0.51 or
        // more it reaches 0.
        color = Color(0x208888, zoom == 0 ? 255 : std::max(0, int(255 - kZoomFade * zoom)));
    }
    g->SetDrawMode(DRAW_ADDITIVE);
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(color);
    if (g->mIs3D)
        DrawRibbon(g, skip);
    else if (IMAGE_GUIDEPOINT)
        for (int32_t k = skip; k < n; ++k)
            g->DrawImageF(IMAGE_GUIDEPOINT, mGuidePath[size_t(k)].x - 1, mGuidePath[size_t(k)].y - 1);
    g->SetColorizeImages(false);
    g->PopState();
    g->SetDrawMode(DRAW_NORMAL);
}

void Gun::DrawRibbon(Graphics* g, int32_t skip)
{
    // Each path point adds a quad between the previous cross-section and its own, with u running 0
    // to 1 across the width.
    Image* texture = IMAGE_GUIDERECT2;
    if (!texture)
        return;
    const int32_t n = int32_t(mGuidePath.size());
    QuibVector2 prevQ;
    for (int32_t k = skip; k < n; ++k) {
        const QuibVector2& p = mGuidePath[size_t(k)];
        // The first point pairs with itself, so its direction and cross-section are zero.
        const QuibVector2& prev = k == skip ? p : mGuidePath[size_t(k - 1)];
        const int32_t remaining = n - k;
        QuibVector2 d(prev.x - p.x, prev.y - p.y);
        if (d.x != 0 || d.y != 0) {
            // The ribbon tapers over its last points.
            const float width = remaining > kRibbonTaper
                                    ? kRibbonHalfWidth
                                    : kRibbonHalfWidth * std::sqrt(float(remaining) / float(kRibbonTaper + 1));
            const QuibVector2 unit = d.Normalize();
            d = QuibVector2(unit.x * width, unit.y * width);
        }
        // q is the segment turned a quarter turn, so it spans the half width across the path.
        const QuibVector2 q(-d.y, d.x);
        // A zero previous cross-section (the first point, or after a repeated point) takes this
        // one, so the quad is not pinched to a line.
        if (prevQ.x == 0 && prevQ.y == 0)
            prevQ = q;
        const TriVertex a{prev.x + prevQ.x, prev.y + prevQ.y, 0.5f, 0, 0};
        const TriVertex b{prev.x - prevQ.x, prev.y - prevQ.y, 0.5f, 1, 0};
        const TriVertex c{p.x + q.x, p.y + q.y, 0.5f, 0, 0};
        const TriVertex e{p.x - q.x, p.y - q.y, 0.5f, 1, 0};
        g->DrawTriangleTex(texture, a, b, c);
        g->DrawTriangleTex(texture, b, c, e);
        prevQ = q;
    }
}

} // namespace Quib
