#pragma once
// The application's tables of named properties as the properties reader fills
// them. The application implements it; keeping it small lets the reader stay
// below the application in the layers.
#include <string>
#include <vector>

namespace Quib {

class PropertyTables {
public:
    virtual ~PropertyTables() = default;

    // Each inserts the value or replaces the one stored under the id.
    virtual void SetString(const std::string& id, const std::wstring& value) = 0;
    virtual void SetBoolean(const std::string& id, bool value) = 0;
    virtual void SetInteger(const std::string& id, int value) = 0;
    virtual void SetDouble(const std::string& id, double value) = 0;

    virtual bool HasStringVector(const std::string& id) const = 0;
    virtual void SetStringVector(const std::string& id, const std::vector<std::string>& value) = 0;
};

} // namespace Quib
