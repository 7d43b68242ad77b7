// The replay browser: the list following the typed name, saving with its
// questions, playing, renaming and deleting files, and a save that fails.
#include <algorithm>
#include <memory>

#include "ReplayBrowserTestSupport.h"
#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/EditDialog.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/MainMenu.h"
#include "platform/Desktop.h"
#include "support/FileSizeLimit.h"

namespace ReplayBrowserTest {

namespace {

using Quib::ReplayFileDialog;
// Short names for the two dialog answers the tests give.
constexpr int32_t kAccept = Quib::DIALOG_BUTTON_ACCEPT;
constexpr int32_t kDecline = Quib::DIALOG_BUTTON_DECLINE;
// ClickRow aims at a row's middle with these values: row 2 lies at the list's top plus 4 + 2 × 16
// + 8, that is 44 pixels down.
constexpr int kRowHeight = 16;
constexpr int kListMargin = 4;

// More names than the list shows at once, in name order.
const std::vector<std::string> kManyNames = {"Anchor", "Barnacle", "Beacon",  "Buoy",   "Capstan", "Cove",
                                              "Dinghy", "Driftwood", "Ebb",   "Fathom", "Gull",    "Harbour",
                                              "Jetty",  "Kelp",     "Lagoon", "Mooring", "Oar",    "Pier"};

class ReplayBrowser : public ReplayBrowserFixture {
protected:
    static void WriteMany()
    {
        // Each name is written as a replay file with the .wobt extension, which the list leaves
        // off.
        for (const std::string& name : kManyNames)
            WriteReplay(name + ".wobt");
    }

    // The row counts from the list's visible top, not from the first name, so after scrolling the
    // same row holds a different name. Two clicks make a double click.
    void ClickRow(int row, int clicks = 1)
    {
        Quib::ListWidget* list = Browser()->mList;
        const Quib::TPoint<int> corner = list->GetAbsPos();
        mGame.Click(corner.mX + list->mWidth / 2, corner.mY + kListMargin + row * kRowHeight + kRowHeight / 2,
                    Driver::Button::Left, clicks);
    }

    std::string DialogText(int32_t id) const
    {
        Quib::Dialog* dialog = mGame.GetDialog(id);
        // Joins header and lines so one comparison checks both; "none" tells a missing dialog
        // apart from an empty one.
        return dialog ? dialog->mHeader + " / " + dialog->mLines : "none";
    }

