/*
 * Checks StringParser, a cursor over one string whose readers advance mPos and keep an error
 * message that GetError and HasError report. Readers given a fallback value return it on failure
 * and clear their own error. When an error is already held, they return the fallback without
 * moving. The free list helpers read comma-separated items into a container; their last argument
 * set to true empties the container first, and false appends. With SetThrow(true), a failing read
 * also throws a ParserException that carries the same text.
 */
#include "orv/ParserException.h"
#include "orv/StringParser.h"

#include <gtest/gtest.h>
#include <list>
#include <vector>

using namespace Quib;

TEST(StringParser, ReadsIntegers)
{
    struct Case {
        const char* text;
        int value;
        const char* error;
        int endPos;
    };
    // Leading blanks are skipped and reading stops at the first non-digit, so "12abc" gives 12 at
    // position 2 with no error. "0x" with no digits fails after consuming both characters, and a
    // lone "-" yields 0 without error. Overflow wraps: 4294967297 is 2^32 + 1, giving 1, and
    // 0xFFFFFFFF gives -1.
    const Case cases[] = {
        {"0x1F", 31, "", 4},
        {"-0x10", -16, "", 5},
        {"0XfF", 255, "", 4},
        {"0x", 0, "Expecting Integer", 2},
        {"12abc", 12, "", 2},
        {"  -42 ", -42, "", 5},
        {"-", 0, "", 1},
        {"abc", 0, "Expecting Integer", 0},
        {"", 0, "Expecting Integer", 0},
        {"0", 0, "", 1},
        {"2147483647", 2147483647, "", 10},
        {"4294967297", 1, "", 10}, // wraps like 32-bit arithmetic instead of overflowing
        {"0xFFFFFFFF", -1, "", 10},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringParser parser(text);
        EXPECT_EQ(parser.ReadInt(), c.value) << c.text;
        EXPECT_EQ(parser.GetError(), c.error) << c.text;
        EXPECT_EQ(parser.mPos, c.endPos) << c.text;
    }
}

