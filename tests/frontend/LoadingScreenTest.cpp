// The loading screen by update count: its phases with and without the
// partner's logo and the hardware renderer, the logos' fades, the progress
// lights against the load and the clock, the play button and a replay the
// program was opened with, the main loop's yielding to the loader, the ball's
// one bounce and catching fireflies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LoadingScreenTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/BrambleButton.h"
#include "game/res/Res.h"
#include "game/screens/LoadTimer.h"
#include "support/ProbeImages.h"

namespace {

using LoadingTest::World;
using LoadingTest::WorldOptions;
using Quib::LoadingScreen;

// The screen's centre, where the logos are centred.
constexpr int kCentreX = 400;
constexpr int kCentreY = 300;
// The colour the status line is drawn in. StatusLine searches the frame for it.
constexpr uint32_t kStatusColor = 0xFF91ECFF;

// Each channel of an opaque colour times alpha / 255, over black.
uint32_t Faded(uint32_t color, int alpha)
{
    // Integer division floors each channel. For example, 0x80 at alpha 127 gives 128*127/255 = 63.
    auto channel = [&](int shift) { return ((color >> shift & 0xFF) * uint32_t(alpha) / 255) << shift; };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

// A colour drawn with alpha over another.
uint32_t Over(uint32_t top, int alpha, uint32_t below)
{
    // A per-channel weighted average, always opaque. For example, a channel of 255 over 0 at alpha
    // 127 gives 127.
    auto channel = [&](int shift) {
        return (((top >> shift & 0xFF) * uint32_t(alpha) + (below >> shift & 0xFF) * uint32_t(255 - alpha)) / 255)
               << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

WorldOptions Options(bool partner, bool accelerated = false)
{
    WorldOptions options;
    options.mPartnerLogo = partner;
    options.mAccelerated = accelerated;
    return options;
}

// The move comes first, so the widget under the point sees the hover before button 1 is pressed
// and released there.
void Click(World& world, int x, int y)
{
    Quib::WidgetManager* manager = world.mApp.mWidgetManager;
    manager->MouseMove(x, y);
    manager->MouseDown(x, y, 1);
    manager->MouseUp(x, y, 1);
}

struct PhaseEntry {
    int mUpdate; // the first update in the phase
    int mPhase;
    int mLength;
};

struct PhaseCase {
    const char* mName;
    bool mPartner;
    bool mAccelerated;
    std::vector<PhaseEntry> mEntries;
};

TEST(LoadingScreenPhases, FollowTheTableWithAndWithoutThePartnerLogoAndTheRenderer)
{
    // A phase entered at update u with count c0 changes at update u + length - c0 + 1.
    const PhaseCase cases[] = {
        {"software", false, false, {{1, 0, 200}, {201, 7, 100}, {302, 8, 572}, {875, 9, 400}, {1276, 10, 200},
                                    {1477, 11, -1}}},
        {"renderer", false, true, {{1, 0, 200}, {201, 3, 100}, {302, 4, 200}, {503, 4, 1000}, {1504, 4, 1000}}},
        {"partner, software", true, false, {{1, 0, 150}, {151, 1, 200}, {352, 7, 75}, {428, 8, 572},
                                            {901, 9, 400}, {1302, 10, 200}, {1503, 11, -1}}},
        {"partner, renderer", true, true, {{1, 0, 150}, {151, 1, 200}, {352, 3, 125}, {478, 4, 200},
                                           {579, 4, 1000}, {1480, 4, 1000}}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.mName);
        World world(Options(c.mPartner, c.mAccelerated));
        LoadingScreen& screen = world.Screen();
        for (const PhaseEntry& entry : c.mEntries) {
            // The phase is taken on the update before the entry, so a change on the entry's own
            // update is seen.
            world.StepTo(entry.mUpdate - 1);
            const int before = screen.mPhase;
            world.Step();
            EXPECT_EQ(screen.mPhase, entry.mPhase) << "at update " << entry.mUpdate;
            EXPECT_EQ(screen.mPhaseLength, entry.mLength) << "at update " << entry.mUpdate;
            if (entry.mUpdate == 1)
                continue;
            // The partner's logo shortens the two long phases that follow it.
            const bool headStart = c.mPartner && (entry.mPhase == 4 || entry.mPhase == 8);
            EXPECT_EQ(screen.mPhaseCount, headStart ? 100 : 0) << "at update " << entry.mUpdate;
            if (before != entry.mPhase && (entry.mPhase == 3 || entry.mPhase == 7)) {
                // The scene starts at dusk, later in it with the partner's logo, and one update of night has passed.
                EXPECT_NEAR(screen.mNightFade, (c.mPartner ? 0.1725f : 0.0f) + 0.00115f, 1e-6);
                EXPECT_EQ(screen.mMoonRise, 0);
            }
        }
    }
}

struct LogoSample {
    const char* mName;
    bool mPartner;
    int mUpdate;
    int mPartnerAlpha;
    int mMakerAlpha;
};

TEST(LoadingScreenPhases, LogosFadeInAndOutAndCrossFadeOver35Updates)
{
    // The cross-fade samples' alphas add up to 255 (72 + 183, 247 + 8), and it runs from update
    // 151 to 185.
    const LogoSample samples[] = {
        {"maker's logo fading in", false, 25, 0, 127},
        {"maker's logo shown", false, 100, 0, 255},
        {"maker's logo fading out", false, 175, 0, 127},
        {"maker's logo almost gone", false, 199, 0, 5},
        {"maker's logo shown to its end before the partner's", true, 150, 0, 255},
        {"cross-fade under way", true, 161, 72, 183},
        {"cross-fade's last update", true, 185, 247, 8},
        {"partner's logo alone", true, 186, 255, 0},
        {"partner's logo fading out", true, 331, 145, 0},
    };
    for (const LogoSample& sample : samples) {
        SCOPED_TRACE(sample.mName);
        World world(Options(sample.mPartner));
        TestSupport::StandInImages standIns;
        const uint32_t maker = standIns.BindSolid(Quib::IMAGE_LOAD_KESTRO, 100, 50);
        const uint32_t partner = standIns.BindSolid(Quib::IMAGE_PARTNER, 120, 60);
        world.StepTo(sample.mUpdate);
        auto frame = world.Frame();
        const uint32_t expected = Over(maker, sample.mMakerAlpha, Faded(partner, sample.mPartnerAlpha));
        const uint32_t shown = TestSupport::PixelAt(*frame, kCentreX, kCentreY);
        EXPECT_TRUE(TestSupport::IsNear(shown, expected)) << std::hex << shown << " for " << expected;
    }
}

TEST(LoadingScreenPhases, TheSceneFadesInFromBlackAfterTheLogos)
{
    for (bool accelerated : {false, true}) {
        SCOPED_TRACE(accelerated ? "live scene" : "dusk layer");
        World world(Options(false, accelerated));
        TestSupport::StandInImages standIns;
        const uint32_t sky = standIns.BindSolid(Quib::IMAGE_LOAD_BACKBRIGHT, 8, 8);
        // Half-way through the scene's first phase of 100 updates.
        world.StepTo(251);
        ASSERT_EQ(world.Screen().mPhase, accelerated ? 3 : 7);
        ASSERT_EQ(world.Screen().mPhaseCount, 50);
        auto frame = world.Frame();
        // The live sky is darkened by the night so far; the dusk layer is not.
        const int dusk = accelerated ? int(255 - 255 * world.Screen().mNightFade) : 255;
        const uint32_t expected = Faded(Faded(sky, dusk), 255 - 128);
        const uint32_t shown = TestSupport::PixelAt(*frame, 600, 100);
        EXPECT_TRUE(TestSupport::IsNear(shown, expected)) << std::hex << shown << " for " << expected;
    }
}

struct LoadSchedule {
    const char* mName;
    int mLoadedAt;   // the update at which loading has ended and been seen
    int mFullAt;     // the update at which the lights are full
    float mLargestStep;
};

TEST(LoadingScreenProgress, LightsFollowTheClockAndNeverRiseFasterThanOneStep)
{
    const LoadSchedule schedules[] = {
        // The clock ramp lets the lights fill no sooner than 1,250 updates.
        {"instant load", 0, 1250, 0.001f},
        // Loading that ends late lets them rise at 0.00126 an update until full.
        {"late load", 1000, 1793, 0.00126f},
    };
    for (const LoadSchedule& schedule : schedules) {
        SCOPED_TRACE(schedule.mName);
        World world;
        LoadingScreen& screen = world.Screen();
        float largest = 0;
        for (int update = 1; update <= schedule.mFullAt; ++update) {
            // The loop starts at update 1, so a schedule loaded at update 0 finishes loading on
            // the first update.
            if (update == schedule.mLoadedAt || (update == 1 && schedule.mLoadedAt == 0))
                world.FinishLoading(true);
            const float before = screen.mProgress;
            world.Step();
            largest = std::max(largest, screen.mProgress - before);
            // With 25 lights, the lit count is the floor of 25 times the progress.
            EXPECT_EQ(screen.mLitLights, int(25 * screen.mProgress));
            if (update < schedule.mFullAt) {
                ASSERT_LT(screen.mProgress, 1) << "full at update " << update;
                ASSERT_FALSE(screen.mPlayButton->mVisible);
            }
        }
        EXPECT_EQ(screen.mProgress, 1);
        EXPECT_NEAR(largest, schedule.mLargestStep, 1e-5);
        EXPECT_EQ(screen.mDoneCount, 1);
        EXPECT_TRUE(screen.mReady);
        EXPECT_TRUE(screen.mPlayButton->mVisible);
    }
}

TEST(LoadingScreenProgress, ASlowLoadStopsAtTheTableAndIsFullOnlyOnceTheMainLoopSawItEnd)
{
    World world;
    LoadingScreen& screen = world.Screen();
    // The table gives 0.400 at 200 resources, so 25 * 0.4 = 10 lights.
    world.SetLoaded(200);
    world.StepTo(1600);
    EXPECT_EQ(screen.mProgress, Quib::GetLoadTime(200));
    EXPECT_EQ(screen.mLitLights, 10);

    // Every resource loaded, and the thread done, but the main loop has not taken note.
    world.FinishLoading(false);
    world.Step(500);
    EXPECT_FLOAT_EQ(screen.mProgress, 0.9999f);
    EXPECT_EQ(screen.mDoneCount, 0);
    EXPECT_FALSE(screen.mPlayButton->mVisible);

    world.mApp.mLoaded = true;
    world.Step();
    EXPECT_EQ(screen.mProgress, 1);
    EXPECT_TRUE(screen.mPlayButton->mVisible);
}

// The status line in the block font: its left edge and width.
Quib::TRect<int> StatusLine(World& world)
{
    // The font pointer is swapped only for this one frame and then restored. With the block font,
    // each character is 8 pixels wide.
    TestSupport::BlockFont font;
    Quib::Font* kept = Quib::FONT_OVERLOAD16OUTLINE;
    Quib::FONT_OVERLOAD16OUTLINE = &font;
    auto frame = world.Frame();
    Quib::FONT_OVERLOAD16OUTLINE = kept;
    return TestSupport::BoundsOf(*frame, kStatusColor, 0);
}

struct ButtonCase {
    const char* mName;
    bool mLogoForEver; // the maker's logo never ends
    bool mProfile;
};

TEST(LoadingScreenButton, IsOfferedOutsideTheLogosAndLeadsToTheMenuOrToANewProfile)
{
    const ButtonCase cases[] = {
        {"profile", false, true},
        {"no profile", false, false},
        {"logo phase", true, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.mName);
        World world;
        LoadingScreen& screen = world.Screen();
        if (c.mProfile)
            world.AddProfile();
        if (c.mLogoForEver)
            screen.mPhaseLength = -1;
        world.FinishLoading(true);
        world.StepTo(1000);
        const Quib::TRect<int> status = StatusLine(world);
        // The logos are drawn without the lights and the status line.
        EXPECT_EQ(status.mWidth, c.mLogoForEver ? 0 : 8 * int(std::string("Loading...").size()));
        if (!c.mLogoForEver) {
            // Centred on 800: (800 - 80) / 2 + 4 = 364.
            EXPECT_EQ(status.mX, (800 - status.mWidth) / 2 + 4);
        }

        world.StepTo(1250);
        EXPECT_TRUE(screen.mReady);
        EXPECT_EQ(StatusLine(world).mWidth, 0) << "no status once full";
        if (c.mLogoForEver) {
            EXPECT_FALSE(screen.mPlayButton->mVisible);
            continue;
        }
        ASSERT_TRUE(screen.mPlayButton->mVisible);
        Quib::BrambleButton* button = screen.mPlayButton;
        Click(world, button->mX + button->mWidth / 2, button->mY + button->mHeight / 2);
        if (c.mProfile) {
            EXPECT_NE(world.mApp.mMainMenu, nullptr);
            EXPECT_EQ(world.mApp.mCreateUserDialogCalls, 0);
        } else {
            EXPECT_EQ(world.mApp.mMainMenu, nullptr);
            EXPECT_EQ(world.mApp.mCreateUserDialogCalls, 1);
            // Without a profile, the click asks for a new one and disables the button rather than
            // opening the menu.
            EXPECT_TRUE(button->mDisabled);
        }
    }
}

TEST(LoadingScreenButton, AReplayOpensWhenFullInsteadOfTheButtonAfterANewProfileWhenNeeded)
{
    for (bool profile : {true, false}) {
        SCOPED_TRACE(profile ? "profile" : "no profile");
        World world;
        LoadingScreen& screen = world.Screen();
        if (profile)
            world.AddProfile();
        world.mApp.mReplayFilePath = "great shot.wobt";
        world.FinishLoading(true);
        world.StepTo(1249);
        // "Loading Replay..." is 17 characters, so it is 136 pixels wide.
        EXPECT_EQ(StatusLine(world).mWidth, 8 * int(std::string("Loading Replay...").size()));
        EXPECT_EQ(world.mApp.mShowReplayCalls, 0);

        world.Step(10);
        EXPECT_EQ(screen.mProgress, 1);
        EXPECT_EQ(world.mApp.mShowReplayCalls, profile ? 1 : 0);
        EXPECT_EQ(world.mApp.mCreateUserDialogCalls, profile ? 0 : 1);
        EXPECT_FALSE(screen.mReady);
        EXPECT_FALSE(screen.mPlayButton->mVisible);
        EXPECT_EQ(screen.mPlayButton->mDisabled, !profile);
        if (profile) {
            // No such file: the main menu takes over.
            EXPECT_NE(world.mApp.mMainMenu, nullptr);
            EXPECT_EQ(world.mApp.mLoadingScreen, nullptr);
        } else {
            EXPECT_EQ(StatusLine(world).mWidth, 8 * int(std::string("Loading Replay...").size()));
        }
    }
}

TEST(LoadingScreenYield, TheMainLoopYieldsToTheLoaderExactlyWhenTheScreenAllowsIt)
{
    World world;
    LoadingScreen& screen = world.Screen();
    bool& yield = world.mApp.mYieldMainThread;
    // As the start of the loading thread leaves it.
    yield = true;
    world.Step();
    EXPECT_FALSE(yield) << "the first update";
    world.StepTo(79);
    EXPECT_FALSE(yield);
    world.Step();
    // The first update that yields is update 80, the point the test checks.
    EXPECT_TRUE(yield) << "update 80, loading goes on and no ball flies";

    for (int update : {400, 900}) {
        world.StepTo(update);
        // In the software table, update 400 falls in phase 8 (302 to 874) and update 900 in phase
        // 9 (from 875).
        ASSERT_EQ(screen.mPhase, update == 400 ? 8 : 9);
        yield = false;
        world.Frame();
        EXPECT_TRUE(yield) << "drawing phase " << screen.mPhase;
    }

    // Update 1276 begins phase 10, where the ball falls.
    world.StepTo(1276);
    ASSERT_EQ(screen.mBallState, LoadingScreen::BALL_FALLING);
    EXPECT_FALSE(yield) << "the ball flies";
    yield = true;
    world.Frame();
    EXPECT_FALSE(yield) << "drawing phase 10";
    while (screen.mBallState != LoadingScreen::BALL_GONE)
        world.Step();
    EXPECT_TRUE(yield) << "the ball is gone and loading goes on";

    world.StepTo(1477);
    ASSERT_EQ(screen.mPhase, 11);
    EXPECT_TRUE(yield);
    world.mApp.mLoadingThreadCompleted = true;
    world.Step();
    EXPECT_FALSE(yield) << "phase 11 once loading has ended";

    yield = true;
    // Only after the safe-delete list runs is the screen destroyed and yielding stopped.
    world.mApp.CleanupScreens(false);
    world.mApp.ProcessSafeDeleteList();
    EXPECT_FALSE(yield) << "the screen is gone";
}

TEST(LoadingScreenBall, BouncesOnceOnTheLogoLineAndIsGonePast860)
{
    for (bool accelerated : {false, true}) {
        SCOPED_TRACE(accelerated ? "live scene" : "layers");
        World world(Options(false, accelerated));
        LoadingScreen& screen = world.Screen();
        // The ball starts falling at 1281 with the renderer and at 1276 without it.
        world.StepTo(accelerated ? 1281 : 1276);
        ASSERT_EQ(screen.mBallState, LoadingScreen::BALL_FALLING);

        int bounces = 0;
        bool belowAgain = false;
        for (int update = 0; screen.mBallState != LoadingScreen::BALL_GONE; ++update) {
            // This guard fails the test rather than looping for ever if the ball never leaves.
            ASSERT_LT(update, 1000);
            const int state = screen.mBallState;
            const float x = screen.mBallX;
            const float y = screen.mBallY;
            world.Step();
            // A bounce shows as falling turning into bounced while crossing y = 150 downward.
            // After it, the ball moves up, and the bounce time is the current update count.
            if (state == LoadingScreen::BALL_FALLING && screen.mBallState == LoadingScreen::BALL_BOUNCED) {
                ++bounces;
                EXPECT_LE(y, 150);
                EXPECT_GT(screen.mBallY, 150);
                EXPECT_LT(screen.mBallVY, 0);
                EXPECT_EQ(screen.mBounceTime, screen.mUpdateCount);
            }
            if (state == LoadingScreen::BALL_BOUNCED && y <= 150 && screen.mBallY > 150)
                belowAgain = true;
            // The ball is gone on the update its x first passes 860.
            if (screen.mBallState == LoadingScreen::BALL_GONE) {
                EXPECT_LE(x, 860);
                EXPECT_GT(screen.mBallX, 860);
            } else {
                EXPECT_LE(screen.mBallX, 860);
            }
        }
        EXPECT_EQ(bounces, 1);
        EXPECT_TRUE(belowAgain) << "the ball falls past the logo line a second time without bouncing";
        const float x = screen.mBallX;
        world.Step(5);
        EXPECT_EQ(screen.mBallX, x) << "a gone ball stays gone";
    }
}

TEST(LoadingScreenBall, TheTrailLeavesNoDarkSquaresOnTheSoftwareNight)
{
    World world;
    LoadingScreen& screen = world.Screen();
    world.StepTo(1500);
    ASSERT_EQ(screen.mPhase, LoadingScreen::PHASE_NIGHT);
    // Every particle list is emptied so that only the single trail particle differs between the
    // two frames.
    screen.mTrailParticles.clear();
    screen.mGlowParticles.clear();
    screen.mFireFlies.clear();
    auto before = world.Frame();
    Quib::TrailParticle particle;
    particle.mX = 400;
    particle.mY = 100;
    particle.mLife = 255;
    screen.mTrailParticles = {particle};

    // Software fills blend source-over whatever the draw mode; only the
    // particle's own speck of at most 2 x 2 may show.
    auto after = world.Frame();
    int changed = 0;
    // An 8 x 8 box around the particle may change in at most 4 pixels.
    for (int y = 96; y < 104; ++y)
        for (int x = 396; x < 404; ++x)
            changed += before->GetBits()[y * World::kWidth + x] != after->GetBits()[y * World::kWidth + x];
    EXPECT_LE(changed, 4);
}

TEST(LoadingScreenFireflies, EveryFireflyWithinReachOfAClickIsCaughtWithABurst)
{
    World world;
    LoadingScreen& screen = world.Screen();
    auto fly = [](float x, float y, float pushX) {
        Quib::FireFly firefly;
        firefly.mX = x;
        firefly.mY = y;
        firefly.mPushX = pushX;
        return firefly;
    };
    // Squared distances from the click: 576, 593, 0 (pushed there), 601, far.
    screen.mFireFlies = {fly(424, 300, 0), fly(423, 308, 0), fly(380, 300, 20), fly(424, 305, 0),
                         fly(100, 100, 0)};
    // Starting from 2, three catches make 5.
    world.mApp.mFirefliesCaught = 2;
    Click(world, kCentreX, kCentreY);

    ASSERT_EQ(screen.mFireFlies.size(), 2u);
    EXPECT_EQ(screen.mFireFlies[0].mY, 305);
    EXPECT_EQ(screen.mFireFlies[1].mX, 100);
    EXPECT_EQ(world.mApp.mFirefliesCaught, 5);
    // Each caught fly gives a burst of 30 glow particles, 90 in all, in catch order. The pushed
    // fly bursts at 380 + 20 = 400.
    ASSERT_EQ(screen.mGlowParticles.size(), 90u);
    for (size_t i = 0; i < screen.mGlowParticles.size(); ++i) {
        const Quib::TrailParticle& particle = screen.mGlowParticles[i];
        const float burstX[] = {424, 423, 400};
        const float burstY[] = {300, 308, 300};
        EXPECT_EQ(particle.mX, burstX[i / 30]);
        EXPECT_EQ(particle.mY, burstY[i / 30]);
        EXPECT_EQ(particle.mLife, 255);
        EXPECT_LT(particle.mVX * particle.mVX + particle.mVY * particle.mVY, 1.0f);
    }
}

} // namespace
