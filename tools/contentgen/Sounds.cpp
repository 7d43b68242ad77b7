/*
 * Renders every game sound from code and writes each one out as an encoded file. SoundTable lists
 * one SoundDef per sound: the name the game looks it up by, its file stem, its container kind, a
 * closure that renders a Wave, and an optional volume and pan. Helpers such as Tone, Glide,
 * Arpeggio, Click, Whoosh, Applause, Spooky, Fanfare and Brass build voices and noise bursts into
 * a Wave. Most closures then pass the result through Finish, while looping sounds go through
 * MakeLoop instead. MakeSounds renders and encodes each entry and returns the recipe list;
 * SoundRecipes returns the same list, in the same order, without rendering.
 */
#include "Sounds.h"

#include "Output.h"
#include "Paint.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Content {

namespace {

// The two sample rates closures pick from when they create their Wave. Most bell, arpeggio and
// pluck sounds use kHiRate, and most noise and percussion sounds use kRate. The typing sound uses
// a lower rate of its own.
constexpr int kRate = 22050;
constexpr int kHiRate = 44100;

// Chooses both the encoder in MakeSounds and the file extension in Recipe. Ogg is used by the
// loops and the longer cues: fireballloop, lightningloop, drumroll, fanfare and applauselong.
enum class Kind { Wav, Ogg, Au };

// One table row. mVolume and mPan are never read here; they are copied unchanged into the
// SoundRecipe. Rows that do not give them keep -1 and 0.
struct SoundDef {
    const char* mName;
    const char* mFile;
    Kind mKind;
    // Called once per sound by MakeSounds. SoundRecipes never calls it, so building the table
    // costs nothing until a sound is actually rendered.
    std::function<Wave()> mMake;
    double mVolume = -1;
    int mPan = 0;
};

// Fills only the fields every sound sets: oscillator, pitch, length, amplitude, decay and attack
// (4 ms unless given). Release, end pitch, vibrato, pulse width and seed keep their Voice
// defaults, so callers set those afterwards on the returned copy.
Voice Tone(Osc osc, double freq, double length, double amp, double decay, double attack = 0.004)
{
    Voice v;
    v.mOsc = osc;
    v.mFreq = freq;
    v.mLength = length;
    v.mAmp = amp;
    v.mDecay = decay;
    v.mAttack = attack;
    return v;
}

// A Tone that also sets mFreqEnd to `to`. `from` goes into mFreq, exactly as in Tone.
Voice Glide(Osc osc, double from, double to, double length, double amp, double decay, double attack = 0.004)
{
    Voice v = Tone(osc, from, length, amp, decay, attack);
    v.mFreqEnd = to;
    return v;
}

// Notes of a chord or arpeggio as MIDI numbers.
void Arpeggio(Wave& w, double at, const std::vector<int>& notes, double step, double amp, double decay,
              bool bells = true)
{
    // An empty list plays nothing. Note i starts step·i seconds after `at`; in moonlight (step
    // 0.18) the five notes start at 0, 0.18, 0.36, 0.54 and 0.72 s.
    for (size_t i = 0; i < notes.size(); ++i) {
        // Spreads the notes evenly across the pan range from -0.4 to +0.4. With five notes they
        // sit at -0.4, -0.2, 0, 0.2 and 0.4. A single note is centred, which also avoids dividing
        // by notes.size() - 1 = 0.
        double pan = notes.size() > 1 ? -0.4 + 0.8 * double(i) / double(notes.size() - 1) : 0;
        // `bells` picks Bell or Mallet for every note; powerupmultiball is the only row that
        // passes false.
        if (bells)
            Bell(w, at + step * double(i), MidiHz(notes[i]), amp, decay, pan);
        else
            Mallet(w, at + step * double(i), MidiHz(notes[i]), amp, decay, pan);
    }
}

// The shared last step for one-shot sounds: optional reverb, then normalising to `peak`, then
// trimming the tail, then fading the edges. Loops must not use it, because the trim and fades
// would break the join.
Wave Finish(Wave w, double reverb = 0, double peak = 0.89)
{
    if (reverb > 0)
        Reverb(w, reverb, 0.8);
    // Normalising comes before the trim, so the 0.003 silence threshold below is measured against
    // a peak of 0.89 by default, not against the raw level.
    w.Normalize(peak);
    // Reverb tails end in near silence: drop it, keeping a short fade.
    size_t end = w.Frames();
    // Walks back from the end while samples are below 0.003 in size. The `end > 1` test keeps at
    // least one sample even if the whole buffer is near silent.
    while (end > 1 && std::fabs(w.mSamples[end - 1]) < 0.003f)
        --end;
    // Keeps rate/50 samples (20 ms) past the last loud sample as room for the fade: 441 samples at
    // 22050 Hz, 882 at 44100 Hz. The min stops this from growing the buffer when the loud part
    // runs to the end.
    w.mSamples.resize(std::min(w.Frames(), end + size_t(w.mRate / 50)));
    // Fading after the resize means the new, cut-off end is the one that gets smoothed.
    w.FadeEdges();
    return w;
}

// A buffer that plays seamlessly in a loop: its tail is cross-faded into its head.
Wave MakeLoop(Wave w, double overlap)
{
    // n is the overlap in samples. For fireballloop, 0.3 s at 22050 Hz gives 6615. Its 2.3 s
    // buffer has 50715 samples, so the loop keeps 44100 (2.0 s). n must not exceed the buffer
    // length, or frames - n wraps around.
    size_t n = size_t(overlap * w.mRate);
    size_t frames = w.Frames();
    for (size_t i = 0; i < n; ++i) {
        // The weight t rises from 0 to 1 across the head. The head fades in while the last n
        // samples fade out on top of it.
        double t = double(i) / double(n);
        w.mSamples[i] = float(w.mSamples[i] * t + w.mSamples[frames - n + i] * (1 - t));
    }
    // Drops the tail that was just blended in. When playback wraps from the new last sample back
    // to sample 0, it continues with what used to follow that point, which is tail sample frames -
    // n at full weight.
    w.mSamples.resize(frames - n);
    // The loop is normalised here but skips Finish, since trimming quiet samples or fading the
    // edges would leave a gap at the wrap point.
    w.Normalize(0.8);
    return w;
}

// A noise burst band-passed around freq, with a sine at a third of the pitch and 40% of the
// amplitude under it. For example, Click(2200, …) adds a sine near 733 Hz. The buffer is exactly
// `length` long, and callers either use it directly or mix it into a larger Wave.
Wave Click(double freq, double length, double amp, uint32_t seed)
{
    Wave w(kRate, length);
    Noise(w, 0, length, amp, 0.0005, length / 5, Filter::BandPass, freq, freq * 0.8, 2.5, seed);
    Play(w, 0, Tone(Osc::Sine, freq / 3, length, amp * 0.4, length / 4, 0.0005));
    return w;
}

// A Noise-oscillator voice with no decay stage: it has an attack of 45% of the length and a
// release of half the length. The whole buffer is then band-passed from `from` to `to`. The seed
// gives each whoosh its own noise, so the several whooshes in the table do not sound identical.
Wave Whoosh(double length, double from, double to, double amp, uint32_t seed)
{
    Wave w(kRate, length);
    Voice v = Tone(Osc::Noise, 0, length, amp, 0, length * 0.45);
    v.mRelease = length * 0.5;
    v.mSeed = seed;
    Play(w, 0, v);
    ApplyFilter(w, Filter::BandPass, from, to, 1.8);
    return w;
}

// `claps` short band-passed noise bursts at random times, each with its own centre frequency,
// level, seed (seed + 7i) and pan. A quiet, steady band of noise runs under them.
Wave Applause(double length, int claps, uint32_t seed)
{
    Wave w(kRate, length);
    Rng rng(seed);
    for (int i = 0; i < claps; ++i) {
        // Denser in the middle, thinning out at the end, like a real crowd.
        double t = length * std::pow(rng.Uniform(), 0.9);
        double centre = rng.Uniform(900, 2600);
        // The fade stays at 1 for claps in the first half. After that it falls linearly to 0 at
        // the end: at t = 2.0 s in 2.6 s it is 0.6 / 1.3 ≈ 0.46.
        double fade = std::min(1.0, (length - t) / (length * 0.5));
        Noise(w, t, 0.04, rng.Uniform(0.3, 1) * fade, 0.0008, rng.Uniform(0.006, 0.014), Filter::BandPass, centre,
              centre * 0.9, 1.6, seed + uint32_t(i) * 7, rng.Uniform(-0.8, 0.8));
    }
    // The quiet bed of noise under the claps. Its seed is seed + 9, separate from clap i's seed +
    // 7i except where 7i happens to equal 9, which never occurs.
    Noise(w, 0, length, 0.08, length * 0.2, length * 0.5, Filter::BandPass, 1800, 1400, 0.8, seed + 9);
    return w;
}

// Two sine glides with vibrato, plus band-passed noise and an echo. The first rises from base to
// 1.5·base. The second is copied from the first, so it keeps the release and vibrato, and starts
// 50 ms later at half the amplitude. It falls from 1.5·base to 1.2·base; for base 330 that is
// 330→495 and 495→396 Hz.
Wave Spooky(double base, double length, uint32_t seed)
{
    Wave w(kRate, length);
    Voice v = Glide(Osc::Sine, base, base * 1.5, length, 0.5, 0, length * 0.3);
    v.mRelease = length * 0.4;
    v.mVibratoRate = 6;
    v.mVibratoDepth = 0.6;
    Play(w, 0, v);
    Voice v2 = v;
    v2.mFreq *= 1.5;
    v2.mFreqEnd = base * 1.2;
    v2.mAmp = 0.25;
    Play(w, 0.05, v2);
    Noise(w, 0, length, 0.1, length * 0.3, 0, Filter::BandPass, 600, 1500, 3, seed);
    Echo(w, 0.13, 0.35, 0.5);
    return w;
}

// Takes w by value and returns the copy, so callers must assign the result. Each (MIDI note,
// seconds) pair starts when the previous note's length has passed; for levelwon the onsets are 0,
// 0.12, 0.24, 0.36, 0.72 and 0.84 s.
Wave Fanfare(double at, Wave w, const std::vector<std::pair<int, double>>& notes, double amp)
{
    double t = at;
    for (auto [note, length] : notes) {
        // Three saw layers per note: the note itself, a copy detuned by a factor of 1.004, and one
        // an octave lower (-12) at amp·0.5 instead of amp·0.35. Each layer lasts 1.05× the note
        // length, so consecutive notes overlap slightly.
        for (int layer = 0; layer < 3; ++layer) {
            Voice v = Tone(Osc::Saw, MidiHz(note + (layer == 2 ? -12 : 0)) * (layer == 1 ? 1.004 : 1), length * 1.05,
                           amp * (layer == 2 ? 0.5 : 0.35), length * 2, 0.02);
            v.mRelease = 0.04;
            v.mVibratoRate = 5;
            v.mVibratoDepth = 0.08;
            Play(w, t, v);
        }
        t += length;
    }
    return w;
}

// A fixed 2600 Hz low-pass over the whole buffer. It is applied to Fanfare's result, so any bells
// added later are not filtered.
Wave Brass(Wave w)
{
    ApplyFilter(w, Filter::LowPass, 2600, 2600, 0.9);
    return w;
}

// Builds a fresh table on each call. Its order sets the order of the returned recipes and the
// order in which Ogg serials are handed out. Nothing here checks for repeated names or file stems.
std::vector<SoundDef> SoundTable()
{
    std::vector<SoundDef> t;
    // The volume and pan defaults match SoundDef's. A row gives a volume as the fifth argument and
    // must give one, even -1, to reach the pan.
    auto add = [&](const char* name, const char* file, Kind kind, std::function<Wave()> make, double volume = -1,
                   int pan = 0) { t.push_back({name, file, kind, std::move(make), volume, pan}); };

    add("SOUND_MOONLIGHT", "moonlight", Kind::Wav, [] {
        Wave w(kHiRate, 2.6);
        // The last arpeggio note starts at 0.72 s, and the 2.4 s pad fits inside the 2.6 s buffer.
        Arpeggio(w, 0, {69, 76, 81, 84, 88}, 0.18, 0.5, 0.9);
        Voice pad = Tone(Osc::Triangle, MidiHz(57), 2.4, 0.12, 0, 0.6);
        pad.mRelease = 1.2;
        Play(w, 0, pad);
        return Finish(w, 0.35);
    });
    add("SOUND_FAIRY_POP", "fairypop", Kind::Wav, [] {
        Wave w(kHiRate, 0.6);
        Play(w, 0, Glide(Osc::Sine, 500, 1400, 0.06, 0.5, 0.03));
        Arpeggio(w, 0.04, {96, 100, 103, 108}, 0.045, 0.35, 0.12);
        return Finish(w, 0.2);
    });
    add("SOUND_PEGHIT_LOW", "peghitlow", Kind::Wav, [] {
        Wave w(kHiRate, 0.5);
        Mallet(w, 0, MidiHz(60), 0.7, 0.12);
        return Finish(w);
    });
    add("SOUND_PEGHIT", "peghit", Kind::Wav, [] {
        Wave w(kHiRate, 0.7);
        Bell(w, 0, MidiHz(72), 0.8, 0.22);
        Mallet(w, 0, MidiHz(72), 0.25, 0.05);
        return Finish(w, 0.08);
    });
    add("SOUND_PEGSPARK", "pegspark", Kind::Wav, [] {
        Wave w(kRate, 0.45);
        Rng rng(11);
        // Fourteen high-passed ticks at random times within the first 0.3 s. Each has its own seed
        // (100 + i) and a random pan.
        for (int i = 0; i < 14; ++i)
            Noise(w, rng.Uniform(0, 0.3), 0.03, rng.Uniform(0.3, 1), 0.0005, 0.006, Filter::HighPass, 3500, 3500,
                  0.8, 100 + uint32_t(i), rng.Uniform(-0.5, 0.5));
        return Finish(w);
    });
    add("SOUND_PEGHIT2", "peghit2", Kind::Wav, [] {
        Wave w(kHiRate, 0.7);
        Bell(w, 0, MidiHz(76), 0.7, 0.2);
        Play(w, 0, Tone(Osc::Sine, MidiHz(88), 0.3, 0.2, 0.06));
        return Finish(w, 0.1);
    });
    add("SOUND_PEGHIT3", "peghit3", Kind::Wav, [] {
        Wave w(kHiRate, 0.8);
        Bell(w, 0, MidiHz(79), 0.7, 0.25);
        Bell(w, 0.02, MidiHz(91), 0.25, 0.12);
        return Finish(w, 0.12);
    });
    add("SOUND_EXTRABALL", "extraball", Kind::Wav, [] {
        Wave w(kHiRate, 1.1);
        Arpeggio(w, 0, {72, 76, 79, 84}, 0.07, 0.6, 0.3);
        return Finish(w, 0.2);
    });
    add("SOUND_EXTRABALL2", "extraball2", Kind::Wav, [] {
        Wave w(kHiRate, 1.3);
        Arpeggio(w, 0, {74, 78, 81, 86, 90}, 0.065, 0.6, 0.3);
        return Finish(w, 0.2);
    });
    add("SOUND_EXTRABALL3", "extraball3", Kind::Wav, [] {
        Wave w(kHiRate, 1.5);
        Arpeggio(w, 0, {76, 80, 83, 88, 92, 95}, 0.06, 0.6, 0.32);
        return Finish(w, 0.25);
    });
    add("SOUND_MISS", "miss", Kind::Wav, [] {
        Wave w(kRate, 1.3);
        // Four notes falling by one semitone each, all dropped an octave and spaced 0.24 s apart.
        // Only the last is held longer, and it has vibrato.
        const int notes[] = {62, 61, 60, 59};
        for (int i = 0; i < 4; ++i) {
            Voice v = Tone(Osc::Saw, MidiHz(notes[i] - 12), i == 3 ? 0.6 : 0.26, 0.5, 0, 0.02);
            v.mRelease = 0.06;
            if (i == 3) {
                v.mVibratoRate = 6;
                v.mVibratoDepth = 0.4;
            }
            Play(w, i * 0.24, v);
        }
        ApplyFilter(w, Filter::LowPass, 900, 700, 1.5);
        return Finish(w, 0.1);
    });
    add("SOUND_COINSPIN", "coinspin", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        double at = 0;
        // The gap between ticks is 0.09·0.93^i + 0.015: 0.105 s, then 0.0987 s, and shrinking
        // toward 0.015 s, so the ticks speed up and the loop always reaches 1.1 s. Ticks alternate
        // between 2400 and 2700 Hz and between left and right.
        for (int i = 0; at < 1.1; ++i) {
            Bell(w, at, 2400 + 300 * (i % 2), 0.25, 0.03, i % 2 ? 0.3 : -0.3);
            at += 0.09 * std::pow(0.93, i) + 0.015;
        }
        Bell(w, 1.12, 1900, 0.6, 0.25);
        return Finish(w, 0.1);
    });
    add("SOUND_COINSPIN_NO", "coinspinno", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        double at = 0;
        // Here the gap grows instead (0.06 + 0.012·i), so the ticks slow down until 0.9 s. A
        // falling square tone follows at 0.95 s.
        for (int i = 0; at < 0.9; ++i) {
            Bell(w, at, 2300 + 250 * (i % 2), 0.25, 0.03, i % 2 ? 0.3 : -0.3);
            at += 0.06 + 0.012 * i;
        }
        Play(w, 0.95, Glide(Osc::Square, 220, 150, 0.35, 0.3, 0.2));
        return Finish(w, 0.08);
    });
    add("SOUND_FREEBALL", "freeball", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        Arpeggio(w, 0, {67, 72, 76, 79, 84, 88}, 0.05, 0.55, 0.35);
        Noise(w, 0.2, 0.6, 0.15, 0.05, 0.25, Filter::HighPass, 6000, 9000, 0.7, 5);
        return Finish(w, 0.25);
    });
    add("SOUND_PENALTY", "penalty", Kind::Wav, [] {
        Wave w(kRate, 0.7);
        Voice v = Tone(Osc::Square, 110, 0.6, 0.5, 0, 0.01);
        v.mRelease = 0.1;
        Play(w, 0, v);
        Voice v2 = v;
        // Two squares at 110 and 116 Hz beat against each other about six times a second.
        v2.mFreq = 116;
        Play(w, 0, v2);
        ApplyFilter(w, Filter::LowPass, 1200, 600, 1);
        return Finish(w);
    });
    add("SOUND_LEVELWON", "levelwon", Kind::Wav, [] {
        Wave w(kHiRate, 2.4);
        w = Brass(Fanfare(0, w, {{67, 0.12}, {72, 0.12}, {76, 0.12}, {79, 0.36}, {76, 0.12}, {79, 0.9}}, 0.4));
        // Starts at 0.84 s, together with the fanfare's last, held note.
        Arpeggio(w, 0.84, {79, 84, 88, 91}, 0.05, 0.35, 0.5);
        return Finish(w, 0.3);
    });
    add("SOUND_LEVELDONE", "leveldone", Kind::Wav, [] {
        Wave w(kHiRate, 2.0);
        // All four bells start at time 0, so they sound as one chord before the arpeggio at 0.3 s.
        for (int n : {60, 64, 67, 72})
            Bell(w, 0, MidiHz(n), 0.4, 0.8);
        Arpeggio(w, 0.3, {76, 79, 84}, 0.1, 0.3, 0.5);
        return Finish(w, 0.3);
    });
    add("SOUND_LEVELLOST", "levellost", Kind::Wav, [] {
        Wave w(kHiRate, 2.2);
        // Four notes falling by one semitone each, at 0, 0.3, 0.6 and 0.9 s. The last is held for
        // 1.0 s, ending at 1.9 s inside the 2.2 s buffer.
        w = Brass(Fanfare(0, w, {{67, 0.3}, {66, 0.3}, {65, 0.3}, {64, 1.0}}, 0.35));
        return Finish(w, 0.3);
    });
    add("SOUND_POWERUP", "powerup", Kind::Wav, [] {
        Wave w(kHiRate, 1.0);
        Voice v = Glide(Osc::Square, 300, 1200, 0.5, 0.3, 0, 0.01);
        v.mPulseWidth = 0.3;
        v.mVibratoRate = 18;
        v.mVibratoDepth = 0.5;
        v.mRelease = 0.1;
        Play(w, 0, v);
        ApplyFilter(w, Filter::LowPass, 1500, 6000, 1.5);
        Arpeggio(w, 0.45, {84, 88, 91, 96}, 0.04, 0.4, 0.2);
        return Finish(w, 0.2);
    });
    add("SOUND_AAH", "aah", Kind::Wav, [] {
        Wave w(kRate, 1.6);
        Choir(w, 0, 1.5, 180, 240, 0.8, 10, 'a', 21);
        return Finish(w, 0.25);
    });
    add("SOUND_MULTIBALL", "multiball", Kind::Wav, [] {
        Wave w(kHiRate, 0.9);
        for (int i = 0; i < 3; ++i)
            Play(w, i * 0.11, Glide(Osc::Sine, 300 + 120 * i, 900 + 300 * i, 0.1, 0.5, 0.05), -0.5 + 0.5 * i);
        Arpeggio(w, 0.35, {79, 83, 86}, 0.06, 0.35, 0.2);
        return Finish(w, 0.15);
    });
    add("SOUND_PEGPOP", "pegpop", Kind::Wav, [] {
        Wave w(kHiRate, 0.2);
        Play(w, 0, Glide(Osc::Sine, 900, 300, 0.12, 0.8, 0.04, 0.001));
        Noise(w, 0, 0.02, 0.4, 0.0005, 0.004, Filter::HighPass, 2000, 2000, 0.7, 3);
        return Finish(w);
    });
    add("SOUND_EXPLODE", "explode", Kind::Wav, [] {
        Wave w(kRate, 1.6);
        Noise(w, 0, 1.5, 1, 0.002, 0.35, Filter::LowPass, 3000, 200, 0.8, 41);
        Play(w, 0, Glide(Osc::Sine, 120, 40, 0.6, 0.9, 0.2, 0.002));
        Drive(w, 2);
        return Finish(w, 0.15);
    });
    // The buttons are bare Clicks passed through Finish with no reverb.
    add("SOUND_BUTTON1", "button1", Kind::Wav, [] { return Finish(Click(2200, 0.08, 0.8, 4)); });
    add("SOUND_BUTTON2", "button2", Kind::Wav, [] { return Finish(Click(3400, 0.06, 0.8, 5)); });
    add("SOUND_MOUSEOVER", "mouseover", Kind::Wav,
        [] {
            Wave w(kRate, 0.12);
            Play(w, 0, Glide(Osc::Sine, 1200, 1600, 0.08, 0.5, 0.03));
            return Finish(w);
        },
        0.6);
    add("SOUND_DING", "ding", Kind::Wav, [] {
        Wave w(kHiRate, 1.2);
        Bell(w, 0, MidiHz(84), 0.8, 0.45);
        return Finish(w, 0.1);
    });
    add("SOUND_POINTBOOST", "pointboost", Kind::Wav, [] {
        Wave w(kHiRate, 0.8);
        Play(w, 0, Glide(Osc::Triangle, 600, 1800, 0.25, 0.5, 0, 0.005));
        Bell(w, 0.22, MidiHz(91), 0.5, 0.25);
        return Finish(w, 0.15);
    });
    add("SOUND_TING", "ting", Kind::Wav, [] {
        Wave w(kHiRate, 0.6);
        Bell(w, 0, MidiHz(96), 0.6, 0.15);
        return Finish(w, 0.08);
    });
    add("SOUND_AWARD", "award", Kind::Wav, [] {
        Wave w(kHiRate, 2.2);
        Arpeggio(w, 0, {72, 79, 84, 88, 91, 96}, 0.08, 0.5, 0.6);
        for (int n : {60, 67, 72})
            Bell(w, 0.48, MidiHz(n), 0.3, 0.9);
        return Finish(w, 0.3);
    });
    // 260 claps spread over 2.6 s with seed 31; the long applause uses 620 claps over 5.5 s.
    add("SOUND_APPLAUSE", "applause", Kind::Wav, [] { return Finish(Applause(2.6, 260, 31), 0.2); });
    add("SOUND_SKILLSHOT", "skillshot", Kind::Wav, [] {
        Wave w(kHiRate, 1.2);
        // The whoosh is rendered on its own and mixed in at 0 s. The two bells arrive as it ends.
        w.Mix(Whoosh(0.35, 600, 4000, 0.6, 8), 0);
        Bell(w, 0.3, MidiHz(88), 0.6, 0.35);
        Bell(w, 0.38, MidiHz(95), 0.4, 0.3);
        return Finish(w, 0.2);
    });
    // The three spooky variants differ only in base pitch, length and seed.
    add("SOUND_SPOOKYBALL2", "spookyball2", Kind::Wav, [] { return Finish(Spooky(330, 1.1, 12), 0.3); });
    add("SOUND_SPOOKYBALL3", "spookyball3", Kind::Wav, [] { return Finish(Spooky(262, 1.3, 13), 0.3); });
    add("SOUND_SPOOKYBALL4", "spookyball4", Kind::Wav, [] { return Finish(Spooky(415, 0.9, 14), 0.3); });
    add("SOUND_BUBBLES", "bubbles", Kind::Wav, [] {
        Wave w(kRate, 1.0);
        Rng rng(15);
        for (int i = 0; i < 12; ++i) {
            double f = rng.Uniform(400, 900);
            Play(w, rng.Uniform(0, 0.8), Glide(Osc::Sine, f, f * 2.2, 0.07, 0.4, 0.03, 0.002), rng.Uniform(-0.6, 0.6));
        }
        return Finish(w, 0.1);
    });
    add("SOUND_FLIP", "flip", Kind::Wav, [] {
        // The whoosh is the base buffer here, so its 0.18 s length is the buffer length. The click
        // mixed in at 0.12 s runs until 0.16 s.
        Wave w = Whoosh(0.18, 3000, 1200, 0.7, 16);
        Wave c = Click(2500, 0.04, 0.4, 17);
        w.Mix(c, 0.12);
        return Finish(w);
    });
    add("SOUND_BUCKETHIT", "buckethit", Kind::Wav, [] {
        Wave w(kRate, 0.5);
        Play(w, 0, Glide(Osc::Sine, 220, 160, 0.35, 0.8, 0.09, 0.001));
        Play(w, 0, Tone(Osc::Sine, 530, 0.2, 0.3, 0.04, 0.001));
        Noise(w, 0, 0.05, 0.4, 0.0005, 0.01, Filter::BandPass, 1200, 800, 1.5, 18);
        return Finish(w, 0.05);
    });
    add("SOUND_CANNONCOCK", "cannoncock", Kind::Wav, [] {
        Wave w(kRate, 0.35);
        w.Mix(Click(1800, 0.05, 0.7, 19), 0);
        w.Mix(Click(1300, 0.06, 0.9, 20), 0.14);
        return Finish(w);
    });
    add("SOUND_CANNONSHOT", "cannonshot", Kind::Wav, [] {
        Wave w(kRate, 0.6);
        Noise(w, 0, 0.4, 1, 0.001, 0.08, Filter::LowPass, 5000, 500, 0.8, 21);
        Play(w, 0, Glide(Osc::Sine, 180, 60, 0.3, 0.9, 0.08, 0.001));
        return Finish(w, 0.08);
    });
    add("SOUND_SCORECOUNTER", "scorecounter", Kind::Wav,
        [] {
            Wave w(kRate, 0.05);
            Play(w, 0, Tone(Osc::Square, 1760, 0.04, 0.4, 0.012, 0.001));
            ApplyFilter(w, Filter::LowPass, 5000, 5000, 0.7);
            return Finish(w);
        },
        0.5);
    add("SOUND_FLIPPERUP", "flipperup", Kind::Wav, [] {
        // The 0.07 s click is the base buffer; the 0.06 s glide fits inside it.
        Wave w = Click(1500, 0.07, 0.9, 22);
        Play(w, 0, Glide(Osc::Sine, 300, 500, 0.06, 0.4, 0.02, 0.001));
        return Finish(w);
    });
    add("SOUND_FLIPPERDOWN", "flipperdown", Kind::Wav, [] {
        Wave w = Click(1100, 0.07, 0.9, 23);
        Play(w, 0, Glide(Osc::Sine, 400, 250, 0.06, 0.4, 0.02, 0.001));
        return Finish(w);
    });
    add("SOUND_FLIPPERBOUNCE", "flipperbounce", Kind::Wav, [] {
        Wave w(kRate, 0.5);
        Voice v = Glide(Osc::Sine, 180, 120, 0.45, 0.8, 0.15, 0.002);
        v.mVibratoRate = 22;
        v.mVibratoDepth = 1.2;
        Play(w, 0, v);
        return Finish(w);
    });
    add("SOUND_RAINBOW", "rainbow", Kind::Wav, [] {
        Wave w(kHiRate, 2.0);
        const int scale[] = {0, 2, 4, 7, 9};
        // Fifteen plucks on scale steps 0, 2, 4, 7 and 9. Each group of five (i / 5) moves up an
        // octave: notes 0–4 start from 67, 5–9 from 79, and 10–14 from 91. The pan moves from -0.7
        // to +0.7 in steps of 0.1.
        for (int i = 0; i < 15; ++i)
            Pluck(w, i * 0.06, MidiHz(67 + scale[i % 5] + 12 * (i / 5)), 0.35, 1.2, 0.7, 40 + uint32_t(i),
                  -0.7 + 0.1 * i);
        return Finish(w, 0.35);
    });
    add("SOUND_FIREWORKS1", "fireworks1", Kind::Wav, [] {
        Wave w(kRate, 2.0);
        Play(w, 0, Glide(Osc::Sine, 900, 2400, 0.6, 0.25, 0, 0.02));
        Noise(w, 0.62, 0.9, 1, 0.001, 0.25, Filter::LowPass, 4000, 300, 0.8, 24);
        Rng rng(25);
        for (int i = 0; i < 20; ++i)
            Noise(w, 0.8 + rng.Uniform(0, 0.9), 0.02, rng.Uniform(0.2, 0.5), 0.0005, 0.005, Filter::HighPass, 3000,
                  3000, 0.7, 200 + uint32_t(i), rng.Uniform(-0.7, 0.7));
        return Finish(w, 0.2);
    });
    add("SOUND_FIREWORKS2", "fireworks2", Kind::Wav, [] {
        Wave w(kRate, 1.8);
        Noise(w, 0, 0.5, 0.3, 0.2, 0, Filter::BandPass, 800, 3000, 2, 26);
        Noise(w, 0.5, 0.9, 1, 0.001, 0.2, Filter::LowPass, 2500, 250, 0.8, 27);
        Play(w, 0.5, Glide(Osc::Sine, 100, 40, 0.4, 0.8, 0.12, 0.001));
        return Finish(w, 0.25);
    });
    add("SOUND_RICHOCHET", "richochet", Kind::Wav, [] {
        Wave w(kRate, 0.7);
        Voice v = Glide(Osc::Sine, 2800, 900, 0.6, 0.6, 0.25, 0.001);
        v.mVibratoRate = 30;
        v.mVibratoDepth = 0.6;
        Play(w, 0, v);
        Noise(w, 0, 0.03, 0.5, 0.0005, 0.006, Filter::HighPass, 2500, 2500, 0.7, 28);
        return Finish(w, 0.1);
    });
    add("SOUND_CYMBAL", "cymbal", Kind::Wav, [] {
        Wave w(kHiRate, 2.4);
        Noise(w, 0, 2.3, 1, 0.002, 0.7, Filter::HighPass, 5000, 3000, 0.6, 29);
        // Four quiet square partials at amplitude 0.05 ring over the 2.3 s of high-passed noise.
        for (double f : {3130.0, 4470.0, 5210.0, 6870.0})
            Play(w, 0, Tone(Osc::Square, f, 2.0, 0.05, 0.5, 0.002));
        return Finish(w, 0.15);
    });
    add("SOUND_SIGH", "sigh", Kind::Wav, [] {
        Wave w(kRate, 1.5);
        Choir(w, 0, 1.4, 240, 160, 0.8, 10, 'o', 30);
        return Finish(w, 0.2);
    });
    add("SOUND_WOOSH", "woosh", Kind::Wav, [] { return Finish(Whoosh(0.5, 400, 2500, 1, 31)); });
    add("SOUND_TEXT_WOOSH", "textwoosh", Kind::Wav, [] { return Finish(Whoosh(0.3, 1200, 5000, 1, 32)); });
    add("SOUND_WHISTLE", "whistle", Kind::Wav, [] {
        Wave w(kRate, 0.8);
        Voice v = Glide(Osc::Sine, 700, 2100, 0.7, 0.6, 0, 0.03);
        v.mRelease = 0.1;
        v.mVibratoRate = 7;
        v.mVibratoDepth = 0.2;
        Play(w, 0, v);
        Noise(w, 0, 0.7, 0.08, 0.03, 0, Filter::BandPass, 1500, 4000, 4, 33);
        return Finish(w, 0.1);
    });
    add("SOUND_FEVERHIT", "feverhit", Kind::Wav, [] {
        Wave w(kHiRate, 2.2);
        Noise(w, 0, 0.6, 0.8, 0.001, 0.15, Filter::LowPass, 6000, 400, 0.8, 34);
        Play(w, 0, Glide(Osc::Sine, 150, 45, 0.5, 1, 0.18, 0.001));
        for (int n : {60, 64, 67, 72, 76})
            Bell(w, 0.02, MidiHz(n), 0.35, 0.9);
        Drive(w, 1.5);
        return Finish(w, 0.3);
    });
    add("SOUND_FIREBALLLOOP", "fireballloop", Kind::Ogg, [] {
        Wave w(kRate, 2.3);
        Noise(w, 0, 2.3, 0.6, 0.01, 0, Filter::LowPass, 700, 700, 0.8, 35);
        Rng rng(36);
        // Ninety crackles start before 2.25 s, and each lasts 20 ms, so every one ends by 2.27 s,
        // before the 2.3 s buffer ends and before the loop blending in MakeLoop.
        for (int i = 0; i < 90; ++i)
            Noise(w, rng.Uniform(0, 2.25), 0.02, rng.Uniform(0.1, 0.5), 0.0005, 0.004, Filter::HighPass, 2500, 2500,
                  0.7, 300 + uint32_t(i), rng.Uniform(-0.5, 0.5));
        return MakeLoop(w, 0.3);
    });
    add("SOUND_FIREBALLSHOT", "fireballshot", Kind::Wav, [] {
        Wave w(kRate, 0.9);
        Noise(w, 0, 0.8, 1, 0.03, 0.25, Filter::LowPass, 300, 2500, 1.2, 37);
        Play(w, 0, Glide(Osc::Sine, 90, 50, 0.5, 0.7, 0.2, 0.01));
        return Finish(w, 0.1);
    });
    add("SOUND_FIREBALLBOUNCE", "fireballbounce", Kind::Wav, [] {
        Wave w(kRate, 0.5);
        Noise(w, 0, 0.4, 0.8, 0.002, 0.08, Filter::LowPass, 3000, 400, 1, 38);
        Play(w, 0, Glide(Osc::Sine, 160, 80, 0.2, 0.7, 0.06, 0.001));
        return Finish(w);
    });
    add("SOUND_LIGHTNING_LOOP", "lightningloop", Kind::Ogg, [] {
        Wave w(kRate, 2.2);
        for (double f : {60.0, 120.0, 180.0, 240.0}) {
            Voice v = Tone(Osc::Saw, f, 2.2, 0.25, 0, 0.01);
            v.mVibratoRate = 9;
            v.mVibratoDepth = 0.15;
            Play(w, 0, v);
        }
        Rng rng(39);
        // Forty crackles start before 2.15 s and last 30 ms each, so all of them end inside the
        // 2.2 s buffer.
        for (int i = 0; i < 40; ++i)
            Noise(w, rng.Uniform(0, 2.15), 0.03, rng.Uniform(0.2, 0.6), 0.0005, 0.008, Filter::HighPass, 3000, 3000,
                  0.7, 400 + uint32_t(i));
        ApplyFilter(w, Filter::LowPass, 3500, 3500, 0.8);
        return MakeLoop(w, 0.25);
    });
    add("SOUND_LIGHTNING_START", "lightningstart", Kind::Wav, [] {
        Wave w(kRate, 0.8);
        Noise(w, 0, 0.7, 1, 0.001, 0.15, Filter::HighPass, 5000, 800, 0.9, 40);
        Play(w, 0, Glide(Osc::Saw, 1800, 120, 0.3, 0.5, 0.1, 0.001));
        Drive(w, 2.5);
        return Finish(w, 0.1);
    });
    add("SOUND_POWERUP_GUIDE", "powerupguide", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        for (int i = 0; i < 3; ++i)
            Play(w, i * 0.16, Tone(Osc::Sine, MidiHz(84 + 5 * i), 0.5, 0.5, 0.12, 0.002), -0.5 + 0.5 * i);
        Echo(w, 0.12, 0.4, 0.6);
        return Finish(w, 0.2);
    });
    add("SOUND_POWERUP_MULTIBALL", "powerupmultiball", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        // Plays with Mallet rather than Bell, because `bells` is false.
        Arpeggio(w, 0, {72, 79, 76, 84, 79, 88}, 0.07, 0.55, 0.15, false);
        return Finish(w, 0.2);
    });
    add("SOUND_POWERUP_PYRAMID", "poweruppyramid", Kind::Wav, [] {
        Wave w(kHiRate, 2.0);
        for (int n : {62, 69, 74, 77}) {
            Voice v = Tone(Osc::Triangle, MidiHz(n), 1.8, 0.25, 0, 0.3);
            v.mRelease = 0.8;
            v.mVibratoRate = 5;
            v.mVibratoDepth = 0.1;
            Play(w, 0, v);
        }
        Bell(w, 0.1, MidiHz(86), 0.4, 0.6);
        return Finish(w, 0.35);
    });
    add("SOUND_POWERUP_SPACEBLAST", "powerupspaceblast", Kind::Wav, [] {
        Wave w(kRate, 1.2);
        for (int i = 0; i < 3; ++i)
            Play(w, i * 0.1, Glide(Osc::Square, 2400, 150, 0.35, 0.35, 0.12, 0.002));
        Noise(w, 0.3, 0.8, 0.7, 0.002, 0.25, Filter::LowPass, 3000, 200, 0.8, 42);
        return Finish(w, 0.15);
    });
    add("SOUND_POWERUP_FLIPPERS", "powerupflippers", Kind::Wav, [] {
        Wave w(kRate, 1.0);
        w.Mix(Click(1500, 0.07, 0.8, 43), 0);
        w.Mix(Click(1500, 0.07, 0.8, 44), 0.15, 1, -0.6);
        w.Mix(Click(1500, 0.07, 0.8, 45), 0.3, 1, 0.6);
        Voice v = Glide(Osc::Sine, 200, 400, 0.5, 0.6, 0.2, 0.002);
        v.mVibratoRate = 18;
        v.mVibratoDepth = 1;
        Play(w, 0.4, v);
        return Finish(w, 0.1);
    });
    add("SOUND_POWERUP_SPOOKYBALL", "powerupspookyball", Kind::Wav, [] { return Finish(Spooky(220, 1.6, 46), 0.35); });
    add("SOUND_POWERUP_FLOWERPOWER", "powerupflowerpower", Kind::Wav, [] {
        Wave w(kHiRate, 1.8);
        const int scale[] = {0, 4, 7, 11, 14};
        // Ten plucks on steps 0, 4, 7, 11 and 14 above 72. The second five are an octave higher
        // (84 to 98).
        for (int i = 0; i < 10; ++i)
            Pluck(w, i * 0.05, MidiHz(72 + scale[i % 5] + 12 * (i / 5)), 0.4, 1.0, 0.8, 50 + uint32_t(i));
        Arpeggio(w, 0.55, {96, 100}, 0.06, 0.25, 0.3);
        return Finish(w, 0.3);
    });
    add("SOUND_POWERUP_LUCKYSPIN", "powerupluckyspin", Kind::Wav, [] {
        Wave w(kHiRate, 1.4);
        for (int i = 0; i < 14; ++i)
            Bell(w, i * 0.05, MidiHz(84 + (i % 3) * 4), 0.25, 0.05);
        Arpeggio(w, 0.75, {84, 88, 91, 96}, 0.05, 0.5, 0.3);
        return Finish(w, 0.2);
    });
    add("SOUND_POWERUP_FIREBALL", "powerupfireball", Kind::Wav, [] {
        Wave w(kRate, 1.3);
        Noise(w, 0, 1.2, 1, 0.15, 0.45, Filter::BandPass, 200, 1800, 1.4, 47);
        Play(w, 0, Glide(Osc::Saw, 60, 120, 1.0, 0.4, 0.4, 0.1));
        Drive(w, 1.8);
        return Finish(w, 0.15);
    });
    add("SOUND_POWERUP_ZEN", "powerupzen", Kind::Wav, [] {
        Wave w(kHiRate, 3.0);
        for (double r : {1.0, 2.71, 5.1}) {
            // Partials at 1, 2.71 and 5.1 times 196 Hz. Amplitude and decay are divided by the
            // ratio, so higher partials are quieter and shorter: the 2.71 partial is at about 531
            // Hz, with amplitude 0.148 and decay 0.443.
            Voice v = Tone(Osc::Sine, 196 * r, 2.9, 0.4 / r, 1.2 / r, 0.01);
            v.mVibratoRate = 3.2;
            v.mVibratoDepth = 0.05;
            Play(w, 0, v);
        }
        return Finish(w, 0.4);
    });
    add("SOUND_POWERUP_LIGHTNING", "poweruplightning", Kind::Wav, [] {
        Wave w(kRate, 1.8);
        Noise(w, 0, 0.15, 1, 0.0005, 0.04, Filter::HighPass, 2500, 2500, 0.7, 48);
        Noise(w, 0.05, 1.7, 0.9, 0.02, 0.5, Filter::LowPass, 1500, 120, 0.8, 49);
        Drive(w, 2);
        return Finish(w, 0.2);
    });
    add("SOUND_GONG", "gong", Kind::Wav, [] {
        Wave w(kHiRate, 3.5);
        for (double r : {1.0, 1.41, 1.93, 2.36, 2.9, 3.6}) {
            // Six partials of 98 Hz. Amplitude falls as 1/r and decay as 1/√r, while the vibrato
            // rate rises with r. For r = 3.6: 352.8 Hz, amplitude about 0.097, decay about 0.74
            // and vibrato 5.4.
            Voice v = Tone(Osc::Sine, 98 * r, 3.4, 0.35 / r, 1.4 / std::sqrt(r), 0.008);
            v.mVibratoRate = 1.5 * r;
            v.mVibratoDepth = 0.06;
            Play(w, 0, v);
        }
        Noise(w, 0, 0.3, 0.3, 0.002, 0.08, Filter::LowPass, 1500, 300, 0.8, 50);
        return Finish(w, 0.3);
    });
    add("SOUND_SLOWMO", "slowmo", Kind::Wav, [] {
        Wave w(kRate, 1.4);
        Voice v = Glide(Osc::Saw, 220, 55, 1.3, 0.5, 0, 0.05);
        v.mRelease = 0.4;
        Play(w, 0, v);
        Noise(w, 0, 1.3, 0.4, 0.1, 0.6, Filter::LowPass, 2000, 200, 1.2, 51);
        ApplyFilter(w, Filter::LowPass, 2500, 400, 1.2);
        return Finish(w, 0.3);
    });
    add("SOUND_TYPING", "typing", Kind::Au, [] {
        // The only sound at 11025 Hz, and the only Au row.
        Wave w(11025, 0.07);
        Noise(w, 0, 0.06, 1, 0.0005, 0.008, Filter::BandPass, 2600, 1800, 1.5, 52);
        Play(w, 0, Tone(Osc::Sine, 700, 0.05, 0.3, 0.01, 0.0005));
        return Finish(w);
    });
    // A factory that captures freq by value, so each of the four tone rows below gets its own
    // closure and pitch (MIDI 60, 67, 72 and 79).
    auto tone = [](double freq) {
        return [freq] {
            Wave w(kRate, 0.25);
            Voice v = Tone(Osc::Triangle, freq, 0.22, 0.7, 0, 0.005);
            v.mRelease = 0.05;
            Play(w, 0, v);
            return Finish(w);
        };
    };
    add("SOUND_TONELO", "tonelo", Kind::Wav, tone(MidiHz(60)));
    add("SOUND_TONE", "tone", Kind::Wav, tone(MidiHz(67)));
    add("SOUND_TONEHI", "tonehi", Kind::Wav, tone(MidiHz(72)));
    add("SOUND_TONESUPERHI", "tonesuperhi", Kind::Wav, tone(MidiHz(79)));
    add("SOUND_STAMP", "stamp", Kind::Wav, [] {
        Wave w(kRate, 0.4);
        Play(w, 0, Glide(Osc::Sine, 140, 70, 0.25, 0.9, 0.06, 0.001));
        Noise(w, 0, 0.1, 0.6, 0.0008, 0.02, Filter::LowPass, 2000, 600, 0.9, 53);
        return Finish(w);
    });
    add("SOUND_ADD_BALL", "addball", Kind::Wav, [] {
        Wave w(kRate, 0.25);
        Play(w, 0, Glide(Osc::Sine, 500, 900, 0.08, 0.6, 0.03, 0.001));
        w.Mix(Click(2000, 0.04, 0.3, 54), 0.06);
        return Finish(w);
    });
    add("SOUND_DIALOG_MOVE", "dialogmove", Kind::Wav, [] { return Finish(Whoosh(0.35, 300, 1200, 1, 55)); }, 0.7);
    add("SOUND_FIREWORKPOP", "fireworkpop", Kind::Wav, [] {
        Wave w(kRate, 0.8);
        Noise(w, 0, 0.5, 1, 0.001, 0.1, Filter::LowPass, 3500, 400, 0.8, 56);
        Rng rng(57);
        for (int i = 0; i < 12; ++i)
            Noise(w, 0.1 + rng.Uniform(0, 0.5), 0.02, rng.Uniform(0.2, 0.5), 0.0005, 0.004, Filter::HighPass, 4000,
                  4000, 0.7, 500 + uint32_t(i), rng.Uniform(-0.7, 0.7));
        return Finish(w, 0.1);
    });
    add("SOUND_DRUMROLL", "drumroll", Kind::Ogg, [] {
        Wave w(kRate, 2.6);
        Rng rng(58);
        // One stroke every 45 ms, while t is below 2.2 s: 49 strokes, from 0 to 2.16 s. The swell
        // rises linearly from 0.4 to 1 and is 0.7 at 1.1 s. Each stroke's seed comes from its time
        // in thousandths, so no two strokes share one.
        for (double t = 0; t < 2.2; t += 0.045) {
            double swell = 0.4 + 0.6 * t / 2.2;
            Noise(w, t, 0.08, swell * rng.Uniform(0.7, 1), 0.001, 0.03, Filter::BandPass, 3000, 2000, 0.8,
                  600 + uint32_t(t * 1000));
            Play(w, t, Tone(Osc::Triangle, 190, 0.05, 0.25 * swell, 0.02, 0.001));
        }
        // The closing hit and the low thump both land at 2.2 s, just after the last stroke.
        Noise(w, 2.2, 0.4, 1, 0.001, 0.12, Filter::BandPass, 2500, 1500, 0.8, 59);
        Play(w, 2.2, Glide(Osc::Sine, 120, 60, 0.3, 0.8, 0.1, 0.001));
        return Finish(w, 0.15);
    });
    add("SOUND_FANFARE", "fanfare", Kind::Ogg, [] {
        Wave w(kHiRate, 3.2);
        // Eight notes with onsets at 0, 0.15, 0.3, 0.45, 0.9, 1.2, 1.35 and 1.5 s. The bells at
        // 1.5 s join the final note, which is held for 1.2 s.
        w = Brass(Fanfare(0, w,
                          {{60, 0.15}, {60, 0.15}, {60, 0.15}, {65, 0.45}, {67, 0.3}, {69, 0.15}, {67, 0.15},
                           {72, 1.2}},
                          0.45));
        for (int n : {53, 60, 65})
            Bell(w, 1.5, MidiHz(n + 12), 0.2, 1.0);
        return Finish(w, 0.3);
    });
    add("SOUND_APPLAUSE_LONG", "applauselong", Kind::Ogg, [] { return Finish(Applause(5.5, 620, 60), 0.25); }, 0.8);
    add("SOUND_LOGO_BUZZ_ON", "logobuzzon", Kind::Wav, [] {
        Wave w(kRate, 1.4);
        Rng rng(61);
        for (int i = 0; i < 6; ++i) {
            // Rows 0–3 are 50 ms bursts at random times in the first 0.4 s. Rows 4 and 5 are both
            // a 0.9 s buzz at 0.45 s, so the held buzz is played twice on top of itself. Each
            // burst stacks saws at 120, 240 and 360 Hz.
            double at = i < 4 ? rng.Uniform(0, 0.4) : 0.45;
            double len = i < 4 ? 0.05 : 0.9;
            for (double f : {120.0, 240.0, 360.0}) {
                Voice v = Tone(Osc::Saw, f, len, 0.2, 0, 0.002);
                v.mRelease = i < 4 ? 0.01 : 0.3;
                Play(w, at, v);
            }
        }
        ApplyFilter(w, Filter::LowPass, 2500, 2500, 1);
        return Finish(w, 0.1);
    });
    add("SOUND_TROPHY_PHOTO_IN", "trophyphotoin", Kind::Wav, [] {
        Wave w(kRate, 0.8);
        w.Mix(Click(3000, 0.05, 0.9, 62), 0);
        w.Mix(Click(2000, 0.06, 0.7, 63), 0.07);
        Voice v = Glide(Osc::Square, 600, 1400, 0.5, 0.15, 0, 0.01);
        v.mRelease = 0.1;
        Play(w, 0.15, v);
        ApplyFilter(w, Filter::LowPass, 3000, 3000, 0.8);
        return Finish(w);
    });
    add("SOUND_STAGE_DREAMY_IN", "stagedreamyin", Kind::Wav, [] {
        Wave w(kHiRate, 2.2);
        const int scale[] = {0, 2, 4, 7, 9};
        for (int i = 0; i < 12; ++i)
            Pluck(w, i * 0.07, MidiHz(62 + scale[i % 5] + 12 * (i / 5)), 0.3, 1.2, 0.6, 70 + uint32_t(i),
                  -0.6 + 0.1 * i);
        Echo(w, 0.18, 0.3, 0.4);
        return Finish(w, 0.45);
    });
    add("SOUND_STAGE_DREAMY_OUT", "stagedreamyout", Kind::Wav, [] {
        Wave w(kHiRate, 2.2);
        const int scale[] = {0, 2, 4, 7, 9};
        for (int i = 0; i < 12; ++i) {
            // Runs k = 11 − i, so the pitches of stagedreamyin play in reverse order. The pan also
            // runs the other way, from 0.6 down to -0.5. The seeds (90 + i) differ from
            // stagedreamyin's.
            int k = 11 - i;
            Pluck(w, i * 0.07, MidiHz(62 + scale[k % 5] + 12 * (k / 5)), 0.3, 1.2, 0.6, 90 + uint32_t(i),
                  0.6 - 0.1 * i);
        }
        Echo(w, 0.18, 0.3, 0.4);
        return Finish(w, 0.45);
    });
    add("SOUND_POWERUP_LIGHTNING_HIT", "poweruplightninghit", Kind::Wav, [] {
        Wave w(kRate, 0.6);
        Noise(w, 0, 0.5, 1, 0.0005, 0.07, Filter::HighPass, 4000, 900, 1, 64);
        Play(w, 0, Glide(Osc::Saw, 2500, 300, 0.15, 0.5, 0.05, 0.0005));
        Drive(w, 3);
        return Finish(w, 0.05);
    });
    add("SOUND_CREDITS_SPOTLIGHT_ON", "creditsspotlighton", Kind::Wav, [] {
        Wave w(kRate, 1.5);
        Play(w, 0, Glide(Osc::Sine, 110, 60, 0.3, 0.9, 0.08, 0.001));
        Noise(w, 0, 0.12, 0.8, 0.0005, 0.03, Filter::LowPass, 2500, 500, 1, 65);
        for (double f : {100.0, 200.0, 300.0}) {
            Voice v = Tone(Osc::Sine, f, 1.3, 0.12, 0, 0.2);
            v.mRelease = 0.5;
            Play(w, 0.1, v);
        }
        return Finish(w, 0.2);
    }, -1, -1500);
    add("SOUND_BOARD_LEVEL_TITLE_WOOSH", "leveltitlewoosh", Kind::Wav,
        [] { return Finish(Whoosh(0.6, 300, 3500, 1, 66), 0.1); });
    add("SOUND_BOARD_LEVEL_TITLE_WOOSH_OUT", "leveltitlewooshout", Kind::Wav,
        [] { return Finish(Whoosh(0.5, 3500, 400, 1, 67), 0.1); });
    add("SOUND_SPEECH_BUBBLE_POPUP", "speechbubblepopup", Kind::Wav, [] {
        Wave w(kHiRate, 0.35);
        Play(w, 0, Glide(Osc::Sine, 400, 1100, 0.1, 0.7, 0.05, 0.001));
        Play(w, 0.08, Glide(Osc::Sine, 900, 1300, 0.12, 0.4, 0.05, 0.002));
        return Finish(w, 0.05);
    });
    add("SOUND_TROPHY_WIN_INTRO", "trophywinintro", Kind::Wav, [] {
        Wave w(kHiRate, 2.6);
        for (int n : {60, 64, 67}) {
            Voice v = Tone(Osc::Triangle, MidiHz(n), 1.2, 0.22, 0, 0.5);
            v.mRelease = 0.3;
            Play(w, 0, v);
        }
        Arpeggio(w, 0.9, {72, 76, 79, 84, 88, 91, 96}, 0.06, 0.4, 0.5);
        return Finish(w, 0.35);
    });
    add("SOUND_TROPHY_CURTAINS", "trophycurtains", Kind::Wav, [] {
        Wave w(kRate, 1.8);
        Voice v = Tone(Osc::Noise, 0, 1.7, 0.8, 0, 0.5);
        v.mRelease = 0.8;
        v.mSeed = 68;
        Play(w, 0, v);
        // The noise voice is low-passed from 600 to 2500 Hz after it is played.
        ApplyFilter(w, Filter::LowPass, 600, 2500, 0.8);
        return Finish(w, 0.1);
    });
    return t;
}

} // namespace

