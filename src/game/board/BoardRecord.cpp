// The board's state record: the level, every object, the launcher, slow
// motion, the managers, zoom and the dialogs over the board, one routine for
// writing and reading. It is the saved game, and the sync point of a shot.
// The record's version is the DataSync's while it is read or written; the
// nested records gate their own fields on it. Each block has one function
// here; a block that grows gets a new gate constant.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/Buffer.h"
#include "core/Common.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LevelFile.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SlotMachineDialog.h"
#include "game/board/SyncPoint.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/Ball.h"
#include "game/playfield/CollisionMgr.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/RecordSync.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// The first record version that holds each block or field.
constexpr int32_t kLauncherSince = 4;
constexpr int32_t kTickCountSince = 5;
constexpr int32_t kLivesSince = 8;
constexpr int32_t kSlowMoRampSince = 14;
constexpr int32_t kSlowMoTargetSince = 18;
constexpr int32_t kGameModeSince = 19;
constexpr int32_t kHeaderSince = 21;
constexpr int32_t kEndLevelModeSince = 21;
constexpr int32_t kLevelHistorySince = 25;
constexpr int32_t kZoomSince = 45;
constexpr int32_t kDuelHeaderSince = 52;
constexpr int32_t kEndDialogShownSince = 53;
constexpr int32_t kLuckySpinSince = 61;

// The zoom's fade of the buttons counts up to this and back.
constexpr int32_t kMaxButtonFade = 20;

constexpr uint32_t kInitialSaveSize = 32;
// A saved game ends with the objects' shapes, their length (4 bytes, low
// first) and this tag; older saved games are the record alone.
constexpr uint8_t kShapesTag[] = {'B', 'W', 'S', 'H', 'A', 'P', 'E', 'S'};
constexpr size_t kShapesTrailer = 4 + sizeof(kShapesTag);
constexpr const char* kLevelFolder = "levels/";
constexpr const char* kLevelExtension = ".dat";

bool Has(const DataSync& sync, int32_t since)
{
    return sync.mVersion >= since;
}

bool Reading(const DataSync& sync)
{
    return sync.mReader != nullptr;
}

// The turn waits for the player's shot only with a ball in the launcher,
// and the rules' gun-load lock waits for the tube only while the tube loads
// (the lock of 1 is set as the load begins, and the tube ends both at once):
// either way the player could otherwise never shoot again.
void CheckLauncher(const Board& board)
{
    const LogicMgr& logic = *board.mLogicMgr;
    const bool waitsForShot = logic.mState == LOGIC_PRE_SHOT || logic.mState == LOGIC_ZEN_SEARCH;
    const bool lockedForNoLoad = logic.mGunLoadLock == 1 && board.mInterfaceMgr->mLoadGunTimer == 0;
    if ((waitsForShot && !board.mGun->mBall) || lockedForNoLoad)
        throw DataReaderException();
}

// The fields for readers that only describe the game; the board takes
// only the level's name from them.
void SyncHeader(DataSync& sync, Board& board)
{
    if (!Has(sync, kHeaderSince))
        return;
    LogicMgr& logic = *board.mLogicMgr;
    int32_t levelIndex = board.mLevelIndex;
    int32_t shots = logic.mGameStats[0].mShots;
    int32_t score = logic.mScore[0];
    int32_t ballsLeft = logic.mBallsLeft[0];
    int32_t challengeId = board.mTrophy ? board.mTrophy->mId : 0;
    std::string levelName = board.GetLevelName();
    for (int32_t* field : {&levelIndex, &shots, &score, &ballsLeft, &challengeId})
        sync.SyncLong(*field);
    sync.SyncString(levelName);
    if (Reading(sync)) {
        // The name becomes a path, and records come from other people too.
        if (!IsSafeLevelName(levelName))
            throw DataReaderException();
        board.mLevelPath = kLevelFolder + levelName + kLevelExtension;
    }

    if (!Has(sync, kDuelHeaderSince))
        return;
    bool duel = logic.mDuel;
    sync.SyncBoolBit(duel);
    sync.EndBit();
    if (!duel)
        return;
    int32_t secondScore = logic.mScore[1];
    std::string firstName = logic.mPlayerName[0];
    std::string secondName = logic.mPlayerName[1];
    sync.SyncLong(secondScore);
    sync.SyncString(firstName);
    sync.SyncString(secondName);
}

