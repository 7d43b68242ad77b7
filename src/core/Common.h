#pragma once
// The common toolbox: formatting, conversions, case-insensitive comparison,
// strict number parsing, XML entities, paths in the mixed '/' and '\\'
// convention, the application-data and resource folders, and byte order.
//
// Text is 8-bit Latin-1 throughout; wide strings hold one 32-bit character per element.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <string>

namespace Quib {

using QuibString = std::string;

// --- formatting ---
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// The number with its thousands grouped by commas ("-1,234,567").
std::string CommaSeperate(int value);

// --- conversions ---
std::string StringToQuibString(const std::string& s);
std::string QuibStringToString(const std::string& s);
std::string ToString(const std::string& s);
std::wstring StringToWString(const std::string& s);
// Keeps each character's low eight bits; *fits becomes false when one was 256 or more.
std::string WStringToString(const std::wstring& s, bool* fits = nullptr);
std::string WStringToQuibString(const std::wstring& s);
std::string Upper(const std::string& s);
std::string StringToUpper(const std::string& s);
std::string StringToLower(const std::string& s);

// --- comparison and search ---
// Compares bytes after tolower as signed 8-bit values: bytes of 128 and more
// sort before ASCII. Always call it qualified, Quib::strcasecmp.
int strcasecmp(const char* a, const char* b);
int StrFindNoCase(const char* text, const char* pattern);
bool StrPrefixNoCase(const char* text, const char* prefix, int maxLength = 10000000);

// --- numbers ---
bool StringToInt(const std::string& s, int* out);
bool StringToInt(const std::wstring& s, int* out);
bool StringToDouble(const std::string& s, double* out);

// --- XML entities ---
std::string XMLDecodeString(const std::string& s);
std::wstring XMLDecodeString(const std::wstring& s);

// --- paths ---
std::string GetFileName(const std::string& path, bool withoutExtension = false);
std::string GetFileDir(const std::string& path, bool withSlash = false);
std::string RemoveTrailingSlash(const std::string& path);
std::string GetPathFrom(const std::string& relativePath, const std::string& folder);
std::wstring GetPathFrom(const std::wstring& relativePath, const std::wstring& folder);
std::string ConvertDOSToMacPath(const std::string& path);
FILE* fopen_mac(const std::string& path, const char* mode);
std::string GetCurDir();

// --- folders and files ---
extern std::string gAppDataFolder;
std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& path);
// Creates (when missing) the user's data folder of this program and returns it in *folder.
// Company and product name the folder on systems that nest them; the desktop
// layout here keeps one folder per program.
bool CreateApplicationDataFolder(const std::string& company, const std::string& product, std::string* folder);
// The read-only content folder; false when it cannot be found.
bool GetResourceFolder(std::string* folder);
// Makes the content folder the working directory; true when that worked.
bool SetResourceFolderAsDefault();
void MkDir(const std::string& path);
bool DirExists(const std::string& path);
bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path);
// Size of an open file in bytes (low 32 bits), 0 when it cannot be read.
uint32_t GetFileSize(int fd, void* unused = nullptr);

// --- byte order ---
uint32_t LONG_BIGE_TO_NATIVE(uint32_t v);
uint32_t LONG_LITTLEE_TO_NATIVE(uint32_t v);
uint16_t WORD_LITTLEE_TO_NATIVE(uint16_t v);
uint16_t WORD_BIGE_TO_NATIVE(uint16_t v);
uint32_t WORD_LITTLEE_TO_NATIVE(wchar_t v);
uint32_t WORD_BIGE_TO_NATIVE(wchar_t v);
float FLOAT_LITTLEE_TO_NATIVE(float v);
double DOUBLE_LITTLEE_TO_NATIVE(double v);

// --- number locale ---
namespace NumberLocale {
extern std::string gLocaleString;
extern std::locale gLocaleObject;
extern const std::numpunct<char>* gLocaleNumPunct;
} // namespace NumberLocale
// Chooses the locale used for number text; the "C" locale when the name is unknown.
void SetNumberLocale(const std::string& name);

} // namespace Quib
