/*
 * Reads characters from a pak file, or from a pushed-back stack, in one of several encodings. The
 * member-function pointer mReadChar chooses the decoder: SetEncodingType fixes it before OpenFile,
 * otherwise OpenFile sniffs the byte-order mark. GetChar serves pushed-back characters first, last
 * pushed first out, and then decodes from the file, reporting end of input and invalid sequences
 * separately. mAtFirstChar, set on each open, lets the decoders drop a leading byte-order mark.
 */
#include "framework/markup/EncodingParser.h"

#include "core/Common.h"
#include "pak/PakInterface.h"

#include <cstdint>
#include <cstring>

namespace Quib {

// UTF-8 until a file's encoding is detected or set.
EncodingParser::EncodingParser() : mReadChar(&EncodingParser::GetUTF8Char) {}

EncodingParser::~EncodingParser()
{
    if (mFile)
        p_fclose(mFile);
}

void EncodingParser::SetEncodingType(EncodingType type)
{
    switch (type) {
    case ENCODING_ASCII:
        mReadChar = &EncodingParser::GetAsciiChar;
        break;
    case ENCODING_UTF8:
        mReadChar = &EncodingParser::GetUTF8Char;
        break;
    case ENCODING_UTF16:
        mReadChar = &EncodingParser::GetUTF16Char;
        break;
    case ENCODING_UTF16_LE:
        mReadChar = &EncodingParser::GetUTF16LEChar;
        break;
    case ENCODING_UTF16_BE:
        mReadChar = &EncodingParser::GetUTF16BEChar;
        break;
    // An unknown type leaves the decoder and the forced flag as they were.
    default:
        return;
    }
    // A forced encoding stops OpenFile from detecting one.
    mForcedEncoding = true;
}

bool EncodingParser::OpenFile(const std::string& name)
{
    PFILE* file = p_fopen(name.c_str(), "r");
    if (!file)
        return false;
    mFile = file;
    if (!mForcedEncoding)
        DetectEncoding();
    mAtFirstChar = true;
    return true;
}

void EncodingParser::DetectEncoding()
{
    p_fseek(mFile, 0, SEEK_END);
    long size = p_ftell(mFile);
    p_fseek(mFile, 0, SEEK_SET);

    // Without a mark, each byte is one character.
    mReadChar = &EncodingParser::GetAsciiChar;
    uint8_t mark[3] = {0, 0, 0};
    if (size > 1 && p_fread(mark, 1, 2, mFile) == 2) {
        // Either order of the UTF-16 mark picks GetUTF16Char, which reads the mark again and works
        // out from it whether to swap bytes.
        if ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF))
            mReadChar = &EncodingParser::GetUTF16Char;
    }
    // Back to the first byte by seeking: stdio promises only one pushed-back byte.
    p_fseek(mFile, 0, SEEK_SET);
    // The UTF-8 mark is looked for only when no UTF-16 mark matched.
    if (mReadChar == &EncodingParser::GetAsciiChar && size > 2 && p_fread(mark, 1, 3, mFile) == 3) {
        if (mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
            mReadChar = &EncodingParser::GetUTF8Char;
    }
    // The mark is left in the stream for the decoder, which skips it.
    p_fseek(mFile, 0, SEEK_SET);
}

bool EncodingParser::CloseFile()
{
    if (!mFile)
        return false;
    p_fclose(mFile);
    mFile = nullptr;
    return true;
}

bool EncodingParser::EndOfFile()
{
    // Pushed-back characters are still to be read even after the file has ended.
    if (!mPushBack.empty())
        return false;
    return !mFile || p_feof(mFile);
}

// Stored reversed because GetChar takes from the back, so text is read from its first character.
void EncodingParser::SetStringSource(const std::wstring& text) { mPushBack.assign(text.rbegin(), text.rend()); }

EncodingParser::GetCharReturnType EncodingParser::GetChar(wchar_t* out)
{
    if (!out)
        return GETCHAR_FAILURE;
    if (!mPushBack.empty()) {
        *out = mPushBack.back();
        mPushBack.pop_back();
        return GETCHAR_OK;
    }
    if (!mFile || p_feof(mFile))
        return GETCHAR_END;
    bool invalid = false;
    // A decoder's false without invalid is treated as end of input.
    if ((this->*mReadChar)(out, &invalid))
        return GETCHAR_OK;
    return invalid ? GETCHAR_INVALID : GETCHAR_END;
}

bool EncodingParser::PutChar(const wchar_t& c)
{
    mPushBack.push_back(c);
    return true;
}

bool EncodingParser::PutString(const std::wstring& text)
{
    // Reversed onto the back so the whole string is read next, in order, before anything pushed
    // earlier.
    mPushBack.insert(mPushBack.end(), text.rbegin(), text.rend());
    return true;
}

bool EncodingParser::ReadByte(uint8_t* byte) { return p_fread(byte, 1, 1, mFile) == 1; }

bool EncodingParser::ReadUnit(uint16_t* unit)
{
    uint8_t bytes[2];
    if (p_fread(bytes, 1, 2, mFile) != 2)
        return false;
    std::memcpy(unit, bytes, 2); // host order
    return true;
}

bool EncodingParser::GetAsciiChar(wchar_t* out, bool* invalid)
{
    *invalid = false;
    uint8_t byte;
    if (!ReadByte(&byte))
        return false;
    *out = wchar_t(byte);
    return true;
}