// Slow motion ends by its ramp, under way or after its delay, or on reaching
// a target of full speed; otherwise it holds at its target's rate or its
// own. Only the replay bar's holds, at the idle rate, while its button is
// down; it never reaches a record. Held any slower, the whole game would
// crawl (at the slowest a thousand times), and no tick would run the rules
// at all while a held tick stood without slow motion.
void CheckSlowMoEnds(const Board& board)
{
    if (!board.mSlowMo) {
        if (board.mSlowMoHoldTick)
            throw DataReaderException();
        return;
    }
    if (board.mSlowMoRamping || board.mSlowMoRampDelay > 0)
        return;
    const int32_t held = board.mSlowMoTarget != 0 ? board.mSlowMoTarget : board.mSlowMoRate;
    if (held < Board::kIdleSlowMoRate)
        throw DataReaderException();
}

// Each tick adds the rate to the accumulator and steps the rate towards its
// target: all of them stay within one tick at full speed.
void SyncSlowMo(DataSync& sync, Board& board)
{
    if (!Has(sync, kLauncherSince))
        return;
    sync.SyncBool(board.mSlowMo);
    SyncRecordLong(sync, board.mSlowMoAccum, 0, Board::kFullSpeedRate - 1);
    SyncRecordLong(sync, board.mSlowMoRate, 1, Board::kFullSpeedRate);
    if (Has(sync, kSlowMoRampSince)) {
        sync.SyncBool(board.mSlowMoHoldTick);
        sync.SyncBool(board.mSlowMoRamping);
        sync.EndBit();
        SyncRecordLong(sync, board.mSlowMoRampDelay, 0, Board::kMaxSlowMoRampDelay);
    } else if (Reading(sync)) {
        board.mSlowMoHoldTick = false;
        board.mSlowMoRamping = false;
        board.mSlowMoRampDelay = 0;
        board.mSlowMoAccum = 0;
        board.mSlowMoRate = Board::kIdleSlowMoRate;
    }
    if (Has(sync, kSlowMoTargetSince)) {
        SyncRecordLong(sync, board.mSlowMoTarget, 0, Board::kFullSpeedRate);
        // A step of 0 would never reach the target.
        SyncRecordLong(sync, board.mSlowMoStep, 1, Board::kFullSpeedRate);
    }
    if (Reading(sync))
        CheckSlowMoEnds(board);
}

void SyncManagers(DataSync& sync, Board& board)
{
    if (board.mCharacterMgr) {
        board.mCharacterMgr->SyncState(sync);
    } else {
        CharacterMgr standIn;
        standIn.SyncState(sync);
    }
    board.mEffectMgr->SyncState(sync);
    board.mFloatingTextMgr->SyncState(sync);
    board.mLogicMgr->SyncState(sync);
    board.mSoundMgr->SyncState(sync);
    board.mInterfaceMgr->SyncState(sync);
}

// Adding an object tells a ball to start from its centre; one read in
// flight goes on from the previous and drawn positions of its record
// instead, as it would have without the record.
void AddReadObject(Board& board, PhysObj* obj)
{
    auto* ball = dynamic_cast<Ball*>(obj);
    if (!ball) {
        board.AddObj(obj);
        return;
    }
    const float kept[] = {ball->mPrevX, ball->mPrevY, ball->mDrawX, ball->mDrawY};
    board.AddObj(ball);
    ball->mPrevX = kept[0];
    ball->mPrevY = kept[1];
    ball->mDrawX = kept[2];
    ball->mDrawY = kept[3];
}

// The objects read earlier take the place of the board's: every list and
// the collision manager are built again from them, in order.
void AdoptObjects(Board& board, Board::ObjectList& objects)
{
    if (!LevelFile::IsSoundList(objects) || !board.mLogicMgr->RefersOnlyToPegsOf(objects))
        throw DataReaderException();
    board.mCollisionMgr->Clear();
    board.mObjects.clear();
    board.mBalls.clear();
    for (const SmartPtr<PhysObj>& obj : objects)
        AddReadObject(board, obj.Get());
    if (board.mCharacterMgr)
        board.mCharacterMgr->Resync();
    if (board.mGun->mBouncyGuide) {
        // The path is drawn again from the board as read; whether the guide
        // missed the hole is the record's, from when the launcher last aimed
        // (objects have moved since).
        const bool missesHole = board.mGun->mGuideMissesHole;
        board.mGun->UpdateBouncyGuide();
        board.mGun->mGuideMissesHole = missesHole;
    }
    board.mZoom = 0;
    board.mButtonFade = 0;
    board.mZoomIn = false;
}

