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

    // A rising bubble at the point; hands back its start counter for the
    // caller to set, as the board's view does for the polygons.
    int32_t* AddBubble(float x, float y);

    // Index = layer + 1.
    std::array<std::list<Effect>, kLayerCount> mEffectLists;

private:
    static int32_t ClampLayer(int32_t priority);
    std::list<Effect>& ListOf(int32_t layer);
};

} // namespace Quib
