/*
 * Implements the StringParser cursor over a borrowed character view. Each read skips leading
 * whitespace, advances mPos, and either yields a value or records an error message. That message
 * becomes a ParserException when throwing is enabled and the caller allows it. Integers build up
 * in unsigned 32-bit arithmetic with an optional minus sign and 0x prefix. Numbers with a point
 * are converted by strtod_l in the C locale. Strings are either quoted, with escapes and '+'
 * continuation, or bare up to a comma; ReadBool and ReadHTMLString build on these rules.
 */
#include "orv/StringParser.h"

#include "core/Common.h"
#include "orv/InlineTrim.h"
#include "orv/ParserException.h"

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>

namespace Quib {

namespace {

// The cast to unsigned char matters because std::isspace is undefined for negative values other
// than EOF, which bytes above 127 give when char is signed.
bool IsSpace(char c) { return std::isspace((unsigned char)c) != 0; }
// This compares against the ASCII range directly, so the locale cannot widen what counts as a
// digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns 0 to 15 for a hexadecimal digit in either case and -1 for anything else; the hex loop in
// ReadIntChecked stops at the first -1. For example, 'B' gives 11.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Numbers in value texts are written with a '.', whatever the user's locale.
locale_t CLocale()
{
    // As a function-local static, the locale is created once on first use and shared by every
    // later conversion.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// A backslash at the very end of the text reaches here with '\0' from Peek, and the message then
// ends with the bare backslash.
std::string InvalidEscape(char c)
{
    std::string text = "Invalid escape char: \\";
    if (c != '\0')
        text += c;
    return text;
}

} // namespace

// Only a pointer to the caller's characters is kept, which is why the rvalue overloads are
// deleted. The position and the held error are reset here, but the throw setting is left as it
// was.
void StringParser::Set(const std::string& text)
{
    mStr = text.c_str();
    mLen = int(text.size());
    mPos = 0;
    mError.clear();
}

void StringParser::SkipWhitespace()
{
    while (!AtEnd() && IsSpace(mStr[mPos]))
        ++mPos;
}

// Whitespace is consumed even when the character does not match, so a failed check still moves
// mPos past any blanks.
bool StringParser::CheckNextChar(char c)
{
    SkipWhitespace();
    if (AtEnd() || mStr[mPos] != c)
        return false;
    ++mPos;
    return true;
}

// This calls Error with the default mayThrow, so a parser set to throw raises "Expecting c" here.
bool StringParser::EnsureNextChar(char c)
{
    if (CheckNextChar(c))
        return true;
    Error(StrFormat("Expecting %c", c));
    return false;
}

// mayThrow lets the default-taking readers record a failure quietly even on a parser that throws.
void StringParser::Error(const std::string& message, bool mayThrow)
{
    mError = message;
    if (mThrow && mayThrow)
        throw ParserException(message);
}

bool StringParser::ReadIntChecked(int* result, bool mayThrow)
{
    *result = 0;
    SkipWhitespace();
    // start is taken before the sign, so the "nothing consumed" test further down compares against
    // the position before any '-'.
    const int start = mPos;
    bool negative = false;
    if (Peek() == '-') {
        negative = true;
        ++mPos;
    }
    // Unsigned arithmetic: an overlong number wraps around instead of being undefined.
    uint32_t value = 0;
    // The prefix needs a character after the '0'. Example: "0x1F" gives 1*16+15 = 31, and "-0x10"
    // gives -16. "0x" followed by no hex digit fails with mPos already past the prefix.
    if (Peek() == '0' && mPos + 1 < mLen && (mStr[mPos + 1] == 'x' || mStr[mPos + 1] == 'X')) {
        mPos += 2;
        int digits = 0;
        for (int d; !AtEnd() && (d = HexDigit(mStr[mPos])) >= 0; ++mPos, ++digits)
            value = value * 16 + uint32_t(d);
        if (digits == 0) {
            Error("Expecting Integer", mayThrow);
            return false;
        }
    } else {
        for (; !AtEnd() && IsDigit(mStr[mPos]); ++mPos)
            value = value * 10 + uint32_t(mStr[mPos] - '0');
        if (mPos == start) {
            Error("Expecting Integer", mayThrow);
            return false;
        }
    }
    *result = int(negative ? 0u - value : value);
    return true;
}

// The success flag is discarded. On failure this returns 0 with the error held, unless it has
// already thrown.
int StringParser::ReadIntBase(bool mayThrow)
{
    int value = 0;
    ReadIntChecked(&value, mayThrow);
    return value;
}

// An error held from an earlier read short-circuits to the default. A failure here is cleared
// again, so it leaves no error behind.
int StringParser::ReadInt(int defaultValue)
{
    if (HasError())
        return defaultValue;
    int value = 0;
    if (!ReadIntChecked(&value, false)) {
        ClearError();
        return defaultValue;
    }
    return value;
}

// A first pass only looks for a '.' among the digits. Without one, the parser rewinds and uses the
// integer path, so "0x10" still gives 16. With one, at least one digit is required, and strtod_l
// converts from start. Example: "3.5" sets isFloat and gives 3.5f, while "12" gives 12.0f with
// isFloat false.
bool StringParser::ReadIntOrFloat(float* result, bool* isFloat, bool mayThrow)
{
    *result = 0;
    *isFloat = false;
    SkipWhitespace();
    const int start = mPos;
    if (Peek() == '-')
        ++mPos;
    bool hasPoint = false;
    int digits = 0;
    for (; !AtEnd(); ++mPos) {
        char c = mStr[mPos];
        if (IsDigit(c))
            ++digits;
        else if (c == '.' && !hasPoint)
            hasPoint = true;
        else
            break;
    }
    if (!hasPoint) {
        mPos = start;
        int value = 0;
        bool ok = ReadIntChecked(&value, mayThrow);
        *result = float(value);
        return ok;
    }
    // A lone "." or "-." has a point but no digit.
    if (digits == 0) {
        Error("Expecting Number", mayThrow);
        return false;
    }
    // Like atof, the conversion may take an exponent that follows the digits.
    *result = float(strtod_l(mStr + start, nullptr, CLocale()));
    *isFloat = true;
    return true;
}

// Integers come back converted to float. Like ReadInt, this returns the default when an error is
// held or the read fails, and it never throws.
float StringParser::ReadFloat(float defaultValue)
{
    if (HasError())
        return defaultValue;
    float value = 0;
    bool isFloat = false;
    if (!ReadIntOrFloat(&value, &isFloat, false)) {
        ClearError();
        return defaultValue;
    }
    return value;
}

// Called just after a backslash. The following character is consumed even when it is not a valid
// escape, but nothing is consumed at the end of the text.
bool StringParser::ReadEscape(std::string* result)
{
    char c = Peek();
    if (!AtEnd())
        ++mPos;
    switch (c) {
    case '"':
        result->push_back('"');
        return true;
    case '\\':
        result->push_back('\\');
        return true;
    case 'n':
        result->push_back('\n');
        return true;
    case 't':
        result->push_back('\t');
        return true;
    default:
        Error(InvalidEscape(c));
        return false;
    }
}

// In quoted form, "ab" + "cd" yields abcd. Blanks are skipped after the '+' but not between the
// closing quote and the '+'. A raw line feed inside quotes fails, and a quote left open at the end
// counts as ending open. Bare text stops before a comma without consuming it, leaving the comma
// for CheckNextChar in the list readers.
bool StringParser::ReadString(std::string* result, bool stopAtSpace, bool trim)
{
    result->clear();
    SkipWhitespace();
    bool endedOpen = false; // at the end of the value or at a ','
    if (!AtEnd() && mStr[mPos] == '"') {
        ++mPos;
        for (;;) {
            if (AtEnd()) {
                endedOpen = true;
                break;
            }
            char c = mStr[mPos++];
            if (c == '"') {
                if (Peek() != '+' || AtEnd())
                    break;
                ++mPos;
                SkipWhitespace();
                if (AtEnd() || mStr[mPos] != '"') {
                    Error("Missing continued quote");
                    return false;
                }
                ++mPos;
            } else if (c == '\n') {
                Error("Missing end quote");
                return false;
            } else if (c == '\\') {
                if (!ReadEscape(result))
                    return false;
            } else {
                result->push_back(c);
            }
        }
    } else {
        for (;; ++mPos) {
            if (AtEnd()) {
                endedOpen = true;
                break;
            }
            char c = mStr[mPos];
            if (stopAtSpace && IsSpace(c))
                break;
            if (c == ',') {
                endedOpen = true;
                break;
            }
            result->push_back(c);
        }
    }
    // Only text that ended at the end or at a comma is trimmed, so spaces inside closed quotes
    // survive. Example: bare "abc  ,d" collects "abc  " and trims it to "abc".
    if (endedOpen && !stopAtSpace && trim)
        inlineTrim(*result, " \t\r\n");
    return true;
}

// The success flag is dropped here; any error stays held on the parser.
std::string StringParser::ReadString(bool stopAtSpace, bool trim)
{
    std::string result;
    ReadString(&result, stopAtSpace, trim);
    return result;
}

bool StringParser::ReadBool()
{
    // A failed read still yields the word read so far, and that word decides.
    std::string word;
    // Because stopAtSpace is set, the word ends at a blank or a comma, and the trim step is
    // skipped.
    ReadString(&word, true, true);
    // The comparison ignores case: "TRUE" and "Y" are true, "false" and "n" are false without an
    // error, and any other word such as "yes" is false with an error.
    if (Quib::strcasecmp(word.c_str(), "true") == 0 || Quib::strcasecmp(word.c_str(), "y") == 0)
        return true;
    if (Quib::strcasecmp(word.c_str(), "false") != 0 && Quib::strcasecmp(word.c_str(), "n") != 0)
        Error("Expecting Boolean");
    return false;
}

// Quoted text goes through ReadString. Bare text runs to the end of the value, including past
// commas. Runs of whitespace collapse into one pending blank, which is emitted only before the
// next visible character, so trailing blanks vanish. Example: "Hi.   There" becomes "Hi.  There".
bool StringParser::ReadHTMLString(std::string* result)
{
    result->clear();
    SkipWhitespace();
    if (!AtEnd() && mStr[mPos] == '"')
        return ReadString(result, false, true);

    bool pendingBlank = false;
    auto append = [&](char c) {
        if (pendingBlank) {
            // A sentence-ending period is followed by two blanks.
            if (!result->empty() && result->back() == '.')
                result->push_back(' ');
            result->push_back(' ');
            pendingBlank = false;
        }
        result->push_back(c);
    };
    while (!AtEnd()) {
        char c = mStr[mPos++];
        if (IsSpace(c)) {
            // After a forced line break, whitespace is ignored so the next line does not start
            // with a blank.
            if (result->empty() || result->back() != '\n')
                pendingBlank = true;
        } else if (c == '\\') {
            char next = Peek();
            if (!AtEnd())
                ++mPos;
            // A backslash followed by a line feed forces a line break; a doubled backslash yields
            // one backslash.
            if (next == '\n') {
                result->push_back('\n');
                // Clearing the pending blank keeps blanks that came before the backslash from
                // showing up after the break.
                pendingBlank = false;
            } else if (next == '\\') {
                append('\\');
            } else {
                Error(InvalidEscape(next));
                return false;
            }
        } else {
            append(c);
        }
    }
    return true;
}

} // namespace Quib