bool EncodingParser::GetUTF8Char(wchar_t* out, bool* invalid)
{
    // A lead byte matching mask i, with its top i+1 bits set and the next one clear, begins a
    // sequence of i continuation bytes.
    static const uint8_t kMasks[5] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (;;) {
        *invalid = true;
        uint8_t lead;
        if (!ReadByte(&lead)) {
            *invalid = false;
            return false;
        }
        uint32_t value = lead;
        if (lead >= 0x80) {
            // A continuation byte cannot begin a character.
            if ((lead & 0xC0) != 0xC0)
                return false;
            int count = 0;
            for (int i = 0; i < 5; ++i) {
                if ((lead & kMasks[i]) == ((kMasks[i] << 1) & kMasks[i])) {
                    count = i;
                    break;
                }
            }
            // Lead bytes from 0xFC up match no mask.
            if (count == 0)
                return false;
            // Example: C3 A9 has count 1, keeps 0x03 from the lead and gives (0x03 << 6) | 0x29 =
            // 0xE9.
            value = lead & uint8_t(~kMasks[count]);
            uint8_t first = 0;
            for (int i = 0; i < count; ++i) {
                uint8_t next;
                if (!ReadByte(&next) || (next & 0xC0) != 0x80)
                    return false;
                if (i == 0)
                    first = next;
                value = (value << 6) | (next & 0x3F);
            }
            // Sequences whose value would fit in fewer bytes are rejected; the longer forms need
            // the first continuation byte to tell.
            bool overlong = (count == 1 && (lead & 0x3E) == 0) ||
                            (count == 2 && (lead & 0x1F) == 0 && (first & 0x20) == 0) ||
                            (count == 3 && (lead & 0x0F) == 0 && (first & 0x30) == 0) ||
                            (count == 4 && (lead & 0x07) == 0 && (first & 0x38) == 0);
            if (overlong)
                return false;
        }
        // Surrogate values and the two noncharacters are rejected.
        if ((value >= 0xD800 && value <= 0xD800 + 0x7FF) || value == 0xFFFE || value == 0xFFFF)
            return false;
        // While mAtFirstChar is set, a U+FEFF is taken as the mark, skipped, and the next
        // character read.
        if (value == 0xFEFF && mAtFirstChar) {
            mAtFirstChar = false;
            continue;
        }
        *out = wchar_t(value);
        *invalid = false;
        return true;
    }
}

// Example: D83D DE00 gives ((0x3D << 10) | 0x200) + 0x10000 = 0x1F600.
bool EncodingParser::CombineSurrogates(uint32_t first, uint32_t second, wchar_t* out, bool* invalid)
{
    // The second unit must be a low surrogate; otherwise the caller's invalid stays true.
    if ((second & 0xFC00) != 0xDC00)
        return false;
    *out = wchar_t((((first & 0x3FF) << 10) | (second & 0x3FF)) + 0x10000);
    *invalid = false;
    return true;
}

bool EncodingParser::GetUTF16Char(wchar_t* out, bool* invalid)
{
    *invalid = false;
    uint16_t unit;
    if (!ReadUnit(&unit))
        return false;
    // The first unit is read in host order: a mark read as FFFE was written in the opposite order,
    // so every later unit is swapped.
    if (mAtFirstChar) {
        mAtFirstChar = false;
        if (unit == 0xFEFF || unit == 0xFFFE) {
            mSwapBytes = unit == 0xFFFE;
            if (!ReadUnit(&unit))
                return false;
        }
    }
    if (mSwapBytes)
        unit = uint16_t((unit >> 8) | (unit << 8));
    // A high surrogate needs a second unit, and a missing one counts as invalid.
    if ((unit & 0xFC00) == 0xD800) {
        *invalid = true;
        uint16_t second;
        if (!ReadUnit(&second))
            return false;
        if (mSwapBytes)
            second = uint16_t((second >> 8) | (second << 8));
        return CombineSurrogates(unit, second, out, invalid);
    }
    *out = wchar_t(unit);
    return true;
}

bool EncodingParser::GetUTF16LEChar(wchar_t* out, bool* invalid)
{
    *invalid = false;
    uint16_t unit;
    if (!ReadUnit(&unit))
        return false;
    // Units are converted from the file's fixed byte order; no mark is skipped here.
    unit = WORD_LITTLEE_TO_NATIVE(unit);
    if ((unit & 0xFC00) == 0xD800) {
        *invalid = true;
        uint16_t second;
        if (!ReadUnit(&second))
            return false;
        return CombineSurrogates(unit, WORD_LITTLEE_TO_NATIVE(second), out, invalid);
    }
    *out = wchar_t(unit);
    return true;
}

bool EncodingParser::GetUTF16BEChar(wchar_t* out, bool* invalid)
{
    *invalid = false;
    uint16_t unit;
    if (!ReadUnit(&unit))
        return false;
    unit = WORD_BIGE_TO_NATIVE(unit);
    if ((unit & 0xFC00) == 0xD800) {
        *invalid = true;
        uint16_t second;
        if (!ReadUnit(&second))
            return false;
        return CombineSurrogates(unit, WORD_BIGE_TO_NATIVE(second), out, invalid);
    }
    *out = wchar_t(unit);
    return true;
}

} // namespace Quib
