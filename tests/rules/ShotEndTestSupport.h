#pragma once
// A board in the middle of a shot, for the end-of-shot and fever rules: a
// tiny level (or a generated one on the base layout), the rules in the shot
// state as the launcher leaves them, pegs marked hit the way the contact
// rules mark them, and the game stepped update by update (one tick each).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelBuilder.h"
#include "ShotBoardFixture.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/res/Res.h"

namespace ShotEndTest {

class ShotEndFixture : public RulesTest::ShotBoardFixture {
protected:
    static constexpr int32_t kBallsLeft = 5;

    ShotEndFixture()
    {
        BindSounds({
            {&Quib::SOUND_PEGPOP, Quib::SOUND_PEGPOP_ID},
            {&Quib::SOUND_AAH, Quib::SOUND_AAH_ID},
            {&Quib::SOUND_PENALTY, Quib::SOUND_PENALTY_ID},
            {&Quib::SOUND_RAINBOW, Quib::SOUND_RAINBOW_ID},
            {&Quib::SOUND_COINSPIN, Quib::SOUND_COINSPIN_ID},
            {&Quib::SOUND_COINSPIN_NO, Quib::SOUND_COINSPIN_NO_ID},
            {&Quib::SOUND_FREEBALL, Quib::SOUND_FREEBALL_ID},
            {&Quib::SOUND_SCORECOUNTER, Quib::SOUND_SCORECOUNTER_ID},
            {&Quib::SOUND_SLOWMO, Quib::SOUND_SLOWMO_ID},
        });
        NewBoard();
        mGame.AcceptCharacterDialogs();
    }
    ~ShotEndFixture() override { mGame.AfterEachUpdate(nullptr); }

    // The rules in a shot as the launcher leaves them: the state just
    // entered, the turn's settings made, balls in the tube.
    void EnterShot()
    {
        mLogic->SetState(Quib::LOGIC_SHOT);
        mLogic->mBallsLeft[0] = kBallsLeft;
        mLogic->mSlowMoAllowed = true;
        mLogic->mComputerClickTick = -1;
        mBoard->mInterfaceMgr->SetNumBalls(kBallsLeft);
    }

    // Loads the level and starts a shot with its first ball at (x, y).
    void StartShot(Driver::LevelBuilder& level, float x, float y, float vx, float vy)
    {
        Driver::LoadLevel(*mBoard, level);
        EnterShot();
        mBall = Driver::AddBall(*mBoard, x, y, vx, vy);
    }

    // The first generated level (by name) on the base layout, loaded and set
    // up by the board as a game starts it.
    void LoadGeneratedLevel()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(CONTENT_DATA_DIR) + "/levels"))
            if (entry.path().extension() == ".dat" && entry.path().stem() != "_base")
                names.push_back(entry.path().filename().string());
        ASSERT_FALSE(names.empty());
        std::sort(names.begin(), names.end());
        ASSERT_TRUE(mBoard->LoadLevel2("levels/" + names.front()));
    }

    // The objects of the board with the id.
    std::vector<Quib::PhysObj*> Objects(const std::string& id)
    {
        std::vector<Quib::PhysObj*> found;
        for (const auto& obj : mBoard->mObjects)
            if (obj->mId == id)
                found.push_back(obj.Get());
        return found;
    }

    // The pegs hit in this shot, in order, each worth its plain value.
    void Hit(std::initializer_list<int> indices)
    {
        for (int index : indices) {
            Quib::PhysObj* peg = Peg(index);
            const bool orange = peg->mPegInfo->mType == Quib::PEG_GOAL;
            peg->mPegInfo->SetHit(true);
            (orange ? mLogic->mGoalPegs : mLogic->mOtherPegs).erase(peg);
            mLogic->mHitGoalThisShot |= orange;
            const int32_t value = orange ? 100 : 10;
            mLogic->mShotPegValueSum += value;
            mLogic->mShotScore = mLogic->mShotPegValueSum * (mLogic->mShotPegsHit + 1);
            mLogic->mHitPegs.push_back(peg);
            ++mLogic->mShotPegsHit;
        }
    }

    void Step(int updates = 1) { mGame.Step(updates); }
    bool StepToState(Quib::LogicState state, int maxUpdates)
    {
        return mGame.StepUntil([this, state] { return mLogic->mState == state; }, maxUpdates);
    }

    Quib::FloatingText* Text(int32_t id) { return mBoard->mFloatingTextMgr->GetTextById(id); }
    // The text's lines joined, or "(none)".
    std::string TextOf(int32_t id)
    {
        const Quib::FloatingText* text = Text(id);
        if (!text)
            return "(none)";
        std::string joined;
        for (const std::string& line : text->mLines)
            joined += (joined.empty() ? "" : "|") + line;
        return joined;
    }
};

} // namespace ShotEndTest
