// The lucky spin: the wheel over the board, its braking and stop, the prizes
// it books and grants, replayed spins, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LevelBuilder.h"
#include "rules/ShotTestSupport.h"
#include "game/board/SlotMachineDialog.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/effects/FloatingText.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "orv/DataSync.h"

namespace {

using Driver::LevelBuilder;
using Quib::SlotMachineDialog;

// Single-precision pi, used only by Degrees below.
constexpr float kPi = 3.14159265f;
// Record version stamped on both sides of every Write and Read round trip in this fixture, so
// writer and reader agree on it.
constexpr int32_t kRecordVersion = 82;
// Prize numbers as mSpinResult holds them; the stop test below ties the triple to quadrant 0, the
// hat to quadrants 1 and 3, and the power to quadrant 2.
constexpr int32_t kTriple = 2;
constexpr int32_t kHat = 1;
constexpr int32_t kPower = 0;

// Converts degrees to radians for the wheel's angle fields, e.g. 90 gives about 1.5708.
float Degrees(float degrees)
{
    return degrees * kPi / 180;
}

// Each test starts on a fresh board in a shot over one green peg, with mWheel pointing at that
// board's dialog.
class LuckySpinTest : public RulesTest::ShotFixture {
protected:
    static void SetUpTestSuite()
    {
        ShotFixture::SetUpTestSuite();
        sGame->LoadGroups({"LuckySpin"});
    }

    // The four bound sounds are the ones Played and DingsQueued look for; Restart then builds the
    // first board.
    LuckySpinTest()
    {
        BindSounds({{&Quib::SOUND_POWERUP_LUCKYSPIN, Quib::SOUND_POWERUP_LUCKYSPIN_ID},
                    {&Quib::SOUND_DING, Quib::SOUND_DING_ID},
                    {&Quib::SOUND_TING, Quib::SOUND_TING_ID},
                    {&Quib::SOUND_AAH, Quib::SOUND_AAH_ID}});
        Restart();
    }

    // A new board in a shot over one green peg, the shot's first.
    void Restart()
    {
        // Every call makes a new board, so mWheel is re-read below rather than kept from the
        // previous board.
        NewBoard();
        LevelBuilder level;
        level.Bucket(325, 540).Peg(325, 300, Quib::PEG_POWERUP);
        StartShot(level);
        // One green peg already counted marks this peg as the shot's first, which books its prize
        // in slot 0 of mSpinResult; a count of 2 moves it to slot 1, as the later-green-peg test
        // shows.
        mLogic->mPowerupPegsHitThisShot = 1;
        mWheel = mBoard->mSlotMachineDialog;
    }

    // The wheel turning freely at the angle, its light and quadrant set.
    void Turning(float angle, float speed, int32_t freeRun)
    {
        mWheel->mBall = mBall;
        mWheel->mPeg = Peg(0);
        // A result tick of 0 means the wheel has not stopped yet; the tests read 1 right after a
        // stop.
        mWheel->mResultTick = 0;
        mWheel->mStartDelay = 0;
        mWheel->mFreeRunTicks = freeRun;
        mWheel->mSpeed = speed;
        mWheel->mAngle = angle;
        // Must follow the angle, since the braking below depends on the light under the arrow
        // before the step.
        mWheel->CalcCurLight();
    }

    int DingsQueued() const
    {
        int count = 0;
        // Counts only ding entries, so other sounds queued by the same step do not change the
        // result; callers use ForgetSounds to clear earlier dings.
        for (const auto& [desc, tick] : mBoard->mSoundMgr->mLastPlayed)
            count += desc.mSoundId == Quib::SOUND_DING ? 1 : 0;
        return count;
    }

    std::vector<uint8_t> Write(SlotMachineDialog& wheel)
    {
        Quib::PhysObjSyncScope scope(0, true);
        Quib::DataSync sync;
        Quib::DataWriter* writer = sync.StartWriteMemory(64);
        sync.mVersion = kRecordVersion;
        wheel.SyncState(sync);
        return std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
    }

    void Read(SlotMachineDialog& wheel, const std::vector<uint8_t>& bytes)
    {
        Quib::PhysObjSyncScope scope(0, true);
        Quib::DataSync sync;
        sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
        sync.mVersion = kRecordVersion;
        wheel.SyncState(sync);
    }

