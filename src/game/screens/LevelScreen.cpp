/*
 * Runs the level-select screen: one stage's five slots at a time, a panel about the hovered level
 * or the stage, and buttons for the previous or next stage, a random level and the way out.
 * SyncStageNum picks the stage and fills each slot through LoadSlot. Hover state moves through
 * ButtonMouseEnter, ButtonMouseLeave and the countdown in Update. Draw reads that state to choose
 * what the panel shows. Pressing an unlocked slot, or Random, goes through DoPlay, which hands
 * control to the board.
 */
#include "game/screens/LevelScreen.h"

#include <string>

#include "core/ColorSpace.h"
#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/GameMode.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Number words, and the named "Stage One" to "Stage Twelve" titles, cover stage indices 0 to 11;
// any other index falls back to digits.
constexpr int kNumStagesShown = 12;
// Only stages 0 to 11 get the quick-play aced and cleared totals.
constexpr int kLastCountedStage = 11;

constexpr const char* kDuelText = "Face off against a friend or the computer in this two player game mode!";
constexpr const char* kChallengeText = "Pick a level for the challenge!";
constexpr const char* kRandomText = "Can't decide on a level?  Select one randomly!";
constexpr const char* kDefaultStageText = "Play any level that\nyou have unlocked in Adventure Mode!";

const char* const kNumberWords[kNumStagesShown] = {"One", "Two",   "Three", "Four",   "Five",   "Six",
                                                   "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve"};

constexpr int kTitleY = 48;
constexpr int kTitleColor = 0xB6FFFF;
constexpr int kInfoTitleY = 365;
constexpr int kInfoColor = 0xFFFF00;
constexpr int kLockedColor = 0xFF4444;
constexpr int kScoreStep = 10;

constexpr int kWrapX = 300;
constexpr int kWrapY = 395;
constexpr int kWrapWidth = 190;
constexpr int kLockedWrapX = 303;
// Used as the height of the word-wrap boxes, so the text is held only by its width.
constexpr int kNoHeightLimit = 1000;

constexpr int kAceY = 388;
constexpr int kTopFiveY = 416;
constexpr int kFirstScoreY = 436;
constexpr int kShownScores = 5;
constexpr int kRankX = 310;
constexpr int kNameX = 330;
constexpr int kNameRight = 420;
constexpr int kScoreRight = 490;
constexpr int kScoreDrop = 4;

constexpr int kBadgeY = 177;
constexpr int kRibbonFromRight = 60;
constexpr int kAcedFromRight = 225;
constexpr int kLockedSelectorColor = 0x666666;
constexpr int kLockedSelectorAlpha = 250;

// Index 0 gives "One", and any index outside 0 to 11 gives "", so a caller never reads past the
// table.
std::string NumberWord(int index)
{
    return index >= 0 && index < kNumStagesShown ? kNumberWords[index] : "";
}

} // namespace

// Unlock stages 0 to 11 give words, so 4 gives "Complete stage five". 12 asks for all of adventure
// mode. Other values, such as 13, give the bare number "Complete stage 13".
std::string LevelScreen::GetLockText(int unlockStage)
{
    if (unlockStage == -1)
        return "Complete this level\nin adventure mode to unlock!";
    if (unlockStage == kNumStagesShown)
        return "Complete adventure mode to unlock!";
    if (unlockStage > kNumStagesShown || unlockStage < 0)
        return StrFormat("Complete stage %d\nin adventure mode to unlock!", unlockStage);
    return StrFormat("Complete stage %s\nin adventure mode to unlock!", StringToLower(NumberWord(unlockStage)).c_str());
}

namespace {

// Centres the image on the widget's rectangle: a 40-pixel-wide image on a 100-pixel button at x
// 200 is drawn at x 230. No image, no drawing.
void DrawCentred(Graphics* g, Image* image, const Widget* button)
{
    if (image)
        g->DrawImage(image, button->mX + (button->mWidth - image->mWidth) / 2,
                     button->mY + (button->mHeight - image->mHeight) / 2);
}

void DrawIf(Graphics* g, Image* image, int x, int y)
{
    if (image)
        g->DrawImage(image, x, y);
}

// Ends the text at the x given by measuring it with the current font; without a font nothing is
// drawn.
void WriteRight(Graphics* g, const std::string& text, int right, int y)
{
    if (Font* font = g->GetFont())
        g->DrawString(text, right - font->StringWidth(text), y);
}

} // namespace

