#pragma once
// A character source: a file read through the pack-aware accessors with its
// encoding taken from the byte-order mark, or a wide string; characters can be
// pushed back. Base of the XML reader and of the descriptor parser.
#include <cstdint>
#include <string>
#include <vector>

struct PFILE;

namespace Quib {

class EncodingParser {
public:
    enum EncodingType {
        ENCODING_ASCII = 0,
        ENCODING_UTF8 = 1,
        ENCODING_UTF16 = 2,
        ENCODING_UTF16_LE = 3,
        ENCODING_UTF16_BE = 4,
    };
    enum GetCharReturnType {
        GETCHAR_OK = 0,
        GETCHAR_INVALID = 1,
        GETCHAR_END = 2,
        GETCHAR_FAILURE = 3,
    };

    EncodingParser();
    virtual ~EncodingParser();
    EncodingParser(const EncodingParser&) = delete;
    EncodingParser& operator=(const EncodingParser&) = delete;

    // Forces a decoder for the next OpenFile; values outside the enumeration change nothing.
    virtual void SetEncodingType(EncodingType type);
    virtual bool OpenFile(const std::string& name);
    virtual bool CloseFile();
    virtual bool EndOfFile();
    // Reads the text before anything else (and before an open file's rest).
    virtual void SetStringSource(const std::wstring& text);
    virtual GetCharReturnType GetChar(wchar_t* out);
    virtual bool PutChar(const wchar_t& c);
    virtual bool PutString(const std::wstring& text);

protected:
    using ReadCharFn = bool (EncodingParser::*)(wchar_t* out, bool* invalid);

    bool GetAsciiChar(wchar_t* out, bool* invalid);
    bool GetUTF8Char(wchar_t* out, bool* invalid);
    bool GetUTF16Char(wchar_t* out, bool* invalid);
    bool GetUTF16LEChar(wchar_t* out, bool* invalid);
    bool GetUTF16BEChar(wchar_t* out, bool* invalid);

    PFILE* mFile = nullptr;
    std::vector<wchar_t> mPushBack; // the last element is read first
    ReadCharFn mReadChar;
    bool mForcedEncoding = false;
    bool mAtFirstChar = false;
    bool mSwapBytes = false;

private:
    bool ReadByte(uint8_t* byte);
    bool ReadUnit(uint16_t* unit);
    bool CombineSurrogates(uint32_t first, uint32_t second, wchar_t* out, bool* invalid);
    void DetectEncoding();
};

} // namespace Quib
