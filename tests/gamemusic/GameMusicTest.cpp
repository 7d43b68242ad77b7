// The game's music on our player with a null output: the tests mix the player
// by hand and read songs, volumes and positions back from it.
#include "GameMusicTestSupport.h"
#include "framework/sound/MusicPlayer.h"
#include "game/kit/GameMusic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Quib;
using GameMusicTest::kRowFrames;
using GameMusicTest::LevelSong;

namespace {

// The mixing rate used by every Render call, in frames a second.
constexpr int kRate = 44100;
// The fade step as a float widened to double, so it compares exactly with the steps the player
// stores.
constexpr double kFade = double(0.01f);

class GameMusicFixture : public testing::Test {
protected:
    // Fixed tracks 0..5 as short modules, like the content's tracks they loop.
    void LoadFixedTracks()
    {
        // The same one-order module serves as each of the fixed tracks 0 to 5.
        std::vector<uint8_t> track = LevelSong(1);
        for (int song = 0; song <= 5; ++song)
            mGame.LoadMusic(song, track.data(), track.size());
    }

    void AddLevelSongs(int count)
    {
        for (int i = 0; i < count; ++i)
            mGame.AddLevelSong(LevelSong(8));
    }

    void Render(int frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        gBass->Render(out.data(), frames, kRate);
    }

    // Returns null when no song with that id is registered with the player.
    BassMusicInfo* Song(int id)
    {
        auto song = mMusic.mSongs.find(id);
        return song == mMusic.mSongs.end() ? nullptr : &song->second;
    }

    bool Playing(int id) { return mMusic.IsPlaying(id); }
    // Only the low 16 bits of the position are the order.
    int Order(int id) { return mMusic.GetMusicOrder(id) & 0xFFFF; }

    // Reads the playback rate the player holds for the song's handle.
    int Frequency(int id)
    {
        int frequency = 0;
        gBass->GetAttributes(Song(id)->GetHandle(), &frequency, nullptr, nullptr);
        return frequency;
    }

    // Declared in construction order: the host takes the music, and the game takes the host.
    GameMusicTest::RecordingMusic mMusic{nullptr};
    GameMusicTest::Host mHost{&mMusic};
    GameMusic mGame{&mHost};
};

struct FixedCase {
    int id;
    int song; // the one song playing afterwards, -1 for none
    double volume;
    double cap;
    double fadeStep;
    int curMusic;
    bool musicVolume; // the music volume applied, else the fever volume set
};

// Each case starts from the menu ambience (4000, song 2) playing.
TEST_F(GameMusicFixture, FixedIdsStopFadeAndPlayTheirTracks)
{
    // Columns are id, the song left playing (-1 for none), its volume, its cap, its fade step, the
    // resulting mCurMusic, and which volume path is taken. Id 1000 starts song 3 silent and fades
    // it in toward a cap of 0.75. Id 5000 starts song 4 toward 0.3 at 0.001 per update. Id 4000 is
    // the ambience already playing, so it keeps its volume of 0.6 and changes nothing.
    const FixedCase cases[] = {
        {0, 0, 1.0, 1.0, 0.0, 0, false},
        {-3, -1, 0.0, 1.0, 0.0, 0, false},
        {1000, 3, 0.0, 0.75, kFade, 1000, true},
        {2000, 5, 1.0, 1.0, 0.0, 2000, true},
        {3000, 1, 1.0, 1.0, 0.0, 3000, true},
        {4000, 2, 0.6, 1.0, 0.0, 4000, false},
        {5000, 4, 0.0, 0.3, double(0.001f), 5000, true},
    };
    LoadFixedTracks();
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Every case begins with the ambience playing and the counters cleared, so each case sees
        // only what its own call does.
        mGame.PlayMusic(4000, true, 0);
        ASSERT_TRUE(Playing(2));
        mHost.mMusicVolumeApplied = 0;
        mMusic.mVolumes.clear();

        mGame.PlayMusic(c.id, true, 0);

        EXPECT_EQ(mGame.mCurMusic, c.curMusic);
        for (int song = 0; song <= 5; ++song) {
            SCOPED_TRACE(song);
            EXPECT_EQ(Playing(song), song == c.song);
            if (song != c.song) {
                // Every other track is left at volume 0.
                EXPECT_EQ(Song(song)->mVolume, 0.0);
            }
        }
        if (c.song >= 0) {
            EXPECT_EQ(Song(c.song)->mVolume, c.volume);
            EXPECT_EQ(Song(c.song)->mVolumeCap, c.cap);
            EXPECT_EQ(Song(c.song)->mFadeStep, c.fadeStep);
        }
        // The ambience that played fades out unless it is started again.
        EXPECT_EQ(Song(2)->mFadeStep, c.id == 4000 ? 0.0 : -kFade);
        // Replaying the ambience is no change, so it takes neither the music volume path nor the
        // fever volume path.
        bool changed = c.id != 4000;
        EXPECT_EQ(mHost.mMusicVolumeApplied, changed && c.musicVolume ? 1 : 0);
        EXPECT_EQ(mMusic.mVolumes, changed && !c.musicVolume ? std::vector<double>{0.85} : std::vector<double>{});
        Song(c.song >= 0 ? c.song : 0)->mVolumeCap = 1.0;
        Song(c.song >= 0 ? c.song : 0)->mFadeStep = 0.0;
    }
}

