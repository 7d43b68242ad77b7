// The composers: how many draws each takes from the common generator (the
// rules share it, so a draw too many or too few changes every later shot),
// the fever hole's counts with and without 3-D, the objects they pick from
// the board, and one scripted sequence run twice.
#include <cmath>
#include <functional>

#include "EffectSimTestSupport.h"
#include "game/res/Res.h"
#include "playfield/RecordTestSupport.h"

namespace {

using EffectSimTest::PointObj;
using Quib::Effect;
using Quib::EffectType;

// Adds one total over all of the manager's effect lists, so a case can check how many effects a
// composer added, whichever lists they went to.
class ComposerTest : public EffectSimTest::EffectSimTest {
protected:
    // Sums the sizes of every list in mEffectLists. The result is zero right after mMgr.Clear()
    // empties them.
    size_t CountAll()
    {
        size_t count = 0;
        for (const auto& effects : mMgr.mEffectLists)
            count += effects.size();
        return count;
    }
};

// One composer call with the draws it must take from the common generator and the effects it must
// leave behind.
struct DrawCase {
    const char* name;
    std::function<void(Quib::EffectMgr&)> compose;
    // Draws from the common generator, as counted by DrawsTaken around the compose call. A wrong
    // count here shifts every later random value in play.
    int draws;
    // Effects summed over all lists after the call, starting from a cleared manager.
    size_t effects;
};

TEST_F(ComposerTest, EachComposerTakesItsDrawsAndAddsItsEffects)
{
    // The SmartPtrs keep both points alive for the whole table, since the bolt lambdas capture
    // them by reference.
    Quib::SmartPtr<Quib::PhysObj> from = PointObj(100, 200);
    Quib::SmartPtr<Quib::PhysObj> to = PointObj(300, 400);
    // Some rows take no draws at all (praise with a given word, extreme fever, the blue bolt), yet
    // they still add effects. Their counts prove that fixed layouts leave the generator alone.
    const DrawCase cases[] = {
        {"cannon blast", [](auto& m) { m.AddCannonBlast(325, 30, 0.3f); }, 765, 110},
        {"fever blast", [](auto& m) { m.AddFeverBlast(300, 300); }, 1070, 230},
        {"fever points blast", [](auto& m) { m.AddFeverPointsBlast(300, 300); }, 180, 40},
        {"space blast", [](auto& m) { m.AddSpaceBlast(300, 300, 5); }, 300, 104},
        {"zen power", [](auto& m) { m.AddZenPowerup(300, 300); }, 480, 120},
        {"flower sparkles", [](auto& m) { m.AddFlowerSparkles(300, 300); }, 200, 50},
        {"spooky ball with eyes", [](auto& m) { m.AddSpookyBall(300, 300, true); }, 1, 8},
        {"coin flip", [](auto& m) { m.AddCoinFlip(300, 300, true); }, 1, 1},
        {"ray", [](auto& m) { m.AddRay(300, 300); }, 2, 1},
        {"style spin", [](auto& m) { m.AddStyleSpin(300, 300); }, 35, 35},
        {"praise with a random word", [](auto& m) { m.AddFenzo(true, -1, 0); }, 1, 2},
        {"praise with its word", [](auto& m) { m.AddFenzo(false, 7, 0); }, 0, 2},
        {"extreme fever", [](auto& m) { m.AddExtremeFever(325, 200, true, 0); }, 0, 17},
        {"orange bolt with crackles", [&](auto& m) { m.AddLightningBolt(nullptr, from.Get(), to.Get(), 0, true, true); },
         110, 31},
        {"blue bolt without crackles",
         [&](auto& m) { m.AddLightningBolt(nullptr, from.Get(), to.Get(), 0, false, false); }, 0, 1},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each row makes CountAll see only this row's effects; the board itself is
        // not reset between rows.
        mMgr.Clear();
        // DrawsTaken runs the call and reports how far the common generator moved.
        EXPECT_EQ(DrawsTaken([&] { c.compose(mMgr); }), c.draws);
        EXPECT_EQ(CountAll(), c.effects);
    }
}

TEST_F(ComposerTest, BoardComposersDoNothingWithoutTheBoard)
{
    // With no board services, each of these composers must return at once: no draws, no effects,
    // and AddFenzo returns nullptr.
    Quib::SetBoardServices(nullptr);
    // All six calls share one DrawsTaken. A total of zero therefore shows each one took none.
    EXPECT_EQ(DrawsTaken([&] {
                  mMgr.AddCannonBlast(325, 30, 0);
                  mMgr.AddFeverBlast(300, 300);
                  mMgr.AddZenPowerup(300, 300);
                  mMgr.AddStyleSpin(300, 300);
                  mMgr.AddExtremeFever(300, 300, true, 0);
                  EXPECT_EQ(mMgr.AddFenzo(true, -1, 0), nullptr);
              }),
              0);
    EXPECT_EQ(CountAll(), 0u);
}

TEST_F(ComposerTest, FeverBlastShakesTheFieldAndPointsBlastStopsIt)
{
    // The shake count lives on the board, not on an effect. The fever blast sets it to 20 and the
    // points blast sets it back to 0, so the calls are tested in this order.
    mMgr.AddFeverBlast(300, 300);
    EXPECT_EQ(mBoard.mShakeTicks, 20);
    mMgr.AddFeverPointsBlast(300, 300);
    EXPECT_EQ(mBoard.mShakeTicks, 0);
}

// Expected figures for one AddFeverHoleEffect call.
struct HoleCase {
    // The composer's size class; 7 is outside the known classes and is treated as the largest.
    int32_t sizeClass;
    bool is3D;
    // The exact number of fever rays; unlike stars and streaks, none are skipped.
    size_t rays;
    int attempts;   // of stars, and again of streaks
    int starDraws;  // per star added; a skipped attempt takes one
    // Draws per streak added, beyond the one its attempt takes.
    int streakDraws;
};

TEST_F(ComposerTest, FeverHoleDrawsByClassAndAcceleration)
{
    const HoleCase cases[] = {
        {1, true, 15, 144, 7, 6},
        {1, false, 8, 108, 8, 7},
        {0, true, 10, 75, 7, 6},
        {7, true, 25, 275, 7, 6}, // an unknown class is the largest
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.sizeClass << (c.is3D ? " in 3-D" : " without 3-D"));
        mMgr.Clear();
        // The composer reads acceleration when it composes, so the host flag must be set before
        // the call.
        mHost.mAccelerated = c.is3D;
        const int draws = DrawsTaken([&] { mMgr.AddFeverHoleEffect(300, 500, c.sizeClass); });
        const int stars = int(Count(Quib::EFFECT_FEVER_STAR));
        const int streaks = int(Count(Quib::EFFECT_STREAK));
        EXPECT_EQ(Count(Quib::EFFECT_FEVER_RAY), c.rays);
        // Some attempts come too late and are skipped.
        EXPECT_LT(stars, c.attempts);
        EXPECT_LT(streaks, c.attempts);
        // More than half of the star attempts must succeed, so the lower bound is strict.
        EXPECT_GT(stars, c.attempts / 2);
        // Each ray takes four draws, and each attempt takes one whether or not it adds anything.
        // Class 1 in 3-D gives 15 × 4 + 2 × 144 = 348, plus 7 per star and 6 per streak added.
        EXPECT_EQ(draws, int(c.rays) * 4 + 2 * c.attempts + stars * c.starDraws + streaks * c.streakDraws);
    }
}

