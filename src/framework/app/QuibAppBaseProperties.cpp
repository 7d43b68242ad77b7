// The properties tables: texts and switches looked up by id, filled from
// properties files.
#include "core/Buffer.h"
#include "core/Common.h"
#include "framework/app/PropertiesParser.h"
#include "framework/app/QuibAppBase.h"

namespace Quib {

// Looks up the stored wide text and converts it with WStringToQuibString. An absent id gives an
// empty string, so a caller cannot tell a missing text from one that was set to empty.
std::string QuibAppBase::GetString(const std::string& id)
{
    auto it = mStringProperties.find(id);
    return it == mStringProperties.end() ? std::string() : WStringToQuibString(it->second);
}

// This is the same lookup with the caller's fallback. LoadProperties relies on it, so its messages
// still show before any texts are loaded.
std::string QuibAppBase::GetString(const std::string& id, const std::string& defaultValue)
{
    auto it = mStringProperties.find(id);
    return it == mStringProperties.end() ? defaultValue : WStringToQuibString(it->second);
}

bool QuibAppBase::GetBoolean(const std::string& id, bool defaultValue)
{
    auto it = mBoolProperties.find(id);
    return it == mBoolProperties.end() ? defaultValue : it->second;
}

// The map's operator[] replaces any earlier value, so a duplicate id keeps the last one set. The
// other setters below work the same way.
void QuibAppBase::SetString(const std::string& id, const std::wstring& value)
{
    mStringProperties[id] = value;
}

void QuibAppBase::SetBoolean(const std::string& id, bool value)
{
    mBoolProperties[id] = value;
}

void QuibAppBase::SetInteger(const std::string& id, int value)
{
    mIntProperties[id] = value;
}

void QuibAppBase::SetDouble(const std::string& id, double value)
{
    mDoubleProperties[id] = value;
}

bool QuibAppBase::HasStringVector(const std::string& id) const
{
    return mStringVectorProperties.count(id) != 0;
}

void QuibAppBase::SetStringVector(const std::string& id, const std::vector<std::string>& value)
{
    mStringVectorProperties[id] = value;
}

// A missing file is an error only when required is true. With required false the call returns true
// and shows no message. The signature is checked before parsing, so a file that fails the check
// adds no properties.
bool QuibAppBase::LoadProperties(const std::string& fileName, bool required, bool checkSignature)
{
    Buffer buffer;
    if (!ReadBufferFromFile(fileName, &buffer)) {
        if (required)
            Popup(GetString("UNABLE_OPEN_PROPERTIES", "Unable to open properties file ") + fileName);
        return !required;
    }
    if (checkSignature && !CheckSignature(buffer, fileName)) {
        Popup(GetString("PROPERTIES_SIG_FAILED", "Signature check failed on ") + fileName + "'");
        return false;
    }
    PropertiesParser parser(this);
    if (!parser.ParsePropertiesBuffer(buffer)) {
        Popup(parser.GetErrorText());
        return false;
    }
    return true;
}

} // namespace Quib
