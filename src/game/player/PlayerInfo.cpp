/*
 * Holds one profile's progress, settings, trophies and records, and stores them in the profile's
 * own user file through DataSync. Setters and counters mark mDirty when something changes, and
 * SaveIfDirty writes only when the mark is set; SaveDetails clears the mark even when it declines
 * to write. Reading resets the profile first, so fields a file does not reach keep their defaults,
 * and a damaged file leaves the profile fully reset. The user file and the saved games are named
 * from mFileId, so the summary must be known before details are loaded, saved or deleted.
 */
#include "game/player/PlayerInfo.h"

#include <algorithm>

#include "core/Common.h"
#include "core/Saturate.h"
#include "game/player/UserDataFiles.h"
#include "game/res/Res.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// A profile whose max stage reaches this has every level unlocked. JustBeatAdventure also looks
// for mStage at this value.
constexpr int kNumAdventureStages = 12;
// The efficiency bonus is 10,000,000 less 200,000 per retry, never below 100,000. For example, 30
// retries give 4,000,000, and 50 or more give the floor.
constexpr int64_t kEfficiencyTop = 10000000;
constexpr int64_t kEfficiencyPerRetry = 200000;
constexpr int64_t kEfficiencyFloor = 100000;

// Counters read from a file may stand anywhere; counting must not overflow.
void Bump(int32_t& counter)
{
    // Widened to 64 bits first, so a counter at the int32 maximum stays there instead of wrapping.
    counter = SaturateToInt32(int64_t(counter) + 1);
}

template <class Value>
void SetAndMark(Value& member, Value value, bool& dirty)
{
    // Only a real change marks the profile for saving.
    if (member != value) {
        member = value;
        dirty = true;
    }
}

template <class Set>
void SyncLongSet(DataSync& sync, Set& set)
{
    DataSync_SyncSTLSetImpl(sync, set, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>());
}

template <class Container>
void SyncStringSet(DataSync& sync, Container& set)
{
    DataSync_SyncSTLSetImpl(sync, set, DataSyncFunc_SyncString(), DataSyncFunc_AllocStack<std::string>());
}

// Every trophy operation indexes the lists by ETrophy.
void SyncTrophyList(DataSync& sync, std::vector<int32_t>& list)
{
    DataSync_SyncSTLVectorImpl(sync, list, DataSyncFunc_SyncLong(), DataSyncFunc_AllocStack<int32_t>(), true);
    // A length other than NUM_TROPHIES aborts the read instead of leaving a list shorter than the
    // trophy code indexes.
    if (list.size() != NUM_TROPHIES)
        throw DataReaderException("trophy list of the wrong length");
}

const char* SavedGamePattern(GameMode mode)
{
    // Each pattern takes the file id. Modes not listed have no saved game.
    switch (mode) {
    case GAMEMODE_ADVENTURE:
        return "stage%u.sav";
    case GAMEMODE_QUICKPLAY:
        return "arcade%u.sav";
    case GAMEMODE_DUEL:
        return "duel%u.sav";
    case GAMEMODE_CHALLENGE:
        return "trophy%u.sav";
    default:
        return nullptr;
    }
}

} // namespace

PlayerInfo::PlayerInfo()
{
    // Starts from the full defaults, records included.
    Reset(false);
}

PlayerInfo::~PlayerInfo() = default;

