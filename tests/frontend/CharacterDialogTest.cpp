// The character selection dialog over a board: which portraits are open,
// what a click and a double click do, the Random reveal of a duel, what
// "Play Now!" stores, the name dialog, a challenge's fixed choices and the
// duel's radio buttons. Pictures of both layouts land in the artefacts folder.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/SoundInstance.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/EditDialog.h"
#include "game/controls/SimpleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/res/Res.h"
#include "game/screens/CharacterDialog.h"
#include "support/ProbeImages.h"

namespace ScreenTest {

namespace {

using Quib::CharacterDialog;

// The id under which the name edit dialog is registered; the tests look it up by this id after
// clicking a name button and expect it gone once accepted.
constexpr int kNameDialog = CharacterDialog::kNameDialogId;
constexpr int kRandomSlot = CharacterDialog::kRandomSlot;

// A sound instance that plays nothing and only counts its Play calls, so a test can check that
// each sound the board handed out was played exactly once; IsPlaying turns true after the first
// Play.
class Voice : public Quib::SoundInstance {
public:
    void Release() override {}
    void AutoRelease() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double) override {}
    void SetPan(int) override {}
    // Every call counts and reports success, whatever the looping and fade flags say.
    bool Play(bool, bool) override
    {
        ++mPlays;
        return true;
    }
    void Stop() override {}
    bool IsPlaying() override { return mPlays > 0; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 1; }
    int mPlays = 0;
};

// The sounds a board was asked for; the voices outlive the board, as the
// sound manager's do.
struct VoiceLog {
    // Sound ids in the order the board asked for them, duplicates kept.
    std::vector<int> mSounds;
    // Owns every voice handed out, so the raw pointers the board returns stay valid after Close
    // has dropped the board.
    std::vector<std::unique_ptr<Voice>> mVoices;
};

// A board that writes down the sounds it is asked for and plays them nowhere.
class VoiceBoard : public Quib::Board {
public:
    // Keeps a reference to the fixture's log, which is declared before mBoard and is destroyed
    // after the destructor's Close has run.
    VoiceBoard(Quib::BramblewickApp* app, VoiceLog& log) : Board(app), mLog(log) {}
    // Each request appends the id and a fresh Voice, so asking twice for one id gives two separate
    // voices and two log entries.
    Quib::SoundInstance* GetSoundInstance(int32_t sound) override
    {
        mLog.mSounds.push_back(sound);
        mLog.mVoices.push_back(std::make_unique<Voice>());
        return mLog.mVoices.back().get();
    }
    VoiceLog& mLog;
};

// Builds one game driver for the whole suite with the listed resource groups; each test adopts its
// own VoiceBoard into it through Open and drops it through Close.
class CharacterDialogTest : public ScreenFixture {
protected:
    static void SetUpTestSuite()
    {
        sGame = std::make_unique<Driver::GameDriver>(
            std::initializer_list<const char*>{"Dialog", "Game", "Interface", "Character", "LevelSelect"});
    }

