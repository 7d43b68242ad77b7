// Every sound of the set decodes through the sound manager's loaders into
// audible samples, in each of the three file formats, and plays on the
// virtual output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "ContentTestSupport.h"
#include "ResourceIdList.h"
#include "framework/sound/SoundInstance.h"
#include "game/res/Res.h"

namespace {

using namespace ContentTest;

TEST(ContentSoundTest, EverySoundDecodesToAudibleSamples)
{
    LoadedContent content(false);
    ASSERT_TRUE(content.ParseManifest());
    ASSERT_EQ(content.LoadAndBind("Init"), "");
    ASSERT_EQ(content.LoadAndBind("LoadingThread"), "");
    std::set<std::string> extensions;
    int sounds = 0;
    for (const ResGen::ResourceIdEntry& entry : ResGen::ReadResourceIdList(CONTENT_ID_TABLE)) {
        if (entry.mKind != "SOUND")
            continue;
        SCOPED_TRACE(entry.mName);
        ++sounds;
        const Quib::SoundBuffer& buffer = content.mHost.mSounds.GetSoundBuffer(unsigned(Quib::GetSoundById(entry.mId)));
        ASSERT_TRUE(buffer.mData.has_value());
        const float* samples = reinterpret_cast<const float*>(buffer.mData->data());
        size_t count = buffer.mData->size() / sizeof(float);
        float peak = 0;
        double energy = 0;
        for (size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::fabs(samples[i]));
            energy += double(samples[i]) * samples[i];
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(std::sqrt(energy / double(count)), 0.01);
        EXPECT_GT(double(buffer.GetFrameCount()) / buffer.mFormat.mSampleRate, 0.03);
        extensions.insert(buffer.mName.substr(buffer.mName.rfind('.')));
    }
    EXPECT_EQ(sounds, 95);
    EXPECT_EQ(extensions, (std::set<std::string>{".wav", ".ogg", ".au"}));

    // A peg hit reaches the mix of the virtual output.
    Quib::SoundInstance* hit = content.mHost.mSounds.GetSoundInstance(unsigned(Quib::SOUND_PEGHIT));
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(hit->Play(false, true));
    // The request is applied after the cycle it was posted in.
    content.mHost.mOutput.Step(1);
    std::vector<float> mixed = content.mHost.mOutput.Step(8192);
    float loudest = 0;
    for (float s : mixed)
        loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(loudest, 0.05f);
}

} // namespace
