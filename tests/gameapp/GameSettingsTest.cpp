// The game's settings as they are read at start-up and written at exit, the
// fever volume and the music volume around the fever track, and the
// colour-blind switch.
#include <gtest/gtest.h>

#include <optional>

#include "GameAppTestSupport.h"
#include "game/playfield/PegInfo.h"

using namespace GameAppTest;
using AppTest::AppEnvironment;

namespace {

// Tells a missing key (nullopt) apart from a stored 0.
std::optional<int> Stored(Quib::BramblewickApp& app, const char* key)
{
    int value = 0;
    if (!app.RegistryReadInteger(key, &value))
        return std::nullopt;
    return value;
}

// Defaults are stage 1, level 5. A stored higher stage replaces both values. An equal stage keeps
// the higher level, so 1/7 gives 1/7 but 1/2 gives 1/5. A lower stage is ignored.
TEST(GameSettings, FurthestPositionMergesWithTheDefaultAndIsWrittenBack)
{
    struct Case {
        std::optional<int> storedStage;
        std::optional<int> storedLevel;
        int stage;
        int level;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1, 5}, // first start
        {3, 2, 3, 2},                       // a higher stage takes both
        {1, 7, 1, 7},                       // the same stage keeps the higher level
        {1, 2, 1, 5},
        {0, 9, 1, 5}, // a lower stage changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedStage.value_or(-1) << "/" << c.storedLevel.value_or(-1));
        AppEnvironment env;
        {
            // Writes the stored values and is destroyed before the application under test reads
            // them.
            TestGameApp earlier;
            if (c.storedStage)
                earlier.RegistryWriteInteger("MaxStage", *c.storedStage);
            if (c.storedLevel)
                earlier.RegistryWriteInteger("MaxLevel", *c.storedLevel);
        }
        TestGameApp app;
        app.ReadFromRegistry();
        EXPECT_EQ(app.mMaxStage, c.stage);
        EXPECT_EQ(app.mMaxLevel, c.level);
        app.WriteToRegistry();
        EXPECT_EQ(Stored(app, "MaxStage"), c.stage);
        EXPECT_EQ(Stored(app, "MaxLevel"), c.level);
    }
}

// The stored value is a whole percent, read as percent / 100. Writing truncates: 0.999 is stored
// as 99, not 100, and the default without a stored value is 85.
TEST(GameSettings, FeverVolumeIsKeptInWholePercent)
{
    struct Case {
        std::optional<int> stored;
        double read;
        double set;
        int written;
    };
    const Case cases[] = {
        {std::nullopt, 0.85, 0.85, 85},
        {40, 0.40, 0.999, 99},
        {100, 1.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        AppEnvironment env;
        {
            TestGameApp earlier;
            if (c.stored)
                earlier.RegistryWriteInteger("FeverVolume", *c.stored);
        }
        TestGameApp app;
        app.ReadFromRegistry();
        EXPECT_DOUBLE_EQ(app.GetFeverVolume(), c.read);
        app.SetFeverVolume(c.set);
        app.WriteToRegistry();
        EXPECT_EQ(Stored(app, "FeverVolume"), c.written);
    }
}

// Even after a volume change, a screen saver leaves every key unwritten.
TEST(GameSettings, AScreenSaverWritesNothing)
{
    AppEnvironment env;
    TestGameApp app;
    app.ReadFromRegistry();
    app.mIsScreenSaver = true;
    app.SetFeverVolume(0.5);
    app.WriteToRegistry();
    for (const char* key : {"FeverVolume", "MaxStage", "MaxLevel", "MusicVolume"})
        EXPECT_EQ(Stored(app, key), std::nullopt) << key;
}

// Track 0 is the fever track among the tracks Init loads. While it plays, music-volume changes are
// ignored and fever-volume changes go to the music interface. A mute sends 0.0 but still keeps the
// new value.
TEST(GameSettings, TheFeverTrackPlaysAtTheFeverVolumeAndSilentWhileMuted)
{
    AppEnvironment env;
    TestGameApp app;
    auto* music = new RecordingMusic();
    app.mMusicInterface = music;
    app.mMusicVolume = 0.7;

    // Away from the fever track the fever volume is only stored.
    app.SetFeverVolume(0.3);
    EXPECT_TRUE(music->mVolumes.empty());

    app.mGameMusic.mCurMusic = 0;
    app.SetMusicVolume(0.2);
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.7);
    EXPECT_TRUE(music->mVolumes.empty());

    app.SetFeverVolume(0.6);
    // From here the interface gets 0.0 while the stored fever volume still becomes 0.9.
    app.mMuteCount = 1;
    app.SetFeverVolume(0.9);
    EXPECT_DOUBLE_EQ(app.GetFeverVolume(), 0.9);
    EXPECT_EQ(music->mVolumes, (std::vector<double>{0.6, 0.0}));

    app.mMuteCount = 0;
    // Any track other than 0 lets the music volume change again.
    app.mGameMusic.mCurMusic = 1000;
    app.SetMusicVolume(0.2);
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.2);
}

// SetColorblind returns true only when the value changes. The switch is a static of PegInfo, so it
// is first reset to a known value.
TEST(GameSettings, SetColorblindReportsOnlyAChange)
{
    AppEnvironment env;
    ClearResourceGlobals(); // nothing loaded: the switch alone
    TestGameApp app;
    Quib::PegInfo::mColorblind = false;
    EXPECT_FALSE(app.SetColorblind(false));
    EXPECT_TRUE(app.SetColorblind(true));
    EXPECT_TRUE(Quib::PegInfo::mColorblind);
    EXPECT_FALSE(app.SetColorblind(true));
    EXPECT_TRUE(app.SetColorblind(false));
}

} // namespace
