// The profile dialogs answered as a player would: the first start from the
// loading screen's play button through the certificate into the adventure,
// what the certificate refuses, the user list's order, selection, rename,
// delete and double click, and the scroll bar that comes only when needed.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/BrambleButton.h"
#include "game/board/Board.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/EditDialog.h"
#include "game/kit/GameMode.h"
#include "game/player/HighScoreEntry.h"
#include "game/player/PlayerInfo.h"
#include "game/player/ProfileMgr.h"
#include "game/res/Res.h"
#include "game/screens/FireFly.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/UserDialog.h"

namespace {

using App = Quib::BramblewickApp;
// The dialog ids come from the app itself, so GetDialog, Header and Answer look up exactly the
// dialogs the game opens.
constexpr int kNewUser = App::DIALOG_NEW_USER;
constexpr int kNewUserError = App::DIALOG_NEW_USER_ERROR;
constexpr int kRename = App::DIALOG_RENAME_USER;
constexpr int kRenameError = App::DIALOG_RENAME_USER_ERROR;
constexpr int kDeleteUser = App::DIALOG_DELETE_USER;
constexpr int kUserList = App::DIALOG_USER_LIST;
// The list's rows are 16 pixels high below a 4-pixel margin.
constexpr int kRowHeight = 16;
// ClickRow aims with these two values: row 2 is clicked 4 + 2 × 16 + 8 = 44 pixels below the
// list's top edge.
constexpr int kListMargin = 4;

// What a game started without any profile looks like: none in memory, none
// on disk, the next profile's file the first one.
void ForgetEveryProfile(Driver::GameDriver& game)
{
    Quib::ProfileMgr& profiles = *game.mApp.mProfileMgr;
    // The loop reads begin() again on each pass and ends only because DeleteProfile removes that
    // entry from the map.
    while (!profiles.mProfiles.empty())
        profiles.DeleteProfile(profiles.mProfiles.begin());
    // With the counter reset, the next profile made gets file id 1, which the first-start test
    // checks through GetUserFileName(1) and mFileId.
    profiles.mNextFileId = 1;
    // Both the app's and the driver's pointers are cleared so that neither still points at a
    // profile that was just deleted.
    game.mApp.mPlayerInfo = nullptr;
    game.mProfile = nullptr;
}

// Clicks the horizontal middle of the given row, measured from the list's absolute corner. With
// clicks set to 2 the same point gets a double click.
void ClickRow(Driver::GameDriver& game, Quib::ListWidget* list, int row, int clicks = 1)
{
    const Quib::TPoint<int> corner = list->GetAbsPos();
    game.Click(corner.mX + list->mWidth / 2, corner.mY + kListMargin + row * kRowHeight + kRowHeight / 2,
               Driver::Button::Left, clicks);
}

// Returns a copy of the displayed rows, so an expectation can compare the whole vector in screen
// order.
std::vector<std::string> Rows(Quib::ListWidget* list)
{
    return list->mLines;
}

// A board that keeps the names its high-score entry hands it.
class NameTakingBoard : public Quib::Board {
public:
    using Board::Board;
    // Rather than passing the name on, each call stores it. An empty vector therefore shows that
    // the entry never finished with a name.
    void FinishHighScoreEntryDialog(const std::string& name) override { mNames.push_back(name); }

    std::vector<std::string> mNames;
};

class ProfileDialogs : public ::testing::Test {
protected:
    // One driver serves the whole suite. The constructor and Clean keep it usable between tests.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"LoadingThread", "Dialog", "MainMenu", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    // The driver is shared, so each test first closes leftover screens and dialogs and drops every
    // profile; otherwise an earlier test's state would leak in.
    ProfileDialogs() : mGame(*sGame), mApp(sGame->mApp)
    {
        Clean();
        ForgetEveryProfile(mGame);
    }
    // Cleaning again after each test leaves no open dialog for the next test or for the suite
    // teardown.
    ~ProfileDialogs() override { Clean(); }

    void Clean()
    {
        mApp.CleanupScreens(true);
        // Every id still reported open is killed, whatever kind of dialog it is.
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        mGame.FinishSlides();
        mGame.Step();
    }

