// The level-pack browser over the board: choosing a level file of the
// player's own to play. The board waits, paused, until it closes.
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/WidgetFactories.h"
#include "game/screens/LevelFileDialog.h"

namespace Quib {

namespace {

constexpr int kBrowserWidth = 400;
constexpr int kTopOverBoard = 60;
constexpr int kStandardTop = -1;
constexpr int kFromAbove = 1;

} // namespace

void Board::DoLevelFileDialog(bool, int32_t)
{
    if (!mApp)
        return;
    Pause(true);
    auto* dialog = new LevelFileDialog(this);
    PositionDialog(dialog, kBrowserWidth, false, mVisible ? kTopOverBoard : kStandardTop);
    dialog->DoScroll(kFromAbove);
    mApp->AddDialog(LevelFileDialog::kDialogId, dialog);
}

} // namespace Quib
