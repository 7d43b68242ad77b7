#pragma once
// The level-pack browser's name field.
#include "game/screens/FileNameEdit.h"

class MyLevelEdit final : public Quib::FileNameEdit {
public:
    using FileNameEdit::FileNameEdit;
};
