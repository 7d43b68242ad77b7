/*
 * Loads WAV, Ogg Vorbis and AU files from the pak file system into a SoundBuffer. Each loader
 * reads the file's own integer PCM into the buffer and then calls Finish, which names the buffer
 * and converts it to the mixer's format. A failure that comes after the buffer has been formatted
 * or allocated goes through Fail or Finish, and these leave the buffer cleared. A failure before
 * that point returns false and does not touch the buffer.
 */
#include "framework/sound/SoundLoaders.h"

#include "pak/PakInterface.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace Quib {

namespace {

// Lets a unique_ptr close a pak file on every return path; a null pointer is never passed to it.
struct PakFileCloser {
    void operator()(PFILE* file) const { p_fclose(file); }
};
using PakFile = std::unique_ptr<PFILE, PakFileCloser>;

PakFile OpenForReading(const std::string& fileName)
{
    return PakFile(p_fopen(fileName.c_str(), "rb"));
}

// Size of an open file; its position is left at the start.
int64_t FileSize(PFILE* file)
{
    if (p_fseek(file, 0, SEEK_END) != 0)
        return -1;
    const int64_t size = p_ftell(file);
    // Returns -1 when either seek fails, so callers test for a negative size.
    return p_fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

bool ReadBytes(PFILE* file, void* buffer, size_t count)
{
    return p_fread(buffer, 1, count, file) == count;
}

uint16_t LittleEndian16(const uint8_t* p)
{
    // Bytes 44 AC read as 0xAC44.
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Names the buffer and converts it, or empties it again.
bool Finish(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat)
{
    // The name is set before conversion; if conversion fails, Clear forgets it again.
    buffer.mName = fileName;
    if (buffer.ConvertToFormat(mixerFormat))
        return true;
    buffer.Clear();
    return false;
}

bool Fail(SoundBuffer& buffer)
{
    buffer.Clear();
    return false;
}

} // namespace

bool LoadWAVSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat)
{
    PakFile file = OpenForReading(fileName);
    if (!file)
        return false;
    const int64_t fileSize = FileSize(file.get());
    uint8_t header[12];
    // The 12-byte RIFF header holds "RIFF", a size that is not used here, and "WAVE".
    if (fileSize < 0 || !ReadBytes(file.get(), header, sizeof(header)) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;

    // These values apply when a data chunk comes before any fmt chunk.
    uint32_t channels = 1;
    uint32_t sampleRate = 22050;
    uint32_t bits = 16;
    uint32_t dataSize = 0;
    // Walks the chunks in order until "data" is found and skips any chunk it does not know. When
    // the loop ends, the file is positioned at the first data byte.
    for (;;) {
        uint8_t chunk[8];
        if (!ReadBytes(file.get(), chunk, sizeof(chunk)))
            return false;
        const uint32_t size = LittleEndian32(chunk + 4);
        const int64_t bodyStart = p_ftell(file.get());
        const int64_t bodyLeft = fileSize - bodyStart;
        if (std::memcmp(chunk, "data", 4) == 0) {
            // The data must fit in what is left of the file, or the read below would come up
            // short.
            if (int64_t(size) > bodyLeft)
                return false;
            dataSize = size;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            // Format tag 1 (integer PCM) is required. The channel count is at offset 2, the rate
            // at 4 and the bits per sample at 14.
            if (size < sizeof(fmt) || !ReadBytes(file.get(), fmt, sizeof(fmt)) || LittleEndian16(fmt) != 1)
                return false;
            channels = LittleEndian16(fmt + 2);
            sampleRate = LittleEndian32(fmt + 4);
            bits = LittleEndian16(fmt + 14);
        }
        // Chunks of odd size are followed by a pad byte.
        const int64_t next = bodyStart + int64_t(size) + (size & 1);
        // For example, a body that starts at 20 with size 17 leads to the next chunk at 38.
        if (next > fileSize || p_fseek(file.get(), int32_t(next), SEEK_SET) != 0)
            return false;
    }

    if (!SoundBuffer::IsSupported(sampleRate, channels, bits))
        return false;
    buffer.SetFormat(sampleRate, channels, bits);
    // Bytes past the last whole frame are not read.
    if (!buffer.AllocateWithByteCount(dataSize) ||
        !ReadBytes(file.get(), buffer.GetInterleavedDataPtr(), buffer.GetInterleavedDataSize()))
        return Fail(buffer);
    return Finish(buffer, fileName, mixerFormat);
}

namespace {

size_t OggRead(void* data, size_t size, size_t count, void* file)
{
    return p_fread(data, size, count, static_cast<PFILE*>(file));
}

int OggClose(void* file)
{
    return p_fclose(static_cast<PFILE*>(file));
}

long OggTell(void* file)
{
    return p_ftell(static_cast<PFILE*>(file));
}

} // namespace

bool LoadOGGSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat)
{
    PakFile file = OpenForReading(fileName);
    if (!file)
        return false;
    OggVorbis_File vorbis;
    // The callbacks are given in libvorbisfile's order: read, seek, close, tell.
    const ov_callbacks callbacks = {OggRead, p_fseek64_wrap, OggClose, OggTell};
    // A failed open leaves the file to us; a successful one hands it to ov_clear.
    if (ov_open_callbacks(file.get(), &vorbis, nullptr, 0, callbacks) < 0)
        return false;
    // From here on, ov_clear closes the file through OggClose, so the PakFile must no longer own
    // it.
    file.release();

    const vorbis_info* info = ov_info(&vorbis, -1);
    // A negative total reports an error, and the load then fails.
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    bool filled = false;
    // Data is always decoded to 16-bit samples, whatever the stream holds.
    if (info && frames >= 0 && info->channels > 0 && SoundBuffer::IsSupported(info->rate, uint32_t(info->channels), 16)) {
        buffer.SetFormat(double(info->rate), uint32_t(info->channels), 16);
        if (buffer.AllocateWithFrameCount(uint64_t(frames))) {
            char* data = reinterpret_cast<char*>(buffer.GetInterleavedDataPtr());
            const size_t total = buffer.GetInterleavedDataSize();
            size_t done = 0;
            int section = 0;
            while (done < total) {
                // ov_read takes an int length, so each request is capped at INT_MAX bytes.
                const size_t want = std::min(total - done, size_t(INT_MAX));
                // Arguments 0, 2 and 1 ask for little-endian, 16-bit, signed samples, which
                // matches SetFormat's signed 16-bit layout.
                const long got = ov_read(&vorbis, data + done, int(want), 0, 2, 1, &section);
                if (got <= 0)
                    break;
                done += size_t(got);
            }
            // A short stream (0 at the end) or a decode error (a negative value) leaves the buffer
            // unfilled.
            filled = done == total;
        }
    }
    // The decoder is released before the buffer is either cleared or converted.
    ov_clear(&vorbis);
    if (!filled)
        return Fail(buffer);
    return Finish(buffer, fileName, mixerFormat);
}

int16_t DecodeMuLaw(uint8_t byte)
{
    const int sign = byte >= 0x80 ? 1 : -1;
    // Both signs fold into 128..255. The high bit of the byte picks the sign, and the range of u
    // picks the segment.
    const int u = byte | 0x80;
    int magnitude;
    if (u >= 240)
        magnitude = (255 - u) * 2;
    else if (u >= 224)
        magnitude = (239 - u) * 4 + 32;
    else if (u >= 208)
        magnitude = (223 - u) * 8 + 96;
    else if (u >= 192)
        magnitude = (207 - u) * 16 + 224;
    else if (u >= 176)
        magnitude = (191 - u) * 32 + 480;
    else if (u >= 160)
        magnitude = (175 - u) * 64 + 992;
    else if (u >= 144)
        magnitude = (159 - u) * 128 + 2016;
    else
        magnitude = (143 - u) * 256 + 4064;
    // For example, byte 0x80 gives sign +1 and magnitude 15*256 + 4064 = 7904, which becomes
    // 31616. Byte 0xFF gives 0.
    return int16_t(sign * magnitude * 4);
}

bool LoadAUSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat)
{
    constexpr uint32_t kHeaderBytes = 24;
    constexpr uint32_t kMuLaw = 1;
    constexpr uint32_t kLinear8 = 2;
    PakFile file = OpenForReading(fileName);
    if (!file)
        return false;
    const int64_t fileSize = FileSize(file.get());
    uint8_t header[kHeaderBytes];
    if (fileSize < 0 || !ReadBytes(file.get(), header, sizeof(header)) || std::memcmp(header, ".snd", 4) != 0)
        return false;
    // The header fields are big-endian: data offset, data size, encoding, rate and channel count.
    const uint32_t offset = BigEndian32(header + 4);
    const uint32_t size = BigEndian32(header + 8);
    const uint32_t encoding = BigEndian32(header + 12);
    const uint32_t sampleRate = BigEndian32(header + 16);
    const uint32_t channels = BigEndian32(header + 20);
    const uint32_t bits = encoding == kMuLaw ? 16 : 8;
    // A size of 0xFFFFFFFF is refused. The data must start after the header and end within the
    // file.
    if ((encoding != kMuLaw && encoding != kLinear8) || size == 0xFFFFFFFFu || offset < kHeaderBytes ||
        int64_t(offset) + size > fileSize || !SoundBuffer::IsSupported(sampleRate, channels, bits) ||
        p_fseek(file.get(), int32_t(offset), SEEK_SET) != 0)
        return false;

    // The raw bytes are read into a temporary vector because mu-law samples double in size when
    // decoded.
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!ReadBytes(file.get(), bytes.data(), size))
        return false;

    buffer.SetFormat(sampleRate, channels, bits);
    // Mu-law doubles the byte count, so 1000 file bytes become 2000 buffer bytes. Whole-frame
    // rounding can drop a trailing byte, so samples never exceeds size.
    if (!buffer.AllocateWithByteCount(uint64_t(bits) * size / 8))
        return Fail(buffer);
    uint8_t* out = buffer.GetInterleavedDataPtr();
    const size_t samples = buffer.GetInterleavedDataSize() / (bits / 8);
    for (size_t i = 0; i < samples; ++i) {
        if (encoding == kMuLaw) {
            const uint16_t sample = uint16_t(DecodeMuLaw(bytes[i]));
            // The low byte is written first, as the buffer's 16-bit samples are little-endian.
            out[2 * i] = uint8_t(sample & 0xFF);
            out[2 * i + 1] = uint8_t(sample >> 8);
        } else {
            // The file's 8-bit samples are signed; the buffer's are unsigned.
            out[i] = uint8_t(bytes[i] ^ 0x80);
        }
    }
    return Finish(buffer, fileName, mixerFormat);
}

} // namespace Quib
