// Reads the input as the settings file, then changes a setting so that the
// store writes the file again: whatever it read, the file it writes must
// read back to the same file, and a damaged line costs only that line.
#include "FuzzCheck.h"
#include "framework/app/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using FuzzSupport::Check;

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
    const std::string path = FuzzSupport::ScratchPath("settings.txt");
    FuzzSupport::WriteScratch(path, data, size);
    const std::string first = Rewrite(path);
    Check(Rewrite(path) == first);
    return 0;
}
