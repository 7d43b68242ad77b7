// The options dialog in both its roles: which controls each role and game
// mode offers and where they stand, the demonstration and its lock, the
// volume sliders, the boxes applied on closing, and input ignored while the
// dialog slides.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "core/Common.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/LogicMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/BrambleSlider.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/OptionsDialog.h"
#include "support/RecordingSound.h"

namespace ScreenTest {

namespace {

using Quib::OptionsDialog;

constexpr int kFooter = Quib::DIALOG_BUTTON_ACCEPT;
constexpr int kLeaveGameDialog = 4;

// Writes down the sound-effect volume between the samples played.
class VolumeSounds : public TestSupport::RecordingSoundManager {
public:
    // Each volume change goes into the same list as the played samples, as "volume" and the value
    // to two places (0.1 becomes "volume 0.10"), so a test can check the order of volume changes
    // and samples.
    void SetVolume(double volume) override { mPlayed.push_back(Quib::StrFormat("volume %.2f", volume)); }
};

// Fixture for the options dialog, whether opened from the main menu or over a board.
class OptionsTest : public ScreenFixture {
protected:
    OptionsTest()
    {
        // Windowed mode is allowed and chosen before each test, so the full-screen box starts
        // unchecked and the box test can assert a windowed start.
        mApp.mNoWindowedMode = false;
        mApp.SwitchScreenMode(true, false, false);
    }

    // The dialog opened from the main menu, or over a new board of the mode.
    OptionsDialog& Open(bool overGame, Quib::GameMode mode = Quib::GAMEMODE_NONE)
    {
        // The app's mode is set before any board is made, so the board and the dialog both see the
        // mode asked for.
        mApp.mGameMode = mode;
        if (overGame)
            mGame.MakeBoard().mGameMode = mode;
        mApp.DoOptionsDialog();
        // EXPECT rather than ASSERT, because this helper returns a reference; the cast below
        // assumes the dialog is open under kDialogId.
        EXPECT_TRUE(mGame.FinishSlides());
        return *static_cast<OptionsDialog*>(mGame.GetDialog(OptionsDialog::kDialogId));
    }

