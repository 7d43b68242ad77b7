// The credits script's interpreter on small scripts. Block fonts stand in for
// the credits fonts, so that where a line lands on its page image shows the
// pen, the line advance, the font and the centring; a picture loader answers
// the paths a test names with solid pictures and records every request.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/GraphicsPrint.h"
#include "support/ProbeImages.h"
#include "framework/graphics/MemoryImage.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScript.h"
#include "game/screens/PixelizedScroller.h"

namespace {

using Quib::CreditsScript;
using Quib::PixelizedScroller;
using Quib::TRect;
using Pages = std::vector<std::vector<std::string>>;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
// The three colours are the ones written by "color=FF0000", "color=00FF00" and "color=0000FF".
// kPicture fills every loaded picture.
constexpr uint32_t kPicture = 0xFF123456;
// mini7 draws blocks 2 wide and 6 high; arcade 4 wide and 16 high, so its
// line advance is 11.
constexpr int kMiniWidth = 2;
constexpr int kMiniHeight = 6;
constexpr int kArcadeWidth = 4;
constexpr int kArcadeHeight = 16;

// A page as the stage catalogue hands it over: its first line is "newPage".
std::vector<std::string> Page(std::vector<std::string> lines)
{
    // Every page built here gets "newPage" as its first line, ahead of the test's own lines.
    lines.insert(lines.begin(), "newPage");
    return lines;
}

class CreditsScriptTest : public ::testing::Test {
protected:
    CreditsScriptTest()
    {
        // Each font global is swapped for a block font whose blocks' size and position reveal the
        // pen. The destructor puts the old pointers back.
        Bind(Quib::FONT_MINI7, std::make_unique<TestSupport::BlockFont>(kMiniWidth, kMiniHeight));
        Bind(Quib::FONT_ARCADE, std::make_unique<TestSupport::BlockFont>(kArcadeWidth, kArcadeHeight));
        // The other five fonts draw 3x9 blocks, so a line drawn in any of them would not match the
        // mini7 or arcade sizes the tests expect.
        for (Quib::Font** font : {&Quib::FONT_SILK, &Quib::FONT_MINI7_BOLD, &Quib::FONT_MINI76, &Quib::FONT_SILK7,
                                  &Quib::FONT_ARGON})
            Bind(*font, std::make_unique<TestSupport::BlockFont>(3, 9));
    }
    ~CreditsScriptTest() override
    {
        for (auto& [global, previous] : mBoundFonts)
            *global = previous;
    }

    // One run for a screen of that trophy kind and count; the jump target
    // the script leaves, starting from before.
    int Run(const Pages& pages, int kind = 0, int count = 1, const std::string& user = "Tester", int before = 7)
    {
        // The loader records every path it is asked for. It returns null for paths not in
        // mPictures, and otherwise releases a new solid picture of the mapped size to the caller.
        CreditsScript script(mScroller, kind, count, user, [this](const std::string& path) -> Quib::MemoryImage* {
            mRequested.push_back(path);
            const auto found = mPictures.find(path);
            if (found == mPictures.end())
                return nullptr;
            return TestSupport::SolidImage(found->second.first, found->second.second, kPicture).release();
        });
        // The target starts at before, 7 by default, so the return value shows whether the script
        // changed it.
        int jumpTo = before;
        script.Run(pages, jumpTo);
        return jumpTo;
    }

    std::vector<PixelizedScroller::Action>& Scheduled() { return mScroller.mPendingActions; }
    std::vector<std::string> ScheduledNames()
    {
        std::vector<std::string> names;
        for (const PixelizedScroller::Action& action : Scheduled())
            names.push_back(action.mName);
        return names;
    }
    // at() throws on an index past the scheduled pages, so a missing page fails the test instead
    // of reading out of range.
    Quib::MemoryImage& PageImage(size_t index) { return *Scheduled().at(index).mImage; }

