#include "game/screens/LevelFileDialog.h"

#include <cctype>

#include "core/Common.h"
#include "core/FileNameNoCase.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleFrame.h"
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
constexpr int kNameLength = 32;
constexpr int kFolderLineColor = 0x890088;
constexpr int kDoubleClick = 2;
// The field stands right of the "Name" label.
constexpr int kNameLabelRoom = 65;
constexpr int kNameFieldGap = 10;
constexpr int kListMargin = 10;
constexpr int kListRightRoom = 15;
constexpr int kListFieldGap = 20;
constexpr int kScrollbarWidth = 16;
constexpr int kListRoomWithScrollbar = 31;
constexpr int kFrameMargin = 8;
constexpr int kExtraHeight = 260;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Quib::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::string GetLevelFilePath(const std::string& name)
{
    if (name.empty())
        return "";
    return GetPathNoCase(LevelFileDialog::GetFolder(), name + kExtension);
}

std::string LevelFileDialog::GetFolder()
{
    return GetAppDataFolder() + kFolder;
}

std::string LevelFileDialog::GetOpenFolderPath()
{
    if (GetAppDataFolder().empty())
        return RemoveTrailingSlash(GetCurDir() + "/" + kFolder);
    return GetFolder();
}

LevelFileDialog::LevelFileDialog(Board* board)
    : BrambleDialog(kDialogId, true, "Load Level", "", "", BUTTON_MODE_OK_CANCEL), mApp(board->mApp), mBoard(board)
{
    mShowChain = true;

    mListWidget = MakeListWidget(0, this);
    mListWidget->mJustify = 0;
    mListWidget->mWantsFocus = true;
    mFrame = new BrambleFrame();
    mScrollbar = new ScrollbarWidget(0, mListWidget);

    mOpenFolderButton = Quib::MakeButton(kOpenFolderButtonId, this, "Open Folder");
    mOpenFolderButton->mDisabledRect = mOpenFolderButton->mDownRect;
    if (gOpenFolderThread.load()) {
        mOpenFolderButton->SetDisabled(true);
        mOpenFolderButton->mLabel = "Opening...";
    }
    mListWidget->mScrollbar = mScrollbar;

    mNameEdit = new MyLevelEdit(0, this);
    SetupEditWidget(mNameEdit);
    mNameEdit->mMaxLength = kNameLength;

    GetFileInfo();
    PopulateFileList();

    mAcceptButton->mLabel = "Play";
    mDeclineButton->mLabel = "Cancel";
    mApp->ClearUpdateBacklog(false);
}

LevelFileDialog::~LevelFileDialog()
{
    for (Widget* widget : OwnedWidgets())
        delete widget;
}

std::vector<Widget*> LevelFileDialog::OwnedWidgets() const
{
    return {mListWidget, mScrollbar, mOpenFolderButton, mNameEdit, mFrame};
}

