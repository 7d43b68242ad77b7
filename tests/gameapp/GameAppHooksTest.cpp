// What the game's widget kit asks of the application: message dialogs made,
// slid in and slid away through it, buttons kept quiet while its widget
// mover slides something, and dialogs placed beside its main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameAppTestSupport.h"
#include "framework/widgets/WidgetManager.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/controls/WidgetMover.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;
using Quib::BrambleDialog;
using Quib::Dialog;

namespace {

// The application with every group loaded, so dialogs have their pictures and fonts.
class LoadedApp : public ::testing::Test {
protected:
    LoadedApp()
    {
        WriteContent(mEnv.DataFolder());
        ClearResourceGlobals();
        mApp.Init();
        mApp.LoadingThreadProc();
    }

    bool QueuedForDeletion(Quib::Widget* widget)
    {
        return std::any_of(mApp.mSafeDeleteList.begin(), mApp.mSafeDeleteList.end(),
                           [widget](const auto& entry) { return entry.mWidget == widget; });
    }

    AppEnvironment mEnv;
    TestGameApp mApp;
};

TEST_F(LoadedApp, MessageDialogsDropInFromAboveAndSlideAwayOutOfTheTable)
{
    // Where the application places a message dialog of its own making.
    std::unique_ptr<Dialog> placed(
        mApp.NewDialog(5, true, "HI", "ARE YOU SURE?", "", Quib::BUTTON_MODE_YES_NO));
    ASSERT_NE(dynamic_cast<BrambleDialog*>(placed.get()), nullptr);
    EXPECT_EQ(placed->mWidth, 350);
    EXPECT_EQ(placed->mX, 400 - 175);
    EXPECT_EQ(placed->mParent, nullptr);

    auto* dialog = dynamic_cast<BrambleDialog*>(
        mApp.DoDialogScroll(5, true, "HI", "ARE YOU SURE?", "", Quib::BUTTON_MODE_YES_NO));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mApp.GetDialog(5), dialog);
    EXPECT_EQ(dialog->mParent, mApp.mWidgetManager);
    // It starts just above the screen and comes down to its place.
    EXPECT_EQ(dialog->mY, -dialog->mHeight);
    EXPECT_GT(dialog->mScrollDirection, 0);
    for (int update = 0; update < 200 && dialog->IsScrolling(); ++update)
        mApp.UpdateFrames();
    EXPECT_EQ(dialog->GetRect(), placed->GetRect());

    mApp.DoScrollOff(5);
    EXPECT_EQ(mApp.GetDialog(5), nullptr);
    EXPECT_EQ(dialog->mParent, mApp.mWidgetManager);
    for (int update = 0; update < 200 && dialog->mParent; ++update)
        mApp.UpdateFrames();
    EXPECT_EQ(dialog->mParent, nullptr);
    EXPECT_TRUE(QueuedForDeletion(dialog));
    // A dialog no longer open is left alone.
    mApp.DoScrollOff(5);
}

TEST(GameAppHooks, ButtonsStayQuietWhileTheWidgetMoverSlides)
{
    AppEnvironment env;
    TestGameApp app;
    Quib::Widget panel;
    app.mWidgetManager->AddWidget(&panel);
    Quib::BrambleButton button(nullptr, 1, nullptr);
    button.mHoverSound = 7;
    const int32_t neverPlayed = button.mLastHoverSoundTick;

    app.mUpdateCount = 1000;
    app.mWidgetMover->ScrollOn(&panel, Quib::SCROLL_LEFT);
    button.MouseEnter();
    button.MouseLeave();
    EXPECT_EQ(button.mLastHoverSoundTick, neverPlayed);

    for (int update = 0; update < 100 && app.mWidgetMover->IsMoving(); ++update)
        app.UpdateFrames();
    ASSERT_FALSE(app.mWidgetMover->IsMoving());
    button.MouseEnter();
    EXPECT_EQ(button.mLastHoverSoundTick, app.mUpdateCount);
    app.mWidgetManager->RemoveWidget(&panel);
}

// A dialog of a fixed height whose box has a top inset of 20.
class FixedDialog : public BrambleDialog {
public:
    explicit FixedDialog(int height) : BrambleDialog(3, true, "HI", "", "OK", Quib::BUTTON_MODE_FOOTER), mFixedHeight(height)
    {
        mBackgroundInsets = Quib::Insets(10, 20, 10, 20);
    }
    int GetPreferredHeight(int) override { return mFixedHeight; }
    int mFixedHeight;
};

TEST_F(LoadedApp, DialogsStandBesideTheMainMenuWhileItIsShown)
{
    struct Case {
        bool menu;
        int height;
        bool centerOnScreen;
        int x;
        int y;
    };
    const Case cases[] = {
        {false, 300, false, 400 - 175, 130},
        {true, 300, false, 550 - 350, 50}, // tall: at the right, high up
        {true, 299, false, 290 - 175, 130}, // small: left of centre
        {true, 300, true, 400 - 175, 130},
    };
    // Only whether a main menu exists is read here; the screen is not built.
    int menuStandIn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu << " " << c.height << " " << c.centerOnScreen);
        mApp.mMainMenu = c.menu ? reinterpret_cast<Quib::MainMenu*>(&menuStandIn) : nullptr;
        FixedDialog dialog(c.height);
        Quib::PositionDialog(&dialog, 350, c.centerOnScreen, -1);
        EXPECT_EQ(dialog.mX, c.x);
        EXPECT_EQ(dialog.mY, c.y);
    }
    mApp.mMainMenu = nullptr;
}

} // namespace
