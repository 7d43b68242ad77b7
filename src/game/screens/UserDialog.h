#pragma once
// "WHO ARE YOU?": the list of profiles, the current one first and selected,
// with Rename, Delete and Create New User above OK and Cancel. OK (or a
// double click on a name) makes the selected profile current; the other
// buttons ask the application, which answers through FinishRenameUser and
// FinishDeleteUser. The scroll bar shows only while the names do not fit.
#include <cstdint>
#include <string>

#include "framework/widgets/ListListener.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class BramblewickApp;
class BrambleButton;
class BrambleFrame;
class ListWidget;
class ScrollbarWidget;

class UserDialog : public BrambleDialog, public ListListener {
public:
    static constexpr int32_t kDialogId = 24;
    enum ButtonId : int32_t { RENAME_BUTTON = 0, DELETE_BUTTON = 1, CREATE_BUTTON = 2 };

    explicit UserDialog(BramblewickApp* app);
    ~UserDialog() override;

    // Empty without a selection.
    std::string GetSelName();
    // The selected row shows the new name; nothing without a selection.
    void FinishRenameUser(const std::string& name);
    // The selected row goes and the one above it is selected (the new first
    // row when the first went; none when the list is empty).
    void FinishDeleteUser();
    // Lays the dialog out again when the scroll bar should come or go.
    void CheckShowScrollbar();

    void ListClicked(int32_t id, int32_t line, int32_t clickCount) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void AddedToManager(WidgetManager* manager) override;

    BramblewickApp* mApp;
    ListWidget* mList = nullptr;
    ScrollbarWidget* mScrollbar = nullptr;
    BrambleButton* mRenameButton = nullptr;
    BrambleButton* mDeleteButton = nullptr;
    BrambleButton* mCreateButton = nullptr;
    BrambleFrame* mListFrame = nullptr;

private:
    bool NeedsScrollbar();
};

} // namespace Quib
