// Construction, Init, Shutdown, destruction, the command line, crash
// information, the empty hooks and the lower libraries' host interfaces.
#include "framework/app/QuibAppBase.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/Common.h"
#include "core/MTRand.h"
#include "core/Win32Emulation.h"
#include "framework/app/ScriptedInput.h"
#include "framework/app/SettingsStore.h"
#include "framework/app/UpdateCounter.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/SWMembers.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "pak/PakInterface.h"
#include "platform/AudioOutput.h"
#include "platform/Cursor.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "platform/Events.h"
#include "platform/Window.h"

namespace Quib {

QuibAppBase* gQuibAppBase = nullptr;

namespace {

// The program's version as the title and the crash report show it.
const char kProductVersion[] = "1.0";

// Shared and loaded images become display images once the display exists.
class AppImageRegistry : public ImageRegistry {
public:
    AppImageRegistry(CritSect& displayLock, QuibAppBase* app) : ImageRegistry(displayLock, app), mApp(app) {}

protected:
    MemoryImage* NewDisplayImage() override
    {
        if (mApp->mDDInterface)
            return new DDImage(mApp->mDDInterface);
        return ImageRegistry::NewDisplayImage();
    }

private:
    QuibAppBase* mApp;
};

} // namespace

QuibAppBase::QuibAppBase()
    : mTimeLoaded(GetTickCount()), mLastDrawTick(timeGetTime()), mNextDrawTick(mLastDrawTick)
{
    gQuibAppBase = this;
    mProductVersion = GetProductVersion();
    mStringProperties["UPDATE_CHECK_TITLE"] = L"Update Check";
    mStringProperties["UPDATE_CHECK_BODY"] = L"Checking if there are any updates available for this product ...";
    mStringProperties["UP_TO_DATE_TITLE"] = L"Up to Date";
    mStringProperties["UP_TO_DATE_BODY"] = L"There are no updates available for this product at this time.";
    mStringProperties["NEW_VERSION_TITLE"] = L"New Version";
    mStringProperties["NEW_VERSION_BODY"] =
        L"There is an update available for this product.  Would you like to visit the web site to download it?";
    for (size_t i = 0; i < mAddSaturationTable.size(); ++i)
        mAddSaturationTable[i] = uint8_t(i <= 255 ? i : 255);

    // The screen's pixel layout until a display reports its own: 8 bits per channel, 0xRRGGBB.
    mNativeDisplay.mRedMask = 0xFF0000;
    mNativeDisplay.mGreenMask = 0x00FF00;
    mNativeDisplay.mBlueMask = 0x0000FF;
    mNativeDisplay.mRedBits = mNativeDisplay.mGreenBits = mNativeDisplay.mBlueBits = 8;
    mNativeDisplay.mRedShift = 16;
    mNativeDisplay.mGreenShift = 8;
    mNativeDisplay.mBlueShift = 0;

    mImageRegistry = std::make_unique<AppImageRegistry>(mDisplayLock, this);
    SetGraphicsHost(this);
    SetUpdateCountSource(&mUpdateCount);
    mWidgetManager = new WidgetManager(this);
    SetAppDialogListener(this);
    mResourceManager = new ResourceManager(this);
    SWTri_AddAllDrawTriFuncs();
}

QuibAppBase::~QuibAppBase()
{
    Shutdown();
    StoreAccelerationChoice();
    // Nothing below may go while the loading thread can still use it.
    WaitForLoadingThread();
    for (auto& [id, dialog] : mDialogMap) {
        mWidgetManager->RemoveWidget(dialog);
        if (dialog->mParent)
            dialog->mParent->RemoveWidget(dialog);
        delete dialog;
    }
    mDialogMap.clear();
    mDialogList.clear();
    // What is still queued was never reached by a loop; nothing can use it now.
    for (const WidgetSafeDeleteInfo& info : mSafeDeleteList)
        delete info.mWidget;
    mSafeDeleteList.clear();
    delete mWidgetManager;
    mWidgetManager = nullptr;
    SetAppDialogListener(nullptr);
    delete mResourceManager;
    mResourceManager = nullptr;
    mImageRegistry.reset();
    delete mDDInterface;
    mDDInterface = nullptr;
    delete mMusicInterface;
    mMusicInterface = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;
    // The sound manager was the last source of the process's audio output.
    Platform::CloseAudioOutput();
    // The packs this application opened (its main.pak, level packs) are the
    // process's; nothing reads them now (the songs and sounds are gone), and a
    // later application of the process reads its own folder.
    gPakInterface->RemovePakFiles();
    for (auto& cursor : mCursorImages)
        cursor.reset();
    mWindow = nullptr;
    mOwnedWindow.reset();
    if (mQuitSignalsInstalled)
        Platform::RemoveQuitSignalHandlers();
    SetUpdateCountSource(nullptr);
    SetGraphicsHost(nullptr);
    gQuibAppBase = nullptr;
}

void QuibAppBase::WaitForLoadingThread()
{
    while (mLoadingThreadStarted && !mLoadingThreadCompleted.load(std::memory_order_acquire)) {
        Sleep(20);
        // Under the virtual clock the sleep returns at once; let the loader run.
        std::this_thread::yield();
    }
}

void QuibAppBase::Init()
{
    // On this platform the quit request and the input handlers cannot fail to
    // install, so Init never stops half way.
    Platform::InstallQuitSignalHandlers();
    mQuitSignalsInstalled = true;

    mPrimaryThreadId = pthread_self();
    if (mShutdown)
        return;

    // Settings that name files (the content folder, a scripted run's files)
    // are relative to where the program was started, before the content
    // folder becomes the current one.
    Platform::RememberStartFolder();
    const std::filesystem::path startFolder = Platform::StartFolder();
    SetResourceFolderAsDefault();
    InitPropertiesHook();
    ReadFromRegistry();
    gPakInterface->AddPakFile("main.pak");
    SRand(GetTickCount());
    srandom(GetTickCount());

    std::string dataFolder;
    if (CreateApplicationDataFolder(mCompanyName, mProdName, &dataFolder))
        SetAppDataFolder(dataFolder);

    PreDisplayHook();
    mWidgetManager->Resize(TRect<int>(0, 0, mWidth, mHeight), TRect<int>(0, 0, mWidth, mHeight));

    Platform::DisplayMode display = Platform::GetDesktop().MainDisplayMode();
    mDisplayBitDepth = display.bitsPerPixel;
    mNoWindowedMode = mDisplayBitDepth != 16 && mDisplayBitDepth != 32;
    if (mIsWindowed && !mDisplayModeChanged && (mWidth >= display.width || mHeight >= display.height)) {
        mIsWindowed = false;
        mForceFullscreen = true;
    }

    MakeWindow();
    if (!mSoundManager)
        mSoundManager = CreateSoundManager();
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicInterface(mWindow);
    SetMusicVolume(mMusicVolume);

    InitHook();
    mScript = ScriptedInput::FromEnvironment(this, GetScriptHost(), startFolder);
    SetNumberLocale(GetString("LOCALE", "C"));
    SWTri_AddDrawTriFunc(true, true, false, false, 0x8888, true, DrawTriangle_8888_TEX1_TALPHA1_MOD0_GLOB0_BLEND1);
    mInitialized = true;
}

void QuibAppBase::Shutdown()
{
    if (mPrimaryThreadId != 0 && !pthread_equal(mPrimaryThreadId, pthread_self())) {
        mCloseRequest = true;
        return;
    }
    if (mShutdown)
        return;
    mExitToTop = true;
    mShutdown = true;
    ShutdownHook();
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
    if (!mIsPhysWindowed && mDDInterface && mDDInterface->m3DInterface->mRenderer)
        mDDInterface->m3DInterface->mRenderer->shutdown();
    if (mWindow)
        mWindow->Hide();
    RestoreScreenResolution();
    if (mReadFromRegistry)
        WriteToRegistry();
}

void QuibAppBase::DoExit(int code)
{
    RestoreScreenResolution();
    std::exit(code);
}

void QuibAppBase::RestoreScreenResolution()
{
    // Nothing switches the display's mode on this platform; the flag only
    // records that it would have to be switched back.
    if (mDisplayModeChanged) {
        mDisplayModeChanged = false;
        mIsWindowed = true;
    }
}

void QuibAppBase::LoadResourceManifest()
{
    if (!mResourceManager->ParseResourcesFile("properties/resources.xml"))
        ShowResourceError(true);
}

void QuibAppBase::ShowResourceError(bool doExit)
{
    Popup(mResourceManager->GetErrorText());
    // A start-up that cannot go on is a failure, whatever the alert said.
    if (doExit)
        DoExit(1);
}

// --- command line ---

std::string QuibAppBase::GetCmdLine()
{
    // The desktop starts the program with no command-line text of this kind.
    return std::string();
}

void QuibAppBase::DoParseCmdLine()
{
    std::string line = GetCmdLine();
    if (!line.empty())
        ParseCmdLine(line);
    mCmdLineParsed = true;
}

void QuibAppBase::ParseCmdLine(const std::string& cmdLine)
{
    std::string key;
    std::string value;
    bool inQuotes = false;
    bool inValue = false;
    for (size_t i = 0; i < cmdLine.size(); ++i) {
        char c = cmdLine[i];
        bool tokenEnd = false;
        if (c == '"') {
            inQuotes = !inQuotes;
            tokenEnd = !inQuotes;
        } else if (c == ' ' && !inQuotes) {
            tokenEnd = true;
        } else if (c == '=') {
            inValue = true;
        } else if (inValue) {
            value += c;
        } else {
            key += c;
        }
        if ((tokenEnd || i + 1 == cmdLine.size()) && !key.empty()) {
            HandleCmdLineParam(key, value);
            key.clear();
            value.clear();
            inValue = false;
        }
    }
}

void QuibAppBase::HandleCmdLineParam(const std::string&, const std::string&) {}

void QuibAppBase::InternalHandleCmdLineParam(const std::string& key, const std::string& value)
{
    if (key == "-changedir")
        mChangeDirTo = value;
}

// --- crash information ---

void QuibAppBase::SEHOccured()
{
    SetMusicVolume(0);
    mSEHOccured = true;
    EnforceCursor();
}

std::string QuibAppBase::GetGameSEHInfo()
{
    uint32_t seconds = (GetTickCount() - mTimeLoaded) / 1000;
    std::string info = "Product: " + mProdName + "\r\n";
    info += "Version: " + mProductVersion + "\r\n";
    info += StrFormat("Time Loaded: %02d:%02d:%02d\r\n", int(seconds / 3600), int(seconds / 60 % 60),
                      int(seconds % 60));
    info += std::string("Fullscreen: ") + (mIsWindowed ? "No" : "Yes") + "\r\n";
    info += StrFormat("Primary ThreadId: %lX\r\n", (unsigned long)mPrimaryThreadId);
    return info;
}

std::string QuibAppBase::NotifyCrashHook()
{
    return std::string();
}

std::string QuibAppBase::GetProductVersion()
{
    return kProductVersion;
}

// --- hooks and small virtual operations ---

void QuibAppBase::DialogButtonPress(int32_t dialogId, int32_t buttonId)
{
    if (buttonId == 1000)
        ButtonPress(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonPress(dialogId + 3000);
}

void QuibAppBase::DialogButtonDepress(int32_t dialogId, int32_t buttonId)
{
    if (buttonId == 1000)
        ButtonDepress(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonDepress(dialogId + 3000);
}

bool QuibAppBase::LockSurface(MemoryImage* screenImage)
{
    auto* display = dynamic_cast<DDImage*>(screenImage);
    return display && display->LockSurface();
}

void QuibAppBase::UnlockSurface(MemoryImage* screenImage)
{
    if (auto* display = dynamic_cast<DDImage*>(screenImage))
        display->UnlockSurface();
}
void QuibAppBase::LoadingThreadCompleted() {}
void QuibAppBase::InitHook() {}
void QuibAppBase::ShutdownHook() {}
ScriptHost* QuibAppBase::GetScriptHost() { return nullptr; }
void QuibAppBase::PreTerminate() {}
void QuibAppBase::LoadingThreadProc() {}
void QuibAppBase::PreDisplayHook() {}
void QuibAppBase::BeginPopup() {}
void QuibAppBase::EndPopup() {}
void QuibAppBase::PreDDInterfaceInitHook() {}
void QuibAppBase::PostDDInterfaceInitHook() {}
bool QuibAppBase::ChangeDirHook(const char*) { return false; }
void QuibAppBase::GotFocus() {}
void QuibAppBase::LostFocus() {}
void QuibAppBase::OpenDocument(const std::string&) {}
bool QuibAppBase::DebugKeyDown(int) { return false; }
bool QuibAppBase::DebugKeyDownAsync(int, bool, bool) { return false; }
void QuibAppBase::CloseRequestAsync() {}
void QuibAppBase::Done3dTesting() {}
void QuibAppBase::InitPropertiesHook() {}
bool QuibAppBase::AppCanRestore() { return true; }
bool QuibAppBase::CheckSignature(const Buffer&, const std::string&) { return false; }

bool QuibAppBase::IsAltKeyUsed(int character)
{
    int lower = (character >= 'A' && character <= 'Z') ? character - 'A' + 'a' : character;
    return lower == 13 || lower == 'r';
}

SoundManager* QuibAppBase::CreateSoundManager()
{
    // Without an audio device the manager exists and stays silent; the
    // player learns why from the log rather than guessing.
    Platform::AudioOutput* output = Platform::GetAudioOutput();
    if (!output)
        OutputDebugStringA(
            StrFormat("Playing without sound: no audio device could be opened (%s).\r\n",
                      Platform::AudioOutputFailure().c_str())
                .c_str());
    return new MixerSoundManager(output);
}

MusicInterface* QuibAppBase::CreateMusicInterface(void*)
{
    if (mNoSoundNeeded)
        return new MusicInterface();
    // Music mixes into the same output as the sound effects.
    return new BassMusicInterface(Platform::GetAudioOutput());
}

int32_t QuibAppBase::GetDisplayFrameMillis()
{
    return mDDInterface ? mDDInterface->mFrameMillis : 1000 / 60;
}

int32_t QuibAppBase::GetDisplayRefreshHz()
{
    return mDDInterface ? mDDInterface->mRefreshHz : 60;
}

// --- images ---

MemoryImage* QuibAppBase::GetImage(const std::string& fileName, bool commitBits, const char* folder)
{
    return mImageRegistry->GetImage(fileName, commitBits, folder);
}

ResourceSounds* QuibAppBase::GetResourceSounds()
{
    return mSoundManager;
}

SharedImageRef QuibAppBase::SetSharedImage(const std::string& fileName, const std::string& variant,
                                           MemoryImage* image, bool* isNew)
{
    return mImageRegistry->SetSharedImage(fileName, variant, image, isNew);
}

SharedImageRef QuibAppBase::GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew)
{
    return mImageRegistry->GetSharedImage(fileName, variant, isNew);
}

void QuibAppBase::CleanSharedImages()
{
    mImageRegistry->CleanSharedImages();
}

MemoryImage* QuibAppBase::CopyImage(Image* image, const TRect<int>& rect)
{
    return mImageRegistry->CopyImage(image, rect);
}

void QuibAppBase::ReInitImages()
{
    mImageRegistry->ReInitImages();
}

void QuibAppBase::DeleteNativeImageData()
{
    mImageRegistry->DeleteNativeImageData();
}

void QuibAppBase::DeleteExtraImageData()
{
    mImageRegistry->DeleteExtraImageData();
}

// The registry is gone while the destructor deletes the shared images; those
// images then have nothing left to leave.
void QuibAppBase::AddMemoryImage(MemoryImage* image)
{
    if (mImageRegistry)
        mImageRegistry->AddMemoryImage(image);
}

void QuibAppBase::RemoveMemoryImage(MemoryImage* image)
{
    if (mImageRegistry)
        mImageRegistry->RemoveMemoryImage(image);
    else
        Remove3DData(image);
}

void QuibAppBase::Remove3DData(MemoryImage* image)
{
    if (mDDInterface)
        mDDInterface->Remove3DData(image);
}

bool QuibAppBase::Is3DAccelerated()
{
    return mDDInterface && mDDInterface->mIs3D;
}

bool QuibAppBase::PresentsWaitForRefresh()
{
    return mDDInterface && mDDInterface->PresentsWaitForRefresh();
}

bool QuibAppBase::RecoverBits(MemoryImage*)
{
    return false;
}

const NativeDisplay* QuibAppBase::GetNativeDisplay()
{
    if (mDDInterface)
        return mDDInterface;
    return &mNativeDisplay;
}

const uint8_t* QuibAppBase::GetAddSaturationTable()
{
    return mAddSaturationTable.data();
}

bool QuibAppBase::DrawsToRenderer(const Image* image)
{
    return DDImage::Check3D(image);
}

SettingsStore& QuibAppBase::Settings()
{
    if (!mSettings)
        mSettings = std::make_unique<SettingsStore>(SettingsStore::DefaultPath());
    return *mSettings;
}

} // namespace Quib
