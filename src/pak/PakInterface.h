#pragma once
// Pack files: read-only archives of many entries under relative path names,
// and stdio-like access that looks in the added packs first and falls back
// to the disk. Content loaders read through the p_* functions, so a file may
// sit in a pack or in the loose data folder without the caller knowing.
//
// Pack names are looked up without regard to case or separator; a disk file
// opened for reading that is missing under its exact name is looked for
// without regard to case as well, so a loose folder behaves like a pack.
#include "core/Win32Emulation.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>

// One added pack: its open file and the read-only mapping of all of it.
struct PakCollection {
    FILE* mFileHandle = nullptr;
    const uint8_t* mDataPtr = nullptr;
    uint64_t mSize = 0;
};

// One directory entry. Its bytes lie wholly inside its pack's mapping:
// AddPakFile accepts no pack where that does not hold.
struct PakRecord {
    PakCollection* mCollection = nullptr;
    std::string mFileName; // as stored, case kept
    FILETIME mFileTime{};
    uint64_t mStartPos = 0;
    int32_t mSize = 0;
};

// An open file: an entry of a pack (mRecord set) or a disk file (mFP set).
struct PFILE {
    PakRecord* mRecord = nullptr;
    int32_t mPos = 0;
    FILE* mFP = nullptr;
};

// One search over the pack entries and then the disk.
struct PFindData {
    HANDLE mWHandle = nullptr; // the disk search once it runs
    std::string mFindCriteria; // the normalised pattern
    std::string mDiskPattern;  // the caller's pattern, for the disk
    std::string mLastFind;     // key of the last entry found
};

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;
    virtual PFILE* FOpen(const char* name, const char* mode) = 0;
    virtual PFILE* FOpen(const wchar_t* name, const wchar_t* mode);
    virtual int FClose(PFILE* file) = 0;
    virtual int FSeek(PFILE* file, int32_t offset, int origin) = 0;
    virtual int FTell(PFILE* file) = 0;
    virtual size_t FRead(void* buffer, size_t size, size_t count, PFILE* file) = 0;
    virtual int FGetC(PFILE* file) = 0;
    virtual int UnGetC(int character, PFILE* file) = 0;
    virtual char* FGetS(char* buffer, int size, PFILE* file) = 0;
    virtual wchar_t* FGetS(wchar_t* buffer, int size, PFILE* file);
    virtual int FEof(PFILE* file) = 0;
    virtual HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* findData) = 0;
    virtual bool FindNextFile(HANDLE handle, WIN32_FIND_DATA* findData) = 0;
    virtual bool FindClose(HANDLE handle) = 0;
};

class PakInterface : public PakInterfaceBase {
public:
    // The first interface of the process publishes itself for GetPakPtr.
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Adds a pack; its entries replace earlier ones of the same name. False,
    // with nothing added, when the file cannot be opened or mapped, is not a
    // pack, or is damaged (an entry reaching past the end of the file, a
    // directory cut off inside an entry, an entry of 2^31 bytes or more).
    bool AddPakFile(const std::string& path);
    // Closes every pack added; reads go to the disk alone after it. No file
    // opened from a pack may be open.
    void RemovePakFiles();

    using PakInterfaceBase::FOpen;
    using PakInterfaceBase::FGetS;
    PFILE* FOpen(const char* name, const char* mode) override;
    int FClose(PFILE* file) override;
    int FSeek(PFILE* file, int32_t offset, int origin) override;
    int FTell(PFILE* file) override;
    size_t FRead(void* buffer, size_t size, size_t count, PFILE* file) override;
    int FGetC(PFILE* file) override;
    int UnGetC(int character, PFILE* file) override;
    char* FGetS(char* buffer, int size, PFILE* file) override;
    int FEof(PFILE* file) override;
    HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* findData) override;
    bool FindNextFile(HANDLE handle, WIN32_FIND_DATA* findData) override;
    bool FindClose(HANDLE handle) override;

private:
    using Directory = std::map<std::string, PakRecord>;

    bool FindInDirectory(Directory::iterator from, PFindData* search, WIN32_FIND_DATA* findData);
    bool StartDiskSearch(PFindData* search, WIN32_FIND_DATA* findData);

    std::list<PakCollection> mPakCollectionList;
    Directory mPakRecordMap;
};

// The directory key of an entry's stored name: its ASCII letters upper-cased.
std::string PakDirectoryKey(const std::string& storedName);

// The lookup key of a name: separators made '/', runs of them collapsed,
// ".." components applied, ASCII letters upper-cased, and a leading copy
// of the working directory removed.
std::string FixFileName(const std::string& name);

// The process's pack interface.
extern PakInterface gPakInterfaceStat;
extern PakInterface* gPakInterface;
// The published interface, or null before it exists and after it is gone.
PakInterface* GetPakPtr();

PFILE* p_fopen(const char* name, const char* mode);
int p_fclose(PFILE* file);
size_t p_fread(void* buffer, size_t size, size_t count, PFILE* file);
int p_fseek(PFILE* file, int32_t offset, int origin);
int p_ftell(PFILE* file);
int p_feof(PFILE* file);
int p_fgetc(PFILE* file);
void p_ungetc(int character, PFILE* file);
// Seek callback for the Ogg Vorbis reader: -1 for no file, otherwise
// p_fseek with the offset cut to 32 bits.
int p_fseek64_wrap(void* file, int64_t offset, int origin);
