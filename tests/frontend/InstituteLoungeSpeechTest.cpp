// The lounge's speech: when a requested tip appears, what the adventure tip
// says, the welcome and the statistics drawn into their bubbles, how older
// bubbles leave and the user link follows the welcome.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "LoungeTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/screens/SpeechBubble.h"

namespace LoungeTest {

namespace {

using Quib::InstituteLounge;
using Quib::SpeechBubble;
using Quib::TRect;

// An empty subclass of LoungeFixture, giving the speech tests their own suite name while sharing
// the fixture's lounge, profile and app.
class LoungeSpeech : public LoungeFixture {};

// The columns of row y that hold the colour, as a rectangle one row high;
// empty when none does.
TRect<int> RowSpan(Quib::MemoryImage& image, int y, uint32_t color)
{
    // Minus one marks "no match yet", so a match at column 0 still counts and sets first to 0.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.mWidth; ++x) {
        if (TestSupport::IsNear(TestSupport::PixelAt(image, x, y), color)) {
            // Only the first match sets first, while last follows every later match, so gaps are
            // spanned: matches at columns 3, 4 and 9 give first 3 and last 9.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    // The width counts both ends, so columns 3 to 9 give 7. When nothing matches, a default
    // rectangle comes back, and an expected span compares unequal to it.
    return first < 0 ? TRect<int>() : TRect<int>(first, y, last - first + 1, 1);
}

// Both the near and far edges are checked, and a rectangle ending exactly on the image's right or
// bottom edge still counts as inside. The statistics test asserts this before BoundsOf so that a
// misplaced expectation stops with the item's index.
bool Inside(const TRect<int>& rect, const Quib::MemoryImage& image)
{
    return rect.mX >= 0 && rect.mY >= 0 && rect.mX + rect.mWidth <= image.mWidth &&
           rect.mY + rect.mHeight <= image.mHeight;
}

// The interleaved welcome requests match the bubble already shown. By the test's name they neither
// add to the duel's count nor reset it, so the twenty-first duel request is the one that shows.
TEST_F(LoungeSpeech, ANewTipShowsOnTheTwentyFirstRequestAndRepeatsNeitherCountNorReset)
{
    InstituteLounge& lounge = MakeLounge();
    // A delay of 0, unforced, shows at once because no other bubble is up yet.
    ASSERT_NE(lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, false), nullptr);
    // Twenty requests for the duel's tip, with requests for the welcome
    // already shown between them.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(lounge.SetCurBubble(InstituteLounge::TIP_DUEL, "", 20, false), nullptr);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 20, false), nullptr);
    }
    // None of the thirty requests replaced the welcome.
    EXPECT_EQ(lounge.mCurBubbleType, InstituteLounge::TIP_WELCOME);
    SpeechBubble* duel = lounge.SetCurBubble(InstituteLounge::TIP_DUEL, "", 20, false);
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->mText, "Play against a friend or the computer in this two player mode!");
    // Showing the requested tip sets the delay counter back to zero.
    EXPECT_EQ(lounge.mBubbleDelayCnt, 0);

    // Forced: at once, even what is shown already.
    EXPECT_NE(lounge.SetCurBubble(InstituteLounge::TIP_DUEL, "", 20, true), nullptr);
    // Forcing skips the delay of 20 for a text bubble too.
    EXPECT_NE(lounge.SetCurBubble(InstituteLounge::TIP_TEXT, "A keepsake", 20, true), nullptr);
    // A given text is its own tip.
    EXPECT_EQ(lounge.SetCurBubble(InstituteLounge::TIP_TEXT, "A keepsake", 0, false), nullptr);
    EXPECT_NE(lounge.SetCurBubble(InstituteLounge::TIP_TEXT, "Another", 0, false), nullptr);
    // Five calls returned a bubble: welcome, duel, forced duel, "A keepsake" and "Another". All
    // five are still in the list.
    EXPECT_EQ(lounge.mSpeechBubbles.size(), 5u);
}

