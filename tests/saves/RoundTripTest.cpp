// A record written at a moment of a played game, read into a fresh board
// and written again gives the same bytes: every field read lands where the
// writer takes it from, in every mode and at every stage of a shot.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "SavesTestSupport.h"
#include "game/playfield/Ball.h"
#include "game/playfield/Gun.h"

namespace SavesTest {

namespace {

using Moments = std::vector<std::pair<std::string, Bytes>>;

class RoundTrip : public SavesFixture {
protected:
    // The records that were checked are kept as the fuzz target's seeds when
    // this names a folder.
    static void KeepAsSeeds(const Moments& moments)
    {
        const char* folder = std::getenv("BW_SAVES_SEED_DIR");
        if (!folder)
            return;
        for (const auto& [name, bytes] : moments) {
            std::ofstream out(std::filesystem::path(folder) / (name + ".sav"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }

    void ExpectAllRereadAlike(const Moments& moments)
    {
        for (const auto& [name, bytes] : moments)
            ExpectRereadAlike(bytes, name);
        KeepAsSeeds(moments);
    }
};

TEST_F(RoundTrip, EveryStageOfAShotInEachModeRereadsAlike)
{
    for (Quib::GameMode mode : {Quib::GAMEMODE_QUICKPLAY, Quib::GAMEMODE_DUEL, Quib::GAMEMODE_CHALLENGE}) {
        const std::string prefix = "mode" + std::to_string(mode) + "-";
        Moments moments;
        StartGame(mode);
        ASSERT_EQ(mLogic->mDuel, mode == Quib::GAMEMODE_DUEL);
        ASSERT_EQ(mBoard->mTrophy != nullptr, mode == Quib::GAMEMODE_CHALLENGE);
        for (int shot = 0; shot < 2; ++shot) {
            Shoot();
            FinishShot();
        }
        ASSERT_EQ(mLogic->mState, Quib::LOGIC_PRE_SHOT);
        moments.emplace_back(prefix + "aiming", WriteRecord(*mBoard));

        Shoot();
        Step(20);
        const Quib::Ball* first = static_cast<const Quib::Ball*>(mBoard->mBalls.front().Get());
        Driver::AddBall(*mBoard, first->mX + 30, first->mY, -first->mVelX, first->mVelY);
        Step(5);
        ASSERT_EQ(mBoard->mBalls.size(), 2u);
        moments.emplace_back(prefix + "two-balls", WriteRecord(*mBoard));

        ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mState != Quib::LOGIC_SHOT; }, kMaxShotUpdates));
        moments.emplace_back(prefix + "after-shot", WriteRecord(*mBoard));
        ExpectAllRereadAlike(moments);
    }
}

TEST_F(RoundTrip, FeverSlowMotionZoomAndTheLevelsEndRereadAlike)
{
    Driver::LevelBuilder level;
    level.Peg(300, 300, Quib::PEG_GOAL).Peg(200, 300).Peg(400, 300).Walls();
    StartShot(level, 300, 200, 0, 2);
    mBoard->mLevelPath = "levels/fever.dat";
    Moments moments;

    ASSERT_TRUE(mGame.StepUntil([this] { return mBoard->mSlowMo; }, 100));
    moments.emplace_back("slowing", WriteRecord(*mBoard));
    ASSERT_TRUE(mGame.StepUntil([this] { return mLogic->mFever && mBoard->mZoom > 0; }, 500));
    moments.emplace_back("fever-zoomed", WriteRecord(*mBoard));
    ASSERT_TRUE(StepToState(Quib::LOGIC_POST_SHOT, 5000));
    Step(30);
    moments.emplace_back("fever-finale", WriteRecord(*mBoard));
    ASSERT_TRUE(StepToState(Quib::LOGIC_LEVEL_DONE, 2000));
    // The reward for the cleared level waits for a click.
    mGame.MoveMouse(400, 300);
    Step(50);
    mGame.ClickLeft(400, 300);
    ASSERT_TRUE(mGame.StepUntil([this] { return mBoard->IsEndLevelDialogShown(); }, 1000));
    moments.emplace_back("level-done", WriteRecord(*mBoard));
    ExpectAllRereadAlike(moments);
    EXPECT_TRUE(mBoard->IsEndLevelDialogShown()) << "the dialog shows again";
}

} // namespace

} // namespace SavesTest
