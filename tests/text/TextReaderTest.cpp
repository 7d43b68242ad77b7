/*
 * Checks TextReader, a character reader over a file that keeps a 1-based line number. NextChar
 * raises the line number after each newline, and UngetChar lowers it when stepping back over one.
 * Past the end, NextChar and PeekChar return '\0'. GotoChar and GotoString search forward and
 * either stop at the match or consume it, as their second argument chooses. Mark and RewindToMark
 * save and restore a position.
 */
#include "orv/TextReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Quib;

TEST(TextReader, CountsLinesBothWays)
{
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("t.txt"), "a\nb\nc");
    TextReader reader;
    ASSERT_TRUE(reader.Open(dir.File("t.txt")));
    EXPECT_EQ(reader.GetLineNum(), 1);
    for (char expected : {'a', '\n', 'b', '\n'})
        EXPECT_EQ(reader.NextChar(), expected);
    EXPECT_EQ(reader.GetLineNum(), 3);
    reader.UngetChar();
    EXPECT_EQ(reader.GetLineNum(), 2);
    EXPECT_EQ(reader.PeekChar(), '\n');
    EXPECT_EQ(reader.NextChar(), '\n');
    EXPECT_EQ(reader.NextChar(), 'c');
    EXPECT_TRUE(reader.EndOfFile());
    EXPECT_EQ(reader.NextChar(), '\0');
    EXPECT_EQ(reader.PeekChar(), '\0');

    TextReader empty;
    EXPECT_FALSE(empty.Open(dir.File("missing.txt")));
    // A reader whose Open failed accepts UngetChar and still reports the end.
    empty.UngetChar(); // nothing to step back over
    EXPECT_TRUE(empty.EndOfFile());
}

TEST(TextReader, SearchesForward)
{
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("t.txt"), "one\n aab */\nx*/ end");
    TextReader reader;
    ASSERT_TRUE(reader.Open(dir.File("t.txt")));
    EXPECT_TRUE(reader.GotoChar('a', false));
    EXPECT_EQ(reader.PeekChar(), 'a');
    EXPECT_EQ(reader.GetLineNum(), 2);
    EXPECT_TRUE(reader.GotoString("ab", true)); // resumes after the failed partial match "aa"
    EXPECT_EQ(reader.PeekChar(), ' ');
    // The mark sits on the blank after "aab", and the rewind at the end returns there even after
    // the end of file was reached.
    reader.Mark();
    EXPECT_TRUE(reader.GotoString("*/", false));
    EXPECT_EQ(reader.PeekChar(), '*');
    reader.SkipWhitespace();
    EXPECT_TRUE(reader.GotoString("*/", true));
    EXPECT_TRUE(reader.GotoString("*/", true));
    EXPECT_EQ(reader.GetLineNum(), 3);
    reader.SkipWhitespace();
    EXPECT_EQ(reader.PeekChar(), 'e');
    EXPECT_FALSE(reader.GotoString("zz", true));
    EXPECT_TRUE(reader.EndOfFile());
    // After the end no search succeeds, even for a character that appeared earlier.
    EXPECT_FALSE(reader.GotoChar('e', true));
    reader.RewindToMark();
    EXPECT_EQ(reader.PeekChar(), ' ');
}

TEST(TextReader, ReadsAFolderAsEmpty)
{
    // A folder opens for reading on this system but every read fails: the
    // readers must end, not wait for an end of file that never comes.
    TestSupport::TempDir dir;
    TextReader reader;
    // Open may refuse a folder. Only when it succeeds must the reader report the end at once.
    if (reader.Open(dir.Path())) {
        EXPECT_TRUE(reader.EndOfFile());
    }
}
