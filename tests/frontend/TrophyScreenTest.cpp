// The challenge screen: pages that wrap once the adventure is done and stay
// locked before, the award of a challenge completed since the last visit,
// challenges that pick their level or start at once, the pictures of random
// and three-level challenges, pictures the board made, and a catalogue
// without pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LevelSelectTestSupport.h"
#include "framework/widgets/Dialog.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/ImageMgr.h"
#include "game/res/Res.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/LevelSlots.h"
#include "game/screens/TrophyScreen.h"

namespace {

using LevelSelectTest::LevelSpec;
using LevelSelectTest::TrophyCase;
using Quib::TrophyScreen;
using TestSupport::IsNear;
using TestSupport::PixelAt;

// Fixture for the challenge screen. The constructor puts the app in challenge mode before any test
// builds a screen. mApp, mGame, mProfile and helpers such as SetPages and DrawAlone are inherited
// from LevelSelectTest::Fixture.
class TrophyScreenTest : public LevelSelectTest::Fixture {
protected:
    TrophyScreenTest() { mApp.mGameMode = Quib::GAMEMODE_CHALLENGE; }

    // Opens the screen through the app and runs the slide transition to its end, so the returned
    // reference is the app's own mTrophyScreen. The EXPECTs record a stalled slide or a missing
    // screen without ending the test.
    TrophyScreen& Show()
    {
        mApp.ShowTrophyScreen();
        EXPECT_TRUE(mGame.FinishSlides());
        EXPECT_NE(mApp.mTrophyScreen, nullptr);
        return *mApp.mTrophyScreen;
    }

    // Builds count challenges with consecutive ids starting at firstId, each on the single level
    // "beacon". For example, Challenges(6, 2) gives ids 6 and 7.
    static std::vector<TrophyCase> Challenges(int firstId, int count)
    {
        std::vector<TrophyCase> specs;
        for (int i = 0; i < count; ++i)
            specs.push_back(TrophyCase{firstId + i, {"beacon"}});
        return specs;
    }

    // The slot's picture's pixel; 0 when it has none.
    static uint32_t PictureAt(TrophyScreen& screen, int slot, int x, int y)
    {
        // The cast yields null both when the slot has no image and when its image is not a
        // MemoryImage. Either way a failure naming the slot is recorded and 0 is returned.
        auto* image = dynamic_cast<Quib::MemoryImage*>(screen.mSlots[size_t(slot)].mImage);
        EXPECT_NE(image, nullptr) << "slot " << slot;
        return image ? PixelAt(*image, x, y) : 0;
    }
};

// Three pages hold 5, 2 and 1 challenges. Starting on page index 2 shows its one slot and hides
// the second. Next from page 2 wraps to 0, Back from page 0 wraps to 2, and each move is written
// to the profile's mTrophyPage.
TEST_F(TrophyScreenTest, PagesWrapAtBothEndsOnceTheAdventureIsDone)
{
    SetPages({Challenges(1, 5), Challenges(6, 2), Challenges(8, 1)});
    // One adventure win unlocks paging. The next test does not set it and gets the locked dialog
    // instead.
    mProfile.mAdventureWins = 1;
    mProfile.mTrophyPage = 2;
    TrophyScreen& screen = Show();
    ASSERT_EQ(screen.mPage, 2);
    EXPECT_TRUE(screen.mSlots[0].mButton->mVisible);
    EXPECT_FALSE(screen.mSlots[1].mButton->mVisible);

    mGame.Click(screen.mNextButton);
    EXPECT_EQ(screen.mPage, 0);
    EXPECT_EQ(mProfile.mTrophyPage, 0);
    mGame.Click(screen.mBackButton);
    EXPECT_EQ(screen.mPage, 2);
    EXPECT_EQ(mProfile.mTrophyPage, 2);
}

TEST_F(TrophyScreenTest, BeforeTheAdventureIsDoneThePageStaysAndTheLockCountsTheChallengesBeyondFive)
{
    struct Case {
        int counted;
        int fromPacks;
        int more;
    };
    // Each case is (counted, fromPacks, more). {8, 2, 3} puts 5 challenges on the first page, then
    // 3 counted ones plus 2 with the last TrophyCase field set on the second. The dialog says 3
    // more, so those 2 are left out. {3, 0, 0} leaves the second page empty and expects 0 more.
    for (const Case& c : {Case{8, 2, 3}, Case{3, 0, 0}}) {
        const std::vector<TrophyCase> first = Challenges(1, std::min(5, c.counted));
        std::vector<TrophyCase> second = Challenges(10, std::max(0, c.counted - 5));
        for (int i = 0; i < c.fromPacks; ++i)
            second.push_back(TrophyCase{200 + i, {"beacon"}, "", false, true});
        SetPages({first, second});
        TrophyScreen& screen = Show();
        // Both arrows keep page 0 and raise the locked dialog. It is killed and one step run
        // before the next click, so each click's dialog is checked on its own.
        for (auto* button : {screen.mNextButton, screen.mBackButton}) {
            mGame.Click(button);
            EXPECT_EQ(screen.mPage, 0);
            Quib::Dialog* dialog = mGame.GetDialog(TrophyScreen::kLockedDialogId);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->mHeader, "Locked");
            EXPECT_NE(dialog->mLines.find("presents " + std::to_string(c.more) + " more unique"), std::string::npos)
                << dialog->mLines;
            mApp.KillDialog(TrophyScreen::kLockedDialogId);
            mGame.Step();
        }
    }
}

