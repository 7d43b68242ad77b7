#pragma once
// "Load Level": the level files of the player's level-pack folder in a list
// with a name field that the list follows as the player types, Play, Cancel
// and Open Folder. Play puts the chosen file on the board the browser came
// with; a hidden board slides in first. The board waits, paused, while the
// browser is up.
//
// The list, scroll bar, frame, Open Folder button and name field are not
// children: they enter and leave the widget manager with the dialog, which
// owns them and places them in the manager's coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Win32Emulation.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/ListListener.h"
#include "game/controls/BrambleDialog.h"
#include "game/screens/FileNameEditHost.h"

class MyLevelEdit;

namespace Quib {

class Board;
class BramblewickApp;
class BrambleButton;
class BrambleFrame;
class ListWidget;
class ScrollbarWidget;

// The path of the level file called name in the level-pack folder: the file
// whose name equals name + ".dat" ignoring case when there is one, else that
// name itself; "" for an empty name.
std::string GetLevelFilePath(const std::string& name);

class LevelFileDialog : public BrambleDialog,
                        public ListListener,
                        public FileNameEditHost,
                        public DialogListener {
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
    ~LevelFileDialog() override;
    LevelFileDialog(const LevelFileDialog&) = delete;
    LevelFileDialog& operator=(const LevelFileDialog&) = delete;

    void GetFileInfo();
    void PopulateFileList();
    void Repopulate();
    void SyncSelect(bool force) override;
    void SyncSelName();
    // Plays what the name field names; whether the browser may close.
    bool HandleYes();
    // Slides the browser off and resumes the board with the keyboard.
    void KillDialog();

    ListWidget* GetNameList() override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;
    void ListClicked(int32_t id, int32_t line, int32_t clickCount) override;
    bool AllowChar(int32_t id, char c) override;
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override;
    void EditWidgetText(int32_t id, const std::string& text) override;

    BramblewickApp* mApp;
    Board* mBoard;
    std::vector<FileInfo> mFileInfos;
    MyLevelEdit* mNameEdit = nullptr;
    ListWidget* mListWidget = nullptr;
    ScrollbarWidget* mScrollbar = nullptr;
    BrambleFrame* mFrame = nullptr;
    BrambleButton* mOpenFolderButton = nullptr;
    std::string mSelName;

private:
    std::vector<Widget*> OwnedWidgets() const;
    void OpenFolder();
};

} // namespace Quib
