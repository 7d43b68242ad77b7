#pragma once
// The services of the user's desktop that the application asks for besides
// its window: alerts, the text clipboard, opening a web address or a folder,
// and the main display's mode. Texts cross this interface in Latin-1, the
// program's own 8-bit text; a back end converts at its boundary.
//
// The headless back end shows nothing: alerts go to standard error and take
// their default answer, the clipboard lives in memory and opened addresses
// are recorded. Everything it was asked is kept so that tests can read it.
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshHz = 0; // 0 when the display does not say
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Blocks until the user answers; true when the default button was chosen.
    // An empty alternate button shows the default button alone.
    virtual bool Alert(const std::string& title, const std::string& message, const std::string& defaultButton,
                       const std::string& alternateButton) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // "" when the clipboard holds no text.
    virtual std::string GetClipboardText() = 0;
    // Hands a web address or a folder to the user's opener; false when that could not be started.
    virtual bool OpenURL(const std::string& url) = 0;
    // Shows a folder in the user's file manager; false when the desktop
    // could not do it. May wait a few seconds for the opener's answer, so it
    // is called off the main thread.
    virtual bool OpenFolder(const std::string& path) = 0;
    virtual DisplayMode MainDisplayMode() = 0;
};

class HeadlessDesktop : public Desktop {
public:
    struct AlertRecord {
        std::string title;
        std::string message;
    };

    bool Alert(const std::string& title, const std::string& message, const std::string& defaultButton,
               const std::string& alternateButton) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    bool OpenURL(const std::string& url) override;
    // Recorded with the addresses.
    bool OpenFolder(const std::string& path) override;
    DisplayMode MainDisplayMode() override;

    void SetMainDisplayMode(const DisplayMode& mode);
    std::vector<AlertRecord> GetAlerts();
    std::vector<std::string> GetOpenedURLs();

private:
    std::mutex mMutex;
    std::vector<AlertRecord> mAlerts;
    std::vector<std::string> mOpenedURLs;
    std::string mClipboard;
    DisplayMode mDisplayMode{1920, 1080, 32, 60};
};

// A desktop without a window toolkit: alerts and the clipboard as the
// headless one keeps them, addresses opened for real with xdg-open. The
// window system's desktop below builds on it.
class XdgDesktop : public HeadlessDesktop {
public:
    bool OpenURL(const std::string& url) override;
    bool OpenFolder(const std::string& path) override;
};

// The desktop of the window system: alerts as message boxes (on the main
// thread), the clipboard shared with other programs once the window system
// is up, the display's real mode.
class SdlDesktop : public XdgDesktop {
public:
    bool Alert(const std::string& title, const std::string& message, const std::string& defaultButton,
               const std::string& alternateButton) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    DisplayMode MainDisplayMode() override;
};

// The desktop in use: the headless one when the headless platform is
// selected, else the real one.
Desktop& GetDesktop();
// Replaces the desktop in use (null restores the default); the caller keeps ownership.
void SetDesktop(Desktop* desktop);

// Starts program with one argument, found on the PATH and run without a
// shell, and does not wait for it. An argument beginning with '-' is refused,
// so that no text can pass itself off as an option. False when nothing started.
bool SpawnDetached(const char* program, const std::string& argument);
// The same, then waits up to patience for the program to end: false when
// nothing started or it ended in failure by then. A program still running
// is taken to have done its work (some openers stay with what they opened).
bool SpawnAndWatch(const char* program, const std::string& argument, std::chrono::milliseconds patience);

// Latin-1 text as UTF-8, for the boundaries that speak UTF-8.
std::string Latin1ToUTF8(const std::string& text);
// UTF-8 text as Latin-1. Characters beyond Latin-1 have no 8-bit form: they
// become the replacement, or are dropped when it is 0. Malformed bytes are dropped.
std::string UTF8ToLatin1(const std::string& text, char replacement = '?');

} // namespace Platform