void LevelFileDialog::GetFileInfo()
{
    mFileInfos.clear();
    WIN32_FIND_DATA found{};
    const std::string pattern = GetFolder() + PatternNoCase(kPattern);
    HANDLE search = Win32Emulation::FindFirstFile(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        FileInfo info;
        info.mName = GetFileName(found.cFileName, true);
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
    mListWidget->RemoveAll();
    for (const FileInfo& info : mFileInfos) {
        const int line = mListWidget->AddLine(info.mName, false);
        if (info.mIsDirectory)
            mListWidget->SetLineColor(line, Color(kFolderLineColor));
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
    if (!force && (text.empty() || EqualNoCase(text, mSelName)))
        return;
    mSelName = text;
    for (int line = 0; line < mListWidget->GetLineCount(); ++line) {
        if (!EqualNoCase(mListWidget->GetStringAt(line), text))
            continue;
        mListWidget->SetSelect(line);
        if (mScrollbar->mValue > line || mScrollbar->mValue + mScrollbar->mPageSize <= line)
            mScrollbar->SetValue(line);
        return;
    }
    mListWidget->SetSelect(-1);
}

void LevelFileDialog::SyncSelName()
{
    const int line = mListWidget->mSelectIdx;
    const bool valid = line >= 0 && line < mListWidget->GetLineCount();
    mNameEdit->SetText(valid ? mListWidget->GetStringAt(line) : "");
}

bool LevelFileDialog::HandleYes()
{
    const std::string path = GetLevelFilePath(mNameEdit->mText);
    if (path.empty())
        return false;
    if (!mBoard->mVisible) {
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

void LevelFileDialog::KillDialog()
{
    mApp->DoScrollOff(kDialogId);
    mApp->mWidgetManager->SetFocus(mBoard);
    mBoard->Pause(false);
}

ListWidget* LevelFileDialog::GetNameList()
{
    return mListWidget;
}

void LevelFileDialog::AddedToManager(WidgetManager* manager)
{
    BrambleDialog::AddedToManager(manager);
    for (Widget* widget : OwnedWidgets())
        manager->AddWidget(widget);
    manager->SetFocus(mListWidget);
}

void LevelFileDialog::RemovedFromManager(WidgetManager* manager)
{
    BrambleDialog::RemovedFromManager(manager);
    for (Widget* widget : OwnedWidgets())
        manager->RemoveWidget(widget);
}

void LevelFileDialog::Update()
{
    BrambleDialog::Update();
    if (mApp->mRefreshFileLists)
        Repopulate();
    RestoreOpenFolderButton(mOpenFolderButton);
}

void LevelFileDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    if (mAcceptButton)
        DrawNameField(g, *this, *mAcceptButton, mNameEdit);
    else
        DrawEditBox(g, mNameEdit);
}

void LevelFileDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    if (!mAcceptButton || !mDeclineButton)
        return;
    const int left = GetLeft();
    const int top = GetTop();
    const int innerWidth = GetWidth();
    constexpr int32_t kAboveSameSize = LAYOUT_SAME_WIDTH | LAYOUT_SAME_HEIGHT | LAYOUT_ABOVE;
    mOpenFolderButton->Layout(kAboveSameSize | LAYOUT_SAME_LEFT, mAcceptButton, 0, 0, 0, 0);
    mDeclineButton->Layout(kAboveSameSize | LAYOUT_RIGHT_OF, mAcceptButton, 0, 0, 0, 0);
    mNameEdit->Layout(LAYOUT_ABOVE | LAYOUT_SAME_LEFT, mOpenFolderButton, kNameLabelRoom, -kNameFieldGap, 0, 0);
    mNameEdit->Layout(LAYOUT_GROW_TO_RIGHT, mDeclineButton, 0, 0, 0, 0);
    mAcceptButton->Layout(LAYOUT_GROW_TO_RIGHT, mDeclineButton, 0, 0, 0, 0);

    const int listHeight = mNameEdit->mY - top - kListFieldGap;
    mListWidget->Resize(left + kListMargin, top, innerWidth - kListRightRoom, listHeight);
    // Right of the narrowed list.
    mScrollbar->ResizeScrollbarWidget(left + kListMargin + innerWidth - kListRoomWithScrollbar, top, kScrollbarWidth,
                                      listHeight);
    const bool scroll = mScrollbar->GetThumbSize() != 0;
    mScrollbar->SetVisible(scroll);
    if (scroll)
        mListWidget->Resize(mListWidget->mX, top, innerWidth - kListRoomWithScrollbar, listHeight);
    mFrame->Layout(LAYOUT_SAME_LEFT | LAYOUT_SAME_TOP | LAYOUT_SAME_HEIGHT, mListWidget, -kFrameMargin, -kFrameMargin,
                   0, 2 * kFrameMargin);
    mFrame->Layout(LAYOUT_GROW_TO_RIGHT, mScrollbar, 0, 0, kFrameMargin, 0);
}

int LevelFileDialog::GetPreferredHeight(int width)
{
    return BrambleDialog::GetPreferredHeight(width) + kExtraHeight;
}

void LevelFileDialog::ButtonDepress(int32_t id)
{
    switch (id) {
    case DIALOG_BUTTON_ACCEPT:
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
    MkDir(folder);
    mApp->SwitchScreenMode(true);
    MyOpenPath(folder);
    mOpenFolderButton->SetDisabled(true);
    mOpenFolderButton->mLabel = "Opening...";
}

void LevelFileDialog::ListClicked(int32_t, int32_t line, int32_t clickCount)
{
    mListWidget->SetSelect(line);
    SyncSelName();
    mApp->PlaySample(SOUND_BUTTON1);
    if (clickCount == kDoubleClick)
        ButtonDepress(DIALOG_BUTTON_ACCEPT);
}

bool LevelFileDialog::AllowChar(int32_t, char c)
{
    return EditDialog::IsPlainNameChar(*mNameEdit, c);
}

void LevelFileDialog::DialogButtonDepress(int32_t dialogId, int32_t)
{
    mApp->DoScrollOff(dialogId);
}

void LevelFileDialog::EditWidgetText(int32_t, const std::string&)
{
    ButtonDepress(DIALOG_BUTTON_ACCEPT);
}

} // namespace Quib
