/*
 * Prepares and runs the results box shown when a level ends. Init reads the board, its LogicMgr,
 * the app and the player profile once, picks which sections show, and sets the header and button
 * labels through ApplyMode. ComputeStats fills in the final figures and, for a beaten adventure
 * level, leaves the shown ones at zero. Each update then steps one shown figure towards its final
 * in a fixed order and moves the interface total with it; once the adventure has just been beaten,
 * it also times the ting that brings in the totals panel. A button press is taken only once until
 * the next Init, and leads to another screen or resets the board for the next level.
 */
#include "game/board/EndLevelDialog.h"

#include <algorithm>

#include "core/Common.h"
#include "core/Saturate.h"
#include "framework/graphics/Image.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetHost.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The usual width. Init goes back to it at each level end and widens to kDuelWidth only for a duel
// played outside a challenge, which draws two score columns.
constexpr int kWidth = 440;
constexpr int kDuelWidth = 500;
// Updates of pause before the first count-up step; UpdateStats spends one per update while it is
// above zero.
constexpr int kInitialCountDelay = 50;
// The pause after the level's points are counted, and before the adventure's
// totals come in.
constexpr int kLevelCountedDelay = 50;
// The pause after the replay bonus is counted, when the ting timer starts, before the efficiency
// bonus counts.
constexpr int kBonusCountedDelay = 100;
// mTingTimer runs from 1 up to this value, one per update: 49 updates after the bonus is counted,
// the ting plays and the adventure-complete panel begins to fade in.
constexpr int kTingUpdates = 50;
// The most a level counter rises per step: 4,200 shot points show as 1,500, then 3,000, then 4,200
// over three steps.
constexpr int kPointsStep = 1500;
constexpr int kEfficiencyStep = 100000;
// The counter sound plays on every tenth update that counts, one pitch higher each time, up to
// kMaxPitch.
constexpr int kPitchEvery = 10;
constexpr float kMaxPitch = 17;
// The panel's way in: nothing counts before it has come.
constexpr int kStagePanelDelay = 30;
// The duel's count-up length. The drawing code counts the duel scores over the same number of
// updates, so the two must stay equal.
constexpr int kDuelCountUpdates = 200;
constexpr int kDuelTickInterval = 10;
constexpr int kBlinkPeriod = 120;
constexpr int kAdventureBlinks = 1000;
constexpr float kOwnVolume = -1;
// The last stage's index. StepBackStage wraps to it, and the right button treats it as the
// adventure's end; the drawing code keeps its own copy for the master portrait.
constexpr int kLastStage = 11;
constexpr int kLevelsPerStage = 5;
// A character tip can replace the general one when the profile's tip count is a multiple of this:
// 5, 10, 15 and so on.
constexpr int kTipEvery = 5;
// The character number is taken modulo this, so character tips are indexed 0 to 9.
constexpr int kNumCharacterTips = 10;
// Half the height of the band over the new high-score row that takes a click.
constexpr int kEditRowHalfBand = 15;

// Where the progress screen leads once it has presented the trophy.
constexpr int kCloseToStory = 1;
constexpr int kCloseToMainMenu = 2;
constexpr int kCloseToCredits = 4;

// The right button's label whenever a new trophy waits; ShowNewTrophy handles the press.
const char* const kGrabTrophy = "Grab Your New Trophy!";

} // namespace

// mApp stays null without a board, but Init and the button handlers dereference mBoard, so only a
// dialog built with a board may be used.
EndLevelDialog::EndLevelDialog(Board* board)
    : BrambleDialog(kDialogId, false, "", "", "", BUTTON_MODE_OK_CANCEL),
      mApp(board ? board->mApp : nullptr),
      mBoard(board)
{
    mShowChain = true;
    // The extra button is created once and owned by the dialog; Init only relabels it and shows or
    // hides it.
    mPlayNewButton = Quib::MakeButton(kExtraButtonId, this, "");
    AddWidget(mPlayNewButton);
}

EndLevelDialog::~EndLevelDialog()
{
    // Detached before it is freed, so the dialog holds no pointer to a deleted child.
    RemoveWidget(mPlayNewButton);
    delete mPlayNewButton;
}

