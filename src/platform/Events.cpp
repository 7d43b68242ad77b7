/*
 * Holds the one event queue of the process and feeds it from the sources that are not the window
 * system: files named on the command line and the SIGTERM and SIGINT signals. A mutex guards the
 * deque, so pushes may come from any thread. A signal handler must not take that mutex, so it only
 * sets a lock-free atomic flag, which Poll turns into a Quit before any queued event.
 */
#include "platform/Events.h"

#include <atomic>
#include <csignal>

#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "platform/SdlEvents.h"

namespace Platform {

namespace {

std::atomic<bool> gQuitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnQuitSignal(int)
{
    gQuitSignalled.store(true);
}

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal carry on instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void EventQueue::Push(const Event& event)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.push_back(event);
}

bool EventQueue::Poll(Event* event)
{
    // exchange clears the flag as it reads it, so several signals arriving before one poll give a
    // single Quit.
    if (gQuitSignalled.exchange(false)) {
        *event = Event{};
        event->type = EventType::Quit;
        return true;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    if (mEvents.empty())
        return false;
    *event = mEvents.front();
    mEvents.pop_front();
    return true;
}

void EventQueue::Clear()
{
    // A quit raised by a signal but not yet polled is dropped too.
    gQuitSignalled.store(false);
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.clear();
}

EventQueue& GetEventQueue()
{
    // The function-local static is built on first use, and its initialisation is thread-safe.
    static EventQueue sQueue;
    return sQueue;
}

void PumpWindowEvents()
{
    if (!IsHeadless())
        PumpSdlEvents(GetEventQueue());
}

void PostDocumentArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Index 0 is the program's own name.
        if (!argv[i] || argv[i][0] == '\0' || argv[i][0] == '-')
            continue;
        // The desktop names files in UTF-8; a name beyond Latin-1 cannot be
        // written in our text and would name another file.
        std::string path = UTF8ToLatin1(argv[i], 0);
        // For example "café" in UTF-8 becomes Latin-1 and converts back unchanged, so it is
        // posted; a name holding a character beyond Latin-1 loses it, the round trip differs and
        // the argument is skipped.
        if (path.empty() || Latin1ToUTF8(path) != argv[i])
            continue;
        Event event;
        event.type = EventType::OpenDocument;
        event.path = path;
        GetEventQueue().Push(event);
    }
}

void InstallQuitSignalHandlers()
{
    SetAction(SIGTERM, OnQuitSignal);
    SetAction(SIGINT, OnQuitSignal);
}

void RemoveQuitSignalHandlers()
{
    SetAction(SIGTERM, SIG_DFL);
    SetAction(SIGINT, SIG_DFL);
}

} // namespace Platform
