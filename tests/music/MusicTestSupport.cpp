#include "MusicTestSupport.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace MusicTest {

// One cycle of period samples at amplitude 16000, looped over the whole data so it repeats without
// a seam. SetRateAtC4 tunes it so C4 plays it at rate: period 100 at 44100 gives 441 Hz.
Xm::Sample SineSample(int period, double rate)
{
    Xm::Sample sample;
    for (int i = 0; i < period; ++i)
        sample.mData.push_back(int16_t(std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * i / period))));
    sample.mLoop = Xm::Loop::Forward;
    sample.mLoopLength = uint32_t(period);
    Xm::SetRateAtC4(&sample, rate);
    return sample;
}

Xm::Module TestSong(int orders, int rows)
{
    Xm::Module song;
    song.mName = "test song";
    song.mChannels = 2;
    for (int order = 0; order < orders; ++order) {
        Xm::Pattern pattern(rows, song.mChannels);
        for (int row = 0; row < rows; ++row)
            pattern.At(row, 0) = {Xm::NoteNumber(4, (order + row) % 12), 1, Xm::SetVolume(48), 0, 0};
        song.mPatterns.push_back(pattern);
        // Order i plays pattern i.
        song.mOrders.push_back(uint8_t(order));
    }
    Xm::Instrument sine;
    sine.mName = "sine";
    sine.mSample = SineSample(100, 44100.0);
    song.mInstruments.push_back(sine);
    return song;
}

std::string Bytes(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string TestSongFile(int orders)
{
    return Bytes(Xm::Write(TestSong(orders)));
}

namespace {

// Writes the low bytes bytes of value, least significant first, and drops any higher ones: 0x1234
// with 2 gives 0x34 then 0x12.
void PutLE(std::string* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out->push_back(char(value >> (8 * i)));
}

} // namespace

std::string RampWav(int rate, int frames)
{
    std::string wav = "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus 2 data bytes per mono 16-bit
    // frame, so 1000 frames give 2036.
    PutLE(&wav, uint32_t(36 + 2 * frames), 4);
    wav += "WAVEfmt ";
    PutLE(&wav, 16, 4);
    PutLE(&wav, 1, 2); // PCM
    PutLE(&wav, 1, 2); // mono
    PutLE(&wav, uint32_t(rate), 4);
    // The byte rate is rate times the 2 bytes of one frame.
    PutLE(&wav, uint32_t(rate * 2), 4);
    PutLE(&wav, 2, 2);
    PutLE(&wav, 16, 2);
    wav += "data";
    PutLE(&wav, uint32_t(2 * frames), 4);
    for (int i = 0; i < frames; ++i)
        PutLE(&wav, uint32_t(i), 2);
    return wav;
}

std::string SineOgg(int rate, int channels, double seconds, double frequency)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    // Moves finished pages into out. With flush set, a partly filled page is forced out too;
    // otherwise only full pages leave.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
            out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
        }
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // The three header packets are flushed onto their own pages before any audio, as a Vorbis
    // stream needs its audio to begin on a fresh page.
    drain(true);

    int frames = int(seconds * rate);
    // The buffer holds one array per channel, and every channel gets the same sine at amplitude
    // 0.5.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the stream, so the blocks below include the last ones.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            drain(false);
        }
    }
    // Emits the final, partly filled page.
    drain(true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

namespace {

// Packs bits most significant first. mUsed counts the bits written so far, and a zero byte is
// appended whenever it reaches a byte boundary.
class BitWriter {
public:
    void Put(uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (mUsed % 8 == 0)
                mBytes.push_back(0);
            if (value >> i & 1)
                mBytes.back() = char(mBytes.back() | 0x80 >> (mUsed % 8));
            ++mUsed;
        }
    }
    // Pads with zero bytes, or cuts, to size and hands the bytes over. mUsed is not reset, so each
    // frame builds its own writer.
    std::string Take(size_t size)
    {
        mBytes.resize(size, 0);
        return std::move(mBytes);
    }

private:
    std::string mBytes;
    int mUsed = 0;
};

} // namespace

// Layer I carries 12 samples of each of 32 subbands a frame; a steady value
// in one subband decodes as a tone near that band's centre.
std::string ToneMpeg(int frames)
{
    constexpr int kToneBand = 2;
    constexpr int kFrameBytes = 384; // 384 kbit/s at 48000 a second
    std::string out;
    for (int f = 0; f < frames; ++f) {
        BitWriter bits;
        bits.Put(0xFFFF, 16); // sync, MPEG-1, layer I, no checksum
        bits.Put(0xC4, 8);    // 384 kbit/s, 48000 a second, no padding
        bits.Put(0xC0, 8);    // one channel
        for (int band = 0; band < 32; ++band)
            bits.Put(band == kToneBand ? 3 : 0, 4); // 4-bit samples in the tone band
        // Only the tone band gets a scale factor, since only bands with an allocation carry one.
        bits.Put(9, 6); // scale factor 2^-2
        // Twelve equal codes give the steady value.
        for (int s = 0; s < 12; ++s)
            bits.Put(0xF, 4);
        // The bits left over are padded with zeros up to the full frame size.
        out += bits.Take(kFrameBytes);
    }
    return out;
}

float Peak(const std::vector<float>& stereo)
{
    // Gives 0 for an empty vector.
    float peak = 0.0f;
    for (float value : stereo)
        peak = std::max(peak, std::fabs(value));
    return peak;
}

} // namespace MusicTest
