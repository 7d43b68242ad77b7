/*
 * Tests MixerSoundManager over a headless output at 44100 Hz: which extension a bare name resolves
 * to, the 256-slot bound, how ids are picked when loading by name, what releasing and reloading do
 * to live instances, the master volume in the mix, loading from a pak, and a manager with no
 * output. The fixture writes small mono files into a temporary directory and hands back names
 * without an extension, since LoadSound probes extensions itself.
 */
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/MixerSoundManager.h"

#include "SoundFixtures.h"
#include "pak/PakInterface.h"
#include "pak/PakWriter.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace SoundTest;

class SoundManagerTest : public ::testing::Test {
protected:
    // A short mono sound at `base` plus the extension.
    std::string Write(const std::string& name, const std::string& extension)
    {
        const std::string base = mDir.File(name);
        if (extension == ".wav")
            WriteFile(base + extension, Wav16(1, 44100, {100, 200, 300}));
        else if (extension == ".ogg")
            WriteFile(base + extension, OggTone(44100, 1, 300));
        else
            WriteFile(base + extension, Au(24, 3, 1, 44100, 1, {0x80, 0x90, 0xA0}));
        // Returned without the extension, so the manager has to find the file.
        return base;
    }

    TestSupport::TempDir mDir;
    Platform::HeadlessAudioOutput mOutput{44100};
    Quib::MixerSoundManager mManager{&mOutput};
};

TEST_F(SoundManagerTest, ExtensionsAreTriedAsWavThenOggThenAu)
{
    const struct {
        const char* name;
        std::vector<std::string> files;
        const char* loaded; // extension of the file loaded, null for none
    } cases[] = {
        {"onlyogg", {".ogg"}, ".ogg"},
        {"onlyau", {".au"}, ".au"},
        {"all", {".au", ".ogg", ".wav"}, ".wav"},
        {"oggau", {".au", ".ogg"}, ".ogg"},
        {"none", {}, nullptr},
    };
    // Every case reuses slot 7, so the "none" case also shows that a failed load empties a slot
    // filled by the case before, and the count staying at 1 shows that reloading a slot replaces
    // its sound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path Write builds, without an extension.
        std::string base = mDir.File(c.name);
        for (const std::string& extension : c.files)
            Write(c.name, extension);
        EXPECT_EQ(mManager.LoadSound(7, base), c.loaded != nullptr);
        EXPECT_EQ(mManager.GetSoundBuffer(7).mName, c.loaded ? base + c.loaded : "");
        EXPECT_EQ(mManager.GetNumSounds(), c.loaded ? 1 : 0);
    }
}

TEST_F(SoundManagerTest, SlotNumbersFromTwoHundredAndFiftySixAreRejected)
{
    const std::string base = Write("s", ".wav");
    // Slots run from 0 to 255; calls beyond that fail, and ReleaseSound(256) leaves the count
    // unchanged.
    EXPECT_FALSE(mManager.LoadSound(300, base));
    EXPECT_FALSE(mManager.LoadSound(256, base));
    EXPECT_FALSE(mManager.SetBaseVolume(256, 0.5));
    EXPECT_FALSE(mManager.SetBasePan(256, 100));
    EXPECT_EQ(mManager.GetSoundInstance(256), nullptr);
    mManager.ReleaseSound(256);
    EXPECT_EQ(mManager.GetNumSounds(), 0);

    EXPECT_EQ(mManager.GetSoundInstance(255), nullptr); // empty slot
    ASSERT_TRUE(mManager.LoadSound(255, base));
    EXPECT_TRUE(mManager.SetBaseVolume(255, 0.5));
    EXPECT_TRUE(mManager.SetBasePan(255, 100));
    EXPECT_NE(mManager.GetSoundInstance(255), nullptr);
}

TEST_F(SoundManagerTest, LoadByNameFillsFromTheTopWhileTheFreeIdIsTheLowest)
{
    const std::string base = Write("s", ".wav");
    EXPECT_EQ(mManager.GetFreeSoundId(), 0);
    // Loading by name takes the highest free slot, 255 first, while GetFreeSoundId reports the
    // lowest, 0, until 0 itself is taken and -1 means full.
    for (int id = 255; id >= 0; --id) {
        ASSERT_EQ(mManager.LoadSound(base), id);
        EXPECT_EQ(mManager.GetFreeSoundId(), id == 0 ? -1 : 0);
    }
    EXPECT_EQ(mManager.GetNumSounds(), 256);
    // The bare name matches no stored name, which carries ".wav", and no slot is free.
    EXPECT_EQ(mManager.LoadSound(base), -1);
    // The stored name carries its extension, so the same name given with
    // it finds the loaded slot.
    EXPECT_EQ(mManager.LoadSound(base + ".wav"), 0);
    mManager.ReleaseSound(3);
    EXPECT_EQ(mManager.GetFreeSoundId(), 3);
    // A failed load by name takes no slot.
    EXPECT_EQ(mManager.LoadSound(mDir.File("missing")), -1);
    EXPECT_EQ(mManager.GetFreeSoundId(), 3);
}

