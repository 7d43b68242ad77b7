/*
 * Shows pages of challenge trophies in the shared level slots and plays the one the player picks.
 * SyncPageNum is the hub: it wraps the page index and fills each slot with its trophy, completion
 * and best score. It also loads or builds each picture through the image cache and saves the page
 * in the profile. A newly awarded trophy starts the award timer, which Update counts down before
 * the applause timer. Meanwhile DrawOverlay grows the new badge, and Draw shakes the screen during
 * applause. Paging stays locked behind a dialog until the adventure has been won.
 */
#include "game/screens/TrophyScreen.h"

#include <algorithm>
#include <cstdlib>

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "framework/widgets/Dialog.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/catalogue/TrophyPage.h"
#include "game/controls/BrambleButton.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetFactories.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The random-level picture's cels by the number of random levels.
constexpr int kRandomCounts[] = {1, 2, 3, 4, 5, 6, 10};

// The locked dialog reports the challenges beyond these five, never fewer than 0: 20 trophies give
// 15 more.
constexpr int kShownChallenges = 5;
// Pages after this one show no totals.
constexpr int kLastCountedPage = 13;
// random() % 11 - 5 shifts the drawing by -5..5 pixels on each axis while applause runs.
constexpr int kShakeRange = 11;
constexpr int kShakeOffset = 5;
// The badge sits 10 pixels below the centre of the slot button.
constexpr int kBadgeDrop = 10;
// The new badge draws over the last 50 updates of the award timer and fades in over the first 10
// of them.
constexpr int kBadgeGrowUpdates = 50;
constexpr int kBadgeFadeUpdates = 10;
// DrawBadge scales by (1 - c*c) * 2 + 0.41, where c = 1 - t/50. At t 50 the scale is 2.41 and at t
// 25 it is 1.91, shrinking toward 0.41.
constexpr float kBadgeGrowth = 2.0f;
constexpr float kBadgeRestScale = 0.41f;

// Each picture row fills with Color(kRowBase + row), so the value rises by one per row.
constexpr int kRowBase = 96;
// Size of each level's picture inside a three-level picture.
constexpr int kSmallWidth = 102;
constexpr int kSmallHeight = 86;
// Where the three levels' pictures sit in a three-level picture, by level.
constexpr int kSmallX[3] = {49, -1, 100};
constexpr int kSmallY[3] = {30, 98, 98};
constexpr int kOutlineColor = 0x808080;

constexpr int kTitleY = 48;
constexpr int kTitleColor = 0xB6FFFF;
constexpr int kInfoColor = 0xFFFF00;
constexpr int kBestColor = 0x88FF88;
constexpr int kInfoX = 300;
constexpr int kNameWidth = 200;
constexpr int kDescWidth = 198;
// A one-line name starts at y 348, with its description 15 below it. A longer name starts at 340,
// and its description at 328 plus the name's height plus 15, so a 40-pixel name puts it at 383.
constexpr int kOneLineY = 348;
constexpr int kTwoLineY = 340;
constexpr int kDescTwoLineBase = 328;
// Names that wrap to less than this height count as one line.
constexpr int kOneLineHeight = 21;
constexpr int kDescGap = 15;
// Height passed to word wrapping, so the info area sets no practical limit.
constexpr int kNoHeightLimit = 1000;

// Formatted by ChangePage with the number of further challenges.
const char* const kLockedText =
    "^FFFF00^ADVANCED CHALLENGES LOCKED!^oldclr^\n\nThis mode presents %d more unique challenges for advanced "
    "players.\n\n^FFFF00^To Unlock:^oldclr^\nComplete Adventure Mode!";

// A case-insensitive prefix test, used to spot "rand" level names.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return StrPrefixNoCase(text.c_str(), prefix.c_str());
}

// A level named pick, in any case, lets the player choose the level.
bool IsPick(const std::string& name)
{
    return StringToLower(name) == "pick";
}

// Draws nothing when the image is null.
void DrawIf(Graphics* g, Image* image, int x, int y)
{
    if (image)
        g->DrawImage(image, x, y);
}

} // namespace

// The grey outline is drawn even without the image, so an empty place still shows its frame.
void DrawImageAndRect(Graphics* g, Image* image, int x, int y, int w, int h)
{
    if (image)
        g->DrawImage(image, x, y, w, h);
    g->SetColor(Color(kOutlineColor));
    g->DrawRect(x, y, w - 1, h - 1);
}

