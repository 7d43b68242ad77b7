/*
 * Serves files from memory-mapped pack files and falls back to the disk. AddPakFile maps a pack,
 * ReadDirectory checks its directory, and each record goes into mPakRecordMap under its
 * upper-cased name. FOpen normalizes a requested name with FixFileName and returns a PFILE on the
 * matching record, or a PFILE wrapping a disk FILE when there is no match or the mode writes. Pack
 * reads decode stored bytes with kKey, and FGetC and FGetS also drop stored CRs. The p_ functions
 * route through the interface published by the first PakInterface constructed, or go straight to
 * stdio when none is published.
 */
#include "pak/PakInterface.h"

#include "core/Common.h"
#include "pak/DiskFile.h"
#include "pak/PakFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The interface GetPakPtr hands out. Nothing outside the process needs it,
// so a plain pointer takes the place of a shared-memory publication.
PakInterface* gPublishedPakInterface = nullptr;

bool IsSeparator(char c)
{
    // Both slash kinds count as separators, so DOS-style names normalize to the same keys.
    return c == '/' || c == '\\';
}

// Removes the component before the trailing '/' of out, keeping the
// separator in front of it. False, changing nothing, when there is no
// component to remove or it is itself "..".
bool RemoveLastComponent(std::string& out)
{
    // An empty path or the root has no component that could be removed.
    if (out.empty() || out == "/")
        return false;
    // The search starts at size-2 to step over out's own trailing '/'. Example: "A/B/" finds the
    // '/' at 1, so start is 2 and erasing leaves "A/". An out of exactly "../" has no earlier '/',
    // so start is 0 and the component is ".." itself, which is kept.
    size_t before = out.size() >= 2 ? out.rfind('/', out.size() - 2) : std::string::npos;
    size_t start = before == std::string::npos ? 0 : before + 1;
    if (out.compare(start, std::string::npos, "../") == 0)
        return false;
    out.erase(start);
    return true;
}

void ReportDamagedPak(const std::string& path, const std::string& reason)
{
    OutputDebugStringA(Quib::StrFormat("Damaged pack file %s: %s\r\n", path.c_str(), reason.c_str()).c_str());
}

// Reads the plain bytes of a mapped pack without ever stepping past its end.
class PlainReader {
public:
    PlainReader(const uint8_t* data, uint64_t size) : mData(data), mSize(size) {}

