/*
 * Renders each fixed track's music procedurally. FixedTracks defines the tracks; Render repeats a
 * track's chord bars, lays pad, bass and arpeggio bar by bar, then adds the melody from Compose,
 * the drums and the ambience, and reverb over everything. Looping tracks then have their tail
 * folded onto their start. MakeMusic encodes each result to Ogg with the track's quality and
 * serial, writes it, and then hands over to MakeLevelSongs.
 */
#include "Music.h"

#include "LevelSongs.h"

#include "Output.h"
#include "Paint.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Content {

namespace {

// One sample rate serves every track and every scratch buffer mixed into it.
constexpr int kMusicRate = 44100;

// Compose reduces a melody pitch to its distance above mRoot modulo 12 and looks that up in
// mTones, so tones are kept within 0 to 11; the arpeggio adds 12 itself.
struct Chord {
    int mRoot;                // MIDI note of the root, in the bass octave
    std::vector<int> mTones; // intervals above the root
};

// For example, Major(48) gives 48, 52 and 55 before the pad lifts them an octave.
Chord Major(int root) { return {root, {0, 4, 7}}; }
Chord Minor(int root) { return {root, {0, 3, 7}}; }
Chord Sus(int root) { return {root, {0, 5, 7}}; }
Chord Maj7(int root) { return {root, {0, 4, 7, 11}}; }
Chord Min7(int root) { return {root, {0, 3, 7, 10}}; }
Chord Dom7(int root) { return {root, {0, 4, 7, 10}}; }

enum class Lead { Bell, Flute, Brass, Pluck, Mallet };

// One song's settings; mFile, mQuality and mSerial only matter when MakeMusic encodes and writes
// the result.
struct Track {
    std::string mFile;
    double mBpm = 100;
    std::vector<Chord> mBars;   // one chord per bar, four beats each
    int mRepeats = 1;           // times the progression is played
    std::vector<int> mScale;    // scale degrees (semitones from the key) for the melody
    int mKey = 60;              // tonic of the melody's octave
    Lead mLead = Lead::Bell;
    double mLeadLevel = 0.5;
    double mPadLevel = 0.3;
    double mBassLevel = 0.5;
    double mArpLevel = 0.3;
    double mDrumLevel = 0.5;
    // Styles 2 and 3 also change the bass in Render, which then plays every beat with a fifth on
    // beat three.
    int mDrumStyle = 0;         // 0 none, 1 soft, 2 groove, 3 march
    double mReverb = 0.3;
    bool mLoop = true;
    // Every random choice derives from this: the melody directly, drums from seed × 1000, arpeggio
    // plucks from seed × 131, lead notes from seed × 7 and ambience from seed + 77.
    uint32_t mSeed = 1;
    float mQuality = 0.3f;
    int mSerial = 0;
    double mAmbience = 0;       // night crickets and wind
};

// The melody: phrases of two bars built on rhythm cells; strong beats take
// chord tones, weak beats step through the scale; the second phrase of each
// four-bar period answers the first by repeating its rhythm.
struct MelodyNote {
    // Counted in beats from the start of the whole piece (bar × 4 plus the beat in the bar);
    // Render multiplies by the beat length.
    double mBeat;
    double mLength;
    int mNote;
};

// Walks a ladder of scale degrees. For example, with the pentatonic scale and key 72, index 4 is
// 72 + 9 = 81 and index 7 is octave 1, degree 2, giving 72 + 12 + 4 = 88. Each note moves the
// position a few steps and snaps strong beats to the bar's chord.
std::vector<MelodyNote> Compose(const Track& track)
{
    // Every cell adds up to exactly four beats, so one cell fills one bar.
    static const std::vector<std::vector<double>> cells = {
        {1, 1, 1, 1},        {1.5, 0.5, 2},     {0.5, 0.5, 1, 2},     {2, 1, 1},
        {1, 0.5, 0.5, 2},    {3, 1},            {0.5, 0.5, 0.5, 0.5, 2}, {1, 1, 2},
    };
    Rng rng(track.mSeed);
    std::vector<MelodyNote> notes;
    int bars = int(track.mBars.size());
    int position = 4; // index into the scale-extended ladder
    auto ladder = [&](int index) {
        int octave = int(std::floor(double(index) / double(track.mScale.size())));
        int degree = index - octave * int(track.mScale.size());
        return track.mKey + 12 * octave + track.mScale[size_t(degree)];
    };
    std::vector<int> phraseCells;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = track.mBars[size_t(bar)];
        int cellIndex;
        // Bars 2 and 3 of each period reuse the cells of bars 0 and 1; bar 3 still plays cells[5],
        // whatever index it stores.
        if (bar % 4 >= 2 && phraseCells.size() >= 2)
            cellIndex = phraseCells[size_t(bar % 2)];
        else
            cellIndex = rng.Int(int(cells.size()));
        // The clear comes after the choice, so bar 0's index is the first one stored for the new
        // period.
        if (bar % 4 == 0)
            phraseCells.clear();
        phraseCells.push_back(cellIndex);
        // The last bar of every four lands on a long chord tone.
        const std::vector<double>& cell = (bar % 4 == 3) ? cells[5] : cells[size_t(cellIndex)];
        double beat = 0;
        for (size_t k = 0; k < cell.size(); ++k) {
            // Only beats 0 and 2 count as strong; the cells use halves, which doubles hold
            // exactly, so fmod compares exactly. In {1.5, 0.5, 2}, beats 0 and 2 are strong and
            // 1.5 is weak.
            bool strong = std::fmod(beat, 2.0) == 0;
            int step = rng.Int(5) - 2;
            // A zero step becomes +1. The clamp keeps the position within two octaves plus one
            // step, 0 to 15 for a seven-note scale.
            int candidate = std::clamp(position + (step == 0 ? 1 : step), 0, int(track.mScale.size()) * 2 + 1);
            if (strong) {
                // Move to the nearest chord tone.
                int best = candidate;
                int bestDistance = 99;
                // Searches three ladder steps each way. Ties keep the lower index, and with no
                // chord tone in reach the candidate stands. For example, 76 over Major(48) gives
                // (76 − 48) mod 12 = 4, a chord tone.
                for (int i = std::max(0, candidate - 3); i <= candidate + 3; ++i) {
                    int pitchClass = ((ladder(i) - chord.mRoot) % 12 + 12) % 12;
                    bool inChord = std::find(chord.mTones.begin(), chord.mTones.end(), pitchClass) != chord.mTones.end();
                    if (inChord && std::abs(i - candidate) < bestDistance) {
                        best = i;
                        bestDistance = std::abs(i - candidate);
                    }
                }
                candidate = best;
            }
            position = candidate;
            // Rests fall only on weak beats, yet the position still moves, so the line carries on
            // past the silence.
            bool rest = !strong && rng.Int(8) == 0;
            if (!rest)
                notes.push_back({bar * 4 + beat, cell[k], ladder(position)});
            beat += cell[k];
        }
    }
    return notes;
}

