// The application on the headless window: where the window goes, keys that
// belong to the application, focus and mute, the mouse through the
// presentation, the acquired mouse, cursors, and the fall-back to software
// drawing.
#include "app/AppTestSupport.h"
#include "framework/app/MouseListener.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/ThreeDTester.h"
#include "framework/widgets/KeyCode.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppTest::AppEnvironment;
using AppTest::ScopedEnv;
using namespace Quib;

// A test application that logs its focus and document hooks in mLog and treats only 'D' as a debug
// key.
class DisplayApp : public AppTest::TestApp {
public:
    void GotFocus() override { mLog += "got "; }
    void LostFocus() override { mLog += "lost "; }
    void OpenDocument(const std::string& path) override { mLog += "open " + path + " "; }
    bool DebugKeyDown(int key) override { return key == 'D'; }

    // The hooks append to this in the order they are called, each entry followed by a space.
    std::string mLog;
};

// Records what reaches the widgets.
class Probe : public Widget {
public:
    // The log belongs to the caller (the Fixture's widgetLog), so it must outlive the probe.
    explicit Probe(std::string* log) : mLog(log) {}
    void KeyDown(KeyCode key) override { *mLog += "key " + std::to_string(int(key)) + " "; }
    void MouseMove(int x, int y) override { *mLog += "move " + std::to_string(x) + "," + std::to_string(y) + " "; }
    void MouseDown(int x, int y, int clickCount) override {
        *mLog += "down " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(clickCount) + " ";
    }
    void LostFocus() override { *mLog += "widget-lost "; }
    void GotFocus() override { *mLog += "widget-got "; }

    // The probe does not own this string.
    std::string* mLog;
};

// Queues a platform event that carries only a type, a key and modifiers; the other fields keep
// Event's defaults. The event is handled on the next update.
void Push(Platform::EventType type, int32_t keyCode = 0, uint32_t modifiers = 0) {
    Platform::Event event;
    event.type = type;
    event.keyCode = keyCode;
    event.modifiers = modifiers;
    Platform::GetEventQueue().Push(event);
}

// The pointer form of Push; clickCount is passed through as given, -1 included.
void PushPointer(Platform::EventType type, int x, int y, int clickCount = 0) {
    Platform::Event event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.clickCount = clickCount;
    Platform::GetEventQueue().Push(event);
}

// An initialised application with a probe that has the keyboard.
struct Fixture {
    // The display mode is set before Init because Init places the window on that display. The
    // default 1024x768 leaves room for the 800x600 window.
    explicit Fixture(bool windowed = true, int displayWidth = 1024, int displayHeight = 768) {
        env.mDesktop.SetMainDisplayMode({displayWidth, displayHeight, 32, 60});
        app.mIsWindowed = windowed;
        app.Init();
        probe = new Probe(&widgetLog);
        probe->Resize(0, 0, 800, 600);
        app.mWidgetManager->AddWidget(probe);
        app.mWidgetManager->SetFocus(probe);
        // The log is cleared so that the focus the probe gained during setup is not counted in the
        // checks.
        widgetLog.clear();
    }
    // The probe is removed from the manager before it is deleted, so the manager keeps no pointer
    // to it.
    ~Fixture() {
        app.mWidgetManager->RemoveWidget(probe);
        delete probe;
    }
    // Runs one update; events queued before it are handled during it.
    void Run() { app.RunUpdates(1); }

    AppEnvironment env;
    DisplayApp app;
    Probe* probe;
    // This is what reached the probe since setup.
    std::string widgetLog;
};

TEST(AppWindow, IsCentredOrKeptOnTheDisplay) {
    const struct {
        int preferredX, preferredY;
        int x, y;
    } cases[] = {{-1, 5000, 112, 84}, {-100, 5000, 4, 164}, {2000, 10, 220, 10}, {30, 40, 30, 40}};
    for (const auto& c : cases) {
        AppEnvironment env;
        env.mDesktop.SetMainDisplayMode({1024, 768, 32, 60});
        DisplayApp app;
        app.mPreferredX = c.preferredX;
        app.mPreferredY = c.preferredY;
        app.Init();
        ASSERT_NE(app.mWindow, nullptr);
        Platform::PixelRect bounds = app.mWindow->GetContentBounds();
        EXPECT_EQ(bounds.x, c.x) << c.preferredX;
        EXPECT_EQ(bounds.y, c.y) << c.preferredY;
        EXPECT_EQ(bounds.width, 800);
        EXPECT_EQ(bounds.height, 600);
        // The widget manager draws into the interface's screen image; the key cases check that
        // this still holds after each mode switch.
        EXPECT_EQ(app.mWidgetManager->mScreenImage, app.mDDInterface->GetScreenImage());
    }
}