PlayerInfo* EndLevelDialog::GetProfile() const
{
    return mApp ? mApp->mPlayerInfo : nullptr;
}

bool EndLevelDialog::IsLevelBeaten() const
{
    return mBoard->mLogicMgr->BeatLevel();
}

int32_t EndLevelDialog::GetGameMode() const
{
    return mBoard->mGameMode;
}

void EndLevelDialog::Init(EndLevelMode mode, HighScoreMgr::ScoreList* highScores)
{
    // The tip's choice reads the mode, so it is set first.
    mMode = mode;
    // Cleared for each level end. The first button press sets it and blocks every later press
    // until the next Init.
    mHandled = false;
    mWidth = kWidth;
    mHighScores = highScores;
    mNewEntry = nullptr;
    mCounterPitch = 0;
    mCountDelay = kInitialCountDelay;
    // Drives the stage panel's delay and blink, the duel count and the new high-score hue, so it
    // restarts from zero.
    mUpdateCount = 0;

    mShowStageProgress = mode == ENDLEVEL_LEVEL_WON && GetGameMode() == GAMEMODE_ADVENTURE;
    mJustBeatAdventure = false;
    mStagePanelBottom = 0;
    mChallengeText.clear();
    // Copied from the app and stepped back only when the stage panel shows; otherwise the app's
    // values stay, and ComputeStats reads them for the ace score.
    mStage = mApp ? mApp->mAdventureStage : 0;
    mLevel = mApp ? mApp->mAdventureLevel : 0;
    if (mShowStageProgress)
        StepBackStage();
    PlayerInfo* profile = GetProfile();
    // mJustBeatAdventure is set only here, so it is true only after a won adventure level. With 1
    // win that was just earned, 1 - 1 = 0 and the panel shows; with 2 wins it is hidden.
    if (mShowStageProgress && profile) {
        mJustBeatAdventure = profile->JustBeatAdventure();
        // The panel belongs to the first run through the adventure.
        if (profile->mAdventureWins - (mJustBeatAdventure ? 1 : 0) > 0)
            mShowStageProgress = false;
    }
    mCompleteTimer = 0;

    const LogicMgr& logic = *mBoard->mLogicMgr;
    mDuelResults = false;
    mDuelNoChallenge = false;
    // Duel results show when there is no challenge, or when the challenge resets the score. Only
    // the challenge-free duel widens the dialog for its two columns.
    if (logic.mDuel && (!mBoard->mTrophy || mBoard->mTrophy->mScoreReset)) {
        mDuelResults = true;
        mDuelNoChallenge = !mBoard->mTrophy;
        if (mDuelNoChallenge)
            mWidth = kDuelWidth;
    }
    mShowStats = GetGameMode() == GAMEMODE_ADVENTURE || GetGameMode() == GAMEMODE_QUICKPLAY;
    mShowHighScores = GetGameMode() == GAMEMODE_QUICKPLAY && highScores;
    // InitTip reads mShowHighScores, mShowStageProgress and mJustBeatAdventure, so it has to
    // follow them.
    InitTip();

    mShowExtraButtons = false;
    mRightShown = mLeftShown = true;
    // The right button goes back to its standard picture before ApplyMode decides whether it gets
    // the play look again.
    SetPlayLook(false);
    auto* left = static_cast<BrambleButton*>(mAcceptButton);
    auto* right = static_cast<BrambleButton*>(mDeclineButton);
    left->SetVisible(true);
    right->SetVisible(true);
    // Blinking restarts from scratch at each level end; only adventure play starts it.
    right->StopBlink();
    right->mPulseBlink = true;
    right->mBlinkPeriod = kBlinkPeriod;
    if (GetGameMode() == GAMEMODE_ADVENTURE)
        right->Blink(kAdventureBlinks, true);

    const std::string levelHeader = logic.mAllPegsCleared ? "Level Cleared!" : "Level Complete!";
    // An adventure level that was not beaten counts as one more attempt on the profile.
    if (mApp && mApp->mGameMode == GAMEMODE_ADVENTURE && !IsLevelBeaten() && profile)
        profile->IncAdvAttempts();
    left->mLabel = "Main Menu";
    // Runs after the stage has been stepped back and mJustBeatAdventure is known, since the ace
    // score and the efficiency bonus depend on both.
    ComputeStats();
    if (profile) {
        // Any trophy earned by this refresh marks both a new trophy and a new master trophy. An
        // mNewTrophy already set before Init is kept.
        const int won = profile->RefreshTrophyWins(mApp->GetCatalogueCounts());
        mNewMasterTrophy = won > 0;
        mNewTrophy = mNewTrophy || won > 0;
    } else {
        mNewMasterTrophy = false;
    }
    // The button labels depend on mNewTrophy, so the mode is applied only after the trophy
    // refresh.
    ApplyMode(levelHeader);
    // A duel's header overrides whatever ApplyMode chose.
    if (mDuelResults)
        mHeader = "Results";
    // Visibility as ApplyMode left it, kept for SetVisible and for the Return key.
    mRightShown = right->mVisible;
    mLeftShown = left->mVisible;
    mPlayNewButton->SetVisible(mShowExtraButtons);
}

