// The trophy room's behaviour with profile fixtures: the presentation of new
// portraits and trophies, its time line and sounds, what is saved after each
// step, the Continue button and where it leads, the idle speech and the
// fast-forward of the right mouse button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "framework/widgets/WidgetManager.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/player/UserDataFiles.h"
#include "game/res/Res.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/ProgressScreen.h"
#include "orv/DataSync.h"
#include "orv/DataWriter.h"
#include "support/RecordingSound.h"

namespace {

using Quib::ProgressScreen;
using Quib::SpeechBubble;
using Quib::SpotlightEffect;
using Screens = std::set<std::string>;

// Every test in the suite runs on one shared GameDriver. The constructor and destructor must
// therefore leave the app as they found it: screens cleaned, the profile reset and installed, and
// the sound manager swapped for the recording one and then restored.
class ProgressTest : public ::testing::Test {
protected:
    // The driver is built once for the whole suite; each test reaches it only through the
    // references the constructor takes.
    static void SetUpTestSuite() { sGame = std::make_unique<Driver::GameDriver>(); }
    static void TearDownTestSuite() { sGame.reset(); }

    ProgressTest() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        // Clean comes before the profile reset so that no screen left over from an earlier test is
        // still open when the profile changes.
        Clean();
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mScrollDir = Quib::SCROLL_NONE;
        // The real sound manager is kept so the destructor can put it back; until then every sound
        // the game plays goes to mSounds, where a test can read it back.
        mRealSounds = mApp.mSoundManager;
        mApp.mSoundManager = &mSounds;
        // Seeding the generator makes each run make the same random choices, so step counts and
        // idle countdowns repeat from run to run.
        srandom(1);
    }
    ~ProgressTest() override
    {
        // Releases the right button in case a test left it held, such as the negative-count test,
        // which presses it and never lets go; otherwise the next test would start fast-forwarded.
        mGame.ReleaseRight(400, 300);
        Clean();
        mApp.mSoundManager = mRealSounds;
    }

    // Removes every screen, finishes any running slides, then steps once so the removals take
    // effect before the next test or case opens a screen.
    void Clean()
    {
        mApp.CleanupScreens(true);
        mGame.FinishSlides();
        mGame.Step();
    }

    // The screen presents the portraits from shown up to reached minus one: SetProgress(3, 1)
    // presents portraits 1 and 2 and ends with mProgressStage at 3.
    void SetProgress(int reached, int shown)
    {
        mProfile.mStage = reached;
        mProfile.mProgressStage = shown;
    }
    // Both vectors are indexed by trophy id; a trophy with a 1 in won and a 0 in shown is still to
    // be presented.
    void SetTrophies(std::vector<int32_t> won, std::vector<int32_t> shown)
    {
        mProfile.mTrophyWins = std::move(won);
        mProfile.mTrophyShown = std::move(shown);
    }

    ProgressScreen& Open(ProgressScreen::ECloseTo closeTo)
    {
        mApp.ShowProgressScreen(closeTo);
        return *mApp.mProgressScreen;
    }

    // Steps while the screen stays in the state; how many steps that took.
    int StepsIn(ProgressScreen& screen, ProgressScreen::EState state, int limit)
    {
        int steps = 0;
        // The limit keeps a stuck state from looping forever; a result equal to the limit makes
        // the caller's step-count expectation fail.
        while (screen.mState == state && steps < limit) {
            mGame.Step();
            ++steps;
        }
        return steps;
    }

    // The profile file holds the profile exactly as it stands.
    bool FileHoldsProfile()
    {
        std::vector<uint8_t> file;
        // An unreadable or missing file counts as a mismatch.
        if (!Quib::ReadWholeFile(mProfile.GetUserFileName(), file))
            return false;
        // Serialises the current profile into memory through the same SyncDetails used for saving.
        // A byte-equal file therefore means the last save came after every change made so far.
        Quib::DataSync sync;
        Quib::DataWriter* writer = sync.StartWriteMemory(32);
        mProfile.SyncDetails(sync);
        return file == std::vector<uint8_t>(writer->mData, writer->mData + writer->mDataLen);
    }

