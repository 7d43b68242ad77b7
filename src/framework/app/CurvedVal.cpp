/*
 * Maps an input running over an in range onto an out range through a curve, either a fixed ease or
 * straight-line formula or a data curve decoded from a compact text. The data text gives flags,
 * the out range, an increment rate and an optional in maximum, then encoded points. MakeRecord
 * turns those points once into a sampled table and a Hermite curve, held in a static cache keyed
 * by point text and shared through mCurveRecord. The input moves by IncInVal or SetInVal and is
 * clamped or wrapped by mode, setting a trigger at the end. It can also come from a linked value
 * or from updates counted since SetCurve.
 */
#include "framework/app/CurvedVal.h"

#include "core/Common.h"
#include "framework/app/BSpline.h"
#include "framework/app/UpdateCounter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Quib {

// std::map keeps each record at a fixed address as entries are added, so the mCurveRecord pointers
// into it stay valid; nothing here removes entries.
std::map<std::string, CurvedVal::CurveCacheRecord> CurvedVal::mCurveCacheMap;

namespace {

// The printable characters from '#' on, with the backslash left out. Other
// bytes are read with the same arithmetic and give values outside 0..90.
int DigitValue(char c)
{
    // Example: '#' reads 0 and '~' reads 90, while ']' reads 57, one after '[' at 56.
    int code = static_cast<unsigned char>(c);
    return code <= '[' ? code - 35 : code - 36;
}

// Curve numbers are kept in single precision. A number too long for it would
// make the out range infinite and the outputs NaN, so it stops at the largest float.
double ReadNumber(const std::string& text)
{
    double value = 0;
    StringToDouble(text, &value); // malformed text reads as 0
    // For example, 1e40 reads as FLT_MAX. Values are rounded to float precision before they are
    // used as doubles.
    return double(float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX))));
}

} // namespace

void CurvedVal::SetCurve(const std::string& curve, CurvedVal* linkedVal)
{
    // Clearing the reference detaches any string tracked before, so the curve given here stays in
    // force.
    mCurveRef = nullptr;
    mCurveRefSeen = nullptr;
    // Auto-increment counts updates from this point on.
    if (HasUpdateCount())
        mStartUpdateCount = GetUpdateCount();
    mTriggered = false;
    mCurveType = CURVE_DATA;
    mLinkedVal = linkedVal;
    ParseDataString(curve);
    if (mKeepString)
        mCurveString = curve;
    // The in value restarts at the in minimum, which parsing leaves unchanged.
    mInVal = mInMin;
}

void CurvedVal::SetConstant(double value)
{
    // The empty in range makes GetOutVal return mOutMin, here the constant, for any input.
    mCurveType = CURVE_LINEAR;
    mOutMin = value;
    mOutMax = value;
    mInMin = 0;
    mInMax = 0;
    mInVal = 0;
    mLinkedVal = nullptr;
    mTriggered = false;
}

void CurvedVal::SetOutRange(double minimum, double maximum)
{
    mOutMin = minimum;
    mOutMax = maximum;
}