    // Maps a button id to the dialog's member. Any other id, including the footer's, gives the
    // accept button.
    Quib::Widget* Control(OptionsDialog& dialog, int id)
    {
        switch (id) {
        case OptionsDialog::HELP_BUTTON: return dialog.mHelpButton;
        case OptionsDialog::DEMO_BUTTON: return dialog.mDemoButton;
        case OptionsDialog::MAIN_MENU_BUTTON: return dialog.mMainMenuButton;
        case OptionsDialog::RESTART_BUTTON: return dialog.mRestartButton;
        case OptionsDialog::NEW_CHALLENGE_BUTTON: return dialog.mNewChallengeButton;
        default: return dialog.mAcceptButton;
        }
    }
};

// One expected layout: the role (profile present, over a game), the game mode, and what the dialog
// must show for them.
struct RoleCase {
    const char* name;
    bool profile;
    bool overGame;
    Quib::GameMode mode;
    // The board beats its level before the dialog opens.
    bool levelWon;
    // Grows by 32 for each row of buttons: 219 with one row, 251 with two, 283 with three.
    int extraHeight;
    const char* header;
    const char* footer;
    // The buttons above the footer, top row first; a row holds one button
    // as wide as the footer's place or two side by side.
    std::vector<std::vector<int>> rows;
    // Empty when the case has no restart button; the label is then not checked.
    const char* restartLabel;
};

TEST_F(OptionsTest, EachRoleAndModeOffersItsControlsInPlace)
{
    constexpr int H = OptionsDialog::HELP_BUTTON, D = OptionsDialog::DEMO_BUTTON,
                  M = OptionsDialog::MAIN_MENU_BUTTON, R = OptionsDialog::RESTART_BUTTON,
                  N = OptionsDialog::NEW_CHALLENGE_BUTTON;
    const RoleCase cases[] = {
        {"menu, no profile", false, false, Quib::GAMEMODE_NONE, false, 219, "OPTIONS", "Done", {{H}}, ""},
        {"menu, profile", true, false, Quib::GAMEMODE_NONE, false, 251, "OPTIONS", "Done", {{D}, {H}}, ""},
        {"adventure", true, true, Quib::GAMEMODE_ADVENTURE, false, 251, "MENU", "Back To Game", {{H, R}, {M}},
         "Restart Level"},
        {"quick play", true, true, Quib::GAMEMODE_QUICKPLAY, false, 251, "MENU", "Back To Game", {{H, R}, {M}},
         "New Level"},
        {"duel, level won", true, true, Quib::GAMEMODE_DUEL, true, 251, "MENU", "Back To Game", {{H}, {M}}, ""},
        {"challenge", true, true, Quib::GAMEMODE_CHALLENGE, false, 283, "MENU", "Back To Game", {{H, N}, {R}, {M}},
         "Restart Challenge"},
        {"replay", true, true, Quib::GAMEMODE_REPLAY, false, 219, "MENU", "Back To Game", {{M}}, ""},
        {"demonstration", true, true, Quib::GAMEMODE_DEMO, false, 219, "MENU", "Back To Game", {{M}}, ""},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clean() stops boards and dialogs from one case from leaking into the next.
        Clean();
        // Without a profile the menu offers only Help, so the demonstration button is hidden.
        mApp.mPlayerInfo = c.profile ? &mProfile : nullptr;
        mApp.mGameMode = c.mode;
        if (c.overGame) {
            Quib::Board& board = mGame.MakeBoard();
            board.mGameMode = c.mode;
            if (c.levelWon) {
                // BeatLevel must succeed, which it does here with the logic in its done state and
                // no goal pegs left; the assert stops the case if it does not.
                board.mLogicMgr->mState = Quib::LOGIC_LEVEL_DONE;
                board.mLogicMgr->mGoalPegs.clear();
                ASSERT_TRUE(board.mLogicMgr->BeatLevel());
            }
        }
        mApp.DoOptionsDialog();
        ASSERT_TRUE(mGame.FinishSlides());
        // dynamic_cast, so a wrong dialog under the id fails the assert instead of being used.
        auto* dialog = dynamic_cast<OptionsDialog*>(mGame.GetDialog(OptionsDialog::kDialogId));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mExtraHeight, c.extraHeight);
        EXPECT_EQ(dialog->mHeader, c.header);
        EXPECT_EQ(dialog->mAcceptButton->mLabel, c.footer);
        if (*c.restartLabel) {
            EXPECT_EQ(dialog->mRestartButton->mLabel, c.restartLabel);
        }

        std::vector<int> shown;
        // Visible buttons are gathered in the order H, D, M, R, N and compared with the sorted
        // expected ids. The comparison holds only because the ids ascend in that order.
        for (int id : {H, D, M, R, N}) {
            if (Control(*dialog, id)->mVisible)
                shown.push_back(id);
        }
        std::vector<int> expected;
        for (const auto& row : c.rows)
            expected.insert(expected.end(), row.begin(), row.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);

        // The footer is narrowed by 32 on each side; the rows fill its place.
        const Quib::Widget* footer = dialog->mAcceptButton;
        // The rows are as wide as the footer plus 32 on each side. A footer at x 100 that is 200
        // wide gives rows from x 68, 264 wide.
        const int left = footer->mX - 32;
        const int width = footer->mWidth + 64;
        EXPECT_EQ(left, dialog->GetLeft());
        // Rows are walked bottom-up, starting 30 above the footer's top.
        int bottom = footer->mY - 30;
        for (auto row = c.rows.rbegin(); row != c.rows.rend(); ++row) {
            const Quib::Widget* first = Control(*dialog, row->front());
            EXPECT_EQ(first->mY + first->mHeight, bottom) << "button " << row->front();
            EXPECT_EQ(first->mX, left);
            if (row->size() == 1) {
                EXPECT_EQ(first->mWidth, width);
            } else {
                const Quib::Widget* second = Control(*dialog, row->back());
                // Two buttons share a row at half width less 2, with a gap of 5. With a row 263
                // wide, each is 129 and the second starts 134 from the left.
                EXPECT_EQ(first->mWidth, width / 2 - 2);
                EXPECT_EQ(second->mX, first->mX + first->mWidth + 5);
                EXPECT_EQ(second->mY, first->mY);
                EXPECT_EQ(second->mWidth, first->mWidth);
            }
            // The next row up must end where this one starts, so rows touch.
            bottom = first->mY;
        }
        // Top to bottom: music, fever, sound effects, then the two boxes side by side.
        EXPECT_EQ(dialog->mFeverSlider->mY, dialog->mMusicSlider->mY + dialog->mMusicSlider->mHeight);
        EXPECT_EQ(dialog->mSfxSlider->mY, dialog->mFeverSlider->mY + dialog->mFeverSlider->mHeight);
        // The boxes sit 8 below the sound-effects slider.
        EXPECT_EQ(dialog->mFullscreenCheckbox->mY, dialog->mSfxSlider->mY + dialog->mSfxSlider->mHeight + 8);
        // The second box's place assumes the first box is 182 wide, plus the 5 gap.
        EXPECT_EQ(dialog->mColorblindCheckbox->mX, dialog->mFullscreenCheckbox->mX + 182 + 5);
        // The boxes' bottom must not pass the top row of buttons left in bottom.
        EXPECT_LE(dialog->mColorblindCheckbox->mY + dialog->mColorblindCheckbox->mHeight, bottom)
            << "the boxes stay clear of the buttons";
    }
}

TEST_F(OptionsTest, TheDemonstrationOpensAfterTheSecondStage)
{
    // Stages 0 and 1 keep the demonstration locked; 2 and above open it.
    for (int stage : {0, 1, 2, 5}) {
        SCOPED_TRACE(stage);
        Clean();
        mProfile.mMaxStage = stage;
        OptionsDialog& dialog = Open(false);
        mGame.Click(dialog.mDemoButton);
        if (stage <= 1) {
            Quib::Dialog* locked = mGame.GetDialog(OptionsDialog::kLockedDialogId);
            ASSERT_NE(locked, nullptr);
            EXPECT_EQ(locked->mHeader, "Locked");
            EXPECT_EQ(locked->mLines, "^FFFF00^DEMO MODE LOCKED!^oldclr^\nThis mode shows how the Masters play.\n\n"
                                      "^FFFF00^To Unlock:^oldclr^\nFinish Stage 2 of Adventure Mode!");
            // The locked notice stacks over the options, which stay open, and no board is made.
            EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), &dialog) << "the options stay open";
            EXPECT_EQ(mApp.mBoard, nullptr);
            continue;
        }
        // Once unlocked, the click closes the options and starts a board in demonstration mode.
        EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), nullptr);
        ASSERT_NE(mApp.mBoard, nullptr);
        EXPECT_EQ(mApp.mGameMode, Quib::GAMEMODE_DEMO);
        EXPECT_EQ(mApp.mBoard->mGameMode, Quib::GAMEMODE_DEMO);
        // A few frames confirm the demonstration board can run.
        mGame.Step(5);
    }
}

