// Drawing of the panels: the ball tube, the panel images and their fading
// older looks, the board's two buttons and the replay button's cover, the
// fever meter, the shot meter and the free-ball award.
#include "game/effects/InterfaceMgr.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "game/catalogue/TrophyInfo.h"
#include "game/controls/BrambleButton.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// Draws the interface around the playfield in two passes. DrawBack lays down the ball tube, the
// current panel images, older panel looks faded by their own alpha, the menu and replay buttons,
// the sliding cover, the fever lights and bars, and the score windows. DrawFront then draws the
// shot meter, followed by either the free-ball award while mShotMeterBlink runs or the balls-left
// count. Resource images are mostly checked and skipped when absent. Each tinted draw is followed
// by ResetDrawing, so the next draw starts in normal mode, uncolorized and white.
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kCenterX = 345;
constexpr int32_t kBottomY = 586;
constexpr int32_t kOpaque = 255;

constexpr int32_t kCoverX = 735;
constexpr int32_t kCoverY = 538;
// The mButtonCover value at and above which DrawButtonCover draws the whole cover.
constexpr int32_t kCoverClosed = InterfaceMgr::kButtonCoverClosed;

constexpr int32_t kFeverLightX = 737;
constexpr int32_t kFeverLightBottomY = 509;
constexpr int32_t kFeverLightStep = 14;
constexpr int32_t kLightGrey = 170;
// A blink counter divided by this gives its phase. Even and odd phases show the two looks, so each
// look lasts 30 ticks.
constexpr int32_t kBlinkPhaseTicks = 30;
// A firstLit above every light index, so no light is brightened by a starting level.
constexpr int32_t kNoHighlight = 1000;
constexpr int32_t kNumFeverBars = 4;
constexpr int32_t kFeverBarX = 734;
constexpr int32_t kFeverBarLightX = 746;
// Bars are listed bottom to top. Bar k gets its light once the fever level reaches
// kFeverBarLevel[k], so level 16 lights bars 0 and 1.
constexpr int32_t kFeverBarY[kNumFeverBars] = {371, 301, 244, 203};
constexpr int32_t kFeverBarLevel[kNumFeverBars] = {10, 15, 19, 22};
constexpr int32_t kBarBlinkTicks = 15;
constexpr int32_t kCelebrationBarTicks = 20;
constexpr int32_t kGlowGrey = 150;
constexpr int32_t kGlowCenterX = 759;
constexpr int32_t kGlowCenterY = 126;
// Indexed by CelebrationPhase. Bit 4 shows FEVERGLOW3, bit 2 shows FEVERGLOW2 and bit 1 shows
// FEVERGLOW1, and the whole mask also scales the big glow's colour.
constexpr int32_t kGlowMasks[6] = {4, 0, 1, 3, 7, 6};

constexpr int32_t kMeterLeftX = 5;
constexpr int32_t kMeterRightX = 59;
constexpr int32_t kMeterTop = 165;
// The meter's background is hidden on odd blink phases only while mShotMeterBlink is at most this.
constexpr int32_t kMeterHiddenBlinkEnd = 139;
// Between these bounds the cap is drawn without clipping; outside them it is clipped and covered
// by the cutouts.
constexpr int32_t kCapTopLimit = 184;
constexpr int32_t kCapBottomSlack = 145;
const TRect<int> kCapClip(0, 163, 75, 350);
// Cutout i of mMeterCutouts is drawn at (kCutoutX[i], kCutoutY[i]).
constexpr int32_t kCutoutX[4] = {5, 59, 5, 59};
constexpr int32_t kCutoutY[4] = {499, 499, 155, 155};

constexpr int32_t kBallsLeftX = 39;
constexpr int32_t kBallsLeftY = 140;
constexpr float kAwardX = 39;
constexpr float kAwardY = 125;
constexpr int32_t kAwardBlinkTicks = 15;
constexpr int32_t kAwardAlternateTicks = 60;
constexpr int32_t kAwardFlashFrame = 20;
constexpr int32_t kAwardFadeStart = 60;
constexpr int32_t kAwardFadeTicks = 20;
constexpr int32_t kAwardFadeIn = 9;
constexpr uint32_t kAwardColor[3] = {0x88FF88, 0xFF44FF, 0xFFFF44};

// One band of the shot meter. It holds the cel column to fill, how far into the band the shown
// value lies, the band's span, and the cel drawn whole behind the fill.
struct MeterBand {
    int32_t mFillCel; // -1: no fill
    int32_t mFill;
    int32_t mRange;
    int32_t mBackCel; // -1: no background
};