TEST(AppKeys, ApplicationKeysSwitchModesAndEscapeIsSwallowed) {
    using namespace Platform;
    const struct {
        bool startWindowed;
        int32_t key;
        uint32_t modifiers;
        bool repeat;
        bool windowedAfter;
        // Escape is never delivered and only leaves full screen. Option-Return and Command-F go to
        // full screen, and Option-Control-Return and Command-Tab go back to a window. A repeated
        // Option-Return switches nothing and reaches the widget as 13, and plain F and Return
        // reach it as 70 and 13.
        const char* delivered;
    } cases[] = {
        {true, KEYCODE_ESCAPE, 0, false, true, ""},
        {false, KEYCODE_ESCAPE, 0, false, true, ""},
        {true, KEYCODE_RETURN, MODIFIER_OPTION, false, false, ""},
        {false, KEYCODE_RETURN, MODIFIER_OPTION | MODIFIER_CONTROL, false, true, ""},
        {true, 'F', MODIFIER_COMMAND, false, false, ""},
        {true, 'F', 0, false, true, "key 70 "},
        {true, KEYCODE_RETURN, MODIFIER_OPTION, true, true, "key 13 "},
        {false, KEYCODE_TAB, MODIFIER_COMMAND, false, true, ""},
        {true, KEYCODE_RETURN, 0, false, true, "key 13 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        Fixture f(c.startWindowed);
        // A repeat is pushed as KeyRepeat rather than KeyDown; that is what makes it reach the
        // widget instead of switching modes.
        Push(c.repeat ? EventType::KeyRepeat : EventType::KeyDown, c.key, c.modifiers);
        f.Run();
        EXPECT_EQ(f.app.mIsWindowed, c.windowedAfter);
        // In every case the window's full-screen state follows mIsWindowed.
        EXPECT_EQ(f.app.mWindow->IsFullscreen(), !c.windowedAfter);
        EXPECT_EQ(f.widgetLog, c.delivered);
        EXPECT_EQ(f.app.mWidgetManager->mScreenImage, f.app.mDDInterface->GetScreenImage());
    }
}

TEST(AppKeys, OptionControlDSwitchesTheDebugKeysAndIsThenDelivered) {
    using namespace Platform;
    Fixture f;
    // The first Option-Control-D turns the debug keys on and is swallowed. The second turns them
    // off, and that press reaches the widget as 68.
    Push(EventType::KeyDown, 'D', MODIFIER_OPTION | MODIFIER_CONTROL);
    f.Run();
    EXPECT_TRUE(f.app.mDebugKeysEnabled);
    EXPECT_EQ(f.widgetLog, "") << "the debug keys took it";
    Push(EventType::KeyDown, 'D', MODIFIER_OPTION | MODIFIER_CONTROL);
    f.Run();
    EXPECT_FALSE(f.app.mDebugKeysEnabled);
    EXPECT_EQ(f.widgetLog, "key 68 ");
}

TEST(AppKeys, AWindowThatCannotBeWindowedStaysFullScreen) {
    // A display exactly the window's size sets mForceFullscreen, so the window starts full screen
    // although windowed was asked for, and Escape does not leave it.
    Fixture f(true, 800, 600);
    ASSERT_TRUE(f.app.mForceFullscreen);
    EXPECT_TRUE(f.app.mWindow->IsFullscreen());
    Push(Platform::EventType::KeyDown, KEYCODE_ESCAPE);
    f.Run();
    EXPECT_FALSE(f.app.mIsWindowed);
    EXPECT_EQ(f.widgetLog, "");
}

TEST(AppFocus, LosingFocusMutesAndEachChangeIsReportedOnce) {
    Fixture f;
    Push(Platform::EventType::LostFocus);
    // Losing focus and hiding the window both happen in the same update.
    Push(Platform::EventType::WindowHidden);
    f.Run();
    EXPECT_TRUE(f.app.IsMuted());
    EXPECT_FALSE(f.app.mHasFocus);
    Push(Platform::EventType::GotFocus);
    f.Run();
    // GotFocus alone does not unmute while the window is still hidden; WindowShown does.
    EXPECT_TRUE(f.app.IsMuted()) << "still hidden";
    Push(Platform::EventType::WindowShown);
    f.Run();
    EXPECT_FALSE(f.app.IsMuted());
    // Each change is reported once, to the application and to the focused widget alike.
    EXPECT_EQ(f.app.mLog, "lost got ");
    EXPECT_EQ(f.widgetLog, "widget-lost widget-got ");
}

TEST(AppMouse, PositionsMapThroughTheLetterBox) {
    Fixture f(false, 1440, 900);
    // 800x600 scaled to the 900-pixel height is 1200 wide, centred with (1440-1200)/2 = 120 on
    // each side.
    ASSERT_EQ(f.app.mDDInterface->mOutputRect, TRect<int>(120, 0, 1200, 900));
    PushPointer(Platform::EventType::MouseMove, 720, 450);
    // Points map back by subtracting 120 and scaling by 2/3, with truncation: 720,450 gives
    // 400,300, and 1318,898 gives 798.67,598.67, which becomes 798,598. A press is preceded by a
    // move to its point.
    PushPointer(Platform::EventType::MouseDown, 1318, 898, -1);
    f.Run();
    EXPECT_EQ(f.widgetLog, "move 400,300 move 798,598 down 798,598,-1 ");
    EXPECT_TRUE(f.app.mMouseIn);
    // Over the bar the pointer is outside and the widgets are told it left.
    PushPointer(Platform::EventType::MouseMove, 60, 450);
    f.Run();
    // The pointer is over the left bar, outside the 120-pixel offset, so it no longer counts as
    // inside.
    EXPECT_FALSE(f.app.mMouseIn);
}

class RecordingListener : public MouseListener {
public:
    // Each acquired event appends one entry, so the log shows both the order and the count.
    void AcquiredMouseDown(int button) override { mLog += "down " + std::to_string(button) + " "; }
    void AcquiredMouseUp(int button) override { mLog += "up " + std::to_string(button) + " "; }
    void AcquiredMouseMove(int dx, int dy) override {
        mLog += "move " + std::to_string(dx) + "," + std::to_string(dy) + " ";
    }
    std::string mLog;
};

TEST(AppMouse, AnAcquiredMouseGoesToItsListenerAlone) {
    Fixture f;
    RecordingListener listener, other;
    ASSERT_TRUE(f.app.AcquireMouse(&listener));
    // While one listener holds the mouse, a second acquire fails.
    EXPECT_FALSE(f.app.AcquireMouse(&other));
    // Two motions in one update arrive as a single move: the sum 3.5,-3.5 is reported as 3,-3. The
    // press is reported before the move although it was queued after it.
    for (float d : {1.5f, 2.0f}) {
        Platform::Event motion;
        motion.type = Platform::EventType::AcquiredMouseMove;
        motion.dx = d;
        motion.dy = -d;
        Platform::GetEventQueue().Push(motion);
    }
    Platform::Event press;
    press.type = Platform::EventType::AcquiredMouseDown;
    press.button = 1;
    Platform::GetEventQueue().Push(press);
    // While the mouse is acquired, this pointer press reaches no widget.
    PushPointer(Platform::EventType::MouseDown, 10, 10, 1);
    f.Run();
    // The second update has no events, and the listener gets nothing from it.
    f.Run();
    EXPECT_EQ(listener.mLog, "down 1 move 3,-3 ") << "fractions are dropped, quiet updates report nothing";
    EXPECT_EQ(f.widgetLog, "");
    // Releasing with a listener that does not hold the mouse fails and leaves the mouse held.
    EXPECT_FALSE(f.app.UnacquireMouse(&other));
    EXPECT_TRUE(f.app.UnacquireMouse(&listener));
    // After the release, widgets get pointer events again: a move to the point, then the press.
    PushPointer(Platform::EventType::MouseDown, 10, 10, 1);
    f.Run();
    EXPECT_EQ(f.widgetLog, "move 10,10 down 10,10,1 ");
}

TEST(AppCursor, KindsImagesAndThePointerOutside) {
    Fixture f;
    MemoryImage picture;
    picture.Create(32, 32);
    uint32_t* bits = picture.GetBits();
    // The picture is filled with a single value, so any change SetCursorImage made to it would
    // show.
    for (int i = 0; i < 32 * 32; ++i)
        bits[i] = 0x80112233;
    f.app.SetCursorImage(1, &picture);
    // Kind 13 lies outside the cursor table, so this image is never shown.
    f.app.SetCursorImage(13, &picture);
    EXPECT_EQ(bits[5], 0x80112233u) << "the source picture is left as it was";

    PushPointer(Platform::EventType::MouseMove, 100, 50);
    f.Run();
    using Platform::SystemCursor;
    const struct {
        int kind;
        bool custom;
        bool inside;
        SystemCursor system;
        // Kind 1 shows the system pointing hand unless custom cursors are on. With them on, it
        // shows its image over an arrow while the pointer is inside and the plain arrow while it
        // is outside. Kinds 3, 11 and 12 have no image and map to I-beam, none and arrow.
        bool image;
    } cases[] = {
        {1, false, true, SystemCursor::PointingHand, false},
        {1, true, true, SystemCursor::Arrow, true},
        {1, true, false, SystemCursor::Arrow, false},
        {3, true, true, SystemCursor::IBeam, false},
        {11, true, true, SystemCursor::None, false},
        {12, true, true, SystemCursor::Arrow, false},
        // Kinds outside the table are ignored: the last kind stays.
        {13, true, true, SystemCursor::Arrow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        f.app.EnableCustomCursors(c.custom);
        // Enter or exit is handled before SetCursor, so the inside state is current when the
        // cursor is chosen.
        PushPointer(c.inside ? Platform::EventType::MouseEnter : Platform::EventType::MouseExit, 100, 50);
        f.Run();
        f.app.SetCursor(c.kind);
        Platform::ShownCursor shown = Platform::GetShownCursor();
        EXPECT_EQ(shown.system, c.system);
        EXPECT_EQ(shown.color != nullptr, c.image);
    }
    // Kind 13 was ignored, so the last kind set in the table stays current.
    EXPECT_EQ(f.app.mCursorNum, 12);
}

TEST(AppDisplay, AccelerationThatCannotStartFallsBackToSoftware) {
    // Acceleration is asked for through the variable, and the tester recommends it, yet Init ends
    // on software drawing and marks the setting as changed by the user.
    ScopedEnv accelerate("BRAMBLEWICK_ACCELERATION", "on");
    AppEnvironment env;
    DisplayApp app;
    app.mAutoEnable3D = true;
    app.Init();
    ASSERT_NE(app.mDDInterface, nullptr);
    EXPECT_TRUE(app.mDDInterface->mAccelTester->Is3DRecommended());
    EXPECT_FALSE(app.Is3DAccelerated());
    EXPECT_TRUE(app.mUserChanged3DSetting);
    EXPECT_TRUE(app.mDDInterface->mInitialized);
    // The screen image is not a 3D one, so drawing is in software.
    EXPECT_FALSE(DDImage::Check3D(app.mWidgetManager->mScreenImage));

    // Shared and loaded images are display images.
    SharedImageRef blank = app.GetSharedImage("!blank");
    // Even without acceleration, the "!blank" shared image is created as a DDImage.
    EXPECT_NE(dynamic_cast<DDImage*>(blank.mSharedImage->mImage), nullptr);

    // Asking again for acceleration falls back again; the screen stays usable.
    app.SwitchScreenMode(true, true, true);
    EXPECT_FALSE(app.Is3DAccelerated());
    // After the second fallback, the manager still draws into the interface's screen image.
    EXPECT_EQ(app.mWidgetManager->mScreenImage, app.mDDInterface->GetScreenImage());
}

TEST(AppDocuments, FilesHandedToTheProgramReachTheHook) {
    Fixture f;
    Platform::Event event;
    event.type = Platform::EventType::OpenDocument;
    // The path contains a byte outside ASCII and must reach the hook unchanged.
    event.path = "/tmp/caf\xE9.wobt";
    Platform::GetEventQueue().Push(event);
    f.Run();
    EXPECT_EQ(f.app.mLog, "open /tmp/caf\xE9.wobt ");
}

} // namespace