TEST_F(OptionsTest, VolumesFollowTheSlidersAtOnce)
{
    // The recording manager replaces the real one for this test. It is put back before being
    // deleted at the end.
    auto* sounds = new VolumeSounds();
    Quib::SoundManager* realSounds = mApp.mSoundManager;
    mApp.mSoundManager = sounds;
    const int32_t unloaded = Quib::SOUND_BUTTON1;
    // The button sample gets its id for this test, and played samples are compared with that id
    // written as text. The old value is restored at the end.
    Quib::SOUND_BUTTON1 = Quib::SOUND_BUTTON1_ID;
    const std::string sample = std::to_string(Quib::SOUND_BUTTON1_ID);
    // A volume of 0.5 puts the thumb in the middle of the track.
    mApp.SetSfxVolume(0.5);
    OptionsDialog& dialog = Open(false);
    // Sounds played while the dialog opened are dropped.
    sounds->mPlayed.clear();

    // A drag is silent until the thumb is let go: then one sample at the final volume.
    Quib::BrambleSlider* sfx = dialog.mSfxSlider;
    const Quib::TPoint<int> corner = sfx->GetAbsPos();
    const int y = corner.mY + sfx->mHeight / 2;
    // travel is how far the thumb can move: the slider width less one thumb cel.
    const int travel = sfx->mWidth - sfx->mThumbImage->GetCelWidth();
    // The press lands 2 pixels inside where the thumb sits at volume 0.5.
    int x = corner.mX + (sfx->mWidth - sfx->mThumbImage->GetWidth()) / 2 + 2;
    mGame.PressLeft(x, y);
    // Four moves of a tenth of the travel each, to the left. With a travel of 200 they reach 20,
    // 40, 60 and 80 pixels, taking the volume from 0.5 to about 0.1.
    for (int step = 1; step <= 4; ++step)
        mGame.MoveMouse(x - step * travel / 10, y);
    // x follows the last move, so the thumb is released where the drag ended.
    x -= 4 * travel / 10;
    for (const std::string& played : sounds->mPlayed)
        EXPECT_NE(played, sample) << "no sample while dragging";
    // More than one entry means the volume was set during the drag, not only at the end.
    EXPECT_GT(sounds->mPlayed.size(), 1u) << "the volume follows the drag";
    sounds->mPlayed.clear();
    mGame.ReleaseLeft(x, y);
    const std::string finalVolume = Quib::StrFormat("volume %.2f", sfx->mValue);
    // On release there must be exactly one volume change, at the slider's final value, followed by
    // one sample.
    EXPECT_EQ(sounds->mPlayed, (std::vector<std::string>{finalVolume, sample}));
    EXPECT_NEAR(mApp.GetSfxVolume(), 0.1, 0.02);

    // A click on the track sets the volume there and plays the sample at once.
    sounds->mPlayed.clear();
    // 2 pixels before the right end of the track gives a volume near 1.
    mGame.ClickLeft(corner.mX + sfx->mWidth - 2, y);
    EXPECT_EQ(sounds->mPlayed, (std::vector<std::string>{Quib::StrFormat("volume %.2f", sfx->mValue), sample}));
    EXPECT_GT(mApp.GetSfxVolume(), 0.9);

    // Music and fever volumes reach the music player as they change.
    auto& volumes = mApp.mMusic->mVolumes;
    // mCurMusic is 3 while the music slider is checked and 0 while the fever slider is; the
    // player's list is cleared each time so only new volumes show.
    mApp.mGameMusic.mCurMusic = 3;
    volumes.clear();
    // The click keeps the height within the row it had on the sound-effects slider but moves onto
    // the music slider's row. Being 2 pixels from the left gives a volume near zero.
    mGame.ClickLeft(dialog.mMusicSlider->GetAbsPos().mX + 2, y - sfx->mY + dialog.mMusicSlider->mY);
    ASSERT_FALSE(volumes.empty());
    EXPECT_LT(volumes.back(), 0.05);
    EXPECT_EQ(mApp.GetMusicVolume(), volumes.back());
    mApp.mGameMusic.mCurMusic = 0;
    volumes.clear();
    dialog.mFeverSlider->mValue = 0.25;
    // SliderVal is called directly, as the slider would report, with the slider's value already
    // set to match.
    dialog.SliderVal(OptionsDialog::FEVER_SLIDER, 0.25);
    EXPECT_EQ(volumes, std::vector<double>{0.25});
    EXPECT_EQ(mApp.GetFeverVolume(), 0.25);

    // Everything changed is put back before the recording manager is freed, so later tests never
    // reach it.
    mApp.mGameMusic.mCurMusic = -1;
    mApp.mSoundManager = realSounds;
    delete sounds;
    Quib::SOUND_BUTTON1 = unloaded;
}

