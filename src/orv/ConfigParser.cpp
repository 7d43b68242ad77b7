/*
 * Tokenises and walks .cfg text on a stack of files, where each IncludeFile key pushes a file and
 * its end pops it. ReadNext turns tokens into items (group start, key with value, group end) and
 * keeps a stack of open groups. Tokens are read in one of two modes. Name mode stops at whitespace
 * or after a ':'. Value mode keeps spaces and stops at the end of a line, ';', a brace or a
 * multi-line block comment. Only the first error is kept, labelled with a chain of file and line
 * positions. It throws only when the parser was built to throw.
 */
#include "orv/ConfigParser.h"

#include "core/Common.h"
#include "orv/ParserException.h"

#include <cctype>

namespace Quib {

namespace {

const char* const kTrimSet = " \t\r\n";

bool IsSpace(char c) { return std::isspace((unsigned char)c) != 0; }
bool IsInlineSpace(char c) { return c != '\n' && IsSpace(c); }

} // namespace

ConfigParser::ConfigParser(bool throwErrors) : mThrow(throwErrors)
{
    // IncludeFile refuses to push beyond this depth, so push_back never reallocates and the
    // references returned by Reader() stay valid.
    mFiles.reserve(kMaxIncludeDepth);
    mValParser.SetThrow(throwErrors);
}

bool ConfigParser::Open(const std::string& path, bool reportError)
{
    mFiles.clear();
    mError.clear();
    mGroups.clear();
    mKey.clear();
    mValue.clear();
    mValParser.Set(mValue);
    mKeyLine = 0;
    mItemKind = ITEM_NONE;

    FileInfo file;
    file.mFileName = GetFileName(path);
    file.mDir = GetFileDir(path, true);
    bool opened = file.Open(path);
    // The file is pushed even when it failed to open, so Reader() always has a file and the error
    // location can name it.
    mFiles.push_back(std::move(file));
    if (!opened && reportError)
        Error("Unable to open file: " + path, false);
    return opened;
}

bool ConfigParser::IncludeFile(const std::string& name)
{
    // Bounds include chains, a file that includes itself among them.
    if (mFiles.size() >= kMaxIncludeDepth)
        return Error(StrFormat("Too many nested includes: %s\n", name.c_str()));
    // An included name is resolved against the including file's folder.
    std::string path = Reader().mDir + name;
    FileInfo file;
    if (!file.Open(path))
        return Error(StrFormat("File not found: %s\n", name.c_str()));
    file.mFileName = GetFileName(path);
    file.mDir = GetFileDir(path, true);
    mFiles.push_back(std::move(file));
    return true;
}

bool ConfigParser::ReadNext()
{
    if (HadError())
        return false;
    for (;;) {
        // A group end is reported first, and its group is popped only on the next call. This lets
        // the caller still read the group's type and name while handling its end.
        if (mItemKind == ITEM_GROUP_END && !mGroups.empty())
            mGroups.pop_back();

        std::string token;
        ReadToken(token, false);
        if (token.empty()) {
            // Running out of input with groups still open closes them one call at a time, as if a
            // '}' had been read for each.
            if (mGroups.empty())
                return false;
            mItemKind = ITEM_GROUP_END;
            return true;
        }
        // In name mode a token ends right after ':'. For example, "Width: 10;" gives the key
        // "Width", and the value read next is "10".
        if (token.back() == ':') {
            mKey.assign(token, 0, token.size() - 1);
            mKeyLine = Reader().GetLineNum();
            ReadToken(mValue, true);
            mItemKind = ITEM_KEY;
            if (!KeyIs("IncludeFile"))
                return true;
            if (!IncludeFile(mValue))
                return false;
            // The included file is now on top of the stack, so the loop goes on to read its first
            // item.
            continue; // the include itself is no item
        }
        if (token == "}") {
            if (mGroups.empty())
                return Error("Unexpected }", false);
            mItemKind = ITEM_GROUP_END;
            return true;
        }
        // Any other token is a group type, and the group's name follows it.
        return StartGroup(token);
    }
}

bool ConfigParser::StartGroup(const std::string& type)
{
    std::string name;
    ReadToken(name, true);
    // A bare '{' right after the type makes a group with an empty name.
    if (name == "{") {
        name.clear();
    } else {
        if (!name.empty() && name[0] == '"') {
            // A quoted name is unquoted by the value parser. This overwrites mValue, so the
            // previous key's value is lost.
            mValue = name;
            mValParser.Set(mValue);
            mValParser.ReadString(&name, false, true);
            inlineTrim(name, kTrimSet);
        }
        std::string brace;
        ReadToken(brace, false);
        if (brace != "{")
            return Error("Expecting {", false);
    }
    mGroups.push_back({type, name});
    mItemKind = ITEM_GROUP_START;
    return true;
}

void ConfigParser::ReadToken(std::string& token, bool valueMode)
{
    for (;;) {
        TokenEnd end = ReadTokenInFile(token, valueMode);
        // Values that ended at a brace, or that came back as a lone brace, are kept as read. All
        // others are trimmed.
        if (valueMode && end != TokenEnd::Brace && end != TokenEnd::Text)
            inlineTrim(token, kTrimSet);
        // The end of an included file is invisible to callers: it is popped and the token is read
        // from the file below it. The outermost file is never popped.
        if (token.empty() && Reader().EndOfFile() && mFiles.size() > 1) {
            mFiles.pop_back();
            continue;
        }
        return;
    }
}

ConfigParser::TokenEnd ConfigParser::ReadTokenInFile(std::string& token, bool valueMode)
{
    FileInfo& in = Reader();
    in.SkipWhitespace();
    token.clear();
    while (!in.EndOfFile()) {
        char c = in.NextChar();
        if (c == '/' && in.PeekChar() == '/') {
            in.GotoChar('\n', false);
        } else if (c == '/' && in.PeekChar() == '*') {
            in.NextChar();
            int line = in.GetLineNum();
            SkipBlockComment();
            // A block comment that spans lines ends a value, just as a line end would. One that
            // stays on the same line is simply skipped.
            if (valueMode && in.GetLineNum() != line)
                return TokenEnd::Comment;
        } else if (c == '"') {
            ReadQuoted(token);
            if (!mError.empty())
                return TokenEnd::Text;
        } else if (IsSpace(c)) {
            if (!valueMode) {
                if (!token.empty())
                    return TokenEnd::Text;
            } else if (c == '\n') {
                // The newline is left unread for the next token.
                in.UngetChar();
                return TokenEnd::LineEnd;
            } else {
                token += c;
            }
        } else if (c == ';' && valueMode) {
            return TokenEnd::Semicolon;
        } else if (c == '{' || c == '}') {
            // A brace ends a pending token and is left to be read next. On its own, it is a token
            // by itself.
            if (!token.empty()) {
                in.UngetChar();
                return TokenEnd::Brace;
            }
            token = c;
            return TokenEnd::Text;
        } else if (c == '[') {
            // Everything up to the closing ']' joins the token as raw text, with comments
            // stripped.
            ReadCodeBlock(token);
        } else if (c == '\\' && in.PeekChar() == '\n') {
            // A backslash at the end of a line joins that line to the next.
            in.NextChar();
        } else {
            token += c;
            if (!valueMode && c == ':')
                return TokenEnd::Text;
        }
    }
    return TokenEnd::FileEnd;
}

void ConfigParser::ReadQuoted(std::string& token)
{
    FileInfo& in = Reader();
    // The quotes stay in the token. The newline that fails a quote is left unread.
    token += '"';
    while (!in.EndOfFile()) {
        char c = in.PeekChar();
        if (c == '\n' || c == '\r') {
            Error("Carriage return found in quote", false);
            return;
        }
        token += in.NextChar();
        if (c == '"')
            return;
    }
}

void ConfigParser::ReadCodeBlock(std::string& token)
{
    FileInfo& in = Reader();
    while (!in.EndOfFile()) {
        char c = in.NextChar();
        if (c == '/' && in.PeekChar() == '/') {
            in.GotoChar('\n', false);
        } else if (c == '/' && in.PeekChar() == '*') {
            in.NextChar();
            SkipBlockComment();
        } else if (c == ']') {
            // Only a ']' that ends its line closes the block.
            in.Mark();
            // Checks ahead for inline spaces and a newline, then rewinds so that a ']' inside the
            // code, as in "a[i] = 0", is kept.
            while (IsInlineSpace(in.PeekChar()))
                in.NextChar();
            if (in.PeekChar() == '\n' && !in.EndOfFile()) {
                in.NextChar();
                return;
            }
            in.RewindToMark();
            token += ']';
        } else {
            token += c;
        }
    }
}

void ConfigParser::SkipBlockComment() { Reader().GotoString("*/", true); }

bool ConfigParser::GroupTypeIs(const std::string& type, int depth)
{
    if (depth < 0 || depth == int(mGroups.size()))
        return Quib::strcasecmp(GetGroupType().c_str(), type.c_str()) == 0;
    return ErrorUnexpectedGroupType();
}

const std::string& ConfigParser::GetGroupType() const { return mGroups.empty() ? mEmpty : mGroups.back().mType; }

const std::string& ConfigParser::GetGroupName() const { return mGroups.empty() ? mEmpty : mGroups.back().mName; }

bool ConfigParser::KeyIs(const std::string& name) const { return Quib::strcasecmp(mKey.c_str(), name.c_str()) == 0; }

StringParser& ConfigParser::GetValParser()
{
    mValParser.Set(mValue);
    return mValParser;
}

std::string ConfigParser::LocationChain(bool atKeyLine)
{
    std::string chain;
    for (size_t i = 0; i < mFiles.size(); ++i) {
        bool innermost = i + 1 == mFiles.size();
        int line = innermost && atKeyLine ? mKeyLine : mFiles[i].GetLineNum();
        // For example, "(main.cfg:12)(sprites.cfg:4)", outermost file first. The innermost file
        // gives the key's line when atKeyLine is set.
        chain += StrFormat("(%s:%d)", mFiles[i].mFileName.c_str(), line);
    }
    return chain;
}

bool ConfigParser::Error(const std::string& message, bool atKeyLine, bool mayThrow)
{
    // Later errors are dropped, so the message always describes the first failure.
    if (!mError.empty())
        return false;
    mError = message + " " + LocationChain(atKeyLine);
    if (mThrow && mayThrow)
        throw ParserException(mError);
    return false;
}

bool ConfigParser::ErrorUnexpectedKey() { return Error("Unexpected Key - " + mKey, true); }

bool ConfigParser::ErrorUnexpectedGroupType() { return Error("Unexpected Group - " + GetGroupType(), false); }

std::string ConfigParser::GetError()
{
    if (mError.empty() && mValParser.HasError())
        Error(mValParser.GetError(), true, false);
    return mError;
}

} // namespace Quib
