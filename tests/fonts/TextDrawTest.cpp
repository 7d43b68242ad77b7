// The drawing context's text operations: colour tags, justification and word
// wrap, checked through a font that records what it is asked to draw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "FontTestSupport.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ShadowText.h"

namespace {

using namespace FontTest;
using ::testing::ElementsAre;
using Quib::Color;
using Quib::Graphics;
using Quib::TRect;

// Every character is 5 wide except 'W' (11) and 'i' (1); ascent 8, ascent
// padding 1, height 10, line spacing 12.
class RecordingFont : public Quib::Font {
public:
    RecordingFont() {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 10;
        mLineSpacingOffset = 2;
    }

    static int Width(char c) { return c == 'W' ? 11 : c == 'i' ? 1 : 5; }
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += Width(c);
        return width;
    }
    int CharWidthKern(char c, char) override { return Width(c); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override {
        if (text.empty())
            return;
        std::ostringstream call;
        call << text << "@" << x << "," << y;
        if (color != Color::Black)
            call << " " << std::hex << color.ToInt();
        mCalls.push_back(call.str());
    }
    Quib::Font* Duplicate() override { return new RecordingFont(*this); }

    std::vector<std::string> mCalls;
};

class TextDrawTest : public ::testing::Test {
protected:
    TextDrawTest() : mCanvas(MakeCanvas(200, 200)), mG(mCanvas.get()) { mG.SetFont(&mFont); }