TEST_F(OptionsTest, FullScreenNeedsADesktopThatAllowsAWindow)
{
    // The app starts full screen and the desktop allows no window. A click on the box must then
    // bring up the notice, leave the box checked, and leave the app full screen once both dialogs
    // close.
    mApp.SwitchScreenMode(false, false, false);
    ASSERT_FALSE(mApp.mIsWindowed);
    mApp.mNoWindowedMode = true;
    OptionsDialog& dialog = Open(false);
    ASSERT_TRUE(dialog.mFullscreenCheckbox->IsChecked());
    mGame.Click(dialog.mFullscreenCheckbox);
    Quib::Dialog* notice = mGame.GetDialog(OptionsDialog::kNoWindowedModeDialogId);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->mHeader, "No Windowed Mode");
    EXPECT_EQ(notice->mLines, "Windowed mode is only available if your desktop is running in either 16 bit or 32 "
                              "bit color mode, which it is not.");
    EXPECT_EQ(notice->mAcceptButton->mLabel, "OK");
    EXPECT_TRUE(dialog.mFullscreenCheckbox->IsChecked());
    // The notice must be answered first, since it stacks over the options.
    Answer(OptionsDialog::kNoWindowedModeDialogId, true);
    Answer(OptionsDialog::kDialogId, true);
    EXPECT_FALSE(mApp.mIsWindowed);
}

