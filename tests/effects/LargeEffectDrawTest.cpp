// The large animations drawn in software, with and without the 3-D flag:
// each leaves additive drawing and tinting off and the common generator
// where it was; the coin spins, lands and blinks under its text; the
// ribbons and badge pop in, park and leave; the rays, banner and rainbow of
// the fever finale; the lightning bolt's segments; the extreme-fever
// letters; the praise bubble; and record values that would pick outside a
// table or size a picture draw nothing.
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "EffectDrawTestSupport.h"
#include "KindCases.h"
#include "framework/graphics/Font.h"

namespace EffectDrawTest {
namespace {

using namespace Quib;

constexpr double kHalfPi = 1.5707963;

std::array<uint32_t, 4> GeneratorState()
{
    MTRand copy = gCommonMTRand;
    return {copy.Next(), copy.Next(), copy.Next(), copy.Next()};
}

// A block font that writes down what it is asked to draw.
class RecordingFont : public TestSupport::BlockFont {
public:
    struct Text {
        std::string mText;
        int mX;
        int mY;
        Color mColor;
    };
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>& clip) override
    {
        mTexts.push_back({text, x, y, color});
        BlockFont::DrawString(g, x, y, text, color, clip);
    }
    std::vector<Text> mTexts;
};

// Puts a font in a resource global for the binding's life.
class FontBinding {
public:
    FontBinding(Font*& global, Font* font) : mGlobal(global), mEarlier(global) { global = font; }
    ~FontBinding() { mGlobal = mEarlier; }
    FontBinding(const FontBinding&) = delete;
    FontBinding& operator=(const FontBinding&) = delete;

private:
    Font*& mGlobal;
    Font* mEarlier;
};

class LargeDrawTest : public EffectDrawTest {
protected:
    void SetUp() override
    {
        EffectDrawTest::SetUp();
        mCoinFont = std::make_unique<FontBinding>(FONT_OVERLOAD24GRAD2, &mFont);
        mPraiseFont = std::make_unique<FontBinding>(FONT_OVERLOAD16OUTLINE, &mFont);
    }
    void TearDown() override
    {
        mPraiseFont.reset();
        mCoinFont.reset();
        EffectDrawTest::TearDown();
    }

    void Clear(uint32_t ground = kGround)
    {
        EffectDrawTest::Clear(ground);
        mFont.mTexts.clear();
    }
    Effect CaseEffect(const LargeKindCase& kind, int32_t counter)
    {
        ClearBoard();
        Effect effect = MakeEffect(kind.mType, counter, kCaseLife);
        KindSetting setting{mBoard, [this](std::unique_ptr<MemoryImage> image) { return Keep(std::move(image)); }};
        kind.mSetUp(effect, setting);
        return effect;
    }
    const LargeKindCase& Case(const char* name)
    {
        for (const LargeKindCase& kind : LargeKindCases())
            if (std::string(kind.mName) == name)
                return kind;
        ADD_FAILURE() << "no case " << name;
        return LargeKindCases().front();
    }
    // The blits of one picture, in order.
    std::vector<RecordingCanvas::Blit> BlitsOf(const Image* image)
    {
        std::vector<RecordingCanvas::Blit> blits;
        for (const RecordingCanvas::Blit& blit : mCanvas.mBlits)
            if (blit.mImage == image)
                blits.push_back(blit);
        return blits;
    }
    // Drawn on a context that starts additive and tinted: nothing shows and
    // neither is switched off.
    void ExpectNothingDrawn(Effect effect, bool is3D, const std::string& what)
    {
        Clear();
        Graphics& g = Context(is3D);
        g.SetDrawMode(DRAW_ADDITIVE);
        g.SetColorizeImages(true);
        effect.Draw(&g);
        EXPECT_TRUE(NothingDrawn()) << what;
        EXPECT_TRUE(mCanvas.mTriangles.empty()) << what;
        EXPECT_TRUE(mFont.mTexts.empty()) << what;
        EXPECT_EQ(g.GetDrawMode(), DRAW_ADDITIVE) << what;
        EXPECT_TRUE(g.GetColorizeImages()) << what;
    }

    RecordingFont mFont;
    std::unique_ptr<FontBinding> mCoinFont;
    std::unique_ptr<FontBinding> mPraiseFont;
};

TEST_F(LargeDrawTest, EveryLargeKindTurnsItsModesOffLeavesTheGeneratorAndShowsAsItsRulesSay)
{
    for (bool is3D : {false, true}) {
        for (const LargeKindCase& kind : LargeKindCases()) {
            for (int32_t counter : {0, kind.mCounter, 30, 52, kCaseLife - 1, kCaseLife}) {
                Effect effect = CaseEffect(kind, counter);
                Clear();
                Graphics& g = Context(is3D);
                const auto generator = GeneratorState();
                effect.Draw(&g);
                const std::string what = std::string(kind.mName) + " at " + std::to_string(counter) +
                                         (is3D ? " in 3-D" : " in software");
                EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL) << what;
                EXPECT_FALSE(g.GetColorizeImages()) << what;
                EXPECT_EQ(GeneratorState(), generator) << what;
                if (counter == kind.mCounter) {
                    EXPECT_EQ(!NothingDrawn(), is3D ? kind.mShownIn3D : kind.mShownInSoftware) << what;
                }
            }
        }
    }
}

