// Level set-up and turns: the rules prepare a loaded level (players, balls,
// colours, the challenge's grants, the duel's starter), reveal its pegs one
// a tick, open the dialogs before play and begin every turn.
#include <algorithm>

#include "core/MTRand.h"
#include "framework/widgets/Dialog.h"
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/DebugMgr.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Hole.h"

namespace Quib {

namespace {

// Prepares a loaded level for play and starts each turn. InitLevel resets or keeps the pegs, picks
// the starter, grants a challenge's gifts and enters the intro state. UpdateInitLevel then reveals
// pegs until none remain, shows the duel rules once, and calls CheckDoCharacterDialog.
// UpdateCharacterDialog ends that state through FinishInitLevel, which calls BeginTurn. BeginTurn
// reads what the last shot did before ResetTurnCounters clears it, and BeginTurn2 reloads the gun
// for the shot.
constexpr int32_t kDuelBalls = 6;
constexpr int32_t kSingleBalls = 10;
constexpr int32_t kBackdropRevealDelay = 30;
constexpr int32_t kLastAdventureStageWithStageDialog = 10;
constexpr int32_t kCharacterDialogStartTick = 2;
constexpr int32_t kCharacterDialogTextTick = 199;
constexpr int32_t kEndedTextTick = 1000;
constexpr float kTurnStartTrack = 320;
constexpr float kTurnStartTrackY = 240;

constexpr int32_t kDuelRulesDialogId = 13;
constexpr int32_t kDuelRulesButtonMode = 3;
constexpr int32_t kDuelRulesWidth = 340;
constexpr int32_t kDuelRulesDelay = 50;
constexpr int kFromAbove = 1;
constexpr const char* kDuelRulesText =
    "Players ^00FF00^take turns^oldclr^ shooting the ball.\n\n"
    "The goal is to ^00FF00^score more points^oldclr^ than your opponent.\n\n"
    "You are ^FF4444^penalized^oldclr^ if you ^00FF00^fail to hit an orange peg^oldclr^ on a shot!";

bool IsFlipper(const SmartPtr<PhysObj>& obj)
{
    return obj->mId == "flipper";
}

} // namespace

void LogicMgr::InitLevel(bool resetPlayers, bool chooseStarter, bool keepPegs)
{
    // Read before Clear runs; any value other than 1 counts as player 0.
    const int32_t previousPlayer = mCurPlayer == 1 ? 1 : 0;
    mBoard->mAIMgr->Clear(false);
    Clear(false, keepPegs);

    if (const PlayerInfo* profile = mBoard->GetPlayerInfo()) {
        mMaxStage = profile->mMaxStage;
        mLevelAttempts = profile->mLevelAttempts;
    }
    if (resetPlayers) {
        for (int32_t player = 0; player < NUM_PLAYERS; ++player) {
            mScore[player] = 0;
            mLevelStartScore[player] = 0;
            // A fresh run gives each player 6 balls in a duel and 10 otherwise.
            mBallsLeft[player] = mDuel ? kDuelBalls : kSingleBalls;
        }
    }
    mFreeBallRadiusTarget = 0;

    if (keepPegs) {
        // A restart before any shot: the colours stay, every light goes out.
        for (const SmartPtr<PhysObj>& peg : mPegs) {
            peg->mPegInfo->Reset();
            peg->mPegInfo->SetHit(false);
        }
    } else {
        // A new layout moves the flippers last and gets new goal, score and powerup pegs below; a
        // kept layout keeps the ones it has.
        MoveFlippersLast();
    }
    CalcGunAngle(true);
    if (!keepPegs) {
        MakeGoalPegs();
        MakeScorePeg();
        MakePowerupPeg();
    }

    const int32_t goalPegs = int32_t(mGoalPegs.size());
    // The score multiplier and fever level both depend on the number of goal pegs, counted after
    // they are made.
    mScoreMult = CalcScoreMult(goalPegs);
    mFeverLevel = CalcFeverLevel(goalPegs);
    mFever = false;
    mForcePegRemoval = false;
    // A duel allows one green-peg respawn; single play allows none.
    mGreenRespawnsLeft = mDuel ? 1 : 0;

    // Runs before GrantChallenge, because its hats and triple scores go to the current player.
    ChooseStarter(chooseStarter, previousPlayer);

    TrophyInfo* trophy = mBoard->mTrophy;
    ActivateFreeBallCover(trophy && trophy->mFreeballCovered);
    mBoard->mInterfaceMgr->SettleDown();

    const PlayerInfo* profile = mBoard->GetPlayerInfo();
    // The character is set at once for the demo, for replays, and in adventure once the profile
    // has a win or is past stage 10.
    const bool showCharacter =
        mBoard->mGameMode == GAMEMODE_DEMO || mReplaying ||
        (mBoard->mGameMode == GAMEMODE_ADVENTURE && profile &&
         (profile->mAdventureWins > 0 || profile->mMaxStage > kLastAdventureStageWithStageDialog));
    if (showCharacter && mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->SetCurCharacter(mCharacter[mCurPlayer], true);

    if (!mPegs.empty()) {
        // New players, or the first level played, start the tube empty and add the balls from the
        // top; otherwise the count is set directly.
        if (resetPlayers || mBoard->mLevelsPlayed == 1) {
            mBoard->mInterfaceMgr->SetNumBalls(0);
            mBoard->mInterfaceMgr->AddTopBalls(mBallsLeft[mCurPlayer]);
        } else {
            mBoard->mInterfaceMgr->SetNumBalls(mBallsLeft[mCurPlayer]);
        }
    }

    // When a duel picks a new starter, every hole with the id "fever" has its score halved.
    if (mDuel && chooseStarter) {
        for (const SmartPtr<PhysObj>& obj : mBoard->mObjects)
            if (obj->mShape == SHAPE_HOLE && obj->mId == "fever")
                static_cast<Hole*>(obj.Get())->mScore /= 2;
    }
    // A replay does not grant the challenge's gifts again.
    if (trophy && !mReplaying)
        GrantChallenge();

    BeginInitLevel();
}

void LogicMgr::ReInitLevel()
{
    InitLevel(true, false, true);
}

// Flippers are updated and drawn after everything else.
void LogicMgr::MoveFlippersLast()
{
    // stable_partition keeps the existing order both among the other objects and among the
    // flippers.
    std::stable_partition(mBoard->mObjects.begin(), mBoard->mObjects.end(),
                          [](const SmartPtr<PhysObj>& obj) { return !IsFlipper(obj); });
}

// The first duel level of a run starts with a random player, every later
// one with chooseStarter with the other player than the level before.
void LogicMgr::ChooseStarter(bool chooseStarter, int32_t previousPlayer)
{
    if (!mDuel) {
        mCurPlayer = 0;
        return;
    }
    if (!chooseStarter) {
        mCurPlayer = previousPlayer;
        return;
    }
    // One draw every time, even when the result is then swapped.
    int32_t starter = int32_t(Rand() % 2);
    // mLastCurPlayerCount is 1 after any earlier choice, so a repeat of the last starter becomes
    // the other player.
    if (starter == mLastCurPlayer && mLastCurPlayerCount >= 1)
        starter = 1 - starter;
    mLastCurPlayer = starter;
    mLastCurPlayerCount = 1;
    mCurPlayer = starter;
}

// Powers for both players; the hat and triple score for the starter.
void LogicMgr::GrantChallenge()
{
    const TrophyInfo& trophy = *mBoard->mTrophy;
    // Each power's charges from the trophy go to both players.
    for (int32_t power = 0; power < POWERUP_COUNT; ++power)
        for (int32_t player = 0; player < NUM_PLAYERS; ++player)
            mPowerupCharges[power][player] += trophy.mPowerups[power];
    // The gravity is shared by all physical objects, and the fire speed belongs to the gun; a
    // factor of exactly 1 is skipped.
    if (trophy.mGravityMod != 1.0f)
        PhysObj::mGravity *= trophy.mGravityMod;
    if (trophy.mProjSpeedMod != 1.0f)
        mBoard->mGun->mFireSpeed *= trophy.mProjSpeedMod;
    mMagicHatCharges[mCurPlayer] += trophy.mMagicHats;
    mTripleScoreCharges[mCurPlayer] += trophy.mTripleScores;
    // Every peg that has the powerup type at this point becomes a normal peg, after InitLevel has
    // made its pegs.
    if (trophy.mNoGreens) {
        for (const SmartPtr<PhysObj>& peg : mPegs)
            if (peg->mPegInfo->mType == PEG_POWERUP)
                peg->SetPegType(PEG_NORMAL);
    }
}

void LogicMgr::BeginInitLevel()
{
    // A level with no pegs gets no intro and keeps its current state.
    if (mPegs.empty())
        return;
    mBoard->InitLevelIntroTextImages();
    SetState(LOGIC_LEVEL_INTRO);
    // All pegs start hidden so that UpdateInitLevel can reveal them one by one, and the text ids
    // are zeroed so that no old text is found through them.
    for (const SmartPtr<PhysObj>& peg : mPegs)
        peg->mVisible = false;
    mStyleTextId = 0;
    mFreeBallTextId = 0;
    mShotScoreTextId = 0;
    mHintTextId = 0;
    mBoard->RefreshEmitters();
}

void LogicMgr::UpdateInitLevel()
{
    // With a backdrop, the reveal waits 30 state ticks.
    if (mBoard->mHasBackdrop && mStateTick < kBackdropRevealDelay)
        return;
    const bool revealed = RevealNextPeg();
    // mIntroDelay stays at 1 while pegs appear or the intro animation runs. On the first tick with
    // nothing left to reveal and no dialog open, it drops to 0 and the dialog follows.
    if (mBoard->IsInIntroInAnim() || revealed) {
        mIntroDelay = 1;
        return;
    }
    const PlayerInfo* profile = mBoard->GetPlayerInfo();
    // The duel rules show once, and only when the profile asks for them. Their 50-tick delay
    // counts down only after every dialog has closed.
    if (mDuel && !mDuelRulesShown && profile && profile->mShowDuelRules) {
        ShowDuelRules();
        return;
    }
    // While any app dialog is open, the delay does not count down.
    if (mBoard->mApp && mBoard->mApp->GetDialogCount() > 0)
        return;
    if (mIntroDelay > 0)
        --mIntroDelay;
    if (mIntroDelay == 0) {
        CheckDoCharacterDialog();
        mBoard->mIntroOut = true;
    }
}

// At most one peg a tick, in list order; the coloured ones flash as they come.
bool LogicMgr::RevealNextPeg()
{
    for (const SmartPtr<PhysObj>& peg : mPegs) {
        // Hidden pegs that cannot collide are skipped, so they are never revealed here.
        if (peg->mVisible || !peg->mCollidable)
            continue;
        peg->mVisible = true;
        // Any peg that is not normal flashes once as it appears.
        if (peg->mPegInfo->mType != PEG_NORMAL)
            peg->mPegInfo->DoFlash(1);
        return true;
    }
    return false;
}

void LogicMgr::ShowDuelRules()
{
    // Set first, so the rules show only once even if no dialog could be made; the dialog-up flag
    // and the 50-tick delay are set either way.
    mDuelRulesShown = true;
    BramblewickApp* app = mBoard->mApp;
    Dialog* dialog = app ? app->DoDialog(kDuelRulesDialogId, false, "Duel Rules", "", "Continue",
                                         kDuelRulesButtonMode)
                         : nullptr;
    mBoard->mCharacterDialogUp = true;
    mIntroDelay = kDuelRulesDelay;
    if (!dialog)
        return;
    dialog->mLines = kDuelRulesText;
    PositionDialog(dialog, kDuelRulesWidth, true, -1);
    // After a skipped intro the dialog appears in place and the skip flag is used up; otherwise it
    // scrolls in from above.
    if (mIntroSkipped) {
        mIntroSkipped = false;
        return;
    }
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(kFromAbove);
}

void LogicMgr::SpeedTransition()
{
    // Only the intro can be sped up.
    if (mState != LOGIC_LEVEL_INTRO)
        return;
    mIntroSkipped = true;
    // Every collidable peg appears at once, with its flashing stopped.
    for (const SmartPtr<PhysObj>& peg : mPegs) {
        if (!peg->mCollidable)
            continue;
        peg->mVisible = true;
        peg->mPegInfo->mFlashCnt = 0;
        peg->mPegInfo->mFlashPeriod = 0;
    }
    if (mBoard->IsInIntroInAnim())
        mBoard->FinishLevelTextAnim();
    // Four texts are erased and their ids zeroed, so later code no longer finds them.
    for (int32_t* id : {&mHintTextId, &mShotScoreTextId, &mStyleTextId, &mPegScoreTextId}) {
        mBoard->mFloatingTextMgr->EraseText(*id);
        *id = 0;
    }
    mBoard->mInterfaceMgr->SettleDown();
    mBoard->mInterfaceMgr->SetNumBalls(mBallsLeft[mCurPlayer]);
}

// The stage or character dialog before play; a skipped intro shows it at
// once instead of sliding it in.
void LogicMgr::CheckDoCharacterDialog()
{
    // Read and cleared here, so the skip affects only this dialog.
    const bool slideIn = !mIntroSkipped;
    mIntroSkipped = false;
    // A forced character skips every dialog and begins the turn at once.
    if (mBoard->mCharacterForced) {
        FinishInitLevel();
        return;
    }
    if (mBoard->GetPlayerInfo()) {
        const LevelInfo* level = mBoard->mApp ? mBoard->mApp->GetCurLevelInfo() : nullptr;
        const GameMode mode = mBoard->mGameMode;
        // A level pack tries the stage dialog and falls back to the character dialog when that
        // returns false.
        if (level && level->mIsLevelPack) {
            if (!mBoard->DoStageDialog(slideIn))
                mBoard->DoCharacterDialog(slideIn);
        } else if (mode == GAMEMODE_ADVENTURE) {
            // Adventure shows the stage dialog up to stage 10, going by the profile's maximum
            // stage, and the character dialog after that.
            if (mMaxStage <= kLastAdventureStageWithStageDialog)
                mBoard->DoStageDialog(slideIn);
            else
                mBoard->DoCharacterDialog(slideIn);
        } else if (mode == GAMEMODE_QUICKPLAY || mode == GAMEMODE_DUEL || mode == GAMEMODE_CHALLENGE) {
            mBoard->DoCharacterDialog(slideIn);
        }
    }
    // Every path except the forced character enters this state, even when no dialog opened;
    // UpdateCharacterDialog then ends it.
    SetState(LOGIC_CHARACTER_DIALOG);
}

void LogicMgr::UpdateCharacterDialog()
{
    // Waits at least 2 ticks, and for the ball tube to settle unless the wait is overdue.
    if (mStateTick < kCharacterDialogStartTick || (!mBoard->mInterfaceMgr->mBallsSettled && !IsTurnWaitOverdue()))
        return;
    // Once the dialog is down, play begins. While it stays up past tick 199, the intro texts are
    // ended, and only once, because their ids are then zero.
    if (!mBoard->mCharacterDialogUp)
        FinishInitLevel();
    else if (mStateTick > kCharacterDialogTextTick && mHintTextId != 0)
        FinishInitLevelText();
}

void LogicMgr::FinishInitLevel()
{
    FinishInitLevelText();
    BeginTurn(false);
}

// The texts of the intro end: one still waiting goes, one showing leaves.
void LogicMgr::FinishInitLevelText()
{
    for (int32_t* id : {&mHintTextId, &mShotScoreTextId}) {
        if (*id == 0)
            continue;
        // A negative tick means the text has not shown yet, so it is erased; a showing text jumps
        // to tick 1000. The id is cleared in every case, even when the text is already gone.
        if (FloatingText* text = mBoard->mFloatingTextMgr->GetTextById(*id)) {
            if (text->mTick < 0)
                mBoard->mFloatingTextMgr->EraseText(*id);
            else if (text->mTick < kEndedTextTick)
                text->mTick = kEndedTextTick;
        }
        *id = 0;
    }
}

void LogicMgr::BeginTurn(bool switchPlayer)
{
    if (mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->mYinYangEye = false;
    // During a replay no new turn starts; the level is marked done.
    if (mReplaying) {
        SetState(LOGIC_LEVEL_DONE);
        return;
    }
    // A duel ends only when both players are out of balls.
    const bool noBalls = mDuel ? mBallsLeft[0] <= 0 && mBallsLeft[1] <= 0 : mBallsLeft[0] <= 0;
    if (noBalls) {
        DoLevelDone();
        return;
    }
    // A click made during the last shot calls FlipperClick(false) if the current player has
    // flipper charges; the flag is cleared either way.
    if (mClickedDuringShot) {
        if (HasCharge(POWERUP_FLIPPERS))
            FlipperClick(false);
        mClickedDuringShot = false;
    }
    if (mDuel) {
        const int32_t before = mCurPlayer;
        // The turn passes only when the other player has balls: with player 1 out, player 0 keeps
        // shooting.
        if (switchPlayer && mBallsLeft[1 - mCurPlayer] > 0)
            mCurPlayer = 1 - mCurPlayer;
        // A change from the computer to a human recalculates the gun angle.
        if (mIsComputer[before] && !mIsComputer[mCurPlayer])
            CalcGunAngle(true);
        mBoard->mInterfaceMgr->SetNumBalls(mBallsLeft[mCurPlayer]);
    }
    if (mBoard->mCharacterMgr)
        mBoard->mCharacterMgr->SetCurCharacter(mCharacter[mCurPlayer], false);
    // Texts and tips run before ResetTurnCounters, because DoBeginTurnTip reads the last shot's
    // free-ball, score-free-ball and coin-flip flags, which the reset clears.
    DoBeginTurnText();
    DoBeginTurnTip(-1);

    // A streak survives into the next turn only when that turn catches a
    // ball again.
    if (mDuel || mBucketStreak < 0)
        mBucketStreak = 0;
    else
        mBucketStreak = -mBucketStreak;

    // mShotPegsHit and mHitPowerupThisShot are left alone here and handled just below.
    ResetTurnCounters();
    // Powers are activated before CalcCornerDisplay, so the corner text reflects them.
    ActivatePowerups();
    // A shot that hit any peg brings a new score peg, and its counter is cleared here.
    if (mShotPegsHit > 0) {
        mShotPegsHit = 0;
        MakeScorePeg();
    }
    if (mHitPowerupThisShot) {
        mHitPowerupThisShot = false;
        // A hit powerup peg comes back only while respawns remain: one per duel level and none in
        // single play.
        if (mGreenRespawnsLeft > 0) {
            --mGreenRespawnsLeft;
            MakePowerupPeg();
        }
    }
    // ResetTurnCounters cleared mZenThisTurn, so a zen charge sets it again.
    if (HasCharge(POWERUP_ZENBALL))
        mZenThisTurn = true;
    CalcCornerDisplay();
    BeginTurn2();
}

void LogicMgr::ResetTurnCounters()
{
    mGunLoadLock = 0;
    mShotScore = 0;
    mShotPegValueSum = 0;
    mShotStyleScore = 0;
    mPegScoreTextId = 0;
    mRemovePegDelay = 0;
    mPendingPops = 0;
    mPegsPopped = 0;
    mPowerupPegsHitThisShot = 0;
    mLongShotThisShot = false;
    mHitGoalThisShot = false;
    mFreeBallThisShot = false;
    mScoreFreeBallThisShot = false;
    mShotExtender = false;
    mShowFlipperTip = false;
    mTripleScoreActive = false;
    mMagicHatActive = false;
    mSuperShot = false;
    mUltraShot = false;
    mFeverTrail = false;
    mZenThisTurn = false;
    mBoard->mGun->mZenGuide = false;
    mLastPopX = kTurnStartTrack;
    mLastPopY = kTurnStartTrackY;
    mBallTrackX = kTurnStartTrack;
    mBallTrackY = kTurnStartTrackY;
}

void LogicMgr::BeginTurn2()
{
    if (mReplaying) {
        SetState(LOGIC_IDLE);
        return;
    }
    mBoard->mAIMgr->Clear(false);
    SetState(LOGIC_PRE_SHOT);
    // The debug manager's fever test skips the free ball.
    if (!mBoard->mDebugMgr->mFeverTest)
        ActivateFreeBall(true);

    mTripleScoreTick = 0;
    mSuperShotTick = 0;
    mShotDelay = 0;
    mShotTicks = 0;
    mShotScoreTextId = 0;
    mStyleTextId = 0;
    mFreeBallTextId = 0;
    mFlipperBounceCount = 0;
    mGoalPegsHitThisShot = 0;
    mGunLoadLock = 1;
    mComputerClickTick = -1;
    mForcePegRemoval = false;
    mKillBallOffered = false;
    mClickedDuringShot = false;
    mSlowMoAllowed = true;

    // Powers are applied after Reload and LoadGun. The superball state goes to whatever ball the
    // gun then holds: 2 for an ultra shot and 1 for a super shot.
    mBoard->Reload();
    mBoard->mInterfaceMgr->LoadGun();

    Gun& gun = *mBoard->mGun;
    if (HasCharge(POWERUP_CHAINLIGHTNING))
        gun.SetElectrified(true);
    if (HasCharge(POWERUP_FIREBALL))
        gun.SetFireball(true);
    if (mWearHat)
        SetWearHat(true);
    if (mSuperShot && gun.mBall)
        gun.mBall->SetSuperballState(mUltraShot ? 2 : 1);
}

// The same player shoots again once the tube has come to rest, or once a
// tube loaded from a damaged record has had more than its time.
void LogicMgr::UpdateWaitInterface()
{
    if (mBoard->mInterfaceMgr->mBallsSettled || IsTurnWaitOverdue())
        BeginTurn2();
}

bool LogicMgr::HasCharge(PowerupType power) const
{
    // Counts only the current player's charges, so a change of mCurPlayer changes every answer.
    return mPowerupCharges[power][mCurPlayer] > 0;
}

} // namespace Quib