    // Every byte handed out is already decoded; past the end this returns false instead of
    // reading.
    bool Byte(uint8_t* out)
    {
        if (mPos >= mSize)
            return false;
        *out = mData[mPos++] ^ PakFormat::kKey;
        return true;
    }
    bool Word(uint32_t* out)
    {
        uint8_t b[4];
        for (uint8_t& v : b)
            if (!Byte(&v))
                return false;
        *out = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    // On failure, out keeps the bytes decoded so far.
    bool Text(size_t length, std::string* out)
    {
        out->clear();
        while (out->size() < length) {
            uint8_t c = 0;
            if (!Byte(&c))
                return false;
            out->push_back(char(c));
        }
        return true;
    }
    uint64_t Pos() const { return mPos; }

private:
    const uint8_t* mData;
    uint64_t mSize;
    uint64_t mPos = 0;
};

// The records of a mapped pack, with offsets from the start of the file and
// every entry checked to lie inside it; nothing when the bytes are not a
// pack or the pack is damaged (which is reported).
std::optional<std::vector<PakRecord>> ReadDirectory(const uint8_t* data, uint64_t size, const std::string& path)
{
    PlainReader in(data, size);
    uint32_t magic = 0;
    uint32_t version = 0;
    // A wrong magic or version is not reported, so a file that is simply not a pack is not called
    // damaged.
    if (!in.Word(&magic) || !in.Word(&version) || magic != PakFormat::kMagic || version != PakFormat::kVersion)
        return std::nullopt;

    std::vector<PakRecord> records;
    // Offsets first run from the start of the data area, which begins right after the byte that
    // ends the directory; they become absolute below. Example: entries of 10 and 20 bytes behind a
    // directory ending at byte 60 start at 60 and 70.
    uint64_t offset = 0;
    uint8_t flags = 0;
    // The loop also ends, keeping the records read so far, when the bytes run out before an end
    // flag.
    while (in.Byte(&flags) && !(flags & PakFormat::kEndOfDirectory)) {
        uint8_t nameLength = 0;
        uint32_t entrySize = 0;
        PakRecord record;
        if (!in.Byte(&nameLength) || !in.Text(nameLength, &record.mFileName) || !in.Word(&entrySize) ||
            !in.Word(&record.mFileTime.dwLowDateTime) || !in.Word(&record.mFileTime.dwHighDateTime)) {
            ReportDamagedPak(path, "the directory ends inside an entry");
            return std::nullopt;
        }
        // The cap keeps every size representable in the signed 32-bit mSize.
        if (entrySize > PakFormat::kMaxEntrySize) {
            ReportDamagedPak(path, Quib::StrFormat("entry \"%s\" claims %u bytes, more than an entry may hold",
                                                   record.mFileName.c_str(), entrySize));
            return std::nullopt;
        }
        record.mStartPos = offset;
        record.mSize = int32_t(entrySize);
        offset += entrySize;
        records.push_back(std::move(record));
    }

    uint64_t dataStart = in.Pos();
    for (PakRecord& record : records) {
        record.mStartPos += dataStart;
        // Every entry must fit inside the mapped size, so later reads through EntryBytes stay
        // inside the mapping.
        if (record.mStartPos + uint64_t(record.mSize) > size) {
            ReportDamagedPak(path, Quib::StrFormat("entry \"%s\" (%d bytes at offset %llu) passes the end of the "
                                                   "file (%llu bytes)",
                                                   record.mFileName.c_str(), record.mSize,
                                                   (unsigned long long)record.mStartPos, (unsigned long long)size));
            return std::nullopt;
        }
    }
    return records;
}

int32_t BytesLeft(const PFILE* file)
{
    // Yields 0 rather than a negative count once the position is at or past the entry's end.
    return file->mPos < file->mRecord->mSize ? file->mRecord->mSize - file->mPos : 0;
}

const uint8_t* EntryBytes(const PFILE* file)
{
    // The pointer is valid only while the collection stays mapped, that is, until RemovePakFiles.
    return file->mRecord->mCollection->mDataPtr + file->mRecord->mStartPos;
}

// Handles from FindFirstFile are PFindData pointers; null and INVALID_HANDLE_VALUE are turned
// away.
PFindData* AsSearch(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<PFindData*>(handle);
}

bool MatchesPattern(const std::string& key, const std::string& suffix)
{
    // An empty suffix or ".*" matches every key under the prefix; otherwise the key must end with
    // the suffix, as in "*.PNG".
    if (suffix.empty() || suffix == ".*")
        return true;
    return key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void FillFindData(const std::string& key, size_t suffixLength, const PakRecord& record, WIN32_FIND_DATA* findData)
{
    std::memset(findData, 0, sizeof(*findData));
    size_t tail = std::min(suffixLength, key.size());
    // The entry is marked as a folder when a '/' falls within the key's last suffixLength
    // characters.
    if (key.find('/', key.size() - tail) != std::string::npos)
        findData->dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    std::string name = Quib::GetFileName(record.mFileName);
    // The memset above zeroes the buffer, and copying at most size-1 characters keeps the
    // terminating 0.
    std::strncpy(findData->cFileName, name.c_str(), sizeof(findData->cFileName) - 1);
    findData->nFileSizeLow = uint32_t(record.mSize);
    findData->ftCreationTime = record.mFileTime;
    findData->ftLastAccessTime = record.mFileTime;
    findData->ftLastWriteTime = record.mFileTime;
}

} // namespace

std::string PakDirectoryKey(const std::string& storedName)
{
    // Keys are upper-cased, matching FixFileName, so pack lookups ignore case.
    return Quib::StringToUpper(storedName);
}

std::string FixFileName(const std::string& name)
{
    std::string path = name;
    // An absolute path inside the current folder, compared without regard to case and followed by
    // a separator, becomes relative to it.
    if (!path.empty() && path[0] == '/') {
        std::string cwd = Quib::GetCurDir();
        if (!cwd.empty() && path.size() > cwd.size() && IsSeparator(path[cwd.size()]) &&
            Quib::StrPrefixNoCase(path.c_str(), cwd.c_str()))
            path.erase(0, cwd.size() + 1);
    }

    std::string out;
    bool dropSeparator = false; // after a ".." that removed a component, whose separator is already there
    // Separators collapse to a single '/', ".." cancels the component before it, and everything
    // else is upper-cased. Example: "data\\Img//../Sound/a.ogg" becomes "DATA/SOUND/A.OGG".
    for (size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (IsSeparator(c)) {
            if (!dropSeparator && (out.empty() || out.back() != '/'))
                out += '/';
            continue;
        }
        // ".." counts only as a whole component after a separator; a leading ".." (i == 0), or one
        // with nothing left to cancel, is copied as text, so "a/../../b" becomes "../B".
        bool parentStep = c == '.' && i > 0 && IsSeparator(path[i - 1]) && i + 1 < path.size() &&
                          path[i + 1] == '.' && (i + 2 == path.size() || IsSeparator(path[i + 2]));
        if (parentStep && RemoveLastComponent(out)) {
            dropSeparator = true;
            // Skipping the second '.' here means the loop continues after the "..".
            ++i;
            continue;
        }
        dropSeparator = false;
        out += char(std::toupper((unsigned char)c));
    }
    return out;
}

// The wide-character variant always returns null.
PFILE* PakInterfaceBase::FOpen(const wchar_t*, const wchar_t*)
{
    return nullptr;
}

wchar_t* PakInterfaceBase::FGetS(wchar_t* buffer, int, PFILE*)
{
    // The wide-character variant returns the buffer without writing to it.
    return buffer;
}

PakInterface::PakInterface()
{
    // Only the first interface constructed is published; later ones are not seen by GetPakPtr.
    if (!gPublishedPakInterface)
        gPublishedPakInterface = this;
}

PakInterface::~PakInterface()
{
    if (gPublishedPakInterface == this)
        gPublishedPakInterface = nullptr;
    // Unpublishing before unmapping stops the p_ calls from reaching this object while it is torn
    // down.
    RemovePakFiles();
}

void PakInterface::RemovePakFiles()
{
    // The records are dropped before their memory is unmapped. Each collection's FILE stays open
    // until here.
    mPakRecordMap.clear();
    for (PakCollection& collection : mPakCollectionList) {
        munmap(const_cast<uint8_t*>(collection.mDataPtr), collection.mSize);
        std::fclose(collection.mFileHandle);
    }
    mPakCollectionList.clear();
}

bool PakInterface::AddPakFile(const std::string& path)
{
    // OpenDiskFile lets the pack file itself be found without regard to case.
    FILE* file = OpenDiskFile(path, "r");
    if (!file)
        return false;
    struct stat st {};
    void* mapping = MAP_FAILED;
    // An empty file, or one whose size cannot be read, is never mapped and is refused.
    if (fstat(fileno(file), &st) == 0 && st.st_size > 0)
        mapping = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fileno(file), 0);
    if (mapping == MAP_FAILED) {
        std::fclose(file);
        return false;
    }
    const auto* data = static_cast<const uint8_t*>(mapping);
    uint64_t size = uint64_t(st.st_size);

