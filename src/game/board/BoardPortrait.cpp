// The board's answers to the character portrait: what it reads of the
// rules, the launcher, the computer opponent and the interface panels.
#include "game/app/BramblewickApp.h"
#include "game/board/AIMgr.h"
#include "game/board/Board.h"
#include "game/board/LogicMgr.h"
#include "game/effects/InterfaceMgr.h"
#include "game/playfield/Ball.h"

namespace Quib {

// Reports the first ball in mBalls. When no ball is in play it returns false and leaves pos
// untouched.
bool Board::GetFirstBallPos(QuibVector2& pos)
{
    if (mBalls.empty())
        return false;
    PhysObj& ball = *mBalls.front();
    pos = QuibVector2(ball.GetXPos(), ball.GetYPos());
    return true;
}

QuibVector2 Board::GetLastBallPos()
{
    // The position the rules last tracked, read even when no ball is on the field.
    return QuibVector2(mLogicMgr->mBallTrackX, mLogicMgr->mBallTrackY);
}

bool Board::IsReplaying()
{
    return mLogicMgr->mReplaying;
}

bool Board::IsComputerPlayer(int32_t player)
{
    // Any player number other than 1 maps to slot 0. GetPowerupType and GetPowerupCount do the
    // same.
    return mLogicMgr->mIsComputer[player == 1 ? 1 : 0];
}

bool Board::GetComputerEyePos(QuibVector2& pos)
{
    return mAIMgr->GetEyePos(pos);
}

int32_t Board::GetPlayFieldOffsetX()
{
    return mPlayRect.mX;
}

int32_t Board::GetPlayFieldOffsetY()
{
    return mPlayRect.mY;
}

int32_t Board::GetPowerupType(int32_t player)
{
    return mLogicMgr->mPowerup[player == 1 ? 1 : 0];
}

int32_t Board::GetPowerupCount(int32_t player, int32_t power)
{
    // A power outside 0 .. POWERUP_COUNT - 1 gives 0 instead of indexing the charge table.
    if (power < 0 || power >= POWERUP_COUNT)
        return 0;
    return mLogicMgr->mPowerupCharges[power][player == 1 ? 1 : 0];
}

bool Board::IsGreenPegHitThisTurn()
{
    return mLogicMgr->mHitPowerupThisShot;
}

bool Board::HasCornerText()
{
    return !mLogicMgr->mCornerText.empty();
}

bool Board::IsStageDialogShown()
{
    return mApp && mApp->GetDialog(BramblewickApp::DIALOG_STAGE);
}

bool Board::AreCharacterOptionsSet()
{
    return mCharacterOptionsSet;
}

int32_t Board::GetLevelStarts()
{
    return mLevelStarts;
}

int32_t Board::GetUpdateCount()
{
    return mUpdateCount;
}

int32_t Board::GetDecorationStage()
{
    // -1 means there is no interface manager to ask.
    return mInterfaceMgr ? mInterfaceMgr->mFlairStage : -1;
}

bool Board::IsFirePressed()
{
    // True as soon as a shot is either requested or armed.
    return mLogicMgr->mFireRequested || mLogicMgr->mFireArmed;
}

int32_t Board::GetReplayStartDelay()
{
    return mReplayStartDelay;
}

bool Board::GetLauncherView(LauncherView& view)
{
    // Without a launcher the view is left unfilled. An empty launcher reports a ball radius of 0.
    if (!mGun)
        return false;
    view.mAngle = mGun->mAngle;
    view.mPivot = QuibVector2(mGun->GetXPos(), mGun->GetYPos());
    view.mBaseDist = mGun->mBaseDist;
    view.mBallGap = mGun->mBallGap;
    view.mBallRadius = mGun->mBall ? mGun->mBall->mRadius : 0;
    view.mBallRest = QuibVector2(mGun->mBallX, mGun->mBallY);
    return true;
}

void Board::DrawLoadedBall(Graphics* field)
{
    // Draws nothing when there is no launcher or it holds no ball.
    if (mGun && mGun->mBall)
        mGun->mBall->Draw(field);
}

void Board::SyncCharacterFlair(bool noFade)
{
    // Does nothing when the board has no interface manager.
    if (mInterfaceMgr)
        mInterfaceMgr->SyncCharacterFlair(noFade);
}

} // namespace Quib