// Picks the voice from mLead; Bell, Mallet and Pluck clip or stretch the ring length against the
// note length.
void PlayLead(Wave& w, const Track& track, double at, double seconds, int note, double level, uint32_t seed)
{
    double f = MidiHz(note);
    switch (track.mLead) {
    case Lead::Bell:
        Bell(w, at, f, level, std::min(0.8, seconds * 1.5), 0.1);
        break;
    case Lead::Mallet:
        Mallet(w, at, f, level, std::min(0.4, seconds), 0.1);
        break;
    case Lead::Pluck:
        Pluck(w, at, f, level, std::max(0.4, seconds * 2), 0.6, seed, 0.1);
        break;
    case Lead::Flute: {
        Voice v;
        v.mOsc = Osc::Triangle;
        v.mFreq = f;
        v.mLength = seconds * 0.95;
        v.mAmp = level * 0.6;
        v.mAttack = 0.04;
        v.mDecay = 0;
        v.mRelease = std::min(0.1, seconds * 0.3);
        v.mVibratoRate = 5.2;
        v.mVibratoDepth = 0.12;
        Play(w, at, v, 0.1);
        // A quiet sine an octave up doubles the flute tone.
        Voice air = v;
        air.mOsc = Osc::Sine;
        air.mFreq = f * 2;
        air.mAmp = level * 0.12;
        Play(w, at, air, 0.1);
        break;
    }
    case Lead::Brass: {
        // The two detuned saws are built in their own buffer so the low-pass shapes only this
        // note. The buffer of seconds + 0.1 always holds 0.97 × seconds plus the 0.06 release.
        Wave b(w.mRate, seconds + 0.1);
        for (double detune : {1.0, 1.005}) {
            Voice v;
            v.mOsc = Osc::Saw;
            v.mFreq = f * detune;
            v.mLength = seconds * 0.97;
            v.mAmp = level * 0.35;
            v.mAttack = 0.03;
            v.mDecay = 0;
            v.mRelease = 0.06;
            v.mVibratoRate = 5.5;
            v.mVibratoDepth = 0.07;
            Play(b, 0, v);
        }
        ApplyFilter(b, Filter::LowPass, 900, 2800, 0.9, 0, 0.08);
        w.Mix(b, at, 1, 0.1);
        break;
    }
    }
}