void CurvedVal::ParseDataString(const std::string& curve)
{
    mIncRate = 0;
    mOutMin = 0;
    mOutMax = 1;
    // Every parse starts from an out range of 0..1, no increment and all flags clear, so fields
    // missing from the text keep these values.
    mNoClip = mSingleTrigger = mLinkOutput = mHermite = mAutoInc = false;

    size_t pos = 0;
    bool version1 = false;
    // The first character is consumed whether or not it is 'b'; only 'b' is followed by a flag
    // character.
    if (pos < curve.size())
        version1 = curve[pos++] == 'b';
    if (version1 && pos < curve.size()) {
        // Flag bits: 1 for no clipping, 2 for single trigger, 4 for link output, 8 for Hermite and
        // 16 for auto-increment. A flag value of 8 sets Hermite alone.
        int flags = DigitValue(curve[pos++]);
        mNoClip = flags & 1;
        mSingleTrigger = flags & 2;
        mLinkOutput = flags & 4;
        mHermite = flags & 8;
        mAutoInc = flags & 16;
    }
    // A text with no comma after the header keeps the reset fields and the current record, and
    // only turns on Hermite evaluation.
    if (curve.find(',', pos) == std::string::npos) {
        mHermite = true;
        return;
    }
    auto readField = [&](double& field) {
        size_t comma = curve.find(',', pos);
        if (comma == std::string::npos)
            return false;
        field = ReadNumber(curve.substr(pos, comma - pos));
        pos = comma + 1;
        return true;
    };
    // The fields come in the order out min, out max, increment rate, then in max for version 1. A
    // missing comma stops parsing there and keeps the current record.
    if (!readField(mOutMin) || !readField(mOutMax) || !readField(mIncRate))
        return;
    if (version1 && !readField(mInMax))
        return;

    std::string pointText = curve.substr(pos);
    // The key is the point text alone, so a cached record holds the table and tangents built under
    // the Hermite and clipping flags of the first curve that used that text.
    auto found = mCurveCacheMap.find(pointText);
    if (found != mCurveCacheMap.end()) {
        mCurveRecord = &found->second;
        return;
    }
    MakeRecord(pointText);
}

std::vector<CurvedVal::DataPoint> CurvedVal::ParsePoints(const std::string& pointText) const
{
    std::vector<DataPoint> points;
    float x = 0.0f;
    size_t pos = 0;
    const size_t size = pointText.size();
    while (pos < size) {
        // y is the character's value over 90, which is 0..1 for the readable characters.
        float y = float(DigitValue(pointText[pos++])) / 90.0f;
        float angle = 0.0f;
        if (mHermite) {
            // A point cut short of its tangent ends the text.
            if (size - pos < 3)
                break;
            // Three characters form a base-90 number below 729000, which is scaled to 0..360
            // degrees.
            int number = DigitValue(pointText[pos]) * 8100 + DigitValue(pointText[pos + 1]) * 90 +
                         DigitValue(pointText[pos + 2]);
            pos += 3;
            angle = float(number) * 360.0f / 729000.0f;
        }
        points.push_back({x, y, angle});
        // The first point sits at x = 0. Each space moves x on by 0.1, and the following character
        // adds up to another 0.1; two spaces then a character of value 45 move x by 0.25.
        while (pos < size && pointText[pos] == ' ') {
            x += 0.1f;
            ++pos;
        }
        if (pos < size) {
            // Characters below '#' step backwards; x stays inside 0..1 either way,
            // so every point lands on the table.
            x += float(DigitValue(pointText[pos++])) / 90.0f * 0.1f;
            x = std::clamp(x, 0.0f, 1.0f);
        }
    }
    return points;
}

void CurvedVal::MakeRecord(const std::string& pointText)
{
    // operator[] inserts the record before it is filled; the reference stays valid because map
    // nodes do not move.
    CurveCacheRecord& record = mCurveCacheMap[pointText];
    std::vector<DataPoint> points = ParsePoints(pointText);
    GenerateTable(points, record.mTable.data(), TABLE_SIZE);
    for (const DataPoint& point : points)
        record.mHermiteCurve.AddPoint(point.mX, point.mY, std::tan(point.mAngle * 3.1415927f / 180.0f));
    mCurveRecord = &record;
}

