// The speech bubble's states as sequences of calls and updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BubbleTestSupport.h"

using namespace Quib;
using namespace FrontendTest;

namespace {

using Bubble = SpeechBubble;

// With the default curves a fade-in takes 16 updates and a fade-out 11: a
// float step of 0.01 falls just short of 0.15 (0.1) after 15 (10) steps, and
// the next step clamps onto the end.
constexpr int kShowUpdates = 16;
constexpr int kHideUpdates = 11;

class BubbleStateTest : public BubbleTest {
protected:
    BubbleStateTest() : mBubble(MakeBubble(60, 50)) { mBubble->Move(150, 150, Bubble::ARROW_BOTTOM_LEFT, 0, 0); }

    // Updates until the bubble is in the state, at most limit times; the
    // number of updates it took, or -1.
    int UpdatesUntil(Bubble::EState state, int limit = 1000)
    {
        for (int i = 1; i <= limit; ++i) {
            mBubble->Update();
            if (mBubble->mState == state)
                return i;
        }
        return -1;
    }
    // Whether the bubble stays in its state for that many updates.
    bool Stays(int updates)
    {
        const Bubble::EState state = mBubble->mState;
        for (int i = 0; i < updates; ++i) {
            mBubble->Update();
            if (mBubble->mState != state)
                return false;
        }
        return true;
    }
    bool DrawsAnything()
    {
        ClearCanvas();
        DrawOnCanvas(*mBubble);
        return TestSupport::BoundsWhere(*mCanvas, [](uint32_t p) { return p != kGround; }).mWidth > 0;
    }

    std::unique_ptr<Bubble> mBubble;
};

TEST_F(BubbleStateTest, ShowAndHideAreRefusedDuringTheFades)
{
    ASSERT_TRUE(mBubble->Show(0));
    EXPECT_EQ(mBubble->mState, Bubble::STATE_SHOWING);
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN, 5), -1);
    EXPECT_FALSE(mBubble->Hide(0));
    EXPECT_FALSE(mBubble->Hide(3));
    EXPECT_FALSE(mBubble->Show(0));
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN), kShowUpdates - 5);
    EXPECT_TRUE(Stays(500)) << "nothing was left pending";

    ASSERT_TRUE(mBubble->Hide(0));
    EXPECT_EQ(mBubble->mState, Bubble::STATE_HIDING);
    EXPECT_FALSE(mBubble->Show(0));
    EXPECT_FALSE(mBubble->Hide(0));
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), kHideUpdates);
    EXPECT_TRUE(Stays(500));
    EXPECT_FALSE(DrawsAnything());
    EXPECT_TRUE(mSounds->Take().empty()) << "a bubble without a show sound plays none";
}

TEST_F(BubbleStateTest, DelayedShowWaitsUndrawnAndASecondShowRestartsTheCount)
{
    mBubble->mShowSound = kShowSound;
    ASSERT_TRUE(mBubble->Show(10));
    EXPECT_TRUE(Stays(6));
    EXPECT_FALSE(DrawsAnything());
    EXPECT_TRUE(mSounds->Take().empty()) << "the sound waits for the fade";

    ASSERT_TRUE(mBubble->Show(10));
    EXPECT_TRUE(Stays(9));
    EXPECT_TRUE(mSounds->Take().empty());
    mBubble->Update();
    EXPECT_EQ(mBubble->mState, Bubble::STATE_SHOWING);
    EXPECT_EQ(mSounds->Take(), std::vector<std::string>{"42"});
    // The update that started the fade took its first step.
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN), kShowUpdates - 1);
    EXPECT_TRUE(DrawsAnything());
}

TEST_F(BubbleStateTest, ChangeWithoutDelayDropsThePendingOne)
{
    // A delayed show overtaken by an immediate one: the delayed one would
    // restart the fade once the bubble is shown.
    mBubble->mShowSound = kShowSound;
    ASSERT_TRUE(mBubble->Show(30));
    ASSERT_TRUE(mBubble->Show(0));
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN), kShowUpdates);
    EXPECT_TRUE(Stays(100));
    EXPECT_EQ(mSounds->Take(), std::vector<std::string>{"42"});

    // A delayed hide overtaken by an immediate one: the delayed one would
    // start to hide a hidden bubble.
    ASSERT_TRUE(mBubble->Hide(20));
    ASSERT_TRUE(mBubble->Hide(0));
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), kHideUpdates);
    EXPECT_TRUE(Stays(100));
}

TEST_F(BubbleStateTest, NegativeDelayNeverFires)
{
    ASSERT_TRUE(mBubble->Show(-1));
    EXPECT_TRUE(Stays(1000));
    ASSERT_TRUE(mBubble->Show(0));
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN), kShowUpdates);
    ASSERT_TRUE(mBubble->Hide(-5));
    EXPECT_TRUE(Stays(1000));
}

TEST_F(BubbleStateTest, AutoHideCountRunsOnceAndIsNotReset)
{
    // Updates spent shown before hiding, on the first show and on the next;
    // -1 for never. A count that ran out stays at 0.
    const struct {
        int mCount;
        int mFirst;
        int mAgain;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {3, 3, 1}, {-1, -1, -1}};
    for (const auto& c : cases) {
        mBubble = MakeBubble(60, 50);
        mBubble->mAutoHideCount = c.mCount;
        ShowFully(*mBubble);
        EXPECT_EQ(UpdatesUntil(Bubble::STATE_HIDING, 500), c.mFirst) << c.mCount;
        if (c.mFirst < 0)
            continue;
        ASSERT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), kHideUpdates);
        ShowFully(*mBubble);
        EXPECT_EQ(UpdatesUntil(Bubble::STATE_HIDING, 500), c.mAgain) << c.mCount;
    }
}

TEST_F(BubbleStateTest, AlphaFollowsTheFadeInUse)
{
    ShowFully(*mBubble);
    EXPECT_EQ(mBubble->GetAlpha(), 1.0);
    mBubble->Hide(0);
    mBubble->Update();
    mBubble->Update();
    EXPECT_LT(mBubble->GetAlpha(), 1.0);
    EXPECT_EQ(mBubble->GetAlpha(), mBubble->mHideAlpha.GetOutVal());
    ASSERT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), kHideUpdates - 2);
    // Hidden again, the bubble answers with the end of its show fade.
    EXPECT_EQ(mBubble->GetAlpha(), 1.0);
}

TEST_F(BubbleStateTest, ReplacedCurvesSetTheFadeLengths)
{
    // Input ends of 0.2 take 20 float steps and the clamping one.
    ShowFully(*mBubble);
    mBubble->Hide(0);
    ASSERT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), kHideUpdates);

    mBubble->mShowScale.SetCurve("b+0,1,0.01,0.2,;1^<         ~~###");
    mBubble->Show(0);
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_SHOWN), 21);
    mBubble->mHideScale.SetCurve("b+0,1,0.01,0.2,~###         ~.###");
    mBubble->Hide(0);
    EXPECT_EQ(UpdatesUntil(Bubble::STATE_HIDDEN), 21);
}

} // namespace
