// The trophy room's drawing with solid stand-in pictures: which portrait
// lands where and how lit, the trophies at rest, glowing and in their award,
// the sparkles, the bursts, the curtain, and where the trophy lines pop up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/ProgressScreen.h"
#include "support/ProbeImages.h"

namespace {

using Quib::ProgressScreen;
using TestSupport::BoundsOf;
using TestSupport::PixelAt;

constexpr int kLitSize = 10;
constexpr int kHiddenWidth = 20;
constexpr int kHiddenHeight = 30;
constexpr std::array<std::pair<int, int>, 4> kTrophySizes = {{{40, 150}, {64, 125}, {114, 128}, {54, 120}}};
// Used twice: as the height of the clear table-bottom image and in the award test, where a rising
// trophy is cut off at row 364 + 30 = 394.
constexpr int kTableHeight = 30;

std::unique_ptr<Quib::MemoryImage> Clear(int width, int height)
{
    auto image = std::make_unique<Quib::MemoryImage>();
    image->Create(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, 0u);
    return image;
}

// Gives the opaque pixel a colour makes when drawn at this alpha over black: each of the three
// channels is multiplied and rounded. For example, channel 0x80 at alpha 0.5 gives 64.5, which
// truncates to 64 (0x40).
uint32_t Scaled(uint32_t color, double alpha)
{
    // Starting from 0xFF000000 keeps the alpha byte opaque, as PixelAt reads it from the black
    // canvas.
    uint32_t out = 0xFF000000;
    for (int shift : {0, 8, 16})
        out |= uint32_t(double((color >> shift) & 0xFF) * alpha + 0.5) << shift;
    return out;
}

// Shares one game driver across the whole suite and gives each test a reset profile. Every
// portrait, trophy, hole, glow, sparkle and curtain is replaced by a solid block, and its colour
// is kept so a frame can be searched for it.
class TrophyRoomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    TrophyRoomTest() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        // Clean runs first because an earlier test on the same driver may have left screens open.
        Clean();
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mScrollDir = Quib::SCROLL_NONE;
        // Seeds the C library generator, so that anything drawing on random() gets the same
        // sequence in every test.
        srandom(1);
        for (int c = 0; c < ProgressScreen::kNumPortraits; ++c) {
            // Portrait images follow one another in resource ids, so portrait c is ID + c. mLit
            // and mHidden are therefore indexed by character, not by stage.
            mLit[size_t(c)] = mImages.BindSolid(Global(Quib::IMAGE_TROPHY_PORTRAIT_1_ID + c), kLitSize, kLitSize);
            mHidden[size_t(c)] = mImages.BindSolid(Global(Quib::IMAGE_TROPHY_PORTRAIT_HIDDEN_1_ID + c),
                                                   kHiddenWidth, kHiddenHeight);
        }
        for (int t = 0; t < Quib::NUM_TROPHIES; ++t) {
            Quib::Image*& global = TrophyGlobal(t);
            mTrophy[size_t(t)] = mImages.BindSolid(global, kTrophySizes[size_t(t)].first, kTrophySizes[size_t(t)].second);
        }
        mHole = mImages.BindSolid(Quib::IMAGE_TROPHY_HOLE, 40, 20);
        mGlow = mImages.BindSolid(Quib::IMAGE_CATCHERGLOW, 50, 40);
        mSparkle = mImages.BindSolid(Quib::IMAGE_TROPHY_SPARKLE, 9, 9);
        mCurtain = mImages.BindSolid(Quib::IMAGE_TROPHY_CURTAIN, 800, 700);
        for (int i = 0; i < 6; ++i)
            mImages.BindSolid(Global(Quib::IMAGE_TROPHY_PARTICLE1_ID + i), 6, 6);
        // The table draws nothing, but it still needs its height, because the award's clip line
        // depends on it.
        mImages.Bind(Quib::IMAGE_TROPHY_TABLE_BOTTOM, Clear(200, kTableHeight));
        for (Quib::Image** clear : {&Quib::IMAGE_TROPHY_TROPHYROOM_SCREEN, &Quib::IMAGE_SCREENFRAMELEFT,
                                    &Quib::IMAGE_SCREENFRAMERIGHT, &Quib::IMAGE_SCREENFRAMETOP,
                                    &Quib::IMAGE_SCREENFRAMEBOTTOM, &Quib::IMAGE_TROPHY_CURTAIN_L,
                                    &Quib::IMAGE_TROPHY_CURTAIN_R, &Quib::IMAGE_TROPHY_EXIT_BUTTON})
            mImages.Bind(*clear, Clear(1, 1));
    }
    // Closes the screens again so the next test, on the same driver, starts from none.
    ~TrophyRoomTest() override { Clean(); }

    static Quib::Image*& Global(int id) { return *static_cast<Quib::Image**>(Quib::gResources[id]); }
    // Three trophies have their own master image. Every other trophy number falls to the adventure
    // image.
    static Quib::Image*& TrophyGlobal(int trophy)
    {
        switch (trophy) {
        case Quib::TROPHY_ALLCLEAR:
            return Quib::IMAGE_TROPHY_MASTER3;
        case Quib::TROPHY_CHALLENGE:
            return Quib::IMAGE_TROPHY_MASTER2;
        case Quib::TROPHY_ACE:
            return Quib::IMAGE_TROPHY_MASTER1;
        default:
            return Quib::IMAGE_TROPHY_ADV;
        }
    }

    // The step after the cleanup lets the app act on the removed screens before a test opens the
    // next one.
    void Clean()
    {
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }

    // The room with its spotlight out of the way, so that the probes see it lit.
    ProgressScreen& Open(int reached, int shown, std::vector<int32_t> won = {0, 0, 0, 0},
                         std::vector<int32_t> trophiesShown = {0, 0, 0, 0})
    {
        // mStage is the stage reached and mProgressStage the stage already shown in the room.
        // Open(3, 2), for example, leaves stage 2 still to be revealed.
        mProfile.mStage = reached;
        mProfile.mProgressStage = shown;
        mProfile.mTrophyWins = std::move(won);
        mProfile.mTrophyShown = std::move(trophiesShown);
        mApp.ShowProgressScreen(ProgressScreen::CLOSE_TO_MAIN_MENU);
        ProgressScreen& screen = *mApp.mProgressScreen;
        // Resetting the spotlight leaves the room lit, so probed colours are not darkened.
        screen.mSpotlight.Reset();
        return screen;
    }

    // The room is drawn alone onto an 800 by 600 black canvas. threeD sets the graphics flag that
    // the burst test compares.
    std::unique_ptr<Quib::MemoryImage> Frame(ProgressScreen& screen, bool threeD = false)
    {
        auto canvas = TestSupport::SolidImage(800, 600, 0xFF000000);
        Quib::Graphics g(canvas.get());
        g.mIs3D = threeD;
        screen.Draw(&g);
        return canvas;
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    TestSupport::StandInImages mImages;
    std::array<uint32_t, ProgressScreen::kNumPortraits> mLit{};
    std::array<uint32_t, ProgressScreen::kNumPortraits> mHidden{};
    std::array<uint32_t, Quib::NUM_TROPHIES> mTrophy{};
    uint32_t mHole = 0;
    uint32_t mGlow = 0;
    uint32_t mSparkle = 0;
    uint32_t mCurtain = 0;
};

