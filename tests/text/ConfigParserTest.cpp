/*
 * Tests ConfigParser by writing small files into a TempDir and reading them back. WalkFile turns
 * each item into one string, so a whole file can be compared as a vector, and it takes the error
 * text with one "(file:line)" per include level. Other tests drive the parser by hand to check the
 * typed value readers, the depth-checked group tests, the first-error rule, the throwing mode and
 * the inline trim helpers.
 */
#include "orv/ConfigParser.h"
#include "orv/ParserException.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Quib;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Every item as one line: "{Type|Name", "Key=value" or "}Type".
struct Walk {
    // One entry per item, in the order ReadNext delivered them.
    std::vector<std::string> items;
    // Empty when the parser recorded no error.
    std::string error;
};

// When Open fails, items stays empty but the open error is still taken. Reading runs until
// ReadNext returns false, which also happens after an error, so an error item is the last entry.
Walk WalkFile(const std::string& path)
{
    Walk walk;
    ConfigParser parser;
    if (parser.Open(path)) {
        while (parser.ReadNext()) {
            switch (parser.mItemKind) {
            case ConfigParser::ITEM_GROUP_START:
                walk.items.push_back("{" + parser.GetGroupType() + "|" + parser.GetGroupName());
                break;
            case ConfigParser::ITEM_KEY:
                walk.items.push_back(parser.GetKey() + "=" + parser.GetValue());
                break;
            case ConfigParser::ITEM_GROUP_END:
                // The group end records the type of the group it closes, taken from the parser at
                // that point.
                walk.items.push_back("}" + parser.GetGroupType());
                break;
            }
        }
    }
    walk.error = parser.GetError();
    return walk;
}

using Items = std::vector<std::string>;

} // namespace

TEST(ConfigParser, ReadsTheLanguage)
{
    struct Case {
        const char* text;
        Items items;
        const char* error;
    };
    const Case cases[] = {
        {"Key:value\nOther: value // note\n", {"Key=value", "Other=value"}, ""},
        {"Key : value\n", {}, "Expecting { (t.cfg:2)"},
        {"Key : value\n{ K: 1 }", {"{Key|: value", "K=1 ", "}Key"}, ""},
        {"Type Name {\n}\n", {"{Type|Name ", "}Type"}, ""},
        {"Type Name\n{\n}\n", {"{Type|Name", "}Type"}, ""},
        {"Type\n\n{ }", {"{Type|", "}Type"}, ""},
        {"Type \" Big \\\"One\\\" \" {}", {"{Type|Big \"One\"", "}Type"}, ""},
        {"A: x; B: y", {"A=x", "B=y"}, ""},
        {"K: \"quoted value\" ", {"K=\"quoted value\""}, ""},
        {"K: \"semi;colon\"; L: 2", {"K=\"semi;colon\"", "L=2"}, ""},
        {"G { K: 1 }", {"{G|", "K=1 ", "}G"}, ""},
        {"Outer {\n Inner n {\n  K: 1\n }\n K2: 2\n", {"{Outer|", "{Inner|n ", "K=1", "}Inner", "K2=2", "}Outer"}, ""},
        {"K:1\n}\n", {"K=1"}, "Unexpected } (t.cfg:2)"},
        {"K:\n\n   value on a later line\n", {"K=value on a later line"}, ""},
        {"K: one \\\ntwo", {"K=one two"}, ""},
        {"/* a\n comment */ K: v /* x */ w\nL: 1", {"K=v  w", "L=1"}, ""},
        {"K: v /* runs\n over */ L: 1", {"K=v", "L=1"}, ""},
        {"Code: [x = a[1];\n  // dropped\nif y] z\n  ]  \n\nNext: 2",
         {"Code=x = a[1];\n  \nif y] z", "Next=2"}, ""},
        {"Code: [a]\nb\n", {"Code=ab"}, ""},
        {"Code: [a ]", {"Code=a ]"}, ""},
        // The item in which an error arises is still delivered; reading stops after it.
        {"K: \"open\nL: 1", {"K=\"open"}, "Carriage return found in quote (t.cfg:1)"},
        {"G \"open\n{ K: 1 }", {"{G|open"}, "Carriage return found in quote (t.cfg:1)"},
        {"IncludeFile: missing.cfg\n", {}, "File not found: missing.cfg\n (t.cfg:1)"},
        {"", {}, ""},
    };
    // One folder serves every case: t.cfg is overwritten each time, which is why each error names
    // t.cfg.
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir.File("t.cfg"), c.text);
        Walk walk = WalkFile(dir.File("t.cfg"));
        EXPECT_EQ(walk.items, c.items) << c.text;
        EXPECT_EQ(walk.error, c.error) << c.text;
    }
}

