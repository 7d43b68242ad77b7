#pragma once
// What the mixer benchmarks play, shared by our mixer's rows and the
// SDL2_mixer rows so that both do the same work: 128 channels of a looping
// one-second tone, each with its own pan (and pitch, when resampled), mixed
// into 44.1 kHz float stereo in cycles of 512 frames. Each row reports the
// CPU time of the mixing thread per second of audio; the program closes with
// our figure beside the peer's for each case (medians, with repetitions).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace MixerBench {

constexpr int kRate = 44100;
constexpr uint32_t kPeriodFrames = 512;
constexpr int kVoices = 128;

enum class Case { PlainMono, PlainStereo, ResampledMono, ResampledStereo };

inline int Channels(Case c)
{
    return c == Case::PlainMono || c == Case::ResampledMono ? 1 : 2;
}

inline bool Resampled(Case c)
{
    return c == Case::ResampledMono || c == Case::ResampledStereo;
}

inline const char* Name(Case c)
{
    switch (c) {
    case Case::PlainMono:
        return "plain mono";
    case Case::PlainStereo:
        return "plain stereo";
    case Case::ResampledMono:
        return "resampled mono";
    case Case::ResampledStereo:
        return "resampled stereo";
    }
    return "";
}

// Pan of a voice in the sound manager's units (-10000 left .. 10000 right).
inline int VoicePan(int voice)
{
    return voice * 150 - 9600;
}

// Pitch of a voice in semitones, from 6 down to 6 up (never exactly 0).
inline double VoiceSemitones(int voice)
{
    return double(voice % 13) - 6.0 + 0.37;
}

// One second of a tone as a 16-bit WAV file.
inline std::vector<uint8_t> ToneWav(int channels)
{
    const uint32_t frames = kRate;
    const uint32_t dataBytes = frames * uint32_t(channels) * 2;
    std::vector<uint8_t> file;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(uint8_t(value >> (8 * i)));
    };
    auto text = [&](const char* tag) {
        for (; *tag; ++tag)
            file.push_back(uint8_t(*tag));
    };
    text("RIFF");
    put(36 + dataBytes, 4);
    text("WAVEfmt ");
    put(16, 4);
    put(1, 2);
    put(uint32_t(channels), 2);
    put(kRate, 4);
    put(kRate * uint32_t(channels) * 2, 4);
    put(uint32_t(channels) * 2, 2);
    put(16, 2);
    text("data");
    put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            put(uint32_t(uint16_t(int16_t(8000.0 * std::sin(double(i) * 0.03 * (c + 1))))), 2);
    return file;
}

// CPU milliseconds per second of audio mixed.
inline double CpuMsPerAudioSecond(double cpuSeconds, double frames)
{
    return frames > 0.0 ? 1000.0 * cpuSeconds / (frames / kRate) : 0.0;
}

// Every run of each engine and case, for the closing table: its iteration
// count and its figure.
struct Run {
    int64_t iterations;
    double msPerSecond;
};

inline std::map<std::string, std::map<Case, std::vector<Run>>>& Runs()
{
    static std::map<std::string, std::map<Case, std::vector<Run>>> runs;
    return runs;
}

// The median of the full-length runs (with repetitions there are several;
// shorter runs only sized the iteration count).
inline double Median(std::vector<Run> runs)
{
    int64_t longest = 0;
    for (const Run& run : runs)
        longest = std::max(longest, run.iterations);
    std::vector<double> figures;
    for (const Run& run : runs)
        if (run.iterations == longest)
            figures.push_back(run.msPerSecond);
    std::sort(figures.begin(), figures.end());
    return figures.empty() ? 0.0 : figures[figures.size() / 2];
}

} // namespace MixerBench
