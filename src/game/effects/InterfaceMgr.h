#pragma once
// The in-game panels around the play field: the ball tube with its spring
// and plunger and the shot meter on the left, the fever meter with its
// multiplier bars on the right, the score windows on top, the stage's
// decoration painted into five panel images, and the cover over the
// instant-replay button. The board owns one, ticks it, draws it in three
// layers and keeps its state in the board's record; the rules drive it.
//
// Everything it reads of the rules, the board and the application comes
// through the board's services; without a board it answers as an empty one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quib {

class BoardServices;
class BrambleButton;
class DataSync;
class Graphics;
class Image;
class MemoryImage;

class InterfaceMgr {
public:
    struct BallInfo {
        float mY = 0;  // screen y of the ball picture's top edge
        float mVY = 0; // pixels per tick, positive downwards

        void SyncState(DataSync& sync);
    };

    // An earlier look of the five panels, fading out after the decoration changed.
    struct InterfaceLayer {
        std::unique_ptr<MemoryImage> mLeftImage;
        std::unique_ptr<MemoryImage> mRightImage;
        std::unique_ptr<MemoryImage> mTopImage;
        std::unique_ptr<MemoryImage> mCenterImage;
        std::unique_ptr<MemoryImage> mBottomImage;
        float mAlpha = 1.0f;

        InterfaceLayer();
        ~InterfaceLayer();
    };

    static constexpr int32_t kNumFeverLights = 25;
    static constexpr int32_t kButtonCoverClosed = 10;
    static constexpr int32_t kMaxVisibleBalls = 25;
    static constexpr int32_t kGunLoaded = 2; // the rules' gun-load lock once the ball is in the launcher
    static constexpr int32_t kBallX = 30;
    // The balls the spring carries at most: its compression, in balls.
    static constexpr int32_t kMaxSpringBalls = 15;
    // A load's tick by which the ball has left the tube, at the latest.
    static constexpr int32_t kLastLoadTick = 60;
    // The tube's gap under the stack and a bottom ball's wait. The rules
    // push no ball in from below, so the game leaves both at 0; a record may
    // hold no gap beyond the window's height and no wait beyond a load's.
    static constexpr int32_t kMaxTubeGap = 600;
    static constexpr int32_t kMaxBottomBallDelay = kLastLoadTick;

    explicit InterfaceMgr(BoardServices* board);
    InterfaceMgr(const InterfaceMgr&) = delete;
    InterfaceMgr& operator=(const InterfaceMgr&) = delete;
    virtual ~InterfaceMgr();

    // A new game: everything but the decoration, the button cover and the
    // score highlights.
    void Clear();
    // A level is set up: the high score and the adventure's stage and level.
    void InitLevel();
    // The adventure total and the best entry of the level's high-score table.
    void UpdateHighScore(bool unused = false);
    void SyncState(DataSync& sync);

    void Update();
    void UpdatePaused();

    // The ball tube.
    void SetNumBalls(int32_t n);
    void AddTopBalls(int32_t n);
    void AddBottomBall(int32_t delay);
    // Sends the top ball to the launcher; the rules' gun-load lock is
    // released when it has left (at once from an empty tube).
    void LoadGun();
    // -1 when the tube is empty or holds balls out of sight.
    int32_t GetTopBallY() const;
    int32_t GetBallX() const { return kBallX; }
    int32_t GetNumVisibleBalls() const;

    // The shot, the meters and the scores.
    void BeginShot();
    void EndShot();
    void DoShotMeterBlink();
    void DoFeverBlink();
    void DoFeverMultBlink();
    void DoFever();
    void AddScoreUpdateDelay(int32_t ticks);
    bool IsScoreAccurate();
    void SettleDown();

    // Paints the decoration of the current character's stage; with noFade
    // the old look does not fade out.
    void SyncCharacterFlair(bool noFade);
    // One decoration piece at screen position (x, y) into all five panels,
    // in the cel of the stage's character.
    void DrawImageToInterface(Image* image, int32_t x, int32_t y, int32_t stage);

    // The board's three drawing layers.
    void DrawBack(Graphics* g);
    void DrawFront(Graphics* g);
    void DrawSuperFront(Graphics* g);

