/*
 * Reads the resource id list one line at a time into ResourceIdEntry values, checking each line on
 * its own and against the lines before it. IsIdentifier and ParseId check single fields, while the
 * set of names and the last entry's id carry the duplicate and ordering checks from line to line;
 * the first fault throws.
 */
#include "ResourceIdList.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ResGen {

namespace {

// Letters, digits and underscores, not starting with a digit: "IMAGE_LOGO" passes, "2D" and ""
// fail.
bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// The whole text must be a non-negative decimal int32_t: "-3", "7x" and "" fail.
bool ParseId(const std::string& text, int32_t& id) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && stop == end && id >= 0;
}

} // namespace

std::vector<ResourceIdEntry> ReadResourceIdList(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be read");
    std::vector<ResourceIdEntry> entries;
    std::set<std::string> names;
    std::string line;
    for (int lineNum = 1; std::getline(file, line); ++lineNum) {
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(path + ":" + std::to_string(lineNum) + ": " + what);
        };
        std::istringstream fields(line);
        std::string kind;
        if (!(fields >> kind) || kind[0] == '#')
            continue;
        ResourceIdEntry entry;
        entry.mKind = kind;
        std::string id;
        std::string extra;
        // A fifth word fails the line just as a missing fourth one does.
        if (!(fields >> entry.mName >> id >> entry.mGroup) || (fields >> extra))
            fail("expected KIND NAME ID GROUP");
        if (kind != "IMAGE" && kind != "SOUND" && kind != "FONT")
            fail("unknown kind " + kind);
        // The name must begin with its kind and an underscore: IMAGE needs "IMAGE_...", so
        // "IMAGEX" fails.
        if (entry.mName.compare(0, kind.size() + 1, kind + "_") != 0 || !IsIdentifier(entry.mName))
            fail("bad name " + entry.mName);
        if (!IsIdentifier(entry.mGroup))
            fail("bad group " + entry.mGroup);
        if (!ParseId(id, entry.mId))
            fail("bad id " + id);
        // Ids must rise strictly from line to line, which also keeps them unique; the first may be
        // any non-negative id, so 0, 5, 6 passes and 0, 5, 5 fails.
        if (!entries.empty() && entry.mId <= entries.back().mId)
            fail("id " + id + " does not follow " + std::to_string(entries.back().mId));
        if (!names.insert(entry.mName).second)
            fail("repeated name " + entry.mName);
        entries.push_back(entry);
    }
    return entries;
}

} // namespace ResGen