// Stage -1 with no adventure wins gets the newcomer text. A numbered stage shows as stage+1 and
// level+1, so stage 0 level 2 reads "1-3" and stage 5 level 0 reads "6-1". Stage 0 level 0, stage
// 12, stage -1 after a win and no profile all fall back to the start text.
TEST_F(LoungeSpeech, AdventureTipFollowsTheProfilesProgress)
{
    const char* const start = "Start a new Adventure!\nCan you get a high score?";
    const struct {
        const char* mName;
        bool mProfile;
        int mStage;
        int mLevel;
        int mWins;
        std::string mTip;
    } cases[] = {
        {"never started", true, -1, 0, 0, "New to Bramblewick Tides?\nClick here to start your adventure!"},
        {"never started since a win", true, -1, 0, 1, start},
        {"first level", true, 0, 0, 0, start},
        {"third level", true, 0, 2, 0, "Continue your adventure on\nStage 1-3!"},
        {"sixth stage", true, 5, 0, 0, "Continue your adventure on\nStage 6-1!"},
        {"all stages done", true, 12, 0, 1, start},
        {"no profile", false, 0, 0, 0, start},
    };
    // One lounge serves every case. Forcing each request lets it replace the previous adventure
    // bubble even though the type is the same.
    InstituteLounge& lounge = MakeLounge();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mProfile.mStage = c.mStage;
        mProfile.mLevel = c.mLevel;
        mProfile.mAdventureWins = c.mWins;
        // A null mPlayerInfo is how the no-profile case is made.
        mApp.mPlayerInfo = c.mProfile ? &mProfile : nullptr;
        SpeechBubble* bubble = lounge.SetCurBubble(InstituteLounge::TIP_ADVENTURE, "", 0, true);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->mText, c.mTip);
    }
}

TEST_F(LoungeSpeech, WelcomeGreetsNewcomersAndReturningPlayersByName)
{
    constexpr int kAdvance = 6;
    constexpr int kHeight = 12;
    StandInFont big(Quib::FONT_PLAIN2BIG, kAdvance, kHeight);
    // A link short enough for the frames the greetings ask for.
    StandInFont small(Quib::FONT_PLAIN2, 4, kHeight);
    const uint32_t welcomeColor = 0xFF86065D;
    // mWidth is the expected text width, mLayoutWidth the width the lines are centred in, and
    // mShift is added to the centred x.
    const struct {
        int mStage;
        std::string mHeader;
        int mWidth;
        int mLayoutWidth;
        int mShift;
    } cases[] = {
        {-1, "Welcome to Bramblewick Tides,", 230, 295, 6},
        {0, "Welcome Back,", 150, 235, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mHeader);
        mProfile.mStage = c.mStage;
        InstituteLounge& lounge = MakeLounge();
        SpeechBubble* bubble = lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, false);
        ASSERT_NE(bubble, nullptr);
        // The greeting is carried in the bubble's image, not in mText, yet the text size is still
        // set, to 230 or 150 by 60.
        EXPECT_TRUE(bubble->mText.empty());
        EXPECT_EQ(bubble->mTextWidth, c.mWidth);
        EXPECT_EQ(bubble->mTextHeight, 60);
        // The picture is made as wide as the frame the greeting needs.
        EXPECT_EQ(bubble->mImage->mWidth, bubble->GetExtents().mWidth);
        const TRect<int> frame = bubble->GetExtents();
        const Quib::Widget& link = *lounge.mUserLink;
        // Doubling both sides compares centres without halving. A tolerance of 1 allows an odd
        // difference in widths.
        EXPECT_LE(std::abs(2 * link.mX + link.mWidth - (2 * frame.mX + frame.mWidth)), 1) << "the link centred";
        EXPECT_EQ(link.mY, 115);

        // The name's block ends on the row above twice the font's height;
        // the header's a whole line above it, so no row holds both.
        const int headerX = (c.mLayoutWidth - kAdvance * int(c.mHeader.size())) / 2 + c.mShift;
        const std::string name = "Tester!";
        const int nameX = (c.mLayoutWidth - kAdvance * int(name.size())) / 2 + c.mShift;
        // Only the first and last row of each line are probed, and both must span the line's full
        // advance width.
        for (int row : {0, kHeight - 1})
            EXPECT_EQ(RowSpan(*bubble->mImage, row, welcomeColor),
                      TRect<int>(headerX, row, kAdvance * int(c.mHeader.size()), 1)) << "row " << row;
        for (int row : {kHeight, 2 * kHeight - 1})
            EXPECT_EQ(RowSpan(*bubble->mImage, row, welcomeColor),
                      TRect<int>(nameX, row, kAdvance * int(name.size()), 1)) << "row " << row;

        // Once updated, the lounge shows the user link while the welcome is the current bubble.
        lounge.Update();
        EXPECT_TRUE(lounge.mUserLink->mVisible);
    }
}

