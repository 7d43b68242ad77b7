// The rules' part of the board's state record: every field of the rules,
// the lightning orb and both players, gated on the board record's version
// (the DataSync's), which the rules' record does not repeat. Each block has
// one function here; a block that grows gets a new gate constant.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// The first record version that holds each block or field.
constexpr int32_t kShotRandomsSince = 3;
constexpr int32_t kGunLockSince = 5;
constexpr int32_t kCharactersSince = 8;
constexpr int32_t kShotTextSince = 9;
// The old skill field exists in versions 9 through 12 only and is read and dropped.
constexpr int32_t kOldSkillFieldSince = 9;
constexpr int32_t kOldSkillFieldUntil = 12;
constexpr int32_t kSkillsSince = 10;
constexpr int32_t kPowerTimersSince = 11;
constexpr int32_t kPopsSince = 13;
// The old turn field exists up to version 13 and is read and dropped.
constexpr int32_t kOldTurnFieldUntil = 13;
constexpr int32_t kShotDelaySince = 17;
constexpr int32_t kTripleTickSince = 20;
constexpr int32_t kSlowMoAllowedSince = 20;
constexpr int32_t kCornerTextSince = 23;
constexpr int32_t kPegHitsSince = 30;
constexpr int32_t kOrangeHitsSince = 31;
constexpr int32_t kFurthestStageSince = 36;
constexpr int32_t kBitsCSince = 38;
constexpr int32_t kPrizesSince = 40;
constexpr int32_t kStatisticsSince = 42;
constexpr int32_t kPegsGoneSince = 43;
// Both came in version 46; older records read the second spin as -1 and derive the green hits from
// the bits.
constexpr int32_t kSecondSpinSince = 46;
constexpr int32_t kGreenHitsSince = 46;
constexpr int32_t kBitsDSince = 47;
constexpr int32_t kArmClickSince = 51;
constexpr int32_t kBucketStreakSince = 55;
constexpr int32_t kSpareAfterStreakSince = 56;
constexpr int32_t kLevelStartScoresSince = 59;
constexpr int32_t kStyleScoresSince = 60;
constexpr int32_t kLastStyleTickSince = 62;
constexpr int32_t kBitsESince = 64;
constexpr int32_t kDuelCatchesSince = 66;
constexpr int32_t kSuperShotSince = 67;
constexpr int32_t kFifteenPowersSince = 68;
constexpr int32_t kOldStyleRequirementsSince = 69;
constexpr int32_t kCountedStyleRequirementsSince = 71;
constexpr int32_t kStyleCountsSince = 78;
constexpr int32_t kGravitySince = 81;

// Versions 69 to 70 store this fixed number of requirements; the rest are zeroed on reading.
constexpr int32_t kOldStyleRequirements = 23;
// Before version 68, only this many charges per player are stored; the later ones are neither
// written nor read.
constexpr int32_t kOldPowerCount = 14;
constexpr int32_t kOldFurthestStage = 10;
// The last style shot tick that older records mean: far in the past.
constexpr int32_t kOldLastStyleTick = -1000;
// The highest multiplier of a peg's worth, the cleared level's.
constexpr int32_t kMaxScoreMult = 100;
// Far above any game's score, with room for a shot's points on top.
constexpr int32_t kMaxScore = kRecordCountLimit;
constexpr int32_t kMaxLevelCount = LogicMgr::kMaxLevelCount;

bool Has(const DataSync& sync, int32_t since)
{
    return sync.mVersion >= since;
}

// A sync either writes or reads; having a reader means reading.
bool Reading(const DataSync& sync)
{
    return sync.mReader != nullptr;
}

// A field older records lack: written and read when present, otherwise
// set to what older records mean.
template <class T>
void SyncLongSince(DataSync& sync, int32_t since, T& value, T older)
{
    // Writing an older version stores nothing for the field; reading one sets the older meaning.
    if (Has(sync, since))
        sync.SyncLong(value);
    else if (Reading(sync))
        value = older;
}

