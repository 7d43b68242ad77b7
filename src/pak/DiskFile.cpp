#include "pak/DiskFile.h"

#include "core/Common.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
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

// The name in folder equal to part ignoring case, first by byte order; empty when none.
std::string FindInFolderNoCase(const std::string& folder, const std::string& part)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return "";
    std::string best;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (Quib::strcasecmp(name.c_str(), part.c_str()) == 0 && (best.empty() || name < best))
            best = name;
    }
    closedir(dir);
    return best;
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
