// The level's introduction over the board before its first turn.
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/StageDialog.h"

namespace Quib {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kDialogTop = 100;
constexpr int kFromAbove = 1;
// Up to this stage the adventure's own master plays each stage.
constexpr int32_t kLastStageWithStageCharacter = 9;

} // namespace

bool Board::OpenStageDialog(LevelInfo& level, bool slideIn)
{
    if (!mApp)
        return false;
    mCharacterDialogUp = true;
    // The master who speaks in the dialog is the one who plays the level.
    const PlayerInfo* profile = mApp->mPlayerInfo;
    if (profile && profile->mMaxStage <= kLastStageWithStageCharacter &&
        mLogicMgr->mCharacter[0] != GetCharacterForStage(mApp->mAdventureStage))
        SyncCharacterOptions(true);
    auto* dialog = level.mIsLevelPack ? new StageDialog(this, level.mDialogStage, true)
                                      : new StageDialog(this, -1, false);
    const int width = dialog->mWidth;
    dialog->Resize((kScreenWidth - width) / 2, kDialogTop, width, dialog->GetPreferredHeight(width));
    if (slideIn)
        dialog->DoScroll(kFromAbove);
    mApp->AddDialog(StageDialog::kDialogId, dialog);
    mApp->mWidgetManager->SetFocus(dialog);
    return true;
}

} // namespace Quib