    // A board of the mode showing the dialog; a duel when asked.
    CharacterDialog& Open(Quib::GameMode mode, bool duel, Quib::TrophyInfo* trophy = nullptr, int levelIndex = 0)
    {
        mApp.mGameMode = mode;
        // AdoptBoard hands back a Board reference; the static_cast holds because the adopted board
        // is the VoiceBoard made on this line.
        mBoard = static_cast<VoiceBoard*>(&mGame.AdoptBoard(new VoiceBoard(&mApp, mLog)));
        mBoard->mGameMode = mode;
        // The duel flag, trophy and level index are set before DoCharacterDialog, so the dialog it
        // builds sees them; the challenge cases depend on this order.
        mBoard->mLogicMgr->mDuel = duel;
        mBoard->mTrophy = trophy;
        mBoard->mLevelIndex = levelIndex;
        mBoard->DoCharacterDialog(false);
        // The dialog is found by its fixed id, so only one character dialog can be open at a time.
        auto* dialog = dynamic_cast<CharacterDialog*>(mGame.GetDialog(CharacterDialog::kDialogId));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // Every test ends through Close, even one that already called it; the null check in Close
    // makes the second call skip the board.
    ~CharacterDialogTest() override { Close(); }

    // The board and its dialog gone, the rules never let on to a first turn.
    void Close()
    {
        if (mBoard) {
            // The trophies the tests pass in are locals, so the board's pointer to them is dropped
            // here before they go out of scope.
            mBoard->mLogicMgr->mState = Quib::LOGIC_IDLE;
            mBoard->mTrophy = nullptr;
        }
        Clean();
        // Cleared so the next Open starts from a new board and a repeated Close does nothing to
        // the old one.
        mBoard = nullptr;
    }

    Quib::BrambleButton* Slot(CharacterDialog& dialog, int player, int slot)
    {
        // Indexed by player, then slot; player 1's grid exists even in a one-player dialog, where
        // its buttons are only hidden.
        return dialog.mCharacterRects[size_t(player)][size_t(slot)].mButton;
    }

    std::vector<int> OpenSlots(CharacterDialog& dialog, int player)
    {
        std::vector<int> open;
        // Collects the slots whose buttons are enabled, in ascending order, so the tests can
        // compare against sorted lists.
        for (int slot = 0; slot < CharacterDialog::kNumSlots; ++slot) {
            if (!Slot(dialog, player, slot)->mDisabled)
                open.push_back(slot);
        }
        return open;
    }

    // True only while the dialog registered under kDialogId is this very one, so a closed dialog
    // or a newer one both read as closed.
    bool IsOpen(const Quib::Dialog* dialog) { return mGame.GetDialog(CharacterDialog::kDialogId) == dialog; }

    VoiceLog mLog;
    VoiceBoard* mBoard = nullptr;
};

TEST_F(CharacterDialogTest, TheFurthestStageOpensTheSlotsAndALockedSlotTakesNoClick)
{
    // A furthest stage of 3 opens slots 0 through 3 plus Random; the stored character belongs to
    // stage 4, which is still locked.
    mProfile.mMaxStage = 3;
    mProfile.mSelCharacter = Quib::GetCharacterForStage(4); // stored before the slot was locked
    CharacterDialog& dialog = Open(Quib::GAMEMODE_QUICKPLAY, false);
    EXPECT_EQ(OpenSlots(dialog, 0), (std::vector<int>{0, 1, 2, 3, kRandomSlot}));
    EXPECT_EQ(dialog.GetSelectedSlot(0), 0) << "a locked stored character falls back to the first";
    // Neither a click on locked slot 5 nor a press sent straight to the dialog changes the
    // selection or plays a sound.
    mGame.Click(Slot(dialog, 0, 5));
    dialog.ButtonPress(4, 1);
    EXPECT_EQ(dialog.GetSelectedSlot(0), 0);
    EXPECT_TRUE(mLog.mSounds.empty());
    mGame.Click(Slot(dialog, 0, 3));
    EXPECT_EQ(dialog.GetSelectedSlot(0), 3);
    EXPECT_FALSE(Slot(dialog, 1, 0)->mVisible) << "one player has one grid";
    EXPECT_EQ(dialog.mAcceptButton->mWidth, Quib::IMAGE_DLG_PLAYBUTTON1->GetWidth()) << "clear of the grid";
    mGame.Click(Slot(dialog, 0, kRandomSlot));
    EXPECT_EQ(dialog.GetSelectedSlot(0), kRandomSlot);
}

TEST_F(CharacterDialogTest, WithoutAProfileEveryCharacterIsOpenAndNothingIsStored)
{
    const int stored = mProfile.mSelCharacter;
    // With no player info every slot opens, and accepting closes the dialog without writing a
    // selection anywhere; the pointer is put back at the end.
    mApp.mPlayerInfo = nullptr;
    CharacterDialog& dialog = Open(Quib::GAMEMODE_QUICKPLAY, false);
    EXPECT_EQ(OpenSlots(dialog, 0).size(), size_t(CharacterDialog::kNumSlots));
    mGame.Click(Slot(dialog, 0, 6));
    mGame.Click(dialog.mAcceptButton);
    EXPECT_EQ(mProfile.mSelCharacter, stored);
    EXPECT_FALSE(mBoard->mCharacterDialogUp);
    mApp.mPlayerInfo = &mProfile;
}

TEST_F(CharacterDialogTest, EachSlotPlaysItsCharactersPowerSoundAndRandomTheLevelDoneSound)
{
    // Stage 11 opens every slot, so each click plays a sound; slot 2 expects
    // SOUND_POWERUP_GUIDE_ID plus stage 2's character, and Random expects the level done sound.
    mProfile.mMaxStage = 11;
    CharacterDialog& dialog = Open(Quib::GAMEMODE_QUICKPLAY, false);
    std::vector<int> expected;
    for (int slot = 0; slot < CharacterDialog::kNumSlots; ++slot) {
        mGame.Click(Slot(dialog, 0, slot));
        expected.push_back(slot == kRandomSlot ? Quib::SOUND_LEVELDONE_ID
                                               : Quib::SOUND_POWERUP_GUIDE_ID + Quib::GetCharacterForStage(slot));
    }
    EXPECT_EQ(mLog.mSounds, expected);
    for (const auto& voice : mLog.mVoices)
        EXPECT_EQ(voice->mPlays, 1);
}

TEST_F(CharacterDialogTest, SelectingShowsTheCharacterOnTheBoardAtOnceUnlessTwoPeopleShareTheGame)
{
    struct Case {
        const char* mName;
        Quib::GameMode mMode;
        bool mDuel;
        bool mShown;
    };
    Quib::TrophyInfo challenge;
    const Case cases[] = {
        {"quick play", Quib::GAMEMODE_QUICKPLAY, false, true},
        {"two-player duel", Quib::GAMEMODE_DUEL, true, false},
        {"challenge duel", Quib::GAMEMODE_CHALLENGE, true, true},
    };
    mProfile.mMaxStage = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CharacterDialog& dialog = Open(c.mMode, c.mDuel, c.mMode == Quib::GAMEMODE_CHALLENGE ? &challenge : nullptr);
        // Resets the shown character to 0 first, so a case that must not show the selection still
        // reads 0 afterwards.
        mApp.mCharacterMgr->SetCurCharacter(0, false);
        dialog.SelectCharacter(0, 7);
        EXPECT_EQ(mApp.mCharacterMgr->mCurCharacter, c.mShown ? Quib::GetCharacterForStage(7) : 0);
        EXPECT_TRUE(dialog.mSelectionChanged);
        // Closed inside the loop so each case opens its own board while the local challenge trophy
        // is still alive.
        Close();
    }
}

TEST_F(CharacterDialogTest, ADoubleClickStartsAOnePlayerGameButOnlySelectsInATwoPlayerDuel)
{
    mProfile.mMaxStage = 11;
    CharacterDialog& solo = Open(Quib::GAMEMODE_QUICKPLAY, false);
    // A click count of 2 on a one-player grid closes the dialog and stores stage 2's character.
    mGame.Click(Slot(solo, 0, 2), Driver::Button::Left, 2);
    EXPECT_FALSE(IsOpen(&solo));
    EXPECT_FALSE(mBoard->mCharacterDialogUp);
    EXPECT_EQ(mProfile.mSelCharacter, Quib::GetCharacterForStage(2));
    Close();

    CharacterDialog& duel = Open(Quib::GAMEMODE_DUEL, true);
    // The same double click on player 1's grid in a two-player duel only selects slot 4 and leaves
    // the dialog open.
    mGame.Click(Slot(duel, 1, 4), Driver::Button::Left, 2);
    EXPECT_TRUE(IsOpen(&duel));
    EXPECT_TRUE(mBoard->mCharacterDialogUp);
    EXPECT_EQ(duel.GetSelectedSlot(1), 4);
}

TEST_F(CharacterDialogTest, ADuelWithRandomRevealsTheRulesChoiceBeforeItCloses)
{
    mProfile.mMaxStage = 11;
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    // Puts the rules in the character dialog state, so that accepting hands the choices to the
    // logic manager; Close sets it back to idle.
    mBoard->mLogicMgr->mState = Quib::LOGIC_CHARACTER_DIALOG;
    mGame.Click(Slot(dialog, 0, kRandomSlot));
    mGame.Click(Slot(dialog, 1, 2));
    mGame.Click(dialog.mAcceptButton);
    const int chosen = Quib::GetStageForCharacter(mBoard->mLogicMgr->mCharacter[0]);
    ASSERT_GE(chosen, 0);
    // Random is stored in the profile as kRandomCharacter, while the rules have already picked a
    // real character below the Random slot.
    ASSERT_LT(chosen, kRandomSlot) << "the rules drew a real character";
    EXPECT_EQ(mProfile.mSelCharacter, Quib::PlayerInfo::kRandomCharacter);

    std::vector<int> firstSlots;
    int updates = 0;
    // The cap of 200 stops a dialog that never closes; the count check below then fails instead of
    // the test hanging.
    while (IsOpen(&dialog) && updates < 200) {
        mGame.Step();
        ++updates;
        // Samples on both sides of two switches: the drawn character shows at 18, the selection is
        // cleared (-1) at 19 and 38 and shows again at 39, and the dialog closes after 119
        // updates.
        if (updates == 18 || updates == 19 || updates == 38 || updates == 39)
            firstSlots.push_back(dialog.GetSelectedSlot(0));
        if (updates == 19 || updates == 39) {
            EXPECT_EQ(dialog.GetSelectedSlot(1), 2) << "a real choice stays";
        }
    }
    EXPECT_EQ(firstSlots, (std::vector<int>{chosen, -1, -1, chosen}));
    EXPECT_EQ(updates, 119);
    EXPECT_FALSE(mBoard->mCharacterDialogUp);
}

TEST_F(CharacterDialogTest, PlayNowStoresTheOnePlayerCharacter)
{
    mProfile.mMaxStage = 11;
    CharacterDialog& dialog = Open(Quib::GAMEMODE_QUICKPLAY, false);
    mGame.Click(Slot(dialog, 0, 3));
    // Accepting stores stage 3's character both in the profile and as player 0's character in the
    // rules, and gives the board focus back.
    mGame.Click(dialog.mAcceptButton);
    EXPECT_EQ(mProfile.mSelCharacter, Quib::GetCharacterForStage(3));
    EXPECT_EQ(mBoard->mLogicMgr->mCharacter[0], Quib::GetCharacterForStage(3));
    EXPECT_TRUE(mBoard->mHasFocus);
}

TEST_F(CharacterDialogTest, PlayNowStoresTheDuelsChoicesAndNames)
{
    // The four skill radios, in order, store the skills -1, 0, 1 and 2.
    const int skills[] = {-1, 0, 1, 2};
    mProfile.mMaxStage = 11;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(skills[i]);
        CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
        mGame.Click(dialog.mComputerRadio);
        mGame.Click(dialog.mSkillRadios[size_t(i)]);
        mGame.Click(Slot(dialog, 0, 5));
        mGame.Click(Slot(dialog, 1, 9));
        // Called directly, so the dialog stays open and the profile can be read before Close.
        dialog.SaveDetails();
        EXPECT_TRUE(mProfile.mComputerPlayer);
        EXPECT_EQ(mProfile.mComputerSkill, skills[i]);
        EXPECT_EQ(mProfile.mSelCharacter, Quib::GetCharacterForStage(5));
        EXPECT_EQ(mProfile.mSelCharacter2, Quib::GetCharacterForStage(9));
        Close();
    }

    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    mGame.Click(dialog.mFriendRadio);
    dialog.SaveDetails();
    EXPECT_FALSE(mProfile.mComputerPlayer);

