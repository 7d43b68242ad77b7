/*
 * Checks the binary stream pair DataWriter and DataReader. Each encoding is written through Write,
 * which runs the same lambda against a memory writer and a file writer and demands equal bytes,
 * and is read back through MemoryReader over its own copy. Other tests follow the memory writer's
 * growth through SetLong patches. They also check that reading past the end throws
 * DataReaderException and leaves the reader failed, and that a failed file write makes Close
 * report failure while the file on disk stays as it was.
 */
#include "orv/DataReader.h"
#include "orv/DataWriter.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Quib::DataReader;
using Quib::DataReaderException;
using Quib::DataWriter;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes WriteToMemory(const std::function<void(DataWriter&)>& write)
{
    DataWriter writer;
    writer.OpenMemory(32);
    write(writer);
    return Bytes(writer.mData, writer.mData + writer.mDataLen);
}

Bytes WriteToFile(const std::function<void(DataWriter&)>& write)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("stream.dat");
    DataWriter writer;
    EXPECT_TRUE(writer.OpenFile(path));
    write(writer);
    // Close must succeed before ReadFile, and the bytes are read while the TempDir is still in
    // scope.
    EXPECT_TRUE(writer.Close());
    const std::string text = TestSupport::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

// The stream must not depend on where it goes.
Bytes Write(const std::function<void(DataWriter&)>& write)
{
    // The lambda runs twice, once for each target, so it must make the same calls both times.
    const Bytes memory = WriteToMemory(write);
    EXPECT_EQ(WriteToFile(write), memory) << "file and memory streams differ";
    return memory;
}

struct MemoryReader {
    // mBytes is declared before mReader, so it is built first and destroyed last, and the reader
    // points at this copy rather than at the caller's vector.
    explicit MemoryReader(const Bytes& bytes) : mBytes(bytes) { mReader.OpenMemory(mBytes.data(), uint32_t(mBytes.size()), false); }
    Bytes mBytes;
    DataReader mReader;
};

} // namespace

