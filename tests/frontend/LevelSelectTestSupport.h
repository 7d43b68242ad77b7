/*
 * A gtest fixture base that builds one GameDriver for the whole suite and gives each test a reset
 * profile, a recording sound manager and its own stage and trophy catalogues. The constructor
 * snapshots the stage and trophy containers, and the destructor copies the snapshots back. Between
 * the two, SetStages, SetPlainStages and SetPages may clear and refill the shared managers freely.
 * The destructor tears down screens and dialogs while the recorder is still installed, then
 * restores sounds, catalogues and game mode, and deletes every PNG that WriteGeneratedPicture
 * recorded. CountPlayed and DrawAlone read back what a test produced.
 */
#pragma once
// The level and challenge screens under test: one game driver for the suite
// on the generated content, a fresh "Tester" profile per test, sounds
// written down instead of played, and stage and challenge catalogues of the
// test's own, put back when the test ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "core/SmartPtr.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/LevelThumbnail.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/catalogue/TrophyPage.h"
#include "game/controls/WidgetMover.h"
#include "game/player/PlayerInfo.h"
#include "support/ProbeImages.h"
#include "support/RecordingSound.h"

namespace LevelSelectTest {

// Levels of the generated content, so that a chosen one loads on the board.
inline const std::vector<std::string> kLevelNames = {"beacon", "beehive", "big_wheel", "blossom", "bobbing_buoys",
                                                     "bramble_crown", "bramble_hedge", "breakwater", "carousel",
                                                     "cart_track", "coconut_shy", "coral_garden"};

// One level for SetStages. With only a name given, as SetPlainStages writes it, the unlock stage
// is -1 and the level is not a level pack.
struct LevelSpec {
    std::string mName;
    int mUnlockStage = -1;
    bool mIsLevelPack = false;
};

// One challenge for SetPages. mId keys the trophy map, and every other field is copied onto the
// TrophyInfo unchanged.
struct TrophyCase {
    int mId;
    std::vector<std::string> mLevels;
    std::string mOverride = {};
    bool mAwarded = false;
    bool mIsLevelPack = false;
};

class Fixture : public ::testing::Test {
protected:
    // Every test in the suite shares this driver, so each per-test change made below must be
    // undone in the destructor.
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    Fixture() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        // The profile is reset and made the app's current player, because a previous test may have
        // changed either.
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mScrollDir = Quib::SCROLL_NONE;
        mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
        // The snapshots are taken before any Set call. The containers hold SmartPtrs, so restoring
        // them brings back the same stage, level and trophy objects.
        mSavedStages = mApp.mStageMgr->mStages;
        mSavedLevelMap = mApp.mStageMgr->mLevelMap;
        mSavedPages = mApp.mTrophyMgr->mPages;
        mSavedTrophyMap = mApp.mTrophyMgr->mTrophyMap;
        // The fixture owns the recorder, and the real manager is kept to be put back.
        mSounds = new TestSupport::RecordingSoundManager();
        mRealSounds = mApp.mSoundManager;
        mApp.mSoundManager = mSounds;
    }
    ~Fixture() override
    {
        // Screens and dialogs close while the recorder is still installed, so any sound played on
        // closing is recorded rather than played.
        mApp.CleanupScreens(true);
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        // Slides are run to their end and one update is stepped, so the next test starts with no
        // motion under way.
        mGame.FinishSlides();
        mGame.Step();
        // Over nothing the next test shows.
        mGame.MoveMouseOut();
        // The real manager goes back before the recorder is deleted, so the app never holds a
        // pointer to a freed manager.
        mApp.mSoundManager = mRealSounds;
        delete mSounds;
        mApp.mStageMgr->mStages = mSavedStages;
        mApp.mStageMgr->mLevelMap = mSavedLevelMap;
        mApp.mTrophyMgr->mPages = mSavedPages;
        mApp.mTrophyMgr->mTrophyMap = mSavedTrophyMap;
        mApp.mPlayerInfo = &mProfile;
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        // Only files recorded by WriteGeneratedPicture are removed.
        for (const std::string& path : mWrittenFiles)
            std::filesystem::remove(path);
    }

    // The catalogue holds these stages only, until the test ends.
    void SetStages(const std::vector<std::vector<LevelSpec>>& stages)
    {
        // Each level's stage and level numbers are its indices in the nested vector. The map is
        // keyed by file name with a case-insensitive compare, so a repeated name leaves the map on
        // the later level while both levels stay in their stages.
        Quib::StageMgr& mgr = *mApp.mStageMgr;
        mgr.mStages.clear();
        mgr.mLevelMap.clear();
        for (size_t s = 0; s < stages.size(); ++s) {
            Quib::SmartPtr<Quib::StageInfo> stage(new Quib::StageInfo());
            for (size_t l = 0; l < stages[s].size(); ++l) {
                Quib::SmartPtr<Quib::LevelInfo> level(new Quib::LevelInfo());
                level->mFileName = stages[s][l].mName;
                level->mDisplayName = "Level " + stages[s][l].mName;
                level->mStageNum = int32_t(s);
                level->mLevelNum = int32_t(l);
                level->mUnlockStage = stages[s][l].mUnlockStage;
                level->mIsLevelPack = stages[s][l].mIsLevelPack;
                stage->mLevels.push_back(level);
                mgr.mLevelMap[level->mFileName] = level;
            }
            mgr.mStages.push_back(stage);
        }
    }

