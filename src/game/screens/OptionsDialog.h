#pragma once
// The options: "OPTIONS" from the main menu, or the in-game "MENU" over a
// board. The volume sliders act at once; the full-screen and colour-blind
// boxes are applied by the application when the dialog closes with apply.
// The buttons offered depend on the role and the game mode.
//
// The controls are not children: they enter and leave the widget manager
// with the dialog, which owns them and places them on every resize, so they
// follow its slides. While it slides, their input is ignored.
#include <array>
#include <cstdint>

#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/SliderListener.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class BrambleCheckbox;
class BrambleSlider;
class Widget;

class OptionsDialog : public BrambleDialog, public SliderListener, public CheckboxListener {
public:
    static constexpr int32_t kDialogId = 19;
    static constexpr int32_t kNoWindowedModeDialogId = 3;
    static constexpr int32_t kLockedDialogId = 42;
    static constexpr int kWidth = 440;
    enum ControlId : int32_t {
        MUSIC_SLIDER = 0,
        SFX_SLIDER = 1,
        FEVER_SLIDER = 2,
        FULLSCREEN_CHECKBOX = 3,
        COLORBLIND_CHECKBOX = 6,
        HELP_BUTTON = 7,
        DEMO_BUTTON = 8,
        MAIN_MENU_BUTTON = 9,
        RESTART_BUTTON = 10,
        NEW_CHALLENGE_BUTTON = 11,
    };

    // fromGame: the in-game menu over the application's board.
    OptionsDialog(BramblewickApp* app, bool fromGame);
    ~OptionsDialog() override;

    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OrderInManagerChanged() override;
    void Draw(Graphics* g) override;

    void SliderVal(int32_t id, double value) override;
    void CheckboxChecked(int32_t id, bool checked) override;
    using BrambleDialog::ButtonPress;
    void ButtonPress(int32_t id) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;

    // No board, its end-of-level dialog up, or its level over and won:
    // nothing left to restart.
    bool IsLevelOver();

    BramblewickApp* mApp;
    BrambleSlider* mMusicSlider;
    BrambleSlider* mSfxSlider;
    BrambleSlider* mFeverSlider;
    BrambleCheckbox* mFullscreenCheckbox;
    BrambleCheckbox* mColorblindCheckbox;
    BrambleButton* mHelpButton;
    BrambleButton* mDemoButton;
    BrambleButton* mMainMenuButton;
    BrambleButton* mRestartButton;
    BrambleButton* mNewChallengeButton;
    bool mFromGame;
    int32_t mExtraHeight = 0;

private:
    // Every control, in the order they come to the front.
    std::array<Widget*, 10> Controls() const;
    void LayoutGameButtons();
    void LayoutMenuButtons();
    void SetupFooterButton();
    void ShowDemo();
    // A slider moved while input is ignored goes back to the volume.
    void RestoreSlider(int32_t id);
};

} // namespace Quib
