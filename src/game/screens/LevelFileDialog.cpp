/*
 * Lists the level files of the levelpacks folder and plays the one named. The constructor installs
 * the name field, scans the folder into mFileInfos and fills the list from it; Repopulate repeats
 * both and reselects the typed name. SyncSelect moves the list's selection to the name field's
 * text and SyncSelName copies the selection back, both ignoring case. Play loads the named file
 * onto the board and closes the dialog, Cancel returns to the main menu, and the third button
 * creates and opens the folder.
 */
#include "game/screens/LevelFileDialog.h"

#include <cctype>

#include "core/Common.h"
#include "core/FileNameNoCase.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MyLevelEdit.h"
#include "game/screens/ReplayFiles.h"

namespace Quib {

namespace {

constexpr const char* kFolder = "levelpacks/";
constexpr const char* kExtension = ".dat";
// Also lists "name.dat.bak" and the like, as "Name.dat".
constexpr const char* kPattern = "*.dat*";
constexpr int kFolderLineColor = 0x890088;
// The field stands right of the "Name" label.
constexpr int kNameLabelRoom = 65;
constexpr int kNameFieldGap = 10;
constexpr int kListFieldGap = 20;
constexpr int kExtraHeight = 260;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Quib::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::string GetLevelFilePath(const std::string& name)
{
    // An empty name gives an empty path, which HandleYes takes as nothing to play.
    if (name.empty())
        return "";
    // The file is looked up without regard to case, with .dat added to the name.
    return GetPathNoCase(LevelFileDialog::GetFolder(), name + kExtension);
}

std::string LevelFileDialog::GetFolder()
{
    return GetAppDataFolder() + kFolder;
}

std::string LevelFileDialog::GetOpenFolderPath()
{
    // With no app-data folder the folder lies under the current directory, without a trailing
    // slash; otherwise it is GetFolder's path, which ends in one.
    if (GetAppDataFolder().empty())
        return RemoveTrailingSlash(GetCurDir() + "/" + kFolder);
    return GetFolder();
}

LevelFileDialog::LevelFileDialog(Board* board)
    : FileBrowserDialog(kDialogId, "Load Level", board, kOpenFolderButtonId)
{
    mNameEdit = new MyLevelEdit(0, this);
    AdoptNameEdit(mNameEdit);

    GetFileInfo();
    PopulateFileList();

    mAcceptButton->mLabel = "Play";
    mDeclineButton->mLabel = "Cancel";
    mApp->ClearUpdateBacklog(false);
}

void LevelFileDialog::GetFileInfo()
{
    mFileInfos.clear();
    WIN32_FIND_DATA found{};
    const std::string pattern = GetFolder() + PatternNoCase(kPattern);
    HANDLE search = Win32Emulation::FindFirstFile(pattern.c_str(), &found);
    // When the search fails, mFileInfos stays empty and FindClose is skipped because there is no
    // handle.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        FileInfo info;
        info.mName = GetFileName(found.cFileName, true);
        // Only the first letter is capitalised; the cast to unsigned char keeps toupper defined
        // for bytes above 127.
        if (!info.mName.empty())
            info.mName[0] = char(std::toupper(static_cast<unsigned char>(info.mName[0])));
        info.mFileTime = found.ftLastWriteTime;
        info.mIsDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        mFileInfos.push_back(std::move(info));
    } while (Win32Emulation::FindNextFile(search, &found));
    Win32Emulation::FindClose(search);
}

void LevelFileDialog::PopulateFileList()
{
    mApp->mRefreshFileLists = false;
    mList->RemoveAll();
    for (const FileInfo& info : mFileInfos) {
        const int line = mList->AddLine(info.mName, false);
        // Directories stay in the list but are coloured apart.
        if (info.mIsDirectory)
            mList->SetLineColor(line, Color(kFolderLineColor));
    }
    // The scroll bar comes or goes with the number of lines.
    if (mWidth > 0)
        Resize(mX, mY, mWidth, mHeight);
}

void LevelFileDialog::Repopulate()
{
    GetFileInfo();
    PopulateFileList();
    SyncSelect(false);
}

void LevelFileDialog::SyncSelect(bool force)
{
    const std::string text = mNameEdit->mText;
    // Unless forced, an empty field or the name already synced changes nothing, so the list is not
    // rescrolled while the name stays the same.
    if (!force && (text.empty() || EqualNoCase(text, mSelName)))
        return;
    // Recorded even when no line matches, so the same text is not searched for again.
    mSelName = text;
    for (int line = 0; line < mList->GetLineCount(); ++line) {
        if (!EqualNoCase(mList->GetStringAt(line), text))
            continue;
        mList->SetSelect(line);
        if (mScrollbar->mValue > line || mScrollbar->mValue + mScrollbar->mPageSize <= line)
            mScrollbar->SetValue(line);
        return;
    }
    mList->SetSelect(-1);
}

void LevelFileDialog::SyncSelName()
{
    const int line = mList->mSelectIdx;
    const bool valid = line >= 0 && line < mList->GetLineCount();
    // A selection of -1 or past the end empties the field.
    mNameEdit->SetText(valid ? mList->GetStringAt(line) : "");
}

bool LevelFileDialog::HandleYes()
{
    const std::string path = GetLevelFilePath(mNameEdit->mText);
    if (path.empty())
        return false;
    // When the board is already showing, nothing is loaded and the dialog just closes.
    if (!mBoard->mVisible) {
        // The main menu scrolls off and the other screens are cleaned up before the board scrolls
        // on, starts its music and loads the file.
        mApp->CheckScrollOff(mApp->mMainMenu, SCROLL_LEFT, true);
        mApp->CleanupScreens(false);
        mApp->ScrollOn(mBoard);
        mBoard->SetVisible(true);
        mBoard->PlayMusic();
        mBoard->LoadLevel(path);
        mBoard->mPlayingLevelFile = true;
    }
    return true;
}

void LevelFileDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    // Until the buttons exist, only the base layout is done.
    if (!mAcceptButton || !mDeclineButton)
        return;
    constexpr int32_t kAboveSameSize = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_ABOVE;
    // Order matters: Open Folder and Cancel are placed from Play, the name field from the Open
    // Folder button just placed (65 pixels right for its label, 10 above), and then the field and
    // Play grow toward Cancel.
    mOpenFolderButton->Layout(kAboveSameSize | LAYOUT_SAME_LEFT, mAcceptButton, 0, 0, 0, 0);
    mDeclineButton->Layout(kAboveSameSize | LAYOUT_RIGHT_OF, mAcceptButton, 0, 0, 0, 0);
    mNameEdit->Layout(LAYOUT_ABOVE | LAYOUT_SAME_LEFT, mOpenFolderButton, kNameLabelRoom, -kNameFieldGap, 0, 0);
    mNameEdit->Layout(LAYOUT_GROW_TO_RIGHT, mDeclineButton, 0, 0, 0, 0);
    mAcceptButton->Layout(LAYOUT_GROW_TO_RIGHT, mDeclineButton, 0, 0, 0, 0);