TEST(DataStream, EncodingsAreLittleEndianAndUnpadded)
{
    struct Case {
        const char* name;
        std::function<void(DataWriter&)> write;
        Bytes expected;
    };
    // Numbers are little-endian and unpadded, strings carry a two-byte length and no terminator,
    // and bits pack from the low bit up. In the nine-bit case, bits 0 and 7 make 0x81 and bit 8
    // starts a second byte, 0x01.
    const Case cases[] = {
        {"long", [](DataWriter& w) { w.WriteLong(0x01020304u); }, {4, 3, 2, 1}},
        {"negative long", [](DataWriter& w) { w.WriteLong(uint32_t(-2)); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"short", [](DataWriter& w) { w.WriteShort(0xABCD); }, {0xCD, 0xAB}},
        {"byte and bools", [](DataWriter& w) { w.WriteByte(7); w.WriteBool(true); w.WriteBool(false); }, {7, 1, 0}},
        {"float", [](DataWriter& w) { w.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"double", [](DataWriter& w) { w.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
        {"string", [](DataWriter& w) { w.WriteString("hey"); }, {3, 0, 'h', 'e', 'y'}},
        {"empty string", [](DataWriter& w) { w.WriteString(""); }, {0, 0}},
        {"raw bytes", [](DataWriter& w) { w.WriteBytes("ab", 2); }, {'a', 'b'}},
        {"nine bits", [](DataWriter& w) { for (int i = 0; i < 9; ++i) w.WriteBit(i == 0 || i == 7 || i == 8); }, {0x81, 0x01}},
        {"bits, EndBit, bits", [](DataWriter& w) {
             for (bool b : {true, false, true}) w.WriteBit(b);
             // Bits 1, 0, 1 give 0x05; EndBit closes that byte, so the next group 0, 1, 1 starts a
             // fresh byte and gives 0x06.
             w.EndBit();
             for (bool b : {false, true, true}) w.WriteBit(b);
         }, {0x05, 0x06}},
        {"bits then a long", [](DataWriter& w) {
             for (bool b : {true, true, false}) w.WriteBit(b);
             // A long after a partial bit group starts on a new byte, as if EndBit had been
             // called.
             w.WriteLong(9);
         }, {0x03, 9, 0, 0, 0}},
        {"eight false bits", [](DataWriter& w) { for (int i = 0; i < 8; ++i) w.WriteBit(false); w.WriteByte(5); }, {0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write(c.write), c.expected) << c.name;
}

TEST(DataStream, ReadsBackEveryEncoding)
{
    // The stream carries no tags, so the reads below must repeat these writes in the same order
    // and with the same sizes.
    const Bytes bytes = Write([](DataWriter& w) {
        w.WriteBit(true); // a record may start with a bit
        w.WriteBit(false);
        w.WriteBit(true);
        w.WriteLong(0xDEADBEEFu); // closes the bit group without EndBit
        w.WriteShort(0xFFFF);
        w.WriteByte(0x80);
        w.WriteBool(true);
        w.WriteFloat(-0.5f);
        w.WriteDouble(1e300);
        w.WriteString(std::string(65535, 'x'));
        for (int i = 0; i < 9; ++i)
            w.WriteBit(i % 2 == 0);
        w.EndBit();
    });
    MemoryReader m(bytes);
    DataReader& r = m.mReader;
    EXPECT_TRUE(r.ReadBit());
    EXPECT_FALSE(r.ReadBit());
    EXPECT_TRUE(r.ReadBit());
    EXPECT_EQ(r.ReadLong(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadShort(), 0xFFFF);
    EXPECT_EQ(r.ReadByte(), 0x80);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadFloat(), -0.5f);
    EXPECT_EQ(r.ReadDouble(), 1e300);
    std::string text;
    r.ReadString(text);
    EXPECT_EQ(text, std::string(65535, 'x'));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.ReadBit(), i % 2 == 0) << i;
    // After the final nine bits, which take two bytes, nothing remains, yet asking for zero bytes
    // still succeeds.
    EXPECT_FALSE(r.CanReadBytes(1));
    EXPECT_TRUE(r.CanReadBytes(0));
}

TEST(DataStream, AnyNonZeroByteReadsAsTrue)
{
    MemoryReader m(Bytes{0, 2, 0xFF});
    EXPECT_FALSE(m.mReader.ReadBool());
    EXPECT_TRUE(m.mReader.ReadBool());
    EXPECT_TRUE(m.mReader.ReadBool());
}

TEST(DataStream, MemoryWriterGrowsByDoubling)
{
    // The capacity shows only through SetLong, which patches within it.
    DataWriter writer;
    writer.OpenMemory(10);
    // The requested 10 is raised to 32, so a long at offset 28 ends exactly at the capacity and is
    // patched.
    writer.SetLong(0x11111111u, 28);
    writer.SetLong(0x22222222u, 29); // would pass the 32-byte minimum: ignored (ASan watches)
    // The 33rd byte doubles the capacity to 64, and the writes at offsets 28 to 31 replace the
    // earlier patch.
    for (uint8_t i = 0; i < 33; ++i)
        writer.WriteByte(i);
    EXPECT_EQ(writer.mDataLen, 33u);
    writer.SetLong(0xAABBCCDDu, 60);
    writer.SetLong(0x33333333u, 61); // beyond the grown 64 bytes
    // 0xFFFFFFFE + 4 wraps to 2 in 32 bits, so the bound check must not take it as fitting.
    writer.SetLong(0x44444444u, 0xFFFFFFFEu); // the end offset must not wrap
    writer.SetLong(0x01020304u, 0);
    const Bytes head(writer.mData, writer.mData + 4);
    EXPECT_EQ(head, (Bytes{4, 3, 2, 1}));
    const Bytes tail(writer.mData + 28, writer.mData + 33);
    EXPECT_EQ(tail, (Bytes{28, 29, 30, 31, 32})) << "bytes written after growth replace the patch";
    const Bytes patched(writer.mData + 60, writer.mData + 64);
    EXPECT_EQ(patched, (Bytes{0xDD, 0xCC, 0xBB, 0xAA}));
    for (int i = 0; i < 100; ++i)
        writer.WriteLong(uint32_t(i));
    // 33 bytes plus 100 longs of 4 bytes make 433; the last long, 99, starts at 33 + 99 * 4 = 429.
    EXPECT_EQ(writer.mDataLen, 433u);
    EXPECT_EQ(writer.mData[429], 99);
    EXPECT_EQ(writer.mData[0], 4) << "growth keeps what was written";
}

TEST(DataStream, CanReadBytesCountsWhatIsLeft)
{
    MemoryReader m(Bytes(10, 0));
    uint8_t sink[8];
    m.mReader.ReadBytes(sink, 6);
    EXPECT_TRUE(m.mReader.CanReadBytes(4));
    m.mReader.ReadBytes(sink, 2);
    EXPECT_FALSE(m.mReader.CanReadBytes(4));
    EXPECT_FALSE(m.mReader.CanReadBytes(0xFFFFFFFFu)) << "must not wrap";
}

TEST(DataStream, ReadingPastTheEndThrowsAndStaysFailed)
{
    struct Case {
        const char* name;
        bool skipTwoFirst;
        std::function<void(DataReader&)> read;
    };
    // The stream 05 00 01 holds three bytes: a long needs four, and a string whose prefix claims
    // length 5 has only one byte after it.
    const Case cases[] = {
        {"long from three bytes", false, [](DataReader& r) { r.ReadLong(); }},
        // After 2 of 3 bytes, consumed + n would wrap round to 1.
        {"wrapping ReadBytes", true, [](DataReader& r) { char c; r.ReadBytes(&c, 0xFFFFFFFFu); }},
        {"wrapping ReadBytesFromMem", true, [](DataReader& r) { r.ReadBytesFromMem(0xFFFFFFFFu); }},
        {"string longer than the rest", false, [](DataReader& r) { std::string s; r.ReadString(s); }},
    };
    for (const Case& c : cases) {
        MemoryReader m(Bytes{0x05, 0x00, 0x01});
        if (c.skipTwoFirst)
            m.mReader.ReadShort();
        EXPECT_THROW(c.read(m.mReader), DataReaderException) << c.name;
        // Once a read has thrown, the reader stays failed: even zero bytes are refused, and the
        // remaining byte can no longer be read.
        EXPECT_FALSE(m.mReader.CanReadBytes(0)) << c.name;
        EXPECT_THROW(m.mReader.ReadByte(), DataReaderException) << c.name;
    }
}

TEST(DataStream, ReadBytesFromMemPointsIntoTheBlock)
{
    MemoryReader m(Bytes{1, 2, 3, 4});
    m.mReader.ReadByte();
    const uint8_t* p = m.mReader.ReadBytesFromMem(2);
    // The pointer is into the block the reader was opened on, here the copy in mBytes, and the
    // position moves past the two bytes.
    EXPECT_EQ(p, m.mBytes.data() + 1);
    EXPECT_EQ(m.mReader.ReadByte(), 4);
}

TEST(DataStream, ReaderWithoutSourceThrows)
{
    DataReader reader;
    EXPECT_THROW(reader.ReadByte(), DataReaderException);
    // A reader with no source throws on every read, even a zero-length one, and a failed OpenFile
    // leaves it in that state.
    EXPECT_THROW(reader.ReadBytesFromMem(0), DataReaderException);
    EXPECT_FALSE(reader.OpenFile("/nonexistent/folder/file.dat"));
    EXPECT_THROW(reader.ReadBit(), DataReaderException);
}

TEST(DataStream, FileRoundTripAndShortFile)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("values.dat");
    {
        DataWriter writer;
        ASSERT_TRUE(writer.OpenFile(path));
        writer.WriteString("name");
        writer.WriteBit(true);
        writer.WriteLong(42);
    } // the destructor closes and commits
    DataReader reader;
    ASSERT_TRUE(reader.OpenFile(path));
    std::string name;
    reader.ReadString(name);
    EXPECT_EQ(name, "name");
    EXPECT_TRUE(reader.ReadBit());
    EXPECT_EQ(reader.ReadLong(), 42u);
    EXPECT_FALSE(reader.CanReadBytes(1));
    EXPECT_THROW(reader.ReadByte(), DataReaderException);
}

TEST(DataStream, OverlongStringFailsTheWriterButKeepsTheStreamReadable)
{
    const Bytes bytes = WriteToMemory([](DataWriter& w) {
        w.WriteString(std::string(65536, 'a'));
        // 65536 does not fit the two-byte length, so the writer records failure; yet the reader
        // finds an empty string in its place, and the following long still lines up.
        EXPECT_TRUE(w.Failed());
        w.WriteLong(7);
    });
    MemoryReader m(bytes);
    std::string text = "old";
    m.mReader.ReadString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(m.mReader.ReadLong(), 7u);
}

TEST(DataStream, FailedFileWriteKeepsTheOldFile)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("save.dat");
    TestSupport::WriteFile(path, "previous");

    DataWriter writer;
    ASSERT_TRUE(writer.OpenFile(path));
    writer.WriteLong(1);
    writer.WriteString(std::string(70000, 'b'));
    writer.WriteLong(2);
    // Close returns false after the failed write, and the file keeps its earlier contents.
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(TestSupport::ReadFile(path), "previous");

    // A disk that refuses the bytes: the file size limit stands in for a full disk.
    bool closed;
    {
        TestSupport::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Active());
        ASSERT_TRUE(writer.OpenFile(path));
        for (int i = 0; i < 100000; ++i)
            writer.WriteLong(uint32_t(i));
        // Close runs inside the scope, so the size limit still applies while the writer finishes
        // the file.
        closed = writer.Close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(TestSupport::ReadFile(path), "previous");
}
