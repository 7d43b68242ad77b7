/*
 * Shows a prize wheel whose arrow slows down and lands on one of four quadrants. Init picks a
 * random start angle and a random run of ticks without braking. Each Update then fades the lights
 * and moves the arrow through UpdatePointer until the speed reaches zero, and Stop reports the
 * quadrant's result to the logic manager. From then on mResultTick counts up: the winning quadrant
 * blinks, the wheel slides out, and past kLeaveTick the dialog removes itself and hands the ball
 * and peg to FinishSlotMachine. SyncState writes and reads all of this state, so a spin can be
 * restored from a record.
 */
#include "game/board/SlotMachineDialog.h"

#include <algorithm>
#include <cmath>

#include "core/MTRand.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/SoundMgr.h"
#include "game/playfield/Ball.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

constexpr float kPi = 3.14159265358979f;
// Half a light's width added before the angle becomes a light number.
constexpr float kLightOffset = 0.08726647f;
constexpr float kQuarterPi = kPi / 4;
constexpr float kBrakeStep = 0.0008f;
constexpr float kDingBrakeStep = 0.0016f;
// The arrow brakes from SlotMachineDialog::kStartSpeed, 187.5 steps of
// kBrakeStep, by one step or two at a time: while it turns it turns at least
// half a step a tick (0.0004, roundings apart). Much slower, it would take
// hours to pass a border light, where it never brakes, or stand on one for
// ever.
constexpr float kSlowestTurn = kBrakeStep / 4;
// mDingCount cycles through this many phases, one step per ding.
constexpr int32_t kDingPhases = 4;
// After the stop the winning quadrant blinks in phases of this many ticks, dark first.
constexpr int32_t kBlinkTicks = 20;
constexpr int32_t kPreferredHeight = 300;
constexpr int32_t kSlideOutY = 600;
constexpr int32_t kMaxAlpha = 255;

struct Place {
    int32_t mX;
    int32_t mY;
};

// Where each quadrant's highlight is drawn.
constexpr Place kHighlightPlaces[4] = {{75, 19}, {19, 76}, {72, 212}, {206, 76}};
constexpr Place kPrizePlace = {95, 240};
constexpr Place kArrowPlace = {130, 91};
constexpr Place kArrowPivot = {44, 84};

// The centre of each light, in the dialog's pixels.
constexpr Place kLightPlaces[SlotMachineDialog::kNumLights] = {
    {162, 4},   {138, 6},   {114, 12},  {91, 21},   {70, 34},   {48, 48},   {35, 69},   {22, 90},
    {12, 113},  {7, 137},   {4, 162},   {7, 186},   {12, 211},  {22, 234},  {35, 255},  {48, 273},
    {70, 290},  {91, 303},  {114, 312}, {137, 318}, {162, 320}, {187, 318}, {211, 312}, {234, 302},
    {255, 290}, {273, 272}, {290, 255}, {303, 234}, {312, 211}, {318, 187}, {320, 162}, {318, 137},
    {312, 113}, {303, 90},  {290, 69},  {274, 47},  {255, 34},  {234, 22},  {211, 12},  {187, 6}};

// Lights on the quadrant borders, where the arrow never brakes.
bool IsBorderLight(int32_t light)
{
    // Lights 5, 15, 25 and 35 straddle the quadrant edges at π/4, 3π/4, 5π/4 and 7π/4.
    return light % 10 == 5;
}

// The light just past a border: the ding.
bool IsDingLight(int32_t light)
{
    return light % 10 == 6;
}

int32_t PrizeCelOf(PowerupType power)
{
    // Any other power gets cel 0.
    switch (power) {
    case POWERUP_MULTIBALL: return 1;
    case POWERUP_PYRAMID: return 2;
    case POWERUP_SPACEBLAST: return 3;
    case POWERUP_FLIPPERS: return 4;
    case POWERUP_SPOOKYBALL: return 5;
    case POWERUP_FLOWERPOWER: return 6;
    case POWERUP_FIREBALL: return 7;
    case POWERUP_ZENBALL: return 8;
    case POWERUP_CHAINLIGHTNING: return 9;
    default: return 0;
    }
}

Image* HighlightImage(int32_t quadrant)
{
    switch (quadrant) {
    case 0: return IMAGE_SPIN_TRIPLEON;
    case 1: return IMAGE_SPIN_HATON;
    case 2: return IMAGE_SPIN_RANDOMON;
    default: return IMAGE_SPIN_EXTRAON;
    }
}

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// The wheel's place and slide stay within a few screens; beyond, the slide's
// arithmetic would overflow.
constexpr int32_t kMaxPlace = 100000;

