#pragma once
// A whole text file in memory, handed out character by character with a line
// counter, look-ahead, push-back, a mark and forward searches.
#include <string>
#include <vector>

namespace Quib {

class TextReader {
public:
    TextReader() = default;
    virtual ~TextReader() = default;
    TextReader(TextReader&&) = default;
    TextReader& operator=(TextReader&&) = default;

    // Reads the whole file (pack files first); false when it cannot be opened.
    bool Open(const std::string& path);

    bool EndOfFile() const { return mPos >= mLength; }
    // The character at the read position, advancing it; 0 at the end.
    char NextChar();
    char PeekChar() const { return EndOfFile() ? '\0' : mText[size_t(mPos)]; }
    void UngetChar();
    void Mark() { mMark = mPos; }
    void RewindToMark() { mPos = mMark; }
    void SkipWhitespace();
    bool GotoChar(char c, bool consume);
    bool GotoString(const std::string& text, bool consume);

    // The line the read position is on, counting from 1.
    int GetLineNum() const { return mLineNum; }

private:
    // Moves the position forward to target, counting the line feeds passed.
    void AdvanceTo(int target);

    std::vector<char> mText; // the file and a terminating 0
    int mLength = 0;
    int mPos = 0;
    int mMark = 0;
    int mLineNum = 1;
};

} // namespace Quib