void PlayerInfo::Reset(bool keepRecords)
{
    mStage = -1;
    mMaxStage = 0;
    mLevel = 0;
    mTrophyPage = 0;
    mLevelSelectStage = 0;
    mSelCharacter = 0;
    mSelCharacter2 = 1;
    mAdventureWins = 0;
    mComputerPlayer = true;
    mComputerSkill = -1;
    mFlipperClicks = 0;
    mLeaveGameCount = 0;
    mColorblind = false;
    mMaxLevel = 0;
    mShowStageIntro = true;
    mTipsShown = 0;
    mFaeriesCaptured = 0;
    mReservedB = false;
    mEndTipCount = 0;
    mGeneralTipCount = 0;
    std::fill(std::begin(mCharacterTipCounts), std::end(mCharacterTipCounts), 0);
    mDuelName1.clear();
    // A reset profile counts as changed, so the next SaveIfDirty writes it.
    mDirty = true;
    mReservedA = true;
    mDuelName2.clear();
    mShowDuelRules = true;
    mReplaySortByDate = false;
    mReplaySortByScore = false;
    mProgressStage = 0;
    // The trophy lists are sized to NUM_TROPHIES, the length SyncTrophyList requires when reading.
    mTrophyWins.assign(NUM_TROPHIES, 0);
    mTrophyShown.assign(NUM_TROPHIES, 0);
    mReservedCountA = 0;
    mReservedCountB = 0;
    mAdventureStats.Reset();
    mAdventureScore = 0;
    mLevelAttempts = 0;
    mAdventureRetries = 0;
    // With keepRecords, the lifetime records below survive: cleared and aced levels, trophies, top
    // scores, seen decals, adventure high scores and total stats.
    if (keepRecords)
        return;
    mTrophiesDone.clear();
    mSeenDecals.clear();
    mTrophyTopScores.clear();
    mLevelsCleared.clear();
    mLevelsAced.clear();
    mMainLevelsCleared.clear();
    mMainLevelsAced.clear();
    mMainTrophiesDone.clear();
    mAdventureHighScores.clear();
    mTotalStats.Reset();
}

void PlayerInfo::SyncSummary(DataSync& sync)
{
    // The summary is stored apart from the details. Its mFileId chooses the user file that holds
    // them.
    sync.SyncString(mName);
    sync.SyncLong(mLastUse);
    sync.SyncLong(mFileId);
}

void PlayerInfo::SyncDetails(DataSync& sync)
{
    // A full reset comes first, so anything the file leaves out, and everything after a version
    // mismatch, keeps its default.
    if (sync.mReader)
        Reset(false);
    int32_t version = gPlayerInfoVersion;
    sync.SyncLong(version);
    sync.mVersion = version;
    // A file of any other version stops here, leaving the profile reset.
    if (version != gPlayerInfoVersion)
        return;
    SyncDetailFields(sync);
    if (sync.mReader) {
        // After reading, every won trophy counts as already shown, so GetNextTrophyToDisplay
        // reports none from the file. mProgressStage also catches up with mMaxStage.
        mTrophyShown = mTrophyWins;
        mProgressStage = mMaxStage;
    }
}

void PlayerInfo::SyncDetailFields(DataSync& sync)
{
    // The order of these calls is the file layout. Any change alters the format that files of this
    // version hold.
    for (int32_t* value : {&mMaxStage, &mMaxLevel, &mLevelSelectStage, &mStage, &mLevel, &mSelCharacter,
             &mSelCharacter2})
        sync.SyncLong(*value);
    sync.SyncString(mDuelName2);
    sync.SyncLong(mTrophyPage);
    SyncLongSet(sync, mTrophiesDone);
    SyncLongSet(sync, mAdventureHighScores);
    DataSync_SyncSTLMapImplSimple(sync, mTrophyTopScores, DataSyncFunc_SyncLong(), DataSyncFunc_SyncLong());
    sync.SyncString(mLastReplayName);
    // Eight flags are packed as bits, and EndBit closes the group before the next whole value.
    for (bool* flag : {&mReservedA, &mComputerPlayer, &mShowDuelRules, &mColorblind, &mShowStageIntro,
             &mReplaySortByDate, &mReplaySortByScore, &mReservedB})
        sync.SyncBoolBit(*flag);
    sync.EndBit();
    sync.SyncLong(mComputerSkill);
    // These counts are stored as single bytes, and the tip counts below as shorts, narrower than
    // their int32 fields.
    sync.SyncByte(mFlipperClicks);
    sync.SyncByte(mReservedCountA);
    sync.SyncByte(mReservedCountB);
    SyncStringSet(sync, mLevelsCleared);
    sync.SyncLong(mAdventureWins);
    sync.SyncByte(mLeaveGameCount);
    sync.SyncLong(mTipsShown);
    for (int32_t* value : {&mFaeriesCaptured, &mAdventureScore, &mLevelAttempts, &mAdventureRetries})
        sync.SyncLong(*value);
    mAdventureStats.SyncState(sync);
    mTotalStats.SyncState(sync);
    sync.SyncShort(mEndTipCount);
    for (int32_t& count : mCharacterTipCounts)
        sync.SyncByte(count);
    sync.SyncShort(mGeneralTipCount);
    // A reserved short is kept in the layout; its value is discarded.
    int32_t reserved = 0;
    sync.SyncShort(reserved);
    SyncStringSet(sync, mLevelsAced);
    sync.SyncLong(mProgressStage);
    SyncTrophyList(sync, mTrophyWins);
    SyncTrophyList(sync, mTrophyShown);
    SyncStringSet(sync, mMainLevelsCleared);
    SyncStringSet(sync, mMainLevelsAced);
    SyncLongSet(sync, mMainTrophiesDone);
    SyncStringSet(sync, mSeenDecals);
}