TEST_F(GameMusicFixture, MenuMusicFadesInToItsCapAndCheckPlayMusicFadesTheOthersOut)
{
    LoadFixedTracks();
    mGame.PlayMusic(3000, true, 0);
    // Checking with true leaves the menu music as the current music.
    mGame.CheckPlayMusic(true);
    EXPECT_EQ(mGame.mCurMusic, 1000);
    // At 0.01 an update, song 3 reaches its 0.75 cap after 75 updates, well within the 200 run
    // here.
    for (int update = 0; update < 200; ++update)
        mMusic.Update();
    EXPECT_EQ(Song(3)->mVolume, 0.75);

    mGame.PlayMusic(4000, true, 0);
    mGame.CheckPlayMusic(false);
    EXPECT_EQ(Song(2)->mFadeStep, -kFade);
    // At -0.01 an update, 100 updates are enough to bring any volume up to 1.0 down to 0.
    for (int update = 0; update < 100; ++update)
        mMusic.Update();
    EXPECT_EQ(Song(2)->mVolume, 0.0);
}

TEST_F(GameMusicFixture, FeverPlaysAtTheFeverVolumeOrSilentWhileMuted)
{
    LoadFixedTracks();
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        mGame.PlayMusic(1000, true, 0);
        mHost.mMuted = muted;
        mMusic.mVolumes.clear();
        mGame.PlayMusic(0, false, 0);
        // The fever track gets the host's fever volume, or 0 while muted, and is set to stop once
        // silent.
        EXPECT_EQ(mMusic.mVolumes, std::vector<double>{muted ? 0.0 : 0.85});
        EXPECT_TRUE(Playing(0));
        EXPECT_TRUE(Song(0)->mStopWhenSilent);
    }
}

