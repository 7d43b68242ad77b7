// The resource-loading thread's work, run here on the test's own thread: the
// progress counters, stopping at a shutdown or a failing group, and the
// images made at its end (padded peg strips, peg images, brick cels, fever
// stars), also across colour-blind switches.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "game/effects/FeverStarSource.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;
using Quib::MemoryImage;
using Quib::TRect;

namespace {

// Watches the loading thread's loads: the task total when the first one
// finishes, how many finish, and a shutdown after a given number.
class LoadProbe : public Quib::ResourceManager {
public:
    // Keeps its own pointer to the application so the hook can read the task total and set the
    // shutdown flag on it.
    explicit LoadProbe(Quib::BramblewickApp* app) : ResourceManager(app), mApp(app) {}
    // Counts only while mWatching is set. The first counted load records the application's task
    // total at that moment. When the count reaches mShutdownAfter, the hook sets the shutdown
    // flag. With the default of -1 the count never matches, because it only grows from 1.
    void ResourceLoadedHook(BaseRes*) override
    {
        if (!mWatching)
            return;
        // The post-increment means the first counted load sees 0 here, and mLoaded is 1
        // afterwards.
        if (mLoaded++ == 0)
            mTotalAtFirstLoad = mApp->mNumLoadingThreadTasks;
        if (mLoaded == mShutdownAfter)
            mApp->mShutdown = true;
    }

    Quib::BramblewickApp* mApp;
    bool mWatching = false;
    int mLoaded = 0;
    // Stays -1 if no load is ever counted.
    int mTotalAtFirstLoad = -1;
    int mShutdownAfter = -1;
};

class LoadingThreadTest : public ::testing::Test {
protected:
    // Passes the names in missing on to WriteContent. The failing-group test passes one image name
    // this way, which makes its group fail to load.
    void Start(const std::set<std::string>& missing = {})
    {
        WriteContent(mEnv.DataFolder(), PegAndBrickImages(), missing);
        // Resets the resource globals and the colour-blind flag so that images or a switch left by
        // an earlier test cannot leak into this one.
        ClearResourceGlobals();
        Quib::PegInfo::mColorblind = false;
        // The probe must be in place before Init so that it receives the hook calls. The manager
        // it replaces is deleted here, and the application deletes the probe.
        delete mApp.mResourceManager;
        mProbe = new LoadProbe(&mApp);
        mApp.mResourceManager = mProbe;
        mApp.Init();
        // Watching only starts after Init, so the counts cover just the LoadingThreadProc call
        // made by each test.
        mProbe->mWatching = true;
    }
    // The switch test leaves the colour-blind flag on, so it is cleared again here.
    ~LoadingThreadTest() override { Quib::PegInfo::mColorblind = false; }

    // True only if every brick texture slot and every peg image slot is null and the first fever
    // star slot is null. The other fever star slots are not checked.
    bool NothingGenerated()
    {
        for (Quib::Image* image : mApp.mBrickTextures) {
            if (image)
                return false;
        }
        for (Quib::BlendedImage* image : Quib::gBallPegImage) {
            if (image)
                return false;
        }
        return mApp.mFeverStarImages[0] == nullptr;
    }

    AppEnvironment mEnv;
    TestGameApp mApp;
    LoadProbe* mProbe = nullptr; // owned by the application
};

// Assumes the image is a MemoryImage and reads its bits row by row. For example, (1, 23) on the
// 22-wide peg strip is index 23 * 22 + 1 = 507.
uint32_t Pixel(Quib::Image* image, int x, int y)
{
    auto* memory = dynamic_cast<MemoryImage*>(image);
    return memory->GetBits()[y * memory->mWidth + x];
}

// Software drawing may round an opaque channel down by one.
testing::AssertionResult Near(uint32_t actual, uint32_t expected)
{
    // Compares the four bytes separately and accepts actual from e - 1 up to e. An expected 0xFF
    // passes on 0xFE but fails on 0xFD, and an expected 0 must be exactly 0.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int(actual >> shift & 0xFF);
        int e = int(expected >> shift & 0xFF);
        if (a < e - 1 || a > e)
            return testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    }
    return testing::AssertionSuccess();
}