bool IsPlaceValid(const int32_t (&scroll)[2], const int32_t (&box)[4])
{
    return InRange(scroll[0], -kMaxPlace, kMaxPlace) && InRange(box[0], -kMaxPlace, kMaxPlace) &&
        InRange(box[1], -kMaxPlace, kMaxPlace) && InRange(box[2], 0, kMaxPlace) && InRange(box[3], 0, kMaxPlace);
}

void DrawCentred(Graphics* g, Image* image, const Place& at, int32_t cel, bool mirror)
{
    // Centres one cel on the point; mirror flips it, which is used for the right-hand border
    // lights.
    const int32_t width = image->GetCelWidth();
    const int32_t height = image->GetCelHeight();
    const TRect<int> source = image->GetCelRect(cel);
    g->DrawImageMirror(image, at.mX - width / 2, at.mY - height / 2, source, mirror);
}

} // namespace

SlotMachineDialog::SlotMachineDialog(Board* board)
    : BrambleDialog(kDialogId, true, "", "", "", 0), mBoard(board), mApp(board ? board->mApp : nullptr)
{
}

SlotMachineDialog::~SlotMachineDialog() = default;

void SlotMachineDialog::Init(Ball* ball, PhysObj* peg)
{
    mBall = ball;
    mPeg = peg;
    mQuadrant = 0;
    mResultTick = 0;
    // A whole number of degrees from 0 to 359, turned into radians.
    mAngle = float(Rand() % 360) * kPi / 180;
    mSpeed = kStartSpeed;
    mCurLight = 0;
    std::fill(std::begin(mLights), std::end(mLights), 0);
    mDingCount = 0;
    // The arrow runs this many ticks after the start delay before it brakes.
    mFreeRunTicks = int32_t(Rand() % kFreeRunRange);
    mStartDelay = kStartDelay;
    Image* spinner = IMAGE_SPIN_SPINNER;
    // Sizes the dialog to the spinner image at its current place; a missing image gives zero size.
    Resize(mX, mY, spinner ? spinner->GetWidth() : 0, spinner ? spinner->GetHeight() : 0);
    mPrizeCel = PrizeCelOf(mBoard->mLogicMgr->GetSlotMachinePowerup());
    // Lights the arrow's first light and sets its quadrant before the first draw.
    CalcCurLight();
}

int32_t SlotMachineDialog::LightAt(float angle)
{
    // There are 20/π lights per radian: π/2 gives (1.571 + 0.087) × 20 / π ≈ 10.55, which is light
    // 10, and angle 0 gives light 0. A negative result is folded back into range.
    const int32_t light = int32_t((angle + kLightOffset) * 20 / kPi) % kNumLights;
    return light < 0 ? light + kNumLights : light;
}

int32_t SlotMachineDialog::QuadrantAt(float angle)
{
    // Quadrant 0 surrounds angle 0 and wraps through 2π; quadrants 1 to 3 are quarter turns
    // centred on π/2, π and 3π/2. An angle just below 0 or just above 2π falls in quadrant 0.
    if (angle < kQuarterPi || angle >= 7 * kQuarterPi)
        return 0;
    if (angle < 3 * kQuarterPi)
        return 1;
    if (angle < 5 * kQuarterPi)
        return 2;
    return 3;
}

int32_t SlotMachineDialog::ResultOf(int32_t quadrant)
{
    // Results do not follow quadrant order: quadrant 0 yields 2 and quadrant 2 yields 0, and & 3
    // keeps any index inside the table.
    static constexpr int32_t kResults[4] = {2, 1, 0, 3};
    return kResults[quadrant & 3];
}

void SlotMachineDialog::Update()
{
    // Nothing moves or fades while the board is paused.
    if (mBoard->IsPaused())
        return;
    BrambleDialog::Update();
    MarkDirty();
    // Each light loses one glow step per tick once the arrow has left it, which leaves a fading
    // trail.
    for (int32_t& glow : mLights)
        if (glow > 0)
            --glow;
    // mResultTick stays 0 while the arrow still spins.
    if (mResultTick == 0) {
        UpdatePointer();
        return;
    }
    ++mResultTick;
    // Sets the scroll target to 600 so the wheel slides down off the dialog's place.
    if (mResultTick == kSlideOutTick) {
        mScrollTarget = kSlideOutY;
        mScrollDirection = 1;
    }
    if (mResultTick > kLeaveTick) {
        // The prize comes once the wheel is gone; the spin lets go of its
        // ball and peg first, as granting may start another spin.
        const SmartPtr<Ball> ball = mBall;
        const SmartPtr<PhysObj> peg = mPeg;
        mBall = nullptr;
        mPeg = nullptr;
        mBoard->RemoveSlotMachineDialog();
        if (ball && peg)
            mBoard->mLogicMgr->FinishSlotMachine(ball.Get(), peg.Get());
        return;
    }
    CalcCurLight();
}

