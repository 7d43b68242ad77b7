/*
 * Runs the main menu on top of the shared lounge: it builds the mode, bottom and bonus-level
 * buttons, pins them to fixed spots on every update, and turns each button release into a game
 * mode plus a start, a locked notice or a dialog. Each update also shows hover tips, checks now
 * and then for newly installed level packs, announces the challenge unlock once, and fades in the
 * matching labels. Entering the note buttons in the order of sNoteList drops a curtain, and once
 * its two curves finish the credits screen is asked for. Curtain state blocks all further input,
 * and its animation runs last in Update.
 */
#include "game/screens/MainMenu.h"

#include <algorithm>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/board/Board.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

// Button ids that must be entered by the pointer one after another to drop the curtain;
// ButtonMouseEnter tracks the progress in mNoteIndex.
const int32_t MainMenu::sNoteList[kNoteCount] = {102, 102, 103, 104, 104, 103, 102, 101,
                                                 100, 100, 101, 102, 102, 101, 101};

namespace {

// An id with a position; kTipOrder reuses it with mX holding a tip type and mY unused.
struct ButtonPlace {
    int32_t mId;
    int mX;
    int mY;
};

// The mode buttons keep their own sizes; the bottom ones are only moved.
constexpr ButtonPlace kModePlaces[] = {{100, 588, 27}, {101, 577, 172}, {102, 577, 314}, {103, 588, 456}};
// Bottom buttons keep both their size and their own layout apart from position, so only Move is
// applied to them.
constexpr ButtonPlace kBottomPlaces[] = {{104, 417, 554}, {106, 264, 554}, {108, 108, 554}, {109, 7, 542}};
// The bonus buttons are created at the built spot, but each Update moves them to the
// kBonusX/kBonusY spot before the base update runs.
constexpr int kBonusBuiltX = 460;
constexpr int kBonusBuiltY = 505;
constexpr int kBonusX = 495;
constexpr int kBonusY = 465;

// The tips of the hovered buttons, in the order they are looked at.
constexpr ButtonPlace kTipOrder[] = {{100, InstituteLounge::TIP_ADVENTURE, 0},
                                     {101, InstituteLounge::TIP_QUICKPLAY, 0},
                                     {102, InstituteLounge::TIP_DUEL, 0},
                                     {103, InstituteLounge::TIP_CHALLENGE, 0},
                                     {108, InstituteLounge::TIP_STATS, 0},
                                     {104, InstituteLounge::TIP_REPLAYS, 0},
                                     {106, InstituteLounge::TIP_OPTIONS, 0},
                                     {109, InstituteLounge::TIP_QUIT, 0},
                                     {112, InstituteLounge::TIP_DOWNLOAD_LEVELS, 0},
                                     {111, InstituteLounge::TIP_DOWNLOADED_LEVELS, 0}};
constexpr int kTipDelay = 20;
constexpr int kSadHold = 20;
constexpr int kMouseQuietUpdates = 10;

constexpr int32_t kQuitDialog = 5;
constexpr int32_t kLockedDialog = 42;
constexpr int32_t kDownloadDialog = 43;
constexpr int32_t kNewLevelsDialog = 45;
constexpr int kFromAbove = 1;
constexpr int kFirstPackStage = 12;
constexpr int kCreditsTrophy = 4;
constexpr int kCreditsCount = 5;

constexpr const char* kDownloadUrlProperty = "LevelDownloadUrl";

constexpr const char* kDuelLockedText =
    "^FFFF00^DUEL MODE LOCKED!^oldclr^\nThis mode lets you compete against a friend or the computer.\n\n"
    "^FFFF00^To Unlock:^oldclr^\nFinish Stage 1 of Adventure Mode!";
constexpr const char* kChallengeLockedText =
    "^FFFF00^CHALLENGE MODE LOCKED!^oldclr^\nThis mode presents %d challenges for advanced players.\n\n"
    "^FFFF00^To Unlock:^oldclr^\nFinish Stage 3 of Adventure Mode!";
constexpr const char* kNewLevelsText = "New levels installed! Click Quick Play, Duel, or Challenge to play!";
constexpr const char* kDownloadText =
    "Would you like to check our download site for ^00FF00^FREE^oldclr^ additional Bramblewick Tides levels?\n\n"
    "(This requires an active internet connection)\n\n\n";

// Replaces the single "%d" in the template with the count; the template holds exactly one, so find
// always succeeds. Example: 12 gives "presents 12 challenges".
std::string ChallengeLockedText(int challenges)
{
    std::string text = kChallengeLockedText;
    text.replace(text.find("%d"), 2, std::to_string(challenges));
    return text;
}

// Only game dialogs get the chain and the scroll from above; a null dialog or any other type
// passes through dynamic_cast as null and is left alone.
void HangFromChain(Dialog* dialog)
{
    if (auto* game = dynamic_cast<BrambleDialog*>(dialog)) {
        game->mShowChain = true;
        game->DoScroll(kFromAbove);
    }
}

void SetHover(BrambleButton* button, float pitch)
{
    button->mHoverSound = SOUND_MOUSEOVER;
    button->mHoverPitch = pitch;
}

// True for the whole id range from the adventure to the replays button; entering any of these out
// of turn resets the note sequence.
bool IsNoteButton(int32_t id)
{
    return id >= MainMenu::ADVENTURE_BUTTON && id <= MainMenu::REPLAYS_BUTTON;
}

void DrawAt(Graphics* g, Image* image, int x, int y)
{
    if (image)
        g->DrawImage(image, x, y);
}

// Tints images with white at the given opacity, for example 0.5 gives alpha 127; each use is
// followed by ClearFade so later drawing is untinted.
void SetFadedWhite(Graphics* g, double alpha)
{
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(255 * alpha)));
}

