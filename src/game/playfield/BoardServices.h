#pragma once
// What play-field objects ask of the board that hosts them. Objects hold no
// pointer to the board: they reach the current one here, and every caller
// copes with there being none (a level tool, a test, the time before a game
// starts). The board implements this interface and installs itself while it
// exists; each play-field class adds the services it calls.
//
// Every service has a body that does nothing (or, where a thing is handed
// over, disposes of it), so a stand-in overrides only what it watches.
#include <cstdint>
#include <string>

#include "framework/graphics/QuibVector.h"
#include "game/catalogue/PortraitServices.h"
#include "game/playfield/RecordSync.h"

namespace Quib {

class BrambleButton;
class CharacterMgr;
class CollisionMgr;
class EffectMgr;
class HighScoreMgr;
class PhysObj;
class PlayerInfo;
class SoundInstance;
class StageMgr;
class TrophyInfo;

class BoardServices : public PortraitServices {
public:
    virtual ~BoardServices() = default;

    // Plays (or, with a delay, queues) a sound through the game's sound front
    // end: sound, pitch, pan, delay, repeat interval, volume.
    virtual void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval,
                          float volume);
    // Adds a rising bubble at the point and returns the bubble's start
    // counter for the caller to set (a negative counter holds it back), or
    // null when no bubble was added. The bubble may draw from the common
    // generator while it is made, so the caller draws the counter afterwards.
    virtual int32_t* AddBubble(float x, float y);
    // An instance of a sound effect from the application's sound manager,
    // or null (no sound manager, no free channel, no such sound).
    virtual SoundInstance* GetSoundInstance(int32_t sound);
    // Takes over a playing instance, fades it out and releases it. Without
    // a front end to fade it, it is released at once.
    virtual void AddFadeSound(SoundInstance* instance);
    // Adds an object to the board's list and collision manager, and takes it out again.
    virtual void AddObj(PhysObj* obj);
    virtual void RemoveObj(PhysObj* obj);
    // Plays a sound once through the application's PlaySample.
    virtual void PlaySample(int32_t sound);

    // What the launcher and its guide read of the rules and the board (the
    // rules' state, shot ticks and guide growth are the portrait's services).
    //
    // The rules' zen-ball flag of the turn.
    virtual bool IsZenBallTurn();
    // The board's collision manager, on which the guide simulates; null
    // without one.
    virtual CollisionMgr* GetCollisionMgr();
    virtual float GetZoomAmount();
    virtual float GetPlayAreaHeight();
    virtual bool IsLightningBallActive();

    // What drawing reads of the board and its rules.
    //
    // The board's tick counter, which times the ball's spinning looks.
    virtual int32_t GetBoardTickCount();
    // The rules' dimming flag: polygons low on the field are drawn dimmed.
    virtual bool IsDimmingPolys();
    // The rules play a two-player game (a duel).
    virtual bool IsTwoPlayerGame();

    // What effects and the lightning orb read and set of the board and its
    // rules.
    //
    // The board's effect manager; null without one.
    virtual EffectMgr* GetEffectMgr();
    // Every object of the board, and its moving balls (no hat riders), in
    // list order.
    virtual const PhysObjList& GetObjects();
    virtual const PhysObjList& GetBalls();
    // The free-ball bucket; null without one.
    virtual PhysObj* GetBucket();
    // The current tick is held back by slow motion.
    virtual bool IsSlowMoHoldTick();
    // Ticks of field shaking left.
    virtual void SetShakeTicks(int32_t ticks);
    // The screen point the view zooms about, GetZoomAmount the zoom.
    virtual QuibVector2 GetZoomCenter();
    // The small ribbon marks: the level was aced, or cleared of every peg.
    virtual void SetLevelAcedBefore();
    virtual void SetLevelClearedBefore();
    // The rules' fever: the last orange peg was hit.
    virtual bool IsFever();
    // Orange pegs not yet hit, and in clear mode the other unhit pegs too.
    virtual int32_t GetGoalPegsLeft();
    // The rules show an end reward; second is set for the blue ribbon an
    // aced-and-cleared ribbon brings.
    virtual void AddEndReward(int32_t kind, bool second);
    // Where the rules' lightning orb is drawn; false without an orb.
    virtual bool GetLightningOrbPos(float& x, float& y);

    // What the interface panels read of the rules, the board and the
    // application. Players are 0 and 1; names and shots fired are this game's.
    virtual int32_t GetScore(int32_t player);
    virtual int32_t GetBallsLeft(int32_t player);
    virtual int32_t GetShotsFired(int32_t player);
    virtual std::string GetPlayerName(int32_t player);
    virtual int32_t GetPlayerCharacter(int32_t player);
    // Ticks the rules have spent in their current state.
    virtual int32_t GetLogicStateTick();
    // The points of the shot in flight.
    virtual int32_t GetShotScore();
    // Style shots the challenge still asks for, the different kinds made and
    // the style points earned.
    virtual int32_t GetRequiredStyleShots();
    virtual int32_t GetUniqueStyleShots();
    virtual int32_t GetStyleScoreTotal();
    // The rules wait while a ball is loaded; the tube sets the lock to 2 once
    // its top ball has left for the launcher.
    virtual void SetGunLoadLock(int32_t lock);
    // The board's challenge (null outside one), lives, level index within
    // the challenge and level path (the game mode is the portrait's service).
    virtual TrophyInfo* GetTrophy();
    virtual int32_t GetLives();
    virtual int32_t GetLevelIndex();
    virtual std::string GetLevelPath();
    // The board's menu and instant-replay buttons, which the panels draw.
    virtual BrambleButton* GetMenuButton();
    virtual BrambleButton* GetReplayButton();
    virtual bool IsEndLevelDialogShown();
    // The board's character manager, null without one.
    virtual CharacterMgr* GetCharacterMgr();
    // The application's profile (null without one), high scores, stage
    // catalogue and place in the adventure (0-based).
    virtual PlayerInfo* GetPlayerInfo();
    virtual HighScoreMgr* GetHighScoreMgr();
    virtual StageMgr* GetStageMgr();
    virtual int32_t GetAdventureLevel();
};

// The current board, or null when there is none.
BoardServices* GetBoardServices();
// The board installs itself when it is created and null when it goes; its
// placement on the screen and its portrait services are installed with it.
void SetBoardServices(BoardServices* board);

} // namespace Quib
