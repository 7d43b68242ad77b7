#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/Common.h"
#include "core/MTRand.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

using AppTest::AppEnvironment;
using AppTest::TestApp;

namespace {

// A widget that reports what happens to it; it can ask to be redrawn after every update.
class Probe : public Quib::Widget {
public:
    explicit Probe(std::string* log = nullptr) : mLog(log) {}
    ~Probe() override
    {
        if (mLog)
            *mLog += Quib::StrFormat("deleted(rand %s) ", Quib::MTRand::RandDisallowedCount() > 0 ? "off" : "on");
    }
    void Update() override
    {
        Widget::Update();
        if (mAlwaysDirty)
            MarkDirty();
    }
    void Draw(Quib::Graphics*) override { mRandOffWhileDrawing = Quib::MTRand::RandDisallowedCount() > 0; }
    void MouseDown(int x, int y, int clickCount) override
    {
        if (mLog)
            *mLog += Quib::StrFormat("down %d,%d,%d ", x, y, clickCount);
    }
    void KeyChar(char c) override
    {
        if (mLog)
            *mLog += std::string("char ") + c + " ";
    }

    std::string* mLog;
    bool mAlwaysDirty = false;
    bool mRandOffWhileDrawing = false;
};

// A probe covering the screen that is redrawn after every update.
Probe* AddBusyProbe(TestApp& app)
{
    auto* probe = new Probe();
    probe->Resize(0, 0, app.mWidth, app.mHeight);
    probe->mAlwaysDirty = true;
    app.mWidgetManager->AddWidget(probe);
    return probe;
}

void RemoveProbe(TestApp& app, Probe* probe)
{
    app.mWidgetManager->RemoveWidget(probe);
    delete probe;
}

std::vector<uint32_t> Gaps(const std::vector<uint32_t>& times)
{
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

void RunFor(AppEnvironment& env, TestApp& app, uint32_t millis)
{
    for (uint32_t end = env.NowMillis() + millis; env.NowMillis() < end;)
        app.RunUpdates(1);
}

void FinishLoading(TestApp& app)
{
    app.StartLoadingThread();
    app.WaitForLoader();
    app.RunUpdates(1);
}

} // namespace

TEST(AppWidgets, ASafeDeletedWidgetLivesUntilItsOwnDepthProcessesTheList)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    std::string log;
    bool modal = false;
    app.mOnUpdate = [&] {
        if (modal) {
            if (app.mUpdateCount == 5) {
                app.SafeDeleteWidget(new Probe(&log));
                log += "inner-queued ";
            }
            return;
        }
        if (app.mUpdateCount != 3)
            return;
        app.SafeDeleteWidget(new Probe(&log));
        log += "outer-queued ";
        // A modal loop, as a dialog waiting for its answer runs it.
        modal = true;
        for (int i = 0; i < 40; ++i)
            app.UpdateAppStep(nullptr);
        modal = false;
        log += "modal-done ";
    };
    app.RunUpdates(4);
    EXPECT_EQ(log, "outer-queued inner-queued deleted(rand off) modal-done deleted(rand off) ");
    EXPECT_TRUE(app.mSafeDeleteList.empty());
}

TEST(AppWidgets, WidgetsLeftInTheSafeDeleteListGoWithTheApplication)
{
    AppEnvironment env;
    std::string log;
    {
        TestApp app;
        app.SafeDeleteWidget(new Probe(&log));
    }
    EXPECT_EQ(log, "deleted(rand on) ");
}

TEST(AppWidgets, ADirtyWidgetIsPresentedAtTheNextDrawWithRandomDrawsForbidden)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    FinishLoading(app);
    app.RunUntilSleep();
    Probe* probe = AddBusyProbe(app);
    app.mPresentTimes.clear();
    RunFor(env, app, 100);
    // After one update or two, as the display's 60 frames a second allow.
    for (uint32_t gap : Gaps(app.mPresentTimes))
        EXPECT_TRUE(gap == 10 || gap == 20) << gap;
    EXPECT_GE(app.mPresentTimes.size(), 5u);
    EXPECT_TRUE(probe->mRandOffWhileDrawing);
    EXPECT_EQ(Quib::MTRand::RandDisallowedCount(), 0);
    RemoveProbe(app, probe);
}

