#pragma once
// The rules of one game on a board: turns, shots, scoring, fever, free balls
// and the powers of both players, driven through a small state machine. The
// board makes exactly one, hands it the mouse events of the play field,
// calls Update once per tick and CheckCollisions after the physics step of
// each tick. It owns no play-field object; it holds counted references to
// the level's pegs and reaches every other manager through its board.
//
// The class is declared whole here; the operations are defined in the
// source file of their topic (LogicMgr*.cpp).
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "game/playfield/LogicState.h"
#include "game/catalogue/PowerupType.h"
#include "game/kit/BrambleCommon.h"
#include "game/player/GameStats.h"
#include "game/player/LevelStats.h"
#include "game/playfield/PhysObj.h"

namespace Quib {

class AIBall;
class Ball;
class Board;
class DataSync;
class FloatingText;
class Graphics;
class Hole;
class LightningOrb;
class PegInfo;
class Poly;
class SoundInstance;
class TonePlayer;
class ToneStore;

// Sets of pegs walk in construction order, never address order: colouring,
// the computer opponent's search and the records walk them and draw random
// numbers over their positions, so the order is part of the game.
struct PegOrder {
    bool operator()(const SmartPtr<PhysObj>& a, const SmartPtr<PhysObj>& b) const
    {
        return RefCountOrder()(a.Get(), b.Get());
    }
};
using PegSet = std::set<SmartPtr<PhysObj>, PegOrder>;

// Mixes the pegs in place with 1000 swaps of two drawn places; fewer than
// two pegs draw nothing.
void ShufflePegs(std::vector<PhysObj*>& pegs);
// The line a power's text adds for its turns: "Next Turn" for one turn and
// for the lasting powers (1000 turns and more), nothing for none.
std::string MakeNextTurnString(const std::string& name, int32_t turns, bool next);
// Whether the object lies in the space the flippers sweep, bounded by the
// two corner outlines; the object's flipper flag can force either answer.
bool CheckFlipperOverlap(PhysObj* obj, Poly* left, Poly* right);
// What a zen shot says of the best ball the search found against the ball
// fired at the player's own aim (either may be missing).
std::string ZenResultText(const AIBall* best, const AIBall* own, bool clearMode);

class LogicMgr {
public:
    // One mouse button event of the current shot.
    struct ClickInfo {
        int32_t mTick = 0;  // mStateTick when it happened
        bool mUp = false;   // released
        bool mSide = false; // the right button (a negative click count)
    };
    // The first hit of a peg in the current shot.
    struct PegHitInfo {
        int32_t mTick = 0;
        int32_t mPegType = PEG_NONE;
        float mX = 0; // the ball at the hit
        float mY = 0;
    };
    // One recorded ball state of the current shot.
    struct BallPosInfo {
        int32_t mTick = 0;
        int32_t mBallId = 0; // the ball's replay id
        float mX = 0;
        float mY = 0;
        float mVX = 0;
        float mVY = 0;
        bool mWritten = false;
    };

    // The rewards shown over the field when a level ends.
    enum EEndRewardType : int32_t {
        END_REWARD_MASTER_BADGE = 0,
        END_REWARD_ACED = 1,
        END_REWARD_CLEARED = 2,
        END_REWARD_ACED_CLEARED = 3,
    };