    // Owned by the board; only borrowed here.
    SlotMachineDialog* mWheel = nullptr;
};

// Forty lights, ten per 90-degree quadrant. 44.99° and 45.01° both show light 5 but fall in
// quadrants 0 and 1, so quadrant borders fall inside a light; 3.9° and 4.1° show the step from
// light 0 to 1; -4°, 359.9° and 360° all wrap to light 0 in quadrant 0.
TEST_F(LuckySpinTest, AnglesCoverLightsAndQuadrants)
{
    struct Case {
        float mDegrees;
        int32_t mLight;
        int32_t mQuadrant;
    };
    const Case cases[] = {
        {0, 0, 0},      {44.99f, 5, 0},  {45.01f, 5, 1},  {134.99f, 15, 1}, {135.01f, 15, 2}, {224.99f, 25, 2},
        {225.01f, 25, 3}, {314.99f, 35, 3}, {315.01f, 35, 0}, {359.9f, 0, 0}, {-4, 0, 0}, {360, 0, 0},
        {90, 10, 1},    {180, 20, 2},    {270, 30, 3},    {3.9f, 0, 0},    {4.1f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDegrees);
        EXPECT_EQ(SlotMachineDialog::LightAt(Degrees(c.mDegrees)), c.mLight);
        EXPECT_EQ(SlotMachineDialog::QuadrantAt(Degrees(c.mDegrees)), c.mQuadrant);
    }
}

// Quadrants 1 and 3 both book the hat, giving one hat charge and switching the hat on; quadrant 0
// gives one triple charge; slot 1 stays -1 because this is the shot's first green peg.
TEST_F(LuckySpinTest, TheStopBooksThePrizeOfTheQuadrantLeftAndRightBothTheHat)
{
    struct Case {
        float mDegrees;
        int32_t mBooked;
        int32_t mHats;
        int32_t mTriples;
    };
    const Case cases[] = {{20, kTriple, 0, 1}, {100, kHat, 1, 0}, {190, kPower, 0, 0}, {280, kHat, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDegrees);
        Restart();
        // A speed of 0.0001 with no free run is slow enough that a single UpdatePointer stops the
        // wheel, as the result tick of 1 and speed of 0 show.
        Turning(Degrees(c.mDegrees), 0.0001f, 0);
        mWheel->UpdatePointer();

        EXPECT_EQ(mWheel->mResultTick, 1);
        EXPECT_EQ(mWheel->mSpeed, 0);
        EXPECT_EQ(mLogic->mSpinResult[0], c.mBooked);
        EXPECT_EQ(mLogic->mSpinResult[1], -1);
        EXPECT_EQ(mLogic->mMagicHatCharges[0], c.mHats);
        EXPECT_EQ(mLogic->mMagicHatActive, c.mHats > 0);
        EXPECT_EQ(mLogic->mTripleScoreCharges[0], c.mTriples);
    }
}

// One step of 0.01 radians from each start: onto a border light, onto a
// ding light from the light before it, along the ding light, and elsewhere.
TEST_F(LuckySpinTest, TheArrowBrakesByTheLightUnderIt)
{
    // At 0.01 a step: a border light brakes nothing, stepping onto the ding light brakes 0.0016
    // and dings, and the ding light itself or an ordinary light brakes 0.0008; with free-run ticks
    // left nothing brakes but the ding still plays.
    struct Case {
        float mDegrees;
        int32_t mFreeRun;
        float mBrake;
        int mDings;
    };
    const Case cases[] = {
        {45, 0, 0, 0},        {58.3f, 0, 0.0016f, 1}, {55, 0, 0.0008f, 0},
        {27, 0, 0.0008f, 0},  {58.3f, 5, 0, 1},       {27, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mDegrees << " free run " << c.mFreeRun);
        ForgetSounds();
        // Preset to 3 so the reset to 0 that comes with a ding can be seen.
        mWheel->mDingCount = 3;
        Turning(Degrees(c.mDegrees), 0.01f, c.mFreeRun);
        mWheel->UpdatePointer();
        EXPECT_FLOAT_EQ(mWheel->mSpeed, 0.01f - c.mBrake);
        EXPECT_EQ(DingsQueued(), c.mDings);
        EXPECT_EQ(mWheel->mDingCount, c.mDings ? 0 : 3);
        // Free-run ticks drop by one per update and stop at 0.
        EXPECT_EQ(mWheel->mFreeRunTicks, std::max(c.mFreeRun - 1, 0));
    }
}

TEST_F(LuckySpinTest, TheWheelStopsTheTickAndLeavesWithItsPrizeAClickStopsItAtOnce)
{
    mLogic->mPowerup[0] = Quib::POWERUP_LUCKYSPIN;
    // Zero, so the hit below counts as the shot's first green peg and books slot 0.
    mLogic->mPowerupPegsHitThisShot = 0;
    HitAt(Peg(0));
    EXPECT_TRUE(Played(Quib::SOUND_POWERUP_LUCKYSPIN));
    ASSERT_TRUE(mGame.IsInTree(mWheel));
    EXPECT_TRUE(mBoard->mSoundMgr->mMusicPaused);
    // The wheel starts a full height above the board and waits kStartDelay before turning.
    EXPECT_EQ(mWheel->mY, -mWheel->mHeight);
    EXPECT_EQ(mWheel->mStartDelay, SlotMachineDialog::kStartDelay);

    // While the wheel is up the board's tick count stands still, even as the wheel slides down to
    // 140 over 60 steps.
    const int32_t ticks = mBoard->mTickCount;
    mGame.Step(60);
    EXPECT_EQ(mBoard->mTickCount, ticks);
    EXPECT_EQ(mWheel->mY, 140);
    EXPECT_EQ(mWheel->mResultTick, 0);
    // The in-game menu opened and closed over the wheel.
    mBoard->Pause(true);
    mBoard->Pause(false);
    // Opening and closing the menu must not resume the music while the wheel is still up.
    EXPECT_TRUE(mBoard->mSoundMgr->mMusicPaused) << "the music waits for the wheel";

    // A click stops the wheel at once, whatever its speed.
    mGame.Click(mWheel);
    EXPECT_EQ(mWheel->mResultTick, 1);
    const int32_t booked = mLogic->mSpinResult[0];
    // ResultOf 3 books the hat, the same prize as quadrant 1; other results are booked as they
    // are.
    EXPECT_EQ(booked, SlotMachineDialog::ResultOf(mWheel->mQuadrant) == 3 ? kHat
                                                                          : SlotMachineDialog::ResultOf(mWheel->mQuadrant));

    // The wheel stays for kLeaveTick - 1 steps and leaves on the next, then the music resumes and
    // the prize shows: a hat on the ball or the tripler text.
    mGame.Step(SlotMachineDialog::kLeaveTick - 1);
    EXPECT_TRUE(mGame.IsInTree(mWheel));
    mGame.Step(1);
    EXPECT_FALSE(mGame.IsInTree(mWheel));
    EXPECT_FALSE(mBoard->mSoundMgr->mMusicPaused);
    EXPECT_EQ(mBall->mHasHat, booked == kHat);
    EXPECT_EQ(FindText("Score Tripler") != nullptr, booked == kTriple);
    mGame.Step(1);
    // The board ticks again only on the step after the wheel has gone.
    EXPECT_GT(mBoard->mTickCount, ticks);
}

// Already active, the prize adds two charges; inactive, it adds one and switches the power on;
// either way the text shows one turn more than the charges.
TEST_F(LuckySpinTest, TripleScoreAddsTwoWhileActiveWithoutChargeAndOneAtFirst)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        Restart();
        mLogic->mTripleScoreActive = active;
        mLogic->DoSlotMachineResult(kTriple, mBall);
        mLogic->FinishSlotMachine(mBall, Peg(0));

