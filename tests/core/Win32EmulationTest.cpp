/*
 * Checks the Win32 emulation layer. It covers tick counts driven by a virtual clock and
 * FindFirstFile/FindNextFile enumeration with its patterns, attributes and times. It also covers
 * CompareFileTime ordering and MoveFile's refusal to overwrite. ListAll gathers every name one
 * enumeration yields, so whole listings can be compared.
 */
#include "core/Win32Emulation.h"

#include "platform/Clock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include "core/Common.h"
#include <sys/stat.h>
#include <utime.h>
#include <vector>

using namespace Win32Emulation;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Collects names until FindNextFile returns false; an invalid first handle yields an empty list,
// and only a handle that was opened gets closed.
std::vector<std::string> ListAll(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(h, &data));
    EXPECT_TRUE(FindClose(h));
    return names;
}

} // namespace

TEST(TickCount, WrapsAt32Bits)
{
    // Ticks are the clock value divided by 1000, cut to 32 bits: (2^32 × 1000 − 5000) / 1000 =
    // 2^32 − 5.
    Platform::VirtualClock clock((uint64_t(1) << 32) * 1000u - 5000u); // 5 ms before the wrap
    Platform::SetClock(&clock);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu - 4u);
    // Sleep advances the virtual clock, taking the count 10 further, past the wrap to 5.
    Quib::Sleep(10);
    EXPECT_EQ(GetTickCount(), 5u);
    EXPECT_EQ(timeGetTime(), GetTickCount());
    // Callers measure elapsed time by unsigned subtraction across the wrap.
    EXPECT_EQ(uint32_t(GetTickCount() - (0xFFFFFFFFu - 4u)), 10u);
    // Clears the virtual clock set above.
    Platform::SetClock(nullptr);
}

TEST(FindFile, PatternsAndOrder)
{
    TempDir dir;
    for (const char* name : {"b.dat", "a.dat", "c.txt", ".hidden"})
        WriteFile(dir.File(name), "x");
    // Names come back sorted; *.dat skips both the hidden file and the other extension.
    EXPECT_EQ(ListAll(dir.Path() + "/*.dat"), (std::vector<std::string>{"a.dat", "b.dat"}));
    // *.* lists every name, including the dot entries and hidden files, and a pattern ending in a
    // separator lists the same.
    EXPECT_EQ(ListAll(dir.Path() + "/*.*"),
              (std::vector<std::string>{".", "..", ".hidden", "a.dat", "b.dat", "c.txt"}));
    EXPECT_EQ(ListAll(dir.Path() + "/"), ListAll(dir.Path() + "/*.*"));
    // A backslash also separates the folder from the pattern, and ? matches exactly one character.
    EXPECT_EQ(ListAll(dir.Path() + "\\?.txt"), std::vector<std::string>{"c.txt"});

    WIN32_FIND_DATA data;
    errno = 0;
    EXPECT_EQ(FindFirstFile((dir.Path() + "/*.png").c_str(), &data), INVALID_HANDLE_VALUE);
    // A pattern that matches nothing sets errno to ENOENT.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(FindFirstFile("*.dat", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFile((dir.Path() + "/missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    // FindClose rejects both null and the invalid handle.
    EXPECT_FALSE(FindClose(nullptr));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(FindNextFile(INVALID_HANDLE_VALUE, &data));
}

TEST(FindFile, AttributesSizesAndTimes)
{
    TempDir dir;
    WriteFile(dir.File("ro.txt"), "12345");
    WriteFile(dir.File("rw.txt"), "");
    chmod(dir.File("ro.txt").c_str(), 0444);
    chmod(dir.File("rw.txt").c_str(), 0644);
    utimbuf times{1000000000, 1000000000};
    utime(dir.File("ro.txt").c_str(), &times);

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(dir.File("ro.txt").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Mode 0444 reports as read-only and 0644 as no attribute bits, and the 5-byte size fits
    // entirely in the low word.
    EXPECT_EQ(data.dwFileAttributes, uint32_t(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // The high and low words together carry the modification time set by utime above.
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, 0x01C138D1u);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, 0x44FF8000u);
    FindClose(h);

    h = FindFirstFile(dir.File("rw.txt").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, 0u);
    FindClose(h);

    h = FindFirstFile((dir.Path() + "/..").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The .. entry reports as both a directory and hidden.
    EXPECT_EQ(data.dwFileAttributes, uint32_t(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    FindClose(h);
}

TEST(CompareFileTime, HighWordFirstUnsigned)
{
    FILETIME a{5, 1}, b{0xFFFFFFFF, 0};
    EXPECT_EQ(CompareFileTime(&a, &b), 1);
    EXPECT_EQ(CompareFileTime(&b, &a), -1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
    // The initializers give the low word first, then the high word. a has high word 1, so it is
    // later than b despite b's larger low word. Against c, the low words compare unsigned, so
    // 0x80000000 counts as larger than 5.
    FILETIME c{0x80000000u, 1};
    EXPECT_EQ(CompareFileTime(&a, &c), -1);
}

TEST(MoveFile, NeverReplacesAnExistingTarget)
{
    TempDir dir;
    WriteFile(dir.File("a"), "first");
    WriteFile(dir.File("b"), "second");
    // MoveFile fails when the target exists and leaves both files as they were.
    EXPECT_FALSE(MoveFile(dir.File("a").c_str(), dir.File("b").c_str()));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("b")), "second");
    EXPECT_TRUE(MoveFile(dir.File("a").c_str(), dir.File("c").c_str()));
    EXPECT_EQ(TestSupport::ReadFile(dir.File("c")), "first");
    EXPECT_FALSE(Quib::FileExists(dir.File("a")));
    // A missing source fails as well.
    EXPECT_FALSE(MoveFile(dir.File("missing").c_str(), dir.File("d").c_str()));
}
