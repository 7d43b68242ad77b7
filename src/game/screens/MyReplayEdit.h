#pragma once
// The replay browser's name field.
#include "game/screens/FileNameEdit.h"

class MyReplayEdit final : public Quib::FileNameEdit {
public:
    using FileNameEdit::FileNameEdit;
};
