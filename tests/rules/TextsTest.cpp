// The turn announcement, the one-time tips of a profile, the power texts'
// turn line and the status in the corners of the field.
#include <string>

#include "RulesTestSupport.h"
#include "framework/graphics/Graphics.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace RulesTest {

namespace {

// Adds to the rules fixture a reader of the one floating text the logic names by its hint id, so
// each test compares what a turn shows as a single string.
class RulesTexts : public RulesFixture {
protected:
    // The lines of the rules' hint text, empty when none shows.
    std::string HintText()
    {
        const Quib::FloatingText* text = mBoard->mFloatingTextMgr->GetTextById(mLogic->mHintTextId);
        // When the id names no text, for example after the manager was cleared and the id zeroed,
        // the hint reads as empty.
        if (!text)
            return std::string();
        std::string joined;
        // Lines are joined with a newline between them and none at the end: {"2 Balls", "Left"}
        // gives "2 Balls\nLeft"; an empty first line leaves joined empty, so the next line gets no
        // separator.
        for (const std::string& line : text->mLines)
            joined += (joined.empty() ? "" : "\n") + line;
        return joined;
    }
};

TEST_F(RulesTexts, TheTurnTextCountsTheLastBalls)
{
    struct Case {
        bool mDuel;
        int mBalls;
        const char* mText;
    };
    // Outside a duel, four balls are expected to show nothing, and three or fewer are counted down
    // to "Last Ball!"; in a duel the player's name leads, with "Turn" or "Last Ball!".
    const Case cases[] = {
        {false, 4, ""},           {false, 3, "3 Balls Left"}, {false, 2, "2 Balls Left"},
        {false, 1, "Last Ball!"}, {true, 5, "Ann's Turn"},    {true, 1, "Ann's Last Ball!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        // Clearing the texts and zeroing the id before each case keeps the previous case's
        // announcement from being read when a case shows none, as with four balls.
        mBoard->mFloatingTextMgr->Clear();
        mLogic->mHintTextId = 0;
        mLogic->mDuel = c.mDuel;
        mLogic->mPlayerName[0] = "Ann";
        mLogic->mBallsLeft[0] = c.mBalls;
        mLogic->DoBeginTurnText();
        EXPECT_EQ(HintText(), c.mText);
    }
}

TEST_F(RulesTexts, ATipShowsOncePerProfileAndTheBucketComesFirst)
{
    // With both a free ball and a coin flip on this shot, the bucket's tip is expected to win:
    // only tip 0 is marked on the profile and tip 2 stays unset.
    mLogic->mBallsLeft[0] = 8;
    mLogic->mFreeBallThisShot = true;
    mLogic->mCoinFlipThisShot = true;
    mLogic->DoBeginTurnTip(-1);
    EXPECT_NE(HintText().find("ball in the bucket"), std::string::npos);
    EXPECT_TRUE(mGame.mProfile->IsTipSet(0));
    EXPECT_FALSE(mGame.mProfile->IsTipSet(2));

    // Another catch shows nothing new; the coin's tip comes when it applies again.
    mLogic->mHintTextId = 0;
    // With the coin flip off, the bucket tip already shown is not repeated; turning the flip on
    // again brings the coin's tip, which the first call passed over.
    mLogic->mCoinFlipThisShot = false;
    mLogic->DoBeginTurnTip(-1);
    EXPECT_EQ(HintText(), "");
    mLogic->mCoinFlipThisShot = true;
    mLogic->DoBeginTurnTip(-1);
    EXPECT_NE(HintText().find("winning a coin flip"), std::string::npos);

    // Not in a duel.
    mGame.mProfile->mTipsShown = 0;
    mLogic->mHintTextId = 0;
    // With every shown tip cleared, a duel is expected to suppress the tip itself, not just a
    // repeat: nothing shows and tip 0 stays unset.
    mLogic->mDuel = true;
    mLogic->DoBeginTurnTip(-1);
    EXPECT_EQ(HintText(), "");
    EXPECT_FALSE(mGame.mProfile->IsTipSet(0));
}

TEST_F(RulesTexts, TheOrangeTipCountsThePegsLeft)
{
    SetFurthestLevel(0);
    mBoard->mGameMode = Quib::GAMEMODE_ADVENTURE;
    mLogic->mBallsLeft[0] = 8;
    Driver::LevelBuilder level;
    // The tip is expected to name the level's goal pegs by count, here 1.
    level.PegRow(50, 200, 1, 50, Quib::PEG_GOAL);
    Driver::LoadLevel(*mBoard, level);
    mLogic->DoBeginTurnTip(-1);
    EXPECT_NE(HintText().find("1 ORANGE PEG^"), std::string::npos);
}

TEST(MakeNextTurnString, NamesTheTurnsOfAPower)
{
    struct Case {
        int mTurns;
        bool mNext;
        const char* mText;
    };
    // Zero turns give an empty string; one turn reads "Next Turn" whatever the flag; more turns
    // read "Next N Turns" with the flag and "N Turns" without; 1000 turns are expected to read as
    // "Next Turn".
    const Case cases[] = {
        {0, true, ""},
        {1, true, "Fireball\nNext Turn"},
        {1, false, "Fireball\nNext Turn"},
        {5, true, "Fireball\nNext 5 Turns"},
        {5, false, "Fireball\n5 Turns"},
        {1000, false, "Fireball\nNext Turn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quib::MakeNextTurnString("Fireball", c.mTurns, c.mNext), c.mText) << c.mTurns << c.mNext;
}

TEST_F(RulesTexts, TheCornerShowsTheFirstStatusThatHolds)
{
    struct Case {
        const char* mText;
        void (*mSet)(Quib::LogicMgr&, Quib::Board&);
    };
    // Several cases also set a lower status to prove precedence: triple score over super shot,
    // ultra over super, Electrobolt over Fireball; a fireball charge at index 1 alone leaves the
    // corner empty, and clear mode shows only outside adventure.
    const Case cases[] = {
        {"", [](Quib::LogicMgr&, Quib::Board&) {}},
        {"Triple Score",
         [](Quib::LogicMgr& l, Quib::Board&) {
             l.mTripleScoreActive = true;
             l.mSuperShot = true;
         }},
        {"Ultra shot",
         [](Quib::LogicMgr& l, Quib::Board&) {
             l.mUltraShot = true;
             l.mSuperShot = true;
         }},
        {"Super shot", [](Quib::LogicMgr& l, Quib::Board&) { l.mSuperShot = true; }},
        {"Electrobolt",
         [](Quib::LogicMgr& l, Quib::Board&) {
             // The chain lightning charge is expected to read "Electrobolt" and to outrank the
             // fireball charge set beside it.
             l.mPowerupCharges[Quib::POWERUP_CHAINLIGHTNING][0] = 1;
             l.mPowerupCharges[Quib::POWERUP_FIREBALL][0] = 1;
         }},
        {"ZenBall", [](Quib::LogicMgr& l, Quib::Board&) { l.mPowerupCharges[Quib::POWERUP_ZENBALL][0] = 2; }},
        {"Fireball", [](Quib::LogicMgr& l, Quib::Board&) { l.mPowerupCharges[Quib::POWERUP_FIREBALL][0] = 1; }},
        {"", [](Quib::LogicMgr& l, Quib::Board&) { l.mPowerupCharges[Quib::POWERUP_FIREBALL][1] = 1; }},
        {"Magic Hat", [](Quib::LogicMgr& l, Quib::Board&) { l.mMagicHatActive = true; }},
        {"Clear Mode", [](Quib::LogicMgr& l, Quib::Board&) { l.mClearMode = true; }},
        {"",
         [](Quib::LogicMgr& l, Quib::Board& b) {
             l.mClearMode = true;
             b.mGameMode = Quib::GAMEMODE_ADVENTURE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        // A fresh quick-play board per case, with "stale" written first, proves CalcCornerDisplay
        // overwrites the text even when no status holds.
        NewBoard();
        mBoard->mGameMode = Quib::GAMEMODE_QUICKPLAY;
        Quib::LogicMgr& logic = *mBoard->mLogicMgr;
        logic.mCornerText = "stale";
        c.mSet(logic, *mBoard);
        logic.CalcCornerDisplay();
        EXPECT_EQ(logic.mCornerText, c.mText);
    }
}

TEST_F(RulesTexts, HoldingTheRightButtonShowsFastForwardOutsideAShot)
{
    mLogic->mTripleScoreActive = true;
    mGame.MoveMouse(400, 300);
    mGame.Step();
    mGame.PressRight(400, 300);
    // While aiming, the held right button is expected to replace the status with "Fast Forward",
    // and the release to restore it.
    EXPECT_EQ(mLogic->mCornerText, "Fast Forward");
    mGame.ReleaseRight(400, 300);
    EXPECT_EQ(mLogic->mCornerText, "Triple Score");

    // In the shot state the press is expected to leave the corner alone; the release after it
    // leaves the button up for later tests.
    mLogic->SetState(Quib::LOGIC_SHOT);
    mGame.PressRight(400, 300);
    EXPECT_EQ(mLogic->mCornerText, "Triple Score");
    mGame.ReleaseRight(400, 300);
}

TEST_F(RulesTexts, TheCornerTextAndTheReplayMarkDrawInBothTopCorners)
{
    // Blocks of 8 pixels a character: "Replay" is 48 wide, "Fireball" 64.
    TestSupport::BlockFont font;
    Quib::Font* const before = Quib::FONT_OVERLOAD16OUTLINE;
    // The block font makes text widths exact; the global is restored at the end so later tests
    // draw with the real font.
    Quib::FONT_OVERLOAD16OUTLINE = &font;
    struct Case {
        bool mReplaying;
        const char* mCorner;
        int mRows;
        int mWidth;
    };
    // The replay mark draws above the corner text, so the last row is the corner text when there
    // is one: "Fireball" gives 64 wide, and "Replay" alone gives 48.
    const Case cases[] = {
        {false, "", 0, 0}, {false, "Fireball", 1, 64}, {true, "", 1, 48}, {true, "Fireball", 2, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mCorner) + (c.mReplaying ? " replaying" : ""));
        const auto image = TestSupport::SolidImage(800, 600, 0xFF000000);
        Quib::Graphics g(image.get());
        mLogic->mReplaying = c.mReplaying;
        mLogic->mCornerText = c.mCorner;
        mLogic->DrawBack(&g);
        // The bounds of all 0xFFFFFF00 pixels span both corners at once, since the same rows draw
        // on the left and the right.
        const Quib::TRect<int> left = TestSupport::BoundsOf(*image, 0xFFFFFF00);
        if (c.mRows == 0) {
            EXPECT_EQ(left.mWidth, 0);
            continue;
        }
        // The play area's corners, 24 in from its sides.
        EXPECT_EQ(left.mX, 75 + 24);
        // The field starts at 75 and is 650 wide, so the box runs from x 99 to 701.
        EXPECT_EQ(left.mX + left.mWidth, 75 + 650 - 24);
        EXPECT_EQ(left.mHeight, c.mRows * font.GetHeight());
        // The last row, left-aligned on the left and right-aligned on the right.
        const int row = left.mY + left.mHeight - 1;
        // For "Fireball": lit at 99+63=162 and dark at 171 on the left, lit at 701-64=637 and dark
        // at 636 on the right.
        EXPECT_EQ(TestSupport::PixelAt(*image, left.mX + c.mWidth - 1, row), 0xFFFFFF00u);
        EXPECT_EQ(TestSupport::PixelAt(*image, left.mX + c.mWidth + 8, row), 0xFF000000u);
        EXPECT_EQ(TestSupport::PixelAt(*image, 75 + 650 - 24 - c.mWidth, row), 0xFFFFFF00u);
        EXPECT_EQ(TestSupport::PixelAt(*image, 75 + 650 - 24 - c.mWidth - 1, row), 0xFF000000u);
    }
    // The replay flag is cleared again so later tests draw no replay mark.
    mLogic->mReplaying = false;
    Quib::FONT_OVERLOAD16OUTLINE = before;
}

} // namespace

} // namespace RulesTest