    const Quib::CharacterInfo& CharacterOfStage(int stage)
    {
        // Stages map to characters through GetCharacterForStage, so a portrait's stage index picks
        // the character whose lines the tests compare against.
        return *mApp.mCharacterMgr->GetCharacterInfo(Quib::GetCharacterForStage(stage));
    }

    // Returns the first non-null bubble slot in slot order, or null when no character is speaking.
    SpeechBubble* AnyBubble(ProgressScreen& screen)
    {
        for (auto& bubble : screen.mBubbles) {
            if (bubble)
                return bubble.get();
        }
        return nullptr;
    }

    static bool IsAny(const std::string& text, const std::vector<std::string>& lines)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Declared inline so the static can be defined inside the class; it is null outside the
    // suite's setup and teardown.
    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
    TestSupport::RecordingSoundManager mSounds;
    Quib::SoundManager* mRealSounds = nullptr;
};

TEST_F(ProgressTest, RevealsEachNewPortraitInTurnAndSavesTheCountAfterEach)
{
    // Stage 3 reached with 1 shown: exactly two portraits, 1 and 2, are still to be revealed.
    SetProgress(3, 1);
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_STORY);
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_SPOTLIGHT_PORTRAIT);
    EXPECT_EQ(screen.mUpdateCount, -150);
    EXPECT_EQ(screen.mSpotlight.mState, SpotlightEffect::STATE_WANDER);
    // The spotlight wanders before it first travels; the presentation timings below are counted
    // from the step where it starts to travel.
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mSpotlight.mState == SpotlightEffect::STATE_TRAVEL; }, 300,
                               "the spotlight's travel"));

    for (int portrait : {1, 2}) {
        SCOPED_TRACE(portrait);
        // A travel sent on from a hold starts after the spot's own step.
        EXPECT_EQ(StepsIn(screen, ProgressScreen::STATE_SPOTLIGHT_PORTRAIT, 300), portrait == 1 ? 70 : 71);
        ASSERT_EQ(screen.mState, ProgressScreen::STATE_PORTRAIT_REVEAL);
        EXPECT_EQ(mProfile.mProgressStage, portrait);
        // Each reveal lasts 201 steps, and mProgressStage moves up only at its end, together with
        // the save.
        EXPECT_EQ(StepsIn(screen, ProgressScreen::STATE_PORTRAIT_REVEAL, 300), 201);
        // The character speaks as the step is saved.
        ASSERT_NE(screen.mBubbles[size_t(portrait)], nullptr);
        EXPECT_EQ(screen.mBubbles[size_t(portrait)]->mText, CharacterOfStage(portrait).mTrophyWin);
        EXPECT_EQ(mProfile.mProgressStage, portrait + 1);
        // The file matches the profile right after each portrait, so a save follows every reveal
        // rather than one save at the end.
        EXPECT_TRUE(FileHoldsProfile());
        if (portrait == 1) {
            // Straight on to the next portrait, without wandering.
            EXPECT_EQ(screen.mState, ProgressScreen::STATE_SPOTLIGHT_PORTRAIT);
            EXPECT_EQ(screen.mSpotlight.mState, SpotlightEffect::STATE_TRAVEL);
        }
    }

    // Nothing more to present: the room idles, the darkness lifts and the
    // Continue button comes in from the left.
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_IDLE);
    EXPECT_EQ(screen.mSpotlight.mState, SpotlightEffect::STATE_FADE_OUT);
    Quib::BrambleButton& button = *screen.mContinueButton;
    // The button stays hidden for a fixed 21 steps after the room goes idle; the limit of 100 only
    // guards against it never appearing.
    int hidden = 0;
    while (!button.mVisible && hidden < 100) {
        mGame.Step();
        ++hidden;
    }
    EXPECT_EQ(hidden, 21);
    int x = button.mX;
    // The button starts fully off screen, 100 pixels beyond its own width to the left.
    EXPECT_EQ(x, -100 - button.mWidth);
    // The button moves 30 pixels a step and stops exactly on the target: from -150 toward 40 it
    // passes -120, -90, …, 30, then 40 rather than 60.
    while (x != screen.mButtonTargetX) {
        mGame.Step();
        ASSERT_EQ(button.mX, std::min(x + 30, screen.mButtonTargetX));
        x = button.mX;
    }
    EXPECT_EQ(button.mY, 533);
}