// The pitch sweeps from 120 Hz to 45 Hz over a quarter second.
void Kick(Wave& w, double at, double level)
{
    Voice v;
    v.mFreq = 120;
    v.mFreqEnd = 45;
    v.mLength = 0.25;
    v.mAmp = level;
    v.mAttack = 0.001;
    v.mDecay = 0.09;
    Play(w, at, v);
}

void Snare(Wave& w, double at, double level, uint32_t seed)
{
    // Band-passed noise for the rattle, under a short triangle tone for the body.
    Noise(w, at, 0.18, level * 0.6, 0.001, 0.05, Filter::BandPass, 2500, 1800, 0.8, seed, 0.1);
    Voice v;
    v.mOsc = Osc::Triangle;
    v.mFreq = 190;
    v.mLength = 0.1;
    v.mAmp = level * 0.35;
    v.mAttack = 0.001;
    v.mDecay = 0.03;
    Play(w, at, v, 0.1);
}

void Hat(Wave& w, double at, double level, uint32_t seed, double pan)
{
    Noise(w, at, 0.05, level * 0.3, 0.0005, 0.012, Filter::HighPass, 7000, 7000, 0.7, seed, pan);
}

void Shaker(Wave& w, double at, double level, uint32_t seed)
{
    Noise(w, at, 0.08, level * 0.18, 0.02, 0.02, Filter::BandPass, 6000, 6000, 1.2, seed, -0.3);
}

void Drums(Wave& w, const Track& track, double beatSeconds, int beats)
{
    // The seed rises before every noise hit, so no two hits share a noise pattern.
    uint32_t seed = track.mSeed * 1000;
    double l = track.mDrumLevel;
    for (int b = 0; b < beats; ++b) {
        double t = b * beatSeconds;
        int inBar = b % 4;
        switch (track.mDrumStyle) {
        case 1: // soft: kick on one, shaker on the offbeats
            if (inBar == 0)
                Kick(w, t, l * 0.6);
            Shaker(w, t + beatSeconds / 2, l, ++seed);
            break;
        case 2: // groove
            // Kicks land on beats one and three, plus the offbeat after beat four in odd bars
            // only: b = 7 is beat 3 of bar 1, so a kick falls half a beat after it.
            if (inBar == 0 || inBar == 2 || (inBar == 3 && (b / 4) % 2))
                Kick(w, t + (inBar == 3 ? beatSeconds / 2 : 0), l);
            if (inBar == 1 || inBar == 3)
                Snare(w, t, l, ++seed);
            Hat(w, t, l * 0.7, ++seed, 0.3);
            Hat(w, t + beatSeconds / 2, l, ++seed, 0.3);
            break;
        case 3: // march: kick every beat, snare rolls at the bar end
            Kick(w, t, l * 0.8);
            if (inBar == 1 || inBar == 3)
                Snare(w, t, l, ++seed);
            // Two extra snares, at half and three quarters of the last beat, make the roll into
            // the next bar.
            if (inBar == 3) {
                Snare(w, t + beatSeconds / 2, l * 0.6, ++seed);
                Snare(w, t + beatSeconds * 3 / 4, l * 0.7, ++seed);
            }
            Hat(w, t + beatSeconds / 2, l * 0.8, ++seed, -0.3);
            break;
        default:
            break;
        }
    }
}

