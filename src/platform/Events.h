#pragma once
// The platform's input queue. Back ends (the window toolkit, signal handlers,
// tests) push events from any thread; the main loop drains the queue at the
// start of each pass, so every event is handled on the main thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace Platform {

// Positions are in the window's drawable pixels (the application maps them
// into its draw buffer); a headless run has no window and uses buffer pixels.
enum class EventType {
    Quit,       // window close, SIGTERM or SIGINT
    MouseMove,  // x, y: pointer moved with no button held
    MouseDrag,  // x, y: pointer moved with a button held
    MouseDown,  // x, y, clickCount: 1 primary, -1 secondary (or Control with the primary), 3 middle
    MouseUp,    // x, y, clickCount
    MouseExit,  // x, y: pointer left the window
    MouseWheel, // wheelDelta
    KeyDown,    // keyCode in the Windows virtual-key numbering, modifiers held
    KeyUp,      // keyCode
    KeyChar,    // character, Latin-1
    GotFocus,   // the application became the active one
    LostFocus,  // another application became the active one
    KeyRepeat,  // keyCode, modifiers: a held key pressed again by the keyboard's repeat
    MouseEnter, // x, y: pointer entered the window
    WindowHidden, // minimised or hidden: nothing is drawn
    WindowShown,
    AcquiredMouseMove, // dx, dy: motion while the mouse is acquired
    AcquiredMouseDown, // button: 0 primary, 1 secondary, 2 middle
    AcquiredMouseUp,   // button
    OpenDocument,      // path, Latin-1: a file handed to the program
};

// Modifier keys held, as KeyDown and KeyRepeat report them.
enum Modifier : uint32_t {
    MODIFIER_COMMAND = 0x100,
    MODIFIER_SHIFT = 0x200,
    MODIFIER_CAPSLOCK = 0x400,
    MODIFIER_OPTION = 0x800, // Alt
    MODIFIER_CONTROL = 0x1000,
    MODIFIER_NUMLOCK = 0x10000,
};

struct Event {
    EventType type = EventType::Quit;
    int32_t x = 0;
    int32_t y = 0;
    int32_t clickCount = 0;
    int32_t wheelDelta = 0;
    int32_t keyCode = 0;
    char character = 0;
    uint32_t modifiers = 0;
    int32_t button = 0;
    float dx = 0;
    float dy = 0;
    std::string path{};
};

class EventQueue {
public:
    void Push(const Event& event);
    // Takes the oldest event without waiting; a quit requested by a signal
    // comes first. False when nothing is pending.
    bool Poll(Event* event);
    void Clear();

private:
    std::mutex mMutex;
    std::deque<Event> mEvents;
};

// The one queue of the process.
EventQueue& GetEventQueue();

// Moves what the window system has pending into the queue, translated; the
// main loop calls it before it drains the queue. Nothing on the headless platform.
void PumpWindowEvents();

// Files named on the command line become OpenDocument events; arguments
// that begin with '-' are options and are left alone.
void PostDocumentArguments(int argc, char** argv);

// SIGTERM and SIGINT become a Quit event. The handlers only raise a flag;
// the main loop sees it at its next pass.
void InstallQuitSignalHandlers();
// Back to the default actions, so a later signal ends the process as usual.
void RemoveQuitSignalHandlers();

} // namespace Platform
