#pragma once
// Growable byte buffer with separate read and write positions. Whole files
// are read into one and taken apart by bytes, lines or 32-bit values; small
// text files are written line by line into one.
//
// Positions are counted in bits (64-bit, so that a buffer of any size in
// memory cannot overflow them), but every operation moves whole bytes, so
// they always stay on byte boundaries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quib {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    void Clear();
    // Replaces the data by a copy; the positions stay where they were.
    void SetData(const void* data, size_t count);
    // The first byte, or null when the buffer is empty.
    const uint8_t* GetDataPtr() const;
    // The length in whole bytes.
    size_t GetDataLen() const;

    // Reading moves the read position even on a const buffer.
    void SeekFront() const { mReadBitPos = 0; }
    bool AtEnd() const { return mReadBitPos >= mDataBitSize; }
    // 0 at the end of the data.
    uint8_t ReadByte() const;
    // Four bytes, first byte lowest; bytes past the end read as 0.
    uint32_t ReadLong() const;
    // Text up to a line feed or a 0 byte (consumed, not returned); carriage returns are dropped.
    std::string ReadLine() const;

    void WriteByte(uint8_t byte);
    // The text followed by "\r\n".
    void WriteLine(const std::string& text);

    // Decodes the whole data from its first byte; stops at the first invalid
    // sequence and skips a leading byte-order mark.
    std::wstring UTF8ToWideString() const;

private:
    std::vector<uint8_t> mData;
    int64_t mDataBitSize = 0;
    mutable int64_t mReadBitPos = 0;
    int64_t mWriteBitPos = 0;
};

// Decodes one UTF-8 character of up to five bytes from *cursor, with
// bytesLeft bytes available. On success stores it in *ch, advances *cursor
// and returns the number of bytes used; returns 0 (cursor unchanged) for an
// invalid, overlong or truncated sequence, a surrogate, U+FFFE or U+FFFF.
int GetUTF8Char(const char** cursor, size_t bytesLeft, wchar_t* ch);

} // namespace Quib
