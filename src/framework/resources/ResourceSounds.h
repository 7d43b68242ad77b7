#pragma once
// The part of the sound manager the resource manager loads sounds through:
// numbered slots, filled from files, with a base volume and pan each. The
// application's sound manager offers these operations under the same names.
#include <string>

namespace Quib {

class ResourceSounds {
public:
    virtual ~ResourceSounds() = default;

    // The lowest empty slot, -1 when all are used.
    virtual int GetFreeSoundId() = 0;
    // The name has no extension; the known ones are tried in turn.
    virtual bool LoadSound(unsigned int id, const std::string& name) = 0;
    virtual bool SetBaseVolume(unsigned int id, double volume) = 0;
    virtual bool SetBasePan(unsigned int id, int pan) = 0;
    virtual void ReleaseSound(unsigned int id) = 0;
};

} // namespace Quib