    // Profiles by name, the first one current.
    void MakeProfiles(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            mApp.mProfileMgr->AddProfile(name);
        // The first name becomes current. names must not be empty, because front() on an empty
        // vector is undefined.
        mApp.mPlayerInfo = mApp.mProfileMgr->GetProfile(names.front());
    }

    Quib::UserDialog* OpenUserList()
    {
        mApp.DoUserDialog();
        // The slide must have ended before rows are clicked. dynamic_cast yields null if the
        // dialog under kUserList is not a UserDialog, and callers assert on that.
        EXPECT_TRUE(mGame.FinishSlides());
        return dynamic_cast<Quib::UserDialog*>(mGame.GetDialog(kUserList));
    }

    Quib::NewUserDialog* NameDialog(int id) { return dynamic_cast<Quib::NewUserDialog*>(mGame.GetDialog(id)); }

    std::string Header(int id)
    {
        Quib::Dialog* dialog = mGame.GetDialog(id);
        // A missing dialog gives a text naming the id instead of a null dereference, so a failed
        // expectation shows which dialog was absent.
        return dialog ? dialog->mHeader : "(no dialog " + std::to_string(id) + ")";
    }

    // Clicks a button of an open dialog once its slide has ended.
    void Answer(int id, bool accept)
    {
        // An ASSERT inside a void helper returns only from the helper; the calling test keeps
        // running after the failure.
        ASSERT_TRUE(mGame.FinishSlides());
        Quib::Dialog* dialog = mGame.GetDialog(id);
        ASSERT_NE(dialog, nullptr) << "dialog " << id;
        // Both buttons are cast to Widget so that the two branches of the conditional share one
        // type.
        Quib::Widget* button = accept ? static_cast<Quib::Widget*>(dialog->mAcceptButton)
                                      : static_cast<Quib::Widget*>(dialog->mDeclineButton);
        ASSERT_NE(button, nullptr);
        mGame.Click(button);
    }

    // A button of the user list once every slide has ended.
    void ClickButton(Quib::BrambleButton* button)
    {
        // Waits as Answer does, because clicks sent during a slide are not expected to land.
        ASSERT_TRUE(mGame.FinishSlides());
        mGame.Click(button);
    }

    // Being inline lets the static pointer be defined inside the class. TearDownTestSuite resets
    // it.
    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
};

TEST_F(ProfileDialogs, TheCertificateNameLosesItsStraySpaces)
{
    struct Case {
        const char* mTyped;
        const char* mName;
    };
    // Leading and trailing spaces are dropped and runs of inner spaces shrink to one. For example,
    // "  Ann   Lee  " becomes "Ann Lee", and only spaces become an empty name.
    const Case cases[] = {
        {"   ", ""},
        {"  Ann   Lee  ", "Ann Lee"},
        {"Bo", "Bo"},
        {" Bo ", "Bo"},
    };
    // The dialog is built on the stack and never opened; only GetName is exercised on it.
    Quib::NewUserDialog dialog(&mApp, false, true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTyped);
        dialog.mNameEdit->mText = c.mTyped;
        EXPECT_EQ(dialog.GetName(), c.mName);
    }
}

TEST_F(ProfileDialogs, TheCertificateIsDatedMonthDayYear)
{
    // The struct is zeroed, so fields left unset are zero. tm_mon counts from zero, so 11 prints
    // as 12, with spaced slashes and no leading zero on the day.
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 5;
    EXPECT_EQ(Quib::NewUserDialog::FormatDate(date), "12 / 5 / 2026");
}