// The coin turns about its upright axis: squashed by the cosine of its
// angle, heads or tails by the half-turns it has made; landed, it lies flat
// on the side it was meant to. With 3-D a faint shadow goes first.
TEST_F(LargeDrawTest, CoinIsSquashedWhileSpinningShowsItsSideByTheAngleAndLandsFlat)
{
    const uint32_t heads = TestSupport::ProbeColor(0);
    const uint32_t tails = TestSupport::ProbeColor(1);
    Bind(IMAGE_COINHEADS, TestSupport::SolidImage(20, 20, heads));
    Bind(IMAGE_COINTAILS, TestSupport::SolidImage(20, 20, tails));
    struct Side {
        int32_t mSize; // the angle, or minus the landing tick
        int32_t mColor; // lands heads
        bool mHeads;
        int mWidth;
    };
    const Side sides[] = {
        {0, 1, true, 20},    {45, 1, true, 14},   {60, 0, true, 10},   {120, 1, false, 10},
        {135, 0, false, 14}, {180, 0, false, 20}, {225, 1, false, 14}, {300, 0, true, 10},
        {315, 1, true, 14},  {359, 1, true, 20},  {-40, 1, true, 20},  {-40, 0, false, 20},
    };
    for (const Side& side : sides) {
        for (bool is3D : {false, true}) {
            Clear();
            Effect coin = MakeEffect(EFFECT_COIN_FLIP, 60, 250);
            coin.mSize = side.mSize;
            coin.mColor = side.mColor;
            coin.Draw(&Context(is3D));
            const std::string what = "size " + std::to_string(side.mSize) + (is3D ? " in 3-D" : "");
            const TRect<int> drawn = BoundsOf(side.mHeads ? heads : tails);
            EXPECT_NEAR(drawn.mWidth, side.mWidth, 1) << what;
            EXPECT_EQ(drawn.mHeight, 20) << what;
            EXPECT_NEAR(drawn.mX * 2 + drawn.mWidth, 160, 2) << what << ": centred";
            const auto blits = BlitsOf(side.mHeads ? IMAGE_COINHEADS : IMAGE_COINTAILS);
            ASSERT_EQ(blits.size(), is3D ? 2u : 1u) << what;
            if (is3D) {
                EXPECT_EQ(blits[0].mColor, Color(0, 0, 0, 60)) << what;
                EXPECT_EQ(blits[1].mX - blits[0].mX, 20) << what;
                EXPECT_EQ(blits[1].mY - blits[0].mY, -15) << what;
            }
            EXPECT_EQ(blits.back().mColor, Color::White) << what;
        }
    }
}

// Landed at tick 40, the highlight blinks three times, 15 ticks on and 15
// off; "Total Miss!" stays until 150 ticks of life are left and has faded
// out by counter 110, while the coin fades over its last 20 ticks.
TEST_F(LargeDrawTest, CoinBlinksThreeTimesOnceLandedAndItsTextGoesLongBeforeTheCoin)
{
    Bind(IMAGE_COINHILIGHT, CelStrip(16, 6, 2, 1, ProbeColors(2, 2)));
    std::vector<int32_t> blinking;
    for (int32_t counter = 0; counter < 250; ++counter) {
        Clear();
        Effect coin = MakeEffect(EFFECT_COIN_FLIP, counter, 250);
        coin.mX = 60;
        coin.mY = 20;
        coin.mSize = counter < 40 ? 90 : -40;
        coin.Draw(&Context(false));
        const auto highlights = BlitsOf(IMAGE_COINHILIGHT);
        if (highlights.empty())
            continue;
        blinking.push_back(counter);
        EXPECT_EQ(highlights[0].mSource, TRect<int>(16, 0, 16, 6)) << "the tails cel";
        EXPECT_EQ(highlights[0].mX, 60 - 10 + 33);
        EXPECT_EQ(highlights[0].mY, 20 - 10 + 113);
    }
    std::vector<int32_t> expected;
    for (int32_t start : {40, 70, 100})
        for (int32_t counter = start; counter < start + 15; ++counter)
            expected.push_back(counter);
    EXPECT_EQ(blinking, expected);

    struct Moment {
        int32_t mCounter;
        int mTextAlpha; // -1: no text
        int mCoinAlpha; // -1: no coin
    };
    const Moment moments[] = {
        {0, 0, 0}, {5, 127, 127}, {100, 255, 255}, {105, 127, 255}, {109, 25, 255},
        {110, 0, 255}, {111, -1, 255}, {240, -1, 127}, {250, -1, 0}, {251, -1, -1},
    };
    for (const Moment& m : moments) {
        Clear();
        Effect coin = MakeEffect(EFFECT_COIN_FLIP, m.mCounter, 250);
        coin.mSize = -10;
        coin.mColor = 1;
        coin.Draw(&Context(false));
        const std::string what = "counter " + std::to_string(m.mCounter);
        if (m.mTextAlpha < 0) {
            EXPECT_TRUE(mFont.mTexts.empty()) << what;
        } else {
            ASSERT_EQ(mFont.mTexts.size(), 1u) << what;
            const RecordingFont::Text& text = mFont.mTexts[0];
            EXPECT_EQ(text.mText, "Total Miss!");
            EXPECT_EQ(text.mColor, Color(0xFFFF00, m.mTextAlpha)) << what;
            EXPECT_EQ(text.mX, 80 - 11 * 8 / 2) << "centred on the coin";
            EXPECT_EQ(text.mY, 80 - 100);
        }
        const auto faces = BlitsOf(IMAGE_COINHEADS);
        if (m.mCoinAlpha < 0) {
            EXPECT_TRUE(mCanvas.mBlits.empty()) << what;
        } else if (m.mCoinAlpha > 0) {
            ASSERT_EQ(faces.size(), 1u) << what;
            EXPECT_EQ(faces[0].mColor.mAlpha, m.mCoinAlpha) << what;
        }
    }
}

