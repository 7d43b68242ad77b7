/*
 * Unit tests for CurvedVal. Each test builds a value in one of two ways: from curve text through
 * SetCurve (the Curve helper), or by writing a linear shape's fields directly (Linear). It then
 * checks the parsed fields, the table contents and the results of GetOutVal, IncInVal and
 * SetInVal. Curve records are shared through the static mCurveCacheMap, so the fixture empties the
 * map before and after every test. TearDown also detaches the update-count source that the
 * auto-increment tests point at a local counter. The later tests feed damaged text and
 * out-of-range points, and require every output to stay finite and every table write to stay
 * inside its buffer.
 */
#include "framework/app/CurvedVal.h"
#include "framework/app/UpdateCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using Quib::CurvedVal;

namespace {

// A straight rise from (0, 0) to (1, 1): nine blanks and a full step.
const char* const kRise = "#         ~~";

class CurvedValTest : public ::testing::Test {
protected:
    // Emptying the cache first keeps a record cached by an earlier test from being reused here,
    // which would mask the parse and break the cache-size check.
    void SetUp() override { CurvedVal::mCurveCacheMap.clear(); }
    void TearDown() override
    {
        // The auto-increment tests point the source at a local int32_t, so it must be detached
        // before that variable goes out of scope.
        Quib::SetUpdateCountSource(nullptr);
        CurvedVal::mCurveCacheMap.clear();
    }
};

// The mode defaults to clamping, which the parsing tests rely on.
CurvedVal Curve(const std::string& text, int32_t mode = CurvedVal::MODE_CLAMP)
{
    CurvedVal value;
    value.SetMode(mode);
    value.SetCurve(text);
    return value;
}

// Skips the text parser: the in-range is written to mInMin and mInMax directly, while the
// out-range goes through SetOutRange; callers then overwrite mCurveType to try each shape over the
// same mapping.
CurvedVal Linear(double inMin, double inMax, double outMin, double outMax, int32_t mode)
{
    CurvedVal value;
    value.mCurveType = CurvedVal::CURVE_LINEAR;
    value.mInMin = inMin;
    value.mInMax = inMax;
    value.SetOutRange(outMin, outMax);
    value.SetMode(mode);
    return value;
}

} // namespace

TEST_F(CurvedValTest, WorkedExampleRisesSmoothlyOverItsInRange)
{
    // The assertions read the comma fields after the type letter and flag character as out-min,
    // out-max, rate and in-max. Rate and in-max are compared against float casts because the
    // parser keeps them in single precision.
    CurvedVal value = Curve("b+0,1,0.01,0.4,####         ~~P##");
    EXPECT_EQ(value.mCurveType, CurvedVal::CURVE_DATA);
    EXPECT_EQ(value.mOutMin, 0.0);
    EXPECT_EQ(value.mOutMax, 1.0);
    EXPECT_EQ(value.mIncRate, double(0.01f));
    EXPECT_EQ(value.mInMin, 0.0);
    EXPECT_EQ(value.mInMax, double(0.4f));
    EXPECT_TRUE(value.mHermite);
    EXPECT_FALSE(value.mNoClip || value.mSingleTrigger || value.mLinkOutput || value.mAutoInc);

    ASSERT_NE(value.mCurveRecord, nullptr);
    // The Hermite points stay in the unit square whatever the out-range and in-range are.
    const auto& points = value.mCurveRecord->mHermiteCurve.GetPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].mX, 0.0f);
    EXPECT_EQ(points[0].mY, 0.0f);
    EXPECT_EQ(points[1].mX, 1.0f);
    EXPECT_EQ(points[1].mY, 1.0f);
    // Angles 0 and 180 degrees: both flat.
    EXPECT_NEAR(points[0].mSlope, 0.0f, 1e-6f);
    EXPECT_NEAR(points[1].mSlope, 0.0f, 1e-6f);

    // With no argument the current input, still at its start, is used.
    EXPECT_DOUBLE_EQ(value.GetOutVal(), 0.0);
    // 0.2 is halfway through the 0..0.4 in-range; flat ends make the piece symmetric, so the
    // output is exactly halfway, 0.5.
    EXPECT_NEAR(value.GetOutVal(0.2), 0.5, 1e-5);
    EXPECT_NEAR(value.GetOutVal(0.4), 1.0, 1e-6);
    double previous = -1;
    // 41 samples at steps of 0.01 cover the whole in-range; the strict comparison shows the curve
    // never stalls between its flat ends.
    for (int step = 0; step <= 40; ++step) {
        double out = value.GetOutVal(step * 0.01);
        EXPECT_GT(out, previous) << step;
        previous = out;
    }
}

