#pragma once
// Sound files made byte by byte for the loader and channel tests, and an
// Ogg Vorbis encoder for the Ogg fixtures.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SoundTest {

using Bytes = std::vector<uint8_t>;

struct Chunk {
    Chunk(std::string id, Bytes body, std::optional<uint32_t> declaredSize = {})
        : mId(std::move(id)), mBody(std::move(body)), mDeclaredSize(declaredSize)
    {
    }
    std::string mId;
    Bytes mBody;
    std::optional<uint32_t> mDeclaredSize; // a size field that lies
};

// "RIFF", size, "WAVE" and the chunks, each padded to an even length.
Bytes Wav(const std::vector<Chunk>& chunks);
// The 16 bytes of a format chunk.
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);
// Little-endian 16-bit samples.
Bytes Pcm16(const std::vector<int16_t>& samples);
// A whole PCM WAV file.
Bytes Wav16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);
// ".snd" and the five header words, padding up to `offset`, then the data.
Bytes Au(uint32_t offset, uint32_t size, uint32_t encoding, uint32_t rate, uint32_t channels, const Bytes& data);
// A sine tone of `frames` frames encoded as Ogg Vorbis.
Bytes OggTone(int rate, int channels, int frames);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadBack(const std::string& path);
// File descriptors open in this process; a loader must give back what it opened.
int OpenFileCount();

} // namespace SoundTest
