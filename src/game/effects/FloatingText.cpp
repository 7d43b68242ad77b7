/*
 * Builds a FloatingText's lines and keyframes and moves it on by one tick at a time. SetText
 * splits the text into lines and measures them, so mWidth and mHeight are ready before drawing.
 * AddScale, MoveTo and HoldPos append keyframes at absolute ticks of the text. Update advances
 * mTick, carries the text along with mRefObj's movement, then sets scale and position from the
 * keyframes, or drifts by velocity when there are fewer than two position keys.
 */
#include "game/effects/FloatingText.h"

#include <algorithm>

#include "core/Saturate.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

constexpr float kFullTurn = 6.2831855f;

// Ticks come from records too; counting never overflows.
int32_t Step(int32_t value, int32_t by)
{
    // Adding as unsigned wraps round instead of overflowing a signed int, so Step(INT32_MAX, 1)
    // gives INT32_MIN.
    return int32_t(uint32_t(value) + uint32_t(by));
}

int32_t LineWidth(Font* font, const std::string& line, bool colorCodes)
{
    if (!colorCodes)
        return font->StringWidth(line);
    // A context without a target only measures; the markup takes no room.
    Graphics measure;
    measure.SetFont(font);
    // The returned value is used as the line's width.
    return measure.DrawStringColor(line, 0, 0);
}

} // namespace

FloatingText::~FloatingText() = default;

void FloatingText::Reset()
{
    *this = FloatingText();
}

void FloatingText::SetText(const std::string& text)
{
    mTextImage.reset();
    mLines.clear();
    mLineWidths.clear();
    // SetText only ever turns markup on, so a later text without a caret keeps it on.
    if (text.find('^') != std::string::npos)
        mColorCodes = true;
    size_t start = 0;
    // Each newline ends a line and whatever follows the last one is the last line, so "a\n" gives
    // two lines and "" gives one.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        mLines.push_back(text.substr(start, end - start));
    mLines.push_back(text.substr(start));

    Font* font = GetFontById(mFontId);
    mWidth = 0;
    for (const std::string& line : mLines) {
        // Without a font, every width is 0.
        mLineWidths.push_back(font ? LineWidth(font, line, mColorCodes) : 0);
        mWidth = std::max(mWidth, mLineWidths.back());
    }
    mHeight = font ? SaturateToInt32(int64_t(mLines.size()) * font->GetHeight()) : 0;
}

void FloatingText::AddScale(float scale, int32_t tick)
{
    mScales.push_back({scale, tick});
    if (tick == 0)
        mScale = scale;
}

void FloatingText::AddPosKey(float x, float y, int32_t ticks)
{
    // The first key anchors the present position at now, or at 0 while the text is still waiting.
    if (mPositions.empty())
        mPositions.push_back({mX, mY, std::max(mTick, 0)});
    // With the last key at 30 and the tick at 10, MoveTo(…, 20) keys tick 50; at tick 40 it keys
    // tick 60.
    const int64_t from = std::max(mPositions.back().mTick, mTick);
    mPositions.push_back({x, y, SaturateToInt32(from + ticks)});
}

void FloatingText::MoveTo(int32_t x, int32_t y, int32_t ticks)
{
    AddPosKey(float(x), float(y), ticks);
}

void FloatingText::HoldPos(int32_t ticks)
{
    if (mPositions.empty())
        mPositions.push_back({mX, mY, std::max(mTick, 0)});
    // The key is copied because AddPosKey may push and reallocate the vector.
    const PosInfo last = mPositions.back();
    AddPosKey(last.mX, last.mY, ticks);
}

void FloatingText::SetRefObj(PhysObj* obj)
{
    mRefObj = obj;
    if (obj) {
        // Recording the position now means the first Update adds no jump.
        mRefX = obj->GetXPos();
        mRefY = obj->GetYPos();
    }
}

bool FloatingText::Update()
{
    mTick = Step(mTick, 1);
    // A waiting text neither ages nor moves.
    if (mTick < 0)
        return true;
    // With a lifetime of 10, the text ends on the update that brings mTick to 11.
    if (mLifetime != 0 && mTick > mLifetime)
        return false;
    if (mRefObj) {
        const float x = mRefObj->GetXPos();
        const float y = mRefObj->GetYPos();
        mX += x - mRefX;
        mY += y - mRefY;
        mRefX = x;
        mRefY = y;
    }
    if (mBlink != 0)
        mBlink = Step(mBlink, -1);
    if (!mScales.empty())
        UpdateScale();
    // A spinning text finishes its turn and stops upright.
    if (mTick < mSpinTicks || mAngle != 0) {
        mAngle += mSpin;
        const bool spinning = mTick < mSpinTicks;
        // While spinning the angle wraps; afterwards it keeps turning until it crosses upright,
        // then snaps to 0.
        if (mSpin > 0 && mAngle > kFullTurn)
            mAngle = spinning ? mAngle - kFullTurn : 0;
        else if (mSpin <= 0 && mAngle < 0)
            mAngle = spinning ? mAngle + kFullTurn : 0;
    }
    if (mPositions.size() >= 2) {
        UpdatePos();
    } else {
        mX += mVX;
        mY += mVY;
    }
    return true;
}

void FloatingText::UpdateScale()
{
    // Before the first key, the scale runs from 1 at tick 0: a key (2, tick 10) gives 1.5 at tick
    // 5.
    int32_t prevTick = 0;
    float prevScale = 1;
    for (const ScaleInfo& key : mScales) {
        if (key.mTick > mTick) {
            // A key at or before the previous key's tick leaves the scale as it is.
            if (key.mTick > prevTick) {
                const float f = float(int64_t(mTick) - prevTick) / float(int64_t(key.mTick) - prevTick);
                mScale = f * key.mScale + (1 - f) * prevScale;
            }
            return;
        }
        prevTick = key.mTick;
        prevScale = key.mScale;
    }
    // Past the last key, the scale holds at the last key's value.
    mScale = mScales.back().mScale;
}

void FloatingText::UpdatePos()
{
    // The first segment runs from tick 0, not from the first key's tick.
    const PosInfo* prev = &mPositions.front();
    int32_t prevTick = 0;
    for (size_t i = 1; i < mPositions.size(); ++i) {
        const PosInfo& key = mPositions[i];
        if (key.mTick >= mTick) {
            // A segment of no length leaves the position unchanged.
            if (key.mTick <= prevTick)
                return;
            if (key.mX == prev->mX && key.mY == prev->mY) {
                mX = key.mX;
                mY = key.mY;
                return;
            }
            const float f = float(int64_t(mTick) - prevTick) / float(int64_t(key.mTick) - prevTick);
            mX = f * key.mX + (1 - f) * prev->mX;
            mY = f * key.mY + (1 - f) * prev->mY;
            return;
        }
        prev = &key;
        prevTick = key.mTick;
    }
    // Past the last key, the text drifts with its velocity.
    mX += mVX;
    mY += mVY;
}

} // namespace Quib