    const int top = GetTop();
    // The list fills from the top down to 20 pixels above the name field: a top of 60 and a field
    // at y 400 give a height of 320.
    LayoutList(top, mNameEdit->mY - top - kListFieldGap);
}

int LevelFileDialog::GetPreferredHeight(int width)
{
    return BrambleDialog::GetPreferredHeight(width) + kExtraHeight;
}

void LevelFileDialog::ButtonDepress(int32_t id)
{
    switch (id) {
    case DIALOG_BUTTON_ACCEPT:
        // The dialog stays open when no path could be made from the name.
        if (HandleYes())
            KillDialog();
        break;
    case DIALOG_BUTTON_DECLINE:
        mApp->DoScrollOff(kDialogId);
        mApp->ShowMainMenu();
        break;
    case kOpenFolderButtonId:
        OpenFolder();
        break;
    default:
        break;
    }
}

void LevelFileDialog::OpenFolder()
{
    const std::string folder = GetOpenFolderPath();
    // Created first, so there is a folder to open even before any level has been saved.
    MkDir(folder);
    mApp->SwitchScreenMode(true);
    MyOpenPath(folder);
    ShowOpening();
}

bool LevelFileDialog::AllowChar(int32_t, char c)
{
    // Only the characters IsPlainNameChar accepts for the name field get in; the id is ignored.
    return EditDialog::IsPlainNameChar(*mNameEdit, c);
}

void LevelFileDialog::DialogButtonDepress(int32_t dialogId, int32_t)
{
    // Whatever button was pressed, the child dialog that raised it is scrolled off.
    mApp->DoScrollOff(dialogId);
}

} // namespace Quib