// As SyncLongSince, for a number the game counts on from: one outside
// low..high refuses the record.
void SyncRecordLongSince(DataSync& sync, int32_t since, int32_t& value, int32_t older, int32_t low, int32_t high)
{
    if (Has(sync, since))
        SyncRecordLong(sync, value, low, high);
    else if (Reading(sync))
        value = older;
}

// A count older records lack reads as 0 and must lie in 0..kRecordCountLimit.
void SyncCountSince(DataSync& sync, int32_t since, int32_t& value)
{
    SyncRecordLongSince(sync, since, value, 0, 0, kRecordCountLimit);
}

void SyncTickSince(DataSync& sync, int32_t since, int32_t& value, int32_t older)
{
    SyncRecordLongSince(sync, since, value, older, -kRecordCountLimit, kRecordCountLimit);
}

void SyncScore(DataSync& sync, int32_t& score)
{
    SyncRecordLong(sync, score, 0, kMaxScore);
}

// A field kept by older records only: read and forgotten.
void SkipLong(DataSync& sync)
{
    // Writing an older version stores 0 in the field's place.
    int32_t unused = 0;
    sync.SyncLong(unused);
}

void SyncState(DataSync& sync, LogicState& state)
{
    // Routed through an int so the range check covers LOGIC_IDLE..LOGIC_ZEN_SEARCH before the cast
    // back.
    int32_t value = state;
    SyncRecordLong(sync, value, LOGIC_IDLE, LOGIC_ZEN_SEARCH);
    state = LogicState(value);
}

void SyncFlagsAB(DataSync& sync, LogicMgr& logic)
{
    // Eight bits per group, each group closed by EndBit. Reader and writer must list the same
    // fields in the same order.
    sync.SyncBoolBit(logic.mHitGoalThisShot);
    sync.SyncBoolBit(logic.mFreeBallThisShot);
    sync.SyncBoolBit(logic.mHitPowerupThisShot);
    sync.SyncBoolBit(logic.mDuel);
    sync.SyncBoolBit(logic.mFireArmed);
    sync.SyncBoolBit(logic.mFever);
    sync.SyncBoolBit(logic.mIsComputer[0]);
    sync.SyncBoolBit(logic.mIsComputer[1]);
    sync.EndBit();

    // Holds a place in the group; the value read is dropped.
    bool reserved = false;
    sync.SyncBoolBit(reserved);
    sync.SyncBoolBit(logic.mKillBallOffered);
    sync.SyncBoolBit(logic.mClickedDuringShot);
    sync.SyncBoolBit(logic.mShotExtender);
    sync.SyncBoolBit(logic.mSlowMoAllowed);
    sync.SyncBoolBit(logic.mClearMode);
    sync.SyncBoolBit(logic.mShowFlipperTip);
    sync.SyncBoolBit(logic.mFlipperSpaceCleared);
    sync.EndBit();
}

