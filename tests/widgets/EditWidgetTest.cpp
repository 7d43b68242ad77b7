/*
 * Exercises the single-line edit widget through a focused field that takes keys, typed characters
 * and mouse events from a widget manager. The tests cover undo runs, pasting, masked text, width
 * limits, caret and selection movement, mouse selection, listener vetoes, extended characters,
 * caret blinking, fill drawing and scrolling. EditLog records the listener calls and lets each
 * test veto keys, characters or whole texts through optional callbacks. EditScreen drives input
 * through the manager as key down/up pairs and control characters, and reads the selection back as
 * "anchor..caret".
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"

using namespace Quib;
using namespace WidgetsTest;
using GraphicsTest::RecordingImage;

namespace {

// The veto callbacks allow everything while they are empty. Only AllowKey is logged, together with
// the returned text, so the log shows which keys the widget asked about.
class EditLog : public EditListener {
public:
    Log mLog;
    std::function<bool(KeyCode)> mAllowKey;
    std::function<bool(char)> mAllowChar;
    std::function<bool(const std::string&)> mAllowText;

    void EditWidgetText(int32_t id, const std::string& text) override {
        mLog.push_back("return " + std::to_string(id) + " " + text);
    }
    bool AllowKey(int32_t, KeyCode key) override {
        mLog.push_back("key " + std::to_string(key));
        return !mAllowKey || mAllowKey(key);
    }
    bool AllowChar(int32_t, char c) override { return !mAllowChar || mAllowChar(c); }
    bool AllowText(int32_t, const std::string& text) override { return !mAllowText || mAllowText(text); }
};

// A focused field (id 6) 200 x 20 at (10, 10); characters 6 pixels wide.
struct EditScreen : Screen {
    EditLog mListener;
    WidthFont mFont;
    // Declared after mListener and mFont, so both exist when this initializer runs and the field
    // can refer to the listener.
    EditWidget* mEdit = Make<EditWidget>(6, &mListener);

    // The field takes the focus so that key and character events reach it.
    EditScreen() {
        mEdit->SetFont(&mFont);
        mEdit->Resize(10, 10, 200, 20);
        mManager.AddWidget(mEdit);
        mManager.SetFocus(mEdit);
    }
    // Text with the caret at its end and nothing selected.
    void Start(const std::string& text) {
        mEdit->SetText(text);
        Press(KEYCODE_END);
    }
    void Type(const std::string& text) {
        for (char c : text)
            mManager.KeyChar(c);
    }
    void Press(KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            mManager.KeyDown(key);
            mManager.KeyUp(key);
        }
    }
    // The modifier stays down across every repeated press and is released once at the end.
    void Held(KeyCode modifier, KeyCode key, int times = 1) {
        mManager.KeyDown(modifier);
        Press(key, times);
        mManager.KeyUp(modifier);
    }
    // Control characters come as typed characters (Control-C is 3 and so on).
    void Control(char c) {
        mManager.KeyDown(KEYCODE_CONTROL);
        mManager.KeyChar(c);
        mManager.KeyUp(KEYCODE_CONTROL);
    }
    void Undo() { Control(26); }
    // The clipboard is filled before the paste character is sent, because the paste reads the
    // host's clipboard.
    void Paste(const std::string& clipboard) {
        mHost.mClipboard = clipboard;
        Control(22);
    }
    // An anchor of -1 means there is no selection, so "-1..3" is a plain caret at 3.
    std::string Selection() {
        return std::to_string(mEdit->mSelectionAnchor) + ".." + std::to_string(mEdit->mCaret);
    }
};

} // namespace

// Consecutive typing or deleting at the caret forms one undo step, while moving the caret and then
// typing starts a new one. A second undo redoes the step. An empty clipboard records nothing, but
// "\rqq" records a step even though its first line is empty, which is why undoing it still leaves
// "a".
TEST(EditWidget, RunsOfEditsUndoAsOneStepAndUndoToggles) {
    const struct {
        const char* mName;
        std::string mStart;
        std::function<void(EditScreen&)> mEdit;
        std::string mEdited, mUndone;
    } cases[] = {
        {"typing", "", [](EditScreen& s) { s.Type("abc"); }, "abc", ""},
        {"backspaces", "hello", [](EditScreen& s) { s.Press(KEYCODE_BACK, 3); }, "he", "hello"},
        {"deletes", "hello",
         [](EditScreen& s) { s.Press(KEYCODE_HOME); s.Press(KEYCODE_RIGHT); s.Press(KEYCODE_DELETE, 2); }, "hlo",
         "hello"},
        {"typing elsewhere starts a step", "ab",
         [](EditScreen& s) { s.Type("c"); s.Press(KEYCODE_LEFT); s.Type("x"); }, "abxc", "abc"},
        {"typing where a backspace left off goes on", "abc",
         [](EditScreen& s) { s.Press(KEYCODE_BACK); s.Type("z"); }, "abz", "abc"},
        {"a paste is its own step", "ab", [](EditScreen& s) { s.Type("c"); s.Paste("XY"); }, "abcXY", "abc"},
        {"cut", "hello", [](EditScreen& s) { s.Held(KEYCODE_SHIFT, KEYCODE_HOME); s.Control(24); }, "", "hello"},
        {"an empty clipboard records no step", "", [](EditScreen& s) { s.Type("a"); s.Paste(""); }, "a", ""},
        {"a paste that keeps nothing still does", "",
         [](EditScreen& s) { s.Type("a"); s.Paste("\rqq"); }, "a", "a"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.Start(test.mStart);
        test.mEdit(s);
        EXPECT_EQ(s.mEdit->mText, test.mEdited);
        s.Undo();
        EXPECT_EQ(s.mEdit->mText, test.mUndone);
        s.Undo();
        EXPECT_EQ(s.mEdit->mText, test.mEdited) << "a second undo brings the edit back";
    }
}

// Each paste goes in after "xy" with the caret at 2. Only text up to the first line break is used,
// and characters of zero width or refused by AllowChar are dropped. With a limit of 12, only 10
// more characters fit. A selection is replaced. After every paste the caret sits at the end of the
// insert and nothing is selected.
TEST(EditWidget, PasteTakesTheFirstLineOfWhatTheFontAndListenerAllow) {
    const struct {
        const char* mName;
        std::string mClipboard;
        int mMaxLength;
        bool mSelectAll;
        std::string mText;
        int mCaret;
    } cases[] = {
        {"up to a line feed", "ab\ncd", -1, false, "xyab", 4},
        {"up to a carriage return", "ab\rcd", -1, false, "xyab", 4},
        {"cut to the length limit", "abcdefghijklmnopqrst", 12, false, "xyabcdefghij", 12},
        {"no zero-width characters", "a~b", -1, false, "xyab", 4},
        {"no refused characters", "a1b2", -1, false, "xyab", 4},
        {"replaces the selection", "Q", -1, true, "Q", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.mFont.mWidths['~'] = 0;
        s.mEdit->SetFont(&s.mFont);
        // Digits are refused, so "a1b2" inserts only "ab".
        s.mListener.mAllowChar = [](char c) { return c < '0' || c > '9'; };
        s.mEdit->mMaxLength = test.mMaxLength;
        if (test.mSelectAll)
            s.mEdit->SetText("xy");
        else
            s.Start("xy");
        s.Paste(test.mClipboard);
        EXPECT_EQ(s.mEdit->mText, test.mText);
        EXPECT_EQ(s.mEdit->mCaret, test.mCaret);
        EXPECT_EQ(s.mEdit->mSelectionAnchor, -1);
    }
}

// The mask covers what is displayed and what is copied with Control-3, while mText keeps the real
// characters.
TEST(EditWidget, MaskedFieldShowsAndCopiesOnlyMaskCharacters) {
    EditScreen s;
    Log drawn;
    s.mFont.mLog = &drawn;
    s.mEdit->SetFont(&s.mFont);
    s.mEdit->mMaskChar = '*';
    s.mEdit->SetText("secret");
    EXPECT_EQ(s.mEdit->GetDisplayString(), "******");
    s.Control(3);
    EXPECT_EQ(s.mHost.mClipboard, "******");
    EXPECT_EQ(s.mEdit->mText, "secret");

    RecordingImage dest(300, 100);
    Graphics g(&dest);
    s.mEdit->Draw(&g);
    // The draw log shows only the masked string, twice, each time at 4,14.
    EXPECT_EQ(drawn, (Log{"text ****** 4,14", "text ****** 4,14"}));
}

// Typing five W's, each 10 wide: a limit of 30 keeps three, whether or not the field is masked. A
// check font 20 wide with limit -1 uses the field's 30, so only one fits, because two would be 40.
// With its own limit of 45, two fit. A limit of -1 on the field keeps all five.
TEST(EditWidget, WidthLimitsMeasureTheRealText) {
    const struct {
        const char* mName;
        char mMask;
        int mMaxWidth;
        int mCheckWidthOfW; // 0: no width-check font
        int mCheckLimit;
        std::string mText;
    } cases[] = {
        {"the field's font", 0, 30, 0, 0, "WWW"},
        {"a password measures its text, not its mask", '*', 30, 0, 0, "WWW"},
        {"a check font under the field's limit", 0, 30, 20, -1, "W"},
        {"a check font with its own limit", 0, 30, 20, 45, "WW"},
        {"no limit", 0, -1, 0, 0, "WWWWW"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.mFont.mWidths['W'] = 10;
        s.mEdit->SetFont(&s.mFont);
        WidthFont check;
        check.mWidths['W'] = test.mCheckWidthOfW;
        // A check width of 0 means no check font is added.
        if (test.mCheckWidthOfW)
            s.mEdit->AddWidthCheckFont(&check, test.mCheckLimit);
        s.mEdit->mMaskChar = test.mMask;
        s.mEdit->mMaxWidth = test.mMaxWidth;
        s.Type("WWWWW");
        EXPECT_EQ(s.mEdit->mText, test.mText);
    }
}

// Start puts the caret at the end of the text. A plain Left or Right collapses a selection to its
// start or end. Control moves by words: in "ab, cd" it goes from 0 to 4, skipping ", ", and then
// to 6. A refused control character leaves the selection untouched.
TEST(EditWidget, CaretMovesAndShiftSelections) {
    const struct {
        const char* mName;
        std::string mText;
        std::function<void(EditScreen&)> mKeys;
        std::string mSelection; // anchor..caret
    } cases[] = {
        {"shift+left twice from 5", "abcdef",
         [](EditScreen& s) { s.Press(KEYCODE_LEFT); s.Held(KEYCODE_SHIFT, KEYCODE_LEFT, 2); }, "5..3"},
        {"then left collapses to the start", "abcdef",
         [](EditScreen& s) { s.Press(KEYCODE_LEFT); s.Held(KEYCODE_SHIFT, KEYCODE_LEFT, 2); s.Press(KEYCODE_LEFT); },
         "-1..3"},
        {"right collapses to the end", "abcdef",
         [](EditScreen& s) { s.Held(KEYCODE_SHIFT, KEYCODE_HOME); s.Press(KEYCODE_RIGHT); }, "-1..6"},
        {"shift+right stops at the end", "ab", [](EditScreen& s) { s.Held(KEYCODE_SHIFT, KEYCODE_RIGHT, 3); }, "-1..2"},
        {"control+left over words", "ab cd", [](EditScreen& s) { s.Held(KEYCODE_CONTROL, KEYCODE_LEFT); }, "-1..3"},
        {"control+left twice", "ab cd", [](EditScreen& s) { s.Held(KEYCODE_CONTROL, KEYCODE_LEFT, 2); }, "-1..0"},
        {"control+right to the next word", "ab, cd",
         [](EditScreen& s) { s.Press(KEYCODE_HOME); s.Held(KEYCODE_CONTROL, KEYCODE_RIGHT); }, "-1..4"},
        {"control+right to the end", "ab, cd",
         [](EditScreen& s) { s.Press(KEYCODE_HOME); s.Held(KEYCODE_CONTROL, KEYCODE_RIGHT, 2); }, "-1..6"},
        {"control+shift+left selects a word", "ab cd",
         [](EditScreen& s) {
             // Shift stays down across the control+left press, so both modifiers are held.
             s.mManager.KeyDown(KEYCODE_SHIFT);
             s.Held(KEYCODE_CONTROL, KEYCODE_LEFT);
             s.mManager.KeyUp(KEYCODE_SHIFT);
         },
         "5..3"},
        {"a refused character keeps the selection", "abc",
         [](EditScreen& s) { s.Held(KEYCODE_SHIFT, KEYCODE_HOME); s.Type("\x01"); }, "3..0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.Start(test.mText);
        test.mKeys(s);
        EXPECT_EQ(s.Selection(), test.mSelection);
        // None of these keys may change the text.
        EXPECT_EQ(s.mEdit->mText, test.mText);
    }
}

// Once SetText has selected everything, a typed character replaces all of it and leaves the caret
// after itself.
TEST(EditWidget, SetTextSelectsAllSoTypingReplacesIt) {
    EditScreen s;
    s.mEdit->SetText("hello");
    EXPECT_EQ(s.Selection(), "0..5");
    s.Type("x");
    EXPECT_EQ(s.mEdit->mText, "x");
    EXPECT_EQ(s.Selection(), "-1..1");
}

// Tracing with 6-pixel characters: a down at 8 gives caret 1, and a drag to 26 lands after 'c'
// (middle 21), so the selection is 1..4. A double click at 14 falls before the space, and the word
// selection then takes "ab cd".
TEST(EditWidget, MouseSetsTheCaretDragsSelectAndDoubleClicksPickAWord) {
    // A point at least 5 pixels right of a character's middle puts the caret
    // after it: local x 20 lands after the third character.
    const struct {
        const char* mName;
        int mClicks;
        int mDownX, mUpX;
        std::string mSelection;
    } cases[] = {
        {"click", 1, 20, 20, "-1..3"},
        {"drag", 1, 8, 26, "1..4"},
        {"double click in a word", 2, 20, 20, "3..5"},
        {"double click on a space takes both neighbours", 2, 14, 14, "0..5"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.Start("ab cd ef");
        WidgetManager& m = s.mManager;
        m.MouseMove(10 + test.mDownX, 15);
        m.MouseDown(10 + test.mDownX, 15, test.mClicks);
        if (test.mUpX != test.mDownX)
            m.MouseDrag(10 + test.mUpX, 15);
        m.MouseUp(10 + test.mUpX, 15, 1);
        EXPECT_EQ(s.Selection(), test.mSelection);
        // The first cursor the host receives is the text cursor.
        EXPECT_EQ(s.mHost.mCursors.front(), CURSOR_TEXT);
    }
}

TEST(EditWidget, ListenerRefusesKeysCharactersAndTexts) {
    EditScreen s;
    s.Start("abc");
    // AllowText sees the whole text that would result, so with "abc" already present every typed
    // character is refused.
    s.mListener.mAllowText = [](const std::string& text) { return text.size() <= 3; };
    s.Type("defg");
    EXPECT_EQ(s.mEdit->mText, "abc");
    EXPECT_EQ(s.mEdit->mCaret, 3);

    s.mListener.mLog.clear();
    // Z is 90 and Left is 37 in the log. Left moves the caret from 3 to 2.
    for (KeyCode key : {KeyCode('A'), KeyCode('M'), KeyCode('Y'), KeyCode('Z'), KEYCODE_LEFT})
        s.Press(key);
    EXPECT_EQ(s.mListener.mLog, (Log{"key 90", "key 37"})) << "letters A to Y come as characters instead";
    EXPECT_EQ(s.mEdit->mCaret, 2);

    // A key refused by the listener does nothing, so the caret stays at 2.
    s.mListener.mAllowKey = [](KeyCode key) { return key != KEYCODE_LEFT; };
    s.Press(KEYCODE_LEFT);
    EXPECT_EQ(s.mEdit->mCaret, 2);

    s.mListener.mLog.clear();
    // Return is first offered to AllowKey and then reported with the field id and the current
    // text.
    s.Press(KEYCODE_RETURN);
    EXPECT_EQ(s.mListener.mLog, (Log{"key 13", "return 6 abc"}));
}

// Character 233 needs the host's extended-character setting. Character 31 is refused even when
// that setting is on, while 127 and 'a' are accepted without it.
TEST(EditWidget, ExtendedCharactersFollowTheApplication) {
    const struct {
        bool mAllowExtended;
        unsigned char mChar;
        bool mAccepted;
    } cases[] = {
        {false, 233, false}, {true, 233, true}, {false, 'a', true}, {true, 31, false}, {false, 127, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mAllowExtended << " " << int(test.mChar));
        EditScreen s;
        s.mHost.mAllowExtendedChars = test.mAllowExtended;
        s.Type(std::string(1, char(test.mChar)));
        EXPECT_EQ(s.mEdit->mText.size(), test.mAccepted ? 1u : 0u);
    }
}

// The caret stays visible through 40 frame updates and hides on the 41st. Moving it shows it again
// at once. Without the focus it stays hidden however many frames pass.
TEST(EditWidget, CaretBlinksEvery41UpdatesWhileFocused) {
    EditScreen s;
    EXPECT_TRUE(s.mEdit->mCaretVisible);
    for (int i = 0; i < 40; ++i)
        s.mManager.UpdateFrame();
    EXPECT_TRUE(s.mEdit->mCaretVisible);
    s.mManager.UpdateFrame();
    EXPECT_FALSE(s.mEdit->mCaretVisible);
    s.Type("a");
    EXPECT_TRUE(s.mEdit->mCaretVisible) << "a caret that moves shows at once";
    s.mManager.SetFocus(nullptr);
    EXPECT_FALSE(s.mEdit->mCaretVisible);
    for (int i = 0; i < 100; ++i)
        s.mManager.UpdateFrame();
    EXPECT_FALSE(s.mEdit->mCaretVisible);
}

// Traced with 6-pixel characters starting at x 4: the selection 1..4 fills from 10 with a width of
// 18, and the caret at 2 fills 2 wide at 16. Without the focus there are no fills at all.
TEST(EditWidget, SelectionAndCaretAreFilledOnlyWithTheFocus) {
    const struct {
        const char* mName;
        bool mFocus, mCaretVisible;
        int mAnchor, mCaret;
        std::vector<std::string> mFills; // after the background
    } cases[] = {
        {"selection", true, true, 1, 4, {"FillRect 10,4,18,12 (0,0,0,255) 0"}},
        {"caret", true, true, -1, 2, {"FillRect 16,4,2,12 (0,0,0,255) 0"}},
        {"caret in its hidden phase covers nothing", true, false, -1, 2, {"FillRect 18,4,0,12 (0,0,0,255) 0"}},
        {"no focus", false, true, 1, 4, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EditScreen s;
        s.Start("abcdef");
        if (!test.mFocus)
            s.mManager.SetFocus(nullptr);
        s.mEdit->mCaretVisible = test.mCaretVisible;
        s.mEdit->mSelectionAnchor = test.mAnchor;
        s.mEdit->mCaret = test.mCaret;
        RecordingImage dest(300, 100);
        Graphics g(&dest);
        s.mEdit->Draw(&g);
        std::vector<std::string> fills;
        // The loop starts at index 1 to skip the background call, which is always the first.
        for (size_t i = 1; i < dest.mCalls.size(); ++i) {
            if (dest.mCalls[i].rfind("FillRect", 0) == 0)
                fills.push_back(dest.mCalls[i]);
        }
        EXPECT_EQ(fills, test.mFills);
    }
}

// Scrolling a field narrower than one of its characters must end.
TEST(EditWidget, CharacterWiderThanTheFieldStillScrollsToTheCaret) {
    // Each M is 30 wide in a field 20 wide, so scrolling ends one below the caret. Typing three
    // M's gives a scroll position of 2, twelve M's give 11, and Home goes back to 0.
    EditScreen s;
    s.mFont.mWidths['M'] = 30;
    s.mEdit->SetFont(&s.mFont);
    s.mEdit->Resize(10, 10, 20, 20);
    s.Type("MMM");
    EXPECT_EQ(s.mEdit->mText, "MMM");
    EXPECT_EQ(s.mEdit->mScrollPos, 2);
    s.mEdit->SetText("MMMMMMMMMMMM", false);
    EXPECT_EQ(s.mEdit->mScrollPos, 11);
    s.Press(KEYCODE_HOME);
    EXPECT_EQ(s.mEdit->mScrollPos, 0);
}