TEST_F(TrophyScreenTest, ANewlyCompletedChallengeGrowsItsBadgeThenSoundsShakesAndApplaudsOnce)
{
    // Challenge 1 has its fourth TrophyCase field set and is listed in mTrophiesDone. This is the
    // case the constructor treats as newly completed.
    SetPages({{TrophyCase{1, {"beacon"}, "", true}, TrophyCase{2, {"beehive"}}}});
    mProfile.mTrophiesDone = {1};
    TestSupport::StandInImages images;
    const uint32_t badge = images.BindSolid(Quib::IMAGE_MASTERBADGE, 40, 40);
    // Built directly rather than through Show, so Update and DrawOverlay can be driven one call at
    // a time. Construction alone starts mAwardTimer at kAwardUpdates, marks slot 0 new and clears
    // the trophy's mAwarded.
    TrophyScreen screen(&mApp);
    ASSERT_EQ(screen.mAwardTimer, TrophyScreen::kAwardUpdates);
    EXPECT_TRUE(screen.mSlots[0].mNew);
    EXPECT_FALSE(mApp.mTrophyMgr->GetTrophyInfoById(1)->mAwarded) << "the award is consumed";

    // Drawn width of the 40-pixel badge by updates left.
    const std::vector<std::pair<int, int>> widths = {{51, 0}, {50, 0}, {40, 93}, {25, 76}, {1, 20}};
    // Each pair is (updates left, drawn width, within two pixels). Nothing is drawn at 51 or 50
    // left. Then widths of 93 at 40, 76 at 25 and 20 at 1, so the 40-pixel badge appears enlarged
    // and shrinks as the timer runs down. Whenever something is drawn, pixel (139, 179) carries
    // the badge colour.
    for (const auto& [left, width] : widths) {
        while (screen.mAwardTimer > left)
            screen.Update();
        auto frame = TestSupport::SolidImage(800, 600, 0xFF000000);
        Quib::Graphics g(frame.get());
        screen.DrawOverlay(&g);
        const Quib::TRect<int> drawn = TestSupport::BoundsWhere(*frame, [](uint32_t p) { return p != 0xFF000000; });
        EXPECT_NEAR(drawn.mWidth, width, 2) << left << " updates left";
        if (width > 0) {
            EXPECT_TRUE(IsNear(PixelAt(*frame, 139, 179), badge)) << left << " updates left";
        }
    }
    // Once the timer is down to 1, a single further Update plays the award sound. The next
    // kShakeUpdates − 1 updates keep mApplauseTimer nonzero, and the one after plays the applause.
    // A last update plays neither again, so each sound plays exactly once.
    EXPECT_EQ(CountPlayed(Quib::SOUND_AWARD), 0);
    screen.Update();
    EXPECT_EQ(CountPlayed(Quib::SOUND_AWARD), 1);
    for (int update = 0; update < TrophyScreen::kShakeUpdates - 1; ++update) {
        screen.Update();
        EXPECT_NE(screen.mApplauseTimer, 0);
    }
    EXPECT_EQ(CountPlayed(Quib::SOUND_APPLAUSE), 0);
    screen.Update();
    EXPECT_EQ(CountPlayed(Quib::SOUND_APPLAUSE), 1);
    screen.Update();
    EXPECT_EQ(CountPlayed(Quib::SOUND_AWARD) + CountPlayed(Quib::SOUND_APPLAUSE), 2);

    // A second screen finds the award already consumed: no timer and the slot not new, but still
    // completed.
    TrophyScreen again(&mApp);
    EXPECT_EQ(again.mAwardTimer, 0);
    EXPECT_FALSE(again.mSlots[0].mNew);
    EXPECT_TRUE(again.mSlots[0].mCompleted);
}

