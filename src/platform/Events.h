#pragma once
// The platform's input queue. Back ends (the window toolkit, signal handlers,
// tests) push events from any thread; the main loop drains the queue at the
// start of each pass, so every event is handled on the main thread.
#include <cstdint>
#include <deque>
#include <mutex>

namespace Platform {

enum class EventType {
    Quit,       // window close, SIGTERM or SIGINT
    MouseMove,  // x, y: pointer moved with no button held
    MouseDrag,  // x, y: pointer moved with a button held
    MouseDown,  // x, y, clickCount: 1 primary, -1 secondary, 3 middle
    MouseUp,    // x, y, clickCount
    MouseExit,  // x, y: pointer left the window
    MouseWheel, // wheelDelta
    KeyDown,    // keyCode, in the Windows virtual-key numbering
    KeyUp,      // keyCode
    KeyChar,    // character, Latin-1
    GotFocus,
    LostFocus,
};

struct Event {
    EventType type = EventType::Quit;
    int32_t x = 0;
    int32_t y = 0;
    int32_t clickCount = 0;
    int32_t wheelDelta = 0;
    int32_t keyCode = 0;
    char character = 0;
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

// SIGTERM and SIGINT become a Quit event. The handlers only raise a flag;
// the main loop sees it at its next pass.
void InstallQuitSignalHandlers();
// Back to the default actions, so a later signal ends the process as usual.
void RemoveQuitSignalHandlers();

} // namespace Platform
