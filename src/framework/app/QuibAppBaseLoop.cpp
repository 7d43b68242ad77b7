// The main loop: a fixed-rate update clock of 100 updates a second with a
// capped catch-up, draws when the budget allows, and the resource-loading
// thread with its hand-over to the main thread.
#include <algorithm>
#include <cmath>
#include <thread>

#include "core/Common.h"
#include "core/MTRand.h"
#include "framework/app/ScriptedInput.h"
#include "core/Thread.h"
#include "core/Win32Emulation.h"
#include "framework/app/QuibAppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Events.h"

namespace Quib {

namespace {

// Random draws are forbidden while the screen is drawn, so that drawing can
// never change the course of a game.
class RandForbidden {
public:
    RandForbidden() { MTRand::SetRandAllowed(false); }
    ~RandForbidden() { MTRand::SetRandAllowed(true); }
    RandForbidden(const RandForbidden&) = delete;
    RandForbidden& operator=(const RandForbidden&) = delete;
};

} // namespace

void QuibAppBase::Start()
{
    // A run whose Init did not complete would use what Init never made.
    if (mShutdown || !mInitialized)
        return;
    if (mAutoStartLoadingThread)
        StartLoadingThread();

    uint32_t t0 = timeGetTime();
    mRunning = true;
    mLastTime = mLastUserInputTick = mLastTimerTime = t0;
    DoMainLoop();

    mRunning = false;
    WaitForLoadingThread();

    LogRunStatistics(uint32_t(timeGetTime() - t0));
    PreTerminate();
    WriteToRegistry();
}

// To the log, each named for what it counts: times are milliseconds summed
// over the run, and the frame rate is frames shown per second of the run.
void QuibAppBase::LogRunStatistics(uint32_t runMillis)
{
    OutputDebugStringA(StrFormat("Seconds       = %g\r\n", double(runMillis) / 1000).c_str());
    OutputDebugStringA(StrFormat("Sleep Count   = %d\r\n", mSleepCount).c_str());
    OutputDebugStringA(StrFormat("Update Count  = %d\r\n", mUpdateCount).c_str());
    OutputDebugStringA(StrFormat("Draw Count    = %d\r\n", mDrawCount).c_str());
    OutputDebugStringA(StrFormat("Draw Time     = %d\r\n", mDrawTime).c_str());
    OutputDebugStringA(StrFormat("Screen Blt    = %d\r\n", mScreenBltTotal).c_str());
    if (runMillis > 0)
        OutputDebugStringA(StrFormat("Avg FPS       = %.1f\r\n", double(mDrawCount) * 1000 / runMillis).c_str());
}

void QuibAppBase::DoMainLoop()
{
    while (!mShutdown) {
        mExitToTop = false;
        UpdateApp();
    }
}

bool QuibAppBase::UpdateApp()
{
    for (;;) {
        bool updated = false;
        if (!UpdateAppStep(&updated))
            return false;
        if (updated)
            return true;
    }
}

bool QuibAppBase::UpdateAppStep(bool* updated)
{
    if (updated)
        *updated = false;
    if (mExitToTop)
        return false;
    if (mUpdateAppState == 3)
        mUpdateAppState = 0;
    ++mUpdateAppDepth;
    if (mUpdateAppState == 0) {
        DrainPlatformEvents();
        mUpdateAppState = 1;
    } else {
        int32_t before = mUpdateCount;
        Process(true);
        if (updated && mUpdateCount != before)
            *updated = true;
    }
    --mUpdateAppDepth;
    return true;
}

void QuibAppBase::DrainPlatformEvents()
{
    Platform::PumpWindowEvents();
    Platform::EventQueue& queue = Platform::GetEventQueue();
    Platform::Event event;
    while (queue.Poll(&event))
        HandlePlatformEvent(event);
    // The frame timer of a desktop event loop: the open watchdog runs here.
    TimerHandler();
}

bool QuibAppBase::Process(bool allowSleep)
{
    if (mCloseRequest)
        Shutdown();

    double period = mFrameTime / mUpdateMultiplier;
    float fraction = 1.0f;
    if (mVSyncUpdates) {
        period = double(1000 / mSyncRefreshRate) / mUpdateMultiplier;
        fraction = float(1000.0 / (double(mSyncRefreshRate) * mFrameTime));
    }
    // Pacing by the display needs presents that wait for it: without, each
    // frame would be followed by an update however soon it came.
    const bool vsync = mVSyncUpdates && !mLastDrawWasEmpty && !mIsPhysWindowed && PresentsWaitForRefresh();

    if (mUpdateMultiplier > 0) {
        uint32_t t0 = timeGetTime();
        if (!vsync)
            UpdateFTimeAcc();
        uint32_t slept = 0;
        bool drawOrSleep = false;
        bool forcedDraw = false;

        if (mUpdateAppState == 2) {
            mUpdateAppState = 3;
            mPendingUpdatesAcc += fraction;
            mPendingUpdatesAcc -= 1.0;
            ProcessSafeDeleteList();
            while (mPendingUpdatesAcc >= 1.0) {
                ++mNonDrawCount;
                if (!DoUpdateFrames())
                    break;
                ProcessSafeDeleteList();
                mPendingUpdatesAcc -= 1.0;
            }
            DoUpdateFramesF(fraction);
            ProcessSafeDeleteList();
            mUpdateFTimeAcc -= period;
            if (vsync)
                mUpdateFTimeAcc = std::max(mUpdateFTimeAcc - double(0.2f), 0.0);
            if (mRelaxUpdateBacklogTime > 0)
                mUpdateFTimeAcc = 0;
        } else {
            ++mNonDrawCount;
            if (mNonDrawCount >= int32_t(std::ceil(10 * mUpdateMultiplier)) && mLoaded) {
                drawOrSleep = true;
                forcedDraw = true;
            } else {
                bool due = vsync ? (!mHasPendingDraw || mUpdateFTimeAcc >= double(int32_t(period * 0.75)))
                                 : mUpdateFTimeAcc >= period;
                if (due) {
                    if (DoUpdateFrames())
                        mUpdateAppState = 2;
                    mHasPendingDraw = true;
                } else {
                    drawOrSleep = true;
                }
            }
        }

        if (drawOrSleep) {
            mUpdateAppState = 3;
            mNonDrawCount = 0;
            if (mHasPendingDraw && (forcedDraw || vsync || IsFrameDue())) {
                DrawDirtyStuff();
            } else {
                double wait = std::clamp(period - mUpdateFTimeAcc, 0.0, 4294967295.0);
                slept = uint32_t(wait);
                if (slept != 0) {
                    if (!allowSleep)
                        return false;
                    ++mSleepCount;
                    Sleep(slept);
                }
            }
        }

        // While loading, give the loader about twice the time this pass worked.
        if (mYieldMainThread) {
            int64_t work = int64_t(int32_t(timeGetTime() - t0)) - int64_t(slept);
            int64_t yield = std::min<int64_t>(2 * work - int64_t(slept), 250);
            if (yield >= 0) {
                if (!allowSleep)
                    return false;
                Sleep(uint32_t(yield));
            }
        }
    }

    ProcessSafeDeleteList();
    return true;
}

// Frames drawn faster than the display refreshes are never seen, and in
// software each costs a whole screen. Unless vertical sync paces the loop,
// a pending frame waits for a credit that grows at the display's rate (at
// most two frames' worth) and that every present spends: a 60 Hz display
// shows 60 frames a second of the 100 updates. The credit counts
// milliseconds times refreshes a second, so a frame is 1000 of it, exactly.
void QuibAppBase::NoteFramePacing()
{
    if (mNotedFramePacing || mIsPhysWindowed || !mVSyncUpdates || !Is3DAccelerated() || PresentsWaitForRefresh())
        return;
    mNotedFramePacing = true;
    OutputDebugStringA(StrFormat("Note: the display driver declined vertical sync; full screen keeps time by the "
                                 "clock instead, with at most %d frames a second.\r\n",
                                 GetDisplayRefreshHz())
                           .c_str());
}

bool QuibAppBase::IsFrameDue()
{
    RefillFrameCredit();
    return mFrameCredit >= kFrameCost;
}

void QuibAppBase::RefillFrameCredit()
{
    const uint32_t now = timeGetTime();
    const int64_t elapsed = std::max(int32_t(now - mFrameCreditTick), 0);
    mFrameCreditTick = now;
    mFrameCredit = std::min(mFrameCredit + elapsed * std::max(GetDisplayRefreshHz(), 1), 2 * kFrameCost);
}

void QuibAppBase::UpdateFTimeAcc()
{
    uint32_t now = timeGetTime();
    if (mLastTimeCheck != 0) {
        int32_t elapsed = int32_t(now - mLastTimeCheck);
        mUpdateFTimeAcc = std::min(mUpdateFTimeAcc + elapsed, 200.0);
        if (mRelaxUpdateBacklogTime > 0)
            mRelaxUpdateBacklogTime = std::max(mRelaxUpdateBacklogTime - elapsed, 0);
    }
    mLastTimeCheck = now;
}

void QuibAppBase::ClearUpdateBacklog(bool relax)
{
    mUpdateFTimeAcc = 0;
    mLastTimeCheck = timeGetTime();
    if (relax)
        mRelaxUpdateBacklogTime = 1000;
}

bool QuibAppBase::DoUpdateFrames()
{
    if (mLoadingThreadCompleted.load(std::memory_order_acquire) && !mLoaded) {
        CSimpleThread::SetPriority(1.0f);
        mLoaded = true;
        mYieldMainThread = false;
        LoadingThreadCompleted();
    }
    UpdateFrames();
    return true;
}

void QuibAppBase::DoUpdateFramesF(float fraction)
{
    if (mVSyncUpdates && !mMinimized)
        mWidgetManager->UpdateFrameF(fraction);
}

void QuibAppBase::UpdateFrames()
{
    ++mUpdateCount;
    if (!mMinimized)
        mWidgetManager->UpdateFrame();
    if (mScript)
        mScript->Update();
    DeliverAcquiredMotion();
    if (mMusicInterface)
        mMusicInterface->Update();
    CleanSharedImages();
}

bool QuibAppBase::DrawDirtyStuff()
{
    RandForbidden noRandom;
    uint32_t now = timeGetTime();

    // After a present the OpenGL back buffer holds nothing dependable, so a
    // frame that changes at all is drawn whole.
    if (Is3DAccelerated() && mWidgetManager->mDirty)
        mWidgetManager->MarkAllDirty();
    mIsDrawing = true;
    bool drewSomething = mWidgetManager->DrawScreen();
    mIsDrawing = false;

    if ((!drewSomething && uint32_t(now - mLastDrawTick) <= 999) || int32_t(now - mNextDrawTick) < 0) {
        mLastDrawWasEmpty = true;
        mHasPendingDraw = false;
        return false;
    }

    mLastDrawWasEmpty = false;
    RefillFrameCredit();
    mFrameCredit = std::max<int64_t>(mFrameCredit - kFrameCost, 0);
    ++mDrawCount;
    mDrawTime += int32_t(timeGetTime() - now);

    if (mWaitForVSync && mIsPhysWindowed) {
        uint32_t sinceLast = timeGetTime() - mLastDrawTick;
        uint32_t interval = uint32_t(GetDisplayFrameMillis());
        if (sinceLast < interval)
            Sleep(interval - sinceLast);
    }

    mLastDrawTick = timeGetTime();
    Redraw(nullptr);
    UpdateFTimeAcc();
    mScreenBltTime = int32_t(timeGetTime() - mLastDrawTick);
    mScreenBltTotal += mScreenBltTime;

    uint32_t current = timeGetTime();
    if (mLoadingThreadStarted && !mLoadingThreadCompleted.load(std::memory_order_acquire)) {
        uint32_t drawMillis = current - now;
        mNextDrawTick += std::max<uint32_t>(drawMillis, 15) + 35;
        if (int32_t(mNextDrawTick - current) < 0)
            mNextDrawTick = current;
    } else {
        mNextDrawTick = current;
    }
    mHasPendingDraw = false;
    return true;
}

void QuibAppBase::Redraw(const TRect<int>* rect)
{
    if (mDDInterface)
        mDDInterface->Redraw(rect);
}

void QuibAppBase::SafeDeleteWidget(Widget* widget)
{
    mSafeDeleteList.push_back({mUpdateAppDepth, widget});
}

void QuibAppBase::ProcessSafeDeleteList()
{
    RandForbidden noRandom;
    for (auto it = mSafeDeleteList.begin(); it != mSafeDeleteList.end();) {
        if (it->mUpdateAppDepth < mUpdateAppDepth) {
            ++it;
            continue;
        }
        Widget* widget = it->mWidget;
        it = mSafeDeleteList.erase(it);
        delete widget;
    }
}

// --- loading thread ---

void QuibAppBase::StartLoadingThread()
{
    if (mLoadingThreadStarted)
        return;
    mYieldMainThread = true;
    CSimpleThread::SetPriority(1.5f);
    mLoadingThreadStarted = true;
    CDetachedThread(LoadingThreadProcStub, this, 1.0f);
}

void QuibAppBase::LoadingThreadProcStub(void* arg)
{
    QuibAppBase* app = static_cast<QuibAppBase*>(arg);
    app->LoadingThreadProc();
    OutputDebugStringA(StrFormat("Resource Loading Time: %d\r\n", int(GetTickCount() - app->mTimeLoaded)).c_str());
    // The last touch of the application on this thread: once it is seen, the
    // main thread may hand over and eventually destroy the application.
    app->mLoadingThreadCompleted.store(true, std::memory_order_release);
}

double QuibAppBase::GetLoadingThreadProgress()
{
    if (mLoaded)
        return 1.0;
    int32_t tasks = mNumLoadingThreadTasks.load(std::memory_order_acquire);
    if (!mLoadingThreadStarted || tasks == 0)
        return 0.0;
    return std::min(double(mCompletedLoadingThreadTasks.load(std::memory_order_acquire)) / tasks, 1.0);
}

} // namespace Quib
