/*
 * Keeps the board's effects in five std::list buckets, one per layer, so adding, moving or erasing
 * one effect leaves pointers to the others valid. AddEffect clamps the priority to a layer and
 * emplaces into that list. SetPriority copies into the target list, then erases the original by
 * its address. Update and UpdateSlowMo walk every list and erase each effect whose step returns
 * false. Draw shows a single layer, and SyncState reads or writes the lists inside the board's
 * record.
 */
#include "game/effects/EffectMgr.h"

#include <algorithm>

#include "orv/DataSync.h"

namespace Quib {

namespace {

// From this version on the record holds all five lists.
constexpr int32_t kLayeredListsVersion = 53;

void SyncEffectList(DataSync& sync, std::list<Effect>& effects)
{
    DataSync_SyncSTLListImpl(sync, effects, DataSyncFunc_SyncClass(), DataSyncFunc_AllocStack<Effect>());
}

} // namespace

EffectMgr::~EffectMgr() = default;

int32_t EffectMgr::ClampLayer(int32_t priority)
{
    return std::clamp(priority, kMinLayer, kMaxLayer);
}

std::list<Effect>& EffectMgr::ListOf(int32_t layer)
{
    // The index is the clamped layer plus one: priority 7 clamps to 3 and gives index 4, and -5
    // clamps to -1 and gives index 0.
    return mEffectLists[size_t(ClampLayer(layer) - kMinLayer)];
}

Effect* EffectMgr::AddEffect(EffectType type, float x, float y, int32_t priority, bool atFront)
{
    const int32_t layer = ClampLayer(priority);
    std::list<Effect>& effects = ListOf(layer);
    Effect& effect = atFront ? effects.emplace_front() : effects.emplace_back();
    effect.mType = type;
    effect.mX = x;
    effect.mY = y;
    effect.mLayer = layer;
    effect.mLife = 100;
    return &effect;
}

Effect* EffectMgr::GetEffectByType(EffectType type)
{
    for (std::list<Effect>& effects : mEffectLists)
        for (Effect& effect : effects)
            if (effect.mType == type)
                return &effect;
    return nullptr;
}

void EffectMgr::GetEffectsByType(std::vector<Effect*>& found, EffectType type)
{
    for (std::list<Effect>& effects : mEffectLists)
        for (Effect& effect : effects)
            if (effect.mType == type)
                found.push_back(&effect);
}

int32_t EffectMgr::EraseAllOfType(EffectType type)
{
    size_t erased = 0;
    for (std::list<Effect>& effects : mEffectLists)
        erased += effects.remove_if([type](const Effect& effect) { return effect.mType == type; });
    return int32_t(erased);
}

Effect* EffectMgr::SetPriority(Effect* effect, int32_t priority)
{
    const int32_t layer = ClampLayer(priority);
    // The old layer is clamped too, so a layer of 9 set by a record counts as layer 3 and the
    // effect stays where it is.
    if (layer == ClampLayer(effect->mLayer))
        return effect;
    std::list<Effect>& target = ListOf(layer);
    // The copy is made before the original is erased, because *effect is still read here; list
    // elements do not move, so both addresses hold until the erase.
    Effect& moved = target.emplace_back(*effect);
    moved.mLayer = layer;
    // The record is looked for by its address in every list, so an effect
    // whose layer field was changed by hand still leaves its old place.
    for (std::list<Effect>& effects : mEffectLists) {
        auto old = std::find_if(effects.begin(), effects.end(), [effect](const Effect& e) { return &e == effect; });
        if (old != effects.end()) {
            effects.erase(old);
            break;
        }
    }
    return &moved;
}

void EffectMgr::Clear()
{
    for (std::list<Effect>& effects : mEffectLists)
        effects.clear();
}

void EffectMgr::Update(bool inSlowMo)
{
    for (std::list<Effect>& effects : mEffectLists)
        for (auto it = effects.begin(); it != effects.end();)
            it = it->Update(*this, inSlowMo) ? std::next(it) : effects.erase(it);
}

void EffectMgr::UpdateSlowMo(float factor)
{
    for (std::list<Effect>& effects : mEffectLists)
        for (auto it = effects.begin(); it != effects.end();)
            it = it->UpdateSlowMo(*this, factor) ? std::next(it) : effects.erase(it);
}

void EffectMgr::Draw(Graphics* g, int32_t layer)
{
    if (layer < kMinLayer || layer > kMaxLayer)
        return;
    for (Effect& effect : ListOf(layer))
        if (effect.mUpdateCnt >= 0)
            effect.Draw(g);
}

void EffectMgr::SyncState(DataSync& sync)
{
    if (sync.mVersion >= kLayeredListsVersion) {
        for (std::list<Effect>& effects : mEffectLists)
            SyncEffectList(sync, effects);
        return;
    }
    // Older records kept a single list whose effects are not brought back.
    SyncEffectList(sync, mEffectLists[0]);
    // The single list is still passed through the sync so the record is consumed in order; when
    // reading, what was read is then thrown away.
    if (sync.mReader)
        Clear();
}

} // namespace Quib