namespace {

// Any kind that is not Wav or Ogg gets ".au". The stem goes under "sounds/" while the extension is
// kept separate; MakeSounds joins the two to name the file it writes.
SoundRecipe Recipe(const SoundDef& def)
{
    const char* extension = def.mKind == Kind::Wav ? ".wav" : def.mKind == Kind::Ogg ? ".ogg" : ".au";
    return {def.mName, std::string("sounds/") + def.mFile, extension, def.mVolume, def.mPan};
}

} // namespace

std::vector<SoundRecipe> MakeSounds(Output& output)
{
    std::vector<SoundRecipe> recipes;
    // Pre-incremented before use, so the first Ogg gets the start value + 1. Each Ogg gets a
    // different serial in table order, and Wav and Au files leave the count unchanged.
    int serial = 0x5B0000;
    for (const SoundDef& def : SoundTable()) {
        // Each Wave is rendered, encoded and written within one iteration, so only one sound's
        // samples are held at a time.
        Wave wave = def.mMake();
        const SoundRecipe recipe = Recipe(def);
        const std::string file = recipe.mFile + recipe.mExtension;
        switch (def.mKind) {
        case Kind::Wav:
            output.WriteFile(file, EncodeWav(wave));
            break;
        case Kind::Ogg:
            // Every Ogg is encoded with the same 0.4f setting; only the serial differs between
            // files.
            output.WriteFile(file, EncodeOgg(wave, 0.4f, ++serial));
            break;
        case Kind::Au:
            output.WriteFile(file, EncodeAu(wave));
            break;
        }
        // A recipe is added after its write call, so the list follows the table order exactly.
        recipes.push_back(recipe);
    }
    return recipes;
}

// The same recipes as MakeSounds, in the same order. No closure is called and nothing is written.
std::vector<SoundRecipe> SoundRecipes()
{
    std::vector<SoundRecipe> recipes;
    for (const SoundDef& def : SoundTable())
        recipes.push_back(Recipe(def));
    return recipes;
}

} // namespace Content
