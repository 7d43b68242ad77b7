// The front-end test driver itself: widgets found by class and id, presses on
// their centres with either button and a click count, and the picture left
// behind when a wait gives up.
#include <gtest/gtest-spi.h>

#include <filesystem>

#include "ScreenTestSupport.h"
#include "framework/widgets/WidgetManager.h"

namespace ScreenTest {

namespace {

// Remembers the last press it was given, in its own coordinates.
class PressProbe : public Quib::Widget {
public:
    using Widget::MouseDown;
    // Coordinates arrive relative to the widget; the click count arrives signed, as the cases
    // below show.
    void MouseDown(int x, int y, int clickCount) override
    {
        mX0 = x;
        mY0 = y;
        mClicks = clickCount;
    }

    int mX0 = -1;
    int mY0 = -1;
    int mClicks = 0;
};

class GameDriverTest : public ScreenFixture {};

TEST_F(GameDriverTest, PressesLandOnTheCentreOfTheWidgetFoundWithEitherButton)
{
    PressProbe probe;
    probe.Resize(100, 200, 60, 40);
    mApp.mWidgetManager->AddWidget(&probe);
    ASSERT_EQ(mGame.Find<PressProbe>(), &probe);
    struct Case {
        Driver::Button mButton;
        int mClicks;
        int mExpected;
    };
    // A left press passes the click count as it is, a right press passes it negated: 1 gives -1
    // and 2 gives -2.
    for (const Case& c : {Case{Driver::Button::Left, 1, 1}, Case{Driver::Button::Left, 2, 2},
                          Case{Driver::Button::Right, 1, -1}, Case{Driver::Button::Right, 2, -2}}) {
        mGame.Press(&probe, c.mButton, c.mClicks);
        mGame.Release(&probe, c.mButton, c.mClicks);
        EXPECT_EQ(probe.mClicks, c.mExpected);
        // The probe sits at (100, 200) and is 60 by 40, so its centre is (30, 20) in its own
        // coordinates, whichever button is pressed.
        EXPECT_EQ(probe.mX0, 30);
        EXPECT_EQ(probe.mY0, 20);
    }
    mApp.mWidgetManager->RemoveWidget(&probe);
}

TEST_F(GameDriverTest, ButtonsAreFoundByTheirIdAmongTheDialogsOpen)
{
    Quib::Dialog* question =
        mApp.DoDialogScroll(77, true, "Sure?", "Really?", "", Quib::BUTTON_MODE_OK_CANCEL);
    ASSERT_TRUE(mGame.FinishSlides());
    // Searching by class and id finds the decline button of the open dialog, and a dialog by its
    // own id.
    EXPECT_EQ(mGame.Find<Quib::DialogButton>(Quib::DIALOG_BUTTON_DECLINE), question->mDeclineButton);
    EXPECT_EQ(mGame.Find<Quib::Dialog>(77), question);
    EXPECT_EQ(mGame.Find<Quib::Dialog>(78), nullptr);
    EXPECT_TRUE(mGame.Click<Quib::DialogButton>(Quib::DIALOG_BUTTON_DECLINE));
    // Declining the only open dialog leaves no dialog ids open.
    EXPECT_EQ(mGame.OpenDialogIds(), std::vector<int>{});
    // A click on an id that no button has is a non-fatal failure whose message names the id. The
    // statement uses sGame because gtest's EXPECT_NONFATAL_FAILURE cannot refer to locals or to
    // members of this.
    EXPECT_NONFATAL_FAILURE(sGame->Click<Quib::DialogButton>(4321), "with id 4321");
}

TEST_F(GameDriverTest, AWaitThatGivesUpFailsAndKeepsTheLastFrame)
{
    mApp.ShowMainMenu();
    mApp.DoConfirmQuitDialog();
    const std::string picture = Driver::GameDriver::ArtefactPath(
        "GameDriverTest.AWaitThatGivesUpFailsAndKeepsTheLastFrame-last-frame.png");
    // Deleting any earlier picture means the exists check below proves that this run wrote it.
    std::filesystem::remove(picture);
    // The condition is never met, so the wait stops after 3 updates, fails with that message, and
    // saves the last frame.
    EXPECT_NONFATAL_FAILURE(sGame->RunUntil([] { return false; }, 3, "a menu that never comes"),
                            "gave up after 3 updates waiting for a menu that never comes");
    EXPECT_TRUE(std::filesystem::exists(picture));
}

} // namespace

} // namespace ScreenTest
