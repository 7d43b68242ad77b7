/*
 * Answers, from the process environment and the file system, where the program runs: which back
 * end and clock it uses, whether an acceleration override is set, the XDG user folders, the
 * executable's folder and the content folder. An environment variable set to the empty string
 * counts as unset throughout. The start folder is the only shared state; a mutex guards it.
 * RememberStartFolder has to run before the program changes into its content folder, or a relative
 * BRAMBLEWICK_DATA cannot be resolved against where the user started it.
 */
#include "platform/Environment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#ifndef BRAMBLEWICK_SOURCE_DATA
#define BRAMBLEWICK_SOURCE_DATA ""
#endif

namespace Platform {

namespace {

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // An empty value falls back as well, so HOME="" gives "/tmp".
    return (value && *value) ? std::string(value) : fallback;
}

std::string HomeFolder()
{
    return EnvOr("HOME", "/tmp");
}

std::mutex gStartFolderLock;
std::string gStartFolder;

bool IsDir(const std::string& path)
{
    struct stat st {};
    // The empty path is refused before stat is asked about it.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool IsHeadless()
{
    const char* value = std::getenv("BRAMBLEWICK_PLATFORM");
    // Only the exact lowercase word selects headless; "Headless" or any other value keeps the
    // window back end.
    return value && std::strcmp(value, "headless") == 0;
}

bool WantsVirtualClock()
{
    const char* value = std::getenv("BRAMBLEWICK_CLOCK");
    return value && std::strcmp(value, "virtual") == 0;
}

AccelerationSetting GetAccelerationSetting()
{
    std::string value = EnvOr("BRAMBLEWICK_ACCELERATION", "");
    if (value == "on")
        return AccelerationSetting::On;
    if (value == "off")
        return AccelerationSetting::Off;
    // Unset, empty or any other spelling such as "ON" leaves the decision to the acceleration
    // test.
    return AccelerationSetting::Auto;
}

// The desktop convention: a relative base folder is invalid and is ignored.
static std::string XdgBase(const char* name, const std::string& fallback)
{
    std::string value = EnvOr(name, "");
    // For example XDG_CONFIG_HOME="conf" is relative and gives the fallback, while "/srv/conf" is
    // used as it stands.
    return (!value.empty() && value[0] == '/') ? value : fallback;
}

std::string UserDataFolder()
{
    // With HOME=/home/u and XDG_DATA_HOME unset this gives /home/u/.local/share/bramblewick.
    return XdgBase("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/bramblewick";
}

std::string UserConfigFolder()
{
    return XdgBase("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/bramblewick";
}

std::string ExecutableFolder()
{
    char buf[4096];
    // readlink writes no terminating NUL, so the string is built from the returned length n.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, size_t(n));
    size_t slash = path.rfind('/');
    // For example /usr/games/bw gives /usr/games; a target with no slash gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void RememberStartFolder()
{
    char buf[4096];
    const char* cwd = getcwd(buf, sizeof(buf));
    std::lock_guard<std::mutex> lock(gStartFolderLock);
    // When getcwd fails, for example on a path longer than the buffer, "" is stored, which
    // StartFolder then returns just as it does before any call.
    gStartFolder = cwd ? cwd : "";
}

std::string StartFolder()
{
    std::lock_guard<std::mutex> lock(gStartFolderLock);
    return gStartFolder;
}

std::string ResourceFolder()
{
    std::string fromEnv = EnvOr("BRAMBLEWICK_DATA", "");
    if (!fromEnv.empty()) {
        // The program makes the content folder the current one while it
        // starts, so a relative setting must not be read from there.
        if (fromEnv[0] != '/') {
            std::string start = StartFolder();
            // For example a start folder of /home/u/src and BRAMBLEWICK_DATA=assets give
            // /home/u/src/assets; with no start folder noted, the relative value is returned
            // unchanged.
            if (!start.empty())
                return start + "/" + fromEnv;
        }
        return fromEnv;
    }
    std::string besideExe = ExecutableFolder() + "/data";
    if (IsDir(besideExe))
        return besideExe;
    // This is "" when the build defined no source data folder.
    return BRAMBLEWICK_SOURCE_DATA;
}

} // namespace Platform
