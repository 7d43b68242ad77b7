/*
 * Test doubles for widget tests: StubHost counts and records what the manager asks of the
 * application and lets a test script the answers, WidthFont measures text by a fixed table, and
 * Probe turns each widget hook into a log line. Screen ties these together: it declares mHost
 * before mManager so the host exists when the manager is built from its address, and it owns the
 * widgets a test creates.
 */
#pragma once
// A stand-in application, and widgets that write every hook they receive to
// one shared log, so that event sequences read as lines of text.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace WidgetsTest {

using Log = std::vector<std::string>;

class StubHost : public Quib::WidgetHost {
public:
    bool mIs3D = false;
    // Value LockSurface returns; each call still counts in mLocks.
    bool mLockResult = true;
    std::vector<int> mCursors;
    int mLocks = 0;
    int mUnlocks = 0;
    std::string mClipboard;
    bool mAllowExtendedChars = true;
    // One application loop step; null ends every nested loop at once.
    std::function<bool()> mStep;
    // Ids passed to KillDialog, in call order; KillDialog always reports success.
    std::vector<int32_t> mKilledDialogs;

    bool Is3DAccelerated() override { return mIs3D; }
    bool LockSurface(Quib::MemoryImage*) override {
        ++mLocks;
        return mLockResult;
    }
    void UnlockSurface(Quib::MemoryImage*) override { ++mUnlocks; }
    void SetCursor(int32_t cursorKind) override { mCursors.push_back(cursorKind); }
    void CopyToClipboard(const std::string& text) override { mClipboard = text; }
    std::string GetClipboard() override { return mClipboard; }
    bool GetAllowExtendedChars() override { return mAllowExtendedChars; }
    // updated tells whether a step function is set; with none, the call returns false.
    bool UpdateAppStep(bool* updated) override {
        if (updated)
            *updated = bool(mStep);
        return mStep && mStep();
    }
    bool KillDialog(int32_t dialogId) override {
        mKilledDialogs.push_back(dialogId);
        return true;
    }
};

// Every character 6 pixels wide unless mWidths says otherwise; by default
// ascent 10 and height 12. Logs "text <string> <x>,<y>" (translation included) when it has a log.
class WidthFont : public Quib::Font {
public:
    std::map<char, int> mWidths;
    Log* mLog = nullptr;

    explicit WidthFont(int height = 12, int ascent = 10) {
        mAscent = ascent;
        mHeight = height;
    }
    int CharWidth(char c) override {
        auto it = mWidths.find(c);
        return it == mWidths.end() ? 6 : it->second;
    }
    int CharWidthKern(char c, char) override { return CharWidth(c); }
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += CharWidth(c);
        return width;
    }
    void DrawString(Quib::Graphics* g, int x, int y, const std::string& text, const Quib::Color&,
                    const Quib::TRect<int>&) override {
        if (mLog)
            mLog->push_back("text " + text + " " + std::to_string(x + int(g->mTranslateX)) + "," +
                            std::to_string(y + int(g->mTranslateY)));
    }
    // The copy keeps mWidths and shares the same log pointer.
    Quib::Font* Duplicate() override { return new WidthFont(*this); }
};

// Logs "<name> <hook> <arguments>"; Update and Draw only when asked to.
class Probe : public Quib::Widget {
public:
    Probe(Log* log, std::string name, int x, int y, int width, int height, bool logUpdates = false)
        : mLog(log), mName(std::move(name)), mLogUpdates(logUpdates) {
        // Position and size are set through Widget::Resize.
        Resize(x, y, width, height);
    }

    Log* mLog;
    std::string mName;
    bool mLogUpdates;
    bool mLogDraws = false;
    std::function<void()> mOnUpdate;
    std::function<void(Quib::Graphics*)> mOnDraw;
    // Widget-local test of IsPointVisible; null: every point.
    std::function<bool(int, int)> mVisibleAt;

    void Note(const std::string& text) { mLog->push_back(mName + " " + text); }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    // The base Update runs first, then the log line, then mOnUpdate, so anything the hook changes
    // happens after this widget's update is logged.
    void Update() override {
        Widget::Update();
        if (mLogUpdates)
            Note("update");
        if (mOnUpdate)
            mOnUpdate();
    }
    bool IsPointVisible(int x, int y) override { return mVisibleAt ? mVisibleAt(x, y) : true; }
    void Draw(Quib::Graphics* g) override {
        if (mLogDraws)
            Note("draw");
        if (mOnDraw)
            mOnDraw(g);
    }
    void DrawOverlay(Quib::Graphics*, int priority) override { Note("overlay " + std::to_string(priority)); }
    void MouseEnter() override { Note("enter"); }
    void MouseLeave() override { Note("leave"); }
    void MouseMove(int x, int y) override { Note("move " + At(x, y)); }
    void MouseDrag(int x, int y) override { Note("drag " + At(x, y)); }
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clicks) override {
        Note("down " + At(x, y) + " b" + std::to_string(button) + "x" + std::to_string(clicks));
    }
    void MouseUp(int x, int y, int button, int clicks) override {
        Note("up " + At(x, y) + " b" + std::to_string(button) + "x" + std::to_string(clicks));
    }
    void MouseWheel(int delta) override { Note("wheel " + std::to_string(delta)); }
    // Logs before passing the key to the base handler.
    void KeyDown(Quib::KeyCode key) override {
        Note("keydown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(Quib::KeyCode key) override { Note("keyup " + std::to_string(key)); }
    void KeyChar(char c) override { Note(std::string("char ") + c); }
    // The base handler runs first, then the log line.
    void GotFocus() override {
        Widget::GotFocus();
        Note("gotfocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Note("lostfocus");
    }
};

// A manager 800 x 600 on a stand-in application, owning the widgets the
// test makes; they leave the tree before they are deleted.
struct Screen {
    StubHost mHost;
    Quib::WidgetManager mManager{&mHost};
    Log mLog;
    // Declared last, so it is destroyed before mManager; the destructor therefore takes every
    // widget out of the tree before the widgets are deleted.
    std::vector<std::unique_ptr<Quib::Widget>> mOwned;

    Screen() { mManager.Resize(Quib::TRect<int>(0, 0, 800, 600), Quib::TRect<int>(0, 0, 800, 600)); }
    ~Screen() { mManager.RemoveAllWidgets(false, true); }

    template <class W, class... Args>
    W* Make(Args&&... args) {
        auto widget = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = widget.get();
        mOwned.push_back(std::move(widget));
        return raw;
    }
    // A probe added to parent (the manager when null).
    Probe* Add(const std::string& name, int x, int y, int width, int height, Quib::WidgetContainer* parent = nullptr,
               bool logUpdates = false) {
        Probe* probe = Make<Probe>(&mLog, name, x, y, width, height, logUpdates);
        (parent ? parent : &mManager)->AddWidget(probe);
        return probe;
    }

    // Returns the log since the last call.
    Log Take() {
        // Swapping leaves mLog empty for the next call.
        Log taken;
        taken.swap(mLog);
        return taken;
    }
};

} // namespace WidgetsTest
