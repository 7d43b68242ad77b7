// The challenge's score windows: the character's bubbles over them, their
// texts, the windows' highlight and the presses the board ignores meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "LevelBuilder.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/PowerupType.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/effects/InterfaceMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/SpeechBubble.h"
#include "support/ProbeImages.h"

namespace {

using Quib::SpeechBubble;

// Points inside the two score windows and one outside both.
constexpr int kLeftX = 200;
constexpr int kRightX = 600;
constexpr int kWindowY = 20;
// kFieldX also bounds the left bubble's right edge in the screenshot test.
constexpr int kFieldX = 400;
constexpr int kFieldY = 300;

// Splits on newlines without keeping a trailing empty line, so an empty text gives no lines and
// "a\nb" gives two.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ChallengeSpeech : public ::testing::Test {
protected:
    // One driver serves the whole suite, and each test makes and removes its own board on it.
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"LoadingThread", "Dialog", "Game", "Interface", "Trophy"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    // Every test starts in pre-shot with a challenge that has an id and a description, but the
    // board does not see the challenge until EnterChallenge points at it.
    ChallengeSpeech() : mGame(*sGame), mBoard(mGame.MakeBoard()), mLogic(*mBoard.mLogicMgr)
    {
        mChallenge.mId = 7;
        mChallenge.mDesc = "Clear the tide pools.";
        mLogic.SetState(Quib::LOGIC_PRE_SHOT);
    }
    ~ChallengeSpeech() override
    {
        // The board points at this fixture's challenge, which is destroyed with the fixture, so
        // the pointer is cleared before the board goes.
        mBoard.mTrophy = nullptr;
        mGame.RemoveBoard();
        // Left over a score window, it would light that window on the next
        // test's board.
        mGame.MoveMouseOut();
    }

    void EnterChallenge() { mBoard.mTrophy = &mChallenge; }
    void HoverAndStep(int x, int y)
    {
        mGame.MoveMouse(x, y);
        mGame.Step();
    }
    // Slot 0 is the left window's highlight and slot 1 the right window's, as the tests below use
    // them.
    float* Hilite() { return mBoard.mInterfaceMgr->mScoreHilite; }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    Quib::Board& mBoard;
    Quib::LogicMgr& mLogic;
    Quib::TrophyInfo mChallenge;
};

// Without a challenge, hovering over either window or the field neither shows a bubble nor moves
// the highlights set here.
TEST_F(ChallengeSpeech, OutsideAChallengeNoBubbleAppearsAndTheHighlightsStay)
{
    Hilite()[0] = 0.5f;
    Hilite()[1] = 0.25f;
    for (int x : {kLeftX, kRightX, kFieldX}) {
        HoverAndStep(x, kWindowY);
        EXPECT_EQ(mBoard.mSpeechBubble, nullptr);
        EXPECT_FLOAT_EQ(Hilite()[0], 0.5f);
        EXPECT_FLOAT_EQ(Hilite()[1], 0.25f);
    }
}

TEST_F(ChallengeSpeech, LeftToRightSwapsTheBubblesInOneUpdateAndTheFadedOneIsDeleted)
{
    EnterChallenge();
    // A score requirement gives the left bubble a score line that changes once the score is set
    // below.
    mChallenge.mScoreReq = 1000;
    HoverAndStep(kLeftX, kWindowY);
    ASSERT_NE(mBoard.mSpeechBubble, nullptr);
    SpeechBubble* left = mBoard.mSpeechBubble;
    EXPECT_EQ(left->mArrowPlacement, SpeechBubble::ARROW_RIGHT_UPPER);
    EXPECT_EQ(left->mText, mBoard.GetLeftSpeechText());
    // The text stays as it was built while the pointer rests.
    mLogic.mScore[0] = 600;
    HoverAndStep(kLeftX + 1, kWindowY);
    EXPECT_EQ(mBoard.mSpeechBubble, left);
    EXPECT_NE(left->mText, mBoard.GetLeftSpeechText());

    // Moving to the right window replaces the bubble in the same step and moves the left one into
    // mOldSpeechBubbles to fade.
    HoverAndStep(kRightX, kWindowY);
    ASSERT_NE(mBoard.mSpeechBubble, nullptr);
    EXPECT_EQ(mBoard.mSpeechBubble->mArrowPlacement, SpeechBubble::ARROW_LEFT_UPPER);
    EXPECT_EQ(mBoard.mSpeechBubble->mText, mBoard.GetRightSpeechText());
    ASSERT_EQ(mBoard.mOldSpeechBubbles.size(), 1u);
    EXPECT_EQ(mBoard.mOldSpeechBubbles[0], left);

    // Leaving both windows drops the current bubble, and the faded one must leave the old list
    // within 200 steps.
    HoverAndStep(kFieldX, kFieldY);
    EXPECT_EQ(mBoard.mSpeechBubble, nullptr);
    EXPECT_TRUE(mGame.StepUntil([&] { return mBoard.mOldSpeechBubbles.empty(); }, 200));
}

