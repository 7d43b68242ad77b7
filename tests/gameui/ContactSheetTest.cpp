// Draws every game control in each of its states, and dialogs hanging from
// their chain, into pictures in the build tree for a person to look at: once
// on the stand-in strips, whose flat cells show which cell each state draws,
// and once on the generated content set, as a player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "GameUiAppFixture.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/BrambleFrame.h"
#include "game/controls/BrambleSlider.h"
#include "game/controls/EditDialog.h"
#include "game/controls/SimpleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/res/Res.h"

using namespace Quib;
using namespace GameUiTest;

namespace {

class ContactSheet : public AppFixture {
public:
    ContactSheet()
    {
        mCanvas.SetBits(std::vector<uint32_t>(800 * 660, 0xFF205048).data(), 800, 660);
    }

    // Draws the widget at (x, y) in the given state.
    void Place(Widget* widget, int x, int y, bool over = false, bool down = false)
    {
        widget->mIsOver = over;
        widget->mIsDown = down;
        Graphics g(&mCanvas);
        g.Translate(x, y);
        widget->Draw(&g);
    }
    // A dialog and its buttons where they are.
    void PlaceDialog(Dialog* dialog)
    {
        Place(dialog, dialog->mX, dialog->mY);
        for (DialogButton* button : {dialog->mAcceptButton, dialog->mDeclineButton})
            if (button)
                Place(button, button->mX, button->mY);
    }

    void DrawEveryControl();
    void Write(const std::string& name)
    {
        const std::string folder = GAMEUI_ARTEFACTS_DIR;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        WritePNG(path, mCanvas);
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    MemoryImage mCanvas;
};

void ContactSheet::DrawEveryControl()
{
    const int columns[] = {10, 140, 270};
    // Buttons: at rest, hovered, pressed; purple ones widened to their
    // label as screens do, the bar buttons along the bottom.
    for (int state = 0; state < 3; ++state) {
        Place(Add(MakeButton(1, nullptr, "PLAY")), columns[state], 10, state >= 1, state == 2);
        BrambleButton* purple = Add(MakePurpleButton(2, nullptr, "SHOP"));
        purple->Resize(0, 0, 110, purple->mHeight);
        Place(purple, columns[state], 50, state >= 1, state == 2);
        Place(Add(MakeBottomButton(3, nullptr, "MENU")), 10 + 260 * state, 600, state >= 1, state == 2);
    }
    // Blinking (hover cell shown), pulsing half-way and glowing while pressed.
    BrambleButton* blink = Add(MakeButton(4, nullptr, "BLINK"));
    blink->mBlinkCounter = 179;
    Place(blink, 10, 100);
    BrambleButton* pulse = Add(MakeButton(5, nullptr, "PULSE"));
    pulse->mPulseBlink = true;
    pulse->mBlinkCounter = 15;
    Place(pulse, 140, 100);
    BrambleButton* glow = Add(MakeButton(6, nullptr, "GLOW"));
    glow->mPressedGlow = true;
    Place(glow, 270, 100, true, true);

    // Check boxes: plain, hovered, checked, checked and hovered; then the
    // button-like style and a radio button.
    for (int state = 0; state < 4; ++state) {
        BrambleCheckbox* box = Add(MakeCheckbox2(7, nullptr, "FULL SCREEN", 0));
        box->mChecked = state >= 2;
        box->mHoverAlpha = state % 2;
        Place(box, 10 + 205 * (state % 2), 140 + 40 * (state / 2), state % 2 == 1);
        BrambleCheckbox* wide = Add(MakeCheckbox2(8, nullptr, "EASY", 1));
        wide->mChecked = state >= 2;
        wide->mHoverAlpha = state % 2;
        Place(wide, 10 + 100 * state, 220, state % 2 == 1);
    }
    for (int checked = 0; checked < 2; ++checked) {
        BrambleCheckbox* radio = Add(MakeRadioButton(9, nullptr, "DUEL", 0));
        radio->mChecked = checked == 1;
        Place(radio, 10 + 205 * checked, 262);
    }

    // Sliders at 0, a half and full, each with its groove to the left.
    const double values[] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
        BrambleSlider* slider = Add(new BrambleSlider("MUSIC", 10, nullptr));
        slider->Resize(0, 0, 200, 30);
        slider->SetValue(values[i]);
        Place(slider, 180, 310 + 60 * i);
    }
    // Simple buttons at rest, hovered and pressed, and a frame.
    for (int state = 0; state < 3; ++state)
        Place(Add(MakeSimpleButton(11, nullptr, IMAGE_DLG_SLIDERORB, 10, 10)), 10 + 40 * state, 500, state >= 1,
              state == 2);
    BrambleFrame* frame = Add(new BrambleFrame());
    frame->Resize(0, 0, 200, 60);
    Place(frame, 180, 500);

    // A dialog hanging from its chain, and a text-entry dialog.
    auto* dialog = Add(new BrambleDialog(12, true, "HANG ON", "A DIALOG ON ITS CHAIN", "", BUTTON_MODE_OK_CANCEL));
    dialog->mShowChain = true;
    dialog->Resize(430, 120, 350, dialog->GetPreferredHeight(350));
    PlaceDialog(dialog);
    auto* edit = Add(new EditDialog(16, "YOUR NAME", true));
    edit->SetString("BRAMBLE");
    edit->Resize(430, 360, 350, edit->GetPreferredHeight(350));
    PlaceDialog(edit);
    Place(edit->mEditWidget, edit->mEditWidget->mX, edit->mEditWidget->mY);
}

TEST_F(ContactSheet, EveryControlInEachState)
{
    DrawEveryControl();
    // The connector sits on the box's top edge, the chain reaches the screen's top.
    Image* connector = IMAGE_DLG_CONNECTOR;
    EXPECT_EQ(PixelAt(mCanvas, 430 + 175, 120 + 6 - connector->GetHeight() + 8), 0xFFC0C0C0u);
    EXPECT_EQ(PixelAt(mCanvas, 430 + 175, 20), 0xFFA0A0A0u);

    Write("gameui-controls.png");
}

TEST_F(ContactSheet, EveryControlOnTheContentSet)
{
    ContentTest::LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest()) << content.mManager->GetErrorText();
    for (const char* group : {"Init", "LoadingThread", "Dialog"})
        ASSERT_EQ(content.LoadAndBind(group), "");
    DrawEveryControl();
    Write("gameui-controls-content.png");
    // The controls' fonts share their pictures with the loaded content.
    DeleteWidgets();
}

} // namespace
