// Cost of one tick of the effect manager with 2,000 live effects (a start
// of fever with a large fever hole is of that order), and of writing them
// all into a sync point's record, as the board does once per shot.
#include <benchmark/benchmark.h>

#include "core/MTRand.h"
#include "game/effects/EffectMgr.h"
#include "orv/DataSync.h"

namespace {

constexpr int kEffects = 2000;
constexpr int32_t kSaveVersion = 82;
// Room for the whole record, as a board's sync-point buffer has.
constexpr uint32_t kRecordCapacity = 128 * 1024;

// Endless streaks, smoke and sparkles over every layer, with the fields of
// a composer's burst, falling under gravity.
void Fill(Quib::EffectMgr& mgr)
{
    Quib::MTRand random(7);
    const Quib::EffectType kinds[] = {Quib::EFFECT_STREAK, Quib::EFFECT_SMOKE, Quib::EFFECT_FLOWER_SPARKLE,
        Quib::EFFECT_FEVER_CRACKLE};
    for (int i = 0; i < kEffects; ++i) {
        Quib::Effect* effect = mgr.AddEffect(kinds[i % 4], float(random.Next() % 650), float(random.Next() % 560),
            int32_t(random.Next() % 5) - 1);
        effect->mLife = 0;
        effect->mVX = float(random.Next() % 200) / 100 - 1;
        effect->mVY = float(random.Next() % 200) / 100 - 1;
        effect->mGravity = 0.005f;
        effect->mColor = int32_t(random.Next() & 0xFFFFFF);
        effect->mKind = int32_t(random.Next() % 255);
    }
}

void BM_EffectUpdate2000(benchmark::State& state)
{
    Quib::EffectMgr mgr;
    Fill(mgr);
    for (auto _ : state)
        mgr.Update(false);
    state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(BM_EffectUpdate2000);

void BM_EffectRecordWrite2000(benchmark::State& state)
{
    Quib::EffectMgr mgr;
    Fill(mgr);
    Quib::DataSync sync;
    int64_t bytes = 0;
    for (auto _ : state) {
        Quib::DataWriter* writer = sync.StartWriteMemory(kRecordCapacity);
        sync.mVersion = kSaveVersion;
        mgr.SyncState(sync);
        bytes += writer->mDataLen;
    }
    state.SetItemsProcessed(state.iterations() * kEffects);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_EffectRecordWrite2000);

// The board's tick and its record together.
void BM_EffectTickAndRecord2000(benchmark::State& state)
{
    Quib::EffectMgr mgr;
    Fill(mgr);
    Quib::DataSync sync;
    for (auto _ : state) {
        mgr.Update(false);
        Quib::DataWriter* writer = sync.StartWriteMemory(kRecordCapacity);
        sync.mVersion = kSaveVersion;
        mgr.SyncState(sync);
        benchmark::DoNotOptimize(writer->mDataLen);
    }
    state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(BM_EffectTickAndRecord2000);

} // namespace
