// The music interface on our player, heard through a null output: the tests
// mix the player by hand and read volumes and positions back from it.
#include "MusicTestSupport.h"
#include "framework/sound/BassMusicInterface.h"
#include "pak/PakInterface.h"
#include "pak/PakWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

using namespace Quib;
using MusicTest::kPatternRows;
using MusicTest::kRowFrames;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Default output rate; also the rate the row timing in MusicTestSupport is counted in.
constexpr int kRate = 44100;

// Each test gets a temporary folder and an interface with no output; sound is pulled straight from
// gBass with Render.
class Music : public testing::Test {
protected:
    std::string File(const std::string& name, const std::string& bytes)
    {
        // Writes the bytes under the temporary folder and returns the full path for LoadMusic.
        std::string path = mDir.File(name);
        WriteFile(path, bytes);
        return path;
    }

    // Loads a song of orders test orders under id.
    void LoadSong(int id, int orders)
    {
        // The file name carries the id, so loading several ids does not overwrite an earlier file.
        ASSERT_TRUE(mMusic.LoadMusic(id, File("song" + std::to_string(id) + ".xm", MusicTest::TestSongFile(orders))));
    }

    void LoadRamp(int id, int frames)
    {
        ASSERT_TRUE(mMusic.LoadMusic(id, File("ramp" + std::to_string(id) + ".wav", MusicTest::RampWav(kRate, frames))));
    }

    static std::vector<float> Render(int frames, int rate = kRate)
    {
        // Two floats per frame, left then right.
        std::vector<float> out(size_t(frames) * 2);
        gBass->Render(out.data(), frames, rate);
        return out;
    }

    // The first frame heard next, in ramp steps.
    static double NextRampValue() { return Render(1)[0] * 32768.0; }

    // at() throws for an id that was never loaded.
    MusicHandle Handle(int id) { return mMusic.mSongs.at(id).GetHandle(); }

    // Reads the volume the player holds, as a whole number. It stays −1 and the check fails if the
    // handle is unknown.
    int PlayerVolume(int id)
    {
        int volume = -1;
        EXPECT_TRUE(gBass->GetAttributes(Handle(id), nullptr, &volume, nullptr));
        return volume;
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            mMusic.Update();
    }

    TempDir mDir;
    // No output is given, so nothing is mixed except through Render.
    BassMusicInterface mMusic{nullptr};
};

} // namespace

TEST(SilentMusic, DoesNothing)
{
    // The base interface: loading fails and every other call does nothing.
    MusicInterface silent;
    EXPECT_FALSE(silent.LoadMusic(1, "music/menu.ogg"));
    silent.PlayMusic(1, 0, false);
    silent.FadeIn(1, 0, 0.01, false);
    silent.Update();
    EXPECT_FALSE(silent.IsPlaying(1));
}

TEST_F(Music, TheExtensionAloneChoosesStreamOrModule)
{
    const std::string ogg = MusicTest::SineOgg(kRate, 2, 0.5, 440.0);
    const std::string xm = MusicTest::TestSongFile(1);
    // stream tells which handle must be set; rate is what the player reports for the loaded song.
    struct Case {
        const char* name;
        const std::string* bytes; // null: no file
        std::optional<bool> stream; // empty: the load fails
        int rate;
    } cases[] = {
        {"a.ogg", &ogg, true, kRate},
        {"b.OGG", &ogg, true, kRate},
        {"c.mP3", nullptr, true, 48000},
        {"d.Wav", nullptr, true, 22050},
        {"song", &xm, false, kRate},
        {"song.it", &xm, false, kRate},
        {"song.XM", &xm, false, kRate},
        {"dotted.folder/song", &xm, false, kRate},
        {"xm-inside.ogg", &xm, {}, 0},
        {"ogg-inside.xm", &ogg, {}, 0},
        {"missing.ogg", nullptr, {}, 0},
        {"missing.mo3", nullptr, {}, 0},
    };
    // These two strings are made after the table, so they are hooked into entries 2 and 3 by
    // index, which ties them to the table's order.
    const std::string mpeg = MusicTest::ToneMpeg(60);
    const std::string wav = MusicTest::RampWav(22050, 22050);
    cases[2].bytes = &mpeg;
    cases[3].bytes = &wav;
    // A folder with a dot in its name, so only the file's own name decides; "dotted.folder/song"
    // must load as a module.
    std::filesystem::create_directory(mDir.File("dotted.folder"));

    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null bytes pointer leaves the path without a file.
        std::string path = c.bytes ? File(c.name, *c.bytes) : mDir.File(c.name);
        ++id;
        // The load succeeds exactly when the case has a stream value; failed loads add no entry.
        ASSERT_EQ(mMusic.LoadMusic(id, path), c.stream.has_value());
        if (!c.stream)
            continue;
        const BassMusicInfo& info = mMusic.mSongs.at(id);
        // Exactly one of the two handles is set, and which one follows the extension.
        EXPECT_EQ(info.mStreamHandle != 0, *c.stream);
        EXPECT_EQ(info.mMusicHandle != 0, !*c.stream);
        int rate = 0;
        EXPECT_TRUE(gBass->GetAttributes(info.GetHandle(), &rate, nullptr, nullptr));
        EXPECT_EQ(rate, c.rate);
        mMusic.PlayMusic(id, 0, false);
        EXPECT_GT(MusicTest::Peak(Render(kRate / 4)), 0.01f);
        mMusic.StopMusic(id);
    }
    // Eight of the twelve names load, and failed loads leave nothing in mSongs.
    EXPECT_EQ(mMusic.mSongs.size(), 8u);
}

