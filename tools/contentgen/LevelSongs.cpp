// Level songs, written as extended modules through the project's module
// writer. Instruments are synthesised here: looped single cycles for bass,
// lead and pad, and recorded notes for the plucks, bells and drums. Order e of
// a song is entry point e: the calmest layers first, more added with every
// step, and every pattern jumps back to its own order at its end.
#include "LevelSongs.h"

#include "Output.h"
#include "Paint.h"
#include "Synth.h"
#include "XmWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Content {

namespace {

constexpr int kBars = 8;
constexpr int kRows = kBars * 16;
constexpr int kIntensities = 6;
constexpr double kSampleRate = 22050;

enum Channel { kBass, kArp, kLead, kKick, kSnare, kExtra, kChannels };
enum InstrumentNumber { kBassInst = 1, kPluckInst, kLeadInst, kKickInst, kSnareInst, kHatInst, kPadInst };

struct SongDef {
    const char* mFile;
    int mBpm;
    int mKey;                  // semitone of the tonic, 0 = C
    bool mMinor;
    std::vector<int> mChords;  // scale degrees of the four chords, 0-based
    bool mBellLead;
    uint32_t mSeed;
};

std::vector<int16_t> ToPcm(const Wave& wave)
{
    std::vector<int16_t> data(wave.mSamples.size());
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = int16_t(std::lround(std::clamp(wave.mSamples[i], -1.0f, 1.0f) * 32000));
    return data;
}

// One period of a waveform, looped, tuned so that C-4 plays middle C.
Xm::Sample Cycle(const char* name, Osc osc, double brightness)
{
    constexpr int kPeriod = 64;
    Wave w(int(MidiHz(60) * kPeriod), 1.0 / MidiHz(60));
    w.mSamples.resize(kPeriod);
    for (int i = 0; i < kPeriod; ++i) {
        double phase = double(i) / kPeriod;
        double s = 0;
        switch (osc) {
        case Osc::Saw:
            for (int h = 1; h <= 12; ++h)
                s += std::sin(2 * M_PI * h * phase) / h * std::pow(brightness, h - 1);
            s *= 0.55;
            break;
        case Osc::Square:
            for (int h = 1; h <= 15; h += 2)
                s += std::sin(2 * M_PI * h * phase) / h * std::pow(brightness, h - 1);
            s *= 0.8;
            break;
        case Osc::Triangle:
            s = 4 * std::fabs(phase - 0.5) - 1;
            s = 0.6 * s + 0.4 * std::sin(2 * M_PI * phase);
            break;
        default:
            s = std::sin(2 * M_PI * phase);
            break;
        }
        w.mSamples[size_t(i)] = float(s * 0.8);
    }
    Xm::Sample sample;
    sample.mName = name;
    sample.mData = ToPcm(w);
    sample.mLoop = Xm::Loop::Forward;
    sample.mLoopStart = 0;
    sample.mLoopLength = kPeriod;
    Xm::SetRateAtC4(&sample, MidiHz(60) * kPeriod);
    return sample;
}

// A one-shot recording at middle C (or unpitched), played at its own rate on C-4.
Xm::Sample Recorded(const char* name, const Wave& wave)
{
    Xm::Sample sample;
    sample.mName = name;
    sample.mData = ToPcm(wave);
    Xm::SetRateAtC4(&sample, wave.mRate);
    return sample;
}

Xm::Envelope Shape(std::vector<std::pair<int, int>> points, int sustain)
{
    Xm::Envelope e;
    for (auto [tick, value] : points)
        e.mPoints.push_back({uint16_t(tick), uint8_t(value)});
    e.mSustain = sustain;
    return e;
}

std::vector<Xm::Instrument> Instruments(const SongDef& song)
{
    std::vector<Xm::Instrument> list;
    auto add = [&](const char* name, Xm::Sample sample, Xm::Envelope envelope, int fadeout) {
        Xm::Instrument instrument;
        instrument.mName = name;
        instrument.mSample = std::move(sample);
        instrument.mVolumeEnvelope = std::move(envelope);
        instrument.mFadeout = uint16_t(fadeout);
        list.push_back(std::move(instrument));
    };
    add("bass", Cycle("bass", Osc::Triangle, 1), Shape({{0, 0}, {2, 64}, {20, 44}, {60, 36}}, 3), 900);
    Wave pluck(int(kSampleRate), 0.9);
    Pluck(pluck, 0, MidiHz(60), 0.8, 0.9, 0.55, song.mSeed);
    add("pluck", Recorded("pluck", pluck), Xm::Envelope{}, 0);
    if (song.mBellLead) {
        Wave bell(int(kSampleRate), 1.2);
        Bell(bell, 0, MidiHz(60), 0.9, 0.5);
        add("bell", Recorded("bell", bell), Xm::Envelope{}, 0);
    } else {
        add("lead", Cycle("lead", Osc::Square, 0.7), Shape({{0, 0}, {3, 60}, {12, 48}, {40, 40}}, 3), 1200);
    }
    Wave kick(int(kSampleRate), 0.3);
    Voice k;
    k.mFreq = 130;
    k.mFreqEnd = 45;
    k.mLength = 0.3;
    k.mAmp = 0.95;
    k.mAttack = 0.001;
    k.mDecay = 0.09;
    Play(kick, 0, k);
    add("kick", Recorded("kick", kick), Xm::Envelope{}, 0);
    Wave snare(int(kSampleRate), 0.22);
    Noise(snare, 0, 0.22, 0.8, 0.001, 0.06, Filter::BandPass, 2600, 1800, 0.8, song.mSeed + 1);
    add("snare", Recorded("snare", snare), Xm::Envelope{}, 0);
    Wave hat(int(kSampleRate), 0.06);
    Noise(hat, 0, 0.06, 0.6, 0.0005, 0.015, Filter::HighPass, 7000, 7000, 0.7, song.mSeed + 2);
    add("hat", Recorded("hat", hat), Xm::Envelope{}, 0);
    add("pad", Cycle("pad", Osc::Saw, 0.55), Shape({{0, 0}, {24, 40}, {60, 34}}, 2), 400);
    return list;
}

// Chord tones (semitones from the tonic) of a scale degree in a major or minor key.
std::vector<int> ChordTones(int degree, bool minor)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int natural[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = minor ? natural : major;
    std::vector<int> tones;
    for (int k = 0; k < 3; ++k) {
        int step = degree + 2 * k;
        tones.push_back(scale[step % 7] + 12 * (step / 7));
    }
    return tones;
}

int ScaleNote(int index, bool minor)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int natural[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = minor ? natural : major;
    int octave = index >= 0 ? index / 7 : -((6 - index) / 7);
    return scale[((index % 7) + 7) % 7] + 12 * octave;
}

// Notes are MIDI numbers; the instruments play middle C (60) on C-4.
void Put(Xm::Pattern& p, int row, int channel, int midi, int instrument, int volume)
{
    Xm::Cell& cell = p.At(row, channel);
    cell.mNote = uint8_t(std::clamp(midi - 60 + Xm::NoteNumber(4, 0), 1, 96));
    cell.mInstrument = uint8_t(instrument);
    cell.mVolume = Xm::SetVolume(std::clamp(volume, 0, 64));
}

// A melody over the four chords, one note per step of 4 rows at most,
// landing on chord tones at the start of every chord.
std::vector<std::pair<int, int>> Melody(const SongDef& song, uint32_t seed)
{
    Rng rng(seed);
    std::vector<std::pair<int, int>> notes; // row, scale index
    int position = 7;
    for (int bar = 0; bar < kBars; ++bar) {
        std::vector<int> chord = ChordTones(song.mChords[size_t(bar % 4)], song.mMinor);
        for (int step = 0; step < 4; ++step) {
            int row = bar * 16 + step * 4;
            if (step > 0 && rng.Int(4) == 0)
                continue; // a rest now and then
            if (step == 0) {
                // The chord tone nearest to where the tune is.
                int best = position, bestDistance = 99;
                for (int i = position - 3; i <= position + 3; ++i) {
                    int pitch = ((ScaleNote(i, song.mMinor) % 12) + 12) % 12;
                    for (int tone : chord)
                        if (pitch == tone % 12 && std::abs(i - position) < bestDistance) {
                            best = i;
                            bestDistance = std::abs(i - position);
                        }
                }
                position = best;
            } else {
                int move = rng.Int(5) - 2;
                position = std::clamp(position + (move == 0 ? 1 : move), 3, 12);
            }
            notes.push_back({row, position});
        }
    }
    return notes;
}

// Pattern of one intensity: each adds a layer to the calmer ones.
Xm::Pattern Intensity(const SongDef& song, int level, const std::vector<std::pair<int, int>>& tune,
                      const std::vector<std::pair<int, int>>& counter)
{
    Xm::Pattern p(kRows, kChannels);
    int tonic = 48 + song.mKey;
    for (int bar = 0; bar < kBars; ++bar) {
        std::vector<int> chord = ChordTones(song.mChords[size_t(bar % 4)], song.mMinor);
        int root = tonic + chord[0];
        int r0 = bar * 16;
        // Bass: half notes, then quarters and an octave jump when the music builds.
        for (int beat = 0; beat < 4; beat += (level >= 2 ? 1 : 2))
            Put(p, r0 + beat * 4, kBass, root - 12 + ((level >= 4 && beat % 2) ? 12 : 0), kBassInst, 60);
        // The extra channel: a held pad chord at first, a counter-melody at the top.
        if (level < 5)
            Put(p, r0, kExtra, root + chord[1] - chord[0] + 12, kPadInst, 32 + 3 * level);
        // Arpeggio of plucks.
        if (level >= 1) {
            int step = level >= 4 ? 2 : 4;
            for (int r = 0, k = 0; r < 16; r += step, ++k)
                Put(p, r0 + r, kArp, root + 12 + chord[size_t(k % 3)] - chord[0], kPluckInst, 40 + 4 * level);
        }
        // Drums.
        if (level >= 2) {
            for (int beat = 0; beat < 4; ++beat) {
                if (beat % 2 == 0 || level >= 4)
                    Put(p, r0 + beat * 4, kKick, 60, kKickInst, beat % 2 ? 48 : 64);
                if (beat % 2 == 1)
                    Put(p, r0 + beat * 4, kSnare, 60, kSnareInst, 56);
            }
        }
        if (level >= 1) {
            for (int r = 2; r < 16; r += 4)
                if (p.At(r0 + r, kSnare).mNote == Xm::kNoNote)
                    Put(p, r0 + r, kSnare, 60, kHatInst, 26 + 4 * level);
        }
    }
    if (level >= 3) {
        for (auto [row, index] : tune)
            Put(p, row, kLead, tonic + 12 + ScaleNote(index, song.mMinor), kLeadInst, 50 + 2 * level);
    }
    if (level >= 5) {
        for (auto [row, index] : counter)
            Put(p, row + 2, kExtra, tonic + ScaleNote(index, song.mMinor), kPluckInst, 44);
    }
    // A fill on the last beat of the busiest patterns.
    if (level >= 4) {
        for (int r = kRows - 4; r < kRows; ++r)
            Put(p, r, kSnare, 60, kSnareInst, 34 + 7 * (r - kRows + 4));
    }
    // Every intensity loops on itself until the game asks for another.
    Xm::Cell& last = p.At(kRows - 1, kKick);
    last.mEffect = Xm::kPositionJump;
    last.mParam = uint8_t(level);
    return p;
}

const std::vector<SongDef>& Songs()
{
    static const std::vector<SongDef> songs = {
        {"01_dawnpath", 112, 0, false, {0, 5, 3, 4}, true, 501},
        {"02_tidepool", 120, 7, false, {0, 3, 4, 0}, false, 502},
        {"03_bramblewood", 104, 9, true, {0, 5, 2, 6}, true, 503},
        {"04_lanterns", 126, 2, false, {0, 4, 5, 3}, false, 504},
        {"05_harbour", 116, 5, false, {0, 3, 5, 4}, true, 505},
        {"06_clocktower", 132, 4, true, {0, 3, 6, 4}, false, 506},
        {"07_mossgarden", 100, 3, false, {0, 2, 3, 4}, true, 507},
        {"08_stargazer", 110, 11, true, {0, 5, 3, 6}, true, 508},
        {"09_stormcliff", 140, 2, true, {0, 6, 5, 4}, false, 509},
        {"10_moonrise", 108, 10, false, {0, 5, 1, 4}, true, 510},
    };
    return songs;
}

Xm::Module MakeSong(const SongDef& song)
{
    Xm::Module module;
    module.mName = std::string(song.mFile + 3);
    module.mChannels = kChannels;
    module.mSpeed = 6;
    module.mBpm = song.mBpm;
    module.mRestart = 0;
    module.mInstruments = Instruments(song);
    std::vector<std::pair<int, int>> tune = Melody(song, song.mSeed);
    std::vector<std::pair<int, int>> counter = Melody(song, song.mSeed * 7 + 3);
    for (int level = 0; level < kIntensities; ++level) {
        module.mPatterns.push_back(Intensity(song, level, tune, counter));
        module.mOrders.push_back(uint8_t(level));
    }
    return module;
}

} // namespace

void MakeLevelSongs(Output& output)
{
    for (const SongDef& song : Songs()) {
        std::vector<uint8_t> bytes = Xm::Write(MakeSong(song));
        output.WriteFile(std::string("music/") + song.mFile + ".xm", std::string(bytes.begin(), bytes.end()));
    }
}

} // namespace Content
