// The story page: the rhythm of its boxes, typing and new character, the
// click that shows everything, the plain entrance of stage 10, the portraits
// and text colours of the speakers, the final page, and pages whose
// catalogue entry is missing or empty, which the player can still leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/controls/BrambleButton.h"
#include "game/res/Res.h"
#include "game/screens/StoryScreen.h"

namespace {

using Screens = std::set<std::string>;
using Quib::StoryScreen;
using StoryTest::Says;
using StoryTest::Text;

// What a page did, update by update, until its Continue button came.
struct PageRun {
    std::map<int, int> mBoxOpened; // box count -> update
    std::vector<int> mCharAt;      // update of each revealed character
    std::vector<int> mFadeSteps;   // after box 1 opened
    int mContinueAt = -1;
};

class Story : public StoryTest::PageFixture {
protected:
    StoryScreen& Show(int stage)
    {
        mProfile.mStage = stage;
        mApp.ShowStoryScreen(false, false);
        EXPECT_NE(mApp.mStoryScreen, nullptr);
        return *mApp.mStoryScreen;
    }

    PageRun RunToContinue(StoryScreen& story, int maxUpdates = 2000)
    {
        PageRun run;
        int shown = story.mCharsShown;
        for (int update = 1; update <= maxUpdates && !story.mContinueButton->mVisible; ++update) {
            const int boxes = story.mBoxCount;
            mGame.Step();
            if (story.mBoxCount != boxes)
                run.mBoxOpened[story.mBoxCount] = update;
            for (; shown < story.mCharsShown; ++shown)
                run.mCharAt.push_back(update);
            if (story.mBoxCount >= 1 && run.mFadeSteps.size() < 21)
                run.mFadeSteps.push_back(story.mFadeStep);
            if (story.mContinueButton->mVisible)
                run.mContinueAt = update;
        }
        return run;
    }

    static int CountIn(Quib::MemoryImage& frame, const Quib::TRect<int>& rect, int32_t color)
    {
        int count = 0;
        for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y)
            for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
                count += TestSupport::PixelAt(frame, x, y) == (0xFF000000 | uint32_t(color));
        return count;
    }

    void StepUntilBox(StoryScreen& story, int boxes)
    {
        ASSERT_TRUE(mGame.StepUntil([&] { return story.mBoxCount >= boxes; }, 2000));
    }
};

TEST(StoryColors, EachSpeakerTypesInTheColourOfItsCharacter)
{
    // By stage: stages and characters are not in the same order.
    const std::vector<std::pair<int, int32_t>> cases = {
        {0, 0x88FFFF},  {1, 0x88FF88},  {2, 0xFFAA44}, {3, 0xFFFF88}, {4, 0xA080FF},
        {5, 0x88CCFF},  {6, 0xFF88FF},  {7, 0x00FF00}, {8, 0xFF4444}, {9, 0xB6BCD6},
        {10, 0xFFFFFF}, {11, 0xFFFFFF},
    };
    for (const auto& [stage, color] : cases)
        EXPECT_EQ(StoryScreen::GetColorForCharacter(stage), color) << "stage " << stage;
}

