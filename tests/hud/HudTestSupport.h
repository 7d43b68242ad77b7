#pragma once
// A font bound to the plain font's global that draws nothing and writes
// down every string with its place and colour, 10 pixels a character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/res/Res.h"

namespace HudTest {

class LogFont : public Quib::Font {
public:
    static constexpr int kCharWidth = 10;

    struct Entry {
        std::string mText;
        int mX;
        int mY;
        uint32_t mColor;
    };

    LogFont()
    {
        mAscent = 12;
        mHeight = 16;
        mLineSpacingOffset = 2;
    }
    int CharWidth(char) override { return kCharWidth; }
    int CharWidthKern(char c, char) override { return CharWidth(c); }
    int StringWidth(const std::string& text) override { return int(text.size()) * kCharWidth; }
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                    const Quib::TRect<int>&) override
    {
        if (!text.empty())
            mLog.push_back({text, x + int(g->mTranslateX), y + int(g->mTranslateY), color.ToInt()});
    }
    Quib::Font* Duplicate() override { return new LogFont(*this); }

    std::vector<Entry> Take()
    {
        std::vector<Entry> taken;
        taken.swap(mLog);
        return taken;
    }

    std::vector<Entry> mLog;
};

// Binds the font to FONT_PLAIN for the length of a test.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { Quib::FONT_PLAIN = &mFont; }
    void TearDown() override { Quib::FONT_PLAIN = nullptr; }

    LogFont mFont;
};

} // namespace HudTest
