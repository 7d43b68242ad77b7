#pragma once
// The decoders behind the music player's channels. Each delivers interleaved
// stereo float frames at its own rate; mono sources play on both sides and
// sources with more channels keep their first two.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Quib {

class MusicDecoder {
public:
    virtual ~MusicDecoder() = default;

    // Up to frames frames into out (2 floats each); fewer only at the end of
    // the music, 0 once it is over. A module set to loop never ends.
    virtual int Read(float* out, int frames) = 0;
    // Back to the start.
    virtual bool Rewind() = 0;
    // Frames a second.
    virtual int Rate() const = 0;
};

// A file stream: WAV, Ogg Vorbis or MP3, read from the file as it plays.
class StreamDecoder : public MusicDecoder {
public:
    // To a byte position of the decoded 16-bit data in the file's own channel count.
    virtual bool SeekBytes(uint64_t bytes) = 0;
};

enum class StreamKind { Wav, Ogg, Mp3 };

// The kind a file name's extension (the text after its last '.', any case)
// names; false for any other file, which is taken for a module.
bool StreamKindOf(const std::string& path, StreamKind* kind);

// Null when the file does not open or is not of the kind.
std::unique_ptr<StreamDecoder> OpenStreamDecoder(StreamKind kind, const std::string& path);

// A tracker module (any format libopenmpt reads) parsed from memory; the data
// is copied, so the caller may free it afterwards.
class ModuleDecoder : public MusicDecoder {
public:
    virtual void SetLooping(bool loop) = 0;
    virtual void SetVolumeRamping(bool ramp) = 0;
    // False, with the position unchanged, for an order beyond the song or a
    // row beyond the order's pattern.
    virtual bool SetOrderRow(int order, int row) = 0;
    virtual int Order() const = 0;
    virtual int Row() const = 0;
};

// Null when the data is not a module. The module renders at rate.
std::unique_ptr<ModuleDecoder> OpenModuleDecoder(const void* data, size_t size, int rate);

} // namespace Quib