TEST_F(TrophyScreenTest, AShakeMovesTheScreenByAtMostFivePixels)
{
    SetPages({Challenges(1, 1)});
    TrophyScreen screen(&mApp);
    // Setting mApplauseTimer directly starts the shake without an award. Over 20 draws both
    // offsets stay within ±5 and differ from zero at least once. With the timer at 0, a single
    // draw puts both back to 0.
    screen.mApplauseTimer = TrophyScreen::kShakeUpdates;
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        DrawAlone(screen);
        EXPECT_LE(std::abs(screen.mShakeX), 5);
        EXPECT_LE(std::abs(screen.mShakeY), 5);
        moved = moved || screen.mShakeX != 0 || screen.mShakeY != 0;
    }
    EXPECT_TRUE(moved);
    screen.mApplauseTimer = 0;
    DrawAlone(screen);
    EXPECT_EQ(screen.mShakeX, 0);
    EXPECT_EQ(screen.mShakeY, 0);
}

TEST_F(TrophyScreenTest, PickOpensTheLevelScreenForTheChallengeAndOtherChallengesStartTheBoard)
{
    // One plain stage gives the level screen something to list. Challenge 7's only level is
    // "Pick", so pressing it opens the level screen with mTrophyId 7, the random button hidden and
    // the menu button relabelled "Back". Back returns to the challenge screen, where challenge 8
    // starts a board at once.
    SetPlainStages(1);
    SetPages({{TrophyCase{7, {"Pick"}}, TrophyCase{8, {"beacon"}}}});
    TrophyScreen& screen = Show();
    mGame.Press(screen.mSlots[0].mButton);
    ASSERT_NE(mApp.mLevelScreen, nullptr);
    EXPECT_EQ(mApp.mTrophyId, 7);
    ASSERT_TRUE(mGame.FinishSlides());
    Quib::LevelScreen& levels = *mApp.mLevelScreen;
    EXPECT_EQ(levels.mTrophyInfo, mApp.mTrophyMgr->GetTrophyInfoById(7));
    EXPECT_FALSE(levels.mRandomButton->mVisible);
    EXPECT_EQ(levels.mMenuButton->mLabel, "Back");

    mGame.Click(levels.mMenuButton);
    ASSERT_TRUE(mGame.FinishSlides());
    ASSERT_NE(mApp.mTrophyScreen, nullptr);
    mGame.Press(mApp.mTrophyScreen->mSlots[1].mButton);
    EXPECT_EQ(mApp.mTrophyId, 8);
    EXPECT_NE(mApp.mBoard, nullptr);
}