    struct Names {
        const char* mFirst;
        const char* mSecond;
        const char* mStoredFirst;
        bool mDirty;
    };
    // A first name equal to Tester in any letter case is stored as empty and leaves the profile
    // clean; any other first name is stored and marks it dirty; the second name is always stored
    // as typed.
    const Names names[] = {
        {"TESTER", "Player 2", "", false},
        {"Zed", "Ann", "Zed", true},
        {"tester", "Ann", "", false},
    };
    for (const Names& n : names) {
        SCOPED_TRACE(n.mFirst);
        // Cleared before each case so a dirty flag left by an earlier case cannot pass this one.
        mProfile.mDirty = false;
        dialog.mNames = {n.mFirst, n.mSecond};
        dialog.SaveDetails();
        EXPECT_EQ(mProfile.mDuelName1, n.mStoredFirst);
        EXPECT_EQ(mProfile.mDuelName2, n.mSecond);
        EXPECT_EQ(mProfile.mDirty, n.mDirty);
    }
}

TEST_F(CharacterDialogTest, TheNameDialogSitsBesideItsGridAndTidiesTheName)
{
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    mGame.Click(dialog.mFriendRadio);
    EXPECT_EQ(dialog.mNames[0], "Tester");
    EXPECT_EQ(dialog.mNames[1], "Player 2");
    struct Case {
        int mPlayer;
        const char* mTyped;
        const char* mName;
    };
    const Case cases[] = {
        {0, "  Big   Al ", "Big Al"},
        {1, "Ann  Lee", "Ann Lee"},
        {1, "   ", "Player 2"},
        {0, "", "Tester"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTyped);
        ASSERT_TRUE(mGame.Click<Quib::SimpleButton>(CharacterDialog::kNameButtonId + c.mPlayer));
        // Waits for the slide-in so the edit dialog's position is checked where it comes to rest.
        ASSERT_TRUE(mGame.FinishSlides());
        auto* edit = dynamic_cast<Quib::EditDialog*>(mGame.GetDialog(kNameDialog));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->mY, dialog.mY + 50);
        if (c.mPlayer == 0)
            EXPECT_EQ(edit->mX, dialog.mX + 20);
        else
            EXPECT_EQ(edit->mX + edit->mWidth, Driver::GameDriver::kScreenWidth - 10) << "kept inside the window";
        edit->SetString(c.mTyped);
        mGame.Click(edit->mAcceptButton);
        EXPECT_EQ(dialog.mNames[size_t(c.mPlayer)], c.mName);
        EXPECT_EQ(mGame.GetDialog(kNameDialog), nullptr);
        ASSERT_TRUE(mGame.FinishSlides());
    }
}

