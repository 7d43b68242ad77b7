// The lounge's one speech bubble: the tips of the menu buttons and decals,
// the welcome with the player's name, and the statistics some tips carry.
// The bubble points at the speaker by the fire; a newer bubble sends the
// older ones away.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageMgr.h"
#include "game/catalogue/TrophyMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/InstituteLounge.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

constexpr int kTextMaxWidth = 170;
constexpr int kLineSpacing = 20;
constexpr int kFontPadding = -20;
constexpr int kArrowOffsetX = 36;
// The statistics rows sit 50 and 70 pixels below the frame's top in the
// scene, counted inside the bubble's picture, and the bubble hangs from a
// fixed point: the taller the frame, the higher it starts and the further
// down its picture the rows land. With our bubble pieces the frame must be
// this tall for both rows to fall inside it rather than under it.
constexpr int kStatsMinHeight = 90;
constexpr int kWelcomeMinWidth = 150;
constexpr int kWelcomeMinHeight = 60;
constexpr int kNewcomerWidth = 230;
// Room between the welcome frame's edges and the ends of its widest line.
constexpr int kLineEndRoom = 20;
constexpr int kUserLinkY = 115;
constexpr int kLastMidStage = 11;

const Color kTextColor(0x000064);
const Color kWelcomeColor(0x86065D);

// Text of a tip id; the adventure's depends on the player's progress.
struct Progress {
    int mStage = 0; // -1 before the adventure was ever started
    int mLevel = 0;
    bool mCompleted = false;
};

std::string AdventureTip(const Progress& progress)
{
    if (progress.mStage == -1 && !progress.mCompleted)
        return "New to Bramblewick Tides?\nClick here to start your adventure!";
    if ((progress.mStage < 1 || progress.mStage > kLastMidStage) && progress.mLevel <= 0)
        return "Start a new Adventure!\nCan you get a high score?";
    return StrFormat("Continue your adventure on\nStage %d-%d!", progress.mStage + 1, progress.mLevel + 1);
}

Progress ProgressOf(const PlayerInfo* profile)
{
    Progress progress;
    if (profile) {
        progress.mStage = profile->mStage;
        progress.mLevel = profile->mLevel;
        progress.mCompleted = profile->mAdventureWins > 0;
    }
    return progress;
}

// The bubble's picture is made now and kept, so that what is drawn onto it stays.
Graphics DrawOnto(SpeechBubble& bubble)
{
    bubble.RefreshImage();
    bubble.mKeepImage = true;
    return Graphics(bubble.mImage.get());
}

void DrawText(Graphics& g, const std::string& text, const Color& color, int x, int y)
{
    g.SetColor(color);
    g.DrawString(text, x, y);
}

void DrawHalfSize(Graphics& g, Image* image, int x, int y)
{
    if (image)
        g.DrawImage(image, x, y, int(0.5 * image->mWidth), int(0.5 * image->mHeight));
}

std::string CountOf(size_t count, int total)
{
    return StrFormat("%d / %d", int(count), total);
}

} // namespace

std::string InstituteLounge::TipText(int id) const
{
    switch (id) {
    case TIP_ADVENTURE:
        return AdventureTip(ProgressOf(mApp->mPlayerInfo));
    case TIP_QUICKPLAY:
        return "Play individual levels that you have unlocked in Adventure!";
    case TIP_DUEL:
        return "Play against a friend or the computer in this two player mode!";
    case TIP_CHALLENGE:
        return "Complete all of these extra\ndifficult challenges to boost\nyour Wobbin Master rank!";
    case TIP_DEMO:
        return "Watch the Wobbin Masters play and see if you can learn their tricks!";
    case TIP_REPLAYS:
        return "View instant replays\nthat you've saved!";
    case TIP_OPTIONS:
        return "Set options like sound volume\nand colorblind mode.\nHelp is also available here.";
    case TIP_QUIT:
        return "See you again soon!";
    case TIP_STATS:
        return "Check your progress\nthrough the game.";
    case TIP_CUSTOM_LEVEL:
        return "Load a custom\nlevel.";
    case TIP_DOWNLOAD_LEVELS:
        return "Download new Bramblewick Tides levels from the web!";
    case TIP_DOWNLOADED_LEVELS:
        return "Play a downloaded level or find more on the web!";
    default:
        return "";
    }
}

