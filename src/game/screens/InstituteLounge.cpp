/*
 * Runs the animated main-menu room: a backdrop with a fading sad figure, flickering fire, a
 * passing bicycle, scrolling steam, trophy and stage-keepsake decals, speech bubbles and sparkles.
 * Update advances everything by one tick in a fixed order: the sad figure's fade, the user link,
 * hover and decal state, the bubbles, and last the tick counter from which all flicker and motion
 * are derived. RefreshDecals rebuilds the decal list from the profile's trophy wins and the stage
 * catalogue, can stagger unseen decals in with sparkles, and sorts the list by layer. Drawing
 * therefore runs back to front, while hover testing runs front to back. Clicking a hovered decal
 * opens the progress screen or a stage select, and the dx, dy variants draw and hover the room at
 * an offset.
 */
#include "game/screens/InstituteLounge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/Common.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/BramblewickApp.h"
#include "game/catalogue/StageMgr.h"
#include "game/controls/BrambleDialog.h"
#include "game/controls/WidgetMover.h"
#include "game/effects/AreaParticleEffect.h"
#include "game/kit/ImageMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr int kAmbienceMusic = 4000;
constexpr int kProgressMusic = 5000;
constexpr int kProgressCloseToMainMenu = 2;

// Steps per update: the sad figure fades in over 25 updates and out over 13, a glow takes 25, and
// a decal's fade needs 200 updates to go from 0 to 1.
constexpr float kSadRise = 0.04f;
constexpr float kSadFall = 0.08f;
constexpr float kGlowStep = 0.04f;
constexpr float kFadeStep = 0.005f;
// Sparkles start a little before their decal begins to fade in.
constexpr float kSparkleLead = -0.2f;

constexpr const char* kUserLinkLabel = "If this is not you, click here.";
constexpr int kUserLinkX = 145;
constexpr int kUserLinkY = 115;

// Curve texts for CurvedVal; the defaults are used wherever a stage gives no curve of its own.
constexpr const char* kDefaultAlphaCurve = "b+0,1,0,1,~###         ~~###";
constexpr const char* kDefaultOffsetCurve = "b+0,1,0.01,1,####         ~####";
constexpr const char* kSparkleEmitCurve = "b+0,1,0,1,####  K[5|U   ^gl4>   v#C<v";
constexpr int kSparkleDuration = 400;
// Multiplied by each decal's mEmitRateMod.
constexpr double kSparkleDensity = 0.00008;

// A trophy's tooltip, hover rectangle and drawing position.
struct TrophyDecal {
    const char* mTip;
    TRect<int> mHover;
    int mX;
    int mY;
};

// By trophy kind.
const TrophyDecal kTrophyDecals[NUM_TROPHIES] = {
    {"This trophy is awarded for completing Adventure Mode!", {434, 145, 80, 100}, 427, 126},
    {"This trophy is awarded for clearing all of the levels!", {380, 108, 70, 130}, 385, 105},
    {"This trophy is awarded for beating all of the challenges!", {494, 135, 90, 110}, 496, 135},
    {"This trophy is awarded for acing all of the levels!", {342, 142, 50, 95}, 345, 138},
};
// The trophy kind at each position on the mantelpiece; the position gives the layer.
constexpr int kTrophyAtPosition[NUM_TROPHIES] = {TROPHY_ALLCLEAR, TROPHY_ACE, TROPHY_CHALLENGE, TROPHY_ADVENTURE};
// Trophies take layers 1000 to 1003 by mantel position, so they sort after any decal with a
// smaller layer.
constexpr int kTrophyLayer = 1000;

// The tick only grows, so the flicker's products outgrow an int after some
// hours of an open menu. They are taken as 32-bit words, and the remainders
// and quotients of the signed values those words hold, as the wrapped
// arithmetic would give them.
int32_t Wrapped(uint32_t value)
{
    return int32_t(value);
}

// Changes with every 16th and every 13th tick. At t 32: 2*1321+2*773 = 4188, and 4188 % 42 = 30,
// giving 204 times the intensity. A non-negative sum gives 174 to 215; a negative sum can go as
// low as 133.
int32_t FireGlowAlpha(int32_t t, float intensity)
{
    const int32_t sum = Wrapped(uint32_t(t / 16) * 1321u + uint32_t(t / 13) * 773u);
    return int32_t(float(sum % 42 + 174) * intensity);
}