TEST_F(LoungeSpeech, ALinkLongerThanTheWelcomeFrameWidensItAndTheGreetingIsCentredOverIt)
{
    constexpr int kAdvance = 6;
    constexpr int kHeight = 12;
    StandInFont big(Quib::FONT_PLAIN2BIG, kAdvance, kHeight);
    // At 9 pixels per character the link outgrows the frame the greeting alone would need.
    StandInFont wide(Quib::FONT_PLAIN2, 9, kHeight);
    const uint32_t welcomeColor = 0xFF86065D;
    for (int stage : {-1, 0}) {
        SCOPED_TRACE(stage);
        mProfile.mStage = stage;
        InstituteLounge& lounge = MakeLounge();
        SpeechBubble* bubble = lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, false);
        ASSERT_NE(bubble, nullptr);
        const TRect<int> frame = bubble->GetExtents();
        const Quib::Widget& link = *lounge.mUserLink;
        // The frame is widened to leave at least 10 pixels to the right of the link.
        EXPECT_GE(frame.mX + frame.mWidth - (link.mX + link.mWidth), 10) << "room after the link";
        EXPECT_EQ(bubble->mImage->mWidth, frame.mWidth);
        // Row 23 is the name line's last row. Image columns start at 0, so its centre is compared
        // with the frame's width rather than its position.
        const TRect<int> nameRow = RowSpan(*bubble->mImage, 2 * kHeight - 1, welcomeColor);
        EXPECT_LE(std::abs(2 * nameRow.mX + nameRow.mWidth - frame.mWidth), 1) << "the name centred";
    }
}

