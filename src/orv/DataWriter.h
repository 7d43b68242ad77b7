#pragma once
// Appends typed values in the little-endian binary stream format to a
// growable memory buffer or to a disk file.
//
// Files are written through AtomicFileWriter: the target is replaced only when
// Close succeeds, so a failed save leaves the previous file intact. Writing
// never throws; a value that cannot be represented (a string of more than
// 65535 bytes) or a failed disk write marks the writer failed, and Close then
// reports it instead of committing the file.
#include "core/AtomicFile.h"

#include <cstdint>
#include <string>

namespace Quib {

class DataWriter {
public:
    DataWriter() = default;
    virtual ~DataWriter();
    DataWriter(const DataWriter&) = delete;
    DataWriter& operator=(const DataWriter&) = delete;

    virtual void WriteBytes(const void* source, uint32_t n);
    virtual void WriteBit(bool bit);
    virtual void WriteLong(uint32_t value);
    virtual void WriteShort(uint16_t value);
    virtual void WriteByte(uint8_t value);
    virtual void WriteBool(bool value);
    virtual void WriteDouble(double value);
    virtual void WriteFloat(float value);
    virtual void WriteString(const std::string& text);

    // Memory mode with room for at least max(size, 32) bytes.
    void OpenMemory(uint32_t size);
    // Starts replacing the file; false when it cannot be created.
    bool OpenFile(const std::string& path);
    // Ends the stream: a file is committed (false, and the old file kept, if
    // anything failed); the memory buffer is freed, so take mData and mDataLen first.
    bool Close();

    void EndBit();
    // Memory mode: overwrites the four bytes at offset when they lie within
    // the buffer's capacity; otherwise does nothing.
    void SetLong(uint32_t value, uint32_t offset);
    void EnsureCapacity(uint32_t needed);
    bool Failed() const { return mFailed; }

    // The bytes written in memory mode; read directly by callers.
    uint8_t* mData = nullptr;
    uint32_t mDataLen = 0;

private:
    bool IsFileOpen() const { return mFile.IsOpen(); }
    void WriteToFile(const void* source, uint32_t n);
    void FlushBitByte();

    AtomicFileWriter mFile;
    uint32_t mCapacity = 0;
    uint8_t mBitByte = 0;
    int mBitIndex = 0;
    bool mFailed = false;
};

} // namespace Quib