// j gives each flame its own offset. At j 0, t 0: 217+1271 = 1488, and 1488 % 53 = 4, giving 205
// times the intensity. Non-negative sums give 201 to 253.
int32_t FlameAlpha(int j, int32_t t, float intensity)
{
    const uint32_t a1 = uint32_t(217 + 31 * j);
    const int32_t sum = Wrapped(a1 + uint32_t(t / 7) * 1321u + uint32_t(t / 6) * 773u + 1271u);
    return int32_t(float(sum % 53 + 201) * intensity);
}

// i+3*(t/3) grows by about one per tick, so the step changes every 18 ticks. Non-negative products
// give 70 to 80 over 75. At i 7, j 0, t 0 the step and wobble are both 0, giving a width of about
// 0.93 of the image.
float FlameScaleX(int i, int j, int32_t t, float intensity)
{
    const uint32_t a4 = uint32_t(232 + 3 * j);
    const int32_t step = Wrapped(uint32_t(i) + 3u * uint32_t(t / 3)) / 18;
    const int32_t wobble = Wrapped(a4 * uint32_t(step)) % 11;
    return float(wobble + 70) / 75.0f * intensity;
}

// At i 7, j 0, t 0: the step is 112/16 = 7, then 32*7 = 224 and 224 % 7 = 0, giving 23/26, about
// 0.88 of the height. Non-negative products range from 23 to 29 over 26.
float FlameScaleY(int i, int j, int32_t t, float intensity)
{
    const uint32_t a4 = uint32_t(232 + 3 * j);
    const int32_t step = Wrapped(16u * uint32_t(i) + 7u * uint32_t(t / 2)) / 16;
    const int32_t wobble = Wrapped((a4 - 200u) * uint32_t(step)) % 7;
    return float(wobble + 23) / 26.0f * intensity;
}

// The resources are loaded before any screen shows; a missing one draws nothing.
void DrawAt(Graphics* g, Image* image, int x, int y)
{
    if (image)
        g->DrawImage(image, x, y);
}

// Sets white with the given alpha, so colorizing only fades the image.
void SetTint(Graphics* g, int alpha)
{
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
}

// Resets colorizing, draw mode and colour together, so the next draw is plain whatever came
// before.
void ClearTint(Graphics* g)
{
    g->SetColorizeImages(false);
    g->SetDrawMode(DRAW_NORMAL);
    g->SetColor(Color::White);
}

// A rectangle with zero width or height marks a decal with no hover area and no sparkles.
bool HasArea(const TRect<int>& rect)
{
    return rect.mWidth != 0 && rect.mHeight != 0;
}

// The right and bottom edges count as outside, and the 64-bit sums keep x + width from
// overflowing.
bool IsInside(const TRect<int>& rect, int x, int y)
{
    return rect.mX <= x && int64_t(x) < int64_t(rect.mX) + rect.mWidth && rect.mY <= y &&
           int64_t(y) < int64_t(rect.mY) + rect.mHeight;
}

// The C library's generator as a source for the standard shuffle.
struct CRandom {
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return RAND_MAX; }
    result_type operator()() { return result_type(random()); }
};

// An empty text takes the fallback in the curve's default mode. A stage's own curve is set to
// wrap, so it repeats.
void SetDecalCurve(CurvedVal& curve, const std::string& text, const char* fallback)
{
    if (text.empty()) {
        curve.SetCurve(fallback);
        return;
    }
    curve.SetCurve(text);
    curve.SetMode(CurvedVal::MODE_WRAP);
}

} // namespace

InstituteLounge::DecalData::DecalData() = default;
InstituteLounge::DecalData::~DecalData() = default;