// The ribbons and the badge, drawn where the rules put them; each probe is
// looked at through a translation that brings its expected centre to the
// middle of the canvas.
TEST_F(LargeDrawTest, RibbonsAndTheBadgePopInParkInTheCornerAndLeave)
{
    Bind(IMAGE_BLUERIBBON, TestSupport::SolidImage(40, 40, TestSupport::ProbeColor(0)));
    Bind(IMAGE_ACEDRIBBON, TestSupport::SolidImage(40, 40, TestSupport::ProbeColor(1)));
    Bind(IMAGE_MASTERBADGE, TestSupport::SolidImage(30, 30, TestSupport::ProbeColor(2)));
    struct Phase {
        const char* mWhat;
        EffectType mType;
        int32_t mKind;
        int32_t mMode;
        int32_t mCounter;
        int32_t mLife;
        bool m3D;
        float mX; // the expected centre
        float mY;
        float mScale;
        int mAlpha; // of the tint; 255 untinted
    };
    const Phase phases[] = {
        {"popping in", EFFECT_RIBBON, 0, 0, 2, 0, true, 325, 320, 0.25f, 25},
        {"popping in", EFFECT_RIBBON, 0, 0, 10, 0, true, 325, 320, 0.85f, 127},
        {"at its largest", EFFECT_RIBBON, 0, 0, 20, 0, true, 325, 320, 1.6f, 255},
        {"settling", EFFECT_RIBBON, 0, 0, 25, 0, true, 325, 320, 1.3f, 255},
        {"settled", EFFECT_RIBBON, 0, 0, 40, 0, true, 325, 320, 1, 255},
        {"fading in without 3-D", EFFECT_RIBBON, 0, 0, 10, 0, false, 325, 320, 1, 127},
        {"small, settling", EFFECT_RIBBON, 0, 254, 25, 0, true, 465, 280, 1.225f, 255},
        {"small", EFFECT_RIBBON, 0, 254, 40, 0, true, 465, 280, 0.85f, 255},
        {"small without 3-D", EFFECT_RIBBON, 0, 254, 5, 0, false, 465, 280, 0.85f, 63},
        {"half-way to the corner", EFFECT_RIBBON, 1, 20, 10, 0, true, 250, 300, 0.925f, 255},
        {"in the corner", EFFECT_RIBBON, 1, 20, 30, 0, true, 175, 280, 0.85f, 255},
        {"in the corner at once without 3-D", EFFECT_RIBBON, 1, 20, 5, 0, false, 175, 280, 0.85f, 255},
        {"blue leaving", EFFECT_RIBBON, 0, 0, 90, 100, true, 505, 152, 0.55f, 255},
        {"aced leaving", EFFECT_RIBBON, 1, 0, 90, 100, true, 137.5f, 152, 0.55f, 255},
        {"parked aced leaving", EFFECT_RIBBON, 1, 255, 90, 100, false, 62.5f, 132, 0.475f, 255},
        {"parked by the rules", EFFECT_RIBBON, 1, -1, 90, 100, true, 62.5f, 132, 0.475f, 255},
        {"badge popping in", EFFECT_MASTER_BADGE, 0, 0, 2, 0, true, 325, 320, 0.25f, 102},
        {"badge settling", EFFECT_MASTER_BADGE, 0, 0, 25, 0, true, 325, 320, 1.3f, 255},
        {"badge", EFFECT_MASTER_BADGE, 0, 0, 40, 0, true, 325, 320, 1, 255},
        {"badge without 3-D", EFFECT_MASTER_BADGE, 0, 0, 10, 0, false, 325, 320, 1, 255},
    };
    for (const Phase& p : phases) {
        Clear();
        Effect effect = MakeEffect(p.mType, p.mCounter, p.mLife);
        effect.mX = p.mMode == 254 ? 465 : 325;
        effect.mY = p.mMode == 254 ? 280 : 320;
        effect.mKind = p.mKind;
        effect.mMode = p.mMode;
        Graphics& g = Context(p.m3D);
        const int dx = 80 - int(p.mX);
        const int dy = 80 - int(p.mY);
        g.Translate(dx, dy);
        effect.Draw(&g);
        const std::string what = std::string(p.mWhat) + " at " + std::to_string(p.mCounter);
        const TRect<int> drawn = DrawnBounds();
        const float side = (p.mType == EFFECT_RIBBON ? 40 : 30) * p.mScale;
        EXPECT_NEAR(drawn.mWidth, side, 1.5) << what;
        EXPECT_NEAR(float(drawn.mX) + float(drawn.mWidth) / 2 - float(dx), p.mX, 1.5f) << what;
        EXPECT_NEAR(float(drawn.mY) + float(drawn.mHeight) / 2 - float(dy), p.mY, 1.5f) << what;
        ASSERT_EQ(mCanvas.mBlits.size(), 1u) << what;
        EXPECT_EQ(mCanvas.mBlits[0].mColor.mAlpha, p.mAlpha) << what;
        EXPECT_EQ(mCanvas.mBlits[0].mDrawMode, DRAW_NORMAL) << what;
        const Image* picture = p.mType == EFFECT_MASTER_BADGE ? IMAGE_MASTERBADGE
                               : p.mKind == 0                 ? IMAGE_BLUERIBBON
                                                              : IMAGE_ACEDRIBBON;
        EXPECT_EQ(mCanvas.mBlits[0].mImage, picture) << what;
    }
    // A parked ribbon leaves from the corner, which becomes its place.
    Effect parked = MakeEffect(EFFECT_RIBBON, 85, 100);
    parked.mKind = 1;
    parked.mMode = 255;
    parked.Draw(&Context(true));
    EXPECT_EQ(parked.mX, 175);
    EXPECT_EQ(parked.mY, 280);
    Effect gone = MakeEffect(EFFECT_RIBBON, 100, 100);
    ExpectNothingDrawn(gone, true, "a ribbon at the end of its life");
}

// With 3-D the banner swings in from the left and out to the right about
// the middle of its picture; without it, it fades.
TEST_F(LargeDrawTest, FeverBannerSwingsWith3DAndFadesWithout)
{
    struct Moment {
        int32_t mCounter;
        double mAngle;
        int mAlpha;
    };
    const Moment moments[] = {{0, -kHalfPi, 0}, {10, -kHalfPi / 2, 127}, {30, 0, 255}, {90, kHalfPi / 2, 127}};
    for (const Moment& m : moments) {
        Clear();
        MakeEffect(EFFECT_FEVER_SCORE_TEXT, m.mCounter, 100).Draw(&Context(true));
        ASSERT_EQ(mCanvas.mBlits.size(), 2u) << m.mCounter;
        for (const RecordingCanvas::Blit& blit : mCanvas.mBlits) {
            EXPECT_EQ(blit.mCall, RecordingCanvas::BLT_ROTATED);
            EXPECT_NEAR(blit.mAngle, m.mAngle, 1e-5) << m.mCounter;
            EXPECT_EQ(blit.mX, 325 - 225);
            EXPECT_EQ(blit.mY, 105);
            EXPECT_EQ(blit.mCentreX, 225);
            EXPECT_EQ(blit.mCentreY, 420);
            EXPECT_EQ(blit.mColor, Color::White);
        }
        EXPECT_EQ(mCanvas.mBlits[0].mImage, IMAGE_FEVERSCORE);
        EXPECT_EQ(mCanvas.mBlits[0].mDrawMode, DRAW_ADDITIVE);
        EXPECT_EQ(mCanvas.mBlits[1].mImage, IMAGE_FEVERSCORETOP);
        EXPECT_EQ(mCanvas.mBlits[1].mDrawMode, DRAW_NORMAL);

        Clear();
        MakeEffect(EFFECT_FEVER_SCORE_TEXT, m.mCounter, 100).Draw(&Context(false));
        ASSERT_EQ(mCanvas.mBlits.size(), 2u) << m.mCounter;
        for (const RecordingCanvas::Blit& blit : mCanvas.mBlits) {
            EXPECT_EQ(blit.mCall, RecordingCanvas::BLT);
            EXPECT_EQ(blit.mX, 100);
            EXPECT_EQ(blit.mY, 100);
            EXPECT_EQ(blit.mColor, Color(255, 255, 255, m.mAlpha)) << m.mCounter;
        }
    }
}

