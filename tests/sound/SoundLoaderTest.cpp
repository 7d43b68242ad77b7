/*
 * Table-driven tests of the WAV, AU and Ogg loaders and of mu-law decoding. RunCases writes each
 * LoadCase to a temporary file and loads it with a mixer format at the case's target rate and two
 * channels. It then checks that the load opened and closed files evenly, that a failure leaves the
 * buffer unnamed and empty, and that a success yields float samples at the target rate with the
 * file's own channel count. Expected samples are source values divided by full scale and resampled
 * to the target rate.
 */
#include "framework/sound/SoundLoaders.h"

#include "SoundFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace SoundTest;
using Quib::SoundBuffer;
using Quib::SoundFormat;
using Loader = std::function<bool(SoundBuffer&, const std::string&, const SoundFormat&)>;

std::vector<float> Samples(const SoundBuffer& buffer)
{
    // The size is in bytes; dividing gives whole floats, and the copy is skipped when there are
    // none, so mData is not dereferenced.
    std::vector<float> out(buffer.GetInterleavedDataSize() / sizeof(float));
    if (!out.empty())
        std::memcpy(out.data(), buffer.mData->data(), out.size() * sizeof(float));
    return out;
}

struct LoadCase {
    const char* name;
    Bytes file;
    bool ok;
    // The channel count the loaded buffer must keep; the mixer format always asks for 2, whatever
    // the file holds.
    uint32_t channels = 0;
    std::vector<float> samples = {}; // at the target rate
    int targetRate = 22050;
    bool anySamples = false; // samples not checked
};

// Loads each case from a file; a failed load leaves the buffer empty, and
// every load closes its file.
void RunCases(const Loader& load, const std::vector<LoadCase>& cases)
{
    TestSupport::TempDir dir;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".snd");
        WriteFile(path, c.file);
        SoundBuffer buffer;
        const int filesBefore = OpenFileCount();
        // Counts are taken after WriteFile has closed its stream, so only the loader's own
        // descriptors can move them.
        const bool ok = load(buffer, path, SoundFormat::MixerFormat(c.targetRate, 2));
        EXPECT_EQ(OpenFileCount(), filesBefore);
        // An ASSERT returns from RunCases, so a wrong result here ends the remaining cases.
        ASSERT_EQ(ok, c.ok);
        if (!ok) {
            EXPECT_FALSE(buffer.mData.has_value());
            EXPECT_EQ(buffer.mName, "");
            continue;
        }
        EXPECT_EQ(buffer.mName, path);
        EXPECT_EQ(buffer.mFormat.mChannelsPerFrame, c.channels);
        EXPECT_EQ(buffer.mFormat.mSampleRate, c.targetRate);
        EXPECT_EQ(buffer.mFormat.mFormatFlags & SoundFormat::kFloat, SoundFormat::kFloat);
        if (!c.anySamples) {
            EXPECT_EQ(Samples(buffer), c.samples);
        }
    }
}