TEST_F(LoadingThreadTest, CountsEveryResourceBeforeTheFirstLoadAndAfterTheLast)
{
    Start();
    // The total is taken before the run so it can be compared with what the hook saw at the first
    // load.
    const int total = LoadingThreadResourceCount();
    mApp.LoadingThreadProc();
    // Equal to the total means the thread had counted every task before the first resource
    // finished.
    EXPECT_EQ(mProbe->mTotalAtFirstLoad, total);
    EXPECT_EQ(mProbe->mLoaded, total);
    EXPECT_EQ(mApp.mCompletedLoadingThreadTasks.load(), total);
    EXPECT_EQ(mApp.GetLoadingThreadProgress(), 0.0); // the thread was never started
    EXPECT_FALSE(mApp.mCloseRequest.load());
    EXPECT_NE(Quib::IMAGE_CREDITS_TARVO, nullptr); // from the last group
}

TEST_F(LoadingThreadTest, AShutdownStopsBetweenTwoResources)
{
    Start();
    // The third counted load sets the shutdown flag.
    mProbe->mShutdownAfter = 3;
    mApp.LoadingThreadProc();
    // Exactly three loads means the proc checks the flag between resources rather than only
    // between groups.
    EXPECT_EQ(mProbe->mLoaded, 3);
    EXPECT_EQ(mApp.mCompletedLoadingThreadTasks.load(), 3);
    EXPECT_EQ(Quib::IMAGE_BALLPEG, nullptr);
    EXPECT_TRUE(NothingGenerated());
    // A shutdown raises no alert, unlike a failing group.
    EXPECT_TRUE(mEnv.mDesktop.GetAlerts().empty());
}

TEST_F(LoadingThreadTest, AFailingGroupAsksForShutdownAndBuildsNothing)
{
    Start({"IMAGE_BRICKGLOW"});
    mApp.LoadingThreadProc();
    // A failure asks the application to close but does not set the shutdown flag itself.
    EXPECT_TRUE(mApp.mCloseRequest.load());
    EXPECT_FALSE(mApp.mShutdown.load());
    auto alerts = mEnv.mDesktop.GetAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find("IMAGE_BRICKGLOW"), std::string::npos) << alerts[0].message;
    EXPECT_TRUE(NothingGenerated());
    // Fewer loads than the total: the groups after the failing one are never loaded.
    EXPECT_LT(mProbe->mLoaded, LoadingThreadResourceCount());
    EXPECT_EQ(Quib::IMAGE_CREDITS_TARVO, nullptr);
}