void SlotMachineDialog::UpdatePointer()
{
    const int32_t lightBefore = mCurLight;
    const bool waiting = mStartDelay > 0;
    // During the start delay the arrow holds still, and neither the free run nor the braking
    // counts down.
    if (waiting)
        --mStartDelay;
    else
        mAngle -= mSpeed;
    CalcCurLight();
    if (mAngle > kTwoPi)
        mAngle -= kTwoPi;
    if (mAngle < 0)
        mAngle += kTwoPi;
    if (waiting)
        return;
    if (mFreeRunTicks > 0)
        --mFreeRunTicks;

    const int32_t light = mCurLight;
    if (IsBorderLight(light)) {
        // The arrow never comes to rest between two prizes.
    } else if (IsDingLight(light) && light != lightBefore) {
        mBoard->mSoundMgr->AddSound(SOUND_DING, 0, 0, 0, 0, -1);
        mDingCount = (mDingCount + 1) % kDingPhases;
        if (mFreeRunTicks == 0)
            mSpeed -= kDingBrakeStep;
    } else if (mFreeRunTicks == 0) {
        // Every other light brakes one step per tick once the free run has ended.
        mSpeed -= kBrakeStep;
    }
    // Border lights never brake, so the speed can only reach zero on a light inside a quadrant.
    if (mSpeed <= 0)
        Stop();
}

void SlotMachineDialog::Stop()
{
    // The result is reported at once; the prize itself is granted only after the slide-out, in
    // Update.
    mBoard->mLogicMgr->DoSlotMachineResult(ResultOf(mQuadrant), mBall.Get());
    mSpeed = 0;
    // mResultTick 1 starts the blink and slide-out count in Update.
    mResultTick = 1;
}

void SlotMachineDialog::CalcCurLight()
{
    mQuadrant = QuadrantAt(mAngle);
    if (mResultTick == 0) {
        mCurLight = LightAt(mAngle);
        mLights[mCurLight] = kLitGlow;
        return;
    }
    // After the stop the trail is cleared, and in lit phases all eleven lights of the quadrant
    // glow, from border to border: for quadrant 1 that is lights 5 through 15.
    std::fill(std::begin(mLights), std::end(mLights), 0);
    // mResultTick/kBlinkTicks even is a dark phase: ticks 1 to 19 are dark, 20 to 39 lit, 40 to 59
    // dark.
    if ((mResultTick / kBlinkTicks) % 2 == 0)
        return;
    for (int32_t i = -5; i <= 5; ++i)
        mLights[(mQuadrant * 10 + i + kNumLights) % kNumLights] = kLitGlow;
}

void SlotMachineDialog::MouseDown(int, int, int)
{
    // A click while paused only resumes the game.
    if (mBoard->IsPaused()) {
        mBoard->Pause(false);
        return;
    }
    // Clicks after the stop are ignored.
    if (mResultTick != 0 || mSpeed <= 0)
        return;
    // Runs the rest of the spin at once, with its dings and braking, until Stop sets mResultTick.
    while (mResultTick == 0)
        UpdatePointer();
    // Drops the glow trail that the instant run left behind.
    std::fill(std::begin(mLights), std::end(mLights), 0);
}

int SlotMachineDialog::GetPreferredHeight(int)
{
    return kPreferredHeight;
}

void SlotMachineDialog::Resize(int x, int y, int width, int height)
{
    Dialog::Resize(x, y, width, height);
}

bool SlotMachineDialog::IsHighlightShown() const
{
    // Matches CalcCurLight: hidden during the start delay, shown while spinning, and after the
    // stop shown only in odd blink phases.
    return mStartDelay == 0 && (mResultTick == 0 || (mResultTick / kBlinkTicks) % 2 == 1);
}

void SlotMachineDialog::Draw(Graphics* g)
{
    // Draws nothing while the pause fade is up.
    if (mBoard->mPauseFade > 0)
        return;
    if (Image* spinner = IMAGE_SPIN_SPINNER)
        g->DrawImage(spinner, 0, 0);
    const bool highlight = IsHighlightShown();
    if (Image* lit = highlight ? HighlightImage(mQuadrant) : nullptr)
        g->DrawImage(lit, kHighlightPlaces[mQuadrant].mX, kHighlightPlaces[mQuadrant].mY);
    // The prize picture lights only while quadrant 2, whose result is 0, is highlighted.
    const bool prizeLit = highlight && mQuadrant == 2;
    if (Image* prize = prizeLit ? IMAGE_SPIN_RANDOMTEXTON : IMAGE_SPIN_RANDOMTEXT)
        g->DrawImageCel(prize, kPrizePlace.mX, kPrizePlace.mY, mPrizeCel);
    DrawLights(g);
    // The arrow is drawn last, over the lights, rotated by mAngle about its pivot.
    if (Image* arrow = IMAGE_SPIN_ARROW)
        g->DrawImageRotated(arrow, kArrowPlace.mX, kArrowPlace.mY, mAngle, kArrowPivot.mX, kArrowPivot.mY);
}

