#include "support/RecordingSound.h"

#include "core/Common.h"

namespace TestSupport {

bool RecordingInstance::Play(bool looping, bool autoRelease)
{
    if (looping || !autoRelease)
        mOwner->mPlayed.push_back("unexpected " + std::to_string(mId));
    else if (mPitch != 0)
        mOwner->mPlayed.push_back(Quib::StrFormat("%d@%g", mId, mPitch));
    else
        mOwner->mPlayed.push_back(std::to_string(mId));
    return true;
}

Quib::SoundInstance* RecordingSoundManager::GetSoundInstance(unsigned int id)
{
    mInstances.push_back(std::make_unique<RecordingInstance>(this, int(id)));
    return mInstances.back().get();
}

std::vector<std::string> RecordingSoundManager::Take()
{
    std::vector<std::string> taken;
    taken.swap(mPlayed);
    return taken;
}

} // namespace TestSupport