TEST_F(OptionsTest, TheBoxesApplyWhenTheDialogClosesWithApply)
{
    ASSERT_TRUE(mApp.mIsWindowed);
    mApp.SetColorblind(false);
    mApp.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    // A board that can be saved, in quick play, with one shot recorded in its stats.
    SavingBoard& board = MakeSavingBoard();
    board.mGameMode = Quib::GAMEMODE_QUICKPLAY;
    board.mLogicMgr->mGameStats[0].mShots = 1;
    mApp.DoOptionsDialog();
    ASSERT_TRUE(mGame.FinishSlides());
    auto* dialog = static_cast<OptionsDialog*>(mGame.GetDialog(OptionsDialog::kDialogId));
    EXPECT_TRUE(board.IsPaused());

    // A switch of the screen mode meanwhile shows in the box.
    mApp.SwitchScreenMode(false, false, false);
    EXPECT_TRUE(dialog->mFullscreenCheckbox->IsChecked());
    mApp.SwitchScreenMode(true, false, false);
    EXPECT_FALSE(dialog->mFullscreenCheckbox->IsChecked());

    // Both boxes are toggled: full screen on, colour-blind on.
    mGame.Click(dialog->mFullscreenCheckbox);
    mGame.Click(dialog->mColorblindCheckbox);
    EXPECT_TRUE(mApp.mIsWindowed) << "nothing applies before the dialog closes";
    EXPECT_FALSE(Quib::PegInfo::mColorblind);

    // Leaving for the main menu asks first; declined, nothing is applied.
    mGame.Click(dialog->mMainMenuButton);
    Answer(kLeaveGameDialog, false);
    EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), dialog);
    EXPECT_TRUE(mApp.mIsWindowed);
    EXPECT_FALSE(mProfile.mColorblind);

    // "Back To Game" applies both and lets the game go on.
    Answer(OptionsDialog::kDialogId, true);
    EXPECT_FALSE(mApp.mIsWindowed);
    EXPECT_TRUE(mProfile.mColorblind);
    EXPECT_TRUE(Quib::PegInfo::mColorblind);
    EXPECT_FALSE(board.IsPaused());

    // Through Main Menu the boxes apply when the menu closes the dialog.
    mApp.DoOptionsDialog();
    ASSERT_TRUE(mGame.FinishSlides());
    dialog = static_cast<OptionsDialog*>(mGame.GetDialog(OptionsDialog::kDialogId));
    // The profile is now colour-blind, so the box opens checked and this click unchecks it. The
    // peg flag stays on until the leave question is answered yes.
    mGame.Click(dialog->mColorblindCheckbox);
    mGame.Click(dialog->mMainMenuButton);
    Quib::Dialog* leave = mGame.GetDialog(kLeaveGameDialog);
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(mGame.FinishSlides());
    // Once the question has slid in, its bottom lines up with the Main Menu button's bottom.
    EXPECT_EQ(leave->mY + leave->mHeight, dialog->mMainMenuButton->mY + dialog->mMainMenuButton->mHeight)
        << "the question rests on the Main Menu button";
    EXPECT_TRUE(Quib::PegInfo::mColorblind);
    Answer(kLeaveGameDialog, true);
    EXPECT_FALSE(Quib::PegInfo::mColorblind);
    EXPECT_FALSE(mProfile.mColorblind);
    EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), nullptr);
    EXPECT_NE(mApp.mMainMenu, nullptr);
    // The first pass left the app full screen; windowed mode is restored for later tests.
    mApp.SwitchScreenMode(true, false, false);
}

