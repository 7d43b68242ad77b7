/*
 * Records live allocations by address, with size and source position, under a recursive lock, and
 * turns whatever is left into a leak report. The report goes to a file, to the debug output and
 * into a returned string. The global map's lifetime sets gQuibAllocMapValid, so a dump happens
 * only while the map exists. Cursor-advancing byte writers and fraction reduction sit alongside.
 */
#include "core/Debug.h"

#include "core/Common.h"
#include "core/Win32Emulation.h"

#include <cstring>
#include <ctime>

QuibAllocMap gQuibAllocMap;
bool gQuibAllocMapValid = false;
bool gShowLeaks = false;

QuibAllocMap::QuibAllocMap()
{
    // Set as the global is constructed; until then QuibDumpUnfreed leaves the map alone.
    gQuibAllocMapValid = true;
}

QuibAllocMap::~QuibAllocMap()
{
    // Reports before the flag drops, while the entries are still there.
    if (gShowLeaks)
        QuibDumpUnfreed();
    gQuibAllocMapValid = false;
}

void QuibAllocMap::Add(uintptr_t address, int size, const char* file, int line)
{
    Quib::AutoCrit lock(mLock);
    // Zero-filled, and strncpy stops one byte short, so file stays terminated and longer names are
    // cut to 127 characters. A second Add at the same address replaces the entry.
    QUIB_ALLOC_INFO info{};
    info.size = size;
    std::strncpy(info.file, file ? file : "", sizeof(info.file) - 1);
    info.line = line;
    mMap[address] = info;
}

void QuibAllocMap::Remove(uintptr_t address)
{
    Quib::AutoCrit lock(mLock);
    mMap.erase(address);
}

std::string QuibAllocMap::DumpUnfreed(const std::string& reportPath)
{
    Quib::AutoCrit lock(mLock);
    FILE* file = Quib::fopen_mac(reportPath, "wt");
    if (!file)
        return "";
    std::string report;
    auto emit = [&](const std::string& text) {
        std::fputs(text.c_str(), file);
        OutputDebugStringA(text.c_str());
        report += text;
    };

    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    asctime_r(&local, stamp);
    std::string header = Quib::StrFormat("Memory Leak Report for %s\n", stamp);
    OutputDebugStringA("\n");
    emit(header);

    long long total = 0;
    for (const auto& [address, info] : mMap) {
        emit(Quib::StrFormat("%s(%d) : Leak %d byte%s\n", info.file, info.line, info.size, info.size < 2 ? "" : "s"));
        total += info.size;
    }
    emit(std::string(59, '-') + "\n");
    // KB is integer division: 3000 bytes shows as 2KB.
    emit(Quib::StrFormat("Total Unfreed: %d bytes (%dKB)\n\n", int(total), int(total / 1024)));
    std::fclose(file);
    return report;
}

void QuibDumpUnfreed()
{
    if (gQuibAllocMapValid)
        gQuibAllocMap.DumpUnfreed("mem_leaks.txt");
}

void OutputDebug(const char*, ...) {}

namespace Quib {

QuibCache gQuibCache;

void SMemW(uint8_t** dest, const void* source, int length)
{
    std::memcpy(*dest, source, size_t(length));
    *dest += length;
}

void SMemWStr(uint8_t** dest, const std::string& text)
{
    uint32_t length = uint32_t(text.size());
    // Low byte first: a length of 5 is written 05 00 00 00.
    uint8_t bytes[4] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    SMemW(dest, bytes, 4);
    SMemW(dest, text.data(), int(text.size()));
}

void Ratio::Set(int numerator, int denominator)
{
    int a = numerator;
    int b = denominator;
    // Euclid's algorithm leaves the greatest common divisor in a. For 1920/1080 the remainders run
    // 840, 240, 120, 0, so a is 120 and the ratio becomes 16/9.
    while (b != 0) {
        int r = a % b;
        a = b;
        b = r;
    }
    if (a == 0) {
        // Only 0/0 gets here; callers never pass it.
        mNumerator = numerator;
        mDenominator = denominator;
        return;
    }
    // 0/5 also reduces, by 5, to 0/1.
    mNumerator = numerator / a;
    mDenominator = denominator / a;
}

} // namespace Quib
