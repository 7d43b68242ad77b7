#pragma once
// Games started as the application starts them (see the saved games'
// fixture) with their sync points, and shot records and replay files made
// by hand, byte by byte.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/board/ReplayDialog.h"
#include "orv/DataReader.h"
#include "orv/DataWriter.h"
#include "saves/SavesTestSupport.h"

namespace ReplayTest {

using SavesTest::Bytes;
using SavesTest::WriteRecord;

// Little-endian bytes as the readers take them.
class ByteBuilder {
public:
    ByteBuilder& Long(uint32_t value) { return Put(&value, 4); }
    ByteBuilder& Short(uint16_t value) { return Put(&value, 2); }
    ByteBuilder& Float(float value) { return Put(&value, 4); }
    ByteBuilder& Append(const Bytes& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& Get() const { return mBytes; }

private:
    ByteBuilder& Put(const void* value, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(value);
        mBytes.insert(mBytes.end(), bytes, bytes + size);
        return *this;
    }

    Bytes mBytes;
};

class ReplayFixture : public SavesTest::SavesFixture {
protected:
    Quib::ReplayDialog& Bar() { return *mBoard->mReplayDialog; }

    // Plays shots to their ends.
    void PlayShots(int count)
    {
        for (int shot = 0; shot < count; ++shot) {
            Shoot();
            FinishShot();
        }
    }

    // Steps until the replayed shot has run to its end.
    void FinishReplayedShot()
    {
        ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState == Quib::LOGIC_SHOT; }, kMaxShotUpdates));
        ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState != Quib::LOGIC_SHOT; }, kMaxShotUpdates));
    }

    // Done on the bar, once it has slid in.
    void PressDone()
    {
        ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
        Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_DONE);
    }
};

} // namespace ReplayTest
