// Curve strings come from level files: whatever the text, reading it must
// stay on the table and every output must be a number.
#include "framework/app/CurvedVal.h"
#include "framework/app/UpdateCounter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using Quib::CurvedVal;

namespace {

void Check(double value)
{
    if (!std::isfinite(value))
        std::abort();
}

void Exercise(const std::string& curve, int32_t mode, int32_t& updates)
{
    CurvedVal value;
    value.SetMode(mode);
    value.SetCurve(curve);
    CurvedVal follower;
    follower.SetMode(mode);
    follower.SetCurve(curve, &value);
    if (value.mCurveRecord)
        for (float entry : value.mCurveRecord->mTable)
            Check(entry);
    double span = value.mInMax - value.mInMin;
    for (int i = -8; i <= 40; ++i)
        Check(value.GetOutVal(value.mInMin + span * i / 32.0));
    for (double far : {-1e30, 1e30})
        Check(value.GetOutVal(far));
    for (int i = 0; i < 24; ++i) {
        value.IncInVal();
        follower.IncInVal();
        updates += 7;
        Check(value.GetOutVal());
        Check(follower.GetOutVal());
        Check(value.GetPctFinished());
        value.HasBeenTriggered();
        value.IsFinished();
    }
    value.SetInVal(value.mInMin + span * 0.5);
    Check(value.GetOutVal());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string curve(reinterpret_cast<const char*>(data), size);
    int32_t updates = 0;
    Quib::SetUpdateCountSource(&updates);
    for (int32_t mode : {CurvedVal::MODE_CLAMP, CurvedVal::MODE_WRAP, CurvedVal::MODE_PING_PONG})
        Exercise(curve, mode, updates);
    Quib::SetUpdateCountSource(nullptr);
    // Records otherwise live for the whole process; a fuzzing run makes millions.
    CurvedVal::mCurveCacheMap.clear();
    return 0;
}