void CurvedVal::GenerateTable(const std::vector<DataPoint>& points, float* table, int entryCount) const
{
    if (entryCount <= 0)
        return;
    const int m = entryCount - 1;
    // written marks entries set by a sample or a point, so the last pass fills only the gaps.
    std::vector<char> written(entryCount, 0);
    auto put = [&](int index, float value) {
        table[index] = value;
        written[index] = 1;
    };
    auto limit = [this](float value) { return mNoClip ? value : std::clamp(value, 0.0f, 1.0f); };
    // Rounding is + 0.5 and cut; the clamp keeps any x on the table.
    auto indexOf = [m](float x) {
        // For a table whose last index is 100, x = 0.424 gives 42.9 and index 42. NaN fails the >
        // 0 test and goes to index 0.
        float rounded = float(m) * x + 0.5f;
        return rounded > 0.0f ? std::min(int(std::min(rounded, float(m))), m) : 0;
    };

    if (points.size() >= 2) {
        // The spline runs through the points against point number, so parameter k lands on point
        // k, and the x curve decides where each sample falls on the table.
        BSpline spline;
        for (const DataPoint& point : points)
            spline.AddPoint(point.mX, point.mY);
        spline.CalculateSpline(false);

        int last = 0;
        float previous = 0.0f;
        bool firstSample = true;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            int a = indexOf(points[k].mX);
            int b = indexOf(points[k + 1].mX);
            // steps is the table distance between the two points. With a = 10 and b = 14, the
            // samples fall at t = k, k + 0.25, ..., k + 1.
            int steps = b - a;
            // Neighbours on one index get a single sample at the first of them.
            for (int j = 0; j <= steps; ++j) {
                float t = steps > 0 ? float(k) + float(j) / float(steps) : float(k);
                float sampleX = spline.GetXPoint(t);
                float sampleY = spline.GetYPoint(t);
                float rounded = float(m) * sampleX + 0.5f;
                // The range test before the cast keeps int() defined and lets values in (-1, 0)
                // truncate to index 0.
                if (!(rounded > -1.0f && rounded < float(b) + 1.0f))
                    continue;
                int index = int(rounded);
                // Samples only move forward, up to this segment's end index; any that curve back
                // behind the last written entry are dropped.
                if (index < last || index > b)
                    continue;
                if (firstSample) {
                    firstSample = false;
                } else if (index > last + 1) {
                    // A jump of more than one entry is bridged by a straight line from the
                    // previous sample, which rewrites the previous entry too.
                    for (int e = last; e <= index; ++e) {
                        float f = float(e - last) / float(index - last);
                        put(e, limit((1.0f - f) * previous + f * sampleY));
                    }
                } else {
                    put(index, limit(sampleY));
                }
                last = index;
                previous = sampleY;
            }
        }
    }
    // The points themselves are written last, so the table passes exactly through each of them
    // whatever the spline did.
    for (const DataPoint& point : points)
        put(indexOf(point.mX), point.mY);

    // Entries no sample reached take the value of the nearest written entry
    // before them (or after them, at the start of the table).
    auto firstWritten = std::find(written.begin(), written.end(), 1);
    // With no points nothing is written, and the whole table becomes 0.
    float carried = firstWritten == written.end() ? 0.0f : table[firstWritten - written.begin()];
    for (int e = 0; e < entryCount; ++e) {
        if (written[e])
            carried = table[e];
        else
            table[e] = carried;
    }
}

double CurvedVal::GetInVal()
{
    double value;
    if (mLinkedVal) {
        // The linked value's own flag chooses whether its output or its input drives this curve.
        value = mLinkedVal->mLinkOutput ? mLinkedVal->GetOutVal() : mLinkedVal->GetInVal();
    } else if (mAutoInc && HasUpdateCount()) {
        // The counter may wrap; the difference is still the number of updates since SetCurve.
        int32_t elapsed = int32_t(uint32_t(GetUpdateCount()) - uint32_t(mStartUpdateCount));
        // The cap at mInMax lets HasBeenTriggered test for equality. For example, 30 updates at
        // rate 0.01 starting from 0 give 0.3.
        value = std::min(elapsed * mIncRate + mInMin, mInMax);
    } else {
        value = mInVal;
    }
    if (mMode == MODE_PING_PONG) {
        float range = float(mInMax - mInMin);
        // An empty range has one input only.
        if (range == 0.0f)
            return mInMin;
        // Folds the input so it rises to the in maximum at mid-range and then falls back; over
        // 0..1, both 0.25 and 0.75 give 0.5.
        float c = float(value - mInMin) / range;
        value = double(c > 0.5f ? 1.0f - c : c) * 2 * (mInMax - mInMin) + mInMin;
    }
    return value;
}