InstituteLounge::InstituteLounge(BramblewickApp* app) : mApp(app)
{
    mWidth = kWidth;
    mHeight = kHeight;
    // The ambience music starts as soon as the room is built.
    mApp->mGameMusic.PlayMusic(kAmbienceMusic, true, 0);
    mImageMgr = std::make_unique<ImageMgr>();

    mUserLink = new HyperlinkWidget(kUserLinkId, this);
    mUserLink->mColor = Color(0x000064);
    mUserLink->mOverColor = Color(0x0000FF);
    mUserLink->mShowFinger = true;
    mUserLink->mLabel = kUserLinkLabel;
    mUserLink->mUnderlineSize = 0;
    mUserLink->mUnderlineOffset = 1;
    if (FONT_PLAIN2) {
        mUserLink->SetFont(FONT_PLAIN2);
        // Sized to the label and made 8 pixels taller than the font.
        mUserLink->Resize(0, 0, FONT_PLAIN2->StringWidth(kUserLinkLabel), FONT_PLAIN2->GetHeight() + 8);
    }
    // Stays hidden until UpdateUserLink finds the welcome tip showing.
    mUserLink->SetVisible(false);
    mUserLink->Move(kUserLinkX, kUserLinkY);
    AddWidget(mUserLink);
}

InstituteLounge::~InstituteLounge()
{
    // The decals are cleared before the image manager that supplied their stage images.
    mDecals.clear();
    mSpeechBubbles.clear();
    mImageMgr.reset();
    RemoveAllWidgets(true);
}

// --- update ---

void InstituteLounge::Update()
{
    Update(0, 0);
}

void InstituteLounge::Update(int dx, int dy)
{
    UpdateSadFigure();
    Widget::Update();
    // Marked dirty on every update because the fire, steam and bicycle move continuously.
    MarkDirty();
    UpdateUserLink();
    if (mHoverEnabled)
        UpdateDecals(UpdateHover(dx, dy));
    else
        UpdateDecals(-1);
    UpdateBubbles();
    // Past INT32_MAX the tick wraps to negative instead of overflowing; the flicker helpers take
    // remainders of the signed value.
    mTick = Wrapped(uint32_t(mTick) + 1u);
}

void InstituteLounge::UpdateSadFigure()
{
    // While mSadTimer counts down the figure fades in; once the timer reaches zero it fades out.
    if (mSadTimer > 0) {
        --mSadTimer;
        mSadAlpha = std::min(1.0f, mSadAlpha + kSadRise);
    } else {
        mSadAlpha = std::max(0.0f, mSadAlpha - kSadFall);
    }
}

void InstituteLounge::UpdateUserLink()
{
    // The link needs a profile, the welcome tip, and a last bubble that no dialog covers. It is
    // redrawn only when that result changes.
    const bool wanted = mApp->mPlayerInfo && mCurBubbleType == TIP_WELCOME &&
                        !(mSpeechBubbles.empty() || IsBubbleUnderDialog(*mSpeechBubbles.back()));
    if (mUserLink->mVisible != wanted) {
        mUserLink->SetVisible(wanted);
        MarkDirty();
    }
}

bool InstituteLounge::IsUnderDialog(const TRect<int>& area) const
{
    for (Dialog* dialog : mApp->mDialogList) {
        if (!dialog->mVisible)
            continue;
        TRect<int> box(dialog->mX, dialog->mY, dialog->mWidth, dialog->mHeight);
        const auto* hanging = dynamic_cast<const BrambleDialog*>(dialog);
        // A dialog with mShowChain counts as reaching the top of the screen: a box at y 120 with
        // height 200 becomes y 0 with height 320. A box already above 0 is left as it is.
        if (hanging && hanging->mShowChain) {
            box.mHeight += std::max(0, box.mY);
            box.mY = std::min(0, box.mY);
        }
        const TRect<int> overlap = box.Intersection(area);
        if (overlap.mWidth > 0 && overlap.mHeight > 0)
            return true;
    }
    return false;
}

bool InstituteLounge::IsBubbleUnderDialog(SpeechBubble& bubble) const
{
    // The extents are relative to this widget; adding mX and mY brings them into the coordinates
    // the dialogs use.
    TRect<int> area = bubble.GetExtents();
    area.mX += mX;
    area.mY += mY;
    return IsUnderDialog(area);
}