    std::optional<std::vector<PakRecord>> records = ReadDirectory(data, size, path);
    if (!records) {
        munmap(mapping, size);
        std::fclose(file);
        return false;
    }
    PakCollection& collection = mPakCollectionList.emplace_back(PakCollection{file, data, size});
    for (PakRecord& record : *records) {
        record.mCollection = &collection;
        // Assignment replaces an existing key, so a record added later wins over an earlier one
        // with the same upper-cased name, whether in the same pack or an earlier one.
        mPakRecordMap[PakDirectoryKey(record.mFileName)] = std::move(record);
    }
    return true;
}

PFILE* PakInterface::FOpen(const char* name, const char* mode)
{
    if (IsPakReadMode(mode)) {
        // Only read modes consult the packs; write modes always go to the disk.
        auto it = mPakRecordMap.find(FixFileName(name));
        if (it != mPakRecordMap.end())
            return new PFILE{&it->second, 0, nullptr};
    }
    FILE* file = OpenDiskFile(name, mode);
    return file ? new PFILE{nullptr, 0, file} : nullptr;
}

int PakInterface::FClose(PFILE* file)
{
    if (file->mFP)
        std::fclose(file->mFP);
    delete file;
    // Returns 0 whatever fclose reported.
    return 0;
}

int PakInterface::FSeek(PFILE* file, int32_t offset, int origin)
{
    if (!file->mRecord)
        return std::fseek(file->mFP, offset, origin);
    int64_t pos = file->mPos;
    if (origin == SEEK_SET)
        pos = offset;
    else if (origin == SEEK_CUR)
        pos += offset;
    else if (origin == SEEK_END)
        pos = int64_t(file->mRecord->mSize) + offset;
    // A pack seek never fails: the position is clamped to [0, size], and an unknown origin leaves
    // it unchanged. Example: with size 100, SEEK_END -10 gives 90, and SEEK_CUR +500 gives 100.
    file->mPos = int32_t(std::clamp<int64_t>(pos, 0, file->mRecord->mSize));
    return 0;
}