// Up to 25000 fills cel 0 with no background. Then two 50000-wide bands fill cels 1 and 2 over the
// full cel below. For example, 100000 gives 25000 of 50000 in cel 2 over cel 1, so half of cel 2
// shows. Above 125000, only cel 2 is drawn, whole, as background.
MeterBand BandOf(int32_t shown)
{
    if (shown <= 25000)
        return {0, shown, 25000, -1};
    if (shown <= 75000)
        return {1, shown - 25000, 50000, 0};
    if (shown <= 125000)
        return {2, shown - 75000, 50000, 1};
    return {-1, 0, 1, 2};
}

bool IsEven(int32_t value)
{
    return value % 2 == 0;
}

// Undoes what Tint sets.
void ResetDrawing(Graphics* g)
{
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

// Colourizes the following image draws with color in the given mode; the colour's alpha sets their
// opacity.
void Tint(Graphics* g, int32_t drawMode, const Color& color)
{
    g->SetDrawMode(drawMode);
    g->SetColorizeImages(true);
    g->SetColor(color);
}

// Empty for a cel the image does not have.
TRect<int> CelOf(Image* image, int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || column >= image->mCelColumns || row >= image->mCelRows)
        return TRect<int>(0, 0, 0, 0);
    return image->GetCelRect(column, row);
}

// The image drawn at x and again mirrored at the meter's right slot.
void DrawBothSlots(Graphics* g, Image* image, int32_t y, const TRect<int>& src)
{
    g->DrawImage(image, kMeterLeftX, y, src);
    g->DrawImageMirror(image, kMeterRightX, y, src, true);
}

} // namespace

// Order sets what covers what: the panels go over the tube, the fade layers over the current
// panels, the buttons over them, and the cover over the buttons.
void InterfaceMgr::DrawBack(Graphics* g)
{
    if (IMAGE_INT_BALLBACK)
        g->DrawImage(IMAGE_INT_BALLBACK, 24, 180);
    DrawBalls(g);
    DrawPanels(g);
    DrawFadeLayers(g);
    DrawButtonImage(g, Board().GetMenuButton(), false);
    DrawButtonImage(g, Board().GetReplayButton(), false);
    DrawButtonCover(g);
    DrawFeverLights(g);
    DrawModePanel(g);
}

// While the award blinks, it takes the place of the balls-left count.
void InterfaceMgr::DrawFront(Graphics* g)
{
    DrawShotMeter(g);
    if (mShotMeterBlink != 0) {
        DrawAward(g);
        return;
    }
    Font* font = FONT_BALLSLEFT;
    if (!font)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", Board().GetBallsLeft(Board().GetCurPlayer()));
    g->SetFont(font);
    g->SetColor(Color::White);
    // Subtracting half the text's width centres the count on kBallsLeftX.
    g->DrawString(text, kBallsLeftX - font->StringWidth(text) / 2, kBallsLeftY);
}

void InterfaceMgr::DrawSuperFront(Graphics*) {}

// The plunger sits 17 px below RestLine. Only the first GetNumVisibleBalls entries of mBalls are
// drawn, each at its stored height, and the glass goes over both.
void InterfaceMgr::DrawBalls(Graphics* g)
{
    if (IMAGE_INT_PLUNGER)
        g->DrawImage(IMAGE_INT_PLUNGER, 28, SaturateToInt32(RestLine() + 17));
    if (IMAGE_INT_BALL) {
        const int32_t visible = GetNumVisibleBalls();
        for (int32_t i = 0; i < visible; ++i)
            g->DrawImage(IMAGE_INT_BALL, kBallX, RecordFloatToInt(mBalls[size_t(i)].mY));
    }
    if (IMAGE_INT_BALLGLASS)
        g->DrawImage(IMAGE_INT_BALLGLASS, 3, 92);
}

// The top and bottom panels start right of the left panel, and the centre panel hangs below the
// top one. The right panel ends flush with the 800-px screen edge, and the side panels are drawn
// after the top and centre ones so they cover any overlap.
void InterfaceMgr::DrawPanels(Graphics* g)
{
    g->DrawImage(mTopImage.get(), mLeftImage->mWidth, 0);
    g->DrawImage(mCenterImage.get(), kCenterX, mTopImage->mHeight);
    g->DrawImage(mLeftImage.get(), 0, 0);
    g->DrawImage(mRightImage.get(), kScreenWidth - mRightImage->mWidth, 0);
    g->DrawImage(mBottomImage.get(), mLeftImage->mWidth, kBottomY);
}

