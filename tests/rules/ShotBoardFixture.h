#pragma once
// What the shot fixtures share: one game for the suite, a new board for each
// test, the board's pegs, a challenge, and the sounds and texts it made.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "GameDriver.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"

namespace RulesTest {

class ShotBoardFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    ShotBoardFixture() : mGame(*sGame) {}
    ~ShotBoardFixture() override
    {
        mBoard->mTrophy = nullptr;
        mGame.RemoveBoard();
    }

    // The sounds the rules choose between, known by their ids without
    // loading them (the sounds' group is slow to load).
    static void BindSounds(std::initializer_list<std::pair<int32_t*, int32_t>> sounds)
    {
        for (const auto& [global, id] : sounds)
            *global = id;
    }

    // A fresh board in place of the one before, for the next case of a table.
    void NewBoard()
    {
        if (mBoard)
            mBoard->mTrophy = nullptr;
        mBoard = &mGame.MakeBoard();
        mLogic = mBoard->mLogicMgr;
        mBall = nullptr;
    }

    // The level's pegs in object order.
    Quib::PhysObj* Peg(int index)
    {
        auto it = mLogic->mPegs.begin();
        std::advance(it, index);
        return it->Get();
    }

    // A challenge for the board.
    Quib::TrophyInfo& Challenge()
    {
        if (!mTrophy)
            mTrophy = new Quib::TrophyInfo();
        mBoard->mTrophy = mTrophy.Get();
        return *mTrophy;
    }

    bool Played(int32_t sound) const
    {
        for (const auto& [desc, tick] : mBoard->mSoundMgr->mLastPlayed)
            if (desc.mSoundId == sound)
                return true;
        return false;
    }

    // The newest text whose first line is line, or null.
    Quib::FloatingText* FindText(const std::string& line)
    {
        Quib::FloatingText* found = nullptr;
        for (Quib::FloatingText& text : mBoard->mFloatingTextMgr->mTexts)
            if (!text.mLines.empty() && text.mLines.front() == line)
                found = &text;
        return found;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board* mBoard = nullptr;
    Quib::LogicMgr* mLogic = nullptr;
    Quib::Ball* mBall = nullptr;
    Quib::SmartPtr<Quib::TrophyInfo> mTrophy;
};

} // namespace RulesTest
