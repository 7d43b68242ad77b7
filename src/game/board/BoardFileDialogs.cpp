// The file browsers over the board: saving the shots watched or choosing a
// replay file to watch, and choosing a level file of the player's own to
// play. The board waits, paused, until the browser closes.
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/WidgetFactories.h"
#include "game/screens/LevelFileDialog.h"
#include "game/screens/ReplayFileDialog.h"

namespace Quib {

namespace {

constexpr int kBrowserWidth = 400;
constexpr int kTopOverBoard = 60;
constexpr int kStandardTop = -1;
constexpr int kFromAbove = 1;

// Slides the browser in over a visible board, or at the standard place.
void ShowBrowser(BramblewickApp* app, bool overBoard, int32_t id, BrambleDialog* dialog)
{
    PositionDialog(dialog, kBrowserWidth, false, overBoard ? kTopOverBoard : kStandardTop);
    dialog->DoScroll(kFromAbove);
    app->AddDialog(id, dialog);
}

} // namespace

void Board::DoReplayFileDialog(bool saving, int32_t shotIndex, bool offerSaveAll)
{
    if (!mApp)
        return;
    Pause(true);
    ShowBrowser(mApp, mVisible, ReplayFileDialog::kDialogId,
                new ReplayFileDialog(this, saving, shotIndex, offerSaveAll));
}

void Board::DoLevelFileDialog(bool, int32_t)
{
    if (!mApp)
        return;
    Pause(true);
    ShowBrowser(mApp, mVisible, LevelFileDialog::kDialogId, new LevelFileDialog(this));
}

} // namespace Quib