TEST_F(LoungeSpeech, StatisticsAreDrawnBesideTheirTipsCountingCatalogueLevelsOnly)
{
    constexpr int kAdvance = 5;
    constexpr int kHeight = 9;
    StandInFont plain(Quib::FONT_PLAIN2, kAdvance, kHeight);
    TestSupport::StandInImages images;
    // BindSolid returns the fill colour, which BoundsOf then searches for. The expected bounds are
    // half these sizes (12 by 10 drawn as 6 by 5, 14 by 8 as 7 by 4, 16 by 18 as 8 by 9), so the
    // icons are drawn at half scale.
    const uint32_t acedIcon = images.BindSolid(Quib::IMAGE_LS_TINYACED, 12, 10);
    const uint32_t ribbonIcon = images.BindSolid(Quib::IMAGE_LS_TINYBLUERIBBON, 14, 8);
    const uint32_t challengeIcon = images.BindSolid(Quib::IMAGE_LS_TINYCHALLENGE, 16, 18);
    // Level packs count in the full sets but not in the totals.
    mProfile.mMainLevelsAced = {"a", "b", "c"};
    // Only the main sets feed the numerators: 3 aced, 4 cleared and 2 trophies, whatever the full
    // sets hold.
    mProfile.mLevelsAced = {"a", "b", "c", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    mProfile.mMainLevelsCleared = {"a", "b", "c", "d"};
    mProfile.mLevelsCleared = mProfile.mMainLevelsCleared;
    mProfile.mMainTrophiesDone = {1, 2};
    mProfile.mTrophiesDone = {1, 2, 90, 91, 92, 93, 94, 95, 96, 97};
    // The denominators come from the managers' counts with true passed, the same values the lounge
    // is expected to print.
    const int levels = mApp.mStageMgr->GetNumLevels(true);
    const int challenges = mApp.mTrophyMgr->GetNumTrophies(true);
    auto width = [](const std::string& text) { return kAdvance * int(text.size()); };

    InstituteLounge& lounge = MakeLounge();
    SpeechBubble* quickPlay = lounge.SetCurBubble(InstituteLounge::TIP_QUICKPLAY, "", 0, true);
    ASSERT_NE(quickPlay, nullptr);
    EXPECT_EQ(quickPlay->mText, "Play individual levels that you have unlocked in Adventure!");
    const TRect<int> quickExtents = quickPlay->GetExtents();
    const int ex = quickExtents.mX;
    const int ey = quickExtents.mY;
    const std::string aced = "3 / " + std::to_string(levels);
    const std::string cleared = "4 / " + std::to_string(levels);
    Quib::MemoryImage& quickImage = *quickPlay->mImage;
    // The value lines have their baselines at 50 and 70 below the bubble's top, so their boxes
    // start kHeight higher. Each icon follows its value: if levels were 20, "3 / 20" is 30 wide
    // and the aced icon starts 44 right of the bubble's left edge.
    const TRect<int> quickCases[] = {
        TRect<int>(ex + 8, ey + 50 - kHeight, width(aced), kHeight),
        TRect<int>(ex + 8, ey + 70 - kHeight, width(cleared), kHeight),
        TRect<int>(ex + width(aced) + 14, ey + 36, 6, 5),
        TRect<int>(ex + width(cleared) + 15, ey + 55, 7, 4),
    };
    // Fixed ARGB colours for the two value lines, in the same order as the rectangles above.
    const uint32_t quickColors[] = {0xFFAA0000, 0xFF2222BB, acedIcon, ribbonIcon};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Inside(quickCases[i], quickImage)) << "item " << i;
        EXPECT_EQ(TestSupport::BoundsOf(quickImage, quickColors[i]), quickCases[i]) << "item " << i;
    }

    SpeechBubble* challenge = lounge.SetCurBubble(InstituteLounge::TIP_CHALLENGE, "", 0, true);
    ASSERT_NE(challenge, nullptr);
    const TRect<int> challengeExtents = challenge->GetExtents();
    const int cx = challengeExtents.mX;
    const int cy = challengeExtents.mY;
    const std::string completed = "2 / " + std::to_string(challenges);
    Quib::MemoryImage& challengeImage = *challenge->mImage;
    // The challenge value sits 10 in from the left, on the baseline 70 down, and its icon starts
    // 15 past the text's end.
    const TRect<int> value(cx + 10, cy + 70 - kHeight, width(completed), kHeight);
    const TRect<int> icon(cx + width(completed) + 15, cy + 53, 8, 9);
    ASSERT_TRUE(Inside(value, challengeImage));
    ASSERT_TRUE(Inside(icon, challengeImage));
    EXPECT_EQ(TestSupport::BoundsOf(challengeImage, 0xFF945E1E), value);
    EXPECT_EQ(TestSupport::BoundsOf(challengeImage, challengeIcon), icon);

    // Without a profile the tips come alone.
    mApp.mPlayerInfo = nullptr;
    SpeechBubble* plainTip = lounge.SetCurBubble(InstituteLounge::TIP_QUICKPLAY, "", 0, true);
    ASSERT_NE(plainTip, nullptr);
    // With no profile nothing is drawn into the bubble's image, and its minimum height is 10.
    EXPECT_FALSE(plainTip->mKeepImage);
    EXPECT_EQ(plainTip->mMinHeight, 10);
}

