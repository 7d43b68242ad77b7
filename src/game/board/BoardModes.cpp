// What a game mode plays: the level file of each mode and the two players'
// characters, names, computer skills and powers.
#include <algorithm>

#include "core/Common.h"
#include "core/MTRand.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"

namespace Quib {

namespace {

constexpr const char* kLevelFolder = "levels/";
constexpr const char* kLevelExtension = ".dat";
constexpr const char* kDefaultSecondName = "Player2";
constexpr const char* kComputerName = "Computer";
// A random level is one not picked in the last ten picks.
constexpr int kMinLevelAge = 10;
// The last adventure stage whose own character plays it.
constexpr int32_t kLastStageWithOwnCharacter = 10;
// Characters the rules may keep from earlier in the game.
constexpr int32_t kLastKeptCharacter = 9;
// The stages whose characters a challenge can force on player 0.
constexpr int32_t kNumForcedStages = 12;
// Random characters are drawn from stages 0 through 10 at most.
constexpr int32_t kMaxRandomLimit = 11;
// This is the number of draws allowed to avoid repeating a slot's last character before a repeat
// is accepted.
constexpr int kRandomDraws = 50;
constexpr int32_t kDemoSkill = 10;

// The computer's skill for a difficulty of a challenge or a profile.
int32_t ComputerSkill(int32_t difficulty)
{
    // Difficulty -1 maps to -1, 1 to 1 and 2 to 10. Every other value, 0 included, gives 0.
    switch (difficulty) {
    case -1:
        return -1;
    case 1:
        return 1;
    case 2:
        return 10;
    default:
        return 0;
    }
}

std::string LevelPathOf(const std::string& name)
{
    // For example, the name "x" gives "levels/x.dat".
    return kLevelFolder + name + kLevelExtension;
}

} // namespace

void Board::SyncModeOptions()
{
    // Replay sets only its viewer flags. Demo, challenge and played modes choose the level path
    // and characters. Any other mode leaves both unchanged.
    switch (mGameMode) {
    case GAMEMODE_REPLAY:
        mReplayViewer = true;
        mLogicMgr->mReplaying = true;
        mReplayDialog->SetMode(true, false, true);
        break;
    case GAMEMODE_DEMO:
        SyncDemoOptions();
        break;
    case GAMEMODE_CHALLENGE:
        SyncChallengeOptions();
        break;
    case GAMEMODE_ADVENTURE:
    case GAMEMODE_QUICKPLAY:
    case GAMEMODE_DUEL:
        SyncPlayedLevelOptions();
        break;
    default:
        break;
    }
}

void Board::SyncPlayedLevelOptions()
{
    LevelInfo* level = mApp ? mApp->GetCurLevelInfo() : nullptr;
    // With no current level info, the path and players stay as they were.
    if (!level)
        return;
    mLevelPath = LevelPathOf(level->mFileName);
    // Computer flags are cleared and the duel follows the mode. Random characters are drawn afresh
    // except in adventure, which may keep the previous ones.
    std::fill(std::begin(mLogicMgr->mIsComputer), std::end(mLogicMgr->mIsComputer), false);
    mLogicMgr->mDuel = mGameMode == GAMEMODE_DUEL;
    SyncCharacterOptions(mGameMode != GAMEMODE_ADVENTURE);
}

// The computer plays random levels; the next one differs from the last.
void Board::SyncDemoOptions()
{
    if (!mApp)
        return;
    // The app's limits apply in screen-saver mode or with no profile; otherwise the profile's
    // limits apply.
    int maxStage = mApp->mMaxStage;
    int maxLevel = mApp->mMaxLevel;
    if (!mApp->IsScreenSaver() && mApp->mPlayerInfo) {
        maxStage = mApp->mPlayerInfo->mMaxStage;
        maxLevel = mApp->mPlayerInfo->mMaxLevel;
    }
    StageMgr* stages = mApp->mStageMgr;
    // The pick is written into the app's adventure stage and level, which GetCurLevelInfo reads
    // just below.
    stages->GetRandomLevel(maxStage, maxLevel, mApp->mAdventureStage, mApp->mAdventureLevel, false, kMinLevelAge,
                           true);
    LevelInfo* level = mApp->GetCurLevelInfo();
    if (!level)
        return;
    mLevelPath = LevelPathOf(level->mFileName);
    SyncCharacterOptions(true);
}

void Board::SyncChallengeOptions()
{
    mTrophy = mApp ? mApp->mTrophyMgr->GetTrophyInfoById(mApp->mTrophyId) : nullptr;
    // A missing trophy or an index out of range drops both the app and the board back to no mode.
    if (!mTrophy || mLevelIndex < 0 || size_t(mLevelIndex) >= mTrophy->mLevels.size()) {
        if (mApp)
            mApp->mGameMode = GAMEMODE_NONE;
        mGameMode = GAMEMODE_NONE;
        return;
    }
    mLogicMgr->mDuel = false;
    std::fill(std::begin(mLogicMgr->mIsComputer), std::end(mLogicMgr->mIsComputer), false);

    const std::string& entry = mTrophy->mLevels[size_t(mLevelIndex)];
    std::string name = entry;
    // An entry starting with "rand", in any case, picks a random level. Last-use ages are reset on
    // the first level of a run, and only an exact "rand2" honours exclusions. "pick" uses the
    // current level, and any other entry is itself the file name. If no level is found, the path
    // is left unchanged.
    if (StrPrefixNoCase(entry.c_str(), "rand")) {
        StageMgr* stages = mApp->mStageMgr;
        if (mLevelsPlayed == 1)
            stages->ResetLastUseTimes();
        const bool honourExclusions = Quib::strcasecmp(entry.c_str(), "rand2") == 0;
        int stage = -1;
        int levelIndex = -1;
        if (mApp->mPlayerInfo)
            stages->GetRandomLevel(mApp->mPlayerInfo, stage, levelIndex, honourExclusions, kMinLevelAge);
        else
            stages->GetRandomLevel(mApp->mMaxStage, mApp->mMaxLevel, stage, levelIndex, honourExclusions,
                                   kMinLevelAge, true);
        StageInfo* stageInfo = stages->GetStageInfo(stage);
        LevelInfo* level = stageInfo ? stageInfo->GetLevelInfo(levelIndex) : nullptr;
        if (!level)
            return;
        name = level->mFileName;
    } else if (Quib::strcasecmp(entry.c_str(), "pick") == 0) {
        LevelInfo* level = mApp->GetCurLevelInfo();
        if (!level)
            return;
        name = level->mFileName;
    }
    mLevelPath = LevelPathOf(name);
    SyncCharacterOptions(true);
}

void Board::SyncCharacterOptions(bool pickRandomAgain)
{
    PlayerInfo* profile = mApp ? mApp->mPlayerInfo : nullptr;
    if (!profile)
        return;
    std::string secondName = profile->mDuelName2.empty() ? kDefaultSecondName : profile->mDuelName2;
    int32_t characters[LogicMgr::NUM_PLAYERS] = {};
    bool firstDrawn = false;
    for (int32_t slot = 0; slot < LogicMgr::NUM_PLAYERS; ++slot) {
        // A chosen random character keeps the slot's previous one only when redraws are not wanted
        // and that one lies in 0 through 9. Otherwise a new one is drawn. firstDrawn records
        // whether slot 0 was drawn fresh.
        int32_t character = ChosenCharacter(slot, secondName);
        if (character == kRandomCharacter) {
            const int32_t kept = mLogicMgr->mCharacter[slot];
            if (!pickRandomAgain && kept >= 0 && kept <= kLastKeptCharacter) {
                character = kept;
            } else {
                character = DrawRandomCharacter(slot);
                firstDrawn = firstDrawn || slot == 0;
            }
        }
        gLastCharacter[slot] = character;
        characters[slot] = character;
    }

    const bool challenge = mGameMode == GAMEMODE_CHALLENGE && mTrophy;
    // Player 0's character is forced only when the trophy lists a character for this level and has
    // no opponent entry at that index.
    if (challenge && mLevelIndex >= 0 && size_t(mLevelIndex) < mTrophy->mCharacters.size() &&
        size_t(mLevelIndex) >= mTrophy->mOpponents.size()) {
        // The catalogue keeps a "None" entry as a stage outside the grid:
        // it forces nothing and the player chooses as usual.
        const int32_t forcedStage = mTrophy->mCharacters[size_t(mLevelIndex)];
        if (forcedStage >= 0 && forcedStage < kNumForcedStages) {
            mCharacterForced = true;
            characters[0] = GetCharacterForStage(forcedStage);
        }
    }
    // The last argument is false only when slot 0 was drawn fresh outside screen-saver mode.
    mLogicMgr->SetCharacters(characters[0], characters[1], !firstDrawn || mApp->IsScreenSaver());
    SetPlayerNames(secondName);
    for (int32_t slot = 0; slot < LogicMgr::NUM_PLAYERS; ++slot) {
        // Each player's power comes from their character's info when that info exists; otherwise
        // the earlier power stays.
        const CharacterInfo* info = mCharacterMgr ? mCharacterMgr->GetCharacterInfoSafe(characters[slot]) : nullptr;
        if (info)
            mLogicMgr->mPowerup[slot] = PowerupType(info->mPowerup);
    }
    mCharacterOptionsSet = true;
}

int32_t Board::ChosenCharacter(int32_t slot, std::string& secondName)
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    LogicMgr& logic = *mLogicMgr;
    int32_t character = slot == 0 ? profile->mSelCharacter : profile->mSelCharacter2;
    switch (mGameMode) {
    case GAMEMODE_ADVENTURE:
        // In adventure, the stage's own character plays while the profile's furthest stage is 10
        // or less.
        if (profile->mMaxStage <= kLastStageWithOwnCharacter)
            character = GetCharacterForStage(mApp->mAdventureStage);
        break;
    case GAMEMODE_CHALLENGE: {
        if (slot != 1 || !mTrophy)
            break;
        const OpponentInfo* opponent = mTrophy->GetOpponentInfo(mLevelIndex);
        // A level with no opponent, or one whose character stage is negative, turns the duel off.
        // Otherwise player 1 becomes the computer, and secondName is changed through the
        // reference.
        if (!opponent || opponent->mCharacterStage < 0) {
            logic.mDuel = false;
            break;
        }
        logic.mDuel = true;
        logic.mIsComputer[1] = true;
        secondName = kComputerName;
        character = GetCharacterForStage(opponent->mCharacterStage);
        logic.mAISkill[1] = ComputerSkill(opponent->mDifficulty);
        break;
    }
    case GAMEMODE_DEMO:
        character = mDemoCharacter;
        logic.mDuel = false;
        logic.mIsComputer[0] = true;
        logic.mAISkill[0] = kDemoSkill;
        break;
    default:
        break;
    }
    return character;
}