        EXPECT_TRUE(mLogic->mTripleScoreActive);
        EXPECT_EQ(mLogic->mTripleScoreCharges[0], active ? 2 : 1);
        EXPECT_EQ(mLogic->mCornerText, "Triple Score");
        Quib::FloatingText* text = FindText("Score Tripler");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->mLines, (std::vector<std::string>{"Score Tripler", active ? "3 Turns" : "2 Turns"}));
    }
}

// Candidates are the powers of characters 0 to 10, in index order, skipping lucky spin. With rand1
// 0 and rand2 1, the first green peg draws candidates[1] and the second draws candidates[0], so
// slot 1 uses mShotRand1.
TEST_F(LuckySpinTest, ALaterGreenPegBooksTheSecondSlotAndDrawsItsPowerWithTheFirstNumber)
{
    Quib::CharacterMgr& characters = *mBoard->mCharacterMgr;
    mLogic->mMaxStage = 10;
    std::vector<Quib::PowerupType> candidates;
    for (int32_t i = 0; i < 11; ++i)
        if (const Quib::CharacterInfo* info = characters.GetCharacterInfo(i))
            if (info->mPowerup != Quib::POWERUP_LUCKYSPIN)
                candidates.push_back(Quib::PowerupType(info->mPowerup));
    ASSERT_GE(candidates.size(), 2u);
    mLogic->mShotRand1 = 0;
    mLogic->mShotRand2 = 1;

    EXPECT_EQ(mLogic->GetSlotMachinePowerup(), candidates[1]);
    mLogic->mPowerupPegsHitThisShot = 2;
    EXPECT_EQ(mLogic->GetSlotMachinePowerup(), candidates[0]);
    mLogic->DoSlotMachineResult(kPower, mBall);
    // A second green peg books slot 1, leaves slot 0 at -1 and plays the ting.
    EXPECT_EQ(mLogic->mSpinResult[0], -1);
    EXPECT_EQ(mLogic->mSpinResult[1], kPower);
    EXPECT_TRUE(Played(Quib::SOUND_TING));

    // A record's negative number still picks a candidate.
    mLogic->mShotRand1 = -7;
    // The number is taken unsigned before the modulo: -7 becomes 4294967289, which is odd, so with
    // two candidates it picks candidates[1].
    EXPECT_EQ(mLogic->GetSlotMachinePowerup(), candidates[uint32_t(-7) % candidates.size()]);
}

