// Feeds arbitrary bytes to the descriptor reader as a script whose commands
// define names and convert every parameter in every way.
#include "core/Common.h"
#include "framework/markup/DescParser.h"

#include "support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Overrides HandleCommand, which LoadDescriptor's parsing hands each command's parameter list;
// Define commands are kept as owned copies in mDefines.
class FuzzDesc : public Quib::DescParser {
public:
    // mDefines owns its values: each was made by Duplicate and is deleted here.
    ~FuzzDesc() override
    {
        for (auto& [name, element] : mDefines)
            delete element;
    }

    bool HandleCommand(const Quib::ListDataElement& params) override
    {
        // Element 0 is taken as the command's name token.
        const auto* command = static_cast<const Quib::SingleDataElement*>(params.mElements[0]);
        // A Define needs a name and a value, and the name must be a single token; the name is
        // upper-cased before storing.
        if (Quib::strcasecmp(command->mToken.c_str(), "Define") == 0 && params.mElements.size() >= 3 &&
            !params.mElements[1]->mIsList) {
            std::string name = Quib::StringToUpper(static_cast<const Quib::SingleDataElement*>(params.mElements[1])->mToken);
            // Deletes any earlier value under the same name before replacing it. For a new name
            // the map entry is default-constructed to null, and deleting null does nothing.
            delete mDefines[name];
            mDefines[name] = params.mElements[2]->Duplicate();
        }
        // Starts at 1 so the command name itself is skipped; a Define's name and value are
        // converted like any other parameter.
        for (size_t i = 1; i < params.mElements.size(); ++i)
            Convert(params.mElements[i]);
        DataElementToString(&params, false);
        return true;
    }

private:
    // Runs every conversion on one element and discards the results. The Duplicate and delete pair
    // checks that a copy can be made and freed.
    void Convert(const Quib::DataElement* element)
    {
        std::string text;
        DataToString(element, &text);
        int number;
        DataToInt(element, &number);
        Quib::ListDataElement list;
        DataToList(element, &list);
        std::vector<std::string> strings;
        DataToStringVector(element, &strings);
        std::vector<int> ints;
        DataToIntVector(element, &ints);
        std::vector<double> doubles;
        DataToDoubleVector(element, &doubles);
        Quib::DataElement* copy = element->Duplicate();
        delete copy;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::TempDir dir;
    const std::string path = dir.Path() + "/fuzz.txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // desc is destroyed on return, which frees every stored define.
    FuzzDesc desc;
    desc.LoadDescriptor(path);
    return 0;
}