// Walks the list in reverse, so the first layer ends on top. Each layer's mAlpha scales opacity:
// 1.0 is opaque and 0.4 gives about 102 of 255.
void InterfaceMgr::DrawFadeLayers(Graphics* g)
{
    for (auto it = mFadeLayers.rbegin(); it != mFadeLayers.rend(); ++it) {
        const InterfaceLayer& layer = **it;
        Tint(g, DRAW_NORMAL, Color(255, 255, 255, SaturateToInt32(double(layer.mAlpha) * kOpaque)));
        g->DrawImage(layer.mTopImage.get(), layer.mLeftImage->mWidth, 0);
        g->DrawImage(layer.mCenterImage.get(), kCenterX, layer.mTopImage->mHeight);
        g->DrawImage(layer.mLeftImage.get(), 0, 0);
        g->DrawImage(layer.mRightImage.get(), kScreenWidth - layer.mRightImage->mWidth, 0);
        g->DrawImage(layer.mBottomImage.get(), layer.mLeftImage->mWidth, kBottomY);
        ResetDrawing(g);
    }
}

// The button draws at its own origin, so the translation is set before and removed after.
// mInterfaceDraw is true only for the length of the Draw call.
void InterfaceMgr::DrawButtonImage(Graphics* g, BrambleButton* button, bool)
{
    if (!button)
        return;
    g->Translate(button->mX, button->mY);
    button->mInterfaceDraw = true;
    button->Draw(g);
    button->mInterfaceDraw = false;
    g->Translate(-button->mX, -button->mY);
}

// Zero or less draws nothing, and kCoverClosed or more draws the cover whole. In between, both
// halves grow by the closed fraction: at 0.5 on a 40-px cover, 10 px show at each edge and 20 px
// stay open in the middle.
void InterfaceMgr::DrawButtonCover(Graphics* g)
{
    Image* cover = IMAGE_INT_BUTTONCOVER;
    if (mButtonCover <= 0 || !cover)
        return;
    if (mButtonCover >= kCoverClosed) {
        g->DrawImage(cover, kCoverX, kCoverY);
        return;
    }
    // Two halves slide in from the sides.
    const int32_t width = cover->mWidth;
    const int32_t half = width / 2;
    const double closed = double(mButtonCover) / kCoverClosed;
    const int32_t leftWidth = int32_t(half * closed);
    // Using width - half lets the right half take the odd pixel, so a 41-px cover closes as 20 +
    // 21.
    const int32_t rightWidth = int32_t(closed * (width - half));
    g->DrawImage(cover, kCoverX, kCoverY, TRect<int>(0, 0, leftWidth, cover->mHeight));
    g->DrawImage(cover, kCoverX + width - rightWidth, kCoverY,
                 TRect<int>(width - rightWidth, 0, rightWidth, cover->mHeight));
}

// Lights stack upward 14 px apart, with end-cap images at the bottom and top. A light to be
// brightened is drawn a second time, additively tinted grey.
void InterfaceMgr::DrawFeverLights(Graphics* g)
{
    const int32_t level = FeverLevel();
    const bool celebrating = mFeverAnim != 0;
    const bool blinking = mFeverBlink != 0;
    // The lights won by the last shot blink, off first.
    int32_t shown = level;
    // For example, with mFeverBlinkLevel 5, level 8 and mFeverBlink 20, phase 0 is even, so only 5
    // lights show. At mFeverBlink 45 the phase is 1 and all 8 show.
    if (blinking && mFeverBlinkLevel != -1 && level > mFeverBlinkLevel && IsEven(mFeverBlink / kBlinkPhaseTicks) &&
        !celebrating)
        shown = mFeverBlinkLevel;
    // The sweep brightens one light only while mFeverSweepTimer is not negative and no blink runs;
    // -1 matches no light.
    const int32_t sweep = mFeverSweepTimer < 0 || blinking ? -1 : mFeverSweep;
    // Lights from firstLit up are brightened: from the level at the shot's start, or during a
    // blink from mFeverBlinkLevel.
    int32_t firstLit = mShotStartFeverLevel == -1 ? kNoHighlight : mShotStartFeverLevel;
    if (blinking)
        firstLit = mFeverBlinkLevel;

    const int32_t count = std::min(shown, kNumFeverLights);
    for (int32_t i = 0; i < count; ++i) {
        Image* light = i == 0 ? IMAGE_INT_FEVERMETERBOTTOM
                              : i == kNumFeverLights - 1 ? IMAGE_INT_FEVERMETERTOP : IMAGE_INT_FEVERMETER;
        if (!light)
            continue;
        const int32_t y = kFeverLightBottomY - kFeverLightStep * i;
        g->DrawImage(light, kFeverLightX, y);
        int32_t grey = 0;
        if (celebrating)
            grey = mFeverGlow[i] > 0 ? mFeverGlow[i] * kLightGrey / 20 : 0;
        else if (i >= firstLit || i == sweep)
            grey = kLightGrey;
        if (grey == 0)
            continue;
        Tint(g, DRAW_ADDITIVE, Color(grey, grey, grey));
        g->DrawImage(light, kFeverLightX, y);
        ResetDrawing(g);
    }
    DrawFeverBars(g, level);
    if (celebrating)
        DrawFeverGlow(g);
}

