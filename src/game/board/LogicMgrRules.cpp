// The fever slow motion that the board's tick controls: its start as a ball
// closes in on the last orange peg, and the sigh when the slow motion
// ramps back up without the hit.
#include "framework/sound/SoundInstance.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/res/Res.h"

namespace Quib {

namespace {
constexpr int32_t kFeverSlowRate = 100;
constexpr int32_t kFeverSlowRampDelay = 100;
static_assert(kFeverSlowRampDelay <= Board::kMaxSlowMoRampDelay);
constexpr int32_t kFeverSlowMusicFade = 75;
constexpr int32_t kSlowMoSoundInterval = 30;
} // namespace

void LogicMgr::DoFeverSlow()
{
    mBoard->SetSlowMo(true, kFeverSlowRate);
    mBoard->mSlowMoRampDelay = kFeverSlowRampDelay;
    mBoard->mZoomIn = true;

    mBoard->mSoundMgr->FadeMusic(kFeverSlowMusicFade);
    if (mSighSound) {
        mBoard->mSoundMgr->AddFadeSound(mSighSound);
        mSighSound = nullptr;
    }
    mBoard->mSoundMgr->AddSound(SOUND_SLOWMO, 0, 0, 0, kSlowMoSoundInterval, -1);

    if (mBoard->mBalls.size() == 1 && !mFeverTrail) {
        const Ball* ball = static_cast<const Ball*>(mBoard->mBalls.front().Get());
        if (ball->mVelX * ball->mVelX + ball->mVelY * ball->mVelY >= 1)
            mFeverTrail = true;
    }
}

void LogicMgr::DoFeverMissed()
{
    if (!mSighSound)
        mSighSound = mBoard->GetSoundInstance(SOUND_SIGH);
    if (mSighSound)
        mSighSound->Play(false, false);
}

} // namespace Quib