TEST_F(ProgressTest, PresentsTheWonTrophiesInOrderWithTheirSoundsAndSavesEachAsShown)
{
    // No portraits are pending, so only the trophies with a 1 in won and a 0 in shown are
    // presented, in id order.
    SetProgress(5, 5);
    SetTrophies({1, 0, 1, 0}, {0, 0, 0, 0});
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_MAIN_MENU);
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_SPOTLIGHT_TROPHY);
    EXPECT_EQ(screen.mUpdateCount, -150);
    // Opened toward the main menu, the screen already aims for the credits, because there are
    // trophies to present.
    EXPECT_EQ(screen.mCloseTo, ProgressScreen::CLOSE_TO_CREDITS);
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mSpotlight.mState == SpotlightEffect::STATE_TRAVEL; }, 300,
                               "the spotlight's travel"));

    // The recording manager reports each sound as its id in text, so the expected sounds are
    // written the same way.
    const std::string intro = std::to_string(Quib::SOUND_TROPHY_WIN_INTRO);
    const std::string award = std::to_string(Quib::SOUND_AWARD);
    const std::string applause = std::to_string(Quib::SOUND_APPLAUSE);
    struct Expected {
        int mTrophy;
        // Each sound is keyed by the update count at which it was heard; a second sound at the
        // same count would replace the first.
        std::map<int, std::string> mSounds; // by timer
    };
    const Expected trophies[] = {
        {Quib::TROPHY_ADVENTURE, {{2, intro}, {270, award}, {305, applause}}},
        {Quib::TROPHY_CHALLENGE, {{2, intro}, {200, award}, {230, applause}}},
    };
    for (const Expected& trophy : trophies) {
        SCOPED_TRACE(trophy.mTrophy);
        // The first trophy's travel takes 80 steps and the second one's 81, the same one-step lag
        // that portraits show when a travel follows a hold.
        EXPECT_EQ(StepsIn(screen, ProgressScreen::STATE_SPOTLIGHT_TROPHY, 300),
                  trophy.mTrophy == Quib::TROPHY_ADVENTURE ? 80 : 81);
        ASSERT_EQ(screen.mState, ProgressScreen::STATE_TROPHY_AWARD);
        EXPECT_EQ(screen.mNextTrophy, trophy.mTrophy);
        // Called here to drop what was recorded during the travel, so only this award's sounds are
        // collected.
        mSounds.Take();
        std::map<int, std::string> sounds;
        int steps = 0;
        while (screen.mState == ProgressScreen::STATE_TROPHY_AWARD && steps < 500) {
            mGame.Step();
            ++steps;
            for (const std::string& sound : mSounds.Take()) {
                // Only the three award sounds are kept; any other sound, such as a bubble popping
                // up, is ignored.
                if (sound == intro || sound == award || sound == applause)
                    sounds[screen.mUpdateCount] = sound;
            }
            if (screen.mUpdateCount == 375) {
                // The adventure trophy rises in silence; the others' lines
                // wait to pop up one after another.
                SpeechBubble* line = AnyBubble(screen);
                EXPECT_EQ(line != nullptr, trophy.mTrophy != Quib::TROPHY_ADVENTURE);
                if (line) {
                    EXPECT_GT(line->mPendingDelay, 0);
                }
            }
            // At update 300 only the adventure trophy has helix particles.
            if (screen.mUpdateCount == 300) {
                EXPECT_EQ(screen.mHelix.mParticles.empty(), trophy.mTrophy != Quib::TROPHY_ADVENTURE);
            }
        }
        // Every award lasts 401 steps, whatever its sound timings.
        EXPECT_EQ(steps, 401);
        EXPECT_EQ(sounds, trophy.mSounds);
        // The trophy counts as shown, and the profile file matches, as soon as its own award ends,
        // before the next trophy starts.
        EXPECT_EQ(mProfile.mTrophyShown[size_t(trophy.mTrophy)], 1);
        EXPECT_TRUE(FileHoldsProfile());
    }
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_IDLE);
    EXPECT_EQ(mProfile.mTrophyShown, mProfile.mTrophyWins);
    EXPECT_EQ(screen.mCloseTo, ProgressScreen::CLOSE_TO_CREDITS);
}