TEST_F(TrophyRoomTest, EachStageUsesTheRowAndPicturesOfItsCharacter)
{
    // Stage 2 belongs to character 5, so its pictures are mLit[5] and mHidden[5].
    ASSERT_EQ(Quib::GetCharacterForStage(2), 5);
    int x = 0;
    int y = 0;
    int burstX = 0;
    int burstY = 0;
    int burstWidth = 0;
    int burstHeight = 0;
    bool elliptical = false;
    ProgressScreen::GetPortraitCenterLoc(2, x, y, &burstX, &burstY, &burstWidth, &burstHeight, &elliptical);
    // The burst centre is two pixels right of the portrait centre, and the burst is elliptical.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(192, 287));
    EXPECT_EQ(std::make_pair(burstX, burstY), std::make_pair(194, 287));
    EXPECT_EQ(std::make_pair(burstWidth, burstHeight), std::make_pair(34, 65));
    EXPECT_TRUE(elliptical);
    Quib::SpeechBubble::EArrowPlacement arrow = Quib::SpeechBubble::ARROW_NONE;
    ProgressScreen::GetPortraitSpeechInfo(2, x, y, arrow);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(200, 280));
    EXPECT_EQ(arrow, Quib::SpeechBubble::ARROW_LEFT_LOWER);
    // A stage outside the wall answers the place kept for anything unknown.
    ProgressScreen::GetPortraitCenterLoc(11, x, y);
    // GetPortraitCenterLoc is called here without the burst outputs; only the position is read.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-100, -100));

    // Stage 2 revealed: the unlit picture centred, the lit one at its corner.
    ProgressScreen& screen = Open(3, 3);
    auto frame = Frame(screen);
    // The lit picture sits at 165,244, up and left of the unlit one, which is centred on 192,287.
    EXPECT_EQ(BoundsOf(*frame, mLit[5]), Quib::TRect<int>(165, 244, kLitSize, kLitSize));
    EXPECT_EQ(BoundsOf(*frame, mHidden[5]),
              Quib::TRect<int>(192 - kHiddenWidth / 2, 287 - kHiddenHeight / 2, kHiddenWidth, kHiddenHeight));
    // Stage 3 is not revealed: its character's unlit picture only.
    const size_t third = size_t(Quib::GetCharacterForStage(3));
    EXPECT_EQ(BoundsOf(*frame, mLit[third]).mWidth, 0);
    EXPECT_GT(BoundsOf(*frame, mHidden[third]).mWidth, 0);
}

