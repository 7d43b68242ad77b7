// The replay bar: choosing a shot, several-shot mode, the Save button, the
// shot number between the buttons, and the replay's speed under the held
// buttons.
#include <memory>
#include <vector>

#include "ReplayTestSupport.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "game/controls/BrambleButton.h"
#include "game/res/Res.h"
#include "support/ProbeImages.h"

namespace ReplayTest {

namespace {

// The shot number's font for a test, loaded alone: the suite's game leaves
// its group (with the slow sounds) unloaded.
class ShotNumberFont {
public:
    // Saves the global font pointer on construction and puts it back on destruction, so a font
    // loaded for one test does not stay visible to later tests.
    explicit ShotNumberFont(Quib::ResourceManager& resources) : mSaved(Quib::FONT_OVERLOAD12OUTLINE)
    {
        auto* record =
            static_cast<Quib::ResourceManager::FontRes*>(resources.mFonts.at("FONT_OVERLOAD12OUTLINE").get());
        // A record that already holds a font is used as it is; otherwise DoLoadFont is tried. If
        // loading fails, the global keeps its old value, and the test's null check then catches
        // it.
        if (record->mFont || resources.DoLoadFont(record))
            Quib::FONT_OVERLOAD12OUTLINE = record->mFont;
    }
    ~ShotNumberFont() { Quib::FONT_OVERLOAD12OUTLINE = mSaved; }
    // Copying is deleted so the saved pointer is restored exactly once.
    ShotNumberFont(const ShotNumberFont&) = delete;
    ShotNumberFont& operator=(const ShotNumberFont&) = delete;

private:
    Quib::Font* mSaved;
};

class ReplayBar : public ReplayFixture {
protected:
    // n sync points of the game standing at its first turn.
    void Record(int n)
    {
        // Each call adds one sync point; no shot is played between calls, so all n points hold the
        // same game.
        for (int i = 0; i < n; ++i)
            mBoard->GetReplayPoint();
    }
};

TEST_F(ReplayBar, SeveralShotModeNeedsTwoShotsAndShowsNextAndPrev)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(1);
    // The second argument asks for several-shot mode, but with one sync point the bar stays in
    // one-shot mode with Next and Prev hidden.
    Bar().SetMode(false, true, true);
    EXPECT_FALSE(Bar().mMultiShot);
    EXPECT_FALSE(Bar().mNextButton->mVisible);
    EXPECT_FALSE(Bar().mPrevButton->mVisible);
    const int oneShotHeight = Bar().GetPreferredHeight(72);

    Record(1);
    Bar().SetMode(false, true, true);
    EXPECT_TRUE(Bar().mMultiShot);
    // With two points the shown shot is index 1, the newest.
    EXPECT_EQ(Bar().mShotIndex, 1);
    EXPECT_TRUE(Bar().mNextButton->mVisible);
    EXPECT_TRUE(Bar().mPrevButton->mVisible);
    // For the same argument, 72, the several-shot bar asks for more height.
    EXPECT_GT(Bar().GetPreferredHeight(72), oneShotHeight);
}

TEST_F(ReplayBar, ItsButtonsLieWithinTheBarAndTheScreen)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(2);
    for (bool multiShot : {false, true}) {
        Bar().SetMode(false, multiShot, true);
        mBoard->PositionReplayDialog();
        EXPECT_LE(Bar().mY + Bar().mHeight, Quib::BramblewickApp::kAppHeight) << multiShot;
        for (Quib::BrambleButton* button : {Bar().mNextButton, Bar().mPrevButton, Bar().mSaveButton, Bar().mDoneButton})
            if (button->mVisible) {
                // Button y is compared with the bar's own height, as a position inside the bar.
                EXPECT_LE(button->mY + button->mHeight, Bar().mHeight) << multiShot << " " << button->mLabel;
            }
    }
}

TEST_F(ReplayBar, NextAndPrevWrapAround)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(3);
    Bar().SetMode(false, true, true);
    // Three points start at the newest, index 2. Next from 2 wraps to 0, and Prev from 0 wraps
    // back to 2.
    ASSERT_EQ(Bar().mShotIndex, 2);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_NEXT);
    EXPECT_EQ(Bar().mShotIndex, 0);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_PREV);
    EXPECT_EQ(Bar().mShotIndex, 2);
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_PREV);
    EXPECT_EQ(Bar().mShotIndex, 1);
}

TEST_F(ReplayBar, SaveIsHiddenOnlyForABrowsedReplayFileInOneShotMode)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    Record(2);
    struct Case {
        bool mStored, mFromFinder, mMultiShot, mSaveShown;
    };
    // Only the first case hides Save: first SetMode argument set, the board's mReplayFromFinder
    // clear, and one-shot mode. Clearing the first or setting either of the other two shows it.
    for (const Case& test : {Case{true, false, false, false}, Case{true, true, false, true},
                             Case{true, false, true, true}, Case{false, false, false, true}}) {
        mBoard->mReplayFromFinder = test.mFromFinder;
        Bar().SetMode(test.mStored, test.mMultiShot, true);
        EXPECT_EQ(Bar().mSaveButton->mVisible, test.mSaveShown)
            << test.mStored << test.mFromFinder << test.mMultiShot;
    }
    // The flag is reset so the board leaves the test as it came.
    mBoard->mReplayFromFinder = false;
}

