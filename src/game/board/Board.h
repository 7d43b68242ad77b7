#pragma once
// The screen widget that hosts one game. It owns the managers of the game
// (computer opponent, collisions, debug aid, effects, floating texts,
// interface panels, rules, game sounds), the three dialogs that live over it
// (replay bar, end-of-level dialog, lucky-spin wheel), the launcher and the
// play-field objects. It turns the framework's 100 updates a second into
// game ticks (one, four or eight an update), routes mouse and keyboard input
// to the rules, runs slow motion and the zoom on the last ball, and counts
// pauses. It is the play field's board view (BoardServices) while it exists.
//
// The class is declared whole here; each topic is defined in its own source
// file: construction and clearing (Board.cpp), the tick (BoardTick.cpp),
// input and pause (BoardInput.cpp), the object list and the fever check
// (BoardObjects.cpp), the board view (BoardView.cpp), drawing
// (BoardDraw.cpp), the level title and the dialogs the board opens over
// itself (BoardIntro.cpp).
//
// Coordinates: the board covers the 800 x 600 screen; its play area is
// (75, 40, 650, 560). Objects, the rules and the effects use play-area
// coordinates; input arrives in screen coordinates.
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "core/SmartPtr.h"
#include "framework/app/CurvedVal.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/board/EndLevelMode.h"
#include "game/kit/GameMode.h"
#include "game/playfield/BoardServices.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Gun.h"
#include "game/screens/SpeechBubble.h"

namespace Quib {

class AIMgr;
class Ball;
class BrambleButton;
class BramblewickApp;
class Buffer;
class CharacterMgr;
class CollisionMgr;
class DataSync;
class DataWriter;
class DebugMgr;
class EffectMgr;
class EndLevelDialog;
class FloatingTextMgr;
class HighScoreEntry;
class HighScoreMgr;
class Image;
class InterfaceMgr;
class LevelInfo;
class LogicMgr;
class PlayerInfo;
class ReplayDialog;
class SlotMachineDialog;
class SoundMgr;
class StageMgr;
class TrophyInfo;
class TypingCheck;

class Board : public Widget, public ButtonListener, public BoardServices {
public:
    using ObjectList = PhysObjList;

    static constexpr int32_t kNumTypingChecks = 9;
    static constexpr int32_t kMenuButtonId = 0;
    static constexpr int32_t kReplayButtonId = 1;
    // The dialog that says a level file would not load.
    static constexpr int32_t kLoadErrorDialogId = 17;
    // The slow-motion rate while idle and while ending, in thousandths.
    static constexpr int32_t kIdleSlowMoRate = 250;
    static constexpr int32_t kFullSpeedRate = 1000;
    // The longest wait before slow motion ramps back up, the fever's.
    static constexpr int32_t kMaxSlowMoRampDelay = 10000;
    // A ball this far beyond every edge of the play area leaves the board.
    static constexpr float kFieldMargin = 10;
    // Ticks per update while the replay bar asks for speed, and while the
    // right button is held outside a shot.
    static constexpr int32_t kReplayFastTicks = 4;
    static constexpr int32_t kFastForwardTicks = 8;
    // The character of screen-saver games: random.
    static constexpr int32_t kRandomCharacter = 11;

    explicit Board(BramblewickApp* app);
    ~Board() override;

    // --- the widget ---
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseWheel(int delta) override;
    void ButtonDepress(int32_t id) override;
    void Draw(Graphics* g) override;
    // The overlay pass: effects and texts above the dialogs, the fever frame
    // and the paused look. The character's pass draws only the character.
    void DrawOverlay(Graphics* g) override;
    void DrawOverlay(Graphics* g, int priority) override;