// The application has already moved on to the next level: back to the one played.
void EndLevelDialog::StepBackStage()
{
    // Stage 3 level 2 becomes level 1, and stage 3 level 0 becomes stage 2 level 4. Stage 0 level
    // 0 wraps to stage 11 level 4.
    if (mLevel > 0) {
        --mLevel;
        return;
    }
    mLevel = kLevelsPerStage - 1;
    --mStage;
    if (mStage < 0)
        mStage = kLastStage;
}

void EndLevelDialog::ApplyMode(const std::string& levelHeader)
{
    BrambleButton* left = static_cast<BrambleButton*>(mAcceptButton);
    BrambleButton* right = static_cast<BrambleButton*>(mDeclineButton);
    const TrophyInfo* trophy = mBoard->mTrophy;
    const std::string beatenHeader = IsLevelBeaten() ? levelHeader : "Try Again!";
    switch (mMode) {
    case ENDLEVEL_LEVEL_WON: {
        mHeader = levelHeader;
        left->SetVisible(false);
        const int appStage = mApp ? mApp->mAdventureStage : 0;
        const int appLevel = mApp ? mApp->mAdventureLevel : 0;
        // A new trophy comes first. Otherwise an app level other than 0 means the stage goes on,
        // and level 0 means a stage was just finished.
        if (mNewTrophy) {
            right->mLabel = kGrabTrophy;
        } else if (appLevel != 0) {
            right->mLabel = "Next Level";
            SetPlayLook(true);
        } else {
            mHeader = "Stage Complete!";
            // App stage 0 after a finished stage means the adventure has wrapped round, so the
            // button reads Continue and has no play look.
            right->mLabel = appStage != 0 && !mJustBeatAdventure ? "Next Stage" : "Continue";
            SetPlayLook(appStage != 0);
        }
        break;
    }
    case ENDLEVEL_LOST:
        mHeader = "Try Again!";
        // Only a lost challenge with a trophy shows the reason and offers the extra New Challenge
        // button; any other loss leaves only the right button.
        if (GetGameMode() == GAMEMODE_CHALLENGE && trophy) {
            mChallengeText = ChallengeFailureReason() + "Would you like to retry the challenge?";
            right->mLabel = "Retry Challenge";
            mPlayNewButton->mLabel = "New Challenge";
            mShowExtraButtons = true;
        } else {
            left->SetVisible(false);
            right->mLabel = "Retry Level";
        }
        break;
    case ENDLEVEL_CHALLENGE_RETRY:
        mHeader = "Continue Challenge?";
        mChallengeText = "Don't let this level stop you.  You can do it!";
        // The lives line appears only for challenges with more than one life; with 2 lives left it
        // reads "You have 2 lives left."
        if (trophy && trophy->mLives > 1) {
            mChallengeText += mBoard->mLives == 1 ? std::string("\n\nThis is your last life.")
                                                  : StrFormat("\n\nYou have %d lives left.", mBoard->mLives);
        }
        left->mLabel = "Restart Challenge";
        right->mLabel = "Continue Challenge";
        break;
    case ENDLEVEL_CHALLENGE_NEXT: {
        mHeader = "Level Done";
        // A trophy with 5 levels at index 3 leaves 5 - 3 - 1 = 1 level, which takes the singular
        // sentence. The 64-bit difference is saturated back to 32 bits.
        const int levelsLeft =
            trophy ? SaturateToInt32(int64_t(trophy->mLevels.size()) - mBoard->mLevelIndex - 1) : 0;
        mChallengeText = levelsLeft == 1 ? std::string("There is 1 level left in this challenge.")
                                         : StrFormat("There are %d levels left in this challenge.", levelsLeft);
        left->mLabel = "Restart Challenge";
        right->mLabel = "Continue Challenge";
        break;
    }
    case ENDLEVEL_CHALLENGE_PASSED:
        mHeader = "Level Passed!";
        mChallengeText = "You're doing great.  Keep up the excellent work on the next level!";
        left->mLabel = "Continue Challenge";
        right->mLabel = kGrabTrophy;
        // Shown only when a trophy waits.
        right->SetVisible(mNewTrophy);
        break;
    case ENDLEVEL_CHALLENGE_BEATEN:
        mHeader = "Way to Go!";
        mChallengeText = "Yay!  You beat the challenge!";
        left->mLabel = "Trophy Menu";
        right->mLabel = kGrabTrophy;
        right->SetVisible(mNewTrophy);
        break;
    // In the other modes the header says Try Again when the level was not beaten. Without a new
    // trophy, both Replay Level and the extra Play New Level button are offered.
    default:
        mHeader = beatenHeader;
        if (mNewTrophy) {
            left->SetVisible(false);
            right->mLabel = kGrabTrophy;
            break;
        }
        right->mLabel = "Replay Level";
        mPlayNewButton->mLabel = "Play New Level";
        mShowExtraButtons = true;
        break;
    }
}