    static constexpr int32_t NUM_PLAYERS = 2;
    // More pegs, balls or shots than a level of the game holds or sees; a
    // record with more is damaged.
    static constexpr int32_t kMaxLevelCount = 10000;
    // The longest wait before a pop, the first of a shot's; a record with a
    // longer one is damaged.
    static constexpr int32_t kMaxPopDelay = 50;
    // The longest pause the fever's count makes, before its ball bonus; a
    // record with a longer one is damaged.
    static constexpr int32_t kMaxScoreCountDelay = 20;
    // The gun-load lock counts from 2, when the ball has left the tube, up to
    // this and is released there; a record beyond it is damaged.
    static constexpr int32_t kGunLoadDone = 30;
    // The rules' ticks the game waits at most between two turns (five
    // minutes) before it goes on with the pops finished at once; the same
    // bound ends the other waits of the rules on things that take their time
    // (the ball tube before the first turn, the total-miss coin, the fever's
    // count, the score window before the level's results). No valid game
    // comes near: a shot's pops, even of all kMaxLevelCount pegs a level may
    // hold, take under 10,300 ticks (the first waits kMaxPopDelay, then they
    // speed up to one a tick while many are queued), the ball tube comes to
    // rest in a few hundred, the coin lands within its life of 250, and a
    // count or a score window would need well over a hundred million points
    // to take this long. A game loaded from a damaged record could otherwise
    // wait for ever.
    static constexpr int32_t kTurnWaitLimit = 30000;
    static constexpr int32_t KILLBALL_TIME1 = 1500;
    static constexpr int32_t KILLBALL_TIME2 = 1000;
    static constexpr int32_t KILLBALL_TIME3 = 500;
    static constexpr size_t kBallPositionCapacity = 30000;
    static constexpr float kDefaultWheelStep = 0.1f;
    // Style shots earned by a hit appear this far above the ball.
    static constexpr float kStyleShotRise = 10;
    // The demo game starts its next level once the finished one's true
    // score has shown for more ticks than this.
    static constexpr int32_t kDemoRestartTick = 100;

    explicit LogicMgr(Board* board);
    virtual ~LogicMgr();
    LogicMgr(const LogicMgr&) = delete;
    LogicMgr& operator=(const LogicMgr&) = delete;

    // Back to the state before any turn; full also forgets the players and
    // the challenge set-up, keepPegs keeps the level's peg sets and colours.
    void Clear(bool full, bool keepPegs);
    // One board tick.
    void Update();
    void SetState(LogicState state);

    // Level status.
    //
    // Orange pegs not yet hit, plus the other unhit pegs in clear mode.
    int32_t GetGoalPegsLeft() const;
    // The first orange peg in set order, else the first other peg, else null.
    PhysObj* GetRemainingGoalPeg() const;
    // Whether the level is beaten: in a duel player 0 scored more than
    // player 1, in clear mode every peg is hit, otherwise every orange one.
    bool BeatLevel() const;
    // The first-try bonus of an adventure level by the attempts before.
    int32_t GetAdventureLevelReplayBonus() const;
    // The style shots the challenge still asks for, and the different kinds
    // scored on this level.
    int32_t GetRequiredStyleShots() const;
    int32_t GetUniqueStyleShots() const;

    // The board's slow-motion control.
    //
    // Starts the slow motion towards the last orange peg.
    void DoFeverSlow();
    // The sigh when the slow motion ends without fever.
    void DoFeverMissed();
    void KillSlowMoSound();

    // Fever's finale (DoFever and AddExtremeFeverEffect stand with what the
    // contact rules call).
    //
    // The finale's step at the start of each post-shot tick during fever:
    // the banner, the count-up and the ball bonus; false once it is over.
    bool UpdateFeverScoreText();
    void AddFeverScoreText();
    // Pays the top ball of the tube; with checkOnly only tells whether one is due.
    bool UpdateBallBonus(bool checkOnly);

    // The end of a shot.
    //
    // Records, trails and the stuck-ball check of every ball in play; false
    // when the board has no ball.
    bool UpdateShotBalls();
    // The trail behind a ball: kind 0 rainbow (fever), 1 pale yellow (zen
    // turn), 2 green and 3 red (the super-ball states).
    void AddTrailSparks(Ball* ball, int32_t kind);
    // Balls at rest (or a forcing) make the hit pegs pop, or without any
    // hit peg end the shot.
    void CheckBallStop();
    void FinishShot();
    // The total-miss coin's outcome for this shot; the same on every call.
    bool GetTotalMissIsFreeBall() const;

