/*
 * Provides the shared body of the file browsers: the list, scroll bar, frame, Open Folder button
 * and name field, which the dialog owns and adds to the widget manager itself. The constructor
 * creates the widgets; a subclass adopts its name field and lays out the list. AddedToManager and
 * RemovedFromManager move all owned widgets in and out of the manager together. Update refreshes
 * the list when the application flags it, restores Open Folder once the open-folder thread has
 * ended, and reports any folder the desktop failed to open.
 */
#include "game/screens/FileBrowserDialog.h"

#include "framework/graphics/Font.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleFrame.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"
#include "game/screens/FileNameEdit.h"
#include "game/screens/ReplayFiles.h"

namespace Quib {

namespace {

constexpr int kNameLength = 32;
constexpr int kDoubleClick = 2;
constexpr int kListMargin = 10;
constexpr int kListRightRoom = 15;
constexpr int kScrollbarWidth = 16;
constexpr int kScrollbarFromRight = 21;
constexpr int kListRoomWithScrollbar = 31;
constexpr int kFrameMargin = 8;
constexpr int kFromAbove = 1;

constexpr const char* kOpenFolderErrorHeader = "Open Folder";
constexpr const char* kOpenFolderErrorText = "Your desktop could not open the folder. You will find it here:\n\n";

// The path in lines as wide as the font lets into the width, each broken
// after a slash. A folder name wider than a line alone is left to the wrap.
std::string PathLines(Font& font, int width, const std::string& path)
{
    std::string lines;
    std::string line;
    size_t start = 0;
    while (start < path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash + 1;
        const std::string piece = path.substr(start, end - start);
        // A break comes only before a piece and only when the line already holds something, so a
        // piece too wide for a line sits alone on its own line. For "/usr/share/" the pieces are
        // "/", "usr/" and "share/".
        if (!line.empty() && font.StringWidth(line + piece) > width) {
            lines += line + '\n';
            line.clear();
        }
        line += piece;
        start = end;
    }
    return lines + line;
}

} // namespace

FileBrowserDialog::FileBrowserDialog(int32_t dialogId, const std::string& header, Board* board,
                                     int32_t openFolderButtonId)
    : BrambleDialog(dialogId, true, header, "", "", BUTTON_MODE_OK_CANCEL), mApp(board->mApp), mBoard(board)
{
    mShowChain = true;

    mList = MakeListWidget(0, this);
    mList->mJustify = 0;
    mList->mWantsFocus = true;
    mFrame = new BrambleFrame();
    mScrollbar = new ScrollbarWidget(0, mList);
    mList->mScrollbar = mScrollbar;

    mOpenFolderButton = Quib::MakeButton(openFolderButtonId, this, "Open Folder");
    // A disabled Open Folder button is drawn with its pressed picture.
    mOpenFolderButton->mDisabledRect = mOpenFolderButton->mDownRect;
    // A folder thread still running from an earlier browser shows as "Opening..." straight away.
    if (gOpenFolderThread.load())
        ShowOpening();
}

FileBrowserDialog::~FileBrowserDialog()
{
    // Deletes every owned widget, including the subclass's mOwnWidgets and the adopted name field.
    for (Widget* widget : OwnedWidgets())
        delete widget;
}

std::vector<Widget*> FileBrowserDialog::OwnedWidgets() const
{
    std::vector<Widget*> widgets = {mList, mScrollbar};
    widgets.insert(widgets.end(), mOwnWidgets.begin(), mOwnWidgets.end());
    // This order is also the order in which the widgets enter the manager.
    widgets.insert(widgets.end(), {mOpenFolderButton, mEdit, mFrame});
    return widgets;
}

void FileBrowserDialog::AdoptNameEdit(FileNameEdit* edit)
{
    mEdit = edit;
    SetupEditWidget(edit);
    edit->mMaxLength = kNameLength;
}

void FileBrowserDialog::ShowOpening()
{
    mOpenFolderButton->SetDisabled(true);
    mOpenFolderButton->mLabel = "Opening...";
}

void FileBrowserDialog::KillDialog()
{
    mApp->DoScrollOff(mId);
    mApp->mWidgetManager->SetFocus(mBoard);
    mBoard->Pause(false);
}

ListWidget* FileBrowserDialog::GetNameList()
{
    return mList;
}

Widget* FileBrowserDialog::FirstFocus()
{
    return mList;
}

void FileBrowserDialog::AddedToManager(WidgetManager* manager)
{
    BrambleDialog::AddedToManager(manager);
    for (Widget* widget : OwnedWidgets())
        manager->AddWidget(widget);
    // The focus is set only after all widgets are in the manager.
    manager->SetFocus(FirstFocus());
}

void FileBrowserDialog::RemovedFromManager(WidgetManager* manager)
{
    BrambleDialog::RemovedFromManager(manager);
    for (Widget* widget : OwnedWidgets())
        manager->RemoveWidget(widget);
}

void FileBrowserDialog::Update()
{
    BrambleDialog::Update();
    if (mApp->mRefreshFileLists)
        Repopulate();
    // Runs on every update, so the button comes back as soon as the thread's flag clears.
    RestoreOpenFolderButton(mOpenFolderButton);
    std::string folder;
    if (TakeOpenFolderFailure(&folder))
        ReportOpenFolderFailure(folder);
}

// The path stands on lines of its own, broken only after a slash: a
// player copying it by eye must not take a line's end for a folder's.
void FileBrowserDialog::ReportOpenFolderFailure(const std::string& folder)
{
    Dialog* message = mApp->DoDialog(BramblewickApp::DIALOG_OPEN_FOLDER_ERROR, true, kOpenFolderErrorHeader,
                                     kOpenFolderErrorText + folder, "Ok", BUTTON_MODE_FOOTER);
    if (!message)
        return;
    if (message->mLinesFont) {
        message->mLines = kOpenFolderErrorText + PathLines(*message->mLinesFont, message->GetLinesWidth(), folder);
        // Breaking the path can add lines, so the height is measured again for the new text.
        message->Resize(message->mX, message->mY, message->mWidth, message->GetPreferredHeight(message->mWidth));
    }
    if (auto* sliding = dynamic_cast<BrambleDialog*>(message))
        sliding->DoScroll(kFromAbove);
}

void FileBrowserDialog::Draw(Graphics* g)
{
    BrambleDialog::Draw(g);
    if (mAcceptButton)
        DrawNameField(g, *this, *mAcceptButton, mEdit);
    else
        DrawEditBox(g, mEdit);
}

void FileBrowserDialog::LayoutList(int top, int listHeight)
{
    const int left = GetLeft();
    const int innerWidth = GetWidth();
    // The list is first laid out without room for a scroll bar, so the thumb size shows whether
    // its lines fit.
    mList->Resize(left + kListMargin, top, innerWidth - kListRightRoom, listHeight);
    // Right of the narrowed list.
    mScrollbar->ResizeScrollbarWidget(left + innerWidth - kScrollbarFromRight, top, kScrollbarWidth, listHeight);
    // A thumb size of 0 means the lines fit and the scroll bar is hidden; otherwise the list is
    // narrowed to leave room for it.
    const bool scroll = mScrollbar->GetThumbSize() != 0;
    mScrollbar->SetVisible(scroll);
    if (scroll)
        mList->Resize(mList->mX, top, innerWidth - kListRoomWithScrollbar, listHeight);
    // The frame is placed from the list after its final width, extended 8 beyond the list on each
    // side, then grown right to reach the scroll bar.
    mFrame->Layout(LAYOUT_SAME_LEFT | LAYOUT_SAME_TOP | LAYOUT_SAME_HEIGHT, mList, -kFrameMargin, -kFrameMargin, 0,
                   2 * kFrameMargin);
    mFrame->Layout(LAYOUT_GROW_TO_RIGHT, mScrollbar, 0, 0, kFrameMargin, 0);
}

void FileBrowserDialog::ListClicked(int32_t, int32_t line, int32_t clickCount)
{
    mList->SetSelect(line);
    SyncSelName();
    mApp->PlaySample(SOUND_BUTTON1);
    // A double click both selects the line and accepts it.
    if (clickCount == kDoubleClick)
        ButtonDepress(DIALOG_BUTTON_ACCEPT);
}

void FileBrowserDialog::EditWidgetText(int32_t, const std::string&)
{
    // Called when Enter is pressed in the name field, and accepts as the OK button would.
    ButtonDepress(DIALOG_BUTTON_ACCEPT);
}

} // namespace Quib
