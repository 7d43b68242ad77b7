// The shot record after a sync point: ball paths written one block per run
// of a ball and read back newest first, records of older versions, and records
// cut short.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ReplayTestSupport.h"
#include "orv/DataReaderException.h"
#include "orv/DataSync.h"

namespace ReplayTest {

namespace {

using Sample = Quib::LogicMgr::BallPosInfo;

// The fixture runs only the click-and-path part of a shot record through a DataSync: Write wraps a
// writer at the current version, and Read wraps a reader at a chosen version, so one
// SyncClickTimes serves both directions and older layouts can be tested.
class ShotRecord : public ReplayFixture {
protected:
    ShotRecord() { NewBoard(); }

    Bytes Write()
    {
        Quib::DataWriter writer;
        writer.OpenMemory(32);
        Quib::DataSync sync(writer);
        // Writing always uses the current layout; only Read takes an older version.
        sync.mVersion = int32_t(Quib::Board::kRecordVersion);
        mLogic->SyncClickTimes(sync);
        return Bytes(writer.mData, writer.mData + writer.mDataLen);
    }

    void Read(const Bytes& bytes, int32_t version)
    {
        Quib::DataReader reader;
        reader.OpenMemory(bytes.data(), uint32_t(bytes.size()), false);
        Quib::DataSync sync(reader);
        sync.mVersion = version;
        mLogic->SyncClickTimes(sync);
    }
};

// The recorder's order: every ball on every tick.
TEST_F(ShotRecord, TwoBallsAreWrittenAsOneBlockEachAndReadBackNewestFirst)
{
    // Ball 0 is sampled on every tick from 0 to 20 (21 samples) and ball 3 from 10 to 14 (5
    // samples), interleaved per tick as the recorder stores them.
    for (int32_t tick = 0; tick <= 20; ++tick) {
        mLogic->mBallPositions.push_back({tick, 0, float(tick), 1, 2, 3, false});
        if (tick >= 10 && tick <= 14)
            mLogic->mBallPositions.push_back({tick, 3, float(100 + tick), 1, 2, 3, false});
    }
    mLogic->mClicks = {{4, false, false}, {9, true, false}};
    mLogic->mSpinResult[0] = 2;
    const Bytes bytes = Write();

    // clicks: count and 2 × (tick, one byte of bits); spins; blocks; the end.
    const size_t header = 4 + 2 * 5 + 8;
    const size_t block = 12;
    // Each block has 12 bytes (count, ball id, first tick) and then 16 bytes per sample, plus 4
    // for the end mark: 22 + 12 + 336 + 12 + 80 + 4 = 466 bytes.
    ASSERT_EQ(bytes.size(), header + block + 21 * 16 + block + 5 * 16 + 4);
    // The first block holds 21 samples of ball 0 from tick 0; the second, 21 × 16 bytes later,
    // holds 5 of ball 3 from tick 10.
    const Bytes expectedStart = ByteBuilder().Long(21).Long(0).Long(0).Get();
    const Bytes expectedSecond = ByteBuilder().Long(5).Long(3).Long(10).Get();
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), bytes.begin() + header));
    EXPECT_TRUE(std::equal(expectedSecond.begin(), expectedSecond.end(), bytes.begin() + header + block + 21 * 16));

    // Cleared so the read has to restore the clicks and the spin result itself.
    mLogic->mClicks.clear();
    mLogic->mSpinResult[0] = -1;
    Read(bytes, int32_t(Quib::Board::kRecordVersion));
    ASSERT_EQ(mLogic->mBallPositions.size(), 26u);
    EXPECT_EQ(mLogic->mClicks.size(), 2u);
    EXPECT_TRUE(mLogic->mClicks.back().mUp);
    EXPECT_EQ(mLogic->mSpinResult[0], 2);
    const auto& read = mLogic->mBallPositions;
    // Newest first means ticks descend, and on one tick the higher ball id comes first.
    for (size_t i = 1; i < read.size(); ++i) {
        const bool newerFirst = read[i - 1].mTick > read[i].mTick ||
                                (read[i - 1].mTick == read[i].mTick && read[i - 1].mBallId > read[i].mBallId);
        EXPECT_TRUE(newerFirst) << "at " << i;
    }
    // Ticks 20 to 15 give six samples of ball 0; at tick 14 ball 3 comes before ball 0, so index 6
    // is ball 3 with x 100 + 14 = 114.
    EXPECT_EQ(read.front().mX, 20);
    EXPECT_EQ(read[6].mBallId, 3);
    EXPECT_EQ(read[6].mX, 114);
}

