// Dialogs by id, alerts, opening web addresses with the watchdog that
// decides whether that worked, the text clipboard and the application's small
// file operations.
#include <algorithm>
#include <cstdio>

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/Common.h"
#include "core/Win32Emulation.h"
#include "framework/app/QuibAppBase.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "pak/PakInterface.h"
#include "platform/Desktop.h"

namespace Quib {

namespace {

// Title that Popup puts on every alert it shows.
const char kFatalErrorTitle[] = "FATAL ERROR";

} // namespace

// --- dialogs ---

Dialog* QuibAppBase::NewDialog(int32_t, bool, const std::string&, const std::string&, const std::string&, int32_t)
{
    // This version makes no dialog, so DoDialog here only removes any dialog under the id and
    // returns null.
    return nullptr;
}

Dialog* QuibAppBase::DoDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                              const std::string& footer, int32_t buttonMode)
{
    // Any dialog already under this id is removed and handed to SafeDeleteWidget before the new
    // one is made.
    KillDialog(id);
    Dialog* dialog = NewDialog(id, isModal, header, lines, footer, buttonMode);
    if (dialog)
        AddDialog(id, dialog);
    return dialog;
}

Dialog* QuibAppBase::GetDialog(int32_t id)
{
    auto it = mDialogMap.find(id);
    return it == mDialogMap.end() ? nullptr : it->second;
}

void QuibAppBase::AddDialog(int32_t id, Dialog* dialog)
{
    // A second dialog added under an id already in use replaces the first, which is removed and
    // handed to SafeDeleteWidget.
    KillDialog(id);
    // Zero width means the dialog was never sized: it gets half the application width, centred,
    // with its top a fifth of the way down. With 800x600 that is width 400 at x=(800-400)/2=200,
    // y=120.
    if (dialog->mWidth == 0) {
        int width = mWidth / 2;
        int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);
    // Modal dialogs also become a base modal of the widget manager and call ModalOpen; KillDialog
    // undoes both for modal dialogs.
    if (dialog->IsModal()) {
        mWidgetManager->AddBaseModal(dialog);
        ModalOpen();
    }
}

void QuibAppBase::AddDialog(Dialog* dialog)
{
    AddDialog(dialog->mId, dialog);
}

bool QuibAppBase::KillDialog(int32_t id, bool removeWidget, bool deleteWidget)
{
    auto it = mDialogMap.find(id);
    if (it == mDialogMap.end())
        return false;
    Dialog* dialog = it->second;
    // A dialog closed before it got a result reports 0.
    if (dialog->mResult == Dialog::kNoResult)
        dialog->mResult = 0;
    mDialogList.remove(dialog);
    mDialogMap.erase(it);
    // Deleting implies removing from the parent, even when removeWidget is false.
    if ((removeWidget || deleteWidget) && dialog->mParent)
        dialog->mParent->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalClose();
        mWidgetManager->RemoveBaseModal(dialog);
    }
    // The delete waits for ProcessSafeDeleteList, so the dialog object stays valid after this
    // returns.
    if (deleteWidget)
        SafeDeleteWidget(dialog);
    return true;
}

bool QuibAppBase::KillDialog(int32_t id)
{
    // The id and pointer forms always remove and delete the dialog.
    return KillDialog(id, true, true);
}

bool QuibAppBase::KillDialog(Dialog* dialog)
{
    return KillDialog(dialog->mId, true, true);
}

int QuibAppBase::GetDialogCount()
{
    return int(mDialogMap.size());
}

void QuibAppBase::ModalOpen() {}

void QuibAppBase::ModalClose() {}

// --- alerts ---

int QuibAppBase::MsgBox(const std::string& text, const std::string& title, int)
{
    // The flags are ignored and 0 is returned whatever the user pressed.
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
    // Nothing is shown once shutdown has begun.
    Platform::GetDesktop().Alert(kFatalErrorTitle, text, "OK", "");
}

void QuibAppBase::Popup(const std::wstring& text)
{
    Popup(WStringToString(text));
}

// --- web addresses ---

bool QuibAppBase::OpenURL(const std::string& url, bool shutdownWhenOpened)
{
    // Asking again for the address still being opened reports success without a second open.
    if (mIsOpeningURL && url == mOpeningURL)
        return true;
    mIsOpeningURL = true;
    mShutdownOnURLOpen = shutdownWhenOpened;
    mOpeningURL = url;
    // Start of the watchdog period that TimerHandler measures.
    mOpeningURLTime = GetTickCount();
    // A desktop refusal fails at once; otherwise success or failure is decided later by focus loss
    // or TimerHandler.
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
    // Only a successful open ends the application, and only if the caller asked for it.
    if (mShutdownOnURLOpen)
        Shutdown();
}

void QuibAppBase::TimerHandler()
{
    if (mSEHOccured || !mRunning)
        return;
    // Tick differences are taken unsigned, so they stay right when the tick count wraps.
    uint32_t now = GetTickCount();
    // A starved timer (the desktop busy starting the browser) says nothing
    // about the open for a while.
    if (now - mLastTimerTime > 500)
        mLastBigDelayTime = now;
    mLastTimerTime = now;
    // No verdict until 5 s have passed since the last gap of more than 500 ms between timer calls.
    if (!mIsOpeningURL || now - mLastBigDelayTime <= 5000)
        return;
    // After 8 s with the application in the background the open counts as done; after 12 s still
    // in front it counts as failed; while in front between 8 and 12 s it keeps waiting.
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
    // Text after the first NUL character is dropped.
    return text.substr(0, text.find('\0'));
}

// --- files ---

bool QuibAppBase::WriteBytesToFile(const std::string& path, const void* data, uint32_t length)
{
    // The path is converted first, then written whole through WriteFileAtomically.
    return WriteFileAtomically(ConvertDOSToMacPath(path), data, length);
}

bool QuibAppBase::WriteBufferToFile(const std::string& path, const Buffer& buffer)
{
    return WriteBytesToFile(path, buffer.GetDataPtr(), uint32_t(buffer.GetDataLen()));
}

bool QuibAppBase::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool)
{
    // Reads go through the pak layer with the path unconverted, unlike writes and erases.
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fseek(file, 0, SEEK_END);
    // The size comes from seeking to the end; a negative tell fails the read.
    int size = p_ftell(file);
    p_fseek(file, 0, SEEK_SET);
    if (size < 0) {
        p_fclose(file);
        return false;
    }
    std::string bytes(size_t(size), '\0');
    // An empty file reads nothing and still succeeds; a short read keeps only the bytes read.
    size_t got = size > 0 ? p_fread(bytes.data(), 1, bytes.size(), file) : 0;
    p_fclose(file);
    buffer->Clear();
    buffer->SetData(bytes.data(), got);
    return true;
}

bool QuibAppBase::FileExists(const std::string& path)
{
    // Existence here means the file opens for reading.
    PFILE* file = p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    p_fclose(file);
    return true;
}

bool QuibAppBase::EraseFile(const std::string& path)
{
    // std::remove gives 0 on success.
    return std::remove(ConvertDOSToMacPath(path).c_str()) == 0;
}

} // namespace Quib