// The first goal of the challenge that was missed, as the opening of the body.
std::string EndLevelDialog::ChallengeFailureReason() const
{
    // Needs a trophy; ApplyMode calls this only when mBoard->mTrophy is set.
    const TrophyInfo& trophy = *mBoard->mTrophy;
    const LogicMgr& logic = *mBoard->mLogicMgr;
    // The checks run in this order and the first failure wins, so a low score hides every later
    // reason.
    const int score = logic.mScore[0];
    if (trophy.mScoreReq > 0 && score < trophy.mScoreReq)
        return "You didn't get " + CommaSeperate(trophy.mScoreReq) + " points.\n\n";
    if (trophy.mScoreCeil > 0 && score > trophy.mScoreCeil)
        return "You didn't stay under " + CommaSeperate(trophy.mScoreCeil) + " points.\n\n";
    if (trophy.mClearLevel)
        return "You didn't clear all of the pegs on the level.\n\n";
    // Any trophy with more than one life reports lost lives once the score and clear checks have
    // passed.
    if (trophy.mLives > 1)
        return "You ran out of lives.\n\n";
    if (trophy.mStyleScoreReq > 0 && logic.mStyleScoreTotal < trophy.mStyleScoreReq)
        return "You didn't get " + CommaSeperate(trophy.mStyleScoreReq) + " style points.\n\n";
    if (!trophy.mNoForceWin && !logic.mFever)
        return "You didn't clear all of the orange pegs on the level.\n\n";
    // When no rule matches, the body is just the retry question.
    return "";
}

// The play look: the right button wears the play button's picture. The
// plate the dialog draws under it is plain, so like the options dialog's
// footer it shows the upper half at rest and the lower half under the
// pointer and while pressed, never a bare label.
void EndLevelDialog::SetPlayLook(bool on)
{
    // Recorded even when the picture is missing, so Resize and GetPreferredHeight still make room
    // for the play look.
    mPlayLook = on;
    DialogButton* right = mDeclineButton;
    Image* image = on ? IMAGE_DLG_PLAYBUTTON1 : IMAGE_DLG_BUTTON3;
    if (!image)
        return;
    right->mComponentImage = image;
    if (!on) {
        // Off restores the standard button layout through SetupButton.
        SetupButton(right, false);
        return;
    }
    // The picture holds two states stacked. A 200 by 80 picture gives a 200 by 40 button, showing
    // rows 0 to 39 at rest and rows 40 to 79 under the pointer and while down.
    const int width = image->GetWidth();
    const int height = image->GetHeight() / 2;
    right->Resize(right->mX, right->mY, width, height);
    right->mNormalRect = TRect<int>(0, 0, width, height);
    right->mOverRect = TRect<int>(0, height, width, height);
    right->mDownRect = right->mOverRect;
}