TEST_F(CurvedValTest, TableCurveFollowsItsPointsAndKeepsEveryExactPoint)
{
    CurvedVal rise = Curve(std::string("a0,1,0.1,") + kRise);
    // Both coordinates share the spline's shape, so the rise is a straight line.
    for (double x : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0})
        EXPECT_NEAR(rise.GetOutVal(x), x, 1e-3) << x;

    // Up from 0 to 1 over half the range, then down to 0.5 at the end.
    CurvedVal hill = Curve("a0,1,0.1,#    ~~    ~P");
    // Exact equality at the peak and at the end shows the table keeps each given point rather than
    // a resampled neighbour.
    const float* table = hill.mCurveRecord->mTable.data();
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[4096], 1.0f);
    EXPECT_EQ(table[8191], float(45) / 90.0f);
    // No entry overshoots 0..1, even where the spline turns over at the peak.
    for (int i = 0; i < CurvedVal::TABLE_SIZE; ++i)
        ASSERT_TRUE(table[i] >= 0.0f && table[i] <= 1.0f) << i;
}

TEST_F(CurvedValTest, PointsEndingEarlyHoldTheLastValue)
{
    // The points reach 1 early; inputs past the last point read the held value instead of
    // extrapolating.
    CurvedVal value = Curve("a0,1,0.1,#  ~~");
    EXPECT_NEAR(value.GetOutVal(0.3), 1.0, 1e-6);
    EXPECT_NEAR(value.GetOutVal(0.9), 1.0, 1e-6);
}

TEST_F(CurvedValTest, EqualPointTextSharesOneRecordAcrossOutRanges)
{
    // The two texts share their point part and differ only in out-range, so one cached record
    // serves both. For example, at x = 0.7 the wide curve gives 10 + 20 × 0.7 = 24.
    CurvedVal unit = Curve(std::string("a0,1,0.1,") + kRise);
    CurvedVal wide = Curve(std::string("a10,30,0.1,") + kRise);
    EXPECT_EQ(unit.mCurveRecord, wide.mCurveRecord);
    EXPECT_EQ(CurvedVal::mCurveCacheMap.size(), 1u);
    for (double x : {0.0, 0.3, 0.7, 1.0})
        EXPECT_NEAR(wide.GetOutVal(x), 10 + 20 * unit.GetOutVal(x), 1e-9);
}

TEST_F(CurvedValTest, ClampedSteppingReportsTheEndOnceOrAgainWithSingleTrigger)
{
    struct Case {
        const char* flags;
        std::vector<bool> results;
    } cases[] = {
        {"#", {true, true, false, false, false}},
        {"%", {true, true, false, true, true}}, // bit 1: single trigger
    };
    for (const Case& c : cases) {
        // Rate 0.5 from 0 reaches the in-max of 1 on the second call, so both flag sets return
        // true twice before they differ.
        CurvedVal value = Curve(std::string("b") + c.flags + "0,1,0.5,1," + kRise);
        std::vector<bool> results;
        for (size_t i = 0; i < c.results.size(); ++i)
            results.push_back(value.IncInVal());
        EXPECT_EQ(results, c.results) << c.flags;
        EXPECT_EQ(value.mInVal, 1.0);
        EXPECT_TRUE(value.mTriggered);
        EXPECT_TRUE(value.IsFinished());
        EXPECT_EQ(value.GetPctFinished(), 1.0f);
        // Setting the input rearms the trigger.
        EXPECT_TRUE(value.SetInVal(0.25));
        EXPECT_FALSE(value.mTriggered);
        EXPECT_EQ(value.mPrevInVal, 0.25);
        EXPECT_EQ(value.GetPctFinished(), 0.25f);
    }
}

