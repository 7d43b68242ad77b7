// Feeds arbitrary bytes to the XML reader, once as a file (so the byte-order
// mark picks the decoder) and once as UTF-8 text through the properties reader.
#include "core/Buffer.h"
#include "framework/app/PropertiesParser.h"
#include "framework/markup/XMLParser.h"

#include "support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class NoTables : public Quib::PropertyTables {
public:
    void SetString(const std::string&, const std::wstring&) override {}
    void SetBoolean(const std::string&, bool) override {}
    void SetInteger(const std::string&, int) override {}
    void SetDouble(const std::string&, double) override {}
    bool HasStringVector(const std::string&) const override { return false; }
    void SetStringVector(const std::string&, const std::vector<std::string>&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::TempDir dir;
    const std::string path = dir.Path() + "/fuzz.xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Quib::XMLParser parser;
    if (parser.OpenFile(path)) {
        Quib::XMLElement element;
        while (parser.NextElement(&element)) {
        }
    }

    Quib::Buffer buffer;
    buffer.SetData(data, size);
    NoTables tables;
    Quib::PropertiesParser properties(&tables);
    properties.ParsePropertiesBuffer(buffer);
    return 0;
}
