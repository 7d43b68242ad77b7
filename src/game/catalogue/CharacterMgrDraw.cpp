// Drawing of the characters beside the play field: the portrait, the
// launcher's portrait, the power banner and counter, and the power state
// they show.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "framework/app/QuibAppBase.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/GameMode.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr int32_t kShooterWidth = 82;
constexpr int32_t kShooterHeight = 192;
constexpr int32_t kShooterRows = 3;
// 192 / 3 = 64 pixels per row.
constexpr int32_t kShooterRowHeight = kShooterHeight / kShooterRows;
constexpr int32_t kSeamsY = 1;
constexpr int32_t kBarrelX = 10;
constexpr int32_t kBarrelY = 3;

// The portrait window on the screen.
constexpr int32_t kPortraitX = 352;
constexpr int32_t kPortraitY = 24;
constexpr int32_t kPortraitWidth = 91;
constexpr int32_t kPortraitHeight = 88;
// A clip no zoomed portrait reaches the edge of.
constexpr int32_t kOpenClipOrigin = -100000;
constexpr int32_t kOpenClipSize = 200000;

// Logic states as the board's GetLogicState reports them.
constexpr int32_t kStatePreShot = 1;
constexpr int32_t kStateShot = 2;
constexpr int32_t kStateLevelIntro = 8;
// The adventure stage whose intro hides the portrait even when the level is restarted.
constexpr int32_t kStageWithoutIntroPortrait = 10;

constexpr float kYinYangTurnPerUpdate = 0.05f;

// The launcher's portrait and what lies behind it.
constexpr int32_t kShooterBackX = 333;
constexpr int32_t kShooterBackY = 25;
constexpr int32_t kOrbGlowX = 359;
constexpr int32_t kOrbGlowY = 31;
constexpr int32_t kLastShooterStage = 9;
// The image is moved this far along its own y before it is turned, so it hangs off the pivot.
constexpr float kShooterDrop = 72;
constexpr int32_t kRowRest = 0;
constexpr int32_t kRowPressed = 1;
constexpr int32_t kRowShot = 2;
constexpr int32_t kShotRowTicks = 3;
constexpr int32_t kReplayShotRowDelay = 9;
// The loaded ball is hidden until the counter passes this, then slides in.
constexpr int32_t kBallHiddenUntil = 25;
// The slide distance is 2 * count - 60: at count 26 it is -8, and at 30 it is 0, where the ball
// sits base + gap + radius from the pivot.
constexpr float kBallSlideStep = 2;
constexpr float kBallSlideStart = 60;

// The power banner and counter.
constexpr int32_t kBannerX = 343;
constexpr int32_t kBannerY = 1;
constexpr int32_t kBannerLastRow = 10;
constexpr int32_t kBlinkPhase = 20;
// A blink is 40 ticks: the banner is dark while (value / 20) is even. DoPowerupBlink(2) sets 79;
// the value runs lit from 79 to 60, dark from 59 to 40, lit from 39 to 20 and dark from 19 to 1.
// The -1 makes the blink start lit.
constexpr int32_t kBlinkTicks = 40;
constexpr int32_t kSlowBlinkPhase = 30;
constexpr int32_t kCounterX = 382;
constexpr int32_t kCounterY = 17;
constexpr int32_t kCounterTextX = 400;
constexpr int32_t kCounterTextY = 32;
constexpr int32_t kMaxShownCount = 99;
// 239 / 30 = 7, which is odd, so a counter blink begins with the number shown.
constexpr int32_t kCounterBlinkTicks = 239;
// No counter: the power has none, or nothing has been shown yet.
constexpr int32_t kNoCounter = -1;
// Distinct from kNoCounter, so the first value recorded does not count as a change worth blinking.
constexpr int32_t kNothingShown = -2;

bool EyeExists(const QuibVector2& eye)
{
    return eye.x >= 0;
}

int32_t PlayerSlot(int32_t player)
{
    // Any player other than 1 uses slot 0, so the two-entry power-count array is always indexed in
    // range.
    return player == 1 ? 1 : 0;
}

// Drawn centred on a point.
void DrawCentred(Graphics& g, Image* image, const QuibVector2& at)
{
    g.DrawImageF(image, at.x - float(image->mWidth) / 2, at.y - float(image->mHeight) / 2);
}

// The point turned about the pivot by the launcher's angle (pi/2 is up).
QuibVector2 RotateXY(const QuibVector2& point, const QuibVector2& pivot, float angle)
{
    // At angle pi/2, c = 0 and s = 1: a point d to the right of the pivot goes to d above it,
    // because screen y grows downwards.
    const float dx = point.x - pivot.x;
    const float dy = point.y - pivot.y;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return QuibVector2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
}

} // namespace