void ClearFade(Graphics* g)
{
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

} // namespace

MainMenu::MainMenu(BramblewickApp* app) : InstituteLounge(app)
{
    mAdventureButton = MakeEmbeddedButton(ADVENTURE_BUTTON, this, IMAGE_MM_ADVENTURE, true);
    mQuickPlayButton = MakeEmbeddedButton(QUICKPLAY_BUTTON, this, IMAGE_MM_SOLO, true);
    mChallengeButton = MakeEmbeddedButton(CHALLENGE_BUTTON, this, IMAGE_MM_CHALLENGE, true);
    mDuelButton = MakeEmbeddedButton(DUEL_BUTTON, this, IMAGE_MM_DUEL, true);
    mReplaysButton = MakeButton(REPLAYS_BUTTON, this, "Replays", IMAGE_DLG_BROWNBUTTON1);
    mOptionsButton = MakeButton(OPTIONS_BUTTON, this, "Options", IMAGE_DLG_BROWNBUTTON1);
    mStatsButton = MakeButton(STATS_BUTTON, this, "Stats", IMAGE_DLG_BROWNBUTTON1);
    mQuitButton = MakePurpleButton(QUIT_BUTTON, this, "Quit");
    // The rising scale of a major key over the mode buttons and replays.
    SetHover(mAdventureButton, 0);
    SetHover(mQuickPlayButton, 2);
    SetHover(mDuelButton, 4);
    SetHover(mChallengeButton, 5);
    SetHover(mReplaysButton, 7);
    SetHover(mOptionsButton, 9);
    SetHover(mStatsButton, 11);
    SetHover(mQuitButton, 12);

    // Both bonus buttons share one spot; UpdateBonusButtons keeps at most one of them visible.
    mPlayBonusLevelsButton = MakeButton(PLAY_BONUS_LEVELS_BUTTON, this, "", IMAGE_DLG_BONUSBUTTON);
    mPlayBonusLevelsButton->Move(kBonusBuiltX, kBonusBuiltY);
    AddWidget(mPlayBonusLevelsButton);
    mDownloadLevelsButton = MakeButton(DOWNLOAD_LEVELS_BUTTON, this, "", IMAGE_DLG_BONUSBUTTON);
    mDownloadLevelsButton->Move(kBonusBuiltX, kBonusBuiltY);
    AddWidget(mDownloadLevelsButton);

    mNewLevelsCurve.SetCurve("b+0,1,0.01,3,#### o~### b#### @~### o$### V~### h####");
    mUnlockedCurve.SetCurve("b+0,1,0.008571,3.5,#### S~### G#### ,~### S$### >~### `#### M~###");
    mCurtainDropCurve.SetCurve("b+0,1,0.01,1.5,~###        D#>E]##### ]#P##");
    mCurtainSideCurve.SetCurve("b+0,1,0.01,0.4,####         ~~P##");

    // Children are added before PlaceButtons moves them; PlaceButtons looks every one up through
    // GetButton.
    for (BrambleButton* button : {mAdventureButton, mQuickPlayButton, mDuelButton, mChallengeButton, mReplaysButton,
                                  mOptionsButton, mStatsButton, mQuitButton})
        AddWidget(button);
    PlaceButtons();

    SyncPlayerInfo();
    SetCurBubble(TIP_WELCOME, "", 0, false);
}