// A multiball's second ball leaves and a later ball takes its number: each
// sample must come back at the tick it was taken.
TEST_F(ShotRecord, ABallNumberTakenAgainLaterInTheShotKeepsItsTicks)
{
    // Ball 1 runs from tick 5 to 9 and again from 20 to 30: two runs of one id, so it takes two
    // blocks.
    for (int32_t tick = 0; tick <= 30; ++tick) {
        mLogic->mBallPositions.push_back({tick, 0, float(tick), 1, 2, 3, false});
        if ((tick >= 5 && tick <= 9) || tick >= 20)
            mLogic->mBallPositions.push_back({tick, 1, float(100 + tick), 1, 2, 3, false});
    }
    const std::vector<Sample> written = mLogic->mBallPositions;
    Read(Write(), int32_t(Quib::Board::kRecordVersion));
    ASSERT_EQ(mLogic->mBallPositions.size(), written.size());
    // Every read sample is matched by tick and ball id and must keep its x, so the later run of
    // ball 1 cannot shift onto the first run's ticks.
    for (const Sample& sample : mLogic->mBallPositions) {
        const auto same = std::find_if(written.begin(), written.end(), [&sample](const Sample& kept) {
            return kept.mTick == sample.mTick && kept.mBallId == sample.mBallId;
        });
        ASSERT_NE(same, written.end()) << "ball " << sample.mBallId << " tick " << sample.mTick;
        EXPECT_EQ(same->mX, sample.mX) << "ball " << sample.mBallId << " tick " << sample.mTick;
    }
}

TEST_F(ShotRecord, ASyncPointWrittenBeforeItsShotEndedReadsWithoutPaths)
{
    mLogic->mBallPositions.push_back({1, 0, 5, 5, 0, 0, false});
    mLogic->mSpinResult[0] = 3;
    // A record of only a zero click count reads without throwing; it empties the ball paths and
    // leaves the spin result as it was.
    Read(ByteBuilder().Long(0).Get(), int32_t(Quib::Board::kRecordVersion));
    EXPECT_TRUE(mLogic->mBallPositions.empty());
    EXPECT_EQ(mLogic->mSpinResult[0], 3);
}

// Two blocks of two samples, for ball ids 0 and 3, as a record of the
// version holds them.
Bytes OldRecord(int32_t version)
{
    // The layout: click count 0, spin 1, a second spin 2 only after version 45, two blocks of 2
    // samples from tick 5 (x set to the ball id), velocity floats only after version 78, and the
    // end mark.
    ByteBuilder bytes;
    bytes.Long(0).Long(1);
    if (version > 45)
        bytes.Long(2);
    for (uint32_t id : {0u, 3u}) {
        bytes.Long(2).Long(id).Long(5);
        for (int sample = 0; sample < 2; ++sample) {
            bytes.Float(float(id)).Float(0);
            if (version > 78)
                bytes.Float(0).Float(0);
        }
    }
    return bytes.Long(0).Get();
}

TEST_F(ShotRecord, OlderVersionsReadTheirFieldsAndKeepOnlyPathsWithVelocities)
{
    struct Case {
        int32_t mVersion;
        size_t mKept;
        int32_t mSecondSpin;
    };
    // Up to version 45 the second spin stays -1; up to 78 samples lack velocities and none are
    // kept; from 79 all 4 are kept.
    const Case cases[] = {
        {23, 0, -1}, {28, 0, -1}, {45, 0, -1}, {46, 0, 2}, {78, 0, 2}, {79, 4, 2}, {82, 4, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mVersion);
        // Reset on each case, since the fixture's logic is shared across the loop.
        mLogic->mSpinResult[1] = -1;
        Bytes bytes = OldRecord(test.mVersion);
        ASSERT_NO_THROW(Read(bytes, test.mVersion));
        EXPECT_EQ(mLogic->mBallPositions.size(), test.mKept);
        EXPECT_EQ(mLogic->mSpinResult[0], 1);
        EXPECT_EQ(mLogic->mSpinResult[1], test.mSecondSpin);
        if (test.mKept > 0) {
            // Both blocks cover ticks 5 and 6; newest first puts ball 3 at tick 6 at the front.
            EXPECT_EQ(mLogic->mBallPositions.front().mBallId, 3);
        }
    }
}

