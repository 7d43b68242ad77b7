// The profile dialogs on a real SDL window under Xvfb with Mesa and OpenGL
// drawing: the certificate filled in and stamped, and the user list; the
// certificate for a further profile, with Cancel, in both drawing paths.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FrameCompare.h"
#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/player/ProfileMgr.h"
#include "game/screens/MainMenu.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/UserDialog.h"

namespace {

using ProfileDialogsXvfb = FrontendXvfb::XvfbScreenTest;

TEST_F(ProfileDialogsXvfb, TheCertificateFilledInAndStampedAndTheUserList)
{
    Driver::GameDriver game({"LoadingThread", "Dialog", "MainMenu"});
    Quib::BramblewickApp& app = game.mApp;
    ASSERT_TRUE(app.Is3DAccelerated()) << "forced acceleration should start on Mesa";
    app.mProfileMgr->mProfiles.clear();
    app.mPlayerInfo = nullptr;
    app.ShowLoadingScreen();
    app.mGameMusic.mLevelMusicPending = false;

    app.DoCreateUserDialog();
    ASSERT_TRUE(game.FinishSlides());
    auto* certificate = dynamic_cast<Quib::NewUserDialog*>(game.GetDialog(Quib::NewUserDialog::kNewUserDialogId));
    ASSERT_NE(certificate, nullptr);
    game.Type("Ann Lee");
    EXPECT_EQ(certificate->mNameEdit->mText, "Ann Lee");
    FrameCompare::Save(Present(app), "certificate-filled-in");

    game.PressKey(Quib::KEYCODE_RETURN);
    ASSERT_EQ(certificate->mApprovedCount, 1);
    game.Step(4);
    FrameCompare::Save(Present(app), "certificate-stamp-falling");
    game.Step(30);
    FrameCompare::Save(Present(app), "certificate-stamped");

    // The list as the lounge's user link opens it over the main menu.
    app.ShowMainMenu();
    for (const char* name : {"Bob", "carl", "Dora"})
        app.mProfileMgr->AddProfile(name);
    app.DoUserDialog();
    ASSERT_TRUE(game.FinishSlides());
    ASSERT_NE(game.GetDialog(Quib::UserDialog::kDialogId), nullptr);
    FrameCompare::Save(Present(app), "user-list");
    app.DoRenameUserDialog("Ann Lee");
    ASSERT_TRUE(game.FinishSlides());
    FrameCompare::Save(Present(app), "user-rename");
}

// The pixels in a band round the widget whose colours differ between the
// two frames by more than a rounding.
int DifferingRound(const FrameCompare::Frame& a, const FrameCompare::Frame& b, const Quib::Widget& widget)
{
    constexpr int kBand = 12;
    int differing = 0;
    for (int y = widget.mY - kBand; y < widget.mY + widget.mHeight + kBand; ++y) {
        for (int x = widget.mX - kBand; x < widget.mX + widget.mWidth + kBand; ++x) {
            const bool onWidget =
                x >= widget.mX && x < widget.mX + widget.mWidth && y >= widget.mY && y < widget.mY + widget.mHeight;
            if (onWidget || x < 0 || y < 0 || x >= a.width || y >= a.height)
                continue;
            for (int shift : {0, 8, 16})
                if (std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)) > 2) {
                    ++differing;
                    break;
                }
        }
    }
    return differing;
}

// The welcome bubble's link, "Create New User": the certificate over the
// main menu, at (30, 30), has Cancel, which stands on the certificate's
// paper: round it the screen shows what it shows with Cancel hidden, as the
// first start's certificate has it, in either drawing path.
TEST_F(ProfileDialogsXvfb, CancelOnTheCertificateStandsOnItsPaper)
{
    Driver::GameDriver game({"LoadingThread", "Dialog", "MainMenu"});
    Quib::BramblewickApp& app = game.mApp;
    app.mPlayerInfo = game.mProfile;
    app.ShowMainMenu();
    ASSERT_TRUE(game.FinishSlides());
    Quib::MainMenu& menu = *app.mMainMenu;
    ASSERT_TRUE(game.RunUntil([&] { return menu.mUserLink->mVisible; }, 300, "the welcome's user link"));
    game.Click(menu.mUserLink);
    ASSERT_TRUE(game.FinishSlides());
    auto* list = dynamic_cast<Quib::UserDialog*>(game.GetDialog(Quib::UserDialog::kDialogId));
    ASSERT_NE(list, nullptr);
    game.Click(list->mCreateButton);
    ASSERT_TRUE(game.FinishSlides());
    auto* certificate = dynamic_cast<Quib::NewUserDialog*>(game.GetDialog(Quib::NewUserDialog::kNewUserDialogId));
    ASSERT_NE(certificate, nullptr);
    EXPECT_EQ(certificate->mX, 30);
    EXPECT_EQ(certificate->mY, 30);
    Quib::Widget& cancel = *certificate->mDeclineButton;
    ASSERT_TRUE(cancel.mVisible);

    for (bool accelerated : {true, false}) {
        SCOPED_TRACE(accelerated ? "OpenGL" : "software");
        const FrameCompare::Frame shown = PresentIn(app, accelerated);
        FrameCompare::Save(shown, accelerated ? "certificate-cancel-opengl" : "certificate-cancel-software");
        cancel.SetVisible(false);
        const FrameCompare::Frame bare = Present(app);
        cancel.SetVisible(true);
        EXPECT_EQ(DifferingRound(shown, bare, cancel), 0) << "pixels round Cancel not the certificate's own";
    }
}

} // namespace