int PakInterface::FTell(PFILE* file)
{
    if (!file->mRecord)
        return int(std::ftell(file->mFP));
    return file->mPos;
}

size_t PakInterface::FRead(void* buffer, size_t size, size_t count, PFILE* file)
{
    if (!file->mRecord)
        return std::fread(buffer, size, count, file->mFP);
    if (size == 0)
        return 0;
    size_t wanted = 0;
    // An overflowing size*count is capped at SIZE_MAX, so the min below simply takes the bytes
    // left.
    if (__builtin_mul_overflow(size, count, &wanted))
        wanted = SIZE_MAX;
    size_t bytes = std::min(wanted, size_t(BytesLeft(file)));
    const uint8_t* from = EntryBytes(file) + file->mPos;
    auto* to = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < bytes; ++i)
        to[i] = from[i] ^ PakFormat::kKey;
    file->mPos += int32_t(bytes);
    // Only whole items are counted, but every byte copied is consumed. Example: size 4 and count 3
    // with 10 bytes left copies 10 bytes, advances 10, and returns 2.
    return bytes / size;
}

int PakInterface::FGetC(PFILE* file)
{
    if (!file->mRecord)
        return std::fgetc(file->mFP);
    const uint8_t* bytes = EntryBytes(file);
    while (BytesLeft(file) > 0) {
        uint8_t stored = bytes[file->mPos++];
        // Stored CR bytes are passed over. The result is the decoded byte as 0 to 255, or EOF at
        // the end.
        if (stored != PakFormat::kSkipValue)
            return stored ^ PakFormat::kKey;
    }
    return EOF;
}

int PakInterface::UnGetC(int character, PFILE* file)
{
    if (!file->mRecord)
        return std::ungetc(character, file->mFP);
    // Moves back one stored byte; the character is returned but never written back.
    file->mPos = std::max(0, file->mPos - 1);
    return character;
}

char* PakInterface::FGetS(char* buffer, int size, PFILE* file)
{
    if (!file->mRecord)
        return std::fgets(buffer, size, file->mFP);
    if (size <= 0)
        return nullptr;
    const uint8_t* bytes = EntryBytes(file);
    int length = 0;
    // Reads at most size-1 characters, keeps the line feed that ends a line, and drops stored CRs.
    // Example: "A\r\nB" gives "A\n", then "B", then null.
    while (length < size - 1 && BytesLeft(file) > 0) {
        uint8_t stored = bytes[file->mPos++];
        if (stored == PakFormat::kSkipValue)
            continue;
        buffer[length++] = char(stored ^ PakFormat::kKey);
        if (stored == PakFormat::kLineEndValue)
            break;
    }
    buffer[length] = 0;
    // Null only when nothing was read and the entry is exhausted. With size 1 the result is an
    // empty string, unless the entry is exhausted.
    if (length == 0 && BytesLeft(file) == 0)
        return nullptr;
    return buffer;
}

int PakInterface::FEof(PFILE* file)
{
    if (!file->mRecord)
        return std::feof(file->mFP);
    // A pack file reports the end as soon as the position reaches it, without needing a failed
    // read first.
    return file->mPos >= file->mRecord->mSize;
}

bool PakInterface::FindInDirectory(Directory::iterator from, PFindData* search, WIN32_FIND_DATA* findData)
{
    // The criterion splits at its first '*'. Because the map is sorted, walking forward while keys
    // start with the prefix visits only candidates; the key matched is remembered for
    // FindNextFile. A criterion without '*' matches nothing in the packs.
    size_t star = search->mFindCriteria.find('*');
    if (star == std::string::npos)
        return false;
    std::string prefix = search->mFindCriteria.substr(0, star);
    std::string suffix = search->mFindCriteria.substr(star + 1);
    for (auto it = from; it != mPakRecordMap.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        if (MatchesPattern(it->first, suffix)) {
            FillFindData(it->first, suffix.size(), it->second, findData);
            search->mLastFind = it->first;
            return true;
        }
    }
    return false;
}