// The shapes of a sync point, for the objects read from its record, one by
// one in the record's order; a list that does not match is damaged data.
void ReadShapes(const std::vector<uint8_t>& shapes, Board::ObjectList& objects)
{
    DataSync sync;
    sync.StartReadMemory(shapes.data(), uint32_t(shapes.size()), false);
    uint32_t count = 0;
    sync.SyncLong(count);
    if (count != objects.size())
        throw DataReaderException();
    for (const SmartPtr<PhysObj>& obj : objects) {
        int32_t kind = 0;
        sync.SyncLong(kind);
        if (kind != obj->GetClass())
            throw DataReaderException();
        obj->SyncShape(sync);
    }
}

TrophyInfo* FindChallenge(Board& board, int32_t id)
{
    if (id == 0)
        return nullptr;
    TrophyMgr* challenges = board.mApp ? board.mApp->mTrophyMgr : nullptr;
    TrophyInfo* found = challenges ? challenges->GetTrophyInfoById(id) : nullptr;
    if (!found)
        throw DataReaderException(StrFormat("Trophy not found: %d", id));
    return found;
}

// A challenge's level index picks its level from the catalogue's list.
void CheckChallengeLevel(const Board& board)
{
    if (board.mGameMode == GAMEMODE_CHALLENGE && board.mTrophy &&
        size_t(board.mLevelIndex) >= board.mTrophy->mLevels.size())
        throw DataReaderException();
}

void SyncGameState(DataSync& sync, Board& board)
{
    if (Has(sync, kTickCountSince))
        SyncRecordCount(sync, board.mTickCount);
    if (Has(sync, kLivesSince)) {
        SyncRecordCount(sync, board.mLives);
        sync.SyncLong(board.mRecordSpare);
    }
    if (Has(sync, kGameModeSince)) {
        SyncRecordCount(sync, board.mLevelsPlayed);
        SyncRecordCount(sync, board.mLevelIndex);
        int32_t mode = board.mGameMode;
        SyncRecordLong(sync, mode, GAMEMODE_NONE, GAMEMODE_DEMO);
        board.mGameMode = GameMode(mode);
        int32_t challengeId = board.mTrophy ? board.mTrophy->mId : 0;
        sync.SyncLong(challengeId);
        if (Reading(sync)) {
            board.mTrophy = FindChallenge(board, challengeId);
            CheckChallengeLevel(board);
        }
    } else if (Reading(sync)) {
        board.mGameMode = GameMode(board.mApp ? board.mApp->mGameMode : GAMEMODE_NONE);
    }
    if (Has(sync, kLevelHistorySince)) {
        bool spare = false;
        sync.SyncBoolBit(spare);
        sync.SyncBoolBit(spare);
        sync.SyncBoolBit(board.mLevelClearedBefore);
        sync.SyncBoolBit(board.mLevelAcedBefore);
        sync.EndBit();
    }
}

void SyncZoom(DataSync& sync, Board& board)
{
    if (!Has(sync, kZoomSince))
        return;
    bool zoomed = board.mZoom != 0;
    sync.SyncBoolBit(board.mZoomIn);
    sync.SyncBoolBit(zoomed);
    sync.EndBit();
    if (!zoomed)
        return;
    SyncRecordCoordinate(sync, board.mZoom);
    SyncRecordCoordinate(sync, board.mZoomX);
    SyncRecordCoordinate(sync, board.mZoomY);
    SyncRecordLong(sync, board.mButtonFade, 0, kMaxButtonFade);
}

void SyncEndLevel(DataSync& sync, Board& board)
{
    if (!Has(sync, kEndLevelModeSince) || board.mLogicMgr->mState != LOGIC_LEVEL_DONE)
        return;
    EndLevelDialog& dialog = *board.mEndLevelDialog;
    int32_t mode = dialog.mMode;
    sync.SyncLong(mode);
    // The mode chooses the dialog's texts and buttons.
    if (Reading(sync) && (mode < ENDLEVEL_LEVEL_WON || mode > ENDLEVEL_CHALLENGE_BEATEN))
        throw DataReaderException();
    bool shown = dialog.mParent && dialog.mVisible;
    const bool demo = board.mGameMode == GAMEMODE_DEMO;
    if (Has(sync, kEndDialogShownSince) && !demo) {
        sync.SyncBoolBit(shown);
        sync.EndBit();
    } else {
        shown = true;
    }
    if (!Reading(sync))
        return;
    board.InitEndLevelDialog(EndLevelMode(mode), true);
    if (shown && !demo)
        board.ShowEndLevelDialog();
}

