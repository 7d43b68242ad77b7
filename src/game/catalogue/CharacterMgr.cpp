// The character list, its lookups, the current character and its record in
// saved games. Reading the file is in CharacterMgrRead.cpp.
#include "game/catalogue/CharacterMgr.h"

#include "core/Common.h"
#include "framework/graphics/MemoryImage.h"
#include "orv/DataSync.h"

namespace Quib {

namespace {

// A function-local static, so that the name, description and tip lookups can return a reference
// that outlives the call even when there is nothing to return.
const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

} // namespace

CharacterMgr::CharacterMgr() = default;

CharacterMgr::~CharacterMgr() = default;

void CharacterMgr::Load()
{
    // The default pupil is made only on the first Load; later loads keep it and only read the file
    // again. The fill covers all 16 pixels of the 4 x 4 image.
    if (!mDefaultEyeImage) {
        mDefaultEyeImage = std::make_unique<MemoryImage>();
        mDefaultEyeImage->Create(4, 4);
        uint32_t* bits = mDefaultEyeImage->GetBits();
        std::fill(bits, bits + 16, 0xFF000000u);
        mDefaultEyeImage->BitsChanged();
    }
    ReadConfig(kConfigPath);
}

void CharacterMgr::InitDefault()
{
    Clear(true);
    CharacterInfo info;
    info.mPos = QuibVector2(320.0f, 40.0f);
    mCharacters.push_back(info);
}

void CharacterMgr::Clear(bool all)
{
    mPowerupBlink = 0;
    mCounterBlink = 0;
    // -2 means nothing shown yet, so the next CalcPowerupActive records the count without starting
    // a counter blink.
    mLastPowerCount[0] = -2;
    mLastPowerCount[1] = -2;
    mYinYangEye = false;
    mYinYangFade = 0.0f;
    if (all) {
        mImageMgr.Clear();
        mCharacters.clear();
    }
}

int32_t CharacterMgr::WrapId(int32_t id) const
{
    // In 64 bits, so that INT_MIN wraps like any other id.
    const int64_t count = int64_t(mCharacters.size());
    // For 3 characters, id -1 gives (-1 % 3 + 3) % 3 = 2, and id 7 gives (1 + 3) % 3 = 1.
    return int32_t((int64_t(id) % count + count) % count);
}

void CharacterMgr::SetCurCharacter(int32_t id, bool noFade)
{
    // An empty list leaves everything as it is; WrapId would otherwise divide by a count of zero.
    if (mCharacters.empty())
        return;
    // Restarts the tick count that DrawFront's slow blink reads.
    mTick = 0;
    const int32_t before = mCurCharacter;
    mCurCharacter = WrapId(id);
    // The eyes are set at once only when the wrapped id names another character.
    if (mCurCharacter != before)
        CalcEyePos(true);
    if (PortraitServices* board = GetPortraitServices())
        board->SyncCharacterFlair(noFade);
}

int32_t CharacterMgr::GetCharacterIdByName(const std::string& name)
{
    for (size_t i = 0; i < mCharacters.size(); ++i) {
        // Any case matches, and with duplicate names the first one wins.
        if (strcasecmp(mCharacters[i].mName.c_str(), name.c_str()) == 0)
            return int32_t(i);
    }
    return -1;
}

CharacterInfo* CharacterMgr::GetCharacterInfo(int32_t id)
{
    // Unlike GetCharacterInfoSafe, there is no wrapping here.
    if (id < 0 || size_t(id) >= mCharacters.size())
        return nullptr;
    return &mCharacters[size_t(id)];
}

CharacterInfo* CharacterMgr::GetCharacterInfoSafe(int32_t id)
{
    if (mCharacters.empty())
        return nullptr;
    return &mCharacters[size_t(WrapId(id))];
}

const std::string& CharacterMgr::GetCharacterName(int32_t id)
{
    const CharacterInfo* info = GetCharacterInfo(id);
    return info ? info->mName : EmptyString();
}

const std::string& CharacterMgr::GetCharacterDesc(int32_t id)
{
    const CharacterInfo* info = GetCharacterInfo(id);
    return info ? info->mDesc : EmptyString();
}

const std::string& CharacterMgr::GetCharacterTip(int32_t id, uint32_t n)
{
    const CharacterInfo* info = GetCharacterInfo(id);
    if (!info || info->mTips.empty())
        return EmptyString();
    // With 3 tips, n = 7 gives tip 1.
    return info->mTips[n % info->mTips.size()];
}

void CharacterMgr::SyncState(DataSync& sync)
{
    const int32_t version = sync.mVersion;
    sync.SyncLong(mCurCharacter);
    // Records before version 39 carry no blinks, so reading one clears them.
    if (version >= 39) {
        sync.SyncLong(mPowerupBlink);
        sync.SyncLong(mCounterBlink);
    } else if (sync.mReader) {
        mPowerupBlink = 0;
        mCounterBlink = 0;
    }
    if (version >= 48) {
        sync.SyncBoolBit(mYinYangEye);
        sync.EndBit();
    }
    // Only a reader goes on to rebuild the state that depends on what was read.
    if (!sync.mReader)
        return;
    // The fade snaps to its end, so loaded yin-yang eyes show fully at once.
    mYinYangFade = mYinYangEye ? 1.0f : 0.0f;
    mLastPowerCount[0] = -2;
    mLastPowerCount[1] = -2;
    mTick = 0;
    // Wraps a stored id that is out of range. When the id was already in range it equals the old
    // one, and SetCurCharacter leaves the eyes alone, hence the next call.
    SetCurCharacter(mCurCharacter, false);
    CalcEyePos(true);
}

void CharacterMgr::DoCharMove(int32_t, int32_t, bool) {}

} // namespace Quib