TEST_F(ProgressTest, TheRightButtonRunsFourStepsAnUpdateInStatesThreeToSeven)
{
    // Each pass forces the screen straight into one state with SetState, from IDLE through CLOSING
    // in enum order. The states from SPOTLIGHT_PORTRAIT on are expected to run four updates per
    // step while the right button is held.
    for (int state = ProgressScreen::STATE_IDLE; state <= ProgressScreen::STATE_CLOSING; ++state) {
        SCOPED_TRACE(state);
        ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_MAIN_MENU);
        screen.SetState(ProgressScreen::EState(state));
        mGame.PressRight(400, 300);
        // Read after the press, so the press alone is shown to run no update.
        const int before = screen.mUpdateCount;
        mGame.Step();
        EXPECT_EQ(screen.mUpdateCount - before, state >= ProgressScreen::STATE_SPOTLIGHT_PORTRAIT ? 4 : 1);
        mGame.ReleaseRight(400, 300);
        mGame.Step();
        // After release, the next step adds exactly one update in every state.
        EXPECT_EQ(screen.mUpdateCount - before, state >= ProgressScreen::STATE_SPOTLIGHT_PORTRAIT ? 5 : 2);
        Clean();
    }
}

TEST_F(ProgressTest, ContinueLeadsByTheCloseTarget)
{
    struct Case {
        ProgressScreen::ECloseTo mCloseTo;
        Screens mScreens;
    };
    // Only the adventure target keeps the progress screen up, beneath the adventure screen; each
    // other target leaves just its own screen.
    const Case cases[] = {
        {ProgressScreen::CLOSE_TO_ADVENTURE, {"ProgressScreen", "AdventureScreen"}},
        {ProgressScreen::CLOSE_TO_STORY, {"StoryScreen"}},
        {ProgressScreen::CLOSE_TO_MAIN_MENU, {"MainMenu"}},
        {ProgressScreen::CLOSE_TO_CREDITS, {"CreditsScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCloseTo);
        // With stage 4 reached and 4 shown there is nothing to present, so the screen opens
        // already placed.
        SetProgress(4, 4);
        // Reset on each pass because the previous case's transition may have changed the scroll
        // direction.
        mApp.mScrollDir = Quib::SCROLL_NONE;
        ProgressScreen& screen = Open(c.mCloseTo);
        // Nothing new: the button rests in its place at once.
        EXPECT_EQ(screen.mState, ProgressScreen::STATE_IDLE_PLACED);
        EXPECT_TRUE(screen.mContinueButton->mVisible);
        EXPECT_EQ(screen.mContinueButton->mX, screen.mButtonTargetX);
        EXPECT_EQ(screen.mContinueButton->mY, 533);
        mGame.Click(screen.mContinueButton);
        if (c.mCloseTo == ProgressScreen::CLOSE_TO_CREDITS) {
            // The curtain falls first; Continue no longer does anything.
            EXPECT_EQ(screen.mState, ProgressScreen::STATE_CLOSING);
            // Five steps into closing, a second click leaves both the state and the counter alone;
            // an update count of 5 shows the counter restarted when closing began.
            mGame.Step(5);
            mGame.Click(screen.mContinueButton);
            EXPECT_EQ(screen.mState, ProgressScreen::STATE_CLOSING);
            EXPECT_EQ(screen.mUpdateCount, 5);
            // The credits appear within 160 steps of closing; FinishSlides then completes the
            // transition.
            ASSERT_TRUE(mGame.RunUntil([&] { return mApp.mCreditsScreen != nullptr; }, 160, "the credits"));
        }
        ASSERT_TRUE(mGame.FinishSlides());
        mGame.Step();
        EXPECT_EQ(mGame.ShownScreens(), c.mScreens);
        Clean();
    }
}

TEST_F(ProgressTest, ContinueDuringATrophyAwardMarksAllShownAndLeadsToTheCredits)
{
    // Nothing to reveal; trophies 1 and 3 are won and unshown, so the run reaches an award through
    // the spotlight first.
    SetProgress(6, 6);
    SetTrophies({0, 1, 0, 1}, {0, 0, 0, 0});
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_STORY);
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mState == ProgressScreen::STATE_TROPHY_AWARD; }, 600,
                               "the award"));
    // A click shows the Continue button once the state is 5 updates old.
    mGame.Step(5);
    // At 5 updates into the award the click is too early; one step later the same click brings the
    // button in.
    mGame.ClickLeft(400, 300);
    EXPECT_FALSE(screen.mContinueButton->mVisible);
    mGame.Step();
    mGame.ClickLeft(400, 300);
    EXPECT_TRUE(screen.mContinueButton->mVisible);
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mContinueButton->mX == screen.mButtonTargetX; }, 100,
                               "the Continue button in place"));
    // The profile moves on while the room is up.
    mProfile.mStage = 7;
    mGame.Click(screen.mContinueButton);
    // Continue marks every won trophy as shown and sets mProgressStage to the stage reached at the
    // time of the click, 7, not the 6 the room opened with.
    EXPECT_EQ(mProfile.mTrophyShown, mProfile.mTrophyWins);
    EXPECT_EQ(mProfile.mProgressStage, 7);
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_CLOSING);

    ASSERT_TRUE(mGame.RunUntil([&] { return mApp.mCreditsScreen != nullptr; }, 200, "the credits"));
    // The credits receive the ALLCLEAR trophy and a count of 2, the number of trophies won in this
    // profile.
    EXPECT_EQ(mApp.mCreditsScreen->mTrophy, Quib::TROPHY_ALLCLEAR);
    EXPECT_EQ(mApp.mCreditsScreen->mTrophyCount, 2);
    EXPECT_EQ(mApp.mProgressScreen, nullptr);
}

