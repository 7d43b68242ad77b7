// The options dialog, which is the in-game menu over a board: opening it
// pauses the game; closing it with apply sets the screen mode and colour-blind
// pegs its boxes ask for, then the game goes on.
#include "game/app/BramblewickApp.h"

#include "game/board/Board.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/OptionsDialog.h"

namespace Quib {

namespace {

constexpr int kFromAbove = 1;

} // namespace

void BramblewickApp::DoOptionsDialog()
{
    PauseBoard(true);
    auto* dialog = new OptionsDialog(this, mBoard != nullptr);
    PositionDialog(dialog, OptionsDialog::kWidth, false, -1);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_OPTIONS, dialog);
}

void BramblewickApp::FinishOptionsDialog(bool apply, bool slide)
{
    auto* dialog = dynamic_cast<OptionsDialog*>(GetDialog(DIALOG_OPTIONS));
    if (!dialog)
        return;
    if (apply) {
        // The drawing stays as it is: the dialog offers no choice of it.
        SwitchScreenMode(!dialog->mFullscreenCheckbox->IsChecked(), Is3DAccelerated(), false);
        EnableCustomCursors(false);
        const bool colorblind = dialog->mColorblindCheckbox->IsChecked();
        if (mPlayerInfo)
            mPlayerInfo->SetColorblind(colorblind);
        if (SetColorblind(colorblind) && mBoard)
            mBoard->SyncColorblind();
        ClearUpdateBacklog(false);
    }
    if (slide)
        dialog->DoScrollOff(true);
    else
        KillDialog(DIALOG_OPTIONS);
    PauseBoard(false);
}

void BramblewickApp::SyncOptionsFullscreen()
{
    if (auto* dialog = dynamic_cast<OptionsDialog*>(GetDialog(DIALOG_OPTIONS)))
        dialog->mFullscreenCheckbox->SetChecked(!mIsWindowed, false);
}

} // namespace Quib
