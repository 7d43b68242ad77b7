/*
 * Checks how lines, polygons and holes are written to and read back from save records, using the
 * shared record helpers and PhysObjSyncScope to choose the variant. Sample builders set fields
 * away from their defaults; each test writes them with WriteRecord or WriteList, reads them back
 * with ReadRecord or ReadList, and compares fields, exact bytes or the rewritten bytes. Variant 3
 * is the snapshot form, which adds edge data and must give bit-for-bit the same collision answers.
 * Damaged records, such as looping out-object chains, a wrong mover bit or bad snapshot edges,
 * must raise DataReaderException. A disabled test writes these lists as seed files into a folder
 * named by an environment variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "game/playfield/Hole.h"
#include "game/playfield/Line.h"
#include "game/playfield/Mover.h"
#include "game/playfield/PhysObjSyncScope.h"
#include "game/playfield/Poly.h"
#include "orv/DataReaderException.h"
#include "playfield/RecordTestSupport.h"

namespace PhysicsTest {
namespace {

using PlayfieldTest::Bytes;
using PlayfieldTest::kSaveVersion;
using PlayfieldTest::ReadList;
using PlayfieldTest::ReadRecord;
using PlayfieldTest::WriteList;
using PlayfieldTest::WriteRecord;
using Quib::DataReaderException;
using Quib::Hole;
using Quib::Line;
using Quib::Mover;
using Quib::PhysObj;
using Quib::PhysObjList;
using Quib::PhysObjSyncScope;
using Quib::Poly;
using Quib::SmartPtr;

// The variants the round trip and the seed writer cover: the checks below expect only variant 1 to
// keep a polygon's scale, and variant 3 to be the snapshot form with extra edge data.
constexpr int32_t kVariants[] = {0, 1, 3};

// A line from (10,20) to (110,70), one-sided and moving. Its direction is (100,50), which is
// 111.80 long, so the round trip expects a normal x of -50/111.80 = -0.4472136.
SmartPtr<Line> MakeSampleLine()
{
    SmartPtr<Line> line = new Line(10, 20, 110, 70);
    line->mOneSided = true;
    line->SetVelocity(0.5f, -1);
    return line;
}

// A polygon turned in place, with every field of its record away from the default.
SmartPtr<Poly> MakeSamplePoly()
{
    SmartPtr<Poly> poly = new Poly();
    poly->InitFromRect(50, 60, 41, 21);
    poly->SetScale(2);
    poly->SetRotation(0.3f);
    poly->SetNormalDir(-1);
    poly->mAngularVel = 0.02f;
    poly->mImageTile = true;
    poly->mImageMirror = true;
    poly->mGrowCount = 7;
    poly->mGrowType = 0x1002;
    poly->mFlashCount = 40;
    poly->mFlashAfterGrow = false;
    return poly;
}

// Builds an ellipse path with radii 40 and 25 and period 150, centred on (cx,cy). The type is
// passed through unchanged; these tests use 3, 8 and 13.
Mover* MakeEllipseMover(float cx, float cy, int type)
{
    auto* mover = new Mover();
    mover->mType = type;
    mover->mRadius = 40;
    mover->mRadius2 = 25;
    mover->mPeriod = 150;
    mover->SetPos(cx, cy);
    return mover;
}

// A 60 by 30 hole at (300,400). The round trip expects a box min x of 300 - 60/2 = 270 and a max y
// of 400 + 30/2 = 415. The out object links it to another record, so the reader has to resolve a
// reference.
SmartPtr<Hole> MakeSampleHole(PhysObj* out)
{
    SmartPtr<Hole> hole = new Hole();
    hole->SetSize(60, 30);
    hole->SetPos(300, 400);
    hole->mCircular = true;
    hole->mScore = 5000;
    hole->mOutDelay = 25;
    hole->mFlashTicks = 12;
    hole->SetVelocity(1, 0);
    hole->mOutObject = out;
    return hole;
}

// A hole carried along a path, placed at tick 37 of it.
SmartPtr<Hole> MakeMovingHole()
{
    SmartPtr<Hole> hole = new Hole();
    hole->mMover = MakeEllipseMover(200, 100, 3);
    // The round trip expects the read hole to sit where the mover is after this placement, not at
    // the mover's centre x of 200. So the path position has to survive the record, not only the
    // centre.
    hole->SetMoveUpdateCnt(37);
    return hole;
}

// The read lists hand their entries to As and call Get on them, so a list holds smart pointers.
// Building it inside the same full expression as the sample temporaries lets it take its own
// references before they are released.
PhysObjList List(std::initializer_list<PhysObj*> objects)
{
    return PhysObjList(objects.begin(), objects.end());
}

// Records a non-fatal failure and returns null when the object is not a T.
template <class T>
T* As(const SmartPtr<PhysObj>& obj)
{
    T* typed = dynamic_cast<T*>(obj.Get());
    EXPECT_NE(typed, nullptr);
    return typed;
}

class GeometryRecordTest : public PhysicsTest {};

// For each id, the factory must build an object that reports the same id through GetClass, has the
// matching shape and is accepted by IsKnownClassId.
TEST_F(GeometryRecordTest, ClassFactoryMakesTheGeometryClasses)
{
    struct Case {
        int classId;
        int32_t shape;
    };
    const Case cases[] = {{2, Quib::SHAPE_LINE}, {3, Quib::SHAPE_POLY}, {8, Quib::SHAPE_HOLE}};
    for (const Case& c : cases) {
        SmartPtr<PhysObj> obj = PhysObj::ClassFactory(c.classId);
        ASSERT_TRUE(obj) << c.classId;
        EXPECT_EQ(obj->GetClass(), c.classId);
        EXPECT_EQ(obj->mShape, c.shape);
        EXPECT_TRUE(PhysObj::IsKnownClassId(c.classId));
    }
}

// For each variant, the rewritten bytes of the read list must equal the first bytes. That catches
// any field the reader drops or changes, even one the field checks below leave out.
TEST_F(GeometryRecordTest, ListsRoundTripInEveryVariant)
{
    for (int32_t variant : kVariants) {
        PhysObjSyncScope scope(variant, true);
        SmartPtr<Poly> poly = MakeSamplePoly();
        // The polygon is kept in a local so the hole can name it as its out object, and so its
        // points and edges can be compared after the read.
        PhysObjList objects = List({MakeSampleLine().Get(), poly.Get(), MakeSampleHole(poly.Get()).Get(), MakeMovingHole().Get()});
        const std::vector<uint8_t> bytes = WriteList(objects);
        PhysObjList read = ReadList(bytes);
        EXPECT_EQ(WriteList(read), bytes) << variant;
        ASSERT_EQ(read.size(), 4u);
        auto it = read.begin();

        const Line* line = As<Line>(*it++);
        EXPECT_EQ(line->mX2, 110) << variant;
        EXPECT_EQ(line->mY2, 70) << variant;
        EXPECT_TRUE(line->mOneSided) << variant;
        EXPECT_EQ(line->mVelX, 0.5f) << variant;
        EXPECT_EQ(line->mVelY, -1) << variant;
        EXPECT_NEAR(line->mNormal.x, -0.4472136f, 1e-6f) << variant;

        Poly* readPoly = As<Poly>(*it++);
        // Turned in place, with no Mover to give the turn back.
        EXPECT_EQ(readPoly->mRotation, 0.3f) << variant;
        EXPECT_EQ(readPoly->mDrawAngle, 0.3f) << variant;
        EXPECT_EQ(readPoly->mCenterX, 70) << variant;
        EXPECT_EQ(readPoly->mNormalDir, -1) << variant;
        EXPECT_EQ(readPoly->mAngularVel, 0.02f) << variant;
        EXPECT_TRUE(readPoly->mImageTile && readPoly->mImageMirror && readPoly->mIsRect) << variant;
        EXPECT_EQ(readPoly->mGrowCount, 7) << variant;
        EXPECT_EQ(readPoly->mGrowType, 0x1002) << variant;
        EXPECT_EQ(readPoly->mFlashCount, 40) << variant;
        EXPECT_FALSE(readPoly->mFlashAfterGrow) << variant;
        // The scale is in the points; only a level file remembers it.
        EXPECT_EQ(readPoly->mScale, variant == 1 ? 2 : 1) << variant;
        ASSERT_EQ(readPoly->mPoints.size(), poly->mPoints.size()) << variant;
        for (size_t i = 0; i < poly->mPoints.size(); ++i) {
            EXPECT_EQ(readPoly->mPoints[i].x, poly->mPoints[i].x) << variant;
            EXPECT_EQ(readPoly->mPoints[i].y, poly->mPoints[i].y) << variant;
        }
        // InitFromRect gives a four-edge outline, and each variant must bring all four edges back.
        ASSERT_EQ(readPoly->mLines.size(), 4u) << variant;
        EXPECT_TRUE(readPoly->mLines[0]->mOneSided) << variant;
        EXPECT_NEAR(readPoly->mLines[2]->mX1, poly->mLines[2]->mX1, 1e-4f) << variant;
        EXPECT_NEAR(readPoly->mBoxMaxY, poly->mBoxMaxY, 1e-4f) << variant;

        Hole* hole = As<Hole>(*it++);
        // The out link has to point to the polygon read in this same list, not to a separate copy.
        EXPECT_EQ(hole->mOutObject.Get(), readPoly) << variant;
        EXPECT_TRUE(hole->mCircular) << variant;
        EXPECT_EQ(hole->mScore, 5000) << variant;
        EXPECT_EQ(hole->mOutDelay, 25) << variant;
        EXPECT_EQ(hole->mFlashTicks, 12) << variant;
        EXPECT_EQ(hole->mVelX, 1) << variant;
        EXPECT_EQ(hole->mBoxMinX, 270) << variant;
        EXPECT_EQ(hole->mBoxMaxY, 415) << variant;

        Hole* moving = As<Hole>(*it++);
        // The last written object is the moving hole. Its mover holds the position after the
        // placement, which the copy must match exactly.
        const Hole& original = static_cast<Hole&>(*objects.back());
        EXPECT_EQ(moving->mX, original.mMover->mX) << variant;
        EXPECT_EQ(moving->mY, original.mMover->mY) << variant;
        EXPECT_NE(moving->mX, 200) << variant;
        EXPECT_EQ(moving->mBoxMinX, original.mBoxMinX) << variant;
        EXPECT_EQ(moving->mBoxMaxY, original.mBoxMaxY) << variant;
    }
}

TEST_F(GeometryRecordTest, SnapshotOfAPolygonAnswersBitForBit)
{
    // Turning along its path (edges rebuilt from the points), or carried at
    // a fixed turn (edges moved by their offsets); across the origin an
    // edge's second end is not always its first plus its length.
    struct Case {
        const char* name;
        int moverType;
        float rotation;
        float cx;
        float cy;
    };
    const Case cases[] = {{"Turning", 13, 0, 180.7f, 201.3f},
                          {"Carried", 3, 0.7f, 180.7f, 201.3f},
                          {"AcrossTheOrigin", 13, 0, 3.3f, -1.7f}};
    // Variant 3, the snapshot form, for every case, so edges and their offsets are written out and
    // not rebuilt on read.
    PhysObjSyncScope scope(3, true);
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = new Poly();
        // Twelve points on an ellipse 40.3 by 25.1 around the local origin. The sizes are not
        // round numbers, so float rounding in the edges differs from point to point.
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 6.2831855f / 12;
            poly->AddPoint(40.3f * std::cos(a), 25.1f * std::sin(a));
        }
        poly->mCenterX = c.cx;
        poly->mCenterY = c.cy;
        poly->Close();
        poly->SetRotation(c.rotation);
        poly->mMover = MakeEllipseMover(c.cx, c.cy, c.moverType);
        // The mover's turn matches the polygon's own turn, so the carried case starts already
        // turned by 0.7.
        poly->mMover->mRotation = c.rotation;
        // Moves and turns applied lazily, some of them read in between.
        for (int tick = 1; tick <= 40; ++tick) {
            poly->Update();
            // Every third tick a query reads the polygon, so pending moves are applied at mixed
            // points rather than all at the end.
            if (tick % 3 == 0)
                poly->PointInside(0, 0);
        }
        PhysObjList objects = List({poly.Get()});
        PhysObjList read = ReadList(WriteList(objects));
        // The copy never runs Update, so its edges and box come only from the snapshot bytes.
        Poly* copy = As<Poly>(read.front());

        EXPECT_EQ(copy->mBoxMinX, poly->mBoxMinX) << c.name;
        EXPECT_EQ(copy->mBoxMaxY, poly->mBoxMaxY) << c.name;
        EXPECT_EQ(copy->mConvex, poly->mConvex) << c.name;
        EXPECT_EQ(copy->mClosed, poly->mClosed) << c.name;
        ASSERT_EQ(copy->mLines.size(), poly->mLines.size()) << c.name;
        for (size_t i = 0; i < poly->mLines.size(); ++i) {
            const Line& a = *poly->mLines[i];
            const Line& b = *copy->mLines[i];
            // Exact equality is required: any recomputation on read that rounds differently fails
            // here.
            EXPECT_TRUE(a.mX1 == b.mX1 && a.mY1 == b.mY1 && a.mX2 == b.mX2 && a.mY2 == b.mY2 &&
                        a.mLineConst == b.mLineConst && a.mBoxMinX == b.mBoxMinX && a.mBoxMaxY == b.mBoxMaxY)
                << c.name << " edge " << i;
        }
        int hits = 0;
        // Probes on rings of radius 30 to 70 (30 + 8*5) around the centre, at angle steps of 0.61.
        // Each moves a fifth of the way toward the centre with radius 6, so many of them cross the
        // outline.
        for (int i = 0; i < 200; ++i) {
            const float a = float(i) * 0.61f;
            const float r = 30 + float(i % 9) * 5;
            const QuibVector2 pos(c.cx + r * std::cos(a), c.cy + r * std::sin(a));
            const QuibVector2 vel((c.cx - pos.x) / 5, (c.cy - pos.y) / 5);
            Swept original;
            original.hit = poly->CheckCollision(pos, vel, 6, original.time, original.contact, original.normal,
                                                original.hitVel, original.spinVel);
            Swept restored;
            restored.hit = copy->CheckCollision(pos, vel, 6, restored.time, restored.contact, restored.normal,
                                                restored.hitVel, restored.spinVel);
            ASSERT_EQ(restored.hit, original.hit) << c.name << " " << i;
            hits += original.hit ? 1 : 0;
            EXPECT_EQ(restored.time, original.time) << c.name << " " << i;
            EXPECT_EQ(restored.contact.x, original.contact.x) << c.name << " " << i;
            EXPECT_EQ(restored.contact.y, original.contact.y) << c.name << " " << i;
            EXPECT_EQ(restored.normal.x, original.normal.x) << c.name << " " << i;
            EXPECT_EQ(restored.normal.y, original.normal.y) << c.name << " " << i;
            EXPECT_EQ(restored.hitVel.x, original.hitVel.x) << c.name << " " << i;
            EXPECT_EQ(restored.hitVel.y, original.hitVel.y) << c.name << " " << i;
            EXPECT_EQ(restored.spinVel.x, original.spinVel.x) << c.name << " " << i;
            EXPECT_EQ(restored.spinVel.y, original.spinVel.y) << c.name << " " << i;
        }
        // At least 31 of the 200 probes must hit, so that the equal-answer checks cover real
        // contacts and not only misses.
        EXPECT_GT(hits, 30) << c.name;
    }
}

// At version 34 the grow and flash fields are not in the record, so the read polygon keeps the
// defaults 0, 0, 0 and true. At 35 the set values 5, 0x1003, 50 and false come back.
TEST_F(GeometryRecordTest, GrowAndFlashFieldsFollowVersion34)
{
    struct Case {
        int32_t version;
        int32_t growCount;
        int32_t growType;
        int32_t flashCount;
        bool flashAfterGrow;
    };
    const Case cases[] = {{34, 0, 0, 0, true}, {35, 5, 0x1003, 50, false}};
    size_t sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SmartPtr<Poly> poly = new Poly();
        poly->InitFromRect(0, 0, 11, 11);
        poly->mGrowCount = 5;
        poly->mGrowType = 0x1003;
        poly->mFlashCount = 50;
        poly->mFlashAfterGrow = false;
        const std::vector<uint8_t> bytes = WriteRecord(*poly, c.version);
        sizes[i] = bytes.size();
        SmartPtr<Poly> read = new Poly();
        ReadRecord(*read, bytes, c.version);
        EXPECT_EQ(read->mGrowCount, c.growCount) << c.version;
        EXPECT_EQ(read->mGrowType, c.growType) << c.version;
        EXPECT_EQ(read->mFlashCount, c.flashCount) << c.version;
        EXPECT_EQ(read->mFlashAfterGrow, c.flashAfterGrow) << c.version;
    }
    // A bit group, a byte, a long and a short.
    EXPECT_EQ(sizes[1] - sizes[0], 8u);
}

TEST_F(GeometryRecordTest, LineRecordBytes)
{
    SmartPtr<Line> line = new Line(0, 100, 200, 100);
    line->mOneSided = true;
    line->SetVelocity(0, 2);
    // The plain record is the base section, one flag byte, the four end coordinates and one
    // velocity float (2).
    const Bytes common =
        Bytes(PlayfieldTest::BaseSection()).U8(0x06).F32(0).F32(100).F32(200).F32(100).F32(2);
    EXPECT_EQ(WriteRecord(*line), common.mData);
    // The scope is opened only after the first write, so the first record above uses the default
    // variant. For this line the snapshot appends dx 200, dy 0 and the normal (0,1).
    PhysObjSyncScope scope(3, true);
    // Snapshots add the differences, the normal and the range axis.
    EXPECT_EQ(WriteRecord(*line), Bytes(common).F32(200).F32(0).F32(0).F32(1).U8(0).mData);
}

TEST_F(GeometryRecordTest, HoleRecordBytesAndTheSizeLimits)
{
    struct Case {
        int32_t width;
        int32_t height;
        int32_t readWidth;
        int32_t readHeight;
    };
    // Sizes outside the key's limits, as a damaged or hand-made file holds them.
    const Case cases[] = {{100, 20, 100, 20}, {0, -5, 1, 1}, {200000, 7, 100000, 7}};
    for (const Case& c : cases) {
        SmartPtr<Hole> hole = new Hole();
        hole->mWidth = c.width;
        hole->mHeight = c.height;
        const std::vector<uint8_t> bytes = WriteRecord(*hole);
        // No Mover: the centre follows the sizes.
        EXPECT_EQ(bytes, Bytes(PlayfieldTest::BaseSection())
                             .U8(0x04)
                             .U32(uint32_t(c.width))
                             .U32(uint32_t(c.height))
                             .F32(0)
                             .F32(0)
                             .mData);
        SmartPtr<Hole> read = new Hole();
        ReadRecord(*read, bytes);
        EXPECT_EQ(read->mWidth, c.readWidth) << c.width;
        EXPECT_EQ(read->mHeight, c.readHeight) << c.width;
        // Even after clamping, the read hole's box must have a positive width and height.
        EXPECT_LT(read->mBoxMinX, read->mBoxMaxX) << c.width;
        EXPECT_LT(read->mBoxMinY, read->mBoxMaxY) << c.width;
    }
}

// The hole comes before its out object in the list. The reader must create the target at its first
// mention and then recognise it when the list reaches it.
TEST_F(GeometryRecordTest, HoleOutObjectMayFirstAppearInsideTheHole)
{
    SmartPtr<Poly> target = new Poly();
    target->InitFromRect(500, 20, 11, 11);
    PhysObjList objects = List({MakeSampleHole(target.Get()).Get(), target.Get()});
    const std::vector<uint8_t> bytes = WriteList(objects);
    PhysObjList read = ReadList(bytes);
    EXPECT_EQ(WriteList(read), bytes);
    Hole* hole = As<Hole>(read.front());
    ASSERT_TRUE(hole->mOutObject);
    // The list's second entry is the same object, met again by number.
    EXPECT_EQ(hole->mOutObject.Get(), read.back().Get());
    // The target keeps its position through that forward reference.
    EXPECT_EQ(hole->mOutObject->GetXPos(), 505);
}

TEST_F(GeometryRecordTest, HolesSendingBallsRoundInACircleAreRefused)
{
    struct Case {
        const char* name;
        int holes;
        int chainTo;
    };
    // Each hole sends to the next; the last one back to hole chainTo, or nowhere.
    const Case cases[] = {{"Itself", 1, 0}, {"Pair", 2, 0}, {"IntoATail", 3, 1}, {"LongChain", 40, -1},
                          {"ShortChain", 5, -1}};
    // Only the first hole is listed, so the other holes reach the record only through the out
    // links.
    for (const Case& c : cases) {
        std::vector<SmartPtr<Hole>> holes;
        for (int i = 0; i < c.holes; ++i)
            holes.push_back(new Hole());
        for (int i = 0; i + 1 < c.holes; ++i)
            holes[size_t(i)]->mOutObject = holes[size_t(i) + 1].Get();
        if (c.chainTo >= 0)
            holes.back()->mOutObject = holes[size_t(c.chainTo)].Get();
        PhysObjList objects = List({holes.front().Get()});
        const std::vector<uint8_t> bytes = WriteList(objects);
        // Written, the holes let go of one another again.
        for (SmartPtr<Hole>& hole : holes)
            hole->mOutObject = nullptr;
        // A five-hole chain with no loop reads back and rewrites identically. A 40-hole chain with
        // no loop must still be refused, so the reader limits chain length as well as rejecting
        // loops.
        if (std::string(c.name) == "ShortChain") {
            PhysObjList read = ReadList(bytes);
            EXPECT_EQ(WriteList(read), bytes);
            continue;
        }
        EXPECT_THROW(ReadList(bytes), DataReaderException) << c.name;
    }
}

// The bytes of the base section alone.
size_t BaseSectionSize(PhysObj& obj)
{
    Quib::DataSync sync;
    Quib::DataWriter* writer = sync.StartWriteMemory(64);
    sync.mVersion = kSaveVersion;
    obj.PhysObj::SyncState(sync);
    return writer->mDataLen;
}

// Flipping the no-mover bit makes a record with a mover claim it has none, and one without claim
// it has one. The reader must throw rather than read the centre from the wrong place.
TEST_F(GeometryRecordTest, CentreComesFromTheStreamOrTheMoverAsTheBaseSays)
{
    struct Case {
        const char* name;
        SmartPtr<PhysObj> obj;
        uint8_t noMoverBit;
    };
    SmartPtr<Poly> poly = new Poly();
    poly->InitFromRect(0, 0, 11, 11);
    SmartPtr<Poly> movingPoly = new Poly();
    movingPoly->InitFromRect(0, 0, 11, 11);
    movingPoly->mMover = MakeEllipseMover(5, 5, 8);
    // The bit differs by class: 0x10 for polygons and 0x04 for holes. Each class has a moving and
    // a still case, so both directions of the flip are tried.
    const Case cases[] = {{"Poly", poly.Get(), 0x10},
                          {"MovingPoly", movingPoly.Get(), 0x10},
                          {"Hole", new Hole(), 0x04},
                          {"MovingHole", MakeMovingHole().Get(), 0x04}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = WriteRecord(*c.obj);
        // The section's first bit group claims the other case.
        bytes[BaseSectionSize(*c.obj)] ^= c.noMoverBit;
        SmartPtr<PhysObj> damaged = PhysObj::ClassFactory(c.obj->GetClass());
        EXPECT_THROW(ReadRecord(*damaged, bytes), DataReaderException) << c.name;
    }
}

// In the snapshot form, an edge list that no longer matches the outline must make the round trip
// throw. The damages are one edge and its offset removed, only an offset removed, or a null edge.
TEST_F(GeometryRecordTest, SnapshotEdgesMustMatchTheOutline)
{
    struct Case {
        const char* name;
        bool dropEdge;
        bool dropOffset;
        bool nullEdge;
    };
    const Case cases[] = {{"EdgeMissing", true, true, false},
                          {"OffsetMissing", false, true, false},
                          {"NoEdge", false, false, true}};
    PhysObjSyncScope scope(3, true);
    for (const Case& c : cases) {
        SmartPtr<Poly> poly = new Poly();
        poly->InitFromRect(0, 0, 11, 11);
        if (c.dropEdge)
            poly->mLines.pop_back();
        if (c.dropOffset)
            poly->mLineOffsets.pop_back();
        if (c.nullEdge)
            poly->mLines[1] = nullptr;
        PhysObjList objects = List({poly.Get()});
        EXPECT_THROW(ReadList(WriteList(objects)), DataReaderException) << c.name;
    }
}

// Writes the seed corpus of the objects fuzz target for the geometry
// classes: BRAMBLEWICK_OBJECTS_SEEDS=folder physics_tests
// --gtest_also_run_disabled_tests --gtest_filter=*WriteGeometryFuzzSeeds
TEST_F(GeometryRecordTest, DISABLED_WriteGeometryFuzzSeeds)
{
    const char* folder = std::getenv("BRAMBLEWICK_OBJECTS_SEEDS");
    // Without the variable the test fails rather than writing to some default place.
    ASSERT_NE(folder, nullptr);
    auto write = [folder](const std::string& name, int32_t version, int32_t variant, PhysObjList objects) {
        PhysObjSyncScope scope(variant, true);
        const Bytes seed = Bytes().U32(uint32_t(version)).U8(uint8_t(variant)).Add(Bytes());
        std::vector<uint8_t> data = seed.mData;
        const std::vector<uint8_t> list = WriteList(objects, version);
        data.insert(data.end(), list.begin(), list.end());
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    };
    // Each call builds fresh objects, so every seed gets its own list with its own links.
    auto sample = [] {
        SmartPtr<Poly> poly = MakeSamplePoly();
        return List({MakeSampleLine().Get(), poly.Get(), MakeSampleHole(poly.Get()).Get(), MakeMovingHole().Get()});
    };
    for (int32_t variant : kVariants)
        write("geometry-v82-variant" + std::to_string(variant), kSaveVersion, variant, sample());
    write("geometry-v34", 34, 0, sample());
    SmartPtr<Poly> target = new Poly();
    target->InitFromRect(500, 20, 11, 11);
    write("hole-out-inside", kSaveVersion, 0, List({MakeSampleHole(target.Get()).Get()}));
    SmartPtr<Poly> spinning = MakeSamplePoly();
    spinning->mMover = MakeEllipseMover(70, 70, 13);
    // The placement gives the variant-3 seed a polygon turned along its path, not sitting at the
    // start of it.
    spinning->SetMoveUpdateCnt(9);
    write("moving-poly-snapshot", kSaveVersion, 3, List({spinning.Get()}));
}

} // namespace
} // namespace PhysicsTest
