#pragma once
// The sdl back end of the input queue: SDL's events translated into the
// queue's records, and a scripted source that posts events into SDL's own
// queue as the window system would, so that tests drive the translation
// without a display.
#include <cstdint>
#include <string>

namespace Platform {

class EventQueue;

// Translates everything SDL has pending into the queue.
void PumpSdlEvents(EventQueue& queue);
// Whether the mouse is acquired: pointer hidden and held, motion reported relative.
void SetSdlMouseAcquired(bool acquired);

namespace ScriptedInput {

// Opens SDL's event queue (no display needed); false when SDL refuses.
bool Start();
void Stop();
// Keys by SDL's key names ("A", "7", "Return", "Escape", "Left Shift",
// "F5", "Keypad 3"); modifiers are the Modifier bits held after the event.
void Key(const char* keyName, bool down, uint32_t modifiers, bool repeat = false);
void Text(const std::string& utf8);
// Buttons in SDL's numbering: 1 left, 2 middle, 3 right.
void MouseButton(int button, bool down, int x, int y);
void MouseMotion(int x, int y, int dx, int dy, bool buttonHeld);
void Wheel(int dx, int dy);
void DropFile(const std::string& utf8Path);
enum class WindowChange { FocusGained, FocusLost, Minimized, Restored, Enter, Leave, Close };
void Window(WindowChange change);

} // namespace ScriptedInput

} // namespace Platform
