// PENDING-MERGE: plain stand-ins for the turns' and the contact rules'
// operations until those land; this file goes at the merge.
#include <algorithm>

#include "core/Common.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/FloatingText.h"
#include "game/effects/FloatingTextMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/res/Res.h"

namespace Quib {

void LogicMgr::BeginTurn(bool)
{
    if (mBallsLeft[0] <= 0) {
        DoLevelDone();
        return;
    }
    SetState(LOGIC_PRE_SHOT);
}

void LogicMgr::IncNumBalls(int32_t count, int32_t ballIndex, bool toBottom)
{
    int32_t& balls = mBallsLeft[mCurPlayer];
    balls += count;
    if (count > 0) {
        if (toBottom)
            mBoard->mInterfaceMgr->AddBottomBall(ballIndex);
        else
            mBoard->mInterfaceMgr->AddTopBalls(count);
    }
    balls = std::max(balls, 0);
}

void LogicMgr::IncShotScore(int32_t points)
{
    mShotScore += points;
}

void LogicMgr::IncScore(int32_t points, bool)
{
    mScore[mCurPlayer] = std::max(mScore[mCurPlayer] + points, 0);
}

bool LogicMgr::ClearedLevel(bool)
{
    if (mClearMode)
        return mGoalPegs.empty() && mOtherPegs.empty();
    return mGoalPegs.empty();
}

FloatingText* LogicMgr::AddStandardText(const std::string& text, float x, float y, int32_t fontId)
{
    FloatingText* floating = mBoard->mFloatingTextMgr->AddText();
    floating->mFontId = fontId < 0 ? FONT_OVERLOAD12OUTLINE_ID : fontId;
    floating->mX = x;
    floating->mY = y;
    floating->mVY = -0.1f;
    floating->mColor = 0xFFFF00;
    floating->mLifetime = 100;
    floating->mLayer = 1;
    floating->SetText(text);
    return floating;
}

void LogicMgr::AddStyleScoreText(int32_t x, int32_t y)
{
    if ((mDuel && !mHitGoalThisShot) || mShotStyleScore < 1)
        return;
    FloatingText* text = AddStandardText("+" + CommaSeperate(mShotStyleScore) + " Style Points", float(x),
                                         float(y + 30), FONT_OVERLOAD16OUTLINE_ID);
    text->mVAlign = -1;
    text->mVY = 0;
    text->mLifetime = 100000;
    text->mFadeIn = 20;
    text->mColor = 0x88FF88;
    text->mTick = -10000;
    mStyleTextId = text->mId;
}

void LogicMgr::DoLevelDone()
{
    SetState(LOGIC_LEVEL_DONE);
}

void LogicMgr::FlipperClick(bool) {}

} // namespace Quib
