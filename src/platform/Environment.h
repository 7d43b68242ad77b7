#pragma once
// Where the program lives and runs: the platform back end and the folders of
// the desktop (XDG base directories). Every folder path ends without a separator.
#include <cstdlib>
#include <optional>
#include <string>

namespace Platform {

// An environment variable set for the length of a scope, and put back as it
// was (unset, when it was) at its end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// True when BRAMBLEWICK_PLATFORM=headless: no window, no sound device, a virtual clock.
bool IsHeadless();
// True when BRAMBLEWICK_CLOCK=virtual: a window runs on the virtual clock, so
// it plays the same game as a headless run.
bool WantsVirtualClock();

// BRAMBLEWICK_ACCELERATION=on or off overrides what the acceleration test
// finds out about the display's OpenGL renderer.
enum class AccelerationSetting { Auto, On, Off };
AccelerationSetting GetAccelerationSetting();

// $XDG_DATA_HOME/bramblewick (default ~/.local/share/bramblewick): user data.
std::string UserDataFolder();
// $XDG_CONFIG_HOME/bramblewick (default ~/.config/bramblewick): the preferences file.
std::string UserConfigFolder();
// Notes the current folder as the one the program was started in, before it
// moves into its content folder; StartFolder returns it ("" until noted).
void RememberStartFolder();
std::string StartFolder();
// The read-only content folder: $BRAMBLEWICK_DATA when set (a relative one is
// taken from the start folder), else a "data" folder next to the executable,
// else the one in the source tree it was built from.
std::string ResourceFolder();
// Folder of the running executable.
std::string ExecutableFolder();

} // namespace Platform
