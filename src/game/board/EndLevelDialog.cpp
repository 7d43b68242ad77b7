#include "game/board/EndLevelDialog.h"

namespace Quib {

EndLevelDialog::EndLevelDialog(Board* board) : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board) {}

void EndLevelDialog::Init(EndLevelMode mode, HighScoreMgr::ScoreList* highScores)
{
    mMode = mode;
    mHighScores = highScores;
}

void EndLevelDialog::FinishHighScoreEntryDialog(const std::string&) {}

} // namespace Quib
