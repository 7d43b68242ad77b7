#pragma once
// Reader of descriptor scripts: commands made of a name and parameters
// (words, numbers, quoted strings, name=value pairs, nested lists), each handed
// parsed to HandleCommand. Names defined by earlier commands stand for values.
#include "framework/markup/DataElement.h"
#include "framework/markup/EncodingParser.h"

#include <map>
#include <string>
#include <vector>

namespace Quib {

class DescParser : public EncodingParser {
public:
    enum {
        COMMAND_ENDS_AT_SEMICOLON = 1,
        COMMAND_ENDS_AT_UNINDENTED_LINE = 2,
    };
    // Lists nest at most this deep; deeper input is an error, not a deep recursion.
    static constexpr int kMaxListDepth = 100;

    DescParser();
    ~DescParser() override = default;

    // Keeps the first error; always false.
    virtual bool Error(const std::string& text);
    // The definition of the name (case ignored), not a copy; null when none.
    virtual DataElement* Dereference(const std::string& name);
    // Receives the unresolved top-level list of one command; false stops loading.
    virtual bool HandleCommand(const ListDataElement& params) = 0;
    virtual bool LoadDescriptor(const std::string& fileName);

    bool ParseDescriptorLine(const std::wstring& text);
    bool ParseToList(const std::wstring& text, ListDataElement* list, bool expectListEnd, size_t* position);

    static bool IsImmediate(const std::string& token);
    static std::string Unquote(const std::string& token);
    bool GetValues(const ListDataElement* source, ListDataElement* dest);

    bool DataToString(const DataElement* element, std::string* out);
    bool DataToInt(const DataElement* element, int* out);
    bool DataToList(const DataElement* element, ListDataElement* out);
    bool DataToStringVector(const DataElement* element, std::vector<std::string>* out);
    bool DataToIntVector(const DataElement* element, std::vector<int>* out);
    bool DataToDoubleVector(const DataElement* element, std::vector<double>* out);
    static std::string DataElementToString(const DataElement* element, bool enclose);

    const std::string& GetErrorText() const { return mErrorText; }

protected:
    int mCommandFlags = COMMAND_ENDS_AT_SEMICOLON;
    std::string mErrorText;
    int mCommandLineNum = 0;
    std::wstring mCommandText;
    // Keyed by upper-cased name. The subclass that fills it deletes the elements.
    std::map<std::string, DataElement*> mDefines;

private:
    bool ParseToListAt(const std::wstring& text, ListDataElement* list, bool expectListEnd, size_t* position,
                       int depth);
    bool DereferenceError(const std::string& token);
};

} // namespace Quib
