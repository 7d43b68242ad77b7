// The game's sound front end against a recording sound manager and music
// interface: volumes, pitches and pans, the repeat timers, delays, the duck
// of the song playing, fading out, pausing, its record, and the sounds that
// reach it through the board.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "GameUiTestSupport.h"
#include "framework/sound/MusicInterface.h"
#include "game/app/BramblewickApp.h"
#include "game/effects/SoundMgr.h"
#include "game/kit/GameMusic.h"
#include "game/kit/GameMusicHost.h"
#include "game/playfield/Poly.h"
#include "playfield/RecordTestSupport.h"
#include "support/StandInBoard.h"

namespace {

using PlayfieldTest::Bytes;
using Quib::SoundMgr;
using Strings = std::vector<std::string>;

// The sound id used by most requests. The next id, 6, serves as a second sound.
constexpr int kSound = 5;

// Records each per-song volume set and each pause or resume call, in order.
class RecordingMusic : public Quib::MusicInterface {
public:
    void SetSongVolume(int id, double volume) override { mSongVolumes.emplace_back(id, volume); }
    void PauseAllMusic() override { mCalls.push_back("pause"); }
    void ResumeAllMusic() override { mCalls.push_back("resume"); }

    std::vector<std::pair<int, double>> mSongVolumes;
    Strings mCalls;
};

// Never muted, with a fixed fever volume of 0.85.
class MusicHost : public Quib::GameMusicHost {
public:
    explicit MusicHost(Quib::MusicInterface* music) : mMusic(music) {}
    Quib::MusicInterface* GetMusicInterface() override { return mMusic; }
    void ApplyMusicVolume() override {}
    bool IsMusicMuted() override { return false; }
    double GetFeverVolume() override { return 0.85; }

private:
    Quib::MusicInterface* mMusic;
};

// A looping sound handed over to be faded out.
class FadingInstance : public Quib::SoundInstance {
public:
    explicit FadingInstance(double volume) : mVolume(volume) {}
    // Counts releases. IsReleased is true after the first one.
    void Release() override { ++mReleases; }
    void AutoRelease() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double volume) override { mVolume = volume; }
    void SetPan(int) override {}
    bool Play(bool, bool) override { return true; }
    void Stop() override {}
    bool IsPlaying() override { return mPlaying; }
    bool IsReleased() override { return mReleases > 0; }
    double GetVolume() override { return mVolume; }

    double mVolume;
    bool mPlaying = true;
    int mReleases = 0;
};

class SoundMgrTest : public ::testing::Test {
protected:
    SoundMgrTest()
    {
        mSounds = new GameUiTest::RecordingSoundManager();
        mMusic = new RecordingMusic();
        // The application owns both.
        mApp.mSoundManager = mSounds;
        mApp.mMusicInterface = mMusic;
        // The application's update count is the clock for the repeat timers, and Tick advances it.
        mApp.mUpdateCount = 100;
        mGameMusic.mCurMusic = 1000; // the menu music, song 3
    }

    // Runs ticks of the manager, each one application update too.
    void Tick(int ticks = 1)
    {
        // Advances the application's update count together with the manager, as a real update
        // would.
        for (int i = 0; i < ticks; ++i) {
            ++mApp.mUpdateCount;
            mMgr.Update();
        }
    }

    AppTest::AppEnvironment mEnv;
    AppTest::TestApp mApp;
    GameUiTest::RecordingSoundManager* mSounds;
    RecordingMusic* mMusic;
    MusicHost mHost{nullptr};
    Quib::GameMusic mGameMusic{&mHost};
    SoundMgr mMgr{&mGameMusic};
};

TEST_F(SoundMgrTest, PlaysWithItsPitchPanAndVolumeAndNothingAtVolume0)
{
    const struct {
        const char* name;
        float pitch;
        int32_t pan;
        float volume;
        Strings played;
    } cases[] = {
        {"its own volume", 0, 0, -1, {"5"}},
        {"a volume", 0, 0, 0.5f, {"5 vol=0.5"}},
        {"pitch and pan", 2, -300, -1, {"5@2 pan=-300"}},
        {"volume 0", 3, 0, 0, {}},
    };
    for (const auto& c : cases) {
        mMgr.Clear();
        // The same request is made once at once and once delayed by four ticks. After four ticks
        // both have played, so the expected list is the played list followed by the same strings
        // for id 6.
        mMgr.AddSound(kSound, c.pitch, c.pan, 0, 1, c.volume);
        mMgr.AddSound(kSound + 1, c.pitch, c.pan, 4, 1, c.volume);
        Tick(4);
        Strings expected = c.played;
        for (const std::string& played : c.played)
            expected.push_back("6" + played.substr(1));
        EXPECT_EQ(mSounds->Take(), expected) << c.name;
        EXPECT_TRUE(mMgr.mDelayedSounds.empty()) << c.name;
    }
}

