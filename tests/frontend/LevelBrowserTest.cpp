// The level-pack browser as the application opens it: a hidden quick-play
// board behind the main menu, a level-pack folder holding copies of the
// generated levels under other names. Listing, the list following the
// typed name, the ways to play, the name field's filter and focus click,
// the scroll bar, refreshing, Cancel and Open Folder.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ScreenTestSupport.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/BrambleButton.h"
#include "game/screens/LevelFileDialog.h"
#include "game/screens/MyLevelEdit.h"
#include "game/screens/ReplayFiles.h"
#include "platform/Desktop.h"

namespace ScreenTest {

namespace {

namespace fs = std::filesystem;
using Quib::LevelFileDialog;

// Rows are 16 pixels tall and the first row starts 4 pixels below the list's top, so ClickRow aims
// row r at 4 + 16r + 8 (row 2 lands 44 pixels down).
constexpr int kRowHeight = 16;
constexpr int kListMargin = 4;
// The dialog id that the damaged-file case expects to be open once the slides have finished.
constexpr int kLoadErrorDialog = 17;
// The name field's expected maximum length; the 36-character typing case keeps only the first 32.
constexpr int kNameLength = 32;

// A level the content generator wrote (not the shared base level).
std::string GeneratedLevel()
{
    // Collects the full path of every ".dat" file in the content levels folder whose name does not
    // begin with an underscore.
    std::vector<std::string> levels;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(CONTENT_DATA_DIR) + "/levels")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".dat" && name[0] != '_')
            levels.push_back(entry.path().string());
    }
    // Sorting makes the pick independent of directory iteration order: it is always the
    // alphabetically first path.
    std::sort(levels.begin(), levels.end());
    // An empty result makes CopyLevel fail its assertion instead of copying nothing.
    return levels.empty() ? "" : levels.front();
}

