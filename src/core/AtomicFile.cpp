/*
 * Writes a file so the target path holds either its old content or the whole new content. The
 * bytes go to a temporary file beside the target, and Commit flushes, syncs, closes and renames it
 * over the target, then syncs the folder. A writer is used as Open, then any number of Write
 * calls, then Commit. Abandon, which the destructor and a new Open also run, closes and deletes an
 * uncommitted temporary file. RemoveAbandonedTempFiles deletes leftover regular files named with a
 * dot, the target's name, a dot and six mkstemp characters.
 */
#include "core/AtomicFile.h"

#include "core/Common.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <unistd.h>

namespace Quib {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
// mkstemp replaces the six X of the pattern with letters and digits.
constexpr size_t kTempSuffixLength = 6;

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        // write may store fewer bytes than asked, so the loop advances by what was written and
        // retries on EINTR.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

void SyncFolderOf(const std::string& path)
{
    std::string folder = GetFileDir(path, true);
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        // Syncing the folder records its entries, which a rename changes; failures here are
        // ignored.
        fsync(dirFd);
        ::close(dirFd);
    }
}
} // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Abandon();
}

bool AtomicFileWriter::Open(const std::string& path)
{
    Abandon();
    mPath = ConvertDOSToMacPath(path);
    mFailed = false;
    // The folder keeps its separator, so a file in "/" gets its temporary file there too.
    std::string folder = GetFileDir(mPath, true);
    if (!folder.empty())
        MkDir(folder);
    std::string name = GetFileName(mPath, false);
    // The temporary file sits in the target's folder because rename cannot move a file across file
    // systems.
    mTempPath = folder + "." + name + ".XXXXXX";
    // mkstemp rewrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> templ(mTempPath.begin(), mTempPath.end());
    templ.push_back('\0');
    mFd = mkstemp(templ.data());
    if (mFd < 0) {
        mFailed = true;
        mTempPath.clear();
        return false;
    }
    mTempPath = templ.data();
    // mkstemp creates the file readable only by its owner; this widens it to 0644.
    fchmod(mFd, 0644);
    mBuffer.clear();
    mBuffer.reserve(kBufferSize);
    return true;
}

bool AtomicFileWriter::FlushBuffer()
{
    // After a failure the buffer is dropped without being written, and it is emptied in every
    // case.
    if (!mBuffer.empty() && !mFailed && !WriteAll(mFd, mBuffer.data(), mBuffer.size()))
        mFailed = true;
    mBuffer.clear();
    return !mFailed;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (mFd < 0)
        mFailed = true;
    if (mFailed)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // With 60 KiB buffered, a 10 KiB write flushes the 60 KiB and then buffers the 10 KiB; a write
    // of 64 KiB or more is written straight to the file after the flush.
    if (mBuffer.size() + size > kBufferSize) {
        if (!FlushBuffer())
            return false;
        if (size >= kBufferSize) {
            if (!WriteAll(mFd, bytes, size))
                mFailed = true;
            return !mFailed;
        }
    }
    mBuffer.insert(mBuffer.end(), bytes, bytes + size);
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (mFd < 0)
        return false;
    // The descriptor is closed even when flushing or fsync failed, and it is set to -1 so Abandon
    // does not close it again; any failure deletes the temporary file and leaves the target as it
    // was.
    bool ok = FlushBuffer() && fsync(mFd) == 0;
    ok = (::close(mFd) == 0) && ok;
    mFd = -1;
    if (ok && RenameFileAtomically(mTempPath, mPath)) {
        mTempPath.clear();
        return true;
    }
    mFailed = true;
    ::unlink(mTempPath.c_str());
    mTempPath.clear();
    return false;
}

void AtomicFileWriter::Abandon()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTempPath.empty()) {
        ::unlink(mTempPath.c_str());
        mTempPath.clear();
    }
    mBuffer.clear();
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    AtomicFileWriter writer;
    return writer.Open(path) && writer.Write(data, size) && writer.Commit();
}

bool RenameFileAtomically(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // Make the rename itself durable.
    SyncFolderOf(to);
    return true;
}

bool IsAtomicTempFileName(const std::string& name)
{
    // At least one character of the target's name between the two dots.
    if (name.size() < kTempSuffixLength + 3 || name[0] != '.')
        return false;
    const size_t dot = name.size() - kTempSuffixLength - 1;
    if (name[dot] != '.')
        return false;
    for (size_t i = dot + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

int RemoveAbandonedTempFiles(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir.get());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat info {};
        // Only regular files: a folder or a link of that name is not ours.
        if (IsAtomicTempFileName(entry->d_name) && ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace Quib