void EndLevelDialog::ComputeStats()
{
    mTingTimer = 0;
    mAceScore = 0;
    // The ace score of the stage and level played; it stays 0 when any of the catalogue lookups
    // fails.
    if (StageMgr* stages = mApp ? mApp->mStageMgr : nullptr) {
        const StageInfo* stage = stages->GetStageInfo(mStage);
        if (const LevelInfo* level = stage ? stage->GetLevelInfo(mLevel) : nullptr)
            mAceScore = level->mAceScore;
    }
    mShownTotal = mShownLevelScore = mShownReplayBonus = mShownFeverPoints = 0;
    mShownStylePoints = mShownShotPoints = mShownEfficiencyBonus = 0;
    mEfficiencyBonus = 0;
    mAdventureAttempts = 0;

    PlayerInfo* profile = GetProfile();
    // The profile's adventure score already includes this level.
    mTotal = profile ? profile->mAdventureScore : 0;
    if (mJustBeatAdventure && profile) {
        mEfficiencyBonus = profile->GetAdventureEfficiencyBonus();
        mAdventureAttempts = profile->mAdventureRetries;
    }
    LogicMgr& logic = *mBoard->mLogicMgr;
    // The score gained during this level: 20,000 at the end minus 8,000 at the start gives 12,000.
    mLevelScore = SaturateToInt32(int64_t(logic.mScore[0]) - logic.mLevelStartScore[0]);
    // With a total of 50,000, a level score of 12,000, a replay bonus of 3,000 and no efficiency
    // bonus, the shown total starts at 35,000 and the count-up brings it back to 50,000.
    mReplayBonus = logic.GetAdventureLevelReplayBonus();
    // The total as it stood before this level.
    mShownTotal = SaturateToInt32(int64_t(mTotal) - mLevelScore - mReplayBonus - mEfficiencyBonus);

    const GameStats& stats = logic.mGameStats[0];
    mFeverPoints = stats.mBestFever;
    mShots = stats.mShots;
    mFreeBalls = stats.GetTotalFreeBalls();
    mStylePoints = stats.GetTotalStylePoints();
    // Shot points are what is left of the level score after fever and style points.
    mShotPoints = SaturateToInt32(int64_t(mLevelScore) - mFeverPoints - mStylePoints);
    // A level without pegs shows 0 rather than what the last level left.
    mPercentCleared = 0;
    if (!logic.mPegs.empty())
        mPercentCleared = SaturateToInt32(int64_t(logic.mPegsGone) * 100 / int64_t(logic.mPegs.size()));

    // A beaten adventure level keeps the shown values at zero, so UpdateStats counts them up.
    if (GetGameMode() == GAMEMODE_ADVENTURE && IsLevelBeaten())
        return;
    // Nothing to count up: every value shows at once.
    mShownTotal = mTotal;
    mShownLevelScore = mLevelScore;
    mShownReplayBonus = mReplayBonus;
    mShownFeverPoints = mFeverPoints;
    mShownStylePoints = mStylePoints;
    mShownShotPoints = mShotPoints;
}