// Each name's edit button sits right of the name, within the dialog's frame.
// Against the computer the second grid is the computer's, by that name.
TEST_F(CharacterDialogTest, TheNameButtonsSitBesideTheNamesInsideTheDialog)
{
    mGame.LoadGroups({"LoadingThread"}); // the name font
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    mGame.Click(dialog.mComputerRadio);
    // Against the computer the second name reads Computer and its edit button is hidden; switching
    // back to a friend brings back Player 2.
    EXPECT_EQ(dialog.ShownName(1), "Computer");
    EXPECT_FALSE(dialog.mNameButtons[1]->mVisible);
    mGame.Click(dialog.mFriendRadio);
    EXPECT_EQ(dialog.ShownName(1), "Player 2");
    for (int player = 0; player < CharacterDialog::kNumPlayers; ++player) {
        SCOPED_TRACE("player " + std::to_string(player));
        const Quib::SimpleButton* button = dialog.mNameButtons[size_t(player)];
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->mVisible);
        // The name's end is its x plus its width in the name font; the button's x and width are
        // compared in the dialog's own coordinates.
        const int nameEnd = dialog.mNameX[size_t(player)] +
                            Quib::FONT_OVERLOAD16OUTLINE->StringWidth(dialog.mNames[size_t(player)]);
        EXPECT_GE(button->mX, nameEnd) << "right of the name";
        EXPECT_LE(button->mX + button->mWidth, dialog.mWidth) << "inside the dialog";
    }
}

