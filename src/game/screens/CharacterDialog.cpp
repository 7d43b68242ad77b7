/*
 * Lets the player pick a character from a grid of portraits before a game, and in a duel also set
 * up both players, the friend-or-computer choice, the computer's skill and the names. The
 * constructor works out which of three cases applies: one player, a duel the player sets up, or a
 * challenge duel. It then builds the grids and controls and fills in the starting choices from the
 * trophy or the profile. A slot click goes through ButtonPress, IsSlotOpen, SelectCharacter and
 * PlaySlotSound. Accepting goes through PlayNow and SaveDetails; when a duel player picked Random,
 * PlayNow first starts a timed reveal that Update drives, and UpdateRandomReveal presses accept
 * again when it ends. Name buttons open an EditDialog whose result comes back through
 * DialogButtonDepress.
 */
#include "game/screens/CharacterDialog.h"

#include <algorithm>
#include <cctype>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/SoundInstance.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleCheckbox.h"
#include "game/controls/EditDialog.h"
#include "game/controls/SimpleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/GameMode.h"
#include "game/kit/ImageHelpers.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

// Indexed by character number, not by grid slot; DrawCharacterInfo reads only entries 0 to 10.
const char* const g_powerup_names[12] = {
    "Super Guide", "Multiball", "Pyramid", "Space Blast", "Flippers", "Spooky Ball",
    "Flower Power", "Lucky Spin", "Fireball", "Zen Ball", "Electrobolt", "Random",
};