TEST_F(TrophyRoomTest, ElevenOrMoreShownLightAllAndTheRevealFadesInOver200Updates)
{
    // Both 11 and past 11 light all of the portraits, including characters whose stage index would
    // lie beyond the wall.
    for (int shown : {11, 14}) {
        ProgressScreen& screen = Open(shown, shown);
        auto frame = Frame(screen);
        for (int c = 0; c < ProgressScreen::kNumPortraits; ++c)
            EXPECT_EQ(BoundsOf(*frame, mLit[size_t(c)]).mWidth, kLitSize) << shown << " " << c;
        Clean();
    }

    // Stage 2 is reached but not yet shown, so the reveal state lights character 5.
    ProgressScreen& screen = Open(3, 2);
    screen.SetState(ProgressScreen::STATE_PORTRAIT_REVEAL);
    for (int timer : {0, 50, 100, 150, 200}) {
        SCOPED_TRACE(timer);
        // After SetState the timer starts at 0, and each pass's 50 steps advance it by exactly 50.
        ASSERT_EQ(screen.mUpdateCount, timer);
        auto frame = Frame(screen);
        // Point 170,249 lies inside the lit picture at 165,244. At timer t it shows the lit colour
        // at t/200 alpha, so timer 100 gives half the colour.
        EXPECT_TRUE(TestSupport::IsNear(PixelAt(*frame, 170, 249), Scaled(mLit[5], timer / 200.0)))
            << std::hex << PixelAt(*frame, 170, 249);
        // The portraits before it are fully lit all the while.
        const size_t first = size_t(Quib::GetCharacterForStage(0));
        EXPECT_EQ(BoundsOf(*frame, mLit[first]).mWidth, kLitSize);
        mGame.Step(50);
    }
}

