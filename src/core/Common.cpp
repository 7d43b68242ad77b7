/*
 * Implements the shared helpers: printf-style formatting into std::string, Latin-1 conversion
 * between narrow and wide strings, case-insensitive comparison, strict integer and decimal
 * parsing, XML entity decoding, path handling, folder and file checks through POSIX calls,
 * byte-order swapping, and the number locale. The filesystem functions that take a path turn
 * backslashes into slashes with ConvertDOSToMacPath before calling the system. The shared state is
 * the app-data folder string and the three NumberLocale values. SetNumberLocale replaces these
 * together, so the numpunct pointer always refers into the stored locale object.
 */
#include "core/Common.h"

#include "platform/Environment.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace Quib {

std::string gAppDataFolder;

namespace NumberLocale {
std::string gLocaleString = "C";
std::locale gLocaleObject = std::locale::classic();
// The classic locale lasts for the whole program, so this facet pointer is valid from start-up.
const std::numpunct<char>* gLocaleNumPunct = &std::use_facet<std::numpunct<char>>(std::locale::classic());
} // namespace NumberLocale

// ---------------------------------------------------------------- formatting

std::string StrFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = vformat(format, args);
    va_end(args);
    return result;
}

std::string vformat(const char* format, va_list args)
{
    // Each attempt needs its own copy: a va_list is consumed by vsnprintf.
    char small[160];
    va_list attempt;
    va_copy(attempt, args);
    // vsnprintf returns the full length the text needs without its terminator, so a result below
    // 160 means it fitted the stack buffer.
    int needed = vsnprintf(small, sizeof(small), format, attempt);
    va_end(attempt);
    if (needed < 0)
        return "";
    if (size_t(needed) < sizeof(small))
        return std::string(small, size_t(needed));

    // One more byte than the text, for the terminator vsnprintf writes.
    std::vector<char> big(size_t(needed) + 1);
    va_copy(attempt, args);
    int written = vsnprintf(big.data(), big.size(), format, attempt);
    va_end(attempt);
    if (written < 0)
        return "";
    // The min keeps the copy inside the buffer even if the second call reports a different length
    // than the first.
    return std::string(big.data(), std::min(size_t(written), big.size() - 1));
}