TEST_F(ProfileDialogs, OnlyLettersDigitsAndSpacesFitAndNoMoreThanTheNameRoom)
{
    MakeProfiles({"Tester"});
    mApp.DoCreateUserDialog();
    Quib::NewUserDialog* dialog = NameDialog(kNewUser);
    ASSERT_NE(dialog, nullptr);
    // The typed keys must reach the name field, so its focus is checked before anything is typed.
    ASSERT_TRUE(dialog->mNameEdit->mHasFocus);
    Quib::EditWidget& field = *dialog->mNameEdit;

    // Only letters, digits and spaces are kept. From this input, A, a space, b, 1 and 9 survive,
    // giving "A b19"; every other character is dropped.
    mGame.Type("A b-1_!.\xE9?9");
    EXPECT_EQ(field.mText, "A b19");

    // SetText empties the field between checks, so each limit is tested from an empty name.
    field.SetText("", true);
    mGame.Type("abcdefghijklmnop");
    EXPECT_EQ(field.mText, "abcdefghijkl") << "12 characters at most";

    field.SetText("", true);
    mGame.Type("WWWWWWWWWWWW");
    ASSERT_NE(Quib::FONT_OVERLOAD24, nullptr);
    // Two limits apply: twelve characters, and 190 pixels in FONT_OVERLOAD24. The last two
    // expectations pin that the text fits but one more W would not.
    EXPECT_LT(field.mText.size(), 12u) << "wide letters fill the 190 pixels first";
    EXPECT_LE(Quib::FONT_OVERLOAD24->StringWidth(field.mText), 190);
    EXPECT_GT(Quib::FONT_OVERLOAD24->StringWidth(field.mText + "W"), 190);
}

TEST_F(ProfileDialogs, WhatTheCertificateAnswers)
{
    struct Case {
        const char* mWhat;
        bool mProfile;     // "Tester" exists and is current
        const char* mTyped;
        bool mAccept;
        const char* mError; // the header of dialog 11, or null
        bool mStaysOpen;
    };
    // Every refusal leaves the certificate open with an error dialog. Only a cancel with an
    // existing profile closes it without one.
    const Case cases[] = {
        {"only spaces", true, "   ", true, "Enter Your Name", true},
        {"declined on first start", false, "", false, "Enter Your Name", true},
        {"declined on first start with a name", false, "Ann", false, "Enter Your Name", true},
        {"a name that differs only in case", true, "tESTER", true, "Name Conflict", true},
        {"cancelled with a profile", true, "Ann", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // All cases run in one test, so each resets dialogs and profiles itself.
        Clean();
        ForgetEveryProfile(mGame);
        if (c.mProfile)
            MakeProfiles({"Tester"});
        mApp.DoCreateUserDialog();
        Quib::NewUserDialog* dialog = NameDialog(kNewUser);
        ASSERT_NE(dialog, nullptr);
        // Cancel is shown only when a profile exists to fall back to.
        EXPECT_EQ(dialog->mDeclineButton->mVisible, c.mProfile) << "Cancel only when a profile exists";
        mGame.Type(c.mTyped);
        // OK is given by the Return key. Declining calls FinishCreateUserDialog directly, because
        // on first start the decline button is hidden.
        if (c.mAccept)
            mGame.PressKey(Quib::KEYCODE_RETURN);
        else
            mApp.FinishCreateUserDialog(false);

        EXPECT_EQ(mGame.GetDialog(kNewUser) != nullptr, c.mStaysOpen);
        if (!c.mError) {
            EXPECT_EQ(mGame.GetDialog(kNewUserError), nullptr);
            continue;
        }
        EXPECT_EQ(Header(kNewUserError), c.mError);
        // A refused name adds nothing: one profile stays when "Tester" existed, and none
        // otherwise.
        EXPECT_EQ(mApp.mProfileMgr->mProfiles.size(), c.mProfile ? 1u : 0u);
        // Dismissing the error must hand focus back to the name field so the player can retype.
        Answer(kNewUserError, true);
        EXPECT_EQ(mGame.GetDialog(kNewUserError), nullptr);
        EXPECT_TRUE(dialog->mNameEdit->mHasFocus) << "the name can be typed again";
    }
}

TEST_F(ProfileDialogs, TheListShowsTheCurrentProfileFirstAndTheOthersByName)
{
    // The current profile comes first, and the other three follow sorted by name rather than in
    // the order they were added.
    MakeProfiles({"Tester", "bob", "Alice", "carl"});
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Rows(list->mList), (std::vector<std::string>{"Tester", "Alice", "bob", "carl"}));
    EXPECT_EQ(list->GetSelName(), "Tester");
    EXPECT_TRUE(list->mList->mHasFocus);
    EXPECT_FALSE(list->mScrollbar->mVisible);

    // Row 2 is "bob" in the displayed order, while it was the second name added.
    ClickRow(mGame, list->mList, 2);
    EXPECT_EQ(list->GetSelName(), "bob");
    EXPECT_EQ(mApp.mPlayerInfo->mName, "Tester") << "only OK chooses";
    Answer(kUserList, true);
    EXPECT_EQ(mApp.mPlayerInfo->mName, "bob");
    EXPECT_EQ(mGame.GetDialog(kUserList), nullptr);
}

