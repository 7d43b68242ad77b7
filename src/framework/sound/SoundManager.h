#pragma once
// Sound effects: numbered slots of decoded sounds, and playing instances of
// them handed out one per mixer channel. Ids from 256 up are ignored or
// rejected; each operation says how. The resource manager loads and
// releases the manifest's sounds through the slot operations it shares
// with ResourceSounds.
#include "framework/resources/ResourceSounds.h"

#include <string>

namespace Quib {

class SoundInstance;

class SoundManager : public ResourceSounds {
public:
    ~SoundManager() override = default;
    // The audio output could be opened.
    virtual bool Initialized() = 0;
    // Loads the file `name` into slot `id`; the name comes without extension
    // and the known extensions are tried in a fixed order.
    bool LoadSound(unsigned int id, const std::string& name) override = 0;
    // The slot already loaded from `name`, else a free slot it is loaded
    // into; -1 on failure.
    virtual int LoadSound(const std::string& name) = 0;
    // Releases every instance playing the slot and empties it.
    void ReleaseSound(unsigned int id) override = 0;
    // The sound-effect volume, 0..1, applied to every playing instance.
    virtual void SetVolume(double volume) = 0;
    // Base volume and pan of the slot for instances created later; false for a bad id.
    bool SetBaseVolume(unsigned int id, double volume) override = 0;
    bool SetBasePan(unsigned int id, int pan) override = 0;
    // A new instance on a free channel; null when the slot is empty, the id
    // is bad or no channel is free.
    virtual SoundInstance* GetSoundInstance(unsigned int id) = 0;
    virtual void ReleaseSounds() = 0;
    // Deletes every channel's instance.
    virtual void ReleaseChannels() = 0;
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void Flush() = 0;
    virtual void SetCooperativeWindow(void* window, bool isWindowed) = 0;
    // Stops every instance; those handed over for auto-release are released.
    virtual void StopAllSounds() = 0;
    // The lowest empty slot, -1 when all are used.
    int GetFreeSoundId() override = 0;
    // The number of loaded slots.
    virtual int GetNumSounds() = 0;
};

} // namespace Quib
