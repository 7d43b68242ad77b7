#pragma once
// A fixture for emitter tests: the C generator seeded, an image cache whose
// loader finds every picture and records the paths asked for, and a
// graphics host whose 3-D acceleration the test chooses.
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayfieldTestSupport.h"
#include "framework/app/CurvedVal.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareGraphicsHost.h"
#include "game/kit/ImageMgr.h"
#include "game/playfield/Emitter.h"

namespace PlayfieldTest {

class ChosenAccelerationHost : public Quib::SoftwareGraphicsHost {
public:
    bool Is3DAccelerated() override { return mAccelerated; }
    bool mAccelerated = true;
};

class EmitterTest : public PlayfieldTest {
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        srandom(1234);
        Quib::SetGraphicsHost(&mHost);
        Quib::ImageMgr::SetLoader([this](const std::string& path) {
            mLoads.push_back(path);
            return new Quib::MemoryImage();
        });
        Quib::SetImageMgr(&mCache);
    }
    void TearDown() override
    {
        Quib::SetImageMgr(nullptr);
        Quib::ImageMgr::SetLoader(nullptr);
        mCache.Clear();
        Quib::SetGraphicsHost(nullptr);
        Quib::CurvedVal::mCurveCacheMap.clear();
        PlayfieldTest::TearDown();
    }

    // An emitter that keeps its particles alive for the test's length and
    // owes no fast-forward.
    static Quib::SmartPtr<Quib::Emitter> LongLived()
    {
        Quib::SmartPtr<Quib::Emitter> emitter = new Quib::Emitter();
        emitter->mDuration = 100;
        emitter->mFastForwardLeft = 0;
        return emitter;
    }

    static void Steps(Quib::Emitter& emitter, int count)
    {
        for (int i = 0; i < count; ++i)
            emitter.updateSingle();
    }

    static int Live(const Quib::Emitter& emitter) { return emitter.mLastLive + 1; }

    ChosenAccelerationHost mHost;
    Quib::ImageMgr mCache;
    std::vector<std::string> mLoads;
};

} // namespace PlayfieldTest
