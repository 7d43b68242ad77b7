// Scripted runs: reading a script, and its steps reaching a running
// application through the input queue as a person's input would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "AppTestSupport.h"
#include "core/Common.h"
#include "framework/app/ScriptedInput.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/WidgetManager.h"
#include "support/TempDir.h"

using Quib::ScriptedInput;
using Quib::ScriptStep;
using Quib::ScriptStepState;
using Quib::ScriptVerb;

namespace {

// An application's game steps: "fire" takes three updates; the screens rest
// unless told otherwise.
class FakeHost : public Quib::ScriptHost {
public:
    bool IsResting() override { return mResting; }
    // "jam" counts as a game step too, so it parses like "fire", but its first run fails, which
    // the stuck-run test relies on.
    bool IsGameStep(const std::string& verb) const override { return verb == "fire" || verb == "jam"; }
    // Called once per update for the current game step, with updates counting that step's earlier
    // calls from 0; "fire" answers Running at 0 and 1 and Done at 2, so one fire costs three
    // updates and two fires cost six, as GameStepsRunUntilTheHostIsDone counts.
    ScriptStepState RunGameStep(const std::string& verb, int32_t updates) override
    {
        ++mGameUpdates;
        if (verb == "jam")
            return ScriptStepState::Failed;
        return updates == 2 ? ScriptStepState::Done : ScriptStepState::Running;
    }
    // Returned by IsResting; a wait step does not end while this is false, even when its widget
    // stands.
    bool mResting = true;
    // Counts every RunGameStep call across all game steps of the run, finished or not.
    int mGameUpdates = 0;
};

// A widget that writes down the input it gets; drawn after every update, as
// a moving screen is, so that the loop goes on draining the input queue.
class Recorder : public Quib::Widget {
public:
    // Wanting focus, together with the fixture's SetFocus, lets typed characters and keys reach
    // this widget.
    explicit Recorder(std::string* log) : mLog(log) { mWantsFocus = true; }
    void Update() override
    {
        Widget::Update();
        // Marking itself dirty keeps the screen moving, so the application loop keeps draining
        // posted input rather than resting.
        MarkDirty();
    }
    // Coordinates are the widget's own: a click on the recorder at (100, 100), sized 50 by 50,
    // lands on its centre and logs 25,25, and a click at the screen point (120, 130) logs 20,30.
    void MouseDown(int x, int y, int clickCount) override
    {
        *mLog += "down " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(clickCount) + " ";
    }
    void KeyChar(char c) override { *mLog += std::string("char ") + c + " "; }
    void KeyDown(Quib::KeyCode key) override { *mLog += "key " + std::to_string(int(key)) + " "; }
    std::string* mLog;
};

// Parses with a FakeHost so that "fire" and "jam" are known steps; an error goes to a throwaway
// string unless the caller passes one.
std::vector<ScriptStep> Read(const std::string& text, std::string* error = nullptr)
{
    std::istringstream in(text);
    std::vector<ScriptStep> steps;
    std::string ignored;
    FakeHost host;
    ScriptedInput::Parse(in, &host, &steps, error ? error : &ignored);
    return steps;
}

// A headless application with a recorder at (100, 100) and a script.
struct ScriptFixture {
    explicit ScriptFixture(const std::string& script)
    {
        app.Init();
        recorder = new Recorder(&log);
        // The expected positions in the click log depend on this place and size.
        recorder->Resize(100, 100, 50, 50);
        app.mWidgetManager->AddWidget(recorder);
        app.mWidgetManager->SetFocus(recorder);
        // The script is installed last, after the recorder is added and focused, so a first "wait
        // Recorder" can find it on the first update.
        app.mScript = std::make_unique<ScriptedInput>(&app, &host, Read(script));
    }
    // The recorder leaves the widget manager before it is deleted, so the manager, destroyed after
    // this body runs, holds no pointer to the freed widget.
    ~ScriptFixture()
    {
        app.mWidgetManager->RemoveWidget(recorder);
        delete recorder;
    }
    AppTest::AppEnvironment env;
    AppTest::TestApp app;
    FakeHost host;
    std::string log;
    Recorder* recorder = nullptr;
};

} // namespace

