/*
 * Implements the replay file operations: case-insensitive paths in the replay folder, the
 * container writer, the folder listing with each file's header score, the proposed name, renaming,
 * deleting, and opening the folder on a background thread. The folder opener keeps its state in
 * file-level variables: the main thread joins the previous thread, records the path and sets the
 * failure flag, and starts a thread that owns a heap copy of the path. Later the main thread polls
 * TakeOpenFolderFailure, which reports only after the thread has set gOpenFolderThread back to
 * null.
 */
#include "game/screens/ReplayFiles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/Common.h"
#include "core/FileNameNoCase.h"
#include "core/Thread.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/controls/EditDialog.h"
#include "game/player/UserDataFiles.h"
#include "orv/DataWriter.h"
#include "platform/Desktop.h"

namespace Quib {

std::atomic<Thread*> gOpenFolderThread{nullptr};

// Both flags off means name order.
bool ReplayFiles::FileInfo::mSortByTime = false;
bool ReplayFiles::FileInfo::mSortByScore = false;

namespace {

constexpr const char* kReplayFolder = kReplayDataFolder;
constexpr const char* kNumberedPrefix = "replay";
constexpr const char* kProposedPrefix = "Replay";
// The header is two u32 fields, the version and then the score.
constexpr size_t kHeaderSize = 8;

// Owned by the main thread: the last folder-opening thread, joined before
// the next starts.
std::unique_ptr<Thread> sOpenFolderThread;
// The last folder asked for (main thread only), and whether the desktop
// could not show it (set by the folder-opening thread before it ends).
std::string sOpenFolderPath;
std::atomic<bool> sOpenFolderFailed{false};

// A null sync point is written as length 0 with no bytes.
void WriteSyncPoint(DataWriter& writer, const DataWriter* point)
{
    const uint32_t length = point ? point->mDataLen : 0;
    writer.WriteLong(length);
    if (length > 0)
        writer.WriteBytes(point->mData, length);
}

// The first byte is the lowest: bytes 0x46 0 0 0 read as 70.
uint32_t LittleEndianLong(const std::array<uint8_t, kHeaderSize>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// The score in a replay file's header; the bytes a short file lacks read as 0.
int32_t ReadScore(const std::string& path)
{
    // Zero-filled, so an unopenable or short file reads as version 0 and scores 0.
    std::array<uint8_t, kHeaderSize> header{};
    std::ifstream file(ConvertDOSToMacPath(path), std::ios::binary);
    file.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    if (LittleEndianLong(header, 0) < ReplayFiles::kScoreSince)
        return 0;
    // The stored bits are read back as a signed score.
    return int32_t(LittleEndianLong(header, 4));
}

// The number after "replay" read as atoi reads it, held within 32 bits.
int32_t ReplayNumber(const std::string& name)
{
    // Parsing starts just past the prefix, and strtol stops at the first non-digit: "Replay12b"
    // gives 12 and "Replays" gives 0. A long may be wider than 32 bits, hence the clamping.
    const long number = std::strtol(name.c_str() + std::char_traits<char>::length(kNumberedPrefix), nullptr, 10);
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return int32_t(number);
}

// Upper-cases only an ASCII lowercase first letter.
std::string UpperFirst(std::string name)
{
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = char(name[0] - 'a' + 'A');
    return name;
}

// The thread owns the path copy and frees it on return; the failure flag is stored before the
// pointer is cleared, so a poller that sees null also sees the flag.
void OpenFolderThreadProc(void* arg)
{
    const std::unique_ptr<std::string> folder(static_cast<std::string*>(arg));
    if (!Platform::GetDesktop().OpenFolder(*folder))
        sOpenFolderFailed.store(true);
    gOpenFolderThread.store(nullptr);
}

} // namespace

bool ReplayFiles::FileInfo::operator<(const FileInfo& other) const
{
    if (mSortByTime)
        return Win32Emulation::CompareFileTime(&other.mFileTime, &mFileTime) < 0;
    if (mSortByScore)
        return other.mScore < mScore;
    return Quib::strcasecmp(mFileName.c_str(), other.mFileName.c_str()) < 0;
}

std::string ReplayFiles::GetFolder()
{
    return GetAppDataFolder() + kReplayFolder;
}

std::string ReplayFiles::GetSearchPattern()
{
    return GetFolder() + PatternNoCase(std::string("*") + kExtension);
}

std::string ReplayFiles::GetReplayFilePath(const std::string& name)
{
    // An empty name gives "", which callers treat as no file.
    if (name.empty())
        return "";
    return GetPathNoCase(GetFolder(), name + kExtension);
}

bool ReplayFiles::SaveFile(const std::string& path, Board& board, int32_t shotIndex)
{
    // The folder is made before writing; with no sync points nothing is opened and the result is
    // false.
    MkDir(RemoveTrailingSlash(GetFolder()));
    const size_t count = board.mSyncPoints.size();
    if (count == 0)
        return false;
    DataWriter writer;
    if (!writer.OpenFile(path))
        return false;
    writer.WriteLong(kVersion);
    writer.WriteLong(uint32_t(board.mReplayScore));
    // All shots are written only when there are at least two; a single sync point falls through to
    // the one-shot form with count 1.
    if (shotIndex == kAllShots && count > 1) {
        writer.WriteShort(uint16_t(count));
        for (const DataWriter* point : board.mSyncPoints)
            WriteSyncPoint(writer, point);
        return writer.Close();
    }
    writer.WriteShort(1);
    // With 3 sync points, index 1 picks 1, while index 5, kLastShot and kAllShots all pick 2.
    const size_t chosen = shotIndex >= 0 && size_t(shotIndex) < count ? size_t(shotIndex) : count - 1;
    LogicMgr& logic = *board.mLogicMgr;
    if (logic.mState == LOGIC_SHOT && !logic.mReplaying)
        logic.WriteClickTimes();
    WriteSyncPoint(writer, board.mSyncPoints[chosen]);
    return writer.Close();
}

void ReplayFiles::GetFileInfo(std::vector<FileInfo>* list, int32_t* maxReplayNum, bool scoresShown)
{
    // *maxReplayNum is only raised, never reset, so the caller's starting value is the floor.
    list->clear();
    WIN32_FIND_DATA found{};
    HANDLE search = Win32Emulation::FindFirstFile(GetSearchPattern().c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        FileInfo info;
        info.mRealName = found.cFileName;
        info.mFileName = UpperFirst(GetFileName(info.mRealName, true));
        if (StrPrefixNoCase(info.mFileName.c_str(), kNumberedPrefix))
            *maxReplayNum = std::max(*maxReplayNum, ReplayNumber(info.mFileName));
        info.mFileTime = found.ftLastWriteTime;
        info.mIsDir = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The header is read for every entry, directories included; anything unreadable scores 0.
        info.mScore = ReadScore(GetFolder() + info.mRealName);
        // A score of 1200 on "Replay3" with scores shown gives "1200 -- Replay3"; unscored entries
        // show just the name.
        info.mDisplayText = scoresShown && info.mScore > 0 ? StrFormat("%d -- %s", info.mScore, info.mFileName.c_str())
                                                           : info.mFileName;
        list->push_back(std::move(info));
    } while (Win32Emulation::FindNextFile(search, &found));
    Win32Emulation::FindClose(search);
}

std::string ReplayFiles::GetProposedName(int32_t maxReplayNum)
{
    // Widened to 64 bits so that INT32_MAX + 1 does not overflow.
    return kProposedPrefix + std::to_string(int64_t(maxReplayNum) + 1);
}

bool ReplayFiles::AllowChar(const EditWidget& field, char c)
{
    return EditDialog::IsPlainNameChar(field, c);
}

ReplayFiles::RenameResult ReplayFiles::RenameFile(const std::string& oldName, const std::string& newName,
                                                  std::string* renamedTo)
{
    // A change of case only counts as unchanged and touches nothing.
    if (oldName.empty() || newName.empty() || Quib::strcasecmp(oldName.c_str(), newName.c_str()) == 0)
        return RENAME_UNCHANGED;
    const std::string name = UpperFirst(newName);
    const std::string newPath = GetReplayFilePath(name);
    // An existing target is reported before any move is tried.
    if (Quib::FileExists(newPath))
        return RENAME_TAKEN;
    if (!Win32Emulation::MoveFile(GetReplayFilePath(oldName).c_str(), newPath.c_str()))
        return RENAME_FAILED;
    *renamedTo = name;
    return RENAME_DONE;
}

void ReplayFiles::EraseFile(const std::string& path)
{
    if (!path.empty() && Quib::FileExists(path))
        Quib::DeleteFile(path);
}

std::string ReplayFiles::GetOpenFolderPath()
{
    // Without an app data folder, the folder under the current directory is used, without its
    // trailing slash.
    if (GetAppDataFolder().empty())
        return RemoveTrailingSlash(GetCurDir() + "/" + kReplayFolder);
    return GetFolder();
}

int ReplayFiles::OpenFolder(BramblewickApp* app)
{
    const std::string folder = GetOpenFolderPath();
    MkDir(folder);
    if (app)
        app->SwitchScreenMode(true);
    return MyOpenPath(folder);
}

int MyOpenPath(const std::string& path)
{
    // The previous thread is joined before its shared state is reused.
    JoinOpenFolderThread();
    sOpenFolderPath = path;
    // A missing folder fails at once, with no thread.
    sOpenFolderFailed.store(!DirExists(path));
    if (sOpenFolderFailed.load())
        return -1;
    sOpenFolderThread = std::make_unique<Thread>(OpenFolderThreadProc);
    Thread* thread = sOpenFolderThread.get();
    // A heap copy for the thread to own and free.
    auto* folder = new std::string(path);
    gOpenFolderThread.store(thread);
    thread->Run(folder);
    // A thread that never started has not cleared the pointer nor taken the path.
    Thread* expected = thread;
    // If the thread never ran, the pointer is still ours to clear, and the path copy is freed
    // here; a thread that already ran and ended has cleared it, so the exchange fails and its own
    // result stands.
    if (!thread->IsRunning() && gOpenFolderThread.compare_exchange_strong(expected, nullptr)) {
        delete folder;
        sOpenFolderFailed.store(true);
        return -1;
    }
    return 0;
}

void JoinOpenFolderThread()
{
    if (sOpenFolderThread)
        sOpenFolderThread->WaitFor();
    sOpenFolderThread.reset();
}

bool TakeOpenFolderFailure(std::string* folder)
{
    // Nothing is reported while a thread still runs; the exchange clears the flag, so each failure
    // is reported once.
    if (gOpenFolderThread.load() || !sOpenFolderFailed.exchange(false))
        return false;
    if (folder)
        *folder = sOpenFolderPath;
    return true;
}

} // namespace Quib
