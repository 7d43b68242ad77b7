// Chain lightning: an electrified ball's first peg sends lightning through
// the corridor towards the orb, striking the pegs on the way; the aiming hint
// lights the pegs it would reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "LevelBuilder.h"
#include "support/ProbeImages.h"
#include "rules/ShotTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "game/effects/Effect.h"
#include "game/effects/EffectMgr.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/Hole.h"
#include "game/playfield/PegInfo.h"

namespace {

using Driver::LevelBuilder;

// The discharging peg stands on the corridor's axis, straight above the orb.
constexpr float kAxisX = 325;
constexpr float kStartY = 100;
constexpr float kOrbY = 512;
constexpr float kBucketY = 540;

class ChainLightningTest : public RulesTest::ShotFixture {
protected:
    ChainLightningTest()
    {
        BindSounds({{&Quib::SOUND_POWERUP_LIGHTNING_HIT, Quib::SOUND_POWERUP_LIGHTNING_HIT_ID},
                    {&Quib::SOUND_PEGSPARK, Quib::SOUND_PEGSPARK_ID}});
    }

    // A level whose first peg is the discharging one, with the bucket and the orb over it.
    static LevelBuilder Level()
    {
        LevelBuilder level;
        level.Bucket(kAxisX, kBucketY).Peg(kAxisX, kStartY);
        return level;
    }

    void Start(LevelBuilder& level)
    {
        StartShot(level);
        mLogic->mLightningOrb->mX = int32_t(kAxisX);
        mLogic->mLightningOrb->mY = kOrbY;
    }

    // The electrified ball hits the first peg.
    void Discharge()
    {
        mBall->mElectrified = true;
        HitAt(Peg(0));
    }

    std::vector<Quib::Effect*> Effects(Quib::EffectType type)
    {
        std::vector<Quib::Effect*> found;
        mBoard->mEffectMgr->GetEffectsByType(found, type);
        return found;
    }