TEST_F(CurvedValTest, WrapAndPingPongBringTheInputBackIntoRange)
{
    // Wrap takes the input modulo the in-range: 1.25 becomes 0.25, then 0.25 + 1.5 = 1.75 becomes
    // 0.75.
    CurvedVal wrap = Curve(std::string("a0,1,0.5,") + kRise, CurvedVal::MODE_WRAP);
    EXPECT_TRUE(wrap.SetInVal(1.25));
    EXPECT_DOUBLE_EQ(wrap.mInVal, 0.25);
    EXPECT_TRUE(wrap.IncInVal(1.5));
    EXPECT_DOUBLE_EQ(wrap.mInVal, 0.75);

    // GetInVal folds the stored input: the first half is doubled (0.25 → 0.5) and the second half
    // mirrored, then doubled (0.75 → 2 × 0.25 = 0.5).
    CurvedVal pingPong = Curve(std::string("a0,1,0.5,") + kRise, CurvedVal::MODE_PING_PONG);
    EXPECT_TRUE(pingPong.SetInVal(0.25));
    EXPECT_NEAR(pingPong.GetInVal(), 0.5, 1e-7);
    EXPECT_TRUE(pingPong.SetInVal(0.75));
    EXPECT_NEAR(pingPong.GetInVal(), 0.5, 1e-7);
    // The data curve folds again: the middle of the range is the top of the rise.
    EXPECT_NEAR(pingPong.GetOutVal(0.5), 1.0, 1e-3);
    EXPECT_NEAR(pingPong.GetOutVal(0.25), pingPong.GetOutVal(0.75), 1e-6);
}

TEST_F(CurvedValTest, ShapesMapTheInRangeOntoTheOutRange)
{
    // Every case maps in-range 2..6 onto out-range 10..20, so u = (in − 2) / 4. Ease-in at 3 has u
    // = 0.25 and an angle of π/8. Ease-out at 4 has u = 0.5 and gives sin(π/4). Type 0 behaves
    // like linear, and type 7 gives the out-min.
    struct Case {
        int32_t type;
        int32_t mode;
        double in;
        double expected;
    } cases[] = {
        {CurvedVal::CURVE_EASE_IN_OUT, CurvedVal::MODE_CLAMP, 2, 10},
        {CurvedVal::CURVE_EASE_IN_OUT, CurvedVal::MODE_CLAMP, 4, 15},
        {CurvedVal::CURVE_EASE_IN_OUT, CurvedVal::MODE_CLAMP, 6, 20},
        {CurvedVal::CURVE_EASE_IN, CurvedVal::MODE_CLAMP, 3, 10 + 10 * (1 - std::cos(3.14159 / 8))},
        {CurvedVal::CURVE_EASE_IN, CurvedVal::MODE_CLAMP, 6, 20},
        {CurvedVal::CURVE_EASE_OUT, CurvedVal::MODE_CLAMP, 4, 10 + 10 * std::sin(3.14159 / 4)},
        {CurvedVal::CURVE_EASE_OUT_IN, CurvedVal::MODE_CLAMP, 3, 10 + 5 * std::sin(3.14159 / 4)},
        {CurvedVal::CURVE_EASE_OUT_IN, CurvedVal::MODE_CLAMP, 4, 15},
        {CurvedVal::CURVE_EASE_OUT_IN, CurvedVal::MODE_CLAMP, 6, 20},
        {CurvedVal::CURVE_LINEAR, CurvedVal::MODE_CLAMP, 5, 17.5},
        {0, CurvedVal::MODE_CLAMP, 5, 17.5},
        {7, CurvedVal::MODE_CLAMP, 5, 10},
        // Ping-pong: up over the first half of the range, down over the second.
        {CurvedVal::CURVE_LINEAR, CurvedVal::MODE_PING_PONG, 3, 15},
        {CurvedVal::CURVE_LINEAR, CurvedVal::MODE_PING_PONG, 5, 15},
        {CurvedVal::CURVE_EASE_IN_OUT, CurvedVal::MODE_PING_PONG, 4, 20},
        {CurvedVal::CURVE_EASE_IN_OUT, CurvedVal::MODE_PING_PONG, 6, 10},
        {CurvedVal::CURVE_EASE_IN, CurvedVal::MODE_PING_PONG, 6, 10},
    };
    for (const Case& c : cases) {
        // Linear at 5 gives 10 + 10 × 0.75 = 17.5. Under ping-pong, 3 and 5 both fold to u = 0.5
        // and give 15, and ease-in-out peaks at 4 and returns to 10 at 6.
        CurvedVal value = Linear(2, 6, 10, 20, c.mode);
        value.mCurveType = c.type;
        EXPECT_NEAR(value.GetOutVal(c.in), c.expected, 1e-4) << "type " << c.type << " mode " << c.mode << " in " << c.in;
    }
}

