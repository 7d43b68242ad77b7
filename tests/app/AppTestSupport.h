#pragma once
// A headless world for one application under test: its own configuration,
// content and user-data folders, a virtual clock that moves only when the
// application sleeps or the test advances it, and a desktop that records
// alerts, the clipboard and opened addresses.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "core/Win32Emulation.h"
#include "framework/app/QuibApp.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "platform/Events.h"
#include "support/TestSupport.h"

namespace AppTest {

using Platform::ScopedEnv;

class AppEnvironment {
public:
    AppEnvironment()
        : mConfig("XDG_CONFIG_HOME", mRoot.Path() + "/config"), mUserData("XDG_DATA_HOME", mRoot.Path() + "/user"),
          mContent("BRAMBLEWICK_DATA", mRoot.Path() + "/data")
    {
        char cwd[4096];
        mOldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : "/";
        TestSupport::WriteFile(DataFolder() + "/.keep", "");
        Platform::SetClock(&mClock);
        Platform::SetDesktop(&mDesktop);
        Platform::GetEventQueue().Clear();
    }
    ~AppEnvironment()
    {
        if (chdir(mOldCwd.c_str()) != 0)
            std::abort();
        Platform::GetEventQueue().Clear();
        Platform::SetDesktop(nullptr);
        Platform::SetClock(nullptr);
    }
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    std::string DataFolder() const { return mRoot.Path() + "/data"; }
    std::string SettingsFile() const { return mRoot.Path() + "/config/bramblewick/settings.txt"; }
    void WriteDataFile(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(DataFolder() + "/" + name, text);
    }
    uint32_t NowMillis() { return uint32_t(mClock.NowMicros() / 1000); }
    void AdvanceMillis(uint32_t millis) { mClock.Advance(uint64_t(millis) * 1000); }

    Platform::VirtualClock mClock{1000000000ull};
    Platform::HeadlessDesktop mDesktop;

private:
    TestSupport::TempDir mRoot;
    ScopedEnv mConfig;
    ScopedEnv mUserData;
    ScopedEnv mContent;
    std::string mOldCwd;
};

// The product-level application as the game will extend it, recording what
// the main loop does: 'U' for an update, 'D' for a draw step.
class TestApp : public Quib::QuibApp {
public:
    TestApp()
    {
        mRegKey = "Bramblewick";
        mWidth = 800;
        mHeight = 600;
        mAutoStartLoadingThread = false;
    }

    void UpdateFrames() override
    {
        QuibApp::UpdateFrames();
        mTrace += 'U';
        if (mOnUpdate)
            mOnUpdate();
    }
    bool DrawDirtyStuff() override
    {
        mTrace += 'D';
        return QuibApp::DrawDirtyStuff();
    }
    void Redraw(const Quib::TRect<int>* rect) override
    {
        mPresentTimes.push_back(timeGetTime());
        QuibApp::Redraw(rect);
        // A present that waits for the display's refresh takes that long.
        Platform::GetClock().SleepMicros(uint64_t(mPresentMillis) * 1000);
    }
    void LoadingThreadProc() override
    {
        if (mLoadingProc)
            mLoadingProc();
    }
    void LoadingThreadCompleted() override { ++mCompletedCalls; }

    // Runs steps until `count` updates have run.
    void RunUpdates(int count)
    {
        for (int i = 0; i < count; ++i)
            UpdateApp();
    }
    // Runs steps until the pacer sleeps, so the backlog is used up.
    void RunUntilSleep()
    {
        for (int32_t sleeps = mSleepCount; mSleepCount == sleeps;)
            UpdateAppStep(nullptr);
    }
    // Waits, in real time, for the loading thread to finish its procedure.
    void WaitForLoader()
    {
        while (!mLoadingThreadCompleted.load())
            usleep(1000);
    }

    std::string mTrace;
    std::vector<uint32_t> mPresentTimes;
    std::function<void()> mOnUpdate;
    std::function<void()> mLoadingProc;
    int mCompletedCalls = 0;
    uint32_t mPresentMillis = 0;
    // Whether presents wait for the display's refresh (vertical sync).
    bool mPresentsWait = false;
    bool PresentsWaitForRefresh() override { return mPresentsWait; }
};

} // namespace AppTest
