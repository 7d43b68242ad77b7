// The profile dialogs on a real SDL window under Xvfb with Mesa and OpenGL
// drawing: the certificate filled in and stamped, and the user list.
#include <gtest/gtest.h>

#include "FrameCompare.h"
#include "GameDriver.h"
#include "XvfbScreenTest.h"
#include "framework/widgets/EditWidget.h"
#include "game/player/ProfileMgr.h"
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

} // namespace