    // Stages of five content levels each.
    void SetPlainStages(int count)
    {
        std::vector<std::vector<LevelSpec>> stages(static_cast<size_t>(count));
        // Level l of stage s is kLevelNames[(s*5 + l) % 12]. For example, stage 2 level 3 takes
        // index 13 % 12 = 1, "beehive". From the third stage on, names repeat. A count of 0 leaves
        // the catalogue empty.
        for (int s = 0; s < count; ++s)
            for (int l = 0; l < 5; ++l)
                stages[size_t(s)].push_back(LevelSpec{kLevelNames[size_t((s * 5 + l) % int(kLevelNames.size()))]});
        SetStages(stages);
    }

    // The challenge catalogue holds these pages only, until the test ends.
    void SetPages(const std::vector<std::vector<TrophyCase>>& pages)
    {
        // Pages are titled by their index ("Page title 0", and so on). Each trophy is titled
        // "Challenge <id>". A repeated id keeps the later trophy in the map, though both stay on
        // their pages.
        Quib::TrophyMgr& mgr = *mApp.mTrophyMgr;
        mgr.mPages.clear();
        mgr.mTrophyMap.clear();
        for (size_t p = 0; p < pages.size(); ++p) {
            // The page is filled as a local and then copied into the manager's vector.
            Quib::TrophyPage page;
            page.mTitle = "Page title " + std::to_string(p);
            page.mDesc = "Page description";
            for (const TrophyCase& wanted : pages[p]) {
                Quib::SmartPtr<Quib::TrophyInfo> trophy(new Quib::TrophyInfo());
                trophy->mId = wanted.mId;
                trophy->mTitle = "Challenge " + std::to_string(wanted.mId);
                trophy->mDesc = "What to do";
                trophy->mLevels = wanted.mLevels;
                trophy->mThumbnailOverride = wanted.mOverride;
                trophy->mAwarded = wanted.mAwarded;
                trophy->mIsLevelPack = wanted.mIsLevelPack;
                page.mTrophies.push_back(trophy);
                mgr.mTrophyMap[wanted.mId] = trophy;
            }
            mgr.mPages.push_back(page);
        }
    }

    // A picture the board made for a level: solid, 200 x 177, in the
    // application-data folder; removed when the test ends.
    void WriteGeneratedPicture(const std::string& level, bool levelPack, uint32_t pixel)
    {
        const std::string path = Quib::LevelThumbnail::GetGeneratedPath(level, levelPack);
        // The folder is created first, because the PNG write would fail without it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Quib::ImageLib::Image file;
        file.mWidth = 200;
        file.mHeight = 177;
        // 200 x 177 = 35,400 pixels, all set to the same value.
        const size_t count = size_t(file.mWidth) * size_t(file.mHeight);
        file.mBits.reset(new uint32_t[count]);
        std::fill(file.mBits.get(), file.mBits.get() + count, pixel);
        // A failed write returns from this helper before the path is recorded, and the test goes
        // on running.
        ASSERT_TRUE(Quib::ImageLib::WritePNGImage(path, &file, 0));
        mWrittenFiles.push_back(path);
    }

    // The recorder keeps each played sound as the text of its id, so the id is turned into text
    // and its occurrences counted. Two plays of sound 7 give 2.
    int CountPlayed(int sound) const
    {
        const std::string id = std::to_string(sound);
        return int(std::count(mSounds->mPlayed.begin(), mSounds->mPlayed.end(), id));
    }

    // The widget drawn alone on black, as its Draw draws it.
    std::unique_ptr<Quib::MemoryImage> DrawAlone(Quib::Widget& widget)
    {
        // A fresh opaque black image the size of the driver's screen. Nothing else on screen is
        // drawn into it.
        auto image = TestSupport::SolidImage(Driver::GameDriver::kScreenWidth, Driver::GameDriver::kScreenHeight,
                                             0xFF000000);
        Quib::Graphics g(image.get());
        widget.Draw(&g);
        return image;
    }

    // Built in SetUpTestSuite and destroyed in TearDownTestSuite.
    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    std::vector<Quib::SmartPtr<Quib::StageInfo>> mSavedStages;
    // The same case-insensitive comparator as the manager's map, so the snapshot can be assigned
    // straight back.
    std::map<std::string, Quib::SmartPtr<Quib::LevelInfo>, Quib::StringLessNoCase> mSavedLevelMap;
    std::vector<Quib::TrophyPage> mSavedPages;
    std::map<int32_t, Quib::SmartPtr<Quib::TrophyInfo>> mSavedTrophyMap;
    TestSupport::RecordingSoundManager* mSounds;
    Quib::SoundManager* mRealSounds;
    std::vector<std::string> mWrittenFiles;
};

} // namespace LevelSelectTest
