#pragma once
// The application shell: start-up and shutdown, the fixed-rate main loop with
// its frame pacing and loading thread, settings, properties, dialogs by id,
// alerts, the clipboard, opening web addresses, small file operations and the
// audio controls. Exactly one exists; gQuibAppBase reaches it.
//
// It is also what the lower libraries know of the application: the graphics
// host of memory images, the resource host (and font host) of the resource
// manager and bitmap fonts, the widget host of the widget manager, the
// property tables of the properties reader and the source of the update count.
//
// It owns the widget manager and the resource manager from construction on,
// and the sound manager and the music interface from Init on (through the
// Create hooks); every use of the latter two is guarded.
#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>

#include "core/CritSect.h"
#include "core/Debug.h"
#include "framework/app/PropertyTables.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/FontHost.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"
#include "framework/resources/ResourceHost.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/WidgetHost.h"

namespace Platform {
class ColorCursor;
struct Event;
class Window;
}

namespace Quib {

class Buffer;
class Dialog;
class Image;
class MemoryImage;
class MouseListener;
class MusicInterface;
class ResourceManager;
class SettingsStore;
class SoundManager;
class Widget;
class WidgetManager;

// A widget waiting for deletion, with the depth of the update step that queued it.
struct WidgetSafeDeleteInfo {
    int32_t mUpdateAppDepth;
    Widget* mWidget;
};

class ScriptHost;
class ScriptedInput;

class QuibAppBase : public ButtonListener,
                    public DialogListener,
                    public GraphicsHost,
                    public ResourceHost,
                    public PropertyTables,
                    public WidgetHost,
                    public DisplayHost {
public:
    QuibAppBase();
    ~QuibAppBase() override;
    QuibAppBase(const QuibAppBase&) = delete;
    QuibAppBase& operator=(const QuibAppBase&) = delete;

    // --- main loop ---
    // One pacing step; false only when a sleep was needed and not allowed.
    virtual bool Process(bool allowSleep = true);
    virtual void UpdateFrames();
    virtual bool DoUpdateFrames();
    virtual void DoUpdateFramesF(float fraction);
    // Opens the window (centred, or at the preferred position kept on the
    // display) and the display for the current mode; falls back to drawing
    // in software when hardware drawing cannot start.
    virtual void MakeWindow();
    virtual void EnforceCursor();
    virtual void ReInitImages();
    virtual void DeleteNativeImageData();
    virtual void DeleteExtraImageData();
    virtual void LoadingThreadCompleted();
    // The sound services, made by Init and owned by the application.
    virtual SoundManager* CreateSoundManager();
    virtual MusicInterface* CreateMusicInterface(void* window);
    virtual void InitHook();
    virtual void ShutdownHook();
    // What a scripted run (BRAMBLEWICK_SCRIPT) may ask of the application; null: the framework's steps only.
    virtual ScriptHost* GetScriptHost();
    virtual void PreTerminate();
    virtual void LoadingThreadProc();
    virtual void WriteToRegistry();
    virtual void ReadFromRegistry();
    // Makes the dialog of an id; the base makes none. An application that
    // opens dialogs by id returns one for every id it passes to DoDialog.
    virtual Dialog* NewDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                              const std::string& footer, int32_t buttonMode);
    virtual void PreDisplayHook();
    virtual void BeginPopup();
    virtual void EndPopup();
    virtual int MsgBox(const std::string& text, const std::string& title = "Message", int flags = 0);
    virtual int MsgBox(const std::wstring& text, const std::wstring& title = L"Message", int flags = 0);
    // The "FATAL ERROR" alert; silent once shutdown has begun.
    void Popup(const std::string& text) override;
    virtual void Popup(const std::wstring& text);
    // Queues the widget for deletion between updates, never while an outer
    // loop may still use it: it goes when the update step that queued it, or
    // a shallower one, processes the list.
    virtual void SafeDeleteWidget(Widget* widget);
    virtual void URLOpenFailed(const std::string& url);
    virtual void URLOpenSucceeded(const std::string& url);
    virtual bool OpenURL(const std::string& url, bool shutdownWhenOpened = false);
    virtual std::string GetProductVersion();
    virtual void SEHOccured();
    virtual std::string GetGameSEHInfo();
    // Safe from any thread and more than once; off the main thread it only
    // asks the main loop to shut down at its next step.
    virtual void Shutdown();
    virtual std::string GetCmdLine();
    virtual void DoParseCmdLine();
    virtual void ParseCmdLine(const std::string& cmdLine);
    virtual void HandleCmdLineParam(const std::string& key, const std::string& value);
    virtual void InternalHandleCmdLineParam(const std::string& key, const std::string& value);
    virtual void Start();
    virtual void Init();
    virtual void PreDDInterfaceInitHook();
    virtual void PostDDInterfaceInitHook();
    virtual bool ChangeDirHook(const char* dir);

