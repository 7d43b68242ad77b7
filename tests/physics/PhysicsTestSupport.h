#pragma once
// Shared pieces of the geometry tests: a fixture that puts every class-wide
// setting back, a stand-in board that records the sounds and bubbles asked
// of it, and the outputs of one swept test with markers that show whether a
// test touched them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/MTRand.h"
#include "framework/graphics/QuibVector.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/PlayfieldStatics.h"

namespace PhysicsTest {

using Quib::QuibVector2;

class StandInBoard : public Quib::BoardServices {
public:
    struct Bubble {
        float x;
        float y;
        int32_t startCounter;
    };

    void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval,
                  float volume) override
    {
        mSounds.push_back(sound);
        mLastSoundArgs = {pitch, float(pan), float(delay), float(repeatInterval), volume};
    }
    // A bubble draws from the common generator while it is made, as the
    // effect does; the draw lands in mBubbleDraws.
    int32_t* AddBubble(float x, float y) override
    {
        mBubbleDraws.push_back(Quib::Rand());
        mBubbles.push_back({x, y, 1});
        return &mBubbles.back().startCounter;
    }

    std::vector<int32_t> mSounds;
    std::vector<float> mLastSoundArgs;
    std::vector<uint32_t> mBubbleDraws;
    // Reserved so that the counters handed out stay where they are.
    std::vector<Bubble> mBubbles = [] {
        std::vector<Bubble> bubbles;
        bubbles.reserve(64);
        return bubbles;
    }();
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Quib::ResetPlayfieldStatics();
        Quib::SetBoardServices(nullptr);
    }
    void TearDown() override
    {
        Quib::ResetPlayfieldStatics();
        Quib::SetBoardServices(nullptr);
    }
};

// What one swept test left behind. The outputs start at a marker value, so
// a test that fails can be seen not to have touched them.
struct Swept {
    static constexpr float kUntouched = -12345;

    bool hit = false;
    float time = 1;
    QuibVector2 contact{kUntouched, kUntouched};
    QuibVector2 normal{kUntouched, kUntouched};
    QuibVector2 hitVel{kUntouched, kUntouched};
    QuibVector2 spinVel{0, 0};

    bool Untouched() const
    {
        return contact.x == kUntouched && contact.y == kUntouched && normal.x == kUntouched &&
               normal.y == kUntouched && hitVel.x == kUntouched && hitVel.y == kUntouched;
    }
};

} // namespace PhysicsTest