// Bits C and the counts whose bits say they follow.
void SyncFlagsC(DataSync& sync, LogicMgr& logic)
{
    if (!Has(sync, kBitsCSince)) {
        if (Reading(sync))
            logic.mShownShotScore = logic.mScoreCountDelay = logic.mFeverStartTick = 0;
        return;
    }
    // When writing, the bits come from the values. When reading, they are replaced by the record's
    // bits and then decide whether each long follows.
    bool hasShownScore = logic.mShownShotScore > 0;
    bool hasCountDelay = logic.mScoreCountDelay > 0;
    bool hasFeverStart = logic.mFeverStartTick > 0;
    sync.SyncBoolBit(logic.mAllPegsCleared);
    sync.SyncBoolBit(hasShownScore);
    sync.SyncBoolBit(hasCountDelay);
    sync.SyncBoolBit(hasFeverStart);
    sync.SyncBoolBit(logic.mScoreFreeBallThisShot);
    sync.SyncBoolBit(logic.mCoinFlipThisShot);
    sync.SyncBoolBit(logic.mTripleScoreActive);
    sync.SyncBoolBit(logic.mMagicHatActive);
    sync.EndBit();
    // Only positive values are stored.
    struct Positive {
        bool mPresent;
        int32_t* mValue;
        int32_t mHigh;
    };
    // For example, a shown shot score of 0 writes a false bit and no long, and reading it back
    // sets 0. A present value must lie in 1..high.
    for (auto [present, value, high] : {Positive{hasShownScore, &logic.mShownShotScore, kMaxScore},
                                        Positive{hasCountDelay, &logic.mScoreCountDelay, LogicMgr::kMaxScoreCountDelay},
                                        Positive{hasFeverStart, &logic.mFeverStartTick, kMaxScore}}) {
        if (present)
            SyncRecordLong(sync, *value, 1, high);
        else if (Reading(sync))
            *value = 0;
    }
}

void SyncGravity(DataSync& sync)
{
    if (!Has(sync, kGravitySince))
        return;
    // Stored as a double; reading converts to float and checks it.
    double gravity = PhysObj::mGravity;
    sync.SyncDouble(gravity);
    if (!Reading(sync))
        return;
    const float stored = float(gravity);
    // A speed gained each tick; also false for a NaN.
    if (!(std::fabs(stored) <= kRecordCoordinateLimit))
        throw DataReaderException();
    // Set only after the check, so a refused record leaves the gravity set by LogicMgr::SyncState.
    PhysObj::mGravity = stored;
}

// Each peg hit adds its worth to the sum and the sum, and its worth times
// the pegs hit before it, to the shot's score.
void CheckShotScore(const LogicMgr& logic)
{
    // Multiplied in 64 bits so the product cannot overflow. For example, a sum of 1000 with 9 pegs
    // hit gives 10000, which must not exceed kMaxScore.
    if (int64_t(logic.mShotPegValueSum) * (int64_t(logic.mShotPegsHit) + 1) > kMaxScore)
        throw DataReaderException();
}

void SyncShot(DataSync& sync, LogicMgr& logic)
{
    SyncRecordCount(sync, logic.mGreenRespawnsLeft);
    SyncRecordFloat(sync, logic.mGunAngle);
    SyncScore(sync, logic.mShotScore);
    SyncScore(sync, logic.mShotPegValueSum);
    SyncRecordLong(sync, logic.mScoreMult, 0, kMaxScoreMult);
    sync.SyncLong(logic.mPegScoreTextId);
    // Both players' arrays are indexed by it, so a board whose reading
    // failed must not keep a damaged one either.
    int32_t player = logic.mCurPlayer;
    // Read into a local and checked before it is stored, so mCurPlayer never holds an out-of-range
    // index.
    sync.SyncLong(player);
    if (Reading(sync) && (player < 0 || player >= LogicMgr::NUM_PLAYERS))
        throw DataReaderException();
    logic.mCurPlayer = player;
    SyncRecordLong(sync, logic.mShotPegsHit, 0, kMaxLevelCount);
    // Run after both the sum and the pegs hit are read, since the check needs the two.
    if (Reading(sync))
        CheckShotScore(logic);
    if (!Has(sync, kOldTurnFieldUntil + 1))
        SkipLong(sync);
    // Records older than version 20 mean slow motion is allowed.
    if (!Has(sync, kSlowMoAllowedSince) && Reading(sync))
        logic.mSlowMoAllowed = true;
    SyncRecordLong(sync, logic.mNumGoalPegs, 0, kMaxLevelCount);
    SyncRecordCount(sync, logic.mFreeBallRadiusTarget);
    if (Has(sync, kShotRandomsSince)) {
        sync.SyncLong(logic.mShotRand1);
        sync.SyncLong(logic.mShotRand2);
        sync.SyncLong(logic.mHintTextId);
        SyncRecordCount(sync, logic.mShotTicks);
    }
    if (Has(sync, kGunLockSince))
        SyncRecordLong(sync, logic.mGunLoadLock, 0, LogicMgr::kGunLoadDone - 1);
    if (Has(sync, kCharactersSince)) {
        sync.SyncLong(logic.mCharacter[0]);
        sync.SyncLong(logic.mCharacter[1]);
    }
    if (Has(sync, kShotTextSince))
        sync.SyncLong(logic.mShotScoreTextId);
    if (Has(sync, kOldSkillFieldSince) && !Has(sync, kOldSkillFieldUntil + 1))
        SkipLong(sync);
    if (Has(sync, kSkillsSince)) {
        sync.SyncLong(logic.mAISkill[0]);
        sync.SyncLong(logic.mAISkill[1]);
    }
}