    // Level set-up and turns, aiming and firing, contacts, drawing: filled
    // in by the rules they belong to.
    void InitLevel(bool resetPlayers, bool chooseStarter, bool keepPegs);
    // Both players' characters; apply shows the current player's.
    void SetCharacters(int32_t character0, int32_t character1, bool apply);
    void CheckCollisions();
    void UpdateGun();
    void MouseMove(int32_t x, int32_t y);
    void MouseDrag(int32_t x, int32_t y);
    void MouseDown(int32_t x, int32_t y, int32_t clickCount, bool replay, bool fromComputer);
    void MouseUp(int32_t x, int32_t y, int32_t clickCount, bool replay);
    void MouseWheel(int32_t delta);
    void MouseEnter();
    void MouseLeave();
    void KeyChar(char c);
    // True when the rules consumed the key.
    bool KeyDown(int32_t key);
    void ActivateFreeBall(bool on);
    // Shows an end-of-level reward; second for the blue ribbon an
    // aced-and-cleared ribbon brings.
    void AddEndReward(int32_t kind, bool second);
    void ActivatePowerup(PowerupType powerup, bool on);
    void ClearFlipperSpace();

    // The rules' part of the board's state record (writes or reads).
    void SyncState(DataSync& sync);
    // The shot record after a sync point: the shot's clicks, lucky-spin
    // outcomes and ball paths.
    void SyncClickTimes(DataSync& sync);
    // Appends the shot's record to the board's newest sync point.
    void WriteClickTimes();
    // Whether every peg the rules hold (score peg, lists and sets) is a peg
    // among the objects: a record read back must not hand the rules others.
    bool RefersOnlyToPegsOf(const std::list<SmartPtr<PhysObj>>& objects) const;

    // Level set-up and turns.
    //
    // Restarts the loaded level with its colours.
    void ReInitLevel();
    // A click during the level intro: every peg shows at once.
    void SpeedTransition();
    void BeginTurn(bool switchPlayer);
    // The second half of a turn's start: the launcher is loaded.
    void BeginTurn2();

    // Peg colouring.
    void MakeGoalPegs();
    void MakeScorePeg();
    void MakePowerupPeg();

    // Aiming and firing.
    //
    // The aim at the pointer; applyNow turns the launcher there at once.
    void CalcGunAngle(bool applyNow);
    // The angle whose launch parabola passes through the play-area point.
    float calcGunAngle(float x, float y);
    // Keeps the launcher out of the band around straight up.
    void SetGunAngle(float angle);
    void BeginShot(bool recordReplayPoint);
    // Adds count (may be negative) to the current player's balls; the tube
    // shows a gain at its bottom (toBottom) or dropping in from the top.
    void IncNumBalls(int32_t count, int32_t ballIndex, bool toBottom);

    // Texts, tips and drawing.
    //
    // A drifting yellow text; a negative font id takes the small outlined font.
    FloatingText* AddStandardText(const std::string& text, float x, float y, int32_t fontId);
    void DoBeginTurnText();
    // kind -1 picks the first tip the profile has not seen yet.
    void DoBeginTurnTip(int32_t kind);
    void AddStyleScoreText(int32_t x, int32_t y);
    void CalcCornerDisplay();
    // The rules' drawing: behind the objects, over the panels, and in
    // front of everything.
    void DrawBack(Graphics* g);
    void Draw(Graphics* g);
    void DrawFore(Graphics* g);

    // The powers and the level's end, which the rules above call where
    // they belong.
    void ActivateFreeBallCover(bool covered);
    void ActivatePowerups();
    void SetWearHat(bool on);
    // Swings every flipper of the level up, or back to rest.
    void FlipperClick(bool up);
    void DoTimeBomb();
    // The computer's flipper play, one tick of a shot.
    void CheckDoFlippers();
    // Wraps every spooky ball that has left the field at the bottom.
    void UpdateWrapAroundBall();
    bool CheckDoStealthHelperShot();
    // Starts the search that aims the current player's shot: a zen search
    // ends within the call, a stealth one before the ball leaves. False
    // when a stealth search would show.
    bool DoHelperShot(bool stealth);
    void DoLevelDone();
    // Books the level's outcome in the player statistics.
    void RecordStats();

