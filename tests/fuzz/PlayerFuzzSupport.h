#pragma once
// Round trips of player-data records for the fuzz targets: damaged input must
// end in DataReaderException, never a crash or undefined behaviour; a record
// that reads must write out and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "orv/DataSync.h"

namespace PlayerFuzz {

using FuzzSupport::Check;

// sync(record, dataSync) runs the record's sync routine.
template <class Record, class Sync>
bool Read(const uint8_t* data, size_t size, Record& record, Sync sync)
{
    Quib::DataSync dataSync;
    dataSync.StartReadMemory(data, uint32_t(size), false);
    try {
        sync(record, dataSync);
    } catch (const Quib::DataReaderException&) {
        return false;
    }
    return true;
}

template <class Record, class Sync>
std::vector<uint8_t> Write(Record& record, Sync sync)
{
    Quib::DataSync dataSync;
    Quib::DataWriter* writer = dataSync.StartWriteMemory(64);
    sync(record, dataSync);
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

// period: the number of read-and-write passes after which the bytes repeat.
template <class Record, class Sync>
void RoundTrip(const uint8_t* data, size_t size, Sync sync, int period = 1)
{
    Record record;
    if (!Read(data, size, record, sync))
        return;
    const std::vector<uint8_t> first = Write(record, sync);
    std::vector<uint8_t> bytes = first;
    for (int i = 0; i < period; ++i) {
        Record again;
        Check(Read(bytes.data(), bytes.size(), again, sync));
        bytes = Write(again, sync);
    }
    Check(bytes == first);
}

} // namespace PlayerFuzz
