/*
 * Turns a descriptor file into commands and turns command parameters into values. LoadDescriptor
 * reads characters through EncodingParser, drops comments and indentation, and collects one
 * command's text, ending at a semicolon or at an unindented line depending on mCommandFlags.
 * ParseDescriptorLine splits that text into a tree with ParseToListAt and hands it to
 * HandleCommand. GetValues and the DataTo... helpers later resolve parameters, unquoting strings
 * and replacing defined names with copies of their entries in mDefines.
 */
#include "framework/markup/DescParser.h"

#include "core/Common.h"

namespace Quib {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == ','; }

bool IsQuote(char c) { return c == '\'' || c == '"'; }

const SingleDataElement* AsSingle(const DataElement* element)
{
    return element->mIsList ? nullptr : static_cast<const SingleDataElement*>(element);
}

const ListDataElement* AsList(const DataElement* element)
{
    return element->mIsList ? static_cast<const ListDataElement*>(element) : nullptr;
}

} // namespace

DescParser::DescParser() = default;

bool DescParser::Error(const std::string& text)
{
    // Only the first message since the last LoadDescriptor is kept, so errors raised while
    // unwinding do not hide the cause.
    if (mErrorText.empty())
        mErrorText = text;
    return false;
}

bool DescParser::DereferenceError(const std::string& token)
{
    return Error("Unable to Dereference \"" + token + "\"");
}

DataElement* DescParser::Dereference(const std::string& name)
{
    // Names are matched upper-cased, the way mDefines is keyed.
    auto it = mDefines.find(StringToUpper(name));
    return it == mDefines.end() ? nullptr : it->second;
}

bool DescParser::LoadDescriptor(const std::string& fileName)
{
    // Line number, error and command text are reset so nothing from an earlier file carries over.
    mCommandLineNum = 0;
    mErrorText.clear();
    mCommandText.clear();
    if (!OpenFile(fileName))
        return Error("Unable to open file: " + fileName);

    int lineFeeds = 0;
    bool ok = true;
    // Stops at the first end of input even when the file never reports its
    // end (a read error), so a broken file cannot keep the loop turning.
    bool inputEnded = false;
    // Each pass collects one command's text in mCommandText and then parses it.
    while (ok && !inputEnded && !EndOfFile()) {
        bool atLineStart = true;
        bool beganWithSpace = false;
        bool inComment = false;
        bool inSingleQuotes = false;
        bool inDoubleQuotes = false;
        bool escapePending = false;
        // A backslash held back inside quotes is written before the next character. The first
        // character stored sets mCommandLineNum; lineFeeds has already counted the breaks before
        // it, so a command starting on the third line gets 3.
        auto store = [&](wchar_t c) {
            if (escapePending) {
                mCommandText += L'\\';
                escapePending = false;
            }
            if (mCommandText.empty())
                mCommandLineNum = lineFeeds + 1;
            mCommandText += c;
        };

        for (;;) {
            wchar_t c = 0;
            GetCharReturnType result = GetChar(&c);
            if (result == GETCHAR_END) {
                inputEnded = true;
                break;
            }
            if (result == GETCHAR_INVALID)
                return Error("Invalid Character");
            if (result != GETCHAR_OK)
                return Error("Internal Error");
            // Carriage returns are dropped, so CR LF files read like LF files.
            if (c == 13)
                continue;
            if (c == 10)
                ++lineFeeds;

            // Leading spaces and tabs are skipped but remembered, and blank lines are skipped
            // entirely.
            if (atLineStart) {
                if (c == ' ' || c == '\t') {
                    beganWithSpace = true;
                    continue;
                }
                if (c == 10)
                    continue;
                atLineStart = false;
                // With this flag, a line starting at column one begins a new command: its first
                // character is pushed back to be read again by the next pass.
                if ((mCommandFlags & COMMAND_ENDS_AT_UNINDENTED_LINE) && !beganWithSpace && !mCommandText.empty()) {
                    PutChar(c);
                    break;
                }
                // '#' as the first non-blank character makes the rest of the line a comment.
                if (c == '#') {
                    inComment = true;
                    continue;
                }
            } else if (c == 10) {
                atLineStart = true;
                beganWithSpace = false;
                if (inComment)
                    inComment = false;
                else
                    store(c);
                continue;
            }

            bool inQuotes = inSingleQuotes || inDoubleQuotes;
            if (inComment)
                continue;
            // Outside quotes a backslash is kept as written. Inside quotes it waits for the next
            // character, and store then writes it before that character, so \" stays in the text
            // without closing the quote.
            if (c == '\\') {
                if (!inQuotes)
                    store(c);
                else if (escapePending)
                    store(c); // stored as two backslashes
                else
                    escapePending = true;
            } else if (c == '\'' || c == '"') {
                bool& own = c == '\'' ? inSingleQuotes : inDoubleQuotes;
                bool other = c == '\'' ? inDoubleQuotes : inSingleQuotes;
                // A quote of the other kind inside quotes, or an escaped one, is stored but does
                // not toggle the quote state.
                if (!other && !escapePending)
                    own = !own;
                store(c);
            } else if (c == ';' && (mCommandFlags & COMMAND_ENDS_AT_SEMICOLON) && !inQuotes) {
                break;
            } else {
                store(c);
            }
        }

        // Text is cleared only after a successful parse; on failure the loop stops and the text is
        // cleared after it.
        if (!mCommandText.empty()) {
            if (!ParseDescriptorLine(mCommandText))
                ok = false;
            else
                mCommandText.clear();
        }
    }
    mCommandText.clear();
    mCommandLineNum = 0;
    CloseFile();
    return ok;
}