    // Contacts, peg hits and scoring.
    //
    // One contact of a ball with a peg; chained when a power made the hit
    // rather than the ball's own contact.
    void PegHit(Ball* ball, PhysObj* peg, bool chained);
    // A ball entered a hole; the free-ball bucket caught a ball.
    void HoleHit(Hole* hole, Ball* ball);
    void FreeBallHit(Hole* hole, Ball* ball);
    // Records a first hit of the shot's first ball and awards the long shots.
    void CheckPegHitSkillShot(Ball* ball, PhysObj* peg);
    // Awards one style shot at (x, y); obj is not used.
    void DoStyleShot(float x, float y, StyleShot kind, PhysObj* obj);
    // Adds to the shot score and hands out the score-threshold free balls.
    void IncShotScore(int32_t points);
    // Adds to the current player's score, never below 0; settle brings the
    // panels' scores up to date at once.
    void IncScore(int32_t points, bool settle);
    // The multiplier of peg values and the fever meter's stage, by the
    // orange pegs left.
    int32_t CalcScoreMult(int32_t goalPegsLeft) const;
    int32_t CalcFeverLevel(int32_t goalPegsLeft) const;

    // What the contact rules call of level end, fever and the powers.
    //
    // Whether the level is won: in clear mode every peg is hit, otherwise
    // every orange one.
    bool ClearedLevel(bool checkNoForceWin);
    void DoFever();
    void AddExtremeFeverEffect(int32_t delay);
    // Applies a power at the peg; POWERUP_NONE stands for the current
    // player's own.
    void DoPowerup(Ball* ball, PhysObj* peg, PowerupType type, bool fromPrize);
    // The character's reaction to a fine shot.
    void DoFenzo();
    void DoChainLightning(Ball* ball, PhysObj* peg);

    // The lucky spin.
    //
    // Shows the wheel for the green peg; a replayed shot grants the recorded
    // prize at once instead.
    void DoSlotMachine(Ball* ball, PhysObj* peg);
    // Books the prize of a stop: 0 a power, 1 or 3 Magic Hat, 2 Triple Score.
    void DoSlotMachineResult(int32_t result, Ball* ball);
    // Grants the booked prize once the wheel has left.
    void FinishSlotMachine(Ball* ball, PhysObj* peg);
    // The power the bottom quadrant gives at this green peg of the shot.
    PowerupType GetSlotMachinePowerup();
    // Appends the pegs the lightning from target would reach, each with a
    // glow weight in (0, 1]; nothing without a bucket.
    void getLightningHintPegs(PhysObj& target, std::vector<PhysObj*>& pegs, std::vector<float>& weights);
    void DoWrapAround(Ball* ball);
    // The immediate powers at a green peg.
    void DoMultiball(Ball* ball, PhysObj* peg);
    void DoExploder(Ball* ball, PhysObj* peg);
    void DoFeverTron(Ball* ball, PhysObj* peg);
    // The contact hook of the spooky ball's test run: counts the unhit pegs
    // and bricks it touches, each once.
    static void NotifySpookyCollision(PhysObj* ball, PhysObj* other);

    Board* mBoard;

    // State and timing.
    LogicState mState = LOGIC_IDLE;
    int32_t mStateTick = 0;
    int32_t mRemovePegDelay = 0;
    int32_t mPendingPops = 0;
    int32_t mPegsPopped = 0;
    int32_t mShotTicks = 0;
    bool mForcePegRemoval = false;
    bool mKillBallOffered = false;
    int32_t mGunLoadLock = 0;
    int32_t mIntroDelay = 0;
    bool mIntroSkipped = false;
    bool mDuelRulesShown = false;

    // Players.
    bool mDuel = false;
    int32_t mCurPlayer = 0;
    int32_t mScore[NUM_PLAYERS] = {};
    int32_t mLevelStartScore[NUM_PLAYERS] = {};
    int32_t mBallsLeft[NUM_PLAYERS] = {};
    int32_t mCharacter[NUM_PLAYERS] = {};
    std::string mPlayerName[NUM_PLAYERS] = {"Player1", "Player2"};
    PowerupType mPowerup[NUM_PLAYERS] = {POWERUP_GUIDE, POWERUP_GUIDE};
    PowerupType mPermanentPowerup[NUM_PLAYERS] = {POWERUP_NONE, POWERUP_NONE};
    int32_t mPowerupCharges[POWERUP_COUNT][NUM_PLAYERS] = {};
    int32_t mSuperShotCharges[NUM_PLAYERS] = {};
    int32_t mTripleScoreCharges[NUM_PLAYERS] = {};
    int32_t mMagicHatCharges[NUM_PLAYERS] = {};
    bool mIsComputer[NUM_PLAYERS] = {};
    int32_t mAISkill[NUM_PLAYERS] = {};
    GameStats mGameStats[NUM_PLAYERS];

