// The extreme-fever letters: drifting while they wait, their sounds, the
// balls that hide them, their fade and recovery, and the particles found in
// the opaque pixels of their glyph, also for a glyph the image has no cel for.
#include <memory>
#include <utility>
#include <vector>

#include "EffectSimTestSupport.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace {

using Quib::Effect;

// Each glyph cel is 8 by 6 pixels, and the particle checks below treat the cel as centred on the
// letter's point.
constexpr int kCelWidth = 8;
constexpr int kCelHeight = 6;
constexpr uint32_t kOpaque = 0xFFFFFFFF;

// Ten glyph cels: cel 1 has an opaque bottom row, cel 3 is opaque all over,
// the others are clear.
std::unique_ptr<Quib::MemoryImage> GlyphImage()
{
    // The ten cels lie side by side in one row 80 pixels wide, all clear to start with.
    const int width = kCelWidth * 10;
    std::vector<uint32_t> pixels(size_t(width * kCelHeight), 0);
    for (int x = 0; x < kCelWidth; ++x) {
        // Row 5 of cel 1, at x 8 to 15, is made opaque; the inner loop fills every row of cel 3,
        // at x 24 to 31.
        pixels[size_t((kCelHeight - 1) * width + kCelWidth + x)] = kOpaque;
        for (int y = 0; y < kCelHeight; ++y)
            pixels[size_t(y * width + 3 * kCelWidth + x)] = kOpaque;
    }
    auto image = std::make_unique<Quib::MemoryImage>();
    image->SetBits(pixels.data(), width, kCelHeight);
    // Ten cel columns match the ten cels laid across the width.
    image->mCelColumns = 10;
    return image;
}

class ExtremeFeverTest : public EffectSimTest::EffectSimTest {
protected:
    void SetUp() override
    {
        EffectSimTest::SetUp();
        // The glyph image is bound here, and a draw offset of (75, 40) puts a letter at (300, 300)
        // on the screen at (375, 340).
        mImages.Bind(Quib::IMAGE_XFEVER, GlyphImage());
        mBoard.mDrawOffsetX = 75;
        mBoard.mDrawOffsetY = 40;
    }

    // Adds a letter at (300, 300) with 3 as AddEffect's last argument, the glyph in mKind and the
    // counter in mUpdateCnt. The letter ignores slow motion, and its base particles are expected
    // to copy that.
    Effect* Letter(int32_t glyph, int32_t counter, int32_t life = 300, int32_t mode = 0)
    {
        Effect* letter = mMgr.AddEffect(Quib::EFFECT_EXTREME_FEVER, 300, 300, 3);
        letter->mKind = glyph;
        letter->mUpdateCnt = counter;
        letter->mLife = life;
        letter->mMode = mode;
        letter->mIgnoreSlowMo = true;
        return letter;
    }

    TestSupport::StandInImages mImages;
};

TEST_F(ExtremeFeverTest, WaitingLetterDriftsUpEveryTenthApplicationUpdate)
{
    // Mode 1 with a counter of -30 is a waiting letter. The application update count rises with
    // each tick, and y falls one pixel at counts 10, 20 and 30, to 297, while the counter climbs
    // to 0 and no draws are taken.
    Effect* letter = Letter(2, -30, 300, 1);
    EXPECT_EQ(DrawsTaken([&] {
                  for (int update = 1; update <= 30; ++update) {
                      mUpdateCount = update;
                      mMgr.Update(false);
                  }
              }),
              0);
    EXPECT_EQ(letter->mY, 297);
    EXPECT_EQ(letter->mUpdateCnt, 0);
    // Its whistle comes on the tick it appears.
    ASSERT_EQ(mBoard.mSounds.size(), 1u);
    EXPECT_EQ(mBoard.mSounds[0].mSound, Quib::SOUND_WHISTLE);
}

