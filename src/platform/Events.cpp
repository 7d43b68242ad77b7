#include "platform/Events.h"

#include <atomic>
#include <csignal>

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
    gQuitSignalled.store(false);
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.clear();
}

EventQueue& GetEventQueue()
{
    static EventQueue sQueue;
    return sQueue;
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