    std::unique_ptr<Quib::MemoryImage> mCanvas;
    RecordingFont mFont;
    Graphics mG;
};

TEST_F(TextDrawTest, ColourTagsSplitTheTextIntoPieces) {
    struct Case {
        const char* mText;
        int mOldColor;
        std::vector<std::string> mCalls;
        int mWidth;
        uint32_t mColorAfter;
    };
    // The context starts half-transparent black; tags keep that alpha.
    const Case cases[] = {
        {"ab^FF0000^cd", -1, {"ab@10,20 80000000", "cd@20,20 80ff0000"}, 20, 0x80FF0000},
        {"a^FF0000^b^oldclr^c", -1, {"a@10,20 80000000", "b@15,20 80ff0000", "c@20,20 80000000"}, 15, 0x80000000},
        {"a^FF0000^b^oldclr^c", 0x00FF00, {"a@10,20 80000000", "b@15,20 80ff0000", "c@20,20 8000ff00"}, 15,
         0x8000FF00},
        {"a^FF0000^b^oldcl!^c", -1, {"a@10,20 80000000", "b@15,20 80ff0000", "c@20,20 80000000"}, 15, 0x80000000},
        {"^12ZZ56^x", -1, {"x@10,20 80120056"}, 5, 0x80120056},
        {"^ab12Cd^x", -1, {"x@10,20 80ab12cd"}, 5, 0x80AB12CD},
        {"a^^b", -1, {"a^b@10,20 80000000"}, 15, 0x80000000},
        {"ab^FF00", -1, {"ab@10,20 80000000"}, 10, 0x80000000},
        {"ab^FF0000", -1, {"ab@10,20 80000000"}, 10, 0x80000000},
    };
    for (const Case& c : cases) {
        mFont.mCalls.clear();
        mG.SetColor(Color(0, 0, 0, 128));
        int width = mG.WriteString(c.mText, 10, 20, -1, -1, true, 0, -1, c.mOldColor);
        EXPECT_EQ(mFont.mCalls, c.mCalls) << c.mText;
        EXPECT_EQ(width, c.mWidth) << c.mText;
        EXPECT_EQ(mG.GetColor().ToInt(), c.mColorAfter) << c.mText;

        mG.SetColor(Color(0, 0, 0, 128));
        EXPECT_EQ(mG.WriteString(c.mText, 0, 0, -1, -1, false, 0, -1, c.mOldColor), c.mWidth) << c.mText;
        EXPECT_EQ(mG.GetColor().ToInt(), 0x80000000u) << "measuring leaves the colour: " << c.mText;
    }
}

TEST_F(TextDrawTest, WithoutColouredStringsACaretIsPlainText) {
    mG.mWriteColoredString = false;
    EXPECT_EQ(mG.WriteString("^FF0000^", 0, 9), 40);
    EXPECT_THAT(mFont.mCalls, ElementsAre("^FF0000^@0,9"));
    EXPECT_EQ(mG.GetColor(), Color::Black);
}

TEST_F(TextDrawTest, WriteStringDrawsTheRequestedRange) {
    EXPECT_EQ(mG.WriteString("xxab^FF0000^cdyy", 0, 0, -1, -1, true, 2, 12), 20);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@0,0", "cd@10,0 ffff0000"));
    mFont.mCalls.clear();
    // A range past the end is cut at the end; a start past it draws nothing.
    // One that begins before the start is cut there, not moved.
    EXPECT_EQ(mG.WriteString("abc", 0, 0, -1, -1, true, 1, 50), 10);
    EXPECT_EQ(mG.WriteString("abc", 0, 0, -1, -1, true, 7, 2), 0);
    EXPECT_EQ(mG.WriteString("abc", 0, 0, -1, -1, true, -4, 1), 0);
    EXPECT_EQ(mG.WriteString("abc", 0, 0, -1, -1, true, -1, 3), 10);
    EXPECT_THAT(mFont.mCalls, ElementsAre("bc@0,0 ffff0000", "ab@0,0 ffff0000"));
}

TEST_F(TextDrawTest, JustificationMovesTheStart) {
    const std::pair<int, const char*> cases[] = {{0, "W@14,0"}, {1, "W@19,0"}, {-1, "W@10,0"}, {7, "W@10,0"}};
    for (const auto& [justification, call] : cases) {
        mFont.mCalls.clear();
        EXPECT_EQ(mG.WriteString("W", 10, 0, 20, justification), 11);
        EXPECT_THAT(mFont.mCalls, ElementsAre(call)) << justification;
    }
    // Centring rounds toward zero also when the text is wider than the space.
    mFont.mCalls.clear();
    mG.WriteString("WWW", 0, 0, 20, 0);
    EXPECT_THAT(mFont.mCalls, ElementsAre("WWW@-6,0"));
}

TEST_F(TextDrawTest, DrawStringColorReadsTags) {
    EXPECT_EQ(mG.DrawStringColor("a^00FF00^b", 3, 4), 10);
    EXPECT_THAT(mFont.mCalls, ElementsAre("a@3,4", "b@8,4 ff00ff00"));
}

TEST_F(TextDrawTest, DrawStringAndStringWidthPassTagsToTheFont) {
    mG.DrawString("a^FF0000^b", 1, 2);
    EXPECT_THAT(mFont.mCalls, ElementsAre("a^FF0000^b@1,2"));
    EXPECT_EQ(mG.StringWidth("a^FF0000^b"), 50);
    Graphics fontless(mCanvas.get());
    fontless.DrawString("a", 0, 0);
    EXPECT_EQ(fontless.StringWidth("a"), 0);
}

// Word wrap. Baselines start at ascent - padding = 7 below the top and step
// by the line spacing of 12; the height of n lines is 7 + 12 (n - 1) + 2.
struct WrapCase {
    const char* mText;
    int mWidth;
    std::vector<std::string> mCalls;
    int mHeight;
};

TEST_F(TextDrawTest, WordWrapBreaksAtSpacesAndLineFeeds) {
    const WrapCase cases[] = {
        // Wide enough for "aaa b": breaks after aaa and drops the space.
        {"aaa bbb", 25, {"aaa@0,7", "bbb@0,19"}, 21},
        // Leading spaces of a wrapped line are skipped (the line keeps its
        // own trailing ones up to the last break)...
        {"aaa   bbb", 25, {"aaa  @0,7", "bbb@0,19"}, 21},
        // ...but kept after a line feed.
        {"ab\n  cd", 100, {"ab@0,7", "  cd@0,19"}, 21},
        // A word wider than the line is cut, at least one character a line.
        {"abcdefgh", 15, {"abc@0,7", "def@0,19", "gh@0,31"}, 33},
        {"abc", 3, {"a@0,7", "b@0,19", "c@0,31"}, 33},
        // A closing line feed adds an empty line.
        {"abc\n", 100, {"abc@0,7"}, 21},
        {"", 100, {}, -3},
    };
    for (const WrapCase& c : cases) {
        mFont.mCalls.clear();
        int height = mG.WriteWordWrapped(TRect<int>(0, 0, c.mWidth, 100), c.mText);
        EXPECT_EQ(mFont.mCalls, c.mCalls) << c.mText;
        EXPECT_EQ(height, c.mHeight) << c.mText;
        EXPECT_EQ(mG.GetWordWrappedHeight(c.mWidth, c.mText), c.mHeight) << c.mText;
    }
}

TEST_F(TextDrawTest, WordWrapJustifiesEachLineAndPlacesTheRectangle) {
    mG.WriteWordWrapped(TRect<int>(30, 40, 20, 100), "ab cde", -1, 1);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@40,47", "cde@35,59"));
    mFont.mCalls.clear();
    // A given line spacing replaces the font's.
    EXPECT_EQ(mG.WriteWordWrapped(TRect<int>(0, 0, 10, 100), "ab cd", 30), 7 + 30 + 2);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@0,7", "cd@0,37"));
}

TEST_F(TextDrawTest, WordWrapWithMaxCharsDrawsOnlyTheFirstCharacters) {
    const WrapCase cases[] = {
        // Lines that close inside the text are counted whether drawn or not...
        {"ab cd ef ", 10, {"ab@0,7"}, 33},
        // ...the rest after the last break only when something of it is drawn.
        {"ab cd ef", 10, {"ab@0,7"}, 21},
        // A word cut across lines ends the layout once it passes maxChars.
        {"abcdefgh", 5, {"a@0,7", "b@0,19", "c@0,31"}, 33},
    };
    for (const WrapCase& c : cases) {
        mFont.mCalls.clear();
        EXPECT_EQ(mG.WriteWordWrapped(TRect<int>(0, 0, c.mWidth, 100), c.mText, -1, -1, nullptr, 3), c.mHeight)
            << c.mText;
        EXPECT_EQ(mFont.mCalls, c.mCalls) << c.mText;
    }
}

TEST_F(TextDrawTest, WordWrapCarriesTagsAcrossLinesAndRestoresTheColour) {
    mG.SetColor(Color(1, 2, 3));
    Color last;
    int maxWidth = -1;
    int lastWidth = 0;
    mG.WriteWordWrapped(TRect<int>(0, 0, 10, 100), "ab^00FF00^ cd", -1, -1, &maxWidth, -1, &lastWidth, &last);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@0,7 ff010203", "cd@0,19 ff00ff00"));
    EXPECT_EQ(last, Color(0, 255, 0));
    EXPECT_EQ(mG.GetColor(), Color(1, 2, 3));
    // The first line's recorded width runs to the character that overflowed.
    EXPECT_EQ(maxWidth, 15);
    EXPECT_EQ(lastWidth, 10);
}

TEST_F(TextDrawTest, WordWrapOldColourTagReturnsToTheStartingColour) {
    // Opaque white must not be taken for "the current colour" on later lines.
    mG.SetColor(Color::White);
    mG.WriteWordWrapped(TRect<int>(0, 0, 10, 100), "a^FF0000^b cd ^oldclr^ef");
    EXPECT_THAT(mFont.mCalls, ElementsAre("a@0,7 ffffffff", "b@5,7 ffff0000", "cd@0,19 ffff0000",
                                          "ef@0,31 ffffffff"));
}

TEST_F(TextDrawTest, WordWrapContinuesALineFromLastWidth) {
    int lastWidth = 6;
    mG.WriteWordWrapped(TRect<int>(0, 0, 16, 100), "ab cd", -1, -1, nullptr, -1, &lastWidth);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@6,7", "cd@0,19"));
    EXPECT_EQ(lastWidth, 10);
}

TEST_F(TextDrawTest, WordWrapSkipsLinesOutsideTheClipBand) {
    // The band reaches one line spacing below the clip: lines whose baseline
    // lies in [clip top, clip bottom + 12) are drawn, and always the last
    // line. The tag of a skipped line is not applied.
    mG.SetClipRect(0, 20, 200, 20);
    mG.SetColor(Color(1, 2, 3));
    int height = mG.WriteWordWrapped(TRect<int>(0, 0, 10, 200), "aa ^FF0000^bb cc dd ee");
    EXPECT_THAT(mFont.mCalls, ElementsAre("cc@0,31 ff010203", "dd@0,43 ff010203", "ee@0,55 ff010203"));
    EXPECT_EQ(height, 7 + 4 * 12 + 2);
    // The translation counts as the context places the text.
    mFont.mCalls.clear();
    mG.SetColor(Color::Black);
    mG.Translate(0, 12);
    mG.WriteWordWrapped(TRect<int>(0, 0, 10, 200), "aa bb cc dd ee");
    EXPECT_THAT(mFont.mCalls, ElementsAre("bb@0,19", "cc@0,31", "ee@0,55"));
}

TEST_F(TextDrawTest, MeasuringHeightDrawsNothingVisible) {
    Graphics g(mCanvas.get());
    auto font = std::make_unique<RecordingFont>();
    g.SetFont(font.get());
    int maxWidth = 0;
    EXPECT_EQ(g.GetWordWrappedHeight(12, "ab cd ef", -1, &maxWidth), 33);
    EXPECT_EQ(maxWidth, 15);
    // The measuring context's clip is empty, so nothing reaches a pixel; the
    // font still sees the lines of the first band and the last line.
    EXPECT_THAT(font->mCalls, ElementsAre("ab@0,7", "ef@0,31"));
}

TEST_F(TextDrawTest, ShadowIsDrawnFirstInTheShadowColour) {
    mG.SetColor(Color(9, 9, 9));
    Quib::DrawStringWithShadow(&mG, "ab", 10, 20, 0x80112233, 2, 99);
    EXPECT_THAT(mFont.mCalls, ElementsAre("ab@12,22 80112233", "ab@10,20 ff090909"));
    EXPECT_EQ(mG.GetColor(), Color(9, 9, 9));
    mFont.mCalls.clear();
    Quib::DrawStringWithShadow(&mG, "c", 0, 0, 0x445566, -1);
    EXPECT_THAT(mFont.mCalls, ElementsAre("c@-1,-1 ff445566", "c@0,0 ff090909"));
}

} // namespace
