#pragma once
// How the cels of an animated image follow one another. Times are counts of
// updates, supplied by the caller.
#include <vector>

namespace Quib {

enum AnimType {
    ANIM_NONE = 0,
    ANIM_ONCE = 1,     // plays once, then stays on its last frame
    ANIM_PINGPONG = 2, // forward, then back without repeating the end frames
    ANIM_LOOP = 3,
};

class AnimInfo {
public:
    int mAnimType = ANIM_NONE;
    int mFrameDelay = 1;
    int mNumCels = 1;
    std::vector<int> mPerFrameDelay;
    std::vector<int> mFrameMap; // cel of each frame; empty means frame n shows cel n
    int mTotalAnimTime = 0;     // set by Compute

    void SetPerFrameDelay(int frame, int delay);
    // Completes the frame map and the delays once the fields are filled in.
    void Compute(int numCels, int beginFrameTime, int endFrameTime);
    int GetCel(int time) const;
};

} // namespace Quib