bool DescParser::ParseDescriptorLine(const std::wstring& text)
{
    ListDataElement params;
    size_t position = 0;
    if (!ParseToList(text, &params, false, &position))
        return false;
    // A command made only of separators is skipped.
    if (params.mElements.empty())
        return true;
    // The first element must be a word naming the command.
    if (params.mElements.front()->mIsList)
        return Error("Missing Command");
    return HandleCommand(params);
}

bool DescParser::ParseToList(const std::wstring& text, ListDataElement* list, bool expectListEnd, size_t* position)
{
    return ParseToListAt(text, list, expectListEnd, position, 0);
}

bool DescParser::ParseToListAt(const std::wstring& text, ListDataElement* list, bool expectListEnd,
                               size_t* position, int depth)
{
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool escapePending = false;
    bool tokenEnded = false;
    SingleDataElement* current = nullptr;
    SingleDataElement* waiting = nullptr; // the element that the next one becomes the value of

    auto place = [&](DataElement* element) {
        if (waiting) {
            waiting->SetValue(element);
            waiting = nullptr;
        } else {
            list->mElements.push_back(element);
        }
    };
    auto newElement = [&]() {
        current = new SingleDataElement();
        place(current);
    };
    auto clearQuotes = [&]() {
        inSingleQuotes = false;
        inDoubleQuotes = false;
        escapePending = false;
    };

    while (*position < text.size()) {
        // Only the low byte of each wide character is used.
        char c = char(uint32_t(text[(*position)++]) & 0xFF);
        // An escaped character is added after its backslash, both kept in the token; Unquote
        // removes the backslash later.
        if (escapePending) {
            if (!current)
                newElement();
            current->mToken += '\\';
            current->mToken += c;
            escapePending = false;
            continue;
        }
        // Quote state is toggled before the checks below, so an opening quote already sees itself
        // inside quotes and a closing quote sees itself outside.
        if (c == '\'' && !inDoubleQuotes)
            inSingleQuotes = !inSingleQuotes;
        else if (c == '"' && !inSingleQuotes)
            inDoubleQuotes = !inDoubleQuotes;
        if (c == '\\') {
            escapePending = true;
            continue;
        }
        // Example: in name="a b", after '=' the opening quote starts a new element that becomes
        // name's value; the space and the closing quote are added to its token, giving "a b" with
        // the quotes kept.
        if (inSingleQuotes || inDoubleQuotes || IsQuote(c)) {
            // Inside quotes, and the closing quote, everything belongs to the token.
            if (!(inSingleQuotes || inDoubleQuotes))
                clearQuotes();
            if (tokenEnded || !current) {
                newElement();
                tokenEnded = false;
            }
            current->mToken += c;
            continue;
        }
        // A closing parenthesis ends a nested call, which returns true with position just past it;
        // at the top level it is an error.
        if (c == ')') {
            if (expectListEnd)
                return true;
            return Error("Unexpected List End");
        }
        if (c == '(') {
            // A list may not touch the token before it, as in f(1). After a separator it joins the
            // list, and after '=' it becomes the token's value.
            if (current && !tokenEnded)
                return Error("Unexpected List Start");
            // The top level is depth 0, so nested lists reach depth 99 at most and the recursion
            // stays bounded.
            if (depth + 1 >= kMaxListDepth)
                return Error("Too Many Nested Lists");
            auto* nested = new ListDataElement();
            place(nested);
            if (!ParseToListAt(text, nested, true, position, depth + 1))
                return false;
            clearQuotes();
            tokenEnded = false;
            // After a list the next character starts a new element, and any pending '=' has been
            // used up.
            current = nullptr;
            waiting = nullptr;
            continue;
        }
        if (c == '=') {
            // The next element becomes current's value: in a=b=c, b is a's value and c is b's.
            // With no current element, the next one just joins the list.
            waiting = current;
            clearQuotes();
            tokenEnded = true;
            continue;
        }
        if (IsSeparator(c)) {
            // Separators only end a token that has text, so repeated separators add no empty
            // elements.
            if (current && !current->mToken.empty())
                tokenEnded = true;
            clearQuotes();
            continue;
        }
        if (tokenEnded || !current) {
            newElement();
            tokenEnded = false;
        }
        current->mToken += c;
    }
    if (inSingleQuotes)
        return Error("Unterminated Single Quotes");
    if (inDoubleQuotes)
        return Error("Unterminated Double Quotes");
    // Input ran out before the ')' of this nested list.
    if (expectListEnd)
        return Error("Unterminated List");
    return true;
}