void SyncPowerTimers(DataSync& sync, LogicMgr& logic)
{
    if (Has(sync, kPowerTimersSince)) {
        SyncRecordTick(sync, logic.mComputerFlipperTick);
        SyncRecordTick(sync, logic.mComputerFlipperRelease);
        SyncRecordTick(sync, logic.mComputerClickTick);
        SyncRecordCount(sync, logic.mNudgeTicks);
        // -1 is the value DoSlotMachine treats as no booked spin.
        sync.SyncLong(logic.mSpinResult[0]);
        SyncLongSince(sync, kSecondSpinSince, logic.mSpinResult[1], -1);
    }
    SyncRecordLongSince(sync, kPopsSince, logic.mPendingPops, 0, 0, kMaxLevelCount);
    SyncRecordLongSince(sync, kPopsSince, logic.mPegsPopped, 0, 0, kMaxLevelCount);
    SyncCountSince(sync, kShotDelaySince, logic.mShotDelay);
    SyncTickSince(sync, kTripleTickSince, logic.mTripleScoreTick, 0);
    SyncTickSince(sync, kSuperShotSince, logic.mSuperShotTick, 0);
}

void SyncPegHit(DataSync& sync, LogicMgr::PegHitInfo& hit)
{
    SyncRecordTick(sync, hit.mTick);
    sync.SyncLong(hit.mPegType);
    SyncRecordCoordinate(sync, hit.mX);
    SyncRecordCoordinate(sync, hit.mY);
}

void SyncTextsAndHits(DataSync& sync, LogicMgr& logic)
{
    if (Has(sync, kCornerTextSince))
        sync.SyncString(logic.mCornerText);
    else if (Reading(sync))
        logic.mCornerText.clear();
    if (Has(sync, kPegHitsSince)) {
        sync.SyncLong(logic.mFreeBallTextId);
        SyncRecordCount(sync, logic.mFlipperBounceCount);
        DataSync_SyncSTLVectorImpl(sync, logic.mPegHits, SyncPegHit, DataSyncFunc_AllocStack<LogicMgr::PegHitInfo>(),
                                   true);
    } else if (Reading(sync)) {
        logic.mFreeBallTextId = 0;
        logic.mPegHits.clear();
    }
    // The orb's block sits between the peg hits and the orange hits, in the same place for reader
    // and writer.
    logic.mLightningOrb->SyncState(sync);
    SyncRecordLongSince(sync, kOrangeHitsSince, logic.mGoalPegsHitThisShot, 0, 0, kMaxLevelCount);
    SyncRecordLongSince(sync, kFurthestStageSince, logic.mMaxStage, kOldFurthestStage, 0, kMaxLevelCount);
}