    // Text in the score windows, left or right.
    void DrawScore(Graphics* g, const std::string& text, bool left);
    void DrawSmallMode(Graphics* g, const std::string& text, bool left);
    void DrawDetail(Graphics* g, const std::string& text, bool left, int32_t dx);
    void DrawScoreBlink(Graphics* g);
    void DrawBalls(Graphics* g);
    void DrawFeverLights(Graphics* g);
    void DrawShotMeter(Graphics* g);
    void DrawOnePlayer(Graphics* g);
    void DrawStageMode(Graphics* g);
    void DrawTrophyMode(Graphics* g);
    void DrawTwoPlayer(Graphics* g);
    void DrawBallsLeftDetail(Graphics* g, int32_t balls, bool left);
    // A board button draws itself only from here.
    void DrawButtonImage(Graphics* g, BrambleButton* button, bool unused);

    BoardServices* mBoard;
    std::unique_ptr<MemoryImage> mLeftImage;
    std::unique_ptr<MemoryImage> mRightImage;
    std::unique_ptr<MemoryImage> mTopImage;
    std::unique_ptr<MemoryImage> mCenterImage;
    std::unique_ptr<MemoryImage> mBottomImage;
    // The shot meter's frame corners: bottom-left, bottom-right, top-left, top-right.
    std::array<std::unique_ptr<MemoryImage>, 4> mMeterCutouts;
    std::vector<std::unique_ptr<InterfaceLayer>> mFadeLayers; // oldest first
    float mScoreHilite[2] = {0, 0};
    int32_t mShotStartFeverLevel = -1; // -1 outside a shot
    int32_t mFeverBlink = 0;
    int32_t mFeverSweep = -1;
    int32_t mFeverSweepTimer = 0;
    int32_t mFeverBlinkLevel = -1;
    int32_t mFeverAnim = 0;
    int32_t mShotMeterShown = 0;
    int32_t mShotMeterTarget = 0;
    int32_t mShotMeterPeak = 0;
    int32_t mShotMeterBlink = 0; // the free-ball award; 0 off, else 1..399
    int32_t mLoadGunTimer = 0;
    int32_t mTubeGap = 0;
    int32_t mPendingBottomBall = 0;
    int32_t mTopScore = 0;
    int32_t mTotalScore = 0;
    std::string mTopScoreName;
    int32_t mStageNum = 0;
    int32_t mLevelNum = 0;
    int32_t mShownScore[2] = {0, 0};
    int32_t mScoreUpdateDelay = 0;
    std::string mPlayerMsg[2];
    int32_t mPlayerMsgTimer[2] = {0, 0};
    int32_t mScoreBlink[2] = {0, 0};
    int32_t mStackTarget = 0;
    int32_t mStackLevel = 0;
    int32_t mButtonCover = 0; // 0 open .. 10 closed
    int32_t mFlairStage = -1;
    int32_t mFeverMultBlink = 0;
    int32_t mFeverGlow[kNumFeverLights] = {};
    bool mBallsSettled = true;
    bool mShotMeterReached = false;
    std::vector<BallInfo> mBalls; // bottom first

private:
    // The celebration's step, 0 to 5.
    static int32_t CelebrationPhase(int32_t feverAnim);
    BoardServices& Board() const;
    int32_t FeverLevel() const;
    int32_t BallHeight() const;
    // Where the bottom ball rests, with the spring, the gap and the plunger.
    int64_t RestLine() const;
    void InsertBottomBall();
    void UpdateFadeLayers();
    void UpdateScoreDisp();
    void ApplyTopScore();
    void UpdateShotMeter();
    void MoveShotMeter();
    void UpdateBalls();
    void UpdateFeverSweep();
    void UpdateButtonCover();
    void UpdateFeverAnim();
    void AddFadeLayer();
    void RebuildCutouts();
    void DrawPanels(Graphics* g);
    void DrawFadeLayers(Graphics* g);
    void DrawButtonCover(Graphics* g);
    void DrawModePanel(Graphics* g);
    void DrawFeverBars(Graphics* g, int32_t level);
    void DrawFeverGlow(Graphics* g);
    void DrawMeterCap(Graphics* g, int32_t column, int32_t fillTop);
    void DrawAward(Graphics* g);
    void DrawChallengeProgress(Graphics* g);
    void DrawLives(Graphics* g, bool topLine);
};

} // namespace Quib
