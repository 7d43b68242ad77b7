// Floating texts: their timing, blinking and fades, keyframed moves and
// scales, the spin that ends upright, ids, and where their lines are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "game/effects/FloatingTextMgr.h"

namespace HudTest {
namespace {

using Quib::FloatingText;
using Quib::FloatingTextMgr;

// Texts made here use FONT_PLAIN_ID, which HudTest binds to a LogFont, so each draw lands in
// mFont's log at 10 pixels a character.
class FloatingTextTest : public HudTest {
protected:
    FloatingText* NewText(FloatingTextMgr& mgr, const std::string& text)
    {
        // The font is set before SetText, and the widths SetText works out (40 and 20 for
        // "AAAA\nAA") match the log font's 10 pixels a character.
        FloatingText* added = mgr.AddText();
        added->mFontId = Quib::FONT_PLAIN_ID;
        added->SetText(text);
        return added;
    }
    // What one draw of the text put down.
    std::vector<LogFont::Entry> DrawOnce(FloatingText& text)
    {
        // Empties the log first, so the entries returned come from this draw only.
        mFont.Take();
        Quib::Graphics g;
        text.Draw(&g);
        return mFont.Take();
    }
};

TEST_F(FloatingTextTest, AWaitingTextNeitherDrawsNorMovesAndLivesItsLifetime)
{
    FloatingTextMgr mgr;
    FloatingText* waiting = NewText(mgr, "WAIT");
    waiting->mTick = -20;
    waiting->mVX = 1;
    FloatingText* brief = NewText(mgr, "GO");
    brief->mLifetime = 5;
    const int32_t waitingId = waiting->mId;
    const int32_t briefId = brief->mId;

    // Five updates bring the brief text to its lifetime of 5 and it is still found; the sixth
    // update removes it.
    for (int tick = 1; tick <= 5; ++tick)
        mgr.Update();
    EXPECT_NE(mgr.GetTextById(briefId), nullptr);
    mgr.Update();
    EXPECT_EQ(mgr.GetTextById(briefId), nullptr) << "gone on the update past its lifetime";

    // Thirteen more updates make 19 in all, taking the waiting text from -20 to -1, where it is
    // still hidden and unmoved. The 20th update reaches tick 0, where it draws and takes its first
    // step of mVX, 1.
    for (int tick = 7; tick <= 19; ++tick)
        mgr.Update();
    EXPECT_TRUE(DrawOnce(*waiting).empty());
    EXPECT_EQ(waiting->mX, 0);
    mgr.Update();
    EXPECT_EQ(DrawOnce(*waiting).size(), 1u);
    EXPECT_EQ(waiting->mX, 1);

    // A lifetime of 0 lasts until the text is erased.
    for (int tick = 0; tick < 5000; ++tick)
        mgr.Update();
    ASSERT_EQ(mgr.GetTextById(waitingId), waiting);
    // An id with no text leaves the list untouched; only the real id empties it.
    mgr.EraseText(waitingId + 100);
    mgr.EraseText(waitingId);
    EXPECT_TRUE(mgr.mTexts.empty());
}

TEST_F(FloatingTextTest, BlinkingHidesTheTextInEveryOtherPhaseOf30Ticks)
{
    FloatingTextMgr mgr;
    FloatingText* text = NewText(mgr, "BLINK");
    text->mBlink = 60;
    // The counter falls by one per update. The text is hidden at 60, shown from 59 to 30, hidden
    // from 29 to 1, and shown again at 0 once blinking is over.
    for (int32_t counter = 60; counter >= 0; --counter) {
        ASSERT_EQ(text->mBlink, counter);
        const bool shown = counter == 0 || (counter >= 30 && counter <= 59);
        EXPECT_EQ(!DrawOnce(*text).empty(), shown) << counter;
        text->Update();
    }
    EXPECT_EQ(text->mBlink, 0);
    EXPECT_FALSE(DrawOnce(*text).empty());
}

TEST_F(FloatingTextTest, FadesInAndOutThroughTheAlpha)
{
    // Fade-in 10 at tick 5 gives 255 * 5 / 10 = 127, and fade-out 10 at tick 95 of 100 expects
    // 128. Tick 0 with a fade-in and tick 100 at the end of the lifetime draw nothing. In the last
    // row 255 * 2^30 exceeds 32 bits, so its 127 needs arithmetic that does not overflow.
    const struct {
        int32_t fadeIn;
        int32_t fadeOut;
        int32_t tick;
        int alpha; // -1: nothing drawn
    } cases[] = {{10, 0, 5, 127}, {10, 0, 10, 255}, {0, 10, 90, 255}, {0, 10, 95, 128}, {0, 10, 100, -1},
                 {10, 10, 0, -1}, {std::numeric_limits<int32_t>::max(), 0, 1 << 30, 127}};
    for (const auto& c : cases) {
        FloatingTextMgr mgr;
        FloatingText* text = NewText(mgr, "FADE");
        text->mFadeIn = c.fadeIn;
        text->mFadeOut = c.fadeOut;
        text->mLifetime = 100;
        text->mTick = c.tick;
        const std::vector<LogFont::Entry> drawn = DrawOnce(*text);
        if (c.alpha < 0) {
            EXPECT_TRUE(drawn.empty()) << c.tick;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << c.tick;
        // The alpha is the top byte of the logged colour.
        EXPECT_EQ(int(drawn[0].mColor >> 24), c.alpha) << c.fadeIn << " " << c.fadeOut << " " << c.tick;
    }
}

TEST_F(FloatingTextTest, PositionKeyframesInterpolateFromTick0AndThenHold)
{
    FloatingTextMgr mgr;
    FloatingText* text = NewText(mgr, "MOVE");
    text->mTick = 10;
    text->mVX = 2;
    // MoveTo keys ticks 10 and 30: the current tick and 20 ticks later.
    text->MoveTo(100, 50, 20);
    ASSERT_EQ(text->mPositions.size(), 2u);
    EXPECT_EQ(text->mPositions[0].mTick, 10);
    EXPECT_EQ(text->mPositions[1].mTick, 30);

    // The first segment runs from tick 0 to 30, so tick 11 puts x at 100 * 11 / 30, about 36.7.
    // The mVX of 2 plays no part while keys remain.
    text->Update();
    EXPECT_FLOAT_EQ(text->mX, 100.0f * 11 / 30) << "the first segment runs from tick 0";
    EXPECT_FLOAT_EQ(text->mY, 50.0f * 11 / 30);
    while (text->mTick < 30)
        text->Update();
    EXPECT_EQ(text->mX, 100);
    EXPECT_EQ(text->mY, 50);

    // HoldPos adds a key 10 ticks on at the same place, so MoveTo's key lands at 30 + 10 + 10 =
    // 50. Halfway from 40 to 50, at tick 45, the text is at (50, 25).
    text->HoldPos(10);
    text->MoveTo(0, 0, 10);
    EXPECT_EQ(text->mPositions.back().mTick, 50);
    while (text->mTick < 40)
        text->Update();
    EXPECT_EQ(text->mX, 100);
    while (text->mTick < 45)
        text->Update();
    EXPECT_FLOAT_EQ(text->mX, 50);
    EXPECT_FLOAT_EQ(text->mY, 25);
    // One tick past the key at 50, x is 0 + 2.
    while (text->mTick < 51)
        text->Update();
    EXPECT_EQ(text->mX, 2) << "past the last key it moves by its speed";
}

TEST_F(FloatingTextTest, ScaleKeyframesInterpolateFromScale1AtTick0)
{
    FloatingTextMgr mgr;
    FloatingText* text = NewText(mgr, "GROW");
    // Scale keys of 1 at tick 10 and 3 at 20 keep the scale at 1 until tick 10. It is halfway, 2,
    // at tick 15 and 1 + 2 * 0.9 = 2.8 at tick 19, then holds 3 after tick 20.
    text->AddScale(1, 10);
    text->AddScale(3, 20);
    EXPECT_EQ(text->mScale, 1);
    const struct {
        int32_t tick;
        float scale;
    } expected[] = {{5, 1}, {15, 2}, {19, 2.8f}, {25, 3}};
    for (const auto& e : expected) {
        while (text->mTick < e.tick)
            text->Update();
        EXPECT_FLOAT_EQ(text->mScale, e.scale) << e.tick;
    }

    FloatingText* popping = NewText(mgr, "POP");
    popping->AddScale(2, 0);
    EXPECT_EQ(popping->mScale, 2) << "a key at tick 0 takes hold at once";
    // From 2 at tick 0 to 1 at tick 10, five updates give 1.5.
    popping->AddScale(1, 10);
    for (int i = 0; i < 5; ++i)
        popping->Update();
    EXPECT_FLOAT_EQ(popping->mScale, 1.5f);
}

TEST_F(FloatingTextTest, ASpinFinishesItsTurnAndStopsUpright)
{
    // In both directions the angle must stay nonzero through all 20 spin ticks and come upright no
    // sooner than tick 20. Once upright it must stay at exactly 0 for the rest of the 60 ticks.
    for (float spin : {0.5f, -0.5f}) {
        FloatingTextMgr mgr;
        FloatingText* text = NewText(mgr, "SPIN");
        text->mSpin = spin;
        text->mSpinTicks = 20;
        int firstUpright = -1;
        for (int tick = 1; tick <= 60; ++tick) {
            text->Update();
            if (tick < 20) {
                EXPECT_NE(text->mAngle, 0) << spin << " turns on through its whole turns at tick " << tick;
            }
            if (text->mAngle == 0 && firstUpright < 0)
                firstUpright = tick;
            if (firstUpright > 0) {
                EXPECT_EQ(text->mAngle, 0) << spin << " stays upright at tick " << tick;
            }
        }
        EXPECT_GE(firstUpright, 20) << spin;
    }
}

TEST_F(FloatingTextTest, IdsCountUpWrapAndNeverGive0)
{
    FloatingTextMgr mgr;
    EXPECT_EQ(mgr.AddText()->mId, 1);
    EXPECT_EQ(mgr.AddText()->mId, 2);
    // From -1 the next id would be 0, which is skipped for 1.
    mgr.mNextId = -1;
    EXPECT_EQ(mgr.AddText()->mId, 1);
    // Counting past the largest int32 wraps to the smallest, not to 0; the first and third texts
    // now both hold id 1.
    mgr.mNextId = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(mgr.AddText()->mId, std::numeric_limits<int32_t>::min());
    // Of two texts with one id the first is found.
    EXPECT_EQ(mgr.GetTextById(1), &mgr.mTexts.front());
    EXPECT_EQ(mgr.GetTextById(7), nullptr);
}

TEST_F(FloatingTextTest, EachLineIsPlacedByItsOwnWidth)
{
    const struct {
        int32_t hAlign;
        int firstX;
        int secondX;
    } cases[] = {{0, 80, 90}, {1, 60, 80}, {-1, 100, 100}};
    for (const auto& c : cases) {
        FloatingTextMgr mgr;
        FloatingText* text = NewText(mgr, "AAAA\nAA");
        EXPECT_EQ(text->mLineWidths, (std::vector<int32_t>{40, 20}));
        EXPECT_EQ(text->mWidth, 40);
        // Height 32 is two lines of the font's 16.
        EXPECT_EQ(text->mHeight, 32);
        text->mHAlign = c.hAlign;
        text->mX = 100;
        text->mY = 50;
        text->mColor = 0x204060;
        text->mShadowColor = 0x010101;
        const std::vector<LogFont::Entry> drawn = DrawOnce(*text);
        // Four entries: a shadow, then its line, for each of the two lines.
        ASSERT_EQ(drawn.size(), 4u);
        // Centred on y: the first baseline is 50 + ascent - height / 2.
        const int firstX[] = {c.firstX + 2, c.firstX, c.secondX + 2, c.secondX};
        const int baseline[] = {48, 46, 66, 64};
        // Both colours are drawn fully opaque, with 0xFF in the top byte.
        const uint32_t color[] = {0xFF010101, 0xFF204060, 0xFF010101, 0xFF204060};
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].mX, firstX[i]) << c.hAlign << " " << i;
            EXPECT_EQ(drawn[i].mY, baseline[i]) << c.hAlign << " " << i;
            EXPECT_EQ(drawn[i].mColor, color[i]) << c.hAlign << " " << i;
        }
    }
}