    // --- construction, clearing and removal ---
    // Resumes the music, removes the board's own dialogs and closes the
    // character and stage dialogs, before the board leaves the widget tree.
    void NotifyRemoving();
    // Empties the board: the level, the managers' state, the replays; full
    // also forgets the character lock and the rules' game-level state.
    void Clear(bool full);
    // Deletes every sync point and, unless keepLive, the stored live game.
    void DeleteReplays(bool keepLive);
    void ShutReplayButton();
    // Retires the speech bubble on show; deleteAll deletes every bubble.
    void clearSpeechBubbles(bool deleteAll);
    // The score windows' bubbles and highlights, after the bubbles advanced.
    void updateSpeechBubbles();
    // Shows text in a new bubble unless the one on show says it already.
    void DoCharacterSpeech(const std::string& text, SpeechBubble::EArrowPlacement placement, int justification);
    // The score windows' texts; both empty outside a challenge.
    std::string GetLeftSpeechText();
    std::string GetRightSpeechText();
    // A style shot's name in the bubble; the power's shot is named by power.
    static std::string GetStyleShotLabel(int index, int32_t power);
    // Restarts the ten curves of the level's title.
    void ResetRandIntroText();
    // Ends the title's way in at once and hides it.
    void FinishLevelTextAnim();
    bool IsInIntroInAnim();
    // Makes the level's title picture; none when the level has no record.
    void InitLevelIntroTextImages();
    // Draws the title; screen is the board's context, field the play area's.
    void drawIntroAnim(Graphics* screen, Graphics& field);
    void PositionReplayDialog();

    // --- the level: loading, set-up and restart ---
    // Reads one level file into list. A file that cannot be read is an
    // error only when it is not the base level (silently); a damaged or
    // too-new one clears the board and shows the load-error dialog.
    bool LoadLevelBase(const std::string& path, ObjectList& list, bool isBase);
    // Loads the level file with the shared base level (unless it is a base
    // level itself) and its background, then sets it up. False, with the
    // board cleared, when it could not be loaded.
    bool LoadLevel2(const std::string& path);
    // A level file from outside the catalogue; marks the board as playing one.
    bool LoadLevel(const std::string& path);
    // Marks the large background as the backdrop, with the frame's bottom
    // shadow baked into a picture read afresh.
    void CheckForBackground();
    // Prepares a loaded level for the game mode and writes its thumbnail.
    void SetupLevel();
    // Starts or restarts the game of the application's mode; countAttempt
    // counts an adventure attempt in the profile.
    void Reset(bool countAttempt);
    // The level file and the players for mGameMode.
    void SyncModeOptions();
    void SyncCharacterOptions(bool pickRandomAgain);
    // Bricks with a peg record make their images again in the current colours.
    void SyncColorblind();
    // Writes the level's picture for the level screens, unless it has one.
    // The content tool takes the picture here instead, at the same moment.
    virtual void MakeThumbnail();
    // The level's picture as MakeThumbnail writes it: LevelThumbnail's
    // width x height of opaque 0xAARRGGBB pixels, rows top first.
    std::vector<uint32_t> DrawThumbnail();
    // Starts the next level song of the run's shuffled order.
    void PlayMusic();
    // The level's name: mLevelPath without folder and extension.
    std::string GetLevelName() const;

    // --- what the application asks when a game starts, restarts or is left ---
    // Whether leaving must save the game in progress.
    virtual bool NeedSaveGame();
    // Writes the saved game of the current mode.
    virtual void SaveGame();
    // The saved game's bytes: the record, then the objects' shapes (as a sync
    // point keeps them), their length and a tag; empty when writing failed.
    // LoadGame reads this and the record alone that older versions wrote.
    std::vector<uint8_t> GetSavedGame();
    // Reads a saved game into the board and goes on with it; false (the
    // board then empty) when the record is damaged or too new.
    bool LoadGame(Buffer& buffer);
    // Writes or reads the board's whole state record (kRecordVersion when
    // written); reading throws DataReaderException for damaged data.
    void SyncState(DataSync& sync);
    static constexpr uint32_t kRecordVersion = 82;
    // Adds this game's statistics to the profile, once per game.
    void SubmitTotalStats();

    // --- the level's end (BoardLevelEnd.cpp) ---
    // The rules found the level over: the records, then the end-of-level
    // dialog in its mode.
    void DoLevelDone();
    // The end-of-level mode; in a challenge it also spends a life or books
    // the challenge's result.
    EndLevelMode CalcEndLevelDialog();
    // False without a challenge; allowForced lets a NoForceWin challenge
    // count as beaten even when it does not end on a win.
    bool IsCurTrophyBeaten(bool allowForced);
    bool VerifyStyleShotsCompleted();
    void RecordTrophyResult(bool won);
    void SubmitHighScore();
    void CheckClearAccomplishment();
    void CheckAcedAccomplishment();
    void CheckTrophyAccomplishments();
    void UpdateTwoPlayerStats();
    void InitEndLevelDialog(EndLevelMode mode, bool slideIn);
    void ResizeEndLevelDialog();
    void ShowEndLevelDialog();
    // Opens the name entry for the new high-score entry.
    void ChangeHighScore(HighScoreEntry* entry);
    // Virtual so that tests can see the name arrive.
    virtual void FinishHighScoreEntryDialog(const std::string& name);
    // The curtain falls, then the credits.
    void DoCreditsTransition();

