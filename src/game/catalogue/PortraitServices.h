#pragma once
// What the character portrait reads of the board, its rules, its launcher
// and the computer opponent. The board's services derive from it, so the
// board answers these too; every service has a body that answers as a board
// without rules, balls or launcher would, so a stand-in overrides only what
// it sets.
#include <cstdint>

#include "framework/graphics/QuibVector.h"
#include "game/kit/BoardPlacement.h"

namespace Quib {

class Graphics;

// The launcher as the portrait draws it: the barrel's angle (radians, pi/2
// straight up), its pivot in play-field coordinates, the barrel's base
// distance and ball gap, and the loaded ball's radius and rest point.
struct LauncherView {
    float mAngle = 0;
    QuibVector2 mPivot;
    float mBaseDist = 0;
    float mBallGap = 0;
    float mBallRadius = 0;
    QuibVector2 mBallRest;
};

class PortraitServices : public BoardPlacement {
public:
    // The rules' state: 1 aiming before a shot, 2 shot in flight, 3 after the
    // shot, 4 total miss, 8 level intro, 10 the zen-shot search (0 without rules).
    virtual int32_t GetLogicState();
    // Ticks since the shot was fired.
    virtual int32_t GetShotTickCount();
    // The rules' loading counter of the next ball, which also grows the
    // guide: 0 when idle, 1 at the turn's start, 2 to 29 while the ball
    // comes into the launcher.
    virtual int32_t GetGuideGrowthCount();
    // The current player, 0 or 1.
    virtual int32_t GetCurPlayer();
    // The board's game mode (a GameMode) and place in the adventure (0-based).
    virtual int32_t GetGameMode();
    virtual int32_t GetAdventureStage();

    // Where the portrait looks: the oldest ball in play (false without one),
    // the last ball position the rules keep, the replaying flag, whether a
    // player is the computer, and the computer opponent's aim point (false
    // while it has none). All in play-field coordinates.
    virtual bool GetFirstBallPos(QuibVector2& pos);
    virtual QuibVector2 GetLastBallPos();
    virtual bool IsReplaying();
    virtual bool IsComputerPlayer(int32_t player);
    virtual bool GetComputerEyePos(QuibVector2& pos);
    // Added to play-field coordinates gives board coordinates.
    virtual int32_t GetPlayFieldOffsetX();
    virtual int32_t GetPlayFieldOffsetY();

    // The power state: a player's power and count of a power, the rules'
    // flag that a green peg was hit this turn, and whether the rules show
    // their corner text.
    virtual int32_t GetPowerupType(int32_t player);
    virtual int32_t GetPowerupCount(int32_t player, int32_t power);
    virtual bool IsGreenPegHitThisTurn();
    virtual bool HasCornerText();

    // When the portrait shows: the stage dialog is up, the board applied the
    // players' character options, how often the level has been started, and
    // the board's update count (turns the yin-yang eyes).
    virtual bool IsStageDialogShown();
    virtual bool AreCharacterOptionsSet();
    virtual int32_t GetLevelStarts();
    virtual int32_t GetUpdateCount();

    // The launcher's portrait: the interface panels' decoration stage (-1
    // without panels), the rules' fire-pressed or firing flag, the replay's
    // start countdown, the launcher (false without one) and its loaded ball
    // drawn on the field where it rests (nothing without one).
    virtual int32_t GetDecorationStage();
    virtual bool IsFirePressed();
    virtual int32_t GetReplayStartDelay();
    virtual bool GetLauncherView(LauncherView& view);
    virtual void DrawLoadedBall(Graphics* field);

    // The interface panels take on the decoration of the current
    // character's stage: with noFade at once, else the old look fades out.
    // Nothing without panels.
    virtual void SyncCharacterFlair(bool noFade);
};

// The current board's portrait services, or null when there is no board;
// installed with the board's services.
PortraitServices* GetPortraitServices();
void SetPortraitServices(PortraitServices* board);

} // namespace Quib
