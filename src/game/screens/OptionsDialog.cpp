/*
 * Shows the volume sliders, the full-screen and colour-blind boxes, and a set of buttons that
 * depends on whether it opens over a board and on the game mode; every control is owned by the
 * dialog, not made its child. The constructor picks the visible buttons and grows mExtraHeight by
 * a row for each shown row, and GetPreferredHeight adds that to the base height. Resize then
 * places the controls from the dialog's position. While the dialog slides, slider and box changes
 * are undone and presses dropped; otherwise sliders set volumes at once and buttons call the
 * application.
 */
#include "game/screens/OptionsDialog.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/BrambleSlider.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int kFromAbove = 1;
constexpr int kBoxStyle = 0;

// Room for the controls below the header: the sliders and boxes, then one
// row per line of buttons.
constexpr int32_t kBaseExtraHeight = 187;
constexpr int32_t kWithMainMenuExtraHeight = 219;
constexpr int32_t kButtonRowHeight = 32;

constexpr int kSliderX = 190;
constexpr int kSliderY = -10;
constexpr int kSliderExtraWidth = 10;
constexpr int kSliderHeight = 36;
constexpr int kBoxGap = 8;
constexpr int kBoxWidth = 182;
constexpr int kBoxSpacing = 5;
constexpr int kAboveFooter = -30;
constexpr int kButtonSpacing = 5;
constexpr int kFooterNarrowing = 32;
constexpr int kPlateX = 36;
constexpr int kPlateWidth = 370;
constexpr int kPlateBottomGap = 6;
constexpr int kPlateClearance = 4;
// The demonstration opens once the adventure is past this stage.
constexpr int32_t kLastLockedDemoStage = 1;

constexpr const char* kDemoLockedText = "^FFFF00^DEMO MODE LOCKED!^oldclr^\nThis mode shows how the Masters play.\n\n"
                                        "^FFFF00^To Unlock:^oldclr^\nFinish Stage 2 of Adventure Mode!";
constexpr const char* kNoWindowedModeText = "Windowed mode is only available if your desktop is running in either 16 "
                                            "bit or 32 bit color mode, which it is not.";

// Replays and demos are games being watched: over them help and restart are not offered.
bool IsWatchingMode(int32_t mode)
{
    return mode == GAMEMODE_REPLAY || mode == GAMEMODE_DEMO;
}

BrambleSlider* MakeSlider(const char* label, int32_t id, SliderListener* listener, double value)
{
    auto* slider = new BrambleSlider(label, id, listener);
    slider->SetValue(value);
    return slider;
}

} // namespace

OptionsDialog::OptionsDialog(BramblewickApp* app, bool fromGame)
    : BrambleDialog(kDialogId, true, fromGame ? "MENU" : "OPTIONS", "", fromGame ? "Back To Game" : "Done",
                    BUTTON_MODE_FOOTER),
      mApp(app),
      mMusicSlider(MakeSlider("Music Volume", MUSIC_SLIDER, this, app->GetMusicVolume())),
      mSfxSlider(MakeSlider("Sound Effects", SFX_SLIDER, this, app->GetSfxVolume())),
      mFeverSlider(MakeSlider("Fever Volume", FEVER_SLIDER, this, app->GetFeverVolume())),
      mFullscreenCheckbox(MakeCheckbox2(FULLSCREEN_CHECKBOX, this, "Fullscreen", kBoxStyle)),
      mColorblindCheckbox(MakeCheckbox2(COLORBLIND_CHECKBOX, this, "Colorblind Mode", kBoxStyle)),
      mHelpButton(Quib::MakeButton(HELP_BUTTON, this, "Help")),
      mDemoButton(Quib::MakeButton(DEMO_BUTTON, this, "Demo")),
      mMainMenuButton(Quib::MakeButton(MAIN_MENU_BUTTON, this, "Main Menu")),
      mRestartButton(Quib::MakeButton(RESTART_BUTTON, this, "New Level")),
      mNewChallengeButton(Quib::MakeButton(NEW_CHALLENGE_BUTTON, this, "New Challenge")),
      mFromGame(fromGame)
{
    mShowChain = true;
    SetupFooterButton();
    // The boxes start from the application's settings; with no profile, colour-blind starts
    // unticked.
    mFullscreenCheckbox->SetChecked(!app->mIsWindowed, false);
    mColorblindCheckbox->SetChecked(app->mPlayerInfo && app->mPlayerInfo->mColorblind, false);

    const int32_t mode = app->mGameMode;
    const bool overChallenge = fromGame && mode == GAMEMODE_CHALLENGE;
    // Over other modes the restart button keeps the label "New Level".
    if (overChallenge)
        mRestartButton->mLabel = "Restart Challenge";
    else if (fromGame && mode == GAMEMODE_ADVENTURE)
        mRestartButton->mLabel = "Restart Level";

    // From the main menu help always shows; demo shows only there, and only with a profile.
    const bool helpShown = !(fromGame && IsWatchingMode(mode));
    const bool demoShown = !fromGame && app->mPlayerInfo;
    mHelpButton->SetVisible(helpShown);
    mDemoButton->SetVisible(demoShown);
    mMainMenuButton->SetVisible(fromGame);
    // Restart shows over a game that isn't being watched and still has a level to restart.
    mRestartButton->SetVisible(fromGame && !IsWatchingMode(mode) && !IsLevelOver());
    mNewChallengeButton->SetVisible(overChallenge);

    // Over a challenge, help and new challenge are shown and demo is not: 219 + 32 + 32 = 283.
    // From the main menu with a profile: 187 + 32 + 32 = 251.
    mExtraHeight = fromGame ? kWithMainMenuExtraHeight : kBaseExtraHeight;
    for (bool shown : {demoShown, helpShown, overChallenge}) {
        if (shown)
            mExtraHeight += kButtonRowHeight;
    }
}

