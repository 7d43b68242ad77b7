#pragma once
// The playable characters, read from characters/characters.cfg at start-up,
// and the state of the one shown beside the play field. A character id is an
// index into the list; ids come from saved games, replays and profiles, so
// every lookup by id takes any 32-bit value.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QuibVector.h"
#include "game/catalogue/CharacterInfo.h"
#include "game/kit/ImageMgr.h"

namespace Quib {

class ConfigParser;
class DataSync;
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

    // A negative id counts from the end, a large one wraps round.
    void SetCurCharacter(int32_t id, bool flag);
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
    void StartCharacter(ConfigParser& parser, const CharacterInfo& templ);
    void ReadImage(ConfigParser& parser, CharacterInfo& info);
    void ReadEyeImages(ConfigParser& parser, CharacterInfo& info);
    void ReadEyes(ConfigParser& parser, CharacterInfo& info);
    void ReadCharOff(ConfigParser& parser, CharacterInfo& info);
    // The frame the "eyes" and "charoff" lines address.
    CharacterImage& ReadFrame(ConfigParser& parser, CharacterInfo& info);
};

} // namespace Quib
