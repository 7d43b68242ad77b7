/*
 * Implements the byte buffer's storage, its byte-wise reading and writing, and a standalone UTF-8
 * decoder. Reads move mReadBitPos by 8 per byte and yield 0 past the data. Writes append to the
 * vector and raise the data size to the write position. ReadLong and ReadLine are built on
 * ReadByte, so they share its end-of-data behaviour. UTF8ToWideString walks the stored bytes with
 * GetUTF8Char and ignores the read position.
 */
#include "core/Buffer.h"

namespace Quib {

void Buffer::Clear()
{
    mData.clear();
    mDataBitSize = 0;
    mReadBitPos = 0;
    mWriteBitPos = 0;
}

void Buffer::SetData(const void* data, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    mData.assign(bytes, bytes + count);
    mDataBitSize = int64_t(count) * 8;
}

const uint8_t* Buffer::GetDataPtr() const
{
    return mData.empty() ? nullptr : mData.data();
}

size_t Buffer::GetDataLen() const
{
    // Rounds the bit size up to whole bytes; a size of 17 bits would give 3 bytes.
    return size_t((mDataBitSize + 7) / 8);
}

uint8_t Buffer::ReadByte() const
{
    const size_t index = size_t(mReadBitPos / 8);
    // At the end the position is not advanced, so repeated reads keep returning 0 rather than
    // running further past the data.
    if (index >= mData.size())
        return 0;
    mReadBitPos += 8;
    return mData[index];
}

uint32_t Buffer::ReadLong() const
{
    uint32_t value = 0;
    // Byte i lands at bit 8*i, so the bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(ReadByte()) << (8 * i);
    return value;
}

std::string Buffer::ReadLine() const
{
    std::string line;
    for (;;) {
        const uint8_t c = ReadByte();
        // Because ReadByte returns 0 at the end of the data, the loop also stops there, and a last
        // line with no terminator comes back as it is.
        if (c == 0 || c == '\n')
            return line;
        if (c != '\r')
            line += char(c);
    }
}

void Buffer::WriteByte(uint8_t byte)
{
    mData.push_back(byte);
    mWriteBitPos += 8;
    if (mWriteBitPos > mDataBitSize)
        mDataBitSize = mWriteBitPos;
}

void Buffer::WriteLine(const std::string& text)
{
    for (char c : text)
        WriteByte(uint8_t(c));
    WriteByte('\r');
    WriteByte('\n');
}

namespace {
// True when the payload bits of the lead byte, and for three or more bytes the top payload bits of
// the second byte, are all zero, so the value would fit a shorter sequence; lead 0xC1 with count 1
// gives 0xC1 & 0x3E == 0.
bool IsOverlong(int continuationCount, uint8_t lead, uint8_t second)
{
    switch (continuationCount) {
    case 1:
        return (lead & 0x3E) == 0;
    case 2:
        return (lead & 0x1F) == 0 && (second & 0x20) == 0;
    case 3:
        return (lead & 0x0F) == 0 && (second & 0x30) == 0;
    case 4:
        return (lead & 0x07) == 0 && (second & 0x38) == 0;
    default:
        return false;
    }
}
} // namespace

int GetUTF8Char(const char** cursor, size_t bytesLeft, wchar_t* ch)
{
    if (bytesLeft == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*cursor);
    const uint8_t lead = bytes[0];
    if (lead < 0x80) {
        *ch = wchar_t(lead);
        *cursor += 1;
        return 1;
    }
    // A byte from 0x80 to 0xBF is a continuation byte and cannot start a character.
    if (lead < 0xC0)
        return 0;

    // The lead byte's run of high 1 bits gives the number of continuation bytes.
    static const uint8_t kMasks[] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    int count = -1;
    for (int i = 0; i < 5; ++i) {
        const uint8_t m = kMasks[i];
        // (m << 1) & m is m with its lowest set bit cleared, so lead 0xE2 fails 0xE0 (0xE0 !=
        // 0xC0) and matches 0xF0 (0xE0 == 0xE0), giving count 2; 0xFE and 0xFF match nothing and
        // keep -1.
        if ((lead & m) == ((m << 1) & m)) {
            count = i;
            break;
        }
    }
    // A sequence needs count + 1 bytes, so count >= bytesLeft means it is cut off.
    if (count < 1 || size_t(count) >= bytesLeft)
        return 0;

    uint32_t value = lead & uint8_t(~kMasks[count]);
    for (int i = 1; i <= count; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC the value goes 0x02, then 0x82, then 0x20AC.
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (IsOverlong(count, lead, bytes[1]))
        return 0;
    if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
        return 0;

    *ch = wchar_t(value);
    *cursor += count + 1;
    return count + 1;
}

std::wstring Buffer::UTF8ToWideString() const
{
    std::wstring result;
    result.reserve(mData.size());
    const char* cursor = reinterpret_cast<const char*>(mData.data());
    const char* end = cursor + mData.size();
    bool first = true;
    wchar_t ch = 0;
    // A failed decode returns 0 and ends the loop, and only the first character is checked against
    // the byte-order mark.
    while (cursor < end && GetUTF8Char(&cursor, size_t(end - cursor), &ch) > 0) {
        if (!(first && ch == 0xFEFF))
            result += ch;
        first = false;
    }
    return result;
}

} // namespace Quib