TEST(SoundLoaderTest, WavFiles)
{
    // Full scale is 32768: 8192, -8192, 16384 and -32768 become 0.25, -0.25, 0.5 and -1.0.
    const Bytes pcm = Pcm16({8192, -8192, 16384, -32768});
    const float a = 0.25f, b = 0.5f;
    Bytes shortFmt = Fmt(1, 1, 22050, 16);
    // Cutting the chunk to 14 bytes drops the bits-per-sample field.
    shortFmt.resize(14);
    // Worked values: 8-bit data is unsigned around 128, so 0, 128, 255 and 64 give -1, 0, 127/128
    // and -0.5; 24-bit 00 00 40 is 0x400000 of 0x800000, i.e. 0.5, and 00 00 C0 its negative;
    // three stereo samples hold one whole frame; an fmt chunk after data is ignored, so that sound
    // decodes as 22050 Hz mono 16-bit; the three-byte LIST chunk tests the skipped pad byte.
    std::vector<LoadCase> cases = {
        {"stereo", Wav({{"fmt ", Fmt(1, 2, 22050, 16)}, {"data", pcm}}), true, 2, {a, -a, b, -1.0f}},
        {"data before fmt is 22050 Hz mono 16-bit",
         Wav({{"data", pcm}, {"fmt ", Fmt(1, 2, 8000, 8)}}), true, 1, {a, -a, b, -1.0f}},
        {"odd LIST chunk between fmt and data",
         Wav({{"fmt ", Fmt(1, 1, 22050, 16)}, {"LIST", {'a', 'b', 'c'}}, {"data", pcm}}), true, 1, {a, -a, b, -1.0f}},
        {"8-bit unsigned", Wav({{"fmt ", Fmt(1, 1, 22050, 8)}, {"data", {0, 128, 255, 64}}}), true, 1,
         {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"24-bit", Wav({{"fmt ", Fmt(1, 1, 22050, 24)}, {"data", {0, 0, 0x40, 0, 0, 0xC0}}}), true, 1, {b, -b}},
        {"partial last frame dropped", Wav({{"fmt ", Fmt(1, 2, 22050, 16)}, {"data", Pcm16({8192, -8192, 1})}}),
         true, 2, {a, -a}},
        {"empty data", Wav({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", {}}}), true, 1, {}},
        {"float format", Wav({{"fmt ", Fmt(3, 1, 22050, 32)}, {"data", pcm}}), false},
        {"extensible format", Wav({{"fmt ", Fmt(0xFFFE, 1, 22050, 16)}, {"data", pcm}}), false},
        {"data cut short", Wav({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", pcm, 1000}}), false},
        {"chunk past the end", Wav({{"fmt ", Fmt(1, 1, 22050, 16)}, {"junk", {1, 2}, 0x7FFFFFF0}, {"data", pcm}}),
         false},
        {"no data chunk", Wav({{"fmt ", Fmt(1, 1, 22050, 16)}}), false},
        {"fmt chunk too short", Wav({{"fmt ", shortFmt}, {"data", pcm}}), false},
        {"no channels", Wav({{"fmt ", Fmt(1, 0, 22050, 16)}, {"data", pcm}}), false},
        {"no sample rate", Wav({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", pcm}}), false},
        {"no bits", Wav({{"fmt ", Fmt(1, 1, 22050, 0)}, {"data", pcm}}), false},
        {"twelve bits", Wav({{"fmt ", Fmt(1, 1, 22050, 12)}, {"data", pcm}}), false},
        {"six channels", Wav({{"fmt ", Fmt(1, 6, 22050, 16)}, {"data", Pcm16(std::vector<int16_t>(12, 1))}}), false},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"empty file", Bytes{}, false},
    };
    RunCases(Quib::LoadWAVSound, cases);
}

TEST(SoundLoaderTest, ConversionInterpolatesToTheMixerRate)
{
    // Mono at 22050 Hz; the cases below load it at 44100 and at 22050.
    const Bytes mono = Wav16(1, 22050, {0, 16384, -16384});
    const Bytes stereo = Wav16(2, 44100, {0, 1000, 8192, 1000, 16384, 1000, -8192, 1000, -16384, 1000});
    // Doubling the rate puts linear midpoints between source frames: 0, 0.5 and -0.5 become 0,
    // 0.25, 0.5, 0, -0.5 and a final -0.5 that holds the last frame. Halving keeps frames 0, 2 and
    // 4, giving left values 0, 0.5 and -0.5 beside a constant right channel.
    RunCases(Quib::LoadWAVSound,
             {
                 {"mono doubled", mono, true, 1, {0.0f, 0.25f, 0.5f, 0.0f, -0.5f, -0.5f}, 44100},
                 {"stereo halved", stereo, true, 2,
                  {0.0f, 1000 / 32768.0f, 0.5f, 1000 / 32768.0f, -0.5f, 1000 / 32768.0f}, 22050},
                 {"same rate", mono, true, 1, {0.0f, 0.5f, -0.5f}, 22050},
             });
}

TEST(SoundLoaderTest, MuLawTable)
{
    const struct {
        uint8_t byte;
        int16_t sample;
    } cases[] = {
        {0xFF, 0}, {0x7F, 0}, {0x80, 31616}, {0x00, -31616}, {0xF0, 120}, {0x70, -120},
        {0xE0, 368}, {0xA5, 6528}, {0x8F, 16256}, {0x25, -6528},
    };
    for (const auto& c : cases) {
        // The byte is traced as an integer so that a failure names it.
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Quib::DecodeMuLaw(c.byte), c.sample);
    }
}

TEST(SoundLoaderTest, AuFiles)
{
    const Bytes muLaw = {0xFF, 0x7F, 0x80, 0x00};
    // 31616 is what the table above expects for byte 0x80, and 0x00 gives its negative.
    const float m = 31616 / 32768.0f;
    // The header is 24 bytes, so offset 32 leaves an eight-byte annotation before the data.
    // Eight-bit linear AU data is signed: 0x80, 0x00, 0x7F and 0xC0 give -1, 0, 127/128 and -0.5.
    // Encoding 3, an all-ones size and a size one byte past the data are all rejected.
    std::vector<LoadCase> cases = {
        {"mu-law", Au(24, 4, 1, 22050, 1, muLaw), true, 1, {0.0f, 0.0f, m, -m}},
        {"mu-law stereo after an annotation", Au(32, 4, 1, 22050, 2, muLaw), true, 2, {0.0f, 0.0f, m, -m}},
        {"8-bit linear is signed", Au(24, 4, 2, 22050, 1, {0x80, 0x00, 0x7F, 0xC0}), true, 1,
         {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"16-bit linear", Au(24, 4, 3, 22050, 1, muLaw), false},
        {"size not given", Au(24, 0xFFFFFFFF, 1, 22050, 1, muLaw), false},
        {"size past the end", Au(24, 5, 1, 22050, 1, muLaw), false},
        {"offset inside the header", Au(24, 4, 1, 22050, 1, muLaw), false},
        {"offset past the end", Au(24, 0, 1, 22050, 1, {}), false},
        {"no channels", Au(24, 4, 1, 22050, 0, muLaw), false},
        {"no sample rate", Au(24, 4, 1, 0, 1, muLaw), false},
        {"not AU", Bytes{'.', 's', 'n', 'x', 0, 0, 0, 24}, false},
    };
    // Header words patched after the fact.
    cases[6].file[7] = 16;
    // Byte 7 is the low byte of the big-endian offset word: the line above sets offset 16, inside
    // the 24-byte header, and this one sets 200, past the end of a file that stops at 24 bytes.
    cases[7].file[7] = 200;
    RunCases(Quib::LoadAUSound, cases);
}

TEST(SoundLoaderTest, OggFiles)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("tone.ogg");
    WriteFile(path, OggTone(22050, 1, 1000));
    SoundBuffer buffer;
    // The tone is encoded at 22050 Hz but loaded for a 44100 Hz mixer.
    ASSERT_TRUE(Quib::LoadOGGSound(buffer, path, SoundFormat::MixerFormat(44100, 2)));
    EXPECT_EQ(buffer.mName, path);
    EXPECT_EQ(buffer.mFormat.mChannelsPerFrame, 1u);
    // 1000 frames at 22050 Hz resampled to 44100 Hz give 2000.
    EXPECT_EQ(buffer.GetFrameCount(), 2000u);
    float peak = 0.0f;
    for (float s : Samples(buffer))
        peak = std::max(peak, std::abs(s));
    // The tone was encoded at amplitude 0.5; lossy coding changes it, so only a lower bound is
    // checked.
    EXPECT_GT(peak, 0.3f);

    Bytes notVorbis = OggTone(22050, 1, 1000);
    // An Ogg page header is 27 fixed bytes plus one lacing byte per segment; the identification
    // packet fits in one segment, so it starts at 28, whose byte is the packet type, and 29 starts
    // the signature.
    notVorbis[28 + 1] = 'X'; // the first packet's "vorbis" signature
    // The stereo case sets anySamples, so only its format and channel count are checked.
    RunCases(Quib::LoadOGGSound, {
                                     {"stereo", OggTone(22050, 2, 500), true, 2, {}, 22050, true},
                                     {"not Vorbis", notVorbis, false},
                                     {"not Ogg", Bytes(100, 'x'), false},
                                 });
}

} // namespace