TEST_F(Music, StreamsPlayFromAPackWithNoLooseFile)
{
    std::string error;
    ASSERT_TRUE(WritePakFile(mDir.File("songs.pak"),
                             {{"packedsongs/tone.ogg", MusicTest::SineOgg(kRate, 2, 0.5, 440.0)},
                              {"packedsongs/tone.mp3", MusicTest::ToneMpeg(60)},
                              {"packedsongs/ramp.wav", MusicTest::RampWav(22050, 22050)}},
                             &error))
        << error;
    // Names are then looked up in the pack. "PackedSongs/Tone.MP3" finds "packedsongs/tone.mp3",
    // so the lookup ignores case.
    ASSERT_TRUE(gPakInterface->AddPakFile(mDir.File("songs.pak")));
    int id = 0;
    for (const char* name : {"packedsongs/tone.ogg", "PackedSongs/Tone.MP3", "packedsongs/ramp.wav"}) {
        SCOPED_TRACE(name);
        // No loose file of that name exists, so any sound must come from the pack.
        ASSERT_FALSE(std::filesystem::exists(name));
        ASSERT_TRUE(mMusic.LoadMusic(++id, name));
        mMusic.PlayMusic(id, 0, false);
        EXPECT_GT(MusicTest::Peak(Render(kRate / 4)), 0.01f);
        // Seeking and looping read the pack entry too.
        mMusic.PlayMusic(id, 1000, true);
        EXPECT_GT(MusicTest::Peak(Render(kRate / 4)), 0.01f);
        mMusic.StopMusic(id);
    }
}

// Loading an id that is already loaded returns true but keeps the old song's handle. The channel
// opened for the new file is released, so the player's channel count is unchanged.
TEST_F(Music, LoadingAnIdAgainKeepsThePlayingSongAndFreesTheNewChannel)
{
    LoadSong(1, 2);
    LoadRamp(2, kRate);
    mMusic.PlayMusic(1, 0, false);
    mMusic.PlayMusic(2, 0, false);
    // Half a row of output, so both songs are mid-play when they are reloaded.
    Render(kRowFrames / 2);
    const BassMusicInfo before1 = mMusic.mSongs.at(1);
    const BassMusicInfo before2 = mMusic.mSongs.at(2);
    size_t channels = gBass->ChannelCount();

    EXPECT_TRUE(mMusic.LoadMusic(1, File("other.xm", MusicTest::TestSongFile(3))));
    EXPECT_TRUE(mMusic.LoadMusic(2, File("other.ogg", MusicTest::SineOgg(kRate, 1, 0.2, 300.0))));

    EXPECT_EQ(gBass->ChannelCount(), channels);
    EXPECT_EQ(mMusic.mSongs.at(1).mMusicHandle, before1.mMusicHandle);
    EXPECT_EQ(mMusic.mSongs.at(2).mStreamHandle, before2.mStreamHandle);
    EXPECT_TRUE(mMusic.IsPlaying(1));
    EXPECT_TRUE(mMusic.IsPlaying(2));
}