// A delay of d updates puts the next character on the update after them.
TEST_F(Story, TheBoxesTheTypingAndTheNewCharacterKeepTheirRhythm)
{
    SetStage(0, {Says("Heading"), Text{{"a,b.c!d?e", -1}, {"f", -1}}, Says("g")});
    StoryScreen& story = Show(0);
    EXPECT_EQ(mApp.mGameMusic.mCurMusic, 49);
    const PageRun run = RunToContinue(story);

    EXPECT_EQ(run.mBoxOpened.at(1), 20);
    // The box fades in over 20 updates: steps 1 to 19, then none.
    ASSERT_EQ(run.mFadeSteps.size(), 21u);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(run.mFadeSteps[size_t(i)], i + 1);
    EXPECT_EQ(run.mFadeSteps[19], 0);

    ASSERT_EQ(run.mCharAt.size(), 12u) << "eleven characters and the step that finds none";
    EXPECT_EQ(run.mCharAt[0], 20 + 21) << "the typing starts 20 updates after the box opened";
    // After a, ",", b, ".", c, "!", d, "?", e (the end of an element).
    const int gaps[] = {3, 11, 3, 11, 3, 21, 3, 21, 21};
    for (size_t i = 0; i < std::size(gaps); ++i)
        EXPECT_EQ(run.mCharAt[i + 1] - run.mCharAt[i], gaps[i]) << "after character " << i;

    // 50 updates after text 2 box 2 opens; the typing waits for the new
    // character's 200 updates, then for the box's 20.
    EXPECT_EQ(run.mBoxOpened.at(2), run.mCharAt[9] + 50);
    EXPECT_EQ(run.mCharAt[10] - run.mBoxOpened.at(2), 200 + 21);
    EXPECT_EQ(run.mBoxOpened.at(3), run.mCharAt[10] + 50);
    EXPECT_EQ(run.mContinueAt, run.mBoxOpened.at(3) + 21);
    EXPECT_EQ(run.mCharAt[11], run.mContinueAt);
    EXPECT_GT(story.mParticles.mUpdateCnt, 0) << "sparkles while box 2 was the newest";

    EXPECT_EQ(CountPlayed(Quib::SOUND_TYPING), 12);
    EXPECT_EQ(CountPlayed(Quib::SOUND_STAGE_DREAMY_IN), 1);
    EXPECT_EQ(CountPlayed(Quib::SOUND_DIALOG_MOVE), 1);
    EXPECT_TRUE(story.mTypingDone);
    EXPECT_EQ(story.mContinueButton->mBlinkPeriod, 120);
    EXPECT_TRUE(story.mContinueButton->mPulseBlink);
    EXPECT_TRUE(mGame.StepUntil([&] { return story.mContinueButton->mX == story.mButtonTargetX; }, 100));
    // The plate round Continue, from 20 pixels above it, lies between box 2
    // and the bottom frame, whose brass takes the page's last 8 rows.
    ASSERT_NE(Quib::IMAGE_DLG_PLAYWIDGET1, nullptr);
    const int plateTop = story.mContinueButton->mY - 20;
    EXPECT_GE(plateTop, 335 - 10 + 170) << "below box 2";
    EXPECT_LE(plateTop + Quib::IMAGE_DLG_PLAYWIDGET1->mHeight, 600 - 8) << "above the bottom frame";
    EXPECT_FALSE(story.mContinueLink->mVisible);

    // A click once all is typed only lets the sparkles run on.
    mSounds->Take();
    const int32_t particleUpdates = story.mParticles.mUpdateCnt;
    mGame.ClickLeft(400, 300);
    mGame.Step(5);
    EXPECT_EQ(story.mBoxCount, 2);
    EXPECT_EQ(story.mParticles.mUpdateCnt, particleUpdates + 5);
    EXPECT_TRUE(story.mTypingDone);
    EXPECT_TRUE(story.mContinueButton->mVisible);
    EXPECT_TRUE(mSounds->Take().empty());
}

TEST_F(Story, AClickShowsAllTheTextAndTheNextUpdateBringsContinue)
{
    struct Case {
        const char* mWhen;
        int mStage;
        int mBoxesBefore; // boxes open when the click comes
        int mDreamySounds;
    };
    const Case cases[] = {
        {"before box 1", 0, 0, 1},
        {"before box 1 on stage 10", 10, 0, 0},
        {"while text 2 types", 3, 1, 1},
        {"while the new character comes", 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhen);
        SetStage(c.mStage, {Says("Heading"), Says("Once upon a time."), Says("The end.")});
        StoryScreen& story = Show(c.mStage);
        StepUntilBox(story, c.mBoxesBefore);
        mGame.Step(5);
        mSounds->Take();
        mGame.ClickLeft(400, 300);
        EXPECT_EQ(CountPlayed(Quib::SOUND_STAGE_DREAMY_IN), c.mDreamySounds);
        EXPECT_EQ(story.mCharsShown, StoryScreen::kAllShown);
        EXPECT_EQ(story.mBoxCount, 2);
        EXPECT_EQ(story.mNewCharFade.mInVal, story.mNewCharFade.mInMax);
        EXPECT_EQ(story.mParticles.mEmitCurve.mOutMax, 0) << "no further sparkles are born";
        EXPECT_FALSE(story.mContinueButton->mVisible);
        mGame.Step();
        EXPECT_TRUE(story.mContinueButton->mVisible);
        EXPECT_TRUE(story.mTypingDone);
        mApp.CleanupScreens(true);
        mGame.Step();
    }
}