TEST_F(GameMusicFixture, LevelSongsLoadOnceAndStartAtTheirEntryPoint)
{
    LoadFixedTracks();
    AddLevelSongs(3);
    mGame.PlayMusic(1000, true, 0);

    // Ids 7 to 12 belong to the second level song, which is registered as song 7. Its first id
    // starts at order 0.
    mGame.PlayMusic(7, true, 0);
    ASSERT_NE(Song(7), nullptr);
    EXPECT_TRUE(Playing(7));
    EXPECT_FALSE(Playing(3));
    EXPECT_EQ(Order(7), 0);
    // The music volume is applied twice: once for id 1000 and once for id 7.
    EXPECT_EQ(mHost.mMusicVolumeApplied, 2);
    uint32_t handle = Song(7)->mMusicHandle;

    // Another id of the same level song moves the position without reloading. Id 12 is the sixth
    // entry, order 5, on the same handle.
    mGame.PlayMusic(12, false, 3);
    EXPECT_EQ(Song(7)->mMusicHandle, handle);
    EXPECT_EQ(Order(7), 5);
    EXPECT_TRUE(Playing(7));
    EXPECT_FALSE(Song(7)->mStopWhenSilent);
    EXPECT_EQ(mGame.mCurMusic, 12);

    // Moving to the third level song unregisters the previous one and stops its handle.
    mGame.PlayMusic(13, true, 0);
    EXPECT_EQ(Song(7), nullptr);
    EXPECT_EQ(gBass->GetState(handle), kMusicStopped);
    ASSERT_NE(Song(8), nullptr);
    EXPECT_TRUE(Playing(8));

    // Level song 3 is not in memory yet: nothing plays.
    mGame.PlayMusic(19, true, 0);
    EXPECT_EQ(mGame.mCurMusic, 19);
    EXPECT_EQ(Song(8), nullptr);
    EXPECT_EQ(Song(9), nullptr);
    for (int song = 0; song <= 5; ++song)
        EXPECT_FALSE(Playing(song));

    mGame.PlayMusic(1, true, 0);
    ASSERT_NE(Song(6), nullptr);
    // Unloading removes the level songs, leaving only the fixed tracks 0 to 5.
    mGame.UnloadMusicTracks();
    std::vector<int> ids;
    for (auto& [id, song] : mMusic.mSongs)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mGame.mMusicTracks.count(6), 0u);
}

TEST_F(GameMusicFixture, DamagedLevelSongsRegisterNothing)
{
    // Neither data that is not a module nor empty data registers a song, so ids 1 and 7 play
    // nothing.
    mGame.AddLevelSong({'n', 'o', 't', ' ', 'x', 'm'});
    mGame.AddLevelSong({});
    for (int id : {1, 7}) {
        mGame.PlayMusic(id, true, 0);
        EXPECT_TRUE(mMusic.mSongs.empty());
    }
    EXPECT_FALSE(mGame.LoadMusicData(6, nullptr, 0));
}

struct SwitchCase {
    int requestRow;
    int stillRow;  // the module reaches it without a switch
    int switchRow; // the first row at which the switch comes
};

TEST_F(GameMusicFixture, IntensityChangesWaitForTheNextBlockOfSixteenRows)
{
    // Each case gives the row of the request, a row still reached without a switch, and the
    // switching row. The switch waits for the next multiple of 16 above the request row: a request
    // at 16 waits until 32, not 16.
    const SwitchCase cases[] = {{14, 15, 16}, {16, 31, 32}, {3, 15, 16}};
    AddLevelSongs(2);
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.requestRow);
        mGame.PlayMusic(7, true, 0);
        // Rendering to the middle of a row keeps the reported row steady at requestRow.
        Render(c.requestRow * kRowFrames + kRowFrames / 2);
        ASSERT_EQ(mGame.GetMusicOrder(-1), c.requestRow);

        mGame.SetMusicIntensityIncreasePending(4);
        EXPECT_TRUE(mGame.mMusicIntensityPending);
        EXPECT_EQ(mGame.mPendingMusicRow, c.requestRow);
        // Asking for 4 while id 7 plays already sets mCurMusic to 9, and the switch at the block
        // boundary makes it 10. That is the fourth entry, order 3, and the new entry reads row 0.
        EXPECT_EQ(mGame.mCurMusic, 9);

        // A whole number of rows keeps the position mid-row, so the row read is exactly stillRow.
        Render((c.stillRow - c.requestRow) * kRowFrames);
        mGame.UpdateMusic();
        EXPECT_EQ(mGame.GetMusicOrder(-1), c.stillRow);
        EXPECT_EQ(Order(7), 0);
        EXPECT_TRUE(mGame.mMusicIntensityPending);

        Render((c.switchRow - c.stillRow) * kRowFrames);
        mGame.UpdateMusic();
        EXPECT_FALSE(mGame.mMusicIntensityPending);
        EXPECT_EQ(mGame.mPendingMusicRow, -1);
        EXPECT_EQ(mGame.mCurMusic, 10);
        EXPECT_EQ(Order(7), 3);
        EXPECT_EQ(mGame.GetMusicOrder(-1), 0);
    }
}

