/*
 * Runs the replay bar: five buttons that are made, added and deleted together, laid out from the
 * images' heights, and a mode, set by SetMode, that decides which purple buttons show and which
 * sync point mShotIndex picks. Update turns a held left button over the board into slow motion,
 * and IsFast reports a held right button. ButtonDepress steps through shots with wrap-around,
 * replays the chosen one, saves or ends the replay. Resize, Draw and GetPreferredHeight all walk
 * the visible purple buttons in id order, so a button that SetMode shows keeps its old place until
 * the next Resize.
 */
#include "game/board/ReplayDialog.h"

#include <algorithm>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kSlowRate = 250;
constexpr int32_t kImageButtonPos = 10;
constexpr int32_t kPurpleX = 10;
constexpr int32_t kPurpleTop = 83;
constexpr int32_t kOverlap = 2;
constexpr int32_t kShotNumberColour = 0xFF00FF;
constexpr int32_t kDoneBlinks = 10;

// A missing image counts as zero height, so the layout arithmetic still runs without it.
int32_t ImageHeight(Image* image)
{
    return image ? image->GetHeight() : 0;
}

} // namespace

ReplayDialog::ReplayDialog(Board* board) : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board)
{
    mReplayAgainButton = MakeEmbeddedButton(REPLAY_AGAIN, this, IMAGE_DLG_INSTANTREPLAY, false);
    mNextButton = MakePurpleButton(REPLAY_NEXT, this, "Next");
    mPrevButton = MakePurpleButton(REPLAY_PREV, this, "Prev");
    mSaveButton = MakePurpleButton(REPLAY_SAVE, this, "Save");
    mDoneButton = MakePurpleButton(REPLAY_DONE, this, "Done");
    AddWidget(mReplayAgainButton);
    for (BrambleButton* button : PurpleButtons())
        AddWidget(button);
    // Starts as a single-shot instant replay with the last shot chosen: Next and Prev are hidden
    // and Save is shown.
    SetMode(false, false, true);
}

ReplayDialog::~ReplayDialog()
{
    RemoveWidget(mReplayAgainButton);
    delete mReplayAgainButton;
    for (BrambleButton* button : PurpleButtons()) {
        RemoveWidget(button);
        delete button;
    }
}

void ReplayDialog::SetMode(bool storedReplay, bool multiShot, bool resetIndex)
{
    mStoredReplay = storedReplay;
    mSlowHeld = false;
    const int32_t count = int32_t(mBoard->mSyncPoints.size());
    const bool indexValid = mShotIndex >= 0 && mShotIndex < count;
    // An index left over from a longer list of sync points is dropped here, falling back to -1.
    if (resetIndex || !indexValid)
        mShotIndex = -1;
    // Several shots need at least two sync points; with three and no valid index, the last one,
    // index 2, is chosen.
    mMultiShot = multiShot && count >= 2;
    if (mMultiShot && (mShotIndex < 0 || mShotIndex >= count))
        mShotIndex = count - 1;
    // Save hides only for a stored replay that was not opened from the finder and shows one shot;
    // an instant replay always offers it.
    mSaveButton->SetVisible(!(storedReplay && !mBoard->mReplayFromFinder && !mMultiShot));
    mNextButton->SetVisible(mMultiShot);
    mPrevButton->SetVisible(mMultiShot);
}

void ReplayDialog::SetMouseVisibility(bool visible)
{
    mReplayAgainButton->mTakesMouse = visible;
    for (BrambleButton* button : PurpleButtons())
        button->mTakesMouse = visible;
}

bool ReplayDialog::IsFast()
{
    WidgetManager* manager = mBoard->mManager;
    return mBoard->mIsOver && manager && manager->IsRightButtonDown();
}

void ReplayDialog::BlinkDoneButton()
{
    mDoneButton->Blink(kDoneBlinks, true);
}

void ReplayDialog::StopBlinkingButtons()
{
    mDoneButton->StopBlink();
}

void ReplayDialog::StartSlowMotion()
{
    mSlowHeld = true;
    mBoard->SetSlowMo(true, kSlowRate);
}

void ReplayDialog::Update()
{
    BrambleDialog::Update();
    if (IsScrolling() || !mManager)
        return;
    // Slow motion lasts only while the left button is held over the board; mSlowHeld keeps
    // SetSlowMo from being called again on every update.
    if (mBoard->mIsOver && mManager->IsLeftButtonDown()) {
        if (!mSlowHeld)
            StartSlowMotion();
    } else if (mSlowHeld) {
        mSlowHeld = false;
        mBoard->SetSlowMo(false, kSlowRate);
    }
}

int32_t ReplayDialog::SegmentStep() const
{
    // Segments overlap by kOverlap pixels, so a 40-pixel segment moves the next one down 38.
    return ImageHeight(IMAGE_DLG_REPLAYSEGMENT) - kOverlap;
}