TEST_F(ProgressTest, UnderTheAdventureOverviewNothingReacts)
{
    SetProgress(11, 11);
    SetTrophies({0, 1, 0, 0}, {0, 1, 0, 0});
    // The adventure screen opens the progress screen beneath itself, already placed.
    mApp.ShowAdventureScreen();
    ProgressScreen& screen = *mApp.mProgressScreen;
    ASSERT_EQ(screen.mState, ProgressScreen::STATE_IDLE_PLACED);
    // A trophy won after the room opened, together with a countdown of 1 and the mouse over a
    // trophy, would each draw a reaction on a normal room.
    mProfile.mTrophyWins[Quib::TROPHY_ACE] = 1;
    screen.mIdleCountdown = 1;
    const Quib::TRect<int> hover = ProgressScreen::GetTrophyHoverRect(Quib::TROPHY_ALLCLEAR);
    mGame.MoveMouse(hover.mX + hover.mWidth / 2, hover.mY + hover.mHeight / 2);
    mGame.Step(60);
    EXPECT_EQ(AnyBubble(screen), nullptr);
    EXPECT_EQ(screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR], 0.0f);
    // ButtonDepress is called directly, since the button is not clicked through the widgets here;
    // it neither marks the new trophy shown nor changes the screens.
    screen.ButtonDepress(ProgressScreen::kContinueButtonId);
    mGame.Step();
    EXPECT_EQ(mProfile.mTrophyShown[Quib::TROPHY_ACE], 0);
    EXPECT_EQ(mGame.ShownScreens(), (Screens{"ProgressScreen", "AdventureScreen"}));
}

