// Feeds arbitrary bytes to the configuration reader as a .cfg file and reads
// every value in every way the value parser offers, in both error modes.
#include "orv/ConfigParser.h"
#include "orv/ParserException.h"

#include "support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes the input as the whole file at path and aborts if the file cannot be opened, so no input
// is ever skipped without notice.
void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Calls every reader of the value parser, plus the two list helpers, on the same key one after
// another; every result is discarded, since only crashes and sanitizer reports count.
void ReadValue(Quib::ConfigParser& parser)
{
    parser.GetValParser().ReadInt();
    parser.GetValParser().ReadInt(3);
    parser.GetValParser().ReadFloat(1.0f);
    float number;
    bool isFloat;
    parser.GetValParser().ReadIntOrFloat(&number, &isFloat, true);
    std::string text;
    parser.GetValParser().ReadString(&text, false, true);
    parser.GetValParser().ReadString(&text, true, false);
    parser.GetValParser().ReadBool();
    parser.GetValParser().ReadHTMLString(&text);
    std::vector<int> ints;
    Quib::StringParser_ReadIntList(parser.GetValParser(), ints, true);
    std::vector<std::string> words;
    Quib::StringParser_ReadStringList(parser.GetValParser(), words, true);
    parser.GetValParser().EnsureNextChar('(');
}

// throwErrors chooses the parser's error mode: in throwing mode a ParserException ends the walk
// early and is swallowed here.
void Walk(const std::string& path, bool throwErrors)
{
    Quib::ConfigParser parser(throwErrors);
    try {
        parser.Open(path);
        while (parser.ReadNext()) {
            // Keys get their values read and group starts are checked against the current depth;
            // other item kinds are read past.
            if (parser.mItemKind == Quib::ConfigParser::ITEM_KEY)
                ReadValue(parser);
            else if (parser.mItemKind == Quib::ConfigParser::ITEM_GROUP_START)
                parser.GroupTypeIs("Group", parser.GetGroupDepth());
        }
    } catch (const Quib::ParserException&) {
    }
    // Placed after the try block, so the error state is queried whether reading ended normally or
    // by exception.
    parser.GetError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once per process; every input overwrites the same fuzz.cfg in it.
    static TestSupport::TempDir dir;
    const std::string path = dir.Path() + "/fuzz.cfg";
    WriteBytes(path, data, size);
    // The same file is walked in both error modes: non-throwing first, then throwing.
    Walk(path, false);
    Walk(path, true);
    return 0;
}