    // Each Run reuses this scroller; the first test shows that a run resets its time and rect and
    // replaces its pending pages.
    PixelizedScroller mScroller{TRect<int>(0, 0, 10, 10), 2};
    std::map<std::string, std::pair<int, int>> mPictures; // path: width, height
    std::vector<std::string> mRequested;

private:
    void Bind(Quib::Font*& global, std::unique_ptr<Quib::Font> font)
    {
        // The old pointer is saved and the new font is kept alive in mFonts. The destructor body
        // restores the globals before mFonts frees the fonts.
        mBoundFonts.emplace_back(&global, global);
        global = font.get();
        mFonts.push_back(std::move(font));
    }
    std::vector<std::pair<Quib::Font**, Quib::Font*>> mBoundFonts;
    std::vector<std::unique_ptr<Quib::Font>> mFonts;
};

TEST_F(CreditsScriptTest, ARunPlacesTheDisplayAndSchedulesEveryPageWithItsDefaults)
{
    mScroller.mTime = 40;
    Run({Page({"name=a"}), Page({"name=b"})});
    // The run resets the scroller's time from 40 to 0 and places the display at (228, 51),
    // 500x516.
    EXPECT_EQ(mScroller.mTime, 0);
    EXPECT_EQ(mScroller.mRect, TRect<int>(228, 51, 500, 516));
    ASSERT_EQ(ScheduledNames(), (std::vector<std::string>{"a", "b"}));
    const PixelizedScroller::Action& page = Scheduled()[1];
    EXPECT_EQ(page.mTriggerTime, 0);
    EXPECT_EQ(page.mCacheKey, "__Page1__");
    // Page b sets none of these, so it shows the default transitions, multiplier and 125x129 size.
    EXPECT_EQ(page.mTransInX, "b#0,0,0.01,0.01,~         ~~");
    EXPECT_EQ(page.mTransInAlpha, "b#1,1,0.01,0.01,~         ~~");
    EXPECT_EQ(page.mTransInXMult, 1.0f);
    EXPECT_EQ(PageImage(1).mWidth, 125);
    EXPECT_EQ(PageImage(1).mHeight, 129);

    // The next run starts afresh: the settings and pages of the last are gone.
    Run({Page({"offsetX=3", "transInX=fromLeft", "name=c"}), Page({})});
    Run({Page({"name=d"})});
    // The earlier run's offsetX, transInX and pages do not carry into this run.
    ASSERT_EQ(ScheduledNames(), (std::vector<std::string>{"d"}));
    EXPECT_EQ(Scheduled()[0].mOffsetX, 0);
    EXPECT_EQ(Scheduled()[0].mTransInX, "b#0,0,0.01,0.01,~         ~~");
}

TEST_F(CreditsScriptTest, LinesBeforeTheFirstFontStackOnOnePenLine)
{
    // With no font line yet there is no line advance, and blank=20 puts the pen at baseline 20. A
    // 6-high block then tops at 14. Centred on 125 pixels, AAAAA (10 wide) starts at 57 and B (2
    // wide) starts at 61.
    Run({Page({"blank=20", "color=FF0000", "AAAAA", "color=00FF00", "B"})});
    // Both stand on the baseline 20, centred on the page's 125 pixels.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kRed), TRect<int>(57, 14, 10, 6));
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kGreen), TRect<int>(61, 14, 2, 6));
}

TEST_F(CreditsScriptTest, TheArcadeAdvanceCarriesAcrossPagesWhileEachPageStartsInMini7)
{
    Run({Page({"font=arcade", "blank=20", "color=0000FF", "X"}),
         Page({"blank=20", "color=FF0000", "AB", "color=00FF00", "C"})});
    // Arcade's 16-high X on baseline 20 tops at 4. Being 4 wide, it starts at (125 - 4) / 2 = 60.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kBlue), TRect<int>(60, 4, kArcadeWidth, kArcadeHeight));
    // "newPage" moved the pen by 11 before the blank; each line then by 11.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(1), kRed), TRect<int>(60, 25, 2 * kMiniWidth, kMiniHeight));
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(1), kGreen), TRect<int>(61, 36, kMiniWidth, kMiniHeight));
}