int InstituteLounge::UpdateHover(int dx, int dy)
{
    const int x = mApp->mWidgetManager->mLastMouseX + dx;
    const int y = mApp->mWidgetManager->mLastMouseY + dy;
    DecalData* hovered = nullptr;
    // Walks from the end of the list, the highest layer after sorting, so only the topmost decal
    // under the pointer is marked and every other decal is cleared.
    for (auto it = mDecals.rbegin(); it != mDecals.rend(); ++it) {
        DecalData& decal = **it;
        decal.mHovered = !hovered && HasArea(decal.mHoverRect) && IsInside(decal.mHoverRect, x, y);
        if (decal.mHovered)
            hovered = &decal;
    }
    // A trophy has stage -1, so hovering a trophy also returns -1.
    return hovered ? hovered->mStage : -1;
}

void InstituteLounge::UpdateDecals(int hoveredStage)
{
    const bool sliding = mApp->mWidgetMover->IsMoving();
    for (auto& decal : mDecals) {
        // Every decal of the hovered stage glows with it: pointing at one keepsake of stage 3
        // lights all of stage 3's keepsakes.
        if (hoveredStage != -1 && decal->mStage == hoveredStage)
            decal->mHovered = true;
        if (decal->mHovered)
            decal->mGlow = std::min(1.0f, decal->mGlow + kGlowStep);
        else
            decal->mGlow = std::max(0.0f, decal->mGlow - kGlowStep);
        // The curves advance even during a slide, so the decals keep moving.
        decal->mAlphaCurve.IncInVal();
        decal->mOffsetXCurve.IncInVal();
        decal->mOffsetYCurve.IncInVal();
        // A new decal waits for the screens to come to rest before it appears.
        if (sliding)
            continue;
        decal->mFade = std::min(1.0f, decal->mFade + kFadeStep);
        // Sparkles start once mFade passes -0.2, 40 updates before the decal becomes visible. They
        // are dropped when their Update reports false.
        if (decal->mParticles && decal->mFade > kSparkleLead && !decal->mParticles->Update())
            decal->mParticles.reset();
    }
}

// --- drawing ---

void InstituteLounge::Draw(Graphics* g)
{
    Draw(g, 0, 0);
}

void InstituteLounge::Draw(Graphics* g, int dx, int dy)
{
    // The translation lets the room draw at an offset while it slides, and it is undone at the
    // end.
    g->Translate(dx, dy);
    Widget::Draw(g);
    DrawAt(g, IMAGE_MM_BACKGROUND, 0, 0);
    if (mSadAlpha > 0) {
        // Full alpha draws the figure untinted.
        if (mSadAlpha < 1)
            SetTint(g, int(mSadAlpha * 255));
        DrawAt(g, IMAGE_MM_SAD_TARVO, 56, 206);
        ClearTint(g);
    }
    // The drawing order sets the layering: background, sad figure, fire, bicycle, window, steam,
    // decals, bubbles, and the sparkles on top.
    DrawFire(g);
    DrawBicycle(g);
    DrawAt(g, IMAGE_MM_WINDOW, 3, 96);
    DrawSteam(g);
    DrawDecals(g);
    for (auto& bubble : mSpeechBubbles) {
        // Bubbles behind an open dialog are skipped.
        if (!IsBubbleUnderDialog(*bubble))
            bubble->Draw(g, 0, 0);
    }
    DeferOverlay(0);
    // Software frames leave the sparkles out: too many blends for too little.
    if (g->mIs3D) {
        for (auto& decal : mDecals) {
            if (decal->mParticles) {
                decal->mParticles->Draw(g);
                decal->mParticles->DrawOverlay(g);
            }
        }
    }
    g->Translate(-dx, -dy);
}

void InstituteLounge::DrawFire(Graphics* g)
{
    const int32_t t = mTick;
    const float intensity = mFireIntensity;
    g->SetDrawMode(DRAW_ADDITIVE);
    SetTint(g, FireGlowAlpha(t, intensity));
    DrawAt(g, IMAGE_MM_FIRELIGHT, 64, 224);

    // Ten flames, i 7 to 16, take four flame images in turn by i % 4.
    for (int i = 7; i <= 16; ++i) {
        const int j = i - 7;
        SetTint(g, FlameAlpha(j, t, intensity));
        Image* image = GetImageById(IMAGE_MM_FLAME_01_ID + i % 4);
        const float sx = FlameScaleX(i, j, t, intensity);
        const float sy = FlameScaleY(i, j, t, intensity);
        // Zero intensity gives a zero scale, and that flame is skipped.
        if (!image || sx <= 0 || sy <= 0)
            continue;
        const int a2 = 1197 + 171 * j;
        const int a3 = 2597 + 371 * j;
        const float w = float(image->mWidth);
        const float h = float(image->mHeight);
        // Each flame has a fixed spot. It is centred horizontally on its scaled width and anchored
        // 0.8 of its height up, so it grows upward. At j 0: 1197 % 73 = 29 and 2597 % 47 = 12,
        // which puts the base at 517, 432.
        const int x = int(a2 % 73 + 488 - 0.5 * sx * w);
        const int y = int(a3 % 47 + 420 - 0.8 * sy * h);
        g->DrawImage(image, x, y, int(sx * w), int(sy * h));
    }
    ClearTint(g);
}