TEST_F(TrophyRoomTest, TrophiesRestInPlaceAndGlowFiftyUpdatesAfterTheMouseEnters)
{
    ProgressScreen& screen = Open(11, 11, {1, 1, 1, 1}, {1, 1, 1, 1});
    screen.mIdleCountdown = 100000;
    // Top-left corners by trophy number. The second entry, with the second size 64 by 125, is the
    // one the hover rectangle below matches.
    const std::array<std::pair<int, int>, 4> places = {{{330, 224}, {458, 23}, {343, 8}, {288, 46}}};
    {
        auto frame = Frame(screen);
        for (int t = 0; t < Quib::NUM_TROPHIES; ++t) {
            const auto [w, h] = kTrophySizes[size_t(t)];
            const Quib::TRect<int> bounds = BoundsOf(*frame, mTrophy[size_t(t)]);
            // Trophies overlap one another; the top-left corner is each one's own.
            EXPECT_EQ(std::make_pair(bounds.mX, bounds.mY), places[size_t(t)]) << t;
            // Overlap can hide part of a trophy, so only an upper bound on its size is checked.
            EXPECT_LE(bounds.mWidth, w);
            EXPECT_LE(bounds.mHeight, h);
        }
    }

    const Quib::TRect<int> hover = ProgressScreen::GetTrophyHoverRect(Quib::TROPHY_ALLCLEAR);
    EXPECT_EQ(hover, Quib::TRect<int>(458, 23, 64, 125));
    // Entering ramps the glow to 1 on the 50th update; leaving brings it back to 0 on the 50th.
    mGame.MoveMouse(hover.mX + 5, hover.mY + 5);
    mGame.Step(49);
    EXPECT_LT(screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR], 1.0f);
    mGame.Step();
    EXPECT_EQ(screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR], 1.0f);
    mGame.MoveMouse(10, 590);
    mGame.Step(49);
    EXPECT_GT(screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR], 0.0f);
    mGame.Step();
    EXPECT_EQ(screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR], 0.0f);

    // The glow brightens the trophy by its strength, additively.
    for (auto& bubble : screen.mBubbles)
        bubble.reset();
    screen.mFadingBubbles.clear();
    const uint32_t atRest = PixelAt(*Frame(screen), 500, 140);
    screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR] = 1;
    const uint32_t glowing = PixelAt(*Frame(screen), 500, 140);
    // Green and blue must rise. A channel already near 255 cannot rise far, so the bar is capped
    // at 0xF0, and a saturated channel passes at 0xF1 or more.
    for (int shift : {8, 16})
        EXPECT_GT((glowing >> shift) & 0xFF, std::min((atRest >> shift) & 0xFF, 0xF0u)) << std::hex << glowing;
    screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR] = 0;
    // With the glow back at 0, the pixel returns exactly to its resting value.
    EXPECT_EQ(PixelAt(*Frame(screen), 500, 140), atRest);
}

// The award's 401 frames, each drawn whole, are dealt out in spans of the
// timer, so that the test's share of them can run beside the others.
struct AwardFrames {
    // Both ends are inclusive timer values.
    int mFirst;
    int mLast;
};

// Lets the test framework print a span readably when a case fails.
void PrintTo(const AwardFrames& frames, std::ostream* out)
{
    *out << "timer " << frames.mFirst << " to " << frames.mLast;
}

class TrophyAwardTest : public TrophyRoomTest, public ::testing::WithParamInterface<AwardFrames> {};