// The names above the grids, drawn with letters that reach below the line,
// keep out of the first row's frames (drawn 8 pixels around each slot).
TEST_F(CharacterDialogTest, TheDuelNamesStandClearOfTheirGridsFrames)
{
    mGame.LoadGroups({"LoadingThread"}); // the name font
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    ASSERT_TRUE(mGame.FinishSlides());
    // Sixty more steps after the slides let the dialog settle before it is drawn twice, once with
    // names and once with none.
    mGame.Step(60);
    auto draw = [&dialog] {
        auto image = TestSupport::SolidImage(dialog.mWidth, dialog.mHeight, 0xFF000000);
        Quib::Graphics g(image.get());
        dialog.Draw(&g);
        return image;
    };
    dialog.mNames = {"Peggy", "Player 2"};
    const auto named = draw();
    dialog.mNames = {"", ""};
    const auto bare = draw();
    // The higher of the two grids' first slots, less the 8-pixel frame; with slots at y 120 the
    // frame starts at 112, and every changed pixel must lie above that row.
    const int frameTop = std::min(Slot(dialog, 0, 0)->mY, Slot(dialog, 1, 0)->mY) - 8;
    int lowest = -1;
    for (int y = 0; y < dialog.mHeight; ++y) {
        for (int x = 0; x < dialog.mWidth; ++x) {
            if (TestSupport::PixelAt(*named, x, y) != TestSupport::PixelAt(*bare, x, y))
                lowest = y;
        }
    }
    EXPECT_GT(lowest, 0) << "the names are drawn";
    EXPECT_LT(lowest, frameTop);
}