// The wheel's record follows while it is up. A reader shows or removes the
// wheel when the record differs from what stands.
void SyncLuckySpin(DataSync& sync, Board& board)
{
    if (!Has(sync, kLuckySpinSince))
        return;
    SlotMachineDialog& wheel = *board.mSlotMachineDialog;
    const bool present = wheel.mParent != nullptr;
    bool shown = present;
    sync.SyncBoolBit(shown);
    sync.EndBit();
    if (shown)
        wheel.SyncState(sync);
    if (!Reading(sync) || shown == present)
        return;
    if (shown) {
        board.ShowSlotMachineDialog();
        board.mSoundMgr->PauseMusic(true);
    } else {
        board.RemoveSlotMachineDialog();
    }
}

// The record's length within a saved game, and the shapes after it when the
// saved game has them.
uint32_t SplitSavedGame(const uint8_t* data, uint32_t length, std::vector<uint8_t>& shapes)
{
    if (length < kShapesTrailer ||
        !std::equal(std::begin(kShapesTag), std::end(kShapesTag), data + length - sizeof(kShapesTag)))
        return length;
    const uint8_t* size = data + length - kShapesTrailer;
    const uint32_t shapesLength =
        uint32_t(size[0]) | uint32_t(size[1]) << 8 | uint32_t(size[2]) << 16 | uint32_t(size[3]) << 24;
    if (shapesLength > length - kShapesTrailer)
        throw DataReaderException();
    const uint32_t recordLength = length - uint32_t(kShapesTrailer) - shapesLength;
    shapes.assign(data + recordLength, data + recordLength + shapesLength);
    return recordLength;
}

void FinishReading(Board& board)
{
    board.mShakeTicks = 0;
    board.RefreshEmitters();
    board.CheckForBackground();
    if (board.mReplayDialog->mParent && board.mReplayDialog->mVisible)
        board.PositionReplayDialog();
    if (board.mLogicMgr->mState != LOGIC_LEVEL_INTRO)
        board.FinishLevelTextAnim();
}

// A game saved between shots holds the pop-ups of the shot before it (its
// points on their way to the score window, the pegs' counts, powers won):
// their points are already in the score the window shows from the first
// frame, so they would only show the shot again. The rules' current tip
// belongs to the turn and stays.
void DropTextsOfTheShotBefore(Board& board)
{
    switch (board.mLogicMgr->mState) {
    case LOGIC_PRE_SHOT:
    case LOGIC_POST_POST_SHOT:
    case LOGIC_WAIT_INTERFACE:
        break;
    default:
        return;
    }
    const int32_t tip = board.mLogicMgr->mHintTextId;
    board.mFloatingTextMgr->mTexts.remove_if([tip](const FloatingText& text) { return tip == 0 || text.mId != tip; });
}

} // namespace

void Board::SyncState(DataSync& sync)
{
    SyncState(sync, nullptr);
}

void Board::SyncState(DataSync& sync, const std::vector<uint8_t>* shapes)
{
    const bool reading = Reading(sync);
    uint32_t version = kRecordVersion;
    sync.SyncLong(version);
    if (version > kRecordVersion)
        throw DataReaderException(LevelFile::kTooNewText);
    sync.mVersion = int32_t(version);
    bool valid = true;
    sync.SyncBool(valid);
    SyncHeader(sync, *this);

    const PhysObjSyncScope scope(0, PhysObj::mFastLoad);
    ObjectList read;
    SyncObjectList(sync, reading ? read : mObjects);
    if (Has(sync, kLauncherSince))
        mGun->SyncState(sync);
    SyncSlowMo(sync, *this);
    SyncManagers(sync, *this);
    if (reading && Has(sync, kLauncherSince))
        CheckLauncher(*this);
    if (reading && shapes)
        ReadShapes(*shapes, read);
    if (reading)
        AdoptObjects(*this, read);
    SyncGameState(sync, *this);
    SyncZoom(sync, *this);
    SyncEndLevel(sync, *this);
    SyncLuckySpin(sync, *this);
    if (reading)
        FinishReading(*this);
    if (mApp)
        mApp->ClearUpdateBacklog(false);
}

