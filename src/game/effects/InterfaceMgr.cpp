// The panels' state and the operations the rules and the board call: the
// ball tube, the shot, the meters and the scores, and the decoration.
#include "game/effects/InterfaceMgr.h"

#include <algorithm>

#include "core/Common.h"
#include "core/Saturate.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/MemoryImage.h"
#include "game/catalogue/CharacterMgr.h"
#include "game/catalogue/LevelInfo.h"
#include "game/catalogue/StageMgr.h"
#include "game/kit/BrambleCommon.h"
#include "game/kit/ImageHelpers.h"
#include "game/player/HighScoreMgr.h"
#include "game/player/PlayerInfo.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/RecordSync.h"
#include "game/res/Res.h"

namespace Quib {

namespace {

// The panels' sizes and screen origins, as DrawImageToInterface places them: the left panel 88x600
// at (0,0), the right one at x 712, the top one 624x74 at (88,0), the centre one 110x70 at
// (345,74), and the bottom one 624x14 at (88,586).
constexpr int32_t kSideWidth = 88;
constexpr int32_t kTopWidth = 624;
constexpr int32_t kTopHeight = 74;
constexpr int32_t kCenterWidth = 110;
constexpr int32_t kCenterHeight = 70;
constexpr int32_t kBottomHeight = 14;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kCenterX = 345;

// RestLine adds 3 pixels per ball the spring carries to row 410, so a full spring of 15 balls
// rests at 455 when there is no gap and no plunger.
constexpr int32_t kRestLineTop = 410;
constexpr int32_t kSpringPerBall = 3;
constexpr float kTopBallY = 100;
constexpr int32_t kAddBallSoundDelay = 56;
constexpr int32_t kAddBallSoundStep = 4;
constexpr int32_t kMaxSoundedBalls = 2;
constexpr float kBottomBallKick = -1;

// The stages whose decoration the level catalogue can ask for: the last
// stage shows the first one's.
constexpr int32_t kLastFlairStage = 10;
constexpr int32_t kUnflairedStage = 11;

// The image is kept as a pointer to the resource pointer, so the table reads whatever image is
// loaded when it paints; mPerStage picks the stage's cel, else cel -1.
struct Piece {
    Image* const* mImage;
    int32_t mX;
    int32_t mY;
    bool mPerStage;
};

// The decoration in painting order; the last five are the same for every stage.
const Piece kPieces[] = {
    {&IMAGE_IP_TLC, 0, 0, true},
    {&IMAGE_IP_TL1, 130, 42, true},
    {&IMAGE_IP_TL2, 292, 0, true},
    {&IMAGE_IP_TR2, 477, 0, true},
    {&IMAGE_IP_TR1, 511, 42, true},
    {&IMAGE_IP_TRC, 673, 0, true},
    {&IMAGE_IP_L1, 0, 147, true},
    {&IMAGE_IP_L2, 66, 147, true},
    {&IMAGE_IP_R1, 722, 147, true},
    {&IMAGE_IP_R2, 795, 147, true},
    {&IMAGE_IP_BLC, 0, 499, true},
    {&IMAGE_IP_B, 99, 591, true},
    {&IMAGE_IP_BRC, 707, 499, true},
    {&IMAGE_IP_BALLOTRON, 0, 62, false},
    {&IMAGE_IP_FEVERMETER, 714, 62, false},
    {&IMAGE_IP_LWINDOW, 110, 0, false},
    {&IMAGE_IP_RWINDOW, 488, 0, false},
    {&IMAGE_IP_SHOOTERORB, 312, 0, false},
};

// A mask image and the left-panel position that RebuildCutouts cuts from.
struct Cutout {
    Image* const* mMask;
    int32_t mX;
    int32_t mY;
};

// In the order of mMeterCutouts.
const Cutout kCutouts[] = {
    {&IMAGE_INT_BALLOMASKBL, 5, 499},
    {&IMAGE_INT_BALLOMASKBR, 59, 499},
    {&IMAGE_INT_BALLOMASKTL, 5, 155},
    {&IMAGE_INT_BALLOMASKTR, 59, 155},
};

std::unique_ptr<MemoryImage> MakePanel(int32_t width, int32_t height)
{
    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    return image;
}

// A copy of the panel's pixels, wherever they are kept now.
std::unique_ptr<MemoryImage> CopyPanel(MemoryImage& panel)
{
    // A panel with no pixels gets an empty copy without SetBits.
    auto copy = MakePanel(panel.mWidth, panel.mHeight);
    if (panel.mWidth > 0 && panel.mHeight > 0)
        copy->SetBits(panel.GetBits(), panel.mWidth, panel.mHeight);
    return copy;
}

void ClearPanel(MemoryImage& panel)
{
    panel.Clear();
    panel.SetImageMode(true, true);
}

void DrawPiece(MemoryImage& panel, Image* image, int32_t x, int32_t y, int32_t cel)
{
    Graphics g(&panel);
    g.DrawImageCel(image, x, y, cel);
}

// Board() answers through this default BoardServices when mBoard is null.
BoardServices gNoBoard;

} // namespace

InterfaceMgr::InterfaceLayer::InterfaceLayer() = default;

InterfaceMgr::InterfaceLayer::~InterfaceLayer() = default;

InterfaceMgr::InterfaceMgr(BoardServices* board)
    : mBoard(board),
      mLeftImage(MakePanel(kSideWidth, kScreenHeight)),
      mRightImage(MakePanel(kSideWidth, kScreenHeight)),
      mTopImage(MakePanel(kTopWidth, kTopHeight)),
      mCenterImage(MakePanel(kCenterWidth, kCenterHeight)),
      mBottomImage(MakePanel(kTopWidth, kBottomHeight))
{
    // Each cut-out starts empty and gets its pixels in RebuildCutouts. mFlairStage starts at -1,
    // which no computed stage equals, so the first SyncCharacterFlair always paints.
    for (std::unique_ptr<MemoryImage>& cutout : mMeterCutouts) {
        cutout = std::make_unique<MemoryImage>();
        cutout->SetImageMode(true, true);
    }
    Clear();
}

InterfaceMgr::~InterfaceMgr() = default;

BoardServices& InterfaceMgr::Board() const
{
    return mBoard ? *mBoard : gNoBoard;
}

int32_t InterfaceMgr::FeverLevel() const
{
    // 25 lights minus the goal pegs left: with 25 or more left the level is 0 or below, and with
    // none left it is 25.
    return SaturateToInt32(int64_t(kNumFeverLights) - Board().GetGoalPegsLeft());
}

int32_t InterfaceMgr::BallHeight() const
{
    return IMAGE_INT_BALL ? IMAGE_INT_BALL->mHeight : 0;
}

int64_t InterfaceMgr::RestLine() const
{
    // The plunger pulls the stack down and lets it go again while it loads.
    const int64_t t = mLoadGunTimer;
    // The plunger offset rises 2 pixels per tick and then falls back: timer 10 gives 20, timer 25
    // gives 10, and 0 or 30 and above give 0.
    int64_t plunger = 0;
    if (t >= 1 && t <= 20)
        plunger = 2 * t;
    else if (t >= 21 && t <= 29)
        plunger = 2 * (30 - t);
    return kRestLineTop + kSpringPerBall * int64_t(mStackLevel) + mTubeGap + plunger;
}

int32_t InterfaceMgr::GetNumVisibleBalls() const
{
    return int32_t(std::min<size_t>(mBalls.size(), kMaxVisibleBalls));
}

void InterfaceMgr::Clear()
{
    // The decoration, button cover, score highlights, fever glow, and stage and level numbers are
    // left alone.
    mFadeLayers.clear();
    mShotStartFeverLevel = -1;
    mFeverSweep = -1;
    mFeverBlinkLevel = -1;
    mFeverBlink = 0;
    mFeverSweepTimer = 0;
    mShotMeterShown = 0;
    mShotMeterTarget = 0;
    mShotMeterPeak = 0;
    mShotMeterBlink = 0;
    mLoadGunTimer = 0;
    mTubeGap = 0;
    mPendingBottomBall = 0;
    mTopScore = 0;
    mShownScore[0] = mShownScore[1] = 0;
    mScoreUpdateDelay = 0;
    mPlayerMsgTimer[0] = mPlayerMsgTimer[1] = 0;
    mStackTarget = 0;
    mStackLevel = 0;
    mFeverAnim = 0;
    mTotalScore = 0;
    mFeverMultBlink = 0;
    mScoreBlink[0] = mScoreBlink[1] = 0;
    mTopScoreName.clear();
    mPlayerMsg[0].clear();
    mPlayerMsg[1].clear();
    mBallsSettled = true;
    mShotMeterReached = false;
    mBalls.clear();
}

void InterfaceMgr::InitLevel()
{
    UpdateHighScore();
    // The stage and level are shown counted from 1.
    mStageNum = SaturateToInt32(int64_t(Board().GetAdventureStage()) + 1);
    mLevelNum = SaturateToInt32(int64_t(Board().GetAdventureLevel()) + 1);
}

void InterfaceMgr::UpdateHighScore(bool)
{
    PlayerInfo* player = Board().GetPlayerInfo();
    // The score fields are reset first, so a missing player, level name or table leaves 0 and an
    // empty name.
    mTotalScore = player ? player->mAdventureScore : 0;
    mTopScore = 0;
    mTopScoreName.clear();
    const std::string levelName = GetFileName(Board().GetLevelPath(), true);
    HighScoreMgr* highScores = Board().GetHighScoreMgr();
    if (levelName.empty() || !highScores)
        return;
    // The front entry of the level's table is taken as the top score.
    const HighScoreMgr::ScoreList* scores = highScores->GetScores(levelName, false, -1);
    if (scores && !scores->empty()) {
        mTopScore = scores->front().mScore;
        mTopScoreName = scores->front().mName;
    }
}

void InterfaceMgr::UpdatePaused() {}

void InterfaceMgr::SetNumBalls(int32_t n)
{
    // A negative count is treated as 0, and the spring carries at most 15 balls. The balls are
    // stacked upward from the rest line one ball height apart: for 3 balls 20 pixels high, the
    // rest line is 419 and the tops are at 419, 399 and 379.
    const int32_t count = std::max(n, 0);
    mBalls.resize(size_t(count));
    mStackLevel = mStackTarget = std::min(count, kMaxSpringBalls);
    mTubeGap = 0;
    const int64_t rest = RestLine();
    const int64_t h = BallHeight();
    for (int32_t i = 0; i < count; ++i)
        mBalls[size_t(i)] = {float(rest - i * h), 0};
    mBallsSettled = true;
}

void InterfaceMgr::AddTopBalls(int32_t n)
{
    mBallsSettled = false;
    if (n <= kMaxSoundedBalls) {
        // The fuller the tube, the sooner the ball lands on the stack.
        const int64_t delay = kAddBallSoundStep * (int64_t(n) - int64_t(mBalls.size())) + kAddBallSoundDelay;
        if (delay >= 0)
            Board().AddSound(SOUND_ADD_BALL, 0, 0, int32_t(delay), 1, -1);
    }
    const float h = float(BallHeight());
    // New balls start at y 100 and above, one ball height apart.
    for (int32_t k = 0; k < n; ++k)
        mBalls.push_back({kTopBallY - float(k) * h, 0});
}

void InterfaceMgr::AddBottomBall(int32_t delay)
{
    mBallsSettled = false;
    // A ball still waiting is pushed in first, so at most one bottom ball ever waits.
    if (mPendingBottomBall != 0) {
        mPendingBottomBall = 0;
        InsertBottomBall();
    }
    if (delay > 0) {
        mPendingBottomBall = delay;
        return;
    }
    InsertBottomBall();
}

void InterfaceMgr::InsertBottomBall()
{
    // The gap grows by one ball height before RestLine is read, so the new ball's place includes
    // it.
    mTubeGap = SaturateToInt32(int64_t(mTubeGap) + BallHeight());
    mBalls.insert(mBalls.begin(), BallInfo{float(RestLine()), 0});
    // The stack above is lifted by the ball pushed in below.
    const int32_t visible = GetNumVisibleBalls();
    for (int32_t i = 0; i < visible; ++i)
        mBalls[size_t(i)].mVY = kBottomBallKick;
}

void InterfaceMgr::LoadGun()
{
    // With no ball to send, the gun-load lock is released at once.
    if (mBalls.empty()) {
        Board().SetGunLoadLock(kGunLoaded);
        return;
    }
    mBallsSettled = false;
    // A timer of 1 starts the plunger cycle that RestLine reads.
    mLoadGunTimer = 1;
}

int32_t InterfaceMgr::GetTopBallY() const
{
    // mBalls is bottom first, so back() is the top ball; with more than 25 balls it is out of
    // sight, and -1 is returned.
    if (mBalls.empty() || mBalls.size() > size_t(kMaxVisibleBalls))
        return -1;
    return RecordFloatToInt(mBalls.back().mY);
}

void InterfaceMgr::BeginShot()
{
    mShotMeterBlink = 0;
    mShotMeterReached = false;
    // DoFeverBlink later blinks the level the shot started from.
    mShotStartFeverLevel = FeverLevel();
    mFeverSweep = -1;
}

void InterfaceMgr::EndShot()
{
    mShotStartFeverLevel = -1;
    mFeverSweep = -1;
    mShotMeterTarget = 0;
}

void InterfaceMgr::DoShotMeterBlink()
{
    mShotMeterBlink = 1;
}

void InterfaceMgr::DoFeverBlink()
{
    // Outside a shot there is no start level, so nothing blinks.
    if (mShotStartFeverLevel == -1)
        return;
    mFeverBlink = 1;
    mFeverBlinkLevel = mShotStartFeverLevel;
}

void InterfaceMgr::DoFeverMultBlink()
{
    mFeverMultBlink = 1;
}

void InterfaceMgr::DoFever()
{
    mFeverAnim = 1;
    std::fill(std::begin(mFeverGlow), std::end(mFeverGlow), 0);
}

void InterfaceMgr::AddScoreUpdateDelay(int32_t ticks)
{
    // A delay is only lengthened; a shorter request leaves the current one.
    mScoreUpdateDelay = std::max(mScoreUpdateDelay, ticks);
}

bool InterfaceMgr::IsScoreAccurate()
{
    return mShownScore[0] == Board().GetScore(0) && mShownScore[1] == Board().GetScore(1);
}

void InterfaceMgr::SettleDown()
{
    mShownScore[0] = Board().GetScore(0);
    mShownScore[1] = Board().GetScore(1);
    ApplyTopScore();
}

void InterfaceMgr::SyncCharacterFlair(bool noFade)
{
    int32_t stage = 0;
    CharacterMgr* characters = Board().GetCharacterMgr();
    // The stage comes from the current character when there is a character manager, else from the
    // level catalogue entry for the level's file name, where a negative stage or stage 11 becomes
    // 0 and anything above 10 becomes 10.
    if (characters) {
        stage = GetStageForCharacter(characters->mCurCharacter);
    } else {
        StageMgr* stages = Board().GetStageMgr();
        const LevelInfo* level =
            stages ? stages->GetLevelInfoByName(GetFileName(Board().GetLevelPath(), true)) : nullptr;
        stage = level ? level->mStageNum : 0;
        if (stage < 0 || stage == kUnflairedStage)
            stage = 0;
        stage = std::min(stage, kLastFlairStage);
    }
    // Repainting is skipped when the stage is unchanged.
    if (stage == mFlairStage)
        return;
    mFlairStage = stage;
    // The fade layer copies the panels before they are cleared, so it holds the old look; it is
    // made only with 3D acceleration and without noFade.
    if (!noFade && GetGraphicsHost()->Is3DAccelerated())
        AddFadeLayer();
    for (MemoryImage* panel : {mLeftImage.get(), mRightImage.get(), mTopImage.get(), mCenterImage.get(),
             mBottomImage.get()})
        ClearPanel(*panel);
    for (const Piece& piece : kPieces)
        DrawImageToInterface(*piece.mImage, piece.mX, piece.mY, piece.mPerStage ? mFlairStage : -1);
    if (characters)
        characters->CreateShooterImage(mFlairStage);
    // The cut-outs are taken from the freshly painted left panel, so they must follow the
    // painting.
    RebuildCutouts();
}

void InterfaceMgr::AddFadeLayer()
{
    auto layer = std::make_unique<InterfaceLayer>();
    layer->mLeftImage = CopyPanel(*mLeftImage);
    layer->mRightImage = CopyPanel(*mRightImage);
    layer->mTopImage = CopyPanel(*mTopImage);
    layer->mCenterImage = CopyPanel(*mCenterImage);
    layer->mBottomImage = CopyPanel(*mBottomImage);
    mFadeLayers.push_back(std::move(layer));
}

void InterfaceMgr::RebuildCutouts()
{
    for (size_t i = 0; i < mMeterCutouts.size(); ++i) {
        // A mask that is not a MemoryImage leaves that cut-out as it was.
        MemoryImage* mask = dynamic_cast<MemoryImage*>(*kCutouts[i].mMask);
        MemoryImage& cutout = *mMeterCutouts[i];
        if (!mask)
            continue;
        // The cut-out keeps its size from one stage to the next, and the
        // cut writes only where panel and mask both show.
        cutout.Clear();
        CutoutImageFromAlpha(mLeftImage.get(), mask, &cutout, kCutouts[i].mX, kCutouts[i].mY);
        cutout.BitsChanged();
    }
}

void InterfaceMgr::DrawImageToInterface(Image* image, int32_t x, int32_t y, int32_t stage)
{
    if (!image)
        return;
    const int32_t cel = GetCharacterForStage(stage);
    DrawPiece(*mLeftImage, image, x, y, cel);
    // Each panel gets the piece shifted by its own screen origin, so a piece at screen (712,147)
    // lands at (0,147) in the right panel and at (624,147) in the left one, where it is clipped.
    DrawPiece(*mRightImage, image, x + mRightImage->mWidth - kScreenWidth, y, cel);
    DrawPiece(*mTopImage, image, x - mLeftImage->mWidth, y, cel);
    DrawPiece(*mCenterImage, image, x - kCenterX, y - mTopImage->mHeight, cel);
    DrawPiece(*mBottomImage, image, x - mLeftImage->mWidth, y + mBottomImage->mHeight - kScreenHeight, cel);
}

} // namespace Quib