SpeechBubble* InstituteLounge::SetCurBubble(int id, std::string text, int delay, bool force)
{
    if (!force) {
        const bool shown = text.empty() ? id == mCurBubbleType : text == mCurBubbleText;
        if (shown)
            return nullptr;
        // Every differing request counts, so the pointer must rest a while
        // before the bubble changes.
        if (mBubbleDelayCnt < delay) {
            ++mBubbleDelayCnt;
            return nullptr;
        }
    }
    mBubbleDelayCnt = 0;
    HideAllBubbles();

    const PlayerInfo* profile = mApp->mPlayerInfo;
    const std::string name = profile ? profile->mName : std::string();
    mCurBubbleText = id == TIP_TEXT ? text : TipText(id);
    mCurBubbleType = id;
    if (mCurBubbleText.empty() && name.empty()) {
        MarkDirty();
        return nullptr;
    }

    auto bubble = std::make_unique<SpeechBubble>();
    bubble->mShowScale.SetCurve("b+0,1.05,0.01,0.2,k###      }~###   $z###");
    bubble->mShowOffsetY.SetCurve("b+0,1,0.01,0.2,####         ~####");
    bubble->mShowAlpha.SetCurve("b+0,1,0.01,0.2,####         ~~###");
    bubble->mHideScale.SetCurve("b+0,1,0.01,0.4,~###         ~`###");
    bubble->mHideOffsetY.SetCurve("b+0,1,0.01,0.4,####         ~####");
    bubble->mHideAlpha.SetCurve("b+0,1,0.01,0.4,~###         ~####");

    // The farewell is a flatter bubble; the statistics need room below the text.
    bubble->mMinHeight = id == TIP_QUIT ? -10 : 10;
    bubble->mMinWidth = mBubbleMinWidth;
    bubble->SetFontPadding(kFontPadding, kFontPadding);
    bubble->SetTextMaxWidth(kTextMaxWidth);
    bubble->mLineSpacing = kLineSpacing;
    bubble->mJustification = 0;
    if (profile && (id == TIP_QUICKPLAY || id == TIP_CHALLENGE))
        bubble->mMinHeight = kStatsMinHeight;
    bubble->refreshTextBounds();

    if (!mCurBubbleText.empty()) {
        if (FONT_PLAIN2)
            bubble->SetText(mCurBubbleText, *FONT_PLAIN2, kTextColor);
    } else {
        bubble->mMinWidth = kWelcomeMinWidth;
        bubble->mMinHeight = kWelcomeMinHeight;
        bubble->refreshTextBounds();
    }
    bubble->Move(kBubbleTipX, kBubbleTipY, SpeechBubble::ARROW_BOTTOM_LEFT, kArrowOffsetX, 0);

    if (profile && id == TIP_QUICKPLAY)
        DrawQuickPlayStats(*bubble);
    else if (profile && id == TIP_CHALLENGE)
        DrawChallengeStats(*bubble);
    else if (mCurBubbleText.empty() && !name.empty())
        DrawWelcome(*bubble, name, ProgressOf(profile).mStage);

    bubble->Show(0);
    bubble->mAutoHideCount = -1;
    SpeechBubble* made = bubble.get();
    mSpeechBubbles.push_back(std::move(bubble));
    MarkDirty();
    return made;
}

// The statistics are placed from the frame's top-left corner in the scene,
// taken as a place inside the bubble's picture: the bubble always hangs
// from the same point, so they always land in the same part of it.
void InstituteLounge::DrawQuickPlayStats(SpeechBubble& bubble)
{
    const PlayerInfo* profile = mApp->mPlayerInfo;
    const TRect<int> extents = bubble.GetExtents();
    const int ex = extents.mX;
    const int ey = extents.mY;
    Graphics g = DrawOnto(bubble);
    Font* font = FONT_PLAIN2;
    if (!font)
        return;
    g.SetFont(font);
    // Like against like: the levels of the catalogue, level packs left out.
    const int total = mApp->mStageMgr->GetNumLevels(true);
    const std::string aced = CountOf(profile->mMainLevelsAced.size(), total);
    const std::string cleared = CountOf(profile->mMainLevelsCleared.size(), total);
    DrawText(g, "Aced:", kTextColor, ex - font->StringWidth("Aced:") - 2, ey + 50);
    DrawText(g, aced, Color(0xAA0000), ex + 8, ey + 50);
    DrawText(g, "All Cleared:", kTextColor, ex - font->StringWidth("All Cleared:") - 2, ey + 70);
    DrawText(g, cleared, Color(0x2222BB), ex + 8, ey + 70);
    g.SetColor(Color::White);
    DrawHalfSize(g, IMAGE_LS_TINYACED, ex + font->StringWidth(aced) + 14, ey + 36);
    DrawHalfSize(g, IMAGE_LS_TINYBLUERIBBON, ex + font->StringWidth(cleared) + 15, ey + 55);
}

