/*
 * Compute turns an animation's cel count, delays and type into a frame sequence and a total cycle
 * time, and GetCel then maps a time to the cel shown at that time.
 */
#include "framework/graphics/AnimInfo.h"

#include <cstddef>
#include <cstdint>

namespace Quib {

void AnimInfo::SetPerFrameDelay(int frame, int delay) {
    if (frame < 0)
        return;
    // Grows the list with zero delays, which Compute later replaces with mFrameDelay.
    if (int(mPerFrameDelay.size()) < frame + 1)
        mPerFrameDelay.resize(size_t(frame) + 1, 0);
    mPerFrameDelay[size_t(frame)] = delay;
}

void AnimInfo::Compute(int numCels, int beginFrameTime, int endFrameTime) {
    mNumCels = numCels > 0 ? numCels : 1;
    if (mFrameDelay <= 0)
        mFrameDelay = 1;

    // Ping-pong over 4 cels builds the map 0,1,2,3,2,1, six frames in all, so neither end cel is
    // repeated.
    if (mAnimType == ANIM_PINGPONG && mNumCels > 1) {
        mFrameMap.clear();
        for (int cel = 0; cel < mNumCels; ++cel)
            mFrameMap.push_back(cel);
        for (int cel = mNumCels - 2; cel >= 1; --cel)
            mFrameMap.push_back(cel);
    }
    if (!mFrameMap.empty())
        mNumCels = int(mFrameMap.size());

    if (beginFrameTime > 0)
        SetPerFrameDelay(0, beginFrameTime);
    if (endFrameTime > 0)
        SetPerFrameDelay(mNumCels - 1, endFrameTime);

    // Uniform delays: the total is delay times frames, for example 5 × 6 = 30.
    if (mPerFrameDelay.empty()) {
        mTotalAnimTime = int(uint32_t(mFrameDelay) * uint32_t(mNumCels));
    } else {
        // The delay list is padded or cut to the frame count, and every delay below 1 takes
        // mFrameDelay.
        mPerFrameDelay.resize(size_t(mNumCels), 0);
        mTotalAnimTime = 0;
        for (int& delay : mPerFrameDelay) {
            if (delay < 1)
                delay = mFrameDelay;
            mTotalAnimTime = int(uint32_t(mTotalAnimTime) + uint32_t(delay));
        }
    }

    if (!mFrameMap.empty())
        mFrameMap.resize(size_t(mNumCels));
}

int AnimInfo::GetCel(int time) const {
    // Before Compute there is no cycle to divide by; a negative time has not started yet.
    int frame = 0;
    if (mTotalAnimTime > 0) {
        if (time < 0)
            time = 0;
        if (mAnimType == ANIM_ONCE && time >= mTotalAnimTime)
            return mFrameMap.empty() ? mNumCels - 1 : mFrameMap.back();
        int t = time % mTotalAnimTime;
        if (mPerFrameDelay.empty()) {
            // Uniform case: with t = 13 and a delay of 5, the frame is 2.
            frame = (t / mFrameDelay) % mNumCels;
        } else {
            frame = mNumCels - 1;
            // Per-frame delays are subtracted until t goes negative: with delays 3,4,5 and t = 5,
            // the result is frame 1.
            for (int i = 0; i < mNumCels; ++i) {
                t -= mPerFrameDelay[size_t(i)];
                if (t < 0) {
                    frame = i;
                    break;
                }
            }
        }
    }
    if (!mFrameMap.empty())
        return mFrameMap[size_t(frame)];
    return frame;
}

} // namespace Quib
