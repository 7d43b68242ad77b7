// The profile dialogs: the user list, a new user's certificate, renaming and
// deleting, the messages about names, and the board's high-score name entry.
#include "game/app/BramblewickApp.h"

#include "core/Common.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/controls/EditDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/player/StatsMgr.h"
#include "game/screens/MainMenu.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/UserDialog.h"

namespace Quib {

namespace {

// The direction given to DoScroll for every dialog opened in this file.
constexpr int kFromAbove = 1;
// The user list keeps the size PositionDialog gives it for this width, and is then moved to a
// fixed point.
constexpr int kUserListWidth = 400;
constexpr int kUserListX = 150;
constexpr int kUserListY = 60;
// Beside the main menu the certificate stands in the top left corner.
constexpr int kCertificateByMenuX = 30;
constexpr int kCertificateByMenuY = 30;

// Shown when a first profile is declined or its name is left empty.
constexpr const char* kEnterNameHeader = "Enter Your Name";
constexpr const char* kEnterNameLines =
    "Please enter your name to create a new user profile for storing high score data and game progress.";
// Shared by a new name and a rename that clash with an existing profile.
constexpr const char* kNameConflictHeader = "Name Conflict";
constexpr const char* kNameConflictLines =
    "The name you entered is already being used.  Please enter a unique player name.";

} // namespace

// --- the user list ---

void BramblewickApp::DoUserDialog()
{
    // Any open list is closed first, so only one list exists.
    KillDialog(DIALOG_USER_LIST);
    auto* dialog = new UserDialog(this);
    PositionDialog(dialog, kUserListWidth, false, -1);
    dialog->Resize(kUserListX, kUserListY, dialog->mWidth, dialog->mHeight);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_USER_LIST, dialog);
}

void BramblewickApp::FinishUserDialog(bool accepted)
{
    auto* list = dynamic_cast<UserDialog*>(GetDialog(DIALOG_USER_LIST));
    if (!list)
        return;
    // On accept the current profile is saved before any switch; the list slides off whether
    // accepted or not.
    if (accepted) {
        if (mPlayerInfo)
            mPlayerInfo->SaveIfDirty();
        // The current profile stays as it is in memory: reading it back
        // would drop what could not be saved.
        const std::string name = list->GetSelName();
        // A switch happens only to a different name that the profile manager knows; an unknown
        // name keeps the current profile.
        if (!mPlayerInfo || name != mPlayerInfo->mName) {
            if (PlayerInfo* chosen = mProfileMgr->GetProfile(name))
                mPlayerInfo = chosen;
        }
        // Marks every widget dirty so that names shown anywhere are drawn again.
        mWidgetManager->MarkAllDirty();
        if (mMainMenu)
            mMainMenu->SyncPlayerInfo();
        MergeProfilePosition();
    }
    if (mMainMenu)
        mWidgetManager->SetFocus(mMainMenu);
    DoScrollOff(DIALOG_USER_LIST);
}

// --- a new user ---

void BramblewickApp::DoCreateUserDialog()
{
    KillDialog(DIALOG_NEW_USER);
    auto* dialog = new NewUserDialog(this, false, true, mPlayerInfo != nullptr);
    const int width = dialog->mWidth;
    const int height = dialog->GetPreferredHeight(width);
    // With other dialogs open PositionDialog places it; otherwise it is centred, so a 400-wide
    // dialog in an 800-wide app sits at x 200.
    if (!mDialogMap.empty())
        PositionDialog(dialog, width, false, -1);
    else
        dialog->Resize((kAppWidth - width) / 2, (kAppHeight - height) / 2, width, height);
    // Beside the main menu the placement above is overridden, keeping the size.
    if (mMainMenu)
        dialog->Resize(kCertificateByMenuX, kCertificateByMenuY, dialog->mWidth, dialog->mHeight);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_NEW_USER, dialog);
}

void BramblewickApp::FinishCreateUserDialog(bool accepted)
{
    auto* dialog = dynamic_cast<NewUserDialog*>(GetDialog(DIALOG_NEW_USER));
    if (!dialog)
        return;
    const std::string name = dialog->GetName();
    // Cancel only closes the dialog while a profile already exists.
    if (!accepted && mPlayerInfo) {
        DoScrollOff(DIALOG_NEW_USER);
        return;
    }
    // A first profile must be made.
    if (!accepted || name.empty()) {
        DoDialogScroll(DIALOG_NEW_USER_ERROR, true, kEnterNameHeader, kEnterNameLines, "OK", BUTTON_MODE_FOOTER);
        return;
    }
    // A null result means the name is taken: the conflict message is shown and the dialog stays
    // open.
    PlayerInfo* profile = mProfileMgr->AddProfile(name);
    if (!profile) {
        DoDialogScroll(DIALOG_NEW_USER_ERROR, true, kNameConflictHeader, kNameConflictLines, "OK",
                       BUTTON_MODE_FOOTER);
        return;
    }
    // The roster is saved, and the old profile too when dirty, before the new one becomes current.
    mProfileMgr->Save();
    if (mPlayerInfo)
        mPlayerInfo->SaveIfDirty();
    mPlayerInfo = profile;
    // Fireflies caught without a profile are banked into the new one and the counter is cleared.
    if (mFirefliesCaught > 0) {
        profile->mFaeriesCaptured += mFirefliesCaught;
        mFirefliesCaught = 0;
        profile->SaveDetails();
    }
    if (mStatsMgr)
        NameStatistics(*mStatsMgr);
    mWidgetManager->MarkAllDirty();
    if (dialog->mCertificate) {
        // The certificate closes itself once the stamp has come down.
        dialog->DoApproved();
    } else {
        // Without a certificate the user list and the new-user dialog both slide off at once.
        DoScrollOff(DIALOG_USER_LIST);
        DoScrollOff(DIALOG_NEW_USER);
    }
    if (mMainMenu) {
        mMainMenu->SyncPlayerInfo();
        mWidgetManager->SetFocus(mMainMenu);
    }
}