namespace {

constexpr int kDuelWidth = 520;
constexpr int kSoloWidth = 400;
constexpr int kDuelHeight = 565;
constexpr int kSoloHeight = 520;
constexpr int kAllCharacterSlots = 11; // every slot but Random open without a profile
constexpr int kSlotWidth = 61;
constexpr int kSlotHeight = 62;
constexpr int kColumnGap = 71;
constexpr int kRowGap = 72;
constexpr int kFirstColumnX = 30;
constexpr int kSecondGridFromRight = 160;
constexpr int kSoloFirstRowY = 70;
constexpr int kDuelFirstRowY = 105;
constexpr int kDarkAlpha = 100;
constexpr int kDesaturateKeep = 100;
constexpr int kDuelNameButtonY = 60;
// The x each name is centred on; SyncNamePos starts the text at this value minus half the text
// width.
constexpr int kNameCentre[CharacterDialog::kNumPlayers] = {90, 425};
constexpr int kNameButtonRightRoom = 50;
constexpr int kNameDialogWidth = 300;
// Offsets from the dialog's left edge; OpenNameDialog then clamps the result to the screen.
constexpr int kNameDialogX[CharacterDialog::kNumPlayers] = {20, 385};
constexpr int kNameDialogY = 50;
constexpr int kScreenMargin = 10;
// PlaySlotSound adds the character number (0 to 10) to this id to pick the character's voice.
constexpr int kFirstPowerSound = SOUND_POWERUP_GUIDE_ID;
constexpr int kLastPowerCharacter = 10;
// Stored skill per radio, Easy to Master; CheckedSkill returns these, and SkillRadioOfProfile maps
// them back.
constexpr int kComputerSkills[CharacterDialog::kNumSkills] = {-1, 0, 1, 2};
// While dragging, the fade falls by 0.05 per update down to 0.25, so a full fade-down takes 15
// updates.
constexpr float kFadeStep = 0.05f;
constexpr float kMinFade = 0.25f;
// The reveal timer starts at 1. At 20 the Random grids are cleared, at 40 they show the real
// character, and at 120 the dialog accepts.
constexpr int kRevealDeselect = 20;
constexpr int kRevealSelect = 40;
constexpr int kRevealEnd = 120;
constexpr const char* kSecondPlayerName = "Player 2";
constexpr const char* kComputerName = "Computer";
// After the pointer leaves a grid, its question marks wait 20 updates and then take 10 to fade
// back in. They fade out at 0.2 per update, so 5 updates while the pointer is over the grid.
constexpr int kInfoHold = 20;
constexpr float kInfoFadeOut = 0.2f;
constexpr float kInfoFadeIn = 0.1f;
constexpr int kLastSlotRaise = 10;
// The question marks hide while the pointer is over the grid: slots 0 to 9
// and the last character slot, read a little higher.
constexpr size_t kLastGridSlot = 9;
constexpr int kModeRadioX = 175;
constexpr int kModeRadioY = 110;
constexpr int kModeRadioWidth = 170;
constexpr int kSkillIndent = 20;
constexpr int kSkillGap = 5;
constexpr int kSkillRadioWidth = 130;
constexpr int kDuelPlateX = 172;
constexpr int kDuelPlayFromBottom = 90;
constexpr int kSoloPlateX = 185;
constexpr int kSoloPlayFromBottom = 61;
constexpr int kNameButtonGrowth = 10;

// Returns a new copy owned by the caller, held in the unique_ptr members. It returns null when
// there is no image or app, and DrawSlot then skips the dark picture.
MemoryImage* CreateDarkImage(Image* image, bool desaturate)
{
    if (!image || !gQuibAppBase)
        return nullptr;
    MemoryImage* copy = gQuibAppBase->CopyImage(image);
    if (!copy)
        return nullptr;
    if (desaturate)
        DesaturateImage(copy, kDesaturateKeep);
    // The black wash at alpha 100 dims the copy; in a duel the copy was greyed first.
    copy->FillRect(TRect<int>(0, 0, copy->GetWidth(), copy->GetHeight()), Color(0, 0, 0, kDarkAlpha), 0);
    return copy;
}

bool Inside(const TRect<int>& rect, int x, int y)
{
    // Half-open test: a point on the right or bottom edge is outside.
    return x >= rect.mX && y >= rect.mY && x < rect.mX + rect.mWidth && y < rect.mY + rect.mHeight;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // The four-iterator std::equal also fails on a length mismatch. The unsigned char cast keeps
    // tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The radio of a stored computer skill; values the profile does not know count as Normal.
int SkillRadioOfProfile(int skill)
{
    switch (skill) {
    case -1:
        return 0;
    case 1:
        return 2;
    case 2:
        return 3;
    // Normal's own stored value 0 lands here, with any unknown value.
    default:
        return 1;
    }
}

// The radio of a challenge opponent's skill; anything above Hard is Master.
int SkillRadioOfOpponent(int skill)
{
    switch (skill) {
    case -1:
        return 0;
    case 0:
        return 1;
    case 1:
        return 2;
    // For example, a stored difficulty of 5 shows as Master.
    default:
        return 3;
    }
}

} // namespace

// board must not be null: its mApp is read before any check.
CharacterDialog::CharacterDialog(Board* board)
    : BrambleDialog(kDialogId, false, "", "", "Play Now!", BUTTON_MODE_FOOTER),
      mApp(board->mApp),
      mBoard(board),
      mCharacterMgr(board->mApp ? board->mApp->mCharacterMgr : nullptr),
      mPlayerInfo(board->mApp ? board->mApp->mPlayerInfo : nullptr)
{
    mShowChain = true;
    mDuel = board->mLogicMgr && board->mLogicMgr->mDuel;
    mChallengeDuel = mDuel && board->mGameMode == GAMEMODE_CHALLENGE;
    mHeader = mDuel && !mChallengeDuel ? "Two Player Selection" : "Choose Character";

    // Without the duel or solo play art, the base class's footer button stays as it is.
    if (Image* playImage = mDuel ? IMAGE_DLG_PLAYBUTTON2 : IMAGE_DLG_PLAYBUTTON1) {
        delete mAcceptButton;
        BrambleButton* play = MakeEmbeddedButton(DIALOG_BUTTON_ACCEPT, this, playImage, false);
        // The plate under it is plain: like the options dialog's footer, the
        // button shows its upper half at rest and its lower half under the
        // pointer, so that it never stands as a bare caption.
        play->mNormalRect = play->mOverRect;
        play->mOverRect = play->mDownRect;
        // The embedded button keeps the footer caption drawn over its art.
        play->mLabel = mFooter;
        if (FONT_BUTTON)
            play->SetFont(FONT_BUTTON);
        play->SetColor(ButtonWidget::COLOR_LABEL, Color::White);
        play->SetColor(ButtonWidget::COLOR_LABEL_HILITE, Color::White);
        mAcceptButton = play;
    }

    // Darkened copies for unselected slots, greyed only in a duel; a failed copy leaves the
    // pointer null.
    mDarkCharacters.reset(CreateDarkImage(IMAGE_CHR_CHARACTERS, mDuel));
    mDarkShadows.reset(CreateDarkImage(IMAGE_CHR_CHARACTERSHADOWS, mDuel));
    mDarkRandom.reset(CreateDarkImage(IMAGE_DLG_RANDOM, mDuel));
    mWidth = mDuel ? kDuelWidth : kSoloWidth;

    // Without a profile, slots 0 to 10 are open. With one, mMaxStage + 1 slots are open when that
    // is under 12. For example, mMaxStage 3 opens slots 0 to 3 and locks 4 to 10; Random is never
    // locked.
    int enabledSlots = kAllCharacterSlots;
    if (mPlayerInfo && mPlayerInfo->mMaxStage + 1 < kNumSlots)
        enabledSlots = mPlayerInfo->mMaxStage + 1;
    MakeGrids(enabledSlots);
    MakeControls();
    // A challenge duel wins over the profile. With neither, nothing is selected, so SaveDetails
    // later stores nothing.
    if (mChallengeDuel)
        SetUpChallengeDuel();
    else if (mPlayerInfo)
        SetUpFromProfile();
    // The setup's own SelectCharacter calls set this flag; clearing it means only the player's
    // clicks count as a change for SaveDetails.
    mSelectionChanged = false;
    SyncNamePos();
}

CharacterDialog::~CharacterDialog()
{
    // An open name dialog must not answer to a dialog that is gone.
    Dialog* nameDialog = mApp ? mApp->GetDialog(kNameDialogId) : nullptr;
    if (nameDialog && nameDialog->mDialogListener == this)
        mApp->KillDialog(kNameDialogId);
    if (mVoice)
        mVoice->Release();
    RemoveAllWidgets(true);
}

void CharacterDialog::MakeGrids(int enabledSlots)
{
    const int firstRowY = mDuel ? kDuelFirstRowY : kSoloFirstRowY;
    for (int player = 0; player < kNumPlayers; ++player) {
        // Player 1's grid is measured from the right edge: in a duel, 520 - 160 = 360.
        const int firstX = player == 0 ? kFirstColumnX : mWidth - kSecondGridFromRight;
        for (int slot = 0; slot < kNumSlots; ++slot) {
            // Two columns by six rows. Slot 5 is row 2, column 1, at firstX + 71 and firstRowY +
            // 144.
            const int row = slot / 2;
            const int column = slot % 2;
            // Button ids are player * 12 + slot; ButtonPress decodes them with / and %.
            auto* button = new BrambleButton(nullptr, kNumSlots * player + slot, this);
            // Slot 3 is row 1, column 1, so its label reads "Char 8"; the label is never drawn
            // (mNoDraw).
            button->mLabel = "Char " + std::to_string(1 + 6 * row + column);
            button->mNoDraw = true;
            button->Resize(firstX + kColumnGap * column, firstRowY + kRowGap * row, kSlotWidth, kSlotHeight);
            // Locks apply to player 1's grid only in a duel; outside a duel that grid is hidden
            // anyway.
            if ((mDuel || player == 0) && slot >= enabledSlots && slot != kRandomSlot)
                button->SetDisabled(true);
            if (!mDuel && player == 1)
                button->SetVisible(false);
            AddWidget(button);
            // The vector index equals the slot, which GetSelectedSlot and the drawing code rely
            // on.
            mCharacterRects[player].push_back(CharacterRect{button, false, 0});
        }
    }
}

void CharacterDialog::MakeControls()
{
    mFriendRadio = MakeRadioButton(kFriendRadioId, this, "Play a Friend", 0);
    mComputerRadio = MakeRadioButton(kComputerRadioId, this, "Play Computer", 0);
    const char* const skillNames[kNumSkills] = {"Easy", "Normal", "Hard", "Master"};
    for (int i = 0; i < kNumSkills; ++i)
        mSkillRadios[i] = MakeRadioButton(kFirstSkillRadioId + i, this, skillNames[i], 0);
    for (int player = 0; player < kNumPlayers; ++player)
        mNameButtons[player] = MakeSimpleButton(kNameButtonId + player, this, IMAGE_DLG_EDITBUTTON, kNameButtonGrowth,
                                                   kNameButtonGrowth);

    // Each mode, skill and name control is built in every mode, but is hidden unless the dialog is
    // a duel.
    std::vector<Widget*> controls = {mFriendRadio, mComputerRadio};
    controls.insert(controls.end(), mSkillRadios.begin(), mSkillRadios.end());
    controls.insert(controls.end(), mNameButtons.begin(), mNameButtons.end());
    for (Widget* control : controls) {
        if (!control)
            continue;
        if (!mDuel)
            control->SetVisible(false);
        AddWidget(control);
    }
}

void CharacterDialog::SetUpChallengeDuel()
{
    TrophyInfo* trophy = mBoard->mTrophy;
    const int index = mBoard->mLevelIndex;
    const OpponentInfo* opponent = trophy ? trophy->GetOpponentInfo(index) : nullptr;
    // With no opponent entry, the opponent plays slot 0 at skill 0, which shows as Normal.
    const int opponentSlot = opponent ? opponent->mCharacterStage : 0;
    const int opponentSkill = opponent ? opponent->mDifficulty : 0;

    // The catalogue stores a "None" entry as a value outside the grid: it
    // forces nothing, and the player chooses as in any challenge duel.
    int forcedSlot = -1;
    // A forced character is read only for a level index that has an entry in mCharacters but none
    // in mOpponents, and only when it is a grid slot from 0 to 11.
    if (trophy && index >= 0 && size_t(index) < trophy->mCharacters.size() &&
        size_t(index) >= trophy->mOpponents.size()) {
        const int slot = trophy->mCharacters[size_t(index)];
        if (slot >= 0 && slot < kNumSlots)
            forcedSlot = slot;
    }
    if (forcedSlot >= 0) {
        // Every other slot is disabled and so draws a lock. The forced slot stops taking the
        // mouse, so clicks cannot change the choice.
        for (int slot = 0; slot < kNumSlots; ++slot) {
            BrambleButton* button = mCharacterRects[0][size_t(slot)].mButton;
            button->SetDisabled(slot != forcedSlot);
            button->mTakesMouse = slot != forcedSlot;
        }
    }
    // The player cannot edit the names, the mode or the skill; they all come from the challenge.
    for (SimpleButton* button : mNameButtons)
        button->SetVisible(false);
    mNames[0] = mPlayerInfo ? mPlayerInfo->mName : "";
    mNames[1] = kComputerName;
    mComputerRadio->SetChecked(true, false);
    mSkillRadios[size_t(SkillRadioOfOpponent(opponentSkill))]->SetChecked(true, false);
    mFriendRadio->SetDisabled(true);
    mComputerRadio->SetDisabled(true);
    for (BrambleCheckbox* radio : mSkillRadios)
        radio->SetDisabled(true);

    // With nothing forced, the profile's character is used, or slot 0 without a profile.
    int playerSlot = 0;
    if (forcedSlot >= 0)
        playerSlot = forcedSlot;
    else if (mPlayerInfo)
        playerSlot = GetStageForCharacter(mPlayerInfo->mSelCharacter);
    SelectCharacter(0, playerSlot);
    SelectCharacter(1, opponentSlot);
    // Player 1's grid shows only the opponent's slot unlocked, and no slot takes the mouse.
    for (int slot = 0; slot < kNumSlots; ++slot) {
        BrambleButton* button = mCharacterRects[1][size_t(slot)].mButton;
        button->SetDisabled(slot != opponentSlot);
        button->mTakesMouse = false;
    }
}

void CharacterDialog::SetUpFromProfile()
{
    (mPlayerInfo->mComputerPlayer ? mComputerRadio : mFriendRadio)->SetChecked(true, false);
    mSkillRadios[size_t(SkillRadioOfProfile(mPlayerInfo->mComputerSkill))]->SetChecked(true, false);
    // The skill radios show only while Play Computer is checked.
    if (mDuel)
        ShowSkillRadios();
    const int stored[kNumPlayers] = {mPlayerInfo->mSelCharacter, mPlayerInfo->mSelCharacter2};
    for (int player = 0; player < kNumPlayers; ++player) {
        const int slot = GetStageForCharacter(stored[player]);
        // A stored character whose slot is locked or outside the grid falls back to slot 0. For
        // example, with mMaxStage 2, a character of stage 5 selects slot 0.
        SelectCharacter(player, IsSlotOpen(slot) ? slot : 0);
    }
    // An empty duel name falls back to the profile name or "Player 2"; SaveDetails stores the
    // first name as empty when it matches the profile name.
    mNames[0] = mPlayerInfo->mDuelName1.empty() ? mPlayerInfo->mName : mPlayerInfo->mDuelName1;
    mNames[1] = mPlayerInfo->mDuelName2.empty() ? kSecondPlayerName : mPlayerInfo->mDuelName2;
}

bool CharacterDialog::IsTwoPlayerDuel() const
{
    return mDuel && !mChallengeDuel;
}

// The same rule as the grid's locks: reaching stage s opens the characters of
// stages 0 to s, so a click or a stored choice never lands on a locked slot.
bool CharacterDialog::IsSlotOpen(int slot) const
{
    if (slot == kRandomSlot)
        return true;
    if (slot < 0 || slot >= kNumSlots)
        return false;
    return !mPlayerInfo || slot <= mPlayerInfo->mMaxStage;
}

int CharacterDialog::GetSelectedSlot(int player) const
{
    const auto& rects = mCharacterRects[size_t(player)];
    // SelectCharacter leaves at most one slot selected, so the first match is the only one.
    for (size_t slot = 0; slot < rects.size(); ++slot) {
        if (rects[slot].mSelected)
            return int(slot);
    }
    return -1;
}

int32_t CharacterDialog::CheckedSkill() const
{
    for (int i = 0; i < kNumSkills; ++i) {
        if (mSkillRadios[size_t(i)]->IsChecked())
            return kComputerSkills[i];
    }
    // With no skill radio checked, the computer plays at Normal.
    return kComputerSkills[1];
}

void CharacterDialog::SelectCharacter(int player, int slot)
{
    auto& rects = mCharacterRects[size_t(player)];
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i].mSelected = int(i) == slot;
    mSelectionChanged = true;
    // The board previews the character only for player 0 and a real character (not Random). It
    // does not do so in a duel the player sets up.
    if (player == 0 && mBoard->mCharacterMgr && slot >= 0 && slot < kRandomSlot && !IsTwoPlayerDuel())
        mBoard->mCharacterMgr->SetCurCharacter(GetCharacterForStage(slot), false);
    MarkDirty();
}