// The disk keeps case, so the search runs on the caller's pattern rather
// than the upper-cased key, with its folder resolved without regard to case.
bool PakInterface::StartDiskSearch(PFindData* search, WIN32_FIND_DATA* findData)
{
    std::string pattern = Quib::ConvertDOSToMacPath(search->mDiskPattern);
    std::string folder = Quib::GetFileDir(pattern, true);
    // The folder is resolved without regard to case only when it is missing as given; the trailing
    // '/' that the resolution drops is added back.
    if (!folder.empty() && !Quib::DirExists(folder)) {
        std::string resolved = ResolvePathNoCase(folder);
        if (!resolved.empty())
            folder = resolved + "/";
    }
    HANDLE handle = Win32Emulation::FindFirstFile((folder + Quib::GetFileName(pattern)).c_str(), findData);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    search->mWHandle = handle;
    return true;
}

HANDLE PakInterface::FindFirstFile(const char* pattern, WIN32_FIND_DATA* findData)
{
    auto* search = new PFindData;
    search->mFindCriteria = FixFileName(pattern);
    search->mDiskPattern = pattern;
    // lower_bound gives the first key not below the prefix, which is the first key that could
    // match.
    std::string prefix = search->mFindCriteria.substr(0, search->mFindCriteria.find('*'));
    // Pack matches come first. The disk is tried only when no pack key matches, and the handle
    // then stays on the disk.
    if (FindInDirectory(mPakRecordMap.lower_bound(prefix), search, findData) || StartDiskSearch(search, findData))
        return search;
    delete search;
    return INVALID_HANDLE_VALUE;
}

bool PakInterface::FindNextFile(HANDLE handle, WIN32_FIND_DATA* findData)
{
    PFindData* search = AsSearch(handle);
    if (!search || !findData)
        return false;
    // Once a disk search has started, every later call goes to the disk.
    if (search->mWHandle)
        return Win32Emulation::FindNextFile(search->mWHandle, findData);
    auto last = mPakRecordMap.find(search->mLastFind);
    // If the remembered key has disappeared, for example after RemovePakFiles, or no later key
    // matches, the search moves on to the disk and its first match.
    if (last != mPakRecordMap.end() && FindInDirectory(std::next(last), search, findData))
        return true;
    return StartDiskSearch(search, findData);
}

bool PakInterface::FindClose(HANDLE handle)
{
    PFindData* search = AsSearch(handle);
    if (!search)
        return false;
    if (search->mWHandle)
        Win32Emulation::FindClose(search->mWHandle);
    delete search;
    return true;
}

// The static instance publishes itself through its constructor when it is the first PakInterface
// built.
PakInterface gPakInterfaceStat;
PakInterface* gPakInterface = &gPakInterfaceStat;

PakInterface* GetPakPtr()
{
    // Null whenever no interface is published, for instance after the published one is destroyed.
    return gPublishedPakInterface;
}

PFILE* p_fopen(const char* name, const char* mode)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FOpen(name, mode);
    // Without an interface the PFILE always wraps a disk file; p_fclose deletes it.
    FILE* file = OpenDiskFile(name, mode);
    return file ? new PFILE{nullptr, 0, file} : nullptr;
}

int p_fclose(PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FClose(file);
    // Without an interface, every PFILE is taken to wrap a disk FILE.
    int result = std::fclose(file->mFP);
    delete file;
    return result;
}

size_t p_fread(void* buffer, size_t size, size_t count, PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FRead(buffer, size, count, file);
    return std::fread(buffer, size, count, file->mFP);
}

int p_fseek(PFILE* file, int32_t offset, int origin)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FSeek(file, offset, origin);
    return std::fseek(file->mFP, offset, origin);
}

int p_ftell(PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FTell(file);
    return int(std::ftell(file->mFP));
}

int p_feof(PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FEof(file);
    return std::feof(file->mFP);
}

int p_fgetc(PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        return pak->FGetC(file);
    return std::fgetc(file->mFP);
}

void p_ungetc(int character, PFILE* file)
{
    if (PakInterface* pak = GetPakPtr())
        pak->UnGetC(character, file);
    else
        std::ungetc(character, file->mFP);
}

int p_fseek64_wrap(void* file, int64_t offset, int origin)
{
    if (!file)
        return -1;
    // Only the low 32 bits of the offset are kept: 0x100000010 seeks to 16, and -1 stays -1. A
    // null file returns -1 without seeking.
    return p_fseek(static_cast<PFILE*>(file), int32_t(uint32_t(uint64_t(offset))), origin);
}
