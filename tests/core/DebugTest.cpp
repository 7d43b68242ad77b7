/*
 * Checks the leak report text built by QuibAllocMap, the length-prefixed layout SMemWStr writes,
 * and Ratio's reduction to lowest terms.
 */
#include "core/Debug.h"

#include "support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace Quib;

TEST(LeakReport, EmptyAndSingular)
{
    TestSupport::TempDir dir;
    {
        QuibAllocMap map;
        std::string report = map.DumpUnfreed(dir.File("leaks.txt"));
        EXPECT_EQ(report.rfind("Memory Leak Report for ", 0), 0u);
        // An empty map still prints the 59-dash rule and a zero total.
        EXPECT_NE(report.find(std::string(59, '-') + "\nTotal Unfreed: 0 bytes (0KB)\n\n"), std::string::npos);
        // The returned report is the same text that was written to the file.
        EXPECT_EQ(TestSupport::ReadFile(dir.File("leaks.txt")), report);
    }
    QuibAllocMap map;
    map.Add(0x1000, 1, "a.cpp", 10);
    map.Add(0x2000, 2046, "b.cpp", 20);
    std::string report = map.DumpUnfreed(dir.File("leaks.txt"));
    // The 1-byte leak uses the singular "byte".
    EXPECT_NE(report.find("a.cpp(10) : Leak 1 byte\n"), std::string::npos);
    EXPECT_NE(report.find("b.cpp(20) : Leak 2046 bytes\n"), std::string::npos);
    // 2047 bytes are shown as 1KB, so the kilobyte figure is truncated.
    EXPECT_NE(report.find("Total Unfreed: 2047 bytes (1KB)\n\n"), std::string::npos);
}

TEST(SMemW, WritesLengthPrefixedText)
{
    uint8_t buffer[16] = {};
    uint8_t* p = buffer;
    SMemWStr(&p, "");
    // An empty string writes only a 4-byte length, laid out low byte first as in expected.
    EXPECT_EQ(p, buffer + 4);
    SMemWStr(&p, "ab");
    EXPECT_EQ(p, buffer + 10);
    const uint8_t expected[10] = {0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(std::memcmp(buffer, expected, 10), 0);
}

TEST(Ratio, Reduces)
{
    // Each row holds the input numerator and denominator, then the expected reduced pair; a zero
    // denominator gives 1/0.
    const int cases[][4] = {{4, 3, 4, 3}, {800, 600, 4, 3}, {5, 0, 1, 0}, {1280, 800, 8, 5}, {7, 7, 1, 1}};
    for (const auto& c : cases) {
        Ratio r;
        r.Set(c[0], c[1]);
        EXPECT_EQ(r.mNumerator, c[2]) << c[0] << "/" << c[1];
        EXPECT_EQ(r.mDenominator, c[3]) << c[0] << "/" << c[1];
    }
    EXPECT_FALSE(gQuibCache.Connected());
    // With no cache connected, allocation returns null.
    EXPECT_EQ(gQuibCache.AllocSetData("f", "k", 10), nullptr);
}