void CharacterDialog::SaveDetails()
{
    const int slots[kNumPlayers] = {GetSelectedSlot(0), GetSelectedSlot(1)};
    // Nothing is stored while either grid has no selection or there is no profile. In one-player
    // mode, player 1's grid was filled by SetUpFromProfile.
    if (slots[0] < 0 || slots[1] < 0 || !mPlayerInfo)
        return;
    const int characters[kNumPlayers] = {GetCharacterForStage(slots[0]), GetCharacterForStage(slots[1])};
    // One-player mode and challenge duels store only player 0's character.
    if (!mDuel || mChallengeDuel) {
        mPlayerInfo->SetSelCharacter(characters[0]);
    } else {
        mPlayerInfo->SetComputerPlayer(mComputerRadio->IsChecked());
        mPlayerInfo->SetComputerSkill(CheckedSkill());
        mPlayerInfo->SetSelCharacters(characters[0], characters[1]);
        // A first name equal to the profile name, ignoring case, is stored empty, so the dialog
        // shows the profile's current name next time.
        mPlayerInfo->mDuelName1 = EqualsIgnoringCase(mNames[0], mPlayerInfo->mName) ? "" : mNames[0];
        // Only a changed second name marks the profile dirty.
        if (mPlayerInfo->mDuelName2 != mNames[1]) {
            mPlayerInfo->mDuelName2 = mNames[1];
            mPlayerInfo->mDirty = true;
        }
    }
    // The board is told the options changed when the player changed a choice after setup, or when
    // player 0 picked Random.
    mBoard->SyncCharacterOptions(mSelectionChanged || slots[0] == kRandomSlot);
}

