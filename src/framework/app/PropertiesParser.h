#pragma once
// Reads a properties XML file ("Properties" elements holding String,
// StringArray, Boolean, Integer and Double values) into the application's
// property tables. Values read before a failure stay stored.
#include "framework/app/PropertyTables.h"
#include "framework/markup/XMLParser.h"

#include <memory>
#include <string>
#include <vector>

namespace Quib {

class Buffer;

class PropertiesParser {
public:
    explicit PropertiesParser(PropertyTables* app);
    virtual ~PropertiesParser();
    PropertiesParser(const PropertiesParser&) = delete;
    PropertiesParser& operator=(const PropertiesParser&) = delete;

    // Parses UTF-8 text; true when nothing failed.
    bool ParsePropertiesBuffer(const Buffer& buffer);
    const std::string& GetErrorText() const { return mError; }

private:
    bool DoParseProperties();
    bool ParseProperties();
    bool ParseSingleElement(std::string* value);
    bool ParseStringArray(std::vector<std::string>* list);
    bool Fail(const std::string& text);

    PropertyTables* mApp;
    std::unique_ptr<XMLParser> mXMLParser; // only while a parse runs
    std::string mError;
    bool mHasFailed = false;
};

} // namespace Quib
