// The replay browser over the board: saving the shots watched, or choosing
// a replay file to watch. The board waits, paused, until it closes.
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/WidgetFactories.h"
#include "game/screens/ReplayFileDialog.h"

namespace Quib {

namespace {

constexpr int kBrowserWidth = 400;
constexpr int kTopOverBoard = 60;
constexpr int kStandardTop = -1;
constexpr int kFromAbove = 1;

} // namespace

void Board::DoReplayFileDialog(bool saving, int32_t shotIndex, bool offerSaveAll)
{
    if (!mApp)
        return;
    Pause(true);
    auto* dialog = new ReplayFileDialog(this, saving, shotIndex, offerSaveAll);
    PositionDialog(dialog, kBrowserWidth, false, mVisible ? kTopOverBoard : kStandardTop);
    dialog->DoScroll(kFromAbove);
    mApp->AddDialog(ReplayFileDialog::kDialogId, dialog);
}

} // namespace Quib