TEST(AppWidgets, WhileLoadingDrawsAreSpacedByFiftyMilliseconds)
{
    AppEnvironment env;
    TestApp app;
    std::atomic<bool> release{false};
    app.mLoadingProc = [&] {
        while (!release.load())
            usleep(1000);
    };
    app.Init();
    Probe* probe = AddBusyProbe(app);
    app.StartLoadingThread();
    RunFor(env, app, 100);
    app.mPresentTimes.clear();
    RunFor(env, app, 500);
    for (uint32_t gap : Gaps(app.mPresentTimes))
        EXPECT_EQ(gap, 50u);
    EXPECT_GE(app.mPresentTimes.size(), 9u);

    release = true;
    app.WaitForLoader();
    RunFor(env, app, 100);
    app.mPresentTimes.clear();
    RunFor(env, app, 100);
    for (uint32_t gap : Gaps(app.mPresentTimes))
        EXPECT_TRUE(gap == 10 || gap == 20) << gap;
    RemoveProbe(app, probe);
}

TEST(AppWidgets, VerticalSyncVariants)
{
    struct Case {
        const char* name;
        bool vsyncUpdates;
        bool fullScreen;
        bool waitForVSync;
        uint32_t presentMillis; // how long a present blocks: the display's refresh
        bool presentsWait;      // the display honours vertical sync
        uint32_t minGap;        // between presents
        uint32_t maxGap;
        int presentsPerSecond;
        int updatesPerSecond;
        size_t maxUpdatesBetweenDraws;
    };
    const Case cases[] = {
        // Plain pacing: a present after an update as often as the display's
        // 60 frames a second allow, after one update or two.
        {"plain", false, false, false, 0, false, 10, 20, 60, 100, 2},
        // In a window, waiting for the display's 16 ms refresh spaces the presents.
        {"window waits", false, false, true, 0, false, 16, 18, 60, 100, 2},
        // Full screen, updates paced by a 60 Hz refresh: one update at once
        // after each draw, more only while 7 ms have accumulated; each update
        // uses 10.2 ms and the rest below zero is dropped, so the clock gains a little.
        {"full screen paced", true, true, false, 16, true, 16, 16, 62, 105, 2},
        // The same pacing in a window falls back to the clock.
        {"window paced", true, false, false, 0, false, 10, 20, 60, 100, 2},
        // So does full screen when the driver declines vertical sync and a
        // present returns at once: updates keep time, not the frame rate.
        {"full screen unpaced", true, true, false, 1, false, 10, 20, 60, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppEnvironment env;
        TestApp app;
        app.Init();
        FinishLoading(app);
        Probe* probe = AddBusyProbe(app);
        app.RunUntilSleep();
        app.mVSyncUpdates = c.vsyncUpdates;
        app.mIsPhysWindowed = !c.fullScreen;
        app.mWaitForVSync = c.waitForVSync;
        app.mPresentMillis = c.presentMillis;
        app.mPresentsWait = c.presentsWait;
        RunFor(env, app, 50);

        app.mTrace.clear();
        app.mPresentTimes.clear();
        int32_t updatesBefore = app.mUpdateCount;
        RunFor(env, app, 1000);
        for (uint32_t gap : Gaps(app.mPresentTimes)) {
            EXPECT_GE(gap, c.minGap);
            EXPECT_LE(gap, c.maxGap);
        }
        EXPECT_NEAR(int(app.mPresentTimes.size()), c.presentsPerSecond, 1);
        EXPECT_NEAR(app.mUpdateCount - updatesBefore, c.updatesPerSecond, 2);
        // Every draw is followed by an update; updates come in short runs.
        const std::string& trace = app.mTrace;
        for (size_t d = trace.find('D'); d != std::string::npos && d + 1 < trace.size(); d = trace.find('D', d + 1))
            EXPECT_EQ(trace[d + 1], 'U') << trace;
        EXPECT_EQ(trace.find(std::string(c.maxUpdatesBetweenDraws + 1, 'U')), std::string::npos) << trace;
        RemoveProbe(app, probe);
    }
}

// At the end of a run: to the log (standard error) only, the presents'
// time summed, and the frame rate as frames shown per second of the run.
TEST(AppWidgets, TheRunStatisticsGoToTheLogAndCountWhatTheyName)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    FinishLoading(app);
    Probe* probe = AddBusyProbe(app);
    app.RunUntilSleep();
    app.mPresentMillis = 2;
    app.mDrawCount = 0;
    app.mScreenBltTotal = 0;
    RunFor(env, app, 1000);
    RemoveProbe(app, probe);
    const int32_t draws = app.mDrawCount;
    EXPECT_NEAR(draws, 60, 1);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app.LogRunStatistics(2000);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    for (const std::string& line :
         {Quib::StrFormat("Seconds       = 2\r\n"), Quib::StrFormat("Draw Count    = %d\r\n", draws),
          Quib::StrFormat("Screen Blt    = %d\r\n", 2 * draws),
          Quib::StrFormat("Avg FPS       = %.1f\r\n", draws / 2.0)})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

TEST(AppWidgets, InjectedEventsReachTheWidgets)
{
    AppEnvironment env;
    TestApp app;
    app.Init();
    std::string log;
    auto* probe = new Probe(&log);
    probe->Resize(100, 100, 50, 50);
    probe->mWantsFocus = true;
    app.mWidgetManager->AddWidget(probe);
    app.mWidgetManager->SetFocus(probe);

    auto push = [](Platform::EventType type, int x = 0, int y = 0, int clicks = 0, char c = 0) {
        Platform::Event event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.clickCount = clicks;
        event.character = c;
        Platform::GetEventQueue().Push(event);
    };
    push(Platform::EventType::MouseMove, 110, 120);
    push(Platform::EventType::MouseDown, 110, 120, -1);
    push(Platform::EventType::MouseUp, 110, 120, -1);
    push(Platform::EventType::KeyChar, 0, 0, 0, 'q');
    app.RunUpdates(1);
    EXPECT_EQ(log, "down 10,20,-1 char q ");
    RemoveProbe(app, probe);
}

TEST(AppWidgets, DialogButtonsBecomeApplicationButtonIds)
{
    struct Recorder : TestApp {
        void ButtonPress(int32_t id) override { mLog += "press " + std::to_string(id) + " "; }
        void ButtonDepress(int32_t id) override { mLog += "depress " + std::to_string(id) + " "; }
        std::string mLog;
    };
    AppEnvironment env;
    Recorder app;
    Quib::DialogListener* listener = &app;
    listener->DialogButtonPress(5, 1000);
    listener->DialogButtonDepress(5, 1000);
    listener->DialogButtonPress(5, 1001);
    listener->DialogButtonDepress(7, 1001);
    listener->DialogButtonPress(5, 1002);
    listener->DialogButtonDepress(5, 0);
    EXPECT_EQ(app.mLog, "press 2005 depress 2005 press 3005 depress 3007 ");
}

namespace {

class DialogApp : public TestApp {
public:
    Quib::Dialog* NewDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                            const std::string& footer, int32_t buttonMode) override
    {
        return new Quib::Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
    }
    void ButtonPress(int32_t id) override { mLog += "press " + std::to_string(id) + " "; }
    void ButtonDepress(int32_t id) override { mLog += "depress " + std::to_string(id) + " "; }
    void ModalOpen() override { mLog += "modal-open "; }
    void ModalClose() override { mLog += "modal-close "; }
    std::string mLog;
};

// A left click in the middle of a widget, as the platform delivers it.
void Click(Quib::Widget* widget)
{
    int x = widget->mX + widget->mWidth / 2;
    int y = widget->mY + widget->mHeight / 2;
    for (auto type : {Platform::EventType::MouseMove, Platform::EventType::MouseDown, Platform::EventType::MouseUp}) {
        Platform::Event event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.clickCount = 1;
        Platform::GetEventQueue().Push(event);
    }
}

} // namespace