TrophyScreen::TrophyScreen(BramblewickApp* app)
    : mApp(app), mImageMgr(std::make_unique<ImageMgr>()), mTrophyMgr(app->mTrophyMgr),
      mPlayerInfo(app->mPlayerInfo)
{
    mMenuButton = MakeEmbeddedButton(MENU_BUTTON, this, IMAGE_LS_MAINMENUBUTTON, false);
    mMenuButton->Move(3, 539);
    mBackButton = MakeEmbeddedButton(BACK_BUTTON, this, IMAGE_LS_BACKBUTTON, false);
    mBackButton->Move(284, 546);
    mNextButton = MakeEmbeddedButton(NEXT_BUTTON, this, IMAGE_LS_NEXTBUTTON, false);
    mNextButton->Move(399, 546);
    AddWidget(mMenuButton);
    AddWidget(mNextButton);
    AddWidget(mBackButton);

    // Slot buttons come from LevelSlots and report to this screen; slot i keeps button i.
    const LevelSlots::Buttons buttons = LevelSlots::MakeButtons(this, this);
    for (int slot = 0; slot < LevelSlots::kNumSlots; ++slot)
        mSlots[size_t(slot)].mButton = buttons[size_t(slot)];

    // Starts on the profile's saved page, which SyncPageNum wraps if it is out of range.
    if (mPlayerInfo)
        mPage = mPlayerInfo->mTrophyPage;
    SyncPageNum();
}

TrophyScreen::~TrophyScreen()
{
    RemoveAllWidgets(true);
}

void TrophyScreen::SyncPageNum()
{
    MarkDirty();
    const int numPages = mTrophyMgr ? int(mTrophyMgr->mPages.size()) : 0;
    // The index wraps both ways: -1 becomes the last page, and numPages becomes 0.
    if (mPage < 0)
        mPage = numPages - 1;
    else if (mPage >= numPages)
        mPage = 0;
    // The timers restart for each page; a new award below sets the award timer again.
    mAwardTimer = 0;
    mApplauseTimer = 0;
    mPageInfo = mTrophyMgr ? mTrophyMgr->GetTrophyPage(mPage) : nullptr;

    for (int index = 0; index < LevelSlots::kNumSlots; ++index) {
        TrophyButton& slot = mSlots[size_t(index)];
        BrambleButton* button = slot.mButton;
        // Clears the slot but keeps its button pointer, which lasts for the whole screen.
        slot = TrophyButton{};
        slot.mButton = button;
        button->SetVisible(false);
        // Slots past the page's trophies stay hidden and empty.
        if (!mPageInfo || size_t(index) >= mPageInfo->mTrophies.size())
            continue;
        TrophyInfo* trophy = mPageInfo->mTrophies[size_t(index)].Get();
        slot.mTrophy = trophy;
        // The award flag is read once and cleared on the trophy, so its animation plays on the
        // first visit only.
        slot.mNew = trophy->mAwarded;
        if (slot.mNew) {
            mAwardTimer = kAwardUpdates;
            trophy->mAwarded = false;
        }
        if (mPlayerInfo) {
            slot.mCompleted = mPlayerInfo->mTrophiesDone.count(trophy->mId) != 0;
            slot.mBestScore = mPlayerInfo->GetTrophyTopScore(trophy->mId);
        }
        LoadPicture(slot);
        button->SetVisible(true);
        button->SetDisabled(!CanSelectTrophy(index));
    }

    // The profile is written and marked dirty only when the page has changed.
    if (mPlayerInfo && mPage != mPlayerInfo->mTrophyPage) {
        mPlayerInfo->mTrophyPage = mPage;
        mPlayerInfo->mDirty = true;
    }
}

void TrophyScreen::LoadPicture(TrophyButton& slot)
{
    const TrophyInfo& trophy = *slot.mTrophy;
    const std::vector<std::string>& levels = trophy.mLevels;
    if (levels.empty())
        return;
    // Random or picked levels share a cel chosen by level count, and exactly three levels get a
    // composite. Anything else shows one thumbnail, or the trophy's override.
    if (StartsWithNoCase(levels[0], "rand") || IsPick(levels[0]))
        slot.mImage = GetRandomImage(int(levels.size()));
    else if (levels.size() == 3)
        slot.mImage = GetThreeLevelImage(trophy);
    else
        slot.mImage = GetLevelImage(trophy.mThumbnailOverride.empty() ? levels[0] : trophy.mThumbnailOverride);
}

