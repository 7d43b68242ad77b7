// The text readers take their files from the added packs before the disk.
#include "framework/markup/DescParser.h"
#include "framework/markup/XMLParser.h"
#include "orv/ConfigParser.h"
#include "pak/PakInterface.h"
#include "pak/PakWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Quib;

namespace {

// Adds up the size of each command's parameter list, so the test can compare the total number of
// elements the loader handed over.
class CountingDesc : public DescParser {
public:
    bool HandleCommand(const ListDataElement& params) override
    {
        mCount += int(params.mElements.size());
        return true;
    }
    int mCount = 0;
};

} // namespace

TEST(TextFromPacks, ReadsEntriesBeforeTheDisk)
{
    TestSupport::TempDir dir;
    std::vector<PakWriterEntry> entries = {
        {"textpack/top.cfg", "A: 1\nIncludeFile: sub/inner.cfg\n"},
        {"textpack/sub/inner.cfg", "B: 2\n"},
        {"textpack/doc.xml", "\xEF\xBB\xBF<a>\xC3\xA9</a>"},
        {"textpack/script.txt", "Cmd 1 2; Other (3 4)"},
    };
    std::string error;
    ASSERT_TRUE(WritePakFile(dir.File("text.pak"), entries, &error)) << error;
    // The pack must be written and then added before any reader opens a file, because each reader
    // below finds its file by name through gPakInterface.
    ASSERT_TRUE(gPakInterface->AddPakFile(dir.File("text.pak")));

    ConfigParser config;
    // The name differs from the packed "textpack/top.cfg" in case and uses a backslash, yet it
    // must still open. Its IncludeFile line then pulls sub/inner.cfg from the same pack, so the
    // keys arrive as A then B with no error.
    ASSERT_TRUE(config.Open("TextPack\\Top.cfg"));
    std::string keys;
    while (config.ReadNext())
        keys += config.GetKey() + "=" + config.GetValue() + ";";
    EXPECT_EQ(keys, "A=1;B=2;");
    EXPECT_EQ(config.GetError(), "");

    XMLParser xml;
    ASSERT_TRUE(xml.OpenFile("textpack/doc.xml"));
    XMLElement element;
    ASSERT_TRUE(xml.NextElement(&element));
    ASSERT_TRUE(xml.NextElement(&element));
    // The first element is the start of <a> and the second is its text. The mark makes the reader
    // decode C3 A9 as the single character E9.
    EXPECT_EQ(element.mValue, "\xE9");

    CountingDesc desc;
    EXPECT_TRUE(desc.LoadDescriptor("textpack/script.txt")) << desc.GetErrorText();
    EXPECT_EQ(desc.mCount, 5);
}