TEST_F(ProfileDialogs, ADoubleClickChoosesAndCloses)
{
    MakeProfiles({"Tester", "bob"});
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);
    ClickRow(mGame, list->mList, 1);
    // The first call selects row 1 and the second sends a double click on the same row, which both
    // chooses and closes.
    ClickRow(mGame, list->mList, 1, 2);
    EXPECT_EQ(mApp.mPlayerInfo->mName, "bob");
    EXPECT_EQ(mGame.GetDialog(kUserList), nullptr);
}

TEST_F(ProfileDialogs, TheScrollBarComesOnlyWhenTheNamesDoNotFit)
{
    // Nine rows fit without a scroll bar. A tenth makes one appear, narrows the list by 16 pixels
    // and places the bar to the right of the list.
    MakeProfiles({"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"});
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->mScrollbar->mVisible) << "nine names fit";
    const int fullWidth = list->mList->mWidth;

    mApp.mProfileMgr->AddProfile("n10");
    // The list is reopened so that it picks up the profile added behind it.
    list = OpenUserList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->mScrollbar->mVisible);
    EXPECT_EQ(list->mList->mWidth, fullWidth - 16);
    EXPECT_GE(list->mScrollbar->mX, list->mList->mX + list->mList->mWidth);

    // Deleting one of the ten rows from the same open dialog hides the bar again and restores the
    // full width.
    ClickRow(mGame, list->mList, 3);
    ClickButton(list->mDeleteButton);
    Answer(kDeleteUser, true);
    EXPECT_FALSE(list->mScrollbar->mVisible) << "gone once a deletion makes them fit";
    EXPECT_EQ(list->mList->mWidth, fullWidth);
}

TEST_F(ProfileDialogs, DeletingMovesTheSelectionAndTheCurrentProfile)
{
    MakeProfiles({"Tester", "bob", "Alice", "carl"});
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);

    // The current profile in the first row.
    ClickButton(list->mDeleteButton);
    // A first delete removes the current profile. The confirmation names it, its OK button reads
    // "Delete", and the new first row then becomes current.
    EXPECT_EQ(Header(kDeleteUser), "Delete User?");
    EXPECT_EQ(mGame.GetDialog(kDeleteUser)->mLines, "This will permanently remove 'Tester' from the player roster!");
    EXPECT_EQ(mGame.GetDialog(kDeleteUser)->mAcceptButton->mLabel, "Delete");
    Answer(kDeleteUser, true);
    EXPECT_EQ(Rows(list->mList), (std::vector<std::string>{"Alice", "bob", "carl"}));
    EXPECT_EQ(list->GetSelName(), "Alice") << "the new first row";
    ASSERT_NE(mApp.mPlayerInfo, nullptr);
    EXPECT_EQ(mApp.mPlayerInfo->mName, "Alice") << "the list's selection becomes current";

    // Another profile: the row above it is selected, the current one stays.
    ClickRow(mGame, list->mList, 2);
    // Row 2 is now "carl". It is cancelled once, then deleted, which leaves "bob", the row above
    // it, selected while "Alice" stays current.
    ClickButton(list->mDeleteButton);
    Answer(kDeleteUser, false);
    EXPECT_EQ(list->mList->GetLineCount(), 3) << "Cancel deletes nothing";
    ClickButton(list->mDeleteButton);
    Answer(kDeleteUser, true);
    EXPECT_EQ(Rows(list->mList), (std::vector<std::string>{"Alice", "bob"}));
    EXPECT_EQ(list->GetSelName(), "bob");
    EXPECT_EQ(mApp.mPlayerInfo->mName, "Alice");

    // A separate ProfileMgr loading from disk shows that the deletions reached the list file.
    Quib::ProfileMgr fresh;
    fresh.Load();
    EXPECT_EQ(fresh.mProfiles.size(), 2u) << "the list file follows";
}

