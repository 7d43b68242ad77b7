/*
 * Checks Quib::Buffer, a byte store whose read position is kept apart from its data, through its
 * empty state, line splitting, little-endian longs, line writing, how SetData and Clear treat
 * positions, and UTF-8 decoding into wide strings. Most tests fill a buffer with Holding and
 * compare each read with a literal, while the last one drives the free GetUTF8Char cursor
 * directly.
 */
#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quib::Buffer;

namespace {
// SetData leaves the read position where it is, which on a fresh buffer is the front, so the
// returned buffer reads from its first byte.
Buffer Holding(const std::string& bytes)
{
    Buffer buffer;
    buffer.SetData(bytes.data(), bytes.size());
    return buffer;
}
} // namespace

TEST(Buffer, EmptyBuffer)
{
    Buffer buffer;
    EXPECT_EQ(buffer.GetDataLen(), 0u);
    EXPECT_EQ(buffer.GetDataPtr(), nullptr);
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadLine(), "");
}

TEST(Buffer, ReadLineSplitsAtLineFeedAndZero)
{
    const Buffer crlf = Holding("ab\r\ncd");
    // The carriage return before the line feed is dropped, and a last line with no terminator
    // still comes back whole.
    EXPECT_EQ(crlf.ReadLine(), "ab");
    EXPECT_FALSE(crlf.AtEnd());
    EXPECT_EQ(crlf.ReadLine(), "cd");
    EXPECT_TRUE(crlf.AtEnd());
    EXPECT_EQ(crlf.ReadLine(), "");

    // The bytes are x, NUL, y, CR, CR, z, LF: the NUL ends the first line, both carriage returns
    // are dropped, and the line feed ends the second line, giving "yz".
    const Buffer zero = Holding(std::string("x\0y\r\rz\n", 7));
    EXPECT_EQ(zero.ReadLine(), "x");
    EXPECT_EQ(zero.ReadLine(), "yz");
    EXPECT_TRUE(zero.AtEnd());
    zero.SeekFront();
    EXPECT_EQ(zero.ReadLine(), "x");
}

TEST(Buffer, ReadLongIsLittleEndianAndZeroFilledAtTheEnd)
{
    const Buffer buffer = Holding("\x01\x02\x03\x04\x05\x06");
    EXPECT_EQ(buffer.ReadLong(), 1u + 2u * 256 + 3u * 65536 + 4u * 16777216);
    // Only bytes 5 and 6 remain, so the two missing high bytes read as zero, giving 0x0605.
    EXPECT_EQ(buffer.ReadLong(), 0x0605u);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, WriteLineAppendsCarriageReturnLineFeed)
{
    Buffer buffer;
    // An empty line writes only CR LF, so the two lines take 2 + 4 = 6 bytes, and the read
    // position stays at the front.
    buffer.WriteLine("");
    buffer.WriteLine("hi");
    ASSERT_EQ(buffer.GetDataLen(), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), 6), "\r\nhi\r\n");
    EXPECT_EQ(buffer.ReadLine(), "");
    EXPECT_EQ(buffer.ReadLine(), "hi");
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, SetDataKeepsPositionsAndClearResetsThem)
{
    Buffer buffer = Holding("abc\n");
    EXPECT_EQ(buffer.ReadLine(), "abc");
    // After reading "abc" and its line feed, the read position is 4; replacing the data with four
    // bytes keeps that position, so nothing is left to read.
    buffer.SetData("1234", 4);
    EXPECT_TRUE(buffer.AtEnd()) << "the read position stays past the four bytes";
    buffer.SeekFront();
    EXPECT_EQ(buffer.ReadLong(), 0x34333231u);
    buffer.Clear();
    EXPECT_EQ(buffer.GetDataLen(), 0u);
    buffer.WriteByte('z');
    // Clear reset both positions, so the byte written at the front is the one read back.
    EXPECT_EQ(buffer.ReadByte(), 'z');
}

TEST(Buffer, UTF8ToWideString)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    const Case cases[] = {
        {"byte-order mark skipped", "\xEF\xBB\xBF" "A", L"A"},
        {"mark later is kept", "A\xEF\xBB\xBF", std::wstring(L"A") + wchar_t(0xFEFF)},
        {"overlong stops decoding", "A\xC0\x80" "B", L"A"},
        {"two, three, four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
            std::wstring{wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x1F600)}},
        {"five bytes", "\xF8\x88\x80\x80\x80", std::wstring{wchar_t(0x200000)}},
        {"six bytes invalid", "a\xFC\x84\x80\x80\x80\x80", L"a"},
        {"lone continuation", "a\x80", L"a"},
        {"truncated", "a\xE2\x82", L"a"},
        {"bad continuation", "a\xE2\x41\x41", L"a"},
        {"surrogate", "a\xED\xA0\x80", L"a"},
        {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE", L"a"},
        {"overlong three", "a\xE0\x80\xAF", L"a"},
        {"overlong four", "a\xF0\x80\x80\xAF", L"a"},
        {"overlong five", "a\xF8\x80\x80\x80\xAF", L"a"},
        {"nul passes", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    // Each case expects decoding to stop at the first bad sequence and keep the characters before
    // it. A byte-order mark is skipped only at the very start, and the wider expected values need
    // a wchar_t large enough to hold them.
    for (const Case& c : cases) {
        Buffer buffer = Holding(c.bytes);
        buffer.ReadByte(); // decoding starts at the first byte whatever the read position
        EXPECT_EQ(buffer.UTF8ToWideString(), c.expected) << c.name;
    }
}

TEST(Buffer, GetUTF8CharLeavesCursorOnFailure)
{
    const char text[] = "\xE2\x82\xAC";
    const char* cursor = text;
    wchar_t ch = 0;
    // With too few bytes, the call returns 0 and leaves the cursor where it was.
    EXPECT_EQ(Quib::GetUTF8Char(&cursor, 2, &ch), 0) << "only two of three bytes available";
    EXPECT_EQ(cursor, text);
    EXPECT_EQ(Quib::GetUTF8Char(&cursor, 3, &ch), 3);
    EXPECT_EQ(cursor, text + 3);
    EXPECT_EQ(ch, wchar_t(0x20AC));
    EXPECT_EQ(Quib::GetUTF8Char(&cursor, 0, &ch), 0);
}