// A ray stands on its foot at its point. With 3-D it is stretched to its
// length and grows with the counter; without, its picture is made once at
// its first length and kept, and a copy makes its own.
TEST_F(LargeDrawTest, FeverRayKeepsItsFirstLengthWithout3DAndGrowsWithIt)
{
    Effect ray = MakeEffect(EFFECT_FEVER_RAY, 30, 200);
    ray.mY = 130;
    ray.mKind = 2;
    ray.mSize = 60;
    auto expectStanding = [this](int length, const std::string& what) {
        const TRect<int> drawn = DrawnBounds();
        EXPECT_NEAR(drawn.mHeight, length, 1) << what;
        EXPECT_NEAR(drawn.mY + drawn.mHeight, 130, 1) << what << ": on its foot";
        EXPECT_NEAR(drawn.mX * 2 + drawn.mWidth, 160, 1) << what;
        EXPECT_NEAR(drawn.mWidth, 10, 2) << what;
    };
    ray.Draw(&Context(false));
    expectStanding(60, "its first draw");
    ASSERT_NE(ray.mCacheImage, nullptr);
    ray.mSize = 100;
    Clear();
    ray.Draw(&Context(false));
    expectStanding(60, "the first length");
    Effect copy = ray;
    Clear();
    copy.Draw(&Context(false));
    EXPECT_NEAR(DrawnBounds().mHeight, 100, 1) << "a copy builds its own";

    for (int32_t counter : {30, 80}) {
        Effect grown = ray;
        grown.mUpdateCnt = counter;
        Clear();
        grown.Draw(&Context(true));
        const TRect<int> drawn = DrawnBounds();
        // (100 / 20 + 0.004 × counter) image heights of 20.
        EXPECT_NEAR(drawn.mHeight, 100 + 0.08 * counter, 2) << counter;
        EXPECT_NEAR(drawn.mY + drawn.mHeight, 130, 1) << counter;
        EXPECT_EQ(grown.mCacheImage, nullptr);
    }
    // Its colour by the hole's size, bright after 20 ticks, fading in the last 80.
    struct Shade {
        int32_t mKind;
        int32_t mCounter;
        Color mColor;
    };
    const Shade shades[] = {{0, 30, Color(0x11, 0x11, 0x22)}, {1, 10, Color(0x02, 0x11, 0x08)},
                            {2, 160, Color(0x19, 0x11, 0x08)}, {7, 30, Color(0x33, 0x22, 0x10)}};
    for (const Shade& s : shades) {
        Clear();
        Effect shaded = MakeEffect(EFFECT_FEVER_RAY, s.mCounter, 200);
        shaded.mKind = s.mKind;
        shaded.mSize = 40;
        shaded.Draw(&Context(true));
        ASSERT_EQ(mCanvas.mBlits.size(), 1u);
        EXPECT_EQ(mCanvas.mBlits[0].mColor, s.mColor) << s.mKind << " at " << s.mCounter;
        EXPECT_EQ(mCanvas.mBlits[0].mDrawMode, DRAW_ADDITIVE);
    }
}

// The rainbow's band runs from its right foot; one column of its picture
// scrolls with the counter, outer edge at the top of the picture.
TEST_F(LargeDrawTest, RainbowGrowsFromItsRightFootAndThinsTowardsItsVanishingEnd)
{
    auto band = [](const std::array<TriVertex, 3>& triangle) {
        return std::hypot(triangle[0].x - triangle[1].x, triangle[0].y - triangle[1].y);
    };
    for (int32_t counter : {0, 20, 40, 100}) {
        Clear();
        Effect rainbow = MakeEffect(EFFECT_FEVER_RAINBOW, counter, 100000);
        rainbow.Draw(&Context(true));
        const size_t segments = size_t(std::min(counter * 3 / 2, 125));
        if (segments == 0) {
            EXPECT_TRUE(mCanvas.mTriangles.empty());
            continue;
        }
        ASSERT_EQ(mCanvas.mTriangles.size(), 1u) << counter;
        const RecordingCanvas::Triangles& call = mCanvas.mTriangles[0];
        EXPECT_EQ(call.mTexture, IMAGE_FEVERRAINBOW);
        EXPECT_EQ(call.mColor, Color::White);
        ASSERT_EQ(call.mVertices.size(), 2 * segments) << counter;
        const TriVertex& foot = call.mVertices[0][0];
        EXPECT_NEAR(foot.x, 80 + 420, 0.01) << "the outer edge's right foot";
        EXPECT_NEAR(foot.y, 80, 0.01);
        EXPECT_EQ(foot.v, 0);
        EXPECT_EQ(call.mVertices[0][1].v, 1);
        EXPECT_NEAR(foot.u, ((counter / 2) % 50 + 0.5) / 50, 1e-6);
        // The head has gone round by 0.025 radians a segment.
        const TriVertex& head = call.mVertices.back()[1];
        EXPECT_NEAR(std::atan2((80 - head.y) / 400, (head.x - 80) / 420), 0.025 * double(segments), 0.02)
            << counter;
        EXPECT_NEAR(band(call.mVertices[0]), 100, 0.01);
    }

    // Twenty ticks left: half faded, half gone from the right foot, the rest
    // thinner and fainter towards the end that goes.
    Clear();
    Effect fading = MakeEffect(EFFECT_FEVER_RAINBOW, 980, 1000);
    fading.Draw(&Context(true));
    const auto& calls = mCanvas.mTriangles;
    ASSERT_EQ(calls.size(), size_t(125 - 62));
    for (const auto& call : calls)
        ASSERT_EQ(call.mVertices.size(), 2u);
    const double width = 100 * 127.0 / 255;
    EXPECT_NEAR(calls.front().mVertices[0][1].y, 80 - std::sin(62 * 0.025) * (350 - 0.5 * width), 0.5)
        << "the inner edge where the going end stands";
    EXPECT_NEAR(band(calls.back().mVertices[0]), width, 1) << "full width at the head";
    EXPECT_NEAR(band(calls.front().mVertices[0]), width / 2, 1) << "half at the going end";
    EXPECT_EQ(calls.back().mColor.mAlpha, 127);
    EXPECT_LT(calls.front().mColor.mAlpha, 10);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(calls[i].mColor.mAlpha, calls[i - 1].mColor.mAlpha);

    // Streaks and stars at the head until it is nearly round.
    for (int32_t counter : {0, 80, 82}) {
        Clear();
        MakeEffect(EFFECT_FEVER_RAINBOW, counter, 100000).Draw(&Context(true));
        const size_t expected = counter <= 80 ? 3 : 0;
        EXPECT_EQ(BlitsOf(IMAGE_STAR_STREAK).size(), expected) << counter;
        EXPECT_EQ(BlitsOf(IMAGE_FEVERSTAR_RED).size() + BlitsOf(IMAGE_FEVERSTAR_GREEN).size() +
                      BlitsOf(IMAGE_FEVERSTAR_BLUE).size(),
                  expected)
            << counter;
    }
}