TEST_F(ComposerTest, FeverHoleParticlesWithout3DMostlyDoNotTurn)
{
    // Without 3-D, most stars neither spin nor start turned.
    mHost.mAccelerated = false;
    mMgr.AddFeverHoleEffect(300, 500, 2);
    int still = 0;
    std::vector<Effect*> stars = All(Quib::EFFECT_FEVER_STAR);
    for (Effect* star : stars) {
        // No star lives past 105 ticks.
        EXPECT_LE(star->mLife, 105);
        if (star->mSpin == 0 && star->mAngle == 0)
            ++still;
        else
            EXPECT_EQ(star->mSpin < 0, star->mVX > 0); // turns against its motion
    }
    // Still stars must be the majority but not all of them. This rules out both "never turns" and
    // "always turns".
    EXPECT_GT(still, int(stars.size()) / 2);
    EXPECT_LT(still, int(stars.size()));
}

TEST_F(ComposerTest, FinishingTheFeverFinaleEndsRainbowSparksAndBannerSoon)
{
    mMgr.AddFeverRainbow(5000);
    Effect* banner = mMgr.AddFeverScoreText();
    Effect* spark = mMgr.AddEffect(Quib::EFFECT_RAINBOW_SPARK, 0, 0, 3);
    Effect* streak = mMgr.AddEffect(Quib::EFFECT_STREAK, 0, 0, 1);
    // Seven ticks pass before the finish, so the lives below are what FinishFeverRainbow sets, not
    // what the adds set.
    Updates(7);
    mMgr.FinishFeverRainbow();
    EXPECT_EQ(mMgr.GetEffectByType(Quib::EFFECT_FEVER_RAINBOW)->mLife, 107);
    EXPECT_EQ(spark->mLife, 87);
    EXPECT_EQ(banner->mLife, 67);
    // The streak keeps its life of 100, which shows that the finish shortens only the rainbow, its
    // sparks and the banner.
    EXPECT_EQ(streak->mLife, 100);
}

