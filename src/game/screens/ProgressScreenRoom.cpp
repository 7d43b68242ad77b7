// The trophy room's geometry and drawing. For now every portrait and every
// trophy answers the place the room keeps for anything unknown, sparkles
// and particle bursts are left out, and the room is drawn as its darkness:
// the black ground, the helix of sparkles and the spotlight.
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "game/player/PlayerInfo.h"
#include "game/screens/ProgressScreen.h"

namespace Quib {

namespace {

constexpr int kUnknownPortraitX = -100;
constexpr int kUnknownPortraitY = -100;
constexpr int kUnknownBurstSize = 10;
constexpr float kUnknownTrophySpotlightScale = 0.5f;
constexpr int kUnknownTrophyHoverSize = 50;

} // namespace

void ProgressScreen::GetPortraitCenterLoc(int, int& x, int& y, int* burstX, int* burstY, int* burstWidth,
                                          int* burstHeight, bool* elliptical)
{
    x = kUnknownPortraitX;
    y = kUnknownPortraitY;
    if (burstX)
        *burstX = 0;
    if (burstY)
        *burstY = 0;
    if (burstWidth)
        *burstWidth = kUnknownBurstSize;
    if (burstHeight)
        *burstHeight = kUnknownBurstSize;
    if (elliptical)
        *elliptical = false;
}

void ProgressScreen::GetPortraitSpeechInfo(int stage, int& x, int& y, SpeechBubble::EArrowPlacement& placement)
{
    GetPortraitCenterLoc(stage, x, y);
    placement = SpeechBubble::ARROW_NONE;
}

float ProgressScreen::GetPortraitSpotlightScale(int)
{
    return 0;
}

TRect<int> ProgressScreen::GetTrophyHoverRect(int)
{
    return TRect<int>(0, 0, kUnknownTrophyHoverSize, kUnknownTrophyHoverSize);
}

void ProgressScreen::showNextTrophy(bool fromHere)
{
    const PlayerInfo* profile = Profile();
    mNextTrophy = profile ? profile->GetNextTrophyToDisplay() : -1;
    const QuibVector2 target;
    const float scale = kUnknownTrophySpotlightScale;
    if (fromHere) {
        mSpotlight.mTargetPos = target;
        mSpotlight.mTargetScale = scale;
        mSpotlight.setState(SpotlightEffect::STATE_TRAVEL);
    } else {
        mSpotlight.Start(target, scale);
    }
}

void ProgressScreen::DrawPortraitPre(Graphics*, int) {}

void ProgressScreen::DrawPortraitPost(Graphics*, int, float) {}

void ProgressScreen::DrawTrophy(Graphics*, ETrophy, bool) {}

void ProgressScreen::CheckAddRandomTrophySparkle() {}

void ProgressScreen::UpdateTrophySparkles() {}

void ProgressScreen::DrawTrophySparkles(Graphics*) {}

void ProgressScreen::SetUpPortraitBurst(int) {}

void ProgressScreen::SetUpTrophyBurst(int) {}

void ProgressScreen::Draw(Graphics* g)
{
    g->SetColor(Color::Black);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Color::White);
    mHelix.Draw(g, false);
    mHelix.Draw(g, true);
    mSpotlight.Draw(g);
}

void ProgressScreen::DrawOverlay(Graphics*) {}

} // namespace Quib
