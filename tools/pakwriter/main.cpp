// pakwriter OUTPUT FOLDER: packs every file below FOLDER into the pack file
// OUTPUT, each named by its path relative to FOLDER.
#include "pak/PakWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// An older copy of the output inside the folder must not pack itself.
void DropOutput(const std::string& output, const std::string& folder, std::vector<PakWriterEntry>* entries)
{
    namespace fs = std::filesystem;
    std::error_code outputError;
    std::error_code folderError;
    fs::path outputPath = fs::weakly_canonical(output, outputError);
    fs::path folderPath = fs::weakly_canonical(folder, folderError);
    if (outputError || folderError)
        return;
    std::string name = outputPath.lexically_relative(folderPath).generic_string();
    std::erase_if(*entries, [&](const PakWriterEntry& entry) { return entry.mName == name; });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pakwriter OUTPUT.pak FOLDER\n");
        return 2;
    }
    std::string output = argv[1];
    std::string folder = argv[2];
    std::vector<PakWriterEntry> entries;
    std::string error;
    if (!CollectPakEntries(folder, &entries, &error)) {
        std::fprintf(stderr, "pakwriter: %s\n", error.c_str());
        return 1;
    }
    DropOutput(output, folder, &entries);
    if (!WritePakFile(output, std::move(entries), &error)) {
        std::fprintf(stderr, "pakwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
