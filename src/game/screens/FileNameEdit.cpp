/*
 * Implements the browser's name field and the drawing and button helpers the browsers share.
 * GotFocus selects the whole name and sets mJustFocused, which Update clears at the end of that
 * same update. While it is set, a press is swallowed together with its drag and release, so the
 * focusing click cannot undo the selection. Each key goes to the host's type-ahead, and the wheel
 * goes to the host's list.
 */
#include "game/screens/FileNameEdit.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/FileNameEditHost.h"
#include "game/screens/ReplayFiles.h"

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
    // The anchor at 0 and the caret at the end select the whole name.
    mCaret = int32_t(mText.size());
    mJustFocused = true;
}

void FileNameEdit::LostFocus()
{
    EditWidget::LostFocus();
    // Clears a swallow that is still pending, so a release arriving after the focus has moved on
    // is not eaten.
    mSwallowingMouse = false;
}

void FileNameEdit::KeyChar(char c)
{
    EditWidget::KeyChar(c);
    // Called without force, so the list moves only when the text has actually changed.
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
    // The wheel goes only to the list and never to the base EditWidget; with no list it does
    // nothing.
    if (ListWidget* list = mDialog->GetNameList())
        list->MouseWheel(delta);
}

void DrawNameField(Graphics* g, const Widget& dialog, const Widget& accept, FileNameEdit* edit)
{
    constexpr int kNameLabelRise = 4;
    if (FONT_PLAIN) {
        g->SetFont(FONT_PLAIN);
        g->SetColor(Color::White);
        // The label is drawn at the accept button's x, in dialog coordinates, 4 pixels above the
        // field's bottom edge; it is skipped when there is no plain font.
        g->DrawString("Name", accept.mX - dialog.mX, edit->mY + edit->mHeight - dialog.mY - kNameLabelRise);
    }
    DrawEditBox(g, edit);
}

void RestoreOpenFolderButton(BrambleButton* button)
{
    // Acts only on a disabled button, so a button that was never disabled keeps its own label.
    if (button->mDisabled && !gOpenFolderThread.load()) {
        button->mLabel = "Open Folder";
        button->SetDisabled(false);
    }
}

} // namespace Quib