// Includes are found beside the including file: sub/inner.cfg names leaf.cfg and gets
// sub/leaf.cfg. The keyword matches whatever its case. An included file with only a comment adds
// no items.
TEST(ConfigParser, IncludeChainNamesEveryFileInItsErrors)
{
    TempDir dir;
    WriteFile(dir.File("top.cfg"), "First: 1\nIncludeFile: middle.cfg\nLast: 4\n");
    WriteFile(dir.File("middle.cfg"), "Group g {\n  Second: 2\n  INCLUDEFILE: sub/inner.cfg\n}\n");
    WriteFile(dir.File("sub/inner.cfg"), "Third: 3\nIncludeFile: leaf.cfg\n");
    WriteFile(dir.File("sub/leaf.cfg"), "// nothing but a comment\n");

    Walk walk = WalkFile(dir.File("top.cfg"));
    EXPECT_EQ(walk.items, (Items{"First=1", "{Group|g ", "Second=2", "Third=3", "}Group", "Last=4"}));
    EXPECT_EQ(walk.error, "");

    WriteFile(dir.File("sub/inner.cfg"), "Third: 3\n\nName: \"unclosed\n");
    walk = WalkFile(dir.File("top.cfg"));
    EXPECT_EQ(walk.error, "Carriage return found in quote (top.cfg:2)(middle.cfg:3)(inner.cfg:3)");

    // Keys report the line of the key, and only the first error counts.
    WriteFile(dir.File("sub/inner.cfg"), "Third: 3\nOdd:\n\n  late value\n");
    ConfigParser parser;
    ASSERT_TRUE(parser.Open(dir.File("top.cfg")));
    // KeyIs matches "odd" against the key Odd, so comparison ignores case. The value two lines
    // below the key is still that key's value.
    while (parser.ReadNext() && !parser.KeyIs("odd")) {
    }
    EXPECT_EQ(parser.GetValue(), "late value");
    EXPECT_FALSE(parser.ErrorUnexpectedKey());
    EXPECT_FALSE(parser.Error("second error"));
    EXPECT_FALSE(parser.ReadNext());
    // The reported line is the key's line (2), not its value's (4), and "second error" is not in
    // the text because only the first error is kept.
    EXPECT_EQ(parser.GetError(), "Unexpected Key - Odd (top.cfg:2)(middle.cfg:3)(inner.cfg:2)");

    WriteFile(dir.File("sub/inner.cfg"), "IncludeFile: gone.cfg\n");
    walk = WalkFile(dir.File("top.cfg"));
    EXPECT_EQ(walk.error, "File not found: gone.cfg\n (top.cfg:2)(middle.cfg:3)(inner.cfg:1)");
}

TEST(ConfigParser, IncludesStopAtAHundredFiles)
{
    TempDir dir;
    WriteFile(dir.File("self.cfg"), "K: 1\nIncludeFile: self.cfg\n");
    Walk walk = WalkFile(dir.File("self.cfg"));
    EXPECT_EQ(walk.items.size(), 100u);
    // self.cfg includes itself, so each pass adds one K item: 100 items, then the error. rfind
    // with position 0 checks that the text starts with the expected error.
    EXPECT_EQ(walk.error.rfind("Too many nested includes: self.cfg\n (self.cfg:2)", 0), 0u) << walk.error;

    // Many includes one after another are read in a loop, not by recursion.
    WriteFile(dir.File("empty.cfg"), "");
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "IncludeFile: empty.cfg\n";
    WriteFile(dir.File("many.cfg"), many + "End: yes\n");
    // 20000 includes of an empty file, one after another, must add nothing and still reach End.
    walk = WalkFile(dir.File("many.cfg"));
    EXPECT_EQ(walk.items, (Items{"End=yes"}));
}

