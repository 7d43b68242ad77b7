#include "pak/DiskFile.h"

#include "core/Common.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

bool EntryExists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string Folded(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = char(std::tolower((unsigned char)c));
    return folded;
}

// A folder's names by their case-folded form; among names that fold alike
// the first by byte order.
using FoldedNames = std::unordered_map<std::string, std::string>;

bool ReadFolder(const std::string& folder, FoldedNames* names)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        auto [it, added] = names->try_emplace(Folded(name), name);
        if (!added && name < it->second)
            it->second = name;
    }
    closedir(dir);
    return true;
}

// Listings of folders kept between lookups. Loading content tries each image
// under several names and extensions, and most tries miss, so the same
// content folders would otherwise be read over and over. A listing is valid
// while its folder's modification time stays as it was; since that time has
// a coarse grain, a folder changed in the last moments is not kept at all,
// so a file created in the same tick as the listing cannot be missed.
struct FolderId {
    dev_t mDevice;
    ino_t mInode;
    bool operator<(const FolderId& other) const
    {
        return mDevice != other.mDevice ? mDevice < other.mDevice : mInode < other.mInode;
    }
};

struct FolderListing {
    timespec mModified;
    timespec mChanged; // also moved by anything that resets the modification time
    FoldedNames mNames;
};

constexpr time_t kSettledSeconds = 2;
constexpr size_t kMaxListings = 256;

std::mutex gListingsLock;
std::map<FolderId, FolderListing> gListings;

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string Lookup(const FoldedNames& names, const std::string& part)
{
    auto it = names.find(Folded(part));
    return it == names.end() ? std::string() : it->second;
}

// The name in folder equal to part ignoring case, first by byte order; empty when none.
std::string FindInFolderNoCase(const std::string& folder, const std::string& part)
{
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "";
    const FolderId id{st.st_dev, st.st_ino};
    {
        std::lock_guard<std::mutex> lock(gListingsLock);
        auto it = gListings.find(id);
        if (it != gListings.end() && SameTime(it->second.mModified, st.st_mtim) &&
            SameTime(it->second.mChanged, st.st_ctim))
            return Lookup(it->second.mNames, part);
    }
    FoldedNames names;
    if (!ReadFolder(folder, &names))
        return "";
    std::string match = Lookup(names, part);
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (st.st_mtim.tv_sec + kSettledSeconds < now.tv_sec) {
        std::lock_guard<std::mutex> lock(gListingsLock);
        if (gListings.size() >= kMaxListings)
            gListings.clear();
        gListings[id] = FolderListing{st.st_mtim, st.st_ctim, std::move(names)};
    }
    return match;
}

} // namespace

bool IsPakReadMode(const char* mode)
{
    return Quib::strcasecmp(mode, "r") == 0 || Quib::strcasecmp(mode, "rb") == 0 || Quib::strcasecmp(mode, "rt") == 0;
}

std::string ResolvePathNoCase(const std::string& path)
{
    std::string plain = Quib::ConvertDOSToMacPath(path);
    std::string resolved = !plain.empty() && plain[0] == '/' ? "/" : "";
    for (const std::string& part : SplitPath(plain)) {
        std::string next = resolved + part;
        if (part != "." && part != ".." && !EntryExists(next)) {
            std::string match = FindInFolderNoCase(resolved.empty() ? "." : resolved, part);
            if (match.empty())
                return "";
            next = resolved + match;
        }
        resolved = next + "/";
    }
    if (resolved.size() > 1)
        resolved.pop_back();
    return EntryExists(resolved) ? resolved : "";
}

FILE* OpenDiskFile(const std::string& name, const char* mode)
{
    FILE* file = Quib::fopen_mac(name, mode);
    if (file || errno != ENOENT || !IsPakReadMode(mode))
        return file;
    std::string resolved = ResolvePathNoCase(name);
    if (resolved.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(resolved.c_str(), mode);
}