TEST_F(Music, FadesStepOncePerUpdateSendingTheTruncatedVolume)
{
    using Start = void (*)(BassMusicInterface&);
    // Full volume falling by 0.01 per update: after 99 updates 0.01 is left, update 100 reaches 0,
    // and the stop flag ends play.
    Start fadeOut = [](BassMusicInterface& m) {
        m.PlayMusic(1, 0, false);
        m.FadeOut(1, true, 0.01);
    };
    struct Case {
        const char* name;
        Start start;
        int updates; // run before the checks
        double volume;
        bool fading;
        bool playing;
        bool stopWhenSilent;
    } cases[] = {
        {"fade-out to a stop: still playing after 99 updates", fadeOut, 99, 0.01, true, true, true},
        {"fade-out to a stop: stopped by update 101", fadeOut, 101, 0.0, false, false, true},
        {"fade-out without the stop flag plays on silent",
         [](BassMusicInterface& m) {
             m.PlayMusic(1, 0, false);
             m.FadeOut(1, false, 0.01);
         },
         150, 0.0, false, true, false},
        {"fade-out of a silent song starts no fade but takes the flag",
         [](BassMusicInterface& m) {
             m.PlayMusic(1, 0, false);
             m.SetSongVolume(1, 0.0);
             m.FadeOut(1, true, 0.01);
         },
         10, 0.0, false, true, true},
        {"fade-out of every song, silent or not",
         [](BassMusicInterface& m) {
             m.PlayMusic(1, 0, false);
             m.SetSongVolume(1, 0.0);
             m.FadeOutAll(true, 0.01);
         },
         1, 0.0, false, false, true},
        {"fade-in after a stop rises from silence",
         [](BassMusicInterface& m) {
             m.PlayMusic(1, 0, false);
             m.StopMusic(1);
             m.FadeIn(1, 0, 0.01, false);
         },
         40, 0.40, true, true, false},
        {"fade-in stops at the cap",
         [](BassMusicInterface& m) {
             m.SetSongMaxVolume(1, 0.75);
             m.FadeIn(1, 0, 0.01, true);
         },
         200, 0.75, false, true, true},
        {"a new play ends a fade at the cap",
         [](BassMusicInterface& m) {
             m.SetSongMaxVolume(1, 0.6);
             m.FadeIn(1, 0, 0.01, false);
             m.PlayMusic(1, 0, false);
         },
         5, 0.6, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly loaded song, so no fade or cap carries over.
        mMusic.UnloadAllMusic();
        LoadSong(1, 1);
        c.start(mMusic);
        double highest = 0.0;
        for (int i = 0; i < c.updates; ++i) {
            mMusic.Update();
            const BassMusicInfo& info = mMusic.mSongs.at(1);
            // The highest volume seen is kept to show a fade never passes mVolumeCap.
            highest = std::max(highest, info.mVolume);
            // The player gets the volume truncated to whole percent: 0.29 × 100 is just below 29
            // in double, so 28 is sent.
            ASSERT_EQ(PlayerVolume(1), int(info.mVolume * 100.0)) << "update " << i;
        }
        const BassMusicInfo& info = mMusic.mSongs.at(1);
        EXPECT_NEAR(info.mVolume, c.volume, 1e-9);
        EXPECT_LE(highest, info.mVolumeCap);
        EXPECT_EQ(info.mFadeStep != 0.0, c.fading);
        EXPECT_EQ(info.mStopWhenSilent, c.stopWhenSilent);
        EXPECT_EQ(mMusic.IsPlaying(1), c.playing);
    }
}

TEST_F(Music, TheMaximumVolumeCapsTheSongAndWherePlayStarts)
{
    struct Case {
        double volume, cap, expected;
    } cases[] = {{0.8, 0.5, 0.5}, {0.3, 0.5, 0.3}, {1.0, 1.0, 1.0}, {0.5, 0.0, 0.0}};
    LoadSong(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " capped at " << c.cap);
        // The cap is raised first so SetSongVolume is not clipped by the previous case's cap.
        mMusic.SetSongMaxVolume(1, 1.0);
        mMusic.SetSongVolume(1, c.volume);
        mMusic.SetSongMaxVolume(1, c.cap);
        EXPECT_DOUBLE_EQ(mMusic.mSongs.at(1).mVolume, c.expected);
        EXPECT_EQ(PlayerVolume(1), int(c.expected * 100.0));
        mMusic.StopMusic(1);
        mMusic.PlayMusic(1, 0, false);
        // Play starts at the cap, not the volume set before: 0.3 under a 0.5 cap plays at 0.5.
        EXPECT_DOUBLE_EQ(mMusic.mSongs.at(1).mVolume, c.cap);
    }
}

