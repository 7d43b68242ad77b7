// Adds the input as a pack file and reads every entry it names with every
// access function, so that a damaged directory can never lead a read outside
// the mapped file.
#include "pak/PakFormat.h"
#include "pak/PakInterface.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Packs are mapped from a file, so each input goes through this one.
class ScratchFile {
public:
    ScratchFile()
    {
        char templ[] = "/tmp/bramblewick-pak-fuzz-XXXXXX";
        int fd = mkstemp(templ);
        if (fd < 0)
            std::abort();
        close(fd);
        mPath = templ;
    }
    ~ScratchFile() { unlink(mPath.c_str()); }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

const std::string& ScratchPath()
{
    static const ScratchFile file;
    return file.Path();
}

// The entry names of the directory, read the simple way (stopping at the
// first field that does not fit).
std::vector<std::string> EntryNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    size_t pos = PakFormat::kHeaderSize;
    while (pos + 2 <= size && !((data[pos] ^ PakFormat::kKey) & PakFormat::kEndOfDirectory)) {
        size_t length = data[pos + 1] ^ PakFormat::kKey;
        if (pos + 2 + length > size)
            break;
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name += char(data[pos + 2 + i] ^ PakFormat::kKey);
        names.push_back(name);
        pos += 2 + length + PakFormat::kEntryTailSize;
    }
    return names;
}

void ReadEverything(PakInterface& pak, PFILE* file)
{
    char buffer[64];
    while (pak.FRead(buffer, 3, 5, file) > 0) {
    }
    pak.FSeek(file, -7, SEEK_END);
    pak.FRead(buffer, 1, sizeof(buffer), file);
    pak.FSeek(file, 0, SEEK_SET);
    while (pak.FGetS(buffer, sizeof(buffer), file)) {
    }
    pak.FSeek(file, 1, SEEK_SET);
    pak.UnGetC('x', file);
    pak.UnGetC('x', file);
    while (pak.FGetC(file) != EOF) {
    }
    pak.FSeek(file, INT32_MAX, SEEK_CUR);
    pak.FTell(file);
    pak.FEof(file);
}

void SearchAll(PakInterface& pak, const char* pattern)
{
    WIN32_FIND_DATA data;
    HANDLE handle = pak.FindFirstFile(pattern, &data);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    while (pak.FindNextFile(handle, &data)) {
    }
    pak.FindClose(handle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchPath();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    PakInterface pak;
    if (!pak.AddPakFile(path))
        return 0;
    for (const std::string& name : EntryNames(data, size)) {
        if (PFILE* file = pak.FOpen(name.c_str(), "rb")) {
            // Reads inside the mapping are invisible to the sanitizers, so
            // check the bound that keeps them there. A name the lookup
            // normalises differently may open a disk file (even a device
            // without end), which is not this target's business.
            if (file->mRecord && file->mRecord->mStartPos + uint64_t(file->mRecord->mSize) > size)
                std::abort();
            if (file->mRecord)
                ReadEverything(pak, file);
            pak.FClose(file);
        }
    }
    SearchAll(pak, "*");
    SearchAll(pak, "*.*");
    SearchAll(pak, "A*.TXT");
    return 0;
}
