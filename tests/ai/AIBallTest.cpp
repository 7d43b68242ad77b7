// A simulated ball's account of its flight, and the evaluation's worth of
// it: the weighting by skill, the bucket, crumbling pegs, the time bomb and
// the multipliers of early orange hits.
#include <vector>

#include "AIFixture.h"
#include "game/effects/LightningOrb.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Poly.h"

namespace AITest {

namespace {

using Quib::AIBall;
using Quib::PEG_GOAL;
using Quib::PEG_NORMAL;
using Quib::SmartPtr;

// Every start builds a board and resets AIBall's class-wide settings, which would otherwise carry
// over from one case to the next.
class Flight : public AIFixture {
protected:
    // Seven blue pegs, three orange ones and the board's computer at the skill.
    void StartPegs(int32_t skill)
    {
        Driver::LevelBuilder level;
        level.PegRow(60, 300, 7, 60, PEG_NORMAL).PegRow(100, 450, 3, 60, PEG_GOAL);
        Start(level, skill);
        // mAIMgr, mThinkCount and mPowerup are static on AIBall, so they must be set again on
        // every start.
        AIBall::mAIMgr = mAI;
        AIBall::mThinkCount = 1;
        AIBall::mPowerup = Quib::POWERUP_NONE;
    }
    SmartPtr<AIBall> NewBall(int32_t orangeLeft)
    {
        // Each ball starts with the given count of orange pegs left; the rest of its state is as
        // constructed.
        SmartPtr<AIBall> ball = new AIBall();
        ball->mOrangeLeft = orangeLeft;
        return ball;
    }
};

TEST_F(Flight, ThePegsBeyondTheWeightingLimitCountForNothing)
{
    const struct {
        int skill;
        int limit;
    } cases[] = {{-1, 2}, {0, 3}, {1, 5}, {9, 5}, {10, 6}, {11, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        NewBoard();
        StartPegs(c.skill);
        SmartPtr<AIBall> ball = NewBall(20);
        // Peg i is hit (i + 1)th, so it adds 100 / (i + 3) in integer division: 33, 25, 20, 16,
        // 14, 12, and nothing once past the limit.
        for (int i = 0; i < 7; ++i) {
            const int64_t sum = ball->mPegValueSum;
            ball->NotifyCollision(Peg(i));
            // Blue 10, weighted 10 v / (n + 2).
            EXPECT_EQ(ball->mPegValueSum - sum, i < c.limit ? 100 / (i + 3) : 0) << i;
        }
        // Every peg is recorded as hit, whether or not it added any worth.
        EXPECT_EQ(ball->mHitPegs.size(), 7u);
    }
}

TEST_F(Flight, TheBucketPaysOrCostsBySkillAndOrangePegsLeft)
{
    struct Case {
        const char* what;
        int skill;
        bool duel;
        bool mouth; // the bucket's mouth (a hole), else its body
        bool fireball;
        int orangeLeft;
        int64_t before;
        int64_t after;
        bool finished;
    };
    // At skill 10 the mouth adds 2500 to a nonzero score and nothing in a duel. The body with one
    // orange peg left subtracts 15000 and leaves the ball running. At skill 9 the body finishes
    // the ball, except for a fireball, which gains 5000 and keeps going.
    const Case cases[] = {
        {"mouth, skill 10", 10, false, true, false, 5, 100, 2600, true},
        {"mouth without a score", 10, false, true, false, 5, 0, 0, true},
        {"mouth in a duel", 10, true, true, false, 5, 100, 100, true},
        {"mouth, skill 9", 9, false, true, false, 5, 100, 100, true},
        {"body with the last orange peg left", 10, false, false, false, 1, 100, -14900, false},
        {"body with two orange pegs left", 10, false, false, false, 2, 100, 100, false},
        {"body, skill 9", 9, false, false, false, 1, 100, 100, true},
        {"body, skill 9, fireball", 9, false, false, true, 1, 100, 5100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        StartPegs(c.skill);
        mLogic->mDuel = c.duel;
        SmartPtr<Quib::PhysObj> part;
        if (c.mouth) {
            Quib::Hole* hole = new Quib::Hole();
            hole->SetSize(80, 20);
            part = hole;
        } else {
            Quib::Poly* body = new Quib::Poly();
            body->InitFromRect(300, 500, 80, 20);
            part = body;
        }
        // Both parts carry the id "freeball"; each case chooses a hole for the mouth or a polygon
        // for the body.
        part->mId = "freeball";
        SmartPtr<AIBall> ball = NewBall(c.orangeLeft);
        ball->mFireball = c.fireball;
        ball->mSimScore = c.before;
        ball->NotifyCollision(part.Get());
        EXPECT_EQ(ball->mSimScore, c.after);
        EXPECT_EQ(ball->mDoneState == AIBall::kFinished, c.finished);
    }
}

TEST_F(Flight, ACrumblingPegCountsOnceAndStaysSolidUntilGraceAfterItsThirdContact)
{
    StartPegs(5);
    Quib::PhysObj* crumbling = Peg(0);
    crumbling->mPegInfo->mCrumble = true;
    SmartPtr<AIBall> ball = NewBall(20);
    // The think count moves by 100 per contact, so the third contact lands at 300. The peg's
    // value, 100 / 3 = 33, is counted on the first contact only.
    for (int contact = 1; contact <= 3; ++contact) {
        AIBall::mThinkCount = 100 * contact;
        ball->NotifyCollision(crumbling);
        EXPECT_EQ(ball->mPegValueSum, 33) << contact;
        EXPECT_TRUE(ball->IsCollidableWith(crumbling)) << contact;
    }
    // After the third contact, the peg stays solid through 95 more think counts and becomes
    // passable at the 96th.
    AIBall::mThinkCount = 300 + 95;
    EXPECT_TRUE(ball->IsCollidableWith(crumbling));
    AIBall::mThinkCount = 300 + 96;
    EXPECT_FALSE(ball->IsCollidableWith(crumbling));

    // Any other peg the ball met stays solid, unless the ball burns through.
    ball->NotifyCollision(Peg(1));
    EXPECT_TRUE(ball->IsCollidableWith(Peg(1)));
    ball->mFireball = true;
    // A fireball passes through pegs it has already met, while a peg it has not met stays solid.
    EXPECT_FALSE(ball->IsCollidableWith(Peg(1)));
    EXPECT_TRUE(ball->IsCollidableWith(Peg(2))) << "not met yet";
}

TEST_F(Flight, AnElectrifiedBallDischargesOnceTowardsTheOrbOverTheBucket)
{
    Driver::LevelBuilder level;
    level.Peg(325, 150).Peg(325, 260).Peg(325, 370).Peg(100, 300).Bucket(325, 540);
    Start(level, 5);
    // A line of pegs straight above the orb, wherever the bucket's swing has it.
    Quib::PhysObj* bucket = mBoard->GetBucket();
    const float orbX = mLogic->mLightningOrb->GetPosX(0, 0, bucket);
    for (int i = 0; i < 3; ++i)
        Peg(i)->SetPos(orbX, 150 + 110 * float(i));
    // The fourth peg stands 250 to the side of the orb's column, on the side towards the middle of
    // the field.
    Peg(3)->SetPos(orbX > 325 ? orbX - 250 : orbX + 250, 300);
    AIBall::mAIMgr = mAI;
    AIBall::mThinkCount = 1;
    // Think runs before the flight, with AIBall's settings in place. The ball then meets the
    // computer's shared copy of the top peg, not the board's own peg.
    Think();
    SmartPtr<AIBall> ball = NewBall(5);
    ball->SetElectrified(true, 0);
    ball->NotifyCollision(mAI->SharedCopyOf(Peg(0)));
    // The discharge clears the electrified flag.
    EXPECT_FALSE(ball->mElectrified);
    // The pegs on the way down to the orb, not the one aside.
    EXPECT_EQ(ball->mHitPegs.size(), 3u);
    EXPECT_FALSE(ball->HasHit(mAI->SharedCopyOf(Peg(3))->mPegInfo.Get()));
    for (const auto& peg : mLogic->mPegs)
        EXPECT_FALSE(peg->mPegInfo->mHit) << "the real pegs stay unhit";
}

TEST_F(Flight, ALaterBombDetonationOfEqualWorthWins)
{
    StartPegs(5);
    SmartPtr<AIBall> ball = NewBall(3);
    ball->mBombTick = 0;
    const Quib::QuibVector2 orange = Peg(7)->GetCenter();
    ball->SetAbsPos(orange.x, orange.y - 30);
    // Both blasts are worth the same, and the later tick, 40, is expected to replace 20 as the
    // best.
    for (const int tick : {20, 40}) {
        AIBall::mThinkCount = tick;
        ball->DoTimeBomb();
        EXPECT_EQ(ball->mBombTick, tick);
    }
    // Two orange pegs within 80, each 100 x 10 with three and two left:
    // 1000, then the sum 2000 plus 1000 for the peg before.
    EXPECT_EQ(ball->mBombBestScore, 1000 + 3000);
    // One orange peg is left of the three, after the two the blast reached.
    EXPECT_EQ(ball->mBombOrangeLeft, 1);

    // Away from every peg a blast is worth nothing without an orange hit.
    SmartPtr<AIBall> far = NewBall(3);
    far->mBombTick = 0;
    far->SetAbsPos(600, 50);
    // A blast with nothing to hit leaves mBombTick at 0.
    far->DoTimeBomb();
    EXPECT_EQ(far->mBombTick, 0);
}

TEST_F(Flight, EarlyOrangeHitsMultiplyTheWorthBySkill)
{
    struct Case {
        const char* what;
        int skill;
        bool duel;
        // c1 is the first contact tick, p1 to p3 the first three peg ticks, and o1 the first
        // orange tick; -1 means none.
        int c1, p1, p2, p3, o1;
        int orangeHits;
        int orangeLeft;
        int64_t score;
        int64_t worth;
    };
    // Against a score of 100, skill 5 multiplies by 40 when the orange hit is the first peg, by 20
    // when it is the second, by 6 soon after, and by 1 when late. A wall contact before the first
    // peg halves 40 to 20. Skill -1 multiplies by 400 early and by 0.2 late, and skill 10 not at
    // all. A duel without an orange hit is worth 0. Taking the last orange peg adds 25000 at skill
    // 10 and 100000 in a close duel.
    const Case cases[] = {
        {"orange first", 5, false, 10, 10, 20, 30, 10, 1, 5, 100, 4000},
        {"orange early", 5, false, 10, 10, 20, 30, 20, 1, 5, 100, 2000},
        {"orange soon", 5, false, 10, 10, 15, -1, 100, 1, 5, 100, 600},
        {"orange first, a wall first", 5, false, 5, 10, 20, 30, 10, 1, 5, 100, 2000},
        {"orange late", 5, false, 10, 10, 15, 20, 200, 1, 5, 100, 100},
        {"no orange", 5, false, 10, 10, 15, 20, -1, 0, 5, 100, 100},
        {"no peg", 5, false, 10, -1, -1, -1, -1, 0, 5, 100, 100},
        {"orange first, skill -1", -1, false, 10, 10, 20, 30, 10, 1, 5, 100, 40000},
        {"orange late, skill -1", -1, false, 10, 10, 15, 20, 200, 1, 5, 100, 20},
        {"orange first, skill 10", 10, false, 10, 10, 20, 30, 10, 1, 5, 100, 100},
        {"duel without an orange hit", 5, true, 10, 10, 20, 30, -1, 0, 5, 5000, 0},
        {"the last orange peg, skill 10", 10, false, 10, 10, 20, 30, 10, 1, 0, 100, 25100},
        {"the last orange peg late, skill 5", 5, false, 10, 10, 15, 20, 200, 1, 0, 100, 1350},
        {"the last orange peg in a close duel", 10, true, 10, 10, 20, 30, 10, 1, 0, 100, 100100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBoard();
        StartPegs(c.skill);
        mLogic->mDuel = c.duel;
        SmartPtr<AIBall> ball = NewBall(c.orangeLeft);
        ball->mFirstContactTick = c.c1;
        ball->mPegTicks[0] = c.p1;
        ball->mPegTicks[1] = c.p2;
        ball->mPegTicks[2] = c.p3;
        ball->mFirstOrangeTick = c.o1;
        ball->mOrangeHits = c.orangeHits;
        ball->mSimScore = c.score;
        EXPECT_EQ(mAI->Score(*ball, nullptr, 0), c.worth);
    }
}

TEST_F(Flight, AtTopSkillABallWithFewerOrangeHitsMustFarOutscoreTheBest)
{
    StartPegs(10);
    SmartPtr<AIBall> best = NewBall(5);
    best->mOrangeHits = 2;
    // Given a best ball with two orange hits and 1000, a ball with one orange hit is worth 0 at a
    // score of 1200, while at 8000 and 25000 it keeps its full score.
    for (const auto& [score, worth] : {std::pair<int64_t, int64_t>{1200, 0}, {8000, 8000}, {25000, 25000}}) {
        SmartPtr<AIBall> ball = NewBall(5);
        ball->mOrangeHits = 1;
        ball->mSimScore = score;
        EXPECT_EQ(mAI->Score(*ball, best.Get(), 1000), worth) << score;
    }
}

} // namespace

} // namespace AITest