TEST(AppDialogs, DialogsAreKeptByIdAndReplacedByANewOneOfTheSameId)
{
    AppEnvironment env;
    DialogApp app;
    app.Init();
    Quib::Dialog* first = app.DoDialog(5, true, "Header", "", "", Quib::BUTTON_MODE_YES_NO);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRect(), Quib::TRect<int>(200, 120, 400, first->mHeight));
    EXPECT_EQ(app.GetDialog(5), first);
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, first);
    EXPECT_EQ(app.mLog, "modal-open ");

    Quib::Dialog* second = app.DoDialog(5, false, "Again", "", "", Quib::BUTTON_MODE_OK_CANCEL);
    EXPECT_EQ(first->mResult, 0); // closed unanswered
    EXPECT_EQ(first->mManager, nullptr);
    EXPECT_EQ(app.mWidgetManager->mBaseModalWidget, nullptr);
    EXPECT_EQ(app.mLog, "modal-open modal-close ");
    EXPECT_EQ(app.GetDialog(5), second);
    EXPECT_EQ(app.GetDialogCount(), 1);
    app.RunUpdates(1); // the replaced dialog is deleted between updates

    second->Resize(10, 20, 300, 100);
    app.AddDialog(9, second); // a sized dialog keeps its place; moving it to another id
    EXPECT_EQ(second->GetRect(), Quib::TRect<int>(10, 20, 300, 100));
    EXPECT_FALSE(app.KillDialog(99));
    EXPECT_TRUE(app.KillDialog(9, true, false)); // removed, not deleted
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_TRUE(app.KillDialog(5, false, false));
    EXPECT_EQ(app.GetDialogCount(), 0);
    delete second;
}