std::string CharacterDialog::ShownName(int player) const
{
    if (player == 1 && IsTwoPlayerDuel() && mComputerRadio->IsChecked())
        return kComputerName;
    return mNames[size_t(player)];
}

void CharacterDialog::SyncNamePos()
{
    Font* font = FONT_OVERLOAD16OUTLINE;
    // The computer's name is not the player's to edit.
    if (IsTwoPlayerDuel())
        mNameButtons[1]->SetVisible(!mComputerRadio->IsChecked());
    for (int player = 0; player < kNumPlayers; ++player) {
        // For example, a 60-pixel name for player 0 starts at 90 - 30 = 60, and its edit button
        // sits at 120.
        const int halfWidth = font ? font->StringWidth(ShownName(player)) / 2 : 0;
        const int centre = kNameCentre[player];
        mNameX[size_t(player)] = centre - halfWidth;
        SimpleButton* button = mNameButtons[size_t(player)];
        if (button)
            button->Move(std::min(centre + halfWidth, mWidth - kNameButtonRightRoom), button->mY);
    }
    MarkDirty();
}

void CharacterDialog::Resize(int x, int y, int width, int height)
{
    BrambleDialog::Resize(x, y, width, height);
    // The two mode radios share one width, wide enough for both labels; when
    // that is more than the usual column they stay centred between the two
    // grids (they show only in a duel) rather than reach into the second.
    const int modeWidth = std::max({kModeRadioWidth, mFriendRadio->LeastWidth(), mComputerRadio->LeastWidth()});
    // The duel width is used because the radios show only in a duel: (30 + 71 + 61 + 520 - 160) /
    // 2 = 261.
    const int betweenGrids = (kFirstColumnX + kColumnGap + kSlotWidth + kDuelWidth - kSecondGridFromRight) / 2;
    // With the usual 170-pixel width, 261 - 85 = 176, so x stays 175. A 200-pixel label moves it
    // to 261 - 100 = 161.
    const int modeX = std::min(kModeRadioX, betweenGrids - modeWidth / 2);
    mFriendRadio->Resize(modeX, kModeRadioY, modeWidth, mFriendRadio->mHeight);
    mComputerRadio->Resize(mFriendRadio->mX, mFriendRadio->mY + mFriendRadio->mHeight, modeWidth,
                           mFriendRadio->mHeight);
    // The four skill radios stack 5 pixels under Play Computer, indented by 20.
    int skillY = mComputerRadio->mY + mComputerRadio->mHeight + kSkillGap;
    for (BrambleCheckbox* radio : mSkillRadios) {
        radio->Resize(mComputerRadio->mX + kSkillIndent, skillY, kSkillRadioWidth, radio->mHeight);
        skillY += radio->mHeight;
    }
    if (mAcceptButton) {
        // Centred over its plate, whatever the size of the art.
        Image* plate = mDuel ? IMAGE_DLG_PLAYWIDGET2 : IMAGE_DLG_PLAYWIDGET1;
        const int plateX = mDuel ? kDuelPlateX : kSoloPlateX;
        // The framework's placing stretches the button over the box: it takes
        // back the size of its picture's cells.
        Image* art = mDuel ? IMAGE_DLG_PLAYBUTTON2 : IMAGE_DLG_PLAYBUTTON1;
        const int width = art ? art->GetWidth() : mAcceptButton->mWidth;
        // The art holds two stacked cells (rest and hover), so one cell is half its height.
        const int height = art ? art->GetHeight() / 2 : mAcceptButton->mHeight;
        // For example, a 180-pixel plate and 120-pixel art give plateX + 30.
        const int x = plate ? plateX + (plate->GetWidth() - width) / 2 : plateX;
        // The button is placed with the dialog's own mX and mY added, while Draw paints the plate
        // inside the dialog at plateX.
        mAcceptButton->Resize(mX + x, mY + mHeight - (mDuel ? kDuelPlayFromBottom : kSoloPlayFromBottom), width,
                              height);
    }
    if (mDuel) {
        // Name buttons get a fixed row first; SyncNamePos then sets their x from the names.
        for (SimpleButton* button : mNameButtons)
            button->Move(button->mX, kDuelNameButtonY);
        SyncNamePos();
    }
}