TEST_F(CurvedValTest, ConstantsStayConstantInEveryMode)
{
    for (int32_t mode : {CurvedVal::MODE_CLAMP, CurvedVal::MODE_WRAP, CurvedVal::MODE_PING_PONG}) {
        CurvedVal value = Curve(std::string("a0,1,0.5,") + kRise, mode);
        // SetConstant overrides the data curve already loaded, in every mode, and ignores the
        // input.
        value.SetConstant(3);
        EXPECT_TRUE(value.IsLinear());
        EXPECT_EQ(value.GetOutVal(), 3.0) << mode;
        for (double in : {-1.0, 0.0, 0.5, 7.0})
            EXPECT_EQ(value.GetOutVal(in), 3.0) << mode << " " << in;
        // A constant has no span to run through, so IsFinished stays false while GetPctFinished
        // reports 1.
        EXPECT_TRUE(value.IncInVal());
        EXPECT_FALSE(value.IsFinished());
        EXPECT_EQ(value.GetPctFinished(), 1.0f);
        // A step away from the only input comes back to it, never to NaN.
        value.IncInVal(0.5);
        EXPECT_EQ(value.mInVal, 0.0) << mode;
        EXPECT_EQ(value.GetInVal(), 0.0) << mode;
        EXPECT_EQ(value.GetOutVal(), 3.0) << mode;
    }
}

TEST_F(CurvedValTest, EmptyInRangeGivesZeroForDataCurvesAndStartOfRangeForShapes)
{
    for (int32_t mode : {CurvedVal::MODE_CLAMP, CurvedVal::MODE_WRAP, CurvedVal::MODE_PING_PONG}) {
        // The fourth field, 0, leaves an empty in-range (mInMax 0). Data curves then output 0, not
        // the out-min 5, both before and after a step.
        CurvedVal data = Curve(std::string("b#5,9,0.5,0,") + kRise, mode);
        EXPECT_EQ(data.mInMax, 0.0);
        EXPECT_EQ(data.GetOutVal(), 0.0) << mode;
        data.IncInVal();
        EXPECT_EQ(data.GetOutVal(), 0.0) << mode;
        EXPECT_FALSE(data.IsFinished());
        EXPECT_EQ(data.GetPctFinished(), 1.0f);

        // Each type from 1 to 5 over the empty range 2..2 gives the out-min 10 for inputs below,
        // at and above 2.
        for (int32_t type = 1; type <= 5; ++type) {
            CurvedVal shape = Linear(2, 2, 10, 20, mode);
            shape.mCurveType = type;
            for (double in : {1.0, 2.0, 3.0})
                EXPECT_EQ(shape.GetOutVal(in), 10.0) << "type " << type << " mode " << mode << " in " << in;
        }
    }
}

TEST_F(CurvedValTest, AutoIncrementFollowsTheUpdateCounter)
{
    // The value records the counter, 1000, as its start when the curve is set. mIncRate is then
    // forced to exactly 0.01, so 50 updates give 0.5.
    int32_t updates = 1000;
    Quib::SetUpdateCountSource(&updates);
    // Flags '3' = 16: driven by the update counter.
    CurvedVal value = Curve(std::string("b30,1,0.01,1,") + kRise);
    ASSERT_TRUE(value.mAutoInc);
    EXPECT_EQ(value.mStartUpdateCount, 1000);
    value.mIncRate = 0.01;
    updates = 1050;
    EXPECT_NEAR(value.GetInVal(), 0.5, 1e-9);
    EXPECT_FALSE(value.HasBeenTriggered());
    // 100 updates reach the in-max of 1, where the input clamps and the trigger fires; later
    // counts stay at 1.
    updates = 1100;
    EXPECT_EQ(value.GetInVal(), 1.0);
    EXPECT_TRUE(value.HasBeenTriggered());
    updates = 1500;
    EXPECT_EQ(value.GetInVal(), 1.0);

    // Without an application the input is the stepped one.
    Quib::SetUpdateCountSource(nullptr);
    // Without a source the stepped mInVal is read, still 0 because IncInVal was never called.
    EXPECT_EQ(value.GetInVal(), 0.0);
}

