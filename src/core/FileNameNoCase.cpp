/*
 * Matches a name against a folder's entries without regard to letter case, and builds case-blind
 * shell patterns. GetPathNoCase builds on FindFileNoCase, while PatternNoCase works on the text
 * alone.
 */
#include "core/FileNameNoCase.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/Common.h"

namespace Quib {

std::string FindFileNoCase(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return "";
    std::error_code error;
    std::filesystem::directory_iterator entries(ConvertDOSToMacPath(folder), error);
    if (error)
        return "";
    std::vector<std::string> matches;
    // Increments with an error code, so a read error ends the scan quietly and keeps the matches
    // found so far.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string entryName = entries->path().filename().string();
        if (entryName == name)
            return entryName;
        if (Quib::strcasecmp(entryName.c_str(), name.c_str()) == 0)
            matches.push_back(std::move(entryName));
    }
    if (matches.empty())
        return "";
    // Byte order picks one answer whatever order the directory lists entries in: "REPLAY3" wins
    // over "Replay3".
    return *std::min_element(matches.begin(), matches.end());
}

std::string GetPathNoCase(const std::string& folder, const std::string& name)
{
    const std::string found = FindFileNoCase(folder, name);
    return folder + (found.empty() ? name : found);
}

std::string PatternNoCase(const std::string& pattern)
{
    std::string result;
    for (char c : pattern) {
        // Only ASCII letters land in a..z after setting bit 0x20; every other byte is copied as it
        // is.
        const char lower = char(c | 0x20);
        if (lower >= 'a' && lower <= 'z') {
            result += '[';
            result += lower;
            result += char(lower - 'a' + 'A');
            result += ']';
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace Quib