TEST_F(CharacterDialogTest, AChallengeDuelFixesTheOpponentAndMayForceTheCharacter)
{
    struct Case {
        const char* mName;
        std::vector<int32_t> mCharacters;
        int mLevelIndex;
        int mPlayerSlot;
        std::vector<int> mPlayerOpen;
    };
    mProfile.mMaxStage = 11;
    mProfile.mSelCharacter = Quib::GetCharacterForStage(6);
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {"the opponent's level", {3, 3}, 0, 6, all},
        {"a forced character", {3, 2}, 1, 2, {2}},
        {"a None entry forces nothing", {3, Quib::OpponentInfo::kNone}, 1, 6, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Quib::TrophyInfo trophy;
        // The opponent entry makes player 1's slot 4 the only one open, selected and not taking
        // the mouse, whatever the character list holds.
        trophy.mOpponents = {Quib::OpponentInfo{4, 1}};
        // With level index 1, entry 2 forces slot 2 as the only one open; entry kNone at index 1,
        // or the list 3, 3 at index 0, keeps the stored stage 6 and opens all twelve slots.
        trophy.mCharacters = c.mCharacters;
        CharacterDialog& dialog = Open(Quib::GAMEMODE_CHALLENGE, true, &trophy, c.mLevelIndex);
        EXPECT_EQ(dialog.mHeader, "Choose Character");
        EXPECT_EQ(dialog.GetSelectedSlot(0), c.mPlayerSlot);
        EXPECT_EQ(OpenSlots(dialog, 0), c.mPlayerOpen);
        EXPECT_EQ(dialog.GetSelectedSlot(1), 4);
        EXPECT_EQ(OpenSlots(dialog, 1), std::vector<int>{4});
        EXPECT_FALSE(Slot(dialog, 1, 4)->mTakesMouse);
        EXPECT_TRUE(dialog.mComputerRadio->IsChecked());
        EXPECT_TRUE(dialog.mSkillRadios[2]->IsChecked()) << "the opponent plays Hard";
        for (Quib::Widget* radio : {static_cast<Quib::Widget*>(dialog.mFriendRadio),
                                    static_cast<Quib::Widget*>(dialog.mComputerRadio),
                                    static_cast<Quib::Widget*>(dialog.mSkillRadios[0])})
            EXPECT_TRUE(radio->mDisabled);
        EXPECT_FALSE(dialog.mNameButtons[0]->mVisible);
        EXPECT_EQ(dialog.mNames[1], "Computer");
        mGame.Click(dialog.mAcceptButton);
        EXPECT_EQ(mProfile.mSelCharacter, Quib::GetCharacterForStage(c.mPlayerSlot));
        // Puts the stored character back to stage 6 so every case starts from the same profile.
        mProfile.mSelCharacter = Quib::GetCharacterForStage(6);
        Close();
    }
}

