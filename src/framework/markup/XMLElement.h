#pragma once
// One element of an XML file as the pull reader hands it out.
#include <list>
#include <map>
#include <string>

namespace Quib {

class XMLElement {
public:
    enum Type {
        TYPE_NONE = 0,
        TYPE_START = 1,
        TYPE_END = 2,
        TYPE_TEXT = 3,
        TYPE_INSTRUCTION = 4,
        TYPE_COMMENT = 5,
    };
    using AttributeMap = std::map<std::string, std::string>;
    using AttributeOrder = std::list<AttributeMap::iterator>;

    XMLElement() = default;
    // The order lists point into the maps, so a copy rebuilds them over its own maps.
    XMLElement(const XMLElement& other);
    XMLElement& operator=(const XMLElement& other);
    // Moving keeps the map nodes, so the order lists stay valid.
    XMLElement(XMLElement&&) = default;
    XMLElement& operator=(XMLElement&&) = default;

    int mType = TYPE_NONE;
    std::string mSection;  // path of the open tags when the element began
    std::string mValue;    // tag name or text, entities decoded
    std::string mRawValue; // the same as written
    std::string mText;     // comment body, or an instruction's text after its name
    AttributeMap mTagAttributes;
    AttributeMap mRawTagAttributes;
    AttributeOrder mTagAttributeOrder;    // first appearance order
    AttributeOrder mRawTagAttributeOrder;
};

} // namespace Quib