void EndLevelDialog::InitTip()
{
    mTipText.clear();
    mTipIndex = -1;
    PlayerInfo* profile = GetProfile();
    // Tips belong only to adventure and quick play. They never share the dialog with the
    // high-score table, the stage panel or the adventure-complete totals.
    if (GetGameMode() != GAMEMODE_ADVENTURE && GetGameMode() != GAMEMODE_QUICKPLAY)
        return;
    if (mShowHighScores || !profile)
        return;
    if (mMode == ENDLEVEL_LEVEL_WON && (mShowStageProgress || mJustBeatAdventure))
        return;
    const int shown = profile->mEndTipCount;
    // A tip count of 5, 10 or 15, with more than one level reached, picks a character tip; a count
    // of 0 never does.
    if (shown != 0 && shown % kTipEvery == 0 && profile->GetMaxLevel() > 1) {
        const int index = mBoard->mLogicMgr->mCharacter[0] % kNumCharacterTips;
        // A character number read from a saved game may be out of range.
        if (index >= 0 && mApp->mCharacterMgr) {
            mTipIndex = index;
            mTipText = mApp->mCharacterMgr->GetCharacterTip(index, uint32_t(profile->mCharacterTipCounts[index]));
        }
    }
    if (!mTipText.empty())
        return;
    // Used when no character tip was picked or it came back empty: the general tip chosen by the
    // profile's general tip count. A non-null profile implies a non-null mApp, since GetProfile
    // reads through it.
    mTipIndex = -1;
    if (mApp->mStageMgr)
        mTipText = mApp->mStageMgr->GetTip(static_cast<unsigned long>(uint32_t(profile->mGeneralTipCount)));
}

void EndLevelDialog::Update()
{
    BrambleDialog::Update();
    // Counting waits while the dialog is hidden, still scrolling or detached. mUpdateCount
    // advances only with it, so the blink, duel and hue timings start once the dialog has settled.
    if (mVisible && !IsScrolling() && mManager) {
        UpdateStats();
        ++mUpdateCount;
    }
    // The new entry's colour cycles.
    if (mHighScores && mApp && mApp->mActive && mApp->mHasFocus)
        MarkDirty();
}

void EndLevelDialog::UpdateStats()
{
    // Until the stage panel has come in nothing here runs, not even the count delay.
    if (mShowStageProgress && mUpdateCount < kStagePanelDelay)
        return;
    // Once started, the complete timer advances every update; the drawing code fades the
    // adventure-complete panel in over its first updates.
    if (mCompleteTimer > 0)
        ++mCompleteTimer;
    // CountStep starts the ting timer at 1, and it runs only when the adventure was just beaten.
    // On reaching kTingUpdates it plays the ting and starts the complete timer.
    if (mJustBeatAdventure && mTingTimer >= 1 && mTingTimer < kTingUpdates) {
        ++mTingTimer;
        if (mTingTimer == kTingUpdates) {
            if (mApp)
                mApp->PlaySample(SOUND_TING);
            mCompleteTimer = 1;
        }
    }
    // Duel ticks are queued during the first kDuelCountUpdates updates, matching the duel count
    // that is drawn.
    if (mDuelResults && mUpdateCount < kDuelCountUpdates)
        mBoard->mSoundMgr->AddSound(SOUND_SCORECOUNTER, 0, 0, 0, kDuelTickInterval, kOwnVolume);
    if (mCountDelay > 0) {
        --mCountDelay;
        return;
    }
    // When nothing is left to count, no counter sound plays and the interface total is left alone.
    if (!CountStep())
        return;
    // On every tenth update that counts, the pitch rises by one and stops at 17.
    if (mUpdateCount % kPitchEvery == 0) {
        if (mCounterPitch < kMaxPitch)
            mCounterPitch += 1;
        mBoard->mSoundMgr->AddSound(SOUND_SCORECOUNTER, mCounterPitch, 0, 0, 1, kOwnVolume);
    }
    // The board's interface shows the same running total as the dialog.
    mBoard->mInterfaceMgr->mTotalScore = mShownTotal;
    mBoard->MarkDirty();
}