TEST_F(ReplayBar, ARightClickReleaseOnTheImageButtonTogglesSeveralShotMode)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    // Waiting until the bar stops scrolling makes the click land on the button where it rests.
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    ASSERT_FALSE(Bar().mMultiShot);
    Quib::DataWriter* live = mBoard->mLiveState;

    mGame.Click(Bar().mReplayAgainButton, Driver::Button::Right);
    EXPECT_TRUE(Bar().mMultiShot);
    EXPECT_TRUE(Bar().mNextButton->mVisible);
    mGame.Click(Bar().mReplayAgainButton, Driver::Button::Right);
    EXPECT_FALSE(Bar().mMultiShot);
    // Toggling the mode keeps the same stored live game, which PressDone then returns to.
    EXPECT_EQ(mBoard->mLiveState, live);
    PressDone();
}

TEST_F(ReplayBar, OpenedByARightClickItsShotNumberReadsBetweenItsButtonsAllInsideTheWindow)
{
    // The font is loaded before the game starts and restored when the test ends.
    const ShotNumberFont font(*mGame.mApp.mResourceManager);
    ASSERT_NE(Quib::FONT_OVERLOAD12OUTLINE, nullptr);
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(2);
    mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    mGame.Click(Bar().mReplayAgainButton, Driver::Button::Right);
    ASSERT_TRUE(Bar().mMultiShot);

    // Each button clear of the window's edges, Done of the bottom too.
    constexpr int kMargin = 6;
    const std::vector<Quib::BrambleButton*> buttons = {Bar().mReplayAgainButton, Bar().mNextButton,
                                                       Bar().mPrevButton, Bar().mSaveButton, Bar().mDoneButton};
    std::vector<Quib::TRect<int>> rects;
    for (Quib::BrambleButton* button : buttons) {
        ASSERT_TRUE(button->mVisible) << button->mLabel;
        const Quib::TPoint<int> at = button->GetAbsPos();
        rects.emplace_back(at.mX, at.mY, button->mWidth, button->mHeight);
        EXPECT_GE(at.mX, kMargin) << button->mLabel;
        EXPECT_GE(at.mY, kMargin) << button->mLabel;
        EXPECT_LE(at.mX + button->mWidth, Quib::BramblewickApp::kAppWidth - kMargin) << button->mLabel;
        EXPECT_LE(at.mY + button->mHeight, Quib::BramblewickApp::kAppHeight - kMargin) << button->mLabel;
    }

    // The number's pixels are those that change from shot 2 to shot 1: on
    // the bar, and on none of its buttons.
    ASSERT_EQ(Bar().mShotIndex, 1);
    // The screen is drawn at shot index 1 and again after Next has wrapped it to 0. Only the shot
    // number should differ between the two pictures.
    const std::unique_ptr<Quib::MemoryImage> two = mGame.DrawScreen();
    Bar().ButtonDepress(Quib::ReplayDialog::REPLAY_NEXT);
    ASSERT_EQ(Bar().mShotIndex, 0);
    const std::unique_ptr<Quib::MemoryImage> one = mGame.DrawScreen();
    const Quib::TRect<int> bar(Bar().mX, Bar().mY, Bar().mWidth, Bar().mHeight);
    // Bounds are half-open: a rectangle at x 10 with width 5 holds columns 10 to 14.
    const auto inside = [](const Quib::TRect<int>& rect, int x, int y) {
        return x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
    };
    int numberPixels = 0;
    int offBar = 0;
    std::vector<int> onButton(buttons.size());
    for (int y = 0; y < Quib::BramblewickApp::kAppHeight; ++y) {
        for (int x = 0; x < Quib::BramblewickApp::kAppWidth; ++x) {
            if (TestSupport::PixelAt(*two, x, y) == TestSupport::PixelAt(*one, x, y))
                continue;
            ++numberPixels;
            offBar += inside(bar, x, y) ? 0 : 1;
            for (size_t i = 0; i < rects.size(); ++i)
                onButton[i] += inside(rects[i], x, y) ? 1 : 0;
        }
    }
    // Some pixels must change, or a number that is never drawn would pass.
    EXPECT_GT(numberPixels, 0);
    EXPECT_EQ(offBar, 0);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(onButton[i], 0) << "pixels of the number on " << buttons[i]->mLabel;
    PressDone();
}

TEST_F(ReplayBar, HeldButtonsOverTheFieldSlowTheReplayOrRunFourTicksAnUpdate)
{
    StartGame(Quib::GAMEMODE_QUICKPLAY);
    PlayShots(1);
    mBoard->ButtonDepress(Quib::Board::kReplayButtonId);
    ASSERT_TRUE(mGame.StepUntil([this] { return !Bar().IsScrolling(); }, 300));
    const int x = kFieldLeft + 300;
    const int y = kFieldTop + 300;
    mGame.MoveMouse(x, y);

    mGame.PressLeft(x, y);
    Step();
    // Holding the left button over the field turns on slow motion at rate 250 while it is held.
    EXPECT_TRUE(Bar().mSlowHeld);
    EXPECT_TRUE(mBoard->mSlowMo);
    EXPECT_EQ(mBoard->mSlowMoRate, 250);
    mGame.ReleaseLeft(x, y);
    Step();
    EXPECT_FALSE(Bar().mSlowHeld);

    mGame.PressRight(x, y);
    // With the right button held, a single Step advances the board by four ticks.
    const int32_t ticks = mBoard->mTickCount;
    Step();
    EXPECT_EQ(mBoard->mTickCount - ticks, 4);
    mGame.ReleaseRight(x, y);
    PressDone();
}

} // namespace

} // namespace ReplayTest