// With no character left whose power is not lucky spin, the draw falls back to the guide; each
// character's power is put back from saved before the check.
TEST_F(LuckySpinTest, WithEveryCharacterOnLuckySpinTheBottomGivesGuide)
{
    Quib::CharacterMgr& characters = *mBoard->mCharacterMgr;
    std::vector<int32_t> saved;
    for (int32_t i = 0; i < 11; ++i)
        if (Quib::CharacterInfo* info = characters.GetCharacterInfo(i)) {
            saved.push_back(info->mPowerup);
            info->mPowerup = Quib::POWERUP_LUCKYSPIN;
        }
    mLogic->mMaxStage = 10;
    const Quib::PowerupType power = mLogic->GetSlotMachinePowerup();
    for (int32_t i = 0; i < int32_t(saved.size()); ++i)
        characters.GetCharacterInfo(i)->mPowerup = saved[size_t(i)];
    EXPECT_EQ(power, Quib::POWERUP_GUIDE);
}

// Replaying, the recorded prize is granted with no wheel and no spin or ting sound; a recorded
// power prize grants no triple, and -1 grants nothing.
TEST_F(LuckySpinTest, AReplayedShotGrantsTheRecordedPrizeAtOnceAndSilently)
{
    struct Case {
        int32_t mRecorded;
        int32_t mTriples;
        bool mText;
    };
    for (const Case c : {Case{kTriple, 1, true}, Case{kPower, 0, false}, Case{-1, 0, false}}) {
        SCOPED_TRACE(c.mRecorded);
        Restart();
        mLogic->mReplaying = true;
        mLogic->mSpinResult[0] = c.mRecorded;
        mLogic->DoSlotMachine(mBall, Peg(0));

        EXPECT_FALSE(mGame.IsInTree(mWheel));
        EXPECT_FALSE(Played(Quib::SOUND_POWERUP_LUCKYSPIN));
        EXPECT_FALSE(Played(Quib::SOUND_TING));
        EXPECT_EQ(mLogic->mTripleScoreCharges[0], c.mTriples);
        EXPECT_EQ(FindText("Score Tripler") != nullptr, c.mText);
    }
}