int CharacterDialog::GetPreferredHeight(int)
{
    // The height does not depend on the width offered.
    return mDuel ? kDuelHeight : kSoloHeight;
}

void CharacterDialog::ButtonPress(int32_t id, int32_t clickCount)
{
    // Any id outside the two grids (0 to 23) goes to the base dialog.
    if (id < 0 || id >= kNumPlayers * kNumSlots) {
        BrambleDialog::ButtonPress(id);
        return;
    }
    // Slot clicks are ignored while the dialog slides and during the Random reveal.
    if (IsScrolling() || mRandomTimer >= 1 || clickCount <= 0)
        return;
    // For example, id 14 is player 1, slot 2.
    const int player = id / kNumSlots;
    const int slot = id % kNumSlots;
    // A locked slot is ignored here as well as by its disabled button.
    if (!IsSlotOpen(slot))
        return;
    SelectCharacter(player, slot);
    PlaySlotSound(slot);
    // A double-click accepts at once, except in a duel the player sets up, where both sides must
    // choose.
    if (clickCount == 2 && !IsTwoPlayerDuel())
        ButtonDepress(DIALOG_BUTTON_ACCEPT);
}

void CharacterDialog::PlaySlotSound(int slot)
{
    const int character = GetCharacterForStage(slot);
    int sound = SOUND_LEVELDONE_ID;
    // Characters 0 to 10 have their own voice; Random and any other value play the level-done
    // sound.
    if (slot != kRandomSlot && character >= 0 && character <= kLastPowerCharacter)
        sound = kFirstPowerSound + character;
    SoundInstance* voice = mBoard->GetSoundInstance(sound);
    if (!voice)
        return;
    // Only one voice is kept; the previous one is released before the new one is stored, and the
    // destructor releases the last.
    if (mVoice)
        mVoice->Release();
    mVoice = voice;
    mVoice->Play(false, false);
}

