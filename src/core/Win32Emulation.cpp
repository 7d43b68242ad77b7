/*
 * Stands in for Win32 calls on POSIX: a millisecond tick count and sleep on the platform clock,
 * debug output, file-time conversion and comparison, a move that never overwrites, and a directory
 * search. FindFirstFile lists the folder once into a sorted heap record whose pointer is the
 * handle. FindNextFile walks that list, filtering by the pattern, and FindClose frees it.
 */
#include "core/Win32Emulation.h"

#include "core/Common.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

uint32_t GetTickCount()
{
    // Truncated to 32 bits, so it wraps after 2^32 ms, about 49.7 days.
    return uint32_t(Platform::GetClock().NowMicros() / 1000u);
}

uint32_t timeGetTime()
{
    return GetTickCount();
}

// The debug output is the program's log: standard error, beside the
// renderer's diagnostics, so that standard output carries nothing a player
// did not ask for.
void OutputDebugStringA(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void Quib::Sleep(uint32_t milliseconds)
{
    // Widened first, because 5,000,000 ms times 1000 would not fit in 32 bits.
    Platform::GetClock().SleepMicros(uint64_t(milliseconds) * 1000u);
}

namespace Win32Emulation {

namespace {

// Holds a snapshot of the folder's entries in sorted order; next is the index of the first entry
// not yet examined.
struct FindRecord {
    std::string pattern;
    std::string folder; // with its trailing separator
    std::vector<std::string> names;
    size_t next = 0;
};

FindRecord* AsRecord(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<FindRecord*>(handle);
}

void FillFindData(const std::string& name, const struct stat& st, WIN32_FIND_DATA* data)
{
    // Cleared first, so unset fields are 0 and the name copied below stays terminated.
    std::memset(data, 0, sizeof(*data));
    data->ftCreationTime = UnixTimeToFileTime(st.st_ctime);
    data->ftLastAccessTime = UnixTimeToFileTime(st.st_atime);
    data->ftLastWriteTime = UnixTimeToFileTime(st.st_mtime);
    uint64_t size = uint64_t(st.st_size);
    data->nFileSizeHigh = uint32_t(size >> 32);
    data->nFileSizeLow = uint32_t(size);
    if (S_ISDIR(st.st_mode))
        data->dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        data->dwFileAttributes |= FILE_ATTRIBUTE_DEVICE;
    // Marked read-only only when no one has write permission.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        data->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == '.')
        data->dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    std::strncpy(data->cFileName, name.c_str(), sizeof(data->cFileName) - 1);
}

} // namespace

FILETIME UnixTimeToFileTime(int64_t seconds)
{
    // Seconds are scaled by ten million and given a fixed offset, then split into low and high
    // 32-bit words.
    uint64_t ticks = uint64_t(seconds) * 10000000ull + 116444736000000000ull;
    return FILETIME{uint32_t(ticks), uint32_t(ticks >> 32)};
}

int CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    // High words first, so the pair compares as one unsigned 64-bit value.
    if (a->dwHighDateTime != b->dwHighDateTime)
        return a->dwHighDateTime < b->dwHighDateTime ? -1 : 1;
    if (a->dwLowDateTime != b->dwLowDateTime)
        return a->dwLowDateTime < b->dwLowDateTime ? -1 : 1;
    return 0;
}

bool MoveFile(const char* from, const char* to)
{
    std::string src = Quib::ConvertDOSToMacPath(from);
    std::string dst = Quib::ConvertDOSToMacPath(to);
    if (renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Any other failure is final, EEXIST when the target exists included.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: a hard link fails when the target exists.
    if (link(src.c_str(), dst.c_str()) != 0)
        return false;
    // Success is reported once the link exists.
    unlink(src.c_str());
    return true;
}

HANDLE FindFirstFile(const char* pathPattern, WIN32_FIND_DATA* data)
{
    std::string path = pathPattern ? pathPattern : "";
    std::string folder = Quib::GetFileDir(path, true);
    std::string pattern = Quib::GetFileName(path, false);
    // "*.*" becomes "*" because fnmatch would demand a dot in the name.
    if (pattern.empty() || pattern == "*.*")
        pattern = "*";
    // An empty folder part finds nothing.
    if (folder.empty())
        return INVALID_HANDLE_VALUE;

    DIR* dir = opendir(Quib::ConvertDOSToMacPath(folder).c_str());
    if (!dir)
        return INVALID_HANDLE_VALUE;
    auto* record = new FindRecord{pattern, folder, {}, 0};
    while (dirent* entry = readdir(dir))
        record->names.emplace_back(entry->d_name);
    closedir(dir);
    // Byte order makes the listing independent of the order in which the file system returns
    // entries.
    std::sort(record->names.begin(), record->names.end());

    // The first match is found through FindNextFile. With none, the record is freed and errno is
    // set to ENOENT.
    if (!FindNextFile(record, data)) {
        delete record;
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    return record;
}

bool FindNextFile(HANDLE handle, WIN32_FIND_DATA* data)
{
    FindRecord* record = AsRecord(handle);
    if (!record || !data)
        return false;
    while (record->next < record->names.size()) {
        const std::string& name = record->names[record->next++];
        // With no flags a leading dot is not special, so "*" also yields "." and "..", which
        // FillFindData marks hidden.
        if (fnmatch(record->pattern.c_str(), name.c_str(), 0) != 0)
            continue;
        struct stat st {};
        // Entries that cannot be stat-ed, such as ones removed since the listing, are skipped.
        if (stat(Quib::ConvertDOSToMacPath(record->folder + name).c_str(), &st) != 0)
            continue;
        FillFindData(name, st, data);
        return true;
    }
    return false;
}

bool FindClose(HANDLE handle)
{
    FindRecord* record = AsRecord(handle);
    if (!record)
        return false;
    delete record;
    return true;
}

} // namespace Win32Emulation
