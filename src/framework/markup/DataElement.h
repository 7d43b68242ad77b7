#pragma once
// The parsed form of descriptor commands: a token (possibly with a value after
// "=") or a parenthesised list of elements. Elements own what they point to.
#include <string>
#include <vector>

namespace Quib {

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    // A deep copy.
    virtual DataElement* Duplicate() const = 0;

    bool mIsList;

protected:
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;
};

class SingleDataElement : public DataElement {
public:
    SingleDataElement() : DataElement(false) {}
    explicit SingleDataElement(const std::string& token) : DataElement(false), mToken(token) {}
    // Copies the value too: two elements never share one.
    SingleDataElement(const SingleDataElement& other);
    SingleDataElement& operator=(const SingleDataElement&) = delete;
    ~SingleDataElement() override;
    DataElement* Duplicate() const override;

    // Takes ownership of the value, deleting the one held before.
    void SetValue(DataElement* value);

    std::string mToken;       // as written: quotes and escapes are kept
    DataElement* mValue = nullptr; // what followed "=", owned
};

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    ~ListDataElement() override;
    DataElement* Duplicate() const override;

    // Deletes every element and empties the list.
    void Clear();

    std::vector<DataElement*> mElements; // owned, in the order written
};

} // namespace Quib
