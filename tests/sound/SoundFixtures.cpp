/*
 * Builds sound files in memory for the loader and manager tests. Wav frames a list of chunks that
 * Fmt, Pcm16 or hand-made bytes fill, Au writes a big-endian header before its data, and OggTone
 * drives libvorbis and libogg to encode a sine tone. WriteFile and ReadBack move those bytes to
 * and from disk, and OpenFileCount lets a test compare descriptor counts taken around a load. The
 * builders write the fields exactly as given, so a test can pass sizes or offsets that contradict
 * the data.
 */
#include "SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace SoundTest {

namespace {

void Put32LE(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void Put16LE(Bytes& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32BE(Bytes& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

void Append(Bytes& out, const unsigned char* data, long size)
{
    out.insert(out.end(), data, data + size);
}

} // namespace

Bytes Wav(const std::vector<Chunk>& chunks)
{
    Bytes body;
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.mId.begin(), chunk.mId.end());
        // A declared size replaces the real length so that a test can make the header disagree
        // with the body; the pad byte added below is never counted in it.
        Put32LE(body, chunk.mDeclaredSize.value_or(uint32_t(chunk.mBody.size())));
        Append(body, chunk.mBody);
        // RIFF chunks start on even offsets, so an odd body, such as a three-byte LIST chunk, is
        // followed by one zero byte.
        if (chunk.mBody.size() % 2 != 0)
            body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts the "WAVE" tag plus all chunks. Example: a 16-byte fmt chunk and 8 data
    // bytes give a body of 8+16+8+8 = 40, a size of 44 and a 52-byte file.
    Put32LE(out, uint32_t(body.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    Append(out, body);
    return out;
}

Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes out;
    Put16LE(out, tag);
    Put16LE(out, channels);
    Put32LE(out, rate);
    // Byte rate and block align are derived from the other fields: 22050 Hz stereo 16-bit gives
    // 88200 bytes per second and 4 bytes per frame.
    Put32LE(out, rate * channels * bits / 8);
    Put16LE(out, uint16_t(channels * bits / 8));
    Put16LE(out, bits);
    return out;
}

Bytes Pcm16(const std::vector<int16_t>& samples)
{
    Bytes out;
    for (int16_t s : samples)
        Put16LE(out, uint16_t(s));
    return out;
}

Bytes Wav16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    return Wav({{"fmt ", Fmt(1, channels, rate, 16)}, {"data", Pcm16(samples)}});
}

Bytes Au(uint32_t offset, uint32_t size, uint32_t encoding, uint32_t rate, uint32_t channels, const Bytes& data)
{
    Bytes out = {'.', 's', 'n', 'd'};
    // The magic and five words make a 24-byte header; size is written as given, whether or not it
    // matches data.
    for (uint32_t word : {offset, size, encoding, rate, channels})
        Put32BE(out, word);
    // An offset above 24 leaves zero padding between header and data; an offset below 24 pads
    // nothing and the whole header is still written, so the offset field then points inside it.
    while (out.size() < offset)
        out.push_back(0);
    Append(out, data);
    return out;
}

Bytes OggTone(int rate, int channels, int frames)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
        throw std::runtime_error("vorbis encoder set-up failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    Bytes out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here puts the three header packets on pages of their own before any audio, as
    // Vorbis streams require.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page.header, page.header_len);
        Append(out, page.body, page.body_len);
    }

    float** input = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            input[c][i] = 0.5f * std::sin(float(i) * 0.05f * float(c + 1));
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of input, so the blockout loop below drains the last
    // blocks and the stream ends.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            // pageout returns only full pages; the flush after the loop emits whatever remains.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                Append(out, page.header, page.header_len);
                Append(out, page.body, page.body_len);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page.header, page.header_len);
        Append(out, page.body, page.body_len);
    }

    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream state is checked after the write, so a failed open and a short write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator reads raw bytes and skips no whitespace.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int OpenFileCount()
{
    int count = 0;
    // Counts the entries of Linux's /proc/self/fd; the iterator's own directory descriptor is
    // among them while it runs, so a count is only meaningful against another count taken the same
    // way.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace SoundTest