TEST_F(LoadingThreadTest, PegStripsArePaddedOnceAcrossColourblindSwitches)
{
    Start();
    mApp.LoadingThreadProc();
    Quib::Image* strip = Quib::IMAGE_BALLPEG;
    // Each 20-pixel cel gains a one-pixel clear border, so 20 + 2 = 22 wide, and eight such cels
    // stack to 8 * 22 = 176.
    ASSERT_EQ(strip->GetWidth(), 22);
    ASSERT_EQ(strip->GetHeight(), 176);
    EXPECT_EQ(strip->GetCelHeight(), 22);
    // Each 20-pixel cel sits one pixel in, with a clear pixel all round.
    EXPECT_TRUE(Near(Pixel(strip, 1, 1), 0xFF0000FFu));
    EXPECT_TRUE(Near(Pixel(strip, 20, 20), 0xFF0000FFu));
    // Cel 1 starts at y = 22, and its first coloured row is one pixel in, at 23.
    EXPECT_TRUE(Near(Pixel(strip, 1, 23), 0xFF00FF00u));
    // Cel 7 spans rows 154 to 175, so row 174 is its last coloured row and x = 20 its last
    // coloured column.
    EXPECT_TRUE(Near(Pixel(strip, 20, 174), 0xFFFFFFFFu));
    // These points all lie on the border, so their alpha must be 0. (5, 21) and (5, 22) are the
    // bottom row of cel 0 and the top row of cel 1.
    for (auto [x, y] : {std::pair{0, 0}, {21, 5}, {5, 21}, {5, 22}, {0, 100}, {10, 175}})
        EXPECT_EQ(Pixel(strip, x, y) >> 24, 0u) << x << "," << y;

    Quib::Image* colorblindStrip = nullptr;
    // Switching back and forth repeatedly checks that neither strip gains a second border: both
    // must stay 22 x 176.
    for (bool colorblind : {true, false, true, false}) {
        SCOPED_TRACE(colorblind);
        ASSERT_TRUE(mApp.SetColorblind(colorblind));
        if (colorblind && !colorblindStrip)
            colorblindStrip = Quib::IMAGE_BALLPEGCB;
        Quib::Image* source = colorblind ? colorblindStrip : strip;
        EXPECT_EQ(Quib::IMAGE_BALLPEG, strip);
        EXPECT_EQ(Quib::IMAGE_BALLPEGCB, colorblindStrip);
        EXPECT_EQ(source->GetWidth(), 22);
        EXPECT_EQ(source->GetHeight(), 176);
        for (int cel = 0; cel < 8; ++cel) {
            ASSERT_NE(Quib::gBallPegImage[cel], nullptr);
            EXPECT_EQ(Quib::gBallPegImage[cel]->mSource, source);
            // The source rectangle covers the whole padded cel, border included: cel 3 is (0, 66,
            // 22, 22).
            EXPECT_EQ(Quib::gBallPegImage[cel]->mSrcRect, TRect<int>(0, 22 * cel, 22, 22));
        }
        ASSERT_NE(Quib::gBallPegImage[Quib::kPegShadowImage], nullptr);
        EXPECT_EQ(Quib::gBallPegImage[Quib::kPegShadowImage]->mSource, Quib::IMAGE_PEGSHADOW);
        // The bricks follow the switch: cel 0 of the matching strip.
        EXPECT_TRUE(Near(Pixel(mApp.mBrickTextures[0], 0, 0), colorblind ? 0xFF000080u : 0xFF0000FFu));
    }
    EXPECT_TRUE(Near(Pixel(colorblindStrip, 1, 1), 0xFF000080u));
}

TEST_F(LoadingThreadTest, BricksAreCopiedPerCelAndFeverStarsScaledToThreeSizes)
{
    Start();
    mApp.LoadingThreadProc();
    const uint32_t celColors[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFF00,
                                  0xFF00FFFF, 0xFFFF00FF, 0xFF808080, 0xFFFFFFFF};
    for (int cel = 0; cel < 8; ++cel) {
        Quib::Image* brick = mApp.mBrickTextures[cel];
        ASSERT_NE(brick, nullptr);
        // Each brick cel is copied into its own 12 x 6 image, and its corner pixel (11, 5) carries
        // that cel's colour.
        EXPECT_EQ(brick->GetWidth(), 12);
        EXPECT_EQ(brick->GetHeight(), 6);
        EXPECT_TRUE(Near(Pixel(brick, 11, 5), celColors[cel]));
    }
    // Slot 8 holds the glow image itself, not a copy.
    EXPECT_EQ(mApp.mBrickTextures[8], Quib::IMAGE_BRICKGLOW);

    const uint32_t starColors[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int kind = 0; kind < 4; ++kind) {
        for (int s = 0; s < 3; ++s) {
            // Four kinds with three sizes each, stored at kind * 3 + s. The sizes are 20, 30 and
            // 40 pixels square.
            MemoryImage* star = mApp.mFeverStarImages[kind * 3 + s];
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->GetWidth(), 20 + 10 * s);
            EXPECT_EQ(star->GetHeight(), 20 + 10 * s);
            // (10, 10) lies inside even the smallest, 20-pixel star.
            EXPECT_TRUE(Near(Pixel(star, 10, 10), starColors[kind]));
            // Fever stars drawn without 3-D find them through the application.
            EXPECT_EQ(Quib::GetFeverStarSource()->GetFeverStarImage(kind * 3 + s), star);
        }
    }
    // Index 12 is one past the 4 * 3 stored images.
    EXPECT_EQ(Quib::GetFeverStarSource()->GetFeverStarImage(12), nullptr);
}

} // namespace