void InstituteLounge::DrawBicycle(Graphics* g)
{
    // s advances every 5 ticks. The bicycle shows only while s % 500 is 401 to 499, which is one
    // crossing every 2,500 ticks. A negative tick gives a negative remainder and hides the
    // bicycle.
    const int32_t s = mTick / 5;
    if (s % 500 <= 400 || !IMAGE_MM_BICYCLE)
        return;
    const int b = s % 100;
    // At b 50 (s 450): x is 30, y is 155-25-5 = 125, and the tilt is 0.09 pi. Across the crossing
    // the bicycle climbs 0.5 pixels per step along a sine bump, and the tilt shrinks as it goes.
    const double x = b * 1.3 - 35;
    const double y = 155 - 0.5 * b - 5 * std::sin(b / 100.0 * kPi);
    g->DrawImageRotatedF(IMAGE_MM_BICYCLE, float(x), float(y), (0.19 - 0.002 * b) * kPi);
}

// The steam picture scrolls upward through itself, wrapping round, once
// every 4,000 updates while it sways.
void InstituteLounge::DrawSteam(Graphics* g)
{
    Image* steam = IMAGE_MM_STEAM;
    if (!steam)
        return;
    // u runs from 0 to 1 over 4,000 updates.
    const double u = (mTick % 4000) * 0.00025;
    // Sways 15 pixels either side of x 225, once per cycle.
    const float x = float(225 + 15 * std::sin(2 * kPi * u + 4.2));
    const int h = steam->mHeight;
    // The top f rows are cut off and drawn below the rest. With h 200 at u 0.5, rows 100 to 199
    // are drawn at y 160 and rows 0 to 99 at y 260.
    const int f = int(std::floor(u * h));
    g->DrawImageF(steam, x, 160.0f, TRect<int>(0, f, steam->mWidth, h - f));
    if (f > 0)
        g->DrawImageF(steam, x, float(160 + h - f), TRect<int>(0, 0, steam->mWidth, f));
}

void InstituteLounge::DrawDecals(Graphics* g)
{
    for (auto& decal : mDecals) {
        if (!decal->mImage)
            continue;
        // A decal that is still waiting has a negative mFade, which clamps to 0 and draws the
        // decal invisible.
        const double fade = std::clamp(double(decal->mFade), 0.0, 1.0);
        const double a = std::clamp(decal->mAlphaCurve.GetOutVal() * fade, 0.0, 1.0);
        const int x = int(decal->mX + decal->mOffsetXCurve.GetOutVal());
        const int y = int(decal->mY + decal->mOffsetYCurve.GetOutVal());
        // Full alpha draws the decal untinted.
        if (a != 1)
            SetTint(g, int(a * 255));
        g->DrawImage(decal->mImage, x, y);
        // The glow redraws the image additively at up to 180 alpha, scaled by both the decal's
        // alpha and its glow.
        if (decal->mGlow != 0) {
            g->SetDrawMode(DRAW_ADDITIVE);
            SetTint(g, int(a * 180 * decal->mGlow));
            g->DrawImage(decal->mImage, x, y);
        }
        ClearTint(g);
    }
}

void InstituteLounge::DrawOverlay(Graphics* g)
{
    Widget::DrawOverlay(g);
    // The debug view outlines every hover rectangle in red and prints the pointer position.
    if (!mShowDebug)
        return;
    g->SetColor(Color(0xFF0000));
    for (auto& decal : mDecals)
        g->DrawRect(decal->mHoverRect);
    g->SetFont(FONT_SMALL_DISP);
    g->SetColor(Color::White);
    if (FONT_SMALL_DISP)
        g->DrawString(StrFormat("%d,%d", mApp->mWidgetManager->mLastMouseX, mApp->mWidgetManager->mLastMouseY),
                      750, 595);
}

