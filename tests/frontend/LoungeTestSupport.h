#pragma once
// The lounge under test: one game driver for the suite on the generated
// content (its lounge art, bubble pieces and tiny icons; block fonts stand
// in for the fonts unless a suite loads them), a fresh
// "Tester" profile per test, and a stage catalogue the test writes itself,
// whose decal pictures are solid stand-ins put into the lounge's own cache.
// Probe tests bind stand-ins over the lounge's pictures and fonts for their
// length; the screenshots keep the real ones.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "core/SmartPtr.h"
#include "framework/widgets/WidgetManager.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/WidgetMover.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/InstituteLounge.h"
#include "support/ProbeImages.h"

namespace LoungeTest {

// A decal of a test stage; its picture is a solid image of the given size.
struct TestDecal {
    TestDecal(std::string name, int layer, Quib::TRect<int> hover, std::string tip = "")
        : mName(std::move(name)), mLayer(layer), mHover(hover), mTip(std::move(tip))
    {
    }

    std::string mName;
    int mLayer;
    Quib::TRect<int> mHover;
    std::string mTip;
    int mWidth = 10;
    int mHeight = 10;
};

using TestStage = std::vector<TestDecal>;

// A block font bound to a font global for the binder's life.
class StandInFont {
public:
    StandInFont(Quib::Font*& global, int advance, int height) : mGlobal(global), mOld(global), mFont(advance, height)
    {
        global = &mFont;
    }
    ~StandInFont() { mGlobal = mOld; }
    StandInFont(const StandInFont&) = delete;
    StandInFont& operator=(const StandInFont&) = delete;

    Quib::Font*& mGlobal;
    Quib::Font* mOld;
    TestSupport::BlockFont mFont;
};

class LoungeFixture : public ::testing::Test {
protected:
    // Without the fonts, which come with the sounds and take seconds to load:
    // block fonts stand in for them.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"MainMenu", "LevelSelect", "Trophy"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    LoungeFixture() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        Quib::Font** fonts[] = {&Quib::FONT_PLAIN2, &Quib::FONT_PLAIN2BIG, &Quib::FONT_SMALL_DISP};
        for (size_t i = 0; i < std::size(fonts); ++i) {
            if (!*fonts[i])
                mFonts[i].emplace(*fonts[i], 7, 12);
        }
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mSavedStages = mApp.mStageMgr->mStages;
        SetMouse(-100, -100);
    }
    ~LoungeFixture() override
    {
        if (mLounge && mLounge->mParent)
            mLounge->mParent->RemoveWidget(mLounge.get());
        mLounge.reset();
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
        mApp.mStageMgr->mStages = mSavedStages;
        mApp.mPlayerInfo = &mProfile;
    }

    // The catalogue holds these stages only, until the test ends.
    void SetStages(const std::vector<TestStage>& stages)
    {
        mStages = stages;
        mApp.mStageMgr->mStages.clear();
        for (const TestStage& stage : stages) {
            Quib::SmartPtr<Quib::StageInfo> info(new Quib::StageInfo());
            for (const TestDecal& decal : stage) {
                Quib::StageInfo::DecalInfo entry;
                entry.mImageName = decal.mName;
                entry.mLayer = decal.mLayer;
                entry.mX = decal.mHover.mX;
                entry.mY = decal.mHover.mY;
                entry.mHoverX = decal.mHover.mX;
                entry.mHoverY = decal.mHover.mY;
                entry.mHoverWidth = decal.mHover.mWidth;
                entry.mHoverHeight = decal.mHover.mHeight;
                entry.mTipText = decal.mTip;
                info->mDecals.push_back(entry);
            }
            mApp.mStageMgr->mStages.push_back(info);
        }
    }

    // A lounge whose cache holds a solid picture for every decal of the test
    // stages; names starting with "missing" or ".." are left to the loader.
    Quib::InstituteLounge& MakeLounge()
    {
        mLounge = std::make_unique<Quib::InstituteLounge>(&mApp);
        int index = 0;
        for (const TestStage& stage : mStages) {
            for (const TestDecal& decal : stage) {
                if (decal.mName.rfind("missing", 0) == 0 || decal.mName.rfind("..", 0) == 0)
                    continue;
                mLounge->mImageMgr->PutImage(
                    decal.mName,
                    TestSupport::SolidImage(decal.mWidth, decal.mHeight, TestSupport::ProbeColor(100 + index++))
                        .release(),
                    true);
            }
        }
        return *mLounge;
    }

    // The lounge in the widget tree, as its screens put it there.
    Quib::InstituteLounge& ShowLounge()
    {
        Quib::InstituteLounge& lounge = mLounge ? *mLounge : MakeLounge();
        mApp.mWidgetManager->AddWidget(&lounge);
        return lounge;
    }

    void SetMouse(int x, int y)
    {
        mApp.mWidgetManager->mLastMouseX = x;
        mApp.mWidgetManager->mLastMouseY = y;
    }

    void WinAllTrophies()
    {
        mProfile.mTrophyWins.assign(Quib::NUM_TROPHIES, 1);
    }

    std::vector<std::string> DecalNames() const
    {
        std::vector<std::string> names;
        for (const auto& decal : mLounge->mDecals)
            names.push_back(decal->mName);
        return names;
    }

    std::vector<std::string> HoveredNames() const
    {
        std::vector<std::string> names;
        for (const auto& decal : mLounge->mDecals) {
            if (decal->mHovered)
                names.push_back(decal->mName);
        }
        return names;
    }

    const Quib::InstituteLounge::DecalData* FindDecal(const std::string& name) const
    {
        for (const auto& decal : mLounge->mDecals) {
            if (decal->mName == name)
                return decal.get();
        }
        return nullptr;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    std::vector<Quib::SmartPtr<Quib::StageInfo>> mSavedStages;
    std::vector<TestStage> mStages;
    std::unique_ptr<Quib::InstituteLounge> mLounge;
    std::optional<StandInFont> mFonts[3];
};

// Solid stand-ins of distinct sizes and colours for the lounge's pictures,
// over a black background, bound for the binder's life.
class StandInLounge {
public:
    StandInLounge()
    {
        using namespace Quib;
        mImages.Bind(IMAGE_MM_BACKGROUND, TestSupport::SolidImage(800, 600, 0xFF000000));
        mSad = mImages.BindSolid(IMAGE_MM_SAD_TARVO, 14, 12);
        // Wide enough to show at the left edge, where the bicycle comes in.
        mBicycle = mImages.BindSolid(IMAGE_MM_BICYCLE, 60, 30);
        mWindow = mImages.BindSolid(IMAGE_MM_WINDOW, 9, 7);
        mSteam = mImages.BindSolid(IMAGE_MM_STEAM, 8, 20);
        // White, so that a tinted additive draw on black leaves its alpha.
        mImages.Bind(IMAGE_MM_FIRELIGHT, TestSupport::SolidImage(6, 5, 0xFFFFFFFF));
        Image** flames[] = {&IMAGE_MM_FLAME_01, &IMAGE_MM_FLAME_02, &IMAGE_MM_FLAME_03, &IMAGE_MM_FLAME_04};
        for (Image** flame : flames)
            mImages.Bind(*flame, TestSupport::SolidImage(kFlameSize, kFlameSize, 0xFFFFFFFF));
    }

    static constexpr int kFlameSize = 4;

    TestSupport::StandInImages mImages;
    uint32_t mSad = 0;
    uint32_t mBicycle = 0;
    uint32_t mWindow = 0;
    uint32_t mSteam = 0;
};

} // namespace LoungeTest
