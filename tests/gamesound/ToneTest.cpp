// The typing check and the note texts of the tone player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/Tone.h"
#include "game/effects/TypingCheck.h"

namespace {

// Each case feeds its keys one at a time to a fresh check and records '1' wherever Check returns
// true. "ZeNzen" on "zen" gives "001001", so case is ignored and the match starts again after each
// completed word. "zzen" gives "0000", so a wrong key ends the attempt without starting a new one.
// An empty word never answers.
TEST(TypingCheck, AnswersOnTheKeyThatCompletesTheWordAndStartsAgain)
{
    const struct {
        const char* word;
        const char* typed;
        const char* answers; // '1' where Check answers true
    } cases[] = {
        {"zen", "zen", "001"},
        {"zen", "ZeNzen", "001001"},
        {"zen", "zzen", "0000"},   // the wrong key is not a new start
        {"zen", "zexzen", "000001"},
        {"", "abc", "000"},
        {"a", "aaa", "111"},
    };
    for (const auto& c : cases) {
        Quib::TypingCheck check(c.word);
        std::string answers;
        for (const char* key = c.typed; *key; ++key)
            answers += check.Check(*key) ? '1' : '0';
        EXPECT_EQ(answers, c.answers) << c.word << " " << c.typed;
    }
}

TEST(Tone, ReadsANoteAndADurationOrSaysWhyNot)
{
    const struct {
        const char* text;
        int note;
        int duration;
        const char* error;
    } cases[] = {
        {"c# qd", 1, 72, ""},
        {"r 100", Quib::Tone::kRest, 100, ""},
        {"C5 w", 12, 192, ""},
        {"bb3 h+e", -2, 120, ""},
        {"a qt", 9, 32, ""},
        {"e2 qtd", -20, 48, ""},
        {"g sdd+z", 7, 24, ""},
        {"x4 q", 0, 0, "Invalid note"},
        {"c q e", 0, 0, "Invalid note (missing comma?)"},
        {"c", 0, 0, "Invalid note"},
        {"c k", 0, 0, "Invalid duration"},
        {"c q+", 0, 0, "Invalid duration"},
        {"c qx", 0, 0, "Invalid note (missing comma?)"},
        {"c! q", 0, 0, ""}, // an unknown second character ends the note quietly
    };
    for (const auto& c : cases) {
        // mParseError is a static shared by every Tone, so it is cleared before each parse;
        // otherwise an earlier case's message would still be there.
        Quib::Tone::mParseError.clear();
        const Quib::Tone tone(c.text);
        EXPECT_EQ(Quib::Tone::mParseError, c.error) << c.text;
        // When a parse fails, only the message is compared. Note, duration and volume are checked
        // only when the text read cleanly.
        if (*c.error)
            continue;
        EXPECT_EQ(tone.mNote, c.note) << c.text;
        EXPECT_EQ(tone.mDuration, c.duration) << c.text;
        EXPECT_EQ(tone.mVolume, 1.0) << c.text;
    }
}

} // namespace