TEST_F(GameMusicFixture, IntensityRequestsOutsideTheLevelsChangeNothing)
{
    AddLevelSongs(1);
    mGame.PlayMusic(3, true, 0);
    // A request of 7 while id 3 plays leaves mCurMusic unchanged and sets nothing pending, so song
    // 6 stays at order 2.
    mGame.SetMusicIntensityIncreasePending(7);
    EXPECT_EQ(mGame.mCurMusic, 3);
    EXPECT_FALSE(mGame.mMusicIntensityPending);
    mGame.UpdateMusic();
    EXPECT_EQ(Order(6), 2);
}

struct SpeedCase {
    float semitones;
    int frequency; // 0: the song's own rate
};

TEST_F(GameMusicFixture, SpeedMovesTheSongPlayingWithinTheRatesThePlayerTakes)
{
    // Each semitone scales the rate by 2^(1/12): +12 doubles it and -12 halves it. Out-of-range
    // results land on 100 and 100000, as the -120 and +100 cases show.
    const SpeedCase cases[] = {{12.0f, 2 * kRate}, {-12.0f, kRate / 2}, {0.0f, 0}, {-120.0f, 100}, {100.0f, 100000}};
    LoadFixedTracks();
    AddLevelSongs(2);
    for (int id : {8, 1000}) {
        SCOPED_TRACE(id);
        mGame.PlayMusic(id, true, 0);
        // Id 8 plays the second level song as song 7. Id 1000 plays fixed track 3.
        int song = id == 8 ? 7 : 3;
        int own = Frequency(song);
        ASSERT_GT(own, 0);
        for (const SpeedCase& c : cases) {
            SCOPED_TRACE(c.semitones);
            mGame.SetMusicSpeed(c.semitones);
            EXPECT_NEAR(Frequency(song), c.frequency == 0 ? own : c.frequency, 1);
        }
    }
}

// With the base MusicInterface, loading fails and no track is registered. PlayMusic still records
// the id, and the order reads -1.
TEST_F(GameMusicFixture, WithoutOurPlayerNothingLoadsOrPlays)
{
    MusicInterface silent;
    GameMusicTest::Host host(&silent);
    GameMusic game(&host);
    game.AddLevelSong(LevelSong(6));
    std::vector<uint8_t> song = LevelSong(1);
    EXPECT_FALSE(game.LoadMusicData(6, song.data(), song.size()));
    game.PlayMusic(1, true, 0);
    EXPECT_EQ(game.mCurMusic, 1);
    EXPECT_EQ(game.GetMusicOrder(-1), -1);
    game.SetMusicSpeed(3.0f);
    EXPECT_TRUE(game.mMusicTracks.empty());
}

TEST_F(GameMusicFixture, TheLevelMusicThreadAppendsWhileLevelsPlay)
{
    constexpr int kSongs = 12;
    std::vector<uint8_t> song = LevelSong(6);
    // The main thread spins until this flag clears, and at that point ten level songs are counted.
    mGame.mLevelMusicPending = true;
    std::thread loader([&] {
        mGame.LoadLevelMusic();
        for (int i = 0; i < kSongs; ++i)
            mGame.AddLevelSong(song);
    });
    while (mGame.mLevelMusicPending)
        std::this_thread::yield();
    EXPECT_EQ(mGame.mNumLevelSongs.load(), 10);
    // Keeps playing the first entry of each level song while the loader appends songs from its own
    // thread, until twelve are counted.
    for (int round = 0; mGame.LevelSongCount() < size_t(kSongs); ++round) {
        mGame.PlayMusic(6 * (round % kSongs) + 1, true, 0);
        Render(64);
    }
    loader.join();
    for (int n = 0; n < kSongs; ++n) {
        // After the join, every level song n is song n + 6, and its last id 6n + 6 starts at order
        // 5.
        mGame.PlayMusic(6 * n + 6, true, 0);
        EXPECT_TRUE(Playing(n + 6));
        EXPECT_EQ(Order(n + 6), 5);
    }
}

} // namespace
