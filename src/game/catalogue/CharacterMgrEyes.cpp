// Where the portrait looks, how its pupils follow, and how its head turns
// frame by frame towards the look point.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/GameMode.h"

namespace Quib {

namespace {

// Logic-state values returned by GetLogicState that CalcLookPos tests. The three shot states take
// the look point from a ball, and the Zen search state leaves mLookPos unchanged.
constexpr int32_t kStateShot = 2;
constexpr int32_t kStatePostShot = 3;
constexpr int32_t kStateTotalMiss = 4;
constexpr int32_t kStateZenSearch = 10;

// Around the frame: above its top within this distance of its left edge,
// and a box round the eyes.
constexpr float kAboveReach = 150;
// The eye box spans from eye1's x minus 50 to eye2's x plus 50, and from eye1's y minus 50 down to
// 90 pixels below that. With origin (100,200), eye1 (40,60) and eye2 (80,60), the box covers x
// 90..230 and y 210..300.
constexpr float kEyeBoxMargin = 50;
constexpr int32_t kEyeBoxHeight = 90;

// A direction shorter than this in both axes is none.
constexpr float kNoDirection = 0.1f;
// The socket's edge: pixels at least this opaque stop the pupil.
constexpr uint32_t kSocketEdgeAlpha = 100;

// Bounds on how far ConvergeVectors moves a pupil per call. Each step is half the remaining
// distance, clamped into 0.5..3 pixels.
constexpr float kMinEaseStep = 0.5f;
constexpr float kMaxEaseStep = 3.0f;

// Ticks at an end frame before the head may turn again.
constexpr int32_t kRestDelay = 20;
// Added or subtracted once per Update, so a full fade between 0 and 1 takes ten ticks.
constexpr float kYinYangFadeStep = 0.1f;

// A negative x marks a frame without that eye. AimEyes then skips it and keeps the previous
// target.
bool EyeExists(const QuibVector2& eye)
{
    return eye.x >= 0;
}

uint32_t AlphaAt(MemoryImage* image, int x, int y)
{
    // Alpha is the top byte of a 32-bit pixel, with rows mWidth pixels apart. The caller must keep
    // x and y inside the image, which FindEyePos does by testing against the socket rectangle.
    return image->GetBits()[size_t(y) * size_t(image->mWidth) + size_t(x)] >> 24;
}

} // namespace

QuibVector2 CharacterMgr::GetFrameOrigin(const CharacterInfo& info, const CharacterImage& frame) const
{
    // Both halves use integer division. With pos (300,200), a 101x80 source and char offset
    // (5,-3), the origin is (255,157).
    return QuibVector2(info.mPos.x - float(frame.mSrcRect.mWidth / 2) + float(frame.mCharOffX),
                       info.mPos.y - float(frame.mSrcRect.mHeight / 2) + float(frame.mCharOffY));
}

// Sets mLookPos in screen coordinates. While a shot is in flight it uses the first ball, after a
// shot or a total miss the last ball, and otherwise the mouse or the computer player's aim.
void CharacterMgr::CalcLookPos(PortraitServices* board, bool force)
{
    if (!board)
        return;
    const int32_t state = board->GetLogicState();
    if (state == kStateZenSearch)
        return;
    const int32_t offsetX = board->GetPlayFieldOffsetX();
    const int32_t offsetY = board->GetPlayFieldOffsetY();
    // The mouse in play-field coordinates, like the balls and the aim point.
    QuibVector2 point(float(MouseToBoardX() - offsetX), float(MouseToBoardY() - offsetY));
    // If GetFirstBallPos fails during a shot, control falls to the next branch and the last ball
    // is used. Clearing the fix lets the pupils search their sockets.
    if (state == kStateShot && board->GetFirstBallPos(point)) {
        mCrossEyeFix = false;
    } else if (state == kStateShot || state == kStatePostShot || state == kStateTotalMiss) {
        point = board->GetLastBallPos();
        mCrossEyeFix = false;
    } else {
        // Unless forced, a replay keeps the old look point.
        if (board->IsReplaying() && !force)
            return;
        bool fromMouse = true;
        if (board->IsComputerPlayer(board->GetCurPlayer())) {
            QuibVector2 aim;
            if (board->GetComputerEyePos(aim)) {
                point = aim;
                fromMouse = false;
            } else if (!force) {
                // Unless forced, a computer player with no aim point keeps the old look point.
                // When forced, the mouse is used instead.
                return;
            }
        }
        // With the fix on, FindEyePos walks no steps, so each pupil sits on its eye point.
        if (board->GetGameMode() == GAMEMODE_DEMO && fromMouse)
            mCrossEyeFix = true;
        else
            CheckCrossEyeFix();
    }
    // The offsets are added back, which turns play-field coordinates into screen coordinates.
    mLookPos = QuibVector2(point.x + float(offsetX), point.y + float(offsetY));
}

void CharacterMgr::CheckCrossEyeFix()
{
    CharacterInfo* info = GetCharacterInfo(mCurCharacter);
    const CharacterImage* frame = info ? info->GetCurImage() : nullptr;
    if (!frame)
        return;
    // The frame's top-left is what decides both regions. The first region lies on or above the
    // frame top, within 150 pixels either side of its left edge.
    const QuibVector2 origin = GetFrameOrigin(*info, *frame);
    const bool above =
        mLookPos.y <= origin.y && mLookPos.x >= origin.x - kAboveReach && mLookPos.x <= origin.x + kAboveReach;
    const int32_t left = int32_t(origin.x + frame->mEye1.x - kEyeBoxMargin);
    const int32_t right = int32_t(origin.x + frame->mEye2.x + kEyeBoxMargin);
    const int32_t top = int32_t(origin.y + frame->mEye1.y - kEyeBoxMargin);
    const int32_t bottom = top + kEyeBoxHeight;
    const bool nearEyes = mLookPos.x >= float(left) && mLookPos.x <= float(right) && mLookPos.y >= float(top) &&
                          mLookPos.y <= float(bottom);
    mCrossEyeFix = above || nearEyes;
}

// The pupil is found by walking one pixel per step from the eye point across the socket image
// along the look direction. The walk stops at the rectangle's edge or at an opaque pixel. The
// pupil is then placed steps minus half its width minus one along that direction. For example, 12
// steps and a 10-pixel pupil give a reach of 6.
QuibVector2 CharacterMgr::FindEyePos(MemoryImage* socket, Image* pupil, const QuibVector2& eye,
                                     const QuibVector2& mid, const QuibVector2& origin, const QuibVector2& look,
                                     const QuibVector2& target, bool crossEyeFix, const TRect<int>& socketRect,
                                     const TPoint<int32_t>& socketOffset)
{
    // Both eyes look along the direction from their midpoint, so they never cross.
    const QuibVector2 dir = QuibVector2(look.x - (origin.x + mid.x), look.y - (origin.y + mid.y)).Normalize();
    if (std::fabs(dir.x) <= kNoDirection && std::fabs(dir.y) <= kNoDirection)
        return target;
    int32_t steps = 0;
    if (!crossEyeFix && socket) {
        // The catalogue cuts every socket rectangle out of its own image.
        assert(socketRect.mX >= 0 && socketRect.mY >= 0 && socketRect.mX + socketRect.mWidth <= socket->mWidth &&
               socketRect.mY + socketRect.mHeight <= socket->mHeight);
        // The eye point is moved from frame coordinates into the socket image's coordinates.
        const float startX = eye.x - float(socketOffset.mX) + float(socketRect.mX);
        const float startY = eye.y - float(socketOffset.mY) + float(socketRect.mY);
        // Step 0 tests the eye pixel itself. If that pixel is opaque or lies outside the
        // rectangle, steps stays 0.
        for (;; ++steps) {
            const int x = int(startX + float(steps) * dir.x);
            const int y = int(startY + float(steps) * dir.y);
            if (x < socketRect.mX || y < socketRect.mY || x >= socketRect.mX + socketRect.mWidth ||
                y >= socketRect.mY + socketRect.mHeight || AlphaAt(socket, x, y) >= kSocketEdgeAlpha)
                break;
        }
    }
    const int32_t pupilHalf = pupil ? pupil->mWidth / 2 : 0;
    // Clamped at zero so that a socket narrower than the pupil never pushes it backwards.
    const float reach = float(std::max(steps - pupilHalf - 1, 0));
    return QuibVector2(origin.x + eye.x + reach * dir.x, origin.y + eye.y + reach * dir.y);
}

void CharacterMgr::ConvergeVectors(QuibVector2& cur, const QuibVector2& target)
{
    const float dx = target.x - cur.x;
    const float dy = target.y - cur.y;
    const float lengthSq = dx * dx + dy * dy;
    // A target less than one pixel away is taken exactly. At a distance of 10 the step is 3, and
    // at 1.2 it is 0.6.
    if (lengthSq < 1) {
        cur = target;
        return;
    }
    const float length = std::sqrt(lengthSq);
    const float step = std::clamp(length * 0.5f, kMinEaseStep, kMaxEaseStep);
    cur.x += dx / length * step;
    cur.y += dy / length * step;
}

void CharacterMgr::CalcEyePos(bool immediate)
{
    CharacterInfo* info = GetCharacterInfo(mCurCharacter);
    if (!info || !info->GetCurImage())
        return;
    // The eyes are aimed first, so TurnHead compares against the current frame.
    AimEyes(*info, immediate);
    // The new frame's eyes at once; the turn itself waits for the next call.
    if (TurnHead(*info, immediate))
        AimEyes(*info, true);
}

void CharacterMgr::AimEyes(CharacterInfo& info, bool immediate)
{
    const CharacterImage& frame = *info.GetCurImage();
    const QuibVector2 origin = GetFrameOrigin(info, frame);
    const QuibVector2 mid((frame.mEye1.x + frame.mEye2.x) * 0.5f, (frame.mEye1.y + frame.mEye2.y) * 0.5f);
    if (EyeExists(frame.mEye1))
        mEyeTarget1 = FindEyePos(frame.mSocketImage, info.mEyeImage1, frame.mEye1, mid, origin, mLookPos,
                                 mEyeTarget1, mCrossEyeFix, frame.mSocketRect, frame.mSocketOffset);
    if (EyeExists(frame.mEye2))
        mEyeTarget2 = FindEyePos(frame.mSocketImage, info.mEyeImage2, frame.mEye2, mid, origin, mLookPos,
                                 mEyeTarget2, mCrossEyeFix, frame.mSocketRect, frame.mSocketOffset);
    if (!immediate) {
        ConvergeVectors(mEyePos1, mEyeTarget1);
        ConvergeVectors(mEyePos2, mEyeTarget2);
        return;
    }
    // The immediate path snaps the pupils and restarts the delay that blocks TurnHead. Middle
    // frames of a turn wait mTweenSpeed ticks and end frames wait 20. With two frames or fewer
    // there is no middle frame.
    const int32_t last = int32_t(info.mImages.size()) - 1;
    const bool midTurn = info.mImages.size() > 2 && info.mCurFrame != 0 && info.mCurFrame != last;
    mEyeDelay = midTurn ? info.mTweenSpeed : kRestDelay;
    mEyePos1 = mEyeTarget1;
    mEyePos2 = mEyeTarget2;
}

// Moves at most one frame per call, toward frame 0 when the look x lies left of the threshold and
// toward the last frame otherwise. It does nothing while mEyeDelay is non-zero and returns true
// only when the frame changed.
bool CharacterMgr::TurnHead(CharacterInfo& info, bool immediate)
{
    if (info.mImages.size() < 2 || mEyeDelay != 0)
        return false;
    const CharacterImage& frame = *info.GetCurImage();
    const int32_t centre = int32_t(GetFrameOrigin(info, frame).x + float(frame.mSrcRect.mWidth / 2));
    // A margin against turning straight back.
    int32_t threshold = centre;
    if (!immediate)
        threshold += info.mTurnedToFirst ? info.mTurnLine : -info.mTurnLine;
    const bool towardsFirst = float(threshold) > mLookPos.x;
    const int32_t last = int32_t(info.mImages.size()) - 1;
    const int32_t next = std::clamp(info.mCurFrame + (towardsFirst ? -1 : 1), 0, last);
    if (next == info.mCurFrame)
        return false;
    info.mCurFrame = next;
    info.mTurnedToFirst = towardsFirst;
    return true;
}

void CharacterMgr::Update()
{
    // All counters stop at zero. The eyes ease once per tick at the end.
    if (mEyeDelay > 0)
        --mEyeDelay;
    if (mCounterBlink > 0)
        --mCounterBlink;
    if (mPowerupBlink > 0)
        --mPowerupBlink;
    ++mTick;
    if (mYinYangEye && mYinYangFade < 1)
        mYinYangFade = std::min(mYinYangFade + kYinYangFadeStep, 1.0f);
    else if (!mYinYangEye && mYinYangFade > 0)
        mYinYangFade = std::max(mYinYangFade - kYinYangFadeStep, 0.0f);
    CalcEyePos(false);
}

void CharacterMgr::UpdateSlowMo()
{
    // In slow motion only the delay counts down, and the eyes are recomputed on the tick it
    // reaches zero.
    if (mEyeDelay > 0 && --mEyeDelay == 0)
        CalcEyePos(false);
}

// Snaps a head that is mid-turn to the end frame it was heading for. Returns false when the head
// already rests at an end.
bool CharacterMgr::UpdatePaused()
{
    CharacterInfo* info = GetCharacterInfo(mCurCharacter);
    if (!info)
        return false;
    const int32_t last = int32_t(info->mImages.size()) - 1;
    if (info->mCurFrame == 0 || info->mCurFrame == last)
        return false;
    info->mCurFrame = info->mTurnedToFirst ? 0 : last;
    // A delay of 1 stops TurnHead from moving the frame that was just set. Clearing it afterwards
    // discards the rest delay that AimEyes set, so the head may turn on the next update.
    mEyeDelay = 1;
    CalcEyePos(true);
    mEyeDelay = 0;
    return true;
}

} // namespace Quib
