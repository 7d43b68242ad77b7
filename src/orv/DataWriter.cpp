/*
 * Implements DataWriter's two modes: a non-null mData selects the memory buffer, which grows by
 * doubling, and otherwise an open AtomicFileWriter receives the bytes. Every typed write becomes
 * little-endian bytes passed to WriteBytes. Bits are packed lowest first into bytes; in memory
 * they are appended at once, while in file mode they are held in mBitByte until the byte is full.
 * Errors only set mFailed, which Close turns into an abandoned file and a false result.
 */
#include "orv/DataWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace Quib {

namespace {
constexpr uint32_t kMinCapacity = 32;
constexpr uint32_t kMaxStringLength = 0xFFFF;

// Example: 0x12345678 becomes the bytes 78 56 34 12.
template <class T>
void ToLittleEndian(T value, uint8_t* bytes)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}
} // namespace

DataWriter::~DataWriter()
{
    Close();
}

void DataWriter::OpenMemory(uint32_t size)
{
    Close();
    mFailed = false;
    mCapacity = std::max(size, kMinCapacity);
    mData = new uint8_t[mCapacity];
}

bool DataWriter::OpenFile(const std::string& path)
{
    // Close also frees any memory buffer, so mData is null and writes go to the file.
    Close();
    mFailed = false;
    return mFile.Open(path);
}

bool DataWriter::Close()
{
    bool ok = !mFailed;
    if (IsFileOpen()) {
        // Pending bits are flushed first so that a failure writing them still stops the commit.
        FlushBitByte();
        if (mFailed) {
            mFile.Abandon();
            ok = false;
        } else {
            ok = mFile.Commit();
        }
    }
    delete[] mData;
    mData = nullptr;
    mDataLen = 0;
    mCapacity = 0;
    mBitByte = 0;
    mBitIndex = 0;
    return ok;
}

void DataWriter::EnsureCapacity(uint32_t needed)
{
    if (mCapacity >= needed)
        return;
    // Capacity is counted in 64 bits so doubling cannot wrap; for example, capacity 32 needing 100
    // grows to 64, then 128.
    uint64_t capacity = std::max(mCapacity, kMinCapacity);
    while (capacity < needed)
        capacity *= 2;
    // Doubling past 4 GiB would not fit the 32-bit sizes; take exactly what is needed.
    const uint32_t newCapacity = capacity > std::numeric_limits<uint32_t>::max() ? needed : uint32_t(capacity);
    auto* data = new uint8_t[newCapacity];
    if (mDataLen > 0)
        std::memcpy(data, mData, mDataLen);
    delete[] mData;
    mData = data;
    mCapacity = newCapacity;
}

void DataWriter::SetLong(uint32_t value, uint32_t offset)
{
    // Summing in 64 bits keeps an offset near the 32-bit maximum from wrapping past the check.
    if (mData && uint64_t(offset) + 4 <= mCapacity)
        ToLittleEndian(value, mData + offset);
}

void DataWriter::WriteToFile(const void* source, uint32_t n)
{
    if (!mFile.Write(source, n))
        mFailed = true;
}

void DataWriter::FlushBitByte()
{
    if (mBitIndex != 0) {
        mBitIndex = 0;
        WriteToFile(&mBitByte, 1);
        mBitByte = 0;
    }
}

void DataWriter::WriteBytes(const void* source, uint32_t n)
{
    if (mData) {
        // A length that would overflow mDataLen marks the writer failed and writes nothing.
        if (n > std::numeric_limits<uint32_t>::max() - mDataLen) {
            mFailed = true;
            return;
        }
        EnsureCapacity(mDataLen + n);
        if (n > 0)
            std::memcpy(mData + mDataLen, source, n);
        mDataLen += n;
        mBitIndex = 0;
    } else if (IsFileOpen()) {
        // The partial bit byte goes out before these bytes, keeping the same order as memory mode,
        // where it was appended when its first bit was written.
        FlushBitByte();
        WriteToFile(source, n);
    }
}

void DataWriter::WriteBit(bool bit)
{
    if (mData) {
        // Bits 1, 0, 1 written from a fresh byte append one byte equal to 5.
        if (mBitIndex == 0)
            WriteByte(0);
        if (bit)
            mData[mDataLen - 1] |= uint8_t(1u << mBitIndex);
        mBitIndex = (mBitIndex + 1) % 8;
    } else if (IsFileOpen()) {
        if (bit)
            mBitByte |= uint8_t(1u << mBitIndex);
        if (++mBitIndex == 8)
            FlushBitByte();
    }
}

void DataWriter::EndBit()
{
    if (IsFileOpen())
        FlushBitByte();
    mBitIndex = 0;
}

void DataWriter::WriteLong(uint32_t value)
{
    uint8_t bytes[4];
    ToLittleEndian(value, bytes);
    WriteBytes(bytes, 4);
}

void DataWriter::WriteShort(uint16_t value)
{
    uint8_t bytes[2];
    ToLittleEndian(value, bytes);
    WriteBytes(bytes, 2);
}

void DataWriter::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

void DataWriter::WriteBool(bool value)
{
    WriteByte(value ? 1 : 0);
}

void DataWriter::WriteDouble(double value)
{
    uint8_t bytes[8];
    ToLittleEndian(std::bit_cast<uint64_t>(value), bytes);
    WriteBytes(bytes, 8);
}

void DataWriter::WriteFloat(float value)
{
    WriteLong(std::bit_cast<uint32_t>(value));
}

void DataWriter::WriteString(const std::string& text)
{
    // The length field has 16 bits. A longer string is written as an empty
    // one, which keeps the stream readable, and the writer is marked failed
    // so the file is not committed; callers that save do not expect a throw.
    if (text.size() > kMaxStringLength) {
        mFailed = true;
        WriteShort(0);
        return;
    }
    WriteShort(uint16_t(text.size()));
    WriteBytes(text.data(), uint32_t(text.size()));
}

} // namespace Quib