TEST_F(ChallengeSpeech, FeverReplayIntroAndCharacterDialogRetireTheBubble)
{
    EnterChallenge();
    struct Case {
        const char* mName;
        bool mFever;
        bool mReplaying;
        Quib::LogicState mState;
    };
    const Case cases[] = {
        {"fever", true, false, Quib::LOGIC_PRE_SHOT},
        {"replay", false, true, Quib::LOGIC_PRE_SHOT},
        {"intro", false, false, Quib::LOGIC_LEVEL_INTRO},
        {"character dialog", false, false, Quib::LOGIC_CHARACTER_DIALOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case starts from a shown right bubble in plain pre-shot, because the previous case
        // left its flags and state behind.
        mLogic.mFever = false;
        mLogic.mReplaying = false;
        mLogic.SetState(Quib::LOGIC_PRE_SHOT);
        HoverAndStep(kRightX, kWindowY);
        ASSERT_NE(mBoard.mSpeechBubble, nullptr);
        const float lit = Hilite()[1];
        mLogic.mFever = c.mFever;
        mLogic.mReplaying = c.mReplaying;
        mLogic.SetState(c.mState);
        // One direct update, without a step, isolates the effect: the bubble is gone and the right
        // highlight has dropped by exactly one 0.03 step.
        mBoard.updateSpeechBubbles();
        EXPECT_EQ(mBoard.mSpeechBubble, nullptr);
        EXPECT_FLOAT_EQ(Hilite()[1], lit - 0.03f);
    }
    // These are cleared so that later tests on the shared driver do not start in fever or replay.
    mLogic.mFever = false;
    mLogic.mReplaying = false;
}

// Each update raises the hovered window's highlight by 0.03 and lowers the other by 0.03, clamped
// to [0, 1]. From 0.03, 40 updates reach 1.0 well before they end, and with no window hovered, 40
// updates bring both highlights to 0.
TEST_F(ChallengeSpeech, TheHighlightRisesAndFallsByStepsWithinZeroAndOne)
{
    EnterChallenge();
    mGame.MoveMouse(kLeftX, kWindowY);
    mBoard.updateSpeechBubbles();
    EXPECT_FLOAT_EQ(Hilite()[0], 0.03f);
    EXPECT_FLOAT_EQ(Hilite()[1], 0.0f);
    for (int i = 0; i < 40; ++i)
        mBoard.updateSpeechBubbles();
    EXPECT_FLOAT_EQ(Hilite()[0], 1.0f);
    mGame.MoveMouse(kRightX, kWindowY);
    mBoard.updateSpeechBubbles();
    EXPECT_FLOAT_EQ(Hilite()[0], 0.97f);
    EXPECT_FLOAT_EQ(Hilite()[1], 0.03f);
    mGame.MoveMouse(kFieldX, kFieldY);
    for (int i = 0; i < 40; ++i)
        mBoard.updateSpeechBubbles();
    EXPECT_FLOAT_EQ(Hilite()[0], 0.0f);
    EXPECT_FLOAT_EQ(Hilite()[1], 0.0f);
}

TEST_F(ChallengeSpeech, PressesInsideABubbleOrWhileAWindowIsLitAreIgnored)
{
    EnterChallenge();
    // Off the score windows, whatever an earlier test left lit; and not the
    // update of a resume.
    HoverAndStep(kFieldX, 500);
    mBoard.DoCharacterSpeech("Hello", SpeechBubble::ARROW_LEFT_UPPER, 0);
    ASSERT_NE(mBoard.mSpeechBubble, nullptr);
    const Quib::TRect<int> box = mBoard.mSpeechBubble->GetExtents();
    const int inX = box.mX + box.mWidth / 2;
    const int inY = box.mY + box.mHeight / 2;
    struct Case {
        const char* mName;
        int mX, mY;
        float mHilite;
        bool mReachesRules;
    };
    // A press inside the bubble, or while the right window's highlight is above zero, must stop at
    // the board, while a press with neither must reach the logic.
    const Case cases[] = {
        {"inside the bubble", inX, inY, 0, false},
        {"window lit", kFieldX, 500, 0.03f, false},
        {"neither", kFieldX, 500, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case sets the highlight itself, so no case depends on the one before it.
        Hilite()[1] = c.mHilite;
        mBoard.mMouseInField = true;
        // The test takes any change of mMouseX from -7 as the press having reached the logic.
        mLogic.mMouseX = -7;
        mBoard.MouseDown(c.mX, c.mY, 1);
        EXPECT_EQ(mLogic.mMouseX != -7, c.mReachesRules);
        // Each press is released so the next case starts with the button up.
        mBoard.MouseUp(c.mX, c.mY, 1);
    }
}

TEST_F(ChallengeSpeech, TheLeftTextTellsEachRequirementLineByLine)
{
    struct Case {
        const char* mName;
        bool mOpponents, mClearLevel, mNoForceWin, mOrangeLeft;
        int32_t mScoreReq, mScoreCeil, mScore;
        int mLevels, mLevelIndex;
        int32_t mStyleScoreReq, mStyleScoreTotal, mUniqueReq;
        std::vector<std::string> mLines;
    };
    // The numbers are traced through the expected text. In the first-of-four case, 1,500,000
    // required minus 250 scored leaves 1,499,750, and index 0 of four levels leaves 3 more. Above
    // the ceiling, 103,500 minus 100,000 gives 3,500. At 60,000 the text warns that the score is
    // 40,000 under, while at 50,000 it does not.
    const Case cases[] = {
        {"opponent", true, false, false, true, 0, 0, 0, 1, 0, 0, 0, 0,
         {"^880000^You must defeat your opponent!^oldclr^"}},
        {"level beaten", false, false, false, false, 0, 0, 0, 1, 0, 0, 0, 0,
         {"^008800^Congrats! You cleared the level!^oldclr^"}},
        {"clear level", false, true, false, true, 0, 0, 0, 1, 0, 0, 0, 0,
         {"^880000^You must clear this level.^oldclr^"}},
        {"orange pegs, score short, first of four", false, false, false, true, 1500000, 0, 250, 4, 0, 0, 0, 0,
         {"^880000^You must clear the orange pegs.^oldclr^", "^880000^You still need 1,499,750 points.^oldclr^",
          "^cc4400^You have 3 more levels to complete.^oldclr^"}},
        {"score reached, one more level", false, false, true, true, 1000, 0, 1200, 4, 2, 0, 0, 0,
         {"^008800^You have at least 1,000 points.^oldclr^", "^cc4400^You have 1 more level to complete.^oldclr^"}},
        {"last of four", false, false, true, true, 0, 0, 0, 4, 3, 0, 0, 0,
         {"^008800^You made it to the last of 4 levels!^oldclr^"}},
        {"above the ceiling", false, false, true, true, 0, 100000, 103500, 1, 0, 0, 0, 0,
         {"^880000^You're 3,500 points above the max.^oldclr^"}},
        {"40,000 under the ceiling", false, false, true, true, 0, 100000, 60000, 1, 0, 0, 0, 0,
         {"^888800^Watch out! You're only 40,000 points under the max!^oldclr^"}},
        {"50,000 under the ceiling", false, false, true, true, 0, 100000, 50000, 1, 0, 0, 0, 0,
         {"^008800^You're 50,000 points under the max.^oldclr^"}},
        {"style points short", false, false, true, true, 0, 0, 0, 1, 0, 5000, 1200, 0,
         {"^880000^You still need 3,800 style shot points."}},
        {"style points reached", false, false, true, true, 0, 0, 0, 1, 0, 5000, 5000, 0,
         {"^880000^You have at least 5,000 style shot points."}},
        {"unique style shots short", false, false, true, true, 0, 0, 0, 1, 0, 0, 0, 3,
         {"^880000^You still need 3 unique style shots."}},
    };
    mBoard.mTrophy = &mChallenge;
    Driver::LevelBuilder level;
    // A single goal peg makes mGoalPegs non-empty, and that set is saved so each case can turn
    // "orange pegs left" on or off.
    level.Peg(300, 300, Quib::PEG_GOAL);
    Driver::LoadLevel(mBoard, level);
    const Quib::PegSet orange = mLogic.mGoalPegs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mLogic.mGoalPegs = c.mOrangeLeft ? orange : Quib::PegSet();
        // The case's flag becomes one default opponent or none.
        mChallenge.mOpponents.assign(c.mOpponents ? 1 : 0, Quib::OpponentInfo{});
        mChallenge.mClearLevel = c.mClearLevel;
        mChallenge.mNoForceWin = c.mNoForceWin;
        mChallenge.mScoreReq = c.mScoreReq;
        mChallenge.mScoreCeil = c.mScoreCeil;
        mChallenge.mLevels.assign(size_t(c.mLevels), "level");
        mChallenge.mStyleScoreReq = c.mStyleScoreReq;
        mChallenge.mUniqueStyleShotsReq = c.mUniqueReq;
        mBoard.mLevelIndex = c.mLevelIndex;
        mLogic.mScore[0] = c.mScore;
        mLogic.mStyleScoreTotal = c.mStyleScoreTotal;
        EXPECT_EQ(Lines(mBoard.GetLeftSpeechText()), c.mLines);
    }
}

TEST_F(ChallengeSpeech, StyleShotLinesTakeTheirPluralAndTheLabelOfThePower)
{
    struct Case {
        int mIndex;
        int32_t mRequired, mOpen;
        Quib::PowerupType mPower;
        const char* mLine;
    };
    // A count of 1 takes the singular and larger counts the plural. An open count of 0 reports the
    // requirement as met, using the required count. At index 10 the name follows the current
    // player's power.
    const Case cases[] = {
        {0, 1, 1, Quib::POWERUP_GUIDE, "^880000^You still need 1 Long Shot."},
        {6, 3, 2, Quib::POWERUP_GUIDE, "^880000^You still need 2 Hat Tricks."},
        {6, 3, 0, Quib::POWERUP_GUIDE, "^880000^You have at least 3 Hat Tricks."},
        {5, 2, 2, Quib::POWERUP_GUIDE, "^880000^You still need 2 Multiball Madness."},
        {18, 2, 2, Quib::POWERUP_GUIDE, "^880000^You still need 2 ."},
        {10, 2, 2, Quib::POWERUP_SPOOKYBALL, "^880000^You still need 2 Spooktaculars."},
        {10, 1, 1, Quib::POWERUP_CHAINLIGHTNING, "^880000^You still need 1 Power Surge."},
        {10, 2, 2, Quib::POWERUP_NUDGE, "^880000^You still need 2 ."},
    };
    mChallenge.mNoForceWin = true;
    mBoard.mTrophy = &mChallenge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLine);
        // All required counts are cleared, so only the case's index produces a line.
        std::fill(std::begin(mChallenge.mStyleShots), std::end(mChallenge.mStyleShots), 0);
        mChallenge.mStyleShots[c.mIndex] = c.mRequired;
        mLogic.mStyleShotsRequired[c.mIndex] = c.mOpen;
        mLogic.mPowerup[mLogic.mCurPlayer] = c.mPower;
        EXPECT_EQ(mBoard.GetLeftSpeechText(), c.mLine);
    }
}

