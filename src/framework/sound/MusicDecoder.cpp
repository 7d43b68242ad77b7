/*
 * Decodes music into interleaved stereo float frames: WAV is parsed by hand, Ogg Vorbis through
 * vorbisfile, MP3 through mpg123 and tracker modules through libopenmpt. All three file decoders
 * read their bytes through the pack layer, using a PakFile that the decoder owns and that is
 * handed to each library as its read and seek source. File decoders convert at most kScratchFrames
 * frames at a time from a scratch buffer sized when the decoder opens, then spread them to stereo
 * with ToStereo. StreamKindOf picks a file kind from the extension, and OpenStreamDecoder and
 * OpenModuleDecoder build the matching decoder, or return null when it cannot open.
 */
#include "framework/sound/MusicDecoder.h"

#include <libopenmpt/libopenmpt.hpp>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include "pak/PakInterface.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <ostream>
#include <vector>

namespace Quib {

namespace {

// Plays frames of channels samples as stereo: mono on both sides, extra channels dropped.
template <class Convert>
void ToStereo(float* out, int frames, int channels, Convert sampleAt)
{
    // sampleAt takes an interleaved sample index. For 6 channels, frame 2 reads samples 12 and 13,
    // and samples 14 to 17 are never asked for.
    for (int i = 0; i < frames; ++i) {
        float left = sampleAt(i * channels);
        out[2 * i] = left;
        out[2 * i + 1] = channels > 1 ? sampleAt(i * channels + 1) : left;
    }
}

// Builds a little-endian value from count bytes, starting at the last byte so that the first byte
// ends up lowest. For example, {0x34, 0x12} with count 2 gives 0x1234.
uint32_t ReadLE(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Songs are read through the pack layer like every other resource: from an
// added pack first, else from the data folder.
struct PakFileCloser {
    void operator()(PFILE* file) const { p_fclose(file); }
};
using PakFile = std::unique_ptr<PFILE, PakFileCloser>;

PakFile OpenForReading(const std::string& path)
{
    return PakFile(p_fopen(path.c_str(), "rb"));
}

// The pack layer seeks with 32-bit offsets; a farther one fails.
bool SeekTo(PFILE* file, int64_t offset, int origin)
{
    // The range check comes first, so the cast to int32_t never truncates an offset before p_fseek
    // sees it.
    return offset >= INT32_MIN && offset <= INT32_MAX && p_fseek(file, int32_t(offset), origin) == 0;
}

// Frames the file decoders convert at a time.
constexpr int kScratchFrames = 1024;

// PCM WAV (8, 16, 24 or 32-bit integers, or 32-bit floats, up to 8 channels)
// read a block at a time.
class WavDecoder : public StreamDecoder {
public:
    static constexpr int kMaxChannels = 8;

    // Returns null when the file is missing or its header is refused; the PakFile inside the
    // discarded decoder then closes the file.
    static std::unique_ptr<StreamDecoder> Open(const std::string& path)
    {
        PakFile file = OpenForReading(path);
        if (!file)
            return nullptr;
        auto decoder = std::unique_ptr<WavDecoder>(new WavDecoder(std::move(file)));
        if (!decoder->ReadHeader())
            return nullptr;
        return decoder;
    }

    // Each pass reads whole frames of mBlockAlign bytes, at most what is still asked for, what is
    // left in the data chunk and what the scratch buffer holds.
    int Read(float* out, int frames) override
    {
        int done = 0;
        int bytesPerSample = mBits / 8;
        while (done < frames && mFrame < mFrames) {
            size_t want = std::min<uint64_t>({uint64_t(frames - done), mFrames - mFrame, uint64_t(kScratchFrames)});
            size_t got = p_fread(mScratch.data(), size_t(mBlockAlign), want, mFile.get());
            ToStereo(out + 2 * done, int(got), mChannels,
                     [&](int sample) { return Convert(&mScratch[size_t(sample) * size_t(bytesPerSample)]); });
            done += int(got);
            mFrame += got;
            // A short read means the file ended early, so only the frames actually read are
            // counted and the loop stops instead of spinning.
            if (got < want)
                break;
        }
        return done;
    }

    bool Rewind() override { return SeekFrame(0); }
    int Rate() const override { return mRate; }
    // The byte count is taken as 16-bit samples in the file's channel count, whatever mBits is.
    // For example, a stereo file sought to 4000 bytes lands on frame 1000, and SeekFrame clamps
    // that to the data's length.
    bool SeekBytes(uint64_t bytes) override { return SeekFrame(bytes / (uint64_t(mChannels) * 2)); }

private:
    explicit WavDecoder(PakFile file) : mFile(std::move(file)) {}

    // Walks the RIFF chunks. A fmt chunk must come before the data chunk, and decoding starts at
    // the first data chunk found; running out of chunks without one fails.
    bool ReadHeader()
    {
        uint8_t riff[12];
        if (p_fread(riff, 1, 12, mFile.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
            return false;
        bool haveFormat = false;
        uint8_t chunk[8];
        while (p_fread(chunk, 1, 8, mFile.get()) == 8) {
            uint32_t size = ReadLE(chunk + 4, 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                if (!ReadFormat(size))
                    return false;
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                return haveFormat && StartData(size);
            } else if (!SeekTo(mFile.get(), int64_t(size) + (size & 1), SEEK_CUR)) {
                return false;
            }
        }
        return false;
    }

    // Reads at most 40 bytes of the chunk into a zeroed buffer and skips the rest, so the file is
    // left just past the chunk and its pad byte. Any field a short chunk leaves out reads as 0.
    bool ReadFormat(uint32_t size)
    {
        uint8_t format[40] = {};
        if (size < 16 || p_fread(format, 1, std::min<uint32_t>(size, 40), mFile.get()) != std::min<uint32_t>(size, 40))
            return false;
        if (size > 40 && !SeekTo(mFile.get(), int64_t(size) - 40, SEEK_CUR))
            return false;
        if (size & 1)
            p_fgetc(mFile.get());
        mTag = ReadLE(format, 2);
        // In the extensible layout the sub-format starts at byte 24 of the chunk, and its first
        // two bytes hold the same tag values as a plain chunk.
        if (mTag == 0xFFFE && size >= 26) // extensible: the real tag opens the sub-format
            mTag = ReadLE(format + 24, 2);
        mChannels = int(ReadLE(format + 2, 2));
        mRate = int(std::min<uint32_t>(ReadLE(format + 4, 4), 0x7FFFFFFF));
        mBlockAlign = int(ReadLE(format + 12, 2));
        mBits = int(ReadLE(format + 14, 2));
        bool integer = mTag == 1 && (mBits == 8 || mBits == 16 || mBits == 24 || mBits == 32);
        bool floating = mTag == 3 && mBits == 32;
        // The block align must match the declared layout exactly, e.g. 2 channels of 16 bits gives
        // 4. This is what lets Read and Convert step through the scratch buffer by frame and by
        // sample.
        if (!(integer || floating) || mChannels < 1 || mChannels > kMaxChannels || mRate < 1 || mRate > 384000
            || mBlockAlign != mChannels * mBits / 8)
            return false;
        mScratch.resize(size_t(kScratchFrames) * size_t(mBlockAlign));
        return true;
    }

    // The data chunk's size is trusted only as far as the file reaches.
    bool StartData(uint32_t size)
    {
        // The data's start is where the chunk header left the file. Seeking to the end measures
        // how many bytes really follow, before SeekFrame comes back.
        int64_t start = p_ftell(mFile.get());
        if (start < 0 || p_fseek(mFile.get(), 0, SEEK_END) != 0)
            return false;
        int64_t end = p_ftell(mFile.get());
        uint64_t available = end > start ? uint64_t(end - start) : 0;
        mDataStart = start;
        // If the header claims 1,000,000 bytes but only 400,000 remain, a block align of 4 gives
        // 100,000 frames, not 250,000.
        mFrames = std::min<uint64_t>(size, available) / uint64_t(mBlockAlign);
        return SeekFrame(0);
    }

    bool SeekFrame(uint64_t frame)
    {
        // Clamping keeps a seek past the end at the end of the data, where Read then returns 0.
        frame = std::min(frame, mFrames);
        if (!SeekTo(mFile.get(), mDataStart + int64_t(frame * uint64_t(mBlockAlign)), SEEK_SET))
            return false;
        mFrame = frame;
        return true;
    }

    float Convert(const uint8_t* bytes) const
    {
        switch (mBits) {
        case 8:
            // 8-bit WAV samples are unsigned with 128 as silence, so 0 maps to -1.0 and 255 to
            // just under 1.0.
            return (float(bytes[0]) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(ReadLE(bytes, 2))) / 32768.0f;
        case 24:
            // Shifting the 24-bit value into the top of 32 bits makes its sign bit the int32_t
            // sign bit. The same divisor as 32-bit samples then scales it.
            return float(int32_t(ReadLE(bytes, 3) << 8)) / 2147483648.0f;
        default:
            if (mTag == 3) {
                float value;
                uint32_t bits = ReadLE(bytes, 4);
                // Float samples are copied bit for bit from their little-endian bytes and are not
                // scaled.
                std::memcpy(&value, &bits, 4);
                return value;
            }
            return float(int32_t(ReadLE(bytes, 4))) / 2147483648.0f;
        }
    }

    PakFile mFile;
    uint32_t mTag = 0;
    int mChannels = 0;
    int mRate = 0;
    int mBlockAlign = 0;
    int mBits = 0;
    int64_t mDataStart = 0;
    uint64_t mFrames = 0;
    uint64_t mFrame = 0;
    std::vector<uint8_t> mScratch; // sized once, so that playing allocates nothing
};

class OggDecoder : public StreamDecoder {
public:
    static std::unique_ptr<StreamDecoder> Open(const std::string& path)
    {
        auto decoder = std::unique_ptr<OggDecoder>(new OggDecoder);
        decoder->mSource = OpenForReading(path);
        // The decoder keeps the file and closes it itself: no close callback.
        const ov_callbacks callbacks = {Read, p_fseek64_wrap, nullptr, Tell};
        // If opening fails, mOpen is still false, so the destructor skips ov_clear and only the
        // PakFile closes the file.
        if (!decoder->mSource || ov_open_callbacks(decoder->mSource.get(), &decoder->mFile, nullptr, 0, callbacks) != 0)
            return nullptr;
        // From here on ov_clear must run, even when the check below refuses the stream and the
        // decoder is discarded.
        decoder->mOpen = true;
        vorbis_info* info = ov_info(&decoder->mFile, -1);
        if (!info || info->channels < 1 || info->rate < 1)
            return nullptr;
        decoder->mRate = int(std::min<long>(info->rate, 384000));
        return decoder;
    }

    ~OggDecoder() override
    {
        if (mOpen)
            ov_clear(&mFile);
    }

    int Read(float* out, int frames) override
    {
        int done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            // Asks for the frames still missing. The library may return fewer, so the loop keeps
            // reading until the request is met or the stream ends.
            long got = ov_read_float(&mFile, &pcm, frames - done, &mSection);
            // A hole is a gap in the data that the library reports and then reads past, so reading
            // simply goes on.
            if (got == OV_HOLE)
                continue;
            if (got <= 0)
                break;
            // The channel count is read again on each pass because ov_info with -1 describes the
            // current section, and a chained file can change it between sections.
            int channels = ov_info(&mFile, -1)->channels;
            ToStereo(out + 2 * done, int(got), channels,
                     [&](int sample) { return pcm[sample % channels][sample / channels]; });
            done += int(got);
        }
        return done;
    }

    bool Rewind() override { return ov_pcm_seek(&mFile, 0) == 0; }
    int Rate() const override { return mRate; }

    bool SeekBytes(uint64_t bytes) override
    {
        int channels = ov_info(&mFile, -1)->channels;
        ogg_int64_t total = ov_pcm_total(&mFile, -1);
        uint64_t frame = bytes / (uint64_t(channels) * 2);
        // Fails when the stream's length cannot be told; otherwise a target past the end is
        // clamped to the last frame.
        return total >= 0 && ov_pcm_seek(&mFile, ogg_int64_t(std::min<uint64_t>(frame, uint64_t(total)))) == 0;
    }

private:
    OggDecoder() = default;

    static size_t Read(void* buffer, size_t size, size_t count, void* file)
    {
        return p_fread(buffer, size, count, static_cast<PFILE*>(file));
    }

    static long Tell(void* file) { return p_ftell(static_cast<PFILE*>(file)); }

    // Closed only after the destructor has cleared the stream.
    PakFile mSource;
    OggVorbis_File mFile{};
    bool mOpen = false;
    int mSection = 0;
    int mRate = 0;
};

class Mp3Decoder : public StreamDecoder {
public:
    static std::unique_ptr<StreamDecoder> Open(const std::string& path)
    {
        static std::once_flag initialised;
        // call_once runs the library's global setup a single time, even when decoders open on
        // several threads at once.
        std::call_once(initialised, [] { mpg123_init(); });
        int error = MPG123_OK;
        mpg123_handle* handle = mpg123_new(nullptr, &error);
        if (!handle)
            return nullptr;
        auto decoder = std::unique_ptr<Mp3Decoder>(new Mp3Decoder(handle));
        // The quiet flag keeps the library from printing its own messages; failures show up only
        // as return codes.
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        decoder->mSource = OpenForReading(path);
        // The decoder keeps the file and closes it itself: no clean-up callback.
        if (!decoder->mSource || mpg123_replace_reader_handle(handle, Read, Seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(handle, decoder->mSource.get()) != MPG123_OK)
            return nullptr;
        decoder->mOpen = true;
        if (!decoder->FixFormat())
            return nullptr;
        return decoder;
    }

    ~Mp3Decoder() override
    {
        if (mOpen)
            mpg123_close(mHandle);
        mpg123_delete(mHandle);
    }

    int Read(float* out, int frames) override
    {
        int done = 0;
        while (done < frames) {
            // want counts samples, not frames, because mpg123_read fills interleaved 16-bit
            // samples measured in bytes.
            size_t want = size_t(std::min(frames - done, kScratchFrames)) * size_t(mChannels);
            size_t bytes = 0;
            int result = mpg123_read(mHandle, mScratch.data(), want * sizeof(int16_t), &bytes);
            int got = int(bytes / (sizeof(int16_t) * size_t(mChannels)));
            ToStereo(out + 2 * done, got, mChannels, [&](int sample) { return float(mScratch[size_t(sample)]) / 32768.0f; });
            done += got;
            // A format change can come with frames already decoded. Those were counted above, and
            // reading goes on in the new format unless it is refused.
            if (result == MPG123_NEW_FORMAT) {
                if (!FixFormat())
                    break;
            } else if (result != MPG123_OK || got == 0) {
                break;
            }
        }
        return done;
    }

    bool Rewind() override { return mpg123_seek(mHandle, 0, SEEK_SET) >= 0; }
    int Rate() const override { return mRate; }
    bool SeekBytes(uint64_t bytes) override
    {
        // The frame is capped at 0x7FFFFFFF so that the conversion to off_t stays in range.
        uint64_t frame = std::min<uint64_t>(bytes / (uint64_t(mChannels) * 2), 0x7FFFFFFF);
        return mpg123_seek(mHandle, off_t(frame), SEEK_SET) >= 0;
    }

private:
    explicit Mp3Decoder(mpg123_handle* handle) : mHandle(handle) {}

    static ssize_t Read(void* file, void* buffer, size_t size)
    {
        return ssize_t(p_fread(buffer, 1, size, static_cast<PFILE*>(file)));
    }

    static off_t Seek(void* file, off_t offset, int origin)
    {
        auto* source = static_cast<PFILE*>(file);
        // mpg123 expects the reader's seek to return the new absolute position, or -1 when the
        // seek fails.
        return SeekTo(source, int64_t(offset), origin) ? off_t(p_ftell(source)) : off_t(-1);
    }

    // Keeps the stream's rate and channels and asks for 16-bit samples.
    bool FixFormat()
    {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        // More than two channels is refused, which is what lets mScratch hold kScratchFrames
        // stereo frames.
        if (mpg123_getformat(mHandle, &rate, &channels, &encoding) != MPG123_OK || rate < 1 || channels < 1 || channels > 2)
            return false;
        // Clearing every allowed format first means the call below leaves signed 16-bit at the
        // stream's own rate and channels as the only output mpg123 may produce.
        mpg123_format_none(mHandle);
        if (mpg123_format(mHandle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
        mRate = int(rate);
        mChannels = channels;
        return true;
    }

    // Closed only after the destructor has closed the handle.
    PakFile mSource;
    mpg123_handle* mHandle;
    bool mOpen = false;
    int mRate = 0;
    int mChannels = 1;
    // Sized once for the most channels the decoder gives, so that playing allocates nothing.
    std::vector<int16_t> mScratch = std::vector<int16_t>(size_t(kScratchFrames) * 2);
};

class OpenMptDecoder : public ModuleDecoder {
public:
    // mLog is declared before mModule, so it is built first and already exists when the module
    // constructor takes it.
    OpenMptDecoder(const void* data, size_t size, int rate) : mModule(data, size, mLog), mRate(rate) {}

    int Read(float* out, int frames) override
    {
        // A negative request is read as 0 frames rather than being converted into a huge size_t.
        return int(mModule.read_interleaved_stereo(mRate, size_t(std::max(frames, 0)), out));
    }

    bool Rewind() override { return SetOrderRow(0, 0); }
    int Rate() const override { return mRate; }
    // A repeat count of -1 repeats forever, and 0 plays the song once.
    void SetLooping(bool loop) override { mModule.set_repeat_count(loop ? -1 : 0); }

    void SetVolumeRamping(bool ramp) override
    {
        // -1 picks the library's default ramping strength, and 0 turns ramping off.
        mModule.set_render_param(openmpt::module::RENDER_VOLUMERAMPING_STRENGTH, ramp ? -1 : 0);
    }

    bool SetOrderRow(int order, int row) override
    {
        // The order is checked first, then the pattern it names, then the row against that
        // pattern's length. This lets a refused position leave playback where it was.
        if (order < 0 || order >= mModule.get_num_orders() || row < 0)
            return false;
        int pattern = mModule.get_order_pattern(order);
        if (pattern < 0 || pattern >= mModule.get_num_patterns() || row >= mModule.get_pattern_num_rows(pattern))
            return false;
        mModule.set_position_order_row(order, row);
        return true;
    }

    int Order() const override { return mModule.get_current_order(); }
    int Row() const override { return mModule.get_current_row(); }

private:
    // The library's log goes nowhere: a refused module is reported by the
    // null result. The module writes to it as long as it lives.
    std::ostream mLog{nullptr};
    openmpt::module mModule;
    int mRate;
};

} // namespace

bool StreamKindOf(const std::string& path, StreamKind* kind)
{
    // Only the text after the last dot counts, lowered: "Song.OGG" gives Ogg. A name with no dot,
    // or "tune.mod", returns false.
    size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, StreamKind> kinds[] = {
        {"wav", StreamKind::Wav}, {"ogg", StreamKind::Ogg}, {"mp3", StreamKind::Mp3}};
    for (const auto& [name, value] : kinds) {
        if (extension == name) {
            *kind = value;
            return true;
        }
    }
    return false;
}

std::unique_ptr<StreamDecoder> OpenStreamDecoder(StreamKind kind, const std::string& path)
{
    switch (kind) {
    case StreamKind::Wav:
        return WavDecoder::Open(path);
    case StreamKind::Ogg:
        return OggDecoder::Open(path);
    case StreamKind::Mp3:
        return Mp3Decoder::Open(path);
    }
    return nullptr;
}

std::unique_ptr<ModuleDecoder> OpenModuleDecoder(const void* data, size_t size, int rate)
{
    if (!data || size == 0)
        return nullptr;
    // libopenmpt reports data it cannot load by throwing, which is turned into a null result here.
    try {
        return std::make_unique<OpenMptDecoder>(data, size, rate);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace Quib
