// What a level's end means once the rules have found it over: the mode of
// the end-of-level dialog, a challenge's lives and result, the high scores
// and challenge top scores, the profile's accomplishments and totals, the
// duel series, and the dialogs that follow (the results, the name entry of
// a new high score, the curtain before the credits).
#include <algorithm>
#include <cstdint>

#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/player/StatsMgr.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kHighScoreEntryDialogId = 16;
// At 350 wide, an x of 225 centres the entry box on the 800-wide screen: (800 − 350) / 2 = 225.
constexpr int32_t kNameEntryWidth = 350;
constexpr int32_t kNameEntryX = 225;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// The results dialog keeps clear of the score panels above and the
// buttons below.
constexpr int32_t kDialogTop = 55;
// For example, a dialog 400 high gets y = max(100, 55) = 100. One 560 high gets max(20, 55) = 55,
// but 55 + 560 = 615 runs past 590, so y becomes 30.
constexpr int32_t kDialogBottom = 590;
// A level whose orange-peg count is neither of these was changed.
constexpr int32_t kStandardGoalPegs = 25;
// Past this a duel series' summed scores start again from 0.
constexpr int64_t kMaxDuelTotal = 999999999;

// The debug aid was used and its scores do not count.
bool ScoresBarred(const Board& board)
{
    // A debug session with scores allowed still counts.
    return board.Cheated() && !board.mDebugMgr->mScoresAllowed;
}

bool GoalPegCountChanged(const LogicMgr& logic)
{
    // A count of 0 counts as unchanged, as does 25; any other count, such as 30, makes the level
    // ineligible.
    return logic.mNumGoalPegs != 0 && logic.mNumGoalPegs != kStandardGoalPegs;
}

LevelInfo* FindLevel(const Board& board, const std::string& name)
{
    return board.mApp && board.mApp->mStageMgr ? board.mApp->mStageMgr->GetLevelInfoByName(name) : nullptr;
}

PlayerInfo* Profile(const Board& board)
{
    return board.mApp ? board.mApp->mPlayerInfo : nullptr;
}

bool AnyStyleShotRequired(const TrophyInfo& trophy)
{
    // This is true if any kind of style shot has a positive required count.
    return std::any_of(std::begin(trophy.mStyleShots), std::end(trophy.mStyleShots), [](int32_t n) { return n > 0; });
}

// Adds without running past the largest int32_t.
int32_t AddScore(int32_t total, int64_t points)
{
    // The sum is taken in 64 bits and clamped at both ends. For example, 2,147,000,000 plus
    // 1,000,000 gives INT32_MAX.
    return int32_t(std::clamp<int64_t>(int64_t(total) + points, INT32_MIN, INT32_MAX));
}

// A challenge's best result, when it has at most one kind of goal.
void OfferTrophyTopScore(const Board& board, PlayerInfo& profile)
{
    const TrophyInfo& trophy = *board.mTrophy;
    LogicMgr& logic = *board.mLogicMgr;
    // The level must have been cleared, unless the trophy can be won without a forced win.
    if (!trophy.mNoForceWin && !logic.ClearedLevel(false))
        return;
    const bool scoreGoal = trophy.mScoreReq != 0 || trophy.mScoreCeil != 0;
    const bool styleScoreGoal = trophy.mStyleScoreReq > 0;
    const bool uniqueGoal = trophy.mUniqueStyleShotsReq > 0;
    const bool styleListGoal = trophy.GetRequiredStyleShots() > 0;
    // With two or more kinds of goal there is no single value to rank, so nothing is offered.
    if (int(scoreGoal) + int(styleScoreGoal) + int(uniqueGoal) + int(styleListGoal) > 1)
        return;

    // With no goal, the plain score counts and higher is better. With a score goal, lower is
    // better only when a positive ceiling is set. For a style-shot list, the value is the number
    // of required shots already made.
    int32_t value = logic.mScore[0];
    bool lowerIsBetter = false;
    if (scoreGoal)
        lowerIsBetter = trophy.mScoreCeil > 0;
    else if (styleScoreGoal)
        value = logic.mStyleScoreTotal;
    else if (uniqueGoal)
        value = logic.GetUniqueStyleShots();
    else if (styleListGoal)
        value = trophy.GetRequiredStyleShots() - logic.GetRequiredStyleShots();
    profile.CheckTrophyTopScore(trophy.mId, value, lowerIsBetter);
}

} // namespace