std::string PlayerInfo::GetUserFileName() const
{
    return GetUserFileName(mFileId);
}

std::string PlayerInfo::GetUserFileName(uint32_t fileId)
{
    return GetUserDataPath(StrFormat("user%u.dat", unsigned(fileId)));
}

bool PlayerInfo::SaveDetails()
{
    // The mark is cleared before the check, so a profile that may not write stops asking to be
    // saved.
    mDirty = false;
    // A file that could not be read in this run is not written over.
    if (mKeepUnreadFile)
        return false;
    return WritePlayerFile(GetUserFileName(), [this](DataSync& sync) { SyncDetails(sync); });
}

void PlayerInfo::LoadDetails()
{
    const PlayerFileRead read = ReadPlayerFile(GetUserFileName(), gPlayerInfoVersion, gPlayerInfoVersion,
                                               [this](DataSync& sync) { SyncDetails(sync); }, mKeepUnreadFile);
    // Damage leaves the profile fully reset, not holding what was read before the damage.
    if (read == PlayerFileRead::Damaged)
        Reset(false);
}

bool PlayerInfo::SaveIfDirty()
{
    // Nothing to write counts as success.
    return !mDirty || SaveDetails();
}

bool PlayerInfo::IsLevelUnlocked(int stage, int level) const
{
    // Past the last stage every level is open. Otherwise a level is open when its stage is behind
    // mMaxStage, or on that stage and before mMaxLevel. For example, with max stage 3 and max
    // level 2, levels 0 and 1 of stage 3 are open but level 2 is not.
    if (mMaxStage >= kNumAdventureStages)
        return true;
    return stage < mMaxStage || (stage == mMaxStage && level < mMaxLevel);
}

int PlayerInfo::GetMaxLevel() const
{
    // Counts five levels per stage: stage 3, level 2 gives 17.
    return SaturateToInt32(int64_t(mMaxStage) * 5 + mMaxLevel);
}

void PlayerInfo::SetColorblind(bool on) { SetAndMark(mColorblind, on, mDirty); }
void PlayerInfo::SetComputerPlayer(bool on) { SetAndMark(mComputerPlayer, on, mDirty); }
void PlayerInfo::SetComputerSkill(int skill) { SetAndMark(mComputerSkill, int32_t(skill), mDirty); }
void PlayerInfo::SetLevelSelectStage(int stage) { SetAndMark(mLevelSelectStage, int32_t(stage), mDirty); }

void PlayerInfo::SetSelCharacter(int character)
{
    // Choosing the random character always marks the profile, even when it was already selected.
    if (character == kRandomCharacter)
        mDirty = true;
    SetAndMark(mSelCharacter, int32_t(character), mDirty);
}