void CharacterMgr::CreateShooterImage(int cel)
{
    // The image is reused at its fixed size and cleared rather than made again.
    if (mShooterImage) {
        mShooterImage->Clear();
    } else {
        mShooterImage = std::make_unique<MemoryImage>();
        mShooterImage->Create(kShooterWidth, kShooterHeight);
    }
    mShooterImage->SetImageMode(true, true);
    mShooterImage->mCelColumns = 1;
    mShooterImage->mCelRows = kShooterRows;
    // One row per look of the launcher: resting, firing and just fired.
    Graphics g(mShooterImage.get());
    for (int row = 0; row < kShooterRows; ++row) {
        const int top = row * kShooterRowHeight;
        // A missing image is skipped. The seams take the decoration's cel, and the barrel takes
        // the row's cel.
        if (IMAGE_IP_SEAMS)
            g.DrawImageCel(IMAGE_IP_SEAMS, 0, top + kSeamsY, cel);
        if (IMAGE_IP_SHOOTER)
            g.DrawImageCel(IMAGE_IP_SHOOTER, kBarrelX, top + kBarrelY, row);
    }
    // Must follow the drawing, so the image's bits are taken up as changed.
    mShooterImage->BitsChanged();
}

void CharacterMgr::DoPowerupBlink(int n)
{
    mPowerupBlink = n * kBlinkTicks - 1;
}

void CharacterMgr::CalcPowerupActive(PortraitServices* board)
{
    const int32_t player = PlayerSlot(board->GetCurPlayer());
    const int32_t power = board->GetPowerupType(player);
    const bool aiming = board->GetLogicState() == kStatePreShot;
    // A power spent by the shot under way counts as used.
    auto count = [&](int32_t kind, bool spentByShot) {
        const int32_t n = board->GetPowerupCount(player, kind);
        // While the ball is in flight, a guide count of 3 shows 2; while aiming it shows 3.
        return spentByShot && !aiming && n > 0 ? n - 1 : n;
    };
    int32_t counter = kNoCounter;
    bool active = false;
    // Multiball, space blast and flower power show no counter and glow only after a green peg this
    // turn. Zen ball and fireball count like the guide but glow while the board's corner text is
    // up.
    switch (power) {
    case POWERUP_GUIDE:
    case POWERUP_CHAINLIGHTNING:
        counter = count(power, true);
        active = counter > 0;
        break;
    case POWERUP_FLIPPERS:
    case POWERUP_PYRAMID:
    case POWERUP_SPOOKYBALL:
        counter = count(power, false);
        active = counter > 0;
        break;
    case POWERUP_MULTIBALL:
    case POWERUP_SPACEBLAST:
    case POWERUP_FLOWERPOWER:
        active = board->IsGreenPegHitThisTurn();
        break;
    case POWERUP_ZENBALL:
    case POWERUP_FIREBALL:
        counter = count(power, true);
        active = board->HasCornerText();
        break;
    case POWERUP_LUCKYSPIN:
        // The smallest of the prizes the wheel gave; none shows no counter.
        for (int32_t prize : {POWERUP_GUIDE, POWERUP_PYRAMID, POWERUP_FLIPPERS}) {
            if (board->GetPowerupCount(player, prize) <= 0)
                continue;
            const int32_t n = count(prize, prize == POWERUP_GUIDE);
            if (counter == kNoCounter || n < counter)
                counter = n;
        }
        active = counter > 0;
        break;
    default:
        break;
    }
    mPowerActive = active;
    // A change blinks the counter, except the first value after a reset.
    if (counter != mLastPowerCount[player]) {
        if (mLastPowerCount[player] != kNothingShown)
            mCounterBlink = kCounterBlinkTicks;
        mLastPowerCount[player] = counter;
    }
}

void CharacterMgr::TransformClipRect(Graphics& g)
{
    // Only a 3D Graphics under a non-empty transform stack is lifted; every other case keeps its
    // clip.
    if (!g.mIs3D || !gQuibAppBase || !gQuibAppBase->mDDInterface)
        return;
    const D3DInterface* renderer = gQuibAppBase->mDDInterface->m3DInterface.get();
    if (renderer && !renderer->mTransformStack.empty())
        g.mClip = TRect<int>(kOpenClipOrigin, kOpenClipOrigin, kOpenClipSize, kOpenClipSize);
}

