#pragma once
// What the fuzz targets share: a failed property stops the run, so the
// fuzzer keeps the input; readers that open files by name read the input
// from a scratch file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace FuzzSupport {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A path in the program's scratch folder, removed when the program ends.
inline std::string ScratchPath(const std::string& name)
{
    static const TestSupport::TempDir dir;
    return dir.File(name);
}

// The input as the whole of the file at path.
inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

} // namespace FuzzSupport