void Ambience(Wave& w, double level, uint32_t seed)
{
    // Wind: slow swells of filtered noise.
    Wave wind(w.mRate, w.Seconds());
    // The wind covers the whole track. The sine below swells its level between 0.2 and 1.0 over a
    // seven-second cycle.
    Noise(wind, 0, w.Seconds(), level * 0.5, 2, 0, Filter::LowPass, 400, 400, 0.7, seed);
    for (size_t i = 0; i < wind.Frames(); ++i)
        wind.mSamples[i] *= float(0.6 + 0.4 * std::sin(2 * M_PI * double(i) / w.mRate / 7.0));
    w.Mix(wind, 0, 1, -0.2);
    // Crickets: bursts of chirps at two pitches, left and right.
    Rng rng(seed + 1);
    // Chirp bursts start at 0.3 s, stop a second before the end and come 0.8 to 2.2 s apart, each
    // at one of two pitches and a random pan.
    for (double t = 0.3; t < w.Seconds() - 1; t += rng.Uniform(0.8, 2.2)) {
        double f = rng.Uniform() < 0.5 ? 4200 : 4700;
        double pan = rng.Uniform(-0.9, 0.9);
        for (int c = 0; c < 3 + rng.Int(3); ++c) {
            Voice v;
            v.mFreq = f;
            v.mLength = 0.035;
            v.mAmp = level * 0.12;
            v.mAttack = 0.004;
            v.mDecay = 0.012;
            Play(w, t + c * 0.06, v, pan);
        }
    }
}