// Every bar's frame cel is drawn, and its light cel once the level reaches the bar's threshold. In
// a celebration, the outer bars light on even 20-tick phases and the inner ones on odd phases.
// Otherwise only the highest reached bar blinks, on mFeverMultBlink.
void InterfaceMgr::DrawFeverBars(Graphics* g, int32_t level)
{
    const bool celebrating = mFeverAnim != 0;
    for (int32_t k = 0; k < kNumFeverBars; ++k) {
        const int32_t y = kFeverBarY[k];
        if (IMAGE_INT_FEVERBARS)
            g->DrawImageCel(IMAGE_INT_FEVERBARS, kFeverBarX, y, k);
        if (level < kFeverBarLevel[k] || !IMAGE_INT_FEVERBARLITES)
            continue;
        bool lit = true;
        if (celebrating) {
            const bool outerBar = k == 0 || k == kNumFeverBars - 1;
            lit = IsEven(mFeverAnim / kCelebrationBarTicks) == outerBar;
        } else {
            // Short-circuiting on the last bar keeps k + 1 in bounds.
            const bool highest = k == kNumFeverBars - 1 || level < kFeverBarLevel[k + 1];
            lit = !highest || IsEven(mFeverMultBlink / kBarBlinkTicks);
        }
        if (lit)
            g->DrawImageCel(IMAGE_INT_FEVERBARLITES, kFeverBarLightX, y + 2, k);
    }
}

// The mask picks which of the three glows appear, each centred on kGlowCenter by half its size. It
// then sets the big glow's strength: mask 7 gives (255, 128, 80), mask 4 gives (145, 72, 45), and
// mask 0 adds nothing.
void InterfaceMgr::DrawFeverGlow(Graphics* g)
{
    const int32_t mask = kGlowMasks[CelebrationPhase(mFeverAnim)];
    Tint(g, DRAW_ADDITIVE, Color(kGlowGrey, kGlowGrey, kGlowGrey));
    const std::pair<int32_t, Image*> glows[] = {
        {4, IMAGE_INT_FEVERGLOW3}, {2, IMAGE_INT_FEVERGLOW2}, {1, IMAGE_INT_FEVERGLOW1}};
    for (const auto& [bit, glow] : glows)
        if ((mask & bit) && glow)
            g->DrawImage(glow, kGlowCenterX - glow->mWidth / 2, kGlowCenterY - glow->mHeight / 2);
    const int32_t v = mask * 255 / 7;
    g->SetColor(Color(v, v * 128 / 255, v * 80 / 255));
    if (IMAGE_INT_FEVERGLOW)
        g->DrawImage(IMAGE_INT_FEVERGLOW, 682, 49);
    ResetDrawing(g);
}

// Cels are drawn in both slots. The background cel is drawn whole, unless hidden. The fill cel is
// drawn only as its bottom rows, in proportion to the band: a cel 200 high at 25000 of 50000 shows
// 100 rows starting 100 below kMeterTop.
void InterfaceMgr::DrawShotMeter(Graphics* g)
{
    Image* meter = IMAGE_INT_FREEBALLMETER;
    if (!meter)
        return;
    const bool hidden =
        mShotMeterBlink != 0 && !IsEven(mShotMeterBlink / kBlinkPhaseTicks) && mShotMeterBlink <= kMeterHiddenBlinkEnd;
    const MeterBand band = BandOf(mShotMeterShown);
    const int32_t height = meter->GetCelHeight();
    if (band.mBackCel >= 0 && !hidden)
        DrawBothSlots(g, meter, kMeterTop, CelOf(meter, band.mBackCel, 0));
    if (band.mFillCel < 0)
        return;
    // Computing the product in 64 bits keeps mFill times height from overflowing.
    const int64_t filled = int64_t(band.mFill) * height / band.mRange;
    // Under one row, which includes a zero or negative shown value, draws neither fill nor cap.
    if (filled < 1)
        return;
    const int32_t rows = int32_t(std::min<int64_t>(filled, height));
    TRect<int> src = CelOf(meter, band.mFillCel, 0);
    src.mY += height - rows;
    src.mHeight = rows;
    DrawBothSlots(g, meter, kMeterTop + height - rows, src);
    // The cap uses the fill's cel column and rests on the fill's top.
    DrawMeterCap(g, band.mFillCel, kMeterTop + height - rows);
}

