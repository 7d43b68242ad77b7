#pragma once
// Reads the binary stream written by DataWriter back from a memory block or a
// disk file. Every failure throws DataReaderException; a reader that has
// thrown is not used further.
#include "orv/DataReaderException.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Quib {

class DataReader {
public:
    DataReader() = default;
    virtual ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // Opens a file on disk (never a pack file); false when it cannot be opened.
    bool OpenFile(const std::string& path);
    // Reads from the block; with own set, Close frees it with delete[] (it
    // must come from new uint8_t[]).
    void OpenMemory(const void* data, uint32_t length, bool own);
    void Close();

    void ReadBytes(void* destination, uint32_t n);
    uint32_t ReadLong();
    uint16_t ReadShort();
    uint8_t ReadByte();
    bool ReadBool();
    float ReadFloat();
    double ReadDouble();
    void ReadString(std::string& text);
    bool ReadBit();
    void EndBit() { mBitIndex = 0; }

    // Whether n more bytes are left in the block; in file mode true only for n = 0.
    bool CanReadBytes(uint32_t n) const;
    // The next n bytes of the block in place (not copied), which are skipped.
    const uint8_t* ReadBytesFromMem(uint32_t n);

private:
    uint32_t BytesLeft() const { return mConsumed < mDataLen ? mDataLen - mConsumed : 0; }
    // Checks that n bytes are left in the block and takes them; throws otherwise.
    const uint8_t* TakeFromMem(uint32_t n);

    FILE* mFile = nullptr;
    const uint8_t* mBlock = nullptr;
    const uint8_t* mCursor = nullptr;
    uint32_t mDataLen = 0;
    uint32_t mConsumed = 0;
    bool mOwnsBlock = false;
    uint8_t mBitByte = 0;
    int mBitIndex = 0;
};

} // namespace Quib
