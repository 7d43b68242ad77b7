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
