// The mixer's output, sample for sample. The render loops are written for
// the vectoriser, and these hashes were taken from the plain scalar loops
// they replaced: each scene must still mix to the same bits. No sum is
// reordered: every output sample still adds the channels one after another
// in channel order, each as sample × gain without fused multiply-adds, so the
// comparison is exact, not within a least-significant bit.
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundInstance.h"

#include "SoundFixtures.h"
#include "platform/AudioOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Noise, so that every bit of every sample takes part.
std::vector<int16_t> Noise(uint32_t seed, size_t samples)
{
    std::vector<int16_t> out(samples);
    for (int16_t& s : out) {
        seed = seed * 1664525u + 1013904223u;
        s = int16_t(seed >> 16);
    }
    return out;
}

struct Scene {
    const char* name;
    uint16_t channels;
    bool pitched;
    uint64_t hash;
};

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class MixerOutputTest : public ::testing::TestWithParam<Scene> {
protected:
    // Sound 0 loops for the whole run; sound 1 is a one-shot that ends in
    // the middle of a cycle; sound 2 loops several times inside one cycle.
    void LoadSounds(uint16_t channels)
    {
        const size_t lengths[] = {30000, 700, 97};
        for (unsigned int id = 0; id < 3; ++id) {
            const std::string base = mDir.File("sound" + std::to_string(id));
            SoundTest::WriteFile(base + ".wav",
                                 SoundTest::Wav16(channels, 44100, Noise(id + 1, lengths[id] * channels)));
            ASSERT_TRUE(mManager.LoadSound(id, base));
        }
    }

    // Renders a cycle straight from the mixer (before the output clips) and
    // folds its bits into the hash (FNV-1a).
    void Render(uint32_t frames)
    {
        std::vector<float> mix(size_t(frames) * 2, 0.0f);
        mManager.GetMixer().Render(mix.data(), frames);
        for (float sample : mix) {
            uint32_t bits;
            std::memcpy(&bits, &sample, sizeof bits);
            for (int i = 0; i < 4; ++i)
                mHash = (mHash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }

    TestSupport::TempDir mDir;
    Platform::HeadlessAudioOutput mOutput{44100};
    Quib::MixerSoundManager mManager{&mOutput};
    uint64_t mHash = 0xCBF29CE484222325ull;
};

TEST_P(MixerOutputTest, EveryChannelPlayingMixesToTheSameBitsAsTheScalarLoops)
{
    const Scene& scene = GetParam();
    LoadSounds(scene.channels);
    mManager.SetMasterVolume(0.9);
    std::vector<Quib::SoundInstance*> sounds;
    for (int i = 0; i < int(Quib::MixerSoundManager::MAX_CHANNELS); ++i) {
        const unsigned int id = i % 7 == 3 ? 1 : i % 11 == 5 ? 2 : 0;
        Quib::SoundInstance* sound = mManager.GetSoundInstance(id);
        ASSERT_NE(sound, nullptr);
        // Pans past both ends, volumes from silence to above one.
        sound->SetPan(i * 170 - 11000);
        sound->SetVolume(double(i % 9) * 0.15);
        // Rates from the clamp below 0.25 to the clamp above 4.
        if (scene.pitched)
            sound->AdjustPitch(double(i % 17) * 3.3 - 26.0);
        sound->Play(id != 1, false);
        sounds.push_back(sound);
    }
    // Cycle lengths with odd tails, and some longer than the mixer's block.
    const uint32_t cycles[] = {1, 7, 512, 1023, 1500, 2053, 333, 64};
    for (size_t c = 0; c < std::size(cycles); ++c) {
        Render(cycles[c]);
        if (c == 3) {
            // Changes in the middle of the run: rates, gains and pans move,
            // some channels stop.
            for (size_t i = 0; i < sounds.size(); i += 5) {
                sounds[i]->AdjustPitch(double(i % 5) - 2.5);
                sounds[i]->SetVolume(0.5);
                sounds[i]->SetPan(-int(i) * 40);
            }
            for (size_t i = 2; i < sounds.size(); i += 13)
                sounds[i]->Stop();
        }
    }
    EXPECT_EQ(mHash, scene.hash) << std::hex << "0x" << mHash;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MixerOutputTest,
                         ::testing::Values(Scene{"PlainMono", 1, false, 0x37c945790e4a8c75},
                                           Scene{"PlainStereo", 2, false, 0x206d33646fd142fb},
                                           Scene{"ResampledMono", 1, true, 0x611591e7ca24cf78},
                                           Scene{"ResampledStereo", 2, true, 0xbb959b9cfa0166c5}),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