TEST(StringParser, ReadsNumbers)
{
    struct Case {
        const char* text;
        float value;
        bool isFloat;
        bool ok;
    };
    // Plain digits and hex report an integer, while a dot or an exponent reports a float. "7." and
    // ".5" count as floats, but a dot or "-." with no digit fails.
    const Case cases[] = {
        {"3", 3, false, true},         {"2.5", 2.5f, true, true},   {"-0.25", -0.25f, true, true},
        {".5", 0.5f, true, true},      {"7.", 7, true, true},       {".", 0, false, false},
        {"-.", 0, false, false},       {"1.5e2", 150, true, true},  {"0x10", 16, false, true},
        {"x", 0, false, false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringParser parser(text);
        // Starting at -1 shows that the reader writes 0 even when it fails.
        float value = -1;
        // Starting opposite the expected value proves that the flag was written.
        bool isFloat = !c.isFloat;
        EXPECT_EQ(parser.ReadIntOrFloat(&value, &isFloat, true), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        if (c.ok) {
            EXPECT_EQ(isFloat, c.isFloat) << c.text;
        }
    }
    std::string dot = ".";
    StringParser parser(dot);
    float value;
    bool isFloat;
    parser.ReadIntOrFloat(&value, &isFloat, true);
    EXPECT_EQ(parser.GetError(), "Expecting Number");
}

TEST(StringParser, DefaultsKeepEarlierErrorsAndClearTheirOwn)
{
    std::string text = "x 5";
    StringParser parser(text);
    // "x" is not a number, so the fallback 7 comes back and the read's own error is cleared. The
    // next fallback read is therefore not blocked.
    EXPECT_EQ(parser.ReadInt(7), 7);
    EXPECT_FALSE(parser.HasError()); // its own failure is forgotten
    EXPECT_EQ(parser.ReadFloat(1.5f), 1.5f);

    std::string held = "5";
    StringParser withError(held);
    // Holding an error makes the fallback readers return at once, so mPos stays 0 and the earlier
    // message is kept.
    withError.Error("earlier");
    EXPECT_EQ(withError.ReadInt(9), 9); // does not even read
    EXPECT_EQ(withError.mPos, 0);
    EXPECT_EQ(withError.GetError(), "earlier");
    EXPECT_EQ(withError.ReadFloat(2.0f), 2.0f);
}

TEST(StringParser, ReadsStrings)
{
    struct Case {
        const char* text;
        bool stopAtSpace;
        bool trim;
        const char* value;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {R"("say \"hi\"\tnow")", false, true, "say \"hi\"\tnow", true, ""},
        {R"("a\\b\n")", false, true, "a\\b\n", true, ""},
        {R"("ab" + "cd")", false, true, "ab", true, ""}, // the '+' must follow the quote directly
        {R"("ab"+  "cd"+"e")", false, true, "abcde", true, ""},
        {R"("ab"+ x)", false, true, "ab", false, "Missing continued quote"},
        {"\"ab\ncd\"", false, true, "ab", false, "Missing end quote"},
        {R"("a\qb")", false, true, "a", false, "Invalid escape char: \\q"},
        {R"("a\)", false, true, "a", false, "Invalid escape char: \\"},
        {R"("open ended  )", false, true, "open ended", true, ""},
        {R"("  padded  ")", false, true, "  padded  ", true, ""},
        {"  plain words  ", false, true, "plain words", true, ""},
        {"  plain words  ", false, false, "plain words  ", true, ""},
        {"first, second", false, true, "first", true, ""},
        {"one two", true, true, "one", true, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringParser parser(text);
        // Starting with "junk" shows that every case overwrites the value, including the failing
        // ones.
        std::string value = "junk";
        EXPECT_EQ(parser.ReadString(&value, c.stopAtSpace, c.trim), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(parser.GetError(), c.error) << c.text;
    }
}

TEST(StringParser, ReadsBooleans)
{
    // Y, N, true and false are accepted in any case. Only the first word is read, so " y extra"
    // gives true with no error.
    const std::pair<const char*, bool> good[] = {{"Y", true}, {"true", true}, {"TRUE", true}, {"n", false},
                                                 {"False", false}, {" y extra", true}};
    for (auto [text, value] : good) {
        std::string s = text;
        StringParser parser(s);
        EXPECT_EQ(parser.ReadBool(), value) << text;
        EXPECT_FALSE(parser.HasError()) << text;
    }
    // A failed read still leaves its word to decide.
    std::string broken = "\"y\\q\"";
    // The quoted word stops at the bad escape \q after reading "y". That word still decides true,
    // and the escape error stays recorded.
    StringParser brokenParser(broken);
    EXPECT_TRUE(brokenParser.ReadBool());
    EXPECT_EQ(brokenParser.GetError(), "Invalid escape char: \\q");
    // "yes" and "1" are rejected. For the broken "x" string, the boolean error replaces the escape
    // error.
    for (const char* text : {"yes", "1", "", "\"x\\q\""}) {
        std::string s = text;
        StringParser parser(s);
        EXPECT_FALSE(parser.ReadBool()) << text;
        EXPECT_EQ(parser.GetError(), "Expecting Boolean") << text;
    }
}

TEST(StringParser, ReadsDisplayTexts)
{
    struct Case {
        const char* text;
        const char* value;
        bool ok;
    };
    // Blank runs collapse to one, but a single blank after a period becomes two. A backslash
    // before a newline keeps the newline and drops the following indentation, and a doubled
    // backslash gives one. The ends are trimmed, an unknown escape fails with the text before it
    // trimmed, and a quoted part keeps its inner spacing without the quotes.
    const Case cases[] = {
        {"two   words", "two words", true},
        {"End. Next", "End.  Next", true},
        {"line\\\n   next", "line\nnext", true},
        {"back\\\\slash", "back\\slash", true},
        {"a \\\\b", "a \\b", true},
        {"  trailing   ", "trailing", true},
        {"bad \\x", "bad", false},
        {R"(  "quoted  text " )", "quoted  text ", true},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringParser parser(text);
        std::string value;
        EXPECT_EQ(parser.ReadHTMLString(&value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    std::string bad = "bad \\x";
    StringParser parser(bad);
    std::string value;
    parser.ReadHTMLString(&value);
    EXPECT_EQ(parser.GetError(), "Invalid escape char: \\x");
}

TEST(StringParser, ReadsLists)
{
    std::string text = "1, 2,3";
    StringParser parser(text);
    std::vector<int> numbers = {9};
    // True empties the {9} before reading, and blanks after commas are allowed.
    EXPECT_TRUE(StringParser_ReadIntList(parser, numbers, true));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

    std::string bad = "1,x";
    parser.Set(bad);
    // False appends to the earlier list, and the 1 read before the failing "x" stays.
    EXPECT_FALSE(StringParser_ReadIntList(parser, numbers, false));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(parser.GetError(), "Expecting Integer");

    std::string words = " red , \"big blue\",green ";
    parser.Set(words);
    std::list<std::string> names;
    // Items are trimmed, and the quoted item keeps its inner blank.
    EXPECT_TRUE(StringParser_ReadStringList(parser, names, true));
    EXPECT_EQ(names, (std::list<std::string>{"red", "big blue", "green"}));
}

TEST(StringParser, ThrowsOnlyWhenAskedTo)
{
    std::string text = "x";
    StringParser parser(text);
    parser.SetThrow(true);
    // The fallback form returns 4 even with throwing on. Only the plain ReadInt below throws.
    EXPECT_EQ(parser.ReadInt(4), 4); // the default form never throws
    try {
        parser.ReadInt();
        FAIL() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.GetText(), "Expecting Integer");
    }
    parser.Set(text);
    // EnsureNextChar records "Expecting (" and throws, and the 'x' is left in place for
    // CheckNextChar.
    EXPECT_THROW(parser.EnsureNextChar('('), ParserException);
    EXPECT_EQ(parser.GetError(), "Expecting (");
    EXPECT_TRUE(parser.CheckNextChar('x'));
}