void Board::DoLevelDone()
{
    // Duel series stats come first, before anything reads the result.
    if (mLogicMgr->mDuel)
        UpdateTwoPlayerStats();
    // The end mode is computed before the checks below. CheckTrophyAccomplishments reads
    // mEndLevelMode, and the calculation itself takes a life and records the trophy's win or loss.
    mEndLevelMode = CalcEndLevelDialog();
    SubmitHighScore();
    CheckClearAccomplishment();
    if (mGameMode == GAMEMODE_CHALLENGE)
        CheckTrophyAccomplishments();
    CheckAcedAccomplishment();

    if (PlayerInfo* profile = Profile(*this)) {
        SubmitTotalStats();
        // An adventure level adds its score and replay bonus only when it is beaten. Beating the
        // whole adventure then adds the efficiency bonus and submits the final total to both the
        // shared table and the profile.
        if (mGameMode == GAMEMODE_ADVENTURE && mLogicMgr->BeatLevel()) {
            profile->mAdventureScore = AddScore(profile->mAdventureScore,
                int64_t(mLogicMgr->mScore[0]) + mLogicMgr->GetAdventureLevelReplayBonus());
            mApp->IncLevel(1);
            if (profile->JustBeatAdventure()) {
                profile->mAdventureScore = AddScore(profile->mAdventureScore, profile->GetAdventureEfficiencyBonus());
                if (mApp->mHighScoreMgr)
                    mApp->mHighScoreMgr->Submit(HighScoreMgr::kAdventureKey, profile->mName, profile->mAdventureScore,
                        true, true, -1);
                profile->SubmitAdventureHighScore(profile->mAdventureScore);
            }
        }
        profile->SaveIfDirty();
    }

    // The dialog is built only after the profile is saved, and it slides in. A non-empty tip makes
    // the next Reset count the tip as seen.
    InitEndLevelDialog(mEndLevelMode, true);
    mTipPending = !mEndLevelDialog->mTipText.empty();
}

EndLevelMode Board::CalcEndLevelDialog()
{
    bool won = mLogicMgr->BeatLevel();
    const bool challenge = mGameMode == GAMEMODE_CHALLENGE && mTrophy;
    // A challenge rechecks the win against the trophy's own goals, either when the level was
    // beaten or when the trophy can be won without a forced win.
    if (challenge && (won || mTrophy->mNoForceWin))
        won = IsCurTrophyBeaten(true);

    if (mGameMode == GAMEMODE_ADVENTURE)
        return won ? ENDLEVEL_LEVEL_WON : ENDLEVEL_LOST;
    if (!challenge)
        return ENDLEVEL_LEVEL_OVER;

    const int32_t lastIndex = int32_t(mTrophy->mLevels.size()) - 1;
    const bool moreToCome = mLevelIndex < lastIndex;
    // In a run that carries scores over, every level before the last moves on whatever the result.
    // For example, with three levels, index 0 or 1 gives CHALLENGE_NEXT.
    if (!mTrophy->mScoreReset && moreToCome)
        return ENDLEVEL_CHALLENGE_NEXT;
    if (won) {
        if (moreToCome)
            return ENDLEVEL_CHALLENGE_PASSED;
        RecordTrophyResult(true);
        return ENDLEVEL_CHALLENGE_BEATEN;
    }
    // A loss costs a life. With 2 lives, the player gets a retry with 1 left; with 1 life, it
    // drops to 0, the loss is recorded, and the run ends.
    --mLives;
    if (mLives > 0)
        return ENDLEVEL_CHALLENGE_RETRY;
    RecordTrophyResult(false);
    return ENDLEVEL_LOST;
}

bool Board::IsCurTrophyBeaten(bool allowForced)
{
    if (!mTrophy)
        return false;
    const TrophyInfo& trophy = *mTrophy;
    bool beaten = mLogicMgr->BeatLevel() || (trophy.mNoForceWin && (allowForced || !trophy.mNoEndOnWin));
    // Score limits apply only on the trophy's last level, and both are strict. With a ceiling of
    // 50000, a score of 49999 passes but 50000 fails. A requirement of 100000 needs 100001.
    if (mLevelIndex >= int32_t(trophy.mLevels.size()) - 1) {
        const int32_t score = mLogicMgr->mScore[0];
        if (trophy.mScoreCeil > 0)
            beaten = beaten && score < trophy.mScoreCeil;
        if (trophy.mScoreReq > 0)
            beaten = beaten && score > trophy.mScoreReq;
    }
    return beaten && VerifyStyleShotsCompleted();
}

bool Board::VerifyStyleShotsCompleted()
{
    if (!mTrophy)
        return true;
    // With no trophy, this is always true. Any outstanding required style shot fails the check,
    // and then both the unique-shot threshold and the style-score threshold must be reached.
    if (AnyStyleShotRequired(*mTrophy) && mLogicMgr->GetRequiredStyleShots() > 0)
        return false;
    return mLogicMgr->GetUniqueStyleShots() >= mTrophy->mUniqueStyleShotsReq &&
           mLogicMgr->mStyleScoreTotal >= mTrophy->mStyleScoreReq;
}