TEST_F(SoundManagerTest, ReleasingASoundReleasesItsInstancesOnly)
{
    ASSERT_TRUE(mManager.LoadSound(1, Write("one", ".wav")));
    ASSERT_TRUE(mManager.LoadSound(2, Write("two", ".wav")));
    Quib::SoundInstance* one = mManager.GetSoundInstance(1);
    Quib::SoundInstance* two = mManager.GetSoundInstance(2);
    one->Play(true, false);
    two->Play(true, false);
    // Eight output steps let both instances start playing before the release.
    mOutput.Step(8);
    mManager.ReleaseSound(1);
    // The pointer is still queried after the release, so a released instance must stay readable.
    EXPECT_TRUE(one->IsReleased());
    EXPECT_FALSE(two->IsReleased());
    EXPECT_FALSE(mManager.GetSoundBuffer(1).mData.has_value());
    EXPECT_EQ(mManager.GetSoundBuffer(1).mName, "");
    EXPECT_EQ(mManager.GetNumSounds(), 1);
    // Loading into a slot releases what played it before.
    ASSERT_TRUE(mManager.LoadSound(2, Write("three", ".au")));
    EXPECT_TRUE(two->IsReleased());
}

TEST_F(SoundManagerTest, MasterVolumeScalesTheWholeMix)
{
    ASSERT_TRUE(mManager.LoadSound(0, Write("s", ".wav")));
    // GetMasterVolume reads back what SetVolume set, so both calls change the same value.
    mManager.SetVolume(1.0);
    EXPECT_EQ(mManager.GetMasterVolume(), 1.0);
    mManager.SetMasterVolume(0.5);
    EXPECT_EQ(mManager.GetMasterVolume(), 0.5);
    // Played once, without looping, and released automatically.
    mManager.GetSoundInstance(0)->Play(false, true);
    mOutput.Step(1);
    const std::vector<float> mixed = mOutput.Step(1);
    // The second step's first value is the first sample, 100/32768, halved by the master volume.
    EXPECT_FLOAT_EQ(mixed[0], 0.5f * 100 / 32768);
}

TEST_F(SoundManagerTest, SoundsLoadFromPackFiles)
{
    std::vector<PakWriterEntry> entries;
    for (const char* extension : {".ogg", ".au"}) {
        // Write returns the name without the extension, so the extension is added to read the file
        // back.
        const Bytes bytes = ReadBack(Write("packed", extension) + extension);
        // ".ogg" is packed as tonea and ".au" as toneb, so each bare name resolves to one packed
        // file.
        entries.push_back({std::string("soundpack/tone") + (extension[1] == 'o' ? "a" : "b") + extension,
                           std::string(bytes.begin(), bytes.end())});
    }
    std::string error;
    const std::string pak = mDir.File("sounds.pak");
    ASSERT_TRUE(WritePakFile(pak, entries, &error)) << error;
    ASSERT_TRUE(gPakInterface->AddPakFile(pak));
    EXPECT_TRUE(mManager.LoadSound(0, "soundpack/tonea"));
    EXPECT_EQ(mManager.GetSoundBuffer(0).mName, "soundpack/tonea.ogg");
    // The tone was encoded at 44100 Hz, the output rate, so its 300 frames are kept.
    EXPECT_EQ(mManager.GetSoundBuffer(0).GetFrameCount(), 300u);
    EXPECT_TRUE(mManager.LoadSound(1, "soundpack/toneb"));
    EXPECT_EQ(mManager.GetSoundBuffer(1).mName, "soundpack/toneb.au");
}

TEST(SoundManagerWithoutOutput, LoadsNothingAndPlaysNothing)
{
    Quib::MixerSoundManager manager(nullptr);
    EXPECT_FALSE(manager.Initialized());
    // With no output LoadSound by slot reports success but stores nothing, and the name-based form
    // returns 255.
    EXPECT_TRUE(manager.LoadSound(0, "no/such/sound"));
    EXPECT_EQ(manager.GetNumSounds(), 0);
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
    EXPECT_EQ(manager.LoadSound("no/such/sound"), 255);
    manager.SetVolume(0.5);
    // These calls must also run without an output.
    manager.StopAllSounds();
    manager.ReleaseChannels();
}

} // namespace