TEST_F(Story, RightClicksAndKeysAreIgnored)
{
    SetStage(0, {Says("Heading"), Says("Once upon a time."), Says("The end.")});
    StoryScreen& story = Show(0);
    mGame.Step(60);
    const int32_t shown = story.mCharsShown;
    mGame.Click(400, 300, Driver::Button::Right);
    mGame.PressKey(Quib::KEYCODE_SPACE);
    mGame.PressKey(Quib::KEYCODE_RETURN);
    mGame.Type("x");
    EXPECT_EQ(story.mCharsShown, shown);
    EXPECT_EQ(story.mBoxCount, 1);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"StoryScreen"});
}

TEST_F(Story, OnStageTenTheNewCharacterIsThereAtOnceWithoutSparkles)
{
    SetStage(10, {Says("Heading"), Says("Hm."), Says("Yes!")});
    StoryScreen& story = Show(10);
    StepUntilBox(story, 2);
    EXPECT_EQ(story.mNewCharFade.mInVal, story.mNewCharFade.mInMax);
    EXPECT_EQ(story.mNewCharWave.mInVal, story.mNewCharWave.mInMax);
    EXPECT_EQ(story.mNewCharPhase.mInVal, story.mNewCharPhase.mInMax);
    EXPECT_EQ(story.mFadeStep, 0);
    const int32_t shown = story.mCharsShown;
    mGame.Step();
    EXPECT_EQ(story.mCharsShown, shown + 1) << "the typing goes on at once";
    ASSERT_TRUE(mGame.StepUntil([&] { return story.mContinueButton->mVisible; }, 500));
    EXPECT_EQ(story.mParticles.mUpdateCnt, 0);
    EXPECT_EQ(CountPlayed(Quib::SOUND_STAGE_DREAMY_IN), 0);
}

// Solid stand-in portraits and a block font: the portrait of box 1 and the
// colours of both texts show who speaks.
TEST_F(Story, TheSpeakersChooseBoxOnesPortraitAndTheTextColours)
{
    TestSupport::StandInImages images;
    const uint32_t adv1 = images.BindSolid(Quib::IMAGE_CHR_CHARACTER_ADV1, 120, 150);
    const uint32_t adv3 = images.BindSolid(Quib::IMAGE_CHR_CHARACTER_ADV3, 120, 150);
    const uint32_t adv5 = images.BindSolid(Quib::IMAGE_CHR_CHARACTER_ADV5, 120, 150);
    const uint32_t adv12 = images.BindSolid(Quib::IMAGE_CHR_CHARACTER_ADV12, 120, 150);
    // The new character is clipped to this height, clear of box 2's text.
    images.BindSolid(Quib::IMAGE_CHR_CHARACTER1, 120, 100);
    StoryTest::StandInFont font(Quib::FONT_STAGE, 8, 10);
    struct Case {
        int mStage;
        int mFirstSpeaker;  // text 1's integer
        int mSecondSpeaker; // text 2's integer
        uint32_t mPortrait;
        int32_t mFirstColor;
        int32_t mSecondColor;
    };
    const Case cases[] = {
        {5, 3, 0, adv3, 0xFFFF88, 0x88FFFF},   // stage 3's character is the third
        {5, -1, -1, adv5, 0x88CCFF, 0x88CCFF}, // the page's own stage
        {11, 3, 1, adv12, 0xFFFF88, 0x88FF88}, // stage 11 shows its own character
        {4, 0, 11, adv1, 0x88FFFF, 0xFFFFFF},  // a speaker past 10 counts as 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.mStage << ", speaker " << c.mFirstSpeaker);
        SetStage(c.mStage, {Says("Heading", c.mFirstSpeaker), Says("Hello", c.mSecondSpeaker), Says("World")});
        StoryScreen& story = Show(c.mStage);
        // Box 1 shown in full, before the new character covers its portrait.
        ASSERT_TRUE(mGame.StepUntil([&] { return story.mBoxCount == 1 && story.mFadeStep == 0; }, 100));
        auto frame = DrawAlone(story);
        EXPECT_TRUE(TestSupport::IsNear(TestSupport::PixelAt(*frame, 130, 190), c.mPortrait));

        mGame.ClickLeft(400, 300);
        frame = DrawAlone(story);
        EXPECT_GT(CountIn(*frame, {210, 130, 510, 170}, c.mFirstColor), 0) << "text 2 in box 1";
        EXPECT_GT(CountIn(*frame, {90, 335, 684, 150}, c.mSecondColor), 0) << "text 3 in box 2";
        mApp.CleanupScreens(true);
        mGame.Step();
    }
}

