#pragma once
// The Windows-style system calls the framework and the game are written
// against: millisecond clocks, sleep, debug output, file search, rename and
// file-time comparison, with the semantics their callers rely on.
#include <cstdint>
#include <string>

struct FILETIME {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

enum : uint32_t {
    FILE_ATTRIBUTE_READONLY = 0x01,
    FILE_ATTRIBUTE_HIDDEN = 0x02,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_DEVICE = 0x40,
};

struct WIN32_FIND_DATA {
    uint32_t dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    uint32_t nFileSizeHigh;
    uint32_t nFileSizeLow;
    uint32_t dwReserved0;
    uint32_t dwReserved1;
    char cFileName[1024];
    char cAlternateFileName[14];
};

using HANDLE = void*;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t(-1)))

// Milliseconds since system start-up, wrapping at 32 bits.
uint32_t GetTickCount();
uint32_t timeGetTime();
// Writes the text to the log (standard error) as it is.
void OutputDebugStringA(const char* text);

namespace Quib {
// Blocks the calling thread for the given milliseconds (virtual time when headless).
void Sleep(uint32_t milliseconds);
} // namespace Quib

namespace Win32Emulation {

int CompareFileTime(const FILETIME* a, const FILETIME* b);
// Renames a file. Unlike POSIX rename it never replaces an existing target,
// so two writers cannot overwrite each other's file between check and move.
bool MoveFile(const char* from, const char* to);
// Entries come back sorted by name, whatever order the file system keeps.
HANDLE FindFirstFile(const char* pathPattern, WIN32_FIND_DATA* data);
bool FindNextFile(HANDLE handle, WIN32_FIND_DATA* data);
bool FindClose(HANDLE handle);

// Seconds since 1970 as a FILETIME (100 ns steps since 1601).
FILETIME UnixTimeToFileTime(int64_t seconds);

} // namespace Win32Emulation