double CurvedVal::GetOutVal()
{
    // The result is also kept in mOutVal.
    mOutVal = GetOutVal(GetInVal());
    return mOutVal;
}

double CurvedVal::GetOutVal(double inVal)
{
    if (mCurveType == CURVE_DATA)
        return GetDataCurveOutVal(inVal);
    // Unknown curve types give the start of the out range.
    if (mCurveType < 0 || mCurveType > CURVE_DATA)
        return mOutMin;

    const double inRange = mInMax - mInMin;
    const double outRange = mOutMax - mOutMin;
    const bool pingPong = mMode == MODE_PING_PONG;
    // An empty in range is a constant: every shape gives the start of the out range.
    if (inRange == 0)
        return mOutMin;
    // t is the input's fraction of the in range. Ping-pong doubles the angle, so each ease comes
    // back to its start at the end of the range.
    const double t = (inVal - mInMin) / inRange;
    const double twice = pingPong ? 2 : 1;
    switch (mCurveType) {
    case CURVE_EASE_IN: {
        double b = t * 3.14159 * 0.5 * twice;
        // Past a quarter turn, the cosine is taken of the mirrored angle, so 1 - c climbs back
        // down to 0 at b = pi.
        double c = b > 1.570795 ? std::cos(3.14159 - b) : std::cos(b);
        return (1 - c) * outRange + mOutMin;
    }
    case CURVE_EASE_OUT:
        return std::sin(t * 3.14159 * 0.5 * twice) * outRange + mOutMin;
    case CURVE_EASE_IN_OUT:
        // At t = 0.5 without ping-pong, this gives (1 - cos(pi/2)) / 2, half the out range.
        return (1 - std::cos(t * 3.14159 * twice)) * 0.5 * outRange + mOutMin;
    case CURVE_EASE_OUT_IN: {
        // The angle is mirrored above pi. Its first quarter rises to half the out range with sin,
        // and the second reaches the top with 2 - sin. At t = 0.25, sin(0.785) / 2 gives 0.354 of
        // the range.
        double a = t * 3.14159 * twice;
        if (a > 3.14159)
            a = 6.28318 - a;
        if (a < 1.570795)
            return std::sin(a) * 0.5 * outRange + mOutMin;
        return (2 - std::sin(a)) * 0.5 * outRange + mOutMin;
    }
    default: // 0 and 1: straight line
        // Ping-pong rises to the top at mid-range and then comes back down.
        if (pingPong)
            return (inVal - mInMin <= inRange * 0.5 ? t : 1 - t) * outRange * 2 + mOutMin;
        return t * outRange + mOutMin;
    }
}

double CurvedVal::GetDataCurveOutVal(double inVal)
{
    // Reparsing happens first, so a changed referenced string takes effect on this read.
    CheckCurveChange();
    const double inRange = mInMax - mInMin;
    // Without a record, or with an empty in range, the result is 0 rather than the out minimum.
    if (!mCurveRecord || inRange == 0)
        return 0;
    const double outRange = mOutMax - mOutMin;
    const double ratio = (inVal - mInMin) / inRange;
    // NaN and values below 0 become 0, and values above 1 become 1.
    float t = !(ratio > 0) ? 0.0f : ratio > 1 ? 1.0f : float(ratio);
    if (mMode == MODE_PING_PONG) {
        if (t > 0.5f)
            t = 1.0f - t;
        t *= 2.0f;
    }
    if (mHermite) {
        double out = mCurveRecord->mHermiteCurve.Evaluate(t) * outRange + mOutMin;
        if (!mNoClip)
            out = std::clamp(out, std::min(mOutMin, mOutMax), std::max(mOutMin, mOutMax));
        return out;
    }
    const float* table = mCurveRecord->mTable.data();
    // Entries are mixed linearly with their neighbours, so f = 12.25 takes 0.75 of entry 12 and
    // 0.25 of entry 13. At t = 1 the last entry is read directly, never the one past it.
    float f = t * float(TABLE_SIZE - 1);
    int i = int(f);
    float value;
    if (i >= TABLE_SIZE - 1) {
        value = table[TABLE_SIZE - 1];
    } else {
        float fraction = f - float(i);
        value = (1.0f - fraction) * table[i] + fraction * table[i + 1];
    }
    return value * outRange + mOutMin;
}

