/*
 * Tests DescParser through TestDesc, a subclass whose HandleCommand records every command as text
 * along with the line it began on. Files go through LoadDescriptor and single lines through
 * ParseDescriptorLine. Define commands fill the parser's mDefines table, which GetValues,
 * Dereference and the DataTo* converters then consult. Further cases cover error texts, the
 * nesting limit, and long a=b=c chains.
 */
#include "framework/markup/DescParser.h"
#include "core/Common.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Quib;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// A small command language over the descriptor parser: "Define NAME VALUE"
// remembers a value; every command is recorded as text with its line; a
// command named "Fail" stops loading.
class TestDesc : public DescParser {
public:
    // Frees each value stored by Define, which holds copies made by Duplicate.
    ~TestDesc() override
    {
        for (auto& [name, element] : mDefines)
            delete element;
    }

    bool HandleCommand(const ListDataElement& params) override
    {
        // Text and line are recorded before anything else, so a command that then fails, such as
        // Fail, still appears.
        mCommands.push_back(DataElementToString(&params, false));
        mLines.push_back(mCommandLineNum);
        std::string command = static_cast<const SingleDataElement*>(params.mElements[0])->mToken;
        if (Quib::strcasecmp(command.c_str(), "Define") == 0) {
            // Define takes exactly a name and a value; a list in the name's place is refused.
            if (params.mElements.size() != 3 || params.mElements[1]->mIsList)
                return Error("Define needs a name and a value");
            // Names are stored upper-cased, so later lookups such as "foo", "word" and "long" find
            // Foo, Word and Long.
            std::string name = StringToUpper(static_cast<const SingleDataElement*>(params.mElements[1])->mToken);
            // Redefining a name frees the old copy first. A new name's entry starts null, and
            // deleting null does nothing.
            delete mDefines[name];
            mDefines[name] = params.mElements[2]->Duplicate();
            return true;
        }
        // Compared case-sensitively, unlike Define.
        if (command == "Fail")
            return Error("told to fail");
        return true;
    }

    bool Parse(const std::string& text) { return ParseDescriptorLine(StringToWString(text)); }

    // Parses one command and returns its parameter (the element after the name).
    const DataElement* Param(const std::string& text, size_t index = 1)
    {
        // Clearing drops the elements of the previous call. The returned pointer points into
        // mParams, so it is only good until the next Param call.
        mParams.Clear();
        size_t position = 0;
        if (!ParseToList(StringToWString(text), &mParams, false, &position) || mParams.mElements.size() <= index)
            return nullptr;
        return mParams.mElements[index];
    }

    std::vector<std::string> mCommands;
    std::vector<int> mLines;
    ListDataElement mParams;
};

} // namespace

TEST(DescParser, SplitsAFileIntoCommands)
{
    TempDir dir;
    // Semicolons inside either kind of quote do not split commands. A line starting with # after
    // spaces is dropped, while # inside "x#y" stays. A command split over lines is joined with
    // single spaces. A last command with no semicolon is still delivered.
    WriteFile(dir.File("d.txt"), "Cmd 'a;b' \"c;d\"; Next 1;\n"
                                 "\n"
                                 "  Multi (1,\n"
                                 "     # a comment line inside the command\n"
                                 "     2) x#y;\r\n"
                                 "# comment\n"
                                 "Quote \"it's \\\"here\\\"\" 'x\\'y';\n"
                                 "Last no semicolon");
    TestDesc desc;
    ASSERT_TRUE(desc.LoadDescriptor(dir.File("d.txt"))) << desc.GetErrorText();
    EXPECT_EQ(desc.mCommands, (std::vector<std::string>{"Cmd 'a;b' \"c;d\"", "Next 1", "Multi (1, 2) x#y",
                                                         "Quote \"it's \\\"here\\\"\" 'x\\'y'", "Last no semicolon"}));
    EXPECT_EQ(desc.mLines, (std::vector<int>{1, 1, 3, 7, 8}));

    // Carriage returns vanish, so lines ended by them alone run together.
    WriteFile(dir.File("cr.txt"), "One 1\rTwo 2");
    TestDesc cr;
    ASSERT_TRUE(cr.LoadDescriptor(dir.File("cr.txt")));
    EXPECT_EQ(cr.mCommands, (std::vector<std::string>{"One 1Two 2"}));
}

