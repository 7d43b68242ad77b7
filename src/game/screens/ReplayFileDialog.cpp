/*
 * Runs the replay browser in both save and play mode: the constructor adds Rename, Delete, two
 * hidden sort boxes and a name field, reads the folder through ReplayFiles, fills the list and
 * preselects a name. Typing in the field drives SyncSelect, which scrolls to and selects the
 * matching line, and picking a line drives SyncSelName, which writes that file's name back into
 * the field. Accept runs HandleYes, which may stop to ask an overwrite or save-all question;
 * DialogButtonDepress receives the answer and calls HandleYes again with the question settled.
 * Rename and Delete open child dialogs whose answers finish the operation the same way.
 */
#include "game/screens/ReplayFileDialog.h"

#include <algorithm>
#include <cctype>

#include "core/Common.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/ReplayDialog.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MyReplayEdit.h"

namespace Quib {

namespace {

constexpr int kFolderLineColor = 0x88FF88;
// The direction handed to DoScroll so that a repositioned question slides in from above.
constexpr int kFromAbove = 1;
constexpr int kRenameDialogWidth = 350;
// The smallest y a repositioned question's top may take, so it stays on screen when the Rename
// button sits near the top.
constexpr int kQuestionTopMin = 10;
// The field stands right of the "Name" label.
constexpr int kNameLabelRoom = 65;
constexpr int kNameFieldGap = 10;
constexpr int kSortBoxGap = 20;
// Horizontal offsets of the two sort boxes from a position centred on the date box's width; both
// boxes centre on that width, so they share one axis.
constexpr int kSortByDateShift = -84;
constexpr int kSortByScoreShift = 70;
constexpr int kListGap = 10;
constexpr int kListFieldGap = 20;
// Added to the base dialog's preferred height; GetPreferredHeight takes kSortBoxesHeight back off
// while neither sort box is visible.
constexpr int kExtraHeight = 340;
constexpr int kSortBoxesHeight = 80;
constexpr int kCheckboxStyle = 0;

// Appended to the name field's text, with its first letter upper-cased, in the overwrite question.
constexpr const char* kOverwriteText = " already exists.  Do you want to overwrite it?";
constexpr const char* kSaveAllText = "Would you like to save all the shots in the replay or just this individual shot?";

// The char goes through unsigned char before toupper, because a negative char value is undefined
// for it; "replay3" becomes "Replay3".
std::string UpperFirst(std::string text)
{
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// True when the two strings differ at most in letter case.
bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Quib::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

// shotIndex is the sync point a save writes (ReplayFiles::kAllShots for every one); offerSaveAll
// makes each Accept in save mode ask first whether to save all shots.
ReplayFileDialog::ReplayFileDialog(Board* board, bool saveMode, int32_t shotIndex, bool offerSaveAll)
    : FileBrowserDialog(kDialogId, saveMode ? "Save Replay" : "Show Replay", board, OPEN_FOLDER_BUTTON),
      mSaveMode(saveMode),
      mOfferSaveAll(offerSaveAll),
      mShotIndex(shotIndex)
{
    // A browser opened to save every shot shows "Save All" as its header.
    if (shotIndex == ReplayFiles::kAllShots)
        mHeader = "Save All";

    mRenameButton = Quib::MakeButton(RENAME_BUTTON, this, "Rename");
    mDeleteButton = Quib::MakeButton(DELETE_BUTTON, this, "Delete");
    mSortByDateCheckbox = MakeCheckbox2(SORT_BY_DATE_CHECKBOX, this, "Sort by Date", kCheckboxStyle);
    mSortByScoreCheckbox = MakeCheckbox2(SORT_BY_SCORE_CHECKBOX, this, "Sort by Score", kCheckboxStyle);

    mOwnWidgets = {mSortByDateCheckbox, mSortByScoreCheckbox, mDeleteButton, mRenameButton};
    mNameEdit = new MyReplayEdit(0, this);
    AdoptNameEdit(mNameEdit);

    GetFileInfo();
    // The sort boxes start hidden, so PopulateFileList sorts by name, Resize ends the list above
    // the name field, and GetPreferredHeight leaves out their height.
    mSortByDateCheckbox->SetVisible(false);
    mSortByScoreCheckbox->SetVisible(false);
    PopulateFileList();

    if (mSaveMode) {
        mAcceptButton->mLabel = "Save";
        // The highest numbered name found decides the proposal: with "Replay7" in the folder,
        // mMaxReplayNum is 7 and the field offers "Replay8".
        mNameEdit->SetText(ReplayFiles::GetProposedName(mMaxReplayNum));
    } else {
        mAcceptButton->mLabel = "Play";
        if (PlayerInfo* profile = mApp->mPlayerInfo) {
            // Play mode preselects the profile's last replay: the first line equal to it ignoring
            // case is selected and scrolled to sit one line below the top, and the field shows the
            // name with its first letter upper-cased.
            for (int line = 0; line < mList->GetLineCount(); ++line) {
                if (EqualNoCase(mList->GetStringAt(line), profile->mLastReplayName)) {
                    mNameEdit->SetText(UpperFirst(profile->mLastReplayName));
                    mScrollbar->SetValue(line - 1);
                    mList->SetSelect(line);
                    break;
                }
            }
        }
    }
    // A standalone replay viewer on screen goes to the main menu when a Play browser is declined
    // (see DIALOG_BUTTON_DECLINE), so the button is labelled that way.
    const bool toMenu = mBoard->mVisible && mBoard->mReplayViewer && !mSaveMode;
    mDeclineButton->mLabel = toMenu ? "Main Menu" : "Cancel";
    mApp->ClearUpdateBacklog(false);
}

std::string ReplayFileDialog::NameText() const
{
    return mNameEdit->mText;
}

void ReplayFileDialog::RepositionDialog(Dialog* dialog)
{
    // The question's bottom meets the Rename button's top, but its top never goes above
    // kQuestionTopMin or the browser's own top: Rename at y 400 with a 150-high question gives
    // 250, but a browser whose mY is 300 raises that to 300.
    const int y = std::max(std::max(mRenameButton->mY - dialog->mHeight, kQuestionTopMin), mY);
    dialog->Resize(dialog->mX, y, dialog->mWidth, dialog->mHeight);
    // Only BrambleDialog questions slide in; any other dialog just takes the new position.
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(kFromAbove);
}

// Maps the field's text to a file name through the list's display texts, so a scored line such as
// "1200 -- Replay3" yields "Replay3"; text that matches no line is returned as typed, and an empty
// field returns "".
std::string ReplayFileDialog::GetSelFileName()
{
    const std::string text = NameText();
    for (const FileInfo& info : mFileList) {
        if (info.mDisplayText == text)
            return info.mFileName;
    }
    return text;
}

std::string ReplayFileDialog::GetSelFile()
{
    return ReplayFiles::GetReplayFilePath(GetSelFileName());
}

bool ReplayFileDialog::SelFileExists()
{
    const std::string path = GetSelFile();
    // An empty path comes from an empty name and counts as no file.
    return !path.empty() && FileExists(path);
}

void ReplayFileDialog::GetFileInfo()
{
    // Scores go into the display texts only while the score box is both visible and checked.
    ReplayFiles::GetFileInfo(&mFileList, &mMaxReplayNum,
                             mSortByScoreCheckbox->mVisible && mSortByScoreCheckbox->IsChecked());
}

void ReplayFileDialog::PopulateFileList()
{
    mApp->mRefreshFileLists = false;
    mList->RemoveAll();
    // operator< reads these static flags, so they must be set before std::sort; a hidden box
    // counts as unchecked.
    FileInfo::mSortByTime = mSortByDateCheckbox->mVisible && mSortByDateCheckbox->IsChecked();
    FileInfo::mSortByScore = mSortByScoreCheckbox->mVisible && mSortByScoreCheckbox->IsChecked();
    std::sort(mFileList.begin(), mFileList.end());
    for (const FileInfo& info : mFileList) {
        const int line = mList->AddLine(info.mDisplayText, false);
        // Directory entries are drawn in the folder color.
        if (info.mIsDir)
            mList->SetLineColor(line, Color(kFolderLineColor));
    }
    // The scroll bar comes or goes with the number of lines.
    if (mWidth > 0)
        Resize(mX, mY, mWidth, mHeight);
}

// Rereads the folder and refills the list; SyncSelect(false) reselects only when the field's text
// differs from the text it last synced.
void ReplayFileDialog::Repopulate()
{
    GetFileInfo();
    PopulateFileList();
    SyncSelect(false);
}

void ReplayFileDialog::SyncSelect(bool force)
{
    const std::string text = NameText();
    // Unless forced, an empty field or a text equal to the last synced one ignoring case changes
    // nothing.
    if (!force && (text.empty() || EqualNoCase(text, mLastSyncText)))
        return;
    mLastSyncText = text;
    const bool byDate = FileInfo::mSortByTime;
    int found = -1;
    bool exact = false;
    for (int line = 0; line < mList->GetLineCount(); ++line) {
        const int order = Quib::strcasecmp(mList->GetStringAt(line).c_str(), text.c_str());
        if (order == 0 || (!byDate && order > 0)) {
            found = line;
            exact = order == 0;
            break;
        }
    }
    if (found < 0) {
        mList->SetSelect(-1);
        return;
    }
    mList->SetSelect(exact ? found : -1);
    // Scrolls only when the line lies outside the visible page, from mValue up to mValue +
    // mPageSize - 1.
    if (found < mScrollbar->mValue || found >= mScrollbar->mValue + mScrollbar->mPageSize)
        mScrollbar->SetValue(found);
}

// Puts the selected line's file name into the field, or empties the field when no valid line is
// selected; when several entries share the display text, the last one in mFileList wins.
void ReplayFileDialog::SyncSelName()
{
    const int line = mList->mSelectIdx;
    std::string name;
    if (line >= 0 && line < mList->GetLineCount()) {
        const std::string text = mList->GetStringAt(line);
        for (const FileInfo& info : mFileList) {
            if (info.mDisplayText == text)
                name = info.mFileName;
        }
    }
    mNameEdit->SetText(name);
}

// Returns false whenever the browser must stay open, including when it has just opened a question.
// Accepting over an existing file with save-all offered runs: first call asks to overwrite; Yes
// calls back with true; save-all is still armed, so that question is asked and the overwrite
// question scrolls away; its answer calls back once more and the file is written.
bool ReplayFileDialog::HandleYes(bool overwriteConfirmed)
{
    const std::string path = GetSelFile();
    if (path.empty())
        return false;
    if (mSaveMode) {
        // Without sync points there is nothing to save, and no message is shown.
        if (mBoard->mSyncPoints.empty())
            return false;
        if (!overwriteConfirmed && FileExists(path)) {
            AskQuestion(kOverwriteQuestionId, "Overwrite Replay?", UpperFirst(NameText()) + kOverwriteText,
                        BUTTON_MODE_YES_NO);
            return false;
        }
        // Accept re-arms mAskSaveAll from mOfferSaveAll each time, and it is cleared here, so the
        // question comes at most once per Accept.
        if (mAskSaveAll) {
            mAskSaveAll = false;
            Dialog* question = AskQuestion(kSaveAllQuestionId, "Save All?", kSaveAllText, BUTTON_MODE_YES_NO);
            question->mAcceptButton->mLabel = "Save All";
            question->mDeclineButton->mLabel = "Save Single";
            return false;
        }
        if (!SaveReplay(path))
            return false;
    } else if (!PlayReplay(path)) {
        return false;
    }
    // The stored name is what the constructor preselects the next time a Play browser opens; the
    // profile is flagged as changed.
    if (PlayerInfo* profile = mApp->mPlayerInfo) {
        profile->mLastReplayName = NameText();
        profile->mDirty = true;
    }
    return true;
}

// On failure a message is shown and the browser stays open.
bool ReplayFileDialog::SaveReplay(const std::string& path)
{
    if (ReplayFiles::SaveFile(path, *mBoard, mShotIndex))
        return true;
    ShowMessage("File Error", "Unable to save replay file.");
    return false;
}

bool ReplayFileDialog::PlayReplay(const std::string& path)
{
    // A missing file gets the same message as a file the board cannot load.
    if (!FileExists(path) || !mBoard->LoadReplayFile(path)) {
        ShowMessage("File Error", "Unable to open replay file.");
        return false;
    }
    if (ImageMgr* images = GetImageMgr())
        images->Clear();
    mBoard->mReplayFromFinder = false;
    ReplayDialog* bar = mBoard->mReplayDialog;
    if (bar->mParent)
        bar->mParent->RemoveWidget(bar);
    // Both the board and the bar's shot counter start again at shot 0.
    bar->SetMode(mBoard->mReplayViewer, mBoard->mSyncPoints.size() > 1, true);
    mBoard->ShowReplay(0, false);
    bar->mShotIndex = 0;
    // A board that is not on screen comes in: the main menu scrolls off to the left, the board
    // scrolls on, becomes visible and starts its music.
    if (!mBoard->mVisible) {
        mApp->CheckScrollOff(mApp->mMainMenu, SCROLL_LEFT, true);
        mApp->CleanupScreens(false);
        mApp->ScrollOn(mBoard);
        mBoard->SetVisible(true);
        mBoard->PlayMusic();
    }
    return true;
}

// Footer-mode messages get an "Ok" button and no listener, so their buttons never reach
// DialogButtonDepress; the other modes report here under the dialog's id.
Dialog* ReplayFileDialog::AskQuestion(int32_t id, const std::string& header, const std::string& lines,
                                      int32_t buttonMode)
{
    Dialog* dialog = mApp->DoDialog(id, true, header, lines, buttonMode == BUTTON_MODE_FOOTER ? "Ok" : "",
                                    buttonMode);
    if (buttonMode != BUTTON_MODE_FOOTER)
        dialog->mDialogListener = this;
    RepositionDialog(dialog);
    return dialog;
}

void ReplayFileDialog::ShowMessage(const std::string& header, const std::string& lines)
{
    AskQuestion(kMessageId, header, lines, BUTTON_MODE_FOOTER);
}

// Erases the file named by the field, then removes the list line saved in mDeleteLine when Delete
// was pressed. If the selection index equals the removed line, the selection moves up one line,
// staying at 0 for the first line. The field then follows the new selection, and mFileList is
// reread so that it no longer holds the file.
void ReplayFileDialog::FinishDeleteFile()
{
    const std::string path = GetSelFile();
    if (path.empty())
        return;
    ReplayFiles::EraseFile(path);
    for (int line = 0; line < mList->GetLineCount(); ++line) {
        if (!EqualNoCase(mList->GetStringAt(line), mDeleteLine))
            continue;
        mList->RemoveLine(line);
        if (line == mList->mSelectIdx)
            mList->SetSelect(std::max(line - 1, 0));
        break;
    }
    SyncSelName();
    GetFileInfo();
}

// Returns the list to focus. A taken name shows a message and returns false, which keeps the
// rename dialog open; a done rename puts the new name in the field and refills the list; an
// unchanged or failed rename just lets the dialog close.
bool ReplayFileDialog::FinishRenameFile()
{
    mApp->mWidgetManager->SetFocus(mList);
    auto* rename = dynamic_cast<EditDialog*>(mApp->GetDialog(kRenameDialogId));
    if (!rename)
        return true;
    std::string renamedTo;
    switch (ReplayFiles::RenameFile(GetSelFileName(), rename->GetString(), &renamedTo)) {
    case ReplayFiles::RENAME_TAKEN:
        ShowMessage("Rename Error", "There is already another replay with that name.");
        return false;
    case ReplayFiles::RENAME_DONE:
        mNameEdit->SetText(renamedTo);
        Repopulate();
        break;
    default:
        break;
    }
    return true;
}

// Save mode starts typing in the name field; play mode starts in the list.
Widget* ReplayFileDialog::FirstFocus()
{
    if (mSaveMode)
        return mNameEdit;
    return mList;
}

void ReplayFileDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    // Before the base dialog has made Accept and Decline there is nothing to lay out.
    if (!mAcceptButton || !mDeclineButton)
        return;
    constexpr int32_t kAboveSameSize = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_ABOVE;
    // From the accept/decline row upward: Open Folder above Accept, Rename above Open Folder,
    // Delete above Decline, each the same size as the button below it; the name field sits above
    // Rename, shifted right to leave room for its label and stretched to Delete's right edge.
    mOpenFolderButton->Layout(kAboveSameSize | LAYOUT_SAME_LEFT, mAcceptButton, 0, 0, 0, 0);
    mRenameButton->Layout(kAboveSameSize | LAYOUT_SAME_LEFT, mOpenFolderButton, 0, 0, 0, 0);
    mDeclineButton->Layout(kAboveSameSize | LAYOUT_RIGHT_OF, mAcceptButton, 0, 0, 0, 0);
    mDeleteButton->Layout(kAboveSameSize | LAYOUT_SAME_LEFT, mDeclineButton, 0, 0, 0, 0);
    mNameEdit->Layout(LAYOUT_ABOVE | LAYOUT_SAME_LEFT, mRenameButton, kNameLabelRoom, -kNameFieldGap, 0, 0);
    mNameEdit->Layout(LAYOUT_GROW_TO_RIGHT, mDeleteButton, 0, 0, 0, 0);
    mAcceptButton->Layout(LAYOUT_GROW_TO_RIGHT, mDeclineButton, 0, 0, 0, 0);

    // The sort boxes sit kSortBoxGap above the name field; with mX 100, mWidth 500 and a 120-wide
    // date box, the centre is 290, so the date box starts at 206 and the score box at 360.
    const int sortTop = mNameEdit->mY - kSortBoxGap;
    const int dateWidth = mSortByDateCheckbox->mWidth;
    mSortByDateCheckbox->Resize(mX + (mWidth - dateWidth) / 2 + kSortByDateShift,
                                sortTop - mSortByDateCheckbox->mHeight, dateWidth, mSortByDateCheckbox->mHeight);
    mSortByScoreCheckbox->Resize(mX + (mWidth - dateWidth) / 2 + kSortByScoreShift,
                                 sortTop - mSortByScoreCheckbox->mHeight, mSortByScoreCheckbox->mWidth,
                                 mSortByScoreCheckbox->mHeight);

    // The list fills from the top down to kListGap above the sort boxes, or to kListFieldGap above
    // the name field while they are hidden.
    const int listBottom =
        mSortByDateCheckbox->mVisible ? mSortByDateCheckbox->mY - kListGap : mNameEdit->mY - kListFieldGap;
    const int top = GetTop();
    LayoutList(top, listBottom - top);
}

int ReplayFileDialog::GetPreferredHeight(int width)
{
    const bool sortBoxesShown = mSortByDateCheckbox->mVisible || mSortByScoreCheckbox->mVisible;
    // A base height of 200 gives 540 with the sort boxes shown and 460 without them.
    return BrambleDialog::GetPreferredHeight(width) + kExtraHeight - (sortBoxesShown ? 0 : kSortBoxesHeight);
}

void ReplayFileDialog::ButtonDepress(int32_t id)
{
    switch (id) {
    case RENAME_BUTTON:
        // Rename and Delete act only when the field names an existing file.
        if (!NameText().empty() && SelFileExists()) {
            auto* rename = new EditDialog(kRenameDialogId, "Rename Replay", false);
            rename->mDialogListener = this;
            rename->SetString(NameText());
            PositionDialog(rename, kRenameDialogWidth, true, -1);
            RepositionDialog(rename);
            mApp->AddDialog(kRenameDialogId, rename);
        }
        break;
    case DELETE_BUTTON:
        if (!NameText().empty() && SelFileExists()) {
            Dialog* question = AskQuestion(kDeleteQuestionId, "Delete Replay?",
                                           "Are you sure you want to delete " + NameText() + "?", BUTTON_MODE_YES_NO);
            question->mAcceptButton->mLabel = "Delete";
            question->mDeclineButton->mLabel = "Cancel";
            // Remembers the selected line so that FinishDeleteFile can remove it from the list
            // after confirmation.
            mDeleteLine = mList->GetStringAt(mList->mSelectIdx);
        }
        break;
    case OPEN_FOLDER_BUTTON:
        OpenFolder();
        break;
    case DIALOG_BUTTON_ACCEPT: {
        // Each Accept re-arms the save-all question; the browser closes only when HandleYes
        // finished.
        mAskSaveAll = mOfferSaveAll;
        const bool close = HandleYes(false);
        mApp->mReplayFilePath.clear();
        if (close)
            KillDialog();
        break;
    }
    case DIALOG_BUTTON_DECLINE:
        mApp->mReplayFilePath.clear();
        KillDialog();
        // A standalone viewer whose Play browser is cancelled goes on to the main menu.
        if (mBoard->mReplayViewer && !mSaveMode)
            mApp->ShowMainMenu();
        break;
    default:
        break;
    }
}

void ReplayFileDialog::OpenFolder()
{
    ReplayFiles::OpenFolder(mApp);
    ShowOpening();
}

bool ReplayFileDialog::AllowChar(int32_t, char c)
{
    return ReplayFiles::AllowChar(*mNameEdit, c);
}

// When save or play did not finish (or overwrite was declined), only the question scrolls away and
// the browser stays; otherwise both the question and the browser are killed.
void ReplayFileDialog::CloseQuestionAfterSave(int32_t id, bool closed)
{
    if (!closed) {
        mApp->DoScrollOff(id);
        return;
    }
    mApp->KillDialog(id);
    KillDialog();
}

void ReplayFileDialog::DialogButtonDepress(int32_t dialogId, int32_t buttonId)
{
    const bool accepted = buttonId == DIALOG_BUTTON_ACCEPT;
    switch (dialogId) {
    case kDeleteQuestionId:
        if (accepted)
            FinishDeleteFile();
        mApp->DoScrollOff(dialogId);
        break;
    case kRenameDialogId:
        // A taken name keeps the rename dialog on screen.
        if (!accepted || FinishRenameFile())
            mApp->DoScrollOff(dialogId);
        break;
    case kOverwriteQuestionId:
        // Declining the overwrite passes false without saving, so only the question leaves.
        CloseQuestionAfterSave(dialogId, accepted && HandleYes(true));
        break;
    case kSaveAllQuestionId:
        // "Save All" switches to every shot; "Save Single" keeps mShotIndex, and either way the
        // save goes ahead.
        if (accepted)
            mShotIndex = ReplayFiles::kAllShots;
        CloseQuestionAfterSave(dialogId, HandleYes(true));
        break;
    default:
        break;
    }
}

// The two sort boxes exclude each other: checking one clears the other both in the profile and on
// screen. Without a profile nothing is stored, but the list is still re-sorted by the boxes'
// current states.
void ReplayFileDialog::SetSortOrder(int32_t id, bool checked)
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    const bool byDate = id == SORT_BY_DATE_CHECKBOX;
    BrambleCheckbox* other = byDate ? mSortByScoreCheckbox : mSortByDateCheckbox;
    if (profile) {
        (byDate ? profile->mReplaySortByDate : profile->mReplaySortByScore) = checked;
        if (checked) {
            (byDate ? profile->mReplaySortByScore : profile->mReplaySortByDate) = false;
            other->SetChecked(false, false);
        }
        Repopulate();
        profile->mDirty = true;
    }
    PopulateFileList();
    MarkDirty();
}

void ReplayFileDialog::CheckboxChecked(int32_t id, bool checked)
{
    if (id == SORT_BY_DATE_CHECKBOX || id == SORT_BY_SCORE_CHECKBOX)
        SetSortOrder(id, checked);
}

} // namespace Quib