TEST_F(ComposerTest, ExtremeFeverLettersStandInTheirLines)
{
    // The last argument, 7, reappears in every letter's life below.
    mMgr.AddExtremeFever(325, 200, true, 7);
    // Expected values for one letter: position, glyph (mKind), mode and start counter.
    struct Letter {
        float x;
        float y;
        int32_t glyph;
        int32_t mode;
        int32_t counter;
    };
    // "ultra" from x 189 in steps of 75, "extreme" from 91 in steps of 78,
    // "fever" from 147 in steps of 81, each letter with its tweak; each word
    // later than the last, the letters of "ultra" one after another.
    const Letter expected[] = {
        {189, 220, 0, 1, -7},   {264, 220, 1, 1, -27},  {337, 220, 2, 1, -47},  {416, 220, 3, 1, -67},
        {499, 220, 4, 1, -87},  {89, 308, 5, 2, -122},  {165, 308, 6, 0, -122}, {249, 308, 2, 0, -122},
        {321, 308, 3, 0, -122}, {396, 308, 5, 0, -122}, {477, 308, 7, 0, -122}, {562, 308, 5, 0, -122},
        {151, 396, 8, 0, -137}, {226, 396, 5, 0, -137}, {309, 396, 9, 0, -137}, {396, 396, 5, 0, -137},
        {472, 396, 3, 3, -137},
    };
    // The letters sit in list 4, in the table's order: word by word, left to right.
    const auto& letters = mMgr.mEffectLists[4];
    // The size check comes first, so the iterator walk below never passes the end of the list.
    ASSERT_EQ(letters.size(), std::size(expected));
    auto letter = letters.begin();
    for (const Letter& e : expected) {
        SCOPED_TRACE(testing::Message() << "letter at " << e.x);
        EXPECT_EQ(letter->mType, Quib::EFFECT_EXTREME_FEVER);
        EXPECT_EQ(letter->mX, e.x);
        EXPECT_EQ(letter->mY, e.y);
        EXPECT_EQ(letter->mKind, e.glyph);
        EXPECT_EQ(letter->mMode, e.mode);
        EXPECT_EQ(letter->mUpdateCnt, e.counter);
        // Life is 300 plus 7 plus the start counter. The first letter of "ultra", starting at -7,
        // gets 300; the last letter of "fever", at -137, gets 170.
        EXPECT_EQ(letter->mLife, 300 + 7 + e.counter);
        // The letters run at full speed even in slow motion.
        EXPECT_TRUE(letter->mIgnoreSlowMo);
        ++letter;
    }
}

TEST_F(ComposerTest, ExtremeFeverWithoutItsFirstWordStartsAtOnce)
{
    // Without "ultra", "extreme" (7 letters) and "fever" (5) make 12, and "extreme" moves up to
    // the first line.
    mMgr.AddExtremeFever(325, 200, false, 0);
    const auto& letters = mMgr.mEffectLists[4];
    ASSERT_EQ(letters.size(), 12u);
    EXPECT_EQ(letters.front().mY, 220);
    EXPECT_EQ(letters.front().mUpdateCnt, 0);
    EXPECT_EQ(letters.front().mSize, -500); // slides in from the left
    EXPECT_EQ(letters.back().mY, 308);
    // The last letter of "fever" waits 15 ticks and starts with mSize of the opposite sign to the
    // first letter of "extreme".
    EXPECT_EQ(letters.back().mUpdateCnt, -15);
    EXPECT_EQ(letters.back().mSize, 500);
}

