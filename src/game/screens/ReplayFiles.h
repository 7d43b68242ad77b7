#pragma once
// Replay files: each saved replay is one file, its name followed by ".wobt",
// in the replay folder under the player's data folder. This holds what the
// replay browser does with the files: the paths, the writer, the listing,
// the proposed name, what a name may hold, the orderings, renaming,
// deleting and opening the folder in the file manager.
//
// The container, little-endian, always written in the current form:
//   u32 version (82), i32 score (the game's score after its last finished
//   shot), u16 shot count, then per shot a u32 length and the sync point's
//   bytes as the board holds them.
// Files from version 70 carry the score; older ones have none (score 0),
// and below version 50 the whole file is one bare sync point. The board
// reads them (Board::LoadReplayFile); the listing reads only the header.
//
// Names the player sees and types ignore letter case, so every step from a
// name to a file finds the file through FindFileNoCase (core).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Win32Emulation.h"

namespace Quib {

class Board;
class BramblewickApp;
class EditWidget;
class Thread;

class ReplayFiles {
public:
    static constexpr uint32_t kVersion = 82;
    static constexpr uint32_t kScoreSince = 70;
    // Shot choices of SaveFile besides a sync point's index.
    static constexpr int32_t kAllShots = -2;
    static constexpr int32_t kLastShot = -1;
    static constexpr const char* kExtension = ".wobt";

    // One listed file.
    struct FileInfo {
        // The name without folder and extension, its first letter upper-cased.
        std::string mFileName;
        FILETIME mFileTime{};
        bool mIsDir = false;
        // The text of the entry's list line.
        std::string mDisplayText;
        // From the file's header; 0 when it has none or cannot be read.
        int32_t mScore = 0;
        // The entry's own name in the folder, extension included.
        std::string mRealName;

        // Newest first while mSortByTime is set, else highest score first
        // while mSortByScore is set, else by name ignoring case. Entries that
        // compare equal may come in any order.
        bool operator<(const FileInfo& other) const;

        static bool mSortByTime;
        static bool mSortByScore;
    };

    // What a rename did.
    enum RenameResult {
        RENAME_UNCHANGED, // a name is empty or the two differ only in case
        RENAME_DONE,
        RENAME_TAKEN,  // another replay has the new name; nothing changed
        RENAME_FAILED, // the move failed; nothing changed
    };

    // The replay folder, with its trailing slash.
    static std::string GetFolder();
    // The find-file pattern of every replay, in any letter case.
    static std::string GetSearchPattern();
    // The path of the replay called name: the file whose name equals
    // name + ".wobt" ignoring case when there is one, else the path a new
    // file of that name gets; "" for an empty name.
    static std::string GetReplayFilePath(const std::string& name);

    // Writes the board's sync points to path: every one for kAllShots when
    // there are several, else the one of shotIndex (the last one for any
    // index out of range). In the middle of a live shot the shot's clicks
    // so far join the last sync point first. True when the file was
    // committed; otherwise an older file of that path keeps its bytes.
    static bool SaveFile(const std::string& path, Board& board, int32_t shotIndex);

    // Rebuilds *list from the folder, in the order of the search, and
    // raises *maxReplayNum to the highest N of the names "Replay" + N.
    // scoresShown puts the score before the name of a scored entry's line.
    static void GetFileInfo(std::vector<FileInfo>* list, int32_t* maxReplayNum, bool scoresShown);
    // The name a new replay is offered: "Replay" + (maxReplayNum + 1).
    static std::string GetProposedName(int32_t maxReplayNum);

    // Whether the name field takes the typed character: a letter or digit
    // first, then also spaces, '_', '-' and parentheses.
    static bool AllowChar(const EditWidget& field, char c);

    // Renames the replay oldName to newName with its first letter
    // upper-cased, which *renamedTo receives on success.
    static RenameResult RenameFile(const std::string& oldName, const std::string& newName, std::string* renamedTo);
    // Erases the file at path; a missing file or an empty path is no error.
    static void EraseFile(const std::string& path);

    // The folder "Open Folder" shows.
    static std::string GetOpenFolderPath();
    // Open Folder: makes the folder, leaves full screen so that the file
    // manager can show beside the game, and opens the folder there;
    // MyOpenPath's result. The game stays in view and keeps running.
    static int OpenFolder(BramblewickApp* app);
};

// The thread opening a folder in the file manager, from its start until its
// last step, which sets it back to null; null when none runs.
extern std::atomic<Thread*> gOpenFolderThread;

// Opens the folder in the user's file manager on a short thread of its own.
// -1, and no thread, when path names no folder or the thread could not
// start; 0 once it runs.
int MyOpenPath(const std::string& path);
// Waits for the last folder-opening thread to end and frees it; the next
// MyOpenPath does it first, and the application at its shutdown.
void JoinOpenFolderThread();
// True, once, after the last MyOpenPath could not show its folder (no
// folder, or the desktop could not open it) and its thread has ended;
// *folder receives the folder's path so that the player can be told where it is.
bool TakeOpenFolderFailure(std::string* folder);

} // namespace Quib
