#pragma once
// What the level-pack and replay browsers have in common: a list of files
// with its scroll bar and frame, a name field the list follows, an Open
// Folder button, and the board they came with, which waits paused while a
// browser is up.
//
// These widgets are not children: they enter and leave the widget manager
// with the dialog, which owns them and places them in the manager's
// coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/widgets/DialogListener.h"
#include "framework/widgets/ListListener.h"
#include "game/controls/BrambleDialog.h"
#include "game/screens/FileNameEditHost.h"

namespace Quib {

class Board;
class BramblewickApp;
class BrambleButton;
class BrambleFrame;
class FileNameEdit;
class ListWidget;
class ScrollbarWidget;

class FileBrowserDialog : public BrambleDialog,
                          public ListListener,
                          public FileNameEditHost,
                          public DialogListener {
public:
    ~FileBrowserDialog() override;
    FileBrowserDialog(const FileBrowserDialog&) = delete;
    FileBrowserDialog& operator=(const FileBrowserDialog&) = delete;

    // Reads the folder again and shows it, the selection following the name.
    virtual void Repopulate() = 0;
    // Puts the selected line's name into the name field.
    virtual void SyncSelName() = 0;
    // Slides the browser off and resumes the board with the keyboard.
    void KillDialog();

    ListWidget* GetNameList() override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void ListClicked(int32_t id, int32_t line, int32_t clickCount) override;
    void EditWidgetText(int32_t id, const std::string& text) override;

    BramblewickApp* mApp;
    Board* mBoard;
    ListWidget* mList = nullptr;
    ScrollbarWidget* mScrollbar = nullptr;
    BrambleFrame* mFrame = nullptr;
    BrambleButton* mOpenFolderButton = nullptr;

protected:
    FileBrowserDialog(int32_t dialogId, const std::string& header, Board* board, int32_t openFolderButtonId);

    // Takes the name field (made by the browser, under its own name) into
    // the dialog's care.
    void AdoptNameEdit(FileNameEdit* edit);
    // The list with its scroll bar, when it needs one, and its frame.
    void LayoutList(int top, int listHeight);
    // Open Folder waits, disabled, while the folder is being opened.
    void ShowOpening();
    // The widget that has the focus when the browser comes up.
    virtual Widget* FirstFocus();

    // Owned widgets of a particular browser; they enter the manager after
    // the list and its scroll bar.
    std::vector<Widget*> mOwnWidgets;

private:
    std::vector<Widget*> OwnedWidgets() const;
    // Tells where the folder is that the desktop could not open.
    void ReportOpenFolderFailure(const std::string& folder);

    FileNameEdit* mEdit = nullptr;
};

} // namespace Quib
