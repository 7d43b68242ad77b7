// The lucky-spin wheel the board shows over itself.
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/SlotMachineDialog.h"
#include "game/effects/SoundMgr.h"

namespace Quib {

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kWheelY = 140;

} // namespace

// Music paused here resumes only in RemoveSlotMachineDialog. The wheel is centred across the
// 800-wide screen; for example, a 500-wide wheel sits at x 150.
void Board::DoSlotMachineDialog(Ball* ball, PhysObj* peg)
{
    mSoundMgr->PauseMusic(true);
    SlotMachineDialog* wheel = mSlotMachineDialog;
    wheel->Init(ball, peg);
    wheel->Resize((kScreenWidth - wheel->mWidth) / 2, kWheelY, wheel->mWidth, wheel->mHeight);
    wheel->DoScroll(1);
    ShowSlotMachineDialog();
}

void Board::ShowSlotMachineDialog()
{
    WidgetManager* manager = mApp ? mApp->mWidgetManager : nullptr;
    // Adding only when the wheel has no parent keeps repeat calls from adding it twice.
    if (manager && !mSlotMachineDialog->mParent)
        manager->AddWidget(mSlotMachineDialog);
}

void Board::RemoveSlotMachineDialog()
{
    // Returning early when the wheel is not shown keeps music from being resumed twice. After
    // removal, mIsOver is recomputed from the manager's last mouse position.
    if (!mSlotMachineDialog->mParent)
        return;
    mSlotMachineDialog->mParent->RemoveWidget(mSlotMachineDialog);
    mSoundMgr->PauseMusic(false);
    mResumeUpdateCnt = 0;
    if (mManager)
        mIsOver = Contains(mManager->mLastMouseX, mManager->mLastMouseY);
}

} // namespace Quib
