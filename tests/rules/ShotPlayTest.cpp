// Single shots through the physics into generated levels: the contacts the
// collision manager records reach the rules, and what the rules kept of the
// shot (its pegs, its first hits, its score) agrees with the field.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShotTestSupport.h"
#include "game/playfield/Gun.h"

namespace RulesTest {

namespace {

using Quib::PEG_GOAL;
using Quib::PEG_SCORE;

const std::string kLevelFolder = std::string(CONTENT_DATA_DIR) + "/levels/";
// A shot that has not ended by then is judged as it stands.
constexpr int kMaxUpdates = 3000;
// The rules see the ball at the end of the tick of its contact, which lies
// at most a tick's travel (the ball's top speed) beyond the peg.
constexpr float kTickTravel = 15;

// The first generated levels by name.
std::vector<std::string> SomeLevels(size_t count)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kLevelFolder))
        if (entry.path().extension() == ".dat" && entry.path().stem() != "_base")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    names.resize(std::min(names.size(), count));
    return names;
}

class ShotPlay : public ShotFixture {
protected:
    // The level as the board loads it, on the base layout, with every third
    // peg orange and one purple, as a coloured level stands before its
    // first shot.
    void LoadGenerated(const std::string& name)
    {
        ASSERT_TRUE(mBoard->LoadLevel2("levels/" + name));
        // The board's own set-up may have coloured the level already: the
        // test's colours replace it.
        mLogic->mPegs.clear();
        mLogic->mGoalPegs.clear();
        mLogic->mOtherPegs.clear();
        int index = 0;
        for (const auto& obj : mBoard->mObjects) {
            if (!obj->mPegInfo)
                continue;
            obj->SetPegType(index % 3 == 0 ? PEG_GOAL : index == 1 ? PEG_SCORE : Quib::PEG_NORMAL);
            mLogic->mPegs.push_back(obj);
            (index % 3 == 0 ? mLogic->mGoalPegs : mLogic->mOtherPegs).insert(obj);
            ++index;
        }
        mOrangeAtStart = int32_t(mLogic->mGoalPegs.size());
        mLogic->mBallsLeft[0] = 10;
    }

    // Fires the launcher's ball at the angle, as the rules fire it.
    void Fire(float degrees)
    {
        mBoard->Reload();
        mBoard->mGun->SetAngle(degrees * 3.14159265f / 180, true);
        Quib::SmartPtr<Quib::Ball> ball = mBoard->mGun->Fire(false);
        mBoard->mCollisionMgr->SortEndPoints();
        mBoard->AddObj(ball.Get());
        mLogic->SetState(Quib::LOGIC_SHOT);
        mGame.StepUntil([this] { return mBoard->mBalls.empty(); }, kMaxUpdates);
    }

    // The shot's score from the field: each hit peg at the multiplier of the
    // orange pegs left before it, the shot worth (pegs hit) x (their sum).
    int64_t ScoreOfHitPegs() const
    {
        int32_t orangeLeft = mOrangeAtStart;
        int64_t sum = 0;
        for (const auto& peg : mLogic->mHitPegs) {
            const int32_t type = peg->mPegInfo->mType;
            const int32_t mult = mLogic->CalcScoreMult(orangeLeft);
            const int32_t base = type == PEG_GOAL ? 100 : type == PEG_SCORE ? (mult == 100 ? 100 : 500) : 10;
            sum += int64_t(mult) * base;
            if (type == PEG_GOAL)
                --orangeLeft;
        }
        return sum * int64_t(mLogic->mHitPegs.size());
    }

    int32_t mOrangeAtStart = 0;
};

TEST_F(ShotPlay, TheRulesKeepWhatTheShotsContactsDid)
{
    const std::vector<std::string> levels = SomeLevels(3);
    ASSERT_EQ(levels.size(), 3u);
    int32_t allHits = 0;
    for (const std::string& name : levels) {
        for (const float degrees : {250.0f, 265.0f, 280.0f, 300.0f}) {
            SCOPED_TRACE(name + " at " + std::to_string(degrees));
            NewBoard();
            LoadGenerated(name);
            Fire(degrees);

            const int32_t hits = mLogic->mShotPegsHit;
            allHits += hits;
            ASSERT_EQ(int32_t(mLogic->mHitPegs.size()), hits);
            ASSERT_EQ(int32_t(mLogic->mPegHits.size()), hits) << "one ball, every hit its own";
            int32_t lastTick = 0;
            auto peg = mLogic->mHitPegs.begin();
            for (const Quib::LogicMgr::PegHitInfo& hit : mLogic->mPegHits) {
                Quib::PhysObj* obj = peg->Get();
                EXPECT_TRUE(obj->mPegInfo->mHit);
                EXPECT_EQ(hit.mPegType, obj->mPegInfo->mType);
                EXPECT_GE(hit.mTick, lastTick);
                lastTick = hit.mTick;
                ++peg;
                // The ball touched the peg in the tick the hit was recorded
                // (a peg on a path has moved on since).
                if (obj->mMover)
                    continue;
                const float reach = Quib::Ball::mDefRadius + kTickTravel;
                EXPECT_TRUE(hit.mX >= obj->mBoxMinX - reach && hit.mX <= obj->mBoxMaxX + reach &&
                            hit.mY >= obj->mBoxMinY - reach && hit.mY <= obj->mBoxMaxY + reach)
                    << hit.mX << "," << hit.mY;
            }
            for (const auto& obj : mLogic->mPegs) {
                const bool hit = obj->mPegInfo->mHit;
                const bool inSet = mLogic->mGoalPegs.count(obj) + mLogic->mOtherPegs.count(obj) > 0;
                EXPECT_NE(hit, inSet);
                EXPECT_EQ(hit, std::count(mLogic->mHitPegs.begin(), mLogic->mHitPegs.end(), obj) == 1);
            }
            EXPECT_EQ(mLogic->mShotScore, ScoreOfHitPegs());
            EXPECT_EQ(mLogic->mScore[0], 0);
        }
    }
    EXPECT_GT(allHits, 20) << "the shots went through the pegs";
}

} // namespace

} // namespace RulesTest
