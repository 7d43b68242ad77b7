/*
 * Tests the game's buttons, check boxes, sliders and frame by drawing each one alone onto a memory
 * canvas and sampling pixels, or by reading what a draw leaves in the button font. Centre pixels
 * are compared with solid cell colours such as kNormalCell and kOverCell to show which strip cell
 * a state draws. The colour set a label used is read back from the button font's first layer after
 * drawing. Sounds are checked as name strings taken from the fixture's mSounds recorder, and time
 * is driven through mApp's update count and focus flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameUiAppFixture.h"
#include "framework/graphics/Graphics.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/BrambleFrame.h"
#include "game/controls/BrambleSlider.h"
#include "game/controls/SimpleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/ButtonFontColor.h"
#include "game/res/Res.h"

using namespace Quib;
using namespace GameUiTest;

namespace {

// std::advance steps to the layer'th entry, so layer must be below the font's layer count.
Color LayerMult(ImageFont* font, int layer)
{
    auto it = font->mFontData->mLayers.begin();
    std::advance(it, layer);
    return it->mColorMult;
}

Color LayerAdd(ImageFont* font, int layer)
{
    auto it = font->mFontData->mLayers.begin();
    std::advance(it, layer);
    return it->mColorAdd;
}

// Formats a colour as "red,green,blue,alpha" so a mismatch prints as readable text.
std::string Describe(const Color& c)
{
    return std::to_string(c.mRed) + "," + std::to_string(c.mGreen) + "," + std::to_string(c.mBlue) + "," +
           std::to_string(c.mAlpha);
}

// The button font of the stand-ins, with four layers for these tests.
struct FontColorTest : ::testing::Test {
    LayeredFont mFont{4};
    // FONT_BUTTON is a global, so it points at this font only for the test's life. The destructor
    // sets it back to null so later tests never reach a destroyed font.
    FontColorTest() { FONT_BUTTON = mFont.get(); }
    ~FontColorTest() override { FONT_BUTTON = nullptr; }
};

// The float scales alpha. Set 0's first colour, which the button label test sees at full strength
// as "0,38,76,204", comes out as 102 here at 0.5.
TEST_F(FontColorTest, SetsReadAsOneRowAndStopAtTheEndOfTheTable)
{
    SetButtonFontColor(0, 0.5f);
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 0)), "0,38,76,102");
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 1)), "231,255,243,127");
    EXPECT_EQ(LayerMult(mFont.get(), 2).mAlpha, 0);
    EXPECT_EQ(Describe(LayerAdd(mFont.get(), 2)), "25,178,76,45");
    // A fourth layer takes the first colour of the next set.
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 3)), "0,51,102,102");

    SetButtonFontColor(19, 1.0f);
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 0)), "19,51,216,255");
    EXPECT_EQ(Describe(LayerAdd(mFont.get(), 2)), "76,196,247,90");
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 3)), "26,59,214,255");

    // The last set has no next one: the fourth layer keeps its colour.
    SetButtonFontColor(22, 1.0f);
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 0)), "0,106,41,255");
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 3)), "26,59,214,255");
    // BUTTON_FONT_COLOR_NONE writes nothing, so the layers keep set 22's colours.
    SetButtonFontColor(BUTTON_FONT_COLOR_NONE, 1.0f);
    EXPECT_EQ(Describe(LayerMult(mFont.get(), 0)), "0,106,41,255");
}

class ControlTest : public AppFixture {
public:
    // Draws the widget alone on an opaque black canvas of its size plus a
    // margin, where opaque pictures are copied exactly.
    MemoryImage& Draw(Widget* widget, int margin = 0)
    {
        const int width = widget->mWidth + 2 * margin;
        const int height = widget->mHeight + 2 * margin;
        // The canvas is rebuilt on every call, filled with opaque black, so nothing from an
        // earlier draw remains. Translating by the margin lets parts drawn at negative x, such as
        // the slider's groove, land on the canvas.
        mCanvas.SetBits(std::vector<uint32_t>(size_t(width) * size_t(height), 0xFF000000).data(), width, height);
        Graphics g(&mCanvas);
        g.Translate(margin, margin);
        widget->Draw(&g);
        return mCanvas;
    }
    // Samples the widget's own centre without adding any margin, so it is only meaningful after a
    // draw with margin 0.
    uint32_t CentreAfterDraw(Widget* widget) { return PixelAt(Draw(widget), widget->mWidth / 2, widget->mHeight / 2); }
    ImageFont* ButtonFont() { return mResources.mButtonFont.get(); }

    MemoryImage mCanvas;
};

// MakeButton stacks its cells down the strip: a 120×36 normal cell, with the over cell at y 36 and
// the down cell at y 72.
TEST_F(ControlTest, FactoriesCutTheirStrips)
{
    BrambleButton* button = Add(MakeButton(3, nullptr, "OK"));
    EXPECT_EQ(button->GetRect(), TRect<int>(0, 0, 120, 36));
    EXPECT_EQ(button->mOverRect, TRect<int>(0, 36, 120, 36));
    EXPECT_EQ(button->mDownRect, TRect<int>(0, 72, 120, 36));
    EXPECT_EQ(button->mClickSound, kButton1Sound);
    EXPECT_EQ(button->mFontColor, 0);
    EXPECT_EQ(button->mTextOffsetY, 5);

    BrambleButton* bottom = Add(MakeBottomButton(4, nullptr, "MENU"));
    EXPECT_EQ(bottom->GetRect(), TRect<int>(0, 0, 150, 30));
    EXPECT_EQ(bottom->mNormalRect, TRect<int>(0, 0, 1, 0));
    EXPECT_EQ(bottom->mDownRect, TRect<int>(0, 30, 150, 30));

    struct Case {
        int mColumns;
        int mRows;
        bool mToggle;
        TRect<int> mOver;
        TRect<int> mDown;
    };
    const Case cases[] = {
        {2, 1, false, TRect<int>(0, 0, 20, 20), TRect<int>(20, 0, 20, 20)},
        {1, 2, false, TRect<int>(0, 0, 40, 10), TRect<int>(0, 10, 40, 10)},
        {1, 1, false, TRect<int>(0, 0, 40, 10), TRect<int>(0, 10, 40, 10)},
        {1, 1, true, TRect<int>(0, 0, 40, 20), TRect<int>(0, 0, 40, 20)},
        {1, 2, true, TRect<int>(0, 0, 40, 10), TRect<int>(0, 0, 40, 10)},
    };
    // With a 40×20 strip, two columns give 20×20 cells side by side. One row or one cell is still
    // split into top and bottom halves of 40×10. A toggle uses the same rect for over and down:
    // the whole strip for 1×1, or the top half for 1×2. The button's width follows the over cell.
    auto strip = TestSupport::SolidImage(40, 20, kOverCell);
    for (const Case& c : cases) {
        strip->mCelColumns = c.mColumns;
        strip->mCelRows = c.mRows;
        BrambleButton* embedded = Add(MakeEmbeddedButton(5, nullptr, strip.get(), c.mToggle));
        EXPECT_EQ(embedded->mOverRect, c.mOver) << c.mColumns << c.mRows << c.mToggle;
        EXPECT_EQ(embedded->mDownRect, c.mDown) << c.mColumns << c.mRows << c.mToggle;
        EXPECT_EQ(embedded->mWidth, c.mOver.mWidth);
        EXPECT_EQ(embedded->mFontColor, BUTTON_FONT_COLOR_NONE);
    }

    // Style 2 yields no check box. Style 0 is 84×30 and has a checked hover cell at y 90. Style 1
    // is 54×36, has no checked hover cell, and uses the second click sound.
    EXPECT_EQ(MakeCheckbox(6, nullptr, 2), nullptr);
    BrambleCheckbox* box = Add(MakeCheckbox2(6, nullptr, "OK", 0));
    EXPECT_EQ(box->GetRect(), TRect<int>(0, 0, 24 + 60, 30));
    EXPECT_EQ(box->mCheckedOverRect, TRect<int>(0, 90, 30, 30));
    BrambleCheckbox* wide = Add(MakeCheckbox2(7, nullptr, "OK", 1));
    EXPECT_EQ(wide->GetRect(), TRect<int>(0, 0, 24 + 30, 36));
    EXPECT_EQ(wide->mCheckedOverRect.mWidth, 0);
    EXPECT_EQ(wide->mClickSound, kButton2Sound);
}

// Layer 0 of the button font shows which colour the label took. Hover and press each give the
// middle colour, and both together give the brightest.
TEST_F(ControlTest, ButtonLabelColourFollowsPressAndHover)
{
    BrambleButton* button = Add(MakeButton(1, nullptr, "GO"));
    struct Case {
        bool mDown;
        bool mOver;
        const char* mShadow;
    };
    const Case cases[] = {
        {false, false, "0,38,76,204"}, {false, true, "0,51,102,204"}, {true, false, "0,51,102,204"},
        {true, true, "0,63,127,204"},
    };
    for (const Case& c : cases) {
        button->mIsDown = c.mDown;
        button->mIsOver = c.mOver;
        Draw(button);
        EXPECT_EQ(Describe(LayerMult(ButtonFont(), 0)), c.mShadow) << c.mDown << c.mOver;
    }
    // With mFontColor set to NONE, the draw does not recolour the font, so the colours set just
    // before remain.
    SetButtonFontColor(9, 1.0f);
    button->mFontColor = BUTTON_FONT_COLOR_NONE;
    Draw(button);
    EXPECT_EQ(Describe(LayerMult(ButtonFont(), 0)), "130,28,1,255");
}

TEST_F(ControlTest, BlinkShowsTheHoverCellOnOddHalfPeriods)
{
    BrambleButton* button = Add(MakeButton(1, nullptr, ""));
    button->Blink(3, false);
    EXPECT_EQ(button->mBlinkCounter, 209);
    button->Blink(2, true);
    EXPECT_EQ(button->mBlinkCounter, 119);

    struct Case {
        int mCounter;
        uint32_t mCell;
    };
    // The hover cell shows when counter / 30 is odd. 179 / 30 = 5 shows the over cell, while 180 /
    // 30 = 6 and 149 / 30 = 4 show the normal cell. Blinking never sets mIsOver.
    const Case cases[] = {{209, kNormalCell}, {180, kNormalCell}, {179, kOverCell}, {150, kOverCell},
                          {149, kNormalCell}, {30, kOverCell},    {29, kNormalCell}, {0, kNormalCell}};
    for (const Case& c : cases) {
        button->mBlinkCounter = c.mCounter;
        EXPECT_EQ(CentreAfterDraw(button), c.mCell) << c.mCounter;
        EXPECT_FALSE(button->mIsOver);
    }
    // Pressing shows the pressed cell, blinking or not.
    button->mBlinkCounter = 179;
    button->mIsDown = button->mIsOver = true;
    EXPECT_EQ(CentreAfterDraw(button), kDownCell);
}

TEST_F(ControlTest, BlinkCountsDownOnlyWhileTheApplicationHasFocus)
{
    BrambleButton* button = Add(MakeButton(1, nullptr, ""));
    button->mBlinkCounter = 2;
    // Without focus, Update leaves the counter alone. With focus, it counts down one per update
    // and stops at 0: five updates from 2 end at 0, not -3.
    mApp.mHasFocus = false;
    button->Update();
    EXPECT_EQ(button->mBlinkCounter, 2);
    mApp.mHasFocus = true;
    for (int i = 0; i < 5; ++i)
        button->Update();
    EXPECT_EQ(button->mBlinkCounter, 0);
    button->mBlinkCounter = 40;
    button->StopBlink();
    EXPECT_EQ(button->mBlinkCounter, 0);
}

TEST_F(ControlTest, PulseFadesThePressedCellIn)
{
    // Black at rest, white pressed: the centre's grey is the pulse strength.
    auto strip = MakeStrip(60, 20, {0xFF000000, 0xFFFF0000, 0xFFFFFFFF});
    BrambleButton* button = Add(MakeButton(1, nullptr, "", strip.get()));
    button->mPulseBlink = true;
    struct Case {
        int mCounter; // the phase is the counter modulo 90
        int mGrey;
    };
    // Strength: rising over 30 updates, held 30, falling over 30; squared, times 0.7.
    const Case cases[] = {{90, 0}, {15, 44}, {45, 178}, {59, 178}, {75, 44}, {135, 178}};
    for (const Case& c : cases) {
        button->mBlinkCounter = c.mCounter;
        const uint32_t pixel = CentreAfterDraw(button);
        EXPECT_NEAR(int(pixel & 0xFF), c.mGrey, 2) << c.mCounter;
        // Red equal to blue shows the red hover cell adds nothing while pulsing.
        EXPECT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF) << "no hover cell " << c.mCounter;
    }
    EXPECT_EQ(button->mOverAlpha, 0);
    EXPECT_EQ(button->mOverRect, TRect<int>(0, 20, 60, 20));
}

TEST_F(ControlTest, HoverSoundAtMostOncePer31Updates)
{
    BrambleButton* button = Add(MakeButton(1, nullptr, ""));
    button->mHoverSound = 7;
    button->mHoverPitch = 2;
    // A hover sound plays only when at least 31 updates have passed since the last one. Tick 0
    // plays. 30 is too soon, 31 plays, 50 is 19 after, 62 is 31 after and plays, and 1000 plays,
    // so four sounds play in all.
    for (int tick : {0, 30, 31, 50, 62, 1000}) {
        mApp.mUpdateCount = tick;
        button->MouseEnter();
        button->MouseLeave();
    }
    EXPECT_EQ(mSounds->Take(), (std::vector<std::string>{"7@2", "7@2", "7@2", "7@2"}));
    EXPECT_EQ(button->mLastHoverSoundTick, 1000);

    // A hover sound of -1 plays nothing.
    button->mHoverSound = -1;
    mApp.mUpdateCount = 5000;
    button->MouseEnter();
    EXPECT_TRUE(mSounds->Take().empty());
}

TEST_F(ControlTest, ClickSoundsAndRightRelease)
{
    BrambleButton* button = Add(MakeButton(1, nullptr, ""));
    // A release with button -1 sets mRightReleased, and the next left release clears it.
    button->MouseDown(5, 5, 1);
    button->MouseUp(5, 5, -1);
    EXPECT_TRUE(button->mRightReleased);
    button->MouseUp(5, 5, 1);
    EXPECT_FALSE(button->mRightReleased);
    SimpleButton* simple = Add(MakeSimpleButton(2, nullptr, IMAGE_DLG_SLIDERORB, 4, 6));
    // The simple button adds its two offsets to the orb image, which the slider test shows is 20
    // wide: 20 + 4 = 24. Both MouseDown calls play sound "11".
    EXPECT_EQ(simple->GetRect(), TRect<int>(0, 0, 24, 34));
    simple->MouseDown(5, 5, 1);
    EXPECT_EQ(mSounds->Take(), (std::vector<std::string>{"11", "11"}));
}

TEST_F(ControlTest, SimpleButtonTintsAndShiftsWhenPressed)
{
    auto white = TestSupport::SolidImage(10, 10, 0xFFFFFFFF);
    SimpleButton* button = Add(MakeSimpleButton(2, nullptr, white.get(), 4, 4));
    struct Case {
        bool mDown;
        bool mOver;
        uint32_t mCorner; // the image's top-left pixel at (2, 2)
        uint32_t mShifted; // at (12, 12), just past it
    };
    // A white image is tinted when drawn. Hover gives a second tint, and pressing only matters
    // while hovered, when the image moves down and right so (2, 2) shows the black background.
    const Case cases[] = {
        {false, false, 0xFFFFFF00, 0xFF000000},
        {false, true, 0xFF88FF88, 0xFF000000},
        {true, false, 0xFFFFFF00, 0xFF000000},
        {true, true, 0xFF000000, 0xFF88FF88},
    };
    for (const Case& c : cases) {
        button->mIsDown = c.mDown;
        button->mIsOver = c.mOver;
        MemoryImage& canvas = Draw(button);
        EXPECT_TRUE(IsNear(PixelAt(canvas, 2, 2), c.mCorner)) << c.mDown << c.mOver;
        EXPECT_TRUE(IsNear(PixelAt(canvas, 12, 12), c.mShifted)) << c.mDown << c.mOver;
    }
}

TEST_F(ControlTest, RadioButtonStaysCheckedAndStillClicks)
{
    BrambleCheckbox* radio = Add(MakeRadioButton(1, nullptr, "ONE", 0));
    BrambleCheckbox* box = Add(MakeCheckbox2(2, nullptr, "TWO", 0));
    // Clicking a radio button again leaves it checked, while the check box toggles each time. Each
    // of the four clicks plays "12".
    for (int press = 0; press < 2; ++press) {
        radio->MouseDown(2, 2, 1);
        box->MouseDown(2, 2, 1);
        EXPECT_TRUE(radio->IsChecked()) << press;
        EXPECT_EQ(box->IsChecked(), press == 0);
    }
    EXPECT_EQ(mSounds->Take(), (std::vector<std::string>{"12", "12", "12", "12"}));
}

TEST_F(ControlTest, CheckboxHoverFadesInAndOut)
{
    BrambleCheckbox* box = Add(MakeCheckbox2(1, nullptr, "", 0));
    box->mIsOver = true;
    box->MouseEnter();
    std::vector<double> alphas;
    for (int i = 0; i < 6; ++i) {
        box->Update();
        alphas.push_back(box->mHoverAlpha);
    }
    // The fade-in adds 0.2 per update, reaching 1 after five updates. The fade-out takes 0.08 per
    // update, so one update gives 0.92 and twelve more clamp at 0.
    EXPECT_EQ(alphas.back(), 1.0);
    EXPECT_NEAR(alphas[0], 0.2, 1e-9);
    EXPECT_EQ(CentreAfterDraw(box), kOverCell);

    box->mIsOver = false;
    box->MouseLeave();
    box->Update();
    EXPECT_NEAR(box->mHoverAlpha, 0.92, 1e-9);
    const uint32_t fading = CentreAfterDraw(box);
    EXPECT_NE(fading, kOverCell);
    EXPECT_NE(fading, kNormalCell);
    for (int i = 0; i < 12; ++i)
        box->Update();
    EXPECT_EQ(box->mHoverAlpha, 0);
    EXPECT_EQ(CentreAfterDraw(box), kNormalCell);

    // A highlight that was never faded in starts full when the pointer leaves.
    box->MouseLeave();
    EXPECT_EQ(box->mHoverAlpha, 1.0);
}

TEST_F(ControlTest, CheckboxWithoutFadesOrHoverCellsSwitchesAtOnce)
{
    BrambleCheckbox* box = Add(MakeCheckbox2(1, nullptr, "", 0));
    // With both speeds at 0, alpha never moves and the drawn cell follows mIsOver directly.
    box->mHoverFadeInSpeed = 0;
    box->mHoverFadeOutSpeed = 0;
    box->mIsOver = true;
    box->MouseEnter();
    box->Update();
    EXPECT_EQ(box->mHoverAlpha, 0);
    EXPECT_EQ(CentreAfterDraw(box), kOverCell);
    box->mIsOver = false;
    box->MouseLeave();
    EXPECT_EQ(box->mHoverAlpha, 0);
    EXPECT_EQ(CentreAfterDraw(box), kNormalCell);

    // The button-like style has no checked hover cell.
    BrambleCheckbox* wide = Add(MakeCheckbox2(2, nullptr, "", 1));
    wide->SetChecked(true, false);
    wide->mIsOver = true;
    wide->mHoverAlpha = 1;
    // With no checked hover cell, style 1 draws the checked cell even when hovered at full alpha.
    EXPECT_EQ(CentreAfterDraw(wide), kCheckedCell);
}

TEST_F(ControlTest, CheckboxLabelColourSets)
{
    struct Case {
        int mStyle;
        bool mChecked;
        bool mDown;
        bool mOver;
        int mSet;
    };
    const Case cases[] = {
        {0, false, false, false, 19}, {0, true, false, true, 20}, {0, true, true, false, 19},
        {1, false, false, false, 19}, {1, false, false, true, 21}, {1, false, true, false, 21},
        {1, false, true, true, 22},   {1, true, false, false, 22},
    };
    // These are layer 0 of sets 19 to 22, matching the values read in the font colour test. The
    // set is chosen by style, checked, pressed and hover.
    const char* shadows[] = {"19,51,216,255", "26,59,214,255", "10,93,204,255", "0,106,41,255"};
    for (const Case& c : cases) {
        BrambleCheckbox* box = Add(MakeCheckbox2(1, nullptr, "A", c.mStyle));
        box->mChecked = c.mChecked;
        box->mIsDown = c.mDown;
        box->mIsOver = c.mOver;
        Draw(box);
        EXPECT_EQ(Describe(LayerMult(ButtonFont(), 0)), shadows[c.mSet - 19])
            << c.mStyle << c.mChecked << c.mDown << c.mOver;
    }
}

TEST_F(ControlTest, SliderFillStaysWithinTheBar)
{
    BrambleSlider* slider = Add(new BrambleSlider("MUSIC", 1, nullptr));
    slider->Resize(0, 0, 200, 30);
    struct Case {
        int mThumbWidth;
        double mValue;
        int mFill;
    };
    auto wideThumb = TestSupport::SolidImage(500, 10, 0xFFFFFFFF);
    // The fill ends under the thumb's centre: half a thumb in at either end.
    const Case cases[] = {{20, 0, 10}, {20, 0.5, 100}, {20, 1, 190}, {500, 0, 200}, {500, 1, 0}};
    for (const Case& c : cases) {
        slider->mThumbImage = c.mThumbWidth == 20 ? IMAGE_DLG_SLIDERORB : wideThumb.get();
        slider->SetValue(c.mValue);
        EXPECT_EQ(slider->GetFillWidth(), c.mFill) << c.mThumbWidth << " " << c.mValue;
    }
    // Drawn: the fill from x 2 over the groove, which reaches out to the left.
    slider->mThumbImage = nullptr;
    slider->SetValue(0.75);
    MemoryImage& canvas = Draw(slider, 200);
    const int y = 200 + 8 + 6;
    EXPECT_EQ(PixelAt(canvas, 200 + 2, y), 0xFFE0C040u);
    EXPECT_EQ(PixelAt(canvas, 200 + 2 + 149, y), 0xFFE0C040u);
    EXPECT_EQ(PixelAt(canvas, 200 + 2 + 150, y), 0xFF303848u);
    EXPECT_EQ(PixelAt(canvas, 200 - 160, 200 + 10), 0xFF303848u);
}

TEST_F(ControlTest, FrameTakesNoMouse)
{
    BrambleFrame* frame = Add(new BrambleFrame());
    frame->Resize(10, 10, 100, 60);
    // The frame takes no mouse input. Its centre shows the frame colour over the black canvas.
    EXPECT_FALSE(frame->mTakesMouse);
    EXPECT_EQ(CentreAfterDraw(frame), 0xFF203060u);
}

} // namespace