void InstituteLounge::DrawChallengeStats(SpeechBubble& bubble)
{
    const PlayerInfo* profile = mApp->mPlayerInfo;
    const TRect<int> extents = bubble.GetExtents();
    const int ex = extents.mX;
    const int ey = extents.mY;
    Graphics g = DrawOnto(bubble);
    Font* font = FONT_PLAIN2;
    if (!font)
        return;
    g.SetFont(font);
    const std::string completed =
        CountOf(profile->mMainTrophiesDone.size(), mApp->mTrophyMgr->GetNumTrophies(true));
    DrawText(g, "Completed:", kTextColor, ex - font->StringWidth("Completed:"), ey + 70);
    DrawText(g, completed, Color(0x945E1E), ex + 10, ey + 70);
    g.SetColor(Color::White);
    DrawHalfSize(g, IMAGE_LS_TINYCHALLENGE, ex + font->StringWidth(completed) + 15, ey + 53);
}

// A newcomer gets a wider greeting; the user link sits under the name either way.
void InstituteLounge::DrawWelcome(SpeechBubble& bubble, const std::string& name, int stage)
{
    const bool newcomer = stage < 0;
    const std::string header = newcomer ? "Welcome to Bramblewick Tides," : "Welcome Back,";
    const int layoutWidth = newcomer ? 295 : 235;
    const int shift = newcomer ? 6 : -4;
    if (newcomer) {
        // Before the picture is made, so that the frame is as wide as the greeting.
        bubble.mMinWidth = kNewcomerWidth;
        bubble.SetTextMaxWidth(kNewcomerWidth);
    }
    Font* font = FONT_PLAIN2BIG;
    const std::string line = name + "!";
    // The frame holds its widest line, the greeting's or the user link's,
    // with room at both ends: when that is wider than the frame, the frame
    // grows (the bubble hangs from its left end, so it grows to the right).
    int widest = mUserLink ? mUserLink->mWidth : 0;
    if (font)
        widest = std::max({widest, font->StringWidth(header), font->StringWidth(line)});
    const int grow = widest + 2 * kLineEndRoom - bubble.GetExtents().mWidth;
    const bool widened = grow > 0;
    if (widened) {
        bubble.mMinWidth = bubble.mTextWidth + grow;
        bubble.refreshTextBounds();
    }
    // The link lies on the bubble, centred under the greeting.
    if (mUserLink) {
        const TRect<int> frame = bubble.GetExtents();
        mUserLink->Move(frame.mX + (frame.mWidth - mUserLink->mWidth) / 2, kUserLinkY);
    }

    Graphics g = DrawOnto(bubble);
    if (!font)
        return;
    g.SetFont(font);
    g.SetColor(kWelcomeColor);
    const int h = font->GetHeight();
    // A widened frame has the greeting centred over it, the picture's left
    // being the frame's (the arrow hangs below).
    auto left = [&](const std::string& text) {
        const int width = font->StringWidth(text);
        return widened ? (bubble.GetExtents().mWidth - width) / 2 : (layoutWidth - width) / 2 + shift;
    };
    // The name sits at twice the font's height, just above the user link;
    // the greeting a whole line of the font above it, so that the two read
    // as two lines rather than one crowding the other.
    const int nameBaseline = 2 * h;
    g.DrawString(header, left(header), nameBaseline - font->GetLineSpacing());
    g.DrawString(line, left(line), nameBaseline);
}

void InstituteLounge::UpdateSpeech()
{
    for (auto it = mDecals.rbegin(); it != mDecals.rend(); ++it) {
        if ((*it)->mHovered) {
            SetCurBubble(TIP_TEXT, (*it)->mTipText, 20, false);
            return;
        }
    }
    SetCurBubble(TIP_WELCOME, "", 20, false);
}

void InstituteLounge::HideAllBubbles()
{
    for (auto& bubble : mSpeechBubbles)
        bubble->Hide(0);
}

// Older bubbles go as soon as a newer one is there; a bubble with drawing
// of its own (the welcome) carries the user link's alpha with it.
void InstituteLounge::UpdateBubbles()
{
    for (size_t i = 0; i < mSpeechBubbles.size();) {
        SpeechBubble& bubble = *mSpeechBubbles[i];
        bubble.Update();
        if (bubble.mState == SpeechBubble::STATE_HIDDEN) {
            mSpeechBubbles.erase(mSpeechBubbles.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (i + 1 < mSpeechBubbles.size())
            bubble.Hide(0);
        if (bubble.mKeepImage && mUserLink)
            mUserLink->mColor = Color(0x000064, int(bubble.GetAlpha() * 255));
        ++i;
    }
}

} // namespace Quib
