/*
 * ListWidget reports clicks, closing and hilite changes through this interface; only ListClicked
 * must be overridden, the other two do nothing by default.
 */
#pragma once
#include <cstdint>

namespace Quib {

class ListListener {
public:
    virtual ~ListListener() = default;

    virtual void ListClicked(int32_t id, int32_t lineIndex, int32_t clickCount) = 0;
    virtual void ListClosed(int32_t id) { (void)id; }
    virtual void ListHiliteChanged(int32_t id, int32_t oldLine, int32_t newLine) {
        (void)id;
        (void)oldLine;
        (void)newLine;
    }
};

} // namespace Quib