TEST_F(Music, ModulesReportOrderAndRowAsTheyPlay)
{
    struct Case {
        int startOrder;
        int frequency; // 0: the module's own
        int outputRate;
        double rows; // of output time
        // Results are read as order | row << 16. At twice the frequency, 3.5 rows of output time
        // reach row 7; at half, 9.5 reach row 4.
        int order, row;
    } cases[] = {
        {0, 0, kRate, 0.5, 0, 0},
        {0, 0, kRate, 3.5, 0, 3},
        {2, 0, kRate, kPatternRows + 1.5, 3, 1},
        {5, 0, kRate, kPatternRows + 0.5, 0, 0}, // past the last order the song loops
        {0, 2 * kRate, kRate, 3.5, 0, 7},
        {1, kRate / 2, kRate, 9.5, 1, 4},
        {0, 0, 48000, 3.5, 0, 3},
        {4, 0, 22050, 10.5, 4, 10},
    };
    LoadSong(1, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from order " << c.startOrder << " at " << c.frequency << " for "
                                        << c.rows << " rows at " << c.outputRate);
        mMusic.PlayMusic(1, c.startOrder, false);
        // Frequency 0 restores the module's own rate; volume and pan are left as they are.
        gBass->SetAttributes(Handle(1), c.frequency, kKeepVolume, kKeepPan);
        // Frames are scaled by outputRate / kRate, so a 48000 output still covers 3.5 rows and
        // ends on row 3.
        Render(int(c.rows * kRowFrames * c.outputRate / kRate), c.outputRate);
        EXPECT_EQ(mMusic.GetMusicOrder(1), c.order | c.row << 16);
    }
    LoadRamp(2, 100);
    // A stream and an id never loaded both report −1.
    EXPECT_EQ(mMusic.GetMusicOrder(2), -1);
    EXPECT_EQ(mMusic.GetMusicOrder(3), -1);
}

TEST_F(Music, PauseHoldsThePositionAndResumeGoesOnFromIt)
{
    LoadSong(1, 2);
    LoadSong(2, 1);
    LoadSong(3, 1);
    mMusic.PlayMusic(1, 0, false);
    mMusic.PlayMusic(2, 0, false);
    mMusic.PlayMusic(3, 0, false);
    // Song 3 is stopped before the pause so that PauseAllMusic and ResumeAllMusic are seen to
    // leave a stopped song stopped.
    mMusic.StopMusic(3);
    // Two and a half rows from order 0 leave song 1 on row 2.
    Render(int(2.5 * kRowFrames));

    mMusic.PauseMusic(1);
    EXPECT_FALSE(mMusic.IsPlaying(1));
    EXPECT_EQ(gBass->GetState(Handle(1)), kMusicPaused);
    mMusic.PauseMusic(2);
    // With both songs paused, ten rows of output are silent and song 1 stays on row 2.
    EXPECT_EQ(MusicTest::Peak(Render(10 * kRowFrames)), 0.0f);
    EXPECT_EQ(mMusic.GetMusicOrder(1), 2 << 16);
    mMusic.ResumeMusic(1);
    Render(kRowFrames);
    // One more row after the resume reaches row 3, so play continues from where it paused.
    EXPECT_EQ(mMusic.GetMusicOrder(1), 3 << 16);

    mMusic.PauseAllMusic();
    EXPECT_EQ(gBass->GetState(Handle(1)), kMusicPaused);
    EXPECT_EQ(gBass->GetState(Handle(2)), kMusicPaused);
    EXPECT_EQ(gBass->GetState(Handle(3)), kMusicStopped);
    mMusic.ResumeAllMusic();
    EXPECT_TRUE(mMusic.IsPlaying(1));
    EXPECT_TRUE(mMusic.IsPlaying(2));
    EXPECT_FALSE(mMusic.IsPlaying(3));
}

TEST_F(Music, StreamOffsetsContinueRestartOrSeek)
{
    LoadRamp(1, 20000);
    struct Case {
        int offset;
        double heard; // ramp value of the first frame after 1000 frames played, a stop and the new play
    } cases[] = {{-1, 1000}, {0, 0}, {4000, 2000}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        mMusic.PlayMusic(1, 0, false);
        Render(1000);
        mMusic.StopMusic(1);
        // The stop silences the player at once.
        EXPECT_EQ(MusicTest::Peak(Render(100)), 0.0f);
        mMusic.PlayMusic(1, c.offset, false);
        EXPECT_NEAR(NextRampValue(), c.heard, 1e-3);
    }
}

