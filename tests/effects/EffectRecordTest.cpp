// The effect and effect-manager records, byte for byte at the versions
// where they change, and the damaged records they refuse.
#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <vector>

#include "game/effects/EffectMgr.h"
#include "playfield/RecordTestSupport.h"

namespace {

using PlayfieldTest::Bytes;
using Quib::Effect;
using Quib::EffectMgr;

// A smoke puff with something in every field, referring twice to one object.
Effect FullEffect(Quib::PhysObj* obj)
{
    Effect effect;
    effect.mType = Quib::EFFECT_SMOKE;
    effect.mUpdateCnt = 3;
    effect.mLife = 50;
    effect.mX = 1.5f;
    effect.mY = 2.5f;
    effect.mVX = 0.25f;
    effect.mSize = 7;
    effect.mGravity = 0.05f;
    effect.mColor = 0x994411;
    effect.mSpin = 0.5f;
    effect.mKind = 300; // the record keeps its low byte
    effect.mMode = 9;
    effect.mIgnoreSlowMo = true;
    effect.mLayer = 2;
    effect.mObj1 = obj;
    effect.mObj3 = obj;
    return effect;
}

Bytes Head()
{
    return Bytes().U32(Quib::EFFECT_SMOKE).U32(3).U32(50).F32(1.5f).F32(2.5f);
}

// vx, size, gravity, colour, spin and kind are present; vy and angle are not.
constexpr uint8_t kGroup1 = 0xDD;
// The first and third object, slow motion ignored, a mode.
constexpr uint8_t kGroup2 = 0x1B;

Bytes Values()
{
    return Bytes().F32(0.25f).U32(7).F32(0.05f).U32(0x994411).F32(0.5f).U8(44);
}

struct VersionCase {
    int32_t version;
    Bytes bytes;
    bool hasVelocityOnly; // the short record of the first versions
    bool hasObjects;
    bool hasLayer;
};

std::vector<VersionCase> VersionCases()
{
    // A default object's own record, which grew a flag in version 80.
    auto objects = [](uint8_t lastBase) {
        return PlayfieldTest::NewObject().Add(Bytes{0xE0, 0x00, 0x00, lastBase}).U32(3).U8(9);
    };
    return {
        {16, Head().F32(0.25f).F32(0).U16(7), true, false, false},
        {17, Head().U8(kGroup1).Add(Values()), false, false, false},
        {34, Head().U8(kGroup1).Add(Values()), false, false, false},
        {35, Head().U8(kGroup1).Add(Values()).U8(2), false, false, true},
        {44, Head().U8(kGroup1).U8(kGroup2).Add(Values()).Add(objects(0x00)).U8(2), false, true, true},
        {82, Head().U8(kGroup1).U8(kGroup2).Add(Values()).Add(objects(0x40)).U8(2), false, true, true},
    };
}

TEST(EffectRecord, MatchesTheFixtureOfEachVersionAndReadsBackWhatItCarries)
{
    Quib::SmartPtr<Quib::PhysObj> obj = new Quib::PhysObj();
    for (const VersionCase& c : VersionCases()) {
        SCOPED_TRACE(c.version);
        Effect written = FullEffect(obj.Get());
        EXPECT_EQ(PlayfieldTest::WriteRecord(written, c.version), c.bytes.mData);

        Effect read;
        read.mObj2 = obj; // not in the record: reading clears it
        read.mGravity = 9;
        PlayfieldTest::ReadRecord(read, c.bytes.mData, c.version);
        EXPECT_EQ(read.mType, Quib::EFFECT_SMOKE);
        EXPECT_EQ(read.mUpdateCnt, 3);
        EXPECT_EQ(read.mLife, 50);
        EXPECT_EQ(read.mX, 1.5f);
        EXPECT_EQ(read.mY, 2.5f);
        EXPECT_EQ(read.mVX, 0.25f);
        EXPECT_EQ(read.mSize, 7);
        EXPECT_EQ(read.mGravity, c.hasVelocityOnly ? 0 : 0.05f);
        EXPECT_EQ(read.mColor, c.hasVelocityOnly ? 0 : 0x994411);
        EXPECT_EQ(read.mSpin, c.hasVelocityOnly ? 0 : 0.5f);
        EXPECT_EQ(read.mKind, c.hasVelocityOnly ? 0 : 44);
        EXPECT_EQ(read.mMode, c.hasObjects ? 9 : 0);
        EXPECT_EQ(read.mIgnoreSlowMo, c.hasObjects);
        EXPECT_EQ(read.mObj1 != nullptr, c.hasObjects);
        EXPECT_EQ(read.mObj1, read.mObj3) << "one object, referred to twice";
        EXPECT_EQ(read.mObj2, nullptr);
        EXPECT_EQ(read.mLayer, c.hasLayer ? 2 : 0);
    }
}

TEST(EffectRecord, TheManagerKeepsFiveListsFromVersion53AndDropsOlderEffects)
{
    EffectMgr mgr;
    mgr.AddEffect(Quib::EFFECT_EMBER, 1, 2, -1)->mLife = 7;
    mgr.AddEffect(Quib::EFFECT_FLECK, 3, 4, 1);
    // Layer, kind, counter, life, x, y, no optional field.
    auto record = [](int32_t type, int32_t life, float x, float y, int8_t layer) {
        return Bytes().U32(uint32_t(type)).U32(0).U32(uint32_t(life)).F32(x).F32(y).U8(0).U8(0).U8(uint8_t(layer));
    };
    const Bytes ember = record(Quib::EFFECT_EMBER, 7, 1, 2, -1);
    const Bytes fleck = record(Quib::EFFECT_FLECK, 100, 3, 4, 1);
    const Bytes layered = Bytes().U32(1).Add(ember).U32(0).U32(1).Add(fleck).U32(0).U32(0);
    EXPECT_EQ(PlayfieldTest::WriteRecord(mgr, 53), layered.mData);

    EffectMgr read;
    read.AddEffect(Quib::EFFECT_SMOKE, 0, 0, 3);
    PlayfieldTest::ReadRecord(read, layered.mData, 53);
    ASSERT_EQ(read.mEffectLists[0].size(), 1u);
    ASSERT_EQ(read.mEffectLists[2].size(), 1u);
    EXPECT_EQ(read.mEffectLists[0].front().mLife, 7);
    EXPECT_EQ(read.mEffectLists[2].front().mType, Quib::EFFECT_FLECK);
    EXPECT_TRUE(read.mEffectLists[4].empty()) << "reading replaces what was there";

    // Version 52 held a single list; its effects are read and dropped.
    const Bytes single = Bytes().U32(2).Add(ember).Add(fleck);
    PlayfieldTest::ReadRecord(read, single.mData, 52);
    for (const std::list<Effect>& effects : read.mEffectLists)
        EXPECT_TRUE(effects.empty());
}

TEST(EffectRecord, ADamagedRecordIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A fever star of the counter and the life; the rules wait for it to fade.
    const auto star = [](int32_t updateCnt, int32_t life) {
        return Bytes().U32(Quib::EFFECT_FEVER_STAR).U32(uint32_t(updateCnt)).U32(uint32_t(life)).F32(0).F32(0)
            .U8(0).U8(0).U8(0);
    };
    const struct {
        const char* name;
        Bytes bytes;
        bool refused;
    } cases[] = {
        {"NaN position", Bytes().U32(6).U32(0).U32(0).F32(nan).F32(0).U8(0).U8(0).U8(0), true},
        {"infinite velocity", Bytes().U32(6).U32(0).U32(0).F32(0).F32(0).U8(0x01).U8(0).F32(infinity).U8(0), true},
        {"reference to no object", Bytes().U32(6).U32(0).U32(0).F32(0).F32(0).U8(0).U8(0x01).U32(5).U8(0), true},
        {"cut short", Bytes().U32(6).U32(0).U32(0).F32(0), true},
        {"a fever star of the longest wait and life",
         star(-EffectMgr::kMaxFeverStarDelay, EffectMgr::kMaxFeverStarLife), false},
        {"a fever star living longer", star(0, EffectMgr::kMaxFeverStarLife + 1), true},
        {"a fever star waiting longer", star(-EffectMgr::kMaxFeverStarDelay - 1, 50), true},
    };
    for (const auto& c : cases) {
        Effect effect;
        if (c.refused)
            EXPECT_THROW(PlayfieldTest::ReadRecord(effect, c.bytes.mData), Quib::DataReaderException) << c.name;
        else
            EXPECT_NO_THROW(PlayfieldTest::ReadRecord(effect, c.bytes.mData)) << c.name;
    }
}

} // namespace
