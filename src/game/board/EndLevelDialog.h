#pragma once
// The dialog at the end of a level with the results, the accomplishments and
// the way on. The board makes one at construction and shows it when a level
// ends. This is its idle form: the dialog without its pages.
#include <cstdint>
#include <string>

#include "game/board/EndLevelMode.h"
#include "game/controls/BrambleDialog.h"
#include "game/player/HighScoreMgr.h"

namespace Quib {

class Board;

class EndLevelDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 12;

    explicit EndLevelDialog(Board* board);

    // Prepares the dialog for one level end; highScores is the level's table
    // when it holds a new entry, else null.
    void Init(EndLevelMode mode, HighScoreMgr::ScoreList* highScores);
    // The name typed for the new high score.
    void FinishHighScoreEntryDialog(const std::string& name);

    Board* mBoard;
    EndLevelMode mMode = ENDLEVEL_LEVEL_OVER;
    HighScoreMgr::ScoreList* mHighScores = nullptr;
    // The tip the dialog showed (empty: none); it counts as seen once the
    // board resets or goes.
    std::string mTipText;
    int32_t mTipIndex = 0;
};

} // namespace Quib