// The child buttons are removed here, before the lounge's own teardown runs.
MainMenu::~MainMenu()
{
    RemoveAllWidgets(true);
    mUserLink = nullptr;
}

// Maps an id to its button, or null for any other id; PlaceButtons and UpdateSpeech use the result
// without checking, so every id in their tables must appear here.
BrambleButton* MainMenu::GetButton(int32_t id) const
{
    switch (id) {
    case ADVENTURE_BUTTON:
        return mAdventureButton;
    case QUICKPLAY_BUTTON:
        return mQuickPlayButton;
    case DUEL_BUTTON:
        return mDuelButton;
    case CHALLENGE_BUTTON:
        return mChallengeButton;
    case REPLAYS_BUTTON:
        return mReplaysButton;
    case OPTIONS_BUTTON:
        return mOptionsButton;
    case STATS_BUTTON:
        return mStatsButton;
    case QUIT_BUTTON:
        return mQuitButton;
    case PLAY_BONUS_LEVELS_BUTTON:
        return mPlayBonusLevelsButton;
    case DOWNLOAD_LEVELS_BUTTON:
        return mDownloadLevelsButton;
    default:
        return nullptr;
    }
}

void MainMenu::PlaceButtons()
{
    // Mode buttons go through Resize with their current width and height, changing only their
    // position.
    for (const ButtonPlace& place : kModePlaces) {
        Widget* button = GetButton(place.mId);
        button->Resize(place.mX, place.mY, button->mWidth, button->mHeight);
    }
    for (const ButtonPlace& place : kBottomPlaces)
        GetButton(place.mId)->Move(place.mX, place.mY);
}

// Copies the profile's stage and level, clamping negatives to 0 and using 0 when no profile is
// loaded, then refreshes the welcome bubble only if it is the one showing.
void MainMenu::SyncPlayerInfo()
{
    const PlayerInfo* profile = mApp->mPlayerInfo;
    mStage = profile ? std::max(profile->mStage, 0) : 0;
    mLevel = profile ? std::max(profile->mLevel, 0) : 0;
    RefreshDecals(true);
    if (mCurBubbleType == TIP_WELCOME)
        SetCurBubble(TIP_WELCOME, "", 0, true);
}

// --- update ---

void MainMenu::Update()
{
    // Done before the base update, so the base update sees the bonus buttons at their shown spot
    // rather than the built one.
    mPlayBonusLevelsButton->Move(kBonusX, kBonusY);
    mDownloadLevelsButton->Move(kBonusX, kBonusY);
    InstituteLounge::Update();
    MarkDirty();
    UpdateBonusButtons();
    // While the quit dialog is open the sad timer is held at its full value on every update.
    if (mApp->GetDialog(kQuitDialog))
        mSadTimer = kSadHold;
    // Run after the base update so the fixed positions win over anything the base update moved.
    PlaceButtons();
    UpdateSpeech();
    if (mMouseQuietCount > 0)
        --mMouseQuietCount;
    // Also true on tick 0, so packs are checked on the first update as well as periodically.
    if (mTick % kLevelPackCheckPeriod == 0)
        CheckForNewLevels();
    if (mShowNewLevels)
        mNewLevelsCurve.IncInVal();
    UpdateChallengeUnlock();
    // Falls back to the welcome tip whenever no bubble is left.
    if (mSpeechBubbles.empty())
        SetCurBubble(TIP_WELCOME, "", 0, false);
    // Last: the credits take the menu away.
    UpdateCurtain();
}

