#include "game/screens/LoadTimer.h"

#include <array>
#include <string>

#include "core/AtomicFile.h"
#include "core/Common.h"
#include "core/Win32Emulation.h"

namespace Quib {

namespace {

constexpr int kTableSize = 456;

struct Anchor {
    int mCount;
    int mThousandths;
};

// Measured points of the load; the jumps at 13, 240 and 361 are single large
// resources. The counts between are filled in a straight line.
constexpr Anchor kAnchors[] = {
    {0, 0},     {1, 17},    {2, 27},    {10, 90},   {12, 119},  {13, 191},  {25, 218},  {50, 232},
    {100, 266}, {150, 295}, {200, 400}, {239, 505}, {240, 543}, {250, 558}, {300, 676}, {350, 761},
    {360, 767}, {361, 823}, {400, 867}, {450, 996}, {454, 999}, {455, 999},
};

constexpr std::array<int, kTableSize> MakeTable()
{
    std::array<int, kTableSize> table{};
    for (size_t a = 0; a + 1 < std::size(kAnchors); ++a) {
        const Anchor& from = kAnchors[a];
        const Anchor& to = kAnchors[a + 1];
        const int span = to.mCount - from.mCount;
        const int rise = to.mThousandths - from.mThousandths;
        for (int count = from.mCount; count <= to.mCount; ++count) {
            const int step = count - from.mCount;
            // Rounded to the nearest thousandth, halves upwards.
            table[size_t(count)] = from.mThousandths + (2 * rise * step + span) / (2 * span);
        }
    }
    return table;
}

constexpr std::array<int, kTableSize> kLoadTime = MakeTable();

} // namespace

float GetLoadTime(int theNumLoaded)
{
    if (theNumLoaded < 0 || theNumLoaded >= kTableSize)
        return 1.0f;
    return float(kLoadTime[size_t(theNumLoaded)]) / 1000.0f;
}

void LoadTimer::Begin()
{
    mActive = true;
    mTimes.clear();
    mStartTime = timeGetTime();
}

void LoadTimer::AddTime()
{
    if (mActive)
        mTimes.push_back(timeGetTime());
}

void LoadTimer::End()
{
    if (!mActive)
        return;
    mActive = false;

    std::string text = "#ifndef __LOADTIME_H__\n"
                       "#define __LOADTIME_H__\n"
                       "float GetLoadTime(int theNumLoaded)\n"
                       "{\n"
                       "\tswitch(theNumLoaded)\n"
                       "\t{\n"
                       "\tcase 0: return 0.0f;\n";
    // Stamps wrap with the 32-bit clock, so differences are taken unsigned. A
    // load that took no measurable time has every resource at the end.
    const uint32_t total = mTimes.empty() ? 0 : mTimes.back() - mStartTime;
    for (size_t k = 0; k < mTimes.size(); ++k) {
        const double fraction = total == 0 ? 1.0 : double(mTimes[k] - mStartTime) / double(total);
        text += StrFormat("\tcase %d: return %.3ff;\n", int(k + 1), fraction);
    }
    text += "\tdefault: return 1.0f;\n"
            "\t}\n"
            "}\n"
            "#endif\n";

    AtomicFileWriter writer;
    if (writer.Open("LoadTime.h") && writer.Write(text))
        writer.Commit();
}

} // namespace Quib
