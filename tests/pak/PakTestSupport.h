#pragma once
// Pack fixtures for the pack tests: written by the pack writer, or laid out
// byte by byte when a test needs a pack that lies.
#include "pak/PakFormat.h"
#include "pak/PakWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PakTest {

inline std::string WritePak(const std::string& path, const std::vector<PakWriterEntry>& entries)
{
    std::string error;
    EXPECT_TRUE(WritePakFile(path, entries, &error)) << error;
    return path;
}

// Plain (unscrambled) pack bytes, built field by field.
class RawPak {
public:
    RawPak(uint32_t magic = PakFormat::kMagic, uint32_t version = PakFormat::kVersion)
    {
        Word(magic);
        Word(version);
    }
    RawPak& Entry(const std::string& name, uint32_t size, FILETIME time = {0x11111111u, 0x01222222u})
    {
        mBytes += char(0);
        mBytes += char(uint8_t(name.size()));
        mBytes += name;
        Word(size);
        Word(time.dwLowDateTime);
        Word(time.dwHighDateTime);
        return *this;
    }
    RawPak& End()
    {
        mBytes += char(PakFormat::kEndOfDirectory);
        return *this;
    }
    RawPak& Data(const std::string& bytes)
    {
        mBytes += bytes;
        return *this;
    }
    // The stored form, optionally cut to its first keep bytes.
    std::string Scrambled(size_t keep = std::string::npos) const
    {
        std::string out = mBytes.substr(0, keep);
        for (char& c : out)
            c = char(uint8_t(c) ^ PakFormat::kKey);
        return out;
    }

private:
    void Word(uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            mBytes += char(uint8_t(v >> shift));
    }
    std::string mBytes;
};

} // namespace PakTest