TEST_F(OptionsTest, TheBoardsMenuButtonOpensTheMenu)
{
    mApp.mGameMode = Quib::GAMEMODE_ADVENTURE;
    Quib::Board& board = mGame.MakeBoard();
    board.mGameMode = Quib::GAMEMODE_ADVENTURE;
    // The board's menu button must open the options and pause the board.
    board.ButtonDepress(Quib::Board::kMenuButtonId);
    ASSERT_TRUE(mGame.FinishSlides());
    EXPECT_NE(mGame.GetDialog(OptionsDialog::kDialogId), nullptr);
    EXPECT_TRUE(board.IsPaused());
}

TEST_F(OptionsTest, HelpOverAGameReturnsToTheMenu)
{
    // Duel over a board; Help must keep the options open underneath and the board paused.
    OptionsDialog& dialog = Open(true, Quib::GAMEMODE_DUEL);
    mGame.Click(dialog.mHelpButton);
    ASSERT_TRUE(mGame.FinishSlides());
    ASSERT_NE(mApp.mHelpScreen, nullptr);
    EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), &dialog);
    EXPECT_TRUE(mApp.mBoard->IsPaused());
    // The help takes the player's clicks over the menu that waits beneath.
    mGame.Click(mApp.mHelpScreen->mNextButton);
    EXPECT_EQ(mApp.mHelpScreen->mPage, 2);
    // OK closes the help and returns to the same options dialog, with the board still paused.
    mGame.Click(mApp.mHelpScreen->mOkButton);
    ASSERT_TRUE(mGame.FinishSlides());
    EXPECT_EQ(mApp.mHelpScreen, nullptr);
    EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), &dialog);
    EXPECT_TRUE(mApp.mBoard->IsPaused());
}

