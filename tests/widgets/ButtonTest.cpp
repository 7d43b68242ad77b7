/*
 * Checks the button widgets and Checkbox. Listener turns each ButtonListener and CheckboxListener
 * callback into a log line, and Take hands over the lines while emptying the log. FixedFont gives
 * fixed metrics and logs each DrawString with its translated position and the colour's red
 * channel, so label placement and colour compare as text. ButtonScreen puts a button of id 7 into
 * the screen's widget manager for the input tests. The drawing tests call Draw directly on a
 * Graphics over a RecordingImage, whose mCalls record each blit and fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "GraphicsTestSupport.h"
#include "WidgetsTestSupport.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"

using namespace Quib;
using namespace WidgetsTest;
using GraphicsTest::RecordingImage;

namespace {

// One object serves both listener interfaces, so every test reads a single ordered log.
class Listener : public ButtonListener, public CheckboxListener {
public:
    Log mLog;
    void ButtonPress(int32_t id, int32_t clicks) override { Note("press", id, std::to_string(clicks)); }
    void ButtonDepress(int32_t id) override { Note("depress", id); }
    void ButtonDownTick(int32_t id) override { Note("tick", id); }
    void ButtonMouseEnter(int32_t id) override { Note("enter", id); }
    void ButtonMouseLeave(int32_t id) override { Note("leave", id); }
    // The position is relative to the button: a pointer at 110,105 over a button at 100,100 is
    // logged as 10,5.
    void ButtonMouseMove(int32_t id, int32_t x, int32_t y) override { Note("move", id, Probe::At(x, y)); }
    void CheckboxChecked(int32_t id, bool checked) override { Note("checked", id, checked ? "on" : "off"); }

    void Note(const std::string& what, int32_t id, const std::string& more = "") {
        mLog.push_back(what + " " + std::to_string(id) + (more.empty() ? "" : " " + more));
    }
    // Swapping leaves the log empty, so each expectation sees only the events since the last Take.
    Log Take() {
        Log taken;
        taken.swap(mLog);
        return taken;
    }
};

// Every character 6 pixels wide; ascent 10, height 12. Drawing is logged.
class FixedFont : public Font {
public:
    Log* mLog;
    explicit FixedFont(Log* log) : mLog(log) {
        mAscent = 10;
        mHeight = 12;
    }
    int StringWidth(const std::string& text) override { return int(text.size()) * 6; }
    int CharWidth(char) override { return 6; }
    int CharWidthKern(char, char) override { return 6; }
    // Logs where the text lands, translation included.
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const TRect<int>&) override {
        // The translation is added so the logged position is in destination coordinates. The red
        // channel alone tells the label colours apart.
        mLog->push_back("text " + text + " " + Probe::At(x + int(g->mTranslateX), y + int(g->mTranslateY)) + " " +
                        std::to_string(color.mRed));
    }
    // The copy keeps the same mLog pointer, so a duplicate logs into the same list.
    Font* Duplicate() override { return new FixedFont(*this); }
};

// A button of id 7 at (100, 100), 100 x 20, in a manager.
struct ButtonScreen : Screen {
    Listener mListener;
    // mListener is declared first, so it already exists when the button is built with its address.
    ButtonWidget* mButton = Make<ButtonWidget>(7, &mListener);
    ButtonScreen() {
        mButton->Resize(100, 100, 100, 20);
        mManager.AddWidget(mButton);
    }
    // Before the listener goes: removal still reports a hovered button's leave.
    ~ButtonScreen() { mManager.RemoveAllWidgets(false, true); }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            mManager.UpdateFrame();
    }
};

} // namespace

TEST(Buttons, ListenerSeesPressTicksAndTheClick) {
    ButtonScreen s;
    WidgetManager& m = s.mManager;
    // Moving onto the button first puts enter and move ahead of the press.
    m.MouseMove(110, 105);
    m.MouseDown(110, 105, 1);
    // Each update while the button is held adds one tick, and the release over the button gives
    // the depress.
    s.Updates(2);
    m.MouseUp(110, 105, 1);
    s.Updates(1);
    EXPECT_EQ(s.mListener.Take(),
              (Log{"enter 7", "move 7 10,5", "press 7 1", "tick 7", "tick 7", "depress 7"}));

    // A count of -2 reaches the listener as 2.
    m.MouseDown(110, 105, -2);
    // Leaving while held gives leave. The following updates add no ticks, and the release off the
    // button gives no depress.
    m.MouseMove(300, 300);
    s.Updates(2);
    m.MouseUp(300, 300, -2);
    EXPECT_EQ(s.mListener.Take(), (Log{"press 7 2", "leave 7"})) << "no tick while off, no click when released off";

    m.MouseMove(110, 105);
    m.MouseDown(110, 105, 1);
    // The focus is lost between press and release, so the release is not reported.
    m.LostFocus();
    m.MouseUp(110, 105, 1);
    EXPECT_EQ(s.mListener.Take(), (Log{"enter 7", "move 7 10,5", "press 7 1"}))
        << "a release while the window lacks the focus is no click";
}

TEST(Buttons, OverHighlightFadesOneStepPerUpdate) {
    struct Case {
        double mFadeIn, mFadeOut;
        int mUpdatesToFull;   // while hovered; 0: it never rises
        double mAfterLeave;   // right after the pointer leaves
        int mUpdatesToNone;   // after leaving
    };
    // The fade-in speed is added each update until 1: at 0.3 that is 0.3, 0.6, 0.9 and then 1,
    // four updates. A fade-in of 0 never rises. On leaving, the alpha becomes 1 if there is a
    // fade-out speed, even if it never rose, and 0 otherwise, and it then falls by that speed each
    // update.
    const Case cases[] = {
        {0.1, 0, 10, 0, 0},
        {0, 0.25, 0, 1, 4},
        {0.05, 0.05, 20, 1, 20},
        {0.3, 0.1, 4, 1, 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "in " << test.mFadeIn << " out " << test.mFadeOut);
        ButtonScreen s;
        ButtonWidget* b = s.mButton;
        b->mOverAlphaFadeInSpeed = test.mFadeIn;
        b->mOverAlphaFadeOutSpeed = test.mFadeOut;
        s.mManager.MouseMove(110, 105);
        if (test.mUpdatesToFull > 0) {
            // The alpha must still be below 1 one update early, which pins the exact count.
            s.Updates(test.mUpdatesToFull - 1);
            EXPECT_LT(b->mOverAlpha, 1.0);
            s.Updates(1);
            EXPECT_EQ(b->mOverAlpha, 1.0);
        } else {
            s.Updates(5);
            EXPECT_EQ(b->mOverAlpha, 0.0);
        }
        s.mManager.MouseMove(300, 300);
        EXPECT_EQ(b->mOverAlpha, test.mAfterLeave);
        if (test.mUpdatesToNone > 0) {
            s.Updates(test.mUpdatesToNone - 1);
            EXPECT_GT(b->mOverAlpha, 0.0);
            s.Updates(1);
            EXPECT_EQ(b->mOverAlpha, 0.0);
        }
    }
}

TEST(Buttons, StateLooksFromOneSheet) {
    struct Case {
        const char* mName;
        bool mDown, mOver, mDisabled, mInverted;
        double mOverAlpha;
        std::vector<std::string> mBlits;
    };
    const std::string white = " (255,255,255,255) 0";
    // Held with the pointer off shows the over rectangle. Disabled outranks pressed, and inverted
    // swaps the pressed look. When not hovered, a partial over alpha draws the over rectangle on
    // top of the normal one at alpha 0.5 * 255, truncated to 127.
    const Case cases[] = {
        {"normal", false, false, false, false, 0, {"Blt 0 0 0,0,25,20" + white}},
        {"hovered", false, true, false, false, 0, {"Blt 0 0 25,0,25,20" + white}},
        {"pressed", true, true, false, false, 0, {"Blt 0 0 50,0,25,20" + white}},
        {"held and off", true, false, false, false, 0, {"Blt 0 0 25,0,25,20" + white}},
        {"disabled", false, false, true, false, 0, {"Blt 0 0 75,0,25,20" + white}},
        {"pressed while disabled shows no press", true, true, true, false, 0, {"Blt 0 0 75,0,25,20" + white}},
        {"inverted at rest looks pressed", false, false, false, true, 0, {"Blt 0 0 50,0,25,20" + white}},
        {"inverted and pressed looks released", true, true, false, true, 0, {"Blt 0 0 25,0,25,20" + white}},
        {"half faded", false, false, false, false, 0.5,
         {"Blt 0 0 0,0,25,20" + white, "Blt 0 0 25,0,25,20 (255,255,255,127) 0"}},
        {"fully faded in", false, true, false, false, 1, {"Blt 0 0 25,0,25,20" + white}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        RecordingImage dest(200, 100);
        RecordingImage sheet(100, 20);
        Graphics g(&dest);
        // A null listener is enough for drawing.
        ButtonWidget b(1, nullptr);
        b.Resize(0, 0, 25, 20);
        b.mButtonImage = &sheet;
        b.mNormalRect = TRect<int>(0, 0, 25, 20);
        b.mOverRect = TRect<int>(25, 0, 25, 20);
        b.mDownRect = TRect<int>(50, 0, 25, 20);
        b.mDisabledRect = TRect<int>(75, 0, 25, 20);
        b.mIsDown = test.mDown;
        b.mIsOver = test.mOver;
        b.mDisabled = test.mDisabled;
        b.mInverted = test.mInverted;
        b.mOverAlpha = test.mOverAlpha;
        b.Draw(&g);
        EXPECT_EQ(dest.mCalls, test.mBlits);
    }
}

TEST(Buttons, PressedWithoutADownImageShiftsTheNormalOne) {
    RecordingImage dest(200, 100);
    RecordingImage normal(25, 20);
    Graphics g(&dest);
    ButtonWidget b(1, nullptr);
    b.mButtonImage = &normal;
    b.mIsDown = b.mIsOver = true;
    b.Draw(&g);
    // With no rectangles set, a pressed button draws its whole 25 x 20 image shifted by one pixel
    // to 1,1.
    EXPECT_EQ(dest.mCalls, (std::vector<std::string>{"Blt 1 1 0,0,25,20 (255,255,255,255) 0"}));
}

TEST(Buttons, BevelLook) {
    struct Case {
        bool mPressed;
        int mX, mY;
        int mColorIndex;
    };
    // A 6 x 4 button; indexes: 2 dark edge, 3 light edge, 4 inner shadow, 5 face.
    const Case cases[] = {
        {false, 0, 0, 3}, {false, 4, 0, 3}, {false, 5, 0, 2}, {false, 0, 3, 2}, {false, 4, 1, 4},
        {false, 1, 2, 4}, {false, 1, 1, 5}, {true, 0, 0, 2},  {true, 5, 3, 3},  {true, 1, 1, 4},
        {true, 3, 1, 4},  {true, 3, 2, 5},  {true, 5, 0, 3},
    };
    // Index to ARGB colour; entries 0 and 1 are unused. Released, the top and left edges are light
    // except the top-right corner, the bottom and right edges are dark, and the inner shadow runs
    // inside them. Pressed reverses the edges and moves the shadow to the inner top and left.
    const uint32_t byIndex[] = {0, 0, 0xFF000000, 0xFFFFFFFF, 0xFF848484, 0xFFD4D4D4};
    for (const Case& test : cases) {
        MemoryImage image;
        image.Create(6, 4);
        Graphics g(&image);
        ButtonWidget b(1, nullptr);
        b.Resize(0, 0, 6, 4);
        b.mIsDown = b.mIsOver = test.mPressed;
        b.Draw(&g);
        EXPECT_EQ(GraphicsTest::At(image, test.mX, test.mY), byIndex[test.mColorIndex])
            << (test.mPressed ? "pressed " : "released ") << test.mX << "," << test.mY;
    }
}

TEST(Buttons, LabelPlacementAndColour) {
    struct Case {
        const char* mName;
        int mJustify;
        bool mDown, mOver;
        const char* mText;
    };
    // 100 x 20 with a four-letter label 24 wide; ascent 10 puts the baseline at 14.
    const Case cases[] = {
        {"centred", 0, false, false, "text abcd 38,14 10"},
        {"right", 1, false, false, "text abcd 76,14 10"},
        {"left", 2, false, false, "text abcd 0,14 10"},
        {"hovered", 0, false, true, "text abcd 38,14 20"},
        {"pressed moves by one", 0, true, true, "text abcd 39,15 20"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Log log;
        FixedFont font(&log);
        RecordingImage dest(200, 100);
        Graphics g(&dest);
        ButtonWidget b(1, nullptr);
        b.Resize(0, 0, 100, 20);
        b.SetFont(&font);
        b.mLabel = "abcd";
        // The test names give 0 as centred, 1 as right and 2 as left. Centred x is (100 - 24) / 2
        // = 38 and right is 100 - 24 = 76. Hovering uses the highlight colour, and pressing moves
        // the label by one in x and y.
        b.mLabelJustify = test.mJustify;
        b.SetColor(ButtonWidget::COLOR_LABEL, Color(10, 0, 0));
        b.SetColor(ButtonWidget::COLOR_LABEL_HILITE, Color(20, 0, 0));
        b.mIsDown = test.mDown;
        b.mIsOver = test.mOver;
        b.Draw(&g);
        EXPECT_EQ(log, (Log{test.mText}));
    }
}

TEST(Buttons, NothingIsDrawnWithoutAFontForTheLabelOrWithNoDraw) {
    for (bool noDraw : {false, true}) {
        RecordingImage dest(200, 100);
        Graphics g(&dest);
        ButtonWidget b(1, nullptr);
        b.Resize(0, 0, 30, 10);
        if (noDraw)
            b.mNoDraw = true;
        else
            b.mLabel = "OK";
        // With a label but no font, Draw records nothing at all, not even the bevel an unlabeled
        // button draws.
        b.Draw(&g);
        EXPECT_TRUE(dest.mCalls.empty()) << noDraw;
    }
}

TEST(Buttons, DialogButtonPressOffset) {
    struct Case {
        bool mWholeImage;
        bool mDown;
        const char* mFirstBlit;
        const char* mText;
    };
    // The component image is 18 x 9: a box of 6 x 3 corners whole, two of
    // 3 x 3 corners as state rectangles. The label is white.
    const Case cases[] = {
        {true, false, "Blt 0 0 0,0,6,3", "text ab 44,13 255"},
        {true, true, "Blt 1 1 0,0,6,3", "text ab 45,14 255"},
        {false, false, "Blt 0 0 0,0,3,3", "text ab 44,13 255"},
        {false, true, "Blt 0 0 9,0,3,3", "text ab 45,14 255"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mWholeImage << test.mDown);
        Log log;
        FixedFont font(&log);
        font.mAscentPadding = 2;
        RecordingImage dest(200, 100);
        RecordingImage component(18, 9);
        Graphics g(&dest);
        DialogButton b(&component, 1000, nullptr);
        b.Resize(0, 0, 100, 20);
        b.SetFont(&font);
        b.mLabel = "ab";
        if (!test.mWholeImage) {
            b.mNormalRect = TRect<int>(0, 0, 9, 9);
            b.mDownRect = TRect<int>(9, 0, 9, 9);
        }
        b.mIsDown = b.mIsOver = test.mDown;
        b.Draw(&g);
        ASSERT_FALSE(dest.mCalls.empty());
        EXPECT_EQ(dest.mCalls.front().substr(0, dest.mCalls.front().find(" (")), test.mFirstBlit);
        EXPECT_EQ(log, (Log{test.mText}));
        // The offset used for the press is removed again before Draw returns.
        EXPECT_EQ(g.mTranslateX, 0) << "the press offset is undone";
    }
    // A DialogButton shows the finger cursor by default, even with no component image.
    EXPECT_TRUE(DialogButton(nullptr, 1, nullptr).mShowFinger);
}

TEST(Buttons, HyperlinkUnderline) {
    Log log;
    FixedFont font(&log);
    RecordingImage dest(200, 100);
    Graphics g(&dest);
    HyperlinkWidget link(3, nullptr);
    link.Resize(0, 0, 100, 20);
    link.SetFont(&font);
    link.mLabel = "abcd";
    link.mColor = Color(1, 2, 3);
    link.mOverColor = Color(4, 5, 6);
    link.mUnderlineSize = 2;
    link.mIsOver = true;
    link.Draw(&g);
    // Hovering draws the label in the over colour. An underline size of 2 gives two one-pixel rows
    // at y 17 and 18, as wide as the 24-pixel label at x 38.
    EXPECT_EQ(log, (Log{"text abcd 38,14 4"}));
    EXPECT_EQ(dest.mCalls, (std::vector<std::string>{"FillRect 38,17,24,1 (4,5,6,255) 0",
                                                     "FillRect 38,18,24,1 (4,5,6,255) 0"}));
}

TEST(Buttons, ScrollArrowCelFromTheStrip) {
    struct Case {
        int mType;
        bool mHorizontal;
        int mId;
        int mColumns;
        int mCel;
    };
    // With four columns, types 1 to 4 take cels 0 to 3. With two columns, types 3 and 4 take cels
    // 0 and 1. Type 0 takes its id as the cel, plus 2 when horizontal with four columns. With two
    // columns, a horizontal button of id 1 still gets cel 1.
    const Case cases[] = {
        {1, false, 5, 4, 0}, {2, false, 5, 4, 1}, {3, false, 5, 4, 2}, {4, false, 5, 4, 3},
        {3, false, 5, 2, 0}, {4, false, 5, 2, 1}, {0, false, 0, 4, 0}, {0, false, 1, 4, 1},
        {0, true, 0, 4, 2},  {0, true, 1, 4, 3},  {0, true, 1, 2, 1},
    };
    for (const Case& test : cases) {
        RecordingImage strip(test.mColumns * 10, 10);
        strip.mCelColumns = test.mColumns;
        ScrollbuttonWidget button(test.mId, nullptr, test.mType);
        button.mHorizontal = test.mHorizontal;
        button.mButtonImage = &strip;
        EXPECT_EQ(button.GetArrowCel(), test.mCel)
            << "type " << test.mType << " id " << test.mId << " columns " << test.mColumns;
    }
}

TEST(Buttons, ScrollArrowPointsItsWay) {
    struct Case {
        int mType;
        const char* mPicture;
    };
    // An 11 x 11 button; the arrow's point is where the single pixel is.
    const Case cases[] = {
        {ScrollbuttonWidget::ARROW_UP, "row 3 at 4 wide 1"},
        {ScrollbuttonWidget::ARROW_DOWN, "row 6 at 4 wide 1"},
        {ScrollbuttonWidget::ARROW_LEFT, "column 3 at 4 high 1"},
        {ScrollbuttonWidget::ARROW_RIGHT, "column 6 at 4 high 1"},
    };
    for (const Case& test : cases) {
        RecordingImage dest(50, 50);
        Graphics g(&dest);
        ScrollbuttonWidget button(0, nullptr, test.mType);
        button.Resize(0, 0, 11, 11);
        button.Draw(&g);
        // The first arrow line (length 1) follows the bevel's seven fills.
        ASSERT_GE(dest.mCalls.size(), 9u);
        // Call 7 is the first fill after the seven bevel fills, and its one-pixel length marks the
        // arrow's point.
        std::string first = dest.mCalls[7];
        int x = 0, y = 0, w = 0, h = 0;
        // sscanf returns 4 only when all four numbers were read.
        ASSERT_EQ(sscanf(first.c_str(), "FillRect %d,%d,%d,%d", &x, &y, &w, &h), 4) << first;
        bool vertical = test.mType == ScrollbuttonWidget::ARROW_UP || test.mType == ScrollbuttonWidget::ARROW_DOWN;
        std::string picture = vertical ? "row " + std::to_string(y) + " at " + std::to_string(x) + " wide " +
                                             std::to_string(w)
                                       : "column " + std::to_string(x) + " at " + std::to_string(y) + " high " +
                                             std::to_string(h);
        EXPECT_EQ(picture, test.mPicture) << test.mType;
    }
}

TEST(Checkboxes, AnyButtonTogglesAndReports) {
    Screen s;
    Listener listener;
    Checkbox* box = s.Make<Checkbox>(nullptr, nullptr, 4, &listener);
    box->Resize(10, 10, 16, 16);
    s.mManager.AddWidget(box);
    // Click counts 1, -1 and 3 all toggle the box.
    for (int count : {1, -1, 3}) {
        s.mManager.MouseDown(12, 12, count);
        s.mManager.MouseUp(12, 12, count);
    }
    EXPECT_EQ(listener.Take(), (Log{"checked 4 on", "checked 4 off", "checked 4 on"}));
    EXPECT_TRUE(box->IsChecked());

    // Only the call whose second argument is true reaches the listener.
    box->SetChecked(false, false);
    box->SetChecked(true, true);
    EXPECT_EQ(listener.Take(), (Log{"checked 4 on"}));

    box->mListener = nullptr;
    // A press alone toggles the box: it was checked, and after this MouseDown it is not, with no
    // listener to tell.
    s.mManager.MouseDown(12, 12, 1);
    EXPECT_FALSE(box->IsChecked()) << "toggles silently without a listener";
    EXPECT_TRUE(box->mShowFinger);
}

TEST(Checkboxes, Looks) {
    struct Case {
        const char* mName;
        bool mUnchecked, mChecked, mSheet, mIsChecked;
        std::vector<std::string> mCalls;
    };
    const std::string white = " (255,255,255,255) 0";
    // The first constructor image serves as the unchecked image or sheet, and the second as the
    // checked image. With both images and no rectangles, the checked image is drawn whole. With
    // only the first image, the sheet is needed together with its rectangles. With neither image,
    // a white square with a grey inside is drawn.
    const Case cases[] = {
        {"checked image", true, true, false, true, {"Blt 0 0 0,0,16,16" + white}},
        {"one image only draws nothing", true, false, false, true, {}},
        {"checked part of the sheet", true, false, true, true, {"Blt 0 0 16,0,16,16" + white}},
        {"unchecked part of the sheet", true, false, true, false, {"Blt 0 0 0,0,16,16" + white}},
        {"sheet rectangles without the sheet", false, true, true, true, {}},
        {"drawn and unchecked", false, false, false, false,
         {"FillRect 0,0,16,16 (255,255,255,255) 0", "FillRect 1,1,14,14 (80,80,80,255) 0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        RecordingImage dest(100, 100);
        RecordingImage sheet(32, 16);
        RecordingImage checkedImage(16, 16);
        Graphics g(&dest);
        Checkbox box(test.mUnchecked ? &sheet : nullptr, test.mChecked ? &checkedImage : nullptr, 1, nullptr);
        box.Resize(0, 0, 16, 16);
        if (test.mSheet) {
            box.mUncheckedRect = TRect<int>(0, 0, 16, 16);
            box.mCheckedRect = TRect<int>(16, 0, 16, 16);
        }
        box.mChecked = test.mIsChecked;
        box.Draw(&g);
        EXPECT_EQ(dest.mCalls, test.mCalls);
    }
}
