// The rules' side of a level's end: whether the level is won, beaten or
// lost, the level-done state that hands the result to the board, the
// ribbons and the badge shown over the field, and the wait for the player
// before the results dialog opens.
#include <algorithm>
#include <iterator>

#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Rewards over the field.
constexpr float kRewardX = 325;
constexpr float kRibbonY = 320;
constexpr float kBadgeY = 275;
constexpr float kSecondRibbonX = 465;
constexpr float kSecondRibbonY = 280;
constexpr int32_t kRewardDelay = 130;
constexpr int32_t kBlueRibbon = 0;
constexpr int32_t kAcedRibbon = 1;
constexpr int32_t kAcedClearedRibbon = 2;

// "Click to Continue" under the reward, and its sounds.
constexpr float kClickTextY = 440;
constexpr int32_t kClickTextDelay = 300;
constexpr int32_t kClickTextFadeIn = 30;
constexpr int32_t kTextLayer = 2;
constexpr int32_t kTingDelay = 130;
constexpr int32_t kApplauseDelay = 160;
constexpr int32_t kNeverHeldBack = -20;

// The wait in the level-done state.
constexpr int32_t kRewardWaitTicks = 99;
constexpr int32_t kResultsTick = 101;
constexpr int32_t kReplayDoneTextTick = 140;
constexpr float kReplayDoneTextY = 160;
constexpr int32_t kReplayDoneFadeIn = 20;
constexpr int32_t kNextReplayTick = 100;
constexpr int32_t kRibbonSettledAge = 99;

constexpr int32_t kFirstTryBonus[] = {100000, 50000, 25000};

} // namespace

// A duel is beaten only when player 0 has strictly more points than player 1, so a tie is not
// beaten. In clear mode every peg must be gone; otherwise only the goal pegs need to be gone.
bool LogicMgr::BeatLevel() const
{
    if (mDuel)
        return mScore[0] > mScore[1];
    if (mClearMode)
        return mGoalPegs.empty() && mOtherPegs.empty();
    return mGoalPegs.empty();
}

// A beaten challenge trophy counts as cleared outside duels, whatever pegs remain. The exception
// is when checkNoForceWin is set and the trophy has mNoForceWin. Failing that, the same peg tests
// as BeatLevel apply, with no duel case.
bool LogicMgr::ClearedLevel(bool checkNoForceWin)
{
    if (mBoard->mGameMode == GAMEMODE_CHALLENGE && !mDuel && mBoard->IsCurTrophyBeaten(false) &&
        !(checkNoForceWin && mBoard->mTrophy && mBoard->mTrophy->mNoForceWin))
        return true;
    if (mClearMode)
        return mGoalPegs.empty() && mOtherPegs.empty();
    return mGoalPegs.empty();
}

int32_t LogicMgr::GetAdventureLevelReplayBonus() const
{
    // The bonus falls with each attempt: attempt 0 pays 100000, 1 pays 50000 and 2 pays 25000.
    // Negative counts, or 3 and over, pay 0.
    if (mLevelAttempts < 0 || mLevelAttempts >= int32_t(std::size(kFirstTryBonus)))
        return 0;
    return kFirstTryBonus[mLevelAttempts];
}

void LogicMgr::DoLevelDone()
{
    BramblewickApp* app = mBoard->mApp;
    const LevelInfo* level = app ? app->GetCurLevelInfo() : nullptr;
    // Aced needs a non-duel game, a known level, a beaten level and player 0's score at or above
    // the level's ace score. It is worked out before the state changes.
    const bool aced = !mDuel && level && BeatLevel() && mScore[0] >= level->mAceScore;

    SetState(LOGIC_LEVEL_DONE);
    // A replay skips the stats and the board's level-done handling, so only the rewards below
    // appear again.
    if (!mReplaying) {
        RecordStats();
        mBoard->DoLevelDone();
    }

    // The switch reads the end-level dialog's mode after the board's level-done handling has run.
    switch (mBoard->mEndLevelDialog->mMode) {
    case ENDLEVEL_LEVEL_WON:
    case ENDLEVEL_LEVEL_OVER:
        // Challenge and demo games get no ribbon for a won or finished level.
        if (mBoard->mGameMode == GAMEMODE_CHALLENGE || mBoard->mGameMode == GAMEMODE_DEMO)
            break;
        // Aced and cleared together give the one combined ribbon, not two.
        if (aced && mAllPegsCleared)
            AddEndReward(END_REWARD_ACED_CLEARED, false);
        else if (aced)
            AddEndReward(END_REWARD_ACED, false);
        else if (mAllPegsCleared)
            AddEndReward(END_REWARD_CLEARED, false);
        break;
    case ENDLEVEL_CHALLENGE_BEATEN:
        AddEndReward(END_REWARD_MASTER_BADGE, false);
        break;
    default:
        break;
    }
}

