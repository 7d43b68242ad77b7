#pragma once
// "Save Replay" / "Show Replay": the replay files of the player's folder in
// a list with a name field that the list follows as the player types, Save
// or Play, Rename, Delete and Open Folder. Saving over a file asks first,
// and a replay of several shots may ask whether to save them all; the
// questions hang just above the Rename button. The board opens the browser
// paused and resumes when it closes.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/widgets/CheckboxListener.h"
#include "game/screens/FileBrowserDialog.h"
#include "game/screens/ReplayFiles.h"

class MyReplayEdit;

namespace Quib {

class BrambleCheckbox;

class ReplayFileDialog : public FileBrowserDialog, public CheckboxListener {
public:
    using FileInfo = ReplayFiles::FileInfo;

    static constexpr int32_t kDialogId = 28;
    static constexpr int32_t kDeleteQuestionId = 29;
    static constexpr int32_t kRenameDialogId = 30;
    static constexpr int32_t kMessageId = 31;
    static constexpr int32_t kOverwriteQuestionId = 32;
    static constexpr int32_t kSaveAllQuestionId = 33;
    enum ButtonId : int32_t { RENAME_BUTTON = 0, DELETE_BUTTON = 1, OPEN_FOLDER_BUTTON = 2 };
    enum CheckboxId : int32_t { SORT_BY_DATE_CHECKBOX = 3, SORT_BY_SCORE_CHECKBOX = 4 };

    ReplayFileDialog(Board* board, bool saveMode, int32_t shotIndex, bool offerSaveAll);

    // Hangs a question just above the Rename button, never above the
    // browser's own top, and slides it in from above.
    void RepositionDialog(Dialog* dialog);

    // The real name of the file the name field means: a listed line's file
    // name, else the typed text; empty for an empty field.
    std::string GetSelFileName();
    // Its path; empty for an empty name.
    std::string GetSelFile();

    void GetFileInfo();
    void PopulateFileList();
    void Repopulate() override;
    void SyncSelect(bool force) override;
    void SyncSelName() override;
    // Saves or plays what the name field names; whether the browser may close.
    bool HandleYes(bool overwriteConfirmed);
    void FinishDeleteFile();
    // False while the new name is taken (the rename dialog stays).
    bool FinishRenameFile();

    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    using BrambleDialog::ButtonDepress;
    void ButtonDepress(int32_t id) override;
    bool AllowChar(int32_t id, char c) override;
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override;
    void CheckboxChecked(int32_t id, bool checked) override;

    std::vector<FileInfo> mFileList;
    bool mSaveMode;
    bool mOfferSaveAll;
    bool mAskSaveAll = false;
    int32_t mShotIndex;
    MyReplayEdit* mNameEdit = nullptr;
    BrambleButton* mRenameButton = nullptr;
    BrambleButton* mDeleteButton = nullptr;
    BrambleCheckbox* mSortByDateCheckbox = nullptr;
    BrambleCheckbox* mSortByScoreCheckbox = nullptr;
    std::string mDeleteLine;
    int32_t mMaxReplayNum = 0;
    std::string mLastSyncText;

protected:
    Widget* FirstFocus() override;

private:
    std::string NameText() const;
    bool SelFileExists();
    // A question or message of the browser, answered here unless it is the
    // message, which the application closes.
    Dialog* AskQuestion(int32_t id, const std::string& header, const std::string& lines, int32_t buttonMode);
    void ShowMessage(const std::string& header, const std::string& lines);
    bool SaveReplay(const std::string& path);
    bool PlayReplay(const std::string& path);
    void CloseQuestionAfterSave(int32_t id, bool closed);
    void OpenFolder();
    void SetSortOrder(int32_t id, bool checked);
};

} // namespace Quib
