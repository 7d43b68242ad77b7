#include "game/board/ReplayDialog.h"

#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"

namespace Quib {

ReplayDialog::ReplayDialog(Board* board) : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board)
{
    SetMode(false, false, true);
}

void ReplayDialog::SetMode(bool storedReplay, bool multiShot, bool resetIndex)
{
    mStoredReplay = storedReplay;
    mSlowHeld = false;
    const int32_t count = int32_t(mBoard->mSyncPoints.size());
    const bool indexValid = mShotIndex >= 0 && mShotIndex < count;
    if (resetIndex || !indexValid)
        mShotIndex = -1;
    mMultiShot = multiShot && count >= 2;
    if (mMultiShot && (mShotIndex < 0 || mShotIndex >= count))
        mShotIndex = count - 1;
}

void ReplayDialog::SetMouseVisibility(bool) {}

bool ReplayDialog::IsFast()
{
    WidgetManager* manager = mBoard->mManager;
    return mBoard->mIsOver && manager && manager->IsRightButtonDown();
}

// The bar's buttons come with the replay; until then it has no done button.
void ReplayDialog::BlinkDoneButton() {}

} // namespace Quib
