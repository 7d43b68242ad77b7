/*
 * Drives the application from a text script. FromEnvironment reads the file named by an
 * environment variable, and Parse turns each line into a ScriptStep. Update runs once per
 * application update and repeats the current step until that step reports it is done. Steps post
 * mouse and key events to the platform event queue, wait for widgets found by class name and
 * optional id, hand game steps to the ScriptHost, or capture frames as PNG files. A failure prints
 * the step's script line, sets the shared exit status to kStuckStatus, and snaps a "stuck" frame;
 * once that snap is finished, the next update asks the app to shut down.
 */
#include "framework/app/ScriptedInput.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "core/MTRand.h"
#include "framework/app/QuibAppBase.h"
#include "framework/graphics/ImageLib.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Events.h"

namespace Quib {

namespace {

// Shared by every instance. It is 0 until a failure sets kStuckStatus, and each constructor resets
// it.
int gExitStatus = 0;

struct KeyName {
    const char* mName;
    int32_t mCode;
};

constexpr KeyName kKeyNames[] = {
    {"Return", KEYCODE_RETURN}, {"Escape", KEYCODE_ESCAPE}, {"Tab", KEYCODE_TAB},     {"Space", KEYCODE_SPACE},
    {"Back", KEYCODE_BACK},     {"Delete", KEYCODE_DELETE}, {"Left", KEYCODE_LEFT},   {"Right", KEYCODE_RIGHT},
    {"Up", KEYCODE_UP},         {"Down", KEYCODE_DOWN},     {"Home", KEYCODE_HOME},   {"End", KEYCODE_END},
    {"PageUp", KEYCODE_PRIOR},  {"PageDown", KEYCODE_NEXT},
};

// At most 9 characters keeps the value inside int32_t, since the largest is 999999999. A leading
// '-' is allowed, a '-' alone is rejected, and '+' and spaces are not accepted.
bool ParseNumber(const std::string& word, int32_t* value)
{
    if (word.empty() || word.size() > 9)
        return false;
    size_t start = word[0] == '-' ? 1 : 0;
    if (start == word.size())
        return false;
    for (size_t i = start; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9')
            return false;
    }
    *value = int32_t(std::strtol(word.c_str(), nullptr, 10));
    return true;
}

// Snap names become file names: letters, digits, '-' and '_' only.
bool IsSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The step of one line; an empty error when it reads.
ScriptStep ParseLine(const std::string& line, const ScriptHost* host, std::string* error)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    ScriptStep step;
    // A failed check only records the error. The caller sees it through error and drops the whole
    // script.
    auto number = [&](size_t index, int32_t* value, int32_t least) {
        if (index >= words.size() || !ParseNumber(words[index], value) || *value < least)
            *error = "'" + verb + "' needs a number of at least " + std::to_string(least);
    };
    auto count = [&](size_t least, size_t most) {
        if (words.size() < least || words.size() > most)
            *error = "wrong number of words after '" + verb + "'";
        return error->empty();
    };
    if (verb == "wait" && count(1, 2)) {
        int32_t id = 0;
        // "wait 7" waits for dialog 7. "wait ButtonWidget 3" waits for a visible ButtonWidget with
        // id 3. As a result, a single all-digit word is always read as a dialog id.
        if (words.size() == 1 && ParseNumber(words[0], &id)) {
            step.mVerb = ScriptVerb::WaitDialog;
            step.mId = id;
        } else {
            step.mVerb = ScriptVerb::Wait;
            step.mText = words[0];
            if (words.size() == 2)
                number(1, &step.mId, 0);
        }
    } else if (verb == "click" && count(1, 2)) {
        // A first word that is a number means a point. "click 100 200" clicks there, while "click
        // 100" fails because the y is missing. Any other first word is a class name.
        if (ParseNumber(words[0], &step.mX)) {
            step.mVerb = ScriptVerb::ClickPoint;
            number(1, &step.mY, 0);
            if (step.mX < 0)
                *error = "a point is never negative";
        } else {
            step.mVerb = ScriptVerb::ClickWidget;
            step.mText = words[0];
            if (words.size() == 2)
                number(1, &step.mId, 0);
        }
    } else if (verb == "type") {
        step.mVerb = ScriptVerb::Type;
        // The text is the rest of the line, inner spaces kept.
        const size_t start = line.find_first_not_of(" \t", verb.size());
        if (start != std::string::npos)
            step.mText = line.substr(start);
        if (words.empty())
            *error = "'type' needs a text";
    } else if (verb == "key" && count(1, 1)) {
        step.mVerb = ScriptVerb::Key;
        step.mX = ScriptedInput::KeyCodeOf(words[0]);
        // KeyCodeOf returns 0 when no name matches.
        if (step.mX == 0)
            *error = "unknown key '" + words[0] + "'";
    } else if (verb == "updates" && count(1, 1)) {
        step.mVerb = ScriptVerb::Updates;
        number(0, &step.mX, 1);
    } else if (verb == "snap" && count(1, 1)) {
        step.mVerb = ScriptVerb::Snap;
        step.mText = words[0];
        if (!IsSafeName(step.mText))
            *error = "a snap name holds only letters, digits, '-' and '_'";
    } else if (verb == "seed" && count(1, 1)) {
        step.mVerb = ScriptVerb::Seed;
        number(0, &step.mX, 0);
    } else if (host && host->IsGameStep(verb) && count(0, 0)) {
        step.mVerb = ScriptVerb::Game;
        step.mText = verb;
    } else if (error->empty()) {
        *error = "unknown step '" + verb + "'";
    }
    return step;
}

} // namespace

