#pragma once
// The effects of one board, held by value in five lists, one per drawing
// layer (-1 to 3). Pointers to effects stay valid while other effects are
// added or erased, also while the manager walks its lists; an effect erased
// or moved to another layer is gone from its old place.
#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "game/effects/Effect.h"
#include "game/effects/EffectType.h"

namespace Quib {

class DataSync;
class Graphics;

class EffectMgr {
public:
    static constexpr int32_t kMinLayer = -1;
    static constexpr int32_t kMaxLayer = 3;
    static constexpr int32_t kLayerCount = kMaxLayer - kMinLayer + 1;
    // The longest life, and the longest wait before it, of a fever hole's
    // star: the rules wait for the stars to fade before the fever's count.
    static constexpr int32_t kMaxFeverStarLife = 105;
    static constexpr int32_t kMaxFeverStarDelay = 249;

    EffectMgr() = default;
    EffectMgr(const EffectMgr&) = delete;
    EffectMgr& operator=(const EffectMgr&) = delete;
    virtual ~EffectMgr();

    // A default effect of that kind at (x, y) with a life of 100 ticks, in
    // the layer of the priority (clamped to -1..3), at the front or the back
    // of its list. The caller fills in the rest before the next update.
    Effect* AddEffect(EffectType type, float x, float y, int32_t priority, bool atFront = false);
    // The first effect of the kind, layers -1 to 3 each from the front; null when none.
    Effect* GetEffectByType(EffectType type);
    // Appends every effect of the kind, in the same order.
    void GetEffectsByType(std::vector<Effect*>& effects, EffectType type);
    // The number erased.
    int32_t EraseAllOfType(EffectType type);
    // Moves an effect to the back of another layer and returns its new
    // place; the old pointer is then invalid. The same layer changes nothing.
    Effect* SetPriority(Effect* effect, int32_t priority);
    void Clear();

    // One tick of every effect, layers -1 to 3 each from front to back;
    // ended effects are erased. Effects added on the way are updated in the
    // same walk when they land in a place not yet passed.
    void Update(bool inSlowMo);
    // The slow-motion movement step of every effect, in the same order.
    void UpdateSlowMo(float factor);
    // The effects of one layer, front to back, except those still in their
    // start delay; a layer outside -1..3 draws nothing.
    void Draw(Graphics* g, int32_t layer);
    // The effect-manager record, nested in the board's record.
    void SyncState(DataSync& sync);

    // The composers: each turns one game event into a burst of effects.
    // They draw from the common generator, which the rules share, exactly as
    // often as their event calls for, in a fixed order, also where a draw
    // adds nothing visible; some counts depend on whether drawing is 3-D.
    // Those that need the board do nothing without one.
    //
    // Streaks, smoke and flecks from the launcher's muzzle, aimed by the
    // launcher's angle (radians). Needs the board.
    void AddCannonBlast(float x, float y, float angle);
    // Streaks and crackles when fever starts (the field shakes), and a
    // smaller burst for fever points. Need the board.
    void AddFeverBlast(float x, float y);
    void AddFeverPointsBlast(float x, float y);
    // Rays, stars and streaks over a fever hole; size class 0, 1 or 2 (any
    // other counts as 2).
    void AddFeverHoleEffect(float x, float y, int32_t sizeClass);
    Effect* AddRay(float x, float y);
    void AddFeverRainbow(int32_t life);
    // Ends the rainbow, its sparks and the score banner soon.
    void FinishFeverRainbow();
    Effect* AddFeverScoreText();
    // The letters of "ultra" (with the first word), "extreme" and "fever",
    // one word per line, each a little later. Needs the board.
    void AddExtremeFever(float x, float y, bool withFirstWord, int32_t delay);
    // The background cracks, a burst, a bubble, a halo and stars; returns
    // the last star.
    Effect* AddSpaceBlast(float x, float y, int32_t delay);
    // Sparks that close in on the point and steer round the balls. Needs
    // the board.
    void AddZenPowerup(float x, float y);
    void AddFlowerSparkles(float x, float y);
    // Poofs and ghosts, with the eyes that follow every spooky ball; returns
    // the last effect added.
    Effect* AddSpookyBall(float x, float y, bool withEyes);
    // The ghost of a wrap to the top; the last two arguments are not used.
    Effect* AddSpookyBallWrap(float x, float y, float, float);
    // A ray towards the level's pyramid object; the bool is not used.
    // Needs the board.
    void AddPyramid(float x, float y, bool);
    // Points circling the spot of a style shot. Needs the board.
    void AddStyleSpin(float x, float y);
    // A bolt from one object to another, or to the lightning orb without a
    // target, with crackles along the way; orange bolts are shorter and
    // leave embers. Returns the bolt.
    Effect* AddLightningBolt(PhysObj* sourceBall, PhysObj* from, PhysObj* to, int32_t delay, bool orange,
                             bool withCrackles);
    // The glow and motes over the free-ball bucket. Needs the board.
    void AddCatcherGlow(int32_t delay, bool withPyramidBalls);
    // The flash of a struck level bumper; a flash already running on the
    // object starts again. Null without the board.
    Effect* AddLevelBumper(PhysObj* struck);
    // The praise character at a bottom corner; a negative word is drawn at
    // random. Returns the second of its two records; null without the board.
    Effect* AddFenzo(bool rightCorner, int32_t word, int32_t delay);
    Effect* AddCoinFlip(float x, float y, bool heads);
    Effect* AddRibbon(float x, float y, int32_t ribbonKind, int32_t delay);
    Effect* AddMasterBadge(float x, float y, int32_t delay);
    // A rising bubble at the point; hands back its start counter for the
    // caller to set, as the board's view does for the polygons.
    int32_t* AddBubble(float x, float y);

    // Index = layer + 1.
    std::array<std::list<Effect>, kLayerCount> mEffectLists;

private:
    // The fever bursts: streaks, then crackles, at the given spreads.
    struct FeverBurst;
    void AddFeverBurst(float x, float y, const FeverBurst& burst);
    static int32_t ClampLayer(int32_t priority);
    std::list<Effect>& ListOf(int32_t layer);
};

} // namespace Quib