    // --- the tick ---
    void UpdateSlowMo();
    void UpdateMgrs();
    void UpdateObjects(bool moreTicksFollow);
    void UpdateZoom();
    void SetSlowMo(bool on, int32_t rate);
    void ClearZoom();
    // Counted pause: each pause needs one resume; an extra resume is harmless.
    void Pause(bool on);
    bool IsPaused() const { return mPauseCount > 0; }

    // --- objects ---
    // Appends the object (or inserts it before position), registers it with
    // the collision manager, numbers a new moving ball and tells the object.
    void AddObj(PhysObj* obj) override;
    void AddObj(PhysObj* obj, ObjectList::iterator position);
    // Nothing happens for an object that is not on the board.
    void RemoveObj(PhysObj* obj) override;
    // The object's place in mObjects (the end when absent); with next, the place after it.
    ObjectList::iterator FindObj(PhysObj* obj, bool next);
    void KillAllBalls();
    // The moving free-ball bucket, or null.
    PhysObj* GetBucket() override;
    bool IsLightningBallActive() override;
    // Loads a fresh ball into the launcher.
    void Reload();
    void RefreshEmitters();
    // Whether the ball is about to settle the level.
    bool CheckForFever(Ball* ball);
    bool CheckExploderForFever(PhysObj* greenPeg);
    bool CheckFeverTronForFever(PhysObj* greenPeg);

    // --- queries of other parts ---
    bool IsAutoPlay() const { return false; }
    bool Cheated() const;
    bool HasShot() const;
    bool EditingLevel() const { return false; }
    bool IsAltKeyUsed(int key) const { return key == 'e'; }
    // The rules began a shot.
    void BeginShot();
    // --- instant replay ---
    // The board's state record now, in a new writer the caller owns (a
    // SyncPoint, with the objects' shapes).
    DataWriter* GetSyncPoint();
    // Keeps the board's state as the sync point of the shot beginning now;
    // the oldest goes once there are more than 49.
    void GetReplayPoint();
    // Restores the board from a sync point, withShot also the shot's records
    // to play back. False for none or a damaged one.
    bool SetSyncPoint(DataWriter* point, bool withShot);
    // Replays sync point index (-1: the last), the live game kept aside; a
    // damaged one brings the live game back and says so.
    void ShowReplay(int32_t index, bool resume);
    void ShowReplayDialog();
    // Back to the live game; false when one was kept aside and did not read back.
    bool EndReplay();
    // The sync points of a replay file; false when it cannot be read or is
    // cut short (the shots before the damage stay).
    bool LoadReplayFile(const std::string& path);
    bool LoadReplayFileFromBuffer(const Buffer& buffer);

    // --- dialogs of the game's screens, opened by the board ---
    void DoLevelFileDialog(bool saving, int32_t index);
    void DoReplayFileDialog(bool saving, int32_t shotIndex, bool offerSaveAll);
    bool DoStageDialog(bool slideIn);
    void DoCharacterDialog(bool slideIn);
    // The lucky-spin wheel over the board, for the ball and the green peg;
    // the music pauses and the tick stands still while it is up.
    void DoSlotMachineDialog(Ball* ball, PhysObj* peg);
    // The wheel leaves: the music goes on and the pointer counts again.
    void RemoveSlotMachineDialog();
    // Puts the wheel as it stands into the widget manager, unless it is in one.
    void ShowSlotMachineDialog();
    // The level whose stage dialog is due at this start, or null: a level
    // with a dialog text, on its first start unless it is a level-pack level.
    LevelInfo* GetDueStageDialogLevel();

    // --- drawing ---
    // Sorts the objects into the six draw layers, in list order.
    void CreateLayers();
    // Pushes the zoom onto the 3-D renderer when the view is zoomed and the
    // context draws through it; true when it did (the caller pops it).
    bool DoZoom(Graphics* g);
    // The shadow of the panel frame at (x, y); bottomOnly: its bottom strip.
    void DrawShadow(Graphics* g, int32_t x, int32_t y, bool bottomOnly);
    // Bakes the bottom shadow into a background picture centred at (cx, cy).
    void MakeShadow(Image* image, int32_t cx, int32_t cy);