TEST_F(ProgressTest, IdleLinesHideAfter400UpdatesAndComeBackAfterTheirCountdown)
{
    SetProgress(11, 11);
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_MAIN_MENU);
    // A countdown of 1 makes the first idle line come on the next update instead of after a long
    // wait.
    screen.mIdleCountdown = 1;
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(mGame.RunUntil([&] { return AnyBubble(screen) != nullptr; }, 1600, "an idle line"));
        const int countdown = screen.mIdleCountdown;
        // Each new line draws a fresh countdown between 750 and 1549 updates.
        EXPECT_GE(countdown, 750);
        EXPECT_LE(countdown, 1549);
        const auto slot =
            std::find_if(screen.mBubbles.begin(), screen.mBubbles.end(), [](const auto& bubble) { return bubble != nullptr; });
        // Bubble slots are indexed by stage, so the slot's position names the speaking character.
        const int stage = int(slot - screen.mBubbles.begin());
        SpeechBubble* bubble = slot->get();
        EXPECT_TRUE(IsAny(bubble->mText, CharacterOfStage(stage).mTrophyIdle)) << bubble->mText;
        EXPECT_EQ(bubble->mShowSound, Quib::SOUND_SPEECH_BUBBLE_POPUP);

        ASSERT_TRUE(mGame.RunUntil([&] { return bubble->mState == SpeechBubble::STATE_SHOWN; }, 100, "shown"));
        int shown = 0;
        while (bubble->mState == SpeechBubble::STATE_SHOWN && shown < 500) {
            mGame.Step();
            ++shown;
        }
        // A line stays in its shown state for exactly 400 steps.
        EXPECT_EQ(shown, 400);
        ASSERT_TRUE(mGame.RunUntil([&] { return !*slot; }, 100, "the bubble gone"));
        // The countdown runs from here.
        int quiet = 0;
        while (!AnyBubble(screen) && quiet < 2000) {
            mGame.Step();
            ++quiet;
        }
        // The quiet gap equals the countdown drawn when the line appeared, so the countdown only
        // runs once the bubble is gone.
        EXPECT_EQ(quiet, countdown);
    }
}

TEST_F(ProgressTest, AGlowingTrophyGetsItsLineWithinTenUpdates)
{
    SetProgress(11, 11);
    SetTrophies({0, 1, 0, 0}, {0, 1, 0, 0});
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_MAIN_MENU);
    // A countdown above 10 rules out an idle line, so a bubble within 10 steps can only come from
    // the glowing trophy.
    ASSERT_GT(screen.mIdleCountdown, 10);
    const Quib::TRect<int> hover = ProgressScreen::GetTrophyHoverRect(Quib::TROPHY_ALLCLEAR);
    mGame.MoveMouse(hover.mX + hover.mWidth / 2, hover.mY + hover.mHeight / 2);
    // The glow is set directly instead of waiting for the hover to raise it.
    screen.mTrophyGlow[Quib::TROPHY_ALLCLEAR] = 1;
    ASSERT_TRUE(mGame.RunUntil([&] { return AnyBubble(screen) != nullptr; }, 10, "the trophy's line"));
    std::vector<std::string> lines;
    // Any portrait's character may speak the all-clear line, so every one of their lines is
    // accepted.
    for (int character = 0; character < ProgressScreen::kNumPortraits; ++character)
        lines.push_back(mApp.mCharacterMgr->GetCharacterInfo(character)->mTrophyWinAllClear);
    EXPECT_TRUE(IsAny(AnyBubble(screen)->mText, lines)) << AnyBubble(screen)->mText;
}

TEST_F(ProgressTest, AProfileWhoseShownCountReadsNegativeStartsFromTheFirstPortrait)
{
    // After this save and load the shown count reads -3, a negative value the screen must start
    // from.
    mProfile.mMaxStage = -3;
    mProfile.mStage = 2;
    ASSERT_TRUE(mProfile.SaveDetails());
    mProfile.LoadDetails();
    ASSERT_EQ(mProfile.mProgressStage, -3);
    ProgressScreen& screen = Open(ProgressScreen::CLOSE_TO_STORY);
    EXPECT_EQ(screen.mState, ProgressScreen::STATE_SPOTLIGHT_PORTRAIT);
    // Holding the right button fast-forwards the whole presentation; the destructor releases it.
    mGame.PressRight(400, 300);
    ASSERT_TRUE(mGame.RunUntil([&] { return screen.mState == ProgressScreen::STATE_IDLE; }, 1000,
                               "the end of the presentation"));
    EXPECT_EQ(mProfile.mProgressStage, 2);
    // Bubbles in slots 0 and 1 show the presentation began at portrait 0 and the negative count
    // was not used as an index.
    EXPECT_NE(screen.mBubbles[0], nullptr);
    EXPECT_NE(screen.mBubbles[1], nullptr);
}

} // namespace