// The cap sits just above fillTop. Inside the limits it is drawn directly. Otherwise it goes
// through a Graphics built from g with kCapClip applied, and the cutouts are then drawn over it.
void InterfaceMgr::DrawMeterCap(Graphics* g, int32_t column, int32_t fillTop)
{
    Image* cap = IMAGE_INT_FREEBALLMETERTOP;
    if (!cap)
        return;
    const int32_t capHeight = cap->GetCelHeight();
    const int32_t y = fillTop - capHeight;
    const TRect<int> src = CelOf(cap, column, 0);
    const int32_t meterHeight = IMAGE_INT_FREEBALLMETER->GetCelHeight();
    if (y > kCapTopLimit && y + capHeight <= meterHeight + kCapBottomSlack) {
        DrawBothSlots(g, cap, y, src);
        return;
    }
    // Near the ends of the slots the frame's corners are laid back over the cap.
    Graphics clipped(*g);
    clipped.ClipRect(kCapClip);
    DrawBothSlots(&clipped, cap, y, src);
    for (size_t i = 0; i < mMeterCutouts.size(); ++i)
        clipped.DrawImage(mMeterCutouts[i].get(), kCutoutX[i], kCutoutY[i]);
}

// Everything is timed by mShotMeterBlink in 15-tick phases. The column flips each phase. Unless
// the trophy forbids free balls, the picture alternates between free ball and points every 60
// ticks, and from phase 20 (tick 300) it stays on the free-ball column 1. A duel always shows
// points.
void InterfaceMgr::DrawAward(Graphics* g)
{
    const int32_t blink = mShotMeterBlink;
    const int32_t phase = blink / kAwardBlinkTicks;
    const TrophyInfo* trophy = Board().GetTrophy();
    const bool alternate = !(trophy && trophy->mNoFreeballs);
    const bool duel = Board().IsTwoPlayerGame();
    Image* picture = alternate && IsEven(blink / kAwardAlternateTicks) ? IMAGE_INT_FBFREEBALL : IMAGE_INT_FBPOINTS;
    int32_t column = phase % 2;
    int32_t t = phase - kAwardFlashFrame;
    if (alternate && phase >= kAwardFlashFrame) {
        picture = IMAGE_INT_FBFREEBALL;
        column = 1;
        t = blink - kAwardFlashFrame * kAwardBlinkTicks;
    }
    if (duel)
        picture = IMAGE_INT_FBPOINTS;
    // Same thresholds as BandOf's upper bands.
    const int32_t level = mShotMeterPeak >= 125000 ? 2 : mShotMeterPeak >= 75000 ? 1 : 0;

    int32_t alpha = kOpaque;
    int32_t pictureAlpha = kOpaque;
    // The picture fades in over the first ticks: blink 5 gives 127. Once t passes 60, everything
    // fades over 20: t 70 gives 128, t 80 gives 0, and at t 81 alpha turns negative and nothing is
    // drawn.
    if (blink <= kAwardFadeIn) {
        pictureAlpha = blink * kOpaque / 10;
    } else if (t > kAwardFadeStart) {
        alpha = kOpaque - (t - kAwardFadeStart) * kOpaque / kAwardFadeTicks;
        pictureAlpha = alpha;
    }
    if (alpha < 0)
        return;
    if (pictureAlpha < kOpaque)
        Tint(g, DRAW_NORMAL, Color(255, 255, 255, pictureAlpha));
    const Transform identity;
    if (IMAGE_INT_FBLIGHTUP)
        g->DrawImageTransform(IMAGE_INT_FBLIGHTUP, identity, CelOf(IMAGE_INT_FBLIGHTUP, level, 0), kAwardX, kAwardY);
    if (picture)
        g->DrawImageTransform(picture, identity, CelOf(picture, column, level), kAwardX, kAwardY);
    // Squaring makes the glow fade faster than the picture: alpha 128 gives 64. Column 0 glows at
    // about half of that.
    const int32_t glow = alpha * alpha / kOpaque;
    Tint(g, DRAW_ADDITIVE, Color(int(kAwardColor[level]), column == 1 ? glow : glow * 128 / kOpaque));
    if (IMAGE_INT_FBGLOW)
        g->DrawImage(IMAGE_INT_FBGLOW, 0, 20);
    ResetDrawing(g);
}

} // namespace Quib