// In challenge mode the way out is a labelled "Back" button that leads to the trophy screen, the
// random button is hidden, and the title comes from the trophy the app has chosen. The stage the
// player last viewed is restored and then brought into range by SyncStageNum.
LevelScreen::LevelScreen(BramblewickApp* app)
    : mApp(app), mImageMgr(std::make_unique<ImageMgr>()), mHighScoreMgr(app->mHighScoreMgr),
      mStageMgr(app->mStageMgr), mPlayerInfo(app->mPlayerInfo)
{
    mBackButton = MakeEmbeddedButton(BACK_BUTTON, this, IMAGE_LS_BACKBUTTON, false);
    mBackButton->Move(284, 546);
    mNextButton = MakeEmbeddedButton(NEXT_BUTTON, this, IMAGE_LS_NEXTBUTTON, false);
    mNextButton->Move(399, 546);
    mRandomButton = MakeEmbeddedButton(RANDOM_BUTTON, this, IMAGE_LS_RANDOMBUTTON, false);
    mRandomButton->Move(740, 539);
    if (IsChallenge()) {
        mMenuButton = MakePurpleButton(MENU_BUTTON, this, "Back");
        mMenuButton->Move(6, 541);
        mRandomButton->SetVisible(false);
        mTrophyInfo = mApp->mTrophyMgr ? mApp->mTrophyMgr->GetTrophyInfoById(mApp->mTrophyId) : nullptr;
    } else {
        mMenuButton = MakeEmbeddedButton(MENU_BUTTON, this, IMAGE_LS_MAINMENUBUTTON, false);
        mMenuButton->Move(3, 539);
    }
    AddWidget(mBackButton);
    AddWidget(mNextButton);
    AddWidget(mRandomButton);
    AddWidget(mMenuButton);

    // MakeButtons adds the slot buttons to this widget itself, so only their pointers are kept
    // here.
    const LevelSlots::Buttons buttons = LevelSlots::MakeButtons(this, this);
    for (int slot = 0; slot < LevelSlots::kNumSlots; ++slot)
        mLevels[size_t(slot)].mButton = buttons[size_t(slot)];

    if (mPlayerInfo)
        mStage = mPlayerInfo->mLevelSelectStage;
    SyncStageNum();
}

LevelScreen::~LevelScreen()
{
    // Removes every child widget, the four buttons and the five slot buttons alike.
    RemoveAllWidgets(true);
}

bool LevelScreen::IsChallenge() const { return mApp->mGameMode == GAMEMODE_CHALLENGE; }
bool LevelScreen::IsDuel() const { return mApp->mGameMode == GAMEMODE_DUEL; }
bool LevelScreen::IsQuickPlay() const { return mApp->mGameMode == GAMEMODE_QUICKPLAY; }

// Out-of-range stages wrap around rather than stop. With 12 stages, Back from stage 0 reaches -1
// and becomes 11, and Next from 11 reaches 12 and becomes 0.
void LevelScreen::SyncStageNum()
{
    MarkDirty();
    const int numStages = mStageMgr->GetNumStages(IsChallenge());
    if (mStage < 0)
        mStage = numStages - 1;
    else if (mStage >= numStages)
        mStage = 0;

    // Each slot is reset except for its button, so levels, pictures, badges and scores from the
    // previous stage do not linger. Resetting also sets mScoresNotLoaded again, so the scores are
    // read afresh. Every button is hidden, and LoadSlot shows only the slots that hold a level.
    for (LevelButton& level : mLevels) {
        BrambleButton* button = level.mButton;
        level = LevelButton{};
        level.mButton = button;
        button->SetVisible(false);
    }
    mStageInfo = mStageMgr->GetStageInfo(mStage);
    if (mStageInfo) {
        for (int slot = 0; slot < LevelSlots::kNumSlots; ++slot)
            LoadSlot(slot);
    }
    // The stage is saved to the player, so the screen reopens on it.
    if (mPlayerInfo)
        mPlayerInfo->SetLevelSelectStage(mStage);
}

// A slot with no level stays empty and hidden.
void LevelScreen::LoadSlot(int slot)
{
    LevelButton& entry = mLevels[size_t(slot)];
    LevelInfo* level = mStageInfo->GetLevelInfo(slot);
    if (!level)
        return;
    entry.mLevel = level;
    bool loadedNow = false;
    MemoryImage* image =
        LevelSlots::GetThumbnail(mApp, *mImageMgr, level->mFileName, level->mIsLevelPack, &loadedNow);
    bool overFound = false;
    // A level whose thumbnail has an "_over" variant in the image cache is not brightened.
    mImageMgr->GetImage(LevelSlots::kThumbnailFolder + level->mFileName + "_over", &overFound, false);
    // Each picture is brightened once, when it is read.
    if (loadedNow && !overFound)
        LevelSlots::Brighten(image);
    entry.mImage = image;
    entry.mButton->SetVisible(true);
    if (mPlayerInfo) {
        entry.mCleared = mPlayerInfo->mLevelsCleared.count(level->mFileName) != 0;
        entry.mAced = mPlayerInfo->mLevelsAced.count(level->mFileName) != 0;
    }
}