bool DescParser::IsImmediate(const std::string& token)
{
    if (token.empty())
        return false;
    char c = token[0];
    // Digits, a sign or a quote mark a literal that GetValues keeps instead of looking it up.
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\'' || c == '"';
}

std::string DescParser::Unquote(const std::string& token)
{
    if (token.empty() || !IsQuote(token[0]))
        return token;
    const char quote = token[0];
    enum class Before { Opening, Ordinary, Escaped, Quote };
    Before before = Before::Opening;
    std::string out;
    // The last character is taken to be the closing quote.
    const size_t last = token.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        char c = token[i];
        if (c == '\\') {
            if (++i < last)
                out += token[i];
            before = Before::Escaped;
        } else if (c == quote) {
            // 'it''s': a doubled quote stands for one.
            if (before == Before::Opening || before == Before::Quote)
                out += c;
            before = Before::Quote;
        } else {
            out += c;
            before = Before::Ordinary;
        }
    }
    return out;
}

bool DescParser::GetValues(const ListDataElement* source, ListDataElement* dest)
{
    // On failure dest keeps what was resolved before the error.
    dest->Clear();
    for (const DataElement* element : source->mElements) {
        if (const ListDataElement* list = AsList(element)) {
            auto* nested = new ListDataElement();
            dest->mElements.push_back(nested);
            if (!GetValues(list, nested))
                return false;
            continue;
        }
        // Only the token is used; a value after '=' is not carried over.
        const std::string& token = AsSingle(element)->mToken;
        if (token.empty())
            continue;
        if (IsQuote(token[0])) {
            dest->mElements.push_back(new SingleDataElement(Unquote(token)));
        } else if (IsImmediate(token)) {
            dest->mElements.push_back(new SingleDataElement(token));
        } else {
            auto it = mDefines.find(StringToUpper(token));
            if (it == mDefines.end())
                return DereferenceError(token);
            // The definition is copied so dest owns its elements and mDefines stays unchanged.
            dest->mElements.push_back(it->second->Duplicate());
        }
    }
    return true;
}