void ReplayDialog::Draw(Graphics* g)
{
    if (IMAGE_DLG_REPLAYTOP)
        g->DrawImage(IMAGE_DLG_REPLAYTOP, 0, 0);
    // The first segment starts kOverlap pixels above the top image's bottom edge, and only visible
    // buttons get a segment, which matches Resize and GetPreferredHeight.
    int32_t y = ImageHeight(IMAGE_DLG_REPLAYTOP) - kOverlap;
    for (BrambleButton* button : PurpleButtons()) {
        if (!button->mVisible)
            continue;
        if (IMAGE_DLG_REPLAYSEGMENT)
            g->DrawImage(IMAGE_DLG_REPLAYSEGMENT, 0, y);
        y += SegmentStep();
    }
    // The shot number is drawn only when several shots can be chosen.
    if (mMultiShot)
        DeferOverlay();
}

void ReplayDialog::DrawOverlay(Graphics* g)
{
    if (mBoard->IsPaused() || !FONT_OVERLOAD12OUTLINE)
        return;
    Font* font = FONT_OVERLOAD12OUTLINE;
    // mShotIndex counts from zero, so index 2 shows as 3.
    const std::string number = std::to_string(mShotIndex + 1);
    g->SetFont(font);
    g->SetColor(Color(kShotNumberColour));
    // The number reads in the gaps between the buttons that choose the shot
    // and the next button down, its line centred in each gap, and centred on
    // the buttons across, wherever the segments put them.
    const std::array<BrambleButton*, 4> buttons = PurpleButtons();
    for (const BrambleButton* above : {mNextButton, mPrevButton}) {
        // The button below is the next visible one after it in id order: Prev under Next, and Save
        // or Done under Prev.
        const auto below = std::find_if(std::find(buttons.begin(), buttons.end(), above) + 1, buttons.end(),
                                        [](const BrambleButton* button) { return button->mVisible; });
        if (!above->mVisible || below == buttons.end())
            continue;
        const int32_t gapTop = above->mY + above->mHeight;
        const int32_t gap = (*below)->mY - gapTop;
        const int32_t x = above->mX + (above->mWidth - g->StringWidth(number)) / 2;
        // For example, a gap top of 120, the next button at 150, a font height of 14 and an ascent
        // of 11 give a baseline of 120 + 8 + 11 = 139.
        g->DrawString(number, x, gapTop + (gap - font->GetHeight()) / 2 + font->GetAscent());
    }
}

void ReplayDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    mReplayAgainButton->Move(kImageButtonPos, kImageButtonPos);
    int32_t buttonY = kPurpleTop;
    for (BrambleButton* button : PurpleButtons()) {
        if (!button->mVisible)
            continue;
        // Only visible buttons take a place, so a hidden one leaves no gap.
        button->Move(kPurpleX, buttonY);
        buttonY += SegmentStep();
    }
}

// Does nothing and does not call BrambleDialog::MouseDown, so a click on the bar outside its
// buttons is not handled there.
void ReplayDialog::MouseDown(int, int, int) {}

int ReplayDialog::GetPreferredHeight(int)
{
    // With a 100-pixel top and 40-pixel segments, four visible buttons give 98 + 4 × 38 = 250.
    int32_t height = ImageHeight(IMAGE_DLG_REPLAYTOP) - kOverlap;
    for (BrambleButton* button : PurpleButtons())
        if (button->mVisible)
            height += SegmentStep();
    return height;
}

void ReplayDialog::ButtonPress(int32_t id)
{
    BrambleDialog::ButtonPress(id);
    if (id == REPLAY_PREV)
        StartSlowMotion();
}

void ReplayDialog::ButtonDepress(int32_t id)
{
    // Ids past REPLAY_DONE are not among this bar's buttons.
    if (IsScrolling() || id > REPLAY_DONE)
        return;
    const int32_t count = int32_t(mBoard->mSyncPoints.size());
    switch (id) {
    case REPLAY_AGAIN:
        // A right release on the replay-again image switches between one shot and several and
        // keeps the chosen index if it is still valid; the board then places the bar again,
        // because its height follows the visible buttons.
        if (mReplayAgainButton->mRightReleased) {
            SetMode(mStoredReplay, !mMultiShot, false);
            mBoard->PositionReplayDialog();
        } else {
            mBoard->ShowReplay(mShotIndex, false);
        }
        break;
    case REPLAY_NEXT:
    case REPLAY_PREV:
        if (count > 0) {
            // Wraps both ways: with three shots, Next from 2 gives 0 and Prev from 0 gives 2,
            // while Next from -1 gives 0.
            mShotIndex += id == REPLAY_NEXT ? 1 : -1;
            if (mShotIndex < 0)
                mShotIndex = count - 1;
            else if (mShotIndex >= count)
                mShotIndex = 0;
        }
        // Marks the bar dirty so the overlay shows the new number.
        MarkDirty();
        break;
    case REPLAY_SAVE:
        mBoard->DoReplayFileDialog(true, mShotIndex, mMultiShot);
        break;
    case REPLAY_DONE:
        // A replay opened in the viewer goes back to the file dialog; otherwise the replay ends
        // and the board's replay button is enabled again.
        if (mBoard->mReplayViewer) {
            mBoard->DoReplayFileDialog(false, -1, false);
        } else {
            mBoard->EndReplay();
            mBoard->mMouseInField = false;
            mBoard->mReplayButton->SetDisabled(false);
        }
        break;
    default:
        break;
    }
}

} // namespace Quib