Wave Render(const Track& track)
{
    // For example, the menu track at 100 bpm has a 0.6 s beat and 16 bars once repeated, so length
    // is 16 × 4 × 0.6 = 38.4 s, plus the tail for reverb and release.
    double beat = 60.0 / track.mBpm;
    int bars = int(track.mBars.size()) * track.mRepeats;
    double length = bars * 4 * beat;
    double tail = 2.5;
    Wave w(kMusicRate, length + tail, 2);

    // Compose gets the repeated bars so the melody runs on through every pass instead of repeating
    // note for note.
    Track whole = track;
    whole.mBars.clear();
    for (int r = 0; r < track.mRepeats; ++r)
        whole.mBars.insert(whole.mBars.end(), track.mBars.begin(), track.mBars.end());

    // Pad and bass.
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = whole.mBars[size_t(bar)];
        double t = bar * 4 * beat;
        if (track.mPadLevel > 0) {
            // The half-second slack lets the 4 beats + 0.5 s voice finish before the bar's pad is
            // filtered and mixed, panned left and right on alternate bars.
            Wave pad(kMusicRate, 4 * beat + 0.6);
            for (size_t i = 0; i < chord.mTones.size(); ++i) {
                for (double detune : {0.997, 1.003}) {
                    Voice v;
                    v.mOsc = Osc::Saw;
                    v.mFreq = MidiHz(chord.mRoot + 12 + chord.mTones[i]) * detune;
                    v.mLength = 4 * beat + 0.5;
                    v.mAmp = track.mPadLevel * 0.12;
                    v.mAttack = 0.35;
                    v.mDecay = 0;
                    v.mRelease = 0.5;
                    Play(pad, 0, v);
                }
            }
            ApplyFilter(pad, Filter::LowPass, 900, 900, 0.8);
            w.Mix(pad, t, 1, bar % 2 ? 0.25 : -0.25);
        }
        if (track.mBassLevel > 0) {
            // With styles 2 and 3 the bass plays every beat, with a fifth on beat three; otherwise
            // beats one and three, held about two beats. Major(48) gives 36 and 43.
            for (int b = 0; b < 4; b += (track.mDrumStyle >= 2 ? 1 : 2)) {
                int note = chord.mRoot - 12 + ((b == 2 && track.mDrumStyle >= 2) ? 7 : 0);
                Voice v;
                v.mOsc = Osc::Triangle;
                v.mFreq = MidiHz(note);
                v.mLength = beat * (track.mDrumStyle >= 2 ? 0.9 : 1.9);
                v.mAmp = track.mBassLevel * 0.7;
                v.mAttack = 0.005;
                v.mDecay = beat * 1.5;
                v.mRelease = 0.05;
                Play(w, t + b * beat, v);
            }
        }
        if (track.mArpLevel > 0) {
            std::vector<int> tones = chord.mTones;
            tones.push_back(12);
            for (int k = 0; k < 8; ++k) {
                // Even steps walk up the tones and odd steps jump. With a triad plus the octave,
                // the indices run 0, 1, 1, 0, 2, 3, 3, 2 as eighth notes two octaves up, panned
                // alternately.
                int tone = tones[size_t((k % 2 == 0) ? (k / 2) % tones.size() : (k * 3 / 2) % tones.size())];
                Pluck(w, t + k * beat / 2, MidiHz(chord.mRoot + 24 + tone), track.mArpLevel * 0.5, beat * 1.5,
                      0.45, track.mSeed * 131 + uint32_t(bar * 8 + k), k % 2 ? 0.45 : -0.45);
            }
        }
    }
    for (const MelodyNote& n : Compose(whole))
        PlayLead(w, track, n.mBeat * beat, n.mLength * beat, n.mNote, track.mLeadLevel,
                 track.mSeed * 7 + uint32_t(n.mBeat * 4));
    Drums(w, track, beat, bars * 4);
    if (track.mAmbience > 0)
        Ambience(w, track.mAmbience, track.mSeed + 77);
    // Reverb comes after every layer so all of them share one space.
    Reverb(w, track.mReverb, 1.1);

    // The fold treats the stereo samples as interleaved and adds everything past the last frame
    // back onto the start. This needs the tail to be no longer than the music itself; the shortest
    // track, at 32 s, allows this.
    size_t frames = size_t(length * kMusicRate);
    if (track.mLoop) {
        // Whatever rings past the end continues at the start of the next pass.
        size_t channels = 2;
        for (size_t i = frames * channels; i < w.mSamples.size(); ++i)
            w.mSamples[i - frames * channels] += w.mSamples[i];
        w.mSamples.resize(frames * channels);
    }
    // Normalizing after the fold counts the peaks the folded tail adds. Only tracks that play once
    // get faded edges.
    w.Normalize(0.85);
    if (!track.mLoop)
        w.FadeEdges(0.05);
    return w;
}