std::string CommaSeperate(int value)
{
    long long v = value;
    bool negative = v < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative int also turns into its
    // positive digits.
    unsigned long long magnitude = negative ? 0ull - (unsigned long long)v : (unsigned long long)v;
    std::string digits = std::to_string(magnitude);
    std::string out;
    int lead = int(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each index where the count of digits left is a multiple of three;
        // for "1234567", lead is 1, so commas fall before indexes 1 and 4, giving "1,234,567".
        if (i != 0 && int((i + 3 - size_t(lead)) % 3) == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// ---------------------------------------------------------------- conversions

std::string StringToQuibString(const std::string& s) { return s; }
std::string QuibStringToString(const std::string& s) { return s; }
std::string ToString(const std::string& s) { return s; }

// Each byte becomes the wide character of the same value, so Latin-1 text maps one to one.
std::wstring StringToWString(const std::string& s)
{
    std::wstring out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out += wchar_t(c);
    return out;
}

std::string WStringToString(const std::wstring& s, bool* fits)
{
    if (fits)
        *fits = true;
    std::string out;
    out.reserve(s.size());
    for (wchar_t c : s) {
        if (fits && uint32_t(c) >= 256)
            *fits = false;
        out += char(uint32_t(c) & 0xFF);
    }
    return out;
}

std::string WStringToQuibString(const std::wstring& s) { return WStringToString(s, nullptr); }

std::string StringToUpper(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper((unsigned char)c));
    return out;
}

std::string Upper(const std::string& s) { return StringToUpper(s); }

std::string StringToLower(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower((unsigned char)c));
    return out;
}

// ---------------------------------------------------------------- comparison

namespace {
// tolower is applied to the unsigned byte and the result is read back as signed, which places
// bytes of 128 and above below ASCII.
inline signed char LowerSigned(char c) { return (signed char)std::tolower((unsigned char)c); }
} // namespace

int strcasecmp(const char* a, const char* b)
{
    // The loop ends at the first difference, or with 0 when both strings end at the same point.
    for (;; ++a, ++b) {
        signed char ca = LowerSigned(*a);
        signed char cb = LowerSigned(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

int StrFindNoCase(const char* text, const char* pattern)
{
    size_t textLen = std::strlen(text);
    size_t patLen = std::strlen(pattern);
    // Empty text never matches, not even an empty pattern; an empty pattern in non-empty text
    // matches at 0.
    if (textLen == 0 || patLen > textLen)
        return -1;
    for (size_t i = 0; i + patLen <= textLen; ++i) {
        size_t j = 0;
        while (j < patLen && LowerSigned(text[i + j]) == LowerSigned(pattern[j]))
            ++j;
        if (j == patLen)
            return int(i);
    }
    return -1;
}

bool StrPrefixNoCase(const char* text, const char* prefix, int maxLength)
{
    // True once the prefix ends, or once maxLength characters have matched; false when the text
    // ends first.
    for (int i = 0; i < maxLength; ++i) {
        if (prefix[i] == 0)
            return true;
        if (text[i] == 0)
            return false;
        if (LowerSigned(text[i]) != LowerSigned(prefix[i]))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- numbers

namespace {

template <typename S>
bool StringToIntT(const S& s, int* out)
{
    *out = 0;
    if (s.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    // Only a leading minus is allowed; a lone "-" returns true with 0.
    if (s[0] == '-') {
        negative = true;
        i = 1;
    }
    // Unsigned arithmetic: an overlong number wraps like the 32-bit original instead of being undefined.
    uint32_t value = 0;
    int base = 10;
    for (; i < s.size(); ++i) {
        uint32_t c = uint32_t(s[i]);
        if (c >= '0' && c <= '9') {
            // Once base is 16, decimal digits are also multiplied by 16.
            value = value * uint32_t(base) + (c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            value = value * 16 + (c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            value = value * 16 + (c - 'A' + 10);
        } else if ((c == 'x' || c == 'X') && i == 1 && value == 0) {
            base = 16;
        } else {
            *out = 0;
            return false;
        }
    }
    if (negative)
        value = 0u - value;
    *out = int32_t(value);
    return true;
}

} // namespace

bool StringToInt(const std::string& s, int* out) { return StringToIntT(s, out); }
bool StringToInt(const std::wstring& s, int* out) { return StringToIntT(s, out); }

bool StringToDouble(const std::string& s, double* out)
{
    *out = 0;
    if (s.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        i = 1;
    }
    // There is no exponent and no plus sign: "1.5" is 1 + 5*0.1, and a second point fails.
    double value = 0;
    bool afterPoint = false;
    double factor = 0.1; // weight of the next digit after the point
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (!afterPoint) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * factor;
                factor /= 10;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            *out = 0;
            return false;
        }
    }
    *out = negative ? -value : value;
    return true;
}

// ---------------------------------------------------------------- XML entities

namespace {

template <typename S>
S XMLDecodeT(const S& s, bool signExtendNumbers)
{
    using C = typename S::value_type;
    S out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        C c = s[i];
        // An '&' with no later ';' is copied literally.
        size_t semi = (c == '&') ? s.find(C(';'), i + 1) : S::npos;
        if (semi == S::npos) {
            out += c;
            continue;
        }
        S name = s.substr(i + 1, semi - i - 1);
        // A character beyond eight bits is part of no entity name and no digit.
        std::string narrow;
        for (C ch : name)
            narrow += (std::make_unsigned_t<C>(ch) < 256) ? char(ch) : '\0';
        // A name that is not recognised decodes to a lone '&', and the whole "&name;" is consumed.
        C decoded = C('&');
        if (narrow == "lt")
            decoded = C('<');
        else if (narrow == "amp")
            decoded = C('&');
        else if (narrow == "gt")
            decoded = C('>');
        else if (narrow == "quot")
            decoded = C('"');
        else if (narrow == "apos")
            decoded = C('\'');
        else if (narrow == "nbsp")
            decoded = C(' ');
        else if (narrow == "cr")
            decoded = C('\n');
        else if (name.size() >= 2 && name[0] == C('#')) {
            // "#65" and "#x41" both give 65, and only the low eight bits are kept, so "#8364"
            // gives 0xAC; a number that fails to parse gives character 0.
            int number = 0;
            if (name[1] == C('x'))
                StringToInt(std::string("0x") + narrow.substr(2), &number);
            else
                StringToInt(narrow.substr(1), &number);
            // For wide strings the low byte is sign-extended, so "#233" becomes wchar_t(-23), not
            // 233.
            if (signExtendNumbers)
                decoded = C((signed char)(number & 0xFF));
            else
                decoded = C(number & 0xFF);
        }
        out += decoded;
        // The loop's ++i then moves past the ';'.
        i = semi;
    }
    return out;
}

} // namespace

std::string XMLDecodeString(const std::string& s) { return XMLDecodeT(s, false); }
std::wstring XMLDecodeString(const std::wstring& s) { return XMLDecodeT(s, true); }

// ---------------------------------------------------------------- paths

std::string GetFileName(const std::string& path, bool withoutExtension)
{
    size_t sep = path.find_last_of("/\\");
    size_t start = (sep == std::string::npos) ? 0 : sep + 1;
    if (withoutExtension) {
        size_t dot = path.rfind('.');
        // A dot counts only after the last separator, so "dir.v2/file" keeps "file" whole.
        if (dot != std::string::npos && (sep == std::string::npos || dot > sep))
            return path.substr(start, dot - start);
    }
    return path.substr(start);
}

std::string GetFileDir(const std::string& path, bool withSlash)
{
    size_t sep = path.find_last_of("/\\");
    // With no separator there is no folder part.
    if (sep == std::string::npos)
        return "";
    return path.substr(0, withSlash ? sep + 1 : sep);
}

std::string RemoveTrailingSlash(const std::string& path)
{
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        return path.substr(0, path.size() - 1);
    return path;
}

namespace {

template <typename S>
S GetPathFromT(const S& relativePath, const S& folder)
{
    using C = typename S::value_type;
    const C seps[] = {C('/'), C('\\'), C(0)};
    auto isSep = [](C c) { return c == C('/') || c == C('\\'); };

    // A relative path with a drive letter is returned unchanged.
    if (relativePath.size() >= 2 && relativePath[1] == C(':'))
        return relativePath;
    C sep = C('/');
    // A backslash in either argument makes backslash the separator used for the whole result.
    if (relativePath.find(C('\\')) != S::npos || folder.find(C('\\')) != S::npos)
        sep = C('\\');

    S drive;
    S dir = folder;
    if (dir.size() >= 2 && dir[1] == C(':')) {
        drive = dir.substr(0, 2);
        dir = dir.substr(2);
    }
    if (!dir.empty() && !isSep(dir.back()))
        dir += sep;

    S rest = relativePath;
    // Only leading "." and ".." components are resolved. The loop stops at the first ordinary
    // component, which it appends, or at an empty one from a leading separator, which makes dir
    // just the separator. Folder "data/maps" with "../gfx/a.png" gives "data/gfx/a.png".
    while (!dir.empty()) {
        size_t pos = rest.find_first_of(seps);
        if (pos == S::npos)
            break;
        S component = rest.substr(0, pos);
        rest = rest.substr(pos + 1);
        if (component.size() == 2 && component[0] == C('.') && component[1] == C('.')) {
            S body = dir.substr(0, dir.size() - 1);
            size_t lastSep = body.find_last_of(seps);
            S last = (lastSep == S::npos) ? body : body.substr(lastSep + 1);
            // When the last folder is itself "..", it cannot be removed, so another ".." is added;
            // "../" with "../a" gives "../../a".
            if (last.size() == 2 && last[0] == C('.') && last[1] == C('.')) {
                dir += last;
                dir += sep;
            } else {
                // With no separator left, dir becomes empty and the loop ends; folder "maps" with
                // "../x" gives "x".
                dir = (lastSep == S::npos) ? S() : dir.substr(0, lastSep + 1);
            }
            continue;
        }
        if (component.size() == 1 && component[0] == C('.'))
            continue;
        if (component.empty()) {
            dir = S(1, sep);
            break;
        }
        dir += component;
        dir += sep;
        break;
    }
    S result = drive + dir + rest;
    // Every separator in the result, including those from folder and rest, is turned into the
    // chosen one.
    C other = (sep == C('/')) ? C('\\') : C('/');
    for (C& c : result)
        if (c == other)
            c = sep;
    return result;
}

} // namespace

std::string GetPathFrom(const std::string& relativePath, const std::string& folder)
{
    return GetPathFromT(relativePath, folder);
}

std::wstring GetPathFrom(const std::wstring& relativePath, const std::wstring& folder)
{
    return GetPathFromT(relativePath, folder);
}

std::string ConvertDOSToMacPath(const std::string& path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

FILE* fopen_mac(const std::string& path, const char* mode)
{
    return std::fopen(ConvertDOSToMacPath(path).c_str(), mode);
}

std::string GetCurDir()
{
    std::vector<char> buf(256);
    // getcwd fails with ERANGE when the buffer is too small, so the buffer doubles until the path
    // fits; any other error returns "".
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return "";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

// ---------------------------------------------------------------- folders and files

std::string GetAppDataFolder() { return gAppDataFolder; }

void SetAppDataFolder(const std::string& path)
{
    gAppDataFolder = path;
    // A trailing separator is ensured so that file names can be appended directly; an empty path
    // stays empty.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        gAppDataFolder += '/';
}

bool CreateApplicationDataFolder(const std::string&, const std::string&, std::string* folder)
{
    std::string path = Platform::UserDataFolder();
    MkDir(path);
    // Success is judged by the folder existing afterwards, so a folder that already existed also
    // counts.
    if (!DirExists(path))
        return false;
    if (folder)
        *folder = path;
    return true;
}

bool GetResourceFolder(std::string* folder)
{
    std::string path = Platform::ResourceFolder();
    if (!DirExists(path))
        return false;
    if (folder)
        *folder = path;
    return true;
}

bool SetResourceFolderAsDefault()
{
    std::string folder;
    // chdir is attempted only when the folder was found.
    return GetResourceFolder(&folder) && chdir(folder.c_str()) == 0;
}

bool DirExists(const std::string& path)
{
    struct stat st {};
    return stat(ConvertDOSToMacPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(ConvertDOSToMacPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void MkDir(const std::string& path)
{
    std::string p = ConvertDOSToMacPath(path);
    if (DirExists(p))
        return;
    // The search starts at 1 so that a leading '/' does not yield an empty prefix; every prefix
    // before a '/' is created in order, and failures are ignored because MkDir returns nothing.
    for (size_t pos = p.find('/', 1); pos != std::string::npos; pos = p.find('/', pos + 1))
        mkdir(p.substr(0, pos).c_str(), 01755);
    mkdir(p.c_str(), 01755);
}

bool DeleteFile(const std::string& path)
{
    return unlink(ConvertDOSToMacPath(path).c_str()) == 0;
}

uint32_t GetFileSize(int fd, void*)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return 0;
    // Files of 4 GiB or more report only the low 32 bits of their size.
    return uint32_t(uint64_t(st.st_size));
}

// ---------------------------------------------------------------- byte order

namespace {
// Fixed at compile time, so each conversion is either a byte swap or a plain pass-through.
constexpr bool kLittle = std::endian::native == std::endian::little;

uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }
uint16_t Swap16(uint16_t v) { return __builtin_bswap16(v); }
} // namespace

uint32_t LONG_BIGE_TO_NATIVE(uint32_t v) { return kLittle ? Swap32(v) : v; }
uint32_t LONG_LITTLEE_TO_NATIVE(uint32_t v) { return kLittle ? v : Swap32(v); }
uint16_t WORD_LITTLEE_TO_NATIVE(uint16_t v) { return kLittle ? v : Swap16(v); }
uint16_t WORD_BIGE_TO_NATIVE(uint16_t v) { return kLittle ? Swap16(v) : v; }
// The wchar_t forms convert only the low 16 bits.
uint32_t WORD_LITTLEE_TO_NATIVE(wchar_t v) { return WORD_LITTLEE_TO_NATIVE(uint16_t(uint32_t(v) & 0xFFFF)); }
uint32_t WORD_BIGE_TO_NATIVE(wchar_t v) { return WORD_BIGE_TO_NATIVE(uint16_t(uint32_t(v) & 0xFFFF)); }

float FLOAT_LITTLEE_TO_NATIVE(float v)
{
    return kLittle ? v : std::bit_cast<float>(Swap32(std::bit_cast<uint32_t>(v)));
}

double DOUBLE_LITTLEE_TO_NATIVE(double v)
{
    return kLittle ? v : std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(v)));
}

// ---------------------------------------------------------------- number locale

void SetNumberLocale(const std::string& name)
{
    NumberLocale::gLocaleString = name;
    // The std::locale constructor throws for an unknown name; gLocaleString keeps the requested
    // name even when the classic locale is used instead.
    try {
        NumberLocale::gLocaleObject = std::locale(name.c_str());
    } catch (const std::exception&) {
        NumberLocale::gLocaleObject = std::locale::classic();
    }
    // The facet belongs to the locale object that was just replaced, so the pointer is taken again
    // after each assignment.
    NumberLocale::gLocaleNumPunct = &std::use_facet<std::numpunct<char>>(NumberLocale::gLocaleObject);
}

} // namespace Quib