void SlotMachineDialog::DrawLights(Graphics* g)
{
    Image* rim = IMAGE_SPIN_RIMLIGHT;
    Image* border = IMAGE_SPIN_RIMLIGHT2;
    g->SetColorizeImages(true);
    for (int32_t i = 0; i < kNumLights; ++i) {
        if (mLights[i] <= 0)
            continue;
        // Alpha follows the glow: 255 at kLitGlow and about half of that at half the glow.
        g->SetColor(Color(255, 255, 255, mLights[i] * kMaxAlpha / kLitGlow));
        if (!IsBorderLight(i)) {
            if (rim)
                DrawCentred(g, rim, kLightPlaces[i], 0, false);
        } else if (border) {
            // Border lights use the second image: cel 1 for the two lower ones, 15 and 25,
            // mirrored for the two right-hand ones, 25 and 35; light 5 takes cel 0 unmirrored.
            const bool lower = i == 15 || i == 25;
            const bool right = i == 25 || i == 35;
            DrawCentred(g, border, kLightPlaces[i], lower ? 1 : 0, right);
        }
    }
    g->SetColorizeImages(false);
}

void SlotMachineDialog::SyncState(DataSync& sync)
{
    // Read into a copy first: a damaged record leaves the shown wheel as it was.
    int32_t quadrant = mQuadrant;
    int32_t resultTick = mResultTick;
    SmartPtr<Ball> ball = mBall;
    SmartPtr<PhysObj> peg = mPeg;
    float angle = mAngle;
    float speed = mSpeed;
    int32_t curLight = mCurLight;
    int32_t lights[kNumLights];
    std::copy(std::begin(mLights), std::end(mLights), lights);
    // The counters and the slide and box values are packed into arrays so that one loop syncs each
    // group.
    int32_t counters[4] = {mDingCount, mPrizeCel, mFreeRunTicks, mStartDelay};
    int32_t scroll[2] = {mScrollTarget, mScrollDirection};
    int32_t box[4] = {mX, mY, mWidth, mHeight};

    // The order of these calls is the record's layout: the same sequence writes and reads, so any
    // change here changes the format.
    sync.SyncLong(quadrant);
    sync.SyncLong(resultTick);
    DataSync_SyncSmartPtr(sync, ball);
    DataSync_SyncSmartPtrFactory(sync, peg);
    SyncRecordFloat(sync, angle);
    SyncRecordFloat(sync, speed);
    sync.SyncLong(curLight);
    for (int32_t& glow : lights)
        sync.SyncLong(glow);
    for (int32_t& counter : counters)
        sync.SyncLong(counter);
    for (int32_t& value : scroll)
        sync.SyncLong(value);
    for (int32_t& value : box)
        sync.SyncLong(value);
    // Writing ends here; only a read is checked and applied.
    if (!sync.mReader)
        return;

    // These pick lights, pictures and cels and turn the angle into a light
    // number; the wheel itself never leaves these ranges.
    const bool glowsValid = std::all_of(std::begin(lights), std::end(lights),
                                        [](int32_t glow) { return InRange(glow, 0, kLitGlow); });
    // A speed of 0 means a stopped wheel; any other speed must be at least kSlowestTurn so that a
    // restored spin still ends. resultTick may go up to kLeaveTick, since Update leaves once it
    // passes that.
    const bool valid = angle >= 0 && angle <= kTwoPi && (speed == 0 || speed >= kSlowestTurn) && speed <= kStartSpeed &&
        InRange(quadrant, 0, 3) && InRange(resultTick, 0, kLeaveTick) && InRange(curLight, 0, kNumLights - 1) && glowsValid &&
        InRange(counters[0], 0, kDingPhases - 1) && InRange(counters[1], 0, kNumPrizeCels - 1) &&
        InRange(counters[2], 0, kFreeRunRange - 1) && InRange(counters[3], 0, kStartDelay) &&
        IsPlaceValid(scroll, box);
    // Throwing before any member changes leaves the shown wheel as it was.
    if (!valid)
        throw DataReaderException();

    mQuadrant = quadrant;
    mResultTick = resultTick;
    mBall = ball;
    mPeg = peg;
    mAngle = angle;
    mSpeed = speed;
    mCurLight = curLight;
    std::copy(std::begin(lights), std::end(lights), mLights);
    mDingCount = counters[0];
    mPrizeCel = counters[1];
    mFreeRunTicks = counters[2];
    mStartDelay = counters[3];
    mScrollTarget = scroll[0];
    mScrollDirection = scroll[1];
    // Resize applies the restored place and size.
    Resize(box[0], box[1], box[2], box[3]);
}

} // namespace Quib
