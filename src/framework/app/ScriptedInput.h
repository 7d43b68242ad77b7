#pragma once
// A scripted run of the program: with BRAMBLEWICK_SCRIPT=FILE set, the steps
// of the file drive the real application through its own input queue, one
// step per update on the main thread, as a person at the mouse and keyboard
// would. Without the setting nothing of this runs.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/ScriptHost.h"

namespace Quib {

class QuibAppBase;
class Widget;

enum class ScriptVerb { Wait, WaitDialog, ClickWidget, ClickPoint, Type, Key, Updates, Snap, Seed, Game };

struct ScriptStep {
    ScriptVerb mVerb = ScriptVerb::Updates;
    std::string mText;  // class, text, key or snap name, game verb
    int32_t mId = -1;   // widget or dialog id; -1: any
    int32_t mX = 0;     // a point, a count of updates, a seed
    int32_t mY = 0;
    int32_t mLine = 0;
};

class ScriptedInput {
public:
    // Updates a wait or a game step may take before the run counts as stuck.
    static constexpr int32_t kMaxWaitUpdates = 6000;
    // Updates a snap waits for its frame to be shown.
    static constexpr int32_t kSnapUpdates = 100;
    // The exit status of a run that got stuck or could not read its script.
    static constexpr int kStuckStatus = 2;

    // Reads a script: one step a line, blank lines and lines starting with
    // '#' skipped. False with error naming the line when one is damaged.
    static bool Parse(std::istream& in, const ScriptHost* host, std::vector<ScriptStep>* steps, std::string* error);
    // The key code of a key name ("Return", "Escape", "F1", "A"...); 0 when unknown.
    static int32_t KeyCodeOf(const std::string& name);
    // The class name a widget is looked for by: its own, without namespace.
    static std::string ClassNameOf(const Widget& widget);

    // The script of BRAMBLEWICK_SCRIPT, or null when the setting is absent.
    // A script that cannot be read is reported and ends the run at its first
    // update with kStuckStatus. Relative paths in the settings (the script,
    // BRAMBLEWICK_ARTEFACTS) are taken from startFolder, the folder the
    // program was started in: the application has made its content folder
    // the current one by now.
    static std::unique_ptr<ScriptedInput> FromEnvironment(QuibAppBase* app, ScriptHost* host,
                                                          const std::filesystem::path& startFolder);

    ScriptedInput(QuibAppBase* app, ScriptHost* host, std::vector<ScriptStep> steps);

    // Runs the current step for one update; called once per update.
    void Update();
    bool IsFinished() const { return mNext >= mSteps.size() && mPendingSnap.empty(); }
    // The script line of the step that runs now; 0 past the end.
    int32_t GetCurrentLine() const;
    // 0 while all goes well, kStuckStatus once the run has failed.
    static int GetExitStatus();

private:
    bool RunStep(const ScriptStep& step);
    bool Wait(const ScriptStep& step);
    Widget* FindWidget(const std::string& className, int32_t id) const;
    void PostClick(int32_t x, int32_t y);
    void PostKey(int32_t keyCode);
    void Snap(const std::string& name);
    void FinishSnap();
    void Fail(const std::string& why);

    QuibAppBase* mApp;
    ScriptHost* mHost;
    std::vector<ScriptStep> mSteps;
    size_t mNext = 0;
    int32_t mStepUpdates = 0;
    bool mFailed = false;
    bool mShutdownAsked = false;
    std::filesystem::path mStartFolder;
    std::string mPendingSnap;
    std::vector<uint32_t> mFrame;
    int mFrameWidth = 0;
    int mFrameHeight = 0;
};

} // namespace Quib
