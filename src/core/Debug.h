#pragma once
// Development aids: the registry of live allocations with its leak report,
// a silent debug print, the (never connected) data-cache client, the
// writers it uses, and reduced fractions for aspect ratios.
#include "core/CritSect.h"

#include <cstdint>
#include <map>
#include <string>

struct QUIB_ALLOC_INFO {
    int size;
    char file[128];
    int line;
};

class QuibAllocMap {
public:
    QuibAllocMap();
    ~QuibAllocMap();
    void Add(uintptr_t address, int size, const char* file, int line);
    void Remove(uintptr_t address);
    // Writes the report of unfreed allocations to the debug output and to
    // reportPath; returns the report text.
    std::string DumpUnfreed(const std::string& reportPath);

private:
    std::map<uintptr_t, QUIB_ALLOC_INFO> mMap;
    Quib::CritSect mLock;
};

extern QuibAllocMap gQuibAllocMap;
extern bool gQuibAllocMapValid;
extern bool gShowLeaks;

// Writes "mem_leaks.txt" in the current folder; nothing while the map is not alive.
void QuibDumpUnfreed();

// Accepts a format and arguments and does nothing.
void OutputDebug(const char* format, ...);

namespace Quib {

// Client of an external data cache. Nothing connects one here, so every
// operation reports "not available".
class QuibCache {
public:
    bool Connected() const { return mHandle != 0; }
    void SetFileDeps(const std::string&, const std::string&, const std::string&) {}
    void* AllocSetData(const std::string&, const std::string&, int) { return nullptr; }
    void FreeSetData(void*) {}
    bool SetData(void*) { return false; }

private:
    CritSect mLock;
    uintptr_t mHandle = 0;
    std::map<void*, void*> mData;
};

extern QuibCache gQuibCache;

// Copies length bytes to *dest and advances it.
void SMemW(uint8_t** dest, const void* source, int length);
// Writes a 4-byte little-endian length and the text's bytes, and advances *dest.
void SMemWStr(uint8_t** dest, const std::string& text);

class Ratio {
public:
    Ratio() = default;
    Ratio(int numerator, int denominator) { Set(numerator, denominator); }
    // Stores the fraction reduced by its greatest common divisor.
    void Set(int numerator, int denominator);
    bool operator==(const Ratio&) const = default;

    int mNumerator = 1;
    int mDenominator = 1;
};

} // namespace Quib