TEST(AppDialogs, DialogButtonsReachTheApplicationAsButtonIds)
{
    AppEnvironment env;
    DialogApp app;
    app.Init();
    Quib::Dialog* dialog = app.DoDialog(5, false, "Header", "", "", Quib::BUTTON_MODE_YES_NO);
    Click(dialog->mAcceptButton);
    app.RunUpdates(1);
    Click(dialog->mDeclineButton);
    app.RunUpdates(1);
    EXPECT_EQ(app.mLog, "press 2005 depress 2005 press 3005 depress 3005 ");
    EXPECT_EQ(dialog->mResult, 1001);
}

TEST(AppDialogs, AModalDialogWaitsForItsAnswerInANestedLoopAndIsDeletedSafely)
{
    AppEnvironment env;
    DialogApp app;
    app.Init();
    int answer = -1;
    size_t queuedAfterAnswer = 0;
    bool waiting = false;
    app.mOnUpdate = [&] {
        if (waiting) {
            if (app.mUpdateCount == 10)
                Click(app.GetDialog(7)->mAcceptButton);
            return;
        }
        if (app.mUpdateCount != 3)
            return;
        // Game code asks a question from inside an update and waits for it.
        waiting = true;
        answer = app.DoDialog(7, true, "Quit?", "", "", Quib::BUTTON_MODE_YES_NO)->WaitForResult(true);
        waiting = false;
        queuedAfterAnswer = app.mSafeDeleteList.size();
    };
    app.RunUpdates(3);
    EXPECT_EQ(answer, 1000);
    EXPECT_EQ(queuedAfterAnswer, 1u); // closed, and deleted once the outer step goes on
    EXPECT_TRUE(app.mSafeDeleteList.empty());
    EXPECT_EQ(app.GetDialogCount(), 0);
    EXPECT_EQ(app.mLog, "modal-open press 2007 depress 2007 modal-close ");
}

TEST(AppDialogs, OpenDialogsGoWithTheApplication)
{
    AppEnvironment env;
    DialogApp app;
    app.Init();
    app.DoDialog(1, true, "One", "", "", Quib::BUTTON_MODE_YES_NO);
    app.DoDialog(2, false, "Two", "", "", Quib::BUTTON_MODE_FOOTER);
}
