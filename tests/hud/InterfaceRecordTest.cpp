// The panels' record: its layout, the fields each version of the board's
// record brings, and the damaged records it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "InterfaceTestSupport.h"
#include "playfield/RecordTestSupport.h"

namespace HudTest {
namespace {

using PlayfieldTest::Bytes;
using PlayfieldTest::ReadRecord;
using PlayfieldTest::WriteRecord;

using InterfaceRecordTest = InterfaceTest;

// Something in every field of the record.
void Fill(Quib::InterfaceMgr& panels)
{
    panels.mBallsSettled = false;
    panels.mShotMeterReached = true;
    panels.mShotStartFeverLevel = 3;
    panels.mFeverBlink = 4;
    panels.mTopScore = 5;
    // The shown and peak values differ, so an older record, which gives the peak the shown value,
    // can be told from one that carries the peak.
    panels.mShotMeterShown = 30000;
    panels.mShotMeterTarget = 7;
    panels.mShotMeterBlink = 8;
    panels.mLoadGunTimer = 9;
    panels.mTubeGap = 10;
    panels.mPendingBottomBall = 11;
    panels.mBalls = {{400.5f, -1.5f}, {386.5f, 0.25f}};
    panels.mFeverSweep = 12;
    panels.mFeverSweepTimer = -13;
    panels.mFeverBlinkLevel = 14;
    panels.mTopScoreName = "Moss";
    panels.mStageNum = 15;
    panels.mLevelNum = 16;
    panels.mShownScore[0] = 17;
    panels.mShownScore[1] = 18;
    panels.mScoreUpdateDelay = 19;
    panels.mPlayerMsgTimer[0] = 20;
    panels.mPlayerMsg[0] = "A";
    panels.mPlayerMsgTimer[1] = 21;
    panels.mPlayerMsg[1] = "BC";
    panels.mStackTarget = 12;
    panels.mStackLevel = 13;
    panels.mFeverAnim = 24;
    panels.mScoreBlink[0] = 25;
    panels.mScoreBlink[1] = 26;
    panels.mTotalScore = 27;
    panels.mShotMeterPeak = 90000;
}

Bytes Expected()
{
    // The record is one byte, then the fields in the order Fill sets them. The ball count comes
    // before each ball's two floats, strings go through Str, the score blinks take 16 bits, and
    // -13 is written in its unsigned form.
    return Bytes()
        .U8(0x02)
        .U32(3).U32(4).U32(5).U32(30000).U32(7).U32(8).U32(9).U32(10).U32(11)
        .U32(2).F32(400.5f).F32(-1.5f).F32(386.5f).F32(0.25f)
        .U32(12).U32(uint32_t(-13)).U32(14)
        .Str("Moss").U32(15).U32(16)
        .U32(17).U32(18).U32(19)
        .U32(20).Str("A").U32(21).Str("BC").U32(12).U32(13)
        .U32(24)
        .U16(25).U16(26)
        .U32(27)
        .U32(90000);
}

TEST_F(InterfaceRecordTest, TheRecordHasItsLayoutAndComesBackByteForByte)
{
    Fill(mPanels);
    const std::vector<uint8_t> bytes = WriteRecord(mPanels);
    EXPECT_EQ(bytes, Expected().mData);

    // A fresh copy on the same board, after reading, must write back the very same bytes.
    Quib::InterfaceMgr copy(&mBoard);
    ReadRecord(copy, bytes);
    EXPECT_EQ(WriteRecord(copy), bytes);
}

TEST_F(InterfaceRecordTest, EachVersionBringsItsFieldsAndOlderOnesTakeDefaults)
{
    // The versions sit on each side of every threshold the checks below use, such as 6 and 7 for
    // the sweep.
    for (int32_t version : {5, 6, 7, 8, 9, 26, 27, 33, 34, 40, 41, 42, 53, 54, 82}) {
        SCOPED_TRACE(version);
        Quib::InterfaceMgr source(&mBoard);
        Fill(source);
        const std::vector<uint8_t> bytes = WriteRecord(source, version);

        Quib::InterfaceMgr panels(&mBoard);
        // Seeded with -99 so the zeros expected for older versions must come from the reading, not
        // from construction.
        panels.mFeverAnim = panels.mScoreBlink[0] = panels.mTotalScore = panels.mShotMeterPeak = -99;
        ReadRecord(panels, bytes, version);
        EXPECT_EQ(panels.mPendingBottomBall, 11);
        EXPECT_EQ(panels.mBalls.size(), 2u);
        EXPECT_EQ(panels.mFeverSweep, version > 6 ? 12 : -1);
        EXPECT_EQ(panels.mTopScoreName, version > 7 ? "Moss" : "");
        EXPECT_EQ(panels.mShownScore[1], version > 8 ? 18 : 0);
        EXPECT_EQ(panels.mStackLevel, version > 26 ? 13 : 0);
        EXPECT_EQ(panels.mFeverAnim, version > 33 ? 24 : 0);
        EXPECT_EQ(panels.mScoreBlink[0], version > 40 ? 25 : 0);
        EXPECT_EQ(panels.mTotalScore, version > 41 ? 27 : 0);
        // Before version 54 the peak takes the shown value, 30000.
        EXPECT_EQ(panels.mShotMeterPeak, version > 53 ? 90000 : 30000);
    }
}

TEST_F(InterfaceRecordTest, ReadingClearsGlowsAndFadingLooksEvenWhenNothingIsRestored)
{
    // Version 4 restores none of the checked fields, so the top score stays 77, yet the glows and
    // fade layers are still cleared; version 82 restores 5.
    for (int32_t version : {4, 82}) {
        SCOPED_TRACE(version);
        Quib::InterfaceMgr source(&mBoard);
        Fill(source);
        const std::vector<uint8_t> bytes = WriteRecord(source, version);

        mPanels.Clear();
        mPanels.mTopScore = 77;
        std::fill(std::begin(mPanels.mFeverGlow), std::end(mPanels.mFeverGlow), 20);
        mPanels.mFadeLayers.push_back(std::make_unique<Quib::InterfaceMgr::InterfaceLayer>());
        ReadRecord(mPanels, bytes, version);
        EXPECT_TRUE(mPanels.mFadeLayers.empty());
        EXPECT_TRUE(std::all_of(std::begin(mPanels.mFeverGlow), std::end(mPanels.mFeverGlow),
            [](int32_t glow) { return glow == 0; }));
        EXPECT_EQ(mPanels.mTopScore, version == 4 ? 77 : 5);
    }
}

// The award picture's frame, and the tube's counters that hold the tube
// and the launcher until they run out: outside the run the panels give them
// the record is damaged.
TEST_F(InterfaceRecordTest, CountersOutsideTheirRunsAreDamage)
{
    using Panels = Quib::InterfaceMgr;
    // Each counter is listed with the highest value it may take; 0 is the lowest for every one.
    const struct {
        const char* mName;
        int32_t Panels::*mField;
        int32_t mHigh;
    } counters[] = {
        {"award", &Panels::mShotMeterBlink, 399},
        {"load", &Panels::mLoadGunTimer, Panels::kLastLoadTick},
        {"gap", &Panels::mTubeGap, Panels::kMaxTubeGap},
        {"bottom ball", &Panels::mPendingBottomBall, Panels::kMaxBottomBallDelay},
        {"spring target", &Panels::mStackTarget, Panels::kMaxSpringBalls},
        {"spring", &Panels::mStackLevel, Panels::kMaxSpringBalls},
    };
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const auto& counter : counters) {
        // The values tried are both limits, one past each limit, and the extremes of int32_t.
        for (int32_t value : {kMin, -1, 0, 1, counter.mHigh, counter.mHigh + 1, kMax}) {
            SCOPED_TRACE(std::string(counter.mName) + " " + std::to_string(value));
            Quib::InterfaceMgr source(&mBoard);
            Fill(source);
            // Only the chosen counter changes; the rest keep Fill's values.
            source.*counter.mField = value;
            const std::vector<uint8_t> bytes = WriteRecord(source);
            Quib::InterfaceMgr panels(&mBoard);
            if (value >= 0 && value <= counter.mHigh)
                EXPECT_NO_THROW(ReadRecord(panels, bytes));
            else
                EXPECT_THROW(ReadRecord(panels, bytes), Quib::DataReaderException);
        }
    }
}

TEST_F(InterfaceRecordTest, DamagedTubesAreRefused)
{
    // The ball count follows the first byte and nine 32-bit fields, so it starts at byte 37.
    const size_t countAt = 1 + 9 * 4;
    std::vector<uint8_t> tooMany = Expected().mData;
    // Overwriting the three low bytes of the count, which was 2, gives the count named below; the
    // high byte stays 0.
    tooMany[countAt + 0] = 0xA1;
    tooMany[countAt + 1] = 0x86;
    tooMany[countAt + 2] = 0x01; // 100,001 balls
    std::vector<uint8_t> notANumber = Expected().mData;
    const Bytes nan = Bytes().F32(std::numeric_limits<float>::quiet_NaN());
    // The NaN replaces the first ball's first float, just after the count.
    std::copy(nan.mData.begin(), nan.mData.end(), notANumber.begin() + countAt + 4);
    for (const std::vector<uint8_t>* bytes : {&tooMany, &notANumber})
        EXPECT_THROW(ReadRecord(mPanels, *bytes), Quib::DataReaderException);
}

} // namespace
} // namespace HudTest