TEST(ScriptedInput, ReadsEveryStepWithItsArguments)
{
    const std::vector<ScriptStep> steps = Read("# act\n\n  wait DialogButton 3\r\nwait 12\nclick Button 4\nclick 10 20\n"
                                               "type Ada Lovelace\nkey Return\nkey F2\nupdates 5\nsnap menu-1\nseed 7\nfire\n");
    ASSERT_EQ(steps.size(), 11u);
    struct Expect {
        ScriptVerb mVerb;
        std::string mText;
        int32_t mId, mX, mY, mLine;
    };
    // A field the verb does not use is 0, and mId is -1 when no id is given; the single number of
    // a step (key code, update count, seed, click x) goes in mX, and F2 reads as KEYCODE_F1 + 1.
    const Expect expected[] = {
        {ScriptVerb::Wait, "DialogButton", 3, 0, 0, 3},  {ScriptVerb::WaitDialog, "", 12, 0, 0, 4},
        {ScriptVerb::ClickWidget, "Button", 4, 0, 0, 5}, {ScriptVerb::ClickPoint, "", -1, 10, 20, 6},
        {ScriptVerb::Type, "Ada Lovelace", -1, 0, 0, 7}, {ScriptVerb::Key, "", -1, Quib::KEYCODE_RETURN, 0, 8},
        {ScriptVerb::Key, "", -1, Quib::KEYCODE_F1 + 1, 0, 9}, {ScriptVerb::Updates, "", -1, 5, 0, 10},
        {ScriptVerb::Snap, "menu-1", -1, 0, 0, 11},      {ScriptVerb::Seed, "", -1, 7, 0, 12},
        {ScriptVerb::Game, "fire", -1, 0, 0, 13},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].mVerb, expected[i].mVerb);
        EXPECT_EQ(steps[i].mText, expected[i].mText);
        EXPECT_EQ(steps[i].mId, expected[i].mId);
        EXPECT_EQ(steps[i].mX, expected[i].mX);
        EXPECT_EQ(steps[i].mY, expected[i].mY);
        EXPECT_EQ(steps[i].mLine, expected[i].mLine);
    }
}

TEST(ScriptedInput, ADamagedLineIsNamedAndNothingRuns)
{
    const struct {
        const char* mLine;
        const char* mError;
    } cases[] = {
        {"dance", "unknown step 'dance'"},
        {"wait", "wrong number of words"},
        {"wait Button 1 2", "wrong number of words"},
        {"wait Button x", "needs a number"},
        {"click", "wrong number of words"},
        {"click 10", "needs a number"},
        {"click 10 -4", "needs a number"},
        {"click -1 4", "never negative"},
        {"type", "needs a text"},
        {"type  \t ", "needs a text"},
        {"key Hyper", "unknown key 'Hyper'"},
        {"updates 0", "needs a number of at least 1"},
        {"updates 99999999999", "needs a number"},
        {"seed -3", "needs a number"},
        {"snap ../../etc/passwd", "snap name holds only"},
        {"snap a/b", "snap name holds only"},
        {"fire now", "wrong number of words after 'fire'"},
        {"report", "unknown step 'report'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLine);
        std::string error;
        EXPECT_TRUE(Read(std::string("updates 1\n") + c.mLine + "\n", &error).empty());
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mError), std::string::npos) << error;
    }
}

TEST(ScriptedInput, ClicksKeysAndTextArriveThroughTheQueue)
{
    // Five steps at one per update need only a few of the 40 updates; "type hi" arrives as two
    // characters and "key A" as key code 65.
    ScriptFixture run("wait Recorder\nclick Recorder\nclick 120 130\ntype hi\nkey A\n");
    // A wait ends at once when its widget stands; one step per update; the
    // posted input is handled when the loop next drains the queue.
    run.app.RunUpdates(40);
    EXPECT_EQ(run.log, "down 25,25,1 down 20,30,1 char h char i key 65 ");
    EXPECT_TRUE(run.app.mScript->IsFinished());
}

TEST(ScriptedInput, WaitsHoldForVisibleRestingWidgetsAndOpenDialogs)
{
    ScriptFixture run("wait Recorder\nwait 9\nupdates 3\n");
    run.recorder->SetVisible(false);
    run.app.RunUpdates(10);
    EXPECT_EQ(run.app.mScript->GetCurrentLine(), 1);
    run.recorder->SetVisible(true);
    run.host.mResting = false;
    run.app.RunUpdates(10);
    EXPECT_EQ(run.app.mScript->GetCurrentLine(), 1);
    run.host.mResting = true;
    run.app.RunUpdates(10);
    EXPECT_EQ(run.app.mScript->GetCurrentLine(), 2);
    // Opening dialog 9 lets "wait 9" end, and the three updates after it fit in the next five,
    // ending the script with exit status 0.
    run.app.AddDialog(9, new Quib::Dialog(nullptr, nullptr, 9, false, "", "", "", Quib::BUTTON_MODE_YES_NO));
    run.app.RunUpdates(5);
    EXPECT_TRUE(run.app.mScript->IsFinished());
    EXPECT_EQ(ScriptedInput::GetExitStatus(), 0);
}