OptionsDialog::~OptionsDialog()
{
    // The controls aren't children, so the dialog deletes them itself.
    for (Widget* control : Controls())
        delete control;
}

std::array<Widget*, 10> OptionsDialog::Controls() const
{
    return {mMusicSlider, mSfxSlider,   mFeverSlider,    mFullscreenCheckbox, mColorblindCheckbox,
            mDemoButton,  mHelpButton, mMainMenuButton, mRestartButton,      mNewChallengeButton};
}

// The footer button wears the play button's picture: the upper half at
// rest, the lower half under the pointer.
void OptionsDialog::SetupFooterButton()
{
    Image* image = IMAGE_DLG_PLAYBUTTON1;
    if (!mAcceptButton || !image)
        return;
    const int width = image->GetWidth();
    const int height = image->GetHeight() / 2;
    // The buttons above share the footer's height, and each row of them has
    // kButtonRowHeight of room: the picture is squeezed to that height.
    mButtonHeight = kButtonRowHeight;
    mAcceptButton->mComponentImage = image;
    mAcceptButton->Resize(mAcceptButton->mX, mAcceptButton->mY, width, kButtonRowHeight);
    mAcceptButton->mNormalRect = TRect<int>(0, 0, width, height);
    mAcceptButton->mOverRect = TRect<int>(0, height, width, height);
    mAcceptButton->mDownRect = TRect<int>(0, height, width, height);
}

bool OptionsDialog::IsLevelOver()
{
    Board* board = mApp->mBoard;
    // No board counts as over, as does an end-of-level dialog on screen. Otherwise the level is
    // over only when the logic is done and the level was beaten, so a lost level still offers
    // restart.
    if (!board || board->IsEndLevelDialogShown())
        return true;
    const LogicMgr* logic = board->mLogicMgr;
    return logic && logic->mState == LOGIC_LEVEL_DONE && logic->BeatLevel();
}

// --- layout ---

void OptionsDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    const int left = GetLeft();
    // Sliders are as wide as the highlight picture plus 10, or just 10 without it.
    const int sliderWidth = (IMAGE_DLG_SLIDERHILIGHT ? IMAGE_DLG_SLIDERHILIGHT->GetWidth() : 0) + kSliderExtraWidth;
    mMusicSlider->Resize(left + kSliderX, GetTop() + kSliderY, sliderWidth, kSliderHeight);
    // Each slider sits below the one before with its size and left edge: music, then fever, then
    // sound effects.
    const int32_t under = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_BELOW | LAYOUT_SAME_LEFT;
    mFeverSlider->Layout(under, mMusicSlider, 0, 0, 0, 0);
    mSfxSlider->Layout(under, mFeverSlider, 0, 0, 0, 0);
    // The full-screen box starts at the dialog's left, 8 under the last slider and 182 wide;
    // colour-blind sits 5 to its right with the same top and width.
    mFullscreenCheckbox->Layout(LAYOUT_SET_X | LAYOUT_BELOW | LAYOUT_SET_WIDTH, mSfxSlider, left, kBoxGap, kBoxWidth,
                                0);
    mColorblindCheckbox->Layout(LAYOUT_RIGHT_OF | LAYOUT_SAME_WIDTH | LAYOUT_SAME_TOP, mFullscreenCheckbox,
                                kBoxSpacing, 0, 0, 0);
    if (mFromGame)
        LayoutGameButtons();
    else if (mHelpButton->mVisible)
        LayoutMenuButtons();
    // The footer is narrowed by 32 on each side, so 300 wide becomes 236. The buttons above were
    // laid out against it before this, at its full width.
    if (mAcceptButton)
        mAcceptButton->Resize(mAcceptButton->mX + kFooterNarrowing, mAcceptButton->mY,
                              mAcceptButton->mWidth - 2 * kFooterNarrowing, mAcceptButton->mHeight);
}

