// Swept circle tests of a segment and of a 12-edge polygon, in calls per
// second. The probes are balls of radius 6 around the obstacle: some beyond
// the quick box rejection, some passing near it, some hitting it this tick,
// as a ball's collision passes meet them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/SmartPtr.h"
#include "game/playfield/Line.h"
#include "game/playfield/Poly.h"

namespace {

using Quib::QuibVector2;

constexpr float kRadius = 6;

struct Probe {
    QuibVector2 pos;
    QuibVector2 vel;
};

// Balls on a ring around (cx, cy), each heading for a point near the centre.
std::vector<Probe> MakeProbes(float cx, float cy, float ring)
{
    std::vector<Probe> probes;
    for (int i = 0; i < 64; ++i) {
        const float a = float(i) * 0.37f;
        const float r = ring * (0.5f + float(i % 5) * 0.25f);
        const QuibVector2 pos(cx + r * std::cos(a), cy + r * std::sin(a));
        const QuibVector2 aim(cx + float(i % 7) * 6 - 18, cy + float(i % 3) * 8 - 8);
        probes.push_back({pos, QuibVector2((aim.x - pos.x) / 8, (aim.y - pos.y) / 8)});
    }
    return probes;
}

void LineCheckCollision(benchmark::State& state)
{
    Quib::SmartPtr<Quib::Line> line = new Quib::Line(100, 200, 300, 240);
    const std::vector<Probe> probes = MakeProbes(200, 220, 60);
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Probe& p = probes[i++ % probes.size()];
        float time = 1;
        QuibVector2 contact, normal, hitVel;
        hits += line->CheckCollision(p.pos, p.vel, kRadius, time, contact, normal, hitVel, true);
        benchmark::DoNotOptimize(time);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(LineCheckCollision);

void PolyCheckCollision(benchmark::State& state)
{
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    poly->mCenterX = 200;
    poly->mCenterY = 220;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 6.2831855f / 12;
        poly->AddPoint(40 * std::cos(a), 25 * std::sin(a));
    }
    poly->Close();
    poly->mAngularVel = 0.02f;
    const std::vector<Probe> probes = MakeProbes(200, 220, 70);
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Probe& p = probes[i++ % probes.size()];
        float time = 1;
        QuibVector2 contact, normal, hitVel, spinVel;
        hits += poly->CheckCollision(p.pos, p.vel, kRadius, time, contact, normal, hitVel, spinVel);
        benchmark::DoNotOptimize(time);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(PolyCheckCollision);

} // namespace
