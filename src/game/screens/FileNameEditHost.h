#pragma once
// What a file browser offers its name field: the field reports Enter and
// asks about typed characters as to any EditListener, follows every key with
// the browser's type-ahead, and hands the mouse wheel to the browser's list.
// The replay browser and the level-pack browser both implement it.
#include <cstdint>

#include "framework/widgets/EditListener.h"

namespace Quib {

class ListWidget;

class FileNameEditHost : public EditListener {
public:
    // Moves the list to the typed name; without force only when the text
    // changed since the last pass.
    virtual void SyncSelect(bool force) = 0;
    // The list the field's mouse wheel scrolls.
    virtual ListWidget* GetNameList() = 0;
};

} // namespace Quib