TEST_F(ProfileDialogs, DeletingTheOnlyProfileAsksForANewOneWithoutCancel)
{
    MakeProfiles({"Tester"});
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);
    ClickButton(list->mDeleteButton);
    Answer(kDeleteUser, true);
    // Deleting the last profile leaves no current profile and an empty selection, and it opens the
    // certificate without Cancel.
    EXPECT_EQ(mApp.mPlayerInfo, nullptr);
    EXPECT_EQ(list->GetSelName(), "");
    Quib::NewUserDialog* certificate = NameDialog(kNewUser);
    ASSERT_NE(certificate, nullptr);
    EXPECT_FALSE(certificate->mDeclineButton->mVisible);
}

TEST_F(ProfileDialogs, RenamingTheCurrentProfileKeepsItCurrent)
{
    MakeProfiles({"Tester", "Alice"});
    // A marked count shows after the rename that the same profile moved to the new name.
    mApp.mPlayerInfo->mFaeriesCaptured = 3;
    Quib::UserDialog* list = OpenUserList();
    ASSERT_NE(list, nullptr);
    ClickButton(list->mRenameButton);
    Quib::NewUserDialog* rename = NameDialog(kRename);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->mHeader, "Rename User");
    // The rename dialog opens holding the current name.
    EXPECT_EQ(rename->mNameEdit->mText, "Tester");
    ASSERT_TRUE(mGame.FinishSlides());

    // Taken, ignoring case.
    rename->mNameEdit->SetText("ALICE", true);
    Answer(kRename, true);
    EXPECT_EQ(Header(kRenameError), "Name Conflict");
    Answer(kRenameError, true);
    EXPECT_TRUE(rename->mNameEdit->mHasFocus);

    // Empty: nothing happens.
    rename->mNameEdit->SetText("  ", true);
    Answer(kRename, true);
    // An empty name keeps the same dialog open and shows no error.
    EXPECT_EQ(mGame.GetDialog(kRename), rename);

    rename->mNameEdit->SetText("Tess", true);
    Answer(kRename, true);
    EXPECT_EQ(mGame.GetDialog(kRename), nullptr);
    EXPECT_EQ(list->GetSelName(), "Tess");
    ASSERT_NE(mApp.mPlayerInfo, nullptr);
    // The current pointer must point at the map entry under the new key, with the old key gone.
    EXPECT_EQ(mApp.mPlayerInfo, &mApp.mProfileMgr->mProfiles.at("Tess"));
    EXPECT_EQ(mApp.mPlayerInfo->mFaeriesCaptured, 3) << "the same profile under its new name";
    EXPECT_EQ(mApp.mProfileMgr->mProfiles.count("Tester"), 0u);
}

TEST_F(ProfileDialogs, TheHighScoreNameMayNotStartWithASpaceNorBeEmpty)
{
    struct Case {
        const char* mTyped;
        bool mAccept;
        bool mStaysOpen;
        const char* mRecorded; // or null
    };
    // A leading space refused with OK keeps the dialog open. Cancel closes it and records nothing,
    // as does OK on an empty name.
    const Case cases[] = {
        {" Ann", true, true, nullptr},
        {" Ann", false, false, nullptr},
        {"", true, false, nullptr},
        {"Ann", false, false, nullptr},
        {"Ann", true, false, "Ann"},
    };
    constexpr int kEntry = App::DIALOG_HIGH_SCORE_ENTRY;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.mTyped + (c.mAccept ? "' OK" : "' Cancel"));
        Clean();
        // The static_cast back is valid because the board handed to AdoptBoard is a
        // NameTakingBoard.
        auto& board = static_cast<NameTakingBoard&>(mGame.AdoptBoard(new NameTakingBoard(&mApp)));
        Quib::HighScoreEntry entry;
        board.ChangeHighScore(&entry);
        auto* dialog = dynamic_cast<Quib::EditDialog*>(mGame.GetDialog(kEntry));
        ASSERT_NE(dialog, nullptr);
        dialog->SetString(c.mTyped);
        Answer(kEntry, c.mAccept);
        EXPECT_EQ(mGame.GetDialog(kEntry) != nullptr, c.mStaysOpen);
        EXPECT_EQ(board.mNames, c.mRecorded ? std::vector<std::string>{c.mRecorded} : std::vector<std::string>{});
    }
}