TEST_F(ExtremeFeverTest, LettersTimeTheirSounds)
{
    struct Case {
        const char* name;
        int32_t mode;
        std::vector<std::pair<int32_t, int32_t>> sounds; // counter, sound
        int32_t shake;
    };
    const Case cases[] = {
        {"a letter of ultra", 1, {{0, Quib::SOUND_WHISTLE}, {15, Quib::SOUND_FEVERHIT}}, 10},
        {"the first of extreme", 2, {{20, Quib::SOUND_WOOSH}, {80, Quib::SOUND_WOOSH}}, -1},
        {"the last of fever", 3, {{20, Quib::SOUND_WOOSH}, {80, Quib::SOUND_WOOSH}}, -1},
        {"any other", 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mBoard.mSounds.clear();
        mBoard.mShakeTicks = -1;
        // A counter of -1 makes the first tick reach 0, and 101 ticks reach 100, the letter's
        // life; each sound is paired with the counter after the tick that made it. Mode 1 whistles
        // at 0 and hits at 15 with a 10-tick shake, modes 2 and 3 whoosh at 20 and 80, and mode 0
        // stays silent. The shake starts at -1, so a value still at -1 means no shake.
        Effect* letter = Letter(0, -1, 100, c.mode);
        std::vector<std::pair<int32_t, int32_t>> heard;
        for (int tick = 0; tick <= 100; ++tick) {
            const size_t before = mBoard.mSounds.size();
            mMgr.Update(false);
            for (size_t i = before; i < mBoard.mSounds.size(); ++i)
                heard.emplace_back(letter->mUpdateCnt, mBoard.mSounds[i].mSound);
        }
        EXPECT_EQ(heard, c.sounds);
        EXPECT_EQ(mBoard.mShakeTicks, c.shake);
    }
}

struct CoverCase {
    const char* name;
    bool is3D;
    float zoom;
    float ballX; // the letter stands at (300, 300), on the screen at (375, 340)
    float ballY;
    bool covered;
};

TEST_F(ExtremeFeverTest, BallHidesTheLetterWithinFortyScreenPixels)
{
    mBoard.mZoomCenter = {375, 340};
    // A ball hides the letter within 40 screen pixels, half-open. The letter is at screen x 375:
    // screen x 335 (ball at 260) and 414.9 (ball at 339.9) are inside, while 415 (ball at 340) and
    // 334.5 are out, and 40 pixels below is also out. With 3-D and zoom 1 about the letter, a ball
    // 30 pixels right is out and one 20 pixels left is in. Without 3-D the zoom is ignored.
    const CoverCase cases[] = {
        {"on the letter", false, 0, 300, 300, true},
        {"last pixel inside", false, 0, 339.9f, 300, true},
        {"first pixel outside", false, 0, 340, 300, false},
        {"left edge", false, 0, 260, 300, true},
        {"left of it", false, 0, 259.5f, 300, false},
        {"below it", false, 0, 300, 340, false},
        {"zoomed out of the square", true, 1, 330, 300, false},
        {"zoomed into the square", true, 1, 280, 300, true},
        {"no zoom without 3-D", false, 1, 330, 300, true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mBoard.mBalls.clear();
        mHost.mAccelerated = c.is3D;
        mBoard.mZoomAmount = c.zoom;
        AddBall(c.ballX, c.ballY);
        // A counter of 49 makes this tick the 50th, the first on which balls hide the letter;
        // colour 255 marks the letter covered and 0 uncovered.
        Effect* letter = Letter(0, 49);
        mMgr.Update(false);
        EXPECT_EQ(letter->mColor, c.covered ? 255 : 0);
    }
}

TEST_F(ExtremeFeverTest, HiddenLetterFadesTo100AndIsOpaqueAgainWithin31Ticks)
{
    mHost.mAccelerated = false;
    Quib::Ball* ball = AddBall(300, 300);
    Effect* letter = Letter(0, 47);
    // A colour of 0 is read as fully opaque, so alpha reads 255 until hiding changes it.
    auto alpha = [letter] { return letter->mColor == 0 ? 255 : letter->mColor; };
    Updates(2);
    EXPECT_EQ(letter->mColor, 0); // balls hide it only from tick 50
    // Covered on tick 50, the alpha starts at 255 and falls 5 per tick, reaching 100 after 31
    // ticks and holding there. Uncovered, it climbs 5 per tick, from 100 to 250 in 30 ticks,
    // reaches 255 on the next tick and stays there.
    Updates(1);
    EXPECT_EQ(alpha(), 255);
    Updates(31);
    EXPECT_EQ(alpha(), 100);
    Updates(20);
    EXPECT_EQ(alpha(), 100);
    ball->SetAbsPos(100, 100);
    Updates(30);
    EXPECT_EQ(alpha(), 250);
    Updates(1);
    EXPECT_EQ(alpha(), 255);
    Updates(5);
    EXPECT_EQ(alpha(), 255);
}

TEST_F(ExtremeFeverTest, BaseParticlesComeOnlyFromTheGlyphsOpaquePixels)
{
    struct Case {
        const char* name;
        int32_t glyph;
        bool is3D;
        int draws;
        size_t particles;
    };
    // With 3-D, glyph 1 costs 32 draws and yields eight particles on its one opaque row. A clear
    // glyph, or a glyph the image has no cel for (200 or -3), costs 24 draws and yields none.
    // Without 3-D, nothing is drawn and nothing is made.
    const Case cases[] = {
        {"a bottom row to stand on", 1, true, 8 * 4, 8},
        {"a clear glyph at the image's end", 9, true, 8 * 3, 0},
        {"a glyph past the image's cels", 200, true, 8 * 3, 0},
        {"a negative glyph", -3, true, 8 * 3, 0},
        {"without 3-D none are tried", 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMgr.Clear();
        mHost.mAccelerated = c.is3D;
        Letter(c.glyph, 4);
        EXPECT_EQ(DrawsTaken([&] { mMgr.Update(false); }), c.draws);
        std::vector<Effect*> particles = All(Quib::EFFECT_XFEVER_BASE);
        EXPECT_EQ(particles.size(), c.particles);
        for (Effect* particle : particles) {
            // The opaque row is row 5 of a 6-row cel centred on the letter, so particles sit at y
            // 300 + 5 - 3 = 302 and at x from 296 up to, but not including, 304; each lives 25
            // ticks.
            EXPECT_EQ(particle->mY, 300 + kCelHeight - 1 - kCelHeight / 2);
            EXPECT_GE(particle->mX, 300 - kCelWidth / 2);
            EXPECT_LT(particle->mX, 300 + kCelWidth / 2);
            EXPECT_EQ(particle->mLife, 25);
            EXPECT_TRUE(particle->mIgnoreSlowMo);
        }
    }
}

TEST_F(ExtremeFeverTest, EmbersRiseFromTheGlyphNoHigherThanAboveTheLetter)
{
    mHost.mAccelerated = false;
    // Glyph 3 is opaque throughout and 3-D is off, so no base particles take draws; only embers
    // do.
    Effect* letter = Letter(3, 20);
    int embers = 0;
    const int draws = DrawsTaken([&] {
        for (int tick = 0; tick < 100; ++tick) {
            mMgr.Update(false);
            for (Effect* ember : All(Quib::EFFECT_EMBER)) {
                // An ember whose counter is 1 was made on this tick, so checking only those embers
                // counts each one once.
                if (ember->mUpdateCnt != 1)
                    continue;
                ++embers;
                // Moved once by the same walk that made it.
                const float madeY = ember->mY - ember->mVY;
                EXPECT_GE(ember->mX, letter->mX - kCelWidth / 2);
                EXPECT_LT(ember->mX, letter->mX + kCelWidth / 2);
                EXPECT_GE(madeY, letter->mY - kCelHeight / 2 - 1e-3f);
                EXPECT_LT(madeY, letter->mY + kCelHeight / 2);
                // Sixty ticks at an ember's vertical speed from where it was made must not carry
                // it more than 30 pixels above the cel's top.
                EXPECT_GE(madeY + 60 * ember->mVY, letter->mY - kCelHeight / 2 - 30 - 1e-3f);
                EXPECT_EQ(ember->mLayer, 3);
            }
        }
    });
    // Half of the ticks try: the chance, then a column, a row and a speed.
    EXPECT_GT(embers, 25);
    EXPECT_LT(embers, 75);
    // One hundred ticks give 100 draws plus three per ember. The seed fixes the ember count, which
    // only has to fall between 25 and 75.
    EXPECT_EQ(draws, 100 + 3 * embers);
}

} // namespace