// Slots outside the valid range are never playable. With no player every valid slot counts as
// playable, even one without a level. A level tied to an adventure stage is open once the player's
// highest stage passes it: unlock stage 3 needs mMaxStage 4 or more. Any other level defers to the
// player's own per-level unlock record.
bool LevelScreen::CanSelectLevel(int slot) const
{
    if (!LevelSlots::IsSlot(slot))
        return false;
    if (!mPlayerInfo)
        return true;
    const LevelInfo* level = mLevels[size_t(slot)].mLevel;
    if (!level)
        return false;
    if (level->mUnlockStage != -1)
        return level->mUnlockStage < mPlayerInfo->mMaxStage;
    return mPlayerInfo->IsLevelUnlocked(mStage, slot);
}

void LevelScreen::DoPlay(int slot)
{
    // Any non-slot value asks for a random level. This needs a player, and the generator's choice
    // replaces both the shown stage and the slot. Nothing happens if the generator finds no level.
    if (!LevelSlots::IsSlot(slot)) {
        if (!mPlayerInfo)
            return;
        int stage = -1;
        int level = -1;
        mStageMgr->GetRandomLevel(mPlayerInfo, stage, level, IsDuel(), 0);
        if (stage < 0 || level < 0)
            return;
        mStage = stage;
        slot = level;
        mPlayerInfo->SetLevelSelectStage(mStage);
    }
    // Only these locals are used once ShowBoard has run.
    StageMgr* stages = mStageMgr;
    const StageInfo* stage = stages->GetStageInfo(mStage);
    LevelInfo* played = stage ? stage->GetLevelInfo(slot) : nullptr;
    mApp->mAdventureLevel = slot;
    mApp->mAdventureStage = mStage;
    // The board takes this screen's place: nothing of it is used after.
    mApp->ShowBoard(false, true, false);
    if (played)
        stages->MarkLastUseTime(played);
}

// Once the countdown started by a mouse leave runs out, the hover slot becomes -1; the redraw then
// swaps the level panel for the stage panel.
void LevelScreen::Update()
{
    Widget::Update();
    const int32_t before = mHoverLevel;
    LevelSlots::CountDown(mHoverLevel, mHoverHold);
    if (mHoverLevel != before)
        MarkDirty();
}

void LevelScreen::KeyChar(char) {}

// Entering a slot shows its panel at once and stops any countdown left by the slot before.
void LevelScreen::ButtonMouseEnter(int32_t id)
{
    if (LevelSlots::IsSlot(id)) {
        LevelSlots::Enter(id, mHoverLevel, mHoverHold);
        MarkDirty();
    }
}

// Leaving keeps the slot's panel up until Update's countdown ends, so moving between slots does
// not flicker to the stage panel.
void LevelScreen::ButtonMouseLeave(int32_t id)
{
    if (LevelSlots::IsSlot(id))
        LevelSlots::Leave(id, mHoverLevel, mHoverHold);
}

// Levels start on the press, not the release. Presses are ignored while widgets are moving and on
// locked slots.
void LevelScreen::ButtonPress(int32_t id)
{
    if (mApp->AreWidgetsMoving() || !LevelSlots::IsSlot(id) || !CanSelectLevel(id))
        return;
    MarkDirty();
    DoPlay(id);
}

void LevelScreen::ButtonDepress(int32_t id)
{
    if (mApp->AreWidgetsMoving())
        return;
    switch (id) {
    case MENU_BUTTON:
        if (IsChallenge())
            mApp->ShowTrophyScreen();
        else
            mApp->ShowMainMenu();
        break;
    // Next and Back only step mStage; SyncStageNum wraps it around and reloads the slots.
    case NEXT_BUTTON:
        ++mStage;
        SyncStageNum();
        break;
    case BACK_BUTTON:
        --mStage;
        SyncStageNum();
        break;
    case RANDOM_BUTTON:
        DoPlay(-1);
        break;
    default:
        break;
    }
}