    double ScrollValue() const { return Browser()->mScrollbar->mValue; }
    bool RowShown(int row) const
    {
        const Quib::ScrollbarWidget* bar = Browser()->mScrollbar;
        // A row is visible when it lies within the scrollbar's page: from mValue up to but not
        // including mValue + mPageSize.
        return row >= bar->mValue && row < bar->mValue + bar->mPageSize;
    }
};

TEST_F(ReplayBrowser, AnEmptyFolderProposesReplay1AndTheListFollowsTheTypedName)
{
    ReplayFileDialog& browser = Open(true);
    EXPECT_EQ(browser.mHeader, "Save Replay");
    EXPECT_EQ(browser.mAcceptButton->mLabel, "Save");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(browser.mNameEdit->mText, "Replay1");
    // The browser is closed and the game stepped before the files are written, so the next Open
    // reads the new folder.
    mGame.mApp.KillDialog(ReplayFileDialog::kDialogId);
    mGame.Step();

    WriteMany();
    WriteReplay("replay4.wobt");
    Open(true);
    ASSERT_EQ(Lines().size(), kManyNames.size() + 1);
    // With replay4.wobt present the proposed name is Replay5; the lower-case file still counts
    // toward the number.
    EXPECT_EQ(Browser()->mNameEdit->mText, "Replay5");
    EXPECT_TRUE(Browser()->mScrollbar->mVisible);

    struct Case {
        const char* mTyped;
        int32_t mSelected;
        int mShownRow; // -1: no line
    } const cases[] = {
        {"mo", -1, 15},     // Mooring: scrolled to, not chosen
        {"MOORING", 15, 15}, // the whole name in other case chooses it
        {"ba", -1, 1},      // back up to Barnacle
        {"zebra", -1, -1},  // after every name
        {"pier", 17, 17},
    };
    // The cases run in order on one open browser, each typed name replacing the last; a prefix
    // only scrolls, and the whole name in any case selects.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mTyped);
        TypeName(test.mTyped);
        EXPECT_EQ(Browser()->mList->mSelectIdx, test.mSelected);
        if (test.mShownRow >= 0) {
            EXPECT_TRUE(RowShown(test.mShownRow)) << "scroll value " << ScrollValue();
        }
    }
}

TEST_F(ReplayBrowser, ADoubleClickInShowModePlaysThatReplay)
{
    WriteReplay("Cove.wobt");
    WriteReplay("Gull.wobt");
    ReplayFileDialog& browser = Open(false);
    EXPECT_EQ(browser.mHeader, "Show Replay");
    EXPECT_EQ(browser.mAcceptButton->mLabel, "Play");
    EXPECT_EQ(browser.mDeclineButton->mLabel, "Cancel");
    // Row 1 is Gull because the list is in name order.
    ClickRow(1, 2);
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_TRUE(mLogic->mReplaying);
    // The last replay name is stored without its extension.
    EXPECT_EQ(mGame.mApp.mPlayerInfo->mLastReplayName, "Gull");
    EXPECT_FALSE(mBoard->IsPaused());
}

// Save over an existing name: the questions come in order and the browser
// closes only once the file is written.
TEST_F(ReplayBrowser, SavingAsksToOverwriteThenWhetherToSaveAll)
{
    const Bytes old = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Reads the little-endian length stored in bytes 10 to 13 of the recording. For example, bytes
    // 0x20, 0, 0, 0 give 32, so the single save is the first 14 + 32 = 46 bytes.
    const uint32_t firstLength = uint32_t(sRecording[10] | sRecording[11] << 8 | sRecording[12] << 16 |
                                          sRecording[13] << 24);
    Bytes single(sRecording.begin(), sRecording.begin() + 14 + firstLength);
    // The single save differs from a plain prefix of the recording in byte 8, which is set to 1.
    single[8] = 1;
    struct Case {
        const char* mName;
        bool mOfferSaveAll;
        std::vector<std::pair<int32_t, int32_t>> mAnswers;
        Bytes mWritten; // empty: nothing written, the browser stays
    } const cases[] = {
        {"overwrite-declined", true, {{ReplayFileDialog::kOverwriteQuestionId, kDecline}}, {}},
        {"no-save-all-offered", false, {{ReplayFileDialog::kOverwriteQuestionId, kAccept}}, single},
        {"save-single",
         true,
         {{ReplayFileDialog::kOverwriteQuestionId, kAccept}, {ReplayFileDialog::kSaveAllQuestionId, kDecline}},
         single},
        {"save-all",
         true,
         {{ReplayFileDialog::kOverwriteQuestionId, kAccept}, {ReplayFileDialog::kSaveAllQuestionId, kAccept}},
         sRecording},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // The old contents are rewritten on each pass, so every case starts with the same existing
        // file.
        WriteReplay("Ebb.wobt", old);
        Open(true, 0, test.mOfferSaveAll);
        // Typed in lower case, the name still clashes with Ebb; the question quotes the existing
        // file's name.
        TypeName("ebb");
        mGame.Click(Browser()->mAcceptButton);
        EXPECT_EQ(DialogText(ReplayFileDialog::kOverwriteQuestionId),
                  "Overwrite Replay? / Ebb already exists.  Do you want to overwrite it?");
        for (const auto& [question, button] : test.mAnswers) {
            ASSERT_NE(Browser(), nullptr);
            // Before every answer the file still holds the old bytes, so nothing is written until
            // the last question is answered.
            EXPECT_EQ(ReadReplay("Ebb.wobt"), old);
            if (question == ReplayFileDialog::kSaveAllQuestionId) {
                Quib::Dialog* saveAll = mGame.GetDialog(question);
                ASSERT_NE(saveAll, nullptr);
                EXPECT_EQ(saveAll->mAcceptButton->mLabel, "Save All");
                EXPECT_EQ(saveAll->mDeclineButton->mLabel, "Save Single");
            }
            Answer(question, button);
        }
        if (test.mWritten.empty()) {
            EXPECT_NE(Browser(), nullptr);
            EXPECT_EQ(ReadReplay("Ebb.wobt"), old);
            mGame.mApp.KillDialog(ReplayFileDialog::kDialogId);
        } else {
            EXPECT_EQ(Browser(), nullptr);
            EXPECT_TRUE(ReadReplay("Ebb.wobt") == test.mWritten);
            // The last replay name keeps the case the player typed, not the file's case.
            EXPECT_EQ(mGame.mApp.mPlayerInfo->mLastReplayName, "ebb");
        }
        // No question dialog outlives its case, and a written save closes the browser too.
        EXPECT_TRUE(mGame.OpenDialogIds().empty());
        mGame.Step();
    }
}

TEST_F(ReplayBrowser, RenameAndDeleteWorkOnFilesThatExist)
{
    WriteReplay("Kelp.wobt", {1, 2, 3, 4, 5, 6, 7, 8});
    WriteReplay("Oar.wobt", {8, 7, 6, 5, 4, 3, 2, 1});
    ReplayFileDialog& browser = Open(false);

    // Deleting a typed name with no line chosen: its line stays until the
    // list is rebuilt.
    TypeName("oar");
    // Clearing the selection makes Delete act on the typed name alone.
    browser.mList->SetSelect(-1);
    browser.ButtonDepress(ReplayFileDialog::DELETE_BUTTON);
    EXPECT_EQ(DialogText(ReplayFileDialog::kDeleteQuestionId), "Delete Replay? / Are you sure you want to delete oar?");
    Answer(ReplayFileDialog::kDeleteQuestionId, kAccept);
    EXPECT_FALSE(std::filesystem::exists(Folder() + "Oar.wobt"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kelp", "Oar"}));
    // Setting the refresh flag and stepping rebuilds the list, which then drops Oar.
    mGame.mApp.mRefreshFileLists = true;
    mGame.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Kelp"}));

    // Nothing to rename or delete under a name without a file.
    TypeName("Oar");
    browser.ButtonDepress(ReplayFileDialog::RENAME_BUTTON);
    browser.ButtonDepress(ReplayFileDialog::DELETE_BUTTON);
    // Neither button opened a dialog: only the browser is open.
    EXPECT_TRUE(mGame.OpenDialogIds() == std::vector<int>{ReplayFileDialog::kDialogId});

    // A taken name is refused and the rename dialog stays.
    WriteReplay("Oar.wobt", {8, 7, 6, 5, 4, 3, 2, 1});
    ClickRow(0);
    EXPECT_EQ(browser.mNameEdit->mText, "Kelp");
    browser.ButtonDepress(ReplayFileDialog::RENAME_BUTTON);
    // The rename dialog is read only after its slide has finished.
    mGame.FinishSlides();
    auto* rename = dynamic_cast<Quib::EditDialog*>(mGame.GetDialog(ReplayFileDialog::kRenameDialogId));
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->mHeader, "Rename Replay");
    EXPECT_EQ(rename->GetString(), "Kelp");
    // The clash check ignores case, so "oar" is refused because of Oar.wobt, and neither file is
    // touched.
    rename->SetString("oar");
    Answer(ReplayFileDialog::kRenameDialogId, kAccept);
    EXPECT_EQ(DialogText(ReplayFileDialog::kMessageId),
              "Rename Error / There is already another replay with that name.");
    EXPECT_NE(mGame.GetDialog(ReplayFileDialog::kRenameDialogId), nullptr);
    EXPECT_EQ(ReadReplay("Kelp.wobt"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ReadReplay("Oar.wobt"), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    Answer(ReplayFileDialog::kMessageId, kAccept);

    rename->SetString("seaweed");
    // The accepted name is saved with a capital first letter, and the field and list follow the
    // new file name.
    Answer(ReplayFileDialog::kRenameDialogId, kAccept);
    EXPECT_EQ(mGame.GetDialog(ReplayFileDialog::kRenameDialogId), nullptr);
    EXPECT_EQ(ReadReplay("Seaweed.wobt"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(browser.mNameEdit->mText, "Seaweed");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Oar", "Seaweed"}));

    // Deleting the chosen line takes it away and chooses the one before.
    ClickRow(1);
    browser.ButtonDepress(ReplayFileDialog::DELETE_BUTTON);
    Answer(ReplayFileDialog::kDeleteQuestionId, kAccept);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Oar"}));
    // The line before the deleted one is selected, and its name fills the field.
    EXPECT_EQ(browser.mList->mSelectIdx, 0);
    EXPECT_EQ(browser.mNameEdit->mText, "Oar");
}

TEST_F(ReplayBrowser, ShowModeChoosesTheLastReplayAndRefusesAMissingFile)
{
    WriteMany();
    struct Case {
        const char* mLastReplay;
        int32_t mLine;
        double mScrollValue;
    } const cases[] = {
        {"anchor", 0, 0},
        {"fathom", 9, 8},
        {"nothing", -1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mLastReplay);
        mGame.mApp.mPlayerInfo->mLastReplayName = test.mLastReplay;
        ReplayFileDialog& browser = Open(false);
        EXPECT_EQ(browser.mList->mSelectIdx, test.mLine);
        EXPECT_EQ(ScrollValue(), test.mScrollValue);
        EXPECT_EQ(browser.mNameEdit->mText, test.mLine < 0 ? "" : kManyNames[size_t(test.mLine)]);
        mGame.mApp.KillDialog(ReplayFileDialog::kDialogId);
        mGame.Step();
    }

    ReplayFileDialog& browser = Open(false);
    TypeName("Ghost");
    // Accepting a name with no file reports an error, keeps the browser, and leaves the last
    // replay name from the previous case.
    browser.ButtonDepress(kAccept);
    EXPECT_EQ(DialogText(ReplayFileDialog::kMessageId), "File Error / Unable to open replay file.");
    EXPECT_EQ(Browser(), &browser);
    EXPECT_EQ(mGame.mApp.mPlayerInfo->mLastReplayName, "nothing");
}

TEST_F(ReplayBrowser, CancelOnAReplayViewingBoardGoesToTheMainMenu)
{
    // The main menu's resources are loaded so that Cancel can open it.
    mGame.LoadGroups({"MainMenu"});
    mBoard->mReplayViewer = true;
    ReplayFileDialog& browser = Open(false);
    EXPECT_EQ(browser.mDeclineButton->mLabel, "Main Menu");
    browser.ButtonDepress(kDecline);
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_TRUE(mGame.ShownScreens().contains("MainMenu"));
    mGame.FinishSlides();
    // The main menu is removed and a fresh board replaces the replay-viewing one, which has moved
    // on to the menu, before the fixture is torn down.
    mGame.mApp.CleanupScreen(mGame.mApp.mMainMenu);
    mBoard = nullptr;
    NewBoard();
}

TEST_F(ReplayBrowser, QuestionsHangAboveRenameAndTheFieldHandlesTheMouse)
{
    WriteMany();
    ReplayFileDialog& browser = Open(false);
    ClickRow(2);
    browser.ButtonDepress(ReplayFileDialog::DELETE_BUTTON);
    mGame.FinishSlides();
    Quib::Dialog* question = mGame.GetDialog(ReplayFileDialog::kDeleteQuestionId);
    ASSERT_NE(question, nullptr);
    EXPECT_GE(question->mY, browser.mY);
    // The question sits at or below the browser's top and either ends above the Rename button or
    // is aligned with the browser's top.
    EXPECT_TRUE(question->mY + question->mHeight <= browser.mRenameButton->mY || question->mY == browser.mY);
    Answer(ReplayFileDialog::kDeleteQuestionId, kDecline);

    // The click that focuses the field selects the whole name and leaves
    // the caret at its end; the next click places the caret.
    MyReplayEdit* field = browser.mNameEdit;
    ASSERT_FALSE(field->mHasFocus);
    const int x = field->GetAbsPos().mX + 4;
    const int y = field->GetAbsPos().mY + field->mHeight / 2;
    mGame.Click(x, y, Driver::Button::Left);
    EXPECT_TRUE(field->mHasFocus);
    EXPECT_EQ(field->mSelectionAnchor, 0);
    EXPECT_EQ(field->mCaret, int32_t(field->mText.size()));
    mGame.Step();
    mGame.Click(x, y, Driver::Button::Left);
    EXPECT_EQ(field->mCaret, 0);

    const double before = ScrollValue();
    // A wheel turn of -1 scrolls the list down, raising the scrollbar value.
    mGame.mApp.mWidgetManager->MouseWheel(-1);
    EXPECT_GT(ScrollValue(), before);

    browser.ButtonDepress(ReplayFileDialog::OPEN_FOLDER_BUTTON);
    // While the opener thread runs, the button reads "Opening..." and is disabled; joining the
    // thread and then stepping brings the label and the button back.
    EXPECT_EQ(browser.mOpenFolderButton->mLabel, "Opening...");
    EXPECT_TRUE(browser.mOpenFolderButton->mDisabled);
    Quib::JoinOpenFolderThread();
    EXPECT_FALSE(mGame.mApp.mMinimized);
    mGame.Step();
    EXPECT_EQ(browser.mOpenFolderButton->mLabel, "Open Folder");
    EXPECT_FALSE(browser.mOpenFolderButton->mDisabled);
}

// A desktop without a file manager, in use while it lives: the opener
// cannot show the folder.
class NoFileManager : public Platform::HeadlessDesktop {
public:
    // Installs itself as the desktop for its lifetime and puts the previous one back on
    // destruction; copying is deleted so the restore happens only once.
    NoFileManager() : mPrevious(&Platform::GetDesktop()) { Platform::SetDesktop(this); }
    ~NoFileManager() override { Platform::SetDesktop(mPrevious); }
    NoFileManager(const NoFileManager&) = delete;
    NoFileManager& operator=(const NoFileManager&) = delete;

    // Reports failure for every folder, so the opener takes its error path.
    bool OpenFolder(const std::string&) override { return false; }

private:
    Platform::Desktop* mPrevious;
};

// Measures as the font it stands for and keeps every string drawn, in order.
class RecordingFont : public Quib::Font {
public:
    // Holds references only, so the wrapped font and the list must outlive the recorder.
    RecordingFont(Quib::Font& font, std::vector<std::string>& drawn) : mFont(font), mDrawn(drawn) {}
    int GetAscent() override { return mFont.GetAscent(); }
    int GetAscentPadding() override { return mFont.GetAscentPadding(); }
    int GetDescent() override { return mFont.GetDescent(); }
    int GetHeight() override { return mFont.GetHeight(); }
    int GetLineSpacingOffset() override { return mFont.GetLineSpacingOffset(); }
    int GetLineSpacing() override { return mFont.GetLineSpacing(); }
    int StringWidth(const std::string& text) override { return mFont.StringWidth(text); }
    int CharWidth(char c) override { return mFont.CharWidth(c); }
    int CharWidthKern(char c, char prev) override { return mFont.CharWidthKern(c, prev); }
    // Records the text and draws nothing, so the picture is written before the swap.
    void DrawString(Quib::Graphics*, int, int, const std::string& text, const Quib::Color&,
                    const Quib::TRect<int>&) override
    {
        mDrawn.push_back(text);
    }
    // The copy shares the same font and list, so strings drawn through a duplicate are recorded
    // too.
    Quib::Font* Duplicate() override { return new RecordingFont(*this); }

private:
    Quib::Font& mFont;
    std::vector<std::string>& mDrawn;
};

// The player is told where the folder is, once, and the game goes on. The
// path has lines of its own, broken only after a slash, however long the
// data folder's path (XDG_DATA_HOME) and with spaces in a folder's name.
TEST_F(ReplayBrowser, AFolderTheDesktopCannotOpenIsReportedWithItsPath)
{
    // The original data folder is kept so it can be restored after the cases.
    const std::string dataFolder = Quib::GetAppDataFolder();
    const struct {
        const char* mPicture;
        std::string mDataFolder;
    } cases[] = {
        {"replay-browser-open-folder-failed.png", dataFolder},
        {"replay-browser-open-folder-failed-long.png",
         dataFolder + "a-player-with-a-long-home/Ann Lee's games/.local/share/data-home/bramblewick/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mDataFolder);
        Quib::SetAppDataFolder(c.mDataFolder);
        // The expected path is taken after the folder is set, so it matches the folder of this
        // case.
        const std::string path = Quib::ReplayFiles::GetOpenFolderPath();
        ReplayFileDialog& browser = Open(false);
        {
            const NoFileManager desktop;
            mGame.Click(browser.mOpenFolderButton);
            Quib::JoinOpenFolderThread();
        }
        mGame.Step();
        mGame.FinishSlides();
        EXPECT_FALSE(mGame.mApp.mMinimized);
        EXPECT_EQ(browser.mOpenFolderButton->mLabel, "Open Folder");
        const int32_t id = Quib::BramblewickApp::DIALOG_OPEN_FOLDER_ERROR;
        Quib::Dialog* message = mGame.GetDialog(id);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->mHeader, "Open Folder");
        mGame.WriteScreen(c.mPicture);

        std::vector<std::string> drawn;
        // The lines font is moved out, wrapped for one draw, and moved back, so the dialog owns
        // its original font again afterwards.
        std::unique_ptr<Quib::Font> font = std::move(message->mLinesFont);
        message->mLinesFont = std::make_unique<RecordingFont>(*font, drawn);
        mGame.DrawScreen();
        message->mLinesFont = std::move(font);
        // The path's lines follow the blank one.
        const auto blank = std::find(drawn.begin(), drawn.end(), "");
        ASSERT_NE(blank, drawn.end());
        std::string shown;
        for (auto line = blank + 1; line != drawn.end(); ++line) {
            shown += *line;
            // Every path line but the last must end with a slash, so no break falls inside a
            // folder name.
            if (line + 1 != drawn.end()) {
                EXPECT_TRUE(!line->empty() && line->back() == '/') << "a line ends inside a name: " << *line;
            }
        }
        // Joined together, the lines give back the path exactly, so breaking added or dropped no
        // characters.
        EXPECT_EQ(shown, path);

        mGame.Click(message->mAcceptButton);
        mGame.FinishSlides();
        EXPECT_EQ(mGame.GetDialog(id), nullptr);
        EXPECT_NE(Browser(), nullptr) << "the browser stays";
        mGame.mApp.KillDialog(ReplayFileDialog::kDialogId);
        mGame.Step();
    }
    Quib::SetAppDataFolder(dataFolder);
}

// A save that cannot be written says so and keeps the browser.
TEST_F(ReplayBrowser, AFailedSaveIsReportedAndTheBrowserStays)
{
    WriteReplay("Jetty.wobt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    mGame.mApp.mPlayerInfo->mLastReplayName = "Before";
    // The last replay name is set first so the test can check that a failed save leaves it alone.
    ReplayFileDialog& browser = Open(true, -1, false);
    for (const char* name : {"Replay1", "Jetty"}) {
        SCOPED_TRACE(name);
        TypeName(name);
        {
            // The limit applies only inside this block, so the error dialog, the answer, and the
            // later file reads run without it.
            TestSupport::FileSizeLimit limit(16);
            ASSERT_TRUE(limit.Active());
            browser.ButtonDepress(kAccept);
            // Only Jetty already exists, so only its save asks the overwrite question, which is
            // accepted.
            if (mGame.GetDialog(ReplayFileDialog::kOverwriteQuestionId))
                browser.DialogButtonDepress(ReplayFileDialog::kOverwriteQuestionId, kAccept);
        }
        EXPECT_EQ(DialogText(ReplayFileDialog::kMessageId), "File Error / Unable to save replay file.");
        EXPECT_EQ(Browser(), &browser);
        EXPECT_EQ(mGame.mApp.mPlayerInfo->mLastReplayName, "Before");
        Answer(ReplayFileDialog::kMessageId, kAccept);
    }
    // A failed save leaves no new file and keeps the old bytes of an existing one.
    EXPECT_FALSE(std::filesystem::exists(Folder() + "Replay1.wobt"));
    EXPECT_EQ(ReadReplay("Jetty.wobt"), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

} // namespace

} // namespace ReplayBrowserTest
