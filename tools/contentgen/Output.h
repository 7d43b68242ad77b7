#pragma once
// The data folder being written: every file goes through the atomic writer
// and is remembered, so that the pack holds exactly what this run made.
#include "pak/PakWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content {

class Output {
public:
    explicit Output(std::string root) : mRoot(std::move(root)) {}

    const std::string& Root() const { return mRoot; }
    std::string PathOf(const std::string& relative) const { return mRoot + "/" + relative; }

    // relative uses '/' separators; throws when the file cannot be written.
    void WriteFile(const std::string& relative, const std::string& bytes);
    // 8-bit RGBA PNG of 0xAARRGGBB pixels, through the image library's writer.
    void WritePng(const std::string& relative, const std::vector<uint32_t>& pixels, int width, int height);
    // Baseline JPEG of the colour channels (alpha is dropped).
    void WriteJpeg(const std::string& relative, const std::vector<uint32_t>& pixels, int width, int height,
                   int quality);

    // Takes the files already below folder (relative, '/' separators) as
    // written by this run, as when an earlier run wrote them; throws when
    // the folder holds no file.
    void Adopt(const std::string& folder);

    const std::vector<PakWriterEntry>& Entries() const { return mEntries; }

private:
    std::string mRoot;
    std::vector<PakWriterEntry> mEntries;
};

} // namespace Content