// Six tracks. The opening and the finale play once, and the rest keep the default mLoop of true.
// Each has its own seed and serial.
std::vector<Track> FixedTracks()
{
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> pentatonic = {0, 2, 4, 7, 9};
    const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10};
    std::vector<Track> tracks;

    Track fever;
    fever.mFile = "music/feverfinale.ogg";
    fever.mBpm = 138;
    fever.mBars = {Major(48), Major(55), Minor(57), Major(53), Major(48), Major(53), Major(55), Major(48)};
    fever.mRepeats = 2;
    fever.mScale = major;
    fever.mKey = 72;
    fever.mLead = Lead::Brass;
    fever.mLeadLevel = 0.55;
    fever.mArpLevel = 0.35;
    fever.mDrumStyle = 3;
    fever.mDrumLevel = 0.6;
    fever.mReverb = 0.25;
    fever.mLoop = false;
    fever.mSeed = 11;
    fever.mSerial = 0x4D0001;
    tracks.push_back(fever);

    Track opening;
    opening.mFile = "music/opening.ogg";
    opening.mBpm = 84;
    opening.mBars = {Maj7(53), Major(48), Min7(50), Sus(55), Maj7(53), Major(48), Dom7(55), Major(48)};
    opening.mRepeats = 2;
    opening.mScale = pentatonic;
    opening.mKey = 72;
    opening.mLead = Lead::Bell;
    opening.mLeadLevel = 0.5;
    opening.mPadLevel = 0.4;
    opening.mArpLevel = 0.28;
    opening.mDrumStyle = 1;
    opening.mDrumLevel = 0.35;
    opening.mReverb = 0.4;
    opening.mLoop = false;
    opening.mSeed = 12;
    opening.mSerial = 0x4D0002;
    tracks.push_back(opening);

    Track ambience;
    ambience.mFile = "music/Menu_Amb_2.ogg";
    ambience.mBpm = 60;
    ambience.mBars = {Maj7(48), Maj7(53), Maj7(48), Sus(55)};
    ambience.mRepeats = 2;
    ambience.mScale = pentatonic;
    ambience.mKey = 84;
    ambience.mLead = Lead::Bell;
    ambience.mLeadLevel = 0.18;
    ambience.mPadLevel = 0.45;
    ambience.mBassLevel = 0.2;
    ambience.mArpLevel = 0;
    ambience.mDrumStyle = 0;
    ambience.mReverb = 0.5;
    ambience.mAmbience = 0.6;
    ambience.mSeed = 13;
    ambience.mSerial = 0x4D0003;
    tracks.push_back(ambience);

    Track menu;
    menu.mFile = "music/menu.ogg";
    menu.mBpm = 100;
    menu.mBars = {Major(48), Minor(57), Major(53), Major(55), Major(48), Minor(57), Major(50), Dom7(55)};
    menu.mRepeats = 2;
    menu.mScale = major;
    menu.mKey = 72;
    menu.mLead = Lead::Mallet;
    menu.mLeadLevel = 0.55;
    menu.mArpLevel = 0.25;
    menu.mDrumStyle = 2;
    menu.mDrumLevel = 0.4;
    menu.mSeed = 14;
    menu.mSerial = 0x4D0004;
    tracks.push_back(menu);

    Track progress;
    progress.mFile = "music/progress.ogg";
    progress.mBpm = 76;
    progress.mBars = {Min7(50), Dom7(55), Maj7(48), Maj7(53), Min7(50), Dom7(55), Major(48), Major(48)};
    progress.mRepeats = 1;
    progress.mScale = dorian;
    progress.mKey = 74;
    progress.mLead = Lead::Flute;
    progress.mLeadLevel = 0.5;
    progress.mPadLevel = 0.4;
    progress.mArpLevel = 0.2;
    progress.mDrumStyle = 1;
    progress.mDrumLevel = 0.3;
    progress.mReverb = 0.45;
    progress.mSeed = 15;
    progress.mSerial = 0x4D0005;
    tracks.push_back(progress);

    Track credits;
    credits.mFile = "music/credits.ogg";
    credits.mBpm = 112;
    credits.mBars = {Major(50), Major(57), Minor(59), Major(55), Major(50), Major(55), Major(57), Major(50)};
    credits.mRepeats = 3;
    credits.mScale = major;
    credits.mKey = 74;
    credits.mLead = Lead::Pluck;
    credits.mLeadLevel = 0.6;
    credits.mArpLevel = 0.25;
    credits.mDrumStyle = 2;
    credits.mDrumLevel = 0.45;
    credits.mSeed = 16;
    credits.mSerial = 0x4D0006;
    tracks.push_back(credits);
    return tracks;
}

} // namespace

// Renders and encodes one track at a time, then leaves the per-level songs to MakeLevelSongs.
void MakeMusic(Output& output)
{
    for (const Track& track : FixedTracks()) {
        Wave wave = Render(track);
        output.WriteFile(track.mFile, EncodeOgg(wave, track.mQuality, track.mSerial));
    }
    MakeLevelSongs(output);
}

} // namespace Content