TEST_F(LoungeSpeech, OlderBubblesLeaveAndTheLinkFadesWithTheWelcome)
{
    InstituteLounge& lounge = MakeLounge();
    SpeechBubble* welcome = lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, true);
    ASSERT_NE(welcome, nullptr);
    std::set<int> alphas;
    // On each update the link's alpha is the welcome's alpha scaled to 255 and truncated: 0.5
    // gives 127.
    while (welcome->mState != SpeechBubble::STATE_SHOWN) {
        lounge.Update();
        ASSERT_TRUE(lounge.mUserLink->mVisible);
        EXPECT_EQ(lounge.mUserLink->mColor.mAlpha, int(welcome->GetAlpha() * 255));
        alphas.insert(lounge.mUserLink->mColor.mAlpha);
    }
    // More than five distinct values show the link fading in gradually rather than jumping.
    EXPECT_GT(alphas.size(), 5u);
    EXPECT_EQ(lounge.mUserLink->mColor.mAlpha, 255);

    // A tip sends the welcome away, and the link with it.
    lounge.SetCurBubble(InstituteLounge::TIP_OPTIONS, "", 0, true);
    // A forced tip starts the welcome hiding at once.
    EXPECT_EQ(welcome->mState, SpeechBubble::STATE_HIDING);
    lounge.Update();
    // The link hides on the next update, while its alpha still follows the welcome's fading-out
    // alpha until the welcome is gone.
    EXPECT_FALSE(lounge.mUserLink->mVisible);
    while (lounge.mSpeechBubbles.size() > 1) {
        EXPECT_EQ(lounge.mUserLink->mColor.mAlpha, int(welcome->GetAlpha() * 255));
        lounge.Update();
    }

    // A bubble still coming in is sent away once it is in.
    SpeechBubble* first = lounge.SetCurBubble(InstituteLounge::TIP_STATS, "", 0, true);
    SpeechBubble* second = lounge.SetCurBubble(InstituteLounge::TIP_QUIT, "", 0, true);
    // The first bubble is not cut short: it keeps showing while the second waits.
    EXPECT_EQ(first->mState, SpeechBubble::STATE_SHOWING);
    EXPECT_EQ(second->mMinHeight, -10);
    // The cap of 200 updates turns a bubble that never leaves into a failure rather than a hang.
    for (int i = 0; i < 200 && lounge.mSpeechBubbles.size() > 1; ++i)
        lounge.Update();
    ASSERT_EQ(lounge.mSpeechBubbles.size(), 1u);
    EXPECT_EQ(lounge.mSpeechBubbles[0].get(), second);
    EXPECT_EQ(second->mState, SpeechBubble::STATE_SHOWN);
}

TEST_F(LoungeSpeech, ADecalWithoutATipGreetsWithoutTheLink)
{
    // A single decal whose tip is the empty string, with its hover box at 10..30 in both
    // directions.
    SetStages({{{"quiet", 1, {10, 10, 20, 20}, ""}}});
    InstituteLounge& lounge = MakeLounge();
    lounge.RefreshDecals(false);
    lounge.SetCurBubble(InstituteLounge::TIP_WELCOME, "", 0, true);
    lounge.Update();
    ASSERT_TRUE(lounge.mUserLink->mVisible);

    SetMouse(15, 15);
    // Twenty-two rounds of hover and tip requests cover the twenty-first request at which a new
    // tip appears.
    for (int i = 0; i <= 21; ++i) {
        lounge.Update();
        lounge.UpdateSpeech();
    }
    // Even with no tip text, a hovered decal replaces the welcome with a text bubble.
    EXPECT_EQ(lounge.mCurBubbleType, InstituteLounge::TIP_TEXT);
    const SpeechBubble& greeting = *lounge.mSpeechBubbles.back();
    EXPECT_TRUE(greeting.mText.empty());
    EXPECT_TRUE(greeting.mKeepImage) << "the welcome is drawn into it";
    lounge.Update();
    // The new bubble carries the welcome's image, but it is not the welcome type, so the link is
    // hidden.
    EXPECT_FALSE(lounge.mUserLink->mVisible);
}

} // namespace

} // namespace LoungeTest
