/*
 * Turns a Module built in memory into the bytes of an .xm file. Write checks the module's counts
 * and cells, then appends the header, a fixed-size order table, each pattern and each instrument
 * to one ByteSink in that order, and returns its bytes. ByteSink writes little-endian integers and
 * fixed-width text. Each pattern is packed cell by cell into a separate sink first so its packed
 * length can precede it, and each instrument is checked as it is written and carries one 16-bit
 * sample stored as differences. Pattern keeps its cells in one row-major vector, and SetRateAtC4
 * tunes a sample through its relative note and finetune.
 */
#include "XmWriter.h"

#include <cmath>
#include <stdexcept>

namespace Xm {

namespace {

// The Header, Pattern, Instrument and Sample sizes are the values written into those size fields;
// the Max limits bound what CheckModule, CheckEnvelope and the Pattern constructor accept.
constexpr int kMaxChannels = 32;
constexpr int kMaxRows = 256;
constexpr size_t kMaxOrders = 256;
constexpr size_t kMaxPatterns = 256;
constexpr size_t kMaxInstruments = 128;
constexpr size_t kMaxEnvelopePoints = 12;
constexpr uint32_t kHeaderSize = 276;
constexpr uint32_t kPatternHeaderSize = 9;
constexpr uint32_t kInstrumentHeaderSize = 263;
constexpr uint32_t kSampleHeaderSize = 40;
constexpr uint8_t kLastEffect = 35;

void Require(bool condition, const std::string& fault)
{
    if (!condition)
        throw std::invalid_argument(fault);
}

class ByteSink {
public:
    // Integers go out low byte first: U16(0x0104) appends 0x04 then 0x01, and U32 is two such
    // halves, low half first.
    void U8(uint8_t value) { mBytes.push_back(value); }
    void U16(uint16_t value)
    {
        U8(uint8_t(value));
        U8(uint8_t(value >> 8));
    }
    void U32(uint32_t value)
    {
        U16(uint16_t(value));
        U16(uint16_t(value >> 16));
    }
    void Zeros(size_t count) { mBytes.insert(mBytes.end(), count, 0); }
    // Longer text is cut; shorter is padded with zero bytes.
    void Text(const std::string& text, size_t width)
    {
        size_t used = std::min(text.size(), width);
        mBytes.insert(mBytes.end(), text.begin(), text.begin() + used);
        Zeros(width - used);
    }
    void Append(const std::vector<uint8_t>& bytes) { mBytes.insert(mBytes.end(), bytes.begin(), bytes.end()); }
    std::vector<uint8_t> Take() { return std::move(mBytes); }

private:
    std::vector<uint8_t> mBytes;
};

// Instrument 0 is allowed and otherwise counts from 1 up to the instrument count; volume bytes 1
// to 0x0F are rejected, while 0 leaves the volume column empty.
void CheckCell(const Cell& cell, size_t instruments)
{
    Require(cell.mNote <= kKeyOff, "note out of range");
    Require(cell.mInstrument <= instruments, "cell names no instrument");
    Require(cell.mEffect <= kLastEffect, "effect out of range");
    Require(cell.mVolume == 0 || cell.mVolume >= 0x10, "volume column byte out of range");
}

void CheckModule(const Module& module)
{
    // Restart must index an existing order and every order an existing pattern, so a one-pattern
    // module needs orders of 0 and a restart of 0.
    Require(module.mChannels >= 1 && module.mChannels <= kMaxChannels, "channel count out of range");
    Require(module.mSpeed >= 1 && module.mSpeed <= 31, "speed out of range");
    Require(module.mBpm >= 32 && module.mBpm <= 255, "tempo out of range");
    Require(!module.mOrders.empty() && module.mOrders.size() <= kMaxOrders, "order count out of range");
    Require(!module.mPatterns.empty() && module.mPatterns.size() <= kMaxPatterns, "pattern count out of range");
    Require(module.mInstruments.size() <= kMaxInstruments, "too many instruments");
    Require(module.mRestart >= 0 && size_t(module.mRestart) < module.mOrders.size(), "restart position out of range");
    for (uint8_t order : module.mOrders)
        Require(order < module.mPatterns.size(), "order names no pattern");
    // Every pattern must have exactly the module's channel count, since each packed row holds one
    // cell for each channel.
    for (const Pattern& pattern : module.mPatterns) {
        Require(pattern.Channels() == module.mChannels, "pattern channel count differs from the module's");
        for (int row = 0; row < pattern.Rows(); ++row)
            for (int channel = 0; channel < pattern.Channels(); ++channel)
                CheckCell(pattern.At(row, channel), module.mInstruments.size());
    }
}

void CheckSample(const Sample& sample)
{
    Require(sample.mVolume <= 64, "sample volume out of range");
    // The limit keeps the byte length, twice the sample count, within a signed 32-bit value; loop
    // start plus length is summed in 64 bits so large uint32_t values cannot wrap past the check.
    Require(sample.mData.size() <= 0x7FFFFFFF / 2, "sample too long");
    if (sample.mLoop != Loop::None) {
        Require(sample.mLoopLength > 0, "empty sample loop");
        Require(uint64_t(sample.mLoopStart) + sample.mLoopLength <= sample.mData.size(), "sample loop outside the sample");
    }
}

void CheckEnvelope(const Envelope& envelope)
{
    const auto& points = envelope.mPoints;
    Require(points.size() <= kMaxEnvelopePoints, "too many envelope points");
    for (size_t i = 0; i < points.size(); ++i) {
        Require(points[i].mValue <= 64, "envelope value out of range");
        // Ticks must rise strictly, so two points on one tick fail.
        Require(i == 0 || points[i].mTick > points[i - 1].mTick, "envelope ticks must rise");
    }
    auto inRange = [&](int index) { return index >= -1 && index < int(points.size()); };
    Require(inRange(envelope.mSustain) && inRange(envelope.mLoopStart) && inRange(envelope.mLoopEnd),
            "envelope point index out of range");
    // Loop start and end are either both -1 or both set with the start not after the end; a loop
    // on a single point (start equal to end) passes.
    Require((envelope.mLoopStart < 0) == (envelope.mLoopEnd < 0) && envelope.mLoopStart <= envelope.mLoopEnd,
            "envelope loop needs a start and an end in order");
}

// A cell packs into a byte of present fields followed by those fields; an
// empty cell is that byte alone.
void WriteCell(ByteSink* out, const Cell& cell)
{
    // Fields are tested in the order note, instrument, volume, effect, parameter, giving bits 0 to
    // 4. Note 49 with effect 0x0F and parameter 6 gives the mask 0x80|0x01|0x08|0x10 = 0x99
    // followed by 49, 0x0F and 6; a zero field is left out and reads back as zero.
    uint8_t fields[] = {cell.mNote, cell.mInstrument, cell.mVolume, cell.mEffect, cell.mParam};
    uint8_t mask = 0x80;
    for (int i = 0; i < 5; ++i)
        if (fields[i] != 0)
            mask |= uint8_t(1 << i);
    out->U8(mask);
    for (int i = 0; i < 5; ++i)
        if (fields[i] != 0)
            out->U8(fields[i]);
}

void WritePattern(ByteSink* out, const Pattern& pattern)
{
    // Cells go into their own sink first so the packed length is known before the header that
    // states it; they are written row by row, every channel of a row in turn.
    ByteSink data;
    for (int row = 0; row < pattern.Rows(); ++row)
        for (int channel = 0; channel < pattern.Channels(); ++channel)
            WriteCell(&data, pattern.At(row, channel));
    std::vector<uint8_t> packed = data.Take();
    out->U32(kPatternHeaderSize);
    out->U8(0); // packing type
    out->U16(uint16_t(pattern.Rows()));
    out->U16(uint16_t(packed.size()));
    out->Append(packed);
}

void WriteEnvelope(ByteSink* out, const Envelope& envelope)
{
    // Always writes all 12 points, 48 bytes, with unused ones zero, so the instrument header keeps
    // its fixed size whatever the point count.
    for (size_t i = 0; i < kMaxEnvelopePoints; ++i) {
        bool used = i < envelope.mPoints.size();
        out->U16(used ? envelope.mPoints[i].mTick : 0);
        out->U16(used ? envelope.mPoints[i].mValue : 0);
    }
}

uint8_t EnvelopeType(const Envelope& envelope)
{
    if (envelope.mPoints.empty())
        return 0;
    // Bit 1 turns the envelope on, 2 adds the sustain and 4 the loop: points with a sustain and no
    // loop give 3, and no points give 0, which leaves the envelope off.
    return uint8_t(1 | (envelope.mSustain >= 0 ? 2 : 0) | (envelope.mLoopStart >= 0 ? 4 : 0));
}

// The byte has no -1, so an unused index is written as 0; EnvelopeType's bits tell whether it is
// used.
uint8_t PointIndex(int index) { return uint8_t(index < 0 ? 0 : index); }

void WriteInstrument(ByteSink* out, const Instrument& instrument)
{
    const Sample& sample = instrument.mSample;
    const Envelope& volume = instrument.mVolumeEnvelope;
    // The sample and envelope are checked here rather than in CheckModule, so a bad instrument
    // still throws before Write returns and the caller gets no partial bytes.
    CheckSample(sample);
    CheckEnvelope(volume);
    Require(instrument.mFadeout <= 0xFFF, "fadeout out of range");

    out->U32(kInstrumentHeaderSize);
    out->Text(instrument.mName, 22);
    out->U8(0); // type
    out->U16(1); // samples
    out->U32(kSampleHeaderSize);
    out->Zeros(96); // every note plays sample 0
    WriteEnvelope(out, volume);
    WriteEnvelope(out, Envelope{}); // panning
    out->U8(uint8_t(volume.mPoints.size()));
    out->U8(0);
    out->U8(PointIndex(volume.mSustain));
    out->U8(PointIndex(volume.mLoopStart));
    out->U8(PointIndex(volume.mLoopEnd));
    out->Zeros(3); // panning sustain and loop
    out->U8(EnvelopeType(volume));
    out->U8(0);
    out->Zeros(4); // vibrato type, sweep, depth, rate
    out->U16(instrument.mFadeout);
    out->Zeros(22); // reserved

    // Lengths and loop points go out in bytes, twice the sample counts: a loop starting at sample
    // 100 for 50 samples is written as 200 and 100. Without a loop both are 0 whatever the fields
    // hold.
    out->U32(uint32_t(sample.mData.size() * 2));
    out->U32(sample.mLoop == Loop::None ? 0 : sample.mLoopStart * 2);
    out->U32(sample.mLoop == Loop::None ? 0 : sample.mLoopLength * 2);
    out->U8(sample.mVolume);
    out->U8(uint8_t(sample.mFinetune));
    out->U8(uint8_t(uint8_t(sample.mLoop) | 0x10)); // 0x10: 16-bit
    out->U8(sample.mPanning);
    out->U8(uint8_t(sample.mRelativeNote));
    out->U8(0);
    out->Text(sample.mName, 22);

    // Sample data is stored as differences from the previous sample.
    uint16_t previous = 0;
    // Differences wrap in 16 bits: samples 100 then 90 are stored as 100 and 0xFFF6 (-10), and
    // adding them up with the same wrap restores the values.
    for (int16_t value : sample.mData) {
        out->U16(uint16_t(uint16_t(value) - previous));
        previous = uint16_t(value);
    }
}

} // namespace

Pattern::Pattern(int rows, int channels) : mRows(rows), mChannels(channels)
{
    Require(rows >= 1 && rows <= kMaxRows, "row count out of range");
    Require(channels >= 1 && channels <= kMaxChannels, "channel count out of range");
    mCells.resize(size_t(rows) * size_t(channels));
}

Cell& Pattern::At(int row, int channel)
{
    // The non-const At reuses the const one so both share the bounds check; the cast only removes
    // the const added on the same line to an object that is not const.
    return const_cast<Cell&>(static_cast<const Pattern&>(*this).At(row, channel));
}

const Cell& Pattern::At(int row, int channel) const
{
    if (row < 0 || row >= mRows || channel < 0 || channel >= mChannels)
        throw std::out_of_range("cell outside the pattern");
    // Row-major: in a 4-channel pattern, row 2 channel 3 is cell 2*4+3 = 11.
    return mCells[size_t(row) * size_t(mChannels) + size_t(channel)];
}

void SetRateAtC4(Sample* sample, double rate)
{
    // Unshifted, C-4 plays a sample at 8363 samples a second.
    Require(rate > 0, "sample rate must be positive");
    // steps counts 1/128 semitones from 8363 samples a second: for 44100, 1536*log2(44100/8363) is
    // about 3684.4, which rounds to 3684.
    long steps = std::lround(12.0 * 128.0 * std::log2(rate / 8363.0));
    // semitones is steps divided by 128 rounded down, so the finetune left over is always 0..127:
    // 3684 gives 28 and 100, and -1634 (4000 a second) gives -13 and 30 rather than -12 and -98.
    long semitones = steps >= 0 ? steps / 128 : -((-steps + 127) / 128);
    Require(semitones >= -96 && semitones <= 95, "sample rate out of range");
    sample->mRelativeNote = int8_t(semitones);
    sample->mFinetune = int8_t(steps - semitones * 128);
}

std::vector<uint8_t> Write(const Module& module)
{
    // Every module-level check runs before any byte is written; instruments are checked later, as
    // each is written.
    CheckModule(module);
    ByteSink out;
    out.Text("Extended Module: ", 17);
    out.Text(module.mName, 20);
    out.U8(0x1A);
    out.Text("Bramblewick xmwriter", 20);
    out.U16(0x0104);
    out.U32(kHeaderSize);
    out.U16(uint16_t(module.mOrders.size()));
    out.U16(uint16_t(module.mRestart));
    out.U16(uint16_t(module.mChannels));
    out.U16(uint16_t(module.mPatterns.size()));
    out.U16(uint16_t(module.mInstruments.size()));
    out.U16(1); // linear frequency table
    out.U16(uint16_t(module.mSpeed));
    out.U16(uint16_t(module.mBpm));
    // The order table always takes 256 bytes, the orders first and zeros after.
    for (size_t i = 0; i < kMaxOrders; ++i)
        out.U8(i < module.mOrders.size() ? module.mOrders[i] : 0);
    // Patterns and then instruments follow in the order and number the header states.
    for (const Pattern& pattern : module.mPatterns)
        WritePattern(&out, pattern);
    for (const Instrument& instrument : module.mInstruments)
        WriteInstrument(&out, instrument);
    return out.Take();
}

} // namespace Xm