    // The current shot.
    int32_t mShotScore = 0;
    int32_t mShotPegValueSum = 0;
    int32_t mShotPegsHit = 0;
    int32_t mShotStyleScore = 0;
    int32_t mShotRand1 = 0;
    int32_t mShotRand2 = 0;
    std::vector<PegHitInfo> mPegHits;
    std::list<SmartPtr<PhysObj>> mHitPegs;
    int32_t mGoalPegsHitThisShot = 0;
    int32_t mPowerupPegsHitThisShot = 0;
    int32_t mFlipperBounceCount = 0;
    bool mHitGoalThisShot = false;
    bool mHitPowerupThisShot = false;
    bool mLongShotThisShot = false;
    bool mFreeBallThisShot = false;
    bool mScoreFreeBallThisShot = false;
    bool mCoinFlipThisShot = false;
    bool mBallTouchedAny = false;
    bool mFarFromClick = false;
    bool mClickedDuringShot = false;
    bool mShotExtender = false;
    bool mTripleScoreActive = false;
    bool mMagicHatActive = false;
    bool mSuperShot = false;
    bool mUltraShot = false;
    bool mZenThisTurn = false;
    bool mWearHat = false;

    // Scoring and level progress.
    int32_t mScoreMult = 0;
    int32_t mFeverLevel = 0;
    int32_t mNumGoalPegs = 0;
    bool mClearMode = false;
    PegSet mGoalPegs;
    PegSet mOtherPegs;
    std::list<SmartPtr<PhysObj>> mPegs;
    SmartPtr<PhysObj> mScorePeg;
    int32_t mGreenRespawnsLeft = 0;
    int32_t mPegsGone = 0;
    bool mAllPegsCleared = false;
    bool mGreenHitLevel = false;
    int32_t mStyleShotsRequired[NUM_STYLESHOTS] = {};
    std::vector<int32_t> mStyleShotCounts = std::vector<int32_t>(NUM_STYLESHOTS, 0);
    int32_t mStyleScoreTotal = 0;
    int32_t mLastStyleShotTick = -1000;
    int32_t mBucketStreak = 0;
    int32_t mDuelShotCount = 0;
    int32_t mLevelAttempts = 0;
    int32_t mMaxStage = 0;
    LevelStats mLevelStats;

    // Fever.
    bool mFever = false;
    bool mFeverTrail = false;
    bool mSlowMoAllowed = false;
    int32_t mFeverStartTick = 0;
    int32_t mShownShotScore = 0;
    int32_t mScoreCountDelay = 0;
    SoundInstance* mSlowMoSound = nullptr;
    SoundInstance* mSighSound = nullptr;

    // Aiming, firing and input.
    float mGunAngle = 0;
    float mHelperAngle = 0;
    float mWheelStep = kDefaultWheelStep; // degrees per wheel notch
    int32_t mWheelHoldTicks = 0;
    bool mAimDirty = false;
    bool mFireRequested = false;
    bool mFireArmed = false;
    int32_t mFireDelay = 0;
    bool mStealthHelperShot = false;
    bool mNeedDrawClick = false;
    int32_t mMouseX = 0;
    int32_t mMouseY = 0;
    int32_t mArmClickX = 0;
    int32_t mArmClickY = 0;
    std::list<ClickInfo> mClicks;
    std::vector<BallPosInfo> mBallPositions;
    bool mReplaying = false;
    SmartPtr<PhysObj> mLightningTarget;

    // Texts and presentation (floating-text ids; 0 = none).
    int32_t mHintTextId = 0;
    int32_t mShotScoreTextId = 0;
    int32_t mStyleTextId = 0;
    int32_t mFreeBallTextId = 0;
    int32_t mPegScoreTextId = 0;
    std::string mCornerText;
    float mLastPopX = 0;
    float mLastPopY = 0;
    float mBallTrackX = 0;
    float mBallTrackY = 0;
    bool mEndRewardShown = false;
    bool mFenzoDone = false;
    bool mShowFlipperTip = false;
    LightningOrb* mLightningOrb = nullptr; // owned

