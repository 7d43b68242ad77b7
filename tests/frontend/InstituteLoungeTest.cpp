// The lounge scene: which decals it makes and from what, which the pointer
// lights, how new ones are announced, the sad figure, the bicycle, the
// fire's flicker late in a long session, clicks, and that it never draws
// from the game's generator.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "LoungeTestSupport.h"
#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/effects/AreaParticleEffect.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SpeechBubble.h"
#include "support/RecordingSound.h"

namespace LoungeTest {

namespace {

using Quib::TRect;
using Names = std::vector<std::string>;

// An empty subclass of LoungeFixture naming this suite.
class Lounge : public LoungeFixture {};

TEST_F(Lounge, TrophyDecalsNeedAProfileAndStageDecalsDoNot)
{
    SetStages({{{"a", 5, {10, 10, 20, 20}}}, {{"b", 2, {50, 10, 20, 20}}}});
    // Every trophy is won except the challenge one, so that trophy has no decal.
    WinAllTrophies();
    mProfile.mTrophyWins[Quib::TROPHY_CHALLENGE] = 0;
    Quib::InstituteLounge& lounge = ShowLounge();

    lounge.RefreshDecals(true);
    // By layer: the stages' keepsakes below the trophies, the trophies by
    // their place on the mantelpiece.
    EXPECT_EQ(DecalNames(), (Names{"Decal:b2", "Decal:a5", "Trophy:1", "Trophy:3", "Trophy:0"}));
    // Trophy:0's layer and image are checked directly; the other trophies are only checked by name
    // and order.
    EXPECT_EQ(FindDecal("Trophy:0")->mLayer, 1003);
    EXPECT_EQ(FindDecal("Trophy:0")->mImage, Quib::IMAGE_MM_TROPHY_CUP);

    // Dropping the profile removes the trophies but keeps the stage decals.
    mApp.mPlayerInfo = nullptr;
    lounge.RefreshDecals(true);
    EXPECT_EQ(DecalNames(), (Names{"Decal:b2", "Decal:a5"}));
    // A fade of 1.0 means the decal is fully shown with no announcement wait.
    for (const auto& decal : lounge.mDecals)
        EXPECT_EQ(decal->mFade, 1.0f) << "nothing is announced without a profile";
    // Not even the welcome, which has no name to greet, brings the link.
    lounge.SetCurBubble(Quib::InstituteLounge::TIP_WELCOME, "", 0, true);
    // Fifty steps, each checked, so even a brief appearance of the link fails.
    for (int i = 0; i < 50; ++i) {
        mGame.Step();
        ASSERT_FALSE(lounge.mUserLink->mVisible);
    }
    EXPECT_TRUE(lounge.mSpeechBubbles.empty());
}

// Both a missing path and one climbing out with ".." count as unloadable.
TEST_F(Lounge, AStageKeepsOnlyTheDecalsBeforeOneThatCannotBeHad)
{
    for (const char* unloadable : {"missing/keepsake", "../x"}) {
        SCOPED_TRACE(unloadable);
        SetStages({{{"first", 1, {10, 10, 20, 20}}, {unloadable, 2, {40, 10, 20, 20}}, {"third", 3, {70, 10, 9, 9}}},
                   {{"next", 4, {10, 60, 20, 20}}}});
        MakeLounge().RefreshDecals(false);
        // "third" follows the unloadable decal in its stage and is dropped, while the next stage's
        // decal stays.
        EXPECT_EQ(DecalNames(), (Names{"Decal:first1", "Decal:next4"}));
    }
}

TEST_F(Lounge, ThePointerLightsTheTopmostDecalAndTheRestOfItsStage)
{
    // Stage 0: a decal without a hover box of its own over a hovered one;
    // stage 1 overlaps stage 0 from above; a trophy lights only itself.
    SetStages({{{"low", 1, {100, 100, 40, 40}, "low tip"}, {"flat", 6, {300, 300, 0, 30}, "flat tip"}},
               {{"high", 5, {120, 120, 40, 40}, "high tip"}}});
    mProfile.mTrophyWins[Quib::TROPHY_ALLCLEAR] = 1;
    Quib::InstituteLounge& lounge = MakeLounge();
    lounge.RefreshDecals(false);

    // At 105,105 only low's box matches, and flat, whose box has zero width, lights with its stage
    // and supplies the tip. At 130,130 high is topmost. Column 160 is excluded because boxes end
    // before x + width, while 139 is still inside.
    const struct {
        int mX, mY;
        Names mHovered;
        std::string mTip;
    } cases[] = {
        {105, 105, {"Decal:low1", "Decal:flat6"}, "flat tip"},
        {130, 130, {"Decal:high5"}, "high tip"},
        {305, 310, {}, ""},
        {400, 150, {"Trophy:1"}, "This trophy is awarded for clearing all of the levels!"},
        {139, 139, {"Decal:high5"}, "high tip"},
        {160, 160, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mX << "," << c.mY);
        SetMouse(c.mX, c.mY);
        lounge.Update();
        EXPECT_EQ(HoveredNames(), c.mHovered);
        // Twenty-one requests reach the one at which a new tip shows.
        for (int i = 0; i <= 20; ++i)
            lounge.UpdateSpeech();
        EXPECT_EQ(lounge.mCurBubbleText, c.mTip);
    }
}

TEST_F(Lounge, NewDecalsAreAnnouncedOnceLaterForLaterStages)
{
    // Four stages, the second with two decals; one decal has no hover box.
    SetStages({{{"s0", 1, {10, 10, 20, 20}}},
               {{"s1a", 2, {40, 10, 20, 20}}, {"s1b", 3, {70, 10, 0, 0}}},
               {{"s2", 4, {100, 10, 20, 20}}},
               {{"s3", 5, {130, 10, 30, 10}}}});
    mProfile.mTrophyWins[Quib::TROPHY_ACE] = 1;
    mProfile.mSeenDecals = {"Decal:s21"}; // another layer: not this decal
    mProfile.mDirty = false;
    Quib::InstituteLounge& lounge = MakeLounge();

    lounge.RefreshDecals(true);
    std::map<int, float> delayOfStage;
    std::multiset<float> stageDelays;
    for (const auto& decal : lounge.mDecals) {
        // Trophies wait a fixed 0.2 whatever their position.
        if (decal->mTrophy != -1) {
            EXPECT_FLOAT_EQ(decal->mFade, -0.2f);
            continue;
        }
        // The first decal seen from each stage records that stage's fade. Every later decal of the
        // same stage must match it.
        auto [at, added] = delayOfStage.emplace(decal->mStage, decal->mFade);
        EXPECT_EQ(at->second, decal->mFade) << "one delay for each stage";
        if (added)
            stageDelays.insert(-decal->mFade);
        // Each new decal gets sparkles except s1b3, whose hover box is 0 by 0.
        EXPECT_EQ(decal->mParticles != nullptr, decal->mName != "Decal:s1b3") << decal->mName;
    }
    // Sorted, the delays are 0.2, 0.2, 1.2 and 2.2. The test does not tie them to particular
    // stages.
    const std::vector<float> delays(stageDelays.begin(), stageDelays.end());
    ASSERT_EQ(delays.size(), 4u);
    EXPECT_FLOAT_EQ(delays[0], 0.2f);
    EXPECT_FLOAT_EQ(delays[1], 0.2f);
    EXPECT_FLOAT_EQ(delays[2], 1.2f);
    EXPECT_FLOAT_EQ(delays[3], 2.2f);
    // s3's box is 130, 10, 30 by 10, so the sparkles centre on 145, 15.
    const auto& sparkles = *FindDecal("Decal:s35")->mParticles;
    EXPECT_EQ(sparkles.mCenterX, 145.0f);
    EXPECT_EQ(sparkles.mCenterY, 15.0f);
    EXPECT_EQ(sparkles.mDuration, 400);
    EXPECT_TRUE(sparkles.mAdditive);
    // Newly seen names are appended after the existing entry: the trophy first, then the decals in
    // stage order.
    EXPECT_EQ(mProfile.mSeenDecals, (Names{"Decal:s21", "Trophy:3", "Decal:s01", "Decal:s1a2", "Decal:s1b3",
                                           "Decal:s24", "Decal:s35"}));
    EXPECT_TRUE(mProfile.mDirty);

    // A second refresh finds every name already seen: nothing waits, nothing sparkles, the list
    // stays at seven and the profile stays clean.
    mProfile.mDirty = false;
    lounge.RefreshDecals(true);
    for (const auto& decal : lounge.mDecals) {
        EXPECT_EQ(decal->mFade, 1.0f) << decal->mName;
        EXPECT_EQ(decal->mParticles, nullptr) << decal->mName;
    }
    EXPECT_EQ(mProfile.mSeenDecals.size(), 7u);
    EXPECT_FALSE(mProfile.mDirty);
}

TEST_F(Lounge, NewDecalsWaitWhileAScreenSlides)
{
    SetStages({{{"s0", 1, {10, 10, 20, 20}}}});
    Quib::InstituteLounge& lounge = MakeLounge();
    lounge.RefreshDecals(true);
    const Quib::InstituteLounge::DecalData& decal = *lounge.mDecals[0];
    ASSERT_NE(decal.mParticles, nullptr);
    // Half-way through the wait, the sparkles have begun.
    for (int i = 0; i < 20; ++i)
        lounge.Update();
    // Fade and sparkle progress are recorded here so the slide can be shown to freeze both.
    const float fade = decal.mFade;
    const int32_t sparkleUpdates = decal.mParticles->mUpdateCnt;
    ASSERT_GT(sparkleUpdates, 0);

    Quib::Widget screen;
    screen.Resize(0, 0, 800, 600);
    mApp.mWidgetManager->AddWidget(&screen);
    // Scrolling a full-screen widget on keeps the widget mover busy for a number of updates.
    mApp.mWidgetMover->ScrollOn(&screen, Quib::SCROLL_LEFT);
    int sliding = 0;
    // The cap of 500 keeps a mover that never stops from hanging the test.
    for (; mApp.mWidgetMover->IsMoving() && sliding < 500; ++sliding) {
        lounge.Update();
        mGame.Step();
    }
    mApp.mWidgetManager->RemoveWidget(&screen);
    ASSERT_GT(sliding, 10);
    EXPECT_EQ(decal.mFade, fade);
    EXPECT_EQ(decal.mParticles->mUpdateCnt, sparkleUpdates);

    lounge.Update();
    // One free update adds 0.005 to the fade. A wait of 0.2 therefore lasts 40 updates, and 20
    // updates is half-way.
    EXPECT_FLOAT_EQ(decal.mFade, fade + 0.005f);
    EXPECT_EQ(decal.mParticles->mUpdateCnt, sparkleUpdates + 1);
}

TEST_F(Lounge, SparklesDrawOnlyThroughTheHardwarePath)
{
    StandInLounge standIns;
    TestSupport::StandInImages sparks;
    // All six spark images get a 5 by 5 white square, so any spark drawn changes black pixels.
    Quib::Image** globals[] = {&Quib::IMAGE_TROPHY_PARTICLE1, &Quib::IMAGE_TROPHY_PARTICLE2,
                               &Quib::IMAGE_TROPHY_PARTICLE3, &Quib::IMAGE_TROPHY_PARTICLE4,
                               &Quib::IMAGE_TROPHY_PARTICLE5, &Quib::IMAGE_TROPHY_PARTICLE6};
    for (Quib::Image** global : globals)
        sparks.Bind(*global, TestSupport::SolidImage(5, 5, 0xFFFFFFFF));
    // Differences are allowed 50 pixels beyond the box on every side: 300 - 50 = 250 and 300 + 200
    // + 50 = 550 across, 250 to 300 + 150 + 50 = 500 down.
    SetStages({{TestDecal("s0", 1, {300, 300, 200, 150})}});
    Quib::InstituteLounge& lounge = MakeLounge();
    lounge.RefreshDecals(true);
    // 150 updates take the decal past its announcement wait and give the effect particles to draw.
    for (int i = 0; i < 150; ++i)
        lounge.Update();
    ASSERT_FALSE(lounge.mDecals[0]->mParticles->mParticles.empty());

    // Each draw starts on a fresh black canvas, so the two results differ only where the paths
    // differ.
    auto draw = [&](bool hardware) {
        auto canvas = TestSupport::SolidImage(800, 600, 0xFF000000);
        Quib::Graphics g(canvas.get());
        g.mIs3D = hardware;
        lounge.Draw(&g);
        return canvas;
    };
    auto software = draw(false);
    auto hardware = draw(true);
    // The sparkles, over the decal's hover box and only there.
    int changed = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (TestSupport::PixelAt(*hardware, x, y) == TestSupport::PixelAt(*software, x, y))
                continue;
            ++changed;
            EXPECT_TRUE(x >= 250 && x < 550 && y >= 250 && y < 500) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 20);
}

TEST_F(Lounge, SadFigureFadesInWhileWantedAndOutWhenNot)
{
    Quib::InstituteLounge& lounge = MakeLounge();
    for (int i = 1; i <= 30; ++i) {
        // Resetting the timer to 20 before each update keeps the figure wanted throughout.
        lounge.mSadTimer = 20;
        lounge.Update();
        EXPECT_EQ(lounge.mSadAlpha == 1.0f, i >= 25) << "update " << i;
    }
    lounge.mSadTimer = 0;
    for (int i = 1; i <= 15; ++i) {
        lounge.Update();
        // The fade-out takes twelve updates to reach zero, faster than the twenty-four the fade-in
        // takes.
        EXPECT_EQ(lounge.mSadAlpha == 0.0f, i >= 13) << "update " << i;
    }
}

TEST_F(Lounge, BicyclePassesTheWindowInItsStretchOfTicks)
{
    StandInLounge standIns;
    Quib::InstituteLounge& lounge = MakeLounge();
    auto canvas = TestSupport::SolidImage(800, 600, 0xFF000000);
    // The fifth of the tick, modulo 500, runs from 401 to 499.
    const std::pair<int32_t, bool> cases[] = {{2004, false}, {2005, true},  {2499, true},
                                              {2500, false}, {4505, true},  {7000, false}};
    for (auto [tick, shown] : cases) {
        lounge.mTick = tick;
        Quib::Graphics g(canvas.get());
        lounge.Draw(&g);
        EXPECT_EQ(TestSupport::BoundsOf(*canvas, standIns.mBicycle).mWidth > 0, shown) << "tick " << tick;
    }
}

// The expected flicker as 32-bit ints compute it: the sum taken modulo 2^32
// and read back as a signed value, which may be negative.
int32_t WrappedInt(int64_t value)
{
    // Converting to uint32_t keeps the low 32 bits, and memcpy reads them back as signed: 2^31
    // comes out as INT32_MIN.
    uint32_t bits = uint32_t(uint64_t(value));
    int32_t result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

TEST_F(Lounge, FireFlickerLateInALongSessionWrapsAsThirtyTwoBitInts)
{
    StandInLounge standIns;
    Quib::InstituteLounge& lounge = MakeLounge();
    // Near 2^31 / 300, after about 20 hours of an open menu.
    const int32_t t = 7158313;
    lounge.mTick = t;
    auto canvas = TestSupport::SolidImage(800, 600, 0xFF000000);
    Quib::Graphics g(canvas.get());
    lounge.Draw(&g);

    // The alpha is copied into red, green and blue on an opaque pixel: 174 gives 0xFFAEAEAE.
    auto grey = [](int alpha) { return 0xFF000000u | uint32_t(alpha) * 0x010101u; };
    // Stretched additive blits round down by up to two.
    constexpr int kTolerance = 2;
    // This sum is 447394 × 1321 + 550639 × 773 = 1016651421, below 2^31, so the glow's sum does
    // not wrap.
    const int64_t glowSum = int64_t(t / 16) * 1321 + int64_t(t / 13) * 773;
    EXPECT_TRUE(TestSupport::IsNear(TestSupport::PixelAt(*canvas, 65, 225), grey(int(glowSum % 42 + 174)), kTolerance));

    int wrappedFlames = 0;
    for (int i = 7; i <= 16; ++i) {
        const int j = i - 7;
        // For j = 0 the sum is 1022616 × 1321 + 1193052 × 773 + 1488 = 2273106420, above
        // INT32_MAX. WrappedInt makes it negative, and C++'s % then gives a negative remainder.
        const int64_t sum = 217 + 31 * j + int64_t(t / 7) * 1321 + int64_t(t / 6) * 773 + 1271;
        const int alpha = WrappedInt(sum) % 53 + 201;
        // A flame counts when the wrapped and unwrapped alphas differ by more than the tolerance.
        // More than five such flames confirm the tick reaches the wrapping range.
        wrappedFlames += std::abs(alpha - int(sum % 53 + 201)) > kTolerance;
        // Flames are at least three pixels across; the top-left pixel of
        // each lies inside it whatever its scale.
        const int sx = ((232 + 3 * j) * ((i + 3 * (t / 3)) / 18)) % 11 + 70;
        const int sy = ((32 + 3 * j) * ((16 * i + 7 * (t / 2)) / 16)) % 7 + 23;
        const int size = StandInLounge::kFlameSize;
        // The arithmetic is done in floating point and truncated by int(), stepping back from the
        // flame's base by a fraction of its scaled size.
        const int x = int((1197 + 171 * j) % 73 + 488 - 0.5 * (float(sx) / 75.0f) * size);
        const int y = int((2597 + 371 * j) % 47 + 420 - 0.8 * (float(sy) / 26.0f) * size);
        EXPECT_TRUE(TestSupport::IsNear(TestSupport::PixelAt(*canvas, x, y), grey(alpha), kTolerance)) << "flame " << i;
    }
    EXPECT_GT(wrappedFlames, 5) << "the tick should make the sums wrap";
}

TEST_F(Lounge, ClickingADecalOpensItsScreenAndTheLinkTheUserList)
{
    SetStages({{{"s0", 1, {10, 300, 20, 20}}}, {{"s1", 2, {40, 300, 20, 20}}}});
    mProfile.mTrophyWins[Quib::TROPHY_ADVENTURE] = 1;
    // Already presented, so the progress screen opens without an award of its own.
    mProfile.mTrophyShown[Quib::TROPHY_ADVENTURE] = 1;
    // A recording manager replaces the app's sound manager. The original is put back, and the id
    // restored, at the end.
    auto* sounds = new TestSupport::RecordingSoundManager();
    Quib::SoundManager* realSounds = mApp.mSoundManager;
    mApp.mSoundManager = sounds;
    // The sounds are not loaded here; the click gets its id.
    const int32_t unloadedClick = Quib::SOUND_BUTTON1;
    Quib::SOUND_BUTTON1 = Quib::SOUND_BUTTON1_ID;
    Quib::InstituteLounge& lounge = ShowLounge();
    lounge.RefreshDecals(false);

    // Moving and stepping before the click lets the hover register first. The point 50, 310 lies
    // in s1's box, 40..60 by 300..320, so stage 1's screen opens.
    mGame.MoveMouse(50, 310);
    mGame.Step();
    mGame.ClickLeft(50, 310);
    ASSERT_NE(mApp.mLevelScreen, nullptr);
    EXPECT_EQ(mApp.mLevelScreen->mStage, 1);
    EXPECT_EQ(sounds->Take(), (Names{std::to_string(Quib::SOUND_BUTTON1)}));
    // The level screen is cleared and a step taken before the next click goes to the lounge.
    mApp.CleanupScreens(true);
    mGame.Step();

    // This point hits the adventure trophy, which opens the progress screen.
    mGame.MoveMouse(450, 160);
    mGame.Step();
    mGame.ClickLeft(450, 160);
    EXPECT_NE(mApp.mProgressScreen, nullptr);
    EXPECT_EQ(mApp.mGameMusic.mCurMusic, 5000);
    EXPECT_EQ(sounds->Take(), (Names{std::to_string(Quib::SOUND_BUTTON1)}));

    // The link is pressed by its id directly rather than by a click.
    lounge.ButtonDepress(Quib::InstituteLounge::kUserLinkId);
    // The user list comes down with its sliding sound.
    EXPECT_NE(mApp.GetDialog(Quib::BramblewickApp::DIALOG_USER_LIST), nullptr);
    EXPECT_EQ(sounds->Take(),
              (Names{std::to_string(Quib::SOUND_BUTTON1), std::to_string(Quib::SOUND_DIALOG_MOVE)}));
    mApp.mSoundManager = realSounds;
    delete sounds;
    Quib::SOUND_BUTTON1 = unloadedClick;
}

TEST_F(Lounge, TenThousandUpdatesNeverDrawFromTheGamesGenerator)
{
    Quib::InstituteLounge& lounge = ShowLounge();
    WinAllTrophies();
    mProfile.mSeenDecals.clear();
    lounge.RefreshDecals(true);
    // The generator is copied by value. Equal draws from the before and after copies show the loop
    // consumed none.
    const Quib::MTRand before = Quib::gCommonMTRand;
    for (int i = 0; i < 10000; ++i) {
        // Over the keepsakes, the trophies and the empty floor.
        if (i % 500 == 0) {
            // Away from every keepsake, or the click would open a screen.
            mGame.MoveMouse(790, 590);
            mGame.Step();
            mGame.ClickLeft(790, 590);
        }
        // The pointer sweeps x in steps of 37 modulo 800 and y from 100 to 399 in steps of 53.
        mGame.MoveMouse((i * 37) % 800, 100 + (i * 53) % 300);
        lounge.UpdateSpeech();
        mGame.Step();
    }
    Quib::MTRand after = Quib::gCommonMTRand;
    Quib::MTRand expected = before;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(after.Next(), expected.Next());
}

} // namespace

} // namespace LoungeTest
