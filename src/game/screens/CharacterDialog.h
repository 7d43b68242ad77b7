#pragma once
// The portrait grid shown over the board before a quick-play game, a duel or
// a challenge. One player picks a character and reads its name, power and
// description; a duel shows a grid per player, the friend-or-computer choice,
// the computer's skill and both names; a challenge played as a duel fixes the
// opponent, its skill and possibly the player's character. Grid slot s holds
// the character of adventure stage s; the last slot is Random, whose real
// choice a duel reveals before the dialog closes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/DialogListener.h"
#include "game/controls/BrambleDialog.h"

namespace Quib {

class Board;
class BramblewickApp;
class BrambleButton;
class BrambleCheckbox;
class CharacterMgr;
class Image;
class MemoryImage;
class PlayerInfo;
class SimpleButton;
class SoundInstance;

// The power names the dialog shows, by character; the last is Random's.
extern const char* const g_powerup_names[12];

class CharacterDialog : public BrambleDialog, public CheckboxListener, public DialogListener {
public:
    static constexpr int32_t kDialogId = 1;
    static constexpr int32_t kNameDialogId = 40;
    static constexpr int32_t kNumPlayers = 2;
    static constexpr int32_t kNumSlots = 12;
    static constexpr int32_t kRandomSlot = 11;
    static constexpr int32_t kNameButtonId = 100; // player 1's is one more
    static constexpr int32_t kFriendRadioId = 0;
    static constexpr int32_t kComputerRadioId = 1;
    static constexpr int32_t kFirstSkillRadioId = 2; // Easy, Normal, Hard, Master
    static constexpr int32_t kNumSkills = 4;

    struct CharacterRect {
        BrambleButton* mButton = nullptr; // a child of the dialog
        bool mSelected = false;
        int32_t mValue = 0;
    };

    BramblewickApp* mApp;
    Board* mBoard;
    CharacterMgr* mCharacterMgr;
    PlayerInfo* mPlayerInfo; // null without a profile
    std::array<SimpleButton*, kNumPlayers> mNameButtons{};
    BrambleCheckbox* mFriendRadio = nullptr;
    BrambleCheckbox* mComputerRadio = nullptr;
    std::array<BrambleCheckbox*, kNumSkills> mSkillRadios{};
    std::unique_ptr<MemoryImage> mDarkCharacters;
    std::unique_ptr<MemoryImage> mDarkShadows;
    std::unique_ptr<MemoryImage> mDarkRandom;
    SoundInstance* mVoice = nullptr;
    std::array<std::string, kNumPlayers> mNames;
    std::array<int32_t, kNumPlayers> mNameX{};
    std::array<float, kNumPlayers> mInfoAlpha{1.0f, 1.0f};
    std::array<int32_t, kNumPlayers> mInfoHold{};
    int32_t mEditingName = 0;
    bool mDuel = false;
    bool mChallengeDuel = false;
    bool mSelectionChanged = false;
    int32_t mRandomTimer = 0; // 0 idle, counting during the Random reveal, -1 after it
    std::array<int32_t, kNumPlayers> mRandomSlot{-1, -1};
    float mFade = 1.0f;
    std::array<std::vector<CharacterRect>, kNumPlayers> mCharacterRects;

    explicit CharacterDialog(Board* board);
    ~CharacterDialog() override;

    // Marks the slot as the player's choice (none for a slot outside the
    // grid); player 0's character shows on the board at once unless two
    // people share the game.
    void SelectCharacter(int player, int slot);
    // The choices into the profile and the board.
    void SaveDetails();
    void SyncNamePos();
    // The name shown over a player's grid: against the computer in a duel,
    // "Computer", as the game will call it; the friend's name is kept.
    std::string ShownName(int player) const;
    // The one-player panel: picture, name, power and description of the slot.
    void DrawCharacterInfo(Graphics* g, int slot);
    // The player's selected slot, -1 when none.
    int GetSelectedSlot(int player) const;

    void Update() override;
    void Draw(Graphics* g) override;
    void DrawAll(ModalFlags* flags, Graphics* g) override;
    using BrambleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int32_t id) override;
    using BrambleDialog::ButtonPress;
    void ButtonPress(int32_t id, int32_t clickCount) override;
    void ButtonMouseEnter(int32_t id) override;
    void ButtonMouseLeave(int32_t id) override;
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override;
    void CheckboxChecked(int32_t id, bool checked) override;

private:
    bool IsTwoPlayerDuel() const;
    bool IsSlotOpen(int slot) const;
    int32_t CheckedSkill() const;
    void MakeGrids(int enabledSlots);
    void MakeControls();
    void SetUpChallengeDuel();
    void SetUpFromProfile();
    void ShowSkillRadios();
    void PlaySlotSound(int slot);
    void OpenNameDialog(int player);
    void PlayNow();
    void UpdateInfoFade();
    void UpdateRandomReveal();
    void DrawSlot(Graphics* g, int player, int slot);
    void DrawDuelExtras(Graphics* g);
    void SetFadeColors(bool on);
};

} // namespace Quib
