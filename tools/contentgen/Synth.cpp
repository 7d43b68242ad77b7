/*
 * Synthesises sound into Wave buffers of interleaved float samples and encodes them as 16-bit WAV,
 * 8-bit μ-law AU or Ogg Vorbis. Each generator renders its sound alone into a mono scratch Wave at
 * the target's rate, then mixes it in at a start time with a pan, and the target grows as needed.
 * Bell and Mallet are stacks of Play voices, and Noise is a played voice run through ApplyFilter.
 * Echo and Reverb work on a whole Wave in place and lengthen it for their tails. The encoders
 * clamp samples to ±1 first, so anything above full scale clips rather than wraps.
 */
#include "Synth.h"

#include "Paint.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Content {

// Holds the channels interleaved frame by frame, all zeros, and a negative length gives an empty
// buffer. For example, 44100 Hz, 0.5 s and 2 channels give 22050 frames of 44100 floats.
Wave::Wave(int rate, double seconds, int channels)
    : mRate(rate), mChannels(channels), mSamples(size_t(std::max(0.0, seconds) * rate) * size_t(channels), 0.0f)
{
}

void Wave::Mix(const Wave& other, double at, double gain, double pan)
{
    // A negative start is treated as 0. The buffer grows with silence when the mixed sound runs
    // past its end.
    size_t start = size_t(std::max(0.0, at) * mRate);
    size_t frames = other.Frames();
    if (start + frames > Frames())
        mSamples.resize((start + frames) * size_t(mChannels), 0.0f);
    // A constant-power pan scaled by √2: pan 0 gives 1 on both sides, and pan −1 gives √2 left and
    // 0 right. It applies only to mono mixed into stereo.
    double left = std::cos((pan + 1) * M_PI / 4) * std::sqrt(2.0);
    double right = std::sin((pan + 1) * M_PI / 4) * std::sqrt(2.0);
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < mChannels; ++c) {
            // Matching channel counts mix channel by channel. Otherwise every target channel takes
            // the other wave's first channel of that frame.
            float s = other.mChannels == mChannels ? other.mSamples[i * size_t(mChannels) + size_t(c)]
                                                   : other.mSamples[i * size_t(other.mChannels)];
            double g = gain;
            if (mChannels == 2 && other.mChannels == 1)
                g *= c == 0 ? left : right;
            mSamples[(start + i) * size_t(mChannels) + size_t(c)] += float(s * g);
        }
    }
}

void Wave::Gain(double gain)
{
    for (float& s : mSamples)
        s = float(s * gain);
}

void Wave::Normalize(double peak)
{
    // The peak is the largest absolute sample over all channels.
    float top = 0;
    for (float s : mSamples)
        top = std::max(top, std::fabs(s));
    // Silence is left alone, which avoids dividing by zero.
    if (top > 0)
        Gain(peak / top);
}

void Wave::FadeEdges(double seconds)
{
    // The ramp is capped at half the frames so the fade-in and fade-out never overlap. For
    // example, 0.003 s at 44100 Hz is 132 frames.
    size_t n = std::min(Frames() / 2, size_t(seconds * mRate));
    for (size_t i = 0; i < n; ++i) {
        // A linear ramp from 0 at the outermost frame towards 1, with the same gain used at both
        // ends.
        float g = float(i) / float(n);
        for (int c = 0; c < mChannels; ++c) {
            mSamples[i * size_t(mChannels) + size_t(c)] *= g;
            mSamples[(Frames() - 1 - i) * size_t(mChannels) + size_t(c)] *= g;
        }
    }
}

