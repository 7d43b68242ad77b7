// Reads the input as the settings file, then changes a setting so that the
// store writes the file again: whatever it read, the file it writes must
// read back to the same file, and a damaged line costs only that line.
#include "framework/app/SettingsStore.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets one more value, which rewrites the file, and gives the file's text.
std::string Rewrite(const std::string& path)
{
    Quib::SettingsStore store(path);
    Quib::SettingsStore::Value value;
    value.mType = Quib::SettingsStore::TYPE_BINARY;
    value.mBytes = std::string("\0 %\xFF", 4);
    Check(store.Set("fuzz key", value));
    Quib::SettingsStore::Value back;
    Check(store.Get("fuzz key", &back) && back.mBytes == value.mBytes);
    return ReadAll(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::TempDir dir;
    const std::string path = dir.File("settings.txt");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    const std::string first = Rewrite(path);
    Check(Rewrite(path) == first);
    return 0;
}
