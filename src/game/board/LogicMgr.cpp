/*
 * Creates, resets and ticks the rules object, and answers its small level-status queries. The
 * constructor builds the owned lightning orb and then runs a full Clear. The destructor deletes
 * the orb and passes any sigh sound to the board to fade out. Each Update replays the due clicks
 * of a recorded shot and steps the aim and the orb. Unless the board holds slow motion, it then
 * advances the state tick, the peg-removal countdown and the free-ball radius, and finally
 * DispatchState runs the handler of the current state.
 */
#include "game/board/LogicMgr.h"

#include <algorithm>

#include "framework/sound/SoundInstance.h"
#include "game/board/Board.h"
#include "game/effects/LightningOrb.h"
#include "game/effects/SoundMgr.h"
#include "game/effects/TonePlayer.h"
#include "game/effects/ToneStore.h"

namespace Quib {

TonePlayer gTonePlayer;
ToneStore gToneStore;

// -1 matches no player index, so before any duel level there is no previous starter to compare
// with.
int32_t LogicMgr::mLastCurPlayer = -1;
int32_t LogicMgr::mLastCurPlayerCount = 0;
int32_t LogicMgr::mStyleRepeatCount = 0;
float LogicMgr::mLastStyleX = 0;
float LogicMgr::mLastStyleY = 0;
int32_t LogicMgr::mDoExploderCount = 0;
bool LogicMgr::mHadRecursiveExploder = false;
std::list<PegInfo*> LogicMgr::mSpookyIgnoreList;
int32_t LogicMgr::mSpookyCollisions = 0;

LogicMgr::LogicMgr(Board* board) : mBoard(board)
{
    // The orb must exist before Clear, because Clear calls its Reset.
    mLightningOrb = new LightningOrb(this);
    // A full clear that also drops the peg sets, so a new object starts with the default players
    // and no level.
    Clear(true, false);
}

LogicMgr::~LogicMgr()
{
    delete mLightningOrb;
    // This runs after the orb is gone but still reaches the board through mBoard, so the board
    // must outlive this object.
    ReleaseSounds();
}

void LogicMgr::ReleaseSounds()
{
    KillSlowMoSound();
    if (mSighSound) {
        // Nulling the pointer after the hand-over means a second ReleaseSounds (from Clear, then
        // from the destructor) hands the sound over only once.
        mBoard->AddFadeSound(mSighSound);
        mSighSound = nullptr;
    }
}

void LogicMgr::SetState(LogicState state)
{
    mState = state;
    // Every state counts its ticks from its own entry; PlayBackClicks compares recorded click
    // ticks against this count.
    mStateTick = 0;
}

void LogicMgr::Clear(bool full, bool keepPegs)
{
    SetState(LOGIC_IDLE);
    mLightningOrb->Reset();
    mLightningTarget = nullptr;
    // assign both zeroes the counts and restores the size to NUM_STYLESHOTS.
    mStyleShotCounts.assign(NUM_STYLESHOTS, 0);
    // Gravity is a PhysObj static shared by every object, so each clear puts it back to the
    // default.
    PhysObj::mGravity = PhysObj::mDefaultGravity;

    ClearTurnState();
    ReleaseSounds();

    if (!keepPegs) {
        mScorePeg = nullptr;
        mPegs.clear();
        mGoalPegs.clear();
        mOtherPegs.clear();
    }
    mHitPegs.clear();
    mLevelStats.Clear();
    mClicks.clear();
    mBallPositions.clear();
    // Reserving again after clear keeps a shot's recording free of reallocation up to
    // kBallPositionCapacity (30000) entries.
    mBallPositions.reserve(kBallPositionCapacity);
    mPegHits.clear();

    for (auto& charges : mPowerupCharges)
        for (int32_t& charge : charges)
            charge = 0;
    for (int32_t player = 0; player < NUM_PLAYERS; ++player) {
        mTripleScoreCharges[player] = 0;
        mMagicHatCharges[player] = 0;
        mSuperShotCharges[player] = 0;
        mGameStats[player].Reset();
    }

    // A full clear forgets the players. A partial one keeps their scores and marks them as the
    // level's starting point; for example, a score of 5000 becomes mLevelStartScore 5000.
    if (full) {
        for (int32_t& required : mStyleShotsRequired)
            required = 0;
        mClearMode = false;
        mDuel = false;
        for (int32_t player = 0; player < NUM_PLAYERS; ++player) {
            mScore[player] = 0;
            mLevelStartScore[player] = 0;
            mBallsLeft[player] = 0;
            mCharacter[player] = 0;
            mPowerup[player] = POWERUP_GUIDE;
            mIsComputer[player] = false;
            mAISkill[player] = 0;
        }
        mPlayerName[0] = "Player1";
        mPlayerName[1] = "Player2";
        mNumGoalPegs = 0;
    } else {
        for (int32_t player = 0; player < NUM_PLAYERS; ++player)
            mLevelStartScore[player] = mScore[player];
    }
}

// The counters, flags, text ids and timers of a turn; what a level keeps
// across turns (the wear-hat and zen flags, the last style shot, the mouse
// position and the permanent powers) stays.
void LogicMgr::ClearTurnState()
{
    mRemovePegDelay = 0;
    mPendingPops = 0;
    mPegsPopped = 0;
    mShotTicks = 0;
    mForcePegRemoval = false;
    mKillBallOffered = false;
    mGunLoadLock = 0;
    mIntroDelay = 0;
    mIntroSkipped = false;
    mDuelRulesShown = false;
    mCurPlayer = 0;

    mShotScore = 0;
    mShotPegValueSum = 0;
    mShotPegsHit = 0;
    mShotStyleScore = 0;
    mShotRand1 = 0;
    mShotRand2 = 0;
    mGoalPegsHitThisShot = 0;
    mPowerupPegsHitThisShot = 0;
    mFlipperBounceCount = 0;
    mHitGoalThisShot = false;
    mHitPowerupThisShot = false;
    mLongShotThisShot = false;
    mFreeBallThisShot = false;
    mScoreFreeBallThisShot = false;
    mCoinFlipThisShot = false;
    mBallTouchedAny = false;
    mFarFromClick = false;
    mClickedDuringShot = false;
    mShotExtender = false;
    mTripleScoreActive = false;
    mMagicHatActive = false;
    mSuperShot = false;
    mUltraShot = false;

    mScoreMult = 0;
    mFeverLevel = 0;
    mGreenRespawnsLeft = 0;
    mPegsGone = 0;
    mAllPegsCleared = false;
    mGreenHitLevel = false;
    mStyleScoreTotal = 0;
    mBucketStreak = 0;
    mDuelShotCount = 0;
    mLevelAttempts = 0;
    mMaxStage = 0;

    mFever = false;
    mFeverTrail = false;
    mSlowMoAllowed = false;
    mFeverStartTick = 0;
    mShownShotScore = 0;
    mScoreCountDelay = 0;

    mGunAngle = 0;
    mHelperAngle = 0;
    mWheelStep = kDefaultWheelStep;
    mWheelHoldTicks = 0;
    mAimDirty = false;
    mFireRequested = false;
    mFireArmed = false;
    mFireDelay = 0;
    mStealthHelperShot = false;
    mNeedDrawClick = false;
    mArmClickX = 0;
    mArmClickY = 0;
    mReplaying = false;

    mHintTextId = 0;
    mShotScoreTextId = 0;
    mStyleTextId = 0;
    mFreeBallTextId = 0;
    mPegScoreTextId = 0;
    mCornerText.clear();
    mLastPopX = 0;
    mLastPopY = 0;
    mBallTrackX = 0;
    mBallTrackY = 0;
    mEndRewardShown = false;
    mFenzoDone = false;
    mShowFlipperTip = false;

    mSuperShotTick = 0;
    mTripleScoreTick = 0;
    mShotDelay = 0;
    mComputerClickTick = 0;
    mFreeBallRadiusTarget = 0;
    // -1 marks both lucky-spin slots as having no recorded prize.
    mSpinResult[0] = -1;
    mSpinResult[1] = -1;
    mFlipperSpaceCleared = false;
    mNudgeTicks = 0;
    mComputerFlipperTick = 0;
    mComputerFlipperRelease = 0;
}

void LogicMgr::Update()
{
    // Recorded clicks are replayed only while the ball is in play.
    if (mReplaying && mState == LOGIC_SHOT)
        PlayBackClicks();
    if (mWheelHoldTicks > 0)
        --mWheelHoldTicks;
    UpdateGun();
    mLightningOrb->Update();
    // During a slow-motion hold, the state tick, the peg-removal countdown and the state handler
    // all stand still, so no further recorded clicks come due either.
    if (mBoard->mSlowMoHoldTick)
        return;
    ++mStateTick;
    if (mFreeBallRadiusTarget != 0)
        UpdateFreeBallRadius();
    // The countdown only runs while positive, and pegs are removed on the tick it reaches zero;
    // for example, a delay of 3 removes them on the third unheld tick.
    if (mRemovePegDelay > 0 && --mRemovePegDelay == 0)
        RemoveHitPegs();
    DispatchState();
}

// Clicks of a replayed shot whose time has come, in recorded order.
void LogicMgr::PlayBackClicks()
{
    // Several clicks may be due in one tick, and all of them fire now. The click is copied before
    // pop_front, so its fields stay valid after the list node is gone.
    while (!mClicks.empty() && mClicks.front().mTick <= mStateTick) {
        const ClickInfo click = mClicks.front();
        mClicks.pop_front();
        // The right button was recorded as a negative click count: -1 for the right button, 1 for
        // the left.
        const int32_t clickCount = click.mSide ? -1 : 1;
        if (click.mUp)
            MouseUp(0, 0, clickCount, false);
        else
            MouseDown(0, 0, clickCount, true, false);
    }
}

void LogicMgr::DispatchState()
{
    switch (mState) {
    case LOGIC_PRE_SHOT:
        UpdatePreShot();
        break;
    case LOGIC_SHOT:
        UpdateShot();
        break;
    case LOGIC_POST_SHOT:
        UpdatePostShot();
        break;
    case LOGIC_TOTAL_MISS:
        UpdateTotalMiss();
        break;
    case LOGIC_LEVEL_DONE:
        UpdateLevelDone();
        break;
    case LOGIC_POST_POST_SHOT:
        UpdatePostPostShot();
        break;
    case LOGIC_WAIT_INTERFACE:
        UpdateWaitInterface();
        break;
    case LOGIC_LEVEL_INTRO:
        UpdateInitLevel();
        break;
    case LOGIC_CHARACTER_DIALOG:
        UpdateCharacterDialog();
        break;
    case LOGIC_ZEN_SEARCH:
        UpdateZenShot();
        break;
    default: // idle, and a state a damaged record brought
        break;
    }
}

int32_t LogicMgr::GetGoalPegsLeft() const
{
    // For example, 3 orange and 10 other unhit pegs give 13 in clear mode and 3 otherwise.
    return int32_t(mGoalPegs.size() + (mClearMode ? mOtherPegs.size() : 0));
}

PhysObj* LogicMgr::GetRemainingGoalPeg() const
{
    // begin() is the earliest peg in PegOrder, that is, in construction order.
    if (!mGoalPegs.empty())
        return mGoalPegs.begin()->Get();
    if (!mOtherPegs.empty())
        return mOtherPegs.begin()->Get();
    return nullptr;
}

int32_t LogicMgr::GetRequiredStyleShots() const
{
    int32_t required = 0;
    for (int32_t count : mStyleShotsRequired)
        required += std::max(count, 0);
    return required;
}

int32_t LogicMgr::GetUniqueStyleShots() const
{
    // Counts the kinds scored at least once; for example, counts {0, 2, 1} give 2.
    return int32_t(std::count_if(mStyleShotCounts.begin(), mStyleShotCounts.end(), [](int32_t n) { return n > 0; }));
}

void LogicMgr::KillSlowMoSound()
{
    if (mSlowMoSound) {
        // Nulling the pointer after Release makes a repeated call do nothing.
        mSlowMoSound->Release();
        mSlowMoSound = nullptr;
    }
}

} // namespace Quib