TEST_F(SoundMgrTest, ARequestRepeatsOnlyAfterItsIntervalButAnotherPitchOrPanIsAnotherRequest)
{
    // The key is id, pitch and pan. Ten updates later the same key is refused, as is the same key
    // with another volume. A new pitch or a new pan is a new key and plays at once.
    mMgr.AddSound(kSound, 0, 0, 0, 30, -1);
    mApp.mUpdateCount += 10;
    mMgr.AddSound(kSound, 0, 0, 0, 30, -1);
    // The volume is not part of the key.
    mMgr.AddSound(kSound, 0, 0, 0, 30, 0.5f);
    mMgr.AddSound(kSound, 1, 0, 0, 30, -1);
    mMgr.AddSound(kSound, 0, 100, 0, 30, -1);
    EXPECT_EQ(mSounds->Take(), (Strings{"5", "5@1", "5 pan=100"}));
    mApp.mUpdateCount += 19;
    mMgr.AddSound(kSound, 0, 0, 0, 30, -1);
    EXPECT_EQ(mSounds->Take(), Strings{}) << "29 updates after the first";
    // That makes 30 updates since the first play, equal to the interval, so it plays.
    mApp.mUpdateCount += 1;
    mMgr.AddSound(kSound, 0, 0, 0, 30, -1);
    EXPECT_EQ(mSounds->Take(), Strings{"5"}) << "30 updates after the first";
    // Nor is the interval: the timer is shared, each request brings its own.
    mApp.mUpdateCount += 1;
    // Only one update after the last play, yet this request's own interval of 1 lets it through.
    mMgr.AddSound(kSound, 0, 0, 0, 1, 0.5f);
    EXPECT_EQ(mSounds->Take(), Strings{"5 vol=0.5"});
}

TEST_F(SoundMgrTest, ADelayedRequestPlaysOnTheTickItIsDueInOrder)
{
    // Delays of 3, 3 and 2 from count 10 fall due at 13, 13 and 12. Each tick raises the count by
    // one, and requests due on the same tick play in the order they were added.
    mMgr.mUpdateCnt = 10;
    mMgr.AddSound(7, 0, 0, 3, 1, -1);
    mMgr.AddSound(8, 0, 0, 3, 1, -1);
    mMgr.AddSound(9, 0, 0, 2, 1, -1);
    Tick();
    EXPECT_EQ(mSounds->Take(), Strings{});
    Tick();
    EXPECT_EQ(mSounds->Take(), Strings{"9"});
    Tick();
    EXPECT_EQ(mMgr.mUpdateCnt, 13);
    EXPECT_EQ(mSounds->Take(), (Strings{"7", "8"}));
    EXPECT_TRUE(mMgr.mDelayedSounds.empty());
}

TEST_F(SoundMgrTest, DuckingLowersTheSongPlayingTo40PercentHoldsAndRecovers)
{
    const struct {
        int32_t curMusic;
        int song;
    } songs[] = {{1000, 3}, {13, 8}, {0, 0}};
    for (const auto& s : songs) {
        // Each round starts from a cancelled duck, with no volumes recorded.
        mMgr.CancelFade();
        mMusic->mSongVolumes.clear();
        mGameMusic.mCurMusic = s.curMusic;
        // Ducking drops the factor by 0.03 a tick to 0.4 at tick 20 and holds it there. From tick
        // 75 it recovers by 0.01 a tick: 0.41 at 75 and 0.4 + 60 * 0.01 = 1.0 at tick 134.
        mMgr.FadeMusic(75);
        std::vector<float> factors{mMgr.mMusicFactor};
        for (int tick = 1; tick <= 140; ++tick) {
            Tick();
            if (tick == 10)
                mMgr.FadeMusic(20); // a shorter duck keeps the longer hold
            factors.push_back(mMgr.mMusicFactor);
        }
        EXPECT_NEAR(factors[20], 0.4f, 1e-5) << s.curMusic;
        for (int tick = 21; tick <= 74; ++tick)
            EXPECT_EQ(factors[size_t(tick)], 0.4f) << s.curMusic << " " << tick;
        EXPECT_NEAR(factors[75], 0.41f, 1e-5) << s.curMusic << " recovering from the tick the hold ends";
        EXPECT_NEAR(factors[134], 1.0f, 1e-5) << s.curMusic;
        EXPECT_EQ(factors[140], 1.0f) << s.curMusic;

        // Every volume goes to the song that is playing, the last one restores 1.0, and no two
        // consecutive values are equal.
        ASSERT_FALSE(mMusic->mSongVolumes.empty());
        for (const auto& [song, volume] : mMusic->mSongVolumes)
            EXPECT_EQ(song, s.song) << s.curMusic;
        EXPECT_EQ(mMusic->mSongVolumes.back().second, 1.0);
        for (size_t i = 1; i < mMusic->mSongVolumes.size(); ++i)
            EXPECT_NE(mMusic->mSongVolumes[i].second, mMusic->mSongVolumes[i - 1].second) << "only changes are sent";
    }
}