TEST_P(TrophyAwardTest, TheAdventureTrophyRisesFromAHoleWhileTheRoomShakes)
{
    // The adventure trophy is won but not yet shown, which is the case the award state presents.
    ProgressScreen& screen = Open(11, 11, {1, 0, 0, 0}, {0, 0, 0, 0});
    screen.SetState(ProgressScreen::STATE_TROPHY_AWARD);
    // A duration of 400 means the timer runs from 0 to 400, which is 401 frames.
    ASSERT_EQ(screen.mStateDuration, 400);
    // The hole's and the glow's widths and the trophy's top row by timer.
    struct Probe {
        int mTimer;
        int mHoleWidth;
        int mGlowWidth;
    };
    // The hole widens over the first 20 timer values and closes over the last 20; the glow width
    // moves with it.
    const Probe probes[] = {{0, 0, 0},        {10, 20, 33},     {20, 40, 66}, {200, 40, 66},
                            {380, 40, 66},    {390, 20, 33},    {400, 0, 0}};
    // The room shakes from timer 61 to 329; the trophy has risen by 390 and
    // stands there at the end.
    constexpr int kFirstShake = 61;
    constexpr int kLastShake = 329;
    constexpr int kRisen = 390;
    constexpr int kEnd = 400;
    int risenTop = -1;
    for (int timer = GetParam().mFirst; timer <= GetParam().mLast; ++timer) {
        // Setting the timer directly draws any frame without stepping through the ones before it.
        screen.mUpdateCount = timer;
        // Unshaken frames keep the probes in place; each frame says whether the next one shakes.
        screen.mShake = false;
        auto frame = Frame(screen);
        // Drawing sets mShake, so a frame at timer 61 to 329 reports that shaking is on.
        EXPECT_EQ(screen.mShake, timer >= kFirstShake && timer <= kLastShake) << timer;
        const Quib::TRect<int> trophy = BoundsOf(*frame, mTrophy[0]);
        // Between 121 and 149 the trophy may or may not have appeared yet, so neither is checked.
        if (timer <= 120) {
            EXPECT_EQ(trophy.mHeight, 0) << timer;
        } else if (timer >= 150) {
            EXPECT_GT(trophy.mHeight, 0) << timer;
        }
        if (trophy.mHeight > 0) {
            // Only the part above the table's front edge shows.
            EXPECT_EQ(trophy.mY + trophy.mHeight, std::min(364 + kTableHeight, trophy.mY + 150)) << timer;
            EXPECT_EQ(trophy.mX, 330);
        }
        if (timer == kRisen) {
            risenTop = trophy.mY;
            // A top of 230 or above puts the whole trophy above the table edge.
            EXPECT_LE(risenTop, 230);
        }
        if (timer == kEnd) {
            // Only the last span holds both timer 390 and timer 400, so only it can make this
            // check.
            ASSERT_NE(risenTop, -1) << "the span of the last frame begins by timer " << kRisen;
            EXPECT_EQ(trophy.mY, risenTop);
        }
        for (const Probe& probe : probes) {
            if (probe.mTimer != timer)
                continue;
            SCOPED_TRACE(timer);
            EXPECT_EQ(BoundsOf(*frame, mHole).mWidth, probe.mHoleWidth);
            EXPECT_EQ(BoundsOf(*frame, mGlow & 0xFFFFFF00).mWidth, probe.mGlowWidth);
        }
    }
}

// Each span its own suite, so that the test's shards share the frames; the
// spans meet and together hold every frame of the award.
INSTANTIATE_TEST_SUITE_P(Frames0To100, TrophyAwardTest, ::testing::Values(AwardFrames{0, 100}));
// The four spans are 0-100, 101-200, 201-300 and 301-400: no timer is missed or repeated.
INSTANTIATE_TEST_SUITE_P(Frames101To200, TrophyAwardTest, ::testing::Values(AwardFrames{101, 200}));
INSTANTIATE_TEST_SUITE_P(Frames201To300, TrophyAwardTest, ::testing::Values(AwardFrames{201, 300}));
INSTANTIATE_TEST_SUITE_P(Frames301To400, TrophyAwardTest, ::testing::Values(AwardFrames{301, 400}));

