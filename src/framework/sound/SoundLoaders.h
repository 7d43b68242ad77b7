#pragma once
// Readers of the three sound-effect file formats. Each opens the named file
// through the pack layer, decodes it whole and converts it to the mixer
// format. On success `buffer` holds the sound and its name is the file
// name; on failure it is left without data or name. Nothing is reported:
// the caller tries the next format.
#include "framework/sound/SoundBuffer.h"

#include <string>

namespace Quib {

// RIFF WAVE, integer PCM.
bool LoadWAVSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat);
// Ogg Vorbis.
bool LoadOGGSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat);
// Sun/NeXT AU, 8-bit mu-law or 8-bit linear.
bool LoadAUSound(SoundBuffer& buffer, const std::string& fileName, const SoundFormat& mixerFormat);

// The 16-bit sample of one mu-law byte.
int16_t DecodeMuLaw(uint8_t byte);

} // namespace Quib