TEST_F(ComposerTest, ObjectsAreFoundFirstOrLastInListOrder)
{
    // Each object's x doubles as its index, so mX on an effect tells which object was picked.
    auto add = [this](float x, const char* id, const char* image, int32_t subId, int32_t shape) {
        Quib::PhysObj* obj = PointObj(x, 100);
        obj->mId = id;
        obj->mImageName = image;
        obj->mSubId = subId;
        obj->mShape = shape;
        mBoard.mObjects.push_back(obj);
        return obj;
    };
    // A freeball that is a polygon is passed over; the bucket is the first hole-shaped freeball (x
    // 2), not the later one (x 3).
    add(1, "freeball", "", 0, Quib::SHAPE_POLY);
    Quib::PhysObj* bucket = add(2, "freeball", "", 0, Quib::SHAPE_HOLE);
    add(3, "freeball", "", 0, Quib::SHAPE_HOLE);
    // The pyramid ray takes the first object with the "bumperc" image (x 4).
    Quib::PhysObj* pyramid = add(4, "", "bumperc", 0, Quib::SHAPE_POLY);
    add(5, "", "bumperc", 0, Quib::SHAPE_POLY);
    // Level bumper flashes take the last "lbump" with each image: x 7 for "flash" and x 10 (subId
    // 3) for "flash2". The imageless one at x 8 never counts.
    add(6, "lbump", "flash", 0, Quib::SHAPE_POLY);
    Quib::PhysObj* flash = add(7, "lbump", "flash", 0, Quib::SHAPE_POLY);
    add(8, "lbump", "", 0, Quib::SHAPE_POLY); // no image
    add(9, "lbump", "flash2", 2, Quib::SHAPE_POLY);
    Quib::PhysObj* flash2 = add(10, "lbump", "flash2", 3, Quib::SHAPE_POLY);
    // The struck object is a circle with subId 5; the bumper copies both its subId and its x.
    Quib::PhysObj* struck = add(11, "", "", 5, Quib::SHAPE_CIRCLE);

    mMgr.AddCatcherGlow(0, true);
    mMgr.AddPyramid(50, 60, false);
    Effect* bumper = mMgr.AddLevelBumper(struck);

    Effect* glow = mMgr.GetEffectByType(Quib::EFFECT_CATCHER_GLOW);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->mObj1.Get(), bucket);
    EXPECT_EQ(glow->mX, 2);
    // Every mote is tied to the same bucket as the glow.
    for (Effect* mote : All(Quib::EFFECT_CATCHER_MOTE))
        EXPECT_EQ(mote->mObj1.Get(), bucket);
    Effect* ray = mMgr.GetEffectByType(Quib::EFFECT_PYRAMID2);
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->mObj1.Get(), pyramid);
    ASSERT_NE(bumper, nullptr);
    EXPECT_EQ(bumper->mObj2.Get(), flash);
    EXPECT_EQ(bumper->mObj3.Get(), flash2);
    // mKind comes from the struck object's subId, and mX from its x.
    EXPECT_EQ(bumper->mKind, 5);
    EXPECT_EQ(bumper->mX, 11);
}

TEST_F(ComposerTest, NothingWithoutTheObjectsTheyNeed)
{
    // The only object is a plain point with no id or image, so neither composer finds a target.
    mBoard.mObjects.push_back(PointObj(0, 0));
    mMgr.AddCatcherGlow(0, false);
    mMgr.AddPyramid(0, 0, false);
    // The glow and the pyramid add nothing at all when their objects are missing.
    EXPECT_EQ(CountAll(), 0u);
}

TEST_F(ComposerTest, LevelBumperStartsAgainQuietlyWhenStruckSoon)
{
    Quib::SmartPtr<Quib::PhysObj> struck = PointObj(100, 100);
    const int32_t scoreCounter = Quib::SOUND_SCORECOUNTER;
    // The first strike plays exactly one sound.
    Effect* flash = mMgr.AddLevelBumper(struck.Get());
    ASSERT_EQ(mBoard.mSounds.size(), 1u);
    struct Strike {
        int ticksLater;
        size_t soundsAfter;
    };
    // Each strike sets the counter back to 0, so ticksLater is measured from the previous strike.
    // At 35 ticks or fewer the restart is quiet; from 36 ticks on, it plays another sound.
    for (const Strike& strike : {Strike{20, 1}, Strike{35, 1}, Strike{36, 2}, Strike{40, 3}}) {
        SCOPED_TRACE(strike.ticksLater);
        Updates(strike.ticksLater);
        // A repeated strike restarts the existing flash instead of adding a new one.
        EXPECT_EQ(mMgr.AddLevelBumper(struck.Get()), flash);
        EXPECT_EQ(flash->mUpdateCnt, 0);
        EXPECT_EQ(mBoard.mSounds.size(), strike.soundsAfter);
    }
    EXPECT_EQ(Count(Quib::EFFECT_LEVEL_BUMPER), 1u);
    for (const auto& sound : mBoard.mSounds) {
        // Every sound played is the score counter with a repeat interval of 1.
        EXPECT_EQ(sound.mSound, scoreCounter);
        EXPECT_EQ(sound.mRepeatInterval, 1);
    }
}

