/*
 * Test sound manager that records plays as text: each GetSoundInstance call makes a new
 * RecordingInstance the manager owns, Play appends a line to the manager's mPlayed, and Take hands
 * those lines over and empties the list.
 */
#include "support/RecordingSound.h"

#include "core/Common.h"

namespace TestSupport {

bool RecordingInstance::Play(bool looping, bool autoRelease)
{
    // Only non-looping auto-released plays are described; anything else is logged as unexpected.
    if (looping || !autoRelease) {
        mOwner->mPlayed.push_back("unexpected " + std::to_string(mId));
        return true;
    }
    std::string played = std::to_string(mId);
    if (mPitch != 0)
        played += Quib::StrFormat("@%g", mPitch);
    if (mPan != 0)
        played += Quib::StrFormat(" pan=%d", mPan);
    // Example: id 3 at pitch 2, pan -10 and volume 0.5 records "3@2 pan=-10 vol=0.5"; a negative
    // volume is left out.
    if (mVolume >= 0)
        played += Quib::StrFormat(" vol=%g", mVolume);
    mOwner->mPlayed.push_back(played);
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
    // The swap leaves mPlayed empty for the next round.
    taken.swap(mPlayed);
    return taken;
}

} // namespace TestSupport