    // --- audio controls ---
    virtual void PlaySample(int soundId);
    virtual void PlaySample(int soundId, int pan);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual bool IsMuted();
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute = false);
    virtual void Unmute(bool autoMute = false);

    virtual double GetLoadingThreadProgress();

    // --- shared images ---
    MemoryImage* GetImage(const std::string& fileName, bool commitBits = true, const char* folder = nullptr) override;
    virtual SharedImageRef SetSharedImage(const std::string& fileName, const std::string& variant,
                                          MemoryImage* image, bool* isNew = nullptr);
    SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant = "",
                                  bool* isNew = nullptr) override;

    // --- dialogs by id: at most one per id, over the current screen ---
    // Replaces any dialog of the id with a new one from NewDialog.
    virtual Dialog* DoDialog(int32_t id, bool isModal, const std::string& header, const std::string& lines,
                             const std::string& footer, int32_t buttonMode);
    virtual Dialog* GetDialog(int32_t id);
    // A dialog without a size gets half the application's width, centred,
    // a fifth of its height down; a modal one becomes base-modal.
    virtual void AddDialog(int32_t id, Dialog* dialog);
    virtual void AddDialog(Dialog* dialog);
    // An unanswered dialog gets the answer 0; deleting goes through the
    // safe-delete list. False when no dialog has the id.
    virtual bool KillDialog(int32_t id, bool removeWidget, bool deleteWidget);
    bool KillDialog(int32_t id) override;
    virtual bool KillDialog(Dialog* dialog);
    virtual int GetDialogCount();
    virtual void ModalOpen();
    virtual void ModalClose();
    // The accept (1000) and decline (1001) buttons of dialog n reach
    // ButtonPress and ButtonDepress as 2000 + n and 3000 + n.
    void DialogButtonPress(int32_t dialogId, int32_t buttonId) override;
    void DialogButtonDepress(int32_t dialogId, int32_t buttonId) override;
    virtual void GotFocus();
    virtual void LostFocus();
    virtual bool IsAltKeyUsed(int character);
    virtual bool DebugKeyDown(int key);
    virtual bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown);
    virtual void CloseRequestAsync();
    virtual void Done3dTesting();
    virtual std::string NotifyCrashHook();
    // The base application trusts no signed file.
    virtual bool CheckSignature(const Buffer& buffer, const std::string& fileName);
    virtual bool DrawDirtyStuff();
    // Presents the screen image; null for the whole screen.
    virtual void Redraw(const TRect<int>* rect);
    virtual void InitPropertiesHook();
    virtual void DoMainLoop();
    // The run statistics at the end of Start, written to the log.
    void LogRunStatistics(uint32_t runMillis);
    // Whether the display is ready for another frame.
    bool IsFrameDue();
    void RefillFrameCredit();
    // True when a present waits for the display's refresh, so that full
    // screen can be paced by it (mVSyncUpdates); otherwise the clock paces
    // full screen as it paces a window.
    virtual bool PresentsWaitForRefresh();
    // Says once a run, in the log, that full screen through OpenGL is paced
    // by the clock because the driver declined vertical sync.
    void NoteFramePacing();
    bool UpdateAppStep(bool* updated) override;
    virtual bool UpdateApp();
    virtual bool AppCanRestore();
    // One event of the platform queue, on the main thread.
    virtual void HandlePlatformEvent(const Platform::Event& event);

    // --- window and screen modes ---
    // The window the application draws in; not owned.
    virtual void SetWindow(Platform::Window* window);
    virtual void SetTitle(const std::string& title);
    // Re-applies the current mode.
    virtual void SwitchScreenMode();
    virtual void SwitchScreenMode(bool wantWindowed);
    virtual void SwitchScreenMode(bool wantWindowed, bool is3D, bool force);
    // With reinit the display starts again at once; acceleration that cannot
    // start is switched off again.
    void Set3DAcclerated(bool is3D, bool reinit = true);
    // The display's result code (DDInterface::Result).
    int InitDDInterface();
    virtual void SetAlphaDisabled(bool alphaDisabled);
    // A file handed to the program (on its command line or dropped on its
    // window); the base opens nothing.
    virtual void OpenDocument(const std::string& path);

    // --- input ---
    // Focus is active, shown and not held by anything else; each change is
    // reported once (mute, widget manager, hook).
    void RehupFocus();
    // While a listener holds the mouse, presses, releases and motion go to
    // it alone and the pointer is hidden. False when another one holds it.
    virtual bool AcquireMouse(MouseListener* listener);
    virtual bool UnacquireMouse(MouseListener* listener);

    // --- cursors: kinds 0 to 12 ---
    // The image's pixels are copied; the image stays as it was. A null image
    // gives the kind its system cursor back.
    void SetCursorImage(int32_t cursorKind, MemoryImage* image);
    void EnableCustomCursors(bool enabled);

    // --- life cycle ---
    // Ends the process at once with the code; no destructor runs.
    [[noreturn]] void DoExit(int code);
    void RestoreScreenResolution();
    bool IsScreenSaver() const { return mIsScreenSaver; }
    // Lets the resource manager read "properties/resources.xml"; a failure is
    // fatal and ends the process with a non-zero code.
    void LoadResourceManifest();
    // The "FATAL ERROR" alert with the resource manager's error; exits with
    // code 1 when asked to.
    void ShowResourceError(bool doExit = false);

    // --- frame pacing ---
    void UpdateFTimeAcc();
    // Drops the accumulated time; with relax also what accumulates in the next 1000 ms.
    void ClearUpdateBacklog(bool relax = false);
    void StartLoadingThread();
    void ProcessSafeDeleteList();
    static void LoadingThreadProcStub(void* app);

    // --- settings (nothing is read or written while mRegKey is empty) ---
    enum RegistryType { REG_STRING = 0, REG_INTEGER = 1, REG_BINARY = 2 };
    bool RegistryWrite(const std::string& key, int type, const void* data, uint32_t length);
    bool RegistryWriteString(const std::string& key, const std::string& value);
    bool RegistryWriteInteger(const std::string& key, int value);
    bool RegistryWriteBoolean(const std::string& key, bool value);
    // *length is the buffer's capacity; a string needs one more byte for its terminator.
    bool RegistryReadKey(const std::string& key, int* type, uint8_t* data, uint32_t* length);
    bool RegistryReadString(const std::string& key, std::string* value);
    bool RegistryReadInteger(const std::string& key, int* value);
    bool RegistryReadBoolean(const std::string& key, bool* value);
    void RegistryEraseKey(const std::string& key);

    // --- properties ---
    std::string GetString(const std::string& id);
    std::string GetString(const std::string& id, const std::string& defaultValue);
    bool GetBoolean(const std::string& id, bool defaultValue);
    void SetString(const std::string& id, const std::wstring& value) override;
    void SetBoolean(const std::string& id, bool value) override;
    void SetInteger(const std::string& id, int value) override;
    void SetDouble(const std::string& id, double value) override;
    bool HasStringVector(const std::string& id) const override;
    void SetStringVector(const std::string& id, const std::vector<std::string>& value) override;
    // Reads a properties file into the tables; a missing file is an error only when required.
    bool LoadProperties(const std::string& fileName, bool required, bool checkSignature);

    // --- clipboard and files ---
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    // Written through the atomic writer: a failed write leaves the old file.
    bool WriteBytesToFile(const std::string& path, const void* data, uint32_t length);
    bool WriteBufferToFile(const std::string& path, const Buffer& buffer);
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dummy = false);
    bool FileExists(const std::string& path);
    bool EraseFile(const std::string& path);
    // The open watchdog, run once per frame time.
    void TimerHandler();

    // --- graphics host ---
    void AddMemoryImage(MemoryImage* image) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    bool Is3DAccelerated() override;
    void Remove3DData(MemoryImage* image) override;
    bool RecoverBits(MemoryImage* image) override;
    const NativeDisplay* GetNativeDisplay() override;
    const uint8_t* GetAddSaturationTable() override;
    bool DrawsToRenderer(const Image* image) override;
    void CleanSharedImages();

    // --- widget host ---
    bool LockSurface(MemoryImage* screenImage) override;
    void UnlockSurface(MemoryImage* screenImage) override;
    void SetCursor(int32_t cursorKind) override;
    bool GetAllowExtendedChars() override { return mAllowExtendedChars; }

    // --- display host ---
    int GetAppWidth() override { return mWidth; }
    int GetAppHeight() override { return mHeight; }
    bool GetTest3D() override { return mTest3D; }
    bool GetAutoEnable3D() override { return mAutoEnable3D; }
    uint32_t GetMinVidMemory3D() override { return uint32_t(mMinVidMemory3D); }
    uint32_t GetRecommendedVidMemory3D() override { return uint32_t(mRecommendedVidMemory3D); }
    bool IsMinimized() override { return mMinimized; }

    // --- resource host ---
    // The sound manager; null before Init.
    ResourceSounds* GetResourceSounds() override;

    // --- font host ---
    MemoryImage* CopyImage(Image* image, const TRect<int>& rect) override;
    using FontHost::CopyImage;

    std::string mCompanyName;
    std::string mFullCompanyName;
    std::string mProdName = "Product";
    std::string mTitle = "QuibApp";
    std::string mRegKey;
    std::string mChangeDirTo;
    int32_t mRelaxUpdateBacklogTime = 0;
    int32_t mPreferredX = -1;
    int32_t mPreferredY = -1;
    int32_t mWidth = 640;
    int32_t mHeight = 480;
    int32_t mDisplayBitDepth = 0;
    int32_t mFullscreenBits = 16;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    bool mNoSoundNeeded = false;
    bool mCmdLineParsed = false;
    bool mSkipSignatureChecks = false;
    bool mAllowExtendedChars = true;
    WidgetManager* mWidgetManager = nullptr;
    std::unique_ptr<ScriptedInput> mScript; // only in a scripted run
    std::map<int32_t, Dialog*> mDialogMap;
    std::list<Dialog*> mDialogList; // in the order added
    pthread_t mPrimaryThreadId = 0;
    bool mSEHOccured = false;
    std::atomic<bool> mShutdown{false};
    std::atomic<bool> mExitToTop{false};
    bool mIsWindowed = true;
    bool mIsPhysWindowed = true;
    bool mDisplayModeChanged = false;
    bool mForceFullscreen = false;
    // The desktop's colour depth leaves no room for a window: full screen only.
    bool mNoWindowedMode = false;
    bool mInitialized = false;
    uint32_t mTimeLoaded;
    Platform::Window* mWindow = nullptr;
    DDInterface* mDDInterface = nullptr;
    bool mIsScreenSaver = false;
    bool mAlphaDisabled = false;
    MusicInterface* mMusicInterface = nullptr;
    bool mReadFromRegistry = false;
    std::string mProductVersion;
    bool mIsOpeningURL = false;
    bool mShutdownOnURLOpen = false;
    std::string mOpeningURL;
    uint32_t mOpeningURLTime = 0;
    uint32_t mLastTimerTime = 0;
    uint32_t mLastBigDelayTime = 0;
    int32_t mMuteCount = 0;
    int32_t mAutoMuteCount = 0;
    bool mMuteOnLostFocus = true;
    int32_t mNonDrawCount = 0;
    int32_t mFrameTime = 10;
    bool mIsDrawing = false;
    bool mLastDrawWasEmpty = false;
    bool mHasPendingDraw = true;
    double mPendingUpdatesAcc = 0;
    double mUpdateFTimeAcc = 0;
    uint32_t mLastTimeCheck = 0;
    uint32_t mLastTime = 0;
    uint32_t mLastUserInputTick = 0;
    int32_t mSleepCount = 0;
    int32_t mDrawCount = 0;
    int32_t mUpdateCount = 0;
    int32_t mUpdateAppState = 0;
    int32_t mUpdateAppDepth = 0;
    double mUpdateMultiplier = 1.0;
    uint32_t mLastDrawTick;
    uint32_t mNextDrawTick;
    int32_t mCursorNum = 0;
    SoundManager* mSoundManager = nullptr;
    std::list<WidgetSafeDeleteInfo> mSafeDeleteList;
    bool mMouseIn = false;
    bool mRunning = false;
    bool mActive = true;
    bool mMinimized = false;
    bool mHasFocus = true;
    int32_t mDrawTime = 0;
    int32_t mScreenBltTime = 0;
    // Milliseconds of every present together, for the run statistics.
    int32_t mScreenBltTotal = 0;
    // What the display is ready to show (see IsFrameDue), as of the tick.
    static constexpr int64_t kFrameCost = 1000;
    int64_t mFrameCredit = 2 * kFrameCost;
    uint32_t mFrameCreditTick = 0;
    bool mAutoStartLoadingThread = true;
    bool mLoadingThreadStarted = false;
    // Written by the loading thread with release order, read with acquire, so
    // that seeing the loading finished also shows everything it loaded.
    std::atomic<bool> mLoadingThreadCompleted{false};
    bool mLoaded = false;
    bool mYieldMainThread = false;
    std::atomic<bool> mCloseRequest{false};
    bool mCustomCursorsEnabled = false;
    bool mSavedCustomCursors = false;
    MouseListener* mMouseListener = nullptr;
    float mAcquiredMouseDX = 0;
    float mAcquiredMouseDY = 0;
    bool mLastShutdownWasGraceful = true;
    std::atomic<int32_t> mNumLoadingThreadTasks{0};
    std::atomic<int32_t> mCompletedLoadingThreadTasks{0};
    bool mDebugKeysEnabled = false;
    int32_t mSyncRefreshRate = 100;
    bool mVSyncUpdates = false;
    bool mWaitForVSync = false;
    bool mNotedFramePacing = false;
    bool mUserChanged3DSetting = false;
    bool mAutoEnable3D = false;
    bool mTest3D = false;
    int32_t mMinVidMemory3D = 6;
    int32_t mRecommendedVidMemory3D = 14;
    TRect<int> mScreenBounds;
    Ratio mWindowAspect{4, 3};
    std::map<std::string, std::wstring> mStringProperties;
    std::map<std::string, bool> mBoolProperties;
    std::map<std::string, int> mIntProperties;
    std::map<std::string, double> mDoubleProperties;
    std::map<std::string, std::vector<std::string>> mStringVectorProperties;
    ResourceManager* mResourceManager = nullptr;
    std::array<uint8_t, 512> mAddSaturationTable;

