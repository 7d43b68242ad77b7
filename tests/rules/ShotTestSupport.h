#pragma once
// A board in the middle of a shot, for the contact rules: a tiny level, the
// rules in the shot state with the shot's first ball on the board, and
// contacts handed to the rules as the collision manager records them during
// a physics step. Each test gets a new board of the suite's game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelBuilder.h"
#include "ShotBoardFixture.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/res/Res.h"

namespace RulesTest {

class ShotFixture : public ShotBoardFixture {
protected:
    // The shot has run this long when the contacts come.
    static constexpr int32_t kShotTick = 100;

    ShotFixture()
    {
        BindSounds({
            {&Quib::SOUND_EXTRABALL, Quib::SOUND_EXTRABALL_ID},
            {&Quib::SOUND_EXTRABALL2, Quib::SOUND_EXTRABALL2_ID},
            {&Quib::SOUND_EXTRABALL3, Quib::SOUND_EXTRABALL3_ID},
            {&Quib::SOUND_PEGHIT, Quib::SOUND_PEGHIT_ID},
            {&Quib::SOUND_PEGHIT2, Quib::SOUND_PEGHIT2_ID},
            {&Quib::SOUND_PEGHIT3, Quib::SOUND_PEGHIT3_ID},
            {&Quib::SOUND_FREEBALL, Quib::SOUND_FREEBALL_ID},
            {&Quib::SOUND_FIREWORKS1, Quib::SOUND_FIREWORKS1_ID},
            {&Quib::SOUND_FIREWORKS2, Quib::SOUND_FIREWORKS2_ID},
            {&Quib::SOUND_POINTBOOST, Quib::SOUND_POINTBOOST_ID},
            {&Quib::SOUND_RICHOCHET, Quib::SOUND_RICHOCHET_ID},
            {&Quib::SOUND_FIREBALLBOUNCE, Quib::SOUND_FIREBALLBOUNCE_ID},
        });
        NewBoard();
    }

    // Loads the level and puts the rules in a shot, as the launcher leaves
    // them: the first ball (replay id 0) in play, nothing touched yet.
    void StartShot(Driver::LevelBuilder& level)
    {
        Driver::LoadLevel(*mBoard, level);
        mLogic->SetState(Quib::LOGIC_SHOT);
        mLogic->mStateTick = kShotTick;
        mLogic->mLastStyleShotTick = -1000;
        mLogic->mBallsLeft[0] = 5;
        mBall = Driver::AddBall(*mBoard, 325, 50, 0, 2);
    }

    // One contact of the tick, judged by the rules.
    void Touch(Quib::Ball* ball, Quib::PhysObj* obj)
    {
        mBoard->mCollisionMgr->mCollisions.emplace_back(ball, obj);
        mLogic->CheckCollisions();
    }
    void Touch(Quib::PhysObj* obj) { Touch(mBall, obj); }
    // The first ball meets the peg where it stands.
    void HitAt(Quib::PhysObj* peg)
    {
        const Quib::QuibVector2 at = peg->GetCenter();
        mBall->SetAbsPos(at.x, at.y);
        Touch(peg);
    }
    // A later tick of the shot.
    void Advance(int32_t ticks) { mLogic->mStateTick += ticks; }

    void ForgetSounds() { mBoard->mSoundMgr->mLastPlayed.clear(); }

    int32_t Count(Quib::StyleShot kind) const { return mLogic->mStyleShotCounts[kind]; }
};

} // namespace RulesTest