// The level's picture breaks into 80 wedges of two triangles each, each
// corner taken from where it lies on the screen, under a purple burst;
// they fade and drift apart as the life runs out. Without the picture
// there is nothing to break.
TEST_F(LargeDrawTest, SpaceCracksCutTheBackgroundWhereItLiesAndDriftApart)
{
    auto* background = new PhysObj();
    background->mBackground = true;
    Image* picture = Keep(TestSupport::SolidImage(646, 543, 0xFF8090A0));
    background->mImage = picture;
    // The decorations of the field are background objects too, but small.
    auto* decoration = new PhysObj();
    decoration->mBackground = true;
    decoration->mImage = Keep(TestSupport::SolidImage(300, 600, kWhite));
    mBoard.mObjects = {decoration, background};
    // How far the corners lie from the blast, the farthest and on average.
    auto reach = [](const RecordingCanvas::Triangles& call) {
        float farthest = 0;
        for (const auto& triangle : call.mVertices)
            for (const TriVertex& v : triangle)
                farthest = std::max(farthest, std::hypot(v.x - 300, v.y - 250));
        return farthest;
    };
    auto spread = [](const RecordingCanvas::Triangles& call) {
        float sum = 0;
        for (const auto& triangle : call.mVertices)
            for (const TriVertex& v : triangle)
                sum += std::hypot(v.x - 300, v.y - 250);
        return sum / float(3 * call.mVertices.size());
    };
    float early = 0;
    for (int32_t counter : {1, 30}) {
        Clear();
        Effect cracks = MakeEffect(EFFECT_SPACE_CRACKS, counter, 40);
        cracks.mX = 300;
        cracks.mY = 250;
        cracks.Draw(&Context(true));
        // min(0.85, remaining / 28) of full.
        const int alpha = counter == 1 ? 216 : 91;
        ASSERT_EQ(mCanvas.mTriangles.size(), 1u);
        const RecordingCanvas::Triangles& call = mCanvas.mTriangles[0];
        EXPECT_EQ(call.mTexture, picture);
        EXPECT_EQ(call.mColor, Color(255, 255, 255, alpha));
        EXPECT_EQ(call.mDrawMode, DRAW_NORMAL);
        ASSERT_EQ(call.mVertices.size(), 160u);
        const auto bursts = BlitsOf(IMAGE_SPACEBURST);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0].mCall, RecordingCanvas::STRETCH);
        EXPECT_EQ(TRect<int>(int(bursts[0].mX), int(bursts[0].mY), bursts[0].mWidth, bursts[0].mHeight),
                  TRect<int>(180, 130, 240, 240));
        EXPECT_EQ(bursts[0].mColor, Color(0x80, 0x40, 0xFF, alpha));
        EXPECT_EQ(bursts[0].mDrawMode, DRAW_ADDITIVE);
        if (counter == 1) {
            // Hardly moved yet: each corner shows the picture's own pixel.
            for (const auto& triangle : call.mVertices) {
                for (const TriVertex& v : triangle) {
                    EXPECT_NEAR(v.u * 646 + 2, v.x, 4);
                    EXPECT_NEAR(v.v * 543 + 12.5f, v.y, 4);
                }
            }
            EXPECT_NEAR(reach(call), 2 * 0.065 * 543, 5) << "out to the second ring";
            early = spread(call);
        } else {
            EXPECT_GT(spread(call), early * 1.2f) << "drifted apart";
        }
    }
    background->mBackground = false;
    ExpectNothingDrawn(MakeEffect(EFFECT_SPACE_CRACKS, 1, 40), true, "no picture behind the field");
}

