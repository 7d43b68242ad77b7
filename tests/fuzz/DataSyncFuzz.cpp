// Feeds arbitrary bytes to DataSync as a sample record. Damaged input must
// end in DataReaderException, never a crash, a leak or undefined behaviour;
// whatever reads successfully must write out and read back to the same bytes.
#include "FuzzCheck.h"
#include "../serial/SampleRecord.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using SerialSample::Record;

namespace {
using FuzzSupport::Check;

void RoundTrip(const uint8_t* data, size_t size)
{
    Record record;
    try {
        SerialSample::ReadRecord(std::vector<uint8_t>(data, data + size), record);
    } catch (const Quib::DataReaderException&) {
        return;
    }
    const std::vector<uint8_t> first = SerialSample::WriteRecord(record);
    Record again;
    SerialSample::ReadRecord(first, again);
    Check(SerialSample::WriteRecord(again) == first);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RoundTrip(data, size);
    // Every object made while reading, even from a damaged stream, is freed.
    Check(SerialSample::LiveCount::Value() == 0);
    return 0;
}