// The game counts on from a game's statistics, one at a time.
void SyncGameStats(DataSync& sync, GameStats& stats)
{
    // Each field is checked after the whole block is read, and any count outside
    // 0..kRecordCountLimit refuses the record.
    stats.SyncState(sync);
    if (!Reading(sync))
        return;
    const auto counted = [](int32_t value) { return value >= 0 && value <= kRecordCountLimit; };
    const bool valid = counted(stats.mShots) && counted(stats.mBestShot) && counted(stats.mBestFever) &&
                       counted(stats.mBucketFreeBalls) && std::all_of(std::begin(stats.mScoreFreeBalls),
                                                                      std::end(stats.mScoreFreeBalls), counted) &&
                       std::all_of(std::begin(stats.mStyleShots), std::end(stats.mStyleShots), counted);
    if (!valid)
        throw DataReaderException();
}

void SyncPrizesAndStatistics(DataSync& sync, LogicMgr& logic)
{
    // The prizes are stored per player as bytes; older records mean none.
    for (int32_t p = 0; p < LogicMgr::NUM_PLAYERS; ++p) {
        if (Has(sync, kPrizesSince)) {
            sync.SyncByte(logic.mTripleScoreCharges[p]);
            sync.SyncByte(logic.mMagicHatCharges[p]);
        } else if (Reading(sync)) {
            logic.mTripleScoreCharges[p] = logic.mMagicHatCharges[p] = 0;
        }
    }
    if (Has(sync, kStatisticsSince)) {
        SyncRecordCount(sync, logic.mLevelAttempts);
        SyncGameStats(sync, logic.mGameStats[0]);
        // mDuel was already read with bits A, so reader and writer agree on whether the second
        // player's statistics follow.
        if (logic.mDuel)
            SyncGameStats(sync, logic.mGameStats[1]);
    }
    if (Has(sync, kPegsGoneSince))
        sync.SyncShort(logic.mPegsGone);
    else if (Reading(sync))
        logic.mPegsGone = 0;
    if (Has(sync, kGreenHitsSince))
        sync.SyncByte(logic.mPowerupPegsHitThisShot);
    else if (Reading(sync))
        logic.mPowerupPegsHitThisShot = logic.mHitPowerupThisShot ? 1 : 0;
}

// Bits D with the helper angle, the arm click and the fields up to the
// style shots.
void SyncFlagsD(DataSync& sync, LogicMgr& logic)
{
    if (Has(sync, kBitsDSince)) {
        bool hasHelperAngle = logic.mHelperAngle != 0;
        sync.SyncBoolBit(hasHelperAngle);
        sync.SyncBoolBit(logic.mFeverTrail);
        sync.SyncBoolBit(logic.mZenThisTurn);
        sync.SyncBoolBit(logic.mBallTouchedAny);
        sync.SyncBoolBit(logic.mFarFromClick);
        sync.SyncBoolBit(logic.mNeedDrawClick);
        sync.SyncBoolBit(logic.mEndRewardShown);
        sync.SyncBoolBit(logic.mFenzoDone);
        sync.EndBit();
        if (hasHelperAngle)
            SyncRecordFloat(sync, logic.mHelperAngle);
        else if (Reading(sync))
            logic.mHelperAngle = 0;
    } else if (Reading(sync)) {
        // Older records clear only these four; the rest of bits D keep their current values.
        logic.mFeverTrail = logic.mZenThisTurn = logic.mEndRewardShown = logic.mFenzoDone = false;
    }
    if (Has(sync, kArmClickSince)) {
        SyncRecordTick(sync, logic.mArmClickX);
        SyncRecordTick(sync, logic.mArmClickY);
    }
    if (Has(sync, kBucketStreakSince)) {
        // A spare long with no use: written as 0, and read and dropped.
        int32_t spare = 0;
        sync.SyncLong(spare);
    }
    // Negative while the streak is broken.
    SyncRecordLongSince(sync, kBucketStreakSince, logic.mBucketStreak, 0, -kMaxLevelCount, kMaxLevelCount);
    if (Has(sync, kSpareAfterStreakSince)) {
        int32_t spare = 0;
        sync.SyncLong(spare);
    }
    for (int32_t& score : logic.mLevelStartScore)
        SyncRecordLongSince(sync, kLevelStartScoresSince, score, 0, 0, kMaxScore);
    SyncLongSince(sync, kStyleScoresSince, logic.mStyleTextId, 0);
    SyncRecordLongSince(sync, kStyleScoresSince, logic.mShotStyleScore, 0, 0, kMaxScore);
    SyncTickSince(sync, kLastStyleTickSince, logic.mLastStyleShotTick, kOldLastStyleTick);
    // Older records leave these four flags as they stand.
    if (Has(sync, kBitsESince)) {
        sync.SyncBoolBit(logic.mGreenHitLevel);
        sync.SyncBoolBit(logic.mLongShotThisShot);
        sync.SyncBoolBit(logic.mSuperShot);
        sync.SyncBoolBit(logic.mUltraShot);
        sync.EndBit();
    }
    if (Has(sync, kDuelCatchesSince))
        SyncRecordLong(sync, logic.mDuelShotCount, 0, kMaxLevelCount);
    for (int32_t& charges : logic.mSuperShotCharges) {
        if (Has(sync, kSuperShotSince))
            sync.SyncByte(charges);
        else if (Reading(sync))
            charges = 0;
    }
}

