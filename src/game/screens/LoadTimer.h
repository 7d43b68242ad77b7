#pragma once
// How far the loading has come, by the number of resources the loading thread
// has loaded: the fraction of the whole loading time that has passed at that
// count, measured once and compiled in. LoadTimer is the recorder that made
// such a table: it stamps the time after every resource and writes the table
// as C++ into "LoadTime.h" in the current folder.
#include <cstdint>
#include <vector>

namespace Quib {

// 0 for no resource, rising in thousandths to 0.999 at 455 resources; 1 for
// any count outside 0..455.
float GetLoadTime(int theNumLoaded);

class LoadTimer {
public:
    void Begin();
    // Stamps one more resource; nothing while not begun.
    void AddTime();
    // Writes the table and stops; nothing while not begun. A file that cannot
    // be written is left as it was.
    void End();

    bool IsActive() const { return mActive; }

private:
    std::vector<uint32_t> mTimes;
    uint32_t mStartTime = 0;
    bool mActive = false;
};

} // namespace Quib
