/*
 * Keeps typed settings in a std::map that is loaded once from a line-based text file, and rewrites
 * the whole file after each Set, and after each Erase that removes something. Each line reads
 * "kind key value", where kind is int, str or bin and the key and value are percent-escaped so
 * neither holds a blank. Load passes every non-comment line through ParseLine and skips any line
 * it rejects. Save writes a header comment and then one line per entry, in key order.
 */
#include "framework/app/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/AtomicFile.h"
#include "platform/Environment.h"

namespace Quib {

namespace {

// Written as the first line of every saved file; it starts with '#', so Load skips it like any
// other comment.
const char kHeader[] = "# Bramblewick settings";

// Keys and texts are written as printable ASCII without blanks: every other
// byte, and '%' itself, becomes %XX.
std::string Escape(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Bytes from '!' to '~' pass through, except '%'; space, control bytes, '%' and bytes from
        // 0x7F up become '%' and two upper-case hex digits, so "a b%" is written as "a%20b%25".
        if (c > ' ' && c < 0x7F && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Accepts either case, so Unescape reads "%2f" as well as "%2F"; any other character gives -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool Unescape(const std::string& text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        // A '%' needs two characters after it, so a text ending in "%" or "%4" fails as a whole
        // instead of being kept literally.
        if (i + 2 >= text.size())
            return false;
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        *out += char(high * 16 + low);
        // Steps over the two hex digits just consumed; the loop's own increment then moves past
        // the second.
        i += 2;
    }
    return true;
}

bool ParseInteger(const std::string& text, int32_t* out)
{
    if (text.empty())
        return false;
    // Cleared first so that an errno left over from an earlier call is not taken as an overflow
    // reported by strtoll.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Rejects overflow, trailing characters such as "12x", and values outside the int32_t range,
    // such as "3000000000".
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    *out = int32_t(value);
    return true;
}

bool ParseLine(const std::string& line, std::string* key, SettingsStore::Value* value)
{
    // The line splits at its first two spaces: "int volume 80" gives kind "int", key "volume" and
    // rest "80". A line with fewer than two spaces is rejected.
    size_t first = line.find(' ');
    size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos)
        return false;
    std::string kind = line.substr(0, first);
    std::string rest = line.substr(second + 1);
    // The key must unescape cleanly and must not be empty, which matches Set's refusal of empty
    // keys.
    if (!Unescape(line.substr(first + 1, second - first - 1), key) || key->empty())
        return false;
    if (kind == "int") {
        value->mType = SettingsStore::TYPE_INTEGER;
        return ParseInteger(rest, &value->mInteger);
    }
    // Text and byte blocks share the escaped form and differ only in the stored type.
    if (kind == "str" || kind == "bin") {
        value->mType = kind == "str" ? SettingsStore::TYPE_STRING : SettingsStore::TYPE_BINARY;
        return Unescape(rest, &value->mBytes);
    }
    // An unknown kind makes Load skip the line instead of guessing a type.
    return false;
}

} // namespace

// Loads at once, so a store for a missing file simply starts empty.
SettingsStore::SettingsStore(std::string path) : mPath(std::move(path))
{
    Load();
}

std::string SettingsStore::DefaultPath()
{
    return Platform::UserConfigFolder() + "/settings.txt";
}

void SettingsStore::Load()
{
    // A file that is missing or cannot be opened is not an error: the store keeps no values, and
    // the next Save creates the file.
    FILE* file = std::fopen(mPath.c_str(), "rb");
    if (!file)
        return;
    std::string line;
    int c = 0;
    // The loop keeps going after EOF while a line is still being collected, so a last line without
    // '\n' is still parsed; an empty line at EOF ends the loop.
    while ((c = std::fgetc(file)) != EOF || !line.empty()) {
        if (c != EOF && c != '\n') {
            line += char(c);
            continue;
        }
        std::string key;
        Value value;
        if (!line.empty() && line[0] != '#' && ParseLine(line, &key, &value))
            mValues[key] = value;
        line.clear();
        if (c == EOF)
            break;
    }
    std::fclose(file);
}

bool SettingsStore::Save() const
{
    std::string text = std::string(kHeader) + "\n";
    // std::map iterates in key order, so the same settings always produce the same file text.
    for (const auto& [key, value] : mValues) {
        switch (value.mType) {
        case TYPE_INTEGER:
            text += "int " + Escape(key) + " " + std::to_string(value.mInteger) + "\n";
            break;
        case TYPE_STRING:
            text += "str " + Escape(key) + " " + Escape(value.mBytes) + "\n";
            break;
        // Set and Load admit only the three types, so this branch serves TYPE_BINARY.
        default:
            text += "bin " + Escape(key) + " " + Escape(value.mBytes) + "\n";
            break;
        }
    }
    // The whole text is handed over in one call, and its result is what Set and Erase return.
    return WriteFileAtomically(mPath, text.data(), text.size());
}

bool SettingsStore::Get(const std::string& key, Value* value) const
{
    auto it = mValues.find(key);
    if (it == mValues.end())
        return false;
    *value = it->second;
    return true;
}

bool SettingsStore::Set(const std::string& key, const Value& value)
{
    // The type check accepts only 0..2. The map is updated before Save, so when Save fails the
    // value is still readable through Get, even though Set returns false.
    if (key.empty() || value.mType < TYPE_STRING || value.mType > TYPE_BINARY)
        return false;
    mValues[key] = value;
    return Save();
}

bool SettingsStore::Erase(const std::string& key)
{
    // Erasing an absent key changes nothing, so it reports success without rewriting the file.
    if (mValues.erase(key) == 0)
        return true;
    return Save();
}

} // namespace Quib
