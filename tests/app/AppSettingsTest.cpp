/*
 * Checks the persistent settings store in two ways. The first is through the app's registry-style
 * calls, whose values survive the app's destruction and are read back by the next app's Init in
 * the same environment. The second is through SettingsStore used directly on a text file. The
 * tests cover what survives a run, the in-progress marker that exposes an unclean exit, typed
 * reads and the string length limit, switching the store off with an empty key, escaping and
 * damaged lines in the file, and a failed write keeping the old file.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/Common.h"
#include "framework/app/SettingsStore.h"
#include "support/FileSizeLimit.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;
using Quib::SettingsStore;

namespace {

// Builds a value with the given bytes under the given type, string by default, so binary data can
// be passed as text too.
SettingsStore::Value Text(const std::string& bytes, int type = SettingsStore::TYPE_STRING)
{
    SettingsStore::Value value;
    value.mType = type;
    value.mBytes = bytes;
    return value;
}

// Builds an integer value; only the type and the integer are set.
SettingsStore::Value Integer(int32_t number)
{
    SettingsStore::Value value;
    value.mType = SettingsStore::TYPE_INTEGER;
    value.mInteger = number;
    return value;
}

} // namespace

TEST(Settings, PersistAcrossRunsAndAnUncleanExitIsDetected)
{
    AppEnvironment env;
    {
        TestApp app;
        app.Init();
        // A first run, with no settings file yet, counts as graceful.
        EXPECT_TRUE(app.mLastShutdownWasGraceful);
        app.mMusicVolume = 0.37;
        app.mSfxVolume = 0.856;
        // One automatic and one user mute leave two mutes counted, but only the user's is written.
        app.Mute(true);
        app.Mute(false);
        app.mIsWindowed = false;
        app.mPreferredX = 12;
        app.mPreferredY = -1;
        app.mWaitForVSync = true;
        app.mCustomCursorsEnabled = true;
    }
    {
        TestApp app;
        app.Init();
        EXPECT_TRUE(app.mLastShutdownWasGraceful);
        EXPECT_DOUBLE_EQ(app.mMusicVolume, 0.37);
        EXPECT_DOUBLE_EQ(app.mSfxVolume, 0.85); // written truncated to whole percent
        EXPECT_EQ(app.mMuteCount, 1);           // the user's own mute only
        EXPECT_FALSE(app.mIsWindowed);
        EXPECT_EQ(app.mPreferredX, 12);
        EXPECT_EQ(app.mPreferredY, -1);
        EXPECT_TRUE(app.mWaitForVSync);
        EXPECT_TRUE(app.mCustomCursorsEnabled);
    }
    // A run that ends without reaching its settings writer...
    EXPECT_EXIT(
        {
            TestApp app;
            app.Init();
            app.DoExit(1);
        },
        testing::ExitedWithCode(1), "");
    // ...is seen by the next one, which then marks its own run as in progress.
    TestApp app;
    app.Init();
    // The child exited without writing its settings, leaving InProgress set in the file on disk.
    // So this run reports the last shutdown as not graceful and marks its own run in progress.
    EXPECT_FALSE(app.mLastShutdownWasGraceful);
    int inProgress = 0;
    EXPECT_TRUE(app.RegistryReadInteger("InProgress", &inProgress));
    EXPECT_EQ(inProgress, 1);
}

TEST(Settings, TypedReadsAndTheStringLengthLimit)
{
    AppEnvironment env;
    TestApp app;
    ASSERT_TRUE(app.RegistryWriteString("Name", "Tilly"));
    ASSERT_TRUE(app.RegistryWriteInteger("Count", -7));
    ASSERT_TRUE(app.RegistryWriteString("Fits", std::string(1023, 'x')));
    // Writing 1024 characters succeeds; it is the read below that refuses a string of that length.
    ASSERT_TRUE(app.RegistryWriteString("TooLong", std::string(1024, 'x')));
    const uint8_t block[] = {0, 1, 2, 255};
    ASSERT_TRUE(app.RegistryWrite("Block", TestApp::REG_BINARY, block, sizeof(block)));

    int number = 99;
    bool flag = false;
    std::string text = "untouched";
    // A read of the wrong type fails and leaves the output untouched.
    EXPECT_FALSE(app.RegistryReadInteger("Name", &number));
    EXPECT_EQ(number, 99);
    EXPECT_FALSE(app.RegistryReadString("Count", &text));
    EXPECT_EQ(text, "untouched");
    // An integer can be read as a Boolean: -7 is non-zero, so the result is true.
    EXPECT_TRUE(app.RegistryReadBoolean("Count", &flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(app.RegistryReadString("Fits", &text));
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_FALSE(app.RegistryReadString("TooLong", &text));
    EXPECT_FALSE(app.RegistryReadString("Missing", &text));

    int type = -1;
    uint8_t read[8] = {};
    // The length goes in as the buffer size and comes back as the number of bytes read.
    uint32_t length = sizeof(read);
    EXPECT_TRUE(app.RegistryReadKey("Block", &type, read, &length));
    EXPECT_EQ(type, TestApp::REG_BINARY);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 4), std::vector<uint8_t>(block, block + 4));

    app.RegistryEraseKey("Name");
    EXPECT_FALSE(app.RegistryReadString("Name", &text));
}

TEST(Settings, AnEmptyRegistryKeySwitchesTheStoreOff)
{
    struct Case {
        const char* appKey;
        const char* partnerXml; // null: no properties file
    };
    const Case cases[] = {
        {"", nullptr},
        {"Bramblewick", "<Properties><String id=\"RegistryKey\"></String></Properties>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appKey);
        AppEnvironment env;
        if (c.partnerXml)
            env.WriteDataFile("properties/partner.xml", c.partnerXml);
        {
            TestApp app;
            // Both an empty key set by the app and an empty RegistryKey in the partner properties,
            // which overrides the app's key, leave mRegKey empty after Init.
            app.mRegKey = c.appKey;
            app.Init();
            EXPECT_TRUE(app.mRegKey.empty());
            EXPECT_FALSE(app.RegistryWriteInteger("Anything", 1));
            int value = 0;
            EXPECT_FALSE(app.RegistryReadInteger("Anything", &value));
            // A change that would otherwise be saved at destruction; the check below shows no
            // settings file is written.
            app.mMusicVolume = 0.1;
        }
        EXPECT_FALSE(Quib::FileExists(env.SettingsFile()));
    }
}

TEST(Settings, StoreFileRoundTripsAnyTextAndSkipsDamagedLines)
{
    AppEnvironment env;
    const std::string path = env.DataFolder() + "/settings.txt";
    {
        SettingsStore store(path);
        // Keys and values with spaces, percent signs, line breaks, tabs, a non-ASCII byte,
        // trailing spaces, emptiness or NUL bytes must all survive the reread.
        EXPECT_TRUE(store.Set("Plain", Text("value")));
        EXPECT_TRUE(store.Set("key with spaces %", Text("line\nbreak\t% \xE9 end ")));
        EXPECT_TRUE(store.Set("Empty", Text("")));
        EXPECT_TRUE(store.Set("Bytes", Text(std::string("\0\x01\xFF", 3), SettingsStore::TYPE_BINARY)));
        // The lowest 32-bit integer, written this way because 2147483648 does not fit in an int.
        EXPECT_TRUE(store.Set("Number", Integer(-2147483647 - 1)));
    }
    SettingsStore reread(path);
    SettingsStore::Value value;
    ASSERT_TRUE(reread.Get("key with spaces %", &value));
    EXPECT_EQ(value.mBytes, "line\nbreak\t% \xE9 end ");
    ASSERT_TRUE(reread.Get("Empty", &value));
    EXPECT_EQ(value.mBytes, "");
    ASSERT_TRUE(reread.Get("Bytes", &value));
    EXPECT_EQ(value.mType, SettingsStore::TYPE_BINARY);
    EXPECT_EQ(value.mBytes, std::string("\0\x01\xFF", 3));
    ASSERT_TRUE(reread.Get("Number", &value));
    EXPECT_EQ(value.mInteger, -2147483647 - 1);

    // Each damaged line is skipped on its own: a non-numeric or out-of-range integer, a percent
    // escape without two hex digits, an unknown type, a type with no key, and a bare word.
    // Comments and blank lines are ignored, and a last line without a newline is still read.
    TestSupport::WriteFile(path, "# comment\n"
                                 "int Good 12\n"
                                 "int NotANumber 12x\n"
                                 "int TooBig 2147483648\n"
                                 "str BadEscape abc%4\n"
                                 "str BadHex %zz\n"
                                 "flt Unknown 1.5\n"
                                 "int\n"
                                 "garbage\n"
                                 "\n"
                                 "str Last tail");
    SettingsStore damaged(path);
    EXPECT_TRUE(damaged.Get("Good", &value));
    EXPECT_EQ(value.mInteger, 12);
    EXPECT_TRUE(damaged.Get("Last", &value));
    EXPECT_EQ(value.mBytes, "tail");
    for (const char* key : {"NotANumber", "TooBig", "BadEscape", "BadHex", "Unknown", "int", "garbage"})
        EXPECT_FALSE(damaged.Get(key, &value)) << key;
}

TEST(Settings, AFailedWriteKeepsTheOldFile)
{
    AppEnvironment env;
    const std::string path = env.DataFolder() + "/settings.txt";
    SettingsStore store(path);
    ASSERT_TRUE(store.Set("Kept", Integer(1)));
    const std::string before = TestSupport::ReadFile(path);
    {
        // The 8-byte limit makes the 100-character write fail. Set reports false, and the file
        // keeps its earlier content byte for byte.
        TestSupport::FileSizeLimit limit(8);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(store.Set("Lost", Text(std::string(100, 'x'))));
    }
    EXPECT_EQ(TestSupport::ReadFile(path), before);
}