// Hover is drawn from each button's own mIsOver and mOverAlpha in DrawSlot, so there is nothing to
// do here.
void CharacterDialog::ButtonMouseEnter(int32_t) {}

void CharacterDialog::ButtonMouseLeave(int32_t) {}

void CharacterDialog::ButtonDepress(int32_t id)
{
    if (id == DIALOG_BUTTON_ACCEPT) {
        PlayNow();
        return;
    }
    // Ids 100 and 101 are player 0's and player 1's name buttons.
    if (id == kNameButtonId || id == kNameButtonId + 1) {
        OpenNameDialog(id - kNameButtonId);
        return;
    }
    BrambleDialog::ButtonDepress(id);
}

void CharacterDialog::PlayNow()
{
    // A press while sliding or mid-reveal does nothing.
    if (IsScrolling() || mRandomTimer >= 1)
        return;
    // A timer of -1 means the reveal has finished; it skips saving and goes straight to closing.
    if (mRandomTimer == 0) {
        SaveDetails();
        LogicMgr* logic = mBoard->mLogicMgr;
        if (mDuel && logic && logic->mState == LOGIC_CHARACTER_DIALOG) {
            // The original choices are kept so the reveal animates only the grids that were on
            // Random.
            mRandomSlot = {GetSelectedSlot(0), GetSelectedSlot(1)};
            if (mRandomSlot[0] == kRandomSlot || mRandomSlot[1] == kRandomSlot) {
                for (int player = 0; player < kNumPlayers; ++player)
                    SelectCharacter(player, GetStageForCharacter(logic->mCharacter[player]));
                // The dialog stops taking the mouse for the whole reveal.
                mFlagsMod.mRemove |= WF_MOUSE;
                // Starting the timer hands control to Update, which calls UpdateRandomReveal each
                // update.
                mRandomTimer = 1;
                return;
            }
        }
    }
    BrambleDialog::ButtonDepress(DIALOG_BUTTON_ACCEPT);
    // The board's flag is cleared and focus returns to the board once the base dialog has
    // accepted.
    mBoard->mCharacterDialogUp = false;
    if (mApp && mApp->mWidgetManager)
        mApp->mWidgetManager->SetFocus(mBoard);
}

