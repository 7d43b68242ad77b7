// The table of powers: what a green peg or a prize gives, the charges and
// texts of the lasting powers, the switching at each turn and the bucket's
// travel while a power guards its sides.
#include <string>

#include "PowersTestSupport.h"
#include "game/effects/EffectMgr.h"
#include "game/kit/BrambleCommon.h"

namespace PowersTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_POWERUP;
using Quib::PowerupType;

// Two green pegs for first and second hits, and a row of goal pegs.
class PowerTable : public PowerFixture {
protected:
    void StartGreen(PowerupType power)
    {
        Driver::LevelBuilder level;
        // Built on the current board, so callers that loop call NewBoard first.
        level.Peg(100, 300, PEG_POWERUP).Peg(400, 300, PEG_POWERUP).PegRow(100, 200, 5, 30, PEG_GOAL);
        StartWith(level, power);
    }
    // Floating texts on the board now, to see whether a call added one.
    int TextCount() const { return int(mBoard->mFloatingTextMgr->mTexts.size()); }
};

TEST_F(PowerTable, NoPowerChangesNothing)
{
    StartGreen(Quib::POWERUP_NONE);
    const int texts = TextCount();
    ForgetSounds();
    // With POWERUP_NONE as its power argument DoPowerup gives the player's own power, here none,
    // so no text, sound or charge should appear.
    mLogic->DoPowerup(mBall, Peg(0), Quib::POWERUP_NONE, false);

    EXPECT_EQ(TextCount(), texts);
    EXPECT_TRUE(mBoard->mSoundMgr->mLastPlayed.empty());
    for (int32_t k = 0; k < Quib::POWERUP_COUNT; ++k)
        EXPECT_EQ(Charge(PowerupType(k)), 0) << k;
}