TEST_F(SoundMgrTest, NoDuckWhileTheMusicOrTheSoundEffectsAreSilent)
{
    // A zero music volume or a zero effects volume leaves the factor at 1.0 and sends no volume.
    for (auto* volume : {&mApp.mMusicVolume, &mApp.mSfxVolume}) {
        const double saved = *volume;
        *volume = 0;
        mMgr.FadeMusic(75);
        Tick(30);
        EXPECT_EQ(mMgr.mMusicFactor, 1.0f);
        EXPECT_TRUE(mMusic->mSongVolumes.empty());
        *volume = saved;
    }
    // A cancelled duck leaves the volume to whoever plays the next song.
    mMgr.FadeMusic(75);
    Tick(5);
    mMusic->mSongVolumes.clear();
    mMgr.CancelFade();
    Tick(5);
    EXPECT_EQ(mMgr.mMusicFactor, 1.0f);
    EXPECT_TRUE(mMusic->mSongVolumes.empty());
}

TEST_F(SoundMgrTest, HandedOverSoundsFadeOutAndAreReleasedOnce)
{
    // Each tick lowers a fading sound's volume by 0.05, so 0.125 becomes 0.075, then 0.025, and it
    // is released within the next three ticks. The null hand-over is ignored.
    FadingInstance fading(0.125);
    FadingInstance stopped(0.9);
    FadingInstance killed(0.9);
    mMgr.AddFadeSound(&fading);
    mMgr.AddFadeSound(&stopped);
    mMgr.AddFadeSound(nullptr);
    stopped.mPlaying = false;
    Tick();
    EXPECT_NEAR(fading.mVolume, 0.075, 1e-9);
    EXPECT_EQ(stopped.mReleases, 1) << "a sound that has ended goes at once";
    Tick();
    EXPECT_NEAR(fading.mVolume, 0.025, 1e-9);
    EXPECT_EQ(fading.mReleases, 0);
    Tick(3);
    EXPECT_EQ(fading.mReleases, 1);
    EXPECT_EQ(stopped.mReleases, 1);

    {
        // A manager that goes out of scope releases the sounds it still holds.
        SoundMgr owner;
        owner.AddFadeSound(&killed);
    }
    EXPECT_EQ(killed.mReleases, 1) << "the manager lets go of what it holds";
}

TEST_F(SoundMgrTest, PausingTellsTheMusicOnlyOfChanges)
{
    // The first false is no change from the start, and the repeated true is no change either.
    mMgr.PauseMusic(false);
    mMgr.PauseMusic(true);
    mMgr.PauseMusic(true);
    mMgr.PauseMusic(false);
    EXPECT_EQ(mMusic->mCalls, (Strings{"pause", "resume"}));
}

