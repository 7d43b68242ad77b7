/*
 * Walks the XML elements of a properties text. DoParseProperties accepts only Properties sections
 * at the top level. ParseProperties reads each typed value inside one and stores it in the tables
 * under its id attribute. ParseSingleElement and ParseStringArray read an element's body up to its
 * end tag. Fail keeps only the first error, adding the line and file when the parser knows them,
 * and every step returns false so the callers unwind. The XML parser exists only during one call
 * of ParsePropertiesBuffer.
 */
#include "framework/app/PropertiesParser.h"

#include "core/Buffer.h"
#include "core/Common.h"

namespace Quib {

namespace {

// A missing id gives an empty id, and the value is still stored under it.
std::string IdOf(const XMLElement& element)
{
    auto it = element.mTagAttributes.find("id");
    return it == element.mTagAttributes.end() ? std::string() : it->second;
}

} // namespace

PropertiesParser::PropertiesParser(PropertyTables* app) : mApp(app) {}

PropertiesParser::~PropertiesParser() = default;

bool PropertiesParser::ParsePropertiesBuffer(const Buffer& buffer)
{
    // Each call starts a fresh parser, but mHasFailed is never cleared, so once a parse has failed
    // every later one also reports failure.
    mXMLParser = std::make_unique<XMLParser>();
    mXMLParser->SetStringSource(buffer.UTF8ToWideString());
    return DoParseProperties();
}

bool PropertiesParser::Fail(const std::string& text)
{
    // Only the first error is kept; later ones, including the XML parser's own, are dropped.
    if (mHasFailed)
        return false;
    mHasFailed = true;
    mError = text;
    if (mXMLParser) {
        if (mXMLParser->GetCurrentLineNum() > 0)
            mError += StrFormat(" on Line %d", mXMLParser->GetCurrentLineNum());
        if (!mXMLParser->GetFileName().empty())
            mError += StrFormat(" in File '%s'", mXMLParser->GetFileName().c_str());
    }
    return false;
}

bool PropertiesParser::DoParseProperties()
{
    // Top-level elements other than start tags and text, such as end tags, are skipped.
    if (!mXMLParser->HasFailed()) {
        XMLElement element;
        while (mXMLParser->NextElement(&element)) {
            if (element.mType == XMLElement::TYPE_START) {
                if (element.mValue != "Properties") {
                    Fail("Invalid Section '" + element.mValue + "'");
                    break;
                }
                // A Properties section that ends normally lets the loop look for another one.
                if (!ParseProperties())
                    break;
            } else if (element.mType == XMLElement::TYPE_TEXT) {
                Fail("Element Not Expected '" + element.mValue + "'");
                break;
            }
        }
    }
    // An XML error found while reading is reported here, unless a failure was already recorded.
    if (mXMLParser->HasFailed())
        Fail(mXMLParser->GetErrorText());
    mXMLParser.reset();
    return !mHasFailed;
}

bool PropertiesParser::ParseProperties()
{
    XMLElement element;
    // Returns true at the Properties end tag. Running out of elements first returns false without
    // calling Fail, so the overall result then depends on whether the XML parser reports an error.
    while (mXMLParser->NextElement(&element)) {
        if (element.mType == XMLElement::TYPE_END)
            return true;
        if (element.mType == XMLElement::TYPE_TEXT)
            return Fail("Element Not Expected '" + element.mValue + "'");
        if (element.mType != XMLElement::TYPE_START)
            continue;

        const std::string id = IdOf(element);
        const std::string& tag = element.mValue;
        std::string value;
        if (tag == "String") {
            if (!ParseSingleElement(&value))
                return false;
            mApp->SetString(id, StringToWString(value));
        } else if (tag == "StringArray") {
            std::vector<std::string> list;
            if (!ParseStringArray(&list))
                return false;
            // Unlike every other kind, a list read earlier is kept.
            if (!mApp->HasStringVector(id))
                mApp->SetStringVector(id, list);
        } else if (tag == "Boolean") {
            if (!ParseSingleElement(&value))
                return false;
            // Boolean words are matched without case, so "yes", "On" and "1" all give true.
            value = Upper(value);
            if (value == "1" || value == "YES" || value == "ON" || value == "TRUE")
                mApp->SetBoolean(id, true);
            else if (value == "0" || value == "NO" || value == "OFF" || value == "FALSE")
                mApp->SetBoolean(id, false);
            else
                return Fail("Invalid Boolean Value: '" + value + "'");
        } else if (tag == "Integer") {
            if (!ParseSingleElement(&value))
                return false;
            int number = 0;
            if (!StringToInt(value, &number))
                return Fail("Invalid Integer Value: '" + value + "'");
            mApp->SetInteger(id, number);
        } else if (tag == "Double") {
            if (!ParseSingleElement(&value))
                return false;
            double number = 0;
            if (!StringToDouble(value, &number))
                return Fail("Invalid Double Value: '" + value + "'");
            mApp->SetDouble(id, number);
        } else {
            return Fail("Invalid Section '" + tag + "'");
        }
    }
    return false;
}

bool PropertiesParser::ParseSingleElement(std::string* value)
{
    // An element with no text gives an empty value; a nested element is an error.
    value->clear();
    XMLElement element;
    while (mXMLParser->NextElement(&element)) {
        if (element.mType == XMLElement::TYPE_TEXT)
            *value = element.mValue; // the last piece of text wins
        else if (element.mType == XMLElement::TYPE_END)
            return true;
        else if (element.mType == XMLElement::TYPE_START)
            return Fail("Unexpected Section: '" + element.mValue + "'");
    }
    return false;
}

bool PropertiesParser::ParseStringArray(std::vector<std::string>* list)
{
    list->clear();
    XMLElement element;
    while (mXMLParser->NextElement(&element)) {
        if (element.mType == XMLElement::TYPE_END)
            return true;
        if (element.mType == XMLElement::TYPE_TEXT)
            return Fail("Element Not Expected '" + element.mValue + "'");
        if (element.mType != XMLElement::TYPE_START)
            continue;
        // Only String children are allowed, and each one's text becomes one entry, empty ones
        // included.
        if (element.mValue != "String")
            return Fail("Invalid Section '" + element.mValue + "'");
        std::string value;
        if (!ParseSingleElement(&value))
            return false;
        list->push_back(value);
    }
    return false;
}

} // namespace Quib
