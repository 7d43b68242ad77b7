#pragma once
// The sdl back ends of the desktop services that need the window system:
// message boxes and the text clipboard. Texts are Latin-1.
#include <string>

namespace Platform {

// Blocks until answered; true when the default button was chosen. Shown
// only on the main thread; elsewhere it is written to standard error and
// answered with the default.
bool SdlAlert(const std::string& title, const std::string& message, const std::string& defaultButton,
              const std::string& alternateButton);
// Both false or empty when the window system is not up.
bool SdlSetClipboardText(const std::string& text);
bool SdlGetClipboardText(std::string* text);

} // namespace Platform