void CharacterDialog::OpenNameDialog(int player)
{
    if (!mApp)
        return;
    // Remembers which name DialogButtonDepress should write back.
    mEditingName = player;
    auto* dialog = new EditDialog(kNameDialogId, "Enter Name", true);
    DoNameWidthEnforce(dialog->mEditWidget);
    dialog->mDialogListener = this;
    dialog->SetString(mNames[size_t(player)]);
    PositionDialog(dialog, kNameDialogWidth, true, -1);
    mApp->AddDialog(kNameDialogId, dialog);
    const int rightmost = mApp->GetAppWidth() - kScreenMargin - dialog->mWidth;
    // Clamped to a 10-pixel margin on both sides. On an 800-pixel screen with a 300-pixel dialog,
    // rightmost is 490, so mX 200 plus 385 becomes 490.
    const int x = std::max(kScreenMargin, std::min(mX + kNameDialogX[player], rightmost));
    dialog->Move(x, mY + kNameDialogY);
    dialog->DoScroll(1);
}

void CharacterDialog::DialogButtonDepress(int32_t dialogId, int32_t buttonId)
{
    if (dialogId != kNameDialogId || !mApp)
        return;
    auto* dialog = dynamic_cast<EditDialog*>(mApp->GetDialog(kNameDialogId));
    if (dialog && buttonId == DIALOG_BUTTON_ACCEPT) {
        std::string name = dialog->GetUserName();
        // An empty entry falls back to "Player 2" for player 1, or to the profile name for player
        // 0 when there is one.
        if (name.empty() && mEditingName == 1)
            name = kSecondPlayerName;
        else if (name.empty() && mPlayerInfo)
            name = mPlayerInfo->mName;
        mNames[size_t(mEditingName)] = name;
        SyncNamePos();
    }
    // Every button closes the name dialog, but only accept keeps the entered name.
    mApp->DoScrollOff(kNameDialogId);
}