void CharacterMgr::Draw(Graphics* g, PortraitServices* board)
{
    // Cleared first, so DrawFront draws nothing on a frame where Draw left early.
    mDrawn = false;
    if (board) {
        if (board->IsStageDialogShown())
            return;
        // During the level intro the portrait stays hidden until the character options are set.
        // The demo, and an adventure level started more than once outside the stage above, still
        // show it.
        if (board->GetLogicState() == kStateLevelIntro && !board->AreCharacterOptionsSet()) {
            const int32_t mode = board->GetGameMode();
            const bool adventureRestart = mode == GAMEMODE_ADVENTURE &&
                                          board->GetAdventureStage() != kStageWithoutIntroPortrait &&
                                          board->GetLevelStarts() > 1;
            if (mode != GAMEMODE_DEMO && !adventureRestart)
                return;
        }
    }
    mDrawn = true;
    CharacterInfo* info = GetCharacterInfo(mCurCharacter);
    const CharacterImage* frame = info ? info->GetCurImage() : nullptr;
    if (!frame || !frame->mImage || !frame->mCutImage)
        return;

    // A copy: the board's own clip stays as it is.
    Graphics portrait(*g);
    portrait.ClipRect(kPortraitX, kPortraitY, kPortraitWidth, kPortraitHeight);
    TransformClipRect(portrait);
    const QuibVector2 origin = GetFrameOrigin(*info, *frame);
    portrait.DrawImage(frame->mImage, int(origin.x), int(origin.y), frame->mSrcRect);

    // The cut piece and its clip sit at the frame origin plus the cut offset, so the pupils show
    // only inside the eye area.
    const int cutX = int(origin.x + float(frame->mCutOffset.mX));
    const int cutY = int(origin.y + float(frame->mCutOffset.mY));
    portrait.ClipRect(cutX, cutY, frame->mCutRect.mWidth, frame->mCutRect.mHeight);
    TransformClipRect(portrait);
    // The pupils go once the yin-yang eyes have fully faded in; during the fade both are drawn.
    if (!mYinYangEye || mYinYangFade < 1) {
        if (EyeExists(frame->mEye1) && info->mEyeImage1)
            DrawCentred(portrait, info->mEyeImage1, mEyePos1);
        if (EyeExists(frame->mEye2) && info->mEyeImage2)
            DrawCentred(portrait, info->mEyeImage2, mEyePos2);
    }
    Image* yinYang = IMAGE_CHR_YINYANGEYE;
    if ((mYinYangEye || mYinYangFade > 0) && yinYang) {
        // A partial fade draws the yin-yang eyes at alpha 255 * fade: a fade of 0.5 gives 127.
        if (mYinYangFade < 1) {
            portrait.SetColorizeImages(true);
            portrait.SetColor(Color(255, 255, 255, int(255 * mYinYangFade)));
        }
        // The turn grows with the board's update count, against the angle direction; with no board
        // it stays 0.
        const double turn = -double(float(board ? board->GetUpdateCount() : 0) * kYinYangTurnPerUpdate);
        const float halfWidth = float(yinYang->mWidth) / 2;
        const float halfHeight = float(yinYang->mHeight) / 2;
        for (const QuibVector2* eye : {&frame->mEye1, &frame->mEye2}) {
            if (!EyeExists(*eye))
                continue;
            const QuibVector2& at = eye == &frame->mEye1 ? mEyePos1 : mEyePos2;
            portrait.DrawImageRotatedF(yinYang, at.x - halfWidth, at.y - halfHeight, turn);
        }
        portrait.SetColorizeImages(false);
    }
    // Drawn last, so the face around the eyes covers the pupils' edges.
    portrait.DrawImage(frame->mCutImage, cutX, cutY, frame->mCutRect);
}

void CharacterMgr::DrawBack(Graphics* field, Graphics* screen, PortraitServices* board)
{
    if (!board)
        return;
    // Runs here each frame and sets the glow and the counter that DrawFront reads, so DrawBack
    // must come before DrawFront.
    CalcPowerupActive(board);
    const int32_t decoration = board->GetDecorationStage();
    if (!GetCharacterInfo(mCurCharacter) || decoration < 0)
        return;
    // The decoration's stage picks one of the 10 cels, 0 to 9.
    const int32_t stage = std::clamp(GetCharacterForStage(decoration), 0, kLastShooterStage);
    if (Image* back = IMAGE_IP_SHOOTERBACK) {
        TRect<int> cel = back->GetCelRect(stage);
        // The bottom pixel row of the cel is left out.
        cel.mHeight -= 1;
        screen->DrawImage(back, kShooterBackX, kShooterBackY, cel);
    }
    if (mPowerActive && IMAGE_IP_ORBGLOW)
        screen->DrawImageCel(IMAGE_IP_ORBGLOW, kOrbGlowX, kOrbGlowY, stage);
    DrawShooter(field, screen, board);
}

