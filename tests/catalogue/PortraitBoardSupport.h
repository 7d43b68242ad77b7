#pragma once
// A board held in a fixed state for the portrait: the game driver's board
// with the small character of the test as the only character, stand-in
// pictures for the portrait's resources and a block font for its counter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "PortraitCharacter.h"
#include "framework/graphics/Graphics.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/res/Res.h"

namespace PortraitTest {

// Stand-in bases 100 apart keep the pictures' colours apart.
constexpr int kBackBase = 100;
constexpr int kGlowBase = 200;
constexpr int kShooterBase = 300;
constexpr int kBannerBase = 400;
constexpr int kCounterBase = 500;
constexpr int kYinYangBase = 600;

class PortraitFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    PortraitFixture()
        : mGame(*sGame), mBoard(mGame.MakeBoard()), mLogic(*mBoard.mLogicMgr), mMgr(*mBoard.mCharacterMgr),
          mCharacter(1), mSavedFont(Quib::FONT_OVERLOAD10OUTLINE)
    {
        mSaved = std::move(mMgr.mCharacters);
        mMgr.mCharacters.assign(1, mCharacter.mInfo);
        mMgr.mCurCharacter = 0;
        mMgr.mCrossEyeFix = false;
        mMgr.Clear(false);
        mBoard.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        mLogic.SetState(Quib::LOGIC_PRE_SHOT);
        Quib::FONT_OVERLOAD10OUTLINE = &mFont;
    }
    ~PortraitFixture() override
    {
        Quib::FONT_OVERLOAD10OUTLINE = mSavedFont;
        mMgr.mCharacters = std::move(mSaved);
        mMgr.mCurCharacter = 0;
        mMgr.mShooterImage.reset();
        mMgr.Clear(false);
        mGame.RemoveBoard();
    }

    Quib::CharacterImage& Frame() { return mMgr.mCharacters[0].mImages[0]; }

    // A picture of columns x rows cels, cel n (numbered along the rows)
    // solid in CelColor(base, n).
    static std::unique_ptr<Quib::MemoryImage> Cels(int base, int celWidth, int celHeight, int columns, int rows)
    {
        const int width = celWidth * columns;
        std::vector<uint32_t> pixels(size_t(width) * size_t(celHeight * rows));
        for (int y = 0; y < celHeight * rows; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y * width + x)] = CelColor(base, x / celWidth + columns * (y / celHeight));
        auto image = std::make_unique<Quib::MemoryImage>();
        image->SetBits(pixels.data(), width, celHeight * rows);
        image->mCelColumns = columns;
        image->mCelRows = rows;
        return image;
    }
    Quib::MemoryImage* BindCels(Quib::Image*& global, int base, int celWidth, int celHeight, int columns, int rows)
    {
        return mImages.Bind(global, Cels(base, celWidth, celHeight, columns, rows));
    }
    static uint32_t CelColor(int base, int cel) { return TestSupport::ProbeColor(base + cel); }

    // One frame of the portrait's layers in the board's order, on a clear screen.
    Quib::MemoryImage& DrawFrame()
    {
        mScreen = std::make_unique<Quib::MemoryImage>();
        mScreen->Create(800, 600);
        mScreen->GetBits();
        Quib::Graphics g(mScreen.get());
        Quib::Graphics field(g);
        field.Translate(mBoard.mPlayRect.mX, mBoard.mPlayRect.mY);
        mMgr.DrawBack(&field, &g, &mBoard);
        mMgr.Draw(&g, &mBoard);
        mMgr.DrawFront(&field, &g, &mBoard);
        return *mScreen;
    }
    uint32_t Pixel(int x, int y) { return TestSupport::PixelAt(*mScreen, x, y); }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board& mBoard;
    Quib::LogicMgr& mLogic;
    Quib::CharacterMgr& mMgr;
    SmallCharacter mCharacter;
    std::vector<Quib::CharacterInfo> mSaved;
    TestSupport::StandInImages mImages;
    TestSupport::BlockFont mFont{6, 10};
    Quib::Font* mSavedFont;
    std::unique_ptr<Quib::MemoryImage> mScreen;
};

} // namespace PortraitTest
