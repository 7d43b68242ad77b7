#pragma once
// Writes tracker modules in the extended module (.xm) format from songs built
// in code: patterns of rows of cells, instruments made of sampled waveforms,
// an order list, speed, tempo and a restart position. The bytes depend only
// on the module given, so the same song always gives the same file.
#include <cstdint>
#include <string>
#include <vector>

namespace Xm {

// Notes count semitones from C-0 = 1; C-4 (49) plays a sample at its own rate.
constexpr uint8_t kNoNote = 0;
constexpr uint8_t kKeyOff = 97;
constexpr uint8_t NoteNumber(int octave, int semitone) { return uint8_t(octave * 12 + semitone + 1); }
// The volume column's "set volume" command for a volume of 0..64.
constexpr uint8_t SetVolume(int volume) { return uint8_t(0x10 + volume); }

// Effect numbers of the effect column (the tracker's letters count on from 10 = A).
enum Effect : uint8_t {
    kArpeggio = 0x0,
    kPortaUp = 0x1,
    kPortaDown = 0x2,
    kTonePorta = 0x3,
    kVibrato = 0x4,
    kVolumeSlide = 0xA,
    kPositionJump = 0xB,
    kSetVolume = 0xC,
    kPatternBreak = 0xD,
    kExtended = 0xE,
    kSetSpeed = 0xF,
};

struct Cell {
    uint8_t mNote = kNoNote;
    uint8_t mInstrument = 0; // 1-based, 0 keeps the channel's instrument
    uint8_t mVolume = 0;     // volume column byte, 0 for none
    uint8_t mEffect = 0;
    uint8_t mParam = 0;
};

class Pattern {
public:
    Pattern(int rows, int channels);

    int Rows() const { return mRows; }
    int Channels() const { return mChannels; }
    Cell& At(int row, int channel);
    const Cell& At(int row, int channel) const;

private:
    int mRows;
    int mChannels;
    std::vector<Cell> mCells;
};

enum class Loop : uint8_t { None = 0, Forward = 1, PingPong = 2 };

// One 16-bit sampled waveform. Loop points count samples.
struct Sample {
    std::string mName;
    std::vector<int16_t> mData;
    Loop mLoop = Loop::None;
    uint32_t mLoopStart = 0;
    uint32_t mLoopLength = 0;
    uint8_t mVolume = 64; // 0..64
    uint8_t mPanning = 128;
    int8_t mFinetune = 0;     // 1/128 semitone
    int8_t mRelativeNote = 0; // semitones added to every note
};

// Tunes a sample recorded at rate (samples a second) so that C-4 plays it at that rate.
void SetRateAtC4(Sample* sample, double rate);

// A volume envelope of up to 12 points (tick, volume 0..64), ticks rising.
struct Envelope {
    struct Point {
        uint16_t mTick = 0;
        uint8_t mValue = 0;
    };
    std::vector<Point> mPoints;
    int mSustain = -1; // point held while the key is down, -1 for none
    int mLoopStart = -1;
    int mLoopEnd = -1;
};

// An instrument plays its one sample on every note.
struct Instrument {
    std::string mName;
    Sample mSample;
    Envelope mVolumeEnvelope; // no points: the sample plays at full volume
    uint16_t mFadeout = 0;    // volume lost per tick after key off, 0..4095
};

struct Module {
    std::string mName;
    int mChannels = 4; // 1..32
    int mSpeed = 6;    // ticks per row, 1..31
    int mBpm = 125;    // 32..255
    int mRestart = 0;  // order the song loops back to
    std::vector<uint8_t> mOrders;
    std::vector<Pattern> mPatterns;
    std::vector<Instrument> mInstruments;
};

// The module as .xm bytes. Throws std::invalid_argument naming the fault when
// the module cannot be written as given (a count or value out of range, an
// order naming no pattern, a cell naming no instrument, a loop outside its sample).
std::vector<uint8_t> Write(const Module& module);

} // namespace Xm
