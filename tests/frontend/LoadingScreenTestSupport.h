#pragma once
// A loading screen in a headless game of its own: content written by the
// test (every image a small white picture unless a test binds stand-ins),
// the application's Init, which shows the screen, and the loading thread's
// progress set by the test rather than by a thread. The C library's
// generator, which the screen's particles draw from, is seeded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "GameAppTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/screens/LoadingScreen.h"

namespace LoadingTest {

struct WorldOptions {
    bool mPartnerLogo = false;
    // The display claims the hardware renderer, which picks the live scene;
    // nothing is drawn through it.
    bool mAccelerated = false;
    // The level-music loader starts on the second update, as in the game.
    bool mLevelMusic = false;
    // Runs on the content folder before Init.
    std::function<void(AppTest::AppEnvironment&)> mBeforeInit;
};

class World {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The largest count of the load-time table: its last entry.
    static constexpr int kTableEnd = 455;

    explicit World(const WorldOptions& options = {})
    {
        GameAppTest::WriteContent(mEnv.DataFolder());
        if (options.mPartnerLogo)
            mEnv.WriteDataFile("properties/partner.xml",
                               "<Properties>\n  <Boolean id=\"DisplayPartnerLogo\">true</Boolean>\n</Properties>\n");
        if (options.mBeforeInit)
            options.mBeforeInit(mEnv);
        GameAppTest::ClearResourceGlobals();
        mApp.Init();
        if (!options.mLevelMusic)
            mApp.mGameMusic.mLevelMusicPending = false;
        EXPECT_NE(mApp.mDDInterface, nullptr);
        if (mApp.mDDInterface)
            mApp.mDDInterface->mIs3D = options.mAccelerated;
        srandom(1);
    }
    ~World()
    {
        if (mApp.mDDInterface)
            mApp.mDDInterface->mIs3D = false;
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Quib::LoadingScreen& Screen() { return *mApp.mLoadingScreen; }

    // Application updates, as the main loop runs them.
    void Step(int updates = 1)
    {
        for (int i = 0; i < updates; ++i) {
            mApp.UpdateFrames();
            mApp.ProcessSafeDeleteList();
        }
    }
    // Steps until the screen has had this many updates.
    void StepTo(int update)
    {
        while (Screen().mUpdateCount < update)
            Step();
    }

    // The loading thread's counter; count past the table's end for a load
    // that has loaded all.
    void SetLoaded(int count) { mApp.mCompletedLoadingThreadTasks = count; }
    // The loading thread ends; the main loop takes note only when seen.
    void FinishLoading(bool seen)
    {
        SetLoaded(kTableEnd + 100);
        mApp.mLoadingThreadCompleted = true;
        mApp.mLoaded = seen;
    }

    Quib::PlayerInfo* AddProfile()
    {
        mApp.mPlayerInfo = mApp.mProfileMgr->AddProfile("Tester");
        return mApp.mPlayerInfo;
    }

    // The widget tree drawn on black, overlays included, as a frame shows it.
    std::unique_ptr<Quib::MemoryImage> Frame()
    {
        auto frame = std::make_unique<Quib::MemoryImage>();
        frame->Create(kWidth, kHeight);
        Quib::Graphics g(frame.get());
        g.SetColor(Quib::Color::Black);
        g.FillRect(0, 0, kWidth, kHeight);
        mApp.mWidgetManager->DrawWidgetsTo(&g);
        return frame;
    }

    AppTest::AppEnvironment mEnv;
    GameAppTest::TestGameApp mApp;
};

} // namespace LoadingTest