TEST_F(CreditsScriptTest, TrophyKindGatesTheFollowingPagesAndItsGateIgnoresTrophyCount)
{
    // After trophyId=2, pages are taken only on a kind-2 screen until trophyId=-1. trophyCount=3
    // keeps out pages for a count below 3, and it stays in force after that.
    const Pages script = {Page({"name=first"}), Page({"trophyId=2", "name=two"}), Page({"name=after"}),
                          Page({"trophyCount=3", "name=counted"}), Page({"trophyId=-1", "name=any"})};
    struct Case {
        int mKind;
        int mCount;
        std::vector<std::string> mNames;
    };
    const Case cases[] = {
        {2, 3, {"first", "two", "after", "counted", "any"}},
        // Count 3 stays required after the gate opens again.
        {2, 1, {"first", "two", "after"}},
        // On another kind's screen the count line is not read at all.
        {1, 1, {"first", "any"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << " count " << c.mCount);
        Run(script, c.mKind, c.mCount);
        EXPECT_EQ(ScheduledNames(), c.mNames);
    }
}

TEST_F(CreditsScriptTest, KeyframesTimeThePagesAndAPageWithoutTimingInherits)
{
    Run({Page({"keyframeAdd=300", "timeStartKeyframe=0", "name=a"}), Page({"timeStartKeyframe=150", "name=b"}),
         // Read while count 4 is required on a screen of count 2: adds nothing.
         Page({"trophyCount=4", "keyframeAdd=1000", "trophyCount=-1", "timeStartKeyframe=0", "name=c"}),
         Page({"name=d"}), Page({"timeStart=-1", "name=e"})},
        0, 2);
    std::vector<int> starts;
    for (const PixelizedScroller::Action& action : Scheduled())
        starts.push_back(action.mTriggerTime);
    EXPECT_EQ(ScheduledNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // keyframeAdd=300 puts a at 300 and b 150 later at 450. c's 1000 is never added, so c starts
    // at 300, d inherits 300, and timeStart=-1 gives e 0.
    EXPECT_EQ(starts, (std::vector<int>{300, 450, 300, 300, 0}));
}

TEST_F(CreditsScriptTest, CommandsAreSplitAtTheFirstEqualsSignWithoutTrimming)
{
    // "=offsetX=9" has an empty key, and "font " with its space is no known key. " 5" still reads
    // as 5, and the transInAlpha value is kept whole past its first '='.
    Run({Page({"=offsetX=9", "font =arcade", "offsetX= 5", "transInAlpha=b#1,1,0.01,0.5,~  ~~", "blank=20",
               "score=100", "color=FF0000", "AB"})});
    const PixelizedScroller::Action& page = Scheduled()[0];
    EXPECT_EQ(page.mOffsetX, 5);
    EXPECT_EQ(page.mTransInAlpha, "b#1,1,0.01,0.5,~  ~~");
    // Still mini7 with no advance: "font " is no key, and "score=100" was no text.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kRed), TRect<int>(60, 14, 2 * kMiniWidth, kMiniHeight));
}

TEST_F(CreditsScriptTest, APageFullToItsHeightReadsNoFurtherLines)
{
    // blank=200 passes the page's 129 rows. The name line after it is still read and X is drawn,
    // but nothing after X: offsetY=7 and "name=lost" are skipped.
    Run({Page({"font=arcade", "blank=200", "name=cut", "X", "offsetY=7", "name=lost"}), Page({"name=next"})});
    ASSERT_EQ(ScheduledNames(), (std::vector<std::string>{"cut", "next"}));
    EXPECT_EQ(Scheduled()[0].mOffsetY, 0);
    // The next page starts from the default offsetY of 0, not 7.
    EXPECT_EQ(Scheduled()[1].mOffsetY, 0);
}

TEST_F(CreditsScriptTest, ImageWidthCentresAtOnceAndSizesTheNextPage)
{
    Run({Page({"imageWidth=200", "blank=20", "color=FF0000", "AB"}), Page({})});
    EXPECT_EQ(PageImage(0).mWidth, 125);
    // imageWidth=200 already centres this page's lines on 200 pixels, so AB starts at (200 - 4) /
    // 2 = 98. The page image itself stays 125 wide.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kRed), TRect<int>(98, 14, 2 * kMiniWidth, kMiniHeight));
    EXPECT_EQ(PageImage(1).mWidth, 200);
    EXPECT_EQ(PageImage(1).mHeight, 129);
}

TEST_F(CreditsScriptTest, PageSizesOutsideOneTo1024AreIgnored)
{
    struct Case {
        const char* mLine;
        int mWidth;
        int mHeight;
    };
    const Case cases[] = {
        {"imageWidth=100000", 125, 129}, {"imageWidth=-5", 125, 129},    {"imageWidth=0", 125, 129},
        {"imageHeight=2000", 125, 129},  {"imageHeight=-1", 125, 129},   {"imageWidth=1024", 1024, 129},
        {"imageHeight=1", 125, 1},       {"imageWidth=99999999999", 125, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLine);
        Run({Page({c.mLine}), Page({})});
        EXPECT_EQ(PageImage(1).mWidth, c.mWidth);
        EXPECT_EQ(PageImage(1).mHeight, c.mHeight);
    }
}

TEST_F(CreditsScriptTest, UserTagsShowTheProfileNameEachTimeAndNothingWithoutAProfile)
{
    struct Case {
        const char* mUser;
        const char* mLine;
        int mWidth;
    };
    // "Tester Tester" is 13 characters, so 26 pixels wide. With an empty user both tags vanish,
    // leaving "AB" at 4 pixels.
    const Case cases[] = {{"Tester", "%user% %user%", 13 * kMiniWidth}, {"", "%user%AB%user%", 2 * kMiniWidth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLine);
        // centered=0 puts the line's left edge at x 0, so BoundsOf shows its width directly.
        Run({Page({"centered=0", "blank=20", "color=FF0000", c.mLine})}, 0, 1, c.mUser);
        EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kRed), TRect<int>(0, 14, c.mWidth, kMiniHeight));
    }
}

