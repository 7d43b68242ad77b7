#include "game/screens/FileNameEdit.h"

#include "framework/widgets/ListWidget.h"
#include "game/screens/FileNameEditHost.h"

namespace Quib {

FileNameEdit::FileNameEdit(int32_t id, FileNameEditHost* dialog) : EditWidget(id, dialog), mDialog(dialog) {}

void FileNameEdit::Update()
{
    EditWidget::Update();
    mJustFocused = false;
}

void FileNameEdit::GotFocus()
{
    EditWidget::GotFocus();
    mSelectionAnchor = 0;
    mCaret = int32_t(mText.size());
    mJustFocused = true;
}

void FileNameEdit::LostFocus()
{
    EditWidget::LostFocus();
    mSwallowingMouse = false;
}

void FileNameEdit::KeyChar(char c)
{
    EditWidget::KeyChar(c);
    mDialog->SyncSelect(false);
}

void FileNameEdit::KeyDown(KeyCode key)
{
    EditWidget::KeyDown(key);
    mDialog->SyncSelect(false);
}

void FileNameEdit::MouseDown(int x, int y, int button, int clickCount)
{
    if (mJustFocused) {
        mSwallowingMouse = true;
        return;
    }
    EditWidget::MouseDown(x, y, button, clickCount);
}

void FileNameEdit::MouseUp(int x, int y, int button, int clickCount)
{
    if (mSwallowingMouse) {
        mSwallowingMouse = false;
        return;
    }
    EditWidget::MouseUp(x, y, button, clickCount);
}

void FileNameEdit::MouseDrag(int x, int y)
{
    if (!mSwallowingMouse)
        EditWidget::MouseDrag(x, y);
}

void FileNameEdit::MouseWheel(int delta)
{
    if (ListWidget* list = mDialog->GetNameList())
        list->MouseWheel(delta);
}

} // namespace Quib