// The slot pictures go first, so the screen's frame image covers their edges. Names, title, panel
// and totals are then drawn on top.
void LevelScreen::Draw(Graphics* g)
{
    DrawSlots(g);
    DrawIf(g, IMAGE_LS_LEVELSCREEN, 0, 0);
    DrawNames(g);
    // The right-hand piece shows only when the random button does, which is outside challenge
    // mode.
    if (mRandomButton->mVisible)
        DrawIf(g, IMAGE_LS_LEVELSCREENRIGHT, 703, 508);
    DrawTitle(g);
    DrawLevelInfo(g, mHoverLevel, 255);
    DrawTotals(g);
}

void LevelScreen::DrawSlots(Graphics* g)
{
    for (int slot = 0; slot < LevelSlots::kNumSlots; ++slot) {
        const LevelButton& level = mLevels[size_t(slot)];
        LevelSlots::DrawFrame(g, level.mButton, level.mImage);
        if (level.mImage && !CanSelectLevel(slot))
            DrawCentred(g, IMAGE_LS_LOCK, level.mButton);
    }
}

void LevelScreen::DrawNames(Graphics* g)
{
    for (int slot = 0; slot < LevelSlots::kNumSlots; ++slot) {
        const LevelButton& level = mLevels[size_t(slot)];
        if (!level.mLevel)
            continue;
        const bool selectable = CanSelectLevel(slot);
        LevelSlots::DrawNameAndSelector(g, level.mButton, level.mLevel->mDisplayName,
                                        Color(selectable ? 0xFFFFFF : kLockedSelectorColor),
                                        selectable ? 255 : kLockedSelectorAlpha);
        // The cleared ribbon and aced badges appear only in quick play.
        if (!IsQuickPlay())
            continue;
        const BrambleButton* button = level.mButton;
        const int right = button->mX + button->mWidth;
        if (level.mCleared)
            DrawIf(g, IMAGE_LS_TINYBLUERIBBON, right - kRibbonFromRight, button->mY + kBadgeY);
        if (level.mAced)
            DrawIf(g, IMAGE_LS_TINYACED, right - kAcedFromRight, button->mY + kBadgeY);
    }
}

void LevelScreen::DrawTitle(Graphics* g)
{
    std::string title = "Quick Play";
    if (IsDuel())
        title = "Two Player Duel";
    else if (IsChallenge())
        title = mTrophyInfo ? mTrophyInfo->mTitle : "Pick a Level";
    g->SetFont(FONT_OVERLOAD24GRAD1);
    g->SetColor(Color(kTitleColor));
    WriteCenteredLine(g, kTitleY, title);
}

void LevelScreen::DrawTotals(Graphics* g)
{
    // The totals count the main levels against GetNumLevels(true), as in "37 / 60" aced and
    // cleared, and appear only in quick play on stages 0 to 11.
    if (!IsQuickPlay() || !mPlayerInfo || mStage > kLastCountedStage)
        return;
    // The panel holds the aced count: without a count it would stand empty.
    DrawIf(g, IMAGE_LS_LEVELSCREENLEFT, 15, 524);
    DrawIf(g, IMAGE_LS_TINYACED, 111, 550);
    DrawIf(g, IMAGE_LS_TINYBLUERIBBON, 581, 550);
    g->SetFont(FONT_OVERLOAD16OUTLINE2);
    g->SetColor(Color(0xFFFFFF));
    const int total = mStageMgr->GetNumLevels(true);
    WriteRight(g, StrFormat("%d / %d", int(mPlayerInfo->mMainLevelsAced.size()), total), 210, 583);
    WriteRight(g, StrFormat("%d / %d", int(mPlayerInfo->mMainLevelsCleared.size()), total), 680, 583);
}

// With no hovered slot (-1) the panel describes the stage instead of a level.
void LevelScreen::DrawLevelInfo(Graphics* g, int slot, int alpha)
{
    const bool duelOrChallenge = IsDuel() || IsChallenge();
    if (LevelSlots::IsSlot(slot))
        DrawLevelPanel(g, mLevels[size_t(slot)], duelOrChallenge, alpha);
    else
        DrawStagePanel(g, duelOrChallenge, alpha);
}

