// The panels drawn in software on an 800 x 600 screen: the shot meter's
// bands and cap, the replay button and its cover, the free-ball award, and
// the texts of the duel and challenge windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "InterfaceTestSupport.h"
#include "core/Common.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/GameMode.h"
#include "game/playfield/LogicState.h"

namespace HudTest {
namespace {

using TestSupport::IsNear;
using TestSupport::PixelAt;

// Each image gets its own colour base, so every cel of every bound image has a distinct colour
// that CelColor can find on the screen.
constexpr int kMeterBase = 100;
constexpr int kCapBase = 200;
constexpr int kPointsBase = 300;
constexpr int kFreeBallBase = 400;
constexpr int kMeterHeight = 340;

// Counts the pixels anywhere on the image that match the colour within IsNear's tolerance.
int CountOf(Quib::MemoryImage& image, uint32_t color)
{
    int count = 0;
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            count += IsNear(PixelAt(image, x, y), color);
    return count;
}

// Each draw goes onto a fresh Screen, so pixels from an earlier case never carry into the next.
class InterfaceDrawTest : public InterfaceTest {
protected:
    std::unique_ptr<Quib::MemoryImage> DrawBack()
    {
        auto screen = Screen();
        Quib::Graphics g(screen.get());
        mPanels.DrawBack(&g);
        return screen;
    }
    std::unique_ptr<Quib::MemoryImage> DrawFront()
    {
        auto screen = Screen();
        Quib::Graphics g(screen.get());
        mPanels.DrawFront(&g);
        return screen;
    }
    // The text drawn in a font on the line at y, left or right of the middle.
    static std::optional<std::string> TextAt(const std::vector<LogFont::Entry>& log, int y, bool left)
    {
        for (const LogFont::Entry& entry : log)
            if (entry.mY == y && (entry.mX < 400) == left)
                return entry.mText;
        return std::nullopt;
    }
};

TEST_F(InterfaceDrawTest, TheShotMeterShowsItsBandAndCap)
{
    // Binds three 14 by 340 meter cels and three 14 by 10 cap cels, each cel with its own colour.
    BindCels(Quib::IMAGE_INT_FREEBALLMETER, kMeterBase, 14, kMeterHeight, 3, 1);
    BindCels(Quib::IMAGE_INT_FREEBALLMETERTOP, kCapBase, 14, 10, 3, 1);
    // The frame's bottom-left corner, laid back over the cap near the slot's end.
    const uint32_t corner = TestSupport::ProbeColor(50);
    mPanels.mMeterCutouts[0] = TestSupport::SolidImage(14, 16, corner);
    const uint32_t none = 0;
    const uint32_t c0 = CelColor(kMeterBase, 0);
    const uint32_t c1 = CelColor(kMeterBase, 1);
    const uint32_t c2 = CelColor(kMeterBase, 2);
    struct Case {
        int32_t mShown;
        int32_t mBlink;
        uint32_t mTop;         // at (12, 170)
        uint32_t mBottomLeft;  // at (12, 504)
        uint32_t mBottomRight; // at (66, 504)
        int mCap;              // cel of the cap drawn, -1 none
        int mCapTop;
    };
    // Cel 0 fills up to 25000, with its cap at 482 for 1000 and at 163 for 25000, and the cap is
    // gone at 25001. At 50000 cel 1 shows with its cap at 325, and at 130000 all is cel 2 with no
    // cap. The frame corner shows at the bottom left only in rows that draw cel 0's cap.
    const Case cases[] = {
        {0, 0, none, none, none, -1, 0},
        {1000, 0, none, corner, c0, 0, 482},
        {25000, 0, c0, corner, c0, 0, 163},
        {25001, 0, c0, c0, c0, -1, 0},
        {50000, 0, c0, c1, c1, 1, 325},
        {50000, 30, none, c1, c1, 1, 325},
        {50000, 140, c0, c1, c1, 1, 325},
        {130000, 0, c2, c2, c2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mShown << " blinking " << c.mBlink);
        mPanels.mShotMeterShown = c.mShown;
        mPanels.mShotMeterBlink = c.mBlink;
        // The peak stays at 75000 in every row.
        mPanels.mShotMeterPeak = 75000;
        auto screen = DrawFront();
        // With 50000 shown, a blink of 30 leaves the top sample empty but 140 does not, while the
        // bottom samples keep cel 1.
        EXPECT_TRUE(IsNear(PixelAt(*screen, 12, 170), c.mTop));
        EXPECT_TRUE(IsNear(PixelAt(*screen, 12, 504), c.mBottomLeft));
        EXPECT_TRUE(IsNear(PixelAt(*screen, 66, 504), c.mBottomRight));
        for (int cel = 0; cel < 3; ++cel) {
            const Quib::TRect<int> cap = TestSupport::BoundsOf(*screen, CelColor(kCapBase, cel));
            if (cel != c.mCap) {
                EXPECT_EQ(cap.mWidth, 0) << cel;
                continue;
            }
            // The cap spans 68 pixels from x 5, although its cel is 14 wide.
            EXPECT_EQ(cap.mX, 5);
            EXPECT_EQ(cap.mWidth, 68);
            EXPECT_EQ(cap.mY, c.mCapTop);
        }
    }
}

TEST_F(InterfaceDrawTest, TheReplayButtonShowsUnderItsCover)
{
    // The cover is 56 by 56, six pixels larger each way than the 50 by 50 face.
    const uint32_t cover = mImages.BindSolid(Quib::IMAGE_INT_BUTTONCOVER, 56, 56);
    Quib::MemoryImage* face = mImages.Keep(TestSupport::SolidImage(50, 50, TestSupport::ProbeColor(60)));
    Quib::BrambleButton button(face, 1, nullptr);
    button.Resize(736, 540, 50, 50);
    // With mInterfaceOnly set, the button's own Draw puts nothing down, as the block below checks;
    // it shows through the panels' DrawBack.
    button.mInterfaceOnly = true;
    mBoard.mReplayButton = &button;
    // The face colour is read back from the image's bits, so the counts compare against exactly
    // what was stored.
    const uint32_t faceColor = face->GetBits()[0];

    {
        // On its own the board's button draws nothing.
        auto alone = Screen();
        Quib::Graphics g(alone.get());
        button.Draw(&g);
        EXPECT_EQ(CountOf(*alone, faceColor), 0);
    }
    std::unique_ptr<Quib::MemoryImage> screen;

    // The halves slide over the 50 x 50 face from both sides.
    struct Case {
        int32_t mCover;
        int mCoverPixels;
        int mFacePixels;
    };
    // The cover grows in whole 56-pixel columns: 4 at 1, 28 at 5, 56 at 10. The face loses
    // 50-pixel columns: 1 at 1 (2450 left), 22 at 5 (1400 left), all of them at 10.
    for (const Case& c : {Case{0, 0, 2500}, Case{1, 4 * 56, 2450}, Case{5, 28 * 56, 1400}, Case{10, 56 * 56, 0}}) {
        SCOPED_TRACE(c.mCover);
        mPanels.mButtonCover = c.mCover;
        screen = DrawBack();
        EXPECT_EQ(CountOf(*screen, cover), c.mCoverPixels);
        EXPECT_EQ(CountOf(*screen, faceColor), c.mFacePixels);
    }
    // The cover sits one pixel left of and two up from the face's corner at (736, 540).
    EXPECT_EQ(TestSupport::BoundsOf(*screen, cover), Quib::TRect<int>(735, 538, 56, 56));
    // The panel's draw leaves mInterfaceDraw false again.
    EXPECT_FALSE(button.mInterfaceDraw);
}

TEST_F(InterfaceDrawTest, TheAwardShowsItsPictureByTimeChallengeAndDuel)
{
    // Two columns and three rows of 76 by 50 cels; the expected cel is column + 2 * row, read at
    // (39, 125).
    BindCels(Quib::IMAGE_INT_FBPOINTS, kPointsBase, 76, 50, 2, 3);
    BindCels(Quib::IMAGE_INT_FBFREEBALL, kFreeBallBase, 76, 50, 2, 3);
    Quib::TrophyInfo noFreeBalls;
    noFreeBalls.mNoFreeballs = true;
    struct Case {
        bool mNoFreeBalls;
        bool mDuel;
        int32_t mBlink;
        int32_t mPeak;
        int mBase; // 0: nothing drawn
        int mColumn;
        int mRow;
    };
    // The blink timer picks the picture: the free ball at 30 and 45 (columns 0 and 1), points at
    // 100, and nothing at 390. A peak of 80000 at 310 gives the free ball's row 1, and 130000
    // gives points row 2. A trophy without free balls, or a duel, shows points in every row
    // listed.
    const Case cases[] = {
        {false, false, 30, 0, kFreeBallBase, 0, 0},
        {false, false, 45, 0, kFreeBallBase, 1, 0},
        {false, false, 100, 0, kPointsBase, 0, 0},
        {false, false, 310, 80000, kFreeBallBase, 1, 1},
        {false, false, 390, 0, 0, 0, 0},
        {true, false, 30, 0, kPointsBase, 0, 0},
        {true, false, 320, 0, kPointsBase, 1, 0},
        {true, false, 399, 130000, kPointsBase, 0, 2},
        {false, true, 30, 0, kPointsBase, 0, 0},
        {false, true, 310, 0, kPointsBase, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blink " << c.mBlink << (c.mNoFreeBalls ? " no free balls" : "")
                                        << (c.mDuel ? " duel" : ""));
        mBoard.mTrophy = c.mNoFreeBalls ? &noFreeBalls : nullptr;
        mBoard.mTwoPlayerGame = c.mDuel;
        mPanels.mShotMeterBlink = c.mBlink;
        mPanels.mShotMeterPeak = c.mPeak;
        auto screen = DrawFront();
        const uint32_t expected = c.mBase ? CelColor(c.mBase, c.mColumn + 2 * c.mRow) : 0;
        EXPECT_TRUE(IsNear(PixelAt(*screen, 39, 125), expected)) << std::hex << PixelAt(*screen, 39, 125);
    }
    // No ball count is written while the award shows.
    EXPECT_TRUE(mBallsFont.mLog.empty());

    // With the blink over, the current player's balls are written in the balls font. That is
    // player 1's 17, centred on x 39 as 39 - 20 / 2 = 29, at y 140.
    mPanels.mShotMeterBlink = 0;
    mBoard.mBallsLeft = {4, 17};
    mBoard.mCurPlayer = 1;
    DrawFront();
    const std::vector<LogFont::Entry> log = mBallsFont.Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].mText, "17");
    EXPECT_EQ(log[0].mX, 39 - 10);
    EXPECT_EQ(log[0].mY, 140);
}