double MidiHz(double note)
{
    // Equal temperament: note 69 is 440 Hz, 81 is 880 Hz and 60 is about 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

namespace {

// Band-limited step correction for saw and square edges.
double PolyBlep(double t, double dt)
{
    // t is the phase in 0..1 and dt the phase step per sample. Only the sample on either side of
    // the wrap is corrected; just after the wrap the correction runs from −1 at t = 0 to 0 at t =
    // dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Envelope(const Voice& v, double t)
{
    // A linear rise over mAttack to 1, then an exponential fall with time constant mDecay, where a
    // decay of 0 holds at 1. With attack 0.002 and decay 0.5, the envelope is e^−1 ≈ 0.37 at t =
    // 0.502.
    double e = t < v.mAttack ? t / v.mAttack : (v.mDecay > 0 ? std::exp(-(t - v.mAttack) / v.mDecay) : 1);
    double toEnd = v.mLength - t;
    // On top of the decay, the release scales the last mRelease seconds down linearly to 0 at
    // mLength.
    if (v.mRelease > 0 && toEnd < v.mRelease)
        e *= std::max(0.0, toEnd / v.mRelease);
    return e;
}

// A two-integrator state-variable filter. ic1 and ic2 carry state from sample to sample, Tune sets
// the coefficients, and Step gives low-, high- or band-pass from the same state.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double k = 1, a1 = 0, a2 = 0, a3 = 0;
    void Tune(double cutoff, double q, int rate)
    {
        // Capping the cutoff at 0.45 of the rate keeps tan away from its pole at half the rate. k
        // = 1/q is the damping.
        double g = std::tan(M_PI * std::min(cutoff, rate * 0.45) / rate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Step(double x, Filter kind)
    {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
        case Filter::LowPass:
            return v2;
        case Filter::HighPass:
            return x - k * v1 - v2;
        case Filter::BandPass:
            return v1 * k; // unity gain at the centre
        }
        return v2;
    }
};

} // namespace

void Play(Wave& wave, double at, const Voice& v, double pan)
{
    // The voice is rendered alone at the target's rate, one sample per frame as a single channel,
    // then mixed in with the pan.
    Wave out(wave.mRate, v.mLength);
    Rng rng(v.mSeed);
    double phase = 0;
    double dtBase = 1.0 / wave.mRate;
    for (size_t i = 0; i < out.Frames(); ++i) {
        double t = i * dtBase;
        double f = v.mFreq;
        // An exponential glide from mFreq to mFreqEnd over the voice's length: 400 to 800 Hz is
        // about 565.7 Hz halfway. An mFreqEnd of 0 keeps the pitch fixed.
        if (v.mFreqEnd > 0)
            f = v.mFreq * std::pow(v.mFreqEnd / v.mFreq, std::min(1.0, t / v.mLength));
        if (v.mVibratoDepth != 0)
            f *= std::pow(2.0, v.mVibratoDepth * std::sin(2 * M_PI * v.mVibratoRate * t) / 12);
        // The phase step per sample: 441 Hz at 44100 Hz steps 0.01 each sample.
        double dt = f / wave.mRate;
        double s = 0;
        switch (v.mOsc) {
        case Osc::Sine:
            s = std::sin(2 * M_PI * phase);
            break;
        case Osc::Triangle:
            s = 4 * std::fabs(phase - 0.5) - 1;
            break;
        case Osc::Saw:
            s = 2 * phase - 1 - PolyBlep(phase, dt);
            break;
        case Osc::Square: {
            // The output is high while the phase is under mPulseWidth. The two corrections smooth
            // the rising edge at phase 0 and the falling edge at the pulse width.
            s = phase < v.mPulseWidth ? 1 : -1;
            s += PolyBlep(phase, dt);
            s -= PolyBlep(std::fmod(phase + 1 - v.mPulseWidth, 1.0), dt);
            break;
        }
        case Osc::Noise:
            // Seeded from mSeed, so equal voices give the same noise.
            s = rng.Uniform(-1, 1);
            break;
        }
        phase += dt;
        // Keeps the phase in 0..1 whatever the frequency.
        phase -= std::floor(phase);
        out.mSamples[i] = float(s * v.mAmp * Envelope(v, t));
    }
    wave.Mix(out, at, 1, pan);
}

void Bell(Wave& wave, double at, double freq, double amp, double decay, double pan)
{
    // Partial frequency ratios, levels and relative decays, with the fundamental first.
    static const double ratios[] = {1, 2.0, 2.76, 4.07, 5.40, 8.93};
    static const double amps[] = {1, 0.45, 0.55, 0.25, 0.18, 0.08};
    static const double decays[] = {1, 0.75, 0.5, 0.35, 0.25, 0.15};
    for (int p = 0; p < 6; ++p) {
        // Partials above 0.45 of the rate are skipped. For 3000 Hz at 44100 Hz, the 8.93 partial
        // (26790 Hz) is dropped and the 5.40 one (16200 Hz) is kept.
        if (freq * ratios[p] > wave.mRate * 0.45)
            continue;
        Voice v;
        v.mFreq = freq * ratios[p];
        v.mAmp = amp * amps[p] * 0.5;
        v.mAttack = 0.002;
        v.mDecay = decay * decays[p];
        // Each partial lasts six of its decay constants plus 0.05 s, but never longer than five
        // fundamental decays.
        v.mLength = std::min(decay * 5, decay * decays[p] * 6 + 0.05);
        v.mRelease = 0.02;
        Play(wave, at, v, pan);
    }
}

void Pluck(Wave& wave, double at, double freq, double amp, double length, double brightness, uint32_t seed,
           double pan)
{
    Wave out(wave.mRate, length);
    // The delay line is one period long and at least two samples: 220 Hz at 44100 Hz gives 200.
    size_t period = std::max<size_t>(2, size_t(wave.mRate / freq));
    std::vector<double> line(period);
    Rng rng(seed);
    double previous = 0;
    for (double& s : line) {
        double n = rng.Uniform(-1, 1);
        // Fills the line with noise through a one-pole smoother. Brightness 1 keeps it raw, while
        // 0 moves only a fifth of the way to each new value.
        previous = previous + (n - previous) * (0.2 + 0.8 * brightness);
        s = previous;
    }
    // Loss per pass through the line, so that the note falls by 60 dB over its length.
    double rho = std::pow(0.001, double(period) / (length * wave.mRate));
    // Period 200 over 2 s at 44100 Hz is 441 passes, giving rho ≈ 0.9845. blend is the share of
    // the next sample averaged in: 0.5 at brightness 0 dulls each pass most, and 0.1 at brightness
    // 1 dulls it least.
    double blend = 0.5 - 0.4 * brightness;
    size_t idx = 0;
    for (size_t i = 0; i < out.Frames(); ++i) {
        size_t next = (idx + 1) % period;
        double s = line[idx];
        // Reads the sample, then writes back its damped blend with its neighbour, so the note
        // loses highs and level on each pass round the line.
        line[idx] = rho * ((1 - blend) * line[idx] + blend * line[next]);
        out.mSamples[i] = float(s * amp);
        idx = next;
    }
    // Short fades stop the start and the cut-off end from clicking.
    out.FadeEdges(0.003);
    wave.Mix(out, at, 1, pan);
}

void Mallet(Wave& wave, double at, double freq, double amp, double decay, double pan)
{
    static const double ratios[] = {1, 3.93, 9.54};
    static const double amps[] = {1, 0.3, 0.08};
    for (int p = 0; p < 3; ++p) {
        Voice v;
        v.mFreq = freq * ratios[p];
        if (v.mFreq > wave.mRate * 0.45)
            continue;
        v.mAmp = amp * amps[p];
        v.mAttack = 0.0015;
        // Higher partials die faster: decay, decay/3.5 and decay/6, each lasting four fundamental
        // decays.
        v.mDecay = decay / (1 + p * 2.5);
        v.mLength = decay * 4;
        Play(wave, at, v, pan);
    }
    // A 15 ms band-passed noise burst at four times the pitch adds the strike. Its fixed seed
    // makes every strike sound alike.
    Noise(wave, at, 0.015, amp * 0.25, 0.0005, 0.004, Filter::BandPass, freq * 4, freq * 4, 1.2, 77, pan);
}

void Choir(Wave& wave, double at, double length, double f0, double f1, double amp, int voices, char vowel,
           uint32_t seed)
{
    struct Formants {
        double f[3];
        double a[3];
    };
    Formants fm;
    // Three formant centres and levels per vowel. Any character not listed falls through to the
    // default set.
    switch (vowel) {
    case 'o':
        fm = {{450, 800, 2830}, {1, 0.5, 0.1}};
        break;
    case 'u':
        fm = {{325, 700, 2530}, {1, 0.3, 0.05}};
        break;
    case 'e':
        fm = {{400, 1700, 2600}, {1, 0.5, 0.2}};
        break;
    default:
        fm = {{800, 1150, 2900}, {1, 0.6, 0.15}};
        break;
    }
    Rng rng(seed);
    Wave raw(wave.mRate, length);
    for (int i = 0; i < voices; ++i) {
        Voice v;
        v.mOsc = Osc::Saw;
        double detune = std::pow(2.0, rng.Uniform(-0.6, 0.6) / 12);
        // Odd-numbered voices sound an octave up. Each voice keeps its random detune of up to ±0.6
        // semitone through the glide from f0 to f1.
        v.mFreq = f0 * detune * (i % 2 ? 2 : 1);
        v.mFreqEnd = f1 * detune * (i % 2 ? 2 : 1);
        v.mAmp = amp / voices;
        // Lengths, attacks and start times (up to 8% of the length) vary per voice so the voices
        // do not move together. A late start can grow raw past length.
        v.mLength = length * rng.Uniform(0.85, 1);
        v.mAttack = length * rng.Uniform(0.15, 0.3);
        v.mDecay = 0;
        v.mRelease = length * 0.35;
        v.mVibratoRate = rng.Uniform(4.5, 6.5);
        v.mVibratoDepth = 0.15;
        Play(raw, rng.Uniform(0, length * 0.08), v);
    }
    Wave out(wave.mRate, length);
    // Each formant band-passes its own copy of all the voices at a fixed centre with q 6, weighted
    // by its level.
    for (int k = 0; k < 3; ++k) {
        Wave band = raw;
        ApplyFilter(band, Filter::BandPass, fm.f[k], fm.f[k], 6);
        out.Mix(band, 0, fm.a[k] * 2.5);
    }
    // Breathy band-passed noise sits under the voices. seed + 1 keeps it apart from the voices'
    // random draws.
    Noise(out, 0, length, amp * 0.05, length * 0.3, length, Filter::BandPass, 1500, 1200, 1.5, seed + 1);
    wave.Mix(out, at);
}

void ApplyFilter(Wave& wave, Filter kind, double cutoffStart, double cutoffEnd, double q, double from, double to)
{
    // A negative to means the end of the wave. The cutoff holds cutoffStart before from and
    // cutoffEnd after the glide ends.
    double end = to < 0 ? wave.Seconds() : to;
    for (int c = 0; c < wave.mChannels; ++c) {
        // Each channel gets its own filter state, so the channels never bleed into one another.
        Svf svf;
        svf.Tune(cutoffStart, q, wave.mRate);
        for (size_t i = 0; i < wave.Frames(); ++i) {
            // A moving cutoff is retuned every few samples, which the ear cannot tell apart.
            if (cutoffEnd != cutoffStart && i % 16 == 0) {
                double t = double(i) / wave.mRate;
                double u = end > from ? std::clamp((t - from) / (end - from), 0.0, 1.0) : 0;
                // An exponential glide: halfway from 200 to 800 Hz is 400 Hz.
                svf.Tune(cutoffStart * std::pow(cutoffEnd / cutoffStart, u), q, wave.mRate);
            }
            float& s = wave.mSamples[i * size_t(wave.mChannels) + size_t(c)];
            s = float(svf.Step(s, kind));
        }
    }
}

void Noise(Wave& wave, double at, double length, double amp, double attack, double decay, Filter kind,
           double cutoffStart, double cutoffEnd, double q, uint32_t seed, double pan)
{
    Voice v;
    v.mOsc = Osc::Noise;
    v.mAmp = amp;
    v.mLength = length;
    v.mAttack = attack;
    v.mDecay = decay;
    v.mSeed = seed;
    // The release is the shorter of 20 ms and a quarter of the length, so even short bursts end at
    // zero.
    v.mRelease = std::min(0.02, length / 4);
    // Rendered into its own buffer so the filter touches only this noise before it is mixed in.
    Wave out(wave.mRate, length);
    Play(out, 0, v);
    ApplyFilter(out, kind, cutoffStart, cutoffEnd, q);
    wave.Mix(out, at, 1, pan);
}

void Echo(Wave& wave, double delay, double feedback, double mix)
{
    // The delay is counted in interleaved samples and is a whole number of frames, so each echo
    // lands on its own channel. A delay under one frame leaves the wave unchanged.
    size_t d = size_t(delay * wave.mRate) * size_t(wave.mChannels);
    if (d == 0)
        return;
    // Adds room for four delays of tail after the last sound.
    wave.mSamples.resize(wave.mSamples.size() + d * 4, 0.0f);
    std::vector<float> wet(wave.mSamples.size(), 0.0f);
    for (size_t i = d; i < wave.mSamples.size(); ++i)
        wet[i] = float((wave.mSamples[i - d] + wet[i - d]) * feedback);
    for (size_t i = 0; i < wave.mSamples.size(); ++i)
        wave.mSamples[i] += float(wet[i] * mix);
}

void Reverb(Wave& wave, double mix, double size)
{
    // Comb and allpass delays in seconds. The combs scale with size; the allpasses do not.
    static const double combs[] = {0.0297, 0.0371, 0.0411, 0.0437};
    static const double allpasses[] = {0.005, 0.0017};
    // The added tail is 1.2 × size seconds.
    size_t tail = size_t(1.2 * size * wave.mRate);
    size_t frames = wave.Frames() + tail;
    wave.mSamples.resize(frames * size_t(wave.mChannels), 0.0f);
    for (int c = 0; c < wave.mChannels; ++c) {
        std::vector<double> wet(frames, 0.0);
        for (double combDelay : combs) {
            // Channel 1 runs its combs 2.3% longer than channel 0, so a stereo wave gets different
            // reflections on each side. At size 1 and 44100 Hz, the first comb is 1309 samples on
            // channel 0.
            size_t d = size_t(combDelay * size * wave.mRate * (1 + 0.023 * c));
            std::vector<double> line(d, 0.0);
            double damp = 0;
            for (size_t i = 0, at = 0; i < frames; ++i, at = (at + 1) % d) {
                double out = line[at];
                // The feedback is smoothed 0.7 new to 0.3 old, which dulls each reflection. A
                // feedback of 0.78 sets how long the tail rings, and each comb adds a quarter to
                // the wet sum.
                damp = out * 0.7 + damp * 0.3;
                line[at] = wave.mSamples[i * size_t(wave.mChannels) + size_t(c)] + damp * 0.78;
                wet[i] += out * 0.25;
            }
        }
        for (double apDelay : allpasses) {
            size_t d = std::max<size_t>(1, size_t(apDelay * wave.mRate));
            std::vector<double> line(d, 0.0);
            for (size_t i = 0, at = 0; i < frames; ++i, at = (at + 1) % d) {
                double buffered = line[at];
                double in = wet[i];
                // Two allpass stages spread the comb echoes out in time.
                line[at] = in + buffered * 0.5;
                wet[i] = buffered - in * 0.5;
            }
        }
        for (size_t i = 0; i < frames; ++i)
            wave.mSamples[i * size_t(wave.mChannels) + size_t(c)] += float(wet[i] * mix);
    }
}

void Drive(Wave& wave, double amount)
{
    // Dividing by tanh(amount) maps ±1 in to ±1 out. Quiet samples are boosted, and loud ones are
    // squashed towards that limit.
    double norm = std::tanh(amount);
    for (float& s : wave.mSamples)
        s = float(std::tanh(s * amount) / norm);
}

namespace {

void PutLE(std::string& out, uint32_t value, int bytes)
{
    // Writes the low bytes of value first, only as many bytes as requested.
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

void PutBE(std::string& out, uint32_t value)
{
    // Writes four bytes, most significant first, as the AU header uses.
    for (int i = 3; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

int16_t ToPcm(float s)
{
    // Clamps to ±1 and scales to ±32767, so −1 becomes −32767.
    return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

uint8_t MuLaw(int16_t pcm)
{
    const int bias = 0x84;
    int sign = pcm < 0 ? 0x80 : 0;
    // μ-law encoding: the magnitude is clipped to 32635 and biased by 0x84, so every value has a
    // set bit among bits 7 to 14.
    int magnitude = std::min(32635, std::abs(int(pcm))) + bias;
    int exponent = 7;
    // The exponent is the position of the highest set bit, from 7 for bit 14 down to 0 for bit 7,
    // and the mantissa is the four bits below it. For example, 1000 becomes 1132, with exponent 3,
    // mantissa 1 and byte 0xCE.
    for (int mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    // Every bit is inverted, as the format stores them.
    return uint8_t(~(sign | (exponent << 4) | mantissa));
}

} // namespace

std::string EncodeWav(const Wave& wave)
{
    std::string out = "RIFF";
    // Two bytes per sample. The RIFF size counts the 36 header bytes after it plus the data.
    uint32_t dataBytes = uint32_t(wave.mSamples.size() * 2);
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(wave.mChannels), 2);
    PutLE(out, uint32_t(wave.mRate), 4);
    // Byte rate and block align: 44100 Hz stereo gives 176400 and 4.
    PutLE(out, uint32_t(wave.mRate * wave.mChannels * 2), 4);
    PutLE(out, uint32_t(wave.mChannels * 2), 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (float s : wave.mSamples)
        PutLE(out, uint16_t(ToPcm(s)), 2);
    return out;
}

std::string EncodeAu(const Wave& wave)
{
    std::string out = ".snd";
    PutBE(out, 24);
    // One byte per sample, so the data size is the sample count over all channels.
    PutBE(out, uint32_t(wave.mSamples.size()));
    PutBE(out, 1); // 8-bit mu-law
    PutBE(out, uint32_t(wave.mRate));
    PutBE(out, uint32_t(wave.mChannels));
    for (float s : wave.mSamples)
        out += char(MuLaw(ToPcm(s)));
    return out;
}

std::string EncodeOgg(const Wave& wave, float quality, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // quality is the VBR setting passed straight to libvorbis, and a setting it rejects throws.
    if (vorbis_encode_init_vbr(&info, wave.mChannels, wave.mRate, quality) != 0)
        throw std::runtime_error("the Vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Bramblewick Tides");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // serial identifies this logical stream in its pages.
    ogg_stream_init(&stream, serial);

    std::string out;
    auto writePage = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing after the three header packets closes their pages, so the audio starts on a page of
    // its own.
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    // Pulls every block the analyser has ready, encodes it and writes each page that fills. Partly
    // filled pages wait for more data or for the final flush.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    writePage(page);
            }
        }
    };
    const size_t chunk = 4096;
    size_t frames = wave.Frames();
    for (size_t at = 0; at < frames; at += chunk) {
        size_t n = std::min(chunk, frames - at);
        // The encoder takes one buffer per channel, so the interleaved frames are split by channel
        // and clamped to ±1, 4096 frames at a time.
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < wave.mChannels; ++c)
                buffer[c][i] = std::clamp(wave.mSamples[(at + i) * size_t(wave.mChannels) + size_t(c)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Writing zero frames marks the end of the stream, and the last drain and flush then emit the
    // final pages.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    // The encoder state is released in the reverse order of its creation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace Content