void MainMenu::UpdateBonusButtons()
{
    // With no URL property both buttons hide; with a URL, loaded packs show the play button and
    // otherwise the download button shows.
    const bool haveUrl = !mApp->GetString(kDownloadUrlProperty, "").empty();
    const bool play = haveUrl && !mApp->mStageMgr->mLoadedPacks.empty();
    mPlayBonusLevelsButton->SetVisible(play);
    mDownloadLevelsButton->SetVisible(haveUrl && !play);
}

void MainMenu::CheckForNewLevels()
{
    // Only a growth in the pack count opens the dialog; the same or a smaller count after
    // reloading does nothing.
    const size_t before = mApp->mStageMgr->mLoadedPacks.size();
    mApp->mStageMgr->LoadLevelPacks(false);
    if (mApp->mStageMgr->mLoadedPacks.size() <= before)
        return;
    HangFromChain(mApp->DoDialog(kNewLevelsDialog, true, "New Levels", kNewLevelsText, "Ok", BUTTON_MODE_FOOTER));
}

void MainMenu::UpdateChallengeUnlock()
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    // The announcement happens once per profile, at a highest stage of 3 or more; its first step
    // makes mInVal non-zero, so the check below steps the curve a second time on that same update
    // and then once per update until it triggers.
    if (profile && !profile->IsChallengeUnlockAnnounced() && profile->mMaxStage > 2) {
        profile->SetChallengeUnlockAnnounced();
        mUnlockedCurve.IncInVal();
    }
    if (mUnlockedCurve.mInVal != 0 && !mUnlockedCurve.HasBeenTriggered())
        mUnlockedCurve.IncInVal();
}

void MainMenu::UpdateCurtain()
{
    if (!mCurtainDown)
        return;
    mCurtainDropCurve.IncInVal();
    mCurtainSideCurve.IncInVal();
    // Both curves must have triggered; until then the curtain keeps animating in DrawCurtain.
    if (mCurtainDropCurve.HasBeenTriggered() && mCurtainSideCurve.HasBeenTriggered())
        mApp->ShowCreditsScreen(kCreditsTrophy, kCreditsCount, false);
}

void MainMenu::UpdateSpeech()
{
    // No tips while any dialog is up, or until the pointer has moved after the quiet period that
    // follows a resize.
    if (!mApp->mDialogMap.empty() || !mMouseMoved)
        return;
    for (const ButtonPlace& tip : kTipOrder) {
        const Widget* button = GetButton(tip.mId);
        if (!button->mIsOver && !button->mIsDown)
            continue;
        // Only the first match gets its tip, and the base tips are skipped for that update.
        SetCurBubble(tip.mX, "", kTipDelay, false);
        if (tip.mId == QUIT_BUTTON)
            mSadTimer = kSadHold;
        return;
    }
    InstituteLounge::UpdateSpeech();
}

// --- input ---

void MainMenu::Resize(int x, int y, int width, int height)
{
    InstituteLounge::Resize(x, y, width, height);
    // Pointer moves during the next 10 updates are not counted as movement, because MouseMove sets
    // mMouseMoved only once this count is back to 0.
    mMouseQuietCount = kMouseQuietUpdates;
    mMouseMoved = false;
}

void MainMenu::KeyChar(char) {}

void MainMenu::MouseMove(int x, int y)
{
    if (mCurtainDown)
        return;
    InstituteLounge::MouseMove(x, y);
    if (mMouseQuietCount == 0)
        mMouseMoved = true;
}

void MainMenu::MouseDown(int x, int y, int clickCount)
{
    if (mCurtainDown)
        return;
    InstituteLounge::MouseDown(x, y, clickCount);
}

