// Cost of one emission step of an emitter with 500 live particles shaped by
// data curves, the load of a busy level effect.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/SmartPtr.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/ImageMgr.h"
#include "game/playfield/Emitter.h"

namespace {

const char* const kCurve = "b#0,1,0.01,1,#  I  ^ ~~  P  ~ 7  #";

void BM_EmitterStep500(benchmark::State& state)
{
    Quib::ImageMgr cache;
    Quib::ImageMgr::SetLoader([](const std::string&) { return new Quib::MemoryImage(); });
    Quib::SetImageMgr(&cache);
    srandom(1);
    {
        Quib::SmartPtr<Quib::Emitter> emitter = new Quib::Emitter();
        emitter->SetMaxParticles(500);
        emitter->mHardwareRate = emitter->mSoftwareRate = 1;
        emitter->mDuration = 1e6f; // nobody dies during the run
        emitter->mVelXCurve.SetCurve(kCurve);
        emitter->mVelYCurve.SetCurve(kCurve);
        emitter->mRotationVelCurve.SetCurve(kCurve);
        emitter->mScaleVelCurve.SetCurve(kCurve);
        emitter->mScaleRand = 1;
        emitter->mEmitGravity = 0.01f;
        emitter->mRateCurve.SetConstant(500);
        emitter->updateSingle();
        emitter->mRateCurve.SetConstant(0.1);
        if (emitter->mLastLive != 499)
            state.SkipWithError("the pool did not fill");
        for (auto _ : state)
            emitter->updateSingle();
        state.SetItemsProcessed(state.iterations() * 500);
    }
    Quib::SetImageMgr(nullptr);
    Quib::ImageMgr::SetLoader(nullptr);
}
BENCHMARK(BM_EmitterStep500);

} // namespace
