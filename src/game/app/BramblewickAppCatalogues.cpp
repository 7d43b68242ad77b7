// The application's side of the stage and challenge catalogues: what they
// ask of it, the level being played, and the counts the master trophies are
// measured against.
#include "game/app/BramblewickApp.h"

#include "core/Common.h"
#include "framework/widgets/Dialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

namespace {

constexpr int32_t kLevelPackErrorDialog = 42;

} // namespace

void BramblewickApp::Popup(const std::string& text)
{
    QuibAppBase::Popup(text);
}

bool BramblewickApp::FileExists(const std::string& path)
{
    return QuibAppBase::FileExists(path);
}

int32_t BramblewickApp::GetCharacterIdByName(const std::string& name)
{
    return mCharacterMgr->GetCharacterIdByName(name);
}

bool BramblewickApp::GetResourceFolder(std::string* folder)
{
    return Quib::GetResourceFolder(folder);
}

void BramblewickApp::ShowLevelPackError()
{
    // Only while the main menu exists; on any other screen the error is dropped and nothing is
    // shown.
    if (!mMainMenu)
        return;
    Dialog* dialog = DoDialogScroll(kLevelPackErrorDialog, true, "Error",
                                    "There was a problem loading expansion content, please exit game and redownload.",
                                    "Ok", BUTTON_MODE_FOOTER);
    // Turns mShowChain on, as tips do; the quit question is the one that turns it off.
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->mShowChain = true;
}

PlayerInfo::CatalogueCounts BramblewickApp::GetCatalogueCounts()
{
    PlayerInfo::CatalogueCounts counts;
    // The trophy manager's count is what stands for challenges; both managers are asked with true.
    counts.mChallenges = mTrophyMgr->GetNumTrophies(true);
    counts.mLevels = mStageMgr->GetNumLevels(true);
    return counts;
}

LevelInfo* BramblewickApp::GetCurLevelInfo()
{
    // Null when no stage has this index. CheckSaveGame depends on that null to refuse an adventure
    // save that has no current level.
    StageInfo* stage = mStageMgr->GetStageInfo(mAdventureStage);
    return stage ? stage->GetLevelInfo(mAdventureLevel) : nullptr;
}

} // namespace Quib
