#pragma once
// A cursor over one value text: integers (decimal or 0x hexadecimal), numbers,
// strings with quotes and escapes, booleans, display texts and lists.
//
// The parser keeps a view of the caller's string: the string must outlive the
// parser and stay unchanged while it is read.
#include <string>

namespace Quib {

class StringParser {
public:
    StringParser() = default;
    explicit StringParser(const std::string& text) { Set(text); }
    StringParser(std::string&&) = delete;

    void Set(const std::string& text);
    void Set(std::string&&) = delete;

    void SkipWhitespace();
    bool CheckNextChar(char c);
    bool EnsureNextChar(char c);

    // Replaces the held error (the last one wins) and throws ParserException
    // when the parser throws and the caller allows it.
    void Error(const std::string& message, bool mayThrow = true);
    const std::string& GetError() const { return mError; }
    bool HasError() const { return !mError.empty(); }
    void ClearError() { mError.clear(); }
    void SetThrow(bool doThrow) { mThrow = doThrow; }

    int ReadIntBase(bool mayThrow);
    // ReadIntBase that also tells whether an integer was there.
    bool ReadIntChecked(int* result, bool mayThrow);
    int ReadInt() { return ReadIntBase(true); }
    // The default when an error is already held or the read fails; never throws.
    int ReadInt(int defaultValue);
    // False when the text holds no number (the error is then held).
    bool ReadIntOrFloat(float* result, bool* isFloat, bool mayThrow);
    float ReadFloat(float defaultValue);
    bool ReadString(std::string* result, bool stopAtSpace = false, bool trim = true);
    std::string ReadString(bool stopAtSpace = false, bool trim = true);
    bool ReadBool();
    bool ReadHTMLString(std::string* result);

    // Callers that read lists item by item loop while mPos is below mLen.
    int mPos = 0;
    int mLen = 0;

private:
    bool AtEnd() const { return mPos >= mLen; }
    char Peek() const { return AtEnd() ? '\0' : mStr[mPos]; }
    bool ReadEscape(std::string* result);

    const char* mStr = "";
    std::string mError;
    bool mThrow = false;
};

// Reads "1, 2,3" into the container; false at the first item that is no integer.
template <class Container>
bool StringParser_ReadIntList(StringParser& parser, Container& list, bool clearFirst = true)
{
    if (clearFirst)
        list.clear();
    parser.SkipWhitespace();
    while (parser.mPos < parser.mLen) {
        int value = 0;
        if (!parser.ReadIntChecked(&value, true))
            return false;
        list.push_back(value);
        if (!parser.CheckNextChar(','))
            break;
    }
    return true;
}

// Reads a comma-separated list of words; errors stay with the parser.
template <class Container>
bool StringParser_ReadStringList(StringParser& parser, Container& list, bool clearFirst = true)
{
    if (clearFirst)
        list.clear();
    parser.SkipWhitespace();
    while (parser.mPos < parser.mLen) {
        list.push_back(parser.ReadString(true, true));
        if (!parser.CheckNextChar(','))
            break;
    }
    return true;
}

} // namespace Quib
