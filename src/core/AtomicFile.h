#pragma once
// Every file the program writes goes through this writer: the bytes go to a
// temporary file beside the target, which is flushed, synced and renamed over
// the target only when everything succeeded. A failure at any step leaves the
// old file as it was and is reported.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quib {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    explicit AtomicFileWriter(const std::string& path) { Open(path); }
    ~AtomicFileWriter(); // an uncommitted file is abandoned
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts a new file for path, creating missing folders. False when the
    // temporary file cannot be made.
    bool Open(const std::string& path);
    bool IsOpen() const { return mFd >= 0; }
    // False once any write has failed; later writes are ignored.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Marks the file as failed: Commit will refuse it and the old file stays.
    void Fail() { mFailed = true; }
    bool Failed() const { return mFailed; }
    // Replaces the target with what was written. False (and the target
    // untouched) when anything went wrong.
    bool Commit();
    // Throws the temporary file away.
    void Abandon();
    const std::string& Path() const { return mPath; }

private:
    bool FlushBuffer();

    int mFd = -1;
    bool mFailed = false;
    std::string mPath;
    std::string mTempPath;
    std::vector<uint8_t> mBuffer;
};

// Writes a whole file at once through an AtomicFileWriter.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Renames from to to, replacing any file of that name, and makes the rename
// durable. False (and nothing moved) when the rename fails.
bool RenameFileAtomically(const std::string& from, const std::string& to);

// Whether a file name (without folders) has the pattern of the writer's
// temporary files: "." + target name + "." + six letters or digits.
bool IsAtomicTempFileName(const std::string& name);

// Removes the temporary files that writers killed before they could commit
// left in folder (not in its subfolders); returns how many went.
int RemoveAbandonedTempFiles(const std::string& folder);

} // namespace Quib