// Each test starts with an empty level-pack folder. Afterwards the screens are cleaned, the game
// mode is reset and the folder is deleted.
class LevelBrowser : public ScreenFixture {
protected:
    // One game driver serves the whole suite.
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }

    LevelBrowser()
    {
        mApp.mLoaded = true;
        mApp.mGameMusic.mLevelMusicPending = false;
        // Removing and then recreating the folder keeps files left by an earlier test from
        // appearing in the list.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
    ~LevelBrowser() override
    {
        // Cleaning comes first, so no screen is still showing the folder when it is deleted.
        Clean();
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        fs::remove_all(Folder());
    }

    // File names are appended to this path by plain concatenation, so it must end in a separator.
    static std::string Folder() { return LevelFileDialog::GetFolder(); }

    static void CopyLevel(const std::string& fileName)
    {
        // The generated level is looked up once per process. An assertion failure returns only
        // from CopyLevel, not from the test.
        static const std::string level = GeneratedLevel();
        ASSERT_FALSE(level.empty()) << "no generated level";
        // Overwriting lets a test copy the same name twice without an error.
        fs::copy_file(level, Folder() + fileName, fs::copy_options::overwrite_existing);
    }

    // The browser over the main menu, standing still.
    LevelFileDialog& Open()
    {
        // Each slide is finished before the next step, so the returned browser is at rest over the
        // main menu.
        mApp.ShowMainMenu();
        mGame.FinishSlides();
        mApp.ViewLevels();
        mGame.FinishSlides();
        LevelFileDialog* browser = Browser();
        // A function that returns a reference cannot use ASSERT, so a missing browser throws
        // instead.
        if (!browser)
            throw std::runtime_error("the browser did not open");
        return *browser;
    }

    LevelFileDialog* Browser() const
    {
        // This is null when no dialog has the browser's id, which is how the tests see that the
        // browser has closed.
        return dynamic_cast<LevelFileDialog*>(mGame.GetDialog(LevelFileDialog::kDialogId));
    }

    std::vector<std::string> SortedLines() const
    {
        // The copy is sorted because the tests check which names are shown, not the order in which
        // the list shows them.
        std::vector<std::string> lines = Browser()->mList->mLines;
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    int LineOf(const std::string& text) const
    {
        const std::vector<std::string>& lines = Browser()->mList->mLines;
        const auto found = std::find(lines.begin(), lines.end(), text);
        // It returns -1 when the text is not shown, which matches mSelectIdx's value for "no
        // selection".
        return found == lines.end() ? -1 : int(found - lines.begin());
    }

    void ClickRow(int row, int clicks = 1)
    {
        Quib::ListWidget* list = Browser()->mList;
        const Quib::TPoint<int> corner = list->GetAbsPos();
        // The click lands at the horizontal middle of the list and the vertical middle of the row.
        mGame.Click(corner.mX + list->mWidth / 2, corner.mY + kListMargin + row * kRowHeight + kRowHeight / 2,
                    Driver::Button::Left, clicks);
    }

    void TypeName(const std::string& text)
    {
        MyLevelEdit* field = Browser()->mNameEdit;
        // The field is focused so typed keys reach it, and cleared so each name replaces the
        // previous one.
        mApp.mWidgetManager->SetFocus(field);
        field->SetText("");
        mGame.Type(text);
    }
};

TEST_F(LevelBrowser, FilesAreListedByTheirShownNameAndPlayedThroughTheirRealName)
{
    // The test expects each name to be shown capitalised and without its last ending. "a.dat.bak"
    // therefore appears as "A.dat", and notes.txt is not listed at all.
    for (const char* name : {"mylevel.dat", "Tide Pool.dat", "a.dat.bak"})
        CopyLevel(name);
    std::ofstream(Folder() + "notes.txt") << "not a level";
    LevelFileDialog& browser = Open();
    EXPECT_EQ(browser.mHeader, "Load Level");
    EXPECT_EQ(browser.mAcceptButton->mLabel, "Play");
    EXPECT_EQ(browser.mDeclineButton->mLabel, "Cancel");
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"A.dat", "Mylevel", "Tide Pool"}));
    // The board stays paused behind the open browser, and the list starts with the keyboard focus.
    EXPECT_TRUE(mApp.mBoard->IsPaused());
    EXPECT_TRUE(browser.mList->mHasFocus);

    // Matching is of the whole name, ignoring case, so "myle" and "a" select nothing. Typing
    // "A.dat" also selects nothing, because the name field drops the dot (see the filter test) and
    // ends up holding "Adat".
    struct Case {
        const char* mTyped;
        const char* mSelected; // "" for none
    } const cases[] = {
        {"mylevel", "Mylevel"}, {"MYLEVEL", "Mylevel"}, {"myle", ""},
        {"tide pool", "Tide Pool"}, {"A.dat", ""}, {"a", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mTyped);
        TypeName(test.mTyped);
        // The expected index is looked up with LineOf because the list's own order is not fixed
        // here.
        EXPECT_EQ(browser.mList->mSelectIdx, *test.mSelected ? LineOf(test.mSelected) : -1);
    }

    // A name of the list whose file has another ending is looked up as
    // shown, plus the level ending.
    EXPECT_EQ(Quib::GetLevelFilePath("A.dat"), Folder() + "A.dat.dat");
    // An empty name gives an empty path rather than a path to the folder.
    EXPECT_EQ(Quib::GetLevelFilePath(""), "");

    ClickRow(LineOf("Mylevel"));
    // Clicking a row copies its shown name into the field.
    EXPECT_EQ(browser.mNameEdit->mText, "Mylevel");
    Quib::Board* board = mApp.mBoard;
    mGame.Click(browser.mAcceptButton);
    EXPECT_EQ(Browser(), nullptr);
    // Play loads the real file, mylevel.dat, not a file named after the shown "Mylevel".
    EXPECT_EQ(board->mLevelPath, Folder() + "mylevel.dat");
    EXPECT_TRUE(board->mPlayingLevelFile);
    EXPECT_TRUE(board->mVisible);
    EXPECT_FALSE(board->IsPaused());
    mGame.FinishSlides();
    // After the slides finish, only the board is shown; the main menu has gone.
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"Board"}));
}