// One segment for every height of the bolt picture the distance takes; the
// small picture when one of its heights spans it. The glow behind shows
// only with 3-D.
TEST_F(LargeDrawTest, BoltTakesASegmentPerPictureHeightAndTheSmallPictureWhenShort)
{
    struct Bolt {
        float mLength;
        bool mSmall;
        int mSegments;
    };
    const Bolt bolts[] = {{5, true, 1}, {8, true, 1}, {8.5f, false, 1}, {20, false, 1}, {21, false, 2},
                          {100, false, 5}};
    for (const Bolt& b : bolts) {
        for (bool is3D : {false, true}) {
            Clear();
            Effect bolt = MakeEffect(EFFECT_LIGHTNING_BOLT, 9, 30);
            bolt.mColor = 0x8060FF;
            bolt.mObj1 = PointObj(80, 30);
            bolt.mObj2 = PointObj(80, 30 + b.mLength);
            bolt.Draw(&Context(is3D));
            const std::string what = "length " + std::to_string(b.mLength) + (is3D ? " in 3-D" : "");
            EXPECT_EQ(bolt.mX, 80);
            EXPECT_EQ(bolt.mY, 30) << "it follows its source";
            const auto fronts = BlitsOf(b.mSmall ? IMAGE_LIGHTNING_FRONT_SMALL : IMAGE_LIGHTNING_FRONT);
            ASSERT_EQ(fronts.size(), size_t(b.mSegments)) << what;
            EXPECT_TRUE(BlitsOf(b.mSmall ? IMAGE_LIGHTNING_FRONT : IMAGE_LIGHTNING_FRONT_SMALL).empty()) << what;
            const float step = b.mLength / float(b.mSegments);
            for (int i = 0; i < b.mSegments; ++i) {
                EXPECT_EQ(fronts[size_t(i)].mSource.mX, 20) << "cel 9 / 4";
                EXPECT_EQ(fronts[size_t(i)].mColor, Color::White) << what;
                EXPECT_EQ(fronts[size_t(i)].mDrawMode, DRAW_ADDITIVE) << what;
                EXPECT_NEAR(fronts[size_t(i)].mY, 30 + step * (float(i) + 0.5f), 1) << what;
            }
            const auto glows = BlitsOf(IMAGE_LIGHTNING_BACK);
            ASSERT_EQ(glows.size(), is3D ? size_t(b.mSegments) : 0u) << what;
            for (const RecordingCanvas::Blit& glow : glows)
                EXPECT_EQ(glow.mColor, Color(0x80, 0x60, 0xFF)) << what;
        }
    }

    // Without a target it goes to the orb, when it is sent there and there is one.
    Effect toOrb = MakeEffect(EFFECT_LIGHTNING_BOLT, 0, 30);
    toOrb.mObj1 = PointObj(80, 30);
    toOrb.mMode = 1;
    ExpectNothingDrawn(toOrb, true, "no orb");
    mBoard.mHasOrb = true;
    mBoard.mOrbPos = QuibVector2(80, 90);
    Clear();
    toOrb.Draw(&Context(false));
    EXPECT_EQ(BlitsOf(IMAGE_LIGHTNING_FRONT).size(), 3u);
    toOrb.mMode = 0;
    ExpectNothingDrawn(toOrb, true, "not sent to the orb");
}

// Letters slide in by their distance over their slide-in ticks and out over
// the last 10 (in whole pixels); those of "ultra" drop in from four times
// their size and fly up. The glyph's glow comes from its own table.
TEST_F(LargeDrawTest, ExtremeFeverLettersSlideInSlideOutAndUltraLettersFlyUp)
{
    Bind(IMAGE_XFEVERGLOW, CelStrip(20, 20, 7, 1, ProbeColors(0, 7)));
    struct Moment {
        int32_t mMode;
        int32_t mSize;
        int32_t mCounter;
        float mX; // the glyph's expected centre
        float mY;
        int mWidth;
    };
    const Moment moments[] = {
        {0, -40, 5, 50, 120, 16},   // -40 × (20 - 5) / 20
        {0, -40, 20, 80, 120, 16},  {0, -40, 278, 68, 120, 16}, // 7 left: -40 × 3 / 10
        {0, 25, 278, 87, 120, 16},  // 75 / 10 in whole pixels
        {1, 0, 0, 80, 120, 64},     {1, 0, 10, 80, 120, 32},    {1, 0, 15, 80, 120, 16},
        {1, 0, 280, 80, 20, 16},    // 5 left: up 5 × 20
    };
    for (const Moment& m : moments) {
        Clear();
        Effect letter = MakeEffect(EFFECT_EXTREME_FEVER, m.mCounter, 285);
        letter.mY = 120;
        letter.mKind = 2;
        letter.mMode = m.mMode;
        letter.mSize = m.mSize;
        letter.mAngle = 20;
        letter.Draw(&Context(false));
        const std::string what = "mode " + std::to_string(m.mMode) + " at " + std::to_string(m.mCounter);
        const auto glyphs = BlitsOf(IMAGE_XFEVER);
        ASSERT_EQ(glyphs.size(), 1u) << what;
        const bool stretched = glyphs[0].mCall == RecordingCanvas::STRETCH;
        const int width = stretched ? glyphs[0].mWidth : glyphs[0].mSource.mWidth;
        EXPECT_NEAR(width, m.mWidth, 1) << what;
        EXPECT_NEAR(glyphs[0].mX + float(width) / 2, m.mX, 1) << what;
        EXPECT_NEAR(glyphs[0].mY + float(width) / 2, m.mY, 1) << what;
        EXPECT_EQ(glyphs[0].mSource.mX, 2 * 16) << what;
        const auto glows = BlitsOf(IMAGE_XFEVERGLOW);
        ASSERT_EQ(glows.size(), 1u) << what;
        EXPECT_EQ(glows[0].mSource.mX, 4 * 20) << "glyph 2 glows with cel 4";
        EXPECT_EQ(glows[0].mDrawMode, DRAW_ADDITIVE);
        EXPECT_EQ(glyphs[0].mDrawMode, DRAW_NORMAL);
    }
}

