// The character selection dialog over the board before the first turn.
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/screens/CharacterDialog.h"

namespace Quib {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kDuelTop = 40;
constexpr int kSoloTop = 60;
constexpr int kFromAbove = 1;

} // namespace

// The dialog leaves the keyboard with the board, so that its keys still work.
void Board::DoCharacterDialog(bool slideIn)
{
    mCharacterDialogUp = true;
    auto* dialog = new CharacterDialog(this);
    const int width = dialog->mWidth;
    dialog->Resize((kScreenWidth - width) / 2, dialog->mDuel ? kDuelTop : kSoloTop, width,
                   dialog->GetPreferredHeight(width));
    if (slideIn)
        dialog->DoScroll(kFromAbove);
    if (mApp)
        mApp->AddDialog(CharacterDialog::kDialogId, dialog);
    else
        delete dialog;
}

} // namespace Quib
