// Lookups by id and name, the current character, and its record in saved games.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "CatalogueTestSupport.h"
#include "orv/DataSync.h"

namespace CatalogueTest {
namespace {

using Bytes = std::vector<uint8_t>;

// Each test starts from three characters loaded from one config. The checks read them as ids 0, 1
// and 2 in file order.
class CharacterLookupTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // The quotes keep the space in "Old Cairn". Only Sedge has a description and tips, so the
        // other two show the empty cases.
        Load("Character Sedge\n{\n    desc: Charts\n    tip: One\n    tip: Two\n    tip: Three\n}\n"
             "Character Tumble\n{\n}\nCharacter \"Old Cairn\"\n{\n}\n");
        ASSERT_TRUE(FatalAlerts().empty());
        ASSERT_EQ(mMgr->GetNumCharacters(), 3);
    }
};

TEST_F(CharacterLookupTest, IdsFromOutsideWrapIntoTheList)
{
    struct Case {
        int32_t id;
        int32_t wrapped;
    };
    // The cases wrap into 0..2 like a non-negative remainder by 3. For example, -4 + 6 = 2;
    // INT_MAX = 3 × 715827882 + 1 gives 1; INT_MIN = -(3 × 715827882 + 2) gives 1.
    const Case cases[] = {
        {0, 0}, {2, 2}, {-1, 2}, {-3, 0}, {-4, 2}, {4, 1}, {INT_MIN, 1}, {INT_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A non-zero tick shows that SetCurCharacter resets it to 0.
        mMgr->mTick = 9;
        mMgr->SetCurCharacter(c.id, false);
        EXPECT_EQ(mMgr->mCurCharacter, c.wrapped);
        EXPECT_EQ(mMgr->mTick, 0);
        EXPECT_EQ(mMgr->GetCharacterInfoSafe(c.id), &Character(c.wrapped));
        // GetCharacterInfo and GetCharacterName do not wrap: outside 0..2 they give null and an
        // empty name.
        const bool inRange = c.id >= 0 && c.id < 3;
        EXPECT_EQ(mMgr->GetCharacterInfo(c.id), inRange ? &Character(c.id) : nullptr);
        EXPECT_EQ(mMgr->GetCharacterName(c.id), inRange ? Character(c.id).mName : "");
    }

    // With no characters there is nothing to wrap into. The current id falls back to 0 and the
    // safe lookup gives null.
    Quib::CharacterMgr empty;
    empty.SetCurCharacter(-1, false);
    EXPECT_EQ(empty.mCurCharacter, 0);
    EXPECT_EQ(empty.GetCharacterInfoSafe(INT_MIN), nullptr);
}

TEST_F(CharacterLookupTest, NamesDescriptionsAndTips)
{
    // Names match regardless of case but must be whole: the prefix "Sedg" gives -1.
    EXPECT_EQ(mMgr->GetCharacterIdByName("old cairn"), 2);
    EXPECT_EQ(mMgr->GetCharacterIdByName("SEDGE"), 0);
    EXPECT_EQ(mMgr->GetCharacterIdByName("Sedg"), -1);
    EXPECT_EQ(mMgr->GetCharacterDesc(0), "Charts");
    EXPECT_EQ(mMgr->GetCharacterDesc(3), "");
    EXPECT_EQ(mMgr->GetCharacterTip(0, 1), "Two");
    // Tip indexes wrap over Sedge's three tips: 4 leaves 1, and UINT32_MAX = 3 × 1431655765 leaves
    // 0.
    EXPECT_EQ(mMgr->GetCharacterTip(0, 4), "Two");
    EXPECT_EQ(mMgr->GetCharacterTip(0, UINT32_MAX), "One");
    EXPECT_EQ(mMgr->GetCharacterTip(1, 0), "");
    EXPECT_EQ(mMgr->GetCharacterTip(-1, 0), "");
}

// Returns the bytes SyncState writes at the given version.
Bytes Written(Quib::CharacterMgr& mgr, int32_t version)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(16);
    sync.mVersion = version;
    mgr.SyncState(sync);
    return Bytes(writer->mData, writer->mData + writer->mDataLen);
}

// Feeds the bytes back through the same SyncState at the given version.
void ReadInto(Quib::CharacterMgr& mgr, const Bytes& bytes, int32_t version)
{
    Quib::DataSync sync;
    sync.StartReadMemory(bytes.data(), uint32_t(bytes.size()), false);
    sync.mVersion = version;
    mgr.SyncState(sync);
}

TEST_F(CharacterLookupTest, TheSavedGameRecordFollowsItsVersion)
{
    struct Case {
        int32_t version;
        Bytes bytes;
        int32_t blink;
        bool yinYang;
    };
    // Version 38 writes only the current id as four little-endian bytes. From 39 the powerup blink
    // and counter blink follow as four bytes each. From 48 a single byte for the yin-yang eye is
    // added.
    const Case cases[] = {
        {38, {2, 0, 0, 0}, 0, false},
        {39, {2, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0}, 5, false},
        {48, {2, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0, 1}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        mMgr->mCurCharacter = 2;
        mMgr->mPowerupBlink = 5;
        mMgr->mCounterBlink = 7;
        mMgr->mYinYangEye = true;
        EXPECT_EQ(Written(*mMgr, c.version), c.bytes);

        // Every field is set to a value the record cannot hold, so each check shows the read
        // replaced it.
        Quib::CharacterMgr& reader = *mMgr;
        reader.mCurCharacter = 0;
        reader.mPowerupBlink = 11;
        reader.mCounterBlink = 11;
        reader.mYinYangEye = false;
        reader.mYinYangFade = 0.5f;
        reader.mLastPowerCount[0] = reader.mLastPowerCount[1] = 4;
        reader.mTick = 30;
        ReadInto(reader, c.bytes, c.version);
        EXPECT_EQ(reader.mCurCharacter, 2);
        EXPECT_EQ(reader.mPowerupBlink, c.blink);
        // At version 38 neither blink is in the record, so both come back 0.
        EXPECT_EQ(reader.mCounterBlink, c.blink == 0 ? 0 : 7);
        EXPECT_EQ(reader.mYinYangEye, c.yinYang);
        EXPECT_EQ(reader.mYinYangFade, c.yinYang ? 1.0f : 0.0f);
        EXPECT_EQ(reader.mLastPowerCount[0], -2);
        EXPECT_EQ(reader.mLastPowerCount[1], -2);
        EXPECT_EQ(reader.mTick, 0);
    }

    // A damaged record's id is wrapped like any other.
    ReadInto(*mMgr, {0xFF, 0xFF, 0xFF, 0xFF}, 38);
    // The bytes FF FF FF FF read as -1, which wraps to 2.
    EXPECT_EQ(mMgr->mCurCharacter, 2);
    // 00 00 00 80 is INT_MIN, which wraps to 1.
    ReadInto(*mMgr, {0, 0, 0, 0x80}, 38);
    EXPECT_EQ(mMgr->mCurCharacter, 1);
}

} // namespace
} // namespace CatalogueTest
