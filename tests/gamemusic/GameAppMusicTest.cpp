// The game's music as the application drives it: its music interface and
// volumes reach the songs, and every update moves a level song on to a more
// intense entry point at the next block of 16 rows.
#include <gtest/gtest.h>

#include "GameMusicTestSupport.h"
#include "app/AppTestSupport.h"
#include "framework/sound/MusicPlayer.h"
#include "game/app/BramblewickApp.h"

using GameMusicTest::kRowFrames;
using GameMusicTest::LevelSong;

namespace {

constexpr int kRate = 44100;

void Render(int frames)
{
    std::vector<float> out(size_t(frames) * 2);
    Quib::gBass->Render(out.data(), frames, kRate);
}

TEST(GameAppMusic, TheApplicationsVolumesReachTheSongsAndItsUpdatesSwitchIntensity)
{
    AppTest::AppEnvironment env;
    Quib::BramblewickApp app;
    auto* music = new GameMusicTest::RecordingMusic(nullptr);
    app.mMusicInterface = music; // owned by the application
    app.mMusicVolume = 0.7;
    app.SetFeverVolume(0.4);
    Quib::GameMusic& game = app.mGameMusic;
    game.AddLevelSong(LevelSong(8));

    // A level song plays at the music volume, the fever track at the fever
    // volume, silent while muted.
    game.PlayMusic(1, true, 0);
    EXPECT_EQ(music->mVolumes, (std::vector<double>{0.7}));
    game.PlayMusic(0, false, 0);
    app.mMuteCount = 1;
    game.PlayMusic(-1, false, 0);
    app.mMuteCount = 0;
    EXPECT_EQ(music->mVolumes, (std::vector<double>{0.7, 0.4, 0.0}));

    game.PlayMusic(1, true, 0);
    ASSERT_TRUE(music->IsPlaying(6));
    Render(14 * kRowFrames + kRowFrames / 2);
    game.SetMusicIntensityIncreasePending(4);
    Render(kRowFrames);
    app.UpdateFrames();
    EXPECT_EQ(music->GetMusicOrder(6) & 0xFFFF, 0) << "row 15 is still in the first block";
    Render(kRowFrames);
    app.UpdateFrames();
    EXPECT_EQ(music->GetMusicOrder(6) & 0xFFFF, 3);
    EXPECT_EQ(game.mCurMusic, 4);
    EXPECT_FALSE(game.mMusicIntensityPending);
}

} // namespace
