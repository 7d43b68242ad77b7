// The trophy room's geometry and drawing: where the portraits and trophies
// sit, how they are lit, fade in or rise, the sparkles on won trophies, the
// particle bursts and the closing curtain. Every portrait table is indexed
// by the stage's character, not by the stage.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/controls/BrambleButton.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/PlayerInfo.h"
#include "game/res/Res.h"
#include "game/screens/ProgressScreen.h"

namespace Quib {

namespace {

// One row per character: mCenter is the point the hidden portrait is centred on and the speech
// anchor, mBurst* is the particle area and mElliptical makes it a ring, mSpotlightScale is how far
// the spot grows, mLit is the top-left where the lit portrait is drawn (not centred), and
// mSpeechD* offsets the bubble from the centre.
struct PortraitPlace {
    int mCenterX, mCenterY;
    int mBurstX, mBurstY, mBurstWidth, mBurstHeight;
    bool mElliptical;
    float mSpotlightScale;
    int mLitX, mLitY;
    int mSpeechDX, mSpeechDY;
    SpeechBubble::EArrowPlacement mArrow;
};

using A = SpeechBubble::EArrowPlacement;
// Indexed by the value GetCharacterForStage returns, so reordering rows moves portraits between
// stages; the four elliptical rows all use a spotlight scale of 0.
constexpr std::array<PortraitPlace, ProgressScreen::kNumPortraits> kPortraits = {{
    {101, 310, 104, 310, 54, 80, false, 0.4f, 73, 264, 9, -1, A::ARROW_LEFT_LOWER},
    {575, 418, 575, 418, 60, 65, false, 0.4f, 544, 378, -7, -3, A::ARROW_RIGHT_LOWER},
    {114, 440, 110, 444, 40, 74, true, 0.0f, 80, 398, 10, -5, A::ARROW_BOTTOM_LEFT},
    {202, 136, 202, 140, 50, 86, false, 0.4f, 167, 92, 2, -2, A::ARROW_LEFT_UPPER},
    {603, 133, 599, 136, 55, 100, false, 0.5f, 565, 81, -10, 0, A::ARROW_RIGHT_UPPER},
    {192, 287, 194, 287, 34, 65, true, 0.0f, 165, 244, 8, -7, A::ARROW_LEFT_LOWER},
    {276, 304, 277, 300, 48, 58, false, 0.4f, 245, 268, 4, -8, A::ARROW_LEFT_LOWER},
    {569, 288, 565, 290, 40, 71, true, 0.0f, 540, 251, -10, 3, A::ARROW_RIGHT_LOWER},
    {224, 428, 222, 428, 51, 57, false, 0.4f, 192, 386, 10, 0, A::ARROW_BOTTOM_LEFT},
    {679, 296, 677, 296, 56, 80, false, 0.4f, 631, 254, -8, -3, A::ARROW_RIGHT_LOWER},
    {699, 436, 698, 440, 40, 71, true, 0.0f, 670, 402, -10, 5, A::ARROW_RIGHT_LOWER},
}};
// Returned for a stage whose character falls outside the table: its centre at -100,-100 keeps
// anything drawn there off the 800 by 600 screen, and ARROW_NONE is the bubble arrow.
constexpr PortraitPlace kUnknownPortrait = {-100, -100, 0, 0, 10, 10, false, 0.0f, 0, 0, 0, 0, A::ARROW_NONE};

// Each trophy has this many sparkle offsets, measured from the trophy's top-left mX, mY.
constexpr int kSparklePoints = 13;

// mX, mY is where the trophy image is drawn, mHover is where the mouse makes it glow, mSpot* is
// where and how large the spot settles, and mBurst* is a rectangular particle area.
struct TrophyPlace {
    int mX, mY;
    TRect<int> mHover;
    int mSpotX, mSpotY;
    float mSpotlightScale;
    int mBurstX, mBurstY, mBurstWidth, mBurstHeight;
    std::array<std::pair<int, int>, kSparklePoints> mSparkles;
};

// Indexed by ETrophy value; a std::array with fewer initialisers than NUM_TROPHIES would zero-fill
// the remaining rows rather than fail to compile.
const std::array<TrophyPlace, NUM_TROPHIES> kTrophies = {{
    {330, 224, {332, 224, 140, 150}, 404, 294, 0.75f, 404, 340, 140, 65,
     {{{4, 28}, {13, 2}, {140, 29}, {134, 10}, {107, 23}, {90, 66}, {59, 68}, {93, 100}, {99, 41}, {57, 60},
       {45, 41}, {86, 24}, {45, 103}}}},
    {458, 23, {458, 23, 64, 125}, 490, 94, 0.5f, 490, 89, 60, 125,
     {{{21, 2}, {63, 22}, {2, 28}, {51, 58}, {8, 105}, {10, 60}, {28, 34}, {51, 27}, {21, 14}, {22, 82},
       {40, 54}, {21, 2}, {63, 22}}}},
    {343, 8, {343, 8, 114, 128}, 403, 77, 0.5f, 403, 77, 90, 120,
     {{{1, 6}, {42, 13}, {71, 57}, {30, 85}, {111, 23}, {76, 28}, {66, 87}, {33, 52}, {70, 57}, {1, 6},
       {42, 13}, {71, 57}, {30, 85}}}},
    {288, 46, {288, 46, 54, 120}, 314, 106, 0.5f, 314, 106, 50, 120,
     {{{4, 17}, {54, 27}, {31, 7}, {21, 0}, {52, 42}, {18, 87}, {33, 37}, {35, 61}, {15, 14}, {48, 27},
       {4, 17}, {54, 27}, {31, 7}}}},
}};
// Used for -1 (no trophy left to present) and out-of-range values: the spot goes to 0,0 at scale
// 0.5, and all its sparkle offsets are zero.
const TrophyPlace kUnknownTrophy = {0, 0, {0, 0, 50, 50}, 0, 0, 0.5f, 0, 0, 50, 50, {}};

// Curve descriptions passed as-is to CurvedVal::SetCurve: one emit curve for portrait bursts, one
// for the adventure trophy, one for the master trophies, and a scale and an alpha curve over a
// sparkle's life.
constexpr const char* kPortraitBurstCurve = "b+0,1,0,1,#### %d6)1 @~###   pGmD-   m#M:'";
constexpr const char* kAdventureBurstCurve = "b+0,0.5,0,1,#### xSdx9 =~### (~###   -PmD-  Z#M:'";
constexpr const char* kMasterBurstCurve = "b+0,0.5,0,1,#### `Z5GC H~Ws|B~###  5]l#s z1rED  I#GAY";
constexpr const char* kSparkleScaleCurve = "b+0,1,0.01,1,####    iz###     8####";
constexpr const char* kSparkleAlphaCurve = "b+0,1,0.01,1,####y~###        %~### &####";

// A sparkle lives 60 updates; age / kSparkleLife gives its curve input from 0 to just under 1.
constexpr int kSparkleLife = 60;
constexpr int kMaxSparkles = 10;
// With n trophies won a sparkle comes with a chance of n in this per update.
constexpr int kSparkleOdds = 150;
// The burst uses this many particle images with consecutive ids starting at
// IMAGE_TROPHY_PARTICLE1_ID.
constexpr int kNumParticleImages = 6;

// Where the adventure trophy rises: the hole in the table and its front edge.
constexpr int kHoleX = 402;
// Vertical centre of the hole, and the y at which the table's front edge is drawn.
constexpr int kHoleY = 364;
constexpr int kGlowX = 403;
constexpr int kTableX = 320;
constexpr int kRiseTop = 224;
constexpr int kRiseX = 330;
// The hole and its glow grow over the first 20 updates of the award and shrink over the last 20.
constexpr int kGrowTicks = 20;
// The room shakes while the update count is above 60 and below duration minus 70, and never while
// growing or shrinking; with a duration of 300 that is updates 61 to 229.
constexpr int kShakeFrom = 60;
constexpr int kShakeUntilBeforeEnd = 70;
// Rise progress is (timer - 120) / (duration - 130), clamped to 0..1; with a duration of 300 it is
// 0 up to update 120, 0.5 at 205 and 1 from 290 on.
constexpr int kRiseFrom = 120;
constexpr int kRiseSpanBeforeEnd = 130;
// Colours are 0xRRGGBB, and each is given its alpha separately where it is used.
constexpr uint32_t kGlowColor = 0xFFCC55;
constexpr uint32_t kHoleGlowColor = 0xFFFF00;
constexpr int kGlowAlpha = 100;

// The curtain's top at its curve's output 1 and 0.
constexpr int kCurtainRise = -635;
// Curtain top = curve output × -635 + 10: output 0 gives 10, output 1 gives -625.
constexpr int kCurtainDown = 10;

// Maps the stage to its character first; a character outside 0..10 gets kUnknownPortrait instead
// of reading past the table.
const PortraitPlace& PortraitOf(int stage)
{
    const int character = GetCharacterForStage(stage);
    if (character < 0 || character >= ProgressScreen::kNumPortraits)
        return kUnknownPortrait;
    return kPortraits[size_t(character)];
}

// Same fallback for trophies, so callers may pass -1 from GetNextTrophyToDisplay.
const TrophyPlace& TrophyOf(int trophy)
{
    if (trophy < 0 || trophy >= NUM_TROPHIES)
        return kUnknownTrophy;
    return kTrophies[size_t(trophy)];
}

// Portrait images are laid out one id per character after firstId; unknown characters give null,
// which every drawing helper below skips.
Image* PortraitImage(int firstId, int stage)
{
    const int character = GetCharacterForStage(stage);
    if (character < 0 || character >= ProgressScreen::kNumPortraits)
        return nullptr;
    return GetImageById(firstId + character);
}

// 0 for a null image keeps the centring and scaling arithmetic defined.
int Width(const Image* image)
{
    return image ? image->mWidth : 0;
}

int Height(const Image* image)
{
    return image ? image->mHeight : 0;
}

void DrawAt(Graphics* g, Image* image, int x, int y)
{
    if (image)
        g->DrawImage(image, x, y);
}

// Also skips zero or negative sizes, which occur when the hole's scale is 0 at the first and last
// update of the award.
void DrawStretched(Graphics* g, Image* image, int x, int y, int width, int height)
{
    if (image && width > 0 && height > 0)
        g->DrawImage(image, x, y, width, height);
}

} // namespace

// Each optional output is written only when its pointer is non-null; x and y are always written.
void ProgressScreen::GetPortraitCenterLoc(int stage, int& x, int& y, int* burstX, int* burstY, int* burstWidth,
                                          int* burstHeight, bool* elliptical)
{
    const PortraitPlace& place = PortraitOf(stage);
    x = place.mCenterX;
    y = place.mCenterY;
    if (burstX)
        *burstX = place.mBurstX;
    if (burstY)
        *burstY = place.mBurstY;
    if (burstWidth)
        *burstWidth = place.mBurstWidth;
    if (burstHeight)
        *burstHeight = place.mBurstHeight;
    if (elliptical)
        *elliptical = place.mElliptical;
}

// The anchor is the centre plus the row's offset: for character 0 that is 101 + 9, 310 - 1, giving
// 110, 309 with the arrow at the lower left.
void ProgressScreen::GetPortraitSpeechInfo(int stage, int& x, int& y, SpeechBubble::EArrowPlacement& placement)
{
    const PortraitPlace& place = PortraitOf(stage);
    x = place.mCenterX + place.mSpeechDX;
    y = place.mCenterY + place.mSpeechDY;
    placement = place.mArrow;
}

// 0 for the elliptical rows and for unknown characters.
float ProgressScreen::GetPortraitSpotlightScale(int stage)
{
    return PortraitOf(stage).mSpotlightScale;
}

TRect<int> ProgressScreen::GetTrophyHoverRect(int trophy)
{
    return TrophyOf(trophy).mHover;
}

// Also refreshes mNextTrophy from the profile. fromHere only sets the target and switches to
// STATE_TRAVEL, keeping the spot's current position, while Start is given just the target and
// scale.
void ProgressScreen::showNextTrophy(bool fromHere)
{
    const PlayerInfo* profile = Profile();
    mNextTrophy = profile ? profile->GetNextTrophyToDisplay() : -1;
    const TrophyPlace& place = TrophyOf(mNextTrophy);
    const QuibVector2 target(float(place.mSpotX), float(place.mSpotY));
    if (fromHere) {
        mSpotlight.mTargetPos = target;
        mSpotlight.mTargetScale = place.mSpotlightScale;
        mSpotlight.setState(SpotlightEffect::STATE_TRAVEL);
    } else {
        mSpotlight.Start(target, place.mSpotlightScale);
    }
}

// The hidden image is centred on mCenter and drawn for every stage; a revealed portrait is drawn
// over it by DrawPortraitPost.
void ProgressScreen::DrawPortraitPre(Graphics* g, int stage)
{
    Image* image = PortraitImage(IMAGE_TROPHY_PORTRAIT_HIDDEN_1_ID, stage);
    const PortraitPlace& place = PortraitOf(stage);
    DrawAt(g, image, place.mCenterX - Width(image) / 2, place.mCenterY - Height(image) / 2);
}

// Below alpha 1 the image is tinted through colorize mode; both colour and colorize are restored
// so later draws are not faded.
void ProgressScreen::DrawPortraitPost(Graphics* g, int stage, float alpha)
{
    const bool faded = alpha < 1;
    if (faded) {
        g->SetColor(Color(255, 255, 255, int(alpha * 255)));
        g->SetColorizeImages(true);
    }
    const PortraitPlace& place = PortraitOf(stage);
    DrawAt(g, PortraitImage(IMAGE_TROPHY_PORTRAIT_1_ID, stage), place.mLitX, place.mLitY);
    if (faded) {
        g->SetColorizeImages(false);
        g->SetColor(Color::White);
    }
}

// Three cases: on the wall (drawn once, then again additively tinted by its hover glow), a master
// trophy being awarded (fading in), or the adventure trophy being awarded (rising). Out-of-range
// values draw nothing.
void ProgressScreen::DrawTrophy(Graphics* g, ETrophy trophy, bool inAward)
{
    if (trophy < 0 || trophy >= NUM_TROPHIES)
        return;
    const TrophyPlace& place = TrophyOf(trophy);
    Image* image = PlayerInfo::TrophyToImage(trophy, true);
    if (!inAward) {
        DrawAt(g, image, place.mX, place.mY);
        // mTrophyGlow must hold an entry for every trophy; the glow scales the tint's alpha, so 1
        // gives alpha 100.
        const float glow = mTrophyGlow[size_t(trophy)];
        if (glow > 0) {
            g->SetColorizeImages(true);
            g->SetDrawMode(DRAW_ADDITIVE);
            g->SetColor(Color(int(kGlowColor), int(kGlowAlpha * glow)));
            DrawAt(g, image, place.mX, place.mY);
            g->SetColor(Color::White);
            g->SetDrawMode(DRAW_NORMAL);
            g->SetColorizeImages(false);
        }
        return;
    }
    if (trophy != TROPHY_ADVENTURE) {
        // Linear fade over the state: update 50 of 100 gives alpha 127; max(…, 1) avoids dividing
        // by a zero duration.
        g->SetColor(Color(255, 255, 255, mUpdateCount * 255 / std::max(mStateDuration, 1)));
        g->SetColorizeImages(true);
        DrawAt(g, image, place.mX, place.mY);
        g->SetColorizeImages(false);
        g->SetColor(Color::White);
        return;
    }
    DrawAdventureTrophyRise(g, image);
}

// The adventure trophy rises out of a hole that opens in the table, in a
// column of light, while the room shakes.
void ProgressScreen::DrawAdventureTrophyRise(Graphics* g, Image* image)
{
    // mShake is cleared first on every call, so it stays set only inside the shake window; Draw
    // reads it before this runs, so the jitter follows the previous frame's value. With a duration
    // of 300 the scale is 0 at update 0, 0.5 at 10, 1 from 20 to 280, then falls to 0 at 300.
    const int timer = mUpdateCount;
    mShake = false;
    float scale = 1;
    if (timer < kGrowTicks) {
        scale = float(timer) / kGrowTicks;
    } else if (timer > mStateDuration - kGrowTicks) {
        scale = float(mStateDuration - timer) / kGrowTicks;
    } else if (timer > kShakeFrom && timer < mStateDuration - kShakeUntilBeforeEnd) {
        mShake = true;
    }

    Image* hole = IMAGE_TROPHY_HOLE;
    const int holeWidth = int(float(Width(hole)) * scale);
    const int holeHeight = int(float(Height(hole)) * scale);
    DrawStretched(g, hole, kHoleX - holeWidth / 2, kHoleY - holeHeight / 2, holeWidth, holeHeight);

    Image* glow = IMAGE_CATCHERGLOW;
    g->SetColorizeImages(true);
    g->SetColor(Color(int(kHoleGlowColor), 255));
    // The glow is 1.32 times the scaled width, but its height uses the scale twice and then 1.5,
    // so the column grows taller faster than wider; its bottom sits a tenth of its height below
    // kHoleY.
    const int glowWidth = int(int(float(Width(glow)) * scale) * 1.32);
    const int glowHeight = int(int(float(Height(glow)) * scale * scale) * 1.5);
    DrawStretched(g, glow, kGlowX - glowWidth / 2, int(kHoleY - 0.9 * glowHeight), glowWidth, glowHeight);
    g->SetColor(Color::White);
    g->SetColorizeImages(false);

    const double progress =
        std::clamp(double(timer - kRiseFrom) / double(mStateDuration - kRiseSpanBeforeEnd), 0.0, 1.0);
    const double rise = mTrophyRiseCurve.GetOutVal(progress);
    Image* table = IMAGE_TROPHY_TABLE_BOTTOM;
    // The trophy's top slides from the table's bottom edge (rise 0) up to kRiseTop (rise 1); only
    // bottom - top rows are drawn, taken from the image's top, and the table drawn afterwards
    // covers the lower part. With a 60-pixel table, bottom is 424 and rise 0.5 puts the top at
    // 324, showing 100 rows.
    const int bottom = kHoleY + Height(table);
    const int top = int(kRiseTop + (bottom - kRiseTop) * (1 - rise));
    if (image && bottom > top) {
        const int visible = std::min(bottom - top, image->mHeight);
        g->DrawImage(image, TRect<int>(kRiseX, top, image->mWidth, visible),
                     TRect<int>(0, 0, image->mWidth, visible));
    }
    DrawAt(g, table, kTableX, kHoleY);
}

// With n trophies won, a sparkle is added with a chance of n in 150 per update (3 won gives 2%),
// and none when n is 0 or 10 are alive. Scanning starts at a random trophy and wraps; the first
// won trophy tries the twelve points after a random one, and if all of them already sparkle the
// next won trophy is tried.
void ProgressScreen::CheckAddRandomTrophySparkle()
{
    const PlayerInfo* profile = Profile();
    if (!profile)
        return;
    auto won = [profile](int trophy) {
        // Checks the vector's size first, so a profile with fewer entries counts those trophies as
        // not won.
        return size_t(trophy) < profile->mTrophyWins.size() && profile->mTrophyWins[size_t(trophy)] != 0;
    };
    int count = 0;
    for (int trophy = 0; trophy < NUM_TROPHIES; ++trophy)
        count += won(trophy) ? 1 : 0;
    if (int(mSparkles.size()) >= kMaxSparkles || random() % kSparkleOdds >= count)
        return;
    const int start = int(random() % NUM_TROPHIES);
    for (int step = 0; step < NUM_TROPHIES; ++step) {
        const int trophy = (start + step) % NUM_TROPHIES;
        if (!won(trophy))
            continue;
        const TrophyPlace& place = kTrophies[size_t(trophy)];
        const int first = int(random() % kSparklePoints);
        for (int k = 1; k < kSparklePoints; ++k) {
            const auto& point = place.mSparkles[size_t((first + k) % kSparklePoints)];
            const QuibVector2 at(float(place.mX + point.first), float(place.mY + point.second));
            const bool taken = std::any_of(mSparkles.begin(), mSparkles.end(), [&at](const auto& sparkle) {
                return sparkle.first.x == at.x && sparkle.first.y == at.y;
            });
            if (!taken) {
                mSparkles.emplace_back(at, 0);
                return;
            }
        }
    }
}

// Ages every sparkle by one update and drops those that reached kSparkleLife, keeping the rest in
// order.
void ProgressScreen::UpdateTrophySparkles()
{
    for (auto& sparkle : mSparkles)
        ++sparkle.second;
    mSparkles.erase(std::remove_if(mSparkles.begin(), mSparkles.end(),
                                   [](const auto& sparkle) { return sparkle.second >= kSparkleLife; }),
                    mSparkles.end());
}

// The curves are set again on every draw; each sparkle is centred on its point, its size and alpha
// read from the curves at age / 60. Without the sparkle image nothing is drawn.
void ProgressScreen::DrawTrophySparkles(Graphics* g)
{
    mSparkleScaleCurve.SetCurve(kSparkleScaleCurve);
    mSparkleAlphaCurve.SetCurve(kSparkleAlphaCurve);
    Image* image = IMAGE_TROPHY_SPARKLE;
    if (!image)
        return;
    g->SetColorizeImages(true);
    for (const auto& [at, age] : mSparkles) {
        const double life = double(age) / kSparkleLife;
        const double scale = mSparkleScaleCurve.GetOutVal(life);
        const double alpha = mSparkleAlphaCurve.GetOutVal(life);
        g->SetColor(Color(255, 255, 255, int(alpha * 255)));
        const double width = scale * image->mWidth;
        const double height = scale * image->mHeight;
        DrawStretched(g, image, int(at.x - 0.5 * width), int(at.y - 0.5 * height), int(width), int(height));
    }
    g->SetColorizeImages(false);
    g->SetColor(Color::White);
}

// Resets the shared effect, so a new burst replaces any running one; the image list is rebuilt
// each time, and particles are drawn additively, as a ring when elliptical is set.
void ProgressScreen::SetUpBurst(int centerX, int centerY, int width, int height, bool elliptical,
                                const char* curve, int duration)
{
    mAreaEffect.Reset();
    mAreaEffect.mImageIds.clear();
    for (int i = 0; i < kNumParticleImages; ++i)
        mAreaEffect.mImageIds.push_back(IMAGE_TROPHY_PARTICLE1_ID + i);
    mAreaEffect.mEmitCurve.SetCurve(curve);
    mAreaEffect.mCenterX = float(centerX);
    mAreaEffect.mCenterY = float(centerY);
    mAreaEffect.mAlpha = 1.0f;
    mAreaEffect.mWidth = width;
    mAreaEffect.mHeight = height;
    mAreaEffect.mAdditive = true;
    mAreaEffect.mRing = elliptical;
    mAreaEffect.mDuration = duration;
}

// Takes mStateDuration as it is at the call, so the burst matches the state's length only if the
// duration is set first.
void ProgressScreen::SetUpPortraitBurst(int stage)
{
    const PortraitPlace& place = PortraitOf(stage);
    SetUpBurst(place.mBurstX, place.mBurstY, place.mBurstWidth, place.mBurstHeight, place.mElliptical,
               kPortraitBurstCurve, mStateDuration);
}

// Trophy bursts are never rings; the adventure trophy has its own emit curve, every other trophy
// the master curve.
void ProgressScreen::SetUpTrophyBurst(int trophy)
{
    const TrophyPlace& place = TrophyOf(trophy);
    SetUpBurst(place.mBurstX, place.mBurstY, place.mBurstWidth, place.mBurstHeight, false,
               trophy == TROPHY_ADVENTURE ? kAdventureBurstCurve : kMasterBurstCurve, mStateDuration);
}

// Layers from the back: black fill, hidden and lit portraits, particles, the room image, frame and
// helix back half, trophies, helix front half, spotlight, sparkles and bubbles. The jitter is -2
// to 2 pixels per axis and is undone before the Continue image, so the button never shakes.
void ProgressScreen::Draw(Graphics* g)
{
    int shakeX = 0;
    int shakeY = 0;
    if (mShake) {
        shakeX = int(random() % 5) - 2;
        shakeY = int(random() % 5) - 2;
        g->Translate(shakeX, shakeY);
    }
    g->SetColor(Color::Black);
    g->FillRect(0, 0, 800, 600);
    g->SetColor(Color::White);
    const float timer = float(std::max(mUpdateCount, 0));

    PlayerInfo* profile = Profile();
    if (profile) {
        for (int stage = 0; stage < kNumPortraits; ++stage)
            DrawPortraitPre(g, stage);
        // While a portrait is revealed, stage `shown` fades in with timer / duration over the full
        // ones: with 3 shown, stages 0 to 2 are fully lit and stage 3 is partly faded in.
        const int shown = GetShownPortraits();
        if (mState == STATE_PORTRAIT_REVEAL) {
            for (int stage = 0; stage < std::min(shown + 1, kNumPortraits); ++stage)
                DrawPortraitPost(g, stage, stage == shown ? timer / float(std::max(mStateDuration, 1)) : 1.0f);
        } else {
            for (int stage = 0; stage < std::min(shown, kNumPortraits); ++stage)
                DrawPortraitPost(g, stage, 1.0f);
        }
    }
    mAreaEffect.Draw(g);
    DrawAt(g, IMAGE_TROPHY_TROPHYROOM_SCREEN, 0, 0);
    DrawScreenFrame(g);
    mHelix.Draw(g, false);

    if (profile) {
        for (int trophy = 0; trophy < NUM_TROPHIES; ++trophy) {
            if (size_t(trophy) < profile->mTrophyShown.size() && profile->mTrophyShown[size_t(trophy)] != 0)
                DrawTrophy(g, ETrophy(trophy), false);
        }
        if (mState == STATE_TROPHY_AWARD) {
            // mNextTrophy is refreshed from the profile on every frame of the award.
            mNextTrophy = profile->GetNextTrophyToDisplay();
            if (mNextTrophy != -1)
                DrawTrophy(g, ETrophy(mNextTrophy), true);
        }
    }
    mHelix.Draw(g, true);
    mSpotlight.Draw(g);
    // The effect's overlay pass is drawn here only in 3D mode.
    if (g->mIs3D)
        mAreaEffect.DrawOverlay(g);
    DrawTrophySparkles(g);
    for (const std::unique_ptr<SpeechBubble>& bubble : mBubbles) {
        if (bubble)
            bubble->Draw(g, 0, 0);
    }
    for (const std::unique_ptr<SpeechBubble>& bubble : mFadingBubbles)
        bubble->Draw(g, 0, 0);
    if (mShake)
        g->Translate(-shakeX, -shakeY);
    DeferOverlay(0);
    // mContinueButton must already exist; its image is drawn 32 left and 16 up from the button's
    // position.
    if (mContinueButton->mVisible)
        DrawAt(g, IMAGE_TROPHY_EXIT_BUTTON, mContinueButton->mX - 32, mContinueButton->mY - 16);
}

// Draws only while closing: the main curtain moves with mCurtainCurve, the side curtains stay at
// the edges, every bubble still in its slot is asked to hide on each call, and the frame is drawn
// last over the curtain.
void ProgressScreen::DrawOverlay(Graphics* g)
{
    if (mState != STATE_CLOSING)
        return;
    DrawAt(g, IMAGE_TROPHY_CURTAIN, 0, int(mCurtainCurve.GetOutVal() * kCurtainRise + kCurtainDown));
    DrawAt(g, IMAGE_TROPHY_CURTAIN_L, 0, 0);
    Image* right = IMAGE_TROPHY_CURTAIN_R;
    DrawAt(g, right, 800 - Width(right), 0);
    for (const std::unique_ptr<SpeechBubble>& bubble : mBubbles) {
        if (bubble)
            bubble->Hide(0);
    }
    DrawScreenFrame(g);
}

} // namespace Quib
