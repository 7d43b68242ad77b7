#pragma once
// The level's introduction over the board before play: the level's text
// beside the portrait of the stage's character or, on the first three levels
// of the first stage, centred over an instruction picture. Its one button
// hands the game back to the board (and, for a level-pack level, opens the
// character choice). Its height follows the text.
#include <cstdint>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;
class BramblewickApp;
class LevelInfo;

class StageDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 39;
    static constexpr int kWidth = 400;
    static constexpr int kMinHeight = 220;
    // Header, button and margins around the text.
    static constexpr int kHeightAroundText = 160;
    static constexpr int32_t kDelayAfterOk = 20;

    BramblewickApp* mApp;
    Board* mBoard;
    int32_t mTextHeight = 0; // stored by every Draw
    bool mOpenCharacterDialog;
    int32_t mStage; // whose character is shown

    // A stage of -1 is the application's adventure stage.
    StageDialog(Board* board, int32_t stage, bool openCharacterDialog);

    // Measures the text by drawing once without a destination and takes the
    // height it needs, keeping position and width.
    void CalcHeight();
    // The level being played; null without one.
    LevelInfo* GetLevel();
    // The first three levels of the first stage teach with a picture.
    bool ShowsInstructions();

    void Draw(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // Typed characters do nothing; Return still presses Ok.
    void KeyChar(char c) override;
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;

private:
    void DrawCharacter(Graphics* g);
    void DrawInstructions(Graphics* g, int levelNum);
};

} // namespace Quib