// Here true plays the 3000-frame ramp once, while false loops it.
TEST_F(Music, StreamsEndOrLoopAsPlayed)
{
    LoadRamp(1, 3000);
    mMusic.PlayMusic(1, 0, true);
    Render(2999);
    EXPECT_TRUE(mMusic.IsPlaying(1));
    Render(10);
    EXPECT_FALSE(mMusic.IsPlaying(1));

    mMusic.PlayMusic(1, 0, false);
    Render(3000 + 500);
    EXPECT_TRUE(mMusic.IsPlaying(1));
    // 3500 frames into the loop is 500 frames into the second pass.
    EXPECT_NEAR(NextRampValue(), 500, 1e-3);
}

TEST_F(Music, SongAndGlobalVolumesScaleWhatIsHeard)
{
    LoadRamp(1, 20000);
    struct Case {
        double song, global, gain;
    } cases[] = {{1.0, 1.0, 1.0}, {0.5, 1.0, 0.5}, {0.29, 1.0, 0.28}, {1.0, 0.25, 0.25}, {0.5, 0.5, 0.25}, {1.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.song << " of " << c.global);
        mMusic.PlayMusic(1, 0, false);
        mMusic.SetSongVolume(1, c.song);
        mMusic.SetVolume(c.global);
        Render(1000);
        EXPECT_NEAR(NextRampValue(), 1000 * c.gain, 1e-2);
    }
}

// An earlier interface set global volume to 0 before it was destroyed; the next interface must
// still play at full volume.
TEST(MusicPlayerLife, AnInterfaceAfterAnotherStartsAtFullVolume)
{
    TempDir dir;
    WriteFile(dir.File("ramp.wav"), MusicTest::RampWav(kRate, 20000));
    {
        BassMusicInterface first(nullptr);
        first.SetVolume(0.0);
    }
    BassMusicInterface second(nullptr);
    ASSERT_TRUE(second.LoadMusic(1, dir.File("ramp.wav")));
    second.PlayMusic(1, 0, false);
    std::vector<float> heard(2 * 1001);
    gBass->Render(heard.data(), 1001, kRate);
    // Index 2 × 1000 is the left channel of frame 1000, which must be heard at full gain.
    EXPECT_NEAR(heard[2 * 1000] * 32768.0, 1000, 1e-2);
}

TEST_F(Music, AmplificationScalesModules)
{
    LoadSong(1, 1);
    std::vector<float> heard;
    // Amplification 0.5 comes first so the full-amplification peak can be checked as twice it; 0
    // must be silent.
    for (double amplify : {0.5, 1.0, 0.0}) {
        mMusic.PlayMusic(1, 0, false);
        mMusic.SetMusicAmplify(1, amplify);
        heard.push_back(MusicTest::Peak(Render(kRowFrames)));
    }
    EXPECT_GT(heard[0], 0.05f);
    EXPECT_NEAR(heard[1], 2 * heard[0], 1e-4);
    EXPECT_EQ(heard[2], 0.0f);
}

namespace {

// Little-endian, low byte first: LE(1000, 2) gives 0xE8 then 0x03.
std::string LE(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i)));
    return out;
}

