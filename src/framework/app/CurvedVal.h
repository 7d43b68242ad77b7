#pragma once
// An animated number: an input runs over an in range (stepped by its owner,
// driven by the application's update counter, or taken from another curve)
// and is mapped onto an out range through a straight line, an easing, or a
// data curve given as a compact curve string.
#include "framework/app/QuibMathHermite.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quib {

class CurvedVal {
public:
    enum { MODE_CLAMP = 0, MODE_WRAP = 1, MODE_PING_PONG = 2 };
    enum {
        CURVE_LINEAR = 1,
        CURVE_EASE_IN = 2,
        CURVE_EASE_OUT = 3,
        CURVE_EASE_IN_OUT = 4,
        CURVE_EASE_OUT_IN = 5,
        CURVE_DATA = 6,
    };
    static constexpr int TABLE_SIZE = 8192;

    struct DataPoint {
        float mX;
        float mY;
        float mAngle; // tangent angle in degrees
    };

    // Shared by every curve with the same point text; never changed once made
    // (the Hermite pieces are built on first use).
    struct CurveCacheRecord {
        std::vector<float> mTable = std::vector<float>(TABLE_SIZE, 0.0f);
        QuibMathHermite mHermiteCurve;
    };

    CurvedVal() = default;

    void SetCurve(const std::string& curve, CurvedVal* linkedVal = nullptr);
    void SetConstant(double value);
    bool IsLinear() const { return mCurveType == CURVE_LINEAR; }
    void SetMode(int32_t mode) { mMode = mode; }
    void SetOutRange(double minimum, double maximum);

    double GetInVal();
    double GetOutVal();
    double GetOutVal(double inVal);
    bool IncInVal();
    bool IncInVal(double step);
    bool SetInVal(double inVal);
    bool CheckClamping();
    bool CheckCurveChange();
    bool HasBeenTriggered();
    bool IsFinished();
    float GetPctFinished();

    void ParseDataString(const std::string& curve);
    void GenerateTable(const std::vector<DataPoint>& points, float* table, int entryCount) const;

    bool mKeepString = false;
    std::string mCurveString;
    int32_t mMode = MODE_CLAMP;
    int32_t mCurveType = CURVE_EASE_IN_OUT;
    double mIncRate = 0;
    double mOutMin = 0;
    double mOutMax = 1;
    // A watched curve text: when the pointer it holds changes, the curve is read again from it.
    const char** mCurveRef = nullptr;
    const char* mCurveRefSeen = nullptr;
    int32_t mStartUpdateCount = 0;
    CurvedVal* mLinkedVal = nullptr;
    CurveCacheRecord* mCurveRecord = nullptr;
    double mOutVal = 0;
    double mPrevOutVal = 0;
    double mInMin = 0;
    double mInMax = 1;
    bool mNoClip = false;
    bool mSingleTrigger = false;
    bool mLinkOutput = false;
    bool mTriggered = false;
    bool mHermite = false;
    bool mAutoInc = false;
    double mPrevInVal = 0;
    double mInVal = 0;

    // Keyed by point text; records live as long as the process (main thread only).
    static std::map<std::string, CurveCacheRecord> mCurveCacheMap;

private:
    std::vector<DataPoint> ParsePoints(const std::string& pointText) const;
    void MakeRecord(const std::string& pointText);
    double GetDataCurveOutVal(double inVal);
    // Applies the mode to a new input and reports running (true) or the end reached.
    bool FinishStep();
};

} // namespace Quib