// Steps the first value not yet counted, with the total; false when all are.
bool EndLevelDialog::CountStep()
{
    struct Counter {
        int32_t* mShown;
        int32_t mFinal;
        int32_t mStep;
    };
    // The order matters. Shot, fever and style points make up the level score; the replay bonus
    // and then the efficiency bonus follow only after those are done.
    const Counter counters[] = {
        {&mShownShotPoints, mShotPoints, kPointsStep},
        {&mShownFeverPoints, mFeverPoints, kPointsStep},
        {&mShownStylePoints, mStylePoints, kPointsStep},
        {&mShownReplayBonus, mReplayBonus, kPointsStep},
        {&mShownEfficiencyBonus, mEfficiencyBonus, kEfficiencyStep},
    };
    // The first three counters also feed the shown level score.
    constexpr size_t kLevelCounters = 3;
    for (size_t i = 0; i < std::size(counters); ++i) {
        const Counter& counter = counters[i];
        if (*counter.mShown == counter.mFinal)
            continue;
        // A final below the shown value is reached in one step down, since min picks the final.
        const int64_t next = std::min<int64_t>(counter.mFinal, int64_t(*counter.mShown) + counter.mStep);
        const int64_t step = next - *counter.mShown;
        *counter.mShown = int32_t(next);
        mShownTotal = SaturateToInt32(mShownTotal + step);
        if (i < kLevelCounters) {
            mShownLevelScore = SaturateToInt32(mShownLevelScore + step);
            // The level score has finished counting, so the pause before the bonuses begins.
            if (mShownLevelScore == mLevelScore)
                mCountDelay = kLevelCountedDelay;
        } else if (mTingTimer == 0 && mShownReplayBonus == mReplayBonus) {
            mTingTimer = 1;
            mCountDelay = kBonusCountedDelay;
            mCounterPitch = 0;
        }
        // Only one counter moves per call, so the figures count up one after another.
        return true;
    }
    return false;
}

void EndLevelDialog::ButtonDepress(int32_t id)
{
    if (mHandled)
        return;
    // Any press ends the new-entry flags, so FinishHighScoreEntryDialog names an entry only if it
    // comes before a press.
    if (mHighScores) {
        for (HighScoreEntry& entry : *mHighScores)
            entry.mNew = false;
    }
    if (mApp && mApp->mMusicInterface)
        mApp->mMusicInterface->StopAllMusic();
    switch (id) {
    case kExtraButtonId:
        PressExtraButton();
        break;
    case kLeftButtonId:
        PressLeftButton();
        break;
    case kRightButtonId:
        PressRightButton();
        break;
    default:
        break;
    }
}

void EndLevelDialog::PressExtraButton()
{
    mHandled = true;
    if (!mApp)
        return;
    if (GetGameMode() == GAMEMODE_CHALLENGE)
        mApp->ShowTrophyScreen();
    else
        mApp->ShowLevelScreen(false);
}

void EndLevelDialog::PressLeftButton()
{
    mHandled = true;
    // A restart in the middle of a challenge asks for confirmation first and leaves the dialog in
    // place.
    if (mMode == ENDLEVEL_CHALLENGE_RETRY || mMode == ENDLEVEL_CHALLENGE_NEXT) {
        if (mApp)
            mApp->DoConfirmRestartLevelDialog(mY);
        return;
    }
    // Every other choice removes the dialog from its parent first.
    if (mParent)
        mParent->RemoveWidget(this);
    // A passed level moves on to the challenge's next level on the same board.
    if (mMode == ENDLEVEL_CHALLENGE_PASSED) {
        ++mBoard->mLevelIndex;
        mBoard->Reset(false);
    } else if (!mApp) {
        return;
    } else if (mMode == ENDLEVEL_CHALLENGE_BEATEN) {
        mApp->ShowTrophyScreen();
    } else {
        mApp->ShowMainMenu();
    }
}

bool EndLevelDialog::ShowNewTrophy()
{
    if (!mNewTrophy)
        return false;
    // A new master trophy makes the progress screen close to the credits; any other trophy makes
    // it close to the story.
    if (mApp)
        mApp->ShowProgressScreen(mNewMasterTrophy ? kCloseToCredits : kCloseToStory);
    FinishScroll();
    return true;
}