// The requirements are indexed by style shot: a record's count beyond them
// is read and not kept, and a shorter list leaves the rest at 0.
void SyncStyleRequirements(DataSync& sync, LogicMgr& logic)
{
    int32_t* required = logic.mStyleShotsRequired;
    if (Has(sync, kCountedStyleRequirementsSince)) {
        // The writer stores NUM_STYLESHOTS. A reader accepts any nonnegative count: values past
        // NUM_STYLESHOTS are read and dropped, and a shorter count leaves the rest 0 from the
        // fill.
        int32_t count = NUM_STYLESHOTS;
        sync.SyncLong(count);
        if (count < 0)
            throw DataReaderException();
        if (Reading(sync))
            std::fill(required, required + NUM_STYLESHOTS, 0);
        for (int32_t i = 0; i < count; ++i) {
            int32_t value = i < NUM_STYLESHOTS ? required[i] : 0;
            SyncRecordCount(sync, value);
            if (i < NUM_STYLESHOTS)
                required[i] = value;
        }
    } else if (Has(sync, kOldStyleRequirementsSince)) {
        for (int32_t i = 0; i < kOldStyleRequirements; ++i)
            SyncRecordCount(sync, required[i]);
        if (Reading(sync))
            std::fill(required + kOldStyleRequirements, required + NUM_STYLESHOTS, 0);
    }
    if (!Has(sync, kStyleCountsSince))
        return;
    // The resize cuts a longer list or pads a shorter one with 0, so the counts can be indexed by
    // style shot.
    DataSync_SyncSTLVectorImpl(sync, logic.mStyleShotCounts, SyncRecordCount, DataSyncFunc_AllocStack<int32_t>(),
                               true);
    logic.mStyleShotCounts.resize(NUM_STYLESHOTS, 0);
    SyncScore(sync, logic.mStyleScoreTotal);
}

// A power indexes the charge table, so a record's power must be one.
void SyncPower(DataSync& sync, PowerupType& power)
{
    // Little-endian bytes, as every long: this host's own order.
    int32_t value = power;
    sync.SyncLong(value);
    // Checked before the cast, so an out-of-range long never becomes a PowerupType.
    if (Reading(sync) && (value < 0 || value >= POWERUP_COUNT))
        throw DataReaderException();
    power = PowerupType(value);
}

void SyncPlayer(DataSync& sync, LogicMgr& logic, int32_t p)
{
    SyncScore(sync, logic.mScore[p]);
    SyncRecordLong(sync, logic.mBallsLeft[p], 0, kMaxLevelCount);
    sync.SyncString(logic.mPlayerName[p]);
    SyncPower(sync, logic.mPowerup[p]);
    SyncPower(sync, logic.mPermanentPowerup[p]);
    // Older records hold kOldPowerCount charges; the later powers keep their charges when such a
    // record is read.
    const int32_t powers = Has(sync, kFifteenPowersSince) ? POWERUP_COUNT : kOldPowerCount;
    for (int32_t k = 0; k < powers; ++k)
        SyncRecordCount(sync, logic.mPowerupCharges[k][p]);
}

