// The portrait's pupils and head: how far a pupil goes in its socket, how
// the eyes ease towards their targets, and how the head turns frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PortraitCharacter.h"
#include "game/catalogue/CharacterMgr.h"

namespace PortraitTest {
namespace {

using Quib::QuibVector2;

// A socket 40 pixels wide, clear up to `edge` pixels right of the eye
// centre at (10, 10) and opaque from there.
std::unique_ptr<Quib::MemoryImage> SocketWithEdge(int edge)
{
    std::vector<uint32_t> pixels(40 * 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 10 + edge; x < 40; ++x)
            pixels[size_t(y * 40 + x)] = 0xFF000000u;
    auto socket = std::make_unique<Quib::MemoryImage>();
    socket->SetBits(pixels.data(), 40, 20);
    return socket;
}

TEST(CharacterEyes, APupilGoesAsFarAsItsSocketLets)
{
    Quib::CharacterMgr mgr;
    const auto pupil = TestSupport::SolidImage(10, 10, PupilColor());
    const QuibVector2 eye(10, 10);
    const QuibVector2 origin(100, 200);
    const QuibVector2 centre(110, 210);
    const QuibVector2 right(500, 210);
    const QuibVector2 oldTarget(1, 2);
    const Quib::TRect<int> rect(0, 0, 40, 20);
    const Quib::TPoint<int32_t> offset(0, 0);
    struct Case {
        const char* what;
        int edge;
        QuibVector2 look;
        bool crossEyeFix;
        QuibVector2 expected;
    };
    const Case cases[] = {
        // 14 steps to the edge, less half the pupil and one.
        {"edge 14 steps away", 14, right, false, QuibVector2(118, 210)},
        {"edge 5 steps away", 5, right, false, centre},
        {"cross-eye fix", 14, right, true, centre},
        {"look point at the eyes' midpoint", 14, centre, false, oldTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto socket = SocketWithEdge(c.edge);
        const QuibVector2 target = mgr.FindEyePos(socket.get(), pupil.get(), eye, eye, origin, c.look, oldTarget,
                                                  c.crossEyeFix, rect, offset);
        EXPECT_NEAR(target.x, c.expected.x, 1e-4);
        EXPECT_NEAR(target.y, c.expected.y, 1e-4);
    }
}

TEST(CharacterEyes, EyesEaseHalfTheWayWithinHalfAPixelAndThree)
{
    struct Case {
        float distance;
        float moved;
    };
    const Case cases[] = {{7, 3.0f}, {3, 1.5f}, {0.8f, 0.8f}, {0.9f, 0.9f}, {1.0f, 0.5f}, {100, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        QuibVector2 cur(10, 20);
        Quib::CharacterMgr::ConvergeVectors(cur, QuibVector2(10, 20 + c.distance));
        EXPECT_FLOAT_EQ(cur.x, 10);
        EXPECT_FLOAT_EQ(cur.y, 20 + c.moved);
    }
}

class CharacterTurn : public ::testing::Test {
protected:
    void Use(SmallCharacter& character)
    {
        mMgr.mCharacters.push_back(character.mInfo);
        mMgr.mCurCharacter = 0;
        mMgr.mCrossEyeFix = false;
        mMgr.mLookPos = QuibVector2(kCharacterX, kCharacterY + 100);
    }
    Quib::CharacterInfo& Info() { return mMgr.mCharacters[0]; }
    // Ticks until the frame changes, at most limit; the frame reached.
    int TicksToTurn(int limit, int& frame)
    {
        const int before = Info().mCurFrame;
        for (int tick = 1; tick <= limit; ++tick) {
            mMgr.Update();
            if (Info().mCurFrame != before) {
                frame = Info().mCurFrame;
                return tick;
            }
        }
        frame = before;
        return -1;
    }

    Quib::CharacterMgr mMgr;
};

TEST_F(CharacterTurn, FiveFramesTurnOneAtATimeThenRest)
{
    SmallCharacter character(5);
    Use(character);
    Info().mTweenSpeed = 6;
    mMgr.mLookPos = QuibVector2(kCharacterX + 300, kCharacterY);
    std::vector<int> gaps;
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        int frame = 0;
        gaps.push_back(TicksToTurn(100, frame));
        frames.push_back(frame);
    }
    // The first step at once, then one every 6 ticks.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(gaps, (std::vector<int>{1, 6, 6, 6}));
    EXPECT_FALSE(Info().mTurnedToFirst);

    // At the end frame it rests 20 ticks before turning back.
    mMgr.mLookPos = QuibVector2(kCharacterX - 300, kCharacterY);
    int frame = 0;
    EXPECT_EQ(TicksToTurn(100, frame), 20);
    EXPECT_EQ(frame, 3);
    EXPECT_TRUE(Info().mTurnedToFirst);
}

TEST_F(CharacterTurn, TheTurnLineKeepsTheHeadFromTurningBack)
{
    SmallCharacter character(2);
    Use(character);
    Info().mTurnLine = 50;
    int frame = 0;
    // Turned to the first frame: the look point must pass centre + 50.
    mMgr.mLookPos = QuibVector2(kCharacterX + 49, kCharacterY);
    EXPECT_EQ(TicksToTurn(60, frame), -1);
    mMgr.mLookPos = QuibVector2(kCharacterX + 51, kCharacterY);
    EXPECT_GT(TicksToTurn(60, frame), 0);
    EXPECT_EQ(frame, 1);
    // And back only below centre - 50.
    mMgr.mLookPos = QuibVector2(kCharacterX - 49, kCharacterY);
    EXPECT_EQ(TicksToTurn(60, frame), -1);
    mMgr.mLookPos = QuibVector2(kCharacterX - 51, kCharacterY);
    EXPECT_GT(TicksToTurn(60, frame), 0);
    EXPECT_EQ(frame, 0);
}

TEST_F(CharacterTurn, ASingleFrameNeverTurns)
{
    SmallCharacter character(1);
    Use(character);
    int frame = 0;
    mMgr.mLookPos = QuibVector2(kCharacterX + 300, kCharacterY);
    EXPECT_EQ(TicksToTurn(100, frame), -1);
    mMgr.mLookPos = QuibVector2(kCharacterX - 300, kCharacterY);
    EXPECT_EQ(TicksToTurn(100, frame), -1);
    // Its pupils still follow: 8 steps to the hole's edge, less half the pupil and one.
    EXPECT_FLOAT_EQ(mMgr.mEyePos1.x, kOriginX + kEye1X - 5);
    EXPECT_FLOAT_EQ(mMgr.mEyePos2.x, kOriginX + kEye2X - 5);
}

TEST_F(CharacterTurn, APauseEndsATurnAtOnce)
{
    SmallCharacter character(5);
    Use(character);
    mMgr.mLookPos = QuibVector2(kCharacterX + 300, kCharacterY);
    int frame = 0;
    TicksToTurn(10, frame);
    TicksToTurn(10, frame);
    ASSERT_EQ(frame, 2);
    EXPECT_TRUE(mMgr.UpdatePaused());
    EXPECT_EQ(Info().mCurFrame, 4);
    EXPECT_EQ(mMgr.mEyeDelay, 0);
    // At an end frame a pause changes nothing.
    EXPECT_FALSE(mMgr.UpdatePaused());
    EXPECT_EQ(Info().mCurFrame, 4);
}

TEST_F(CharacterTurn, SlowMotionOnlyCountsTheDelayDown)
{
    SmallCharacter character(5);
    Use(character);
    Info().mTweenSpeed = 3;
    mMgr.mLookPos = QuibVector2(kCharacterX + 300, kCharacterY);
    int frame = 0;
    TicksToTurn(10, frame);
    ASSERT_EQ(frame, 1);
    ASSERT_EQ(mMgr.mEyeDelay, 3);
    mMgr.UpdateSlowMo();
    mMgr.UpdateSlowMo();
    EXPECT_EQ(Info().mCurFrame, 1);
    // The delay runs out: the eyes are recomputed and the head turns on.
    mMgr.UpdateSlowMo();
    EXPECT_EQ(Info().mCurFrame, 2);
    EXPECT_EQ(mMgr.mTick, 1);
}

TEST(CharacterTick, BlinksCountDownAndTheYinYangEyesFadeInTenths)
{
    Quib::CharacterMgr mgr;
    mgr.DoPowerupBlink(2);
    int blinking = 0;
    while (mgr.mPowerupBlink > 0 && blinking < 1000) {
        mgr.Update();
        ++blinking;
    }
    EXPECT_EQ(blinking, 79);

    mgr.SetYinYangEye(true);
    std::vector<float> fades;
    for (int tick = 0; tick < 11; ++tick) {
        mgr.Update();
        fades.push_back(mgr.mYinYangFade);
    }
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_NEAR(fades[size_t(tick)], 0.1f * float(tick + 1), 1e-5) << tick;
    EXPECT_EQ(fades[10], 1.0f);
    mgr.SetYinYangEye(false);
    for (int tick = 0; tick < 9; ++tick)
        mgr.Update();
    EXPECT_NEAR(mgr.mYinYangFade, 0.1f, 1e-5);
    mgr.Update();
    mgr.Update();
    EXPECT_EQ(mgr.mYinYangFade, 0.0f);
}

} // namespace
} // namespace PortraitTest
