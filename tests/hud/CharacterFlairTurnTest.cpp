// The decoration follows the character on the board: in a duel every turn
// dresses the panels, the launcher's housing and the orb in the stage of the
// player whose turn it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/kit/BrambleCommon.h"

namespace HudTest {

namespace {

// The pixels of the decoration as they stand: the five panels and the
// launcher's portrait.
std::vector<uint32_t> Look(Quib::Board& board)
{
    std::vector<uint32_t> look;
    Quib::InterfaceMgr& panels = *board.mInterfaceMgr;
    for (Quib::MemoryImage* image : {panels.mLeftImage.get(), panels.mRightImage.get(), panels.mTopImage.get(),
             panels.mCenterImage.get(), panels.mBottomImage.get(), board.mCharacterMgr->mShooterImage.get()}) {
        if (!image)
            continue;
        const uint32_t* bits = image->GetBits();
        look.insert(look.end(), bits, bits + size_t(image->mWidth) * size_t(image->mHeight));
    }
    return look;
}

class CharacterFlairTurn : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // "IP" holds the decoration's pieces.
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Game", "Interface", "IP"});
    }
    static void TearDownTestSuite() { sGame.reset(); }
    ~CharacterFlairTurn() override { sGame->RemoveBoard(); }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
};

TEST_F(CharacterFlairTurn, EachDuelTurnShowsTheDecorationOfThePlayerWhoseTurnItIs)
{
    Quib::Board& board = sGame->MakeBoard();
    Quib::LogicMgr& logic = *board.mLogicMgr;
    const int32_t characters[2] = {Quib::GetCharacterForStage(1), Quib::GetCharacterForStage(4)};
    ASSERT_NE(Quib::GetStageForCharacter(characters[0]), Quib::GetStageForCharacter(characters[1]));
    logic.mDuel = true;
    logic.SetCharacters(characters[0], characters[1], false);
    Driver::LevelBuilder level;
    level.PegRow(50, 200, 10, 50);
    Driver::LoadLevel(board, level);
    logic.InitLevel(false, false, false);
    logic.mCurPlayer = 0;
    logic.mBallsLeft[0] = logic.mBallsLeft[1] = 5;

    std::vector<uint32_t> looks[2];
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        logic.BeginTurn(turn > 0);
        const int player = logic.mCurPlayer;
        ASSERT_EQ(player, turn % 2);
        EXPECT_EQ(board.mCharacterMgr->mCurCharacter, characters[player]);
        EXPECT_EQ(board.mInterfaceMgr->mFlairStage, Quib::GetStageForCharacter(characters[player]));
        if (looks[player].empty())
            looks[player] = Look(board);
        else
            EXPECT_TRUE(Look(board) == looks[player]) << "the player's own look again";
    }
    EXPECT_FALSE(looks[0] == looks[1]) << "two stages, two looks";
}

} // namespace

} // namespace HudTest
