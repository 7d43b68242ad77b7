#pragma once
// The playable characters, read from characters/characters.cfg at start-up,
// and the state of the one shown beside the play field. A character id is an
// index into the list; ids come from saved games, replays and profiles, so
// every lookup by id takes any 32-bit value.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Point.h"
#include "framework/graphics/QuibVector.h"
#include "framework/graphics/Rect.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/catalogue/PortraitServices.h"
#include "game/kit/ImageMgr.h"

namespace Quib {

class ConfigParser;
class DataSync;
class Graphics;
class Image;
class MemoryImage;

class CharacterMgr {
public:
    static constexpr const char* kConfigPath = "characters/characters.cfg";

    CharacterMgr();
    virtual ~CharacterMgr();
    CharacterMgr(const CharacterMgr&) = delete;
    CharacterMgr& operator=(const CharacterMgr&) = delete;

    void Load();
    // Any error is shown in the fatal alert and leaves one default
    // character; so does a file without characters.
    void ReadConfig(const std::string& path);
    void ReaderCharacterConfig(ConfigParser& parser, CharacterInfo& info);
    // The power of a name in any case; an unknown name is an error (0).
    int ReadPowerupType(ConfigParser& parser, const std::string& name);
    // One character with every default and no frames.
    void InitDefault();
    // The blinks, power counters and yin-yang eyes; with all also the
    // characters and every image they use.
    void Clear(bool all);

    // A negative id counts from the end, a large one wraps round. The
    // current board's panels take on the character's decoration, with
    // noFade at once, else fading from the old look.
    void SetCurCharacter(int32_t id, bool noFade);
    // -1 when no name matches (in any case).
    int32_t GetCharacterIdByName(const std::string& name);
    // Null for an id out of range.
    CharacterInfo* GetCharacterInfo(int32_t id);
    // The id wrapped as SetCurCharacter wraps it; null only while the list is empty.
    CharacterInfo* GetCharacterInfoSafe(int32_t id);
    // Empty for an unknown id.
    const std::string& GetCharacterName(int32_t id);
    const std::string& GetCharacterDesc(int32_t id);
    // Tip n, wrapped into the character's tips; empty when it has none.
    const std::string& GetCharacterTip(int32_t id, uint32_t n);
    int32_t GetNumCharacters() const { return int32_t(mCharacters.size()); }

    // Part of the board's record, at the record's version.
    void SyncState(DataSync& sync);
    // The stage dialog reports where a character was moved; nothing follows.
    void DoCharMove(int32_t x, int32_t y, bool done);
    // The launcher's portrait in three rows (resting, firing, just fired) on
    // the housing of the decoration's cel.
    void CreateShooterImage(int cel);

    // The portrait beside the play field. Each tick the board calls
    // CalcLookPos and Update (UpdateSlowMo on ticks slow motion holds back,
    // UpdatePaused while paused); each frame DrawBack, Draw and, after the
    // interface panels, DrawFront. Drawing changes nothing the game reads:
    // the look point and the eyes move in the tick only.
    //
    // Where the eyes look: the ball in flight, the last ball position, the
    // computer's aim point or the mouse; with force a computer player
    // without an aim point and a replay still take the mouse.
    void CalcLookPos(PortraitServices* board, bool force);
    // Whether the look point (of the last call) is where the eyes would
    // cross: above the frame's top near it, or close round the eyes.
    void CheckCrossEyeFix();
    // The pupil's target of one eye: from the eye centre towards the look
    // point as far as the socket lets the pupil go; the old target when the
    // look point gives no direction.
    QuibVector2 FindEyePos(MemoryImage* socket, Image* pupil, const QuibVector2& eye, const QuibVector2& mid,
                           const QuibVector2& origin, const QuibVector2& look, const QuibVector2& target,
                           bool crossEyeFix, const TRect<int>& socketRect, const TPoint<int32_t>& socketOffset);
    // Moves cur towards target: half the way, at least 0.5 and at most 3
    // pixels; the last pixel in one jump.
    static void ConvergeVectors(QuibVector2& cur, const QuibVector2& target);
    // The eyes' targets and positions, at once or eased, and the head's turn.
    void CalcEyePos(bool immediate);
    void Resync() { CalcEyePos(true); }
    virtual void Update();
    void UpdateSlowMo();
    // Ends a turn in progress at once; true when the portrait changed.
    bool UpdatePaused();
    // Whether the current player's power is in effect, and its counter.
    void CalcPowerupActive(PortraitServices* board);
    void Draw(Graphics* g, PortraitServices* board);
    // The launcher's portrait, the shooter back, the orb glow and the loaded ball.
    void DrawBack(Graphics* field, Graphics* screen, PortraitServices* board);
    // The power banner and counter, when Draw drew this frame.
    void DrawFront(Graphics* field, Graphics* screen, PortraitServices* board);
    // Under a zoom the board's clip would cut the portrait: lifts it.
    static void TransformClipRect(Graphics& g);
    void SetYinYangEye(bool on) { mYinYangEye = on; }
    // The power banner blinks n times.
    void DoPowerupBlink(int n);
    // The frame origin of the current character's shown frame in board coordinates.
    QuibVector2 GetFrameOrigin(const CharacterInfo& info, const CharacterImage& frame) const;

    ImageMgr mImageMgr;
    // The pupil of characters that name none: a 4 x 4 black square.
    std::unique_ptr<MemoryImage> mDefaultEyeImage;
    std::unique_ptr<MemoryImage> mShooterImage;
    std::vector<CharacterInfo> mCharacters;
    int32_t mCurCharacter = 0;
    // Steps the "eyes" lines through the frames of the last "image" line.
    int32_t mReadFrameCountdown = -1;
    int32_t mReadFrameCount = 0;
    int32_t mEyeDelay = 0;
    int32_t mCounterBlink = 0;
    int32_t mPowerupBlink = 0;
    // -2: nothing shown yet.
    int32_t mLastPowerCount[2] = {-2, -2};
    int32_t mTick = 0;
    bool mPowerActive = false;
    bool mYinYangEye = false;
    float mYinYangFade = 0.0f;
    QuibVector2 mEyeTarget1;
    QuibVector2 mEyeTarget2;
    QuibVector2 mEyePos1;
    QuibVector2 mEyePos2;
    QuibVector2 mLookPos;
    bool mCrossEyeFix = true;
    // The origin of the "pos" values.
    int32_t mBaseX = 400;
    int32_t mBaseY = 70;
    bool mDrawn = false;

private:
    // Wraps any id into 0..count-1; the list must not be empty.
    int32_t WrapId(int32_t id) const;
    // The steps of CalcEyePos: aim both pupils, then turn the head by a
    // frame; true when the frame changed.
    void AimEyes(CharacterInfo& info, bool immediate);
    bool TurnHead(CharacterInfo& info, bool immediate);
    // The launcher's portrait row and the loaded ball beside it.
    void DrawShooter(Graphics* field, Graphics* screen, PortraitServices* board);
    void DrawLoadingBall(Graphics* field, PortraitServices* board, const LauncherView& view);
    void StartCharacter(ConfigParser& parser, const CharacterInfo& templ);
    void ReadImage(ConfigParser& parser, CharacterInfo& info);
    void ReadEyeImages(ConfigParser& parser, CharacterInfo& info);
    void ReadEyes(ConfigParser& parser, CharacterInfo& info);
    void ReadCharOff(ConfigParser& parser, CharacterInfo& info);
    // The frame the "eyes" and "charoff" lines address.
    CharacterImage& ReadFrame(ConfigParser& parser, CharacterInfo& info);
};

} // namespace Quib