protected:
    // How long a vertical-sync wait in a window lasts: one refresh of the display.
    virtual int32_t GetDisplayFrameMillis();
    // Frames a second the display shows.
    int32_t GetDisplayRefreshHz();

private:
    static constexpr int kCursorKinds = 13;

    void DrainPlatformEvents();
    void WaitForLoadingThread();
    SettingsStore& Settings();
    // Input (QuibAppBaseInput.cpp).
    void HandleKeyDown(const Platform::Event& event);
    void HandleKeyRepeat(const Platform::Event& event);
    void HandlePointer(const Platform::Event& event);
    void HandleAcquiredMouse(const Platform::Event& event);
    void AppActivated();
    void AppDeactivated();
    void WindowHidden();
    void WindowShown();
    // Whether the pointer lies in the draw buffer, borders included; a
    // change shows the cursor for it and reports a departure.
    void HandleMouse(int x, int y);
    void DeliverAcquiredMotion();
    // Window (QuibAppBaseWindow.cpp).
    void GiveScreenToWidgets();
    void StoreAccelerationChoice();

    CritSect mDisplayLock;
    NativeDisplay mNativeDisplay;
    std::unique_ptr<ImageRegistry> mImageRegistry;
    std::unique_ptr<SettingsStore> mSettings;
    std::unique_ptr<Platform::Window> mOwnedWindow;
    std::array<std::unique_ptr<Platform::ColorCursor>, kCursorKinds> mCursorImages;
    bool mQuitSignalsInstalled = false;
};

extern QuibAppBase* gQuibAppBase;

} // namespace Quib