    // --- the board view of the play field ---
    void AddSound(int32_t sound, float pitch, int32_t pan, int32_t delay, int32_t repeatInterval,
                  float volume) override;
    int32_t* AddBubble(float x, float y) override;
    SoundInstance* GetSoundInstance(int32_t sound) override;
    void AddFadeSound(SoundInstance* instance) override;
    void PlaySample(int32_t sound) override;
    int32_t GetLogicState() override;
    int32_t GetShotTickCount() override;
    int32_t GetGuideGrowthCount() override;
    bool IsZenBallTurn() override;
    CollisionMgr* GetCollisionMgr() override;
    float GetZoomAmount() override;
    float GetPlayAreaHeight() override;
    int32_t GetBoardTickCount() override;
    bool IsTwoPlayerGame() override;
    int32_t GetDrawOffsetX() override;
    int32_t GetDrawOffsetY() override;
    EffectMgr* GetEffectMgr() override;
    const PhysObjList& GetObjects() override;
    const PhysObjList& GetBalls() override;
    bool IsSlowMoHoldTick() override;
    void SetShakeTicks(int32_t ticks) override;
    QuibVector2 GetZoomCenter() override;
    void SetLevelAcedBefore() override;
    void SetLevelClearedBefore() override;
    bool IsFever() override;
    int32_t GetGoalPegsLeft() override;
    void AddEndReward(int32_t kind, bool second) override;
    bool GetLightningOrbPos(float& x, float& y) override;
    int32_t GetScore(int32_t player) override;
    int32_t GetBallsLeft(int32_t player) override;
    int32_t GetShotsFired(int32_t player) override;
    std::string GetPlayerName(int32_t player) override;
    int32_t GetPlayerCharacter(int32_t player) override;
    int32_t GetCurPlayer() override;
    int32_t GetLogicStateTick() override;
    int32_t GetShotScore() override;
    int32_t GetRequiredStyleShots() override;
    int32_t GetUniqueStyleShots() override;
    int32_t GetStyleScoreTotal() override;
    void SetGunLoadLock(int32_t lock) override;
    int32_t GetGameMode() override;
    TrophyInfo* GetTrophy() override;
    int32_t GetLives() override;
    int32_t GetLevelIndex() override;
    std::string GetLevelPath() override;
    BrambleButton* GetMenuButton() override;
    BrambleButton* GetReplayButton() override;
    bool IsEndLevelDialogShown() override;
    CharacterMgr* GetCharacterMgr() override;
    PlayerInfo* GetPlayerInfo() override;
    HighScoreMgr* GetHighScoreMgr() override;
    StageMgr* GetStageMgr() override;
    int32_t GetAdventureStage() override;
    int32_t GetAdventureLevel() override;
    // The portrait's (BoardPortrait.cpp).
    bool GetFirstBallPos(QuibVector2& pos) override;
    QuibVector2 GetLastBallPos() override;
    bool IsReplaying() override;
    bool IsComputerPlayer(int32_t player) override;
    bool GetComputerEyePos(QuibVector2& pos) override;
    int32_t GetPlayFieldOffsetX() override;
    int32_t GetPlayFieldOffsetY() override;
    int32_t GetPowerupType(int32_t player) override;
    int32_t GetPowerupCount(int32_t player, int32_t power) override;
    bool IsGreenPegHitThisTurn() override;
    bool HasCornerText() override;
    bool IsStageDialogShown() override;
    bool AreCharacterOptionsSet() override;
    int32_t GetLevelStarts() override;
    int32_t GetUpdateCount() override;
    int32_t GetDecorationStage() override;
    bool IsFirePressed() override;
    int32_t GetReplayStartDelay() override;
    bool GetLauncherView(LauncherView& view) override;
    void DrawLoadedBall(Graphics* field) override;
    void SyncCharacterFlair(bool noFade) override;