void PlayerInfo::SetSelCharacters(int first, int second)
{
    SetAndMark(mSelCharacter, int32_t(first), mDirty);
    SetAndMark(mSelCharacter2, int32_t(second), mDirty);
}

void PlayerInfo::IncTip(int index)
{
    Bump(mEndTipCount);
    // The unsigned compare sends negative indexes, and those past the character tips, to the
    // general count. The end-tip count rises in every case.
    if (unsigned(index) < unsigned(kNumCharacterTips))
        Bump(mCharacterTipCounts[index]);
    else
        Bump(mGeneralTipCount);
    mDirty = true;
}

bool PlayerInfo::SetTip(int n)
{
    if (IsTipSet(n))
        return false;
    // Uses bit n modulo 32, so tip 33 shares bit 1 with tip 1.
    mTipsShown |= 1u << (unsigned(n) % 32);
    mDirty = true;
    return true;
}

bool PlayerInfo::IsTipSet(int n) const
{
    return (mTipsShown >> (unsigned(n) % 32)) & 1;
}

void PlayerInfo::IncAdvAttempts()
{
    Bump(mLevelAttempts);
    if (mLevelAttempts > 0)
        Bump(mAdventureRetries);
    mDirty = true;
}

int PlayerInfo::GetAdventureEfficiencyBonus() const
{
    // The product is worked in 64 bits, so even the largest retry count only brings the bonus down
    // to the floor.
    return SaturateToInt32(std::max(kEfficiencyTop - kEfficiencyPerRetry * mAdventureRetries, kEfficiencyFloor));
}

void PlayerInfo::AddTotalStats(const GameStats& stats, GameMode mode)
{
    // Adventure games count in both the adventure and the all-games totals; other modes count only
    // in the latter.
    if (mode == GAMEMODE_ADVENTURE)
        mAdventureStats.Add(stats);
    mTotalStats.Add(stats);
    mDirty = true;
}

bool PlayerInfo::JustBeatAdventure() const
{
    // True after at least one win, with the stage at 12 (one past the last), level 0 and no
    // attempt made since.
    return mAdventureWins > 0 && mStage == kNumAdventureStages && mLevel == 0 && mLevelAttempts == 0;
}

Image* PlayerInfo::TrophyToImage(ETrophy trophy, bool progressScreen)
{
    // The progress screen and the main menu use different art. Every other trophy shows the
    // adventure image.
    switch (trophy) {
    case TROPHY_ALLCLEAR:
        return progressScreen ? IMAGE_TROPHY_MASTER3 : IMAGE_MM_TROPHY_CROWN;
    case TROPHY_CHALLENGE:
        return progressScreen ? IMAGE_TROPHY_MASTER2 : IMAGE_MM_TROPHY_ZEN;
    case TROPHY_ACE:
        return progressScreen ? IMAGE_TROPHY_MASTER1 : IMAGE_MM_TROPHY_TORCH;
    default:
        return progressScreen ? IMAGE_TROPHY_ADV : IMAGE_MM_TROPHY_CUP;
    }
}

int PlayerInfo::GetTrophyWinCount() const
{
    return int(std::count_if(mTrophyWins.begin(), mTrophyWins.end(), [](int32_t won) { return won != 0; }));
}

int PlayerInfo::GetNextTrophyToDisplay() const
{
    // The loop is bounded by both lists. It returns -1 when every won trophy has been shown.
    for (size_t i = 0; i < mTrophyWins.size() && i < mTrophyShown.size(); ++i) {
        if (mTrophyWins[i] != 0 && mTrophyShown[i] == 0)
            return int(i);
    }
    return -1;
}

int PlayerInfo::GetTrophyTopScore(int id) const
{
    const auto found = mTrophyTopScores.find(id);
    return found == mTrophyTopScores.end() ? 0 : found->second;
}

