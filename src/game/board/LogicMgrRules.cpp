// The rules' operations that the board and the debug aid call, beyond the
// data model and the dispatch: the fever slow motion the board's tick
// controls, and the places where level set-up, aiming, contacts, the
// states' own steps and the rules' drawing join the tick and the board's
// drawing. Those do nothing yet; the rules of each
// topic fill them in.
#include "framework/sound/SoundInstance.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/res/Res.h"

namespace Quib {

namespace {
constexpr int32_t kFeverSlowRate = 100;
constexpr int32_t kFeverSlowRampDelay = 100;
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

void LogicMgr::InitLevel(bool, bool, bool) {}

void LogicMgr::CheckCollisions() {}

void LogicMgr::UpdateGun() {}

void LogicMgr::MouseMove(int32_t, int32_t) {}

void LogicMgr::MouseDrag(int32_t, int32_t) {}

void LogicMgr::MouseDown(int32_t, int32_t, int32_t, bool, bool) {}

void LogicMgr::MouseUp(int32_t, int32_t, int32_t, bool) {}

void LogicMgr::MouseWheel(int32_t) {}

void LogicMgr::MouseEnter() {}

void LogicMgr::MouseLeave() {}

void LogicMgr::KeyChar(char) {}

bool LogicMgr::KeyDown(int32_t)
{
    return false;
}

void LogicMgr::AddEndReward(int32_t, bool) {}

void LogicMgr::ActivatePowerup(PowerupType, bool) {}

void LogicMgr::ClearFlipperSpace() {}

void LogicMgr::DrawBack(Graphics*) {}

void LogicMgr::DrawFore(Graphics*) {}

void LogicMgr::Draw(Graphics*) {}

void LogicMgr::UpdatePreShot() {}

void LogicMgr::UpdateLevelDone() {}

void LogicMgr::UpdateWaitInterface() {}

void LogicMgr::UpdateInitLevel() {}

void LogicMgr::UpdateCharacterDialog() {}

void LogicMgr::UpdateZenShot() {}

void LogicMgr::WriteClickTimes() {}

void LogicMgr::CheckDoFlippers() {}

void LogicMgr::UpdateWrapAroundBall() {}

} // namespace Quib