void EndLevelDialog::PressRightButton()
{
    mHandled = true;
    PlayerInfo* profile = GetProfile();
    bool save = false;
    if (GetGameMode() == GAMEMODE_CHALLENGE) {
        // A lost challenge starts over from its first level, and a finished level moves to the
        // next. With a trophy waiting, the press leaves for the progress screen and the board is
        // not reset.
        if (mMode == ENDLEVEL_LOST)
            mBoard->mLevelsPlayed = mBoard->mLevelIndex = 0;
        else if (mMode == ENDLEVEL_CHALLENGE_NEXT)
            ++mBoard->mLevelIndex;
        if (ShowNewTrophy())
            return;
    } else if (GetGameMode() == GAMEMODE_ADVENTURE) {
        // The story is due after a won adventure level when the profile shows stage intros; save
        // is set only at the last stage.
        const bool storyDue = profile && profile->mShowStageIntro && mMode == ENDLEVEL_LEVEL_WON;
        save = storyDue && mStage == kLastStage;
        // On later runs through the adventure, without a new trophy, the story screen follows a
        // stage. The last stage goes to the credits, saves at once and returns before any board
        // reset.
        if (storyDue && profile->mAdventureWins > 0 && !mNewTrophy) {
            if (mStage != kLastStage) {
                if (mApp)
                    mApp->ShowStoryScreen(false, false);
                FinishScroll();
            } else {
                mBoard->DoCreditsTransition();
                // The board keeps its dialog for the next run.
                DoScrollOff(false);
                profile->SaveDetails();
                return;
            }
        } else if (storyDue) {
            // On the first run the progress screen comes next. It closes to the credits for a
            // master trophy, to the main menu after the last stage, and to the story otherwise.
            const int closeTo = mNewMasterTrophy ? kCloseToCredits
                                : mStage == kLastStage ? kCloseToMainMenu
                                                       : kCloseToStory;
            if (mApp)
                mApp->ShowProgressScreen(closeTo);
            FinishScroll();
        } else {
            ShowNewTrophy();
        }
    } else {
        ShowNewTrophy();
    }
    // Every path that reaches here resets the board. The profile is saved when the last stage's
    // story was due, and a beaten level clears the attempt count.
    const bool beaten = IsLevelBeaten();
    mBoard->Reset(false);
    if (save && profile)
        profile->SaveDetails();
    if (beaten && profile) {
        profile->mLevelAttempts = 0;
        profile->mDirty = true;
    }
}

void EndLevelDialog::FinishHighScoreEntryDialog(const std::string& name)
{
    if (!mHighScores)
        return;
    // Every entry still flagged new takes the name, then the whole table is saved.
    for (HighScoreEntry& entry : *mHighScores) {
        if (entry.mNew)
            entry.mName = name;
    }
    if (mApp && mApp->mHighScoreMgr)
        mApp->mHighScoreMgr->Save();
}

void EndLevelDialog::KeyDown(KeyCode key)
{
    if (key == KEYCODE_RETURN && mRightShown)
        ButtonDepress(kRightButtonId);
}

void EndLevelDialog::SetVisible(bool visible)
{
    if (visible == mVisible)
        return;
    Widget::SetVisible(visible);
    // The standard buttons follow the dialog but keep the visibility ApplyMode chose, so showing
    // the dialog again never brings back a hidden button.
    mAcceptButton->SetVisible(visible && mLeftShown);
    mDeclineButton->SetVisible(visible && mRightShown);
}

bool EndLevelDialog::IsInEditRow(int y) const
{
    // A 30-pixel band centred on the new row: with mEditRowY at 200 it covers 185 to 214.
    // DrawHighScores sets mNewEntry and mEditRowY, so there is no band until the table has been
    // drawn.
    return mNewEntry && y >= mEditRowY - kEditRowHalfBand && y < mEditRowY + kEditRowHalfBand;
}

void EndLevelDialog::MouseMove(int, int y)
{
    SetAppCursor(IsInEditRow(y) ? CURSOR_HAND : CURSOR_POINTER);
}

void EndLevelDialog::MouseLeave()
{
    SetAppCursor(CURSOR_POINTER);
    BrambleDialog::MouseLeave();
}

void EndLevelDialog::MouseDown(int x, int y, int clickCount)
{
    // A single click on the new row hands its entry to the board's ChangeHighScore. Double clicks
    // and every other point go to the base dialog.
    if (IsInEditRow(y) && clickCount == 1) {
        if (mApp)
            mApp->PlaySample(SOUND_BUTTON1);
        mBoard->ChangeHighScore(mNewEntry);
        return;
    }
    BrambleDialog::MouseDown(x, y, clickCount);
}

} // namespace Quib
