/*
 * Copies an element so that its attribute order lists point into the copy's own maps. Reorder
 * looks each source key up again in the freshly copied map, and assignment builds such a copy and
 * then moves it in.
 */
#include "framework/markup/XMLElement.h"

namespace Quib {

namespace {

XMLElement::AttributeOrder Reorder(const XMLElement::AttributeOrder& order, XMLElement::AttributeMap& map)
{
    XMLElement::AttributeOrder out;
    for (auto it : order)
        out.push_back(map.find(it->first));
    return out;
}

} // namespace

XMLElement::XMLElement(const XMLElement& other)
    : mType(other.mType),
      mSection(other.mSection),
      mValue(other.mValue),
      mRawValue(other.mRawValue),
      mText(other.mText),
      mTagAttributes(other.mTagAttributes),
      mRawTagAttributes(other.mRawTagAttributes),
      mTagAttributeOrder(Reorder(other.mTagAttributeOrder, mTagAttributes)),
      mRawTagAttributeOrder(Reorder(other.mRawTagAttributeOrder, mRawTagAttributes))
{
}

XMLElement& XMLElement::operator=(const XMLElement& other)
{
    if (this != &other) {
        XMLElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

} // namespace Quib
