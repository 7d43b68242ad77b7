/*
 * Checks XMLParser, which returns one XMLElement per NextElement call, and EncodingParser, the
 * character source that decodes file bytes. Render flattens an element into one line: a kind
 * letter, the enclosing section path in brackets, the value, the attributes in stored order and
 * any instruction text between bars, so that whole walks compare as lists of strings. WalkParser
 * calls NextElement until it returns false, then records the error text and line. WalkText feeds
 * it a string, while WalkFile feeds it a file and keeps the open error when the file can't be
 * opened.
 */
#include "framework/markup/XMLParser.h"
#include "core/Common.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Quib;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// One line per element: kind, section, value, attributes in order.
std::string Render(const XMLElement& e)
{
    static const char* const kKinds[] = {"?", "S", "E", "T", "I", "C"};
    std::string out = std::string(kKinds[e.mType]) + "[" + e.mSection + "]" + e.mValue;
    // The order list holds iterators into mTagAttributes in order of first appearance. A repeated
    // name keeps its first position but takes the last value, as "k=3 j=2" shows.
    for (auto it : e.mTagAttributeOrder)
        out += " " + it->first + "=" + it->second;
    if (!e.mText.empty())
        out += " |" + e.mText + "|";
    return out;
}

struct Walk {
    std::vector<std::string> elements;
    std::string error;
    int line = 0;
};

Walk WalkParser(XMLParser& parser)
{
    Walk walk;
    XMLElement element;
    while (parser.NextElement(&element))
        walk.elements.push_back(Render(element));
    walk.error = parser.GetErrorText();
    // The line is read after the walk stops, so it is the line where any failure was found.
    walk.line = parser.GetCurrentLineNum();
    return walk;
}

Walk WalkText(const std::string& text)
{
    XMLParser parser;
    parser.SetStringSource(StringToWString(text));
    return WalkParser(parser);
}

Walk WalkFile(const std::string& path)
{
    XMLParser parser;
    if (!parser.OpenFile(path)) {
        Walk walk;
        walk.error = parser.GetErrorText();
        walk.line = parser.GetCurrentLineNum();
        return walk;
    }
    return WalkParser(parser);
}

using Lines = std::vector<std::string>;

} // namespace