// Two requests wait, both due at 10 + 3 = 13, which is the first field of each written request.
// Version 48 adds the update count at the end, and version 49 adds a volume after each request.
TEST_F(SoundMgrTest, TheRecordKeepsWaitingRequestsAndFromVersion48TheCount)
{
    mMgr.mUpdateCnt = 10;
    mMgr.AddSound(kSound, 0.5f, 0, 3, 30, -1);
    mMgr.AddSound(kSound + 1, 0, 20, 3, 1, 0.25f);
    auto request = [](int32_t id, float pitch, int32_t pan, int32_t interval) {
        return Bytes().U32(13).U32(uint32_t(interval)).U32(uint32_t(id)).U32(uint32_t(pan)).F32(pitch);
    };
    const struct {
        int32_t version;
        Bytes bytes;
    } cases[] = {
        {47, Bytes().U32(2).Add(request(5, 0.5f, 0, 30)).Add(request(6, 0, 20, 1))},
        {48, Bytes().U32(2).Add(request(5, 0.5f, 0, 30)).Add(request(6, 0, 20, 1)).U32(10)},
        {49, Bytes().U32(2).Add(request(5, 0.5f, 0, 30)).F32(-1).Add(request(6, 0, 20, 1)).F32(0.25f).U32(10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayfieldTest::WriteRecord(mMgr, c.version), c.bytes.mData) << c.version;

    // Before version 49 a request had no volume of its own: it plays at 0.
    SoundMgr read;
    read.mUpdateCnt = 77;
    // The version 48 record sets the count to 10. The version 47 record after it has no count, so
    // the 10 stays.
    PlayfieldTest::ReadRecord(read, cases[1].bytes.mData, 48);
    EXPECT_EQ(read.mUpdateCnt, 10);
    PlayfieldTest::ReadRecord(read, cases[0].bytes.mData, 47);
    EXPECT_EQ(read.mUpdateCnt, 10) << "an older record leaves the count";
    // The third update reaches tick 13, and both requests play at volume 0.
    read.Update();
    read.Update();
    read.Update();
    EXPECT_EQ(mSounds->Take(), (Strings{"5@0.5 vol=0", "6 pan=20 vol=0"}));

    // Repeat timers start afresh after reading.
    SoundMgr reread;
    reread.AddSound(kSound, 0, 0, 0, 30, -1);
    EXPECT_EQ(mSounds->Take(), Strings{"5"});
    // An empty record at version 82 clears the repeat timer, so the same request plays again at
    // once.
    PlayfieldTest::ReadRecord(reread, Bytes().U32(0).U32(0).mData, 82);
    reread.AddSound(kSound, 0, 0, 0, 30, -1);
    EXPECT_EQ(mSounds->Take(), Strings{"5"});
}

TEST_F(SoundMgrTest, ADamagedRecordIsRefused)
{
    // Each record fails while it is being read: a NaN pitch, an infinite volume, a count over the
    // limit, a count of -1, or fewer requests than the count says.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"NaN pitch", Bytes().U32(1).U32(3).U32(1).U32(5).U32(0).F32(nan).F32(-1).U32(0)},
        {"infinite volume", Bytes().U32(1).U32(3).U32(1).U32(5).U32(0).F32(0).F32(
            std::numeric_limits<float>::infinity()).U32(0)},
        {"too many requests", Bytes().U32(100001)},
        {"negative count", Bytes().U32(uint32_t(-1)).U32(0)},
        {"cut short", Bytes().U32(2).U32(3).U32(1).U32(5).U32(0).F32(0).F32(-1)},
    };
    for (const auto& c : cases) {
        SoundMgr read;
        EXPECT_THROW(PlayfieldTest::ReadRecord(read, c.bytes.mData), Quib::DataReaderException) << c.name;
    }
}

TEST_F(SoundMgrTest, APolygonsBubbleSoundReachesItThroughTheBoardOncePer30Updates)
{
    TestSupport::StandInBoard board;
    board.mSoundMgr = &mMgr;
    // The polygon reaches the manager only through the board services set here, and they are
    // cleared again before the checks.
    Quib::SetBoardServices(&board);
    Quib::SmartPtr<Quib::Poly> poly = new Quib::Poly();
    poly->InitFromRect(100, 200, 51, 21);
    for (int update : {0, 10, 29, 30, 31}) {
        mApp.mUpdateCount = 1000 + update;
        poly->AddBubbles(kSound);
    }
    Quib::SetBoardServices(nullptr);
    // The board records all five requests. The sound plays only at updates 0 and 30, once per
    // 30-update interval.
    EXPECT_EQ(mSounds->Take(), (Strings{"5", "5"}));
    EXPECT_EQ(board.mSounds.size(), 5u);
}

TEST(GameAppSound, TheApplicationsFrontEndDucksItsSongPlaying)
{
    AppTest::AppEnvironment env;
    Quib::BramblewickApp app;
    auto* music = new RecordingMusic();
    app.mMusicInterface = music;
    ASSERT_NE(app.mSoundMgr, nullptr);
    // Credits id 2000 is song 5. One update after FadeMusic takes one 0.03 step down, to 0.97.
    app.mGameMusic.mCurMusic = 2000; // the credits, song 5
    app.mSoundMgr->FadeMusic(10);
    app.mSoundMgr->Update();
    ASSERT_EQ(music->mSongVolumes.size(), 1u);
    EXPECT_EQ(music->mSongVolumes[0].first, 5);
    EXPECT_NEAR(music->mSongVolumes[0].second, 0.97, 1e-6);
}

} // namespace