    // After the shot, and the powers.
    int32_t mSuperShotTick = 0;
    int32_t mTripleScoreTick = 0;
    int32_t mShotDelay = 0;
    int32_t mComputerClickTick = 0;
    int32_t mFreeBallRadiusTarget = 0;
    int32_t mSpinResult[2] = {-1, -1}; // lucky-spin prize of the first and of a later green peg
    bool mFlipperSpaceCleared = false;
    int32_t mNudgeTicks = 0;
    int32_t mComputerFlipperTick = 0;
    int32_t mComputerFlipperRelease = 0;

    // Program-run state of the rules, put back by ResetBoardStatics.
    //
    // Who started the last duel level, and how often in a row.
    static int32_t mLastCurPlayer;
    static int32_t mLastCurPlayerCount;
    // Style shots stacking up at one place.
    static int32_t mStyleRepeatCount;
    static float mLastStyleX;
    static float mLastStyleY;
    // Nesting of space blasts in progress.
    static int32_t mDoExploderCount;
    static bool mHadRecursiveExploder;
    // The spooky ball's test run: the pegs it touched.
    static std::list<PegInfo*> mSpookyIgnoreList;
    static int32_t mSpookyCollisions;

private:
    void PlayBackClicks();
    void DispatchState();
    void ClearTurnState();
    void ReleaseSounds();

    // The state handlers and the steps the tick runs for them.
    void UpdatePreShot();
    void UpdateShot();
    void UpdatePostShot();
    void UpdateTotalMiss();
    void UpdateLevelDone();
    void UpdatePostPostShot();
    void UpdateWaitInterface();
    void UpdateInitLevel();
    void UpdateCharacterDialog();
    void UpdateZenShot();
    void UpdateFreeBallRadius();
    void RemoveHitPegs();

    // The steps of the end of a shot.
    void PlayBackBallPosition(Ball* ball);
    void AddBallTrail(Ball* ball);
    void AddFireballTrail(Ball* ball);
    void AddSlideStreak(Ball* ball);
    void UpdatePopTexts();
    bool IsPoppingPegs() const;
    // Past kTurnWaitLimit.
    bool IsTurnWaitOverdue() const;
    void FinishPopsAtOnce();
    void StartStalledPops();
    bool HasNoOrangePenalty() const;
    void MakeShotEndTexts();
    // False while a prize bonus is still being shown.
    bool UpdatePrizeBonuses();
    void ApplyNoOrangePenalty();
    bool StartTotalMiss();
    void ScoreShot();
    void SendShotTextsToScore();

    // Chain lightning: the orb the bolts run to, and the glow of the pegs
    // the aimed electrified ball would reach.
    QuibVector2 GetLightningOrbPos() const;
    void GlowLightningHint();
    // The lucky-spin slot of the green peg being hit: the shot's first, or a later one.
    int32_t& SpinSlot();

    // The steps of level set-up and turns.
    void MoveFlippersLast();
    void GrantChallenge();
    void ChooseStarter(bool chooseStarter, int32_t previousPlayer);
    void BeginInitLevel();
    bool RevealNextPeg();
    void ShowDuelRules();
    void CheckDoCharacterDialog();
    void FinishInitLevel();
    void FinishInitLevelText();
    void ResetTurnCounters();

    // The steps of aiming and firing.
    bool HasCharge(PowerupType power) const;
    void FireballSmoke(float angleBefore);
    bool ArmShot();
    void FireShot();
    void EndRewardClick();
    void PopLastClick();
    void ShowOneBallHint();
    void ShowPegHint();

    // The steps of a zen shot.
    void AddZenText(const std::string& text, int32_t lifetime);
    void ShowZenResult();
    void FireZenShot();
};

// A tone player and a tone store kept beside the rules for the program's
// life; nothing plays through the one or fills the other.
extern TonePlayer gTonePlayer;
extern ToneStore gToneStore;

} // namespace Quib