    TypingCheck* mTypingChecks[kNumTypingChecks] = {};
    BramblewickApp* mApp;
    GameMode mGameMode = GAMEMODE_NONE;
    SpeechBubble* mSpeechBubble = nullptr;
    std::vector<SpeechBubble*> mOldSpeechBubbles;
    TRect<int> mLeftScoreRect;
    TRect<int> mRightScoreRect;
    Image* mIntroTextImage = nullptr;
    SmartPtr<Gun> mGun;
    bool mShowBackdrop = true;
    bool mSlowMo = false;
    bool mSlowMoHoldTick = false;
    bool mSlowMoRamping = false;
    bool mReplayViewer = false;
    bool mReplayFromFinder = false;
    bool mLevelClearedBefore = false;
    bool mLevelAcedBefore = false;
    int32_t mSlowMoRampDelay = 0;
    int32_t mSlowMoAccum = 0;
    int32_t mSlowMoRate = kIdleSlowMoRate;
    int32_t mSlowMoTarget = 0;
    int32_t mSlowMoStep = 20;
    int32_t mLives = 1;
    int32_t mRecordSpare = 0;
    int32_t mReplayStartDelay = 0;
    bool mHasBackdrop = false;
    bool mCharacterDialogUp = false;
    int32_t mLevelsPlayed = 0;
    int32_t mLevelIndex = 0;
    int32_t mLevelStarts = 0;
    float mZoom = 0;
    float mZoomX = 0;
    float mZoomY = 0;
    int32_t mZoomHold = 0;
    int32_t mButtonFade = 0;
    int32_t mShakeTicks = 0;
    bool mShakeSoft = false;
    int32_t mShakeX = 0;
    int32_t mShakeY = 0;
    CurvedVal mIntroXCurve;
    CurvedVal mIntroYCurve;
    CurvedVal mIntroScaleCurve;
    CurvedVal mIntroTrailCurve;
    CurvedVal mIntroAlphaCurve;
    CurvedVal mOutroXCurve;
    CurvedVal mOutroYCurve;
    CurvedVal mOutroScaleCurve;
    CurvedVal mOutroTrailCurve;
    CurvedVal mOutroAlphaCurve;
    int32_t mReplayScore = 0;
    bool mIntroOut = false;
    bool mZoomIn = false;
    bool mZoomEnabled = true;
    bool mStatsBooked = false;
    bool mCanSave = true;
    bool mRestoreButtons = false;
    bool mTipPending = false;
    TrophyInfo* mTrophy = nullptr;
    bool mMouseInField = false;
    bool mCharacterForced = false;
    // The players' character options were applied since the board was cleared.
    bool mCharacterOptionsSet = false;
    AIMgr* mAIMgr = nullptr;
    CharacterMgr* mCharacterMgr = nullptr; // the application's
    CollisionMgr* mCollisionMgr = nullptr;
    DebugMgr* mDebugMgr = nullptr;
    EffectMgr* mEffectMgr = nullptr;
    FloatingTextMgr* mFloatingTextMgr = nullptr;
    InterfaceMgr* mInterfaceMgr = nullptr;
    LogicMgr* mLogicMgr = nullptr;
    SoundMgr* mSoundMgr = nullptr;
    ReplayDialog* mReplayDialog = nullptr;
    EndLevelDialog* mEndLevelDialog = nullptr;
    SlotMachineDialog* mSlotMachineDialog = nullptr;
    BrambleButton* mMenuButton = nullptr;
    BrambleButton* mReplayButton = nullptr;
    int32_t mDemoCharacter = kRandomCharacter;
    std::deque<DataWriter*> mSyncPoints;
    DataWriter* mLiveState = nullptr;
    ObjectList mObjects;
    ObjectList mBalls;
    TRect<int> mPlayRect;
    int32_t mPauseCount = 0;
    int32_t mPauseFade = 0;
    int32_t mResumeUpdateCnt = 0;
    int32_t mTickCount = 0;
    int32_t mStageDialogDelay = 0;
    int32_t mStartDelay = 0;
    bool mCreditsTransition = false;
    CurvedVal mCurtainSidesCurve;
    CurvedVal mCurtainDropCurve;
    float mIntroAlpha = 1.0f;
    int32_t mUpdateCnt = 0;
    std::string mLevelPath;
    std::vector<PhysObj*> mBackdropLayer;
    std::vector<PhysObj*> mShadowLayer;
    std::vector<PhysObj*> mMainLayer;
    std::vector<PhysObj*> mForegroundLayer;
    std::vector<PhysObj*> mForeground2Layer;
    std::vector<PhysObj*> mLightLayer;
    std::vector<SmartPtr<Emitter>> mEmitters;