// The first start: the play button, the certificate, a name, the stamp, and
// the adventure 75 + 20 updates later, with the profile on disk.
TEST(ProfileFirstStart, FromThePlayButtonThroughTheCertificateIntoTheAdventure)
{
    // This test builds its own driver with fewer names instead of using the shared one.
    Driver::GameDriver game({"LoadingThread", "Dialog", "MainMenu"});
    App& app = game.mApp;
    ForgetEveryProfile(game);
    app.ShowLoadingScreen();
    app.mGameMusic.mLevelMusicPending = false;
    // Setting the loading fields directly lets the screen become ready without doing any real
    // loading.
    app.mCompletedLoadingThreadTasks = 100000;
    app.mLoadingThreadCompleted = true;
    app.mLoaded = true;
    Quib::LoadingScreen* screen = app.mLoadingScreen;
    ASSERT_TRUE(game.RunUntil([&] { return screen->mReady; }, 3000, "the play button"));

    // Fireflies caught while waiting.
    Quib::FireFly fly;
    // Two fireflies sit at the click point, so a single click there catches both of them.
    fly.mX = 200;
    fly.mY = 200;
    screen->mFireFlies = {fly, fly};
    game.ClickLeft(200, 200);
    ASSERT_EQ(app.mFirefliesCaught, 2);

    game.Click(screen->mPlayButton);
    Quib::NewUserDialog* certificate = dynamic_cast<Quib::NewUserDialog*>(game.GetDialog(kNewUser));
    ASSERT_NE(certificate, nullptr);
    EXPECT_FALSE(certificate->mDeclineButton->mVisible);
    ASSERT_TRUE(game.FinishSlides());
    game.Type("Ann Lee");
    game.PressKey(Quib::KEYCODE_RETURN);

    ASSERT_NE(app.mPlayerInfo, nullptr);
    EXPECT_EQ(app.mPlayerInfo->mName, "Ann Lee");
    // The caught fireflies move into the new profile: the app's count drops to 0, and the stored
    // profile reads 2.
    EXPECT_EQ(app.mFirefliesCaught, 0);
    EXPECT_EQ(certificate->mApprovedCount, 1);
    game.PressKey(Quib::KEYCODE_RETURN);
    EXPECT_EQ(game.GetDialog(kNewUserError), nullptr) << "Enter after the stamp does nothing";

    // The certificate lingers for exactly 74 updates and leaves on the 75th. After that, the start
    // delay of 20 starts the adventure on its 20th update.
    game.Step(74);
    EXPECT_EQ(game.GetDialog(kNewUser), certificate) << "the stamp is still coming down";
    game.Step();
    EXPECT_EQ(game.GetDialog(kNewUser), nullptr) << "slides off on the 75th update";
    EXPECT_EQ(screen->mStartDelay, 20);
    game.Step(19);
    EXPECT_EQ(app.mGameMode, Quib::GAMEMODE_NONE);
    game.Step();
    EXPECT_EQ(app.mGameMode, Quib::GAMEMODE_ADVENTURE) << "the adventure starts";

    // The file id is 1 because ForgetEveryProfile reset the counter before the profile was made.
    const std::string userFile = Quib::PlayerInfo::GetUserFileName(1);
    EXPECT_TRUE(std::filesystem::exists(Quib::ProfileMgr::GetFileName()));
    EXPECT_TRUE(std::filesystem::exists(userFile)) << userFile;
    Quib::ProfileMgr fresh;
    fresh.Load();
    Quib::PlayerInfo* stored = fresh.GetProfile("Ann Lee");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mFileId, 1u);
    EXPECT_EQ(stored->mFaeriesCaptured, 2);
}

} // namespace
