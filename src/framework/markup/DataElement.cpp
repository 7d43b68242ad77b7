/*
 * Copies and destroys descriptor elements. A SingleDataElement's value chain is walked in a loop.
 * The copy constructor appends fresh links one by one, and the destructor detaches each link
 * before deleting it, so neither recurses per link. A list met in the chain is copied with
 * Duplicate and deleted whole. ListDataElement owns its elements and copies them deeply.
 */
#include "framework/markup/DataElement.h"

namespace Quib {

// Chains like a=b=c=... can be as long as a file is; they are copied and freed
// link by link so that no chain length can exhaust the stack.

namespace {

SingleDataElement* AsSingle(DataElement* element)
{
    // Null when element is null or a list, which is where the destructor's loop stops.
    return element && !element->mIsList ? static_cast<SingleDataElement*>(element) : nullptr;
}

} // namespace

SingleDataElement::SingleDataElement(const SingleDataElement& other) : DataElement(false), mToken(other.mToken)
{
    SingleDataElement* to = this;
    for (const DataElement* from = other.mValue; from;) {
        if (from->mIsList) {
            // A list ends the chain; its own copy recurses only through nested lists.
            to->mValue = from->Duplicate();
            break;
        }
        const auto* single = static_cast<const SingleDataElement*>(from);
        auto* link = new SingleDataElement(single->mToken);
        to->mValue = link;
        to = link;
        from = single->mValue;
    }
}

SingleDataElement::~SingleDataElement()
{
    DataElement* next = mValue;
    mValue = nullptr;
    while (SingleDataElement* link = AsSingle(next)) {
        next = link->mValue;
        // Detached first so the link's destructor finds no value and does not walk the rest of the
        // chain again.
        link->mValue = nullptr;
        delete link;
    }
    delete next;
}

DataElement* SingleDataElement::Duplicate() const { return new SingleDataElement(*this); }

void SingleDataElement::SetValue(DataElement* value)
{
    // Keeps SetValue from deleting the very element it would then hold.
    if (value == mValue)
        return;
    delete mValue;
    mValue = value;
}

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true)
{
    mElements.reserve(other.mElements.size());
    for (const DataElement* element : other.mElements)
        mElements.push_back(element->Duplicate());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other)
{
    if (this == &other)
        return *this;
    // Copies are made before Clear, so other may be an element held inside this list.
    std::vector<DataElement*> copies;
    copies.reserve(other.mElements.size());
    for (const DataElement* element : other.mElements)
        copies.push_back(element->Duplicate());
    Clear();
    mElements = std::move(copies);
    return *this;
}

ListDataElement::~ListDataElement() { Clear(); }

DataElement* ListDataElement::Duplicate() const { return new ListDataElement(*this); }

void ListDataElement::Clear()
{
    for (DataElement* element : mElements)
        delete element;
    mElements.clear();
}

} // namespace Quib
