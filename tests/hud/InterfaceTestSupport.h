#pragma once
// A fixture for the interface panels: the panels on the settable stand-in
// board, a graphics host whose 3-D acceleration the test chooses, stand-in
// pictures bound to the resource globals the test asks for, and fonts that
// write down what is drawn with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "game/effects/InterfaceMgr.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"
#include "support/StandInBoard.h"

namespace HudTest {

class AccelerationChoice : public Quib::SoftwareGraphicsHost {
public:
    AccelerationChoice() { Quib::SetGraphicsHost(this); }
    ~AccelerationChoice() override { Quib::SetGraphicsHost(nullptr); }
    bool Is3DAccelerated() override { return mAccelerated; }

    bool mAccelerated = false;
};

class InterfaceTest : public ::testing::Test {
protected:
    static constexpr int kBallHeight = 14;

    InterfaceTest()
    {
        mImages.BindSolid(Quib::IMAGE_INT_BALL, 18, kBallHeight);
        mBoard.mGoalPegsLeft = 25; // a level with no orange peg hit yet
        Quib::FONT_SCORE_DISP = &mScoreFont;
        Quib::FONT_SMALL_DISP = &mSmallFont;
        Quib::FONT_BALLSLEFT = &mBallsFont;
    }
    ~InterfaceTest() override
    {
        Quib::FONT_SCORE_DISP = nullptr;
        Quib::FONT_SMALL_DISP = nullptr;
        Quib::FONT_BALLSLEFT = nullptr;
    }

    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            mPanels.Update();
    }

    // A picture of columns x rows cels, cel n (numbered along the rows)
    // solid in CelColor(base, n). Bases 100 apart keep pictures apart.
    Quib::MemoryImage* BindCels(Quib::Image*& global, int base, int celWidth, int celHeight, int columns, int rows)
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
        return mImages.Bind(global, std::move(image));
    }
    static uint32_t CelColor(int base, int cel) { return TestSupport::ProbeColor(base + cel); }

    std::unique_ptr<Quib::MemoryImage> Screen()
    {
        auto screen = std::make_unique<Quib::MemoryImage>();
        screen->Create(800, 600);
        screen->GetBits();
        return screen;
    }

    AccelerationChoice mHost;
    TestSupport::StandInImages mImages;
    LogFont mScoreFont;
    LogFont mSmallFont;
    LogFont mBallsFont;
    TestSupport::StandInBoard mBoard;
    Quib::InterfaceMgr mPanels{&mBoard};
};

} // namespace HudTest
