// Alerts, opening web addresses with the watchdog that decides whether that
// worked, the text clipboard and the application's small file operations.
#include <cstdio>

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/Common.h"
#include "core/Win32Emulation.h"
#include "framework/app/QuibAppBase.h"
#include "pak/PakInterface.h"
#include "platform/Desktop.h"

namespace Quib {

namespace {

const char kFatalErrorTitle[] = "FATAL ERROR";

} // namespace

int QuibAppBase::MsgBox(const std::string& text, const std::string& title, int)
{
    Platform::GetDesktop().Alert(title, text, "OK", "");
    return 0;
}

int QuibAppBase::MsgBox(const std::wstring& text, const std::wstring& title, int flags)
{
    return MsgBox(WStringToString(text), WStringToString(title), flags);
}

void QuibAppBase::Popup(const std::string& text)
{
    if (mShutdown)
        return;
    Platform::GetDesktop().Alert(kFatalErrorTitle, text, "OK", "");
}

void QuibAppBase::Popup(const std::wstring& text)
{
    Popup(WStringToString(text));
}

// --- web addresses ---

bool QuibAppBase::OpenURL(const std::string& url, bool shutdownWhenOpened)
{
    if (mIsOpeningURL && url == mOpeningURL)
        return true;
    mIsOpeningURL = true;
    mShutdownOnURLOpen = shutdownWhenOpened;
    mOpeningURL = url;
    mOpeningURLTime = GetTickCount();
    if (!Platform::GetDesktop().OpenURL(url)) {
        URLOpenFailed(url);
        return false;
    }
    return true;
}

void QuibAppBase::URLOpenFailed(const std::string&)
{
    mIsOpeningURL = false;
}

void QuibAppBase::URLOpenSucceeded(const std::string&)
{
    mIsOpeningURL = false;
    if (mShutdownOnURLOpen)
        Shutdown();
}

void QuibAppBase::TimerHandler()
{
    if (mSEHOccured || !mRunning)
        return;
    uint32_t now = GetTickCount();
    // A starved timer (the desktop busy starting the browser) says nothing
    // about the open for a while.
    if (now - mLastTimerTime > 500)
        mLastBigDelayTime = now;
    mLastTimerTime = now;
    if (!mIsOpeningURL || now - mLastBigDelayTime <= 5000)
        return;
    uint32_t elapsed = now - mOpeningURLTime;
    if (elapsed > 8000 && !mActive)
        URLOpenSucceeded(mOpeningURL);
    else if (elapsed > 12000 && mActive)
        URLOpenFailed(mOpeningURL);
}

// --- clipboard ---

void QuibAppBase::CopyToClipboard(const std::string& text)
{
    Platform::GetDesktop().SetClipboardText(text);
}

std::string QuibAppBase::GetClipboard()
{
    std::string text = Platform::GetDesktop().GetClipboardText();
    return text.substr(0, text.find('\0'));
}

// --- files ---

bool QuibAppBase::WriteBytesToFile(const std::string& path, const void* data, uint32_t length)
{
    return WriteFileAtomically(ConvertDOSToMacPath(path), data, length);
}

bool QuibAppBase::WriteBufferToFile(const std::string& path, const Buffer& buffer)
{
    return WriteBytesToFile(path, buffer.GetDataPtr(), uint32_t(buffer.GetDataLen()));
}

bool QuibAppBase::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool)
{
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fseek(file, 0, SEEK_END);
    int size = p_ftell(file);
    p_fseek(file, 0, SEEK_SET);
    if (size < 0) {
        p_fclose(file);
        return false;
    }
    std::string bytes(size_t(size), '\0');
    size_t got = size > 0 ? p_fread(bytes.data(), 1, bytes.size(), file) : 0;
    p_fclose(file);
    buffer->Clear();
    buffer->SetData(bytes.data(), got);
    return true;
}

bool QuibAppBase::FileExists(const std::string& path)
{
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fclose(file);
    return true;
}

bool QuibAppBase::EraseFile(const std::string& path)
{
    return std::remove(ConvertDOSToMacPath(path).c_str()) == 0;
}

} // namespace Quib