TEST_F(PowerTable, TurnTextsCountTheTurnsWithThePowerOn)
{
    struct Case {
        PowerupType mPower;
        int32_t mChargeBefore;
        const char* mText;
        int32_t mChargeAfter;
        int32_t mSound;
    };
    // Guide from 0 reaches 4 charges and from 2 reaches 5, its text reading one less; flippers and
    // pyramid texts equal their charges; the three one-turn powers reach 2 and read "Next Turn".
    const Case cases[] = {
        {Quib::POWERUP_GUIDE, 0, "Super Guide\nNext 3 Turns", 4, Quib::SOUND_POWERUP_GUIDE_ID},
        {Quib::POWERUP_GUIDE, 2, "Super Guide\nNext 4 Turns", 5, Quib::SOUND_POWERUP_GUIDE_ID},
        {Quib::POWERUP_FLIPPERS, 0, "Flippers\n3 Turns", 3, Quib::SOUND_POWERUP_FLIPPERS_ID},
        {Quib::POWERUP_PYRAMID, 0, "Pyramid\n5 Turns", 5, Quib::SOUND_POWERUP_PYRAMID_ID},
        {Quib::POWERUP_ZENBALL, 0, "ZenBall\nNext Turn", 2, Quib::SOUND_POWERUP_ZEN_ID},
        {Quib::POWERUP_FIREBALL, 0, "Fireball\nNext Turn", 2, Quib::SOUND_POWERUP_FIREBALL_ID},
        {Quib::POWERUP_CHAINLIGHTNING, 0, "Electrobolt\nNext Turn", 2, Quib::SOUND_POWERUP_LIGHTNING_ID},
    };
    for (const Case& c : cases) {
        NewBoard();
        StartGreen(c.mPower);
        Charge(c.mPower) = c.mChargeBefore;
        mLogic->DoPowerup(mBall, Peg(0), Quib::POWERUP_NONE, false);

        const std::string first = c.mText;
        // The text is looked up by its first line and then compared in full.
        EXPECT_EQ(TextOf(first.substr(0, first.find('\n'))), first);
        EXPECT_EQ(Charge(c.mPower), c.mChargeAfter) << c.mText;
        EXPECT_TRUE(Played(c.mSound)) << c.mText;
    }
    // Only the last case's text, the Electrobolt one, is checked for colour, start tick and
    // lifetime.
    const Quib::FloatingText* text = FindText("Electrobolt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->mColor, 0x88FF88);
    EXPECT_EQ(text->mTick, -35);
    EXPECT_EQ(text->mLifetime, 150);
}

// In fever a green peg still gives its charge without a text; a prize passed with true shows its
// text and starts 100 nudge ticks.
TEST_F(PowerTable, FeverHidesAGreenPegsTextButNotAPrizes)
{
    StartGreen(Quib::POWERUP_GUIDE);
    mLogic->mFever = true;
    mLogic->DoPowerup(mBall, Peg(0), Quib::POWERUP_NONE, false);
    mLogic->DoPowerup(mBall, Peg(1), Quib::POWERUP_NUDGE, true);

    EXPECT_EQ(FindText("Super Guide"), nullptr);
    EXPECT_EQ(Charge(Quib::POWERUP_GUIDE), 4);
    EXPECT_NE(FindText("Nudge!"), nullptr);
    EXPECT_EQ(mLogic->mNudgeTicks, 100);
}

// The second green peg of the shot scores the double-powerup style once, and the newest ZenBall
// text sits 40 above the first one and counts two turns.
TEST_F(PowerTable, ASecondGreenPegScoresDoublePowerupAndRaisesItsText)
{
    StartGreen(Quib::POWERUP_ZENBALL);
    HitAt(Peg(0));
    const float firstY = FindText("ZenBall")->mY;
    EXPECT_EQ(Count(Quib::STYLE_DOUBLEPOWERUP), 0);
    Advance(10);
    HitAt(Peg(1));

    EXPECT_EQ(Count(Quib::STYLE_DOUBLEPOWERUP), 1);
    EXPECT_FLOAT_EQ(FindText("ZenBall")->mY, firstY - 40);
    EXPECT_EQ(TextOf("ZenBall"), "ZenBall\nNext 2 Turns");
}

// Flippers alone or with a pyramid narrow the bucket's travel to 130, a pyramid alone to 200, and
// none leaves 260.
TEST_F(PowerTable, TheBucketTravelsLessWhilePowersGuardItsSides)
{
    struct Case {
        int32_t mFlippers;
        int32_t mPyramid;
        int32_t mRadius;
    };
    for (const Case& c : {Case{2, 3, 130}, Case{2, 0, 130}, Case{0, 3, 200}, Case{0, 0, 260}}) {
        NewBoard();
        StartGreen(Quib::POWERUP_NONE);
        Charge(Quib::POWERUP_FLIPPERS) = c.mFlippers;
        Charge(Quib::POWERUP_PYRAMID) = c.mPyramid;
        // ActivatePowerup is what recomputes the radius target from both charges.
        mLogic->ActivatePowerup(Quib::POWERUP_PYRAMID, c.mPyramid > 0);
        EXPECT_EQ(mLogic->mFreeBallRadiusTarget, c.mRadius) << c.mFlippers << " " << c.mPyramid;
    }
}

// One call per turn: the permanent power is set to 999 charges, guide and nudge spend one each,
// triple and hat spend one and switch on, and the super shot spends both charges while switching
// both super and ultra shot on.
TEST_F(PowerTable, EachTurnSpendsAChargeAndSwitchesThePrizesOn)
{
    StartGreen(Quib::POWERUP_NONE);
    mLogic->mPermanentPowerup[0] = Quib::POWERUP_FIREBALL;
    Charge(Quib::POWERUP_GUIDE) = 2;
    Charge(Quib::POWERUP_NUDGE) = 1;
    mLogic->mTripleScoreCharges[0] = 1;
    mLogic->mSuperShotCharges[0] = 2;
    mLogic->mMagicHatCharges[0] = 2;
    mLogic->ActivatePowerups();

    EXPECT_EQ(Charge(Quib::POWERUP_FIREBALL), 999);
    EXPECT_EQ(Charge(Quib::POWERUP_GUIDE), 1);
    EXPECT_EQ(Charge(Quib::POWERUP_NUDGE), 0);
    EXPECT_EQ(mLogic->mNudgeTicks, 0);
    EXPECT_TRUE(mLogic->mTripleScoreActive);
    EXPECT_EQ(mLogic->mTripleScoreCharges[0], 0);
    EXPECT_TRUE(mLogic->mSuperShot);
    EXPECT_TRUE(mLogic->mUltraShot);
    EXPECT_EQ(mLogic->mSuperShotCharges[0], 0);
    EXPECT_TRUE(mLogic->mMagicHatActive);
    EXPECT_EQ(mLogic->mMagicHatCharges[0], 1);
}

// Powers 99 and -3 lie outside the table; neither the green peg nor the turn's activation may
// change any charge.
TEST_F(PowerTable, APowerOutsideTheTableGivesNothing)
{
    StartGreen(Quib::PowerupType(99));
    mLogic->mPermanentPowerup[0] = Quib::PowerupType(-3);
    mLogic->DoPowerup(mBall, Peg(0), Quib::POWERUP_NONE, false);
    mLogic->ActivatePowerups();
    for (int32_t k = 0; k < Quib::POWERUP_COUNT; ++k)
        EXPECT_EQ(Charge(PowerupType(k)), 0) << k;
}

} // namespace

} // namespace PowersTest
