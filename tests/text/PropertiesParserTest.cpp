/*
 * Checks the properties loader, which reads XML Properties blocks from a byte buffer and pushes
 * each typed value into a PropertyTables implementation. The recording Tables keeps every call in
 * one map per type. Parse wraps the raw UTF-8 bytes in a Buffer, runs a fresh parser against the
 * given tables, and returns its success flag with its error text. One test feeds every kind of
 * section and checks what was stored. The other checks the exact message and line for each kind of
 * failure, and that values set before a failure remain.
 */
#include "framework/app/PropertiesParser.h"
#include "core/Buffer.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace Quib;

namespace {

// Stands in for the application's property tables.
class Tables : public PropertyTables {
public:
    // Each setter assigns by id, so a repeated id keeps whatever value was written last.
    void SetString(const std::string& id, const std::wstring& value) override { mStrings[id] = value; }
    void SetBoolean(const std::string& id, bool value) override { mBools[id] = value; }
    void SetInteger(const std::string& id, int value) override { mInts[id] = value; }
    void SetDouble(const std::string& id, double value) override { mDoubles[id] = value; }
    // An id counts as present once SetStringVector has stored it. The first test expects a second
    // StringArray with the same id to leave the first list untouched.
    bool HasStringVector(const std::string& id) const override { return mLists.count(id) != 0; }
    void SetStringVector(const std::string& id, const std::vector<std::string>& value) override
    {
        mLists[id] = value;
    }

    std::map<std::string, std::wstring> mStrings;
    std::map<std::string, bool> mBools;
    std::map<std::string, int> mInts;
    std::map<std::string, double> mDoubles;
    std::map<std::string, std::vector<std::string>> mLists;
};

// Carries the parser's error text beside its flag, so a failing expectation can print the message.
struct Result {
    bool ok;
    std::string error;
};

// The tables are owned by the caller and outlive the parser, so values written before a failure
// can still be inspected afterwards.
Result Parse(Tables& tables, const std::string& utf8)
{
    Buffer buffer;
    // size() leaves out the terminator, so the buffer holds exactly the bytes of the text.
    buffer.SetData(utf8.data(), utf8.size());
    PropertiesParser parser(&tables);
    bool ok = parser.ParsePropertiesBuffer(buffer);
    return {ok, parser.GetErrorText()};
}

} // namespace

TEST(PropertiesParser, FillsEveryTable)
{
    Tables tables;
    // A UTF-8 byte order mark, an XML declaration and a comment come before the first block, and a
    // second Properties block follows it. All of these must be accepted.
    Result result = Parse(tables, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                                  "<!-- product settings -->\n"
                                  "<Properties>\n"
                                  "  <String id=\"Title\">Bramble  W\xC3\xAF" "ck</String>\n"
                                  "  <String id=\"Title\">Later wins</String>\n"
                                  "  <String id=\"Cut\">lost<!-- c -->kept</String>\n"
                                  "  <String>no id</String>\n"
                                  "  <Boolean id=\"b1\">yes</Boolean><Boolean id=\"b2\">On</Boolean>\n"
                                  "  <Boolean id=\"b3\">1</Boolean><Boolean id=\"b4\">false</Boolean>\n"
                                  "  <Boolean id=\"b5\">0</Boolean><Boolean id=\"b6\">off</Boolean>\n"
                                  "  <Integer id=\"i\">-16</Integer><Integer id=\"h\">0x1F</Integer><Double id=\"d\">2.5</Double>\n"
                                  "  <StringArray id=\"list\"><String id=\"x\">a</String><String>b</String></StringArray>\n"
                                  "  <StringArray id=\"list\"><String>ignored</String></StringArray>\n"
                                  "</Properties>\n"
                                  "<Properties><String id=\"More\">second block</String></Properties>\n");
    EXPECT_TRUE(result.ok) << result.error;
    // The second Title entry replaces the first.
    EXPECT_EQ(tables.mStrings["Title"], L"Later wins");
    // The text before the inline comment is dropped, so only "kept" stays.
    EXPECT_EQ(tables.mStrings["Cut"], L"kept");
    // A String with no id attribute is stored under the empty id.
    EXPECT_EQ(tables.mStrings[""], L"no id");
    EXPECT_EQ(tables.mStrings["More"], L"second block");
    // yes, On and 1 read as true, and false, 0 and off read as false. The mixed-case "On" shows
    // that the words are compared regardless of case.
    EXPECT_EQ(tables.mBools, (std::map<std::string, bool>{
                                 {"b1", true}, {"b2", true}, {"b3", true}, {"b4", false}, {"b5", false}, {"b6", false}}));
    EXPECT_EQ(tables.mInts["i"], -16);
    // The 0x prefix is read as hex: 1F is 16 + 15 = 31.
    EXPECT_EQ(tables.mInts["h"], 31);
    EXPECT_EQ(tables.mDoubles["d"], 2.5);
    // A String inside the array that carries its own id still adds its text. The later array with
    // the same id adds nothing.
    EXPECT_EQ(tables.mLists["list"], (std::vector<std::string>{"a", "b"}));

    Tables utf8;
    // Even without a byte order mark, the bytes C3 AF decode as the one character U+00EF.
    Parse(utf8, "<Properties><String id=\"T\">W\xC3\xAF" "ck</String></Properties>");
    EXPECT_EQ(utf8.mStrings["T"], L"W\u00EFck");
}

TEST(PropertiesParser, ReportsTheFirstFailureWithItsLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message names the offending text and a line counted from 1, where every newline before
    // the fault adds one. A bad boolean is echoed upper-cased, so "maybe" becomes MAYBE. Bare text
    // followed by nothing is reported as an end of file, while bare text followed by a tag is
    // reported by its own words.
    const Case cases[] = {
        {"<Properties>\n<Boolean id=\"b\">2</Boolean>", "Invalid Boolean Value: '2' on Line 2"},
        {"<Properties>\n<Boolean id=\"b\">maybe</Boolean>", "Invalid Boolean Value: 'MAYBE' on Line 2"},
        {"<Properties><Integer id=\"i\">12a</Integer>", "Invalid Integer Value: '12a' on Line 1"},
        {"<Properties><Double id=\"d\">x</Double>", "Invalid Double Value: 'x' on Line 1"},
        {"<Properties>\n\n<Color id=\"c\">red</Color>", "Invalid Section 'Color' on Line 3"},
        {"<Settings/>", "Invalid Section 'Settings' on Line 1"},
        {"stray text", "Unexpected End of File on Line 1"},
        {"stray <a/>", "Element Not Expected 'stray' on Line 1"},
        {"<Properties>loose</Properties>", "Element Not Expected 'loose' on Line 1"},
        {"<Properties><String id=\"s\"><b/></String>", "Unexpected Section: 'b' on Line 1"},
        {"<Properties><StringArray id=\"l\"><Item/></StringArray>", "Invalid Section 'Item' on Line 1"},
        {"<Properties><StringArray id=\"l\">t</StringArray>", "Element Not Expected 't' on Line 1"},
        {"<Properties>\n</String>", "End 'String' Doesn't Match Start 'Properties' on Line 2"},
    };
    for (const Case& c : cases) {
        Tables tables;
        Result result = Parse(tables, c.text);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }

    // Values read before the failure stay.
    Tables tables;
    // Parsing stops at the bad value "x", so "c" is never stored while "a" stays.
    Parse(tables, "<Properties><Integer id=\"a\">1</Integer><Integer id=\"b\">x</Integer><Integer id=\"c\">3</Integer>");
    EXPECT_EQ(tables.mInts, (std::map<std::string, int>{{"a", 1}}));
}
