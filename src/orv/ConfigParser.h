#pragma once
// Reader of the .cfg configuration language: groups with optional names, keys
// with values, comments, code blocks and IncludeFile. The caller walks the
// items with ReadNext and parses values through GetValParser.
#include "orv/InlineTrim.h"
#include "orv/StringParser.h"
#include "orv/TextReader.h"

#include <string>
#include <vector>

namespace Quib {

class ConfigParser {
public:
    enum ItemKind { ITEM_NONE = 0, ITEM_GROUP_START = 1, ITEM_KEY = 2, ITEM_GROUP_END = 3 };
    static constexpr size_t kMaxIncludeDepth = 100;

    // With throwErrors, errors throw ParserException instead of only being kept.
    explicit ConfigParser(bool throwErrors = false);
    virtual ~ConfigParser() = default;
    ConfigParser(const ConfigParser&) = delete;
    ConfigParser& operator=(const ConfigParser&) = delete;

    bool Open(const std::string& path, bool reportError = true);
    // The next item; false at the end of the input or once an error is held.
    bool ReadNext();

    bool GroupTypeIs(const std::string& type, int depth = -1);
    const std::string& GetGroupType() const;
    const std::string& GetGroupName() const;
    int GetGroupDepth() const { return int(mGroups.size()); }
    bool KeyIs(const std::string& name) const;
    const std::string& GetKey() const { return mKey; }
    const std::string& GetValue() const { return mValue; }
    // The value parser, set to the current value.
    StringParser& GetValParser();

    // Records the first error with its location chain; always false.
    bool Error(const std::string& message, bool atKeyLine = true, bool mayThrow = true);
    bool ErrorUnexpectedKey();
    bool ErrorUnexpectedGroupType();
    std::string GetError();
    bool HadError() const { return !mError.empty() && !mValParser.HasError(); }

    bool IncludeFile(const std::string& name);

    int mItemKind = ITEM_NONE;

private:
    struct FileInfo : TextReader {
        std::string mFileName;
        std::string mDir; // with a trailing separator; empty for a bare name
    };
    struct GroupInfo {
        std::string mType;
        std::string mName;
    };
    enum class TokenEnd { Text, LineEnd, Semicolon, Comment, FileEnd, Brace };

    FileInfo& Reader() { return mFiles.back(); }
    bool PushFile(const std::string& path);
    void ReadToken(std::string& token, bool valueMode);
    TokenEnd ReadTokenInFile(std::string& token, bool valueMode);
    void ReadQuoted(std::string& token);
    void ReadCodeBlock(std::string& token);
    void SkipBlockComment();
    bool StartGroup(const std::string& type);
    std::string LocationChain(bool atKeyLine);

    std::vector<FileInfo> mFiles; // include stack, outermost first
    std::string mError;
    std::string mEmpty;
    int mKeyLine = 0;
    std::vector<GroupInfo> mGroups;
    std::string mKey;
    std::string mValue;
    bool mThrow;
    StringParser mValParser;
};

} // namespace Quib