MemoryImage* TrophyScreen::GetRandomImage(int count)
{
    // Cached by level count, so each cel is copied once.
    const std::string key = StrFormat("Rand%d", count);
    bool found = false;
    if (MemoryImage* image = mImageMgr->GetImage(key, &found, false))
        return image;
    // The count's position in kRandomCounts picks the cel: 10 levels give cel 6, and an unlisted
    // count such as 7 gives no picture.
    const auto* at = std::find(std::begin(kRandomCounts), std::end(kRandomCounts), count);
    Image* strip = IMAGE_LS_RANDOMLEVEL;
    if (at == std::end(kRandomCounts) || !strip)
        return nullptr;
    MemoryImage* image = mApp->CopyImage(strip, strip->GetCelRect(int(at - std::begin(kRandomCounts))));
    mImageMgr->PutImage(key, image, true);
    return image;
}

MemoryImage* TrophyScreen::GetThreeLevelImage(const TrophyInfo& trophy)
{
    // Cached by trophy id.
    const std::string key = StrFormat("Trophy%d", trophy.mId);
    bool found = false;
    if (MemoryImage* image = mImageMgr->GetImage(key, &found, false))
        return image;
    auto* image = new MemoryImage();
    image->Create(LevelSlots::kPictureWidth, LevelSlots::kPictureHeight);
    Graphics g(image);
    for (int row = 0; row < LevelSlots::kPictureHeight; ++row) {
        g.SetColor(Color(kRowBase + row));
        g.FillRect(0, row, LevelSlots::kPictureWidth, 1);
    }
    // Level 2 draws first and level 0 last, so level 0 lies on top where the pictures overlap.
    for (int level = 2; level >= 0; --level) {
        // An override replaces the pictures of all three levels.
        const std::string& name =
            trophy.mThumbnailOverride.empty() ? trophy.mLevels[size_t(level)] : trophy.mThumbnailOverride;
        DrawImageAndRect(&g, GetLevelImage(name), kSmallX[level], kSmallY[level], kSmallWidth, kSmallHeight);
    }
    mImageMgr->PutImage(key, image, true);
    return image;
}

MemoryImage* TrophyScreen::GetLevelImage(const std::string& levelName)
{
    const LevelInfo* level = mApp->mStageMgr ? mApp->mStageMgr->GetLevelInfoByName(levelName) : nullptr;
    bool loadedNow = false;
    MemoryImage* image =
        LevelSlots::GetThumbnail(mApp, *mImageMgr, levelName, level && level->mIsLevelPack, &loadedNow);
    // Brighten runs only when GetThumbnail reports a fresh load, so a thumbnail from the cache is
    // not brightened again.
    if (loadedNow)
        LevelSlots::Brighten(image);
    return image;
}

bool TrophyScreen::CanSelectTrophy(int) const
{
    return true;
}

void TrophyScreen::DoPlay()
{
    // Plays the trophy whose button the mouse is over, storing its id in the application first.
    for (const TrophyButton& slot : mSlots) {
        if (!slot.mTrophy || !slot.mButton->mIsOver)
            continue;
        mApp->mTrophyId = slot.mTrophy->mId;
        // A single "pick" level opens the level screen; any other trophy goes straight to the
        // board.
        const std::vector<std::string>& levels = slot.mTrophy->mLevels;
        // The next screen takes this one's place: nothing of it is used after.
        if (levels.size() == 1 && IsPick(levels[0]))
            mApp->ShowLevelScreen(false);
        else
            mApp->ShowBoard(true, true, false);
        return;
    }
}

void TrophyScreen::Update()
{
    Widget::Update();
    // Redraws only when the hovered slot changes.
    const int32_t before = mHoverSlot;
    LevelSlots::CountDown(mHoverSlot, mHoverHold);
    if (mHoverSlot != before)
        MarkDirty();
    // The award timer runs first. At 0 it plays the award sound and starts applause, and when
    // applause ends the applause sound plays.
    if (mAwardTimer > 0) {
        MarkDirty();
        if (--mAwardTimer == 0) {
            mApplauseTimer = kShakeUpdates;
            mApp->PlaySample(SOUND_AWARD);
        }
    } else if (mApplauseTimer > 0) {
        MarkDirty();
        if (--mApplauseTimer == 0)
            mApp->PlaySample(SOUND_APPLAUSE);
    }
}

void TrophyScreen::KeyChar(char) {}

void TrophyScreen::ButtonPress(int32_t id)
{
    // Slot presses are ignored while widgets are moving.
    if (mApp->AreWidgetsMoving() || !LevelSlots::IsSlot(id))
        return;
    DoPlay();
}