void Board::RecordTrophyResult(bool won)
{
    if (mGameMode != GAMEMODE_CHALLENGE || !mTrophy || !mApp || !mApp->mStatsMgr)
        return;
    // Each result is saved straight away, not at the profile save.
    TrophyStats* stats = mApp->mStatsMgr->GetStatsForTrophy(mTrophy->mId);
    if (won)
        ++stats->mWins;
    else
        ++stats->mLosses;
    mApp->mStatsMgr->Save();
}

void Board::SubmitHighScore()
{
    const LogicMgr& logic = *mLogicMgr;
    const std::string name = GetLevelName();
    // A multi-level trophy that carries scores over has no single-level score to rank.
    const bool runWithoutReset = mTrophy && mTrophy->mLevels.size() > 1 && !mTrophy->mScoreReset;
    if (!mApp || ScoresBarred(*this) || logic.mDuel || logic.mClearMode || GoalPegCountChanged(logic) ||
        logic.mPermanentPowerup[0] != POWERUP_NONE || mGameMode == GAMEMODE_DEMO || runWithoutReset || name.empty())
        return;

    // Challenges feed the trophy's own top score, never the level table.
    if (mGameMode == GAMEMODE_CHALLENGE) {
        if (mTrophy && mApp->mPlayerInfo)
            OfferTrophyTopScore(*this, *mApp->mPlayerInfo);
        return;
    }
    if (!mApp->mHighScoreMgr)
        return;
    const LevelInfo* level = FindLevel(*this, name);
    const int32_t aceScore = level ? level->mAceScore : -1;
    bool reloadFirst = true;
    // Each human player is submitted in turn. reloadFirst stays true only until one submission
    // succeeds. A level missing from the catalogue passes -1 as the ace score.
    for (int32_t player = 0; player < LogicMgr::NUM_PLAYERS; ++player) {
        if (logic.mIsComputer[player])
            continue;
        if (mApp->mHighScoreMgr->Submit(name, logic.mPlayerName[player], logic.mScore[player], true, reloadFirst,
                aceScore))
            reloadFirst = false;
    }
}

void Board::CheckClearAccomplishment()
{
    PlayerInfo* profile = Profile(*this);
    const std::string name = GetLevelName();
    // Only levels with every peg cleared count, outside duels, demos, challenges and barred debug
    // play.
    if (ScoresBarred(*this) || mLogicMgr->mDuel || mGameMode == GAMEMODE_DEMO || !mLogicMgr->mAllPegsCleared ||
        mGameMode == GAMEMODE_CHALLENGE || name.empty() || !profile)
        return;
    // set::insert reports whether the name was new. The main-level set is tried only for catalogue
    // levels outside level packs. The profile is marked dirty only when some set actually grew.
    bool added = profile->mLevelsCleared.insert(name).second;
    const LevelInfo* level = FindLevel(*this, name);
    if (level && !level->mIsLevelPack)
        added = profile->mMainLevelsCleared.insert(name).second || added;
    if (added)
        profile->mDirty = true;
}

void Board::CheckAcedAccomplishment()
{
    const LogicMgr& logic = *mLogicMgr;
    const std::string name = GetLevelName();
    if (ScoresBarred(*this) || mGameMode == GAMEMODE_CHALLENGE || logic.mDuel || logic.mClearMode ||
        GoalPegCountChanged(logic) || logic.mPermanentPowerup[0] != POWERUP_NONE || mGameMode == GAMEMODE_DEMO ||
        !logic.BeatLevel() || mTrophy || name.empty())
        return;
    const LevelInfo* level = FindLevel(*this, name);
    PlayerInfo* profile = Profile(*this);
    // Acing needs a catalogue level, a beaten level, and a score at least the ace score.
    if (!level || logic.mScore[0] < level->mAceScore || !profile)
        return;
    bool added = false;
    if (!level->mIsLevelPack)
        added = profile->mMainLevelsAced.insert(name).second;
    added = profile->mLevelsAced.insert(name).second || added;
    if (added)
        profile->mDirty = true;
}

void Board::CheckTrophyAccomplishments()
{
    PlayerInfo* profile = Profile(*this);
    if (!profile || !mTrophy || mGameMode == GAMEMODE_DEMO)
        return;
    // This depends on mEndLevelMode having been set by CalcEndLevelDialog earlier in DoLevelDone.
    if (VerifyStyleShotsCompleted() && mEndLevelMode == ENDLEVEL_CHALLENGE_BEATEN) {
        profile->AwardTrophy(mTrophy->mId, mTrophy->mIsLevelPack);
        mTrophy->mAwarded = true;
    }
}