void CharacterMgr::DrawShooter(Graphics* field, Graphics* screen, PortraitServices* board)
{
    LauncherView view;
    if (!board->GetLauncherView(view))
        return;
    // Held fire shows the pressed row. The shot row lasts the first 3 ticks of a shot; in a replay
    // it shows only when the replay start delay is at most 9.
    int32_t row = kRowRest;
    if (board->IsFirePressed())
        row = kRowPressed;
    else if (board->GetLogicState() == kStateShot && board->GetShotTickCount() <= kShotRowTicks &&
             (!board->IsReplaying() || board->GetReplayStartDelay() <= kReplayShotRowDelay))
        row = kRowShot;
    if (mShooterImage) {
        const int32_t width = mShooterImage->mWidth;
        const int32_t rowHeight = mShooterImage->mHeight / kShooterRows;
        // Applied in order: drop by 72, turn so the image points along the launcher's angle, then
        // move to the pivot in screen coordinates by adding the play-field offset.
        Transform turn;
        turn.Translate(0, kShooterDrop);
        turn.RotateRad(std::numbers::pi_v<float> / 2 + view.mAngle);
        turn.Translate(view.mPivot.x + float(board->GetPlayFieldOffsetX()),
                       view.mPivot.y + float(board->GetPlayFieldOffsetY()));
        screen->DrawImageTransform(mShooterImage.get(), turn, TRect<int>(0, row * rowHeight, width, rowHeight), 0, 0);
    }
    // No loaded ball is drawn while fire is held.
    if (row != kRowPressed)
        DrawLoadingBall(field, board, view);
}

void CharacterMgr::DrawLoadingBall(Graphics* field, PortraitServices* board, const LauncherView& view)
{
    const int32_t loading = board->GetGuideGrowthCount();
    // A count of 0 draws the ball at its rest point as the board places it.
    if (loading == 0) {
        board->DrawLoadedBall(field);
        return;
    }
    if (loading <= kBallHiddenUntil)
        return;
    // Slides along the barrel into its rest point.
    const float along = view.mBaseDist + view.mBallGap + view.mBallRadius + kBallSlideStep * float(loading) -
                        kBallSlideStart;
    const QuibVector2 at = RotateXY(QuibVector2(view.mPivot.x + along, view.mPivot.y), view.mPivot, view.mAngle);
    // The board draws the ball at its rest point, so the field is shifted by the gap to the slide
    // point and shifted back afterwards.
    const int dx = int(at.x - view.mBallRest.x);
    const int dy = int(at.y - view.mBallRest.y);
    field->Translate(dx, dy);
    board->DrawLoadedBall(field);
    field->Translate(-dx, -dy);
}

void CharacterMgr::DrawFront(Graphics*, Graphics* screen, PortraitServices* board)
{
    if (!mDrawn || !board)
        return;
    const int32_t player = PlayerSlot(board->GetCurPlayer());
    const int32_t power = board->GetPowerupType(player);
    bool dark = mPowerupBlink > 0 && (mPowerupBlink / kBlinkPhase) % 2 == 0;
    // Fireball and zen ball blink slowly on the portrait's own ticks in place of the power blink:
    // 30 dark, 30 lit.
    if (power == POWERUP_FIREBALL || power == POWERUP_ZENBALL)
        dark = (mTick / kSlowBlinkPhase) % 2 == 0;
    if (IMAGE_IP_POWERUPBANNER)
        screen->DrawImageCel(IMAGE_IP_POWERUPBANNER, kBannerX, kBannerY, mPowerActive && !dark ? 1 : 0,
                             std::clamp(mCurCharacter, 0, kBannerLastRow));

    const int32_t count = mLastPowerCount[player];
    // -1 and -2 show no counter, and neither does a count above 99.
    if (count < 0 || count > kMaxShownCount)
        return;
    if (IMAGE_INT_COUNTER)
        screen->DrawImage(IMAGE_INT_COUNTER, kCounterX, kCounterY);
    Font* font = FONT_OVERLOAD10OUTLINE;
    // During a counter blink the counter's back is still drawn, and only the number is left out in
    // the dark phases.
    if (!font || (mCounterBlink > 0 && (mCounterBlink / kSlowBlinkPhase) % 2 == 0))
        return;
    char text[16];
    snprintf(text, sizeof(text), "%d", count);
    screen->SetFont(font);
    screen->SetColor(Color::White);
    // Centred on x = 400 by half the string's width.
    screen->DrawString(text, kCounterTextX - screen->StringWidth(text) / 2, kCounterTextY);
}

} // namespace Quib
