// The board's input: the debug aid sees every event first, the rules get
// what is left of the play field's mouse and keys, and the pause counts.
#include "framework/app/QuibAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SlotMachineDialog.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/effects/TypingCheck.h"
#include "game/playfield/Poly.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

constexpr int kMiddleClick = 3;
constexpr char kPauseKey = ' ';
constexpr int32_t kHighScoreEntryDialogId = 16;
constexpr int32_t kFeverMusicId = 0;

// Uses half-open bounds: for a rect at x 10 with width 20, x from 10 to 29 is inside and 30 is
// not. The same holds for y.
bool Inside(const TRect<int>& rect, int x, int y)
{
    return x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
}

} // namespace

// The debug aid sees the move first. While the computer is thinking, the player's moves never
// reach the rules.
void Board::MouseMove(int x, int y)
{
    if (mDebugMgr->MouseMove(x, y))
        return;
    if (!mAIMgr->mThinking)
        mLogicMgr->MouseMove(x, y);
}

void Board::MouseDrag(int x, int y)
{
    if (mDebugMgr->MouseDrag(x, y))
        return;
    mLogicMgr->MouseDrag(x, y);
}

void Board::MouseEnter()
{
    Widget::MouseEnter();
    if (mDebugMgr->MouseEnter())
        return;
    mLogicMgr->MouseEnter();
}

void Board::MouseLeave()
{
    Widget::MouseLeave();
    if (mDebugMgr->MouseLeave())
        return;
    mLogicMgr->MouseLeave();
}

void Board::MouseWheel(int delta)
{
    // Being paused also blocks the wheel, and with it the arrow keys, which KeyDown turns into
    // wheel steps.
    if (mDebugMgr->MouseWheel(delta) || IsPaused())
        return;
    mLogicMgr->MouseWheel(delta);
}

void Board::MouseDown(int x, int y, int clickCount)
{
    if (mDebugMgr->MouseDown(x, y, clickCount))
        return;
    // The press that ended a pause already did its work.
    if (mResumeUpdateCnt == mUpdateCount)
        return;
    // While paused, a press only resumes play. Pause(false) stamps mResumeUpdateCnt, so further
    // presses in that same update are also dropped.
    if (IsPaused()) {
        Pause(false);
        return;
    }
    // A press on a speech bubble, or while a score window is lit, is left to the bubble and never
    // reaches the rules.
    if (IsPointInBubble(x, y) || IsScoreHilited())
        return;
    // The press reaches the rules only when the mouse is over the play field and the click count
    // is not kMiddleClick.
    if (clickCount != kMiddleClick && mMouseInField)
        mLogicMgr->MouseDown(x, y, clickCount, false, false);
}

void Board::MouseUp(int x, int y, int clickCount)
{
    if (mDebugMgr->MouseUp(x, y, clickCount))
        return;
    // Releases are also kept from the rules while a replay runs, because a replay plays its own
    // shots.
    if (IsPaused() || mLogicMgr->mReplaying || IsPointInBubble(x, y) || IsScoreHilited())
        return;
    mLogicMgr->MouseUp(x, y, clickCount, false);
}

void Board::KeyDown(KeyCode key)
{
    // While the character dialog is up, the board ignores every key. The rules get the first
    // chance at the rest.
    if (mCharacterDialogUp)
        return;
    if (mLogicMgr->KeyDown(key) || IsPaused())
        return;
    switch (key) {
    case KEYCODE_RETURN:
        // Return stands in for a click at the last known mouse position, so it passes through
        // every check in MouseDown.
        if (mManager)
            MouseDown(mManager->mLastMouseX, mManager->mLastMouseY, 1);
        break;
    case KEYCODE_LEFT:
        MouseWheel(-1);
        break;
    case KEYCODE_RIGHT:
        MouseWheel(1);
        break;
    default:
        break;
    }
}

void Board::KeyUp(KeyCode key)
{
    if (mCharacterDialogUp || IsPaused())
        return;
    if (key == KEYCODE_RETURN && mManager)
        MouseUp(mManager->mLastMouseX, mManager->mLastMouseY, 1);
}

void Board::KeyChar(char c)
{
    if (mDebugMgr->KeyChar(c) || mCharacterDialogUp)
        return;
    // The rules see each character, even while paused. While paused, only the pause key goes on to
    // the typing checks and the toggle.
    mLogicMgr->KeyChar(c);
    if (IsPaused() && c != kPauseKey)
        return;
    for (TypingCheck* check : mTypingChecks)
        check->Check(c);
    if (c == kPauseKey)
        Pause(!IsPaused());
}

void Board::ButtonDepress(int32_t id)
{
    // During the button fade or the credits curtain, no button acts.
    if (mButtonFade != 0 || mCreditsTransition)
        return;
    if (id == kMenuButtonId) {
        if (mApp)
            mApp->DoOptionsDialog();
        return;
    }
    if (id != kReplayButtonId)
        return;
    const LogicState state = mLogicMgr->mState;
    // A replay is offered only before a shot or at level end, only once sync points have been
    // recorded, and only while the replay dialog has no parent.
    if ((state != LOGIC_PRE_SHOT && state != LOGIC_LEVEL_DONE) || mSyncPoints.empty() || mReplayDialog->mParent)
        return;
    mReplayDialog->SetMode(false, mReplayButton->mRightReleased, true);
    // The replay shows its bar itself once the shot could be read.
    ShowReplay(-1, false);
}

void Board::Pause(bool on)
{
    if (on) {
        Poly::mAllowDim = false;
        mMenuButton->mTakesMouse = false;
        mReplayButton->mTakesMouse = false;
        mReplayDialog->SetMouseVisibility(false);
        // Pauses are counted. The resume steps below run only when an unpause brings the count
        // from 1 to 0, and an unpause at 0 leaves the count at 0.
        ++mPauseCount;
        // Over the end-level or high-score dialog, the count still rises, but the music and the
        // repaint are left alone.
        if (IsEndLevelDialogShown() || (mApp && mApp->GetDialog(kHighScoreEntryDialogId)))
            return;
        if (mApp && mApp->mGameMusic.mCurMusic == kFeverMusicId)
            mSoundMgr->PauseMusic(true);
        MarkDirty();
        return;
    }
    // Dimming comes back on any unpause with no dialog open, even while the count is still above
    // zero.
    if (!IsDialogOpen())
        Poly::mAllowDim = true;
    if (mPauseCount > 0 && --mPauseCount == 0) {
        mRestoreButtons = true;
        // The lucky-spin wheel holds the music until it leaves.
        if (!mSlotMachineDialog->mParent)
            mSoundMgr->PauseMusic(false);
        mResumeUpdateCnt = mUpdateCount;
        // Replaying the last mouse position lets the rules pick the cursor up again without
        // waiting for a real move.
        if (mManager && mManager->mMouseIn)
            MouseMove(mManager->mLastMouseX, mManager->mLastMouseY);
    }
    MarkDirty();
}

bool Board::IsPointInBubble(int x, int y)
{
    for (SpeechBubble* bubble : mOldSpeechBubbles)
        if (Inside(bubble->GetExtents(), x, y))
            return true;
    return mSpeechBubble && Inside(mSpeechBubble->GetExtents(), x, y);
}

// While either score window of the panels lights up, the press belongs to
// its speech bubble.
bool Board::IsScoreHilited() const
{
    return mInterfaceMgr->mScoreHilite[0] > 0 || mInterfaceMgr->mScoreHilite[1] > 0;
}

} // namespace Quib