TEST(DescParser, ReportsLoadFailures)
{
    TempDir dir;
    TestDesc missing;
    EXPECT_FALSE(missing.LoadDescriptor(dir.File("none.txt")));
    EXPECT_EQ(missing.GetErrorText(), "Unable to open file: " + dir.File("none.txt"));

    WriteFile(dir.File("bad.txt"), "\xEF\xBB\xBFGood 1;\nBad \xC0\x80;");
    TestDesc invalid;
    // The command before the bad bytes is still handled; loading then stops with the error.
    EXPECT_FALSE(invalid.LoadDescriptor(dir.File("bad.txt")));
    EXPECT_EQ(invalid.GetErrorText(), "Invalid Character");
    EXPECT_EQ(invalid.mCommands, (std::vector<std::string>{"Good 1"}));

    WriteFile(dir.File("stop.txt"), "A;\nFail now;\nNever;");
    TestDesc stop;
    EXPECT_FALSE(stop.LoadDescriptor(dir.File("stop.txt")));
    EXPECT_EQ(stop.GetErrorText(), "told to fail");
    EXPECT_EQ(stop.mCommands.size(), 2u);
    EXPECT_EQ(stop.mLines.back(), 2);
}

TEST(DescParser, ParsesCommandShapes)
{
    struct Case {
        const char* text;
        const char* parsed; // DataElementToString of the whole command
        const char* error;
    };
    // Commas between elements are dropped and lists are printed with ", ". A leading "=b" keeps
    // only b, "A \x" joins into "A\x", and a trailing backslash disappears. Each bad shape gives
    // its own error text.
    const Case cases[] = {
        {"A B, C", "A B C", ""},
        {"Cmd A=(1 2)", "Cmd A=(1, 2)", ""},
        {"Cmd a=b=c", "Cmd a=b=c", ""},
        {"Cmd 'x y'", "Cmd 'x y'", ""},
        {"=b", "b", ""},
        {"Cmd x = 1", "Cmd x=1", ""},
        {"A \\x", "A\\x", ""},
        {"Cmd a (b)", "Cmd a (b)", ""},
        {"Cmd ((1) (2 3))", "Cmd ((1), (2, 3))", ""},
        {"Cmd a(", "", "Unexpected List Start"},
        {"Cmd (1 2", "", "Unterminated List"},
        {"Cmd 1)", "", "Unexpected List End"},
        {"Cmd 'open", "", "Unterminated Single Quotes"},
        {"Cmd \"open", "", "Unterminated Double Quotes"},
        {"(1 2) x", "", "Missing Command"},
        {"Cmd trailing\\", "Cmd trailing", ""},
    };
    for (const Case& c : cases) {
        TestDesc desc;
        bool ok = desc.Parse(c.text);
        // A case passes exactly when its expected error is empty.
        EXPECT_EQ(ok, *c.error == '\0') << c.text;
        EXPECT_EQ(desc.GetErrorText(), c.error) << c.text;
        if (ok) {
            ASSERT_EQ(desc.mCommands.size(), 1u) << c.text;
            EXPECT_EQ(desc.mCommands[0], c.parsed) << c.text;
        }
    }
}

