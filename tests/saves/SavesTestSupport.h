#pragma once
// Board records written from games in progress, read into fresh boards and
// written again; games started as the application starts them (the board's
// Reset in the application's game mode) and played with a scripted aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Buffer.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/BrambleDialog.h"
#include "game/board/LogicMgr.h"
#include "framework/widgets/WidgetManager.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Gun.h"
#include "orv/DataSync.h"
#include "rules/ShotEndTestSupport.h"

namespace SavesTest {

using Bytes = std::vector<uint8_t>;

inline Bytes WriteRecord(Quib::Board& board)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(32);
    board.SyncState(sync);
    sync.SyncPointers();
    return Bytes(writer->mData, writer->mData + writer->mDataLen);
}

// Throws DataReaderException for a damaged record.
inline void ReadRecord(Quib::Board& board, const Bytes& bytes)
{
    Quib::DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    board.SyncState(sync);
    sync.SyncPointers();
}

// Where two records first differ, for a failure message.
inline std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end())
        return "none";
    return "at byte " + std::to_string(ia - a.begin()) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

class SavesFixture : public ShotEndTest::ShotEndFixture {
protected:
    static constexpr int32_t kChallengeId = 9061;
    static constexpr int32_t kDialogsBeforeTheFirstTurn[] = {Quib::BramblewickApp::DIALOG_STAGE,
                                                             Quib::BramblewickApp::DIALOG_CHARACTER,
                                                             Quib::BramblewickApp::DIALOG_DUEL_RULES};
    static constexpr int kMaxShotUpdates = 6000;
    // The play area's corner on the screen.
    static constexpr int kFieldLeft = 75;
    static constexpr int kFieldTop = 40;

    SavesFixture() { AnswerDialogsBeforeTheFirstTurn(); }
    ~SavesFixture() override
    {
        mGame.mApp.mPlayerInfo->mComputerPlayer = true;
        for (int32_t id : kDialogsBeforeTheFirstTurn)
            mGame.mApp.KillDialog(id);
        mGame.mApp.mTrophyMgr->mTrophyMap.erase(kChallengeId);
        mGame.mApp.mGameMode = Quib::GAMEMODE_NONE;
    }

    // The stage dialog, the character dialog and a duel's rules, answered as
    // soon as they stand still.
    void AnswerDialogsBeforeTheFirstTurn()
    {
        mGame.AfterEachUpdate([this] {
            for (int32_t id : kDialogsBeforeTheFirstTurn) {
                auto* dialog = dynamic_cast<Quib::BrambleDialog*>(mGame.GetDialog(id));
                if (dialog && !dialog->IsScrolling())
                    dialog->ButtonDepress(Quib::DIALOG_BUTTON_ACCEPT);
            }
        });
    }

    // A challenge of the catalogue over the first level, twice.
    Quib::TrophyInfo& AddChallenge()
    {
        Quib::SmartPtr<Quib::TrophyInfo> challenge = new Quib::TrophyInfo();
        challenge->mId = kChallengeId;
        const std::string level = mGame.mApp.GetCurLevelInfo()->mFileName;
        challenge->mLevels = {level, level};
        mGame.mApp.mTrophyMgr->mTrophyMap[kChallengeId] = challenge;
        mGame.mApp.mTrophyId = kChallengeId;
        return *challenge;
    }

    // A game of the mode on the first level, started as the application
    // starts one, standing at the first turn.
    void StartGame(Quib::GameMode mode)
    {
        mGame.mApp.mAdventureStage = 0;
        mGame.mApp.mAdventureLevel = 0;
        mGame.mApp.mGameMode = mode;
        if (mode == Quib::GAMEMODE_CHALLENGE)
            AddChallenge();
        // Two players at one mouse in a duel: the test shoots for both.
        mGame.mApp.mPlayerInfo->mComputerPlayer = false;
        NewBoard();
        mBoard->Reset(false);
        ASSERT_TRUE(StepToState(Quib::LOGIC_PRE_SHOT, 3000)) << "the first turn";
    }

    // Aims at the next of a fixed spread of points and fires.
    void Shoot()
    {
        ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState == Quib::LOGIC_PRE_SHOT && mLogic->mGunLoadLock == 0; },
                                    kMaxShotUpdates));
        const int32_t shot = mLogic->mGameStats[0].mShots + mLogic->mGameStats[1].mShots;
        const int x = kFieldLeft + 40 + (shot * 211) % 570;
        const int y = kFieldTop + 200 + (shot * 97) % 300;
        mGame.MoveMouse(x, y);
        Step();
        // The launcher turns at its own pace from wherever the pointer last
        // left it: the shot leaves once it points there, whatever came before.
        Quib::Gun& gun = *mBoard->mGun;
        ASSERT_TRUE(mGame.StepUntil([&gun] { return gun.mAngle == gun.mTargetAngle; }, kMaxShotUpdates));
        mGame.ClickLeft(x, y);
        ASSERT_TRUE(StepToState(Quib::LOGIC_SHOT, 100)) << "the shot leaves";
    }

    // Steps until the shot is over: the next turn or the level's end.
    void FinishShot()
    {
        ASSERT_TRUE(mGame.StepUntil(
            [this] {
                return mLogic->mState == Quib::LOGIC_PRE_SHOT || mLogic->mState == Quib::LOGIC_LEVEL_DONE;
            },
            kMaxShotUpdates));
    }

    // Loads a saved game as continuing one does; false for a damaged one.
    bool Load(const Bytes& bytes)
    {
        Quib::Buffer buffer;
        buffer.SetData(bytes.data(), bytes.size());
        return mBoard->LoadGame(buffer);
    }

    // The record of the game now, read into a fresh board and written again.
    void ExpectRereadAlike(const Bytes& bytes, const std::string& moment)
    {
        SCOPED_TRACE(moment);
        NewBoard();
        ASSERT_NO_THROW(ReadRecord(*mBoard, bytes));
        const Bytes again = WriteRecord(*mBoard);
        EXPECT_TRUE(again == bytes) << "first difference " << FirstDifference(bytes, again);
    }
};

} // namespace SavesTest
