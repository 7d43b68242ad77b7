#pragma once
// The intro and story screens under test: one game driver for the suite on
// the generated content, a fresh "Tester" profile per test, sounds written
// down instead of played, screens shown without slides, and a stage
// catalogue of the test's own story texts when a test asks for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "core/SmartPtr.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/WidgetMover.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"
#include "support/RecordingSound.h"

namespace StoryTest {

// One story text: its elements, each a text and the integer beside it.
using Text = std::vector<Quib::StoryData>;

struct StagePage {
    Text mHeader;
    Text mFirstBox;
    Text mSecondBox;
};

inline Text Says(const std::string& text, int speaker = -1)
{
    return Text{Quib::StoryData{text, speaker}};
}

class PageFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    PageFixture() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mScrollDir = Quib::SCROLL_NONE;
        mSavedStages = mApp.mStageMgr->mStages;
        mSounds = new TestSupport::RecordingSoundManager();
        mRealSounds = mApp.mSoundManager;
        mApp.mSoundManager = mSounds;
    }
    ~PageFixture() override
    {
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
        mApp.mSoundManager = mRealSounds;
        delete mSounds;
        mApp.mStageMgr->mStages = mSavedStages;
        mApp.mPlayerInfo = &mProfile;
    }

    // The catalogue holds these stages only, until the test ends.
    void SetStages(const std::vector<StagePage>& pages)
    {
        mApp.mStageMgr->mStages.clear();
        for (const StagePage& page : pages) {
            Quib::SmartPtr<Quib::StageInfo> info(new Quib::StageInfo());
            info->mStoryData[0] = page.mHeader;
            info->mStoryData[1] = page.mFirstBox;
            info->mStoryData[2] = page.mSecondBox;
            mApp.mStageMgr->mStages.push_back(info);
        }
    }

    // Twelve stages with the same page, this one at index `at`.
    void SetStage(int at, const StagePage& page)
    {
        std::vector<StagePage> pages(12, StagePage{Says("Heading"), Says("One."), Says("Two.")});
        pages[size_t(at)] = page;
        SetStages(pages);
    }

    int CountPlayed(int sound) const
    {
        const std::string id = std::to_string(sound);
        return int(std::count(mSounds->mPlayed.begin(), mSounds->mPlayed.end(), id));
    }

    // The widget drawn alone on black, as its Draw draws it.
    std::unique_ptr<Quib::MemoryImage> DrawAlone(Quib::Widget& widget, bool is3D = false)
    {
        auto image = TestSupport::SolidImage(Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight,
                                             0xFF000000);
        Quib::Graphics g(image.get());
        g.mIs3D = is3D;
        widget.Draw(&g);
        return image;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    std::vector<Quib::SmartPtr<Quib::StageInfo>> mSavedStages;
    TestSupport::RecordingSoundManager* mSounds;
    Quib::SoundManager* mRealSounds;
};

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

} // namespace StoryTest
