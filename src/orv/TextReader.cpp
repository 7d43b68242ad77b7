/*
 * Loads a whole file through the pack-aware p_ calls into one buffer with a trailing 0, then moves
 * a single position over it. NextChar and UngetChar adjust mLineNum for each line feed they cross.
 * The forward searches jump ahead through AdvanceTo, which counts the line feeds skipped.
 */
#include "orv/TextReader.h"

#include "pak/PakInterface.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace Quib {

bool TextReader::Open(const std::string& path)
{
    PFILE* file = p_fopen(path.c_str(), "r");
    if (!file)
        return false;
    // The size comes from seeking to the end. A negative result is clamped to 0 and gives an empty
    // text.
    p_fseek(file, 0, SEEK_END);
    long size = p_ftell(file);
    p_fseek(file, 0, SEEK_SET);
    // The size is only an upper bound: the buffer grows with what really
    // arrives, so a file that reports a bogus size cannot demand memory.
    size = std::clamp(size, 0L, long(INT_MAX - 1));
    const size_t chunk = 1 << 16;
    std::vector<char> text;
    size_t total = 0;
    // Reading in 64 KiB chunks stops at the first short read, so total counts only the bytes that
    // arrived.
    while (total < size_t(size)) {
        size_t want = std::min(chunk, size_t(size) - total);
        text.resize(total + want);
        size_t got = p_fread(text.data() + total, 1, want, file);
        total += got;
        if (got < want)
            break;
    }
    p_fclose(file);
    text.resize(total);
    // The terminating 0 lies past mLength, so NextChar and PeekChar never return it as text.
    text.push_back('\0');
    mText = std::move(text);
    mLength = int(total);
    mPos = 0;
    mMark = 0;
    mLineNum = 1;
    return true;
}

char TextReader::NextChar()
{
    if (EndOfFile())
        return '\0';
    char c = mText[size_t(mPos++)];
    if (c == '\n')
        ++mLineNum;
    return c;
}

void TextReader::UngetChar()
{
    // Does nothing at the start of the text. Stepping back over a line feed undoes the count that
    // NextChar added.
    if (mPos <= 0)
        return;
    --mPos;
    if (mText[size_t(mPos)] == '\n')
        --mLineNum;
}

void TextReader::SkipWhitespace()
{
    while (!EndOfFile() && std::isspace((unsigned char)mText[size_t(mPos)]))
        NextChar();
}

bool TextReader::GotoChar(char c, bool consume)
{
    while (!EndOfFile()) {
        if (NextChar() == c) {
            // With consume false, the position is left on the found character. When the character
            // is absent, the position ends at the end of the text.
            if (!consume)
                UngetChar();
            return true;
        }
    }
    return false;
}

bool TextReader::GotoString(const std::string& text, bool consume)
{
    std::string_view all(mText.data(), size_t(mLength));
    size_t found = all.find(text, size_t(mPos));
    if (found == std::string_view::npos) {
        AdvanceTo(mLength);
        return false;
    }
    AdvanceTo(int(found + (consume ? text.size() : 0)));
    return true;
}

// target must not be below mPos; both callers guarantee this, since a match is never before mPos
// and mPos never exceeds mLength.
void TextReader::AdvanceTo(int target)
{
    const char* begin = mText.data() + mPos;
    const char* end = mText.data() + target;
    mLineNum += int(std::count(begin, end, '\n'));
    mPos = target;
}

} // namespace Quib
