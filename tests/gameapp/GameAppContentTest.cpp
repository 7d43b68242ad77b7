// The game's application on the content set the build generates: Init, the
// loading thread's work over every group, and a whole headless run.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"
#include "core/Common.h"
#include "framework/sound/BassMusicInterface.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/WidgetMover.h"
#include "game/playfield/BallPegImages.h"
#include "game/playfield/PegInfo.h"
#include "game/res/Res.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;
using AppTest::ScopedEnv;

namespace {

class GeneratedContent : public ::testing::Test {
protected:
    GeneratedContent() { ClearResourceGlobals(); }
    ~GeneratedContent() override { Quib::PegInfo::mColorblind = false; }

    AppEnvironment mEnv;
    ScopedEnv mData{"BRAMBLEWICK_DATA", CONTENT_DATA_DIR};
};

TEST_F(GeneratedContent, InitLoadsItsGroupsAndTracksAndPlacesTheWindowButtons)
{
    TestGameApp app;
    app.Init();
    EXPECT_NE(Quib::IMAGE_CURSOR_TEXT, nullptr);
    EXPECT_NE(Quib::IMAGE_LOAD_BIG_STAR, nullptr);
    ASSERT_NE(app.mMusic, nullptr);
    ASSERT_EQ(app.mMusic->mLoads.size(), 6u);
    EXPECT_EQ(app.mMusic->mLoads[3], (std::pair<int, std::string>{4, "music/progress.ogg"}));
    for (const auto& [id, path] : app.mMusic->mLoads)
        EXPECT_TRUE(Quib::FileExists(std::string(CONTENT_DATA_DIR) + "/" + path)) << path;
    int right = 800;
    for (Quib::ButtonWidget* button : {app.mCloseButton, app.mUnmaximizeButton, app.mMinimizeButton}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->mX + button->mWidth, right);
        EXPECT_EQ(button->mY, 0);
        right = button->mX;
    }

    // The cast, read without a complaint, with the pictures of each frame.
    EXPECT_TRUE(mEnv.mDesktop.GetAlerts().empty());
    ASSERT_EQ(app.mCharacterMgr->GetNumCharacters(), 12);
    EXPECT_EQ(app.mCharacterMgr->GetCharacterName(0), "Sedge");
    EXPECT_EQ(app.mCharacterMgr->GetCharacterName(11), "Grandmother Tidewell");
    for (int id = 0; id < 12; ++id) {
        const Quib::CharacterInfo* info = app.mCharacterMgr->GetCharacterInfo(id);
        ASSERT_FALSE(info->mImages.empty()) << info->mName;
        EXPECT_NE(info->mImages.front().mImage, nullptr) << info->mName;
    }
}

TEST_F(GeneratedContent, LoadingThreadLoadsEveryGroupAndMakesTheImages)
{
    TestGameApp app;
    app.Init();
    app.LoadingThreadProc();
    ASSERT_FALSE(app.mCloseRequest.load()) << "the content set failed to load";
    EXPECT_EQ(app.mNumLoadingThreadTasks.load(), LoadingThreadResourceCount());
    EXPECT_EQ(app.mCompletedLoadingThreadTasks.load(), LoadingThreadResourceCount());

    for (bool colorblind : {false, true, false}) {
        SCOPED_TRACE(colorblind);
        app.SetColorblind(colorblind);
        Quib::Image* strip = colorblind ? Quib::IMAGE_BALLPEGCB : Quib::IMAGE_BALLPEG;
        EXPECT_EQ(strip->GetWidth(), 22);
        EXPECT_EQ(strip->GetHeight(), 176);
        for (int cel = 0; cel < 8; ++cel) {
            ASSERT_NE(app.GetBrickTexture(cel), nullptr);
            EXPECT_EQ(app.GetBrickTexture(cel)->GetHeight(), Quib::IMAGE_BRICK->GetCelHeight());
            EXPECT_EQ(Quib::gBallPegImage[cel]->mSource, strip);
        }
        EXPECT_EQ(app.GetBrickTexture(8), Quib::IMAGE_BRICKGLOW);
        EXPECT_EQ(app.GetBrickTexture(9), nullptr);
    }
    for (int entry = 0; entry < 12; ++entry)
        EXPECT_EQ(app.mFeverStarImages[entry]->GetWidth(), 20 + 10 * (entry % 3));
}

// The game as the program runs it, on the real music player: it quits
// through its close button after a number of updates once loading is done.
class RunningApp : public Quib::BramblewickApp {
public:
    void UpdateFrames() override
    {
        BramblewickApp::UpdateFrames();
        if (mLoaded && ++mUpdatesAfterLoading == 500)
            ButtonDepress(BUTTON_CLOSE);
    }
    int mUpdatesAfterLoading = 0;
};

TEST_F(GeneratedContent, InitFiveHundredUpdatesAfterLoadingAndShutdownRunClean)
{
    {
        RunningApp app;
        app.Init();
        app.Start();
        app.Shutdown();
        EXPECT_EQ(app.mUpdatesAfterLoading, 500);
        EXPECT_FALSE(app.mCloseRequest.load());
        EXPECT_EQ(app.mCompletedLoadingThreadTasks.load(), LoadingThreadResourceCount());
        auto* music = dynamic_cast<Quib::BassMusicInterface*>(app.mMusicInterface);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->mSongs.size(), 6u);
        EXPECT_EQ(app.mGameMusic.mMusicTracks.size(), 6u);
        EXPECT_FALSE(app.mWidgetMover->IsMoving());
        // The cast's pictures go with the application, before its base.
        EXPECT_EQ(app.mCharacterMgr->GetNumCharacters(), 12);
        for (Quib::BlendedImage* image : Quib::gBallPegImage)
            EXPECT_NE(image, nullptr);
    }
    // The generated images went with the application, the brick glow image
    // (which the resources own) with the resources, once.
    for (Quib::BlendedImage* image : Quib::gBallPegImage)
        EXPECT_EQ(image, nullptr);
    EXPECT_EQ(Quib::GetBrickTextureSource(), nullptr);
}

} // namespace
