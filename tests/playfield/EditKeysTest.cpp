/*
 * Tests the editor's get and set keys on a test box object: the values each key reads and writes,
 * degree and radian conversion, conversion between value types, alignment codes that move the
 * object, peg_type transitions that create or drop the peg record and its hook list, and mover
 * keys that create and drop a path at the object. Each test builds fresh BoxObj objects through
 * SmartPtr, changes them with EditSetVal and checks fields directly or through EditGetVal. The peg
 * transitions run as a parameterised suite named after each case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "PlayfieldTestSupport.h"

namespace PlayfieldTest {
namespace {

using Quib::EditVal;
using Quib::SmartPtr;

class EditKeysTest : public PlayfieldTest {};

TEST_F(EditKeysTest, ImageRotationSpeaksDegrees)
{
    SmartPtr<BoxObj> obj = new BoxObj();
    // 1.5707964 radians is 90 degrees, so the key reads back near 90; writing the string -45
    // stores -45 degrees as about -0.785398 radians.
    obj->mImageRot = 1.5707964f;
    EditVal value;
    ASSERT_TRUE(obj->EditGetVal("physobj_imagerot", value));
    EXPECT_NEAR(value.ToNum(), 90, 1e-4);
    ASSERT_TRUE(obj->EditSetVal("physobj_imagerot", EditVal(std::string("-45"))));
    EXPECT_FLOAT_EQ(obj->mImageRot, -0.78539819f);
}

TEST_F(EditKeysTest, AlignmentOnTheField)
{
    // Each case gives a start position, an alignment code and the position that code aligns to.
    // The aligned position must also read back as that same code.
    struct Case {
        float x;
        float y;
        int code;
        float alignedX;
        float alignedY;
    };
    // The test object's box reaches 5 units either side of its position.
    const Case cases[] = {
        {5, 240, 33, 5, 240},     {100, 100, 1, 5, 100},     {100, 100, 2, 320, 100},
        {100, 100, 3, 635, 100},  {100, 100, 16, 100, 5},    {100, 100, 48, 100, 475},
        {100, 100, 51, 635, 475}, {320, 475, 50, 320, 475},  {100, 100, 0, 100, 100},
    };
    for (const Case& c : cases) {
        // Reading: an object already standing at the aligned spot reports the code; for example,
        // at 635, 475 it reports 51.
        SmartPtr<BoxObj> obj = new BoxObj(c.alignedX, c.alignedY);
        EditVal value;
        obj->EditGetVal("physobj_align", value);
        EXPECT_EQ(int(value.ToNum()), c.code) << "aligned " << c.code;

        // Writing: an object at x, y moved by the code lands on the aligned spot. For example,
        // code 3 takes 100, 100 to 635, 100; code 0 leaves 100, 100 as it is; and 5, 240 with code
        // 33 is already aligned, so it stays.
        SmartPtr<BoxObj> moved = new BoxObj(c.x, c.y);
        ASSERT_TRUE(moved->EditSetVal("physobj_align", EditVal(double(c.code))));
        EXPECT_FLOAT_EQ(moved->GetXPos(), c.alignedX) << "code " << c.code;
        EXPECT_FLOAT_EQ(moved->GetYPos(), c.alignedY) << "code " << c.code;
    }
}

// One transition of the peg_type key: the start role or no record, whether mEditKeepEmpty is set,
// the number written, the role afterwards and the exact hook list the write leaves.
struct PegKeyCase {
    const char* name;
    int startRole; // -1: no peg record
    bool keepEmpty;
    double value;
    int role; // -1: no peg record afterwards
    std::vector<bool> hooks;
};

// gtest uses this to print a parameter, so a failing case shows its name instead of raw bytes.
void PrintTo(const PegKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class PegTypeKeyTest : public PlayfieldTest, public ::testing::WithParamInterface<PegKeyCase> {};

TEST_P(PegTypeKeyTest, RecordAndHooks)
{
    const PegKeyCase& c = GetParam();
    SmartPtr<BoxObj> obj = new BoxObj();
    // Making the object a peg creates the record; the role is then forced and the hook list
    // emptied, so the expectation counts only hooks added by the write.
    if (c.startRole >= 0) {
        obj->SetIsPeg(true);
        obj->mPegInfo->mType = c.startRole;
        obj->mPegHooks.clear();
    }
    obj->mEditKeepEmpty = c.keepEmpty;
    EXPECT_TRUE(obj->EditSetVal("peg_type", EditVal(c.value)));
    // A missing record reads as -1, matching how the cases encode it.
    EXPECT_EQ(obj->mPegInfo ? obj->mPegInfo->mType : -1, c.role);
    EXPECT_EQ(obj->mPegHooks, c.hooks);
}

// Writing 0 drops the record unless mEditKeepEmpty is set, in which case it stays as PEG_NONE.
// Writing the role a peg already has adds no hook. The last argument names each instantiated test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Transitions, PegTypeKeyTest,
    ::testing::Values(PegKeyCase{"NonPegBecomesGoal", -1, false, 2, Quib::PEG_GOAL, {true, true}},
                      PegKeyCase{"NonPegBecomesBlue", -1, false, 1, Quib::PEG_NORMAL, {true}},
                      PegKeyCase{"BlueDropsItsRecord", Quib::PEG_NORMAL, false, 0, -1, {false, false}},
                      PegKeyCase{"BlueKeptEmpty", Quib::PEG_NORMAL, true, 0, Quib::PEG_NONE, {true}},
                      PegKeyCase{"BlueStaysBlue", Quib::PEG_NORMAL, false, 1, Quib::PEG_NORMAL, {}},
                      PegKeyCase{"GoalBecomesGreen", Quib::PEG_GOAL, false, 4.9, Quib::PEG_POWERUP, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditKeysTest, ReadingPegKeysOfANonPegCreatesNothing)
{
    SmartPtr<BoxObj> obj = new BoxObj();
    EditVal value;
    // Reading peg_type of a non-peg fails, and it must not create a record or hooks as a side
    // effect.
    EXPECT_FALSE(obj->EditGetVal("peg_type", value));
    EXPECT_FALSE(obj->mPegInfo);
    EXPECT_TRUE(obj->mPegHooks.empty());
}

TEST_F(EditKeysTest, MoverKeysCreateAndDropAPathCentredOnTheObject)
{
    struct Step {
        const char* key;
        double value;
        bool hasMover;
    };
    // The steps run on one object in order, so each row sees the state the rows before it left.
    const Step steps[] = {
        {"mover_radius", 50, false}, // a path without a kind is dropped at once
        {"mover_type", 3, true},
        {"mover_radius", 50, true},
        {"mover_time", 5, true},
        {"mover_type", 0, false},
    };
    SmartPtr<BoxObj> obj = new BoxObj(120, 80);
    for (const Step& step : steps) {
        EXPECT_TRUE(obj->EditSetVal(step.key, EditVal(step.value))) << step.key;
        EXPECT_EQ(bool(obj->mMover), step.hasMover) << step.key << " " << step.value;
        if (step.hasMover) {
            // Whenever a path exists, both its centre and its current point sit at the object's
            // position 120, 80.
            EXPECT_FLOAT_EQ(obj->mMover->mCenterX, 120);
            EXPECT_FLOAT_EQ(obj->mMover->mCenterY, 80);
            EXPECT_FLOAT_EQ(obj->mMover->mX, 120);
            EXPECT_FLOAT_EQ(obj->mMover->mY, 80);
        }
    }
}

TEST_F(EditKeysTest, MoverKeyConversions)
{
    struct Case {
        const char* key;
        double set;
        double get;
    };
    // Some written values read back differently: time 5 reads 20, time 70000 reads 65000, phase
    // 125 reads 25, phase -25 reads 75, postdelayphase -150 reads -100 and offset -7.9 reads -7.
    const Case cases[] = {
        {"mover_time", 5, 20},           {"mover_time", 70000, 65000},    {"mover_phase", 125, 25},
        {"mover_phase", -25, 75},        {"mover_postdelayphase", -150, -100}, {"mover_maxangle", 180, 180},
        {"mover_offset", -7.9, -7},
    };
    SmartPtr<BoxObj> obj = new BoxObj();
    // A path kind is set first; otherwise a path without a kind is dropped and the other keys have
    // nothing to act on.
    obj->EditSetVal("mover_type", EditVal(3.0));
    for (const Case& c : cases) {
        ASSERT_TRUE(obj->EditSetVal(c.key, EditVal(c.set))) << c.key;
        EditVal value;
        ASSERT_TRUE(obj->EditGetVal(c.key, value)) << c.key;
        EXPECT_NEAR(value.ToNum(), c.get, 1e-4) << c.key << " " << c.set;
    }
}

TEST_F(EditKeysTest, FieldsByValueType)
{
    SmartPtr<BoxObj> obj = new BoxObj();
    // Each key converts from the value type it is given. The string 0.75 is parsed, 0 clears a
    // bool, -5 becomes 0 in the unsigned colour, and 1e12 is held at 2147483647, the largest
    // 32-bit int.
    ASSERT_TRUE(obj->EditSetVal("physobj_bouncy", EditVal(std::string("0.75"))));
    ASSERT_TRUE(obj->EditSetVal("physobj_collidable", EditVal(0.0)));
    ASSERT_TRUE(obj->EditSetVal("physobj_outlinecolor", EditVal(-5.0)));
    ASSERT_TRUE(obj->EditSetVal("physobj_id", EditVal(std::string("fever"))));
    ASSERT_TRUE(obj->EditSetVal("physobj_sound", EditVal(1e12)));
    EXPECT_FLOAT_EQ(obj->mBouncy, 0.75f);
    EXPECT_FALSE(obj->mCollidable);
    EXPECT_EQ(obj->mOutlineColor, 0u);
    EXPECT_EQ(obj->mId, "fever");
    EXPECT_EQ(obj->mSound, 2147483647);
    EditVal id;
    // The string field reads back as a string, not a number.
    ASSERT_TRUE(obj->EditGetVal("physobj_id", id));
    EXPECT_EQ(id.ToString(), "fever");
    EditVal unknown;
    // An unknown key reports false instead of filling the value.
    EXPECT_FALSE(obj->EditGetVal("physobj_nothing", unknown));
    // Without a current value the field operations answer and change nothing.
    EXPECT_TRUE(obj->EditGetSetValHook("physobj_bouncy", true));
    EXPECT_FLOAT_EQ(obj->mBouncy, 0.75f);
}

TEST_F(EditKeysTest, PositionKeysMoveThePathWithTheObject)
{
    SmartPtr<BoxObj> obj = new BoxObj(100, 100);
    obj->EditSetVal("mover_type", EditVal(12.0));
    obj->EditSetVal("mover_radius", EditVal(100.0));
    obj->EditSetVal("mover_time", EditVal(100.0));
    // This path has kind 12, radius 100 and time 100, and is advanced 10 updates. That puts the
    // object 10 units right of the centre: after the centre moves to 150, the object stands at
    // 160.
    obj->SetMoveUpdateCnt(10);
    ASSERT_TRUE(obj->EditSetVal("physobj_xpos", EditVal(150.0)));
    EXPECT_FLOAT_EQ(obj->mMover->mCenterX, 150);
    EXPECT_FLOAT_EQ(obj->GetXPos(), 160);
    EditVal x;
    // The xpos key reads the path's centre, 150, not the object's 160.
    obj->EditGetVal("physobj_xpos", x);
    EXPECT_DOUBLE_EQ(x.ToNum(), 150);
    // Reflecting moves the centre to 230, and the object keeps its 10-unit offset, at 240.
    obj->EditReflect(200, 0, true, false);
    EXPECT_FLOAT_EQ(obj->mMover->mCenterX, 230);
    EXPECT_FLOAT_EQ(obj->GetXPos(), 240);
}

} // namespace
} // namespace PlayfieldTest