TEST_F(CharacterDialogTest, TheSkillRadiosShowInADuelOnlyWhilePlayingTheComputer)
{
    // With a friend stored as the opponent, the duel opens on the friend radio with the skill
    // radios hidden.
    mProfile.mComputerPlayer = false;
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    EXPECT_EQ(dialog.mHeader, "Two Player Selection");
    EXPECT_TRUE(dialog.mFriendRadio->IsChecked());
    EXPECT_FALSE(dialog.mSkillRadios[0]->mVisible);
    mGame.Click(dialog.mComputerRadio);
    EXPECT_FALSE(dialog.mFriendRadio->IsChecked());
    EXPECT_TRUE(dialog.mComputerRadio->IsChecked());
    for (Quib::BrambleCheckbox* radio : dialog.mSkillRadios)
        EXPECT_TRUE(radio->mVisible);
    // The skill radios act as one group: checking the last unchecks the first.
    mGame.Click(dialog.mSkillRadios[3]);
    EXPECT_FALSE(dialog.mSkillRadios[0]->IsChecked());
    EXPECT_TRUE(dialog.mSkillRadios[3]->IsChecked());
    mGame.Click(dialog.mFriendRadio);
    EXPECT_FALSE(dialog.mComputerRadio->IsChecked());
    EXPECT_FALSE(dialog.mSkillRadios[3]->mVisible);
}

TEST_F(CharacterDialogTest, ThePlayModeLabelsEndInsideTheirPlatesBetweenTheGrids)
{
    mGame.LoadGroups({"LoadingThread"}); // the button font
    CharacterDialog& dialog = Open(Quib::GAMEMODE_DUEL, true);
    const Quib::Widget& firstGridRight = *Slot(dialog, 0, 1);
    const Quib::Widget& secondGridLeft = *Slot(dialog, 1, 0);
    for (Quib::BrambleCheckbox* radio : {dialog.mFriendRadio, dialog.mComputerRadio}) {
        SCOPED_TRACE(radio->mLabel);
        // The right edge of the label's ink comes from the fixture's probe; with a width of 120
        // and ink ending at column 110, 9 clear columns remain, and at least 5 are needed.
        const int inkRight = LabelInkRight(*radio);
        EXPECT_GT(inkRight, 0) << "the label is drawn";
        EXPECT_GE(radio->mWidth - 1 - inkRight, 5) << "clear plate after the label";
        EXPECT_EQ(radio->mWidth, dialog.mFriendRadio->mWidth) << "one width for both";
        // Each plate must sit in the gap between the right edge of the first grid's slot 1 and the
        // left edge of the second grid's slot 0.
        EXPECT_GT(radio->mX, firstGridRight.mX + firstGridRight.mWidth);
        EXPECT_LT(radio->mX + radio->mWidth, secondGridLeft.mX);
    }
}

