/*
 * Table-driven checks of the string, path, conversion, folder and byte-order helpers. Each row
 * carries its input and expected result, and the input is streamed into the failure message so a
 * broken case names itself. The parsers are held to strict rules: any stray character fails. On
 * failure they must set the output to zero rather than leave the 99 the test stores first.
 */
#include "core/Common.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Quib;

TEST(StrFormat, KeepsTextsAroundTheBufferSizes)
{
    // The lengths sit on both sides of 160 and 320, plus one far larger.
    for (size_t len : {0u, 1u, 159u, 160u, 161u, 320u, 1000u, 2000000u}) {
        std::string text(len, 'x');
        text.back() = 'e';
        if (len == 0)
            text.clear();
        EXPECT_EQ(StrFormat("%s", text.c_str()), text) << len;
    }
    EXPECT_EQ(StrFormat("%d-%s-%.2f", 42, "ab", 1.5), "42-ab-1.50");
}

TEST(CommaSeperate, GroupsThousandsWithCommas)
{
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {100000, "100,000"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(CommaSeperate(value), text) << value;
}

TEST(StringToInt, IsStrict)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Hex prefixes are accepted in either case, and a lone "-" or "0x" is accepted as 0. A sign
    // before a hex prefix, an embedded space and trailing or inner letters are rejected.
    const Case cases[] = {
        {"", false, 0},     {"0", true, 0},      {"-12", true, -12},  {"0x1A", true, 26},  {"0X1a", true, 26},
        {"-", true, 0},     {"0x", true, 0},     {"x1", false, 0},    {"-0x10", false, 0}, {"1 2", false, 0},
        {"12a", false, 0},  {"1x2", false, 0},   {"2147483647", true, 2147483647},
    };
    for (const Case& c : cases) {
        int out = 99;
        EXPECT_EQ(StringToInt(std::string(c.text), &out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        int wideOut = 99;
        // The same table runs through the wide overload.
        EXPECT_EQ(StringToInt(StringToWString(c.text), &wideOut), c.ok) << c.text;
        EXPECT_EQ(wideOut, c.value) << c.text;
    }
}

TEST(StringToDouble, IsStrict)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A trailing or lone point is accepted, while an exponent, a second point and a leading space
    // are rejected.
    const Case cases[] = {
        {"", false, 0}, {"1.", true, 1}, {".", true, 0}, {"2.5", true, 2.5}, {"-0.25", true, -0.25},
        {"1e5", false, 0}, {"1.2.3", false, 0}, {" 1", false, 0},
    };
    for (const Case& c : cases) {
        double out = 99;
        EXPECT_EQ(StringToDouble(c.text, &out), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
    double minusZero = 1;
    // A lone minus parses to negative zero, which compares equal to 0, so only signbit can see it.
    EXPECT_TRUE(StringToDouble("-", &minusZero));
    EXPECT_TRUE(std::signbit(minusZero));
    // Digits far beyond the point stay fraction digits, and a second point stays an error.
    const std::string tiny = "0." + std::string(400, '0') + "5";
    double out = 99;
    EXPECT_TRUE(StringToDouble(tiny, &out));
    // The value 5 times 10 to the minus 401 is below the smallest double and comes out as 0.
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(StringToDouble(tiny + ".5", &out));
}

TEST(XMLDecodeString, DecodesEntities)
{
    // An unknown named entity such as &foo; drops its name but keeps the &, so "&foo;c" becomes
    // "&c".
    EXPECT_EQ(XMLDecodeString("a&lt;&gt;&amp;&#65;&#x42;&foo;c"), "a<>&AB&c");
    EXPECT_EQ(XMLDecodeString("&quot;&apos;&nbsp;&cr;"), "\"' \n");
    // An & with no closing semicolon passes through unchanged.
    EXPECT_EQ(XMLDecodeString("fish & chips"), "fish & chips");
    // An empty numeric entity leaves just the &, and non-digit numeric text gives a zero
    // character.
    EXPECT_EQ(XMLDecodeString("&#;x"), std::string("&x"));
    EXPECT_EQ(XMLDecodeString("&#zz;"), std::string(1, '\0'));
    EXPECT_EQ(XMLDecodeString("&#321;"), "A"); // low eight bits
    // The wide form sign-extends the byte.
    EXPECT_EQ(XMLDecodeString(std::wstring(L"&#200;")), std::wstring(1, wchar_t(-56)));
    // Wide characters beyond eight bits belong to no entity name and are no digits.
    EXPECT_EQ(XMLDecodeString(std::wstring(L"&l\u0174;")), L"&");
    EXPECT_EQ(XMLDecodeString(std::wstring(L"&#\u0131;")), std::wstring(1, L'\0'));
}

TEST(Paths, FileNameAndFolder)
{
    // With the flag true, GetFileName drops the extension but ignores dots in folder names, and
    // GetFileDir keeps the trailing separator; either slash kind separates.
    EXPECT_EQ(GetFileName("a/b.c/d", true), "d");
    EXPECT_EQ(GetFileName("x.tar.gz", true), "x.tar");
    EXPECT_EQ(GetFileName("dir\\sub/file.png", false), "file.png");
    EXPECT_EQ(GetFileName("dir/sub\\file.png", true), "file");
    EXPECT_EQ(GetFileDir("file.txt", false), "");
    EXPECT_EQ(GetFileDir("file.txt", true), "");
    EXPECT_EQ(GetFileDir("a/b\\c.txt", false), "a/b");
    EXPECT_EQ(GetFileDir("a/b\\c.txt", true), "a/b\\");
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a/b"), "a/b");
}

TEST(Paths, GetPathFrom)
{
    struct Case {
        const char* relative;
        const char* folder;
        const char* result;
    };
    // Each leading ../ pops one folder from the base, and once the base runs out the steps stay as
    // ../ in the result. Absolute paths, with a drive letter or a leading slash, come back
    // unchanged. A backslash in the relative part makes the join use backslashes, and a bare drive
    // such as D:dir is joined with '/'.
    const Case cases[] = {
        {"../fonts/a.txt", "data/images/", "data/fonts/a.txt"},
        {"./b.png", "fonts", "fonts/b.png"},
        {"x.png", "", "x.png"},
        {"C:\\abs.txt", "data/", "C:\\abs.txt"},
        {"sub\\x.png", "data/", "data\\sub\\x.png"},
        {"../../x", "a/", "../x"},
        {"../x", "../", "../../x"},
        {"/root/x", "data/", "/root/x"},
        {"a/b/c", "D:dir", "D:dir/a/b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPathFrom(std::string(c.relative), std::string(c.folder)), c.result)
            << c.relative << " in " << c.folder;
    EXPECT_EQ(GetPathFrom(std::wstring(L"../f/a"), std::wstring(L"d/i/")), L"d/f/a");
}

TEST(Comparison, CaseInsensitive)
{
    // Results are expected as exactly -1, 0 or 1, and a shorter string that is a prefix sorts
    // first.
    EXPECT_EQ(Quib::strcasecmp("abc", "ABD"), -1);
    EXPECT_EQ(Quib::strcasecmp("ABC", "abc"), 0);
    EXPECT_EQ(Quib::strcasecmp("abd", "ABC"), 1);
    EXPECT_EQ(Quib::strcasecmp("ab", "abc"), -1);
    // Bytes of 128 and more are negative and sort before ASCII.
    EXPECT_EQ(Quib::strcasecmp("\xE9", "a"), -1);
    EXPECT_EQ(StrFindNoCase("Hello", "LL"), 2);
    EXPECT_EQ(StrFindNoCase("Hello", ""), 0);
    // An empty needle matches at 0, except in an empty haystack, which gives -1.
    EXPECT_EQ(StrFindNoCase("", ""), -1);
    EXPECT_EQ(StrFindNoCase("Hello", "xyz"), -1);
    // The third argument caps how many characters are compared: "abX" and "abY" agree over 2 but
    // not 3, and a prefix longer than the text fails.
    EXPECT_TRUE(StrPrefixNoCase("abc", "AB", 5));
    EXPECT_FALSE(StrPrefixNoCase("ab", "abc", 5));
    EXPECT_TRUE(StrPrefixNoCase("abX", "abY", 2));
    EXPECT_FALSE(StrPrefixNoCase("abX", "abY", 3));
}

TEST(Conversions, WideAndCase)
{
    bool fits = false;
    EXPECT_EQ(WStringToString(L"abc", &fits), "abc");
    EXPECT_TRUE(fits);
    // A character above 255 comes back as its low byte (0x141 gives 0x41, 'A') and clears fits.
    EXPECT_EQ(WStringToString(std::wstring(1, wchar_t(0x141)), &fits), "A");
    EXPECT_FALSE(fits);
    EXPECT_EQ(StringToWString("\xE9"), std::wstring(1, wchar_t(0xE9)));
    // Bytes of 128 and above pass through upper-casing unchanged.
    EXPECT_EQ(StringToUpper("aBc\xE9"), "ABC\xE9");
    EXPECT_EQ(StringToLower("AbC"), "abc");
}

TEST(Folders, AppDataFolderGetsOneSeparator)
{
    SetAppDataFolder("");
    EXPECT_EQ(GetAppDataFolder(), "");
    // A separator is appended only when the folder is non-empty and does not already end in one;
    // either slash kind counts.
    SetAppDataFolder("/x/y");
    EXPECT_EQ(GetAppDataFolder(), "/x/y/");
    SetAppDataFolder("/x/y\\");
    EXPECT_EQ(GetAppDataFolder(), "/x/y\\");
    // Leaves the folder empty again for tests that run later.
    SetAppDataFolder("");
}

TEST(Folders, ApplicationDataFolderLivesUnderXdgDataHome)
{
    std::string folder;
    ASSERT_TRUE(CreateApplicationDataFolder("Company", "Product", &folder));
    // The expectation reads XDG_DATA_HOME, which must be set here for getenv not to return null;
    // the company and product arguments do not appear in the result.
    EXPECT_EQ(folder, std::string(getenv("XDG_DATA_HOME")) + "/bramblewick");
    EXPECT_TRUE(DirExists(folder));
}

TEST(ByteOrder, LittleEndianHost)
{
    // These expectations hold only on a little-endian host; the wchar_t case shows that only the
    // low 16 bits are kept and swapped.
    EXPECT_EQ(LONG_BIGE_TO_NATIVE(0x11223344u), 0x44332211u);
    EXPECT_EQ(LONG_LITTLEE_TO_NATIVE(0x11223344u), 0x11223344u);
    EXPECT_EQ(WORD_BIGE_TO_NATIVE(uint16_t(0x1122)), 0x2211);
    EXPECT_EQ(WORD_BIGE_TO_NATIVE(wchar_t(0x7FFF1122)), 0x2211u);
}
