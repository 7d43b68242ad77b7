#pragma once
// A small synthesiser for the sound effects and the music: oscillators with
// envelopes and glides, bells, plucked strings, filtered noise, formant voices,
// filters, echo and reverb, and the file encoders (WAV, Ogg Vorbis, AU).
#include <cstdint>
#include <string>
#include <vector>

namespace Content {

// A mono (or, for music, interleaved stereo) buffer of float samples.
struct Wave {
    Wave() = default;
    Wave(int rate, double seconds, int channels = 1);

    int mRate = 22050;
    int mChannels = 1;
    std::vector<float> mSamples;

    size_t Frames() const { return mSamples.size() / size_t(mChannels); }
    double Seconds() const { return double(Frames()) / mRate; }
    // Adds other (mono or the same channel count) at a time, with a gain and,
    // for a mono source into a stereo buffer, a pan from -1 to 1.
    void Mix(const Wave& other, double at, double gain = 1, double pan = 0);
    void Gain(double gain);
    // Scales to the given peak; a silent buffer stays silent.
    void Normalize(double peak = 0.89);
    // Short fades at both ends against clicks.
    void FadeEdges(double seconds = 0.004);
};

double MidiHz(double note);

enum class Osc { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Osc mOsc = Osc::Sine;
    double mFreq = 440;
    double mFreqEnd = 0;    // glide target (exponential), 0 for none
    double mAmp = 0.5;
    double mLength = 0.3;   // seconds
    double mAttack = 0.004;
    double mDecay = 0.15;   // time constant of the exponential decay after the attack; 0 holds
    double mRelease = 0.01; // fade at the end of the length
    double mVibratoRate = 0;
    double mVibratoDepth = 0; // semitones
    double mPulseWidth = 0.5; // for squares
    uint32_t mSeed = 1;       // for noise
};

// Renders a voice into the wave at a time.
void Play(Wave& wave, double at, const Voice& voice, double pan = 0);
// An inharmonic bell or chime: partials with their own decays.
void Bell(Wave& wave, double at, double freq, double amp, double decay, double pan = 0);
// A plucked string (Karplus-Strong) with a brightness 0..1.
void Pluck(Wave& wave, double at, double freq, double amp, double length, double brightness, uint32_t seed,
           double pan = 0);
// A wooden mallet tone (marimba-like).
void Mallet(Wave& wave, double at, double freq, double amp, double decay, double pan = 0);
// A vowel sung by a crowd: detuned buzzy voices through formant filters,
// gliding from f0 to f1.
void Choir(Wave& wave, double at, double length, double f0, double f1, double amp, int voices, char vowel,
           uint32_t seed);

enum class Filter { LowPass, HighPass, BandPass };
// A resonant state-variable filter whose cutoff moves exponentially from
// start to end over the buffer (or over [from, to] seconds when given).
void ApplyFilter(Wave& wave, Filter kind, double cutoffStart, double cutoffEnd, double q, double from = 0,
                 double to = -1);
// Filtered noise with an attack and exponential decay.
void Noise(Wave& wave, double at, double length, double amp, double attack, double decay, Filter kind,
           double cutoffStart, double cutoffEnd, double q, uint32_t seed, double pan = 0);
void Echo(Wave& wave, double delay, double feedback, double mix);
void Reverb(Wave& wave, double mix, double size = 1);
// Soft saturation for warmth.
void Drive(Wave& wave, double amount);

// Encoders. 16-bit PCM WAV; Ogg Vorbis at a quality with a fixed stream
// serial, so the bytes repeat; Sun AU in 8-bit mu-law.
std::string EncodeWav(const Wave& wave);
std::string EncodeOgg(const Wave& wave, float quality, int serial);
std::string EncodeAu(const Wave& wave);

} // namespace Content
