// Throughput of DataSync on a mixed record of longs, floats, bit groups and
// strings, the shape of the game's statistics and replay records.
#include "orv/DataSync.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Shot {
    // Each call reads or writes the same fields in the same order, so one method serves both
    // benchmarks; the six flags go through SyncBoolBit, and EndBit closes that bit group before
    // the string follows.
    void SyncState(Quib::DataSync& sync)
    {
        sync.SyncLong(mTick);
        sync.SyncLong(mScore);
        sync.SyncFloat(mAngle);
        sync.SyncFloat(mX);
        sync.SyncFloat(mY);
        for (bool& flag : mFlags)
            sync.SyncBoolBit(flag);
        sync.EndBit();
        sync.SyncString(mStyle);
    }

    int32_t mTick = 0;
    uint32_t mScore = 0;
    float mAngle = 0;
    float mX = 0;
    float mY = 0;
    bool mFlags[6] = {};
    std::string mStyle;
};

std::vector<Shot> MakeShots()
{
    // The 10000 records take values derived from the index. For i = 5: tick 185, score 5000, flags
    // 0 and 2 set (5 is binary 101), and style "Off the Wall Bonus" since 5 % 3 is 2. Every index
    // with i % 3 == 1 gets an empty style.
    std::vector<Shot> shots(10000);
    for (size_t i = 0; i < shots.size(); ++i) {
        Shot& s = shots[i];
        s.mTick = int32_t(i * 37);
        s.mScore = uint32_t(i * 1000);
        s.mAngle = float(i) * 0.01f;
        s.mX = float(i % 800);
        s.mY = float(i % 600);
        for (int b = 0; b < 6; ++b)
            s.mFlags[b] = ((i >> b) & 1) != 0;
        s.mStyle = (i % 3 == 0) ? "Long Shot" : (i % 3 == 1) ? "" : "Off the Wall Bonus";
    }
    return shots;
}

void SyncShots(Quib::DataSync& sync, std::vector<Shot>& shots)
{
    Quib::DataSync_SyncSTLVectorImpl(sync, shots, Quib::DataSyncFunc_SyncClass(), Quib::DataSyncFunc_AllocStack<Shot>(),
        true);
}

void BM_DataSyncWrite(benchmark::State& state)
{
    std::vector<Shot> shots = MakeShots();
    size_t bytes = 0;
    for (auto _ : state) {
        // A fresh DataSync and writer are made each iteration, so the timing includes setting up
        // the memory stream; bytes sums each iteration's written length for the throughput figure.
        Quib::DataSync sync;
        Quib::DataWriter* writer = sync.StartWriteMemory(32);
        SyncShots(sync, shots);
        bytes += writer->mDataLen;
        benchmark::DoNotOptimize(writer->mData);
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_DataSyncWrite);

void BM_DataSyncRead(benchmark::State& state)
{
    std::vector<Shot> shots = MakeShots();
    Quib::DataSync writeSync;
    Quib::DataWriter* writer = writeSync.StartWriteMemory(32);
    SyncShots(writeSync, shots);
    // The stream is written once, outside the timed loop, and copied, so each iteration reads the
    // same bytes into an empty vector.
    const std::vector<uint8_t> stream(writer->mData, writer->mData + writer->mDataLen);
    for (auto _ : state) {
        std::vector<Shot> read;
        Quib::DataSync sync;
        sync.StartReadMemory(stream.data(), uint32_t(stream.size()), false);
        SyncShots(sync, read);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_DataSyncRead);

} // namespace
