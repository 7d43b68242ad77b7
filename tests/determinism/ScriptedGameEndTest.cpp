// Games of the scripted player that used to go on for ever or end on a board
// already gone: after a shot that hit nothing it aims elsewhere, so a shot
// that only feeds the bucket's free ball is not repeated without end; and a
// beaten challenge's game ends where its badge stands, with the board still
// there to replay its shots.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "Harness.h"
#include "game/kit/GameMode.h"

namespace {

// The challenge "Your Choice": clear a level of the player's choosing.
constexpr int32_t kPickedLevelChallenge = 5;

void ExpectKeptTheRules(Harness::Game& game)
{
    const Harness::ReplayReport replays = game.ReplayCheck();
    EXPECT_TRUE(replays.Passed()) << replays.Text();
    const Harness::RuleReport& rules = game.RuleCheck();
    EXPECT_TRUE(rules.Passed()) << rules.Text();
}

// The storm bumper stands between the launcher and the nearest orange peg:
// aimed there every time, the ball bounced into the bucket and the game
// never ended.
TEST(ScriptedGameEnd, ALevelWhoseNearestPegIsBehindABumperEnds)
{
    Harness::Game game("thunderhead", Quib::GAMEMODE_ADVENTURE, 17, Harness::Script::NearestOrange);
    const Harness::Summary summary = game.PlayToTheEnd();
    EXPECT_EQ(summary.mEnding, Harness::Ending::EndLevelDialog);
    EXPECT_LT(summary.mShots.size(), 40u);
    ExpectKeptTheRules(game);
}

TEST(ScriptedGameEnd, ABeatenChallengeEndsWhereItsBadgeStands)
{
    Harness::Options options;
    options.mChallenge = kPickedLevelChallenge;
    options.mScreenshotFolder = Driver::GameDriver::ArtefactPath("determinism/challenge-beaten");
    Harness::Game game("first_ripples", Quib::GAMEMODE_CHALLENGE, 3, Harness::Script::NearestOrange, options);
    const Harness::Summary summary = game.PlayToTheEnd();
    EXPECT_EQ(summary.mEnding, Harness::Ending::ChallengeBeaten);
    EXPECT_TRUE(summary.mBeaten);
    ExpectKeptTheRules(game);
}

} // namespace