void OptionsDialog::LayoutGameButtons()
{
    const int32_t sameSize = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT;
    const int32_t beside = LAYOUT_RIGHT_OF | sameSize | LAYOUT_SAME_TOP;
    const int32_t halfAbove = LAYOUT_SET_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_SAME_LEFT | LAYOUT_ABOVE;
    // If GetWidth gives 440, each half-width button is 218.
    const int half = GetWidth() / 2 - 2;
    if (mAcceptButton)
        mMainMenuButton->Layout(sameSize | LAYOUT_SAME_LEFT | LAYOUT_ABOVE, mAcceptButton, 0, kAboveFooter, 0, 0);
    // Challenge: main menu, restart above it, then help and new challenge halved on top. Over a
    // finished level: help alone above main menu. Otherwise help and restart share the row above
    // main menu.
    if (mFromGame && mApp->mGameMode == GAMEMODE_CHALLENGE) {
        mRestartButton->Layout(sameSize | LAYOUT_SAME_LEFT | LAYOUT_ABOVE, mMainMenuButton, 0, 0, 0, 0);
        mHelpButton->Layout(halfAbove, mRestartButton, 0, 0, half, 0);
        mNewChallengeButton->Layout(beside, mHelpButton, kButtonSpacing, 0, 0, 0);
    } else if (IsLevelOver()) {
        mHelpButton->Layout(sameSize | LAYOUT_SAME_LEFT | LAYOUT_ABOVE, mMainMenuButton, 0, 0, 0, 0);
        // The level may have ended since construction, so restart is hidden here too.
        mRestartButton->SetVisible(false);
    } else {
        mHelpButton->Layout(halfAbove, mMainMenuButton, 0, 0, half, 0);
        mRestartButton->Layout(beside, mHelpButton, kButtonSpacing, 0, 0, 0);
    }
}

void OptionsDialog::LayoutMenuButtons()
{
    const int32_t stacked = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_SAME_LEFT | LAYOUT_ABOVE;
    // Help sits 30 above the footer at its size, and demo directly above help.
    if (mAcceptButton)
        mHelpButton->Layout(stacked, mAcceptButton, 0, kAboveFooter, 0, 0);
    mDemoButton->Layout(stacked, mHelpButton, 0, 0, 0, 0);
}

int OptionsDialog::GetPreferredHeight(int width)
{
    return BrambleDialog::GetPreferredHeight(width) + mExtraHeight;
}

// --- the widget manager ---

void OptionsDialog::AddedToManager(WidgetManager* manager)
{
    BrambleDialog::AddedToManager(manager);
    for (Widget* control : Controls())
        manager->AddWidget(control);
}

void OptionsDialog::RemovedFromManager(WidgetManager* manager)
{
    BrambleDialog::RemovedFromManager(manager);
    for (Widget* control : Controls())
        manager->RemoveWidget(control);
}

void OptionsDialog::OrderInManagerChanged()
{
    BrambleDialog::OrderInManagerChanged();
    if (!mManager)
        return;
    // Each control already in the manager comes to the front in Controls order, so the dialog
    // stays behind all of them.
    for (Widget* control : Controls()) {
        if (control->mManager)
            mManager->BringToFront(control);
    }
}

void OptionsDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    Image* plate = IMAGE_DLG_PLAYWIDGET1;
    if (!plate)
        return;
    // The plate ends 6 above the dialog's bottom. If the footer's top is 300 down the dialog, the
    // plate starts no higher than 300 − 30 + 4 = 274.
    const int bottom = mHeight - kPlateBottomGap;
    int top = bottom - plate->GetHeight();
    // A plate taller than the room under the buttons above the footer is
    // cut to that room rather than drawn under them.
    if (mAcceptButton)
        top = std::max(top, mAcceptButton->mY - mY + kAboveFooter + kPlateClearance);
    g->DrawImageBox(TRect<int>(kPlateX, top, kPlateWidth, bottom - top), plate);
}

