#pragma once
// A small forgiving pull reader of XML: start and end tags with attributes,
// text, processing instructions; comments are skipped. No DTD, CDATA or
// namespaces. The first error is kept as a text without position; callers add
// the line and the file name.
#include "framework/markup/EncodingParser.h"
#include "framework/markup/XMLElement.h"

#include <string>

namespace Quib {

class XMLParser : public EncodingParser {
public:
    XMLParser() = default;

    bool OpenFile(const std::string& name) override;
    void SetStringSource(const std::wstring& text) override;
    // The next element; false at the clean end of the input or on an error.
    virtual bool NextElement(XMLElement* element);

    bool HasFailed() const { return mHasFailed; }
    const std::string& GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    const std::string& GetFileName() const { return mFileName; }

    // Both return false when the name was already there (its value is replaced).
    bool AddAttribute(XMLElement* element, const std::string& name, const std::string& value);
    bool AddAttributeEncoded(XMLElement* element, const std::string& name, const std::string& value);

private:
    struct TagState;

    void Init();
    bool Fail(const std::string& text);
    void ResetElement(XMLElement* element);
    void Store(XMLElement* element, TagState& state, wchar_t c);
    void CommitAttribute(XMLElement* element, TagState& state);
    bool FinishStartTag(XMLElement* element, TagState& state);
    bool FinishEndTag(XMLElement* element);

    std::string mFileName;
    std::string mErrorText;
    int mLineNum = 0;
    bool mHasFailed = false;
    bool mKeepComments = false;
    std::string mSection;
};

} // namespace Quib
