// Instant replay: the board's state before every shot (its sync points),
// replaying one of them while the live game waits aside, and the sync
// points of a replay file.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Buffer.h"
#include "framework/graphics/Image.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/EndLevelDialog.h"
#include "game/board/LogicMgr.h"
#include "game/board/ReplayDialog.h"
#include "game/board/SyncPoint.h"
#include "game/controls/BrambleButton.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"
#include "game/screens/ReplayFiles.h"
#include "orv/DataReader.h"
#include "orv/DataReaderException.h"
#include "orv/DataSync.h"
#include "orv/DataWriter.h"

namespace Quib {

namespace {

constexpr uint32_t kSyncPointCapacity = 32;
constexpr size_t kMaxSyncPoints = 49;
constexpr int32_t kReplayStartDelay = 50;
constexpr int32_t kFeverMusicId = 0;
constexpr int32_t kReplayBarSlideGap = 10;
// Shot records begin with this version; balls are numbered from the next.
constexpr int32_t kShotRecordsAfter = 5;
constexpr int32_t kUnnumberedBallsUntil = 28;
// Replay files: one bare sync point before this version, a score from the next.
constexpr uint32_t kShotListSince = 50;
constexpr uint32_t kScoreSince = 70;

void CopyInto(DataWriter& writer, const uint8_t* bytes, uint32_t length)
{
    writer.OpenMemory(std::max(length, kSyncPointCapacity));
    writer.WriteBytes(bytes, length);
}

DataWriter* CopyToWriter(const uint8_t* bytes, uint32_t length)
{
    auto* writer = new DataWriter();
    CopyInto(*writer, bytes, length);
    return writer;
}

} // namespace

std::vector<uint8_t> WriteShapes(const PhysObjList& objects)
{
    DataSync sync;
    DataWriter* writer = sync.StartWriteMemory(kSyncPointCapacity);
    auto count = uint32_t(objects.size());
    sync.SyncLong(count);
    for (const SmartPtr<PhysObj>& obj : objects) {
        int32_t kind = obj->GetClass();
        sync.SyncLong(kind);
        obj->SyncShape(sync);
    }
    return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
}

DataWriter* Board::GetSyncPoint()
{
    DataSync sync;
    sync.StartWriteMemory(kSyncPointCapacity);
    SyncState(sync);
    sync.SyncPointers();
    // The sync's own writer goes with it; the caller keeps a copy.
    auto* point = new SyncPoint();
    CopyInto(*point, sync.mWriter->mData, sync.mWriter->mDataLen);
    point->mShapes = WriteShapes(mObjects);
    return point;
}

void Board::GetReplayPoint()
{
    mSyncPoints.push_back(GetSyncPoint());
    while (mSyncPoints.size() > kMaxSyncPoints) {
        delete mSyncPoints.front();
        mSyncPoints.pop_front();
    }
}

bool Board::SetSyncPoint(DataWriter* point, bool withShot)
{
    if (!point)
        return false;
    if (mApp && mApp->mMusicInterface)
        mApp->mMusicInterface->StopMusic(kFeverMusicId);
    try {
        DataReader reader;
        reader.OpenMemory(point->mData, point->mDataLen, false);
        DataSync sync(reader);
        const auto* exact = dynamic_cast<const SyncPoint*>(point);
        SyncState(sync, exact ? &exact->mShapes : nullptr);
        if (withShot && sync.mVersion > kShotRecordsAfter && reader.CanReadBytes(1))
            mLogicMgr->SyncClickTimes(sync);
        sync.SyncPointers();
        if (sync.mVersion <= kUnnumberedBallsUntil && !mBalls.empty())
            static_cast<Ball*>(mBalls.front().Get())->mBallIndex = 0;
    } catch (const DataReaderException&) {
        return false;
    }
    MarkDirty();
    if (mApp)
        mApp->ClearUpdateBacklog(false);
    return true;
}

void Board::ShowReplay(int32_t index, bool)
{
    const int32_t count = int32_t(mSyncPoints.size());
    if (index == -1)
        index = count - 1;
    if (index < 0 || index >= count || !mSyncPoints[size_t(index)])
        return;
    if (!mLiveState) {
        if (mLogicMgr->mState == LOGIC_SHOT)
            mLogicMgr->WriteClickTimes();
        mLiveState = GetSyncPoint();
    }
    if (SetSyncPoint(mSyncPoints[size_t(index)], true)) {
        mReplayStartDelay = kReplayStartDelay;
        mEndLevelDialog->SetVisible(false);
        ShowReplayDialog();
        return;
    }
    // A half-read shot must not be played on: the live game comes back as
    // at the replay's end, on every board.
    DeleteReplays(true);
    Pause(true);
    if (mApp)
        mApp->DoDialog(BramblewickApp::DIALOG_REPLAY_MESSAGE, true, "Replay Load Error",
                       "There was an error loading the replay.", "Ok", BUTTON_MODE_FOOTER);
    if (EndReplay())
        return;
    // Nor did the live game read back (a board with no level, as a replay
    // file opened from the desktop gets, records no level name to read).
    // What the shot read before it failed (objects the board does not hold,
    // lists of pegs with entries missing, the recorded game's mode) must not
    // be played on: the board starts over empty, as a board with no level
    // does.
    Clear(true);
    mGameMode = GameMode(mApp ? mApp->mGameMode : GAMEMODE_NONE);
    SetupLevel();
}

void Board::ShowReplayDialog()
{
    mLogicMgr->mReplaying = true;
    mReplayDialog->StopBlinkingButtons();
    if (mReplayDialog->mParent)
        return;
    PositionReplayDialog();
    if (!mReplayViewer) {
        // The slide ends where the bar was just placed, its buttons in the
        // corner; it starts with only the bar's top over the board's edge.
        mReplayDialog->DoScroll(-1);
        const int32_t topHeight = IMAGE_DLG_REPLAYTOP ? IMAGE_DLG_REPLAYTOP->GetHeight() : 0;
        mReplayDialog->Move(mReplayDialog->mX, mHeight - topHeight + kReplayBarSlideGap);
        mReplayDialog->mRestingY = mReplayDialog->mY;
    }
    if (mManager)
        mManager->AddWidget(mReplayDialog);
}

bool Board::EndReplay()
{
    bool restored = true;
    if (mLiveState) {
        // The live game is read back as itself, not as a replayed shot,
        // which would lose its shot's lucky-spin prizes.
        if (!mReplayViewer)
            mLogicMgr->mReplaying = false;
        restored = SetSyncPoint(mLiveState, false);
        delete mLiveState;
        mLiveState = nullptr;
    } else if (mLogicMgr->mReplaying) {
        mLogicMgr->mReplaying = false;
        if (mLogicMgr->mState == LOGIC_IDLE)
            mLogicMgr->BeginTurn(false);
    }
    if (mReplayViewer)
        return restored;
    if (mReplayDialog->mParent) {
        mReplayDialog->DoScrollOff(false);
        mInterfaceMgr->mButtonCover = 0;
    }
    if (mEndLevelDialog->mParent)
        mEndLevelDialog->SetVisible(true);
    return restored;
}

bool Board::LoadReplayFile(const std::string& path)
{
    Buffer buffer;
    if (!mApp || !mApp->ReadBufferFromFile(path, &buffer))
        return false;
    return LoadReplayFileFromBuffer(buffer);
}

bool Board::LoadReplayFileFromBuffer(const Buffer& buffer)
{
    DeleteReplays(true);
    if (buffer.GetDataLen() > UINT32_MAX)
        return false;
    const uint8_t* data = buffer.GetDataPtr();
    const auto length = uint32_t(buffer.GetDataLen());
    try {
        DataReader reader;
        reader.OpenMemory(data, length, false);
        const uint32_t version = reader.ReadLong();
        // A newer build's replay is refused as its saved games are.
        if (version > ReplayFiles::kVersion)
            return false;
        const int32_t score = version < kScoreSince ? 0 : int32_t(reader.ReadLong());
        // Shots played back add to it.
        if (score < 0 || score > kRecordCountLimit)
            return false;
        mReplayScore = score;
        if (version < kShotListSince) {
            mSyncPoints.push_back(CopyToWriter(data, length));
            return true;
        }
        const uint16_t shots = reader.ReadShort();
        for (uint16_t shot = 0; shot < shots; ++shot) {
            const uint32_t shotLength = reader.ReadLong();
            if (!reader.CanReadBytes(shotLength))
                return false;
            mSyncPoints.push_back(CopyToWriter(reader.ReadBytesFromMem(shotLength), shotLength));
        }
    } catch (const DataReaderException&) {
        return false;
    }
    return true;
}

} // namespace Quib
