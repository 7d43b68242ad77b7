/*
 * Shows message boxes and reaches the text clipboard through SDL, converting the program's Latin-1
 * text to UTF-8 on the way out and back on the way in. The main thread's id is captured during
 * static initialisation; SdlAlert compares against it and shows a box only there. On any other
 * thread, or when the box cannot be shown, the text goes to standard error and the default answer
 * is returned. The clipboard functions report false until SDL's video subsystem is up.
 */
#include "platform/SdlDesktop.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

#include "platform/Desktop.h"

namespace Platform {

namespace {

// Static initialisation runs on the main thread, before anything else can start one.
const std::thread::id gMainThread = std::this_thread::get_id();

// The ids SDL hands back through chosen, which tell the two buttons apart.
constexpr int kDefaultButtonId = 1;
constexpr int kAlternateButtonId = 0;

} // namespace

bool SdlAlert(const std::string& title, const std::string& message, const std::string& defaultButton,
              const std::string& alternateButton)
{
    std::string utf8Title = Latin1ToUTF8(title);
    std::string utf8Message = Latin1ToUTF8(message);
    if (std::this_thread::get_id() != gMainThread) {
        std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Message.c_str());
        return true;
    }
    std::string utf8Default = Latin1ToUTF8(defaultButton);
    std::string utf8Alternate = Latin1ToUTF8(alternateButton);
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kDefaultButtonId, utf8Default.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAlternateButtonId, utf8Alternate.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = utf8Title.c_str();
    box.message = utf8Message.c_str();
    // With one button only the first entry, the default, is shown; the second is ignored.
    box.numbuttons = alternateButton.empty() ? 1 : 2;
    box.buttons = buttons;
    // Starts at the default id, so the default answer stands when SDL leaves it unwritten.
    int chosen = kDefaultButtonId;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        // No window system to show it on: the text must still reach someone.
        std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Message.c_str());
        return true;
    }
    // Any result other than the alternate's id counts as the default: 1 gives true, 0 gives false.
    return chosen != kAlternateButtonId;
}

bool SdlSetClipboardText(const std::string& text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    // SDL reports success as 0.
    return SDL_SetClipboardText(Latin1ToUTF8(text).c_str()) == 0;
}

bool SdlGetClipboardText(std::string* text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return false;
    *text = UTF8ToLatin1(utf8);
    // The string SDL returns is allocated by SDL and is released only after it has been converted.
    SDL_free(utf8);
    return true;
}

} // namespace Platform