void BramblewickApp::FinishNameErrorDialog(int id)
{
    DoScrollOff(id);
    // A new-user error leads back to the new-user dialog and any other id to the rename dialog;
    // the focus returns to its name field so the player can type again.
    const int32_t nameDialog = id == DIALOG_NEW_USER_ERROR ? DIALOG_NEW_USER : DIALOG_RENAME_USER;
    if (auto* dialog = dynamic_cast<NewUserDialog*>(GetDialog(nameDialog)))
        mWidgetManager->SetFocus(dialog->mNameEdit);
}

// --- renaming ---

void BramblewickApp::DoRenameUserDialog(const std::string& name)
{
    KillDialog(DIALOG_RENAME_USER);
    auto* dialog = new NewUserDialog(this, true, false, true);
    PositionDialog(dialog, dialog->mWidth, false, -1);
    dialog->SetName(name);
    dialog->DoScroll(kFromAbove);
    AddDialog(DIALOG_RENAME_USER, dialog);
}

void BramblewickApp::FinishRenameUserDialog(bool accepted)
{
    if (!accepted) {
        DoScrollOff(DIALOG_RENAME_USER);
        return;
    }
    auto* list = dynamic_cast<UserDialog*>(GetDialog(DIALOG_USER_LIST));
    auto* dialog = dynamic_cast<NewUserDialog*>(GetDialog(DIALOG_RENAME_USER));
    // Without both dialogs, or with an empty new name, nothing closes and the rename dialog stays
    // open.
    if (!list || !dialog)
        return;
    const std::string oldName = list->GetSelName();
    const std::string newName = dialog->GetName();
    if (newName.empty())
        return;
    if (mPlayerInfo)
        mPlayerInfo->SaveIfDirty();
    // Worked out before the rename, because afterwards no profile carries the old name.
    const bool renamingCurrent = mPlayerInfo && mPlayerInfo->mName == oldName;
    if (!mProfileMgr->RenameProfile(oldName, newName)) {
        DoDialogScroll(DIALOG_RENAME_USER_ERROR, true, kNameConflictHeader, kNameConflictLines, "OK",
                       BUTTON_MODE_FOOTER);
        return;
    }
    mProfileMgr->Save();
    // The old entry is gone; its details moved with it to the new name.
    if (renamingCurrent) {
        // The current profile is pointed at the entry now held under the new name, or set to null
        // when none is found.
        const auto renamed = mProfileMgr->mProfiles.find(newName);
        mPlayerInfo = renamed == mProfileMgr->mProfiles.end() ? nullptr : &renamed->second;
    }
    list->FinishRenameUser(newName);
    mWidgetManager->MarkAllDirty();
    DoScrollOff(DIALOG_RENAME_USER);
}

// --- deleting ---

void BramblewickApp::DoConfirmDeleteUserDialog(const std::string& name)
{
    KillDialog(DIALOG_DELETE_USER);
    Dialog* dialog =
        DoDialog(DIALOG_DELETE_USER, true, "Delete User?",
                 StrFormat("This will permanently remove '%s' from the player roster!", name.c_str()), "",
                 BUTTON_MODE_YES_NO);
    // Only a game dialog slides in; any other dialog returned just appears.
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
        game->DoScroll(kFromAbove);
    if (dialog && dialog->mAcceptButton)
        dialog->mAcceptButton->mLabel = "Delete";
    if (dialog && dialog->mDeclineButton)
        dialog->mDeclineButton->mLabel = "Cancel";
}

void BramblewickApp::FinishConfirmDeleteUserDialog(bool accepted)
{
    // The confirmation slides off first; when it was declined or the list is gone, nothing is
    // deleted.
    DoScrollOff(DIALOG_DELETE_USER);
    auto* list = dynamic_cast<UserDialog*>(GetDialog(DIALOG_USER_LIST));
    if (!accepted || !list)
        return;
    const std::string name = list->GetSelName();
    // The current profile is cleared before its entry is deleted, so no pointer to the deleted
    // entry is kept.
    if (mPlayerInfo && mPlayerInfo->mName == name)
        mPlayerInfo = nullptr;
    mProfileMgr->DeleteProfile(name);
    list->FinishDeleteUser();
    // A new current profile comes from the list's new selection, else from any profile; when none
    // is left the player must make one.
    if (!mPlayerInfo) {
        mPlayerInfo = mProfileMgr->GetProfile(list->GetSelName());
        if (!mPlayerInfo)
            mPlayerInfo = mProfileMgr->GetAnyProfile();
    }
    mProfileMgr->Save();
    if (!mPlayerInfo)
        DoCreateUserDialog();
    mWidgetManager->MarkAllDirty();
    if (mMainMenu)
        mMainMenu->SyncPlayerInfo();
}

// --- the board's high-score name entry ---

void BramblewickApp::FinishHighScoreEntryDialog(bool accepted)
{
    auto* entry = dynamic_cast<EditDialog*>(GetDialog(DIALOG_HIGH_SCORE_ENTRY));
    if (!entry)
        return;
    const std::string text = entry->GetString();
    // A name may not start with a space.
    if (!text.empty() && text.front() == ' ') {
        if (!accepted)
            DoScrollOff(DIALOG_HIGH_SCORE_ENTRY);
        return;
    }
    // An empty or declined entry closes the dialog without giving the board a name.
    if (!text.empty() && mBoard && accepted)
        mBoard->FinishHighScoreEntryDialog(text);
    DoScrollOff(DIALOG_HIGH_SCORE_ENTRY);
}

} // namespace Quib