// --- input ---

void InstituteLounge::MouseDown(int x, int y, int clickCount)
{
    Widget::MouseDown(x, y, clickCount);
    // Takes the first hovered decal in layer order. When a stage is hovered, every decal of that
    // stage is marked, so any of them leads to the same stage.
    auto hovered = std::find_if(mDecals.begin(), mDecals.end(), [](auto& decal) { return decal->mHovered; });
    if (hovered == mDecals.end())
        return;
    // The screen that opens may take this one away; only the application is
    // used from here on.
    BramblewickApp* app = mApp;
    const DecalData& decal = **hovered;
    // A trophy opens the progress screen with its music; a stage keepsake opens stage select at
    // its catalogue index.
    if (decal.mTrophy != -1) {
        app->ShowProgressScreen(kProgressCloseToMainMenu);
        app->mGameMusic.PlayMusic(kProgressMusic, true, 0);
        app->PlaySample(SOUND_BUTTON1);
    } else if (decal.mStage != -1) {
        const int stage = decal.mStage;
        app->StartStageSelect(stage);
        app->PlaySample(SOUND_BUTTON1);
    }
}

void InstituteLounge::ButtonDepress(int32_t id)
{
    if (id != kUserLinkId)
        return;
    mApp->PlaySample(SOUND_BUTTON1);
    mApp->DoUserDialog();
}

// --- decals ---

void InstituteLounge::RefreshDecals(bool announceNew)
{
    // Rebuilds from scratch on each call: trophies, then stages, then the announcement, then a
    // stable sort by layer that keeps insertion order among equal layers.
    mDecals.clear();
    AddTrophyDecals();
    std::vector<int> stageOrder = AddStageDecals();
    // Only the order in which new stages are announced is shuffled; the decals keep catalogue
    // order until the sort.
    std::shuffle(stageOrder.begin(), stageOrder.end(), CRandom());
    if (announceNew && mApp->mPlayerInfo)
        AnnounceNewDecals(stageOrder);
    std::stable_sort(mDecals.begin(), mDecals.end(),
                     [](const auto& a, const auto& b) { return a->mLayer < b->mLayer; });
}

void InstituteLounge::AddTrophyDecals()
{
    const PlayerInfo* profile = mApp->mPlayerInfo;
    if (!profile)
        return;
    const std::vector<int32_t>& wins = profile->mTrophyWins;
    // The loop also stops at the end of the wins list, so a short list shows fewer trophies.
    for (int position = 0; position < NUM_TROPHIES && size_t(position) < wins.size(); ++position) {
        const int kind = kTrophyAtPosition[position];
        // A kind that lies outside the list or has zero wins gets no trophy.
        if (size_t(kind) >= wins.size() || wins[size_t(kind)] == 0)
            continue;
        const TrophyDecal& table = kTrophyDecals[kind];
        auto decal = std::make_unique<DecalData>();
        decal->mName = StrFormat("Trophy:%d", kind);
        decal->mImage = PlayerInfo::TrophyToImage(ETrophy(kind), false);
        decal->mTipText = table.mTip;
        decal->mHoverRect = table.mHover;
        decal->mX = table.mX;
        decal->mY = table.mY;
        decal->mTrophy = kind;
        decal->mStage = -1;
        decal->mLayer = kTrophyLayer + position;
        // Full fade shows the trophy at once unless AnnounceNewDecals sets it back.
        decal->mFade = 1.0f;
        decal->mEmitRateMod = 1.0f;
        decal->mAlphaCurve.SetCurve(kDefaultAlphaCurve);
        decal->mOffsetXCurve.SetCurve(kDefaultOffsetCurve);
        decal->mOffsetYCurve.SetCurve(kDefaultOffsetCurve);
        mDecals.push_back(std::move(decal));
    }
}

