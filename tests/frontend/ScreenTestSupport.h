#pragma once
// One game driver for every test of a suite, with the resource groups the
// dialogs and the board draw on; each test starts with no screen, no dialog,
// no game mode and a fresh profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "game/board/Board.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/WidgetMover.h"
#include "game/player/PlayerInfo.h"
#include "support/ProbeImages.h"

namespace ScreenTest {

// A board whose game needs saving when the test says so (and the game may
// still be saved), and which counts the saves asked of it.
class SavingBoard : public Quib::Board {
public:
    explicit SavingBoard(Quib::BramblewickApp* app, bool needSave = true) : Board(app), mNeedSave(needSave) {}
    bool NeedSaveGame() override { return mNeedSave && mCanSave; }
    void SaveGame() override { ++mSaves; }

    bool mNeedSave;
    int mSaves = 0;
};

class ScreenFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(std::initializer_list<const char*>{"Dialog", "Game", "Interface"});
    }
    static void TearDownTestSuite() { sGame.reset(); }

    ScreenFixture() : mGame(*sGame), mApp(sGame->mApp), mProfile(*sGame->mProfile)
    {
        Clean();
        mProfile.Reset(false);
        mApp.mPlayerInfo = &mProfile;
        mApp.mGameMode = Quib::GAMEMODE_NONE;
        mApp.mScrollDir = Quib::SCROLL_NONE;
    }
    ~ScreenFixture() override { Clean(); }

    // Every screen and dialog gone, every slide over, nothing left to delete;
    // the group a deleted loading screen let go is loaded again (at once
    // when it is still there); the pointer out of the window, as at the
    // start, so that it hovers over nothing the next test shows.
    void Clean()
    {
        mGame.AfterEachUpdate(nullptr);
        mApp.CleanupScreens(true);
        for (int id : mGame.OpenDialogIds())
            mApp.KillDialog(id);
        mGame.FinishSlides();
        mGame.Step();
        mGame.LoadGroups({"Load"});
        mGame.MoveMouseOut();
    }

    // The board of a game that needs saving, in the application's slot.
    SavingBoard& MakeSavingBoard(bool needSave = true)
    {
        return static_cast<SavingBoard&>(mGame.AdoptBoard(new SavingBoard(&mApp, needSave)));
    }

    // Clicks a button of an open dialog once its slide has ended.
    void Answer(int dialogId, bool accept)
    {
        ASSERT_TRUE(mGame.FinishSlides());
        Quib::Dialog* dialog = mGame.GetDialog(dialogId);
        ASSERT_NE(dialog, nullptr) << "dialog " << dialogId;
        Quib::Widget* button = accept ? static_cast<Quib::Widget*>(dialog->mAcceptButton)
                                      : static_cast<Quib::Widget*>(dialog->mDeclineButton);
        ASSERT_NE(button, nullptr);
        mGame.Click(button);
    }

    static inline std::unique_ptr<Driver::GameDriver> sGame;
    Driver::GameDriver& mGame;
    GameAppTest::TestGameApp& mApp;
    Quib::PlayerInfo& mProfile;
};

// Where a check box's label ends as drawn: the rightmost column, in the
// box's own coordinates, that differs between the box drawn with its label
// and without it (room is left beyond the box, so a label running past the
// plate shows); -1 when the label leaves no ink.
inline int LabelInkRight(Quib::BrambleCheckbox& box)
{
    auto draw = [&box] {
        auto image = TestSupport::SolidImage(box.mWidth + 60, box.mHeight, 0xFF000000);
        Quib::Graphics g(image.get());
        box.Draw(&g);
        return image;
    };
    const auto labelled = draw();
    const std::string label = box.mLabel;
    box.mLabel.clear();
    const auto bare = draw();
    box.mLabel = label;
    int right = -1;
    for (int y = 0; y < box.mHeight; ++y) {
        for (int x = 0; x < labelled->GetWidth(); ++x) {
            if (TestSupport::PixelAt(*labelled, x, y) != TestSupport::PixelAt(*bare, x, y))
                right = std::max(right, x);
        }
    }
    return right;
}

} // namespace ScreenTest
