#pragma once
// Music made by code for the music tests.
#include "XmWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MusicTest {

// Row length of TestSong at its speed 6 and tempo 125, in frames at 44100 a second.
constexpr int kRowFrames = 5292;
constexpr int kPatternRows = 32;

// A module of orders 0..orders-1, each its own pattern of rows rows, with a note
// of a looped sine on every row, so every position sounds.
Xm::Module TestSong(int orders, int rows = kPatternRows);
std::string Bytes(const std::vector<uint8_t>& bytes);
std::string TestSongFile(int orders);

// A looped sine sampled at rate with period samples per cycle.
Xm::Sample SineSample(int period, double rate);

// A mono 16-bit WAV file whose sample i holds the value i (a ramp), so the
// value heard tells the position.
std::string RampWav(int rate, int frames);
// An Ogg Vorbis file of a sine at frequency.
std::string SineOgg(int rate, int channels, double seconds, double frequency);
// An MPEG-1 audio file (layer I, mono, 48000 a second) of a steady tone.
std::string ToneMpeg(int frames);

// Largest absolute sample of frames stereo frames.
float Peak(const std::vector<float>& stereo);

} // namespace MusicTest
