/*
 * Turns the character stream of EncodingParser into XML elements, one per NextElement call. The
 * type of an element is learned as characters arrive: '<' starts a tag, and '/' or '?' right after
 * it makes an end tag or an instruction; the name "!--" plus a blank makes a comment, and anything
 * else makes text. Store builds the tag name and attributes through a TagState that lives for one
 * element. FinishStartTag and FinishEndTag keep mSection as a slash-joined path of open tags and
 * check each end tag against it. A self-closing tag pushes back its own end tag, so the next call
 * returns it.
 */
#include "framework/markup/XMLParser.h"

#include "core/Common.h"

#include <cstdint>
#include <cwctype>

namespace Quib {

// Scratch state for one element's attributes. NextElement makes a fresh one for each element, so
// no flag carries over from one tag to the next.
struct XMLParser::TagState {
    std::wstring mName;  // pending attribute name
    std::wstring mValue; // pending attribute value
    std::string mLastName;
    std::string mLastRawName;
    bool mPendingSpace = false;
    bool mInQuotes = false;
    bool mQuoteClosed = false;
    bool mAttributeBegun = false;
    bool mAfterEquals = false;
};

namespace {

// Keeps only the low byte of each character, so U+0141 becomes 0x41.
char Narrow(wchar_t c) { return char(uint32_t(c) & 0xFF); }

std::string DecodeNarrow(const std::wstring& text) { return WStringToQuibString(XMLDecodeString(text)); }

bool IsSpace(wchar_t c) { return std::iswspace(wint_t(c)) != 0; }

} // namespace

bool XMLParser::OpenFile(const std::string& name)
{
    if (!EncodingParser::OpenFile(name)) {
        mLineNum = 0;
        Fail("Unable to open file " + name);
        return false;
    }
    mFileName = name;
    Init();
    return true;
}

// Init runs before the base takes the text, so an earlier error or open-tag path does not carry
// into the new source.
void XMLParser::SetStringSource(const std::wstring& text)
{
    Init();
    EncodingParser::SetStringSource(text);
}

void XMLParser::Init()
{
    mSection.clear();
    mErrorText.clear();
    mLineNum = 1;
    mHasFailed = false;
}

// Only the first message is kept, and later failures just leave mHasFailed set. It returns false
// so that callers can return its result directly.
bool XMLParser::Fail(const std::string& text)
{
    if (!mHasFailed)
        mErrorText = text;
    mHasFailed = true;
    return false;
}

// insert_or_assign replaces an existing value but lists the name only on its first insertion,
// which keeps the order of first appearance. A name of "/" goes into the map but never into the
// order list.
bool XMLParser::AddAttribute(XMLElement* element, const std::string& name, const std::string& value)
{
    auto [it, inserted] = element->mTagAttributes.insert_or_assign(name, value);
    if (inserted && name != "/")
        element->mTagAttributeOrder.push_back(it);
    return inserted;
}

bool XMLParser::AddAttributeEncoded(XMLElement* element, const std::string& name, const std::string& value)
{
    auto [it, inserted] = element->mRawTagAttributes.insert_or_assign(name, value);
    if (inserted && name != "/")
        element->mRawTagAttributeOrder.push_back(it);
    return inserted;
}

// The section is taken before the tag changes mSection. A start tag's section therefore leaves out
// its own name, and an end tag's section still includes it.
void XMLParser::ResetElement(XMLElement* element)
{
    element->mType = XMLElement::TYPE_NONE;
    element->mSection = mSection;
    element->mValue.clear();
    element->mRawValue.clear();
    element->mTagAttributeOrder.clear();
    element->mRawTagAttributeOrder.clear();
    element->mTagAttributes.clear();
    element->mRawTagAttributes.clear();
    element->mText.clear();
}

// Loops so that a skipped comment starts over with a reset element. Each character is routed first
// to the comment and instruction modes, which take every character, then to quoting, and then to
// tag punctuation.
bool XMLParser::NextElement(XMLElement* element)
{
    for (;;) {
        ResetElement(element);
        TagState state;
        bool finished = false;
        while (!finished) {
            wchar_t c = 0;
            GetCharReturnType result = GetChar(&c);
            if (result == GETCHAR_INVALID)
                return Fail("Illegal Character");
            if (result == GETCHAR_FAILURE)
                return Fail("Internal Error");
            // End of input is clean only before the element has a type. Trailing blanks end
            // cleanly, but trailing text "abc" with no '<' after it fails.
            if (result == GETCHAR_END) {
                if (element->mType == XMLElement::TYPE_NONE)
                    return false;
                return Fail("Unexpected End of File");
            }
            // Newlines are counted in every mode, comments included.
            if (c == 10)
                ++mLineNum;

            int& type = element->mType;
            if (type == XMLElement::TYPE_COMMENT) {
                std::string& text = element->mText;
                text += Narrow(c);
                size_t n = text.size();
                // The comment ends at "-->", and n > 2 keeps index n - 3 valid. For "<!-- x -->",
                // mText collects "x -->" and is cut to "x ".
                if (c == '>' && n > 2 && text[n - 2] == '-' && text[n - 3] == '-') {
                    text.resize(n - 3);
                    finished = true;
                }
                continue;
            }
            if (type == XMLElement::TYPE_INSTRUCTION) {
                // The name collects in mValue, everything from the first blank on in mText.
                std::string& target = (!element->mText.empty() || IsSpace(c)) ? element->mText : element->mValue;
                target += Narrow(c);
                size_t n = target.size();
                // "?>" ends the instruction. For <?xml version="1.0"?>, mValue is "xml" and mText
                // is ` version="1.0"`.
                if (c == '>' && n > 1 && target[n - 2] == '?') {
                    target.resize(n - 2);
                    finished = true;
                }
                continue;
            }
            bool inTag = type == XMLElement::TYPE_START || type == XMLElement::TYPE_END;
            // A quote toggles quoting: inside tags the mark is dropped, and in text it is kept.
            // mQuoteClosed tells Store that a value was given, even an empty one.
            if (c == '"') {
                state.mInQuotes = !state.mInQuotes;
                if (!state.mInQuotes)
                    state.mQuoteClosed = true;
                if (!inTag)
                    Store(element, state, c);
                continue;
            }
            if (state.mInQuotes) {
                Store(element, state, c);
                continue;
            }
            // '<' ends a text element and is pushed back, so the next call begins its tag.
            if (c == '<') {
                if (type == XMLElement::TYPE_TEXT) {
                    PutChar(c);
                    finished = true;
                } else if (type == XMLElement::TYPE_NONE) {
                    type = XMLElement::TYPE_START;
                } else {
                    return Fail("Unexpected '<'");
                }
                continue;
            }
            if (c == '>') {
                if (type == XMLElement::TYPE_START)
                    finished = FinishStartTag(element, state);
                else if (type == XMLElement::TYPE_END)
                    finished = FinishEndTag(element);
                else
                    return Fail("Unexpected '>'");
                // FinishEndTag returns false on a mismatch, after Fail has recorded the reason.
                if (!finished)
                    return false;
                continue;
            }
            // '/' and '?' count only right after '<'. A later '/' becomes part of the name or of
            // an attribute.
            if (type == XMLElement::TYPE_START && element->mValue.empty() && (c == '/' || c == '?')) {
                type = c == '/' ? XMLElement::TYPE_END : XMLElement::TYPE_INSTRUCTION;
                continue;
            }
            // Blanks before the name are dropped. After the name a blank is only remembered, and
            // Store resolves it at the next character.
            if (IsSpace(c)) {
                if (!element->mValue.empty())
                    state.mPendingSpace = true;
                // A comment is a start tag named "!--" followed by white space.
                if (type == XMLElement::TYPE_START && element->mValue == "!--")
                    type = XMLElement::TYPE_COMMENT;
                continue;
            }
            // Control characters other than blanks are rejected.
            if (uint32_t(c) > 32) {
                Store(element, state, c);
                continue;
            }
            return Fail("Illegal Character");
        }

        element->mRawValue = element->mValue;
        element->mValue = XMLDecodeString(element->mValue);
        // A comment starts the loop over unless mKeepComments is set.
        if (element->mType == XMLElement::TYPE_COMMENT && !mKeepComments)
            continue;
        return true;
    }
}

// Appends one non-blank character. Outside start tags it goes to mValue. In a start tag it extends
// the name until a blank; after that it goes to the attribute name or value, and a pending blank
// decides whether it continues the current attribute or begins a new one.
void XMLParser::Store(XMLElement* element, TagState& state, wchar_t c)
{
    int& type = element->mType;
    if (type == XMLElement::TYPE_NONE)
        type = XMLElement::TYPE_TEXT;
    if (type != XMLElement::TYPE_START) {
        // Runs of blanks inside text and end tags become one blank.
        if (state.mPendingSpace) {
            element->mValue += ' ';
            state.mPendingSpace = false;
        }
        element->mValue += Narrow(c);
        return;
    }
    // Still the tag name: no blank has been seen and no attribute has begun.
    if (!state.mPendingSpace && !state.mAttributeBegun) {
        element->mValue += Narrow(c);
        return;
    }
    // Before '=', a blank followed by '=' keeps the name (x = 1), while any other character
    // commits the name with an empty value: <a b c=1> gives b="" and then c. After '=', a later
    // blank commits the value.
    if (state.mPendingSpace) {
        if (!state.mAttributeBegun) {
            state.mPendingSpace = false;
            state.mAfterEquals = false;
        } else if (!state.mAfterEquals) {
            if (c == '=')
                state.mPendingSpace = false;
            else
                CommitAttribute(element, state);
        } else if (state.mValue.empty() && !state.mQuoteClosed) {
            // The blank only separated "=" from the value.
            state.mPendingSpace = false;
        } else {
            CommitAttribute(element, state);
        }
    }
    // Characters after '=' go to the value. Clearing mQuoteClosed lets a blank between '=' and the
    // value be skipped.
    if (c == '=') {
        state.mQuoteClosed = false;
        state.mAttributeBegun = true;
        state.mAfterEquals = true;
        return;
    }
    (state.mAfterEquals ? state.mValue : state.mName) += c;
    state.mAttributeBegun = true;
}

// Stores the pending attribute both decoded and as written, then clears it. mAttributeBegun stays
// set, so every later character is attribute text.
void XMLParser::CommitAttribute(XMLElement* element, TagState& state)
{
    AddAttribute(element, DecodeNarrow(state.mName), DecodeNarrow(state.mValue));
    AddAttributeEncoded(element, WStringToQuibString(state.mName), WStringToQuibString(state.mValue));
    state.mName.clear();
    state.mValue.clear();
    state.mLastName.clear();
    state.mLastRawName.clear();
    state.mPendingSpace = false;
    state.mAfterEquals = false;
}

// At '>' the last attribute, which no blank has closed, is stored. A tag is self-closing if it has
// a lone "/" name (<a x=1 />), a value ending in '/' (<a x="1"/>), or a tag name ending in '/'
// (<a/>).
bool XMLParser::FinishStartTag(XMLElement* element, TagState& state)
{
    bool selfClosing = false;
    if (state.mName == L"/") {
        selfClosing = true;
    } else if (!state.mName.empty()) {
        state.mLastName = DecodeNarrow(state.mName);
        state.mLastRawName = WStringToQuibString(state.mName);
        AddAttribute(element, state.mLastName, DecodeNarrow(state.mValue));
        AddAttributeEncoded(element, state.mLastRawName, WStringToQuibString(state.mValue));
        state.mName.clear();
        state.mValue.clear();

        // <a x=1/> ends its last value with the slash of the self-closing tag.
        std::string value = element->mTagAttributes[state.mLastName];
        if (!value.empty() && value.back() == '/') {
            value.pop_back();
            AddAttribute(element, state.mLastName, XMLDecodeString(value));
            selfClosing = true;
        }
        std::string raw = element->mRawTagAttributes[state.mLastRawName];
        if (!raw.empty() && raw.back() == '/') {
            raw.pop_back();
            AddAttributeEncoded(element, state.mLastRawName, raw);
            selfClosing = true;
        }
    } else if (!element->mValue.empty() && element->mValue.back() == '/') {
        element->mValue.pop_back();
        selfClosing = true;
    }
    if (selfClosing) {
        // The next call returns the matching end tag.
        PutString(StringToWString("</" + element->mValue + ">"));
        state.mName.clear();
    }
    // The tag joins the path even when it is self-closing, and the pushed-back end tag removes it
    // again. With mSection "root", <item/> makes "root/item".
    if (!mSection.empty())
        mSection += '/';
    mSection += element->mValue;
    return true;
}

// The end tag must match the last path segment. With "a/b", </b> leaves "a" and </a> fails; a
// single segment is erased whole.
bool XMLParser::FinishEndTag(XMLElement* element)
{
    if (mSection.empty())
        return Fail("Unexpected End");
    size_t slash = mSection.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string open = mSection.substr(start);
    if (element->mValue != open)
        return Fail("End '" + element->mValue + "' Doesn't Match Start '" + open + "'");
    mSection.erase(slash == std::string::npos ? 0 : slash);
    return true;
}

} // namespace Quib