TEST_F(CurvedValTest, AutoIncrementFromTheStringKeepsSinglePrecision)
{
    // 0.01 in single precision is a little less than 0.01, so the end comes one update later.
    int32_t updates = 0;
    Quib::SetUpdateCountSource(&updates);
    CurvedVal value = Curve(std::string("b30,1,0.01,1,") + kRise);
    // float(0.01) × 100 falls just short of 1, so the end arrives on the 101st update.
    updates = 100;
    EXPECT_LT(value.GetInVal(), 1.0);
    EXPECT_FALSE(value.HasBeenTriggered());
    updates = 101;
    EXPECT_EQ(value.GetInVal(), 1.0);
    EXPECT_TRUE(value.HasBeenTriggered());
}

TEST_F(CurvedValTest, AutoIncrementCountsAcrossTheCounterWrapping)
{
    int32_t updates = INT32_MAX - 10;
    Quib::SetUpdateCountSource(&updates);
    CurvedVal value = Curve(std::string("b30,1,0.01,1,") + kRise);
    // The addition is done unsigned so that it wraps past INT32_MAX to a negative count; the
    // elapsed count must still read 50, giving 0.5.
    updates = int32_t(uint32_t(updates) + 50u);
    EXPECT_NEAR(value.GetInVal(), 0.5, 1e-6);
}

TEST_F(CurvedValTest, LinkedValueTakesTheInputOrTheOutputOfItsSource)
{
    // Flags ''' = 4: link output.
    for (bool linkOutput : {false, true}) {
        // The source maps input 0..1 onto 0..10, and the follower's in-range 0..10 accepts either
        // the source's input or its output.
        CurvedVal source = Curve(std::string(linkOutput ? "b'" : "b#") + "0,10,0.1,1," + kRise);
        source.SetInVal(0.5);
        CurvedVal follower;
        // Passing the source as the second argument makes the follower read its input from it.
        follower.SetCurve(std::string("b#0,1,0.1,10,") + kRise, &source);
        EXPECT_EQ(follower.mLinkedVal, &source);
        // With the input link the follower sees 0.5; with the output link it sees whatever the
        // source's curve gives at 0.5.
        double expectedIn = linkOutput ? source.GetOutVal() : 0.5;
        EXPECT_DOUBLE_EQ(follower.GetInVal(), expectedIn) << linkOutput;
        EXPECT_DOUBLE_EQ(follower.GetOutVal(), follower.GetOutVal(expectedIn));
    }
}

TEST_F(CurvedValTest, WatchedTextIsReadAgainWhenItsPointerChanges)
{
    std::string first = std::string("a0,1,0.1,") + kRise;
    std::string second = "a0,1,0.1,~         ~#";
    CurvedVal value = Curve(first);
    const char* text = first.c_str();
    value.mCurveRef = &text;
    // The first check sees a pointer it has not read before and reloads; the second finds the same
    // pointer and reports no change.
    EXPECT_TRUE(value.CheckCurveChange());
    EXPECT_FALSE(value.CheckCurveChange());
    EXPECT_NEAR(value.GetOutVal(0.0), 0.0, 1e-6);
    // After the pointer is moved, GetOutVal picks up the new text itself, so the later
    // CheckCurveChange has nothing new to report.
    text = second.c_str();
    EXPECT_NEAR(value.GetOutVal(0.0), 1.0, 1e-6);
    EXPECT_FALSE(value.CheckCurveChange());
}

