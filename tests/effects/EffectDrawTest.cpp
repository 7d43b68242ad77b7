// The kinds' drawing in software, with and without the 3-D flag: every kind
// leaves additive drawing and tinting off and the common generator where it
// was, shows or draws nothing as its rules say, and the pictures of
// streaks, fever stars, trails, crackles, smoke and flecks land where and
// as they should.
#include <array>
#include <climits>
#include <cmath>

#include "EffectDrawTestSupport.h"
#include "KindCases.h"

namespace EffectDrawTest {
namespace {

using namespace Quib;
using TestSupport::IsNear;

// The next numbers of the common generator, which tell where it stands.
std::array<uint32_t, 4> GeneratorState()
{
    // The four numbers come from the local copy. If the values match before and after a draw, that
    // draw took no numbers.
    MTRand copy = gCommonMTRand;
    return {copy.Next(), copy.Next(), copy.Next(), copy.Next()};
}

class KindDrawTest : public EffectDrawTest {
protected:
    // A case's effect at the middle of the canvas, its objects on a fresh board.
    Effect CaseEffect(const KindCase& kind, int32_t counter, int32_t life = kCaseLife)
    {
        // Clearing the board first stops objects from an earlier case from satisfying this case's
        // lookups.
        ClearBoard();
        Effect effect = MakeEffect(kind.mType, counter, life);
        // The set-up gets the board, plus a callback that hands images it builds to Keep for the
        // rest of the test.
        KindSetting setting{mBoard, [this](std::unique_ptr<MemoryImage> image) { return Keep(std::move(image)); }};
        kind.mSetUp(effect, setting);
        return effect;
    }
    // Looks a case up by name. An unknown name records a failure and returns the first case so the
    // test can go on.
    const KindCase& Case(const char* name)
    {
        for (const KindCase& kind : KindCases())
            if (std::string(kind.mName) == name)
                return kind;
        ADD_FAILURE() << "no case " << name;
        return KindCases().front();
    }
    // Draws on a context that starts additive and tinted: a kind that draws
    // nothing must leave all of that as it was (the colour too, unless it
    // sets one before it looks for what to draw).
    void ExpectNothingAndNoModeChanged(Effect effect, bool is3D, const std::string& what, bool keepsColor = true)
    {
        // The canvas is cleared, so NothingDrawn tells about this draw alone.
        Clear();
        Graphics& g = Context(is3D);
        const Color color(1, 2, 3, 4);
        // The context starts additive, tinted and coloured (1, 2, 3, 4), which would reveal any
        // mode the draw changed.
        g.SetDrawMode(DRAW_ADDITIVE);
        g.SetColorizeImages(true);
        g.SetColor(color);
        effect.Draw(&g);
        EXPECT_TRUE(NothingDrawn()) << what;
        EXPECT_EQ(g.GetDrawMode(), DRAW_ADDITIVE) << what;
        EXPECT_TRUE(g.GetColorizeImages()) << what;
        // Some kinds set a colour before deciding to draw nothing; their callers pass false here.
        if (keepsColor) {
            EXPECT_EQ(g.GetColor(), color) << what;
        }
    }
};

TEST_F(KindDrawTest, EveryKindTurnsItsModesOffLeavesTheGeneratorAndShowsAsItsRulesSay)
{
    for (bool is3D : {false, true}) {
        for (const KindCase& kind : KindCases()) {
            // The counters cover the start, the case's shown tick, two midpoints, the last live
            // tick and the end of life.
            for (int32_t counter : {0, kShownCounter, 30, 52, kCaseLife - 1, kCaseLife}) {
                Effect effect = CaseEffect(kind, counter);
                Clear();
                Graphics& g = Context(is3D);
                // The test stops if the context's 3-D flag differs from the one asked for, since
                // every later check depends on it.
                ASSERT_EQ(g.mIs3D, is3D);
                // The state is taken just before the draw, so any number the draw consumes shows
                // up as a difference.
                const auto generator = GeneratorState();
                effect.Draw(&g);
                const std::string what = std::string(kind.mName) + " at " + std::to_string(counter) +
                                         (is3D ? " in 3-D" : " in software");
                // Whatever a kind does, it must leave normal drawing and tinting off for the next
                // kind.
                EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL) << what;
                EXPECT_FALSE(g.GetColorizeImages()) << what;
                EXPECT_EQ(GeneratorState(), generator) << what;
                if (counter == kShownCounter) {
                    // Visibility is checked only at the shown tick, against the case's own flag
                    // for this context.
                    EXPECT_EQ(!NothingDrawn(), is3D ? kind.mShownIn3D : kind.mShownInSoftware) << what;
                }
            }
        }
    }
}

TEST_F(KindDrawTest, RunOutOrHiddenEffectsDrawNothingAndTouchNoMode)
{
    struct RunOut {
        const char* mCase;
        int32_t mCounter;
        bool m3D;
        const char* mWhy;
    };
    // Each row names the counter and context where the kind must draw nothing, with the reason as
    // the message.
    const RunOut cases[] = {
        {"fever ball flames", 20, true, "a flame lasts 20 ticks"},
        {"fireball fire", 0, false, "fire is drawn only in 3-D"},
        {"fireball fire", 32, true, "past the strip's 16 rows"},
        {"ember", 8, false, "past the animation's 8 frames"},
        {"smoke", 60, false, "past the 20 cels"},
        {"fireball ember", 54, false, "past the 8 columns"},
        {"spooky poof", kCaseLife, false, "faded out"},
        {"spooky sparkle", 0, false, "not yet faded in"},
        {"level bumper", kCaseLife, false, "faded out"},
    };
    for (const RunOut& c : cases)
        ExpectNothingAndNoModeChanged(CaseEffect(Case(c.mCase), c.mCounter), c.m3D,
                                      std::string(c.mCase) + ": " + c.mWhy);

    Effect ghost = CaseEffect(Case("spooky ghost"), 3);
    // The message makes mColor the ghost's appearance tick; counter 3 comes before tick 4.
    ghost.mColor = 4;
    ExpectNothingAndNoModeChanged(ghost, false, "a ghost before its appearance tick");
    for (const char* bound : {"catcher glow", "catcher mote", "pyramid ray", "ball in a hole", "level bumper"}) {
        Effect effect = CaseEffect(Case(bound), kShownCounter);
        // Each of these kinds needs its object, so clearing mObj1 must make it draw nothing.
        effect.mObj1 = nullptr;
        ExpectNothingAndNoModeChanged(effect, true, std::string(bound) + " without its object");
    }
    Effect eyes = CaseEffect(Case("spooky eyes"), kShownCounter);
    // Clearing the board after set-up removes the spooky ball; the eyes may set a colour first, so
    // the colour is not checked.
    ClearBoard();
    ExpectNothingAndNoModeChanged(eyes, false, "eyes without a spooky ball", false);
}

TEST_F(KindDrawTest, TheManagerSkipsDelayedEffectsAndAnOrphanedGlowStillEnds)
{
    Effect* streak = mMgr.AddEffect(EFFECT_STREAK, kMid, kMid, 1);
    // A negative counter is a start delay: five updates bring it to 0.
    streak->mUpdateCnt = -5;
    Graphics& g = Context(false);
    mMgr.Draw(&g, 1);
    EXPECT_TRUE(NothingDrawn()) << "in its start delay";
    // After exactly five updates the streak draws.
    for (int i = 0; i < 5; ++i)
        mMgr.Update(false);
    mMgr.Draw(&g, 1);
    EXPECT_FALSE(NothingDrawn()) << "once the delay is over";

    // The bucket went: the glow shows nothing but counts down and ends.
    mMgr.Clear();
    // No bucket is on the board, so the glow has nothing to show but still counts down.
    Effect* glow = mMgr.AddEffect(EFFECT_CATCHER_GLOW, kMid, kMid, 0);
    glow->mLife = 10;
    Clear();
    // With life 10, the glow survives ten updates and is removed on the eleventh.
    for (int i = 0; i < 10; ++i) {
        mMgr.Update(false);
        mMgr.Draw(&g, 0);
    }
    EXPECT_TRUE(NothingDrawn());
    EXPECT_EQ(mMgr.GetEffectByType(EFFECT_CATCHER_GLOW), glow);
    mMgr.Update(false);
    EXPECT_EQ(mMgr.GetEffectByType(EFFECT_CATCHER_GLOW), nullptr);
}

// The streak's picture is bright in its top half and dim in the bottom: the
// bright end leads along the motion, and with 3-D the streak stretches
// with its speed.
TEST_F(KindDrawTest, StreakLeadsWithTheTopOfItsPictureAndStretchesOnlyIn3D)
{
    // The streak picture is 6 by 20: the top half white, the bottom a dim grey whose red channel
    // is 0x40.
    Bind(IMAGE_STREAK, TwoHalves(6, 20, kWhite, 0xFF404040));
    struct Motion {
        float mVX;
        float mVY;
        int32_t mKind;
        int mLength3D; // the length of the drawn streak in 3-D
    };
    const Motion motions[] = {
        {2, 0, 0, 26},  // 20 × (2 × 0.5 + 0.3)
        {-2, 0, 0, 26},
        {0, 3, 0, 36},  // 20 × (3 × 0.5 + 0.3)
        {0, -1, 2, 9},  // 20 × (1 × 0.3 + 0.15) with the long fade
    };
    // Only the red channel is tested: above 0xE0 is the white half, and between 0x20 and 0x60 is
    // the grey half.
    auto isBright = [](uint32_t p) { return (p >> 16 & 0xFF) > 0xE0; };
    auto isDim = [](uint32_t p) { return (p >> 16 & 0xFF) > 0x20 && (p >> 16 & 0xFF) < 0x60; };
    for (const Motion& m : motions) {
        for (bool is3D : {false, true}) {
            Clear();
            Effect streak = MakeEffect(EFFECT_STREAK, 0, 60);
            streak.mVX = m.mVX;
            streak.mVY = m.mVY;
            streak.mKind = m.mKind;
            streak.Draw(&Context(is3D));
            const auto bright = TestSupport::BoundsWhere(mCanvas, isBright);
            const auto dim = TestSupport::BoundsWhere(mCanvas, isDim);
            // dx and dy are twice the vector from the dim half's centre to the bright half's
            // centre. Doubling keeps them whole.
            const float dx = float(bright.mX * 2 + bright.mWidth - dim.mX * 2 - dim.mWidth);
            const float dy = float(bright.mY * 2 + bright.mHeight - dim.mY * 2 - dim.mHeight);
            const std::string what = "motion (" + std::to_string(m.mVX) + ", " + std::to_string(m.mVY) + ")" +
                                     (is3D ? " in 3-D" : "");
            // A positive dot product with the motion puts the bright end in front.
            EXPECT_GT(dx * m.mVX + dy * m.mVY, 0) << what;
            // A near-zero cross product keeps the streak in line with its motion, within 2 for
            // pixel rounding.
            EXPECT_NEAR(dx * m.mVY - dy * m.mVX, 0, 2) << what;
            const auto drawn = DrawnBounds();
            // Length is read along the motion's axis: width for sideways motion, height for
            // vertical.
            const int length = m.mVX != 0 ? drawn.mWidth : drawn.mHeight;
            // Turning in whole pixels may lose an edge row.
            EXPECT_NEAR(length, is3D ? m.mLength3D : 20, 2) << what;
        }
    }
    // No speed: the streak stands upright, 30 % of its height.
    Clear();
    // With no speed in 3-D, the height is 30 % of 20, which is 6.
    MakeEffect(EFFECT_STREAK, 0, 60).Draw(&Context(true));
    EXPECT_NEAR(DrawnBounds().mHeight, 6, 1);
}

TEST_F(KindDrawTest, FeverStarTakesTheApplicationsStarsWithout3DAndIsScaledWithIt)
{
    struct Size {
        int32_t mSize;
        int mPicture; // the pre-scaled picture's size class
    };
    // Sizes below 30 take picture class 0, sizes 30 to 39 class 1, and 40 or more class 2.
    const Size sizes[] = {{19, 0}, {29, 0}, {30, 1}, {35, 1}, {39, 1}, {40, 2}, {80, 2}};
    for (const Size& s : sizes) {
        for (int32_t kind : {0, 2}) {
            Effect star = MakeEffect(EFFECT_FEVER_STAR, 0, 100);
            star.mKind = kind;
            star.mSize = s.mSize;
            star.mColor = 0xFFFFFF;
            const std::string what = "size " + std::to_string(s.mSize) + ", kind " + std::to_string(kind);
            Clear();
            star.Draw(&Context(false));
            const int side = StandInStars::kSizes[s.mPicture];
            // Each kind has three pre-scaled pictures, so kind 2 at class 1 picks colour 7.
            const uint32_t color = StandInStars::Color(kind * 3 + s.mPicture);
            // In software the picture is drawn unscaled, centred on the canvas middle at 80, 80.
            EXPECT_EQ(BoundsOf(color), TRect<int>(80 - side / 2, 80 - side / 2, side, side)) << what;
            Clear();
            star.Draw(&Context(true));
            // In 3-D the star is scaled to mSize wide.
            EXPECT_NEAR(DrawnBounds().mWidth, s.mSize, 1) << what << " in 3-D";
            // Smooth stretching rounds a little.
            EXPECT_TRUE(IsNear(At(80, 80), kWhite, 8)) << what << " in 3-D";
        }
    }
}

TEST_F(KindDrawTest, FeverStarsFadeOverTheirLast50Ticks)
{
    // The glow star is added and fades in its colour; the others are laid
    // on plainly and fade by their alpha.
    Effect glow = MakeEffect(EFFECT_FEVER_STAR, 75, 100);
    // At counter 75 of life 100, 25 of the last 50 ticks remain, so the colour is halved: 0xFF
    // becomes 0x7F.
    glow.mSize = 30;
    glow.mColor = 0x80FF40;
    glow.Draw(&Context(true));
    EXPECT_TRUE(IsNear(At(80, 80), 0xFF407F20, 8)) << std::hex << At(80, 80);
    EXPECT_EQ(mCanvas.mBlits.back().mDrawMode, DRAW_ADDITIVE);
    Clear(0xFF000000);
    Effect red = glow;
    // With kind 1, the star is laid on plainly and fades by alpha: 127 for the same 25 ticks.
    red.mKind = 1;
    red.Draw(&Context(false));
    EXPECT_EQ(mCanvas.mBlits.back().mColor, Color(255, 255, 255, 127));
    EXPECT_EQ(mCanvas.mBlits.back().mDrawMode, DRAW_NORMAL);
    Clear();
    // At counter 50, 50 ticks remain, which is not yet inside the fade.
    red.mUpdateCnt = 50;
    red.Draw(&Context(false));
    EXPECT_EQ(mCanvas.mBlits.back().mColor, Color::White) << "untinted before its last 50 ticks";
}

TEST_F(KindDrawTest, FeverTrailIsAFaintStretchedStarOrTheTrailPicture)
{
    Effect star = MakeEffect(EFFECT_FEVER_TRAIL, 0, 25);
    star.mX = 80.7f;
    star.mY = 80.2f;
    // Kind 4 draws a star stretched to twice mSize, so 5 gives a 10-pixel square.
    star.mKind = 4;
    star.mSize = 5;
    star.mColor = 0xFFFFFF;
    star.Draw(&Context(false));
    // The square is centred on 80, 80 from x 80.7 and y 80.2.
    EXPECT_EQ(DrawnBounds(), TRect<int>(75, 75, 10, 10));
    EXPECT_TRUE(IsNear(At(80, 80), 0xFF606060)) << "alpha 96, added";

    // Five ticks left: half as bright.
    Clear();
    // At counter 20 of 25, five ticks remain, which halves the brightness from 0x60 to 0x30.
    star.mUpdateCnt = 20;
    star.Draw(&Context(false));
    EXPECT_TRUE(IsNear(At(80, 80), 0xFF303030)) << std::hex << At(80, 80);

    Effect trail = MakeEffect(EFFECT_FEVER_TRAIL, 0, 25);
    trail.mX = 80.7f;
    trail.mColor = 0x20C0FF;
    Clear();
    trail.Draw(&Context(false));
    // x 80.7 becomes 80, so the 8-pixel picture starts at 76.
    EXPECT_EQ(DrawnBounds(), TRect<int>(76, 76, 8, 8)) << "unscaled, on whole pixels";
    EXPECT_TRUE(IsNear(At(79, 79), 0xFF20C0FF));
    Clear();
    trail.Draw(&Context(true));
    // At counter 0 the scale is 1.1, so 8 becomes 8.8.
    EXPECT_NEAR(DrawnBounds().mWidth, 8 * 1.1, 1) << "scaled 1.1 - 0.004 × counter in 3-D";
}

TEST_F(KindDrawTest, CracklesAreStarsStretchedToASquareOfTheirHalfSize)
{
    struct Crackle {
        EffectType mType;
        int32_t mCounter;
        int32_t mLife;
        TRect<int> mSquare;
    };
    const Crackle crackles[] = {
        {EFFECT_FEVER_CRACKLE, 10, 60, {78, 78, 4, 4}},       // 2 until its burst at 20
        {EFFECT_FEVER_CRACKLE, 30, 60, {70, 70, 20, 20}},     // 30 × 0.35 = 10.5
        {EFFECT_LIGHTNING_CRACKLE, 0, 130, {74, 74, 12, 12}}, // 130 × 0.05 = 6.5
        {EFFECT_LIGHTNING_CRACKLE, 120, 130, {0, 0, 0, 0}},   // 10 × 0.05 = 0.5
    };
    for (const Crackle& c : crackles) {
        Clear();
        Effect crackle = MakeEffect(c.mType, c.mCounter, c.mLife);
        // Every row uses mMode 20, the fever crackle's burst tick in the first row's note.
        crackle.mMode = 20;
        crackle.mColor = 0x8888FF;
        crackle.mX = 80.5f;
        crackle.Draw(&Context(false));
        // The lightning row with 10 ticks left has a half size of 0.5 and draws nothing, so its
        // bounds are empty.
        EXPECT_EQ(DrawnBounds(), c.mSquare) << c.mType << " at " << c.mCounter;
        if (c.mSquare.mWidth > 0) {
            EXPECT_TRUE(IsNear(At(80, 80), 0xFF8888FF, 8)) << std::hex << At(80, 80);
        }
    }
}

TEST_F(KindDrawTest, SmokeAndFleckPickTheirCelsAndTints)
{
    // Each cel carries its own probe colour, so the source rectangle and the pixels tell which cel
    // was used.
    Bind(IMAGE_SMOKE, CelStrip(16, 16, 20, 1, ProbeColors(0, 20)));
    Bind(IMAGE_FLECK, CelStrip(12, 12, 4, 1, ProbeColors(20, 4)));
    struct CelCase {
        EffectType mType;
        int32_t mCounter;
        int32_t mKind;
        int32_t mMode;
        int mCel; // -1: nothing
        Color mTint;
    };
    // Plain smoke is tinted grey with alpha 48; puffs and flecks take mColor instead.
    const Color grey(0x30, 0x30, 0x30, 48);
    // Smoke shows cel counter ÷ 3 (7 gives 2, 59 gives 19) and nothing at 60. Flecks show (counter
    // + mode) ÷ 12, wrapped into 4 cels; kind 1 counts back from 3.
    const CelCase cases[] = {
        {EFFECT_SMOKE, 0, 0, 0, 0, grey},
        {EFFECT_SMOKE, 7, 0, 0, 2, grey},
        {EFFECT_SMOKE, 59, 0, 0, 19, grey},
        {EFFECT_SMOKE, 60, 0, 0, -1, grey},
        {EFFECT_SMOKE, 30, 1, 0, 10, Color(0x12, 0x34, 0x56, 32)}, // a puff: 30 × 64 / 60
        {EFFECT_FLECK, 0, 0, 0, 0, Color(0x12, 0x34, 0x56, 64)},
        {EFFECT_FLECK, 13, 0, 0, 1, Color(0x12, 0x34, 0x56, 64)},
        {EFFECT_FLECK, 0, 0, 40, 3, Color(0x12, 0x34, 0x56, 64)},
        {EFFECT_FLECK, 30, 0, 30, 1, Color(0x12, 0x34, 0x56, 64)}, // (30 + 30) / 12 = 5, modulo 4
        {EFFECT_FLECK, 0, 1, 0, 3, Color(0x12, 0x34, 0x56, 64)},   // mirrored
        {EFFECT_FLECK, 13, 1, 0, 2, Color(0x12, 0x34, 0x56, 64)},
        {EFFECT_FLECK, 0, 1, -13, 0, Color(0x12, 0x34, 0x56, 64)}, // -13 / 12 = -1 comes round to 3
        {EFFECT_FLECK, 55, 0, 0, 0, Color(0x12, 0x34, 0x56, 32)}, // 5 ticks left: 5 × 64 / 10
    };
    for (const CelCase& c : cases) {
        for (bool is3D : {false, true}) {
            Clear();
            Effect effect = MakeEffect(c.mType, c.mCounter, 60);
            effect.mKind = c.mKind;
            effect.mMode = c.mMode;
            effect.mColor = 0x123456;
            effect.Draw(&Context(is3D));
            const std::string what = std::to_string(c.mType) + " at " + std::to_string(c.mCounter) + " kind " +
                                     std::to_string(c.mKind) + " mode " + std::to_string(c.mMode) +
                                     (is3D ? " in 3-D" : "");
            // -1 means no blit at all, in either context.
            if (c.mCel < 0) {
                EXPECT_TRUE(mCanvas.mBlits.empty()) << what;
                continue;
            }
            ASSERT_EQ(mCanvas.mBlits.size(), 1u) << what;
            const RecordingCanvas::Blit& blit = mCanvas.mBlits[0];
            const int celWidth = c.mType == EFFECT_SMOKE ? 16 : 12;
            // Cel n's source starts at n × the cel width along the single row.
            EXPECT_EQ(blit.mSource, TRect<int>(c.mCel * celWidth, 0, celWidth, celWidth)) << what;
            EXPECT_EQ(blit.mColor, c.mTint) << what;
            EXPECT_EQ(blit.mDrawMode, DRAW_NORMAL) << what;
        }
    }
}

// Embers, fireball embers and a ball sinking into a hole land on whole
// pixels in software and between pixels in 3-D.
TEST_F(KindDrawTest, SubPixelKindsLandBetweenPixelsOnlyIn3D)
{
    auto fraction = [](float v) { return v - std::floor(v); };
    const char* kinds[] = {"ember", "fireball ember", "ball in a hole", "fever ball flames", "smoke"};
    for (const char* name : kinds) {
        const KindCase& kind = Case(name);
        for (bool is3D : {false, true}) {
            // Angle 0 keeps rotation from moving the blit's origin.
            Effect effect = CaseEffect(kind, 1);
            effect.mAngle = 0;
            effect.mX = 80.5f;
            // Both coordinates have fractions, so only rounding can bring the blit onto whole
            // pixels.
            effect.mY = 70.25f;
            Clear();
            effect.Draw(&Context(is3D));
            ASSERT_FALSE(mCanvas.mBlits.empty()) << name;
            const RecordingCanvas::Blit& blit = mCanvas.mBlits.back();
            if (is3D)
                EXPECT_TRUE(fraction(blit.mX) != 0 || fraction(blit.mY) != 0) << name << " in 3-D";
            else
                EXPECT_TRUE(fraction(blit.mX) == 0 && fraction(blit.mY) == 0) << name << " in software";
        }
    }
}

// A saved game or a replay may bring back any value: those that pick a
// picture or a cel pick nothing outside their choices, and a life that
// would be divided by draws nothing when it is not positive.
TEST_F(KindDrawTest, RecordValuesOutsideTheirChoicesDrawNothing)
{
    struct Mend {
        const char* mCase;
        void (*mSet)(Effect& effect);
        const char* mWhat;
    };
    // Each row puts one field just outside its range or makes a divided-by life zero or negative;
    // every row must then draw nothing and keep the modes.
    const Mend mends[] = {
        {"bubble", [](Effect& e) { e.mSize = -1; }, "bubble cel -1"},
        {"bubble", [](Effect& e) { e.mSize = 4; }, "bubble cel 4 of 4"},
        {"glow star", [](Effect& e) { e.mKind = -1; }, "star picture -1"},
        {"glow star", [](Effect& e) { e.mKind = 4; }, "star picture 4"},
        {"spooky poof", [](Effect& e) { e.mKind = 4; }, "poof 4"},
        {"spooky poof", [](Effect& e) { e.mKind = -2; }, "poof -2"},
        {"spooky poof", [](Effect& e) { e.mKind = 255; }, "poof 255"},
        {"smoke puff", [](Effect& e) { e.mLife = 0; }, "puff of life 0"},
        {"smoke puff", [](Effect& e) { e.mLife = -5; }, "puff of life -5"},
        {"ball in a hole", [](Effect& e) { e.mLife = 0; }, "ball in a hole of life 0"},
        {"catcher glow", [](Effect& e) { e.mLife = 0; }, "glow of life 0"},
        {"catcher glow", [](Effect& e) { e.mLife = -90; }, "glow of life -90"},
        {"catcher mote", [](Effect& e) { e.mLife = 0; }, "mote of life 0"},
    };
    for (const Mend& mend : mends) {
        for (bool is3D : {false, true}) {
            Effect effect = CaseEffect(Case(mend.mCase), kShownCounter);
            mend.mSet(effect);
            ExpectNothingAndNoModeChanged(effect, is3D, std::string(mend.mWhat) + (is3D ? " in 3-D" : ""));
        }
    }
    // The last of each choice still draws.
    Bind(IMAGE_BUBBLES, CelStrip(10, 10, 4, 1, ProbeColors(0, 4)));
    Bind(IMAGE_SPOOKYPOOF2, CelStrip(12, 12, 2, 1, ProbeColors(10, 2)));
    Effect bubble = CaseEffect(Case("bubble"), 1);
    // Bubble cel 3 is the last of 4, so it starts at 3 × 10 = 30.
    bubble.mSize = 3;
    bubble.Draw(&Context(false));
    ASSERT_EQ(mCanvas.mBlits.size(), 1u);
    EXPECT_EQ(mCanvas.mBlits[0].mSource, TRect<int>(30, 0, 10, 10));
    Clear();
    Effect poof = CaseEffect(Case("spooky poof"), 1);
    // Poof kind 3 reads the second 12-pixel cel of the second poof picture.
    poof.mKind = 3;
    poof.Draw(&Context(false));
    ASSERT_EQ(mCanvas.mBlits.size(), 1u);
    EXPECT_EQ(mCanvas.mBlits[0].mImage, IMAGE_SPOOKYPOOF2);
    EXPECT_EQ(mCanvas.mBlits[0].mSource, TRect<int>(12, 0, 12, 12));
}

// Counters, lives, sizes and positions at the ends of their ranges neither
// fault nor leave a mode on.
TEST_F(KindDrawTest, ExtremeRecordValuesNeverFault)
{
    // Each extreme is used at once for counter, life, size, mode and colour, with huge positions
    // and speeds.
    const int32_t ints[] = {INT32_MIN, -1, INT32_MAX};
    const float floats[] = {-3e38f, 3e38f};
    for (const KindCase& kind : KindCases()) {
        for (int32_t value : ints) {
            for (float position : floats) {
                for (bool is3D : {false, true}) {
                    Effect effect = CaseEffect(kind, value, value);
                    effect.mSize = value;
                    // The fever star keeps the kind its set-up gave it, while every other kind
                    // gets the extreme value.
                    effect.mKind = kind.mType == EFFECT_FEVER_STAR ? effect.mKind : value;
                    effect.mMode = value;
                    effect.mColor = value;
                    effect.mX = position;
                    effect.mVX = position;
                    effect.mVY = -position;
                    effect.mSpin = position;
                    Clear();
                    Graphics& g = Context(is3D);
                    effect.Draw(&g);
                    // Only the modes are checked; the row passes as long as the draw returns.
                    EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL) << kind.mName;
                    EXPECT_FALSE(g.GetColorizeImages()) << kind.mName;
                }
            }
        }
    }
}

} // namespace
} // namespace EffectDrawTest
