// Software drawing of the play field: milliseconds per 800 x 600 frame of
// the crowded physics world (500 pegs, 20 moving polygons, 50 bricks, five
// balls in play) over a full-screen backdrop, with the generated content;
// the time column is the figure.
// The goal is under 5 ms on one core, so that a machine without a GPU draws
// at full rate; the showcase scene of every object kind is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ShowcaseScene.h"
#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/playfield/Ball.h"
#include "sim/PhysWorld.h"
#include "sim/WorldFixtures.h"

namespace {

using namespace ShowcaseScene;

Quib::MemoryImage* Backdrop()
{
    static Quib::MemoryImage backdrop;
    if (backdrop.mWidth == 0) {
        backdrop.Create(kScreenWidth, kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                backdrop.GetBits()[y * kScreenWidth + x] = 0xFF000000 | uint32_t(20 + y / 8) << 8 | uint32_t(40 + x / 10);
        backdrop.BitsChanged();
    }
    return &backdrop;
}

// Like the game's software screen image, the frame counts as opaque: whole
// pictures land through the run-length copy rather than pixel by pixel.
void MakeScreen(Quib::MemoryImage& frame)
{
    frame.Create(kScreenWidth, kScreenHeight);
    frame.SetImageMode(false, false);
}

void DrawField(Quib::Graphics& g, const Quib::PhysObjList& objects)
{
    g.DrawImage(Backdrop(), 0, 0);
    g.Translate(kFieldLeft, kFieldTop);
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects)
        if (obj->mVisible)
            obj->DrawShadow(&g);
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects)
        if (obj->mVisible)
            obj->Draw(&g);
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : objects)
        if (obj->mVisible)
            obj->DrawLight(&g);
    g.Translate(-kFieldLeft, -kFieldTop);
}

// Argument 1 gives the pegs the game's radius of 10 (20 x 20 cels and the
// peg shadow); 0 keeps the fixture's radius of 6, whose shadows are the
// round shadow picture stretched to size.
void BM_DrawDenseWorld(benchmark::State& state)
{
    GamePictures pictures;
    if (!pictures.Error().empty()) {
        state.SkipWithError(pictures.Error().c_str());
        return;
    }
    Quib::PhysWorld world;
    Quib::PhysObjList fixture = Quib::MakeDenseFixture(Quib::DenseFixtureShape());
    world.LoadObjects(fixture);
    if (state.range(0) == 1) {
        for (const Quib::SmartPtr<Quib::PhysObj>& obj : world.mObjects)
            if (obj->GetClass() == Quib::CLASS_STATIC_BALL)
                static_cast<Quib::Ball*>(obj.Get())->SetRadius(10);
    }
    Quib::MTRand random(7);
    Quib::MemoryImage frame;
    MakeScreen(frame);
    Quib::Graphics g(&frame);
    for (auto _ : state) {
        state.PauseTiming();
        while (world.mBalls.size() < 5)
            world.AddBall(40 + float(random.Next() % 570), 20, 0, 0);
        world.Step();
        state.ResumeTiming();
        DrawField(g, world.mObjects);
        benchmark::DoNotOptimize(frame.GetBits()[0]);
    }
}
BENCHMARK(BM_DrawDenseWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawShowcase(benchmark::State& state)
{
    GamePictures pictures;
    if (!pictures.Error().empty()) {
        state.SkipWithError(pictures.Error().c_str());
        return;
    }
    Scene scene;
    Quib::MemoryImage frame;
    MakeScreen(frame);
    Quib::Graphics g(&frame);
    for (auto _ : state) {
        scene.Draw(g);
        benchmark::DoNotOptimize(frame.GetBits()[0]);
    }
}
BENCHMARK(BM_DrawShowcase)->Unit(benchmark::kMillisecond);

} // namespace