TEST_F(TrophyRoomTest, SparklesComeOnlyOnWonTrophiesAtMostTenNeverTwoOnAPoint)
{
    // With no trophy won, 5000 tries add no sparkle at all.
    ProgressScreen& none = Open(11, 11);
    for (int i = 0; i < 5000; ++i)
        none.CheckAddRandomTrophySparkle();
    EXPECT_TRUE(none.mSparkles.empty());
    Clean();

    ProgressScreen& screen = Open(11, 11, {1, 1, 1, 1}, {1, 1, 1, 1});
    // Four won: a chance of 4 in 150 per update, one every 37.5 on average.
    const int updates = 60000;
    int added = 0;
    for (int i = 0; i < updates; ++i) {
        screen.CheckAddRandomTrophySparkle();
        added += int(screen.mSparkles.size());
        screen.mSparkles.clear();
    }
    EXPECT_NEAR(double(updates) / added, 37.5, 2.5) << added;

    for (int i = 0; i < 5000; ++i)
        screen.CheckAddRandomTrophySparkle();
    // After 5000 tries the list is full at its cap of ten.
    ASSERT_EQ(screen.mSparkles.size(), 10u);
    std::set<std::pair<float, float>> points;
    for (const auto& [at, age] : screen.mSparkles)
        points.emplace(at.x, at.y);
    EXPECT_EQ(points.size(), 10u);

    // They age one a step and are gone at 60; then they draw where they sit.
    screen.mSparkles = {{Quib::QuibVector2(100, 100), 0}, {Quib::QuibVector2(200, 100), 58}};
    screen.UpdateTrophySparkles();
    ASSERT_EQ(screen.mSparkles.size(), 2u);
    screen.UpdateTrophySparkles();
    ASSERT_EQ(screen.mSparkles.size(), 1u);
    // Age 30 is mid-life, so the sparkle is drawn visibly.
    screen.mSparkles[0].second = 30;
    auto frame = Frame(screen);
    // Around the sparkle's point nothing else is drawn.
    Quib::TRect<int> drawn(100, 100, 0, 0);
    int left = 200, top = 200, right = 0, bottom = 0;
    // Searches a 40 by 40 window round 100,100 for any non-black pixel. The middle of what is
    // found must lie within 1.5 pixels of the point.
    for (int y = 80; y < 120; ++y) {
        for (int x = 80; x < 120; ++x) {
            if ((PixelAt(*frame, x, y) & 0xFFFFFF) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    ASSERT_GT(right, left);
    EXPECT_NEAR((left + right) / 2.0, 100, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 100, 1.5);

    // The curves are set from their strings on every frame, but each string
    // is baked once: a further frame adds no record and keeps the same ones.
    const size_t records = Quib::CurvedVal::mCurveCacheMap.size();
    const auto* scaleRecord = screen.mSparkleScaleCurve.mCurveRecord;
    const auto* alphaRecord = screen.mSparkleAlphaCurve.mCurveRecord;
    Frame(screen);
    EXPECT_EQ(Quib::CurvedVal::mCurveCacheMap.size(), records);
    EXPECT_EQ(screen.mSparkleScaleCurve.mCurveRecord, scaleRecord);
    EXPECT_EQ(screen.mSparkleAlphaCurve.mCurveRecord, alphaRecord);
}

TEST_F(TrophyRoomTest, TheCurtainFallsFromAboveAndBurstsNeedThreeD)
{
    ProgressScreen& screen = Open(11, 11);
    screen.SetState(ProgressScreen::STATE_CLOSING);
    // If the curtain's top row is on screen, that row is its top. Otherwise only its lower part
    // shows and the top is worked back from its 700-pixel height: a visible height of 75 gives 75
    // - 700 = -625.
    auto curtainTop = [&] {
        auto canvas = TestSupport::SolidImage(800, 600, 0xFF000000);
        Quib::Graphics g(canvas.get());
        screen.DrawOverlay(&g);
        const Quib::TRect<int> bounds = BoundsOf(*canvas, mCurtain);
        // Above the screen only its lower edge shows; below its top, its top.
        return bounds.mY > 0 ? bounds.mY : bounds.mY + bounds.mHeight - 700;
    };
    // The curve as set, then at the end of its input.
    screen.mCurtainCurve.SetCurve("b+0,1,0.01,1.5,~###        D#>E]##### ]#P##");
    EXPECT_EQ(curtainTop(), -625);
    // (Stepping onto the end would trigger the curve and start the credits.)
    screen.mCurtainCurve.mInVal = screen.mCurtainCurve.mInMax;
    EXPECT_EQ(curtainTop(), 10);
    Clean();

    ProgressScreen& reveal = Open(3, 2);
    reveal.SetState(ProgressScreen::STATE_PORTRAIT_REVEAL);
    mGame.Step(60);
    // After 60 updates the burst uses the stage-2 values from GetPortraitCenterLoc: centre 194,
    // width 34, elliptical (mRing).
    ASSERT_FALSE(reveal.mAreaEffect.mParticles.empty());
    EXPECT_EQ(reveal.mAreaEffect.mCenterX, 194.0f);
    EXPECT_EQ(reveal.mAreaEffect.mWidth, 34);
    EXPECT_TRUE(reveal.mAreaEffect.mRing);
    auto flat = Frame(reveal, false);
    auto threeD = Frame(reveal, true);
    const auto particles = reveal.mAreaEffect.mParticles;
    reveal.mAreaEffect.mParticles.clear();
    auto without = Frame(reveal, true);
    const size_t pixels = 800 * 600;
    // The flat frame equals the one without particles while the 3D frame differs, so the burst
    // particles are drawn only when mIs3D is set.
    EXPECT_TRUE(std::equal(flat->GetBits(), flat->GetBits() + pixels, without->GetBits()));
    EXPECT_FALSE(std::equal(threeD->GetBits(), threeD->GetBits() + pixels, without->GetBits()));
}

TEST_F(TrophyRoomTest, AMasterTrophysLinesThatWouldOverlapAreDroppedTheRestPopUpInTurn)
{
    // The challenge trophy is won and not shown, so the award state presents it with its lines.
    ProgressScreen& screen = Open(11, 11, {0, 0, 1, 0}, {0, 0, 0, 0});
    screen.SetState(ProgressScreen::STATE_TROPHY_AWARD);
    std::vector<std::pair<int, std::string>> lines;
    screen.getTrophyWinDialogue(Quib::TROPHY_CHALLENGE, lines);
    // The timer is run to 375 before the bubbles are examined.
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mUpdateCount == 375; }, 400, "tick 375"));
    std::vector<Quib::SpeechBubble*> bubbles;
    for (auto& bubble : screen.mBubbles)
        if (bubble)
            bubbles.push_back(bubble.get());
    ASSERT_FALSE(bubbles.empty());
    // Fewer bubbles than lines means at least one line was dropped.
    EXPECT_LT(bubbles.size(), lines.size());
    for (size_t i = 0; i < bubbles.size(); ++i) {
        for (size_t j = i + 1; j < bubbles.size(); ++j) {
            const Quib::TRect<int> a = bubbles[i]->GetExtents();
            const Quib::TRect<int> b = bubbles[j]->GetExtents();
            // The comparisons are strict, so bubbles that only touch at an edge do not count as
            // overlapping.
            const bool overlap = a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight &&
                                 b.mY < a.mY + a.mHeight;
            EXPECT_FALSE(overlap) << i << " " << j;
        }
    }
    std::vector<int> delays;
    for (Quib::SpeechBubble* bubble : bubbles)
        delays.push_back(bubble->mPendingDelay);
    std::sort(delays.begin(), delays.end());
    // The bubbles have had one update since their lines were set.
    EXPECT_EQ(delays.front(), 100 - 1);
    for (size_t i = 1; i < delays.size(); ++i) {
        EXPECT_GE(delays[i] - delays[i - 1], 20);
        EXPECT_LE(delays[i] - delays[i - 1], 34);
    }
}

} // namespace
