/*
 * Reads little-endian values from either a file or a memory block. Whichever was opened last is
 * the source, and every open starts with Close. All reads go through ReadBytes or
 * ReadBytesFromMem. These throw DataReaderException when not enough data is left, and they reset
 * the bit cursor that ReadBit uses to unpack one byte at a time.
 */
#include "orv/DataReader.h"

#include "core/Common.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Quib {

namespace {
template <class T>
T FromLittleEndian(const uint8_t* bytes)
{
    // Byte i is shifted into bits 8i and up. For example, the bytes 01 02 become 0x0201.
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = T(value | T(bytes[i]) << (8 * i));
    return value;
}
} // namespace

DataReader::~DataReader()
{
    Close();
}

bool DataReader::OpenFile(const std::string& path)
{
    Close();
    mFile = fopen_mac(path, "rb");
    return mFile != nullptr;
}

void DataReader::OpenMemory(const void* data, uint32_t length, bool own)
{
    Close();
    mBlock = static_cast<const uint8_t*>(data);
    mCursor = mBlock;
    mDataLen = length;
    mOwnsBlock = own;
}

void DataReader::Close()
{
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    // A block opened with own set is freed with delete[], so it must have been allocated with
    // new[].
    if (mOwnsBlock)
        delete[] mBlock;
    mBlock = nullptr;
    mCursor = nullptr;
    mDataLen = 0;
    mConsumed = 0;
    mOwnsBlock = false;
    mBitIndex = 0;
}

const uint8_t* DataReader::TakeFromMem(uint32_t n)
{
    // Compared with what is left rather than by adding n to the consumed
    // count: n comes from the stream and the sum could wrap.
    if (n > BytesLeft()) {
        // Past the end for good, so that nothing further can be read.
        const uint32_t kMax = std::numeric_limits<uint32_t>::max();
        mConsumed = n > kMax - mConsumed ? kMax : mConsumed + n;
        throw DataReaderException();
    }
    const uint8_t* start = mCursor;
    mConsumed += n;
    mCursor += n;
    return start;
}

void DataReader::ReadBytes(void* destination, uint32_t n)
{
    // A byte-level read drops any part-read bit byte, so the next ReadBit starts on a fresh byte.
    mBitIndex = 0;
    if (mBlock) {
        const uint8_t* source = TakeFromMem(n);
        if (n > 0)
            std::memcpy(destination, source, n);
    } else if (mFile) {
        // Any short read from a file throws.
        if (std::fread(destination, 1, n, mFile) != n)
            throw DataReaderException();
    } else {
        throw DataReaderException();
    }
}

uint32_t DataReader::ReadLong()
{
    uint8_t bytes[4];
    ReadBytes(bytes, 4);
    return FromLittleEndian<uint32_t>(bytes);
}

uint16_t DataReader::ReadShort()
{
    uint8_t bytes[2];
    ReadBytes(bytes, 2);
    return FromLittleEndian<uint16_t>(bytes);
}

uint8_t DataReader::ReadByte()
{
    uint8_t byte;
    ReadBytes(&byte, 1);
    return byte;
}

bool DataReader::ReadBool()
{
    return ReadByte() != 0;
}

float DataReader::ReadFloat()
{
    return std::bit_cast<float>(ReadLong());
}

double DataReader::ReadDouble()
{
    uint8_t bytes[8];
    ReadBytes(bytes, 8);
    return std::bit_cast<double>(FromLittleEndian<uint64_t>(bytes));
}

void DataReader::ReadString(std::string& text)
{
    // The length is a 16-bit prefix, so a string holds at most 65535 bytes.
    const uint16_t length = ReadShort();
    text.resize(length);
    ReadBytes(text.data(), length);
}

bool DataReader::ReadBit()
{
    if (mBitIndex == 0)
        mBitByte = ReadByte();
    // Bits come lowest first. For example, 0x05 yields 1, 0, 1 and then five 0s.
    const bool bit = (mBitByte >> mBitIndex) & 1;
    mBitIndex = (mBitIndex + 1) % 8;
    return bit;
}

bool DataReader::CanReadBytes(uint32_t n) const
{
    // For a file source, only a read of zero bytes can be vouched for.
    if (!mBlock)
        return n == 0;
    // Checking mConsumed first covers the case where a failed read has already moved it past the
    // end.
    return mConsumed <= mDataLen && n <= mDataLen - mConsumed;
}

const uint8_t* DataReader::ReadBytesFromMem(uint32_t n)
{
    mBitIndex = 0;
    if (!mBlock)
        throw DataReaderException();
    // Returns a pointer into the block instead of copying. It stays valid until Close or the next
    // open.
    return TakeFromMem(n);
}

} // namespace Quib
