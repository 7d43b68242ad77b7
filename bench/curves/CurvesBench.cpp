// Cost of reading curves (per GetOutVal) and of baking a new one.
#include "framework/app/CurvedVal.h"

#include <benchmark/benchmark.h>

#include <string>

using Quib::CurvedVal;

namespace {

const char* const kTableCurve = "a0,1,0.01,#  I  ^ ~~  P  ~ 7  #";
const char* const kHermiteCurve = "b+0,1,0.01,1,####  ~~P##  ~#I##  ~~###";

// A point text of the given length made of ordinary digits and blanks.
std::string PointText(int points, int seed)
{
    std::string text;
    for (int i = 0; i < points; ++i) {
        text += char('#' + (i * 37 + seed) % 91 + (((i * 37 + seed) % 91) >= 57 ? 1 : 0));
        text += char('#' + 2 + (i + seed) % 5);
    }
    return text;
}

void EvaluateAcrossTheRange(benchmark::State& state, const char* curve)
{
    CurvedVal value;
    value.SetCurve(curve);
    double in = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.GetOutVal(in));
        in += 0.000123;
        if (in > 1)
            in -= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetOutValTable(benchmark::State& state)
{
    EvaluateAcrossTheRange(state, kTableCurve);
}
BENCHMARK(BM_GetOutValTable);

void BM_GetOutValHermite(benchmark::State& state)
{
    EvaluateAcrossTheRange(state, kHermiteCurve);
}
BENCHMARK(BM_GetOutValHermite);

// What an emitter does per particle and update: step, then read.
void BM_StepAndReadTable(benchmark::State& state)
{
    CurvedVal value;
    value.SetMode(CurvedVal::MODE_WRAP);
    value.SetCurve(kTableCurve);
    for (auto _ : state) {
        value.IncInVal();
        benchmark::DoNotOptimize(value.GetOutVal());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepAndReadTable);

// A new point text: parse, fit the spline, sample 8192 entries.
void BM_BakeCurve(benchmark::State& state)
{
    const std::string curve = "a0,1,0.01," + PointText(int(state.range(0)), 11);
    for (auto _ : state) {
        state.PauseTiming();
        CurvedVal::mCurveCacheMap.clear();
        state.ResumeTiming();
        CurvedVal value;
        value.SetCurve(curve);
        benchmark::DoNotOptimize(value.mCurveRecord);
    }
    CurvedVal::mCurveCacheMap.clear();
}
BENCHMARK(BM_BakeCurve)->Arg(2)->Arg(12)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A point text already in the cache: only the string is read.
void BM_SetCachedCurve(benchmark::State& state)
{
    CurvedVal warm;
    warm.SetCurve(kTableCurve);
    for (auto _ : state) {
        CurvedVal value;
        value.SetCurve(kTableCurve);
        benchmark::DoNotOptimize(value.mCurveRecord);
    }
    CurvedVal::mCurveCacheMap.clear();
}
BENCHMARK(BM_SetCachedCurve);

} // namespace