TEST_F(FloatingTextTest, AColourSetInOneLineCarriesIntoTheNext)
{
    FloatingTextMgr mgr;
    // The ^FF0000^ markup turns mColorCodes on, and its colour overrides mColor for the rest of
    // the text, the second line included.
    FloatingText* text = NewText(mgr, "^FF0000^AB\nCD");
    EXPECT_TRUE(text->mColorCodes);
    EXPECT_EQ(text->mLineWidths, (std::vector<int32_t>{20, 20})) << "the markup takes no room";
    text->mColor = 0x00FF00;
    std::vector<LogFont::Entry> drawn = DrawOnce(*text);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].mColor, 0xFFFF0000);
    EXPECT_EQ(drawn[1].mColor, 0xFFFF0000);

    text->mShadowColor = 0x010101;
    // With a shadow there are four entries, and the markup must be stripped from the shadows as
    // well as from the lines.
    drawn = DrawOnce(*text);
    ASSERT_EQ(drawn.size(), 4u);
    for (const LogFont::Entry& entry : drawn)
        EXPECT_EQ(entry.mText.find('^'), std::string::npos) << "the markup is never printed";
}

TEST_F(FloatingTextTest, AScaledOrTurnedTextDrawsAnImageMadeOnceToItsSize)
{
    const struct {
        int32_t height;
        int imageHeight; // always odd
    } cases[] = {{32, 37}, {17, 23}};
    for (const auto& c : cases) {
        FloatingTextMgr mgr;
        FloatingText* text = NewText(mgr, "AAAA\nAA");
        text->mHeight = c.height;
        text->mScale = 2;
        // At scale 2 the two lines are drawn once into the image, and the image is what goes on
        // screen.
        EXPECT_EQ(DrawOnce(*text).size(), 2u) << "the lines go into the image";
        ASSERT_NE(text->mTextImage, nullptr);
        EXPECT_EQ(text->mTextImage->GetWidth(), 45);
        EXPECT_EQ(text->mTextImage->GetHeight(), c.imageHeight);

        // Back at scale 1 and upright, it keeps drawing its image.
        text->mScale = 1;
        // The image made at scale 2 is kept and redrawn, so nothing new reaches the font log.
        EXPECT_TRUE(DrawOnce(*text).empty());
        // SetText drops the image, and the next draw at scale 1 logs its one line directly.
        text->SetText("AA");
        EXPECT_EQ(text->mTextImage, nullptr) << "new text, new image";
        EXPECT_EQ(DrawOnce(*text).size(), 1u);
    }
}

} // namespace
} // namespace HudTest
