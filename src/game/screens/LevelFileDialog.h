#pragma once
// "Load Level": the level files of the player's level-pack folder in a list
// with a name field that the list follows as the player types, Play, Cancel
// and Open Folder. Play puts the chosen file on the board the browser came
// with; a hidden board slides in first. The board waits, paused, while the
// browser is up.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Win32Emulation.h"
#include "game/screens/FileBrowserDialog.h"

class MyLevelEdit;

namespace Quib {

// The path of the level file called name in the level-pack folder: the file
// whose name equals name + ".dat" ignoring case when there is one, else that
// name itself; "" for an empty name.
std::string GetLevelFilePath(const std::string& name);

class LevelFileDialog : public FileBrowserDialog {
public:
    static constexpr int32_t kDialogId = 35;
    static constexpr int32_t kOpenFolderButtonId = 0;

    // One listed file.
    struct FileInfo {
        // The name without its last extension, its first letter upper-cased.
        std::string mName;
        FILETIME mFileTime{};
        bool mIsDirectory = false;
    };

    // The level-pack folder, with its trailing slash.
    static std::string GetFolder();
    // The folder Open Folder shows, made when missing.
    static std::string GetOpenFolderPath();

    explicit LevelFileDialog(Board* board);

    void GetFileInfo();
    void PopulateFileList();
    void Repopulate() override;
    void SyncSelect(bool force) override;
    void SyncSelName() override;
    // Plays what the name field names; whether the browser may close.
    bool HandleYes();

    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;
    bool AllowChar(int32_t id, char c) override;
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override;

    std::vector<FileInfo> mFileInfos;
    MyLevelEdit* mNameEdit = nullptr;
    std::string mSelName;

private:
    void OpenFolder();
};

} // namespace Quib