// Drawn on black, every character's name and power name are two bands of
// letters with clear rows between them, below the portrait's frame and above
// the description.
TEST_F(CharacterDialogTest, TheNameAndThePowerNameHaveRoomBetweenThem)
{
    mGame.LoadGroups({"LoadingThread"}); // the panel fonts
    CharacterDialog& dialog = Open(Quib::GAMEMODE_QUICKPLAY, false);
    constexpr int kBoxLeft = 172;
    constexpr int kDescriptionTop = 330;
    // Slots 0 to 10 are the real characters; Random, which has no portrait, is left out.
    for (int slot = 0; slot <= 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        Quib::MemoryImage canvas;
        canvas.Create(dialog.mWidth, dialog.mHeight);
        Quib::Graphics g(&canvas);
        g.SetColor(Quib::Color::Black);
        g.FillRect(0, 0, dialog.mWidth, dialog.mHeight);
        dialog.DrawCharacterInfo(&g, slot);
        const int character = Quib::GetCharacterForStage(slot);
        Quib::Image* picture = Quib::GetImageById(Quib::IMAGE_CHR_CHARACTER1_ID + character);
        ASSERT_NE(picture, nullptr);
        // The portrait frame runs from y 80 through the picture plus 8 pixels of frame below it,
        // and is 16 wider than the picture; a 150-pixel picture puts boxBottom at 238.
        const int boxBottom = 80 + picture->GetHeight() + 8;
        const int boxWidth = picture->GetWidth() + 16;
        // The rows below the frame with letters in them, as bands.
        std::vector<std::pair<int, int>> bands;
        for (int y = boxBottom; y < kDescriptionTop; ++y) {
            bool ink = false;
            for (int x = kBoxLeft; x < kBoxLeft + boxWidth && !ink; ++x)
                ink = (TestSupport::PixelAt(canvas, x, y) & 0xFFFFFF) != 0;
            // A row with ink extends the current band when the row above had ink, and starts a new
            // band otherwise.
            if (ink && !bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else if (ink)
                bands.emplace_back(y, y);
        }
        ASSERT_EQ(bands.size(), 2u) << "the name and the power name apart";
        // The rows strictly between the two bands must number at least 3.
        EXPECT_GE(bands[1].first - bands[0].second - 1, 3) << "clear rows between them";
        EXPECT_GT(bands[0].first, boxBottom) << "below the frame";
        EXPECT_LT(bands[1].second, kDescriptionTop - 1) << "above the description";
    }
}

TEST_F(CharacterDialogTest, BothLayoutsArePictured)
{
    mGame.LoadGroups({"LoadingThread"}); // the header, label and panel fonts
    mProfile.mMaxStage = 4;
    struct Case {
        const char* mFile;
        Quib::GameMode mMode;
        bool mDuel;
    };
    const Case cases[] = {{"character_dialog_solo.png", Quib::GAMEMODE_QUICKPLAY, false},
                          {"character_dialog_duel.png", Quib::GAMEMODE_DUEL, true}};
    std::unique_ptr<Quib::MemoryImage> solo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        // The duel starts from Random so its picture shows both grids without a stored choice; the
        // solo case keeps whatever the profile holds.
        mProfile.mSelCharacter = c.mDuel ? Quib::PlayerInfo::kRandomCharacter : mProfile.mSelCharacter;
        CharacterDialog& dialog = Open(c.mMode, c.mDuel);
        ASSERT_TRUE(mGame.FinishSlides());
        EXPECT_TRUE(mGame.WriteScreen(c.mFile));
        std::unique_ptr<Quib::MemoryImage> shown = mGame.DrawScreen();
        // Drawing the screen again with the dialog hidden gives the board alone, so the difference
        // between the two pictures is what the dialog draws.
        dialog.SetVisible(false);
        const std::unique_ptr<Quib::MemoryImage> board = mGame.DrawScreen();
        dialog.SetVisible(true);
        // The dialog covers its place and draws nowhere else but on the
        // chains it hangs from; the slots of each player choosing (the second
        // in a duel alone) show on it.
        const Quib::TPoint<int> corner = dialog.GetAbsPos();
        const Quib::TRect<int> place(corner.mX, corner.mY, dialog.mWidth, dialog.mHeight);
        // The same columns as the dialog, from the top of the screen down to the dialog's bottom,
        // which takes in the chains above it.
        const Quib::TRect<int> hanging(place.mX, 0, place.mWidth, place.mY + place.mHeight);
        const TestSupport::Difference drawn = TestSupport::Compare(*shown, *board);
        EXPECT_EQ(drawn.mBounds.Intersection(hanging), drawn.mBounds);
        // More than half of the dialog's pixels must differ from the board beneath, so a dialog
        // that draws almost nothing fails.
        EXPECT_GT(drawn.mCount, place.mWidth * place.mHeight / 2);
        for (int player = 0; player < (c.mDuel ? 2 : 1); ++player) {
            for (int slot = 0; slot < CharacterDialog::kNumSlots; ++slot) {
                Quib::BrambleButton* button = Slot(dialog, player, slot);
                ASSERT_NE(button, nullptr);
                const Quib::TPoint<int> at = button->GetAbsPos();
                const Quib::TRect<int> slotRect(at.mX, at.mY, button->mWidth, button->mHeight);
                EXPECT_EQ(slotRect.Intersection(place), slotRect) << player << " " << slot;
            }
        }
        if (solo)
            EXPECT_GT(TestSupport::Compare(*shown, *solo).mCount, place.mWidth * place.mHeight / 10);
        solo = std::move(shown);
        Close();
    }
}

} // namespace

} // namespace ScreenTest
