/*
 * Builds and lays out the profile chooser: a list of profile names with a scroll bar and frame,
 * plus Rename, Delete and Create New User buttons stacked above the dialog's own OK and Cancel.
 * The constructor fills the list from the application's profiles. Resize places every part
 * relative to the accept and decline buttons. Button presses and double clicks are passed to the
 * application, and the list is updated when it calls FinishRenameUser or FinishDeleteUser. Any
 * change in the number of rows goes through CheckShowScrollbar, which redoes the layout when the
 * scroll bar should appear or disappear.
 */
#include "game/screens/UserDialog.h"

#include <algorithm>

#include "framework/widgets/DialogButton.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleFrame.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"

namespace Quib {

namespace {

constexpr int kListMargin = 10;
constexpr int kListHeight = 155;
constexpr int kScrollbarWidth = 16;
// The list gives up this much more of its width to the scroll bar and its gap.
constexpr int kScrollbarRoom = 16;
constexpr int kScrollbarFromRight = 26;
constexpr int kFrameMargin = 8;
constexpr int kButtonGap = 5;
constexpr int kExtraHeight = 255;
constexpr int kCentred = 1;
constexpr int kDoubleClick = 2;

} // namespace

UserDialog::UserDialog(BramblewickApp* app)
    : BrambleDialog(kDialogId, true, "WHO ARE YOU?", "", "", BUTTON_MODE_OK_CANCEL), mApp(app)
{
    mShowChain = true;
    mList = MakeListWidget(0, this);
    mList->mJustify = kCentred;
    mListFrame = new BrambleFrame();
    // The list and the scroll bar are linked both ways: the scroll bar is built for the list, and
    // the list is given the scroll bar.
    mScrollbar = new ScrollbarWidget(0, mList);
    mList->mScrollbar = mScrollbar;
    mRenameButton = Quib::MakeButton(RENAME_BUTTON, this, "Rename");
    mDeleteButton = Quib::MakeButton(DELETE_BUTTON, this, "Delete");
    mCreateButton = Quib::MakeButton(CREATE_BUTTON, this, "Create New User");

    // The current profile goes in first and is selected, so it opens at the top. The loop below
    // skips it by comparing addresses, so it is not listed twice.
    const PlayerInfo* current = app->mPlayerInfo;
    if (current)
        mList->SetSelect(mList->AddLine(current->mName, false));
    for (const auto& [name, profile] : app->mProfileMgr->mProfiles) {
        if (&profile != current)
            mList->AddLine(profile.mName, false);
    }

    // All six parts become children of the dialog.
    for (Widget* child : {static_cast<Widget*>(mList), static_cast<Widget*>(mScrollbar),
                          static_cast<Widget*>(mRenameButton), static_cast<Widget*>(mDeleteButton),
                          static_cast<Widget*>(mCreateButton), static_cast<Widget*>(mListFrame)})
        AddWidget(child);
}

UserDialog::~UserDialog()
{
    RemoveAllWidgets(true);
}

std::string UserDialog::GetSelName()
{
    return mList->GetStringAt(mList->mSelectIdx);
}

void UserDialog::FinishRenameUser(const std::string& name)
{
    mList->SetLine(mList->mSelectIdx, name);
}

void UserDialog::FinishDeleteUser()
{
    const int line = mList->mSelectIdx;
    // Without a valid selection nothing is removed.
    if (line < 0 || line >= mList->GetLineCount())
        return;
    mList->RemoveLine(line);
    const int count = mList->GetLineCount();
    // For example, deleting row 2 of 3 selects row 1. Deleting row 0 of 3 clamps -1 up to 0, which
    // selects the row that moved up into first place.
    mList->SetSelect(count == 0 ? -1 : std::min(std::max(line - 1, 0), count - 1));
    // With fewer rows the names may now fit, so the scroll bar may need to go.
    CheckShowScrollbar();
}

bool UserDialog::NeedsScrollbar()
{
    return mScrollbar->GetThumbSize() != 0;
}

void UserDialog::CheckShowScrollbar()
{
    if (NeedsScrollbar() != mScrollbar->mVisible)
        Resize(mX, mY, mWidth, mHeight);
}

void UserDialog::ListClicked(int32_t, int32_t line, int32_t clickCount)
{
    mList->SetSelect(line);
    // A double click accepts the dialog as OK does, with the row just selected.
    if (clickCount == kDoubleClick)
        mApp->FinishUserDialog(true);
}

void UserDialog::ButtonDepress(int32_t id)
{
    BrambleDialog::ButtonDepress(id);
    // Rename and Delete act on this name and do nothing when it is empty. Create does not need a
    // selection.
    const std::string name = GetSelName();
    switch (id) {
    case RENAME_BUTTON:
        if (!name.empty())
            mApp->DoRenameUserDialog(name);
        break;
    case DELETE_BUTTON:
        if (!name.empty())
            mApp->DoConfirmDeleteUserDialog(name);
        break;
    case CREATE_BUTTON:
        mApp->DoCreateUserDialog();
        break;
    default:
        break;
    }
}

void UserDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    const int left = GetLeft() - mX;
    const int top = GetTop() - mY;
    const int contentWidth = GetWidth();
    // The list is first given the full width, so the scroll bar's need is measured against that
    // width. It is narrowed only afterwards, if the scroll bar is needed.
    mList->Resize(left + kListMargin, top, contentWidth - 2 * kListMargin, kListHeight);
    const bool scroll = NeedsScrollbar();
    mScrollbar->SetVisible(scroll);
    if (scroll)
        mList->Resize(mList->mX, mList->mY, contentWidth - 2 * kListMargin - kScrollbarRoom, kListHeight);
    mScrollbar->ResizeScrollbarWidget(left + contentWidth - kScrollbarFromRight, top, kScrollbarWidth, kListHeight);