void LevelScreen::DrawLevelPanel(Graphics* g, LevelButton& level, bool duelOrChallenge, int alpha)
{
    if (!level.mLevel)
        return;
    // The slot is found from the entry's place in mLevels, so level must be an element of mLevels.
    const int slot = int(&level - mLevels.data());
    const TRect<int> wrap(kWrapX, kWrapY, kWrapWidth, kNoHeightLimit);
    // A locked level shows only its lock message: no description and no scores.
    if (!CanSelectLevel(slot)) {
        g->SetFont(FONT_OVERLOAD16OUTLINE);
        g->SetColor(Color(kInfoColor, alpha));
        WriteCenteredLine(g, kInfoTitleY, "Level locked!");
        g->SetFont(FONT_PLAINOUTLINE);
        g->SetColor(Color(kLockedColor, alpha));
        WriteWordWrapped(g, TRect<int>(kLockedWrapX, kWrapY, kWrapWidth, kNoHeightLimit),
                         GetLockText(level.mLevel->mUnlockStage));
        return;
    }
    if (duelOrChallenge) {
        g->SetFont(FONT_PLAINOUTLINE);
        g->SetColor(Color(0xFFFFFF, alpha));
        WriteWordWrapped(g, wrap, IsDuel() ? kDuelText : kChallengeText);
    }
    // Scores are fetched the first time the panel is drawn for each slot on a stage, and only in
    // quick play. In other modes mScores stays null, so the panel ends after the level's name.
    if (level.mScoresNotLoaded) {
        level.mScoresNotLoaded = false;
        if (IsQuickPlay())
            level.mScores = mHighScoreMgr->GetScores(level.mLevel->mFileName, false, level.mLevel->mAceScore);
    }
    g->SetFont(FONT_OVERLOAD16OUTLINE);
    g->SetColor(Color(kInfoColor, alpha));
    WriteCenteredLine(g, kInfoTitleY, level.mLevel->mDisplayName);
    if (!level.mScores)
        return;
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(Color(0xFFFFFF, alpha));
    WriteCenteredLine(g, kAceY, "Ace Score: " + CommaSeperate(level.mLevel->mAceScore));
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    g->SetColor(Color(kInfoColor, alpha));
    WriteCenteredLine(g, kTopFiveY, "Top Five Scores");
    DrawScores(g, *level.mScores, alpha);
}

// Shows at most five entries. Each rank's colour comes from hue 10 × rank, so rank 3 gets hue 30.
// Each name is clipped to the 90 pixels between kNameX and kNameRight. The score is right-aligned
// at 490 in the monospaced font, 4 pixels lower. The line step comes from the 10-point font.
void LevelScreen::DrawScores(Graphics* g, const HighScoreMgr::ScoreList& scores, int alpha)
{
    Font* font = FONT_OVERLOAD10OUTLINE;
    if (!font)
        return;
    int rank = 1;
    int y = kFirstScoreY;
    for (auto entry = scores.begin(); entry != scores.end() && rank <= kShownScores; ++entry, ++rank) {
        const int value = kScoreStep * rank;
        const int hue = value > 128 ? 256 - value : value;
        g->SetColor(Color(int(HSLToRGB(hue, 255, 128) & 0xFFFFFF), alpha));
        g->SetFont(font);
        g->DrawString(StrFormat("%d.", rank), kRankX, y);
        g->PushState();
        g->ClipRect(kNameX, y - font->GetAscent(), kNameRight - kNameX, font->GetHeight());
        g->DrawString(entry->mName, kNameX, y);
        g->PopState();
        g->SetFont(FONT_OVERLOADMONO10);
        WriteRight(g, CommaSeperate(entry->mScore), kScoreRight, y + kScoreDrop);
        y += font->GetLineSpacing();
    }
}

void LevelScreen::DrawStagePanel(Graphics* g, bool duelOrChallenge, int alpha)
{
    // Hovering the random button takes priority over the stage's own name and description.
    const bool randomHovered = mRandomButton->mVisible && mRandomButton->mIsOver;
    std::string title;
    if (randomHovered)
        title = "Play Random Level";
    else if (mStageInfo && !mStageInfo->mName.empty())
        title = mStageInfo->mName;
    else if (mStage >= 0 && mStage < kNumStagesShown)
        title = "Stage " + NumberWord(mStage);
    else
        title = StrFormat("Stage %d", mStage + 1);
    g->SetFont(FONT_OVERLOAD16OUTLINE);
    g->SetColor(Color(kInfoColor, alpha));
    WriteCenteredLine(g, kInfoTitleY, title);

    std::string text;
    if (randomHovered)
        text = kRandomText;
    else if (duelOrChallenge)
        text = IsDuel() ? kDuelText : kChallengeText;
    else if (mStageInfo && !mStageInfo->mDesc.empty())
        text = mStageInfo->mDesc;
    else
        text = kDefaultStageText;
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(Color(0xFFFFFF, alpha));
    WriteWordWrapped(g, TRect<int>(kWrapX, kWrapY, kWrapWidth, kNoHeightLimit), text);
}

} // namespace Quib