// With second set, the blue ribbon goes beside the main reward with no delay. The flag changes
// nothing for the other kinds.
void LogicMgr::AddEndReward(int32_t kind, bool second)
{
    EffectMgr& effects = *mBoard->mEffectMgr;
    switch (kind) {
    case END_REWARD_MASTER_BADGE:
        effects.AddMasterBadge(kRewardX, kBadgeY, kRewardDelay);
        break;
    case END_REWARD_ACED:
        effects.AddRibbon(kRewardX, kRibbonY, kAcedRibbon, kRewardDelay);
        break;
    case END_REWARD_CLEARED:
        if (second)
            effects.AddRibbon(kSecondRibbonX, kSecondRibbonY, kBlueRibbon, 0);
        else
            effects.AddRibbon(kRewardX, kRibbonY, kBlueRibbon, kRewardDelay);
        break;
    case END_REWARD_ACED_CLEARED:
        effects.AddRibbon(kRewardX, kRibbonY, kAcedClearedRibbon, kRewardDelay);
        break;
    default:
        // An unknown kind returns before mEndRewardShown is set, so it holds up nothing in
        // UpdateLevelDone.
        return;
    }
    mEndRewardShown = true;
    if (mReplaying)
        return;

    SoundMgr& sounds = *mBoard->mSoundMgr;
    if (second) {
        // The blue ribbon joins the aced one, whose "Click to Continue" is
        // already on its way: a second one would outlive the click.
        sounds.AddSound(SOUND_TING, 0, 0, 0, kNeverHeldBack, -1);
        sounds.AddSound(SOUND_APPLAUSE, 0, 0, 0, 1, -1);
        return;
    }
    FloatingText* text = AddStandardText("Click to Continue", kRewardX, kClickTextY, FONT_OVERLOAD16OUTLINE_ID);
    text->mLayer = kTextLayer;
    text->mFadeIn = kClickTextFadeIn;
    text->mTick = -kClickTextDelay;
    text->mLifetime = 0;
    text->mVY = 0;
    // The id is kept so the hint text can be looked up again later by its id.
    mHintTextId = text->mId;
    sounds.AddSound(SOUND_TING, 0, 0, kTingDelay, 1, -1);
    sounds.AddSound(SOUND_APPLAUSE, 0, 0, kApplauseDelay, 1, -1);
}

void LogicMgr::UpdateLevelDone()
{
    Board& board = *mBoard;
    if (mReplaying) {
        if (mStateTick == kReplayDoneTextTick && !board.mReplayViewer) {
            FloatingText* text = AddStandardText(
                "Instant Replay Finished!\nHit ^FF44FF^Done Button^oldclr^ to Return to Game.\n"
                "Hit ^00FF00^Instant Replay Button^oldclr^ to Watch Again.",
                kRewardX, kReplayDoneTextY, FONT_OVERLOAD16OUTLINE_ID);
            text->mColor = 0xFFFFFF;
            text->mColorCodes = true;
            text->mDrawBox = true;
            text->mFadeIn = kReplayDoneFadeIn;
            text->mLifetime = 0;
            text->mLayer = kTextLayer;
            text->mVY = 0;
            board.mReplayDialog->BlinkDoneButton();
        }
        // This step runs only in the viewer, with fewer than two sync points and a replay not
        // opened from the finder. It waits for an accurate score display and for any ribbon to
        // have run past kRibbonSettledAge ticks.
        if (mStateTick == kNextReplayTick && board.mReplayViewer && board.mSyncPoints.size() < 2 &&
            !board.mReplayFromFinder) {
            const Effect* ribbon = board.mEffectMgr->GetEffectByType(EFFECT_RIBBON);
            if (board.mInterfaceMgr->IsScoreAccurate() && (!ribbon || ribbon->mUpdateCnt > kRibbonSettledAge))
                board.DoReplayFileDialog(false, -1, false);
            else
                --mStateTick;
        }
        return;
    }

    if (board.mGameMode == GAMEMODE_DEMO) {
        // While the score display still counts, the demo's tick is reset. It restarts the board
        // only after kDemoRestartTick more ticks.
        if (!board.mInterfaceMgr->IsScoreAccurate())
            mStateTick = 0;
        else if (mStateTick > kDemoRestartTick)
            board.Reset(false);
        return;
    }

    // With a reward shown, the tick is pinned at 0 while it is at or below kRewardWaitTicks. This
    // code on its own never lets it reach kResultsTick.
    if (mEndRewardShown && mStateTick <= kRewardWaitTicks) {
        mStateTick = 0;
        return;
    }
    const EndLevelDialog& dialog = *board.mEndLevelDialog;
    const bool dialogVisible = dialog.mParent && dialog.mVisible;
    // The results wait for tick kResultsTick and for no end-level dialog already showing. They
    // also wait for an accurate score display, unless the turn wait is overdue.
    if (mStateTick < kResultsTick || dialogVisible || (!board.mInterfaceMgr->IsScoreAccurate() && !IsTurnWaitOverdue()))
        return;
    board.ShowEndLevelDialog();
    // A duel always plays the level-done sound. Otherwise a cleared level plays won, a beaten one
    // done, and anything else lost.
    int32_t sound = SOUND_LEVELLOST;
    if (mDuel)
        sound = SOUND_LEVELDONE;
    else if (ClearedLevel(false))
        sound = SOUND_LEVELWON;
    else if (BeatLevel())
        sound = SOUND_LEVELDONE;
    board.mSoundMgr->AddSound(sound, 0, 0, 0, 1, -1);
}

} // namespace Quib