TEST_F(ChallengeSpeech, TheRightTextIsTheDescriptionAndTheBestScore)
{
    // With no challenge, both texts are empty.
    EXPECT_EQ(mBoard.GetRightSpeechText(), "");
    EXPECT_EQ(mBoard.GetLeftSpeechText(), "");
    mBoard.mTrophy = &mChallenge;
    ASSERT_NE(mGame.mProfile, nullptr);
    // The best score is looked up by the challenge id and erased at the end, so later tests on the
    // same profile do not see it.
    mGame.mProfile->mTrophyTopScores[mChallenge.mId] = 1234567;
    EXPECT_EQ(mBoard.GetRightSpeechText(), "Clear the tide pools.\n\nYour Best: 1,234,567");
    // A set in-game description replaces mDesc in the right text.
    mChallenge.mInGameDesc = "Sink every orange.";
    EXPECT_EQ(mBoard.GetRightSpeechText(), "Sink every orange.\n\nYour Best: 1,234,567");
    mGame.mProfile->mTrophyTopScores.erase(mChallenge.mId);
}

TEST_F(ChallengeSpeech, ScreenshotOfTheLeftBubble)
{
    Driver::LevelBuilder level;
    level.Walls().PegRow(120, 250, 12, 40).PegRow(140, 330, 10, 40, Quib::PEG_GOAL);
    Driver::LoadLevel(mBoard, level);
    mLogic.SetState(Quib::LOGIC_PRE_SHOT);
    EnterChallenge();
    mChallenge.mLevels = {"a", "b", "c", "d"};
    mChallenge.mScoreReq = 250000;
    mChallenge.mStyleShots[6] = 2;
    mLogic.mStyleShotsRequired[6] = 2;
    // Hovering over the left window with four levels, a score requirement and a style-shot
    // requirement builds a bubble of several lines.
    HoverAndStep(kLeftX, kWindowY);
    ASSERT_TRUE(mGame.StepUntil(
        [&] { return mBoard.mSpeechBubble && mBoard.mSpeechBubble->mState == SpeechBubble::STATE_SHOWN; }, 200));
    EXPECT_TRUE(mGame.WriteScreen("hud/challenge-speech-left.png"));

    // The same frame without the bubble: what differs is the bubble alone.
    SpeechBubble* bubble = mBoard.mSpeechBubble;
    const std::unique_ptr<Quib::MemoryImage> shown = mGame.DrawScreen();
    mBoard.mSpeechBubble = nullptr;
    const std::unique_ptr<Quib::MemoryImage> hidden = mGame.DrawScreen();
    // The pointer is put back so the board is left as it was before the two draws.
    mBoard.mSpeechBubble = bubble;
    const TestSupport::Difference drawn = TestSupport::Compare(*shown, *hidden);
    const Quib::TRect<int> frame = bubble->GetExtents();
    // Its frame filled, beside the left window, and nothing drawn further
    // from it than its arrow reaches.
    EXPECT_GT(drawn.mCount, frame.mWidth * frame.mHeight / 2);
    EXPECT_LE(frame.mX + frame.mWidth, kFieldX);
    // The arrow may reach up to 40 pixels past the frame on any side, and every pixel that differs
    // must lie inside that margin.
    constexpr int kArrowReach = 40;
    const Quib::TRect<int> reach(frame.mX - kArrowReach, frame.mY - kArrowReach, frame.mWidth + 2 * kArrowReach,
                                 frame.mHeight + 2 * kArrowReach);
    EXPECT_EQ(drawn.mBounds.Intersection(reach), drawn.mBounds)
        << "frame " << frame.mX << "," << frame.mY << " " << frame.mWidth << "x" << frame.mHeight;
}

} // namespace
