// Cost of one render cycle of our sound-effect mixer with all 128 channels
// playing, maintenance pass included, on the thread that calls the output's
// Mix. "cpu_ms_per_s" is that thread's CPU time per second of audio;
// "percent_of_period" the same as a share of one core.
#include "MixerCases.h"

#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundInstance.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>

namespace {

using MixerBench::Case;

// Reads the CPU time of the calling thread only, so work on other threads does not enter the
// figure.
double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_Ours(benchmark::State& state, Case c)
{
    TestSupport::TempDir dir;
    // The tone has one or two channels according to the case and is written into a temporary
    // folder for the manager to load from.
    const std::vector<uint8_t> wav = MixerBench::ToneWav(MixerBench::Channels(c));
    std::ofstream(dir.File("tone.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    Platform::HeadlessAudioOutput output(MixerBench::kRate, MixerBench::kPeriodFrames);
    Quib::MixerSoundManager manager(&output);
    if (!manager.LoadSound(0, dir.File("tone"))) {
        state.SkipWithError("the tone did not load");
        return;
    }
    // All voices share sound 0, each with its own pan and with a pitch shift only in the resampled
    // cases; every voice is started before timing begins.
    for (int i = 0; i < MixerBench::kVoices; ++i) {
        Quib::SoundInstance* sound = manager.GetSoundInstance(0);
        sound->SetPan(MixerBench::VoicePan(i));
        if (MixerBench::Resampled(c))
            sound->AdjustPitch(MixerBench::VoiceSemitones(i));
        sound->Play(true, false);
    }
    std::vector<float> mix(MixerBench::kPeriodFrames * 2);
    // One untimed cycle runs before the CPU clock is read, so the first mix stays out of the
    // figure.
    output.Mix(mix.data(), MixerBench::kPeriodFrames);
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        output.Mix(mix.data(), MixerBench::kPeriodFrames);
        benchmark::DoNotOptimize(mix.data());
    }
    const double cpu = ThreadCpuSeconds() - cpuStart;
    // Frames mixed are iterations times 512: 1000 iterations are 512000 frames, about 11.6 s of
    // audio at 44.1 kHz, and 2 s of CPU over that gives about 172 ms per second.
    const double msPerSecond =
        MixerBench::CpuMsPerAudioSecond(cpu, double(state.iterations()) * MixerBench::kPeriodFrames);
    state.counters["cpu_ms_per_s"] = msPerSecond;
    // Milliseconds per 1000 ms of audio divided by 10 is a percentage, so 172 ms per second
    // becomes 17.2 percent.
    state.counters["percent_of_period"] = msPerSecond / 10.0;
    // Every run is kept, repetitions included, for the table that PrintRatios prints after all
    // benchmarks.
    MixerBench::Runs()["ours"][c].push_back({int64_t(state.iterations()), msPerSecond});
}

// Our figure beside each peer's, and the ratio of speeds (above 1: ours is faster).
void PrintRatios()
{
    const auto& runs = MixerBench::Runs();
    const auto ours = runs.find("ours");
    if (ours == runs.end())
        return;
    for (const auto& [engine, peer] : runs) {
        if (engine == "ours")
            continue;
        std::printf("\n128 channels, CPU ms per second of audio:\n%-18s %10s %12s %8s\n", "case", "ours",
                    engine.c_str(), "ratio");
        for (const auto& [c, peerRuns] : peer) {
            const auto mine = ours->second.find(c);
            if (mine == ours->second.end())
                continue;
            const double mineMs = MixerBench::Median(mine->second);
            const double peerMs = MixerBench::Median(peerRuns);
            // A zero median for ours would make the ratio a division by zero, so that row is
            // skipped.
            if (mineMs > 0.0)
                std::printf("%-18s %10.2f %12.2f %8.2f\n", MixerBench::Name(c), mineMs, peerMs, peerMs / mineMs);
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Ours, plain_mono, Case::PlainMono);
BENCHMARK_CAPTURE(BM_Ours, plain_stereo, Case::PlainStereo);
BENCHMARK_CAPTURE(BM_Ours, resampled_mono, Case::ResampledMono);
BENCHMARK_CAPTURE(BM_Ours, resampled_stereo, Case::ResampledStereo);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after RunSpecifiedBenchmarks, because Runs is only filled while the benchmarks run.
    PrintRatios();
    return 0;
}