void Board::UpdateTwoPlayerStats()
{
    if (!mApp)
        return;
    const LogicMgr& logic = *mLogicMgr;
    BramblewickApp& app = *mApp;
    // A tie leaves the winner at -1 and adds no win. The streak counts repeated outcomes, ties
    // included. For example, two wins by player 0 give a streak of 2, and a following tie sets the
    // last winner to -1 with a streak of 1.
    int32_t winner = -1;
    if (logic.mScore[0] != logic.mScore[1])
        winner = logic.mScore[0] > logic.mScore[1] ? 0 : 1;
    if (winner >= 0)
        ++app.mDuelWins[winner];
    if (winner == app.mDuelLastWinner) {
        ++app.mDuelStreak;
    } else {
        app.mDuelLastWinner = winner;
        app.mDuelStreak = 1;
    }
    for (int32_t player = 0; player < LogicMgr::NUM_PLAYERS; ++player)
        app.mDuelGameStats[player].Add(logic.mGameStats[player]);
    // The check runs before adding, so a total can pass the limit by one level's score before both
    // totals restart at 0.
    if (app.mDuelTotalScore[0] > kMaxDuelTotal || app.mDuelTotalScore[1] > kMaxDuelTotal) {
        app.mDuelTotalScore[0] = 0;
        app.mDuelTotalScore[1] = 0;
    }
    for (int32_t player = 0; player < LogicMgr::NUM_PLAYERS; ++player)
        app.mDuelTotalScore[player] = AddScore(app.mDuelTotalScore[player], logic.mScore[player]);
}

void Board::InitEndLevelDialog(EndLevelMode mode, bool slideIn)
{
    HighScoreMgr::ScoreList* scores = nullptr;
    // Only quick play, or play outside any mode, shows the level's high-score list; other modes
    // get null.
    if (mApp && mApp->mHighScoreMgr && (mGameMode == GAMEMODE_QUICKPLAY || mGameMode == GAMEMODE_NONE))
        scores = mApp->mHighScoreMgr->GetScores(GetLevelName(), true, -1);
    mEndLevelDialog->Init(mode, scores);
    ResizeEndLevelDialog();
    if (slideIn)
        mEndLevelDialog->DoScroll(1);
}

void Board::ResizeEndLevelDialog()
{
    EndLevelDialog& dialog = *mEndLevelDialog;
    const int32_t width = dialog.mWidth;
    // The width stays as it is, and the height follows from it.
    const int32_t height = dialog.GetPreferredHeight(width);
    int32_t y = std::max((kScreenHeight - height) / 2, kDialogTop);
    if (y + height > kDialogBottom)
        y = kDialogBottom - height;
    dialog.Resize((kScreenWidth - width) / 2, y, width, height);
}

void Board::ShowEndLevelDialog()
{
    PlayerInfo* profile = Profile(*this);
    // The duel rules are shown only until the first duel ends. Clearing the flag marks the profile
    // dirty so the change gets saved.
    if (mLogicMgr->mDuel && profile && profile->mShowDuelRules) {
        profile->mShowDuelRules = false;
        profile->mDirty = true;
    }
    mEndLevelDialog->SetVisible(true);
    // The dialog is added to the manager only when it has no parent, so showing it twice does not
    // add it twice.
    if (mManager && !mEndLevelDialog->mParent)
        mManager->AddWidget(mEndLevelDialog);
}

void Board::ChangeHighScore(HighScoreEntry* entry)
{
    if (!mApp || !entry)
        return;
    auto* dialog = new EditDialog(kHighScoreEntryDialogId, "Enter Name", true);
    DoNameWidthEnforce(dialog->mEditWidget);
    dialog->SetString(entry->mName);
    const int32_t height = dialog->GetPreferredHeight(kNameEntryWidth);
    // The box is centred vertically. For example, a height of 120 gives y = 300 − 60 = 240.
    dialog->Resize(kNameEntryX, kScreenHeight / 2 - height / 2, kNameEntryWidth, height);
    mApp->AddDialog(kHighScoreEntryDialogId, dialog);
    dialog->DoScroll(1);
}

void Board::FinishHighScoreEntryDialog(const std::string& name)
{
    mEndLevelDialog->FinishHighScoreEntryDialog(name);
}

void Board::DoCreditsTransition()
{
    if (mApp)
        mApp->PlaySample(SOUND_APPLAUSE_LONG);
    mCreditsTransition = true;
}

} // namespace Quib