TEST_F(ShotRecord, ARecordCutShortOrWithANegativeCountIsDamaged)
{
    const Bytes whole = OldRecord(82);
    // 2 bytes stop inside the click count, 9 stop one byte into the second spin, and 101 of 104
    // bytes stop inside the end mark.
    for (size_t length : {size_t(2), size_t(9), whole.size() - 3}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + long(length)), 82), Quib::DataReaderException);
    }
    // 0xFFFFFFFF as a click count reads as -1.
    EXPECT_THROW(Read(ByteBuilder().Long(0xFFFFFFFF).Get(), 82), Quib::DataReaderException);
    // A block count of 0x80000000 is negative as a signed 32-bit value.
    EXPECT_THROW(Read(ByteBuilder().Long(0).Long(1).Long(2).Long(0x80000000).Get(), 82), Quib::DataReaderException);
}

// A replayed ball is put where its samples say, from their ticks on: a
// number beyond what a shot records refuses the record.
TEST_F(ShotRecord, NumbersAtTheirLimitsAreRefused)
{
    // By default: one click at tick 4 and one block of one sample from tick 7 with x 300, y 200
    // and velocity 1, -2.
    struct Values {
        int32_t mClickTick = 4;
        int32_t mFirstTick = 7;
        uint32_t mCount = 1;
        float mSample[4] = {300, 200, 1, -2};
    };
    auto record = [](const Values& v) {
        ByteBuilder bytes;
        // Click count 1, the click's tick, a zero byte of bits, then both spin results as -1.
        bytes.Long(1).Long(uint32_t(v.mClickTick)).Append({0}).Long(uint32_t(-1)).Long(uint32_t(-1));
        bytes.Long(v.mCount).Long(0).Long(uint32_t(v.mFirstTick));
        // At most two samples are written, so a large count is not backed by sample bytes.
        for (uint32_t i = 0; i < std::min<uint32_t>(v.mCount, 2); ++i)
            for (float value : v.mSample)
                bytes.Float(value);
        return bytes.Long(0).Get();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* mWhat;
        std::function<void(Values&)> mChange;
        bool mRead;
    };
    // Accepted: a click at tick -1, a first sample at tick 0 and a velocity of -1. Refused: either
    // end of the 32-bit tick range, 30001 samples, a NaN x, and ±3e38 values.
    const Case cases[] = {
        {"as recorded", [](Values&) {}, true},
        {"click at tick -1", [](Values& v) { v.mClickTick = -1; }, true},
        {"click at tick 2^31-1", [](Values& v) { v.mClickTick = INT32_MAX; }, false},
        {"click at tick -2^31", [](Values& v) { v.mClickTick = INT32_MIN; }, false},
        {"first sample at tick 0", [](Values& v) { v.mFirstTick = 0; }, true},
        {"first sample at tick 2^31-1", [](Values& v) { v.mFirstTick = INT32_MAX; }, false},
        {"first sample at tick -2^31", [](Values& v) { v.mFirstTick = INT32_MIN; }, false},
        {"more samples than a shot records", [](Values& v) { v.mCount = 30001; }, false},
        {"x NaN", [nan](Values& v) { v.mSample[0] = nan; }, false},
        {"y 3e38", [](Values& v) { v.mSample[1] = 3e38f; }, false},
        {"speed -3e38", [](Values& v) { v.mSample[3] = -3e38f; }, false},
        {"speed -1", [](Values& v) { v.mSample[3] = -1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Values values;
        c.mChange(values);
        if (c.mRead) {
            EXPECT_NO_THROW(Read(record(values), 82));
            EXPECT_EQ(mLogic->mBallPositions.size(), 1u);
        } else {
            EXPECT_THROW(Read(record(values), 82), Quib::DataReaderException);
        }
    }
}

} // namespace

} // namespace ReplayTest
