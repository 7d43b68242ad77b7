// The saved-game check before a game starts, and the answer of the continue
// dialog: the saved game of the mode is described from its header and
// offered, resumed at once (the adventure on the very level being started),
// or, when it cannot be read or no longer fits the catalogues, left alone
// while a new game starts.
#include "game/app/BramblewickApp.h"

#include "core/Common.h"
#include "framework/widgets/Dialog.h"
#include "game/app/SavedGameHeader.h"
#include "game/board/Board.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/WidgetFactories.h"
#include "game/screens/ContinueDialog.h"
#include "game/screens/MainMenu.h"
#include "orv/DataReaderException.h"

namespace Quib {

namespace {

constexpr const char* kGameQuestion = "Do you want to ^00FF00^continue^oldclr^ the game in progress or start a "
                                      "^00FF00^new game^oldclr^?\n\n";
constexpr const char* kLevelQuestion = "Do you want to ^00FF00^continue^oldclr^ the level in progress or "
                                       "^00FF00^restart^oldclr^ the level?\n\n";
constexpr const char* kDetailsColor = "^44DAFB^";
// A challenge with more balls than this tells how many are left.
constexpr int32_t kUsualChallengeBalls = 10;
constexpr int kContinueDialogWidth = 375;
constexpr int kFromAbove = 1;

std::string OnePlayerScore(const SavedGameHeader& header)
{
    return "Score: " + CommaSeperate(header.mScore) + "\n";
}

std::string TwoPlayerScores(const SavedGameHeader& header)
{
    return header.mFirstName + " - " + CommaSeperate(header.mScore) + " points\n" + header.mSecondName + " - " +
           CommaSeperate(header.mSecondScore) + " points\n";
}

std::string ChallengeSummary(const SavedGameHeader& header, const TrophyInfo& challenge)
{
    std::string summary = std::string(kGameQuestion) + kDetailsColor + "Challenge: " + challenge.mTitle + "\n";
    if (challenge.mLevels.size() > 1)
        summary += StrFormat("Level: %d/%d\n", header.mLevelIndex + 1, int(challenge.mLevels.size()));
    if (challenge.mBalls > kUsualChallengeBalls)
        summary += StrFormat("Balls Left: %d\n", header.mBallsLeft);
    return summary + OnePlayerScore(header);
}

std::string LevelSummary(const SavedGameHeader& header, const LevelInfo& level)
{
    std::string summary = std::string(kGameQuestion) + kDetailsColor;
    if (header.mTwoPlayers)
        return summary + TwoPlayerScores(header);
    return summary + "Level: " + level.mDisplayName + "\n" + OnePlayerScore(header);
}

std::string AdventureSummary(const SavedGameHeader& header)
{
    return std::string(kLevelQuestion) + kDetailsColor + OnePlayerScore(header) +
           StrFormat("Balls Left: %d\n", header.mBallsLeft);
}

} // namespace

bool BramblewickApp::CheckSaveGame(bool askInAdventure)
{
    if (!mPlayerInfo)
        return false;
    const std::string path = mPlayerInfo->GetSavedGameName(GameMode(mGameMode));
    if (path.empty())
        return false;
    mSaveGameBuffer.Clear();
    if (!ReadBufferFromFile(path, &mSaveGameBuffer))
        return false;
    SavedGameHeader header;
    try {
        if (!header.Read(mSaveGameBuffer.GetDataPtr(), mSaveGameBuffer.GetDataLen()))
            return false;
    } catch (const DataReaderException&) {
        // A damaged saved game is no game to continue; it stays on disk.
        return false;
    }

    std::string summary;
    switch (mGameMode) {
    case GAMEMODE_CHALLENGE: {
        const TrophyInfo* challenge = mTrophyMgr ? mTrophyMgr->GetTrophyInfoById(header.mChallengeId) : nullptr;
        if (!challenge || size_t(header.mLevelIndex) >= challenge->mLevels.size())
            return false;
        summary = ChallengeSummary(header, *challenge);
        mTrophyId = header.mChallengeId;
        break;
    }
    case GAMEMODE_DUEL:
        if (!header.mTwoPlayers)
            return false;
        [[fallthrough]];
    case GAMEMODE_QUICKPLAY: {
        const LevelInfo* level = mStageMgr ? mStageMgr->GetLevelInfoByName(header.mLevelName) : nullptr;
        if (!level)
            return false;
        mAdventureStage = level->mStageNum;
        mAdventureLevel = level->mLevelNum;
        summary = LevelSummary(header, *level);
        break;
    }
    case GAMEMODE_ADVENTURE: {
        const LevelInfo* level = GetCurLevelInfo();
        if (!level || level->mFileName != header.mLevelName)
            return false;
        if (!askInAdventure || header.mInProgress == 0) {
            FinishContinueDialog(true);
            return true;
        }
        summary = AdventureSummary(header);
        break;
    }
    default:
        return false;
    }

    auto* dialog = new ContinueDialog(this, summary);
    PositionDialog(dialog, kContinueDialogWidth, false, -1);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_CONTINUE, dialog);
    return true;
}

void BramblewickApp::FinishContinueDialog(bool continueGame)
{
    // Whatever the answer, the saved game has had its turn, unless it could
    // not be read: a file that failed to load stays where it is, so nothing
    // the player had is lost to a damaged byte (starting a new game instead
    // still clears it).
    const std::string path = mPlayerInfo ? mPlayerInfo->GetSavedGameName(GameMode(mGameMode)) : std::string();
    if (continueGame) {
        mStageSelectPending = false;
        ShowBoard(true, false, false);
        if (!mBoard->LoadGame(mSaveGameBuffer)) {
            // The emptied board goes at once, unsaved: it is no game to keep,
            // and it has not run the update that would let it slide away.
            CleanupScreen(mBoard);
            ShowMainMenu();
            DoDialogScroll(DIALOG_SAVE_GAME_ERROR, true, "Save Game Error", "The save game file was corrupt.", "OK",
                           BUTTON_MODE_FOOTER);
            return;
        }
        if (!path.empty())
            EraseFile(path);
        return;
    }
    if (!path.empty())
        EraseFile(path);
    if (mStageSelectPending) {
        FinishConfirmDownloadOrPlayLevelsDialog(false, true);
    } else if (mMainMenu) {
        if (mPlayerInfo)
            mPlayerInfo->IncAdvAttempts();
        mMainMenu->StartGame();
    }
    mStageSelectPending = false;
}

} // namespace Quib