    // The frame matches the list's left, top and height, pushed out by 8 pixels and 16 pixels
    // taller. It then reaches past the scroll bar's right edge by 8.
    mListFrame->Layout(LAYOUT_SAME_LEFT | LAYOUT_SAME_TOP | LAYOUT_SAME_HEIGHT, mList, -kFrameMargin, -kFrameMargin,
                       0, 2 * kFrameMargin);
    mListFrame->Layout(LAYOUT_GROW_TO_RIGHT, mScrollbar, 0, 0, kFrameMargin, 0);

    // The buttons of the dialog stand in the manager's coordinates.
    if (!mAcceptButton || !mDeclineButton)
        return;
    const int buttonHeight = mAcceptButton->mHeight;
    // Subtracting mX and mY gives dialog coordinates. Rename sits one gap above OK and Delete one
    // gap above Cancel, each with that button's width. With 30-pixel buttons and a 5-pixel gap,
    // each starts 35 pixels above the button below it.
    mRenameButton->Resize(mAcceptButton->mX - mX, mAcceptButton->mY - mY - kButtonGap - buttonHeight,
                          mAcceptButton->mWidth, buttonHeight);
    mDeleteButton->Resize(mDeclineButton->mX - mX, mDeclineButton->mY - mY - kButtonGap - buttonHeight,
                          mDeclineButton->mWidth, buttonHeight);
    // Create New User sits one gap above that row and spans from Rename's left edge to Delete's
    // right edge.
    mCreateButton->Resize(mRenameButton->mX, mRenameButton->mY - kButtonGap - buttonHeight,
                          mDeleteButton->mX + mDeleteButton->mWidth - mRenameButton->mX, buttonHeight);
}

int UserDialog::GetPreferredHeight(int width)
{
    // The extra height makes room for the list and the added row of buttons above the standard
    // dialog content.
    return BrambleDialog::GetPreferredHeight(width) + kExtraHeight;
}

void UserDialog::AddedToManager(WidgetManager* manager)
{
    BrambleDialog::AddedToManager(manager);
    // Called after the base class, so keyboard input goes to the list as soon as the dialog is
    // shown.
    manager->SetFocus(mList);
}

} // namespace Quib