bool ScriptedInput::Parse(std::istream& in, const ScriptHost* host, std::vector<ScriptStep>* steps, std::string* error)
{
    steps->clear();
    error->clear();
    std::string line;
    for (int32_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // The '\r' is stripped so that files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        ScriptStep step = ParseLine(line.substr(first), host, error);
        if (!error->empty()) {
            *error = "line " + std::to_string(lineNumber) + ": " + *error;
            steps->clear();
            return false;
        }
        step.mLine = lineNumber;
        steps->push_back(step);
    }
    return true;
}

// Names in the table are checked first. Next, a single uppercase letter or digit stands for its
// own character code. Last, F1 to F12 count up from KEYCODE_F1, so "F5" gives KEYCODE_F1 + 4.
// Lowercase letters, "F0" and "F13" all give 0.
int32_t ScriptedInput::KeyCodeOf(const std::string& name)
{
    for (const KeyName& key : kKeyNames) {
        if (name == key.mName)
            return key.mCode;
    }
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    int32_t number = 0;
    if (name.size() > 1 && name[0] == 'F' && ParseNumber(name.substr(1), &number) && number >= 1 && number <= 12)
        return KEYCODE_F1 + number - 1;
    return 0;
}

std::string ScriptedInput::ClassNameOf(const Widget& widget)
{
    // typeid on the reference gives the widget's dynamic type. The name is demangled and its
    // namespace dropped, so "Quib::ButtonWidget" matches the script word "ButtonWidget". If
    // demangling fails, the mangled name is used.
    const char* mangled = typeid(widget).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromEnvironment(QuibAppBase* app, ScriptHost* host,
                                                              const std::filesystem::path& startFolder)
{
    const char* path = std::getenv("BRAMBLEWICK_SCRIPT");
    // With the variable unset or empty, the run goes ahead without a script.
    if (!path || !*path)
        return nullptr;
    // An absolute path stays as it is.
    std::ifstream file(startFolder / path);
    std::vector<ScriptStep> steps;
    // This message is shown only when the file cannot be opened. Parse clears error before it
    // reads.
    std::string error = "cannot be read";
    std::unique_ptr<ScriptedInput> script;
    if (file && Parse(file, host, &steps, &error)) {
        script = std::make_unique<ScriptedInput>(app, host, std::move(steps));
    } else {
        std::fprintf(stderr, "script %s: %s\n", path, error.c_str());
        // Ends the run at its first update, as a stuck one ends.
        script = std::make_unique<ScriptedInput>(app, host, std::vector<ScriptStep>());
        script->mFailed = true;
        gExitStatus = kStuckStatus;
    }
    // The start folder is also the root for the snap artefacts folder.
    script->mStartFolder = startFolder;
    return script;
}

ScriptedInput::ScriptedInput(QuibAppBase* app, ScriptHost* host, std::vector<ScriptStep> steps)
    : mApp(app), mHost(host), mSteps(std::move(steps))
{
    // A run starts well whatever an earlier run of the process came to.
    gExitStatus = 0;
}

int32_t ScriptedInput::GetCurrentLine() const
{
    // Returns 0 once every step has run.
    return mNext < mSteps.size() ? mSteps[mNext].mLine : 0;
}

int ScriptedInput::GetExitStatus()
{
    return gExitStatus;
}

void ScriptedInput::Update()
{
    // A pending snap is finished before anything else. After a failure, this writes the stuck
    // frame before shutdown is asked for.
    if (!mPendingSnap.empty()) {
        FinishSnap();
        return;
    }
    if (mFailed) {
        // Shutdown is asked for once. Later updates just return.
        if (!mShutdownAsked)
            mApp->Shutdown();
        mShutdownAsked = true;
        return;
    }
    if (mNext >= mSteps.size())
        return;
    // A finished step moves on and resets the counter. An unfinished one is retried on the next
    // update with the counter raised, except after a failure.
    if (RunStep(mSteps[mNext])) {
        ++mNext;
        mStepUpdates = 0;
    } else if (!mFailed) {
        ++mStepUpdates;
    }
}

bool ScriptedInput::RunStep(const ScriptStep& step)
{
    switch (step.mVerb) {
    case ScriptVerb::Wait:
    case ScriptVerb::WaitDialog:
        return Wait(step);
    case ScriptVerb::ClickWidget: {
        Widget* widget = FindWidget(step.mText, step.mId);
        if (!widget) {
            Fail("no " + step.mText + (step.mId < 0 ? std::string() : " " + std::to_string(step.mId)) + " to click");
            return false;
        }
        const TPoint<int> corner = widget->GetAbsPos();
        // Clicks the widget's centre. A widget at 100,50 of size 80x20 is clicked at 140,60.
        PostClick(corner.mX + widget->mWidth / 2, corner.mY + widget->mHeight / 2);
        return true;
    }
    case ScriptVerb::ClickPoint:
        PostClick(step.mX, step.mY);
        return true;
    case ScriptVerb::Type:
        // Each character is posted as a KeyChar event only, with no key down or up.
        for (char c : step.mText) {
            Platform::Event event;
            event.type = Platform::EventType::KeyChar;
            event.character = c;
            Platform::GetEventQueue().Push(event);
        }
        return true;
    case ScriptVerb::Key:
        PostKey(step.mX);
        return true;
    case ScriptVerb::Updates:
        // mStepUpdates counts the earlier updates, so "updates 3" finishes on its third update,
        // when 2 + 1 >= 3.
        return mStepUpdates + 1 >= step.mX;
    case ScriptVerb::Snap:
        Snap(step.mText);
        return true;
    case ScriptVerb::Seed:
        // Both the framework generator and the C library's random are seeded, each with the same
        // value.
        SRand(uint32_t(step.mX));
        srandom(uint32_t(step.mX));
        return true;
    case ScriptVerb::Game:
        break;
    }
    const ScriptStepState state = mHost->RunGameStep(step.mText, mStepUpdates);
    // A game step that is still Running after kMaxWaitUpdates updates fails. Failed and Running
    // both return false, so the step does not advance.
    if (state == ScriptStepState::Failed || (state == ScriptStepState::Running && mStepUpdates >= kMaxWaitUpdates))
        Fail("'" + step.mText + "' did not finish");
    return state == ScriptStepState::Done;
}

bool ScriptedInput::Wait(const ScriptStep& step)
{
    // With no host, the screen always counts as resting. The step finishes only when the target is
    // found and the screen rests.
    const bool resting = !mHost || mHost->IsResting();
    bool found = false;
    if (step.mVerb == ScriptVerb::WaitDialog)
        found = mApp->GetDialog(step.mId) != nullptr;
    else
        found = FindWidget(step.mText, step.mId) != nullptr;
    if (found && resting)
        return true;
    if (mStepUpdates >= kMaxWaitUpdates) {
        Fail("waited in vain for " + (step.mVerb == ScriptVerb::WaitDialog ? "dialog" : step.mText) +
             (step.mId < 0 ? std::string() : " " + std::to_string(step.mId)));
    }
    return false;
}

namespace {

int32_t IdOf(Widget* widget)
{
    // Only these widget types carry an id. For any other widget the result is -1, so a search that
    // gives an id never matches them.
    if (auto* button = dynamic_cast<ButtonWidget*>(widget))
        return button->mId;
    if (auto* dialog = dynamic_cast<Dialog*>(widget))
        return dialog->mId;
    if (auto* edit = dynamic_cast<EditWidget*>(widget))
        return edit->mId;
    if (auto* box = dynamic_cast<Checkbox*>(widget))
        return box->mId;
    if (auto* list = dynamic_cast<ListWidget*>(widget))
        return list->mId;
    return -1;
}

// Front-most first, visible widgets only (a hidden parent hides its children).
Widget* FindIn(const WidgetContainer& container, const std::string& className, int32_t id)
{
    // Each child's visible descendants are searched before the child itself, so a matching
    // descendant is found ahead of its matching parent.
    for (auto it = container.mChildren.rbegin(); it != container.mChildren.rend(); ++it) {
        Widget* child = *it;
        if (!child->mVisible)
            continue;
        if (Widget* found = FindIn(*child, className, id))
            return found;
        if (ScriptedInput::ClassNameOf(*child) == className && (id < 0 || IdOf(child) == id))
            return child;
    }
    return nullptr;
}

} // namespace

Widget* ScriptedInput::FindWidget(const std::string& className, int32_t id) const
{
    return FindIn(*mApp->mWidgetManager, className, id);
}

void ScriptedInput::PostClick(int32_t x, int32_t y)
{
    Platform::Event event;
    event.x = x;
    event.y = y;
    event.type = Platform::EventType::MouseMove;
    Platform::GetEventQueue().Push(event);
    // The move comes first, then down and up at the same point. Both down and up carry a click
    // count of 1.
    event.clickCount = 1;
    event.type = Platform::EventType::MouseDown;
    Platform::GetEventQueue().Push(event);
    event.type = Platform::EventType::MouseUp;
    Platform::GetEventQueue().Push(event);
}

void ScriptedInput::PostKey(int32_t keyCode)
{
    Platform::Event event;
    event.keyCode = keyCode;
    event.type = Platform::EventType::KeyDown;
    Platform::GetEventQueue().Push(event);
    event.type = Platform::EventType::KeyUp;
    Platform::GetEventQueue().Push(event);
}

void ScriptedInput::Snap(const std::string& name)
{
    mPendingSnap = name;
    // The counter is reset because FinishSnap counts its waiting updates in it. CaptureNextFrame
    // fills mFrame and the size fields at a later present.
    mStepUpdates = 0;
    if (mApp->mDDInterface)
        mApp->mDDInterface->CaptureNextFrame(&mFrame, &mFrameWidth, &mFrameHeight);
    // A screen at rest is drawn again only when something changes.
    mApp->mWidgetManager->MarkDirty();
}

void ScriptedInput::FinishSnap()
{
    // The frame arrives with the next present; a run without one gives up.
    if ((mFrameWidth <= 0 || mFrameHeight <= 0) && ++mStepUpdates < kSnapUpdates && mApp->mDDInterface)
        return;
    const char* artefacts = std::getenv("BRAMBLEWICK_ARTEFACTS");
    // The pixel count must equal width times height. For example, 800x600 needs 480000 values.
    const bool whole = mFrameWidth > 0 && mFrameHeight > 0 && mFrame.size() == size_t(mFrameWidth) * size_t(mFrameHeight);
    // When the artefacts variable is unset or empty, the snap is dropped without a message.
    if (whole && artefacts && *artefacts) {
        const std::filesystem::path folder = mStartFolder / artefacts / "e2e";
        std::error_code ignored;
        // Errors are ignored here. A folder that could not be made shows up as the write failure
        // message below.
        std::filesystem::create_directories(folder, ignored);
        ImageLib::Image image;
        image.mWidth = mFrameWidth;
        image.mHeight = mFrameHeight;
        image.mBits = std::make_unique<uint32_t[]>(mFrame.size());
        std::memcpy(image.mBits.get(), mFrame.data(), mFrame.size() * sizeof(uint32_t));
        if (!ImageLib::WritePNGImage(mPendingSnap + ".png", &image, 0, folder.c_str()))
            std::fprintf(stderr, "script: snap %s could not be written\n", mPendingSnap.c_str());
    }
    mPendingSnap.clear();
    mStepUpdates = 0;
}

void ScriptedInput::Fail(const std::string& why)
{
    // mSteps[mNext] is read, so Fail may only be called while a step is current.
    const ScriptStep& step = mSteps[mNext];
    std::fprintf(stderr, "script line %d: %s\n", int(step.mLine), why.c_str());
    mFailed = true;
    gExitStatus = kStuckStatus;
    // The stuck frame is saved, so the screen at the moment of failure is kept.
    Snap("stuck");
}

} // namespace Quib