TEST_F(TrophyScreenTest, RandomChallengesShowTheCelOfTheirLevelCount)
{
    // Seven cels, one colour each.
    auto strip = std::make_unique<Quib::MemoryImage>();
    strip->Create(10, 70);
    strip->mCelRows = 7;
    for (int cel = 0; cel < 7; ++cel)
        strip->FillRect(Quib::TRect<int>(0, cel * 10, 10, 10), Quib::Color(int(TestSupport::ProbeColor(cel))), 0);
    TestSupport::StandInImages images;
    images.Bind(Quib::IMAGE_LS_RANDOMLEVEL, std::move(strip));

    // Each pair is (level count, expected cel). Counts 1 to 6 pick cels 0 to 5, 10 picks the last
    // cel 6, and 7 gets no picture. Count 4 uses the name "Rand", the others "rand2", and both
    // show their cel.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {10, 6}, {7, -1}};
    std::vector<TrophyCase> page;
    for (const auto& [count, cel] : cases)
        page.push_back(TrophyCase{100 + count, std::vector<std::string>(size_t(count), count == 4 ? "Rand" : "rand2")});
    // Eight challenges split 5 and 3 over two pages. The loop sets mPage and calls SyncPageNum to
    // load that page's slots, with i / 5 as the page and i % 5 as the slot. For example, case 6
    // (count 10) is page 1, slot 1.
    SetPages({{page.begin(), page.begin() + 5}, {page.begin() + 5, page.end()}});
    TrophyScreen screen(&mApp);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto [count, cel] = cases[i];
        screen.mPage = int(i / 5);
        screen.SyncPageNum();
        Quib::Image* image = screen.mSlots[i % 5].mImage;
        if (cel < 0) {
            EXPECT_EQ(image, nullptr) << count << " levels";
            continue;
        }
        ASSERT_NE(image, nullptr) << count << " levels";
        EXPECT_TRUE(IsNear(PixelAt(*dynamic_cast<Quib::MemoryImage*>(image), 5, 5), TestSupport::ProbeColor(cel)))
            << count << " levels";
    }
}

TEST_F(TrophyScreenTest, AThreeLevelPictureStacksItsLevelsOnARamp)
{
    SetPages({{TrophyCase{5, {"first", "second", "third"}}}});
    TrophyScreen screen(&mApp);
    // The levels' pictures, as if read before; the picture is made again.
    const uint32_t colors[3] = {TestSupport::ProbeColor(0), TestSupport::ProbeColor(1), TestSupport::ProbeColor(2)};
    const char* names[3] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i)
        screen.mImageMgr->PutImage(std::string("levels/cached_thumbnails/") + names[i],
                                   TestSupport::SolidImage(200, 177, colors[i]).release(), true);
    // A null entry under "Trophy5" leaves SyncPageNum no stored picture, so it composes one from
    // the cached level thumbnails.
    screen.mImageMgr->PutImage("Trophy5", nullptr, true);
    screen.SyncPageNum();
    auto* picture = dynamic_cast<Quib::MemoryImage*>(screen.mSlots[0].mImage);
    ASSERT_NE(picture, nullptr);
    // The composed picture takes the thumbnails' size, 200 by 177, so the probe coordinates line
    // up with it.
    ASSERT_EQ(picture->mWidth, 200);
    ASSERT_EQ(picture->mHeight, 177);
    const struct {
        int x, y;
        uint32_t pixel;
    } probes[] = {
        {100, 60, colors[0]},   // the first level, on top
        {20, 150, colors[1]},   // the second, bottom left
        {170, 150, colors[2]},  // the third, bottom right
        {49, 30, 0xFF808080},   // the outline of the first
        {100, 110, colors[0]},  // the first covers the others
        {5, 5, 0xFF000065},     // the ramp behind: 96 + row
        {5, 60, 0xFF00009C},    // beside the first: 96 + 60
    };
    for (const auto& probe : probes)
        // A stretched picture may round each channel down by a few steps.
        EXPECT_TRUE(IsNear(PixelAt(*picture, probe.x, probe.y), probe.pixel, 6))
            << "(" << probe.x << ", " << probe.y << ") " << std::hex << PixelAt(*picture, probe.x, probe.y);
}