std::string Chunk(const std::string& id, const std::string& body, uint32_t size)
{
    // The declared size is passed separately so a case can claim more than the body holds; an odd
    // body gets one pad byte ("abc" declares 3 and takes 4).
    return id + LE(size, 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Chunk(const std::string& id, const std::string& body)
{
    return Chunk(id, body, uint32_t(body.size()));
}

std::string Fmt(int tag, int channels, int align, int bits)
{
    // PCM format body: tag, channels, a rate of 44100, a byte rate of 44100 × block align, block
    // align and bits per sample; 16 bytes in all.
    return Chunk("fmt ", LE(uint32_t(tag), 2) + LE(uint32_t(channels), 2) + LE(44100, 4) + LE(uint32_t(44100 * align), 4)
                             + LE(uint32_t(align), 2) + LE(uint32_t(bits), 2));
}

std::string Riff(const std::string& chunks)
{
    // The RIFF size counts the four-byte "WAVE" plus every chunk.
    return "RIFF" + LE(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Ramp(int frames)
{
    std::string out;
    // Frame i holds sample value i in 16 bits, so a frame heard as i / 32768 shows which frame
    // played.
    for (int i = 0; i < frames; ++i)
        out += LE(uint32_t(i), 2);
    return out;
}

} // namespace

TEST_F(Music, DamagedWavFilesFailToLoadOrPlayWhatTheyHold)
{
    // The checks rely on a stream ending after 100 frames when data is clipped: a data chunk
    // claiming 1000000 bytes, or 1000 bytes holding 100 frames and a stray byte, still plays 100.
    // Block align 4 against one 16-bit channel, tag 2, 0 or 9 channels, 12 bits, data before
    // format, or a chunk claiming past the end are refused.
    const std::string data = Chunk("data", Ramp(100));
    struct Case {
        const char* name;
        std::string bytes;
        int playable; // frames heard before the stream ends; -1: the load fails
    } cases[] = {
        {"sound", Riff(Fmt(1, 1, 2, 16) + data), 100},
        {"odd chunk first", Riff(Chunk("LIST", "abc") + Fmt(1, 1, 2, 16) + data), 100},
        {"data longer than the file", Riff(Fmt(1, 1, 2, 16) + Chunk("data", Ramp(100), 1000000)), 100},
        {"cut inside a frame", Riff(Fmt(1, 1, 2, 16) + "data" + LE(1000, 4) + Ramp(100) + "x"), 100},
        {"cut in the header", Riff(Fmt(1, 1, 2, 16)).substr(0, 20), -1},
        {"not WAVE", "RIFF" + LE(4, 4) + "AVI " + Fmt(1, 1, 2, 16) + data, -1},
        {"short format", Riff(Chunk("fmt ", LE(1, 2) + LE(1, 2)) + data), -1},
        {"no channels", Riff(Fmt(1, 0, 0, 16) + data), -1},
        {"nine channels", Riff(Fmt(1, 9, 18, 16) + data), -1},
        {"12-bit", Riff(Fmt(1, 1, 2, 12) + data), -1},
        {"frame size wrong", Riff(Fmt(1, 1, 4, 16) + data), -1},
        {"compressed", Riff(Fmt(2, 1, 2, 16) + data), -1},
        {"data before format", Riff(data + Fmt(1, 1, 2, 16)), -1},
        {"no data", Riff(Fmt(1, 1, 2, 16)), -1},
        {"chunk past the end", Riff(Fmt(1, 1, 2, 16) + Chunk("junk", "", 0x7FFFFFF0)), -1},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        bool loaded = mMusic.LoadMusic(id, File(std::to_string(id) + ".wav", c.bytes));
        // A load must succeed exactly for the cases with a playable count.
        ASSERT_EQ(loaded, c.playable >= 0);
        if (!loaded)
            continue;
        // Played once, so the stream must end after what it holds.
        mMusic.PlayMusic(id, 0, true);
        std::vector<float> heard = Render(c.playable + 50);
        EXPECT_FALSE(mMusic.IsPlaying(id));
        // The last held frame is heard as its ramp value, and the frame after it is silent.
        EXPECT_NEAR(heard[2 * size_t(c.playable - 1)] * 32768.0, c.playable - 1, 1e-3);
        EXPECT_EQ(heard[2 * size_t(c.playable)], 0.0f);
        mMusic.UnloadMusic(id);
    }
}

TEST(MusicOutput, SongsMixIntoTheOutputTheInterfaceIsGivenUntilItGoes)
{
    // A headless output at 48000; Step pulls that many frames through every song mixed into it.
    Platform::HeadlessAudioOutput output(48000);
    TempDir dir;
    WriteFile(dir.File("song.xm"), MusicTest::TestSongFile(1));
    WriteFile(dir.File("tone.ogg"), MusicTest::SineOgg(kRate, 2, 1.0, 440.0));
    {
        BassMusicInterface music(&output);
        ASSERT_TRUE(music.LoadMusic(1, dir.File("song.xm")));
        ASSERT_TRUE(music.LoadMusic(2, dir.File("tone.ogg")));
        for (int id : {1, 2}) {
            music.PlayMusic(id, 0, false);
            // 4800 frames is a tenth of a second at 48000.
            EXPECT_GT(MusicTest::Peak(output.Step(4800)), 0.05f) << id;
            music.StopMusic(id);
            EXPECT_EQ(MusicTest::Peak(output.Step(480)), 0.0f) << id;
        }
        music.PlayMusic(1, 0, false);
        // Both songs are left playing when the interface is destroyed.
        music.PlayMusic(2, 0, false);
    }
    // After the interface is gone, the output it was given is silent.
    EXPECT_EQ(MusicTest::Peak(output.Step(4800)), 0.0f);
}