TEST_F(InterfaceDrawTest, DuelPanelsNameTheWaitingPlayersCharacterUntilHisFirstShot)
{
    Quib::CharacterMgr characters;
    // Characters are taken by index from mPlayerCharacters: Ann plays Marsh (0) and Bob plays
    // Tansy (2).
    for (const char* name : {"Marsh", "Kestrel", "Tansy"}) {
        characters.mCharacters.emplace_back();
        characters.mCharacters.back().mName = name;
    }
    mBoard.mCharacterMgr = &characters;
    mBoard.mTwoPlayerGame = true;
    mBoard.mPlayerNames = {"Ann", "Bob"};
    mBoard.mPlayerCharacters = {0, 2};
    struct Case {
        int32_t mCurPlayer;
        std::array<int32_t, 2> mShots;
        std::array<int32_t, 2> mBalls;
        int32_t mState;
        const char* mLeft;
        const char* mRight;
    };
    const Case cases[] = {
        {0, {0, 0}, {5, 5}, Quib::LOGIC_PRE_SHOT, "Balls 5", "Tansy"},
        {0, {1, 1}, {1, 4}, Quib::LOGIC_PRE_SHOT, "Last Ball", "Balls 4"},
        {0, {1, 0}, {1, 4}, Quib::LOGIC_SHOT, "Balls 1", "Tansy"},
        {1, {0, 1}, {3, 0}, Quib::LOGIC_SHOT, "Marsh", "Last Ball"},
        {1, {2, 1}, {3, 1}, Quib::LOGIC_PRE_SHOT, "Balls 3", "Last Ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mLeft << " / " << c.mRight);
        mBoard.mCurPlayer = c.mCurPlayer;
        mBoard.mShotsFired = c.mShots;
        mBoard.mBallsLeft = c.mBalls;
        mBoard.mLogicState = c.mState;
        DrawBack();
        const std::vector<LogFont::Entry> log = mSmallFont.Take();
        EXPECT_EQ(TextAt(log, 20, true), "Ann");
        EXPECT_EQ(TextAt(log, 20, false), "Bob");
        EXPECT_EQ(TextAt(log, 35, true), c.mLeft);
        EXPECT_EQ(TextAt(log, 35, false), c.mRight);
    }
}

// A duel name as long as a profile's may run into the score beside it; it
// is cut short with dots where it would, and left whole where it fits.
TEST_F(InterfaceDrawTest, DuelNamesEndBeforeTheScoresBesideThem)
{
    mBoard.mTwoPlayerGame = true;
    mBoard.mLogicState = Quib::LOGIC_SHOT;
    mBoard.mShotsFired = {1, 1};
    struct Case {
        const char* mName;
        int32_t mScore;
        bool mCut;
    };
    const Case cases[] = {
        {"Ann", 215460, false},
        {"Wilhelmina W", 0, false},
        {"Wilhelmina W", 215460, true},
        {"WWWWWWWWWWWW", 1234560, true},
    };
    for (const Case& c : cases) {
        for (bool left : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.mName << " " << c.mScore << (left ? " left" : " right"));
            mBoard.mPlayerNames = {c.mName, c.mName};
            // Only the side under test gets the long score; the other side's score is 0.
            mPanels.mShownScore[left ? 0 : 1] = c.mScore;
            mPanels.mShownScore[left ? 1 : 0] = 0;
            DrawBack();
            const std::vector<LogFont::Entry> names = mSmallFont.Take();
            const std::vector<LogFont::Entry> scores = mScoreFont.Take();
            // Finds the entry on row y on the side under test, or null.
            const auto find = [left](const std::vector<LogFont::Entry>& log, int y) -> const LogFont::Entry* {
                const auto found = std::find_if(log.begin(), log.end(), [&](const LogFont::Entry& e) {
                    return e.mY == y && (e.mX < 400) == left;
                });
                return found == log.end() ? nullptr : &*found;
            };
            ASSERT_TRUE(find(names, 20) && find(scores, 28));
            const LogFont::Entry name = *find(names, 20);
            const LogFont::Entry score = *find(scores, 28);
            // The name's right end, at 10 pixels a character, must lie left of the score's first
            // pixel.
            EXPECT_LT(name.mX + LogFont::kCharWidth * int(name.mText.size()), score.mX);
            if (c.mCut) {
                EXPECT_GT(name.mText.size(), 3u);
                // A cut name is a prefix of the full name followed by "...".
                EXPECT_EQ(name.mText.substr(name.mText.size() - 3), "...");
                const size_t kept = name.mText.size() - 3;
                EXPECT_EQ(std::string(c.mName).substr(0, kept), name.mText.substr(0, kept));
            } else {
                EXPECT_EQ(name.mText, c.mName);
            }
        }
    }
}