void MainMenu::ButtonDepress(int32_t id)
{
    if (mCurtainDown)
        return;
    InstituteLounge::ButtonDepress(id);
    // Cleared for every button; only quick play and duel set it again, from a right-button
    // release.
    mRandomLevel = false;
    switch (id) {
    case ADVENTURE_BUTTON:
        mApp->mGameMode = GAMEMODE_ADVENTURE;
        mApp->mAdventureStage = mStage;
        mApp->mAdventureLevel = mLevel;
        StartOrContinue();
        break;
    case QUICKPLAY_BUTTON:
        mApp->mGameMode = GAMEMODE_QUICKPLAY;
        mRandomLevel = mQuickPlayButton->mRightReleased;
        StartOrContinue();
        break;
    case DUEL_BUTTON:
        mApp->mGameMode = GAMEMODE_DUEL;
        mRandomLevel = mDuelButton->mRightReleased;
        StartOrContinue();
        break;
    case CHALLENGE_BUTTON:
        mApp->mGameMode = GAMEMODE_CHALLENGE;
        StartOrContinue();
        break;
    case REPLAYS_BUTTON:
        mApp->ViewReplays();
        break;
    case OPTIONS_BUTTON:
        mApp->DoOptionsDialog();
        break;
    case STATS_BUTTON:
        mApp->ShowAdventureScreen();
        break;
    case QUIT_BUTTON:
        mApp->DoConfirmQuitDialog();
        break;
    case PLAY_BONUS_LEVELS_BUTTON:
        DoDownloadOrPlayDlg();
        break;
    case DOWNLOAD_LEVELS_BUTTON:
        DoDownloadDlg();
        break;
    default:
        break;
    }
}

void MainMenu::ButtonMouseEnter(int32_t id)
{
    if (mCurtainDown)
        return;
    // A match advances the sequence; a wrong note button restarts it at 0 even when it would be a
    // valid first note. Other buttons, such as options, leave the count as it is. Example: after
    // 102 and 102, entering 103 moves to index 3, but entering 100 resets to 0.
    if (id == sNoteList[mNoteIndex])
        ++mNoteIndex;
    else if (IsNoteButton(id))
        mNoteIndex = 0;
    // After all kNoteCount notes the applause plays and the curtain state blocks all further
    // input.
    if (mNoteIndex < kNoteCount)
        return;
    mApp->PlaySample(SOUND_APPLAUSE_LONG);
    mCurtainDown = true;
}

// --- starting a game ---

void MainMenu::StartOrContinue()
{
    // A saved game of the mode is offered first; its dialog starts the game.
    if (!mApp->CheckSaveGame(true))
        StartGame();
}

void MainMenu::StartGame()
{
    PlayerInfo* profile = mApp->mPlayerInfo;
    switch (mApp->mGameMode) {
    case GAMEMODE_ADVENTURE:
        // A profile that has just finished adventure starts it over before the game is built.
        if (profile && profile->JustBeatAdventure())
            profile->RestartAdventure();
        mApp->StartAdventureGame();
        if (mApp->mBoard)
            mApp->mBoard->ResetRandIntroText();
        break;
    case GAMEMODE_DUEL:
        // Duel is refused only when a profile exists with a highest stage of 0 or less; with no
        // profile it starts.
        if (profile && profile->mMaxStage <= 0) {
            DoNotYet(kDuelLockedText);
            break;
        }
        StartQuickPlayOrDuel();
        break;
    case GAMEMODE_QUICKPLAY:
        StartQuickPlayOrDuel();
        break;
    case GAMEMODE_CHALLENGE:
        // Challenge needs a highest stage above 2; with no profile the trophy screen opens
        // directly.
        if (profile && profile->mMaxStage <= 2)
            DoNotYet(ChallengeLockedText(mApp->mTrophyMgr->GetNumTrophies(true)));
        else
            mApp->ShowTrophyScreen();
        break;
    default:
        break;
    }
}

void MainMenu::StartQuickPlayOrDuel()
{
    // A random level needs a profile; without one, even a right-release falls back to the level
    // screen.
    if (mRandomLevel && mApp->mPlayerInfo) {
        mApp->mStageMgr->GetRandomLevel(mApp->mPlayerInfo, mApp->mAdventureStage, mApp->mAdventureLevel, false, 0,
                                        true);
        mApp->ShowBoard(false, true, false);
    } else {
        mApp->ShowLevelScreen(false);
    }
}

void MainMenu::DoNotYet(const std::string& text)
{
    HangFromChain(mApp->DoDialog(kLockedDialog, true, "Locked", text, "Ok", BUTTON_MODE_FOOTER));
}

void MainMenu::DoDownloadOrPlayDlg()
{
    // With a URL the application's download-or-play dialog opens; without one play begins at the
    // first pack stage.
    if (!mApp->GetString(kDownloadUrlProperty, "").empty())
        mApp->DoDownloadOrPlayDialog();
    else
        mApp->StartStageSelect(kFirstPackStage);
}