TEST_F(LuckySpinTest, TheRecordReadsBackToTheSameBytes)
{
    // After 150 steps the wheel must still be turning, so the record holds a live spin.
    mBoard->DoSlotMachineDialog(mBall, Peg(0));
    mGame.Step(150);
    ASSERT_EQ(mWheel->mResultTick, 0);
    const std::vector<uint8_t> written = Write(*mWheel);

    SlotMachineDialog copy(mBoard);
    Read(copy, written);
    EXPECT_EQ(copy.mAngle, mWheel->mAngle);
    EXPECT_EQ(copy.mY, mWheel->mY);
    EXPECT_EQ(Write(copy), written);

    // So does every record of the spin as it slows to its stop.
    for (int tick = 0; tick < 3000 && mWheel->mResultTick == 0; ++tick) {
        mGame.Step(1);
        const std::vector<uint8_t> slower = Write(*mWheel);
        ASSERT_NO_THROW(Read(copy, slower)) << "at a speed of " << mWheel->mSpeed;
    }
    EXPECT_NE(mWheel->mResultTick, 0);
}

// Write accepts a damaged dialog, so the damage reaches the bytes; the reader, loaded with the
// intact record, must throw and keep that state exactly, as its re-written bytes show.
TEST_F(LuckySpinTest, ADamagedRecordIsRefusedAndChangesNothing)
{
    struct Case {
        const char* mName;
        void (*mDamage)(SlotMachineDialog&);
    };
    const Case cases[] = {
        {"angle NaN", [](SlotMachineDialog& w) { w.mAngle = std::numeric_limits<float>::quiet_NaN(); }},
        {"angle infinite", [](SlotMachineDialog& w) { w.mAngle = std::numeric_limits<float>::infinity(); }},
        {"angle below 0", [](SlotMachineDialog& w) { w.mAngle = -0.01f; }},
        {"angle above 2 pi", [](SlotMachineDialog& w) { w.mAngle = 6.3f; }},
        {"angle huge", [](SlotMachineDialog& w) { w.mAngle = 3e9f; }},
        {"speed NaN", [](SlotMachineDialog& w) { w.mSpeed = std::numeric_limits<float>::quiet_NaN(); }},
        {"speed infinite", [](SlotMachineDialog& w) { w.mSpeed = -std::numeric_limits<float>::infinity(); }},
        {"speed huge", [](SlotMachineDialog& w) { w.mSpeed = 1e30f; }},
        // Hours to pass a light where the arrow never brakes, or for ever.
        {"speed far below the slowest braking", [](SlotMachineDialog& w) { w.mSpeed = 1e-6f; }},
        {"speed too small to turn the arrow", [](SlotMachineDialog& w) { w.mSpeed = 1e-30f; }},
        {"quadrant 4", [](SlotMachineDialog& w) { w.mQuadrant = 4; }},
        {"quadrant -1", [](SlotMachineDialog& w) { w.mQuadrant = -1; }},
        {"light 40", [](SlotMachineDialog& w) { w.mCurLight = 40; }},
        {"light -1", [](SlotMachineDialog& w) { w.mCurLight = -1; }},
        {"prize cel 10", [](SlotMachineDialog& w) { w.mPrizeCel = 10; }},
        {"prize cel -1", [](SlotMachineDialog& w) { w.mPrizeCel = -1; }},
        {"glow above lit", [](SlotMachineDialog& w) { w.mLights[7] = 1 << 30; }},
        {"start delay huge", [](SlotMachineDialog& w) { w.mStartDelay = 1 << 30; }},
        {"free run huge", [](SlotMachineDialog& w) { w.mFreeRunTicks = 1 << 30; }},
        {"result tick past leaving", [](SlotMachineDialog& w) { w.mResultTick = 1 << 30; }},
    };
    // An angle of 1 radian, speed 0.1 and ten free-run ticks, all inside the ranges a read
    // accepts.
    Turning(1.0f, 0.1f, 10);
    const std::vector<uint8_t> intact = Write(*mWheel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SlotMachineDialog damaged(mBoard);
        Read(damaged, intact);
        c.mDamage(damaged);
        const std::vector<uint8_t> bytes = Write(damaged);

        SlotMachineDialog reader(mBoard);
        Read(reader, intact);
        EXPECT_THROW(Read(reader, bytes), Quib::DataReaderException);
        EXPECT_EQ(Write(reader), intact);
    }
}

} // namespace