void TrophyScreen::ButtonDepress(int32_t id)
{
    if (mApp->AreWidgetsMoving())
        return;
    switch (id) {
    case MENU_BUTTON:
        mApp->ShowMainMenu();
        break;
    case NEXT_BUTTON:
        ChangePage(1);
        break;
    case BACK_BUTTON:
        ChangePage(-1);
        break;
    default:
        break;
    }
}

void TrophyScreen::ChangePage(int step)
{
    // Paging is locked only when a profile exists and has no adventure wins; the dialog shows
    // instead and the page stays.
    if (mPlayerInfo && mPlayerInfo->mAdventureWins < 1) {
        const int more = std::max(0, (mTrophyMgr ? mTrophyMgr->GetNumTrophies(true) : 0) - kShownChallenges);
        Dialog* dialog = mApp->DoDialogScroll(kLockedDialogId, true, "Locked", StrFormat(kLockedText, more), "Ok",
                                              BUTTON_MODE_FOOTER);
        // mShowChain is set only when the dialog is a BrambleDialog.
        if (auto* game = dynamic_cast<BrambleDialog*>(dialog))
            game->mShowChain = true;
        return;
    }
    mPage += step;
    SyncPageNum();
}

void TrophyScreen::ButtonMouseEnter(int32_t id)
{
    if (LevelSlots::IsSlot(id)) {
        // LevelSlots keeps the hover state in mHoverSlot and mHoverHold, which Update counts down.
        LevelSlots::Enter(id, mHoverSlot, mHoverHold);
        MarkDirty();
    }
}

void TrophyScreen::ButtonMouseLeave(int32_t id)
{
    if (LevelSlots::IsSlot(id))
        LevelSlots::Leave(id, mHoverSlot, mHoverHold);
}

void TrophyScreen::Draw(Graphics* g)
{
    // Asks for DrawOverlay to run later, and new badges are drawn there.
    DeferOverlay();
    // Shake offsets are picked afresh each frame while applause lasts, and DrawOverlay reuses
    // them.
    if (mApplauseTimer != 0) {
        mShakeX = int32_t(random() % kShakeRange) - kShakeOffset;
        mShakeY = int32_t(random() % kShakeRange) - kShakeOffset;
    } else {
        mShakeX = 0;
        mShakeY = 0;
    }
    // Everything shakes together, and the translation is undone at the end.
    g->Translate(mShakeX, mShakeY);
    DrawSlots(g);
    // The screen's frame image draws over the slot pictures, with the names on top of it.
    DrawIf(g, IMAGE_LS_LEVELSCREEN, 0, 0);
    DrawNames(g);
    g->SetFont(FONT_OVERLOAD24GRAD1);
    g->SetColor(Color(kTitleColor));
    WriteCenteredLine(g, kTitleY, mPage == 0 ? "Initiate Challenges" : "Master Challenges");
    // The info follows the hovered slot; with no hovered slot, the page's own title and text show.
    DrawTrophyInfo(g, mHoverSlot);
    DrawTotals(g);
    g->Translate(-mShakeX, -mShakeY);
}

void TrophyScreen::DrawSlots(Graphics* g)
{
    for (int index = 0; index < LevelSlots::kNumSlots; ++index) {
        const TrophyButton& slot = mSlots[size_t(index)];
        LevelSlots::DrawFrame(g, slot.mButton, slot.mImage);
        // Completed trophies get their badge here unless they are new; DrawOverlay draws those
        // instead.
        if (slot.mCompleted && !slot.mNew)
            DrawBadge(g, index);
    }
}

void TrophyScreen::DrawNames(Graphics* g)
{
    for (const TrophyButton& slot : mSlots) {
        if (slot.mTrophy)
            LevelSlots::DrawNameAndSelector(g, slot.mButton, slot.mTrophy->mTitle, Color(0xFFFFFF), 255);
    }
}

void TrophyScreen::DrawTotals(Graphics* g)
{
    const TrophyInfo* first = mSlots[0].mTrophy;
    // Totals show only with a profile, on pages up to 13, and when the first trophy is not from a
    // level pack.
    if (!mPlayerInfo || mPage > kLastCountedPage || !first || first->mIsLevelPack)
        return;
    DrawIf(g, IMAGE_LS_TINYCHALLENGE, 613, 545);
    Font* font = FONT_OVERLOAD16OUTLINE2;
    if (!font)
        return;
    g->SetFont(font);
    g->SetColor(Color(0xFFFFFF));
    const std::string text =
        StrFormat("%d / %d", int(mPlayerInfo->mMainTrophiesDone.size()), mTrophyMgr->GetNumTrophies(true));
    // Right-aligned to end at x 710.
    g->DrawString(text, 710 - font->StringWidth(text), 583);
}