// A font that writes down what it draws.
class RecordingFont : public TestSupport::BlockFont {
public:
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color& color,
                    const Quib::TRect<int>& clip) override
    {
        mDrawn.push_back(text);
        BlockFont::DrawString(g, x, y, text, color, clip);
    }
    std::vector<std::string> mDrawn;
};

TEST_F(Story, TheFinalPageRestartsTheAdventureAndLeadsToTheMenu)
{
    SetStage(11, {Says("The last dream"), Says("Farewell."), Says("Until next time.")});
    mProfile.mLevel = 3;
    const std::string saved = mProfile.GetSavedGameName(Quib::GAMEMODE_ADVENTURE);
    std::filesystem::create_directories(std::filesystem::path(saved).parent_path());
    std::ofstream(saved) << "a game in progress";
    ASSERT_TRUE(std::filesystem::exists(saved));
    RecordingFont titles;
    Quib::Font* oldFont = Quib::FONT_OVERLOAD24OUTLINE;
    Quib::FONT_OVERLOAD24OUTLINE = &titles;

    StoryScreen& story = Show(12);
    EXPECT_TRUE(story.mIsFinalPage);
    EXPECT_EQ(story.mStageInfo, mApp.mStageMgr->GetStageInfo(11));
    EXPECT_TRUE(story.mContinueLink->mVisible) << "the link from the start";
    EXPECT_EQ(mProfile.mStage, 0);
    EXPECT_EQ(mProfile.mLevel, 0);
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(mApp.mGameMusic.mCurMusic, 2000);
    DrawAlone(story);
    EXPECT_NE(std::find(titles.mDrawn.begin(), titles.mDrawn.end(), "Stage 13"), titles.mDrawn.end());
    EXPECT_NE(std::find(titles.mDrawn.begin(), titles.mDrawn.end(), "The last dream"), titles.mDrawn.end());
    Quib::FONT_OVERLOAD24OUTLINE = oldFont;

    mGame.Click(story.mContinueLink);
    EXPECT_EQ(mGame.ShownScreens(), Screens{"MainMenu"});
}

// Texts without elements count as typed out (an empty header draws none),
// and a page whose stage is missing lets the player on after its first
// typing step.
TEST_F(Story, PagesWithEmptyOrMissingTextsStillBringContinue)
{
    struct Case {
        const char* mWhat;
        std::vector<StoryTest::StagePage> mStages;
        int mStage;
        int mContinueAt; // -1: some time
    };
    const StoryTest::StagePage plain{Says("Heading"), Says("One."), Says("Two.")};
    const Case cases[] = {
        {"empty texts 1 and 2", {{Text{}, Text{}, Says("Two.")}}, 0, -1},
        {"empty text 3", {{Says("Heading"), Says("One."), Text{}}}, 0, -1},
        {"all texts empty", {{Text{}, Text{}, Text{}}}, 0, -1},
        {"no such stage", {plain, plain}, 5, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        SetStages(c.mStages);
        StoryScreen& story = Show(c.mStage);
        const PageRun run = RunToContinue(story);
        ASSERT_GT(run.mContinueAt, 0);
        if (c.mContinueAt > 0) {
            EXPECT_EQ(run.mContinueAt, c.mContinueAt);
        }
        DrawAlone(story);
        mApp.CleanupScreens(true);
        mGame.Step();
    }
}

} // namespace