bool CurvedVal::CheckClamping()
{
    CheckCurveChange();
    switch (mMode) {
    case MODE_CLAMP:
        // Clamping reports false, which FinishStep turns into the trigger.
        if (mInVal < mInMin) {
            mInVal = mInMin;
            return false;
        }
        if (mInVal > mInMax) {
            mInVal = mInMax;
            return false;
        }
        return true;
    case MODE_WRAP:
    case MODE_PING_PONG:
        // Adding the range before fmod wraps inputs up to one range below the minimum upward: over
        // 0..1, 1.25 becomes 0.25 and -0.25 becomes 0.75. The in maximum itself is not wrapped.
        if (mInVal < mInMin || mInVal > mInMax) {
            double range = mInMax - mInMin;
            // An empty range has one input only; fmod by zero would make it NaN.
            mInVal = range == 0 ? mInMin : mInMin + std::fmod(range + (mInVal - mInMin), range);
        }
        return true;
    default:
        return true;
    }
}

bool CurvedVal::CheckCurveChange()
{
    // A change is detected when the referenced pointer changes, not its text. A null pointer is
    // remembered but leaves the current curve in place.
    if (!mCurveRef || *mCurveRef == mCurveRefSeen)
        return false;
    mCurveRefSeen = *mCurveRef;
    if (mCurveRefSeen)
        ParseDataString(mCurveRefSeen);
    return true;
}

bool CurvedVal::IncInVal()
{
    // A linear curve with an empty in range, such as SetConstant makes, counts as running. A zero
    // rate makes no step and reports false.
    if (IsLinear() && mInMin == mInMax)
        return true;
    if (mIncRate == 0)
        return false;
    return IncInVal(mIncRate);
}

bool CurvedVal::IncInVal(double step)
{
    // The previous output is read before the step, so it belongs to the old input.
    mPrevOutVal = GetOutVal();
    mPrevInVal = mInVal;
    mInVal += step;
    return FinishStep();
}

bool CurvedVal::SetInVal(double inVal)
{
    mTriggered = false;
    mPrevOutVal = GetOutVal();
    // A jump sets the previous input to the new one as well, so no step is recorded across it.
    mInVal = inVal;
    mPrevInVal = inVal;
    return FinishStep();
}

bool CurvedVal::FinishStep()
{
    // An input in range, or one that was wrapped, gives true. The first clamped step sets the
    // trigger and returns false. Later clamped steps return false again, except on single-trigger
    // curves, which then return true.
    if (CheckClamping())
        return true;
    if (mTriggered)
        return mSingleTrigger;
    mTriggered = true;
    return false;
}

bool CurvedVal::HasBeenTriggered()
{
    // Auto-increment curves work the trigger out from the counter: it is set exactly when the
    // capped input equals mInMax.
    if (mAutoInc)
        mTriggered = GetInVal() == mInMax;
    return mTriggered;
}

// Progress is measured against mInMax alone, not the in range, so with mInMax 2 an input of 2 is
// finished.
bool CurvedVal::IsFinished()
{
    // An empty range ending at 0 gives 0 / 0, which is not finished.
    return GetInVal() / mInMax >= 1;
}

float CurvedVal::GetPctFinished()
{
    double ratio = GetInVal() / mInMax;
    // 0 / 0 counts as finished, and a nonzero input over 0 gives an infinity that the clamp turns
    // into 1 or 0. With mInMax 2, an input of 0.5 gives 0.25.
    if (std::isnan(ratio))
        return 1.0f;
    return float(std::clamp(ratio, 0.0, 1.0));
}

} // namespace Quib