// The labels of every kind of score window beside the largest figures a
// game reaches: a label gives way, cut short with dots, and the figure keeps
// every digit; no text on a window's small lines reaches its score.
TEST_F(InterfaceDrawTest, LabelsGiveWayToTheFiguresBesideThem)
{
    // A challenge trophy with one level and a style requirement of 50000; with a style total of
    // 12000 its label reads "Chal. 12K/50K".
    Quib::TrophyInfo stylish;
    stylish.mLevels = {"a"};
    stylish.mStyleScoreReq = 50000;
    mBoard.mStyleScoreTotal = 12000;
    mBoard.mShotsFired = {1, 1};
    mBoard.mLogicState = Quib::LOGIC_SHOT;
    mPanels.mStageNum = 12;
    mPanels.mLevelNum = 5;
    mPanels.mTopScoreName = "Ann";
    struct Case {
        int32_t mMode;
        bool mDuel;
        int32_t mLeftFigure;  // the player's score
        int32_t mRightFigure; // the top score, the adventure's total, the second player's score
        int mLine;            // the label's, 20 or 35
        bool mLeft;
        const char* mLabel;
        bool mCut;
    };
    // Each row gives the label's line and side, its full text, and whether it must be cut. The
    // right figure also goes into mTopScore and mTotalScore, so whichever one the window shows
    // carries it.
    const Case cases[] = {
        {Quib::GAMEMODE_DEMO, false, 0, 215460, 20, false, "Top Score", false},
        {Quib::GAMEMODE_DEMO, false, 0, 1234567, 20, false, "Top Score", true},
        {Quib::GAMEMODE_DEMO, false, 0, 1234567, 35, false, "Ann", false},
        {Quib::GAMEMODE_QUICKPLAY, false, 1234567, 1234567, 20, true, "Quick", false},
        {Quib::GAMEMODE_QUICKPLAY, false, 1234567, 215460, 20, false, "Top Score", false},
        {Quib::GAMEMODE_QUICKPLAY, false, 0, 1234567, 20, false, "Top Score", true},
        {Quib::GAMEMODE_ADVENTURE, false, 1234567, 12345678, 35, true, "12-5", false},
        {Quib::GAMEMODE_ADVENTURE, false, 0, 12345678, 20, false, "Total", false},
        {Quib::GAMEMODE_CHALLENGE, false, 0, 0, 20, true, "Chal. 12K/50K", false},
        {Quib::GAMEMODE_CHALLENGE, false, 215460, 0, 20, true, "Chal. 12K/50K", true},
        {Quib::GAMEMODE_CHALLENGE, true, 1234567, 0, 20, true, "Challenge", true},
        {Quib::GAMEMODE_CHALLENGE, true, 1234567, 215460, 35, false, "Balls 10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mLabel << " beside " << c.mLeftFigure << " / " << c.mRightFigure);
        mBoard.mGameMode = c.mMode;
        mBoard.mTwoPlayerGame = c.mDuel;
        mBoard.mTrophy = c.mMode == Quib::GAMEMODE_CHALLENGE ? &stylish : nullptr;
        mBoard.mBallsLeft = {10, 10};
        mPanels.mShownScore[0] = c.mLeftFigure;
        // Only a duel shows a second player's score.
        mPanels.mShownScore[1] = c.mDuel ? c.mRightFigure : 0;
        mPanels.mTopScore = c.mRightFigure;
        mPanels.mTotalScore = c.mRightFigure;
        DrawBack();
        const std::vector<LogFont::Entry> texts = mSmallFont.Take();
        const std::vector<LogFont::Entry> scores = mScoreFont.Take();

        const std::optional<std::string> label = TextAt(texts, c.mLine, c.mLeft);
        ASSERT_TRUE(label);
        if (c.mCut) {
            ASSERT_GT(label->size(), 3u);
            EXPECT_EQ(label->substr(label->size() - 3), "...");
            // A cut label keeps the full label's prefix before its dots.
            EXPECT_EQ(std::string(c.mLabel).substr(0, label->size() - 3), label->substr(0, label->size() - 3));
        } else {
            EXPECT_EQ(*label, c.mLabel);
        }
        // The figure beside it: the window's score, which no text of the
        // window may reach, or quick play's small figure on the label's line.
        const std::string figure = Quib::CommaSeperate(c.mLeft ? c.mLeftFigure : c.mRightFigure);
        const auto score = std::find_if(scores.begin(), scores.end(), [&](const LogFont::Entry& e) {
            return (e.mX < 400) == c.mLeft;
        });
        const auto number = std::find_if(texts.begin(), texts.end(), [&](const LogFont::Entry& e) {
            return e.mText == figure && e.mY == c.mLine && (e.mX < 400) == c.mLeft;
        });
        // The score-font entry on this side is used first; without one, quick play's small-font
        // figure on the label's line is used.
        const LogFont::Entry* shown = score != scores.end() ? &*score : number != texts.end() ? &*number : nullptr;
        ASSERT_TRUE(shown) << figure;
        EXPECT_EQ(shown->mText, figure);
        // With a small figure, only the texts on its own line are held to the gap.
        const bool smallNumber = score == scores.end();
        for (const LogFont::Entry& text : texts) {
            if ((text.mX < 400) != c.mLeft || &text == shown || (smallNumber && text.mY != c.mLine))
                continue;
            // Every other small text on the side must end at least 4 pixels before the figure
            // begins.
            EXPECT_LE(text.mX + LogFont::kCharWidth * int(text.mText.size()), shown->mX - 4) << text.mText;
        }
    }
}

TEST_F(InterfaceDrawTest, AChallengeWithLivesCountsThemInTheRightWindow)
{
    Quib::TrophyInfo challenge;
    challenge.mTitle = "Tidewater";
    challenge.mSmallDesc = "Clear three";
    challenge.mLevels = {"a", "b", "c"};
    mBoard.mTrophy = &challenge;
    mBoard.mGameMode = Quib::GAMEMODE_CHALLENGE;
    // Three levels with mLevelIndex 1 make the left label "Chal. 2/3".
    mBoard.mLevelIndex = 1;
    struct Case {
        int32_t mChallengeLives;
        int32_t mLives;
        const char* mRightTop;
        std::optional<std::string> mRightDetail;
    };
    const Case cases[] = {
        {3, 1, "Last Life", std::nullopt},
        {3, 2, "Lives: 2", std::nullopt},
        {1, 1, "Tidewater", "Clear three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mRightTop);
        challenge.mLives = c.mChallengeLives;
        mBoard.mLives = c.mLives;
        DrawBack();
        const std::vector<LogFont::Entry> log = mSmallFont.Take();
        EXPECT_EQ(TextAt(log, 20, true), "Chal. 2/3");
        // The left window's second line reads "Score" in every case.
        EXPECT_EQ(TextAt(log, 35, true), "Score");
        EXPECT_EQ(TextAt(log, 20, false), c.mRightTop);
        EXPECT_EQ(TextAt(log, 35, false), c.mRightDetail);
    }
}

} // namespace
} // namespace HudTest