// The first letter of "extreme" trails flames to its left (mirrored), the
// last of "fever" to its right; the trail burns away from its far end over
// the 20 ticks after the slide-in, and a jittered glow goes over it.
TEST_F(LargeDrawTest, ExtremeFeverFlameTrailsBurnAwayFromTheirFarEnd)
{
    struct Moment {
        int32_t mMode;
        int32_t mCounter;
        bool mMirrored;
        int mLeft; // -1: no trail
        int mColumns;
    };
    const Moment moments[] = {
        {2, 20, true, 80 - 40, 40}, {2, 30, true, 80 - 20, 20}, {3, 5, false, 80, 40},
        {3, 20, false, 80, 20}, {2, 40, true, -1, 0}, {0, 20, false, -1, 0},
    };
    for (const Moment& m : moments) {
        Clear();
        Effect letter = MakeEffect(EFFECT_EXTREME_FEVER, m.mCounter, 285);
        letter.mKind = 5;
        letter.mMode = m.mMode;
        letter.mAngle = m.mMode == 3 ? 10 : 20;
        letter.Draw(&Context(false));
        const std::string what = "mode " + std::to_string(m.mMode) + " at " + std::to_string(m.mCounter);
        const auto trails = BlitsOf(IMAGE_FLAMETRAIL);
        if (m.mLeft < 0) {
            EXPECT_TRUE(trails.empty()) << what;
            continue;
        }
        ASSERT_EQ(trails.size(), 2u) << what;
        EXPECT_EQ(trails[0].mCall, m.mMirrored ? RecordingCanvas::MIRROR : RecordingCanvas::BLT) << what;
        EXPECT_EQ(trails[0].mX, m.mLeft) << what;
        EXPECT_EQ(trails[0].mY, 80 - 15) << what;
        EXPECT_EQ(trails[0].mSource, TRect<int>(40 - m.mColumns, 0, m.mColumns, 10)) << what;
        EXPECT_EQ(trails[0].mColor, Color(0xFF, 0xFF, 0xA0)) << what;
        EXPECT_EQ(trails[0].mDrawMode, DRAW_NORMAL);
        EXPECT_EQ(trails[1].mColor, Color(0xA0, 0x60, 0x30)) << what;
        EXPECT_EQ(trails[1].mDrawMode, DRAW_ADDITIVE);
        EXPECT_NEAR(trails[1].mX, float(m.mLeft), 10) << what;
    }
}

// A ball passing over a letter on the board fades it to alpha 100, which
// its glow and glyph are drawn with; untouched, they are opaque.
TEST_F(LargeDrawTest, ExtremeFeverLetterUnderABallIsDrawnAtAlpha100)
{
    Effect* letter = mMgr.AddEffect(EFFECT_EXTREME_FEVER, 80, 80, 3);
    letter->mLife = 300;
    letter->mUpdateCnt = 49;
    letter->mIgnoreSlowMo = true;
    mMgr.Draw(&Context(false), 3);
    for (const RecordingCanvas::Blit& blit : mCanvas.mBlits)
        EXPECT_EQ(blit.mColor, Color::White);
    // The letter drifts up as it lives; the ball stays in its square.
    AddBall(80, 75);
    for (int tick = 0; tick < 35; ++tick)
        mMgr.Update(false);
    ASSERT_EQ(letter->mColor, 100);
    Clear();
    mMgr.Draw(&Context(false), 3);
    EXPECT_EQ(BlitsOf(IMAGE_XFEVER).size(), 1u);
    EXPECT_EQ(BlitsOf(IMAGE_XFEVERGLOW).size(), 1u);
    for (const RecordingCanvas::Blit& blit : BlitsOf(IMAGE_XFEVER))
        EXPECT_EQ(blit.mColor, Color(255, 255, 255, 100));
    for (const RecordingCanvas::Blit& blit : BlitsOf(IMAGE_XFEVERGLOW))
        EXPECT_EQ(blit.mColor, Color(255, 255, 255, 100));
}

// The pair the composer makes at the right corner: the character rises
// mirrored and towards the middle; the record behind the field draws its
// bottom 33 pixels, the one in front the rest, and both say the word.
TEST_F(LargeDrawTest, PraiseCharacterRisesAtItsCornerWithItsFeetBehindTheField)
{
    struct Rise {
        bool mRight;
        int32_t mCounter;
        int mLeft; // on the field
        int mTop;
    };
    // The picture is 30 by 40; it starts at (610, 557) on the right, at
    // (10, 557) on the left, and rises by its height, 20 pixels sideways,
    // before it speaks.
    const Rise rises[] = {{true, 20, 590, 517}, {true, 10, 600, 537}, {false, 20, 30, 517}, {true, 140, 600, 537}};
    for (const Rise& r : rises) {
        for (int32_t layer : {-1, 2}) {
            Clear();
            Effect praise = MakeEffect(EFFECT_FENZO, r.mCounter, 150);
            praise.mX = r.mRight ? 610 : 10;
            praise.mY = 557;
            praise.mKind = r.mRight ? 1 : 0;
            praise.mLayer = layer;
            Graphics& g = Context(false);
            // The field's corner in the canvas.
            const int dx = r.mRight ? -520 : 20;
            g.Translate(dx, -440);
            praise.Draw(&g);
            const std::string what = std::string(r.mRight ? "right" : "left") + " at " +
                                     std::to_string(r.mCounter) + " in layer " + std::to_string(layer);
            const int top = layer < 0 ? std::max(r.mTop, 527) : r.mTop;
            const int bottom = layer < 0 ? std::min(r.mTop + 40, 560) : std::min(r.mTop + 40, 527);
            const auto pictures = BlitsOf(IMAGE_FENZO);
            if (bottom <= top) {
                EXPECT_TRUE(pictures.empty()) << what;
                continue;
            }
            ASSERT_EQ(pictures.size(), 1u) << what;
            EXPECT_EQ(pictures[0].mCall, r.mRight ? RecordingCanvas::MIRROR : RecordingCanvas::BLT) << what;
            const TRect<int> drawn = BoundsOf(kWhite);
            EXPECT_EQ(drawn.mX - dx, r.mLeft) << what;
            EXPECT_EQ(drawn.mWidth, 30) << what;
            int firstRow = -1;
            int lastRow = -1;
            for (int y = 0; y < kSize; ++y) {
                if (TestSupport::IsNear(At(drawn.mX + 15, y), kWhite)) {
                    if (firstRow < 0)
                        firstRow = y;
                    lastRow = y;
                }
            }
            EXPECT_EQ(firstRow + 440, top) << what;
            EXPECT_EQ(lastRow + 1 + 440, bottom) << what;
        }
    }
}