TEST_F(ComposerTest, StyleSpinCentresOnWholePixelsAndWrapGhostTurnsBySide)
{
    // Every point takes mKind 400 for x 400.7 and mMode 290 for y 300.9, whole numbers in both
    // cases.
    mMgr.AddStyleSpin(400.7f, 300.9f);
    for (Effect* point : All(Quib::EFFECT_STYLE_SPIN)) {
        EXPECT_EQ(point->mKind, 400);
        EXPECT_EQ(point->mMode, 290);
    }
    // The wrap ghost's side changes between x 324 (kind 1) and 326 (kind 0).
    EXPECT_EQ(mMgr.AddSpookyBallWrap(324, 0, 0, 0)->mKind, 1);
    EXPECT_EQ(mMgr.AddSpookyBallWrap(326, 0, 0, 0)->mKind, 0);
}

TEST_F(ComposerTest, BoltToTheOrbEndsAtTheOrb)
{
    // With an orb on the board, a bolt with no target object ends at the orb.
    mBoard.mHasOrb = true;
    mBoard.mOrbPos = {300, 512};
    Quib::SmartPtr<Quib::PhysObj> from = PointObj(100, 200);
    // Mode 1 marks the orb-bound bolt; mX is the source object's x.
    Effect* bolt = mMgr.AddLightningBolt(nullptr, from.Get(), nullptr, 30, true, false);
    EXPECT_EQ(bolt->mMode, 1);
    EXPECT_EQ(bolt->mX, 100);
    for (Effect* ember : All(Quib::EFFECT_EMBER)) {
        // Every ember lands within 10 pixels of the orb; 10.01 allows for float rounding.
        EXPECT_LT(std::hypot(ember->mX - 300, ember->mY - 512), 10.01f);
        // Each ember starts after a delay of 0 to 34 ticks.
        EXPECT_LE(ember->mUpdateCnt, 0);
        EXPECT_GT(ember->mUpdateCnt, -35);
    }
    EXPECT_EQ(Count(Quib::EFFECT_EMBER), 20u);
}

// A scripted evening of effects: events, ticks and more events.
std::vector<uint8_t> PlayScript(Quib::EffectMgr& mgr, TestSupport::StandInBoard& board)
{
    // Reseeding first means both runs draw the same numbers, whatever came before.
    Quib::SRand(99);
    Quib::SmartPtr<Quib::PhysObj> peg = PointObj(200, 250);
    // The board keeps only this script's ball, so a second run sees the same balls as the first.
    board.mBalls.clear();
    auto* ball = new Quib::Ball();
    ball->SetAbsPos(210, 260);
    board.mBalls.push_back(ball);
    // Clearing gives the second run the same empty manager as the first.
    mgr.Clear();
    mgr.AddCannonBlast(325, 30, 0.5f);
    mgr.AddZenPowerup(300, 300);
    for (int i = 0; i < 10; ++i)
        mgr.Update(false);
    mgr.AddFeverBlast(200, 250);
    mgr.AddFeverHoleEffect(325, 540, 1);
    mgr.AddSpookyBall(200, 250, true);
    mgr.AddLightningBolt(ball, peg.Get(), nullptr, 10, false, true);
    for (int i = 0; i < 40; ++i)
        mgr.Update(i % 3 == 0);
    mgr.AddStyleSpin(150, 150);
    mgr.AddCoinFlip(325, 300, false);
    for (int i = 0; i < 30; ++i)
        mgr.Update(false);
    // The whole manager state is written to bytes, so any difference between the runs shows up in
    // the comparison.
    return PlayfieldTest::WriteRecord(mgr);
}

TEST_F(ComposerTest, ScriptFromOneSeedGivesTheSameRecordTwice)
{
    const std::vector<uint8_t> first = PlayScript(mMgr, mBoard);
    // One number is taken after the first run. After the second run (reseeded at its start) the
    // next number must match, so both runs took exactly the same draws.
    const uint32_t nextAfterFirst = Quib::Rand();
    const std::vector<uint8_t> second = PlayScript(mMgr, mBoard);
    // Over 1000 bytes shows the record holds real content, not a near-empty header.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Quib::Rand(), nextAfterFirst);
}

} // namespace