    // What the application and the catalogues read beyond the above: the
    // screen position of the play field's origin, and whether the board
    // plays by itself (it never does).
    int32_t mDrawOffsetX = 0;
    int32_t mDrawOffsetY = 0;
    int32_t mAutoPlayCount = 0;
    // The level came from a file outside the stage catalogue (LoadLevel).
    bool mPlayingLevelFile = false;
    // The end-of-level mode chosen when the level last ended.
    EndLevelMode mEndLevelMode = ENDLEVEL_LEVEL_OVER;

    // The level-song order of the run, put back by ResetBoardStatics.
    static std::vector<int32_t> mTrackList;
    static int32_t mMusicCount;

private:
    // The record; a reader with shapes (SyncPoint::mShapes) gives them to the
    // objects read before the board takes them.
    void SyncState(DataSync& sync, const std::vector<uint8_t>* shapes);

    // The balls of the current walk over mBalls; kept to reuse its room.
    std::vector<SmartPtr<PhysObj>> mBallWalk;

    void MakeButtons();
    void DeleteManagers();
    // The replay bar and the lucky-spin wheel leave the screen.
    void RemoveOwnDialogs();
    // Slides the end-of-level dialog out when it is shown, else removes it.
    void CloseEndLevelDialog();

    // Level loading and set-up, in their steps.
    void AddBackground(const std::string& path, const std::string& levelName);
    void SetupChallengeLevel();
    void BookGameStats();
    void SyncPlayedLevelOptions();
    void SyncDemoOptions();
    void SyncChallengeOptions();
    // The character of a player slot before a random pick.
    int32_t ChosenCharacter(int32_t slot, std::string& secondName);
    // A random character for the slot, unlike its last one where possible.
    int32_t DrawRandomCharacter(int32_t slot);
    void SetPlayerNames(const std::string& secondName);

    // One update, in its steps.
    void AdvanceIntroCurves(bool fast);
    void UpdatePauseLook();
    void UpdateMouseInField();
    int32_t ChooseTickCount();
    void RunTicks(int32_t count);
    void Tick(int32_t index, int32_t count);
    void UpdateReplayButton();
    void UpdateSpeechBubbles();
    bool IsSpeechShown(SpeechBubble::EArrowPlacement placement) const;
    void ShowScoreSpeech(SpeechBubble::EArrowPlacement placement, int justification, bool left);
    void UpdateCreditsTransition();

    // The tick's object steps.
    bool IsFeverCheckDue();
    void UpdateBalls();
    void UpdateButtonFade();
    void EndSlowMo() { SetSlowMo(false, kIdleSlowMoRate); }

    // The character portrait's per-tick calls.
    void UpdateCharacterPaused();
    void UpdateCharacter(bool heldBack);

    bool IsRightButtonHeld() const;
    bool IsOverReplayButton() const;
    bool IsInMenuZone(int x, int y) const;
    bool IsInReplayZone(int x, int y) const;
    bool IsPointInBubble(int x, int y);
    bool IsScoreHilited() const;
    bool IsSlotMachineShown() const;
    // The end-of-level dialog is the board's own widget, not one of the
    // application's dialogs, so the application's list never holds it.
    bool IsEndLevelDialogShown() const;
    bool IsDialogOpen() const;

    // The steps of drawing.
    void ApplyShake(Graphics* g);
    void DrawFadeIn(Graphics& field);
    bool IsGuideBelowPanels() const;
    void DrawGuideIfAiming(Graphics& field);
    void DrawPanels(Graphics* g);
    void DrawBallsOverPanels(Graphics& field);
    void DrawRibbons(Graphics* g);
    void DrawSpeechBubbles(Graphics* g);
    void DrawCurtain(Graphics* g);
    void DrawFeverFrame(Graphics* g);
    void DrawPausedLook(Graphics* g);
    void PopZoom(Graphics* g);
    void BakeFrameShadow(PhysObj& background);

    // The character portrait's layers.
    void DrawCharacterBack(Graphics* g);
    void DrawCharacter(Graphics* g);
    void DrawCharacterFront(Graphics* g);
    bool IsCharacterAboveDialogs();

    // Opens the stage dialog for the level; false when none opened.
    bool OpenStageDialog(LevelInfo& level, bool slideIn);
    // The title's text for the game mode; false when the level has no record.
    bool GetIntroTitle(std::string& title);
};

// The character each player slot had in the last game of the run (-1: none
// yet), so that a random pick differs from it; put back by ResetBoardStatics.
extern int32_t gLastCharacter[2];

} // namespace Quib