TEST(XMLParser, ReadsElements)
{
    struct Case {
        const char* text;
        Lines elements;
        const char* error;
    };
    // Double quotes are stripped, but a single-quoted value keeps its quotes. Unquoted values end
    // at a blank or at "/>", and an attribute with no value is empty. Entities are decoded, and
    // without a blank the next name joins the value, so x="1"b="2" gives x=1b2.
    const Case cases[] = {
        {"<a x=\"1\" y='2'/>", {"S[]a x=1 y='2'", "E[a]a"}, ""},
        {"<a x=1 />", {"S[]a x=1", "E[a]a"}, ""},
        {"<a x=1/>", {"S[]a x=1", "E[a]a"}, ""},
        {"<a />", {"S[]a", "E[a]a"}, ""},
        {"<a/>", {"S[]a", "E[a]a"}, ""},
        {"<a b>", {"S[]a b="}, ""},
        {"<a b = \"c\">", {"S[]a b=c"}, ""},
        {"<a k=\"1\" j=2 k=\"3\">", {"S[]a k=3 j=2"}, ""},
        {"<a x=\"&lt;&amp;\">", {"S[]a x=<&"}, ""},
        {"<a x=\"1\"b=\"2\">", {"S[]a x=1b2"}, ""}, // attributes need a blank between them
        {"<r><a>  Hello   big  world  </a></r>",
         {"S[]r", "S[r]a", "T[r/a]Hello big world", "E[r/a]a", "E[r]r"}, ""},
        {"<a>x \"a   <b>\" y</a>", {"S[]a", "T[a]x \"a   <b>\" y", "E[a]a"}, ""},
        {"<a>\"odd</a>", {"S[]a"}, "Unexpected End of File"},
        {"<a>&lt;tag&gt;</a>", {"S[]a", "T[a]<tag>", "E[a]a"}, ""},
        {"<?xml version=\"1.0\"?><a/>", {"I[]xml | version=\"1.0\"|", "S[]a", "E[a]a"}, ""},
        {"<!-- note --><a><!-- x\n y --></a>", {"S[]a", "E[a]a"}, ""},
        {"<a></b>", {"S[]a"}, "End 'b' Doesn't Match Start 'a'"},
        {"</a>", {}, "Unexpected End"},
        {"<a>\n\t</a>  \n ", {"S[]a", "E[a]a"}, ""},
        {"<a></a> tail", {"S[]a", "E[a]a"}, "Unexpected End of File"},
        {"<a\tb=\"1\"\n/>", {"S[]a b=1", "E[a]a"}, ""},
        {"<a \x01>", {}, "Illegal Character"},
        {"<a x=\"\x01\">", {"S[]a x=\x01"}, ""},
        {"<a <b>", {}, "Unexpected '<'"},
        {"text > more", {}, "Unexpected '>'"},
        {"<a>", {"S[]a"}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        // In text, blank runs collapse and the ends are trimmed, while a double-quoted part keeps
        // its spacing and any '<' literally. An unclosed quote runs to the end of the input.
        // Comments and whitespace-only text produce no element, and text after the root ends in an
        // end-of-file error. A control character is illegal inside a tag but allowed inside an
        // attribute value. An unclosed root or an empty input gives no error.
        Walk walk = WalkText(c.text);
        EXPECT_EQ(walk.elements, c.elements) << c.text;
        EXPECT_EQ(walk.error, c.error) << c.text;
    }
}

TEST(XMLParser, KeepsRawFormsAndAttributeOrder)
{
    XMLParser parser;
    // The slash inside the quoted "2/" belongs to the value, and the " />" closes the tag. b
    // appears twice.
    parser.SetStringSource(StringToWString("<t b=\"&amp;1\" a=\"2/\" b=\"x\" />"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    // The decoded map takes the last value of a repeated name.
    EXPECT_EQ(element.mTagAttributes.at("b"), "x");
    EXPECT_EQ(element.mRawTagAttributes.at("a"), "2/");
    ASSERT_EQ(element.mTagAttributeOrder.size(), 2u);
    // b stays first because that is where it first appeared, in both the decoded and the raw order
    // lists.
    EXPECT_EQ(element.mTagAttributeOrder.front()->first, "b");
    EXPECT_EQ(element.mRawTagAttributeOrder.front()->first, "b");
    EXPECT_EQ(element.mTagAttributes.count("/"), 0u);
    // AddAttribute refuses a name that is already present. The new name "/" is accepted, yet the
    // order list stays at two entries.
    EXPECT_FALSE(parser.AddAttribute(&element, "a", "9"));
    EXPECT_TRUE(parser.AddAttribute(&element, "/", "9"));
    EXPECT_EQ(element.mTagAttributeOrder.size(), 2u);

    XMLElement copy;
    {
        // The source is destroyed before the comparison, so the check depends on copy's iterators
        // pointing into copy's own maps.
        XMLElement source = element;
        copy = source;
    }
    EXPECT_EQ(Render(copy), Render(element)); // the copy's order lists point into its own maps
    EXPECT_EQ(copy.mRawTagAttributeOrder.back()->second, "2/");

    // SetStringSource restarts the parser on new input. The first NextElement returns the start of
    // a, and the second returns its text.
    parser.SetStringSource(StringToWString("<a>x&amp;y</a>"));
    ASSERT_TRUE(parser.NextElement(&element));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mValue, "x&y");
    EXPECT_EQ(element.mRawValue, "x&amp;y");
}

TEST(XMLParser, CountsLinesThroughComments)
{
    XMLParser parser;
    parser.SetStringSource(StringToWString("<a>\n<!--\n\n-->\n</b>"));
    Walk walk = WalkParser(parser);
    EXPECT_EQ(walk.error, "End 'b' Doesn't Match Start 'a'");
    EXPECT_EQ(walk.line, 5);
}

TEST(XMLParser, DetectsTheByteOrderMark)
{
    // The same document, <a v="é">ü€</a>, in every encoding the reader tells apart.
    const std::wstring doc = L"<a v=\"\u00E9\">\u00FC\u20AC</a>";
    // Writes the matching mark, then each character as two bytes, low byte first for
    // little-endian. Every character of doc fits in 16 bits, so no surrogate pairs are needed.
    auto utf16 = [&](bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (wchar_t c : doc) {
            char lo = char(c & 0xFF), hi = char((c >> 8) & 0xFF);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return bytes;
    };
    // Each expected character is the decoded code point's low byte, so ü gives FC and U+20AC gives
    // AC.
    const Lines expected = {"S[]a v=\xE9", "T[a]\xFC\xAC", "E[a]a"};
    struct Case {
        const char* name;
        std::string bytes;
        Lines elements;
    };
    const Case cases[] = {
        {"utf8.xml", "\xEF\xBB\xBF<a v=\"\xC3\xA9\">\xC3\xBC\xE2\x82\xAC</a>", expected},
        {"utf16le.xml", utf16(true), expected},
        {"utf16be.xml", utf16(false), expected},
        // Without a mark each byte is one character, 0x80-0xFF included.
        {"latin1.xml", "<a v=\"\xE9\">\x80\xFF</a>", {"S[]a v=\xE9", "T[a]\x80\xFF", "E[a]a"}},
        // A UTF-8 file without a mark is read byte by byte too.
        {"nomark.xml", "<a>\xC3\xA9</a>", {"S[]a", "T[a]\xC3\xA9", "E[a]a"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir.File(c.name), c.bytes);
        Walk walk = WalkFile(dir.File(c.name));
        EXPECT_EQ(walk.elements, c.elements) << c.name;
        EXPECT_EQ(walk.error, "") << c.name;
    }
}

TEST(XMLParser, RejectsBrokenEncodings)
{
    struct Case {
        std::string bytes;
        const char* error;
        size_t textLength;
    };
    // Each case starts with the UTF-8 mark and an open tag. The first NextElement takes that tag,
    // and the second reads the bytes that follow.
    const std::string bom8 = "\xEF\xBB\xBF<a>";
    // Overlong forms, encoded surrogates, six-byte forms, a lone FF, a truncated sequence and
    // U+FFFE are rejected. A five-byte form and a four-byte form each decode to one character. In
    // UTF-16LE, D83D DE00 pairs into one character, while a high surrogate followed by 'x' is
    // illegal. A single leftover byte ends the input without error.
    const Case cases[] = {
        {bom8 + "\xC0\x80</a>", "Illegal Character", 0},     // overlong
        {bom8 + "\xED\xA0\x80</a>", "Illegal Character", 0}, // surrogate
        {bom8 + "\xFC\x80\x80\x80\x80\x80</a>", "Illegal Character", 0},
        {bom8 + "\xFF</a>", "Illegal Character", 0},
        {bom8 + "\xC3</a>", "Illegal Character", 0}, // truncated sequence
        {bom8 + "\xEF\xBF\xBE</a>", "Illegal Character", 0}, // U+FFFE
        {bom8 + "\xF8\x88\x80\x80\x80</a>", "", 1},          // five bytes decode (U+200000)
        {bom8 + "\xF0\x9F\x98\x80</a>", "", 1},
        {std::string("\xFF\xFE<\0a\0>\0\x3D\xD8\x00\xDE<\0/\0a\0>\0", 20), "", 1}, // surrogate pair
        {std::string("\xFF\xFE<\0a\0>\0\x3D\xD8x\0", 12), "Illegal Character", 0}, // lone high surrogate
        {std::string("\xFF\xFE<\0a\0>\0x", 9), "", 0}, // half a unit ends the input
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir.File("bad.xml"), c.bytes);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(dir.File("bad.xml")));
        XMLElement element;
        ASSERT_TRUE(parser.NextElement(&element));
        bool gotText = parser.NextElement(&element);
        EXPECT_EQ(parser.GetErrorText(), c.error) << testing::PrintToString(c.bytes);
        // The length is only checked when a text element actually came back.
        if (gotText) {
            EXPECT_EQ(element.mValue.size(), c.textLength) << testing::PrintToString(c.bytes);
        }
    }
}

TEST(XMLParser, ReportsAMissingFile)
{
    TempDir dir;
    XMLParser parser;
    EXPECT_FALSE(parser.OpenFile(dir.File("none.xml")));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "Unable to open file " + dir.File("none.xml"));
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    EXPECT_EQ(parser.GetFileName(), "");

    WriteFile(dir.File("ok.xml"), "<a/>");
    XMLParser good;
    ASSERT_TRUE(good.OpenFile(dir.File("ok.xml")));
    EXPECT_EQ(good.GetFileName(), dir.File("ok.xml"));
    EXPECT_EQ(good.GetCurrentLineNum(), 1);
}

TEST(EncodingParser, PushesBackAndForcesEncodings)
{
    EncodingParser source;
    wchar_t c = 0;
    // With no source, a call without an out pointer reports failure, while a call with one reports
    // the end.
    EXPECT_EQ(source.GetChar(nullptr), EncodingParser::GETCHAR_FAILURE);
    EXPECT_TRUE(source.EndOfFile());
    EXPECT_EQ(source.GetChar(&c), EncodingParser::GETCHAR_END);
    source.SetStringSource(L"ab");
    // Pushed text is read before the source. PutString keeps its own order, and the later PutChar
    // comes out ahead of it.
    source.PutString(L"xy");
    source.PutChar(L'z');
    std::wstring read;
    while (source.GetChar(&c) == EncodingParser::GETCHAR_OK)
        read += c;
    EXPECT_EQ(read, L"zxyab");
    // Closing reports false when the source was a string.
    EXPECT_FALSE(source.CloseFile());

    TempDir dir;
    // No mark is present, so the forced UTF-16BE reading decides. 00 41 is 'A', and D83D DE00
    // pairs to 0x1F600.
    WriteFile(dir.File("be.txt"), std::string("\0A\xD8\x3D\xDE\x00", 6));
    EncodingParser forced;
    forced.SetEncodingType(EncodingParser::ENCODING_UTF16_BE);
    // An out-of-range type leaves the earlier big-endian setting in place.
    forced.SetEncodingType(EncodingParser::EncodingType(7)); // ignored
    ASSERT_TRUE(forced.OpenFile(dir.File("be.txt")));
    ASSERT_EQ(forced.GetChar(&c), EncodingParser::GETCHAR_OK);
    EXPECT_EQ(c, L'A');
    ASSERT_EQ(forced.GetChar(&c), EncodingParser::GETCHAR_OK);
    EXPECT_EQ(uint32_t(c), 0x1F600u);
    EXPECT_EQ(forced.GetChar(&c), EncodingParser::GETCHAR_END);
    EXPECT_TRUE(forced.EndOfFile());
    EXPECT_TRUE(forced.CloseFile());
}