TEST_F(TrophyScreenTest, APictureTheBoardMadeForAPackLevelShowsAndAShippedPictureWins)
{
    // Both levels are pack levels with a red picture written for them as the board would. The
    // first challenge shows that red at (100, 88). The second shows something else there.
    SetStages({{LevelSpec{"made_for_pack", -1, true}, LevelSpec{"random_level", -1, true}}});
    WriteGeneratedPicture("made_for_pack", true, 0xFFFF0000);
    WriteGeneratedPicture("random_level", true, 0xFFFF0000);
    SetPages({{TrophyCase{1, {"made_for_pack"}}, TrophyCase{2, {"random_level"}}}});
    TrophyScreen screen(&mApp);
    EXPECT_TRUE(IsNear(PictureAt(screen, 0, 100, 88), 0xFFFF0000));
    EXPECT_FALSE(IsNear(PictureAt(screen, 1, 100, 88), 0xFFFF0000));
}

TEST_F(TrophyScreenTest, ANameTooLongForItsPictureStaysInsideIt)
{
    // The screen drawn with a short name and with a long one: beside the
    // picture, on the name's rows, nothing may differ.
    SetPages({{TrophyCase{1, {"beacon"}}}});
    TrophyScreen& screen = Show();
    // The title is changed in place on the trophy the screen reads, and the screen is drawn again
    // after each change.
    Quib::TrophyInfo& trophy = *mApp.mTrophyMgr->mTrophyMap[1];
    trophy.mTitle = "Ace";
    const auto shortName = DrawAlone(screen);
    trophy.mTitle = "Just You and the Lamp Once Again";
    const auto longName = DrawAlone(screen);

    const Quib::BrambleButton& slot = *screen.mSlots[0].mButton;
    // The picture is centred in the slot button, kPictureWidth wide.
    const int pictureLeft = slot.mX + (slot.mWidth - Quib::LevelSlots::kPictureWidth) / 2;
    const int pictureRight = pictureLeft + Quib::LevelSlots::kPictureWidth;
    int inside = 0;
    // Compares rows 10 to 59 below the slot's top, from 10 pixels left of the button to 10 right
    // of it. Any difference outside the picture's columns fails at once. Inside them, at least one
    // pixel must differ, showing the long title was drawn.
    for (int y = slot.mY + 10; y < slot.mY + 60; ++y) {
        for (int x = slot.mX - 10; x < slot.mX + slot.mWidth + 10; ++x) {
            const bool differs = PixelAt(*shortName, x, y) != PixelAt(*longName, x, y);
            if (x >= pictureLeft && x < pictureRight)
                inside += differs;
            else
                ASSERT_FALSE(differs) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(inside, 0) << "the long name is drawn";
}

TEST_F(TrophyScreenTest, WithoutPagesTheSlotsStayEmpty)
{
    // With no pages, mPageInfo stays null and every slot button is hidden. Clicking both arrows,
    // hovering slot 0 and drawing must leave it null.
    SetPages({});
    mProfile.mAdventureWins = 1;
    TrophyScreen& screen = Show();
    EXPECT_EQ(screen.mPageInfo, nullptr);
    for (const auto& slot : screen.mSlots)
        EXPECT_FALSE(slot.mButton->mVisible);
    mGame.Click(screen.mNextButton);
    mGame.Click(screen.mBackButton);
    screen.mHoverSlot = 0;
    DrawAlone(screen);
    EXPECT_EQ(screen.mPageInfo, nullptr);
}

} // namespace