void MainMenu::DoDownloadDlg()
{
    if (mApp->GetString(kDownloadUrlProperty, "").empty())
        return;
    // The labels are set after the dialog is created and only on the buttons it actually has; a
    // null dialog ends the call.
    Dialog* dialog = mApp->DoDialog(kDownloadDialog, true, "BONUS LEVELS", kDownloadText, "", BUTTON_MODE_YES_NO);
    if (!dialog)
        return;
    if (dialog->mAcceptButton)
        dialog->mAcceptButton->mLabel = "GO TO SITE";
    if (dialog->mDeclineButton)
        dialog->mDeclineButton->mLabel = "CANCEL";
    HangFromChain(dialog);
}

void MainMenu::FinishNewLevelsDetectedDialog()
{
    // Starts the new-levels curve on the next update and puts the NEW LEVELS labels on screen.
    mShowNewLevels = true;
    RefreshDecals(true);
}

// --- drawing ---

void MainMenu::Draw(Graphics* g)
{
    InstituteLounge::Draw(g);
    DrawAt(g, IMAGE_MM_LEFT, 0, 0);
    DrawAt(g, IMAGE_MM_TOP, 46, 0);
    // The right piece sits flush with the right edge and the bottom piece flush with the bottom,
    // 64 pixels in.
    if (IMAGE_MM_RIGHT)
        g->DrawImage(IMAGE_MM_RIGHT, mWidth - IMAGE_MM_RIGHT->GetWidth(), 0);
    if (IMAGE_MM_BOTTOM)
        g->DrawImage(IMAGE_MM_BOTTOM, 64, mHeight - IMAGE_MM_BOTTOM->GetHeight());
}

void MainMenu::DrawOverlay(Graphics* g)
{
    InstituteLounge::DrawOverlay(g);
    DrawLabels(g);
    // Drawn after the labels so the curtain covers them.
    if (mCurtainDown)
        DrawCurtain(g);
}

void MainMenu::DrawLabels(Graphics* g)
{
    if (!FONT_NEWLEVELS)
        return;
    g->SetFont(FONT_NEWLEVELS);
    const bool unlocked = mUnlockedCurve.mInVal != 0;
    const int x = mQuickPlayButton->mX;
    if (mShowNewLevels) {
        SetFadedWhite(g, mNewLevelsCurve.GetOutVal());
        // When UNLOCKED also shows at the challenge button's +86 line, the challenge NEW LEVELS
        // label moves down one font height so the two do not overlap.
        const int challengeShift = unlocked ? FONT_NEWLEVELS->GetHeight() : 0;
        g->DrawString("NEW LEVELS", x + 61, mQuickPlayButton->mY + 97);
        g->DrawString("NEW LEVELS", x + 61, mDuelButton->mY + 97);
        g->DrawString("NEW LEVELS", x + 61, mChallengeButton->mY + 86 + challengeShift);
        ClearFade(g);
    }
    if (unlocked) {
        SetFadedWhite(g, mUnlockedCurve.GetOutVal());
        g->DrawString("UNLOCKED", x + 66, mChallengeButton->mY + 86);
        ClearFade(g);
    }
}

void MainMenu::DrawCurtain(Graphics* g)
{
    const double drop = mCurtainDropCurve.GetOutVal();
    const double side = mCurtainSideCurve.GetOutVal();
    // A drop value of 0 puts the curtain at y 10; a value of 1 puts it at y -625.
    DrawAt(g, IMAGE_TROPHY_CURTAIN, 0, int(drop * -635 + 10));
    if (IMAGE_TROPHY_CURTAIN_L)
        g->DrawImage(IMAGE_TROPHY_CURTAIN_L, int(-(1 - side) * IMAGE_TROPHY_CURTAIN_L->GetWidth()), 0);
    if (IMAGE_TROPHY_CURTAIN_R)
        g->DrawImage(IMAGE_TROPHY_CURTAIN_R, int(800 - IMAGE_TROPHY_CURTAIN_R->GetWidth() * side), 0);
    // The screen frame fades in together with the side pieces.
    SetFadedWhite(g, side);
    DrawScreenFrame(g);
    ClearFade(g);
}

} // namespace Quib