TEST(ScriptedInput, GameStepsRunUntilTheHostIsDone)
{
    ScriptFixture run("fire\nfire\n");
    run.app.RunUpdates(6);
    EXPECT_EQ(run.host.mGameUpdates, 6);
    EXPECT_TRUE(run.app.mScript->IsFinished());
}

TEST(ScriptedInput, AFailedStepSnapsStuckAndEndsTheRunWithStatusTwo)
{
    TestSupport::TempDir artefacts;
    // Set before the fixture builds the application, so the stuck snap lands in this temporary
    // folder's e2e subfolder.
    AppTest::ScopedEnv folder("BRAMBLEWICK_ARTEFACTS", artefacts.Path());
    ScriptFixture run("jam\nupdates 1\n");
    // kSnapUpdates plus five updates give the failed run room to write stuck.png and ask for
    // shutdown.
    run.app.RunUpdates(ScriptedInput::kSnapUpdates + 5);
    EXPECT_EQ(ScriptedInput::GetExitStatus(), ScriptedInput::kStuckStatus);
    EXPECT_TRUE(run.app.mShutdown.load());
    EXPECT_TRUE(std::filesystem::exists(artefacts.Path() + "/e2e/stuck.png"));
}

TEST(ScriptedInput, ADamagedScriptFileEndsTheRunWithAClearError)
{
    TestSupport::TempDir folder;
    // Two rounds: a script whose only line is damaged, and, for nullptr, no script file at all.
    for (const char* text : std::initializer_list<const char*>{"wait\n", nullptr}) {
        const std::string path = folder.File("script.txt");
        // Removed each round so the second, file-less round does not find the first round's
        // script.
        std::filesystem::remove(path);
        if (text)
            TestSupport::WriteFile(path, text);
        AppTest::ScopedEnv script("BRAMBLEWICK_SCRIPT", path);
        AppTest::AppEnvironment env;
        AppTest::TestApp app;
        testing::internal::CaptureStderr();
        app.Init();
        const std::string said = testing::internal::GetCapturedStderr();
        // Either failure is reported while Init runs and sets the stuck exit status, and the
        // application shuts down within two updates.
        EXPECT_NE(said.find(text ? "line 1: wrong number" : "cannot be read"), std::string::npos) << said;
        EXPECT_EQ(ScriptedInput::GetExitStatus(), ScriptedInput::kStuckStatus);
        app.RunUpdates(2);
        EXPECT_TRUE(app.mShutdown.load());
    }
}

TEST(ScriptedInput, RelativeSettingsAreTakenFromTheFolderTheProgramStartedIn)
{
    TestSupport::TempDir start;
    TestSupport::WriteFile(start.File("act.txt"), "updates 1\nsnap here\n");
    // The empty file makes content exist as a folder for BRAMBLEWICK_DATA to name.
    TestSupport::WriteFile(start.File("content/.keep"), "");
    AppTest::AppEnvironment env;
    // The application makes its content folder the current one while it starts.
    ASSERT_EQ(chdir(start.Path().c_str()), 0);
    // These relative values are set after moving into the start folder, and Init resolves them
    // against it even though it switches into "content": the script is found, and the snap lands
    // in start/out rather than content/out.
    AppTest::ScopedEnv data("BRAMBLEWICK_DATA", "content");
    AppTest::ScopedEnv script("BRAMBLEWICK_SCRIPT", "act.txt");
    AppTest::ScopedEnv artefacts("BRAMBLEWICK_ARTEFACTS", "out");
    AppTest::TestApp app;
    testing::internal::CaptureStderr();
    app.Init();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("cannot be read"), std::string::npos) << said;
    // Later lookups in the content folder (level packs) happen from inside it.
    const std::filesystem::path content = std::filesystem::path(start.Path()) / "content";
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), content));
    std::string folder;
    ASSERT_TRUE(Quib::GetResourceFolder(&folder));
    EXPECT_TRUE(std::filesystem::equivalent(folder, content)) << folder;
    ASSERT_TRUE(app.mScript);
    app.RunUpdates(ScriptedInput::kSnapUpdates + 5);
    EXPECT_TRUE(app.mScript->IsFinished());
    // The artefacts folder "out" was taken relative to the start folder, though the current folder
    // is now content.
    EXPECT_TRUE(std::filesystem::exists(start.Path() + "/out/e2e/here.png"));
}