void SyncPegs(DataSync& sync, LogicMgr& logic)
{
    using Peg = SmartPtr<PhysObj>;
    DataSync_SyncSTLListImpl(sync, logic.mPegs, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<Peg>());
    DataSync_SyncSTLListImpl(sync, logic.mHitPegs, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<Peg>());
    DataSync_SyncSTLSetImpl(sync, logic.mGoalPegs, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<Peg>());
    DataSync_SyncSTLSetImpl(sync, logic.mOtherPegs, DataSyncFunc_SyncSmartPtr(), DataSyncFunc_AllocStack<Peg>());
}

} // namespace

// Reads or writes the blocks in one fixed order, which both directions share. Reading first resets
// the orb and gravity, so a record without a gravity block gets the default.
void LogicMgr::SyncState(DataSync& sync)
{
    if (Reading(sync)) {
        mLightningOrb->Reset();
        PhysObj::mGravity = PhysObj::mDefaultGravity;
    }
    // Qualified so that it names the namespace-level helper rather than this member.
    Quib::SyncState(sync, mState);
    // Counted up from 0 as each state begins; the rules wait for ticks ahead.
    SyncRecordCount(sync, mStateTick);
    SyncRecordLong(sync, mRemovePegDelay, 0, kMaxPopDelay);
    SyncFlagsAB(sync, *this);
    SyncFlagsC(sync, *this);
    SyncGravity(sync);
    SyncShot(sync, *this);
    SyncPowerTimers(sync, *this);
    SyncTextsAndHits(sync, *this);
    SyncPrizesAndStatistics(sync, *this);
    SyncFlagsD(sync, *this);
    SyncStyleRequirements(sync, *this);
    DataSync_SyncSmartPtr(sync, mScorePeg);
    for (int32_t p = 0; p < NUM_PLAYERS; ++p)
        SyncPlayer(sync, *this, p);
    SyncRecordCoordinate(sync, mLastPopX);
    SyncRecordCoordinate(sync, mLastPopY);
    SyncRecordCoordinate(sync, mBallTrackX);
    SyncRecordCoordinate(sync, mBallTrackY);
    SyncPegs(sync, *this);
    // In a replay, both spin results are read as -1, the value DoSlotMachine treats as no booked
    // spin.
    if (Reading(sync) && mReplaying)
        std::fill(std::begin(mSpinResult), std::end(mSpinResult), -1);
}

// True when the score peg (if any) and every entry of mPegs, mHitPegs, mGoalPegs and mOtherPegs is
// an object of the given list that has peg info. Empty collections and a null score peg pass.
bool LogicMgr::RefersOnlyToPegsOf(const std::list<SmartPtr<PhysObj>>& objects) const
{
    // Lookup only; never walked, so hashing by address is harmless.
    std::unordered_set<const PhysObj*> pegs;
    for (const SmartPtr<PhysObj>& obj : objects)
        if (obj && obj->mPegInfo)
            pegs.insert(obj.Get());
    const auto isPeg = [&pegs](const SmartPtr<PhysObj>& peg) { return pegs.count(peg.Get()) != 0; };
    return (!mScorePeg || isPeg(mScorePeg)) && std::all_of(mPegs.begin(), mPegs.end(), isPeg) &&
           std::all_of(mHitPegs.begin(), mHitPegs.end(), isPeg) &&
           std::all_of(mGoalPegs.begin(), mGoalPegs.end(), isPeg) &&
           std::all_of(mOtherPegs.begin(), mOtherPegs.end(), isPeg);
}

} // namespace Quib