TEST_F(OptionsTest, InputIsIgnoredWhileTheDialogSlides)
{
    mApp.SetSfxVolume(0.5);
    mApp.DoOptionsDialog();
    // Three steps leave the slide-in unfinished, which the assert below confirms.
    mGame.Step(3);
    auto* dialog = static_cast<OptionsDialog*>(mGame.GetDialog(OptionsDialog::kDialogId));
    ASSERT_TRUE(dialog->IsScrolling());
    const bool colorblind = dialog->mColorblindCheckbox->IsChecked();
    mGame.Click(dialog->mColorblindCheckbox);
    // 18 pixels down lands on the slider's track, 2 pixels from its left end.
    mGame.ClickLeft(dialog->mSfxSlider->GetAbsPos().mX + 2, dialog->mSfxSlider->GetAbsPos().mY + 18);
    mGame.Click(dialog->mHelpButton);
    mGame.Click(dialog->mAcceptButton);
    // Every control is tried, and the dialog must still be sliding afterwards, with nothing
    // changed, no help opened and the dialog still open.
    ASSERT_TRUE(dialog->IsScrolling());
    EXPECT_EQ(dialog->mColorblindCheckbox->IsChecked(), colorblind);
    EXPECT_EQ(mApp.GetSfxVolume(), 0.5);
    EXPECT_DOUBLE_EQ(dialog->mSfxSlider->mValue, 0.5);
    EXPECT_EQ(mApp.mHelpScreen, nullptr);
    EXPECT_EQ(mGame.GetDialog(OptionsDialog::kDialogId), dialog);
}

TEST_F(OptionsTest, TheBoxLabelsEndInsideTheirPlatesAndTheRowInsideTheSliders)
{
    // Without this group the labels have no font and draw no ink.
    mGame.LoadGroups({"LoadingThread"}); // the button font
    OptionsDialog& dialog = Open(false);
    for (Quib::BrambleCheckbox* box : {dialog.mFullscreenCheckbox, dialog.mColorblindCheckbox}) {
        SCOPED_TRACE(box->mLabel);
        // LabelInkRight gives the rightmost column with label ink; a plate must leave at least 5
        // clear columns after it.
        const int inkRight = LabelInkRight(*box);
        EXPECT_GT(inkRight, 0) << "the label is drawn";
        EXPECT_GE(box->mWidth - 1 - inkRight, 5) << "clear plate after the label";
    }
    const Quib::Widget& slider = *dialog.mMusicSlider;
    const Quib::Widget& last = *dialog.mColorblindCheckbox;
    // The row of boxes ends no further right than the music slider.
    EXPECT_LE(last.mX + last.mWidth, slider.mX + slider.mWidth);
}


// The rows of buttons are squeezed to 32 pixels, less than their picture's
// cell: the labels keep clear of the buttons' bottom edges.
TEST_F(OptionsTest, LabelsOfTheSqueezedButtonsStayOffTheirBottomEdges)
{
    mGame.LoadGroups({"LoadingThread"}); // the button font
    OptionsDialog& dialog = Open(false);
    for (Quib::BrambleButton* button : {dialog.mHelpButton, dialog.mDemoButton}) {
        SCOPED_TRACE(button->mLabel);
        ASSERT_EQ(button->mHeight, 32);
        // Each draw uses a fresh opaque black image 20 pixels taller than the button, so ink
        // falling below the button still shows.
        auto draw = [button] {
            auto image = TestSupport::SolidImage(button->mWidth, button->mHeight + 20, 0xFF000000);
            Quib::Graphics g(image.get());
            button->Draw(&g);
            return image;
        };
        const auto labelled = draw();
        const std::string label = button->mLabel;
        // A second drawing without the label, then the label is put back; pixels that differ
        // belong to the label.
        button->mLabel.clear();
        const auto bare = draw();
        button->mLabel = label;
        int lowest = -1;
        for (int y = 0; y < labelled->GetHeight(); ++y) {
            for (int x = 0; x < button->mWidth; ++x) {
                if (TestSupport::PixelAt(*labelled, x, y) != TestSupport::PixelAt(*bare, x, y))
                    lowest = y;
            }
        }
        EXPECT_GT(lowest, 0) << "the label is drawn";
        // The lowest row of label ink must sit at least 4 pixels above the bottom: row 28 at most
        // for a button 32 high.
        EXPECT_LE(lowest, button->mHeight - 4);
    }
}

} // namespace

} // namespace ScreenTest