// Each way to play, on a fresh browser; what reaches the board.
TEST_F(LevelBrowser, PlayingByDoubleClickEnterOrPlayAndWhatStopsIt)
{
    CopyLevel("mylevel.dat");
    // A file with the level ending but invalid contents; playing it should bring up the load-error
    // dialog.
    std::ofstream(Folder() + "broken.dat") << "not a level at all";
    enum How { DOUBLE_CLICK, ENTER, PLAY };
    struct Case {
        const char* mName;
        How mHow;
        const char* mTyped; // for Enter and Play
        bool mClosed;
        // A null pointer means the board keeps its previous path. An empty string means the path
        // is cleared, as happens for a missing or damaged file.
        const char* mLevelPath; // null: the board's level unchanged; "": cleared
        bool mLoadError;
    } const cases[] = {
        {"double-click", DOUBLE_CLICK, "", true, "mylevel.dat", false},
        {"enter", ENTER, "MyLevel", true, "mylevel.dat", false},
        {"empty name", PLAY, "", false, nullptr, false},
        {"no such file", PLAY, "Ghost", true, "", false},
        {"damaged file", PLAY, "broken", true, "", true},
    };
    // Each case gets a freshly opened browser, and Clean closes it at the end of the case.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        LevelFileDialog& browser = Open();
        Quib::Board* board = mApp.mBoard;
        const std::string levelBefore = board->mLevelPath;
        if (test.mHow == DOUBLE_CLICK) {
            // A double click plays the row directly, without the Play button.
            ClickRow(LineOf("Mylevel"), 2);
        } else {
            TypeName(test.mTyped);
            if (test.mHow == ENTER)
                mGame.PressKey(Quib::KEYCODE_RETURN);
            else
                browser.ButtonDepress(Quib::DIALOG_BUTTON_ACCEPT);
        }
        // Closing and playing go together: the board becomes visible, marks itself as playing a
        // level file and resumes. The empty-name case instead leaves the browser open and the
        // board paused.
        EXPECT_EQ(Browser() == nullptr, test.mClosed);
        EXPECT_EQ(board->mVisible, test.mClosed);
        EXPECT_EQ(board->mPlayingLevelFile, test.mClosed);
        EXPECT_EQ(board->IsPaused(), !test.mClosed);
        if (!test.mLevelPath)
            EXPECT_EQ(board->mLevelPath, levelBefore);
        else
            EXPECT_EQ(board->mLevelPath, *test.mLevelPath ? Folder() + test.mLevelPath : "");
        mGame.FinishSlides();
        // The error dialog is checked only after the slides have finished.
        EXPECT_EQ(mGame.GetDialog(kLoadErrorDialog) != nullptr, test.mLoadError);
        Clean();
    }
}

TEST_F(LevelBrowser, TheNameFieldTakesLettersAndDigitsFirstAndOtherNameCharactersAfter)
{
    LevelFileDialog& browser = Open();
    MyLevelEdit* field = browser.mNameEdit;
    // The first character must be a letter or a digit. Space, underscore, dash and parentheses are
    // therefore rejected in an empty field, at caret 0, or over a selection of the whole text, but
    // accepted after "Ab". The characters of "./\\:*" are never accepted, and a selection is
    // replaced by what is typed.
    struct Case {
        const char* mText;
        int32_t mCaret;
        int32_t mAnchor; // -1: no selection
        const char* mTyped;
        const char* mResult;
    } const cases[] = {
        {"", 0, -1, " _-()", ""},          {"Ab", 0, -1, " _-()", "Ab"},
        {"Ab", 2, 0, " _-()", "Ab"},       {"Ab", 2, -1, " _-()", "Ab _-()"},
        {"Ab", 1, -1, "./\\:*", "Ab"},     {"", 0, -1, "x7", "x7"},
        {"Ab", 2, 0, "9", "9"},
        {"", 0, -1, "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
    };
    // Focus is set once and is kept across all the cases.
    mApp.mWidgetManager->SetFocus(field);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.mText) + " + " + test.mTyped);
        field->SetText(test.mText);
        field->mCaret = test.mCaret;
        field->mSelectionAnchor = test.mAnchor;
        mGame.Type(test.mTyped);
        EXPECT_EQ(field->mText, test.mResult);
    }
    EXPECT_EQ(field->mMaxLength, kNameLength);
}