int32_t Board::DrawRandomCharacter(int32_t slot)
{
    // The range is the furthest stage, plus one with a profile, clamped to 1 through 11. For
    // example, a profile at stage 3 gives a limit of 4, so stages 0 to 3. A limit of 1 allows a
    // single draw. If all 50 draws match the last character, that repeat is kept.
    const int32_t furthest = mApp->IsScreenSaver() ? mApp->mMaxStage : mApp->mPlayerInfo->mMaxStage + 1;
    const int32_t limit = std::clamp(furthest, 1, kMaxRandomLimit);
    const int draws = limit == 1 ? 1 : kRandomDraws;
    int32_t character = 0;
    for (int draw = 0; draw < draws; ++draw) {
        character = GetCharacterForStage(int(Rand() % uint32_t(limit)));
        if (character != gLastCharacter[slot])
            break;
    }
    return character;
}

void Board::SetPlayerNames(const std::string& secondName)
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    LogicMgr& logic = *mLogicMgr;
    // Player 0 takes the profile's name, and player 1 takes the name passed in, which may already
    // be the computer's.
    logic.mPlayerName[0] = profile->mName;
    logic.mPlayerName[1] = secondName;
    // The duel mode's own settings; a challenge's opponent keeps its own.
    if (mGameMode != GAMEMODE_DUEL)
        return;
    if (!profile->mDuelName1.empty())
        logic.mPlayerName[0] = profile->mDuelName1;
    // The computer goes by its own name, as in a challenge; the friend's name
    // stays in the profile for the next game against a friend.
    if (profile->mComputerPlayer) {
        // The computer's skill comes from the profile's setting through the same mapping that
        // challenges use.
        logic.mIsComputer[1] = true;
        logic.mAISkill[1] = ComputerSkill(profile->mComputerSkill);
        logic.mPlayerName[1] = kComputerName;
    }
}

} // namespace Quib