// --- input ---

void OptionsDialog::RestoreSlider(int32_t id)
{
    switch (id) {
    case MUSIC_SLIDER:
        mMusicSlider->SetValue(mApp->GetMusicVolume());
        break;
    case SFX_SLIDER:
        mSfxSlider->SetValue(mApp->GetSfxVolume());
        break;
    case FEVER_SLIDER:
        mFeverSlider->SetValue(mApp->GetFeverVolume());
        break;
    default:
        break;
    }
}

void OptionsDialog::SliderVal(int32_t id, double value)
{
    // A slider moved while sliding is put back to the volume it stands for, and nothing changes.
    if (IsScrolling()) {
        RestoreSlider(id);
        return;
    }
    switch (id) {
    case MUSIC_SLIDER:
        mApp->SetMusicVolume(value);
        break;
    case FEVER_SLIDER:
        mApp->SetFeverVolume(value);
        break;
    case SFX_SLIDER:
        mApp->SetSfxVolume(value);
        // One sample at the volume the player let go at, not one per step of a drag.
        if (!mSfxSlider->mDragging)
            mApp->PlaySample(SOUND_BUTTON1);
        break;
    default:
        break;
    }
}

void OptionsDialog::CheckboxChecked(int32_t id, bool checked)
{
    // Any id other than full screen is taken as the colour-blind box; while sliding, its change is
    // undone.
    auto* box = id == FULLSCREEN_CHECKBOX ? mFullscreenCheckbox : mColorblindCheckbox;
    if (IsScrolling()) {
        box->SetChecked(!checked, false);
        return;
    }
    // Unticking full screen where windowed mode can't be had brings up a notice and puts the tick
    // back.
    if (id == FULLSCREEN_CHECKBOX && !checked && mApp->mNoWindowedMode) {
        mApp->DoDialogScroll(kNoWindowedModeDialogId, true, "No Windowed Mode", kNoWindowedModeText, "OK",
                             BUTTON_MODE_FOOTER);
        box->SetChecked(true, true);
    }
}

void OptionsDialog::ButtonPress(int32_t id)
{
    // Presses while sliding are dropped, as depressions are.
    if (!IsScrolling())
        BrambleDialog::ButtonPress(id);
}

void OptionsDialog::ButtonDepress(int32_t id)
{
    if (IsScrolling())
        return;
    BrambleDialog::ButtonDepress(id);
    Board* board = mApp->mBoard;
    switch (id) {
    case HELP_BUTTON: {
        // Help over a duel board is asked for in its duel form.
        const bool overDuel = mFromGame && board && board->mGameMode == GAMEMODE_DUEL;
        mApp->ShowHelpScreen(false, overDuel);
        // Over a game the menu waits under the help for the player's return.
        if (!board)
            mApp->FinishOptionsDialog(true, true);
        break;
    }
    case DEMO_BUTTON:
        ShowDemo();
        break;
    case MAIN_MENU_BUTTON:
        mApp->DoConfirmMainMenuDialog();
        break;
    case RESTART_BUTTON:
        // Over a finished level, restart just closes the menu; otherwise the application asks to
        // confirm, passing -1.
        if (IsLevelOver())
            mApp->FinishOptionsDialog(true, true);
        else
            mApp->DoConfirmRestartLevelDialog(-1);
        break;
    case NEW_CHALLENGE_BUTTON:
        mApp->DoConfirmNewChallengeDialog();
        // With no board, or its end-of-level dialog up, the confirmation is answered yes at once.
        if (!board || board->IsEndLevelDialogShown())
            mApp->FinishConfirmNewChallengeDialog(true);
        break;
    default:
        break;
    }
}

void OptionsDialog::ShowDemo()
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    // Demo stays locked while the highest stage is 1 or less; with no profile it starts unchecked.
    if (profile && profile->mMaxStage <= kLastLockedDemoStage) {
        Dialog* locked = mApp->DoDialog(kLockedDialogId, true, "Locked", kDemoLockedText, "Ok", BUTTON_MODE_FOOTER);
        if (auto* game = dynamic_cast<BrambleDialog*>(locked)) {
            game->mShowChain = true;
            game->DoScroll(kFromAbove);
        }
        return;
    }
    BramblewickApp* app = mApp;
    // The mode is set before closing so the board shown next opens as a demo.
    app->mGameMode = GAMEMODE_DEMO;
    // The dialog may be gone once it is finished: only the application is used after.
    app->FinishOptionsDialog(true, true);
    app->ShowBoard(true, true, false);
}

} // namespace Quib
