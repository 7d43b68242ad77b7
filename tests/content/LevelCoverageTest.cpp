// Across the whole generated level set, every object kind, path kind and
// property the game offers is used somewhere, so each is exercised by real
// content. While levels of the table are still unwritten the test is skipped
// with what is missing so far; once every level exists it is strict.
#include "LevelPlay.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "game/playfield/Brick.h"
#include "game/playfield/Emitter.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/PlayfieldStatics.h"

namespace ContentTest {
namespace {

using Quib::PhysObj;
using Quib::SmartPtr;

// Builds the names the test requires, spelt exactly as the scanners insert them into found; a name
// spelt differently in the two places could never be found. The classes, mover kinds 1 to 15,
// brick types 0 to 5 and the three normal directions are generated, and the rest are listed by
// hand.
std::vector<std::string> CoverageList()
{
    std::vector<std::string> items;
    for (int c : {1, 2, 3, 5, 6, 8, 9})
        items.push_back("class " + std::to_string(c));
    for (int kind = 1; kind <= 15; ++kind)
        items.push_back("mover kind " + std::to_string(kind));
    for (int type = 0; type <= 5; ++type)
        items.push_back("brick type " + std::to_string(type));
    for (int dir : {1, -1, 0})
        items.push_back("polygon normal direction " + std::to_string(dir));
    const char* named[] = {
        "negative mover kind", "two pause points", "post-delay phase", "staggered offsets", "staggered phases",
        "base mover", "brick texflip", "tiled image", "mirrored image", "image offset", "movetoggle",
        "crumbling peg", "fixed orange peg", "fixed blue peg", "circular hole", "rectangular hole",
        "teleport with a delay", "scoring hole", "circular emitter", "rectangular emitter", "attached emitter",
        "spiral emitter", "polar velocity emitter", "emitter rate", "emitter scale curve", "emitter alpha curve",
        "emitter colour curve", "emitter stopped by a peg's hit", "emitter woken by a peg's hit",
        "one-sided line", "two-sided line", "background", "foreground", "foreground2", "drawsort", "drawfloat",
        "bounciness", "rolling", "maximum bounce speed", "ballstopreset", "flipper flag 1", "flipper flag 2",
    };
    items.insert(items.end(), std::begin(named), std::end(named));
    return items;
}

// Looks only at the two output bounds: a curve whose mOutMin equals its mOutMax counts as
// constant, whatever else it holds.
bool IsCurve(const Quib::CurvedVal& curve)
{
    return curve.mOutMin != curve.mOutMax;
}

// Gathers each distinct mover reachable from the objects by following every mBaseMover chain. A
// base mover shared by several objects is therefore scanned once, and a base mover that no object
// holds directly is still scanned.
void ScanMovers(const Quib::PhysObjList& objects, std::set<std::string>& found)
{
    // seen removes duplicates by address; movers keeps the order in which each mover was first
    // met.
    std::unordered_set<const Quib::Mover*> seen;
    std::vector<const Quib::Mover*> movers;
    for (const SmartPtr<PhysObj>& obj : objects)
        for (const Quib::Mover* mover = obj->mMover.Get(); mover; mover = mover->mBaseMover.Get())
            if (seen.insert(mover).second)
                movers.push_back(mover);
    // Paths of one kind, period and size that start apart.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::pair<std::set<int32_t>, std::set<float>>> alike;
    for (const Quib::Mover* mover : movers) {
        // The kind is the absolute value of mType, so a type of -3 adds both "mover kind 3" and
        // "negative mover kind". A kind of 0 or above 15 adds no kind entry.
        const int32_t kind = mover->mType < 0 ? -mover->mType : mover->mType;
        if (kind >= 1 && kind <= 15)
            found.insert("mover kind " + std::to_string(kind));
        if (mover->mType < 0)
            found.insert("negative mover kind");
        if (mover->mPause1 > 0 && mover->mPause2 > 0)
            found.insert("two pause points");
        if (mover->mPostDelayPhase != 0)
            found.insert("post-delay phase");
        if (mover->mBaseMover)
            found.insert("base mover");
        // The key uses the signed mType, so kinds 3 and -3 fall into different groups. A lone
        // mover never counts as staggered. For example, two movers keyed (3, 200, 50) with offsets
        // 0 and 100 give an offset set of size 2, which adds "staggered offsets".
        auto& starts = alike[{mover->mType, mover->mPeriod, mover->mRadius}];
        starts.first.insert(mover->mOffset);
        starts.second.insert(mover->mPhase);
    }
    for (const auto& [path, starts] : alike) {
        if (starts.first.size() > 1)
            found.insert("staggered offsets");
        if (starts.second.size() > 1)
            found.insert("staggered phases");
    }
}

// Every emitter counts as circular or rectangular, chosen by mEmitCircular. The rate goes through
// Emitter::IsConstantCurve against 0.1 rounded through float, while scale, alpha and colour use
// IsCurve's bounds check.
void ScanEmitter(const Quib::Emitter& emitter, const std::set<std::string>& pegIds, std::set<std::string>& found)
{
    found.insert(emitter.mEmitCircular ? "circular emitter" : "rectangular emitter");
    if (emitter.mEmitAttached)
        found.insert("attached emitter");
    if (emitter.mSpiralCount != 0)
        found.insert("spiral emitter");
    if (emitter.mPolarVel != 0)
        found.insert("polar velocity emitter");
    if (!Quib::Emitter::IsConstantCurve(emitter.mRateCurve, double(0.1f)))
        found.insert("emitter rate");
    if (IsCurve(emitter.mScaleCurve))
        found.insert("emitter scale curve");
    if (IsCurve(emitter.mEmitAlphaCurve))
        found.insert("emitter alpha curve");
    if (IsCurve(emitter.mColorRCurve) || IsCurve(emitter.mColorGCurve) || IsCurve(emitter.mColorBCurve))
        found.insert("emitter colour curve");
    // A trigger counts only when mTriggerObj equals the id of a peg in the same level;
    // mTriggerSleep chooses between stopping and waking.
    if (pegIds.count(emitter.mTriggerObj))
        found.insert(emitter.mTriggerSleep ? "emitter stopped by a peg's hit" : "emitter woken by a peg's hit");
}

// Each cast below is tried on its own, so one object can add entries from more than one block.
void ScanObject(PhysObj& obj, const std::set<std::string>& pegIds, std::set<std::string>& found)
{
    found.insert("class " + std::to_string(obj.GetClass()));
    // mForeground alone gives "foreground", and with mForeground2 also set it gives "foreground2";
    // mForeground2 without mForeground gives neither. Flipper flags count only at exactly 1 or 2,
    // and an image offset counts only when an image is named.
    const std::pair<bool, const char*> flags[] = {
        {obj.mBackground, "background"},
        {obj.mForeground && !obj.mForeground2, "foreground"},
        {obj.mForeground && obj.mForeground2, "foreground2"},
        {obj.mDrawSort, "drawsort"},
        {obj.mDrawFloat, "drawfloat"},
        {obj.mBouncy != 0, "bounciness"},
        {obj.mRolly != 0, "rolling"},
        {obj.mMaxBounceVel > 0, "maximum bounce speed"},
        {obj.mBallStopReset, "ballstopreset"},
        {obj.mFlipperFlags == 1, "flipper flag 1"},
        {obj.mFlipperFlags == 2, "flipper flag 2"},
        {obj.mLogic == "movetoggle", "movetoggle"},
        {!obj.mImageName.empty() && (obj.mImageDX != 0 || obj.mImageDY != 0), "image offset"},
    };
    for (const auto& [present, item] : flags)
        if (present)
            found.insert(item);
    if (const Quib::PegInfo* peg = obj.mPegInfo.Get()) {
        if (peg->mCrumble)
            found.insert("crumbling peg");
        if (!peg->mVariable && peg->mType == Quib::PEG_GOAL)
            found.insert("fixed orange peg");
        if (!peg->mVariable && peg->mType == Quib::PEG_NORMAL)
            found.insert("fixed blue peg");
    }
    // Tiling and mirroring count only when an image is named. Only objects whose GetClass is
    // CLASS_POLY add a normal direction, even when other classes pass this cast.
    if (auto* poly = dynamic_cast<Quib::Poly*>(&obj)) {
        if (poly->mImageTile && !obj.mImageName.empty())
            found.insert("tiled image");
        if (poly->mImageMirror && !obj.mImageName.empty())
            found.insert("mirrored image");
        if (obj.GetClass() == Quib::CLASS_POLY)
            found.insert("polygon normal direction " + std::to_string(poly->mNormalDir));
    }
    if (auto* brick = dynamic_cast<Quib::Brick*>(&obj)) {
        found.insert("brick type " + std::to_string(brick->mBrickType));
        if (brick->mBrickTexFlip)
            found.insert("brick texflip");
    }
    if (auto* line = dynamic_cast<Quib::Line*>(&obj))
        found.insert(line->mOneSided ? "one-sided line" : "two-sided line");
    // The shape is counted only for collidable holes, so an exit-only hole with collision off adds
    // no shape entry.
    if (auto* hole = dynamic_cast<Quib::Hole*>(&obj)) {
        if (hole->mCollidable)
            found.insert(hole->mCircular ? "circular hole" : "rectangular hole");
        if (hole->mOutObject && hole->mOutDelay > 0)
            found.insert("teleport with a delay");
        if (hole->mScore > 0)
            found.insert("scoring hole");
    }
    if (auto* emitter = dynamic_cast<Quib::Emitter*>(&obj))
        ScanEmitter(*emitter, pegIds, found);
}

TEST(LevelCoverageTest, TheLevelSetUsesEveryObjectKindPathAndProperty)
{
    // The statics are reset before and after the reading, so the scan starts from and leaves
    // behind their reset values.
    Quib::ResetPlayfieldStatics();
    std::set<std::string> found;
    const std::vector<LevelTableData::LevelRow> levels = GeneratedLevels();
    for (const LevelTableData::LevelRow& level : levels) {
        const Quib::PhysObjList objects = ReadLevelObjects(level.mFileName);
        // The peg ids are collected before any object is scanned, so an emitter listed ahead of
        // its peg still finds it. Pegs with an empty id are left out.
        std::set<std::string> pegIds;
        for (const SmartPtr<PhysObj>& obj : objects)
            if (obj->mPegInfo && !obj->mId.empty())
                pegIds.insert(obj->mId);
        for (const SmartPtr<PhysObj>& obj : objects)
            ScanObject(*obj, pegIds, found);
        // Movers are grouped per level, so staggering only counts between paths in the same level.
        ScanMovers(objects, found);
    }
    Quib::ResetPlayfieldStatics();

    std::string missing;
    for (const std::string& item : CoverageList())
        if (!found.count(item))
            missing += "\n  " + item;
    // The test skips only while the table has unwritten levels and something is still missing.
    // With every item found it passes, however many levels exist. For example, 12 of 20 written
    // with 3 items missing skips and lists the 3; once all 20 exist, any missing item fails.
    const size_t all = TheLevelTable().mLevels.size();
    if (levels.size() < all && !missing.empty()) {
        GTEST_SKIP() << levels.size() << " of " << all << " levels written; not yet in any level:" << missing;
    }
    EXPECT_TRUE(missing.empty()) << "not in any level:" << missing;
}

} // namespace
} // namespace ContentTest
