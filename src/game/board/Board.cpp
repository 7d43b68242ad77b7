// The board's construction, destruction, clearing and removal, and the
// queries other parts make of it.
#include "game/board/Board.h"

#include <algorithm>

#include "framework/app/QuibAppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/DebugMgr.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SlotMachineDialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/effects/TypingCheck.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/CollisionMgr.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"
#include "orv/DataWriter.h"

namespace Quib {

int32_t gLastCharacter[2] = {-1, -1};
std::vector<int32_t> Board::mTrackList;
int32_t Board::mMusicCount = 0;

namespace {

constexpr const char* kCurtainDropCurve = "b+0,1,0.01,1.5,~###        D#>E]##### ]#P##";
constexpr const char* kCurtainSidesCurve = "b+0,1,0.01,0.4,####         ~~P##";

// Words the board listens for as the player types; nothing follows a match.
constexpr const char* kTypingWords[Board::kNumTypingChecks] = {
    "sedge", "marra", "tidewell", "bramblewick", "driftwood", "saltmarsh", "heron", "wickham", "cobble",
};

// Screen pixels. The constructor subtracts the play area's origin, which places the gun at (325,
// 30) in play-area units.
constexpr int32_t kLauncherScreenX = 400;
constexpr int32_t kLauncherScreenY = 70;
constexpr int32_t kButtonY = 540;
constexpr int32_t kMenuButtonX = 12;
constexpr int32_t kReplayButtonX = 736;
// These ids are the dialogs NotifyRemoving kills when the board leaves the widget tree.
constexpr int32_t kCharacterDialogId = 1;
constexpr int32_t kStageDialogId = 39;
constexpr int32_t kFeverMusicId = 0;

// PositionReplayDialog moves the bar up and left once mButtonFade passes kButtonFadeShift. The
// shift is (fade - 10) * 16 / 10, capped at 16: a fade of 15 gives 8 pixels, and 30 or more gives
// 16.
constexpr int32_t kReplayBarWidth = 72;
constexpr int32_t kReplayBarX = 726;
constexpr int32_t kButtonFadeShift = 10;
constexpr int32_t kMaxReplayBarShift = 16;

template <class T>
void DeleteAndNull(T*& object)
{
    // Nulling after the delete lets later teardown steps and null checks see the object as gone.
    // Deleting null is harmless, so a second call does nothing.
    delete object;
    object = nullptr;
}

} // namespace

Board::Board(BramblewickApp* app) : mApp(app)
{
    mCurtainDropCurve.SetCurve(kCurtainDropCurve);
    mCurtainSidesCurve.SetCurve(kCurtainSidesCurve);

    mAIMgr = new AIMgr(this);
    // The character manager is borrowed from the application. DeleteManagers never deletes it.
    mCharacterMgr = app ? app->mCharacterMgr : nullptr;
    mCollisionMgr = new CollisionMgr();
    mDebugMgr = new DebugMgr(this);
    mEffectMgr = new EffectMgr();
    mFloatingTextMgr = new FloatingTextMgr();
    mInterfaceMgr = new InterfaceMgr(this);
    mLogicMgr = new LogicMgr(this);
    mSoundMgr = new SoundMgr(app ? &app->mGameMusic : nullptr);
    mReplayDialog = new ReplayDialog(this);
    mEndLevelDialog = new EndLevelDialog(this);
    mSlotMachineDialog = new SlotMachineDialog(this);

    mPlayRect = TRect<int>(75, 40, 650, 560);
    mLeftScoreRect = TRect<int>(115, 5, 195, 35);
    mRightScoreRect = TRect<int>(495, 5, 190, 35);

    mGun = new Gun();
    // Converts the launcher's screen position into play-area coordinates, the units objects use.
    mGun->SetPos(float(kLauncherScreenX - mPlayRect.mX), float(kLauncherScreenY - mPlayRect.mY));

    MakeButtons();
    for (int32_t i = 0; i < kNumTypingChecks; ++i)
        mTypingChecks[i] = new TypingCheck(kTypingWords[i]);

    SetBoardServices(this);
    // Clear runs last because it calls into every manager, the gun and the replay button, so all
    // of them must already exist.
    Clear(true);
}

void Board::MakeButtons()
{
    mMenuButton = MakeEmbeddedButton(kMenuButtonId, this, IMAGE_DLG_MENU, false);
    mMenuButton->Move(kMenuButtonX, kButtonY);
    mMenuButton->mInterfaceOnly = true;
    AddWidget(mMenuButton);

    mReplayButton = MakeEmbeddedButton(kReplayButtonId, this, IMAGE_DLG_INSTANTREPLAY, false);
    mReplayButton->Move(kReplayButtonX, kButtonY);
    mReplayButton->mInterfaceOnly = true;
    // The replay button starts disabled and ignores the mouse, the same state ShutReplayButton
    // restores.
    mReplayButton->SetDisabled(true);
    mReplayButton->mTakesMouse = false;
    mReplayButton->mStopBlinkOnHover = true;
    AddWidget(mReplayButton);
}

Board::~Board()
{
    clearSpeechBubbles(true);
    // A pending tip is counted in the profile while mEndLevelDialog, which holds the tip index,
    // still exists.
    if (mTipPending && mApp && mApp->mPlayerInfo) {
        mApp->mPlayerInfo->IncTip(mEndLevelDialog->mTipIndex);
        mTipPending = false;
    }
    DeleteManagers();
    DeleteAndNull(mIntroTextImage);
    // Each dialog is detached from whatever parent holds it before it is deleted, so no parent
    // keeps a dangling child.
    for (Widget* dialog : {static_cast<Widget*>(mEndLevelDialog), static_cast<Widget*>(mSlotMachineDialog)})
        if (dialog->mParent)
            dialog->mParent->RemoveWidget(dialog);
    DeleteAndNull(mEndLevelDialog);
    DeleteAndNull(mSlotMachineDialog);
    for (TypingCheck*& check : mTypingChecks)
        DeleteAndNull(check);
    // Passing false also deletes the stored live game.
    DeleteReplays(false);
    RemoveAllWidgets(true, false);
    // The global board view is cleared only while it still points at this board, so a board
    // registered since stays registered.
    if (GetBoardServices() == this)
        SetBoardServices(nullptr);
}

void Board::DeleteManagers()
{
    DeleteAndNull(mAIMgr);
    DeleteAndNull(mCollisionMgr);
    DeleteAndNull(mDebugMgr);
    DeleteAndNull(mEffectMgr);
    DeleteAndNull(mFloatingTextMgr);
    DeleteAndNull(mInterfaceMgr);
    DeleteAndNull(mLogicMgr);
    DeleteAndNull(mSoundMgr);
    // The replay bar may hang under the application's widget manager rather than the board, so it
    // is removed from its actual parent.
    if (mReplayDialog->mParent)
        mReplayDialog->mParent->RemoveWidget(mReplayDialog);
    DeleteAndNull(mReplayDialog);
}

void Board::RemovedFromManager(WidgetManager* manager)
{
    // The base class handles the removal first; the board's own dialogs and music are then dealt
    // with.
    Widget::RemovedFromManager(manager);
    NotifyRemoving();
}

void Board::NotifyRemoving()
{
    mSoundMgr->PauseMusic(false);
    RemoveOwnDialogs();
    CloseEndLevelDialog();
    if (mApp) {
        mApp->KillDialog(kCharacterDialogId);
        mApp->KillDialog(kStageDialogId);
    }
}

void Board::CloseEndLevelDialog()
{
    if (!mEndLevelDialog->mParent)
        return;
    // The dialog slides off only when it is visible and the board still has a manager. Otherwise
    // it is detached at once.
    if (mEndLevelDialog->mVisible && mManager)
        mEndLevelDialog->DoScrollOff(false);
    else
        mEndLevelDialog->mParent->RemoveWidget(mEndLevelDialog);
}

void Board::RemoveOwnDialogs()
{
    WidgetManager* manager = mApp ? mApp->mWidgetManager : nullptr;
    // The replay bar is removed only when its parent is the application's widget manager; under
    // any other parent it stays.
    if (manager && mReplayDialog->mParent == manager)
        manager->RemoveWidget(mReplayDialog);
    // As the wheel leaves by itself, or the music would stay paused.
    RemoveSlotMachineDialog();
}

void Board::Clear(bool full)
{
    mIntroOut = false;
    mUpdateCnt = 0;
    mStartDelay = 0;
    mIntroAlpha = 1.0f;
    mEmitters.clear();

    clearSpeechBubbles(false);
    // Only a full clear drops a forced character choice.
    if (full)
        mCharacterForced = false;

    ResetRandIntroText();
    if (mApp && mApp->mMusicInterface)
        mApp->mMusicInterface->StopMusic(kFeverMusicId);

    mAIMgr->Clear(true);
    if (mApp && mApp->mImageMgr)
        mApp->mImageMgr->Clear();
    mCollisionMgr->Clear();
    mDebugMgr->Clear();
    mEffectMgr->Clear();
    mFloatingTextMgr->Clear();
    mInterfaceMgr->Clear();
    mSoundMgr->Clear();
    mGun->Clear();
    mLogicMgr->Clear(full, false);
    mCharacterOptionsSet = false;
    if (mCharacterMgr) {
        mCharacterMgr->Clear(false);
        // The look position is recomputed for the emptied board right after the character manager
        // is cleared.
        mCharacterMgr->CalcLookPos(this, true);
    }

    mObjects.clear();
    mBalls.clear();
    mLevelPath.clear();
    // The sort-id counter is static, shared by every board; resetting it numbers the next level's
    // objects from zero again.
    PhysObj::mCurSortId = 0;

    mReplayStartDelay = 0;
    mHasBackdrop = false;
    // Slow motion is switched off at the idle rate.
    EndSlowMo();

    // Replays go with the level, including the live game set aside, and the replay button is shut
    // to match.
    DeleteReplays(false);
    ShutReplayButton();
}

// With its shots gone the instant-replay button has nothing to play. The tick
// would shut it too, but not before the level's intro is under way: until
// then a fresh board showed it uncovered and a board that had ended a level
// showed it enabled, and the cover then slid shut over it.
void Board::ShutReplayButton()
{
    // The null check lets this run before MakeButtons or after the buttons are gone.
    if (!mReplayButton)
        return;
    mReplayButton->SetDisabled(true);
    mReplayButton->mTakesMouse = false;
    mInterfaceMgr->mButtonCover = InterfaceMgr::kButtonCoverClosed;
}

void Board::DeleteReplays(bool keepLive)
{
    // keepLive preserves the live game that ShowReplay set aside, so it can come back after the
    // replay.
    if (!keepLive)
        DeleteAndNull(mLiveState);
    for (DataWriter* syncPoint : mSyncPoints)
        delete syncPoint;
    mSyncPoints.clear();
}

void Board::clearSpeechBubbles(bool deleteAll)
{
    // deleteAll frees both the retired bubbles and the one on show. Otherwise the shown bubble is
    // moved to the retired list and hidden. In every case mSpeechBubble ends up null.
    if (deleteAll) {
        for (SpeechBubble* bubble : mOldSpeechBubbles)
            delete bubble;
        mOldSpeechBubbles.clear();
        delete mSpeechBubble;
    } else if (mSpeechBubble) {
        mOldSpeechBubbles.push_back(mSpeechBubble);
        mSpeechBubble->Hide(0);
    }
    mSpeechBubble = nullptr;
}

void Board::PositionReplayDialog()
{
    // The bar's height follows its preferred height at the fixed width, and the bar sits flush
    // with the bottom of the screen.
    const int32_t height = mReplayDialog->GetPreferredHeight(kReplayBarWidth);
    int32_t x = kReplayBarX;
    int32_t y = BramblewickApp::kAppHeight - height;
    // The shift applies only under 3-D acceleration; without it, the bar stays in the corner
    // whatever the fade.
    if (mButtonFade > kButtonFadeShift && mApp && mApp->Is3DAccelerated()) {
        const int32_t shift = std::min((mButtonFade - kButtonFadeShift) * kMaxReplayBarShift / 10, kMaxReplayBarShift);
        x -= shift;
        y -= shift;
    }
    mReplayDialog->Resize(x, y, kReplayBarWidth, height);
}

bool Board::Cheated() const
{
    return mDebugMgr->mCheated;
}

bool Board::HasShot() const
{
    // Only the first player's shot count is checked.
    return mLogicMgr->mGameStats[0].mShots > 0;
}

void Board::BeginShot()
{
    // The cursor is left alone in mouse-ball debug mode, without an application, and in a
    // screen-saver game.
    if (mDebugMgr->mMouseBallMode || !mApp || mApp->IsScreenSaver())
        return;
    mApp->SetCursor(0);
}


} // namespace Quib