void Board::SaveGame()
{
    EndReplay();
    mTipPending = false;
    PlayerInfo* profile = GetPlayerInfo();
    if (!profile)
        return;
    const std::string path = profile->GetSavedGameName(mGameMode);
    if (path.empty())
        return;
    const std::vector<uint8_t> saved = GetSavedGame();
    if (!saved.empty())
        mApp->WriteBytesToFile(path, saved.data(), uint32_t(saved.size()));
}

std::vector<uint8_t> Board::GetSavedGame()
{
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(kInitialSaveSize);
    SyncState(sync);
    sync.SyncPointers();
    if (writer->Failed())
        return {};
    // The record rebuilds a moved polygon where it stands, a rounding apart
    // from the edges its steps left; the shapes put back the very ones.
    std::vector<uint8_t> saved(writer->mData, writer->mData + writer->mDataLen);
    const std::vector<uint8_t> shapes = WriteShapes(mObjects);
    saved.insert(saved.end(), shapes.begin(), shapes.end());
    for (int shift = 0; shift < 32; shift += 8)
        saved.push_back(uint8_t(shapes.size() >> shift));
    saved.insert(saved.end(), std::begin(kShapesTag), std::end(kShapesTag));
    return saved;
}

bool Board::LoadGame(Buffer& buffer)
{
    try {
        if (buffer.GetDataLen() > UINT32_MAX)
            throw DataReaderException();
        const uint8_t* data = buffer.GetDataPtr();
        std::vector<uint8_t> shapes;
        const uint32_t recordLength = SplitSavedGame(data, uint32_t(buffer.GetDataLen()), shapes);
        DataSync sync;
        sync.StartReadMemory(data, recordLength, false);
        SyncState(sync, recordLength < buffer.GetDataLen() ? &shapes : nullptr);
        sync.SyncPointers();
    } catch (const DataReaderException&) {
        // Half a game must not go on: the board is left empty.
        Clear(true);
        return false;
    }
    const bool characterDialog = mLogicMgr->mState == LOGIC_CHARACTER_DIALOG;
    if (mGameMode == GAMEMODE_ADVENTURE && !HasShot()) {
        mLevelStarts = 1;
        mGun->Clear();
        mEffectMgr->Clear();
        mFloatingTextMgr->Clear();
        mInterfaceMgr->Clear();
        mSoundMgr->Clear();
        mLogicMgr->ReInitLevel();
        ResetRandIntroText();
    } else if (characterDialog) {
        DoCharacterDialog(false);
    } else if (mLogicMgr->mState == LOGIC_IDLE) {
        // Between its shots only a replay rests idle, and a game is saved
        // with its replay ended: a record resting idle would wait for a turn
        // that never comes. It goes on as a replay's end does.
        mLogicMgr->BeginTurn(false);
    }
    mInterfaceMgr->UpdateHighScore(false);
    // A game saved while its score window still held the score back (a
    // shot's total on its way there when the menu was opened) shows the
    // score it goes on with from its first frame, not the figure it was
    // saved with.
    mInterfaceMgr->SettleDown();
    DropTextsOfTheShotBefore(*this);
    PlayMusic();
    return true;
}

bool Board::NeedSaveGame()
{
    EndReplay();
    // A board that shows replay files holds no game of the player's: the
    // mode it shows is the recorded game's, and saving would put the
    // replayed shot in place of the player's saved game.
    if (!mCanSave || mReplayViewer)
        return false;
    const LogicMgr& logic = *mLogicMgr;
    if (logic.mState == LOGIC_LEVEL_DONE) {
        // A challenge whose run goes on after this level.
        const EndLevelMode mode = mEndLevelDialog->mMode;
        return mGameMode == GAMEMODE_CHALLENGE && mTrophy &&
               (mode == ENDLEVEL_LEVEL_WON || mode == ENDLEVEL_CHALLENGE_RETRY || mode == ENDLEVEL_CHALLENGE_NEXT ||
                mode == ENDLEVEL_CHALLENGE_PASSED);
    }
    if (!GetPlayerInfo())
        return false;
    switch (mGameMode) {
    case GAMEMODE_ADVENTURE:
        return true;
    case GAMEMODE_QUICKPLAY:
        return logic.mScore[0] > 0;
    case GAMEMODE_DUEL:
        return logic.mScore[0] > 0 || logic.mScore[1] > 0;
    case GAMEMODE_CHALLENGE:
        return mLevelIndex > 0 || logic.mScore[0] > 0;
    default:
        return false;
    }
}

} // namespace Quib
