// Cost of one render cycle of the sound-effect mixer with all 128 channels
// playing, maintenance pass included. The "percent_of_period" counter is the
// CPU time of a cycle as a percentage of the time the cycle's frames last at
// the output rate: the share of one core that rendering takes.
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundInstance.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr uint32_t kPeriodFrames = 512;

// One second of a tone as a 16-bit WAV file.
void WriteTone(const std::string& path, int channels)
{
    const uint32_t frames = kRate;
    const uint32_t dataBytes = frames * uint32_t(channels) * 2;
    std::vector<uint8_t> file;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(uint8_t(value >> (8 * i)));
    };
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(uint32_t(channels), 2);
    put(kRate, 4);
    put(kRate * uint32_t(channels) * 2, 4);
    put(uint32_t(channels) * 2, 2);
    put(16, 2);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            put(uint32_t(uint16_t(int16_t(8000.0 * std::sin(double(i) * 0.03 * (c + 1))))), 2);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_MixAllChannels(benchmark::State& state)
{
    const bool resampled = state.range(0) != 0;
    const int channels = int(state.range(1));
    TestSupport::TempDir dir;
    WriteTone(dir.File("tone.wav"), channels);
    Platform::HeadlessAudioOutput output(kRate, kPeriodFrames);
    Quib::MixerSoundManager manager(&output);
    if (!manager.LoadSound(0, dir.File("tone"))) {
        state.SkipWithError("the tone did not load");
        return;
    }
    for (unsigned int i = 0; i < Quib::MixerSoundManager::MAX_CHANNELS; ++i) {
        Quib::SoundInstance* sound = manager.GetSoundInstance(0);
        sound->SetPan(int(i) * 150 - 9600);
        if (resampled)
            sound->AdjustPitch(double(i % 13) - 6.0 + 0.37);
        sound->Play(true, false);
    }
    std::vector<float> mix(kPeriodFrames * 2);
    output.Mix(mix.data(), kPeriodFrames);
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        output.Mix(mix.data(), kPeriodFrames);
        benchmark::DoNotOptimize(mix.data());
    }
    const double perCycle = (ThreadCpuSeconds() - cpuStart) / double(state.iterations());
    state.counters["percent_of_period"] = 100.0 * perCycle / (double(kPeriodFrames) / kRate);
}

} // namespace

BENCHMARK(BM_MixAllChannels)->ArgNames({"resampled", "channels"})->ArgsProduct({{0, 1}, {1, 2}});