void TrophyScreen::DrawOverlay(Graphics* g)
{
    // Uses the shake that Draw chose, so the badges move with the slots.
    g->Translate(mShakeX, mShakeY);
    for (int index = 0; index < LevelSlots::kNumSlots; ++index) {
        const TrophyButton& slot = mSlots[size_t(index)];
        if (slot.mCompleted && slot.mNew)
            DrawBadge(g, index);
    }
    g->Translate(-mShakeX, -mShakeY);
}

void TrophyScreen::DrawBadge(Graphics* g, int slot)
{
    const TrophyButton& entry = mSlots[size_t(slot)];
    const BrambleButton* button = entry.mButton;
    const float x = float(button->mX + button->mWidth / 2);
    const float y = float(button->mY + button->mHeight / 2 + kBadgeDrop);
    const int32_t t = mAwardTimer;
    // An old badge, or a new one once the award timer has run out, is the plain challenge badge
    // centred on the slot.
    if (!entry.mNew || t <= 0) {
        if (Image* badge = IMAGE_LS_CHALLENGEBADGE)
            g->DrawImageF(badge, x - float(badge->mWidth) / 2, y - float(badge->mHeight) / 2);
        return;
    }
    Image* badge = IMAGE_MASTERBADGE;
    // Before its last 50 updates the new badge is not drawn.
    if (t > kBadgeGrowUpdates || !badge)
        return;
    const float c = 1.0f - float(t) / float(kBadgeGrowUpdates);
    const float scale = (1.0f - c * c) * kBadgeGrowth + kBadgeRestScale;
    Transform transform;
    transform.Scale(scale, scale);
    // The badge fades in over t 50..41: at t 45 its alpha is 5 * 255 / 10 = 127.
    const bool fading = t > kBadgeGrowUpdates - kBadgeFadeUpdates;
    if (fading) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, (kBadgeGrowUpdates - t) * 255 / kBadgeFadeUpdates));
    }
    g->DrawImageTransformF(badge, transform, x, y);
    // Colourising is turned off whether or not the fade turned it on.
    g->SetColorizeImages(false);
}

void TrophyScreen::DrawTrophyInfo(Graphics* g, int slot)
{
    if (!mPageInfo)
        return;
    std::string name = mPageInfo->mTitle;
    std::string desc = mPageInfo->mDesc;
    int32_t best = 0;
    // A slot whose trophy has a title overrides the page's title and description.
    const TrophyInfo* trophy = LevelSlots::IsSlot(slot) ? mSlots[size_t(slot)].mTrophy : nullptr;
    if (trophy && !trophy->mTitle.empty()) {
        name = trophy->mTitle;
        desc = trophy->mDesc;
        best = mSlots[size_t(slot)].mBestScore;
    }
    g->SetFont(FONT_OVERLOAD12OUTLINE);
    g->SetColor(Color(kInfoColor));
    if (g->GetFont())
        g->DrawString(StrFormat("Page %d", mPage + 1), 440, 505);

    Font* nameFont = FONT_OVERLOAD16OUTLINE;
    if (!nameFont)
        return;
    g->SetFont(nameFont);
    // Name lines sit 4 pixels tighter than the font height.
    const int spacing = nameFont->GetHeight() - 4;
    const int nameHeight = GetWordWrappedHeight(g, kNameWidth, name, spacing);
    const bool oneLine = nameHeight < kOneLineHeight;
    WriteWordWrapped(g, TRect<int>(kInfoX, oneLine ? kOneLineY : kTwoLineY, kNameWidth, kNoHeightLimit), name,
                     spacing);
    // The best score shows only when it is above 0.
    if (best > 0) {
        g->SetFont(FONT_OVERLOAD12OUTLINE);
        g->SetColor(Color(kBestColor));
        WriteCenteredLine(g, 485, "Your Best: " + CommaSeperate(best));
    }
    g->SetFont(FONT_PLAINOUTLINE);
    g->SetColor(Color(0xFFFFFF));
    const int descY = (oneLine ? kOneLineY : kDescTwoLineBase) + nameHeight + kDescGap;
    WriteWordWrapped(g, TRect<int>(kInfoX, descY, kDescWidth, kNoHeightLimit), desc);
}

} // namespace Quib
