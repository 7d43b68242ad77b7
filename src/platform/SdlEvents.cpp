// SDL's events as the application's input records: keys in the Windows
// virtual-key numbering, modifier keys as presses and releases of their own
// codes in a fixed order, the primary button with Control held as the
// secondary one (release included), text in Latin-1, files dropped on the
// window as documents to open.
#include "platform/SdlEvents.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/Desktop.h"
#include "platform/Events.h"

namespace Platform {

namespace {

// When true, motion and button events come out as the Acquired kinds, without pointer positions;
// it is atomic, so SetSdlMouseAcquired may be called from any thread.
std::atomic<bool> gMouseAcquired{false};

// A result of 0 means the key has no code here; TranslateKey then posts only modifier changes,
// which is how a lone Shift press is reported.
int32_t VirtualKeyFromSdl(SDL_Keycode sym)
{
    // SDL's letter keycodes are the lowercase characters, so SDLK_q gives 'Q', 81.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return int32_t(sym - SDLK_a + 'A');
    // SDL's digit keycodes are their ASCII characters, which equal the virtual-key codes '0' to
    // '9'.
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return int32_t(sym);
    // Keypad digits share the top-row codes: SDLK_KP_5 gives '5'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return int32_t(sym - SDLK_KP_1 + '1');
    // F1 gives 112, up to F12 at 123.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return int32_t(sym - SDLK_F1 + 112);
    switch (sym) {
    case SDLK_KP_0:
        return '0';
    case SDLK_ESCAPE:
        return 27;
    case SDLK_RETURN:
        return 13;
    case SDLK_TAB:
        return 9;
    case SDLK_SPACE:
        return 32;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_DELETE:
        return 46;
    case SDLK_HOME:
        return 36;
    case SDLK_END:
        return 35;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_CLEAR:
    case SDLK_KP_CLEAR:
        // Clear takes 144, the same code PostModifierChanges uses for Num Lock.
        return 144;
    case SDLK_UP:
        return 38;
    case SDLK_DOWN:
        return 40;
    case SDLK_LEFT:
        return 37;
    case SDLK_RIGHT:
        return 39;
    default:
        return 0;
    }
}

uint32_t ModifiersFromSdl(uint16_t mod)
{
    uint32_t modifiers = 0;
    // SDL's combined masks cover both the left and the right key, so either one sets the bit.
    if (mod & KMOD_GUI)
        modifiers |= MODIFIER_COMMAND;
    if (mod & KMOD_SHIFT)
        modifiers |= MODIFIER_SHIFT;
    if (mod & KMOD_CAPS)
        modifiers |= MODIFIER_CAPSLOCK;
    if (mod & KMOD_ALT)
        modifiers |= MODIFIER_OPTION;
    if (mod & KMOD_CTRL)
        modifiers |= MODIFIER_CONTROL;
    if (mod & KMOD_NUM)
        modifiers |= MODIFIER_NUMLOCK;
    return modifiers;
}

// This is the inverse used by scripted input; it sets the left-hand bits, which ModifiersFromSdl
// maps back to the same bits.
uint16_t ModifiersToSdl(uint32_t modifiers)
{
    uint16_t mod = 0;
    if (modifiers & MODIFIER_COMMAND)
        mod |= KMOD_LGUI;
    if (modifiers & MODIFIER_SHIFT)
        mod |= KMOD_LSHIFT;
    if (modifiers & MODIFIER_CAPSLOCK)
        mod |= KMOD_CAPS;
    if (modifiers & MODIFIER_OPTION)
        mod |= KMOD_LALT;
    if (modifiers & MODIFIER_CONTROL)
        mod |= KMOD_LCTRL;
    if (modifiers & MODIFIER_NUMLOCK)
        mod |= KMOD_NUM;
    return mod;
}

// What translation remembers between events.
struct InputState {
    // The modifier set last reported, against which each key event's set is compared to find
    // presses and releases.
    uint32_t modifiers = 0;
    // Set when a primary press was turned into a secondary one, so that its release is turned too.
    bool ctrlClickAsRight = false;
    // The last pointer position; SDL's enter and leave events carry none, so they reuse this.
    int32_t lastX = 0;
    int32_t lastY = 0;
};

InputState gState;

Event MakeEvent(EventType type)
{
    Event event;
    event.type = type;
    return event;
}

Event PointerEvent(EventType type, int32_t x, int32_t y)
{
    Event event = MakeEvent(type);
    event.x = x;
    event.y = y;
    gState.lastX = x;
    gState.lastY = y;
    return event;
}

// Each modifier that changed becomes a press or release of its key, always
// in this order.
void PostModifierChanges(uint32_t modifiers, EventQueue& queue)
{
    static const struct {
        uint32_t bit;
        // Virtual-key codes: 91 left Windows key, 16 Shift, 20 Caps Lock, 18 Alt, 17 Control, 144
        // Num Lock.
        int32_t keyCode;
    } kModifierKeys[] = {{MODIFIER_COMMAND, 91}, {MODIFIER_SHIFT, 16},   {MODIFIER_CAPSLOCK, 20},
                         {MODIFIER_OPTION, 18},  {MODIFIER_CONTROL, 17}, {MODIFIER_NUMLOCK, 144}};
    for (const auto& key : kModifierKeys) {
        // The XOR picks the bits that changed: going from Shift (0x200) to Shift with Control
        // (0x1200) leaves 0x1000, so only a KeyDown with code 17 is posted.
        if ((modifiers ^ gState.modifiers) & key.bit) {
            Event event = MakeEvent((modifiers & key.bit) ? EventType::KeyDown : EventType::KeyUp);
            event.keyCode = key.keyCode;
            event.modifiers = modifiers;
            queue.Push(event);
        }
    }
    // Stored last, so the next call compares against this set.
    gState.modifiers = modifiers;
}

void TranslateKey(const SDL_KeyboardEvent& key, EventQueue& queue)
{
    // Modifier changes are posted before the key, so the key's own event already carries the
    // updated set.
    PostModifierChanges(ModifiersFromSdl(key.keysym.mod), queue);
    int32_t keyCode = VirtualKeyFromSdl(key.keysym.sym);
    if (keyCode == 0)
        return;
    // Key-ups are never repeats; SDL's repeat flag marks presses made by auto-repeat.
    EventType type = key.type == SDL_KEYUP ? EventType::KeyUp : key.repeat ? EventType::KeyRepeat : EventType::KeyDown;
    Event event = MakeEvent(type);
    event.keyCode = keyCode;
    event.modifiers = gState.modifiers;
    queue.Push(event);
}

// Buttons in the desktop's numbering: 1 primary, 2 secondary, 3 middle.
int DesktopButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

void TranslateButton(const SDL_MouseButtonEvent& sdlEvent, EventQueue& queue)
{
    const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
    const int button = DesktopButton(sdlEvent.button);
    // Buttons other than these three, such as the side buttons, are dropped.
    if (button == 0)
        return;
    if (gMouseAcquired.load()) {
        Event event = MakeEvent(down ? EventType::AcquiredMouseDown : EventType::AcquiredMouseUp);
        // Acquired numbering starts at 0: primary 1 gives 0, secondary 2 gives 1, middle 3 gives
        // 2.
        event.button = button - 1;
        queue.Push(event);
        return;
    }
    int32_t clickCount = button == 2 ? -1 : button == 3 ? 3 : 1;
    if (button == 1) {
        const bool control = (gState.modifiers & MODIFIER_CONTROL) != 0;
        // For example, Control held while the primary is pressed gives MouseDown with -1; if
        // Control is let go before the primary is released, the flag still turns that MouseUp into
        // -1, and the flag is then cleared.
        if (down && control) {
            gState.ctrlClickAsRight = true;
            clickCount = -1;
        } else if (!down) {
            if (control || gState.ctrlClickAsRight)
                clickCount = -1;
            gState.ctrlClickAsRight = false;
        }
    }
    Event event = PointerEvent(down ? EventType::MouseDown : EventType::MouseUp, sdlEvent.x, sdlEvent.y);
    event.clickCount = clickCount;
    queue.Push(event);
}

void TranslateMotion(const SDL_MouseMotionEvent& motion, EventQueue& queue)
{
    if (gMouseAcquired.load()) {
        Event event = MakeEvent(EventType::AcquiredMouseMove);
        event.dx = float(motion.xrel);
        event.dy = float(motion.yrel);
        queue.Push(event);
        return;
    }
    // A non-zero button mask means some button is held, which makes the motion a drag.
    queue.Push(PointerEvent(motion.state != 0 ? EventType::MouseDrag : EventType::MouseMove, motion.x, motion.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel, EventQueue& queue)
{
    // The vertical amount is used when present, otherwise the horizontal one; a flipped wheel is
    // negated so both directions of reporting give the same sign.
    int32_t delta = wheel.y != 0 ? wheel.y : wheel.x;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        delta = -delta;
    if (delta == 0)
        return;
    Event event = MakeEvent(EventType::MouseWheel);
    event.wheelDelta = delta;
    queue.Push(event);
}

void TranslateText(const char* utf8, EventQueue& queue)
{
    // A character with no Latin-1 form cannot be typed into our text.
    for (char c : UTF8ToLatin1(utf8, 0)) {
        Event event = MakeEvent(EventType::KeyChar);
        event.character = c;
        queue.Push(event);
    }
}

void TranslateWindow(const SDL_WindowEvent& window, EventQueue& queue)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        queue.Push(MakeEvent(EventType::GotFocus));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        queue.Push(MakeEvent(EventType::LostFocus));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        queue.Push(MakeEvent(EventType::WindowHidden));
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        queue.Push(MakeEvent(EventType::WindowShown));
        break;
    case SDL_WINDOWEVENT_ENTER:
        // SDL gives no position with enter or leave, so the last known pointer position is used.
        queue.Push(PointerEvent(EventType::MouseEnter, gState.lastX, gState.lastY));
        break;
    case SDL_WINDOWEVENT_LEAVE:
        queue.Push(PointerEvent(EventType::MouseExit, gState.lastX, gState.lastY));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        queue.Push(MakeEvent(EventType::Quit));
        break;
    default:
        break;
    }
}

void TranslateDrop(char* utf8Path, EventQueue& queue)
{
    std::string path = UTF8ToLatin1(utf8Path, 0);
    // A name beyond Latin-1 cannot be written in our text and would name another file.
    if (!path.empty() && Latin1ToUTF8(path) == utf8Path) {
        Event event = MakeEvent(EventType::OpenDocument);
        event.path = path;
        queue.Push(event);
    }
    // SDL allocates the dropped name, so it is freed here whether or not an event was posted;
    // DropFile allocates its copy with SDL_strdup so the same free applies.
    SDL_free(utf8Path);
}

void Translate(SDL_Event& sdlEvent, EventQueue& queue)
{
    switch (sdlEvent.type) {
    case SDL_QUIT:
        queue.Push(MakeEvent(EventType::Quit));
        break;
    case SDL_WINDOWEVENT:
        TranslateWindow(sdlEvent.window, queue);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(sdlEvent.key, queue);
        break;
    case SDL_TEXTINPUT:
        TranslateText(sdlEvent.text.text, queue);
        break;
    case SDL_MOUSEMOTION:
        TranslateMotion(sdlEvent.motion, queue);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(sdlEvent.button, queue);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(sdlEvent.wheel, queue);
        break;
    case SDL_DROPFILE:
        TranslateDrop(sdlEvent.drop.file, queue);
        break;
    default:
        break;
    }
}

void Push(SDL_Event& event)
{
    // Scripted events are stamped with the current tick count before they join SDL's queue, where
    // PumpSdlEvents reads them as if they were real input.
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

} // namespace

void PumpSdlEvents(EventQueue& queue)
{
    // Before SDL's events subsystem is up, or after ScriptedInput::Stop, there is nothing to poll.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event;
    // Drains everything SDL has pending in a single call, in the order it arrived.
    while (SDL_PollEvent(&event))
        Translate(event, queue);
}

void SetSdlMouseAcquired(bool acquired)
{
    gMouseAcquired.store(acquired);
}

namespace ScriptedInput {

bool Start()
{
    // Resets translation, so a script starts with no modifiers held, no pending Control-click and
    // the pointer at 0,0.
    gState = InputState{};
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void Stop()
{
    // Events still waiting in SDL's queue are discarded before the subsystem closes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Key(const char* keyName, bool down, uint32_t modifiers, bool repeat)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    // Takes SDL key names such as "Return"; an unknown name gives SDLK_UNKNOWN, which maps to 0,
    // so only modifier changes are posted.
    event.key.keysym.sym = SDL_GetKeyFromName(keyName);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    event.key.keysym.mod = ModifiersToSdl(modifiers);
    Push(event);
}

void Text(const std::string& utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The zeroed event and the copy limit of size minus one keep the text NUL-terminated; longer
    // text is cut to fit the fixed buffer.
    std::strncpy(event.text.text, utf8.c_str(), sizeof(event.text.text) - 1);
    Push(event);
}

void MouseButton(int button, bool down, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL's numbering: 1 left, 2 middle, 3 right.
    event.button.button = uint8_t(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

void MouseMotion(int x, int y, int dx, int dy, bool buttonHeld)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // A held button is reported as the left one, which is enough for TranslateMotion to produce
    // MouseDrag.
    event.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
}

void Wheel(int dx, int dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = dx;
    event.wheel.y = dy;
    // Normal direction, so the deltas pass through TranslateWheel unchanged.
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void DropFile(const std::string& utf8Path)
{
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(utf8Path.c_str());
    Push(event);
}

void Window(WindowChange change)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    switch (change) {
    case WindowChange::FocusGained:
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case WindowChange::FocusLost:
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case WindowChange::Minimized:
        event.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case WindowChange::Restored:
        event.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    case WindowChange::Enter:
        event.window.event = SDL_WINDOWEVENT_ENTER;
        break;
    case WindowChange::Leave:
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        break;
    case WindowChange::Close:
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    }
    // The window id stays 0, since translation reads only the kind of change.
    Push(event);
}

} // namespace ScriptedInput

} // namespace Platform
