#pragma once
// Asks whether to go on with the saved game of the mode being started, whose
// summary is its text: Continue, or start afresh (Restart Level in the
// adventure, New Game elsewhere); in an adventure already completed also New
// Game, which asks before the whole adventure starts again; Cancel closes it.
// Its buttons are widgets of the manager's own, as the dialog's footer is.
#include <cstdint>
#include <string>

#include "game/controls/BrambleDialog.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;

class ContinueDialog : public BrambleDialog {
public:
    static constexpr int32_t kDialogId = 25;
    enum ButtonId : int32_t { CONTINUE_BUTTON = 0, RESTART_BUTTON = 1, NEW_GAME_BUTTON = 2 };
    // Room for the row of buttons above the footer.
    static constexpr int kExtraHeight = 60;

    BramblewickApp* mApp;
    BrambleButton* mContinueButton = nullptr;
    BrambleButton* mRestartButton = nullptr;
    BrambleButton* mNewGameButton = nullptr; // only in an adventure completed before

    ContinueDialog(BramblewickApp* app, const std::string& summary);
    ~ContinueDialog() override;

    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // Keeps the buttons in front of the dialog, as its footer is kept.
    void OrderInManagerChanged() override;
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;

private:
    void PlaceTwoButtons();
    void PlaceThreeButtons();
};

} // namespace Quib
