/*
 * Carries out desktop requests (alerts, clipboard, opening URLs and folders, display mode) through
 * three back ends and chooses which one GetDesktop returns. HeadlessDesktop only records requests
 * under its mutex so that tests can read them back. SdlDesktop uses SDL and falls back to its
 * XdgDesktop base when SDL fails, and XdgDesktop opens things by starting xdg-open through Spawn.
 * The Latin-1 and UTF-8 converters translate the program's Latin-1 text for stderr and for spawned
 * programs, and back again.
 */
#include "platform/Desktop.h"

#include "platform/Environment.h"
#include "platform/SdlDesktop.h"
#include "platform/SdlWindow.h"

#include <atomic>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// The process environment, handed unchanged to each spawned program.
extern char** environ;

namespace Platform {

bool HeadlessDesktop::Alert(const std::string& title, const std::string& message, const std::string&,
                            const std::string&)
{
    // The buttons are ignored and the call always returns true; the text is also printed to
    // stderr.
    std::fprintf(stderr, "%s: %s\n", Latin1ToUTF8(title).c_str(), Latin1ToUTF8(message).c_str());
    std::lock_guard<std::mutex> lock(mMutex);
    mAlerts.push_back({title, message});
    return true;
}

void HeadlessDesktop::SetClipboardText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mClipboard = text;
}

std::string HeadlessDesktop::GetClipboardText()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mClipboard;
}

bool HeadlessDesktop::OpenURL(const std::string& url)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOpenedURLs.push_back(url);
    return true;
}

bool HeadlessDesktop::OpenFolder(const std::string& path)
{
    // Folders land in the same list as URLs, so GetOpenedURLs shows both.
    return OpenURL(path);
}

DisplayMode HeadlessDesktop::MainDisplayMode()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDisplayMode;
}

void HeadlessDesktop::SetMainDisplayMode(const DisplayMode& mode)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDisplayMode = mode;
}

std::vector<HeadlessDesktop::AlertRecord> HeadlessDesktop::GetAlerts()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mAlerts;
}

std::vector<std::string> HeadlessDesktop::GetOpenedURLs()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOpenedURLs;
}

bool XdgDesktop::OpenURL(const std::string& url)
{
    return SpawnDetached("xdg-open", url);
}

bool XdgDesktop::OpenFolder(const std::string& path)
{
    // xdg-open answers at once when it finds no file manager (or none of
    // its tools); one that opens stays quiet or hands over and ends well.
    return SpawnAndWatch("xdg-open", path, std::chrono::seconds(5));
}

bool SdlDesktop::Alert(const std::string& title, const std::string& message, const std::string& defaultButton,
                       const std::string& alternateButton)
{
    return SdlAlert(title, message, defaultButton, alternateButton);
}

void SdlDesktop::SetClipboardText(const std::string& text)
{
    // When SDL cannot set the clipboard, the request goes to the XdgDesktop base instead.
    if (!SdlSetClipboardText(text))
        XdgDesktop::SetClipboardText(text);
}

std::string SdlDesktop::GetClipboardText()
{
    std::string text;
    if (SdlGetClipboardText(&text))
        return text;
    return XdgDesktop::GetClipboardText();
}

DisplayMode SdlDesktop::MainDisplayMode()
{
    DisplayMode mode = GetSdlMainDisplayMode();
    // A non-positive width is taken as no answer from SDL, and the XdgDesktop base is asked
    // instead.
    return mode.width > 0 ? mode : XdgDesktop::MainDisplayMode();
}

namespace {

std::atomic<Desktop*> gDesktop{nullptr};

Desktop& DefaultDesktop()
{
    // Both back ends are built on the first call, while IsHeadless is asked again on every call.
    static HeadlessDesktop sHeadless;
    static SdlDesktop sSdl;
    if (IsHeadless())
        return sHeadless;
    return sSdl;
}

} // namespace

Desktop& GetDesktop()
{
    Desktop* desktop = gDesktop.load();
    return desktop ? *desktop : DefaultDesktop();
}

void SetDesktop(Desktop* desktop)
{
    gDesktop.store(desktop);
}

namespace {

// Starts program with its one argument; 0 when nothing started.
pid_t Spawn(const char* program, const std::string& argument)
{
    // An argument that starts with '-' is refused so that it cannot be read as an option: "--help"
    // starts nothing.
    if (argument.empty() || argument[0] == '-')
        return 0;
    std::string utf8 = Latin1ToUTF8(argument);
    char* argv[] = {const_cast<char*>(program), utf8.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up on PATH; a non-zero result means no child exists, hence
    // the 0.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

// A small waiter collects the program when it ends, so that no zombie stays behind.
void CollectLater(pid_t pid)
{
    try {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error&) {
        // Without a waiter thread, only one non-blocking reap is tried, and it collects the child
        // only if the child has already ended.
        waitpid(pid, nullptr, WNOHANG);
    }
}

} // namespace

bool SpawnDetached(const char* program, const std::string& argument)
{
    const pid_t pid = Spawn(program, argument);
    if (pid == 0)
        return false;
    // The opener usually hands over to another program and ends at once.
    CollectLater(pid);
    return true;
}

bool SpawnAndWatch(const char* program, const std::string& argument, std::chrono::milliseconds patience)
{
    const pid_t pid = Spawn(program, argument);
    if (pid == 0)
        return false;
    // Polls every 20 ms. An exit within the patience gives true only for exit status 0, while a
    // child still running at the deadline is counted as success and handed to a waiter.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A failed waitpid leaves nothing to wait for, so it counts as failure.
        if (ended < 0)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    CollectLater(pid);
    return true;
}

std::string Latin1ToUTF8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // Each byte from 0x80 up becomes two bytes: 0xE9 gives C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string UTF8ToLatin1(const std::string& text, char replacement)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        // A byte that is not a valid lead, or a sequence cut off by the end of the text, is
        // skipped one byte at a time.
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            ++i;
            continue;
        }
        // C3 A9 decodes as 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        // Code points above 0xFF, such as E2 82 AC decoding to 0x20AC, become replacement, or are
        // dropped when replacement is 0.
        if (code <= 0xFF)
            out += char(code);
        else if (replacement != 0)
            out += replacement;
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace Platform