TEST(DescParser, ResolvesDefinitions)
{
    TestDesc desc;
    ASSERT_TRUE(desc.Parse("Define Foo (1, 2)"));
    ASSERT_TRUE(desc.Parse("Define Word 'hello there'"));
    ASSERT_TRUE(desc.Parse("Define Nums (1 '2x' 3)"));

    ListDataElement values;
    // Foo is replaced by its definition, quotes come off 'bar', and -3 stays as given.
    ASSERT_TRUE(desc.GetValues(static_cast<const ListDataElement*>(desc.Param("C (Foo 'bar' -3)")), &values));
    EXPECT_EQ(DescParser::DataElementToString(&values, true), "((1, 2), bar, -3)");
    ASSERT_TRUE(desc.GetValues(static_cast<const ListDataElement*>(desc.Param("C (foo)")), &values));
    EXPECT_EQ(DescParser::DataElementToString(&values, true), "((1, 2))"); // earlier contents freed

    TestDesc undefined;
    EXPECT_FALSE(undefined.GetValues(static_cast<const ListDataElement*>(undefined.Param("C (Foo 1)")), &values));
    // A name with no definition fails GetValues.
    EXPECT_EQ(undefined.GetErrorText(), "Unable to Dereference \"Foo\"");

    std::string text;
    EXPECT_TRUE(desc.DataToString(desc.Param("C word"), &text));
    EXPECT_EQ(text, "hello there");
    // A doubled single quote inside single quotes reads as one apostrophe.
    EXPECT_TRUE(desc.DataToString(desc.Param("C 'it''s'"), &text));
    EXPECT_EQ(text, "it's");
    EXPECT_TRUE(desc.DataToString(desc.Param("C \"a\\\"b\""), &text));
    EXPECT_EQ(text, "a\"b");
    EXPECT_FALSE(desc.DataToString(desc.Param("C Foo"), &text));
    EXPECT_FALSE(desc.DataToString(desc.Param("C k=v"), &text));
    EXPECT_FALSE(desc.DataToString(desc.Param("C (1)"), &text));
    // A failed conversion leaves the output empty.
    EXPECT_EQ(text, "");

    int number = 7;
    EXPECT_TRUE(desc.DataToInt(desc.Param("C 0x20"), &number));
    EXPECT_EQ(number, 32);
    EXPECT_FALSE(desc.DataToInt(desc.Param("C word"), &number));
    // A failed conversion sets the output to 0, not back to the 7 it held.
    EXPECT_EQ(number, 0);

    std::vector<int> ints;
    EXPECT_FALSE(desc.DataToIntVector(desc.Param("C (1 '2x' 3)"), &ints));
    // '2x' stops the conversion after 1, keeping the values read before it. The bare x in the next
    // call instead ends with an empty vector.
    EXPECT_EQ(ints, (std::vector<int>{1}));
    EXPECT_FALSE(desc.DataToIntVector(desc.Param("C (1 x 3)"), &ints));
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(desc.DataToIntVector(desc.Param("C Foo"), &ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));
    // Nums resolves, but it holds '2x', so the conversion fails.
    EXPECT_FALSE(desc.DataToIntVector(desc.Param("C Nums"), &ints));

    std::vector<double> doubles;
    EXPECT_TRUE(desc.DataToDoubleVector(desc.Param("C (0.5, -2)"), &doubles));
    EXPECT_EQ(doubles, (std::vector<double>{0.5, -2}));

    std::vector<std::string> strings;
    EXPECT_FALSE(desc.DataToStringVector(desc.Param("C ((1) 2)"), &strings));
    EXPECT_TRUE(strings.empty());
    EXPECT_FALSE(desc.DataToStringVector(desc.Param("C Word"), &strings)); // not a list

    ListDataElement list;
    EXPECT_TRUE(desc.DataToList(desc.Param("C Foo"), &list));
    // A name that resolves to a list gives that list's elements. A list that contains a name keeps
    // the resolved list nested.
    EXPECT_EQ(DescParser::DataElementToString(&list, false), "1 2");
    EXPECT_TRUE(desc.DataToList(desc.Param("C (Foo 4)"), &list));
    EXPECT_EQ(DescParser::DataElementToString(&list, true), "((1, 2), 4)");
    EXPECT_FALSE(desc.DataToList(desc.Param("C Word"), &list));

    EXPECT_TRUE(DescParser::IsImmediate("+1"));
    EXPECT_TRUE(DescParser::IsImmediate("'q'"));
    EXPECT_FALSE(DescParser::IsImmediate("name"));
    EXPECT_FALSE(DescParser::IsImmediate(""));
}

TEST(DescParser, DeepInputNeverRecursesWithoutBound)
{
    TestDesc nested;
    // 200000 open brackets must end in the depth error rather than in unbounded recursion. Right
    // below, 99 levels still parse.
    EXPECT_FALSE(nested.Parse("Cmd " + std::string(200000, '(')));
    EXPECT_EQ(nested.GetErrorText(), "Too Many Nested Lists");

    TestDesc deepEnough;
    std::string ninetyNine = "Cmd " + std::string(99, '(') + "x" + std::string(99, ')');
    EXPECT_TRUE(deepEnough.Parse(ninetyNine)) << deepEnough.GetErrorText();

    // A long a=b=c chain is built, copied, printed and freed link by link.
    std::string chain = "Define Long x";
    for (int i = 0; i < 200000; ++i)
        chain += "=y";
    TestDesc chains;
    ASSERT_TRUE(chains.Parse(chain));
    DataElement* copy = chains.Dereference("long")->Duplicate();
    // The printed chain is "x" followed by "=y" per link: 1 + 200000 × 2 = 400001 characters.
    EXPECT_EQ(DescParser::DataElementToString(copy, true).size(), 1 + 200000 * 2u);
    delete copy;

    SingleDataElement original("a");
    original.SetValue(new SingleDataElement("b"));
    // Copying a SingleDataElement duplicates its value rather than sharing the pointer.
    SingleDataElement copied(original);
    EXPECT_NE(copied.mValue, original.mValue); // never shared, so never freed twice
    ListDataElement list;
    list.mElements.push_back(new SingleDataElement("z"));
    ListDataElement& alias = list;
    // Self-assignment through a reference must leave the list's one element in place.
    list = alias;
    EXPECT_EQ(DescParser::DataElementToString(&list, true), "(z)");
}

TEST(DescParser, EndsOnAnUnreadableFile)
{
    TempDir dir;
    TestDesc desc;
    // The return value is not checked; the test only requires that nothing reaches HandleCommand.
    desc.LoadDescriptor(dir.Path()); // a folder: every read fails
    EXPECT_TRUE(desc.mCommands.empty());
}