TEST(ConfigParser, GroupsAndValuesAnswerTheCaller)
{
    TempDir dir;
    WriteFile(dir.File("g.cfg"), "Stage \"One\" {\n  Count: 0x10\n  Name: \"A\\tB\"\n  Bad: x\n}\n");
    ConfigParser parser;
    ASSERT_TRUE(parser.Open(dir.File("g.cfg")));
    // Before the first ReadNext there is no group.
    EXPECT_EQ(parser.GetGroupType(), "");
    ASSERT_TRUE(parser.ReadNext());
    // GroupTypeIs ignores case; with a depth argument, the group must also sit at that depth, here
    // 1 for a top-level group.
    EXPECT_TRUE(parser.GroupTypeIs("STAGE", 1));
    EXPECT_TRUE(parser.GroupTypeIs("stage"));
    EXPECT_EQ(parser.GetGroupName(), "One");
    ASSERT_TRUE(parser.ReadNext());
    EXPECT_TRUE(parser.KeyIs("count"));
    // 0x10 is read as hex, giving 16, and ReadString turns the escape \t into a tab.
    EXPECT_EQ(parser.GetValParser().ReadInt(), 16);
    ASSERT_TRUE(parser.ReadNext());
    EXPECT_EQ(parser.GetValParser().ReadString(), "A\tB");
    ASSERT_TRUE(parser.ReadNext());
    EXPECT_EQ(parser.GetValParser().ReadInt(), 0);
    EXPECT_FALSE(parser.HadError()); // value errors stop nothing by themselves
    EXPECT_EQ(parser.GetError(), "Expecting Integer (g.cfg:4)");

    // While the value parser holds an error of its own, a recorded error does not stop reading.
    ConfigParser going;
    ASSERT_TRUE(going.Open(dir.File("g.cfg")));
    while (going.ReadNext() && !going.KeyIs("Bad")) {
    }
    // The failed ReadInt records an error. The text later given to Error is what GetError reports,
    // and reading still goes on to the group end.
    EXPECT_EQ(going.GetValParser().ReadInt(), 0);
    EXPECT_FALSE(going.Error("own text"));
    ASSERT_TRUE(going.ReadNext());
    EXPECT_EQ(going.mItemKind, ConfigParser::ITEM_GROUP_END);
    EXPECT_FALSE(going.ReadNext());
    EXPECT_EQ(going.mItemKind, ConfigParser::ITEM_GROUP_END); // the end of input is no item
    EXPECT_EQ(going.GetError(), "own text (g.cfg:4)");

    ConfigParser depth;
    ASSERT_TRUE(depth.Open(dir.File("g.cfg")));
    ASSERT_TRUE(depth.ReadNext());
    // The top-level group is at depth 1, so asking for depth 0 fails, records "Unexpected Group",
    // and ends reading.
    EXPECT_FALSE(depth.GroupTypeIs("Stage", 0));
    EXPECT_EQ(depth.GetError(), "Unexpected Group - Stage (g.cfg:1)");
    EXPECT_FALSE(depth.ReadNext());

    ConfigParser missing;
    EXPECT_FALSE(missing.Open(dir.File("none.cfg")));
    EXPECT_EQ(missing.GetError(), "Unable to open file: " + dir.File("none.cfg") + " (none.cfg:1)");
    ConfigParser quiet;
    // A false second argument makes a failed Open record no error.
    EXPECT_FALSE(quiet.Open(dir.File("none.cfg"), false));
    EXPECT_EQ(quiet.GetError(), "");
}

TEST(ConfigParser, ThrowsWhenAskedTo)
{
    TempDir dir;
    WriteFile(dir.File("a.cfg"), "G {\n  K: nope\n}\n}\n");
    // A true constructor argument makes errors throw ParserException while still recording the
    // text.
    ConfigParser parser(true);
    ASSERT_TRUE(parser.Open(dir.File("a.cfg")));
    ASSERT_TRUE(parser.ReadNext());
    ASSERT_TRUE(parser.ReadNext());
    EXPECT_THROW(parser.GetValParser().ReadInt(), ParserException);
    EXPECT_EQ(parser.GetError(), "Expecting Integer (a.cfg:2)");

    ConfigParser stray(true);
    ASSERT_TRUE(stray.Open(dir.File("a.cfg")));
    try {
        while (stray.ReadNext()) {
        }
        FAIL() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.GetText(), "Unexpected } (a.cfg:4)");
    }
    EXPECT_EQ(stray.GetError(), "Unexpected } (a.cfg:4)");
}

// Each helper removes only the listed characters from its end(s). A string made only of them
// becomes empty.
TEST(InlineTrim, TrimsTheGivenCharacters)
{
    std::string text = " \t x y \n";
    inlineLTrim(text, " \t\r\n");
    EXPECT_EQ(text, "x y \n");
    inlineRTrim(text, " \t\r\n");
    EXPECT_EQ(text, "x y");
    std::string blank = " \r\n";
    inlineTrim(blank, " \t\r\n");
    EXPECT_EQ(blank, "");
}