// From counter 21 to 20 ticks before its end both records show the bubble,
// on the side towards the middle, with the word of mColor % 12, which is
// never taken from before the table.
TEST_F(LargeDrawTest, PraiseBubbleSaysTheWordOfItsNumber)
{
    struct Word {
        int32_t mColor;
        const char* mWord;
    };
    const Word words[] = {{3, "Awesome!"}, {15, "Awesome!"}, {11, "Toasty!"}, {254, "Radical!"},
                          {-1, "Toasty!"}, {-12, "Extreme!"}, {INT32_MIN, "Insane!"}};
    for (const Word& w : words) {
        for (bool right : {false, true}) {
            Clear();
            // The character stands at (180, 90) on the right, at (-40, 90) on the left.
            Effect praise = MakeEffect(EFFECT_FENZO, 60, 150);
            praise.mX = right ? 200 : -60;
            praise.mY = 130;
            praise.mKind = right ? 1 : 0;
            praise.mColor = w.mColor;
            praise.mLayer = 2;
            praise.Draw(&Context(false));
            const std::string what = std::to_string(w.mColor) + (right ? " on the right" : " on the left");
            ASSERT_EQ(mFont.mTexts.size(), 1u) << what;
            EXPECT_EQ(mFont.mTexts[0].mText, w.mWord) << what;
            EXPECT_EQ(mFont.mTexts[0].mColor, Color::White);
            const auto bubbles = BlitsOf(IMAGE_FENZOSPEECH);
            ASSERT_EQ(bubbles.size(), 1u) << what;
            const int left = right ? 180 - 150 : -40 + 110;
            EXPECT_EQ(bubbles[0].mCall, right ? RecordingCanvas::MIRROR : RecordingCanvas::BLT);
            EXPECT_EQ(bubbles[0].mX, left) << what;
            EXPECT_EQ(bubbles[0].mY, 90 - 50) << what;
            const int width = int(std::string(w.mWord).size()) * 8;
            EXPECT_EQ(mFont.mTexts[0].mX, left + (40 - width) / 2) << what;
            EXPECT_EQ(mFont.mTexts[0].mY, 90 - 50 + (16 - 10) / 2 + 10) << what;
        }
    }
    for (int32_t counter : {20, 21, 129, 130}) {
        Clear();
        Effect praise = MakeEffect(EFFECT_FENZO, counter, 150);
        praise.mLayer = -1;
        praise.Draw(&Context(false));
        EXPECT_EQ(mFont.mTexts.size(), counter == 20 || counter == 130 ? 0u : 1u) << counter;
    }
}

// A saved game or a replay may bring back any value: a glyph outside the
// letters, a ray too long for a picture, cracks without a life, a bolt to
// the far end of the float range draw nothing.
TEST_F(LargeDrawTest, RecordValuesOutsideTheirChoicesDrawNothing)
{
    struct Mend {
        const char* mCase;
        void (*mSet)(Effect& effect);
        const char* mWhat;
        bool m3D;
    };
    // Sixteen pixels high, so that every length is a whole number of heights.
    Bind(IMAGE_FEVERRAY, TestSupport::SolidImage(10, 16, kWhite));
    const Mend mends[] = {
        {"extreme-fever letter", [](Effect& e) { e.mKind = -1; }, "glyph -1", false},
        {"extreme-fever letter", [](Effect& e) { e.mKind = 10; }, "glyph 10", true},
        {"extreme-fever letter", [](Effect& e) { e.mKind = 255; }, "glyph 255", false},
        {"fever ray", [](Effect& e) { e.mSize = 0; }, "a ray of length 0", false},
        {"fever ray", [](Effect& e) { e.mSize = -40; }, "a ray of length -40", false},
        {"fever ray", [](Effect& e) { e.mSize = 2049; }, "a ray of length 2049", false},
        {"fever ray", [](Effect& e) { e.mSize = INT32_MAX; }, "a ray of the longest length", false},
        {"space cracks", [](Effect& e) { e.mLife = 0; }, "cracks of life 0", true},
        {"space cracks", [](Effect& e) { e.mLife = -5; }, "cracks of life -5", true},
        {"lightning bolt", [](Effect& e) { e.mObj2->mBoxMinY = e.mObj2->mBoxMaxY = 1e30f; },
         "a bolt to the far end", true},
    };
    for (const Mend& mend : mends) {
        const LargeKindCase& kind = Case(mend.mCase);
        Effect effect = CaseEffect(kind, kind.mCounter);
        mend.mSet(effect);
        ExpectNothingDrawn(effect, mend.m3D, mend.mWhat);
        EXPECT_EQ(effect.mCacheImage, nullptr) << mend.mWhat;
    }
    // The ends of each choice still draw.
    for (int32_t length : {1, 2048}) {
        Effect ray = CaseEffect(Case("fever ray"), kShownCounter);
        ray.mSize = length;
        ray.mAngle = 0;
        ray.mSpin = 0;
        Clear();
        ray.Draw(&Context(false));
        ASSERT_NE(ray.mCacheImage, nullptr) << length;
        EXPECT_EQ(ray.mCacheImage->GetHeight(), length);
    }
    for (int32_t glyph : {0, 9}) {
        Effect letter = CaseEffect(Case("extreme-fever letter"), 30);
        letter.mKind = glyph;
        Clear();
        letter.Draw(&Context(false));
        ASSERT_EQ(BlitsOf(IMAGE_XFEVER).size(), 1u) << glyph;
        EXPECT_EQ(BlitsOf(IMAGE_XFEVER)[0].mSource.mX, glyph * 16);
    }
}

// Counters, lives, sizes, colours and positions at the ends of their ranges
// neither fault nor leave a mode on.
TEST_F(LargeDrawTest, ExtremeRecordValuesNeverFault)
{
    const int32_t ints[] = {INT32_MIN, -1, INT32_MAX};
    const float floats[] = {-3e38f, 3e38f};
    for (const LargeKindCase& kind : LargeKindCases()) {
        for (int32_t value : ints) {
            for (float position : floats) {
                for (bool is3D : {false, true}) {
                    Effect effect = CaseEffect(kind, value);
                    effect.mLife = value;
                    effect.mSize = value;
                    effect.mKind = value;
                    effect.mMode = value;
                    effect.mColor = value;
                    effect.mX = position;
                    effect.mY = -position;
                    effect.mAngle = position;
                    effect.mSpin = position;
                    Clear();
                    Graphics& g = Context(is3D);
                    effect.Draw(&g);
                    EXPECT_EQ(g.GetDrawMode(), DRAW_NORMAL) << kind.mName;
                    EXPECT_FALSE(g.GetColorizeImages()) << kind.mName;
                }
            }
        }
    }
}

} // namespace
} // namespace EffectDrawTest
