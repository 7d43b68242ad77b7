/*
 * Turns a list of named byte strings into a pack. WritePakFile sorts the entries by directory key
 * and rejects the list if any name or size cannot be stored or found again. It then writes a
 * directory of records followed by every entry's bytes in the same order, all XORed with
 * PakFormat::kKey, through an atomic writer. CollectPakEntries fills such a list from a folder on
 * disk, and both report failure only through the optional error string.
 */
#include "pak/PakWriter.h"

#include "core/AtomicFile.h"
#include "core/Common.h"
#include "pak/PakFormat.h"
#include "pak/PakInterface.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Leaves *error alone when the caller passed null, so every check can report a reason without
// testing the pointer first.
void Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
}

// A stored name must come back out of the lookup normalisation as its own
// key, or no caller could ever open the entry.
bool IsReachableName(const std::string& name)
{
    // FixFileName collapses separators and applies ".." while PakDirectoryKey only upper-cases, so
    // the two differ for such names: "a/../b.txt" gives "B.TXT" against "A/../B.TXT", and "a//b"
    // gives "A/B" against "A//B", and both are refused.
    return !name.empty() && name[0] != '/' && name.find('\\') == std::string::npos &&
           FixFileName(name) == PakDirectoryKey(name);
}

bool CheckEntries(const std::vector<PakWriterEntry>& sorted, std::string* error)
{
    for (size_t i = 0; i < sorted.size(); ++i) {
        const PakWriterEntry& entry = sorted[i];
        if (entry.mName.size() > PakFormat::kMaxNameLength) {
            Fail(error, "entry name longer than 255 bytes: " + entry.mName);
            return false;
        }
        if (!IsReachableName(entry.mName)) {
            Fail(error, "entry name is not a plain relative path: \"" + entry.mName + "\"");
            return false;
        }
        if (entry.mData.size() > PakFormat::kMaxEntrySize) {
            Fail(error, "entry too large for a pack (2 GiB or more): " + entry.mName);
            return false;
        }
        // Relies on the list being sorted by directory key: "Data/A.png" and "data/a.png" both
        // have the key "DATA/A.PNG", end up side by side and are caught here; exact duplicates are
        // caught the same way.
        if (i > 0 && PakDirectoryKey(sorted[i - 1].mName) == PakDirectoryKey(entry.mName)) {
            Fail(error, "entry names differ only in case: " + sorted[i - 1].mName + " and " + entry.mName);
            return false;
        }
    }
    return true;
}

// Little-endian: 0x11223344 becomes the bytes 44 33 22 11.
void AppendWord(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char(uint8_t(value >> shift));
}

void Scramble(std::string& bytes)
{
    for (char& c : bytes)
        c = char(uint8_t(c) ^ PakFormat::kKey);
}

std::string DirectoryBytes(const std::vector<PakWriterEntry>& sorted)
{
    std::string out;
    AppendWord(out, PakFormat::kMagic);
    AppendWord(out, PakFormat::kVersion);
    // Each record is a zero byte, a one-byte name length (CheckEntries has kept the name within
    // PakFormat::kMaxNameLength), the name, the size and the two halves of the fixed file time; no
    // offsets are stored, so the data must follow in exactly this order.
    for (const PakWriterEntry& entry : sorted) {
        out += char(0);
        out += char(uint8_t(entry.mName.size()));
        out += entry.mName;
        AppendWord(out, uint32_t(entry.mData.size()));
        AppendWord(out, kPakWriterFileTime.dwLowDateTime);
        AppendWord(out, kPakWriterFileTime.dwHighDateTime);
    }
    out += char(PakFormat::kEndOfDirectory);
    Scramble(out);
    return out;
}

} // namespace

bool WritePakFile(const std::string& path, std::vector<PakWriterEntry> entries, std::string* error)
{
    std::sort(entries.begin(), entries.end(), [](const PakWriterEntry& a, const PakWriterEntry& b) {
        return PakDirectoryKey(a.mName) < PakDirectoryKey(b.mName);
    });
    if (!CheckEntries(entries, error))
        return false;

    Quib::AtomicFileWriter writer;
    if (!writer.Open(path)) {
        Fail(error, "cannot create " + path);
        return false;
    }
    writer.Write(DirectoryBytes(entries));
    // Data goes out in the directory's sorted order; entries is a by-value parameter, so XORing it
    // in place leaves the caller's vector untouched.
    for (PakWriterEntry& entry : entries) {
        Scramble(entry.mData);
        writer.Write(entry.mData);
    }
    if (!writer.Commit()) {
        Fail(error, "cannot write " + path);
        return false;
    }
    return true;
}

bool CollectPakEntries(const std::string& folder, std::vector<PakWriterEntry>* entries, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path root(Quib::ConvertDOSToMacPath(folder));
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        if (!in.is_open()) {
            Fail(error, "cannot read " + it->path().string());
            return false;
        }
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Entries are appended after whatever *entries already holds, in the iterator's order,
        // which WritePakFile later replaces with the sorted order.
        entries->push_back({it->path().lexically_relative(root).generic_string(), std::move(data)});
    }
    if (ec) {
        Fail(error, "cannot list " + folder + ": " + ec.message());
        return false;
    }
    return true;
}