void CharacterDialog::CheckboxChecked(int32_t id, bool checked)
{
    // The radios are handled here by hand; an uncheck does nothing.
    if (!checked)
        return;
    if (id == kFriendRadioId || id == kComputerRadioId) {
        (id == kFriendRadioId ? mComputerRadio : mFriendRadio)->SetChecked(false, false);
        if (mDuel) {
            ShowSkillRadios();
            // Switching modes changes player 1's shown name ("Computer" or the friend's), so the
            // names move.
            SyncNamePos();
        }
        return;
    }
    for (int i = 0; i < kNumSkills; ++i) {
        // Checking one skill radio unchecks the other three.
        if (kFirstSkillRadioId + i != id)
            mSkillRadios[size_t(i)]->SetChecked(false, false);
    }
}

void CharacterDialog::ShowSkillRadios()
{
    for (BrambleCheckbox* radio : mSkillRadios)
        radio->SetVisible(mComputerRadio->IsChecked());
}

void CharacterDialog::Update()
{
    const bool fading = mDragging && mApp && mApp->Is3DAccelerated();
    // The fade falls only while dragging on an accelerated display; otherwise it climbs back by
    // 0.05 each update to 1.
    mFade = fading ? std::max(kMinFade, mFade - kFadeStep) : std::min(1.0f, mFade + kFadeStep);
    // A dialog sliding off is out of the board's hands: the board may be gone.
    if (!mScrollingOff)
        mBoard->mIntroAlpha = mFade;
    BrambleDialog::Update();
    // Only a duel shows question marks, and they are left alone while sliding off.
    if (mDuel && !mScrollingOff)
        UpdateInfoFade();
    if (mRandomTimer >= 1)
        UpdateRandomReveal();
}

void CharacterDialog::UpdateInfoFade()
{
    if (!mApp || !mApp->mWidgetManager)
        return;
    // Pointer position in the dialog's own coordinates, to match the button rectangles.
    const int mouseX = mApp->mWidgetManager->mLastMouseX - mX;
    const int mouseY = mApp->mWidgetManager->mLastMouseY - mY;
    for (int player = 0; player < kNumPlayers; ++player) {
        const auto& rects = mCharacterRects[size_t(player)];
        const TRect<int> first = rects[0].mButton->GetRect();
        const TRect<int> ninth = rects[kLastGridSlot].mButton->GetRect();
        // The rectangle spans slots 0 to 9, the first five rows.
        const TRect<int> grid(first.mX, first.mY, ninth.mX + ninth.mWidth - first.mX,
                              ninth.mY + ninth.mHeight - first.mY);
        // Slot 10 is checked on its own, moved 10 pixels up.
        TRect<int> last = rects[kLastGridSlot + 1].mButton->GetRect();
        last.mY -= kLastSlotRaise;
        float& alpha = mInfoAlpha[size_t(player)];
        int32_t& hold = mInfoHold[size_t(player)];
        // While the pointer is over a grid, the hold resets to 20 each update. Once it leaves, the
        // question marks wait out the hold, then fade back in.
        if (Inside(grid, mouseX, mouseY) || Inside(last, mouseX, mouseY)) {
            hold = kInfoHold;
            alpha -= kInfoFadeOut;
        } else if (hold > 0) {
            --hold;
        } else {
            alpha += kInfoFadeIn;
        }
        alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void CharacterDialog::UpdateRandomReveal()
{
    // Counts up from 1 as set by PlayNow.
    ++mRandomTimer;
    LogicMgr* logic = mBoard->mLogicMgr;
    for (int player = 0; player < kNumPlayers; ++player) {
        // A player who chose a real character stays as shown.
        if (mRandomSlot[size_t(player)] != kRandomSlot)
            continue;
        if (mRandomTimer == kRevealDeselect)
            SelectCharacter(player, -1);
        else if (mRandomTimer == kRevealSelect && logic)
            SelectCharacter(player, GetStageForCharacter(logic->mCharacter[player]));
    }
    if (mRandomTimer >= kRevealEnd) {
        // The timer is set to -1 before the accept, so PlayNow skips saving and closes the dialog.
        mRandomTimer = -1;
        ButtonDepress(DIALOG_BUTTON_ACCEPT);
    }
}

} // namespace Quib