TEST(CreditsStringReplace, ReplacesEveryOccurrenceAndNeverItsOwnReplacement)
{
    struct Case {
        const char* mText;
        const char* mFind;
        const char* mReplacement;
        const char* mResult;
    };
    const Case cases[] = {
        {"a%user%b%user%", "%user%", "Zed", "aZedbZed"},
        {"%user%%user%", "%user%", "", ""},
        {"[%user%]", "%user%", "%user%%user%", "[%user%%user%]"},
        {"no tag", "%user%", "x", "no tag"},
        {"abc", "", "x", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.mText;
        Quib::StringReplace(text, c.mFind, c.mReplacement);
        EXPECT_EQ(text, c.mResult) << c.mText;
    }
}

TEST_F(CreditsScriptTest, ImageOnlyMakesThePathTheKeyAndEndsThePageWhetherOrNotItLoads)
{
    mPictures["pics/lamp"] = {30, 20};
    // On the first page imageOnly names a path the loader answers with null. The second page's
    // imageOnly loads; its later blank and image lines are not read, so the lamp is asked for only
    // once.
    Run({Page({"blank=20", "color=FF0000", "AB", "imageOnly=pics/missing", "name=late", "color=00FF00", "CD"}),
         Page({"AB", "imageOnly=pics/lamp", "blank=5", "image=pics/lamp"})});
    ASSERT_EQ(Scheduled().size(), 2u);
    // The rendered page stays, under the path; the lines after it are dropped.
    EXPECT_EQ(Scheduled()[0].mCacheKey, "pics/missing");
    // "name=late" comes after the imageOnly, so the page keeps an empty name and no green CD.
    EXPECT_EQ(Scheduled()[0].mName, "");
    EXPECT_GT(TestSupport::BoundsOf(PageImage(0), kRed).mWidth, 0);
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kGreen).mWidth, 0);
    // A loaded picture is the page.
    EXPECT_EQ(Scheduled()[1].mCacheKey, "pics/lamp");
    EXPECT_EQ(PageImage(1).mWidth, 30);
    EXPECT_EQ(PageImage(1).mHeight, 20);
    EXPECT_EQ(mRequested, (std::vector<std::string>{"pics/missing", "pics/lamp"}));
}

TEST_F(CreditsScriptTest, PicturesLoadOnlyByPlainRelativePathsAndMoveThePenByTheirHeight)
{
    mPictures["pics/ok"] = {10, 8};
    mPictures["../x"] = {10, 8};
    mPictures["/etc/x"] = {10, 8};
    // The paths "../x", "/etc/x" and "pics/../../x" are never passed to the loader, yet
    // "imageOnly=/etc/x" still ends the first page under that key.
    Run({Page({"blank=20", "image=../x", "image=/etc/x", "image=pics/../../x", "imageOnly=/etc/x"}),
         Page({"font=arcade", "blank=20", "image=pics/missing", "image=pics/ok", "color=FF0000", "AB"})});
    EXPECT_EQ(mRequested, (std::vector<std::string>{"pics/missing", "pics/ok"}));
    EXPECT_EQ(Scheduled()[0].mCacheKey, "/etc/x");
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(0), kPicture).mWidth, 0);
    // The picture hangs from the pen, centred; the text then stands on its
    // lower edge, over it.
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(1), kPicture), TRect<int>(57, 20, 10, 8));
    EXPECT_EQ(TestSupport::BoundsOf(PageImage(1), kRed), TRect<int>(58, 12, 2 * kArcadeWidth, kArcadeHeight));
}

TEST_F(CreditsScriptTest, JumpTargetsStopAtFiveMinutesOfScene)
{
    struct Case {
        const char* mLine;
        int mJumpTo;
    };
    const Case cases[] = {{"jumpTo=2000", 2000},         {"jumpTo=2000000000", 30000},
                          {"jumpTo=99999999999", 30000}, {"jumpTo=-4", -4},
                          {"name=no jump", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(Run({Page({c.mLine})}), c.mJumpTo) << c.mLine;
}

} // namespace