    bool IsHit(int index) { return Peg(index)->mPegInfo->mHit; }
};

// The x of a peg at height y whose distance to the corridor's right edge
// line is d.
float RightOfAxis(float y, float d)
{
    const float edgeX = 70;
    const float edgeY = 10 * (kOrbY - kStartY);
    return kAxisX + (d * std::sqrt(edgeX * edgeX + edgeY * edgeY) + edgeX * (y - kStartY)) / edgeY;
}

TEST_F(ChainLightningTest, ALonePegSoundsAndShakesWithoutABolt)
{
    LevelBuilder level = Level();
    level.Peg(100, 300);
    Start(level);
    Discharge();

    EXPECT_TRUE(Played(Quib::SOUND_POWERUP_LIGHTNING_HIT));
    EXPECT_EQ(mBoard->mShakeTicks, 40);
    EXPECT_FALSE(mBall->mElectrified);
    EXPECT_TRUE(Effects(Quib::EFFECT_LIGHTNING_BOLT).empty());
    EXPECT_FALSE(IsHit(1));
    EXPECT_NE(mLogic->mLightningOrb->mState, Quib::LightningOrb::STATE_ZAPPING);
}

TEST_F(ChainLightningTest, ChainStrikesNearestFirstOverThirtyTicksThenTheOrb)
{
    LevelBuilder level = Level();
    level.Peg(kAxisX, 400).Peg(kAxisX, 200).Peg(kAxisX, 300);
    Start(level);
    Discharge();

    ASSERT_TRUE(IsHit(1) && IsHit(2) && IsHit(3));
    const std::vector<Quib::Effect*> bolts = Effects(Quib::EFFECT_LIGHTNING_BOLT);
    ASSERT_EQ(bolts.size(), 4u);
    const Quib::PhysObj* expected[][2] = {{Peg(0), Peg(2)}, {Peg(2), Peg(3)}, {Peg(3), Peg(1)}, {Peg(1), nullptr}};
    for (size_t i = 0; i < bolts.size(); ++i) {
        EXPECT_EQ(bolts[i]->mObj1.Get(), expected[i][0]) << i;
        EXPECT_EQ(bolts[i]->mObj2.Get(), expected[i][1]) << i;
    }
    EXPECT_EQ(bolts[3]->mMode, 1);

    // Each bolt's crackles wait for its delay: 0, 10, 20, and 30 into the orb.
    std::map<int32_t, int> crackleDelays;
    for (const Quib::Effect* crackle : Effects(Quib::EFFECT_LIGHTNING_CRACKLE))
        ++crackleDelays[-crackle->mUpdateCnt];
    EXPECT_EQ(crackleDelays, (std::map<int32_t, int>{{0, 10}, {10, 10}, {20, 10}, {30, 10}}));

    // The sparks: the first now, the others 10 and 20 ticks later.
    Quib::SoundMgr& sounds = *mBoard->mSoundMgr;
    EXPECT_TRUE(Played(Quib::SOUND_PEGSPARK));
    std::vector<int32_t> sparkDelays;
    for (const auto& [due, desc] : sounds.mDelayedSounds)
        if (desc.mSoundId == Quib::SOUND_PEGSPARK)
            sparkDelays.push_back(due - sounds.mUpdateCnt);
    EXPECT_EQ(sparkDelays, (std::vector<int32_t>{10, 20}));

    Quib::LightningOrb& orb = *mLogic->mLightningOrb;
    EXPECT_EQ(orb.mState, Quib::LightningOrb::STATE_ZAPPING);
    EXPECT_EQ(orb.mStateCnt, 0);
    EXPECT_EQ(orb.mX, int32_t(mBoard->GetBucket()->GetXPos()));
}

TEST_F(ChainLightningTest, TwelvePegsShockItToMeElevenDoNot)
{
    for (const int chained : {11, 12}) {
        SCOPED_TRACE(chained);
        NewBoard();
        LevelBuilder level = Level();
        for (int i = 0; i < chained; ++i)
            level.Peg(kAxisX, 130 + 25.0f * float(i));
        Start(level);
        Discharge();
        EXPECT_EQ(mLogic->mShotPegsHit, chained + 1);
        EXPECT_EQ(Count(Quib::STYLE_SHOCKITTOME), chained == 12 ? 1 : 0);
    }
}

TEST_F(ChainLightningTest, HitInvisibleAndRolelessPegsNeverJoin)
{
    LevelBuilder level = Level();
    level.Peg(kAxisX, 200).Peg(kAxisX, 250).Peg(kAxisX, 300, Quib::PEG_NONE).Peg(kAxisX, 350);
    Start(level);
    // A peg without a role is no peg to the level set-up; in the rules' list
    // it still must not join.
    for (const Quib::SmartPtr<Quib::PhysObj>& obj : mBoard->mObjects)
        if (obj->mPegInfo && obj->mPegInfo->mType == Quib::PEG_NONE)
            mLogic->mPegs.push_back(obj);
    ASSERT_EQ(mLogic->mPegs.size(), 5u);
    Peg(1)->mPegInfo->mHit = true;
    Peg(2)->mVisible = false;
    Discharge();

    EXPECT_EQ(mLogic->mShotPegsHit, 2);
    EXPECT_TRUE(IsHit(3));
    EXPECT_FALSE(IsHit(2));
    EXPECT_FALSE(IsHit(4));
    EXPECT_EQ(Effects(Quib::EFFECT_LIGHTNING_BOLT).size(), 2u);
}

// Pegs 39.5 units beside the corridor first qualify when the spread reaches
// 30, where a pass allows 4 pegs; one at 40.5 would qualify a pass later.
TEST_F(ChainLightningTest, APassTakesEveryQualifierEvenPastItsLimitThenTheSearchEnds)
{
    struct Case {
        int mGroup;
        bool mLateJoins;
    };
    for (const Case c : {Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE(c.mGroup);
        NewBoard();
        LevelBuilder level = Level();
        level.Peg(RightOfAxis(380, 40.5f), 380);
        for (int i = 0; i < c.mGroup; ++i) {
            const float y = 150 + 40.0f * float(i);
            level.Peg(RightOfAxis(y, 39.5f), y);
        }
        Start(level);
        Discharge();
        EXPECT_EQ(mLogic->mShotPegsHit, 1 + c.mGroup + (c.mLateJoins ? 1 : 0));
        EXPECT_EQ(IsHit(1), c.mLateJoins);
    }
}

TEST_F(ChainLightningTest, HintWeighsCorridorPegsAndTheDrawingGlowsThem)
{
    LevelBuilder level = Level();
    level.Peg(kAxisX, 300).Peg(RightOfAxis(300, 15), 300).Peg(100, 300);
    Start(level);
    std::vector<Quib::PhysObj*> pegs;
    std::vector<float> weights;
    mLogic->getLightningHintPegs(*Peg(0), pegs, weights);

    ASSERT_EQ(pegs, (std::vector<Quib::PhysObj*>{Peg(0), Peg(1), Peg(2)}));
    for (const float weight : weights) {
        EXPECT_GT(weight, 0);
        EXPECT_LE(weight, 1);
    }
    EXPECT_GT(weights[1], weights[2]);

    Peg(3)->mPegInfo->mGlowTarget = 0.5f;
    mLogic->mLightningTarget = Peg(0);
    const auto image = TestSupport::SolidImage(800, 600, 0xFF000000);
    Quib::Graphics g(image.get());
    mLogic->Draw(&g);
    EXPECT_EQ(Peg(0)->mPegInfo->mGlowTarget, Quib::PegInfo::kSparkGlow);
    EXPECT_EQ(Peg(1)->mPegInfo->mGlowTarget, weights[1]);
    EXPECT_EQ(Peg(2)->mPegInfo->mGlowTarget, weights[2]);
    EXPECT_EQ(Peg(3)->mPegInfo->mGlowTarget, 0);
}

TEST_F(ChainLightningTest, WithoutABucketNothingGlows)
{
    LevelBuilder level;
    level.Peg(kAxisX, kStartY).Peg(kAxisX, 300);
    Start(level);
    std::vector<Quib::PhysObj*> pegs;
    std::vector<float> weights;
    mLogic->getLightningHintPegs(*Peg(0), pegs, weights);
    EXPECT_TRUE(pegs.empty());

    Peg(1)->mPegInfo->mGlowTarget = 0.5f;
    mLogic->mLightningTarget = Peg(0);
    const auto image = TestSupport::SolidImage(800, 600, 0xFF000000);
    Quib::Graphics g(image.get());
    mLogic->Draw(&g);
    EXPECT_EQ(Peg(0)->mPegInfo->mGlowTarget, 0);
    EXPECT_EQ(Peg(1)->mPegInfo->mGlowTarget, 0);
}

} // namespace