bool DescParser::DataToString(const DataElement* element, std::string* out)
{
    out->clear();
    const SingleDataElement* single = AsSingle(element);
    // Lists and name=value pairs have no string form.
    if (!single || single->mValue)
        return false;
    // A defined name yields its definition's text, which must be a single element; an undefined
    // one yields its own token.
    if (const DataElement* definition = Dereference(single->mToken)) {
        const SingleDataElement* value = AsSingle(definition);
        if (!value)
            return false;
        *out = Unquote(value->mToken);
        return true;
    }
    *out = Unquote(single->mToken);
    return true;
}

bool DescParser::DataToInt(const DataElement* element, int* out)
{
    *out = 0;
    std::string text;
    return DataToString(element, &text) && StringToInt(text, out);
}

bool DescParser::DataToList(const DataElement* element, ListDataElement* out)
{
    if (const ListDataElement* list = AsList(element))
        return GetValues(list, out);
    // A single element must name a list definition. That list is deep-copied as stored, without
    // the name lookups GetValues does for a literal list.
    const DataElement* definition = Dereference(AsSingle(element)->mToken);
    const ListDataElement* list = definition ? AsList(definition) : nullptr;
    if (!list)
        return false;
    *out = *list;
    return true;
}

bool DescParser::DataToStringVector(const DataElement* element, std::vector<std::string>* out)
{
    out->clear();
    if (const ListDataElement* list = AsList(element)) {
        ListDataElement values;
        if (!GetValues(list, &values))
            return false;
        for (const DataElement* value : values.mElements) {
            // A nested list has no string form, so the whole result is dropped.
            if (value->mIsList) {
                out->clear();
                return false;
            }
            out->push_back(AsSingle(value)->mToken);
        }
        return true;
    }
    // Tokens of a named list are taken as stored in the definition, without Unquote, unlike the
    // tokens of a literal list.
    const std::string& token = AsSingle(element)->mToken;
    const DataElement* definition = Dereference(token);
    if (!definition)
        return DereferenceError(token);
    const ListDataElement* list = AsList(definition);
    if (!list)
        return false;
    for (const DataElement* value : list->mElements) {
        if (value->mIsList) {
            out->clear();
            return false;
        }
        out->push_back(AsSingle(value)->mToken);
    }
    return true;
}

bool DescParser::DataToIntVector(const DataElement* element, std::vector<int>* out)
{
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, &texts))
        return false;
    // Stops at the first entry that is not an int; out keeps the entries converted so far.
    for (const std::string& text : texts) {
        int value = 0;
        if (!StringToInt(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

bool DescParser::DataToDoubleVector(const DataElement* element, std::vector<double>* out)
{
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, &texts))
        return false;
    for (const std::string& text : texts) {
        double value = 0;
        if (!StringToDouble(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

std::string DescParser::DataElementToString(const DataElement* element, bool enclose)
{
    std::string out;
    // A chain a=b=c is walked link by link; only lists recurse, and their depth is bounded.
    while (const SingleDataElement* single = AsSingle(element)) {
        out += single->mToken;
        if (!single->mValue)
            return out;
        out += '=';
        element = single->mValue;
        // A list that is a value is always parenthesised.
        enclose = true;
    }
    const ListDataElement* list = AsList(element);
    // A top-level list with enclose false is joined by spaces without parentheses, like a command
    // line. Example: a=b=(1 2) prints as a=b=(1, 2).
    if (enclose)
        out += '(';
    for (size_t i = 0; i < list->mElements.size(); ++i) {
        if (i > 0)
            out += enclose ? ", " : " ";
        out += DataElementToString(list->mElements[i], true);
    }
    if (enclose)
        out += ')';
    return out;
}

} // namespace Quib
