#pragma once
// Pictures of the game under the harness: the frame the window shows, or,
// headless, the widget tree drawn in software.
#include <string>

namespace Quib {
class BramblewickApp;
}

namespace Driver {
class GameDriver;
}

namespace Harness {

// The application draws into a window of its own (BRAMBLEWICK_PLATFORM=sdl).
bool HasWindow(Quib::BramblewickApp& app);
// Draws the screen now and writes it as PNG; false when it could not.
// Drawing takes no random number, so the game goes on as it would have.
bool TakePicture(Driver::GameDriver& game, const std::string& path);

} // namespace Harness