TEST_F(CurvedValTest, MissingCommasStopReadingAndKeepWhatWasRead)
{
    CurvedVal value = Curve(std::string("a0,1,0.1,") + kRise);
    const CurvedVal::CurveCacheRecord* record = value.mCurveRecord;
    // Reading stops at the missing comma after the second field: out-min takes 7, while out-max 1
    // and the cached record survive.
    value.ParseDataString("a7,8");
    EXPECT_EQ(value.mOutMin, 7.0);
    EXPECT_EQ(value.mOutMax, 1.0);
    EXPECT_EQ(value.mCurveRecord, record);

    // No comma at all: the tangent flag is set and the earlier record stays.
    value.ParseDataString("b#");
    EXPECT_TRUE(value.mHermite);
    EXPECT_EQ(value.mCurveRecord, record);

    // Without point text no record is made, and GetOutVal returns 0.
    CurvedVal fresh = Curve("a0,1");
    EXPECT_EQ(fresh.mCurveRecord, nullptr);
    EXPECT_EQ(fresh.GetOutVal(0.5), 0.0);
}

TEST_F(CurvedValTest, DamagedPointTextStaysOnTheTableAndGivesNumbers)
{
    // Each text breaks one part of the format. Every mode must still give a record, a finite table
    // and finite outputs for inputs from −0.25 to 1.25 and across eight steps.
    const std::vector<std::string> damaged = {
        "a0,1,0.1,#         ~~!~",             // '!' steps back
        "a0,1,0.1,~\x01#\x01~\x01#",            // steps below 0
        "a0,1,0.1,###~#~#~",                   // neighbours on one index
        "a0,1,0.1,~                        ~~#", // blanks far beyond 1
        "a0,1,0.1,\x80\xff\x7f\xfe\x01",       // bytes outside the digit range
        "b+0,1,0.1,1,#####~### ~~P##",         // tangent pieces at one x
        "b,0,1,0.1,1,#~~~ !#P## !~###",        // tangent points stepping back, no clipping
        "b+0,1,0.1,1,#~~~ ~~~",                // last tangent cut short
        "a" + std::string(400, '9') + ",-" + std::string(400, '9') + ",1," + kRise, // beyond single precision
    };
    for (const std::string& text : damaged) {
        for (int32_t mode : {CurvedVal::MODE_CLAMP, CurvedVal::MODE_WRAP, CurvedVal::MODE_PING_PONG}) {
            CurvedVal value = Curve(text, mode);
            ASSERT_NE(value.mCurveRecord, nullptr) << text;
            for (float entry : value.mCurveRecord->mTable)
                ASSERT_TRUE(std::isfinite(entry)) << text;
            for (int i = -4; i <= 20; ++i) {
                double out = value.GetOutVal(i / 16.0);
                ASSERT_TRUE(std::isfinite(out)) << text << " mode " << mode << " at " << i;
            }
            for (int i = 0; i < 8; ++i) {
                value.IncInVal();
                ASSERT_TRUE(std::isfinite(value.GetOutVal())) << text;
            }
        }
        CurvedVal::mCurveCacheMap.clear();
    }
}

TEST_F(CurvedValTest, GenerateTableClampsEveryIndexToTheTable)
{
    // Points outside 0..1 in x: a guard entry on either side must stay untouched.
    const float guard = -123.0f;
    const int n = 64;
    // The table is written at storage + 1 for n entries, so storage[0] and storage[n + 1] guard
    // both ends. The points' x values run from −0.5 to 1.5, and the last one steps back to 0.5.
    std::vector<float> storage(n + 2, guard);
    CurvedVal value;
    value.GenerateTable({{-0.5f, 0.2f, 0}, {0.5f, 0.9f, 0}, {1.5f, 0.4f, 0}, {0.5f, 0.1f, 0}}, storage.data() + 1, n);
    EXPECT_EQ(storage.front(), guard);
    EXPECT_EQ(storage.back(), guard);
    // x values outside 0..1 clamp to the end entries: storage[1] takes the −0.5 point's 0.2, and
    // storage[n] takes the 1.5 point's 0.4.
    EXPECT_EQ(storage[1], 0.2f);
    EXPECT_EQ(storage[n], 0.4f);
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(storage[i] >= 0.0f && storage[i] <= 1.0f) << i;
}