std::vector<int> InstituteLounge::AddStageDecals()
{
    std::vector<int> stages;
    // s is the catalogue index; it becomes the decal's stage and is later passed to
    // StartStageSelect.
    const std::vector<SmartPtr<StageInfo>>& catalogue = mApp->mStageMgr->mStages;
    for (size_t s = 0; s < catalogue.size(); ++s) {
        for (const StageInfo::DecalInfo& info : catalogue[s]->mDecals) {
            Image* image = mImageMgr->GetImage(info.mImageName, nullptr, true);
            // A stage shows all of its keepsakes or those before the first
            // that cannot be had.
            if (!image)
                break;
            auto decal = std::make_unique<DecalData>();
            // The name is the key in the profile's seen list: image "lamp" at layer 3 gives
            // "Decal:lamp3".
            decal->mName = StrFormat("Decal:%s%d", info.mImageName.c_str(), info.mLayer);
            decal->mX = info.mX;
            decal->mY = info.mY;
            decal->mHoverRect = TRect<int>(info.mHoverX, info.mHoverY, info.mHoverWidth, info.mHoverHeight);
            decal->mTipText = info.mTipText;
            decal->mLayer = info.mLayer;
            decal->mImage = image;
            decal->mTrophy = -1;
            decal->mStage = int(s);
            decal->mFade = 1.0f;
            decal->mEmitRateMod = info.mEmitRateMod;
            // Each stage is listed once, in catalogue order, the first time it yields a decal.
            if (std::find(stages.begin(), stages.end(), int(s)) == stages.end())
                stages.push_back(int(s));
            SetDecalCurve(decal->mAlphaCurve, info.mAlphaCurve, kDefaultAlphaCurve);
            SetDecalCurve(decal->mOffsetXCurve, info.mXCurve, kDefaultOffsetCurve);
            SetDecalCurve(decal->mOffsetYCurve, info.mYCurve, kDefaultOffsetCurve);
            mDecals.push_back(std::move(decal));
        }
    }
    return stages;
}

// Each new decal waits its turn: trophies and the first two stages drawn
// from the shuffled order show first, each further stage a little later.
void InstituteLounge::AnnounceNewDecals(const std::vector<int>& stageOrder)
{
    // The caller has already checked that the profile exists.
    PlayerInfo* profile = mApp->mPlayerInfo;
    for (auto& decal : mDecals) {
        std::vector<std::string>& seen = profile->mSeenDecals;
        if (std::find(seen.begin(), seen.end(), decal->mName) != seen.end())
            continue;
        float delay = 0.2f;
        if (decal->mTrophy == -1) {
            const auto at = std::find(stageOrder.begin(), stageOrder.end(), decal->mStage);
            const int k = int(at - stageOrder.begin());
            // k is the stage's place in the shuffled order: k 0 and k 1 give 0.2, k 2 gives 1.2,
            // and k 3 gives int(2.4)+0.2 = 2.2.
            delay = float(int(0.8 * k)) + 0.2f;
        }
        // The decal is recorded as seen and the profile is marked dirty right away, so the next
        // refresh shows it at full fade.
        seen.push_back(decal->mName);
        profile->mDirty = true;
        // At 0.005 per update, a 0.2 delay keeps the decal hidden for 40 updates and a 1.2 delay
        // for 240.
        decal->mFade = -delay;
        if (!HasArea(decal->mHoverRect))
            continue;
        const TRect<int>& hover = decal->mHoverRect;
        auto sparkles = std::make_unique<AreaParticleEffect>();
        // Uses the whole id range from the first to the sixth trophy particle image.
        for (int id = IMAGE_TROPHY_PARTICLE1_ID; id <= IMAGE_TROPHY_PARTICLE6_ID; ++id)
            sparkles->mImageIds.push_back(id);
        sparkles->mEmitCurve.SetCurve(kSparkleEmitCurve);
        // The sparkles fill the hover rectangle and are centred on it.
        sparkles->mCenterX = float(hover.mX + hover.mWidth / 2);
        sparkles->mCenterY = float(hover.mY + hover.mHeight / 2);
        sparkles->mWidth = hover.mWidth;
        sparkles->mHeight = hover.mHeight;
        sparkles->mRing = false;
        sparkles->mAdditive = true;
        sparkles->mAlpha = 1.0f;
        sparkles->mDuration = kSparkleDuration;
        sparkles->mDensity = decal->mEmitRateMod * kSparkleDensity;
        decal->mParticles = std::move(sparkles);
    }
}

} // namespace Quib