TEST_F(LevelBrowser, TheFocusClickSelectsTheNameAndALongListShowsTheScrollBar)
{
    CopyLevel("mylevel.dat");
    LevelFileDialog& few = Open();
    // A single file fits in the list, so no scroll bar is shown. The list's width at this point is
    // the full width.
    EXPECT_FALSE(few.mScrollbar->mVisible);
    const int wideList = few.mList->mWidth;

    // The click that focuses the field keeps the whole name selected; the
    // next one places the caret.
    ClickRow(0);
    MyLevelEdit* field = few.mNameEdit;
    ASSERT_FALSE(field->mHasFocus);
    // The click point is 4 pixels inside the field's left edge, so a click that places the caret
    // puts it at 0.
    const int x = field->GetAbsPos().mX + 4;
    const int y = field->GetAbsPos().mY + field->mHeight / 2;
    mGame.Click(x, y, Driver::Button::Left);
    EXPECT_TRUE(field->mHasFocus);
    EXPECT_EQ(field->mSelectionAnchor, 0);
    // The focusing click selects all of "Mylevel": the anchor is at 0 and the caret after its 7
    // characters.
    EXPECT_EQ(field->mCaret, 7);
    mGame.Step();
    mGame.Click(x, y, Driver::Button::Left);
    EXPECT_EQ(field->mCaret, 0);
    // Cleaning closes the browser before the 31-file folder is opened.
    Clean();

    // Thirty copies plus mylevel.dat make 31 lines, more than the list shows at once.
    for (int index = 0; index < 30; ++index)
        CopyLevel("Pack" + std::to_string(index) + ".dat");
    LevelFileDialog& many = Open();
    EXPECT_TRUE(many.mScrollbar->mVisible);
    // The list gives up 16 pixels of width, and the scroll bar sits directly to its right.
    EXPECT_EQ(many.mList->mWidth, wideList - 16);
    EXPECT_EQ(many.mScrollbar->mX, many.mList->mX + many.mList->mWidth);
    // Typing a name far down the list scrolls to it.
    TypeName("pack29");
    const int line = LineOf("Pack29");
    EXPECT_EQ(many.mList->mSelectIdx, line);
    // The selected line must lie in the visible window from mValue up to, but not including,
    // mValue plus mPageSize.
    EXPECT_LE(many.mScrollbar->mValue, line);
    EXPECT_GT(many.mScrollbar->mValue + many.mScrollbar->mPageSize, line);
}

TEST_F(LevelBrowser, ANewFileShowsAfterTheFocusReturnsAndCancelLeadsToTheMainMenu)
{
    CopyLevel("First.dat");
    LevelFileDialog& browser = Open();
    // A file added while the browser is open is not listed after a plain step.
    CopyLevel("second.dat");
    mGame.Step();
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"First"}));
    // Regaining application focus makes the next step reread the folder and then clear the refresh
    // flag.
    mApp.GotFocus();
    mGame.Step();
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_FALSE(mApp.mRefreshFileLists);

    // Cancel closes the browser and leaves only the main menu, with no dialog open.
    mGame.Click(browser.mDeclineButton);
    EXPECT_EQ(Browser(), nullptr);
    mGame.FinishSlides();
    EXPECT_EQ(mGame.ShownScreens(), (std::set<std::string>{"MainMenu"}));
    EXPECT_TRUE(mGame.OpenDialogIds().empty());
}

TEST_F(LevelBrowser, OpenFolderGoesWindowedAndWaitsForItsThread)
{
    // With the folder gone, the browser opens with an empty list.
    fs::remove_all(Folder());
    LevelFileDialog& browser = Open();
    EXPECT_TRUE(browser.mList->mLines.empty());
    // The app is switched to full screen first, so the test can see the click return it to a
    // window.
    mApp.SwitchScreenMode(false);
    ASSERT_FALSE(mApp.mIsWindowed);
    // The test desktop is headless and records every URL it is asked to open.
    auto& desktop = static_cast<Platform::HeadlessDesktop&>(Platform::GetDesktop());
    const size_t opened = desktop.GetOpenedURLs().size();

    // The click recreates the folder and disables the button while the thread runs.
    mGame.Click(browser.mOpenFolderButton);
    EXPECT_TRUE(mApp.mIsWindowed);
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_EQ(browser.mOpenFolderButton->mLabel, "Opening...");
    EXPECT_TRUE(browser.mOpenFolderButton->mDisabled);
    // Joining the thread ensures the opened URL has been recorded before it is counted.
    Quib::JoinOpenFolderThread();
    ASSERT_EQ(desktop.GetOpenedURLs().size(), opened + 1);
    EXPECT_EQ(desktop.GetOpenedURLs().back(), Folder());
    // One step after the thread has ended restores the button's label and enables it again.
    mGame.Step();
    EXPECT_EQ(browser.mOpenFolderButton->mLabel, "Open Folder");
    EXPECT_FALSE(browser.mOpenFolderButton->mDisabled);
}

} // namespace

} // namespace ScreenTest