void PlayerInfo::CheckTrophyTopScore(int id, int score, bool lowerIsBetter)
{
    // Scores of 0 or less never enter, whichever direction counts as better.
    if (score <= 0)
        return;
    // A first score for the id is stored as given. Later scores replace it only when strictly
    // better in the chosen direction.
    const auto [entry, added] = mTrophyTopScores.emplace(id, score);
    if (!added) {
        const bool better = lowerIsBetter ? score < entry->second : score > entry->second;
        if (!better)
            return;
        entry->second = score;
    }
    mDirty = true;
}

void PlayerInfo::AwardTrophy(int id, bool fromLevelPack)
{
    bool added = mTrophiesDone.insert(id).second;
    // The insert stands before ||, so it runs even when added is already true. The main set, which
    // RefreshTrophyWins compares with the catalogue's challenge count, takes only trophies not
    // from a level pack.
    if (!fromLevelPack)
        added = mMainTrophiesDone.insert(id).second || added;
    if (added)
        mDirty = true;
}

void PlayerInfo::SubmitAdventureHighScore(int score)
{
    // The set keeps distinct scores, lowest first. Past kNumAdventureHighScores the lowest is
    // dropped; if that is the score just offered, nothing changed and the profile stays unmarked.
    mAdventureHighScores.insert(score);
    if (mAdventureHighScores.size() > kNumAdventureHighScores) {
        const int32_t dropped = *mAdventureHighScores.begin();
        mAdventureHighScores.erase(mAdventureHighScores.begin());
        if (dropped == score)
            return;
    }
    mDirty = true;
}

std::string PlayerInfo::GetSavedGameName(GameMode mode) const
{
    // Modes without a pattern give an empty name, which DeleteSavedGame skips.
    const char* pattern = SavedGamePattern(mode);
    if (!pattern)
        return std::string();
    return GetUserDataPath(StrFormat(pattern, unsigned(mFileId)));
}

void PlayerInfo::DeleteSavedGame(GameMode mode)
{
    const std::string name = GetSavedGameName(mode);
    if (!name.empty())
        DeleteFile(name);
}

void PlayerInfo::DeleteSavedGames()
{
    for (GameMode mode : {GAMEMODE_ADVENTURE, GAMEMODE_QUICKPLAY, GAMEMODE_CHALLENGE, GAMEMODE_DUEL})
        DeleteSavedGame(mode);
}

void PlayerInfo::RestartAdventure()
{
    // Only the run in progress and its saved game are cleared; wins, high scores and all-games
    // totals stay.
    mAdventureScore = 0;
    mLevelAttempts = 0;
    mAdventureRetries = 0;
    mStage = 0;
    mLevel = 0;
    mShowStageIntro = true;
    DeleteSavedGame(GAMEMODE_ADVENTURE);
    mAdventureStats.Reset();
    mDirty = true;
}

void PlayerInfo::DeleteUserFiles()
{
    // Removes the user file and every saved game named from this profile's file id.
    DeleteFile(GetUserFileName());
    DeleteSavedGames();
}

int PlayerInfo::RefreshTrophyWins(const CatalogueCounts& counts)
{
    // The initialiser must follow ETrophy's numbering, since the loop below indexes earned by
    // trophy. A negative catalogue count is taken as 0, which any set meets.
    const bool earned[NUM_TROPHIES] = {
        mAdventureWins > 0,
        mMainLevelsCleared.size() >= size_t(std::max(counts.mLevels, 0)),
        mMainTrophiesDone.size() >= size_t(std::max(counts.mChallenges, 0)),
        mMainLevelsAced.size() >= size_t(std::max(counts.mLevels, 0)),
    };
    int awarded = 0;
    for (ETrophy trophy : {TROPHY_ADVENTURE, TROPHY_CHALLENGE, TROPHY_ALLCLEAR, TROPHY_ACE}) {
        // A trophy already won is never taken back, and only newly won ones are counted.
        if (mTrophyWins[trophy] == 0 && earned[trophy]) {
            mTrophyWins[trophy] = 1;
            ++awarded;
        }
    }
    // Saved at once when anything was awarded; mDirty is not used for this.
    if (awarded > 0)
        SaveDetails();
    return awarded;
}

} // namespace Quib
